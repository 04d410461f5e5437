/*
 * Runs the program's start and end around one application object and keeps its settings in the
 * registry. Constructing the object publishes it in g_app, where AfxWinMain finds it, fills in the
 * entry's arguments and calls InitInstance, then Run or ExitInstance. The profile methods work
 * only after SetRegistryKey has set both name parts of the path. Writes go through GetSectionKey,
 * which creates keys, and reads through OpenSectionForRead, which does not. The recent file list
 * and the command line are served here too.
 */
#include "framework/WinApp.h"

#include "framework/framework.h"
#include "framework/CommandLineInfo.h"
#include "framework/RecentFileList.h"

#include <shellapi.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// The application object constructed last. Each object remembers the one before it and puts it
// back when destroyed.
std::atomic<CWinApp*> g_app{nullptr};

LPCWSTR Duplicate(LPCWSTR text) { return text ? _wcsdup(text) : nullptr; }

// Frees the old text before copying the new one, so text must not point into the member's own
// block. A null text just empties the member.
void Replace(LPCWSTR& member, LPCWSTR text) {
  free(const_cast<LPWSTR>(member));
  member = Duplicate(text);
}

// The program's file name without folder and extension.
CString ExeName() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return CString();
    // A result equal to the buffer size means the path was cut off. A path of 300 characters fills
    // the first 260, so the buffer doubles to 520 and the second call fits.
    if (length < path.size())
      break;
    path.resize(path.size() * 2);
  }
  CString name(path.data());
  // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name.
  name = name.Mid(name.ReverseFind(L'\\') + 1);
  const int dot = name.ReverseFind(L'.');
  // Only the last extension goes: "My.App.exe" becomes "My.App". A name whose only dot comes first
  // stays whole.
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// The application object is the thread object of the thread that makes it
// (the GUI thread); it is never deleted by a thread's end.
CWinApp::CWinApp(LPCWSTR lpszAppName) {
  const CString exeName = ExeName();
  m_pszExeName = Duplicate(exeName);
  m_pszAppName = Duplicate(lpszAppName ? CString(lpszAppName) : exeName);
  m_bAutoDelete = FALSE;
  m_nThreadID = GetCurrentThreadId();
  HANDLE self = nullptr;
  // GetCurrentThread gives a pseudo handle that means whichever thread uses it. The duplicate is a
  // real handle that names this thread from any other one.
  if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0,
                      FALSE, DUPLICATE_SAME_ACCESS))
    m_hThread = self;  // closed by CWinThread
  m_pPreviousApp = g_app.exchange(this);
}

namespace {

// The cursor the first Begin replaced; one application object at a time.
HCURSOR g_waitCursorRestore = nullptr;

}  // namespace

// An End without Begin changes nothing: the count never goes below 0.
void CWinApp::DoWaitCursor(int nCode) {
  // Pairs may nest. Begin, Begin, End, End takes the count through 1, 2, 1 and 0; only the first
  // Begin stores the old cursor and only the last End puts it back.
  HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
  if (nCode > 0) {
    HCURSOR previous = ::SetCursor(wait);
    if (m_nWaitCursorCount++ == 0)
      g_waitCursorRestore = previous;
  } else if (nCode < 0) {
    if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0)
      ::SetCursor(g_waitCursorRestore);
  } else if (m_nWaitCursorCount > 0) {
    ::SetCursor(wait);
  }
}

CWinApp::~CWinApp() {
  CWinApp* self = this;
  // Steps back to the earlier object only while this one is still current. If a newer object has
  // taken over, the exchange fails and the newer one stays.
  g_app.compare_exchange_strong(self, m_pPreviousApp);
  FreePrinterSettings();
  Replace(m_pszAppName, nullptr);
  Replace(m_pszExeName, nullptr);
  Replace(m_pszRegistryKey, nullptr);
  Replace(m_pszProfileName, nullptr);
  Replace(m_pszAppID, nullptr);
  delete m_pRecentFileList;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() { return CWinThread::Run(); }

int CWinApp::ExitInstance() {
  AfxOleTerm();
  return CWinThread::ExitInstance();
}

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
  // A null or empty key switches the profile off: reads then give their defaults and writes return
  // FALSE.
  Replace(m_pszRegistryKey, lpszRegistryKey);
  // A copy, so replacing m_pszAppName later does not move the profile.
  Replace(m_pszProfileName, m_pszAppName);
}

