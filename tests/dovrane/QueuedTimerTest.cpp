#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

#include <atomic>

namespace {

// Counts the runs of a timer and where they ran.
struct Runs {
  std::atomic<int> count{0};
  std::atomic<DWORD> thread{0};
  std::atomic<ULONGLONG> first{0};
  CQueuedTimer::Delegate Delegate() {
    return [this] {
      if (count++ == 0)
        first = GetTickCount64();
      thread = GetCurrentThreadId();
    };
  }
};

bool WaitFor(const std::atomic<int>& count, int atLeast, DWORD ms) {
  ULONGLONG end = GetTickCount64() + ms;
  while (count < atLeast) {
    if (GetTickCount64() > end)
      return false;
    Sleep(2);
  }
  return true;
}

}  // namespace

TEST(QueuedTimer, WithoutTimesNothingRuns) {
  Runs runs;
  CQueuedTimer timer(runs.Delegate(), 0, 0);
  EXPECT_FALSE(timer.Running());
  Sleep(50);
  EXPECT_EQ(runs.count, 0);
  EXPECT_TRUE(timer.Release());

  CQueuedTimer empty;
  EXPECT_FALSE(empty.Running());
}

TEST(QueuedTimer, FirstRunAfterTheDueTimeThenPeriodicOnAPoolThread) {
  Runs runs;
  CQueuedTimer timer;
  timer.SetDelegate(runs.Delegate(), 0);
  ULONGLONG start = GetTickCount64();
  timer.Schedule(100, 25);
  EXPECT_TRUE(timer.Running());
  ASSERT_EQ(WaitForSingleObject(timer.Signal(), 5000), WAIT_OBJECT_0);
  EXPECT_GE(runs.first - start, 90u);  // never early (tick granularity aside)
  ASSERT_TRUE(WaitFor(runs.count, 5, 5000));
  EXPECT_NE(runs.thread, GetCurrentThreadId());
  EXPECT_TRUE(timer.Release());
  EXPECT_FALSE(timer.Running());
  EXPECT_TRUE(timer.Release());  // a second release has nothing to do
}

TEST(QueuedTimer, RescheduleChangesTheTimerInPlace) {
  Runs runs;
  CQueuedTimer timer(runs.Delegate(), 10000, 10000);
  ASSERT_TRUE(timer.Running());
  timer.Schedule(0, 25);  // now at once, then every 25 ms
  ASSERT_TRUE(WaitFor(runs.count, 3, 5000));
  timer.Schedule(0, 0);
  EXPECT_FALSE(timer.Running());
}

TEST(QueuedTimer, OneShotStaysUntilReleased) {
  Runs runs;
  CQueuedTimer timer(runs.Delegate(), 50, 0);
  ASSERT_TRUE(WaitFor(runs.count, 1, 5000));
  Sleep(100);
  EXPECT_EQ(runs.count, 1);
  EXPECT_TRUE(timer.Running());
  EXPECT_TRUE(timer.Release());
}

// Release waits for runs in progress (with a period shorter than a run they
// overlap on several pool threads); afterwards nothing runs any more.
TEST(QueuedTimer, AfterReleaseTheDelegateNeitherRunsNorIsRunning) {
  std::atomic<int> active{0};
  std::atomic<int> count{0};
  CQueuedTimer timer(
      [&] {
        ++active;
        ++count;
        Sleep(40);
        --active;
      },
      0, 10);
  ASSERT_TRUE(WaitFor(count, 2, 5000));
  while (active == 0)
    Sleep(1);
  EXPECT_TRUE(timer.Release());
  EXPECT_EQ(active, 0);
  int after = count;
  Sleep(100);
  EXPECT_EQ(count, after);
  EXPECT_EQ(active, 0);
}
