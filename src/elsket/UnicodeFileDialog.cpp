// CUnicodeFile's file dialog: AskForFilename asks the user for a file to
// open or save with the system's file dialog, owned by the main window.
#include "elsket/UnicodeFile.h"

#include <framework/framework.h>

#include <shobjidl.h>
#include <shlobj.h>

#include <clocale>
#include <string>
#include <vector>

#include "dovrane/LibMgr.h"
#include "elsket/FileDialogSupport.h"
#include "elsket/FilePaths.h"

#include "resource.h"
#include "elsket/FileOperations.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

HINSTANCE ElsketInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

CString DesktopFolder() {
  PWSTR path = nullptr;
  CString result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &path)) && path)
    result = path;
  CoTaskMemFree(path);
  return result;
}

bool RunFileDialog(CString& result, bool open, const std::vector<std::wstring>& filter,
                   const wchar_t* defaultExtension, const CString& name, const CString& title,
                   const CString& folder) {
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IFileDialog* dialog = nullptr;
  HRESULT hr = CoCreateInstance(open ? CLSID_FileOpenDialog : CLSID_FileSaveDialog, nullptr,
                                CLSCTX_INPROC_SERVER, open ? IID_IFileOpenDialog : IID_IFileSaveDialog,
                                reinterpret_cast<void**>(&dialog));
  bool confirmed = false;
  if (SUCCEEDED(hr) && dialog) {
    FILEOPENDIALOGOPTIONS options = FOS_NOCHANGEDIR | FOS_DONTADDTORECENT | FOS_FORCEFILESYSTEM;
    if (open)
      options |= FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST;
    else
      options |= FOS_OVERWRITEPROMPT | FOS_NOREADONLYRETURN;
    dialog->SetOptions(options);
    std::vector<COMDLG_FILTERSPEC> specs;
    for (size_t i = 0; i + 1 < filter.size(); i += 2)
      specs.push_back({filter[i].c_str(), filter[i + 1].c_str()});
    if (!specs.empty())
      dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    if (defaultExtension)
      dialog->SetDefaultExtension(defaultExtension);
    dialog->SetFileName(name);
    dialog->SetTitle(title);
    IShellItem* start = nullptr;
    if (!folder.IsEmpty() &&
        SUCCEEDED(SHCreateItemFromParsingName(folder, nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(&start)))) {
      dialog->SetFolder(start);
      start->Release();
    }
    confirmed = FileDialogSupport::ShowForPath(dialog, result);
    dialog->Release();
  }
  if (SUCCEEDED(init))
    CoUninitialize();
  return confirmed;
}

}  // namespace

bool CUnicodeFile::AskForFilename(CString& result, unsigned mode, const wchar_t* filter,
                                  const wchar_t* defaultName, const wchar_t* title,
                                  const wchar_t* initialFolder) {
  const bool open = mode == 1;
  bool json = false;
  CString filterText;
  if (!filter) {
    filterText = L"Text files|*.txt|All files|*.*||";
  } else if (_wcsicmp(filter, L"Json") == 0) {
    json = true;
    filterText = CLibMgr(ElsketInstance()).LoadStringW(IDS_JSON_FILE_FILTER);
  } else {
    filterText = filter;
  }

  CString name = defaultName && *defaultName ? CString(defaultName) : CString(open ? L"Import" : L"Export");
  if (!(defaultName && *defaultName))
    name += json ? L".json" : L".txt";
  FileIO::sanitizeFileName(name);

  CString caption = title && *title ? CString(title) : CString(open ? L"Open File" : L"Save File As");

  CString folder = initialFolder ? CString(initialFolder) : CString();
  if (!folder.IsEmpty() && FileIO::FolderExists(folder)) {
    if (folder.Right(1) != L"\\")
      folder += L"\\";
    FileIO::ensureLimitedPath(folder);
  } else {
    folder = DesktopFolder();
    if (folder.IsEmpty())
      folder = L"C:\\tmp";
  }

  bool confirmed = RunFileDialog(result, open, FileDialogSupport::SplitFilter(filterText),
                                 json ? L"json" : nullptr, name, caption, folder);
  // The dialog may have changed the C runtime's numeric locale; numbers meant
  // for files are always written with the "C" conventions.
  _wsetlocale(LC_NUMERIC, L"C");
  return confirmed;
}
