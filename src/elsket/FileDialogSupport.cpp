#include "elsket/FileDialogSupport.h"

#include <framework/framework.h>

namespace FileDialogSupport {

std::vector<std::wstring> SplitFilter(const wchar_t* filter) {
  std::vector<std::wstring> parts(1);
  for (const wchar_t* p = filter; *p; ++p) {
    if (*p == L'|')
      parts.emplace_back();
    else
      parts.back() += *p;
  }
  while (!parts.empty() && parts.back().empty())
    parts.pop_back();
  if (parts.size() % 2)
    parts.push_back(L"*.*");
  return parts;
}

bool ShowForPath(IFileDialog* dialog, CString& path) {
  CWnd* mainWindow = AfxGetMainWnd();
  if (FAILED(dialog->Show(mainWindow ? mainWindow->GetSafeHwnd() : nullptr)))
    return false;
  bool confirmed = false;
  IShellItem* item = nullptr;
  if (SUCCEEDED(dialog->GetResult(&item)) && item) {
    PWSTR chosen = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) && chosen) {
      path = chosen;
      confirmed = true;
    }
    CoTaskMemFree(chosen);
    item->Release();
  }
  return confirmed;
}

}  // namespace FileDialogSupport
