// The open-file dialog of parameter databases.
#include "ambrosk/paramdb/WunekParamDbConnection.h"

#include <framework/CommonDialogs.h>

#include "ambrosk/AmbroskModule.h"
#include "resource.h"

#include <clocale>

bool CWunekParamDbConnection::QueryParamDbPath(CString& path, const wchar_t* initialFolder) {
  const CString filter = AmbroskString(IDS_AMBROSK_PARAMDB_FILTER);
  const CString title = AmbroskString(IDS_AMBROSK_PARAMDB_BROWSE_TITLE);
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT,
                     filter, nullptr, 0, TRUE);
  dialog.m_ofn.lpstrTitle = title;
  if (initialFolder && *initialFolder)
    dialog.m_ofn.lpstrInitialDir = initialFolder;
  const INT_PTR answer = dialog.DoModal();
  // The dialog's shell extensions may leave another numeric locale behind.
  setlocale(LC_NUMERIC, "C");
  if (answer != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}
