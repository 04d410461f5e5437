// Named shared memory and mutexes, within one process and across two: the
// test program starts a second copy of itself with "--ipo-child=<role> ...",
// which plays its part before the test framework starts and exits with a code
// that tells the first process what it saw.
#include <gtest/gtest.h>

#include "dovrane/dovrane.h"
#include "dovrane/InterProcess.h"

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const wchar_t* kChildSwitch = L"--ipo-child=";
constexpr DWORD kChildWait = 30000;

const char kParentText[] = "written by the first process";
const char kChildText[] = "answered by the second";

// Names of this run only, so runs in parallel or left-over objects do not meet.
CString UniqueBase(const wchar_t* what) {
  CString base;
  base.Format(L"LumetraIpoTest%lu.%s", GetCurrentProcessId(), what);
  return base;
}

CString EventName(const CString& base, int step) {
  CString name;
  name.Format(L"Local\\%s.Step%d", base.GetString(), step);
  return name;
}

// The counter in front of the user data of a CInterProcessMutex block.
LONG CounterOf(const CInterProcessMutex& mutex) {
  return *reinterpret_cast<const volatile LONG*>(static_cast<const char*>(mutex.GetData()) - 4);
}

// ---------------------------------------------------------------------------
// The second process

void SignalStep(const CString& base, int step) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(base, step));
  if (event) {
    SetEvent(event);
    CloseHandle(event);
  }
}

bool WaitStep(const CString& base, int step) {
  HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, EventName(base, step));
  if (!event)
    return false;
  bool signalled = WaitForSingleObject(event, kChildWait) == WAIT_OBJECT_0;
  CloseHandle(event);
  return signalled;
}

// Exit codes: 0 as expected; anything else names the first check that failed.
int RunChild(const std::wstring& role, const CString& base) {
  if (role == L"block") {
    CSharedMemory memory(64, CString(L"Local\\") + base);
    if (!memory.GetData())
      return 2;
    if (memory.Generator())
      return 3;
    if (std::memcmp(memory.GetData(), kParentText, sizeof kParentText) != 0)
      return 4;
    std::memcpy(static_cast<char*>(memory.GetData()) + 32, kChildText, sizeof kChildText);
    return 0;
  }
  if (role == L"pair") {
    CInterProcessObjectBase pair(base, 16);
    if (pair.Generator())
      return 2;
    if (pair.Lock(0))
      return 3;
    return 0;
  }
  if (role == L"lock") {
    CInterProcessMutex mutex(base, 8);
    if (mutex.Lock())
      return 2;
    SignalStep(base, 1);
    if (!WaitStep(base, 2))
      return 3;
    if (!mutex.Lock())
      return 4;
    if (CounterOf(mutex) != 2 || !mutex.Owner())
      return 5;
    SignalStep(base, 3);
    if (!WaitStep(base, 4))
      return 6;
    return mutex.Release() ? 0 : 7;
  }
  if (role == L"abandon") {
    // Ends while holding the lock: neither Release nor the destructor runs.
    CInterProcessMutex mutex(base, 8);
    if (!mutex.Lock())
      ExitProcess(2);
    ExitProcess(0);
  }
  if (role == L"abandon-ipo") {
    CIpoMutex mutex(0, CString(L"Global\\") + base);
    if (!mutex.Lock(0))
      ExitProcess(2);
    ExitProcess(0);
  }
  return 99;
}

// Runs before main when this process was started as the second one.
[[maybe_unused]] const bool childRan = [] {
  std::wstring line = GetCommandLineW();
  size_t at = line.find(kChildSwitch);
  if (at == std::wstring::npos)
    return false;
  std::wstring rest = line.substr(at + std::wcslen(kChildSwitch));
  size_t space = rest.find(L' ');
  std::wstring role = rest.substr(0, space);
  CString base = space == std::wstring::npos ? CString() : CString(rest.substr(space + 1).c_str());
  ExitProcess(static_cast<UINT>(RunChild(role, base)));
}();

// ---------------------------------------------------------------------------
// The first process

