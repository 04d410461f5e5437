#include "zandrel/elements/ElementFiles.h"

#include <clocale>

#include "elsket/FilePaths.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"

namespace ElementFiles {

bool NamesAFile(const CString& name) { return !name.IsEmpty() && name != L"-" && name[0] != L'$'; }

CString LayoutFolder(const CResourceSea* sea) { return sea ? FileIO::getFilePath(sea->Filename()) : CString(); }

// The dialog may leave the process's numeric locale changed; numbers of
// the system are read and written in "C".
CString Browse(CWnd* page, const wchar_t* defaultExtension, const wchar_t* initialName, DWORD flags,
               const wchar_t* filter) {
  CFileDialog dialog(TRUE, defaultExtension, initialName, flags, filter, page);
  const CString folder = CSeaBase::DefaultPath();
  dialog.m_ofn.lpstrInitialDir = folder;
  const INT_PTR answer = dialog.DoModal();
  std::setlocale(LC_NUMERIC, "C");
  return answer == IDOK ? dialog.GetPathName() : CString();
}

}  // namespace ElementFiles
