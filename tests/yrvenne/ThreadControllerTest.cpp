/*
 * Runs the thread controller against real system threads through two small subclasses that expose
 * its protected calls. One worker blocks on its input event, so an exit request reaches it there;
 * the other polls a flag and ignores exit requests. The tests wait on atomic counters that the
 * workers raise, then check the controller's return values, thread handle, exit codes and registry
 * entries. The last tests start no thread and check the events and the name registry directly on
 * the test thread.
 */
#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <atomic>
#include <cstring>

namespace {

// A worker that counts its inputs until it is told to end.
class CInputWorker : public CThreadController {
public:
  // Thread() uses the counters of this subclass, so the thread has to end here, while they still
  // exist, and not later in a base destructor.
  ~CInputWorker() override { Terminate(); }

  using CThreadController::Launch;
  using CThreadController::Resume;
  using CThreadController::Suspend;
  using CThreadController::Terminate;
  using CThreadController::ThreadHandle;
  using CThreadController::WaitForInputData;

  void Feed() { m_inputDataEvent.SetEvent(); }
  CEvent& InputData() { return m_inputDataEvent; }
  DWORD TimeOut() const { return m_timeOut; }
  void SetTimeOut(DWORD ms) { m_timeOut = ms; }

  // Written by the worker and read by the test thread while both run, hence atomic.
  std::atomic<int> starts{0};
  std::atomic<int> inputs{0};
  std::atomic<DWORD> threadId{0};

protected:
  unsigned int Thread() override {
    ++starts;
    threadId = GetCurrentThreadId();
    for (;;) {
      // The loop's only exit: on a noticed exit request this call throws, so the increment below
      // is skipped and Thread() needs no return.
      WaitForInputData(INFINITE);
      ++inputs;
    }
  }
};

// A worker that never waits for input and ends only on its own.
class CBusyWorker : public CThreadController {
public:
  using CThreadController::Launch;
  using CThreadController::Terminate;
  using CThreadController::ThreadHandle;
  void SetTimeOut(DWORD ms) { m_timeOut = ms; }

  std::atomic<bool> stop{false};
  // Non-zero, to tell a normal return from the 0 left by a thread that the shutdown exception
  // ended.
  unsigned int exitCode = 7;

protected:
  unsigned int Thread() override {
    while (!stop)
      Sleep(5);
    return exitCode;
  }
};

DWORD ExitCodeOf(HANDLE thread) {
  // Preset so that a failed query reads as a running thread, not as an exit code a test expects.
  DWORD code = STILL_ACTIVE;
  GetExitCodeThread(thread, &code);
  return code;
}

}  // namespace

TEST(ThreadController, ExceptionTexts) {
  CThreadController::CThreadControllerException general;
  CThreadController::CThreadControllerShutdown shutdown;
  EXPECT_STREQ(general.what(), "Unspecific CThreadController::CThreadControllerException");
  EXPECT_STREQ(shutdown.what(), "CThreadController::CThreadControllerShutdown: Someone should shut down my Thread...");
  // Calling through the base reference shows that what() is virtual.
  const CThreadController::CThreadControllerException& asBase = shutdown;
  EXPECT_STREQ(asBase.what(), shutdown.what());
}

TEST(ThreadController, WithoutAThread) {
  CInputWorker worker;
  EXPECT_EQ(worker.TimeOut(), 3000u);
  EXPECT_TRUE(worker.Terminate());
  EXPECT_FALSE(worker.Resume());
  EXPECT_TRUE(worker.Suspend());
  EXPECT_TRUE(worker.WaitForThreadToExit(0));
  EXPECT_TRUE(worker.ThreadHasTerminated());
  EXPECT_EQ(worker.ThreadHandle(), nullptr);
}