HKEY CWinApp::GetAppRegistryKey() {
  if (!m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName || !*m_pszProfileName)
    return nullptr;
  CString path;
  path.Format(L"Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

HKEY CWinApp::GetSectionKey(LPCWSTR lpszSection) {
  if (!lpszSection)
    return nullptr;
  HKEY app = GetAppRegistryKey();
  if (!app)
    return nullptr;
  HKEY section = nullptr;
  const LSTATUS status = RegCreateKeyExW(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_READ | KEY_WRITE, nullptr, &section, nullptr);
  // The section's handle stands on its own, so the parent can be closed whether or not the section
  // was opened.
  RegCloseKey(app);
  return status == ERROR_SUCCESS ? section : nullptr;
}

// Reading a value must not leave keys behind, so reads open without creating.
HKEY CWinApp::OpenSectionForRead(LPCWSTR lpszSection) const {
  if (!lpszSection || !m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName ||
      !*m_pszProfileName)
    return nullptr;
  CString path;
  path.Format(L"Software\\%s\\%s\\%s", m_pszRegistryKey, m_pszProfileName, lpszSection);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) {
  HKEY key = OpenSectionForRead(lpszSection);
  if (!key)
    return static_cast<UINT>(nDefault);
  DWORD type = 0, value = 0, size = sizeof value;
  const LSTATUS status =
      RegQueryValueExW(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // The type is checked as well as the size, since a value of another type may also have four
  // bytes. A negative number written by WriteProfileInt comes back as its unsigned pattern, -1 as
  // 0xFFFFFFFF.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
    return static_cast<UINT>(nDefault);
  return value;
}

// A stored string need not end with a zero, and its size may change between
// asking for it and reading it: read until the buffer was big enough.
CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) {
  const CString fallback(lpszDefault);
  HKEY key = OpenSectionForRead(lpszSection);
  if (!key)
    return fallback;
  std::vector<BYTE> data;
  DWORD type = 0, size = 0;
  // With no buffer the call reports only the size in bytes, which is the first guess for the loop.
  // A missing entry fails here and skips the loop.
  LSTATUS status = RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size);
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    // The extra character keeps the buffer from being empty when the value has no bytes; a null
    // buffer would only ask for the size again.
    data.resize(size + sizeof(wchar_t));
    DWORD got = size;
    status = RegQueryValueExW(key, lpszEntry, nullptr, &type, data.data(), &got);
    if (status == ERROR_SUCCESS) {
      size = got;
      break;
    }
    // Takes the size the system reported if that is larger, else grows from the old one, 10 bytes
    // to 22. The added 2 lets a size of 0 grow too.
    size = got > size ? got : size * 2 + 2;
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ)
    return fallback;
  const auto* text = reinterpret_cast<const wchar_t*>(data.data());
  // The size counts bytes. "abc" stored with its zero has 8 bytes, so 4 characters, and the loop
  // below cuts that to 3. A stray odd byte is dropped by the division.
  int length = static_cast<int>(size / sizeof(wchar_t));
  while (length > 0 && text[length - 1] == 0)
    --length;
  return CString(text, length);
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
  // The registry takes a null name as the key's default value, so it is refused here.
  if (!lpszEntry)
    return FALSE;
  HKEY key = GetSectionKey(lpszSection);
  if (!key)
    return FALSE;
  const DWORD value = static_cast<DWORD>(nValue);
  const LSTATUS status = RegSetValueExW(key, lpszEntry, 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
  // This check must come before the deletion below: RegDeleteTreeW with a null subkey empties the
  // key it is given, which here would be the whole profile.
  if (!lpszSection)
    return FALSE;
  if (!lpszEntry) {
    HKEY app = GetAppRegistryKey();
    if (!app)
      return FALSE;
    // Removes the section with everything below it. A section that does not exist gives FALSE.
    const LSTATUS status = RegDeleteTreeW(app, lpszSection);
    RegCloseKey(app);
    return status == ERROR_SUCCESS;
  }
  // Creates a missing section even when the entry is only to be deleted. Deleting an entry that is
  // not there gives FALSE.
  HKEY key = GetSectionKey(lpszSection);
  if (!key)
    return FALSE;
  LSTATUS status;
  if (!lpszValue) {
    status = RegDeleteValueW(key, lpszEntry);
  } else {
    // REG_SZ data is counted in bytes with the closing zero: "abc" makes 8.
    const DWORD bytes = static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t));
    status = RegSetValueExW(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            bytes);
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData,
                               UINT* pBytes) {
  *ppData = nullptr;
  *pBytes = 0;
  HKEY key = OpenSectionForRead(lpszSection);
  if (!key)
    return FALSE;
  std::vector<BYTE> data;
  DWORD type = 0, size = 0;
  LSTATUS status = RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size);
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    data.resize(size);
    DWORD got = size;
    status = RegQueryValueExW(key, lpszEntry, nullptr, &type, data.data(), &got);
    if (status == ERROR_SUCCESS) {
      size = got;
      break;
    }
    // The added 16 lets the buffer grow from a size of 0, which doubling alone would not.
    size = got > size ? got : size * 2 + 16;
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_BINARY)
    return FALSE;
  *ppData = new BYTE[size ? size : 1];
  // An empty value still succeeds with a block of one byte, so after TRUE the pointer is never
  // null and the caller can delete it as usual.
  if (size)
    memcpy(*ppData, data.data(), size);
  *pBytes = size;
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData,
                                 UINT nBytes) {
  // Null data with a count of 0 is allowed and stores an empty value.
  if (!lpszEntry || (!pData && nBytes))
    return FALSE;
  HKEY key = GetSectionKey(lpszSection);
  if (!key)
    return FALSE;
  const LSTATUS status = RegSetValueExW(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------
// Start-up services

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // A second call replaces the list, and one with 0 leaves the program without any.
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (nMaxMRU == 0)
    return;
  // The cap equals the number of command ids from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 that
  // CWinAppEx answers.
  const int size = static_cast<int>(nMaxMRU > 16 ? 16 : nMaxMRU);
  m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", size);
  m_pRecentFileList->ReadList();
}

// Stored at once: a program that ends without its exit steps keeps the list.
void CWinApp::AddToRecentFileList(LPCWSTR lpszPathName) {
  if (!m_pRecentFileList)
    return;
  m_pRecentFileList->Add(lpszPathName);
  m_pRecentFileList->WriteList();
}

// The system's splitting of a command line (quotes, backslashes); a line of
// its own gets a stand-in program name in front, which is skipped.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  CString line;
  // The name in front also covers an empty line, for which CommandLineToArgvW by itself would
  // return the program's path.
  if (m_lpCmdLine)
    line = CString(L"program ") + m_lpCmdLine;
  else
    line = ::GetCommandLineW();
  int count = 0;
  LPWSTR* tokens = ::CommandLineToArgvW(line, &count);
  // When the splitting fails, rCmdInfo stays as the caller set it up.
  if (!tokens)
    return;
  for (int i = 1; i < count; ++i) {
    LPCWSTR token = tokens[i];
    // "/p" arrives as "p" with the flag set, and "a.txt" unchanged without it. An empty quoted
    // token starts with its closing zero, so it is passed on as an empty text and no flag. The
    // last argument tells the parser that nothing follows.
    const BOOL flag = token[0] == L'-' || token[0] == L'/';
    rCmdInfo.ParseParam(flag ? token + 1 : token, flag, i == count - 1);
  }
  ::LocalFree(tokens);
}