class ChildProcess {
public:
  ChildProcess(const wchar_t* role, const CString& base) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring line = std::wstring(L"\"") + path + L"\" " + kChildSwitch + role + L" " + base.GetString();
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessW(path, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
      CloseHandle(info.hThread);
      m_process = info.hProcess;
    }
  }
  ~ChildProcess() {
    if (m_process) {
      if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
        TerminateProcess(m_process, 98);
      CloseHandle(m_process);
    }
  }
  bool Started() const { return m_process != nullptr; }
  // The exit code, or -1 when the process did not end in time.
  int Finish() {
    if (!m_process || WaitForSingleObject(m_process, kChildWait) != WAIT_OBJECT_0)
      return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
  }

private:
  HANDLE m_process = nullptr;
};

class Step {
public:
  Step(const CString& base, int step) : m_event(CreateEventW(nullptr, TRUE, FALSE, EventName(base, step))) {}
  ~Step() { CloseHandle(m_event); }
  void Signal() { SetEvent(m_event); }
  bool Wait() { return WaitForSingleObject(m_event, kChildWait) == WAIT_OBJECT_0; }

private:
  HANDLE m_event;
};

TEST(SharedMemory, SizeZeroCreatesNothing) {
  CSharedMemory memory(0, UniqueBase(L"zero"));
  EXPECT_EQ(memory.GetData(), nullptr);
  EXPECT_FALSE(memory.Generator());
  EXPECT_FALSE(memory.Create(0, UniqueBase(L"zero")));
}

TEST(SharedMemory, SecondObjectOfTheNameOpensTheSameBytes) {
  CString name = CString(L"Local\\") + UniqueBase(L"twice");
  CSharedMemory first(32, name);
  CSharedMemory second(32, name);
  ASSERT_NE(first.GetData(), nullptr);
  ASSERT_NE(second.GetData(), nullptr);
  EXPECT_TRUE(first.Generator());
  EXPECT_FALSE(second.Generator());
  std::memcpy(first.GetData(), "abc", 4);
  EXPECT_STREQ(static_cast<const char*>(second.GetData()), "abc");
}

TEST(SharedMemory, UnnamedBlockIsPrivate) {
  CSharedMemory memory(100);
  ASSERT_NE(memory.GetData(), nullptr);
  EXPECT_TRUE(memory.Generator());
  EXPECT_EQ(static_cast<const char*>(memory.GetData())[99], 0);
}

TEST(SharedMemory, MoveLeavesTheSourceEmpty) {
  CSharedMemory source(16, CString(L"Local\\") + UniqueBase(L"move"));
  void* data = source.GetData();
  ASSERT_NE(data, nullptr);
  CSharedMemory target(std::move(source));
  EXPECT_EQ(target.GetData(), data);
  EXPECT_TRUE(target.Generator());
  EXPECT_EQ(source.GetData(), nullptr);
  EXPECT_FALSE(source.Generator());

  CSharedMemory assigned;
  assigned = std::move(target);
  EXPECT_EQ(assigned.GetData(), data);
  EXPECT_EQ(target.GetData(), nullptr);
  assigned.Release();
  EXPECT_EQ(assigned.GetData(), nullptr);
  EXPECT_FALSE(assigned.Generator());
}

TEST(SharedMemory, BlockOfOneProcessIsSeenByAnother) {
  CString base = UniqueBase(L"block");
  CSharedMemory memory(64, CString(L"Local\\") + base);
  ASSERT_NE(memory.GetData(), nullptr);
  ASSERT_TRUE(memory.Generator());
  std::memcpy(memory.GetData(), kParentText, sizeof kParentText);

  ChildProcess child(L"block", base);
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(child.Finish(), 0);
  EXPECT_STREQ(static_cast<const char*>(memory.GetData()) + 32, kChildText);
}

