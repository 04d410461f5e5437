// What the program's tests share: the program's registry key cleared
// around a test, the sample project copied into a temporary folder, the
// application object started on a command line with its message boxes
// answered from a queue, and the texts the output handler received.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/PrWin.h>

#include <functional>
#include <string>
#include <vector>

#include "lumetra/LumetraApp.h"
#include "lumetra/MainFrm.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace lumetratest {

// HKCU\Software\Korvan\Lumetra of the test's Wine prefix, empty before and
// after the test.
struct CProfileGuard {
  CProfileGuard() { Clear(); }
  ~CProfileGuard() { Clear(); }
  static void Clear() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Korvan\\Lumetra"); }
};

inline std::wstring ProfileString(const wchar_t* section, const wchar_t* value) {
  wchar_t text[1024] = {};
  DWORD size = sizeof(text);
  const std::wstring key = std::wstring(L"Software\\Korvan\\Lumetra\\") + section;
  if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return text;
}

inline void SetProfileString(const wchar_t* section, const wchar_t* value, const wchar_t* text) {
  const std::wstring key = std::wstring(L"Software\\Korvan\\Lumetra\\") + section;
  ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), value, REG_SZ, text,
                    static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

inline void SetProfileInt(const wchar_t* section, const wchar_t* value, DWORD number) {
  const std::wstring key = std::wstring(L"Software\\Korvan\\Lumetra\\") + section;
  ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), value, REG_DWORD, &number, sizeof(number));
}

// The samples folder: LUMETRA_SAMPLE_DIR, else the checkout's "samples"
// beside the build folder of the test program.
inline std::wstring SamplesFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (::GetEnvironmentVariableW(L"LUMETRA_SAMPLE_DIR", folder, MAX_PATH)) {
    std::wstring path = folder;
    for (wchar_t& c : path)
      if (c == L'/')
        c = L'\\';
    if (path.back() != L'\\')
      path += L'\\';
    return path;
  }
  ::GetModuleFileNameW(nullptr, folder, MAX_PATH);
  std::wstring path = folder;
  path.resize(path.rfind(L'\\') + 1);
  return path + L"..\\..\\samples\\";
}

inline std::wstring ReadText(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return L"";
  std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
  DWORD read = 0;
  if (!bytes.empty())
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
    bytes.erase(0, 3);
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
  return text;
}

// Writes a sea file of the copy (UTF-8 with its mark).
inline void ReplaceText(const std::wstring& path, const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  bytes.insert(0, "\xEF\xBB\xBF");
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

inline void AppendToSea(const std::wstring& path, const std::wstring& lines) {
  ReplaceText(path, ReadText(path) + lines);
}

inline FILETIME WriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

inline bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// A copy of samples/project in a folder of its own (and the sample archive
// beside it).
class CSampleCopy {
public:
  CSampleCopy() {
    const std::wstring from = SamplesFolder() + L"project\\";
    for (const wchar_t* name : {L"GearboxBench.bse", L"Application.sea", L"Preference.sea", L"Configuration.sea",
                                L"Locals.sea"})
      ::CopyFileW((from + name).c_str(), (m_folder / name).c_str(), FALSE);
    ::CopyFileW((SamplesFolder() + L"archive\\GearboxBench.rdt").c_str(), (m_folder / L"GearboxBench.rdt").c_str(),
                FALSE);
  }
  std::wstring Folder() const { return m_folder.Path(); }
  std::wstring Base() const { return m_folder / L"GearboxBench.bse"; }
  std::wstring Archive() const { return m_folder / L"GearboxBench.rdt"; }
  std::wstring File(const wchar_t* name) const { return m_folder / name; }

private:
  testsupport::TempFolder m_folder;
};

// The application object as the program makes it, started on a command
// line: message boxes answered from the queue, the output recorded.
template <class App = CLumetraApp>
class CAppRun {
public:
  explicit CAppRun(const std::wstring& commandLine, std::initializer_list<int> answers = {IDOK})
      : m_line(commandLine) {
    AfxSetMessageBoxSuppressed(true);
    AfxSetMessageBoxAnswers(answers);
    CMainFrame::SetAusgabeBeobachter([this](PrWin::Category, PrWin::Style style, const wchar_t* text) {
      if (::GetCurrentThreadId() == m_thread)
        output.emplace_back(style, text);
    });
    app.m_lpCmdLine = m_line.data();
    app.m_nCmdShow = SW_SHOWNORMAL;
    started = app.InitInstance() != FALSE;
    uitest::PumpPending();
  }
  ~CAppRun() { Exit(); }

  // The frame's close as the user asks for it, then the application's end.
  void Close() {
    if (CMainFrame* frame = app.MainFrame())
      frame->SendMessage(WM_CLOSE);
    uitest::PumpPending();
  }
  void Exit() {
    if (m_exited)
      return;
    m_exited = true;
    Close();
    if (CMainFrame* frame = app.MainFrame())
      frame->DestroyWindow();
    uitest::PumpPending();
    app.ExitInstance();
    uitest::PumpPending();
    CMainFrame::SetAusgabeBeobachter(nullptr);
    CMainFrame::SetAbbruchFrage(nullptr);
    AfxSetMessageBoxSuppressed(false);
  }
  bool Wrote(const std::wstring& text) const {
    for (const auto& [style, line] : output)
      if (line == text)
        return true;
    return false;
  }
  std::vector<std::wstring> Boxes() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
      texts.emplace_back(box.text.GetString());
    return texts;
  }

  App app;
  bool started = false;
  std::vector<std::pair<PrWin::Style, std::wstring>> output;

private:
  std::wstring m_line;
  DWORD m_thread = ::GetCurrentThreadId();
  bool m_exited = false;
};

// What the update handlers of a command answer, wherever its element is
// (shown or not, a menu item or a button).
struct CUpdateProbe : CCmdUI {
  bool enabled = true;
  bool checked = false;
  void Enable(BOOL bOn) override {
    enabled = bOn != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { checked = nCheck != 0; }
  void SetRadio(BOOL bOn) override { checked = bOn != FALSE; }
  void SetText(LPCWSTR) override {}
};

inline CUpdateProbe UpdateOf(CCmdTarget* target, UINT id) {
  CUpdateProbe probe;
  probe.m_nID = id;
  probe.DoUpdate(target, FALSE);
  return probe;
}

inline std::wstring Quoted(const std::wstring& path) {
  return L"\"" + path + L"\"";
}

inline std::wstring Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text.GetString();
}

}  // namespace lumetratest
