#include "sivrane/FolderDialog.h"

#include "sivrane/sivrane.h"

#include <shlobj.h>

wchar_t CFolderDialog::m_initialDir[MAX_PATH] = {};

CFolderDialog::CFolderDialog(HWND owner) : m_owner(owner) {}

CFolderDialog::~CFolderDialog() = default;

// Longer paths are cut to what the field holds.
void CFolderDialog::SetInitialDir(const wchar_t* path) {
  if (path)
    lstrcpynW(m_initialDir, path, MAX_PATH);
}

// Starts in the shared folder and shows the path of each folder chosen in
// the tree as status text.
int CALLBACK CFolderDialog::BrowseCallback(HWND hWnd, UINT message, LPARAM lParam, LPARAM) {
  if (message == BFFM_INITIALIZED) {
    if (m_initialDir[0])
      ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(m_initialDir));
  } else if (message == BFFM_SELCHANGED) {
    wchar_t path[MAX_PATH] = {};
    if (lParam && ::SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
      ::SendMessageW(hWnd, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
  }
  return 0;
}

// Only a chosen item with a file-system path counts; it becomes this dialog's
// path and the start folder of the next browser. The browser's display name
// goes to a buffer of its own, so the path field never holds a mere name.
CString CFolderDialog::GetFolder() {
  IMalloc* allocator = nullptr;
  if (FAILED(::SHGetMalloc(&allocator)) || !allocator)
    return CString();
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = m_owner;
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = m_titleMessage;
  info.ulFlags = m_browseFlags;
  info.lpfn = &CFolderDialog::BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(this);
  CString result;
  if (PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    if (::SHGetPathFromIDListW(chosen, path)) {
      lstrcpynW(m_initialDir, path, MAX_PATH);
      lstrcpynW(m_path, path, MAX_PATH);
      result = path;
    }
    allocator->Free(chosen);
  }
  allocator->Release();
  return result;
}

int CFolderDialog::DoModal() { return GetFolder().IsEmpty() ? IDCANCEL : IDOK; }