void CWinApp::EnableShellOpen() { m_bShellOpen = TRUE; }

void CWinApp::SetAppID(LPCWSTR lpcszAppID) { Replace(m_pszAppID, lpcszAppID); }

BOOL CWinApp::EnableTaskbarInteraction(BOOL bEnable) {
  m_bTaskbarInteraction = bEnable;
  return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR lpCmdLine, int nCmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app)
    return -1;
  // Filled in before InitInstance, which may already parse the command line or show the main
  // window.
  app->m_hInstance = hInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  if (!app->InitInstance()) {
    // A main window made before the failure goes, without ending a loop
    // that never ran.
    if (CWnd* main = dynamic_cast<CWnd*>(app->m_pMainWnd); main && main->GetSafeHwnd())
      main->DestroyWindow();
    // A WM_QUIT left in the queue would end the first message loop that ExitInstance might run, so
    // it is taken out first.
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return app->ExitInstance();
  }
  return app->Run();
}

CWinApp* AfxGetApp() { return g_app.load(); }

LPCWSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszAppName : nullptr;
}

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  // Asks the thread object, not the application object, so the answer depends on what AfxGetThread
  // returns. An m_pMainWnd that is no CWnd gives null.
  return thread ? dynamic_cast<CWnd*>(thread->m_pMainWnd) : nullptr;
}
