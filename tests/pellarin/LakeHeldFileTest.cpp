// Writing a lake file that another program holds open: a second process (this
// test program started again with a switch) opens the file with the sharing
// a case names and keeps it open until the test lets it go.
#include "support/LakeTestSupport.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace lakeheld {

constexpr wchar_t kHoldSwitch[] = L"--pellarin-hold-lake=";
constexpr DWORD kHoldWait = 30000;

DWORD ShareOf(const std::wstring& letters) {
  DWORD share = 0;
  if (letters.find(L'r') != std::wstring::npos)
    share |= FILE_SHARE_READ;
  if (letters.find(L'w') != std::wstring::npos)
    share |= FILE_SHARE_WRITE;
  if (letters.find(L'd') != std::wstring::npos)
    share |= FILE_SHARE_DELETE;
  return share;
}

// The second process: "--pellarin-hold-lake=<share> <events> <path>" opens
// the file for reading with that sharing, says so through "<events>-ready"
// and holds it until "<events>-release". Exit code 0 when all went so.
int HoldFile(const std::wstring& rest) {
  const std::size_t first = rest.find(L' ');
  const std::size_t second = first == std::wstring::npos ? first : rest.find(L' ', first + 1);
  if (second == std::wstring::npos)
    return 2;
  const std::wstring events = rest.substr(first + 1, second - first - 1);
  const std::wstring path = rest.substr(second + 1);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, ShareOf(rest.substr(0, first)), nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 3;
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, (events + L"-ready").c_str());
  HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (events + L"-release").c_str());
  if (!ready || !release)
    return 4;
  SetEvent(ready);
  const bool released = WaitForSingleObject(release, kHoldWait) == WAIT_OBJECT_0;
  CloseHandle(file);
  return released ? 0 : 5;
}

// Runs before main when this process was started as the holder.
[[maybe_unused]] const bool holderRan = [] {
  const std::wstring line = GetCommandLineW();
  const std::size_t at = line.find(kHoldSwitch);
  if (at == std::wstring::npos)
    return false;
  ExitProcess(static_cast<UINT>(HoldFile(line.substr(at + std::wcslen(kHoldSwitch)))));
}();

// A second process holding the file open for reading with the sharing named
// ("rwd", "rw", "r" or "" for none) while the object lives.
class CHolder {
public:
  CHolder(const CString& path, const wchar_t* share) {
    static LONG counter = 0;
    wchar_t events[80];
    _snwprintf(events, 80, L"Local\\pellarin-lake-hold-%lu-%ld", GetCurrentProcessId(),
               InterlockedIncrement(&counter));
    m_ready = CreateEventW(nullptr, TRUE, FALSE, (std::wstring(events) + L"-ready").c_str());
    m_release = CreateEventW(nullptr, TRUE, FALSE, (std::wstring(events) + L"-release").c_str());
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring line = std::wstring(L"\"") + program + L"\" " + kHoldSwitch + share + L" " + events + L" " +
                        path.GetString();
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      CloseHandle(info.hThread);
      m_process = info.hProcess;
    }
    HANDLE either[] = {m_ready, m_process};
    m_holding = m_process && WaitForMultipleObjects(2, either, FALSE, kHoldWait) == WAIT_OBJECT_0;
  }
  ~CHolder() { Release(); }
  CHolder(const CHolder&) = delete;
  CHolder& operator=(const CHolder&) = delete;

  bool Holding() const { return m_holding; }

  // Lets the file go; the holder's exit code (-1 when it did not end in time).
  int Release() {
    int code = -1;
    if (m_process) {
      SetEvent(m_release);
      DWORD exit = 0;
      if (WaitForSingleObject(m_process, kHoldWait) == WAIT_OBJECT_0 && GetExitCodeProcess(m_process, &exit))
        code = static_cast<int>(exit);
      else
        TerminateProcess(m_process, 98);
      CloseHandle(m_process);
      m_process = nullptr;
    }
    for (HANDLE* event : {&m_ready, &m_release}) {
      if (*event)
        CloseHandle(*event);
      *event = nullptr;
    }
    return code;
  }