TEST(IpoMutex, CopiesShareOneMutex) {
  CIpoMutex mutex(0, CString(L"Global\\") + UniqueBase(L"ipo"));
  CIpoMutex copy(mutex);
  ASSERT_EQ(mutex.Lock(0), 1);
  // Ownership belongs to this thread, so the copy gives the lock back.
  EXPECT_EQ(copy.Unlock(), 1);
  EXPECT_EQ(mutex.Unlock(), 0);

  int takenElsewhere = -1;
  std::thread([&] { takenElsewhere = copy.Lock(0); copy.Unlock(); }).join();
  EXPECT_EQ(takenElsewhere, 1);
}

TEST(IpoMutex, FailedCreationGivesZeros) {
  // A backslash in a plain name is a path the object namespace does not have.
  CIpoMutex mutex(0, L"No\\Such\\Namespace");
  EXPECT_EQ(mutex.Lock(0), 0);
  EXPECT_EQ(mutex.Unlock(), 0);
}

TEST(IpoMutex, HeldByAnotherThreadTimesOut) {
  CIpoMutex mutex(1, CString(L"Global\\") + UniqueBase(L"owned"));
  int elsewhere = -1;
  std::thread([&] { elsewhere = mutex.Lock(50); }).join();
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(mutex.Unlock(), 1);
}

TEST(InterProcessObjectBase, PairsMutexAndBlockUnderOneName) {
  CString base = UniqueBase(L"pair");
  CInterProcessObjectBase pair(base, 16);
  EXPECT_TRUE(pair.Generator());
  ASSERT_TRUE(pair.Lock(0));

  // The names follow the pairing: the lock in the global, the block in the logon namespace.
  CSharedMemory block(16, CString(L"Local\\") + base + L".Mutex.Mem");
  EXPECT_FALSE(block.Generator());
  CIpoMutex lock(0, CString(L"Global\\") + base + L".Mutex.Lock");
  int elsewhere = -1;
  std::thread([&] { elsewhere = lock.Lock(0); }).join();
  EXPECT_EQ(elsewhere, 0);

  ChildProcess child(L"pair", base);
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(child.Finish(), 0);
  EXPECT_TRUE(pair.Release());

  CInterProcessObjectBase moved(std::move(pair));
  EXPECT_TRUE(moved.Generator());
  EXPECT_FALSE(pair.Generator());
  EXPECT_TRUE(moved.Lock(0));
  EXPECT_TRUE(moved.Release());
}

TEST(InterProcessMutex, DataFollowsTheCounter) {
  CString base = UniqueBase(L"layout");
  CInterProcessMutex mutex(base, 8);
  ASSERT_NE(mutex.GetData(), nullptr);
  CSharedMemory block(12, CString(L"Local\\") + base + L".Mutex.Mem");
  ASSERT_NE(block.GetData(), nullptr);
  EXPECT_FALSE(block.Generator());
  std::memcpy(mutex.GetData(), "data", 5);
  const char* raw = static_cast<const char*>(block.GetData());
  EXPECT_EQ(*reinterpret_cast<const std::int32_t*>(raw), 0);
  EXPECT_STREQ(raw + 4, "data");

  ASSERT_TRUE(mutex.Lock());
  EXPECT_EQ(*reinterpret_cast<const std::int32_t*>(raw), 1);
  EXPECT_TRUE(mutex.Release());
}

TEST(InterProcessMutex, WithoutBlockThereIsNoDataAndNoOwner) {
  CInterProcessMutex mutex;
  EXPECT_EQ(mutex.GetData(), nullptr);
  EXPECT_FALSE(mutex.Owner());
  // The lock itself works without a block: it needs only the name.
  EXPECT_TRUE(mutex.Lock());
  EXPECT_FALSE(mutex.Owner());
  EXPECT_TRUE(mutex.Release());
  EXPECT_TRUE(mutex.Release());
}

TEST(InterProcessMutex, NeverLockedIsNoOwner) {
  CInterProcessMutex mutex(UniqueBase(L"never"), 4);
  ASSERT_NE(mutex.GetData(), nullptr);
  EXPECT_EQ(CounterOf(mutex), 0);
  EXPECT_FALSE(mutex.Owner());
}

