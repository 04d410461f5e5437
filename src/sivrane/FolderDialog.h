// CFolderDialog: chooses a folder with the shell's folder browser. Every
// folder dialog of the process starts in the folder chosen last by any of them.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CFolderDialog {
public:
  explicit CFolderDialog(HWND owner = nullptr);
  CFolderDialog(const CFolderDialog&) = default;
  CFolderDialog& operator=(const CFolderDialog&) = default;
  virtual ~CFolderDialog();

  // The folder the next browser of the process starts in (a null path is ignored).
  static void SetInitialDir(const wchar_t* path);
  static const wchar_t* GetInitialDir() { return m_initialDir; }
  void SetTitleMessage(const wchar_t* text) { m_titleMessage = text; }
  void SetBrowseInfoFlags(UINT flags) { m_browseFlags = flags; }
  void AddBrowseInfoFlags(UINT flags) { m_browseFlags |= flags; }

  // The chosen folder, or an empty text when none was chosen.
  CString GetFolder();
  // IDOK when a folder was chosen, IDCANCEL otherwise.
  int DoModal();
  CString GetPathName() const { return m_path; }

private:
  static int CALLBACK BrowseCallback(HWND hWnd, UINT message, LPARAM lParam, LPARAM data);

  static wchar_t m_initialDir[MAX_PATH];
  HWND m_owner;
  CString m_titleMessage;
  UINT m_browseFlags = 5;  // only file-system folders, with status text
  wchar_t m_path[MAX_PATH] = {};
};
