#include "belqora/dib/UserColorTableFile.h"

#include <framework/FrameworkWindows.h>

#include "belqora/LibResources.h"
#include "belqora/dib/ColorTables.h"
#include "elsket/FileOperations.h"
#include "elsket/FilePaths.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"

namespace ColorTables {

bool ReadUserColorTableFile(const CString& path) {
  CString absolute = path;
  FileIO::makePathAbsolute(absolute, CSeaBase::DefaultPath());
  // Read only: reading a colour table never creates or changes a file.
  CResourceSea sea(4001);
  if (absolute.IsEmpty() || !FileIO::FileExists(absolute) || !sea.Create(absolute, true)) {
    CString message;
    FormatModuleString1(message, IDS_BQ_COLOR_TABLE_READ_ERROR, absolute);
    AfxMessageBox(message, MB_ICONERROR);
    return false;
  }
  ReadUserColorTable(sea);
  return true;
}

bool ChooseUserColorTableFile() {
  const CString title = LoadModuleString(IDS_BQ_COLOR_TABLE_TITLE);
  const CString filter = LoadModuleString(IDS_BQ_COLOR_TABLE_FILTER);
  const CString folder = CSeaBase::DefaultPath();
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, filter);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return false;
  // Relative only below the default folder: a file elsewhere keeps its
  // absolute path rather than a path climbing out with "..".
  CString path = dialog.GetPathName();
  if (FileIO::isContent(folder, path))
    FileIO::makePathRelative(path, folder);
  if (!ReadUserColorTableFile(path))
    return false;
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->LookupString(lookup::write, kUserTableKey, path);
  return true;
}

void ConsultUserColorTableOnce() {
  if (UserTableConsulted())
    return;
  SetUserTableConsulted();
  CString path;
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    path = application->LookupGetString(kUserTableKey, 0, CString());
  if (!path.IsEmpty())
    ReadUserColorTableFile(path);  // a failure has shown its message; U stays
  else
    ChooseUserColorTableFile();
}

}  // namespace ColorTables
