// CWinApp: the program's one application object, the thread object of the
// thread that constructs it, and the owner of the program's per-user settings
// (the profile) under HKEY_CURRENT_USER\Software\<registry key>\<profile name>.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "framework/CString.h"
#include "framework/Threads.h"

class CCommandLineInfo;
class CRecentFileList;

// The restart manager's support flags (m_dwRestartManagerSupportFlags).
#define AFX_RESTART_MANAGER_SUPPORT_RESTART 0x01
#define AFX_RESTART_MANAGER_SUPPORT_RECOVERY 0x02
#define AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART 0x04
#define AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL 0x08
#define AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES 0x10

class FRAMEWORK_API CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
public:
  // Without a name the program's file name (no folder, no extension) is used.
  explicit CWinApp(LPCWSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // The program's start: InitInstance creates the main window (m_pMainWnd);
  // Run pumps messages until WM_QUIT (posted when the main window is
  // destroyed) and returns ExitInstance's exit code.
  BOOL InitInstance() override;
  int Run() override;
  int ExitInstance() override;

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
  // A binary value: a copy allocated with new[] that the caller deletes
  // with delete[]; FALSE (null, 0 bytes) when missing or of another type.
  BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // Texts owned by the object (allocated with malloc, freed with free), so a
  // program may replace them with a string of its own made by _wcsdup.
  LPCWSTR m_pszAppName = nullptr;
  LPCWSTR m_pszExeName = nullptr;
  LPCWSTR m_pszRegistryKey = nullptr;
  LPCWSTR m_pszProfileName = nullptr;

  // The printer settings print jobs start from (a DEVMODEW and a DEVNAMES in
  // movable memory the application owns): the default printer's, taken from
  // the print source when first asked for, then what print dialogs and
  // callers changed. GetPrinterDeviceDefaults hands out these very blocks
  // (callers change the orientation in them); FALSE without a printer.
  // The print dialog on these settings is the window part's
  // (AfxDoPrintDialog in Print.h).
  BOOL GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg);
  // Takes the blocks over (bFreeOld: the ones before are freed).
  void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;

  // The wait cursor of CCmdTarget::BeginWaitCursor and its kin: 1 begins,
  // -1 ends, 0 shows the hourglass again while the count is above 0.
  virtual void DoWaitCursor(int nCode);
  int m_nWaitCursorCount = 0;

  // The standard profile settings: a list of nMaxMRU recent files (none
  // for 0, at most 16) in the profile section "Recent File List", read now.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  // Puts the file at the top of the recent files and stores the list at
  // once; nothing without a list.
  virtual void AddToRecentFileList(LPCWSTR lpszPathName);
  // The list (null before LoadStdProfileSettings), for menus that show it.
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList; }

  // Hands every token of the command line (m_lpCmdLine once the program's
  // entry set it, else the process's line without the program's name) to
  // rCmdInfo.ParseParam. Nothing is acted upon.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  // Records that files of the program's types may be opened by the shell.
  // No DDE server is started: a second start of the program gets the file
  // on its command line.
  void EnableShellOpen();
  BOOL IsShellOpenEnabled() const { return m_bShellOpen; }

  // Settings the shell and the restart manager would read; kept, with no
  // effect here.
  void SetAppID(LPCWSTR lpcszAppID);
  LPCWSTR m_pszAppID = nullptr;
  DWORD m_dwRestartManagerSupportFlags = 0;
  BOOL EnableTaskbarInteraction(BOOL bEnable = TRUE);
  BOOL IsTaskbarInteractionEnabled() const { return m_bTaskbarInteraction; }

  // Set by AfxWinMain from the program's entry.
  HINSTANCE m_hInstance = nullptr;
  LPWSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;

protected:
  CRecentFileList* m_pRecentFileList = nullptr;
  BOOL m_bShellOpen = FALSE;
  BOOL m_bTaskbarInteraction = TRUE;

private:
  HKEY OpenSectionForRead(LPCWSTR lpszSection) const;
  void FreePrinterSettings();
  CWinApp* m_pPreviousApp = nullptr;
};

// The program's entry routine: InitInstance, then Run, or ExitInstance when
// InitInstance fails. -1 without an application object.
FRAMEWORK_API int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine,
                             int nCmdShow);

// The application object, or null when the program has none.
FRAMEWORK_API CWinApp* AfxGetApp();
FRAMEWORK_API LPCWSTR AfxGetAppName();
