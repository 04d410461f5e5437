// CWinApp: the program's one application object, the thread object of the
// thread that constructs it, and the owner of the program's per-user settings
// (the profile) under HKEY_CURRENT_USER\Software\<registry key>\<profile name>.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Threads.h"

class CWnd;

class FRAMEWORK_API CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
public:
  // Without a name the program's file name (no folder, no extension) is used.
  explicit CWinApp(LPCWSTR lpszAppName = nullptr);
  ~CWinApp() override;

  BOOL InitInstance() override;

  // Keeps the profile in the registry from now on, below the maker's key;
  // the profile name becomes the application name.
  void SetRegistryKey(LPCWSTR lpszRegistryKey);

  // HKCU\Software\<registry key>\<profile name> and one section below it,
  // opened for reading and writing and created when missing. The caller
  // closes the key. Null without a registry key or when the system refuses.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCWSTR lpszSection);

  // Profile values. A missing section, entry or registry key, or a value of
  // another type, gives the default. Reading creates no key.
  virtual UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
  virtual CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry,
                                   LPCWSTR lpszDefault = nullptr);
  // FALSE when nothing could be written. A null value deletes the entry, a
  // null entry deletes the whole section.
  virtual BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
  virtual BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);

  // Texts owned by the object (allocated with malloc, freed with free), so a
  // program may replace them with a string of its own made by _wcsdup.
  LPCWSTR m_pszAppName = nullptr;
  LPCWSTR m_pszExeName = nullptr;
  LPCWSTR m_pszRegistryKey = nullptr;
  LPCWSTR m_pszProfileName = nullptr;

private:
  HKEY OpenSectionForRead(LPCWSTR lpszSection) const;
  CWinApp* m_pPreviousApp = nullptr;
};

// The application object, or null when the program has none.
FRAMEWORK_API CWinApp* AfxGetApp();
FRAMEWORK_API LPCWSTR AfxGetAppName();
// The main window of the calling thread's framework thread object (the
// application object on its own thread), or null.
FRAMEWORK_API CWnd* AfxGetMainWnd();