private:
  HANDLE m_ready = nullptr;
  HANDLE m_release = nullptr;
  HANDLE m_process = nullptr;
  bool m_holding = false;
};

// Fails the writing into a held file while it lives.
class CInPlaceFault {
public:
  CInPlaceFault() { CLake::SetInPlaceFault([] { return true; }); }
  ~CInPlaceFault() { CLake::SetInPlaceFault(nullptr); }
  CInPlaceFault(const CInPlaceFault&) = delete;
  CInPlaceFault& operator=(const CInPlaceFault&) = delete;
};

class LakeHeldFileTest : public laketest::LakeFileTest {
protected:
  std::vector<std::wstring> SortedFiles() const {
    std::vector<std::wstring> files = FilesInFolder();
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(LakeHeldFileTest, AFileHeldWithReadAndWriteSharingIsWrittenInPlace) {
  const CString target = Path(L"held.lake");
  // Longer and shorter than the old content: the file takes the new length.
  for (const char* fresh : {"a: 1\n<T>: {\n\tx y z\n}\n", "b: 2\n"}) {
    for (const wchar_t* share : {L"rwd", L"rw"}) {
      SCOPED_TRACE(fresh);
      SCOPED_TRACE(share);
      WriteBytes(target, "old: content that the other program reads\r\n");
      CLake lake = ReadLake(fresh);
      CHolder holder(target, share);
      ASSERT_TRUE(holder.Holding());
      EXPECT_TRUE(lake.write(target));
      EXPECT_EQ(ReadBytes(target), Written(lake));
      EXPECT_EQ(holder.Release(), 0);
      EXPECT_EQ(SortedFiles(), (std::vector<std::wstring>{L"held.lake", L"in.lake", L"out.lake"}))
          << "no temporary file is left";
      EXPECT_TRUE(m_messages.empty());
    }
  }
}

TEST_F(LakeHeldFileTest, AFileHeldWithoutWriteSharingStaysAsItWas) {
  const CString target = Path(L"held.lake");
  for (const wchar_t* share : {L"", L"r", L"rd"}) {
    SCOPED_TRACE(share);
    WriteBytes(target, "old\r\n");
    CLake lake = ReadLake("a: 1\n");
    CHolder holder(target, share);
    ASSERT_TRUE(holder.Holding());
    EXPECT_FALSE(lake.write(target));
    EXPECT_EQ(holder.Release(), 0);
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(SortedFiles(), (std::vector<std::wstring>{L"held.lake", L"in.lake"}));
  }
}

TEST_F(LakeHeldFileTest, AFailureAfterTheTemporaryFileLeavesItNamedAndTheTargetUnchanged) {
  const CString target = Path(L"held.lake");
  WriteBytes(target, "old\r\n");
  CLake lake = ReadLake("a: 1\n");
  {
    CHolder holder(target, L"rwd");
    ASSERT_TRUE(holder.Holding());
    const CInPlaceFault fault;
    EXPECT_FALSE(lake.write(target));
    EXPECT_EQ(ReadBytes(target), "old\r\n");
  }
  // The temporary file beside the target holds the new content complete.
  std::vector<std::wstring> files = SortedFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], L"held.lake");
  const std::wstring kept = files[1];
  EXPECT_EQ(kept.rfind(L"held.lake.", 0), 0u) << testing::PrintToString(kept);
  EXPECT_EQ(kept.size(), std::wstring(L"held.lake.01234567.tmp").size());
  EXPECT_EQ(files[2], L"in.lake");
  const CString keptPath = Path(kept.c_str());
  EXPECT_EQ(ReadBytes(keptPath), "a: 1\r\n");
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].category, PrWin::Detail);
  EXPECT_EQ(m_messages[0].style, PrWin::Error);
  EXPECT_EQ(m_messages[0].text, std::wstring(L"CLake::write(): '") + target.GetString() +
                                    L"', held open by another program, could not be written (error 29); "
                                    L"the new content is in '" + keptPath.GetString() + L"'\n");

  // Without a holder the plain replace serves again.
  EXPECT_TRUE(lake.write(target));
  EXPECT_EQ(ReadBytes(target), "a: 1\r\n");
}

}  // namespace lakeheld