TEST(ThreadController, RunsUnderItsNameUntilTerminated) {
  CInputWorker worker;
  ASSERT_TRUE(worker.Launch(L"Measure Course Control"));
  EXPECT_TRUE(worker.Launch(L"second"));  // already running: nothing new
  worker.Feed();
  // Polls for at least a second, 200 times 5 ms, and stops at the first counted input.
  for (int i = 0; i < 200 && worker.inputs < 1; ++i)
    Sleep(5);
  EXPECT_EQ(worker.starts.load(), 1);
  EXPECT_EQ(worker.inputs.load(), 1);
  EXPECT_FALSE(worker.ThreadHasTerminated());

  // Thread() stores its id before it first waits, so a counted input means the id is set. The copy
  // is needed for the lookups after the thread has ended.
  const DWORD id = worker.threadId;
  CThreadControllerRegistry& registry = CThreadControllerRegistry::Object();
  EXPECT_EQ(registry.Name(id), CString(L"Measure Course Control"));
  EXPECT_EQ(registry.Threads().count(static_cast<int>(id)), 1u);

  HANDLE kept = nullptr;
  // Terminate() clears the controller's handle; the duplicate keeps the thread object open so that
  // its exit code can still be read.
  DuplicateHandle(GetCurrentProcess(), worker.ThreadHandle(), GetCurrentProcess(), &kept, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  EXPECT_TRUE(worker.Terminate());
  EXPECT_EQ(worker.ThreadHandle(), nullptr);
  EXPECT_EQ(ExitCodeOf(kept), 0u);  // the shutdown exception ended it
  CloseHandle(kept);
  EXPECT_EQ(registry.Name(id), CString());
  EXPECT_EQ(registry.Threads().count(static_cast<int>(id)), 0u);
  EXPECT_EQ(worker.inputs.load(), 1);  // the exit request was not counted as input

  // Relaunchable, with a fresh exit request state.
  ASSERT_TRUE(worker.Launch(L"again"));
  // The start counter runs on across launches, so the second thread takes it from 1 to 2.
  for (int i = 0; i < 200 && worker.starts < 2; ++i)
    Sleep(5);
  EXPECT_EQ(worker.starts.load(), 2);
  EXPECT_TRUE(worker.Terminate());
}

TEST(ThreadController, ThreadThatNeverWaitsOutlivesTerminate) {
  CBusyWorker worker;
  worker.SetTimeOut(200);  // the default 3000 ms would only slow the test
  ASSERT_TRUE(worker.Launch(L"busy"));
  // This thread never reaches WaitForInputData(), so the request goes unseen; after 200 ms
  // Terminate() reports failure and keeps the handle.
  EXPECT_FALSE(worker.Terminate());
  EXPECT_FALSE(worker.ThreadHasTerminated());
  EXPECT_NE(worker.ThreadHandle(), nullptr);
  EXPECT_TRUE(worker.PleaseExitEvent().m_hObject != nullptr);

  worker.stop = true;
  EXPECT_TRUE(worker.WaitForThreadToExit(5000));
  // Must come before the next Terminate(), which clears the handle.
  EXPECT_EQ(ExitCodeOf(worker.ThreadHandle()), 7u);
  EXPECT_TRUE(worker.Terminate());  // ended meanwhile: now it succeeds
  EXPECT_EQ(worker.ThreadHandle(), nullptr);
}

TEST(ThreadController, SuspendAndResumeCountLikeTheSystem) {
  CInputWorker worker;
  ASSERT_TRUE(worker.Launch(L"suspended"));
  EXPECT_TRUE(worker.Suspend());
  EXPECT_TRUE(worker.Suspend());
  // The event stays set while the worker is suspended, so this input is counted once the thread
  // runs again.
  worker.Feed();
  Sleep(50);
  EXPECT_EQ(worker.inputs.load(), 0);
  EXPECT_FALSE(worker.Resume());  // count was 2: still suspended
  EXPECT_TRUE(worker.Resume());   // count was 1: runs now
  EXPECT_TRUE(worker.Resume());   // count was 0
  for (int i = 0; i < 200 && worker.inputs < 1; ++i)
    Sleep(5);
  EXPECT_EQ(worker.inputs.load(), 1);
  EXPECT_TRUE(worker.Terminate());
}

TEST(ThreadController, WaitForInputDataSeesInputAndExitRequests) {
  CInputWorker worker;  // never launched: its events are tested on this thread
  EXPECT_FALSE(worker.WaitForInputData(0));
  worker.Feed();
  EXPECT_TRUE(worker.WaitForInputData(0));
  EXPECT_FALSE(worker.WaitForInputData(0));  // automatic reset
  worker.PleaseExitEvent().SetEvent();
  EXPECT_FALSE(worker.WaitForInputData(0));  // an exit request alone is not noticed
  worker.Feed();
  // The exit request is looked at only once input has arrived: the same pending request went
  // unnoticed above without it.
  EXPECT_THROW(worker.WaitForInputData(0), CThreadController::CThreadControllerShutdown);
  EXPECT_FALSE(CThreadController::CheckEvent(worker.PleaseExitEvent()));  // the test reset it
}

TEST(ThreadController, CheckEventAndItsObserverFreeVariant) {
  CEvent automatic(FALSE, FALSE);
  automatic.SetEvent();
  // The first two checks leave the automatic event set; CheckEvent() consumes it, so everything
  // after that sees it reset.
  EXPECT_TRUE(CThreadController::CheckEventNoObserverEffect(automatic));
  EXPECT_TRUE(CThreadController::CheckEventNoObserverEffect(automatic));
  EXPECT_TRUE(CThreadController::CheckEvent(automatic));
  EXPECT_FALSE(CThreadController::CheckEvent(automatic));
  EXPECT_FALSE(CThreadController::CheckEventNoObserverEffect(automatic));
}

TEST(ThreadControllerRegistry, NamesByIdAndThread) {
  CThreadControllerRegistry& registry = CThreadControllerRegistry::Object();
  EXPECT_EQ(&registry, &CThreadControllerRegistry::Object());
  EXPECT_EQ(registry.Name(static_cast<DWORD>(0xFFFFFFF0)), CString());
  EXPECT_EQ(registry.Name(static_cast<const CWinThread*>(nullptr)), CString());

  // Never started: the registry needs only its address and id.
  CWinThread fake;
  fake.m_nThreadID = 0xFFFFFFF1;
  registry.Register(&fake, L"first");
  registry.Register(&fake, L"second");  // same id: replaced
  registry.Register(nullptr, L"nobody");
  EXPECT_EQ(registry.Name(&fake), CString(L"second"));
  // The map is keyed by int, so id 0xFFFFFFF1 is found under -15.
  EXPECT_EQ(registry.Threads().at(static_cast<int>(fake.m_nThreadID)).first, &fake);

  // Taken before the release, the copy keeps its own entries: the original forgets the name, the
  // copy still returns "second".
  CThreadControllerRegistry copy(registry);
  // The registry outlives this test, so the entry must go before the local thread object it points
  // to.
  registry.Release(&fake);
  registry.Release(static_cast<const CWinThread*>(nullptr));
  EXPECT_EQ(registry.Name(&fake), CString());
  EXPECT_EQ(copy.Name(&fake), CString(L"second"));
}
