/*
 * Runs the framework's thread objects and locks against real Win32 threads and checks results
 * through thread handles, exit codes and shared counters. A test hands its thread a pointer to
 * state on its own stack, so it waits for the thread to end before it reads plain fields or leaves
 * the scope. Where the thread object itself is needed after the run, automatic deletion is
 * switched off while the thread is still suspended, or in the constructor, and the test deletes
 * the object. The later tests apply the same pattern to events, mutexes and critical sections,
 * first one at a time, then under contention.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <atomic>
#include <vector>

namespace {

// The code is final only once the thread has ended, so callers wait on the handle first; a running
// thread would report STILL_ACTIVE. If the query fails, the result stays 0.
DWORD ExitCodeOf(HANDLE thread) {
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  return code;
}

// Only runs is atomic. The other results are plain fields, written before the thread ends and read
// after a wait on its handle. The event is manual-reset and starts unsignalled.
struct WorkerState {
  std::atomic<int> runs{0};
  CWinThread* seenThread = nullptr;
  int seenPriority = 0;
  CEvent done{FALSE, TRUE};
};

// Records what the thread sees of itself, then signals. The return value 42 becomes the thread's
// exit code, which the tests read back through ExitCodeOf.
UINT Worker(LPVOID p) {
  auto* state = static_cast<WorkerState*>(p);
  state->seenThread = AfxGetThread();
  state->seenPriority = GetThreadPriority(GetCurrentThread());
  ++state->runs;
  state->done.SetEvent();
  return 42;
}

// A user-interface thread: counts WM_APP messages until WM_QUIT.
class CCountingThread : public CWinThread {
  DECLARE_DYNCREATE(CCountingThread)
public:
  // The object has to outlive its thread: the tests read m_count, m_exited and m_hThread after the
  // thread has ended, and then delete it themselves.
  CCountingThread() { m_bAutoDelete = FALSE; }
  BOOL InitInstance() override {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // creates the queue
    // Signalled only after the queue exists. PostThreadMessage fails for a thread without a queue,
    // so the test waits for this event before it posts.
    m_ready.SetEvent();
    return m_bStart;
  }
  // FALSE lets the message go on to normal dispatch; the override only counts. The counter needs
  // no lock because the test reads it after the thread has ended.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_APP)
      ++m_count;
    return FALSE;
  }
  // The added 100 shows in the exit code that this override ran: WM_QUIT with 7 gives 107, a
  // refused start gives 0 + 100 = 100.
  int ExitInstance() override {
    m_exited = true;
    return CWinThread::ExitInstance() + 100;
  }

  // Static because the framework creates the object from its runtime class, so the test has no
  // instance to configure beforehand. It must be set before AfxBeginThread.
  static BOOL m_bStart;
  CEvent m_ready{FALSE, TRUE};
  int m_count = 0;
  bool m_exited = false;
};
BOOL CCountingThread::m_bStart = TRUE;
IMPLEMENT_DYNCREATE(CCountingThread, CWinThread)

}  // namespace

TEST(WinThread, WorkerRunsAndSeesItsFrameworkObject) {
  WorkerState state;
  // Started suspended so that the object can be examined before the thread has a chance to finish
  // and delete it.
  CWinThread* thread = AfxBeginThread(Worker, &state, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(thread->m_hThread, nullptr);
  EXPECT_NE(thread->m_nThreadID, 0u);
  EXPECT_TRUE(thread->m_bAutoDelete);
  // Suspended: nothing runs until it is resumed.
  EXPECT_FALSE(state.done.Lock(100));
  EXPECT_EQ(state.runs, 0);
  // Must come before the resume. With automatic deletion left on, the object could be gone by the
  // time m_hThread is waited on below.
  thread->m_bAutoDelete = FALSE;
  EXPECT_EQ(thread->ResumeThread(), 1u);
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(state.runs, 1);
  EXPECT_EQ(state.seenThread, thread);
  EXPECT_EQ(state.seenPriority, THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(ExitCodeOf(thread->m_hThread), 42u);
  delete thread;
}

TEST(WinThread, NoFrameworkObjectOnOtherThreads) {
  EXPECT_EQ(AfxGetThread(), nullptr);
  // A non-null start value, so that the null found at the end proves the thread stored its answer.
  CWinThread* seen = reinterpret_cast<CWinThread*>(1);
  HANDLE h = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        *static_cast<CWinThread**>(p) = AfxGetThread();
        return 0;
      },
      &seen, 0, nullptr);
  ASSERT_NE(h, nullptr);
  WaitForSingleObject(h, 5000);
  CloseHandle(h);
  EXPECT_EQ(seen, nullptr);
}

TEST(WinThread, AnAutoDeletingThreadLeavesADuplicatedHandleValid) {
  WorkerState state;
  CWinThread* thread = AfxBeginThread(Worker, &state, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  HANDLE kept = nullptr;
  // Duplicated while the thread is still suspended, because after the resume the object and its
  // own handle may vanish at any moment. From there on the test uses only the duplicate.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &kept, 0,
                              FALSE, DUPLICATE_SAME_ACCESS));
  thread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(kept, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(ExitCodeOf(kept), 42u);
  CloseHandle(kept);
}

TEST(WinThread, SuspendAndResumeCountsNest) {
  CEvent stop(FALSE, TRUE);
  CWinThread* thread = AfxBeginThread(
      [](LPVOID p) -> UINT {
        static_cast<CEvent*>(p)->Lock();
        return 0;
      },
      &stop, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  // Both calls return the count from before the call. Created at 1, the suspend returns 1 and
  // makes it 2; the resumes return 2, 1 and 0, and the thread runs from the second one on.
  EXPECT_EQ(thread->SuspendThread(), 1u);
  EXPECT_EQ(thread->ResumeThread(), 2u);
  EXPECT_EQ(thread->ResumeThread(), 1u);
  EXPECT_EQ(thread->ResumeThread(), 0u);  // already running
  stop.SetEvent();
  EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  delete thread;
}

TEST(WinThread, UserInterfaceThreadPumpsMessagesUntilQuit) {
  CCountingThread::m_bStart = TRUE;
  auto* thread = static_cast<CCountingThread*>(AfxBeginThread(RUNTIME_CLASS(CCountingThread)));
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(thread->m_ready.Lock(5000));
  EXPECT_TRUE(thread->PostThreadMessage(WM_APP, 0, 0));
  EXPECT_TRUE(thread->PostThreadMessage(WM_APP, 0, 0));
  // Posted messages keep their order, so both WM_APP messages are counted before this one ends the
  // loop. Its wParam 7 reaches ExitInstance as the base result.
  EXPECT_TRUE(thread->PostThreadMessage(WM_QUIT, 7, 0));
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(thread->m_count, 2);
  EXPECT_TRUE(thread->m_exited);
  EXPECT_EQ(ExitCodeOf(thread->m_hThread), 107u);
  delete thread;

  // A failed InitInstance goes straight to ExitInstance.
  CCountingThread::m_bStart = FALSE;
  thread = static_cast<CCountingThread*>(AfxBeginThread(RUNTIME_CLASS(CCountingThread)));
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(thread->m_exited);
  EXPECT_EQ(thread->m_count, 0);
  EXPECT_EQ(ExitCodeOf(thread->m_hThread), 100u);
  delete thread;
  // The flag is shared by all instances, so it is put back for whatever starts this class next.
  CCountingThread::m_bStart = TRUE;

  // Only classes derived from CWinThread start.
  EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CEvent)), nullptr);
}

TEST(Sync, EventsResetAsConstructed) {
  CEvent automatic;  // automatic reset, not signalled
  EXPECT_FALSE(automatic.Lock(0));
  automatic.SetEvent();
  // A successful wait uses up the signal of an automatic-reset event, which is why the next Lock
  // fails. The manual-reset event below stays signalled through two waits.
  EXPECT_TRUE(automatic.Lock(0));
  EXPECT_FALSE(automatic.Lock(0));

  CEvent manual(TRUE, TRUE);
  EXPECT_TRUE(manual.Lock(0));
  EXPECT_TRUE(manual.Lock(0));
  manual.ResetEvent();
  EXPECT_FALSE(manual.Lock(0));
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // usable as a handle
}

TEST(Sync, SingleLockReleasesAtTheEndOfItsScope) {
  CMutex mutex;
  {
    CSingleLock lock(&mutex, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    // Another thread cannot take it now.
    HANDLE h = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
          // The check needs a second thread, since a mutex lets its owning thread acquire it
          // again.
          return WaitForSingleObject(*static_cast<CMutex*>(p), 0) == WAIT_TIMEOUT ? 1 : 0;
        },
        &mutex, 0, nullptr);
    WaitForSingleObject(h, 5000);
    EXPECT_EQ(ExitCodeOf(h), 1u);
    CloseHandle(h);
  }
  HANDLE h = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        CSingleLock lock(static_cast<CMutex*>(p));
        return lock.Lock(0) ? 1 : 0;
      },
      &mutex, 0, nullptr);
  WaitForSingleObject(h, 5000);
  EXPECT_EQ(ExitCodeOf(h), 1u);
  CloseHandle(h);

  CEvent event;
  CSingleLock timed(&event);
  // A lock that timed out does not count as held.
  EXPECT_FALSE(timed.Lock(10));
  EXPECT_FALSE(timed.IsLocked());
}

TEST(Sync, AnAbandonedMutexCountsAsAcquired) {
  CMutex mutex;
  HANDLE h = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        static_cast<CMutex*>(p)->Lock();
        return 0;  // ends without releasing
      },
      &mutex, 0, nullptr);
  WaitForSingleObject(h, 5000);
  CloseHandle(h);
  // The wait reports an abandoned mutex, yet ownership passes to this thread all the same. Lock
  // must therefore return success, and the Unlock below is due.
  EXPECT_TRUE(mutex.Lock(0));
  mutex.Unlock();
}

// Eight threads add to one counter under a critical section and, in a
// second round, under a mutex: no increment may be lost.
TEST(Sync, LocksUnderContentionLoseNoIncrements) {
  struct Shared {
    CCriticalSection section;
    CMutex mutex;
    // Holds every thread back until all are created, so that they compete from the first round.
    CEvent start{FALSE, TRUE};
    long long sectionCount = 0;
    long long mutexCount = 0;
  } shared;
  // Being constexpr, the limits can be used in the lambda without a capture; a capturing lambda
  // would not convert to a plain thread function.
  constexpr int kThreads = 8;
  constexpr int kSectionRounds = 100000;
  constexpr int kMutexRounds = 5000;

  std::vector<CWinThread*> threads;
  for (int i = 0; i < kThreads; ++i) {
    CWinThread* t = AfxBeginThread(
        [](LPVOID p) -> UINT {
          auto* s = static_cast<Shared*>(p);
          s->start.Lock();
          for (int n = 0; n < kSectionRounds; ++n) {
            CSingleLock lock(&s->section, TRUE);
            // Read and write are split on purpose. Every 256th round the thread yields between
            // them while holding the lock, 391 times per thread, so a lock that let a rival in
            // would lose additions.
            long long v = s->sectionCount;
            if ((n & 255) == 0)
              SwitchToThread();  // invite a rival into the window
            s->sectionCount = v + 1;
          }
          for (int n = 0; n < kMutexRounds; ++n) {
            CSingleLock lock(&s->mutex, TRUE);
            s->mutexCount = s->mutexCount + 1;
          }
          return 0;
        },
        &shared, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();
    threads.push_back(t);
  }
  shared.start.SetEvent();
  for (CWinThread* t : threads) {
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 60000), WAIT_OBJECT_0);
    delete t;
  }
  // 8 threads times 100000 rounds make 800000 here, and 8 times 5000 make 40000 for the mutex.
  EXPECT_EQ(shared.sectionCount, static_cast<long long>(kThreads) * kSectionRounds);
  EXPECT_EQ(shared.mutexCount, static_cast<long long>(kThreads) * kMutexRounds);
}

// Two threads hand a token back and forth through automatic-reset events;
// a lost wake-up would stall the exchange (and fail the wait).
TEST(Sync, EventPingPongLosesNoWakeUps) {
  struct Shared {
    CEvent ping, pong;
    // Needs no atomic: the partner alone writes it, and the test reads it after the partner has
    // ended.
    int volleys = 0;
  } shared;
  constexpr int kVolleys = 20000;
  CWinThread* partner = AfxBeginThread(
      [](LPVOID p) -> UINT {
        auto* s = static_cast<Shared*>(p);
        for (int i = 0; i < kVolleys; ++i) {
          // A wait that times out ends the partner with exit code 1, so the 0 expected later means
          // that every ping arrived.
          if (!s->ping.Lock(10000))
            return 1;
          ++s->volleys;
          s->pong.SetEvent();
        }
        return 0;
      },
      &shared, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(partner, nullptr);
  partner->m_bAutoDelete = FALSE;
  partner->ResumeThread();
  int returned = 0;
  for (int i = 0; i < kVolleys; ++i) {
    shared.ping.SetEvent();
    if (!shared.pong.Lock(10000))
      break;
    ++returned;
  }
  ASSERT_EQ(WaitForSingleObject(partner->m_hThread, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(ExitCodeOf(partner->m_hThread), 0u);
  EXPECT_EQ(returned, kVolleys);
  EXPECT_EQ(shared.volleys, kVolleys);
  delete partner;
}

// One manual-reset event releases every waiter at once.
TEST(Sync, AManualEventReleasesAllWaiters) {
  struct Shared {
    CEvent gate{FALSE, TRUE};
    std::atomic<int> passed{0};
  } shared;
  std::vector<CWinThread*> threads;
  for (int i = 0; i < 6; ++i) {
    CWinThread* t = AfxBeginThread(
        [](LPVOID p) -> UINT {
          auto* s = static_cast<Shared*>(p);
          if (s->gate.Lock(10000))
            ++s->passed;
          return 0;
        },
        &shared, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();
    threads.push_back(t);
  }
  // Gives the threads time to reach the gate, so that a gate open too early would show in passed.
  // A thread that arrives late still gets through, because the event stays signalled.
  Sleep(50);
  EXPECT_EQ(shared.passed, 0);
  shared.gate.SetEvent();
  for (CWinThread* t : threads) {
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 10000), WAIT_OBJECT_0);
    delete t;
  }
  EXPECT_EQ(shared.passed, 6);
}
