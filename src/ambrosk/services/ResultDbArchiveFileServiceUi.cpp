// The archive file service's questions to the user: the folder of an
// archive not found, and the search-path dialog.
#include "ambrosk/services/ResultDbArchiveFileService.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/dialogs/ArchiveSearchPathsDialog.h"
#include "resource.h"

#include <elsket/FileOperations.h>

bool CResultDbArchiveFileService::ArchivPfadNachfragen(CString& out, const wchar_t* name) {
  const CString wanted = name && *name ? name : m_archivName;
  if (wanted.IsEmpty())
    return false;
  if (ArchivPfadBilden(out, wanted))
    return true;
  CString prompt = AmbroskString(IDS_AMBROSK_LOCATE_ARCHIVE_FOLDER);
  prompt.Replace(L"%1", wanted);
  if (AfxMessageBox(prompt, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
    return false;
  CString title = AmbroskString(IDS_AMBROSK_LOCATE_ARCHIVE_TITLE);
  title.Replace(L"%1", wanted);

  out.Empty();
  CString chosen;
  for (;;) {
    CFolderPickerDialog picker(CSortablePathListCtrl::kArchiveFolder, OFN_NOCHANGEDIR);
    picker.m_ofn.lpstrTitle = title;
    picker.m_ofn.lpstrInitialDir = CSortablePathListCtrl::kArchiveFolder;
    if (FileIO::FolderExists(CSortablePathListCtrl::kArchiveFolder))
      picker.AddPlace(CSortablePathListCtrl::kArchiveFolder, FDAP_TOP);
    if (picker.DoModal() != IDOK)
      return false;
    chosen = picker.GetPathName();
    CString joined = chosen;
    if (joined.IsEmpty() || joined[joined.GetLength() - 1] != L'\\')
      joined += L'\\';
    joined += wanted;
    // Cut to the path limit, never overrun; a cut path is simply not found.
    if (joined.GetLength() > kMaxName)
      joined = joined.Left(kMaxName);
    if (FileIO::FileExists(joined)) {
      out = joined;
      break;
    }
    CString retry;
    retry.Format(L"'%s' not found. Please try again", joined.GetString());
    if (AfxMessageBox(retry, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
      return false;
  }
  ArchivSuchpfadHinzunehmen(chosen);
  return true;
}

bool CResultDbArchiveFileService::ArchivSuchpfadeOrganisieren() {
  CArchiveSearchPathsDialog dialog(m_suchpfade, nullptr);
  if (dialog.DoModal() != IDOK)
    return false;
  m_suchpfade.RemoveAll();
  m_suchpfade.AddTail(&dialog.m_paths);
  m_modified = true;
  return true;
}