TEST(InterProcessMutex, SecondLockOfOneObjectCountsOnce) {
  CInterProcessMutex mutex(UniqueBase(L"twice"), 4);
  EXPECT_TRUE(mutex.Lock());
  EXPECT_TRUE(mutex.Lock());
  EXPECT_EQ(CounterOf(mutex), 1);
  EXPECT_TRUE(mutex.Owner());
  EXPECT_TRUE(mutex.Release());
  // Released, but nobody took it since: still the owner by the counter.
  EXPECT_TRUE(mutex.Owner());
}

TEST(InterProcessMutex, CreateWithTheCurrentNameKeepsLockAndBlock) {
  CString base = UniqueBase(L"same");
  CInterProcessMutex mutex(base, 4);
  ASSERT_TRUE(mutex.Lock());
  void* data = mutex.GetData();
  EXPECT_TRUE(mutex.Create(base, 400));
  EXPECT_EQ(mutex.GetData(), data);
  bool elsewhere = true;
  std::thread([&] { CInterProcessMutex other(base, 4); elsewhere = other.Lock(); }).join();
  EXPECT_FALSE(elsewhere);

  // A new name ends the lock and the block of the old one.
  EXPECT_TRUE(mutex.Create(UniqueBase(L"other"), 4));
  EXPECT_FALSE(mutex.Owner());
  std::thread([&] { CInterProcessMutex other(base, 4); elsewhere = other.Lock(); other.Release(); }).join();
  EXPECT_TRUE(elsewhere);
}

TEST(InterProcessMutex, TwoObjectsOnOneThreadBothLock) {
  CString base = UniqueBase(L"onethread");
  CInterProcessMutex first(base, 4);
  CInterProcessMutex second(base, 4);
  EXPECT_TRUE(first.Lock());
  EXPECT_TRUE(second.Lock());
  EXPECT_EQ(CounterOf(first), 2);
  EXPECT_FALSE(first.Owner());
  EXPECT_TRUE(second.Owner());
  EXPECT_TRUE(first.Release());
  EXPECT_TRUE(second.Release());
}

TEST(InterProcessMutex, LockPassesBetweenProcesses) {
  CString base = UniqueBase(L"lock");
  Step lockFailed(base, 1), released(base, 2), lockedThere(base, 3), done(base, 4);
  CInterProcessMutex mutex(base, 8);
  ASSERT_TRUE(mutex.Lock());
  EXPECT_EQ(CounterOf(mutex), 1);
  EXPECT_TRUE(mutex.Owner());

  ChildProcess child(L"lock", base);
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(lockFailed.Wait());
  EXPECT_TRUE(mutex.Release());
  released.Signal();
  ASSERT_TRUE(lockedThere.Wait());
  EXPECT_EQ(CounterOf(mutex), 2);
  EXPECT_FALSE(mutex.Owner());
  EXPECT_FALSE(mutex.Lock());
  done.Signal();
  EXPECT_EQ(child.Finish(), 0);
  EXPECT_TRUE(mutex.Lock());
  EXPECT_TRUE(mutex.Owner());
  EXPECT_TRUE(mutex.Release());
}

TEST(InterProcessMutex, LockOfAnEndedProcessIsTakenOver) {
  CString base = UniqueBase(L"abandoned");
  CInterProcessMutex mutex(base, 8);
  ChildProcess child(L"abandon", base);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Finish(), 0);
  EXPECT_EQ(CounterOf(mutex), 1);
  EXPECT_TRUE(mutex.Lock());
  EXPECT_EQ(CounterOf(mutex), 2);
  EXPECT_TRUE(mutex.Owner());
  EXPECT_TRUE(mutex.Release());
}

TEST(IpoMutex, MutexOfAnEndedProcessIsTakenOver) {
  CString base = UniqueBase(L"abandoned-ipo");
  CIpoMutex mutex(0, CString(L"Global\\") + base);
  ChildProcess child(L"abandon-ipo", base);
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Finish(), 0);
  EXPECT_EQ(mutex.Lock(0), 1);
  EXPECT_EQ(mutex.Unlock(), 1);
}

}  // namespace
