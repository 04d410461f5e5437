// lumetra.exe as a process on a copy of the sample: its window comes up
// with the project's title, a close ends it with exit code 0, and a
// write-protected start leaves every file of the copy as it was.
#include <gtest/gtest.h>

#include <map>

#include "LumetraTestSupport.h"

namespace lumetratest {

namespace {

// Gives the whole content as bytes, so two states of a file can be compared with one ==. A file
// that can't be opened counts as "<missing>": one the program deletes differs from its earlier
// bytes. Sharing for write lets the read succeed while another handle has the file open for
// writing.
std::string Bytes(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return "<missing>";
  std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
  DWORD read = 0;
  if (!bytes.empty())
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  return bytes;
}

// Goes through EnumWindows as its parameter: process is the input, window stays null until the
// callback has a match.
struct FoundWindow {
  DWORD process;
  HWND window = nullptr;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<FoundWindow*>(parameter);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  // Hidden helper windows and owned dialogs of the same process are passed over.
  if (process == found->process && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == nullptr) {
    wchar_t title[200] = {};
    ::GetWindowTextW(window, title, 200);
    // The main window may be visible before its title is set; it counts only once the suffix is
    // there, and until then the caller asks again.
    if (wcsstr(title, L" - Lumetra")) {
      found->window = window;
      // FALSE ends the enumeration.
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

TEST(LumetraProcessTest, TheProgramOpensTheSampleAndClosesCleanly) {
  CProfileGuard profile;
  CSampleCopy sample;
  std::map<std::wstring, std::string> before;
  for (const wchar_t* name : {L"GearboxBench.bse", L"Application.sea", L"Preference.sea", L"Configuration.sea",
                              L"Locals.sea", L"GearboxBench.rdt"})
    before[name] = Bytes(sample.File(name));
  // The write time also shows a file that was rewritten with the same bytes.
  const FILETIME baseTime = WriteTime(sample.Base());

  wchar_t program[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring exe = program;
  // Keeps the backslash: C:\out\tests.exe becomes C:\out\, so lumetra.exe has to stand beside the
  // test program.
  exe.resize(exe.rfind(L'\\') + 1);
  exe += L"lumetra.exe";
  // CreateProcessW may write into the command line, so it needs a buffer of its own and no
  // literal.
  std::wstring line = Quoted(exe) + L" " + Quoted(sample.Base()) + L" -writeProtected -dontRememberProject";
  STARTUPINFOW startup{sizeof(STARTUPINFOW)};
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &child));
  FoundWindow found{child.dwProcessId};
  const ULONGLONG start = ::GetTickCount64();
  while (!found.window && ::GetTickCount64() - start < 60000) {
    ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    if (!found.window)
      ::Sleep(50);
  }
  ASSERT_NE(found.window, nullptr);
  EXPECT_EQ(uitest::WindowText(found.window), L"Gearbox test bench 3 - Lumetra");
  ::PostMessageW(found.window, WM_CLOSE, 0, 0);
  const DWORD waited = ::WaitForSingleObject(child.hProcess, 60000);
  // Starts at 1 so that a failed query doesn't pass for exit code 0. A child still running gives
  // 259 (STILL_ACTIVE), which fails as well.
  DWORD code = 1;
  ::GetExitCodeProcess(child.hProcess, &code);
  // The expectations come after the cleanup, so a child that hangs is ended before the files are
  // compared.
  if (waited != WAIT_OBJECT_0)
    ::TerminateProcess(child.hProcess, 9);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  EXPECT_EQ(waited, WAIT_OBJECT_0);
  EXPECT_EQ(code, 0u);
  for (const auto& [name, bytes] : before)
    EXPECT_EQ(Bytes(sample.File(name.c_str())), bytes) << CStringA(name.c_str()).GetString();
  EXPECT_FALSE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
  EXPECT_TRUE(SameTime(WriteTime(sample.Base()), baseTime));
}

}  // namespace lumetratest
