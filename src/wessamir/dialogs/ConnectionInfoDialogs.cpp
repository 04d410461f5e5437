/*
 * Puts the file dialog and the message boxes around ConnectionInfoFile, which shows nothing
 * itself. An export runs whole in ExportAsked; for an import the caller asks for the file, reads
 * it and passes the result through Accepted.
 */
#include "wessamir/dialogs/ConnectionInfoDialogs.h"

#include <elsket/FileErrorText.h>

#include "wessamir/access/DatabaseConnectionData.h"

namespace ConnectionInfoDialogs {

bool AskForFile(CWnd* owner, bool open, const CString& proposal, CString& path) {
  const DWORD flags = open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // The default extension is added when the user types a name without one. An import starts with
  // an empty name.
  CFileDialog dialog(open ? TRUE : FALSE, L"rdci", open ? nullptr : proposal.GetString(), flags,
                     ConnectionInfoFile::kFilter, owner);
  dialog.m_ofn.lpstrTitle = open ? L"Import Database Connection Info" : L"Export Database Connection Info";
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}

void ExportAsked(CWnd* owner, const CDatabaseConnectionData& settings,
                 const ConnectionInfoFile::WriteRequest& request) {
  CString path;
  if (!AskForFile(owner, false, ConnectionInfoFile::ProposedFileName(settings.DatabaseName()), path))
    return;
  const ConnectionInfoFile::Result result = ConnectionInfoFile::Export(path, settings, request);
  if (result == ConnectionInfoFile::Result::LoginTooLong)
    AfxMessageBox(ConnectionInfoFile::kLoginTooLong, MB_OK | MB_ICONERROR);
  else if (result != ConnectionInfoFile::Result::Done)
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreate, path), MB_OK | MB_ICONERROR);
}

// CannotOpen has no refusal text, so it gives false without a box; callers must stop on false, not
// on a shown message.
bool Accepted(ConnectionInfoFile::Result result) {
  if (const wchar_t* text = ConnectionInfoFile::RefusalText(result))
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  return result == ConnectionInfoFile::Result::Done;
}

}  // namespace ConnectionInfoDialogs
