// The main-thread synchroniser: a call on the GUI thread runs at once, one
// from a worker runs on the pumping GUI thread; shutting down before, while
// and from inside a call; two workers one after the other.
#include <wessamir/collector/SelfSynch.h>

#include <yrvenne/CentralMessageService.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/UiTestHelpers.h"

namespace selfsynchtest {

class CTestSynch : public CSelfSynch {
public:
  std::function<std::int32_t(std::int64_t, std::uint32_t, std::int64_t, std::int64_t)> operation;
  std::atomic<int> runs{0};
  std::atomic<DWORD> thread{0};

protected:
  std::int32_t OnSynchronized(std::int64_t a, std::uint32_t code, std::int64_t b, std::int64_t c) override {
    ++runs;
    thread = GetCurrentThreadId();
    return operation ? operation(a, code, b, c) : 0;
  }
};

class SelfSynch : public wessamirtest::SeasAndOutput {
protected:
  CCentralMessageService service;
};

TEST_F(SelfSynch, OnTheGuiThreadTheCallRunsAtOnceWithItsValues) {
  CTestSynch synch;
  std::vector<std::int64_t> seen;
  synch.operation = [&](std::int64_t a, std::uint32_t code, std::int64_t b, std::int64_t c) {
    seen = {a, code, b, c};
    return 5;
  };
  EXPECT_TRUE(CMainThreadSynch::IsMainThread());
  EXPECT_TRUE(synch.ExecuteSynchronized(7, 1LL << 40, -2, 3));
  EXPECT_EQ(synch.runs, 1);
  EXPECT_EQ(synch.thread, GetCurrentThreadId());
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1LL << 40, 7, -2, 3}));
}

TEST_F(SelfSynch, AWorkersCallRunsOnThePumpingGuiThread) {
  CTestSynch synch;
  std::atomic<bool> returned{false};
  std::atomic<bool> result{false};
  std::atomic<DWORD> handedAt{0};
  std::atomic<DWORD> ranAt{0};
  synch.operation = [&](std::int64_t, std::uint32_t, std::int64_t, std::int64_t) {
    ranAt = GetTickCount();
    return 0;
  };
  std::thread worker([&] {
    EXPECT_FALSE(CMainThreadSynch::IsMainThread());
    handedAt = GetTickCount();
    result = synch.ExecuteSynchronized(1, 2, 3, 4);
    returned = true;
  });
  EXPECT_TRUE(uitest::PumpUntil([&] { return returned.load(); }, 5000));
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_EQ(synch.runs, 1);
  EXPECT_EQ(synch.thread, GetCurrentThreadId());
  // About one 25 ms period; the machine is shared, so only a gross delay
  // fails here (the benchmark measures the hand-over).
  EXPECT_LE(ranAt - handedAt, 1000u);
}

TEST_F(SelfSynch, AfterShutdownACallReturnsWithoutRunning) {
  CTestSynch synch;
  synch.MainThreadSynch().Shutdown();
  EXPECT_TRUE(synch.ExecuteSynchronized(0, 0, 0, 0));
  std::thread worker([&] { EXPECT_TRUE(synch.ExecuteSynchronized(0, 0, 0, 0)); });
  worker.join();
  uitest::PumpFor(60);
  EXPECT_EQ(synch.runs, 0);
}

TEST_F(SelfSynch, ShutdownReleasesAWaitingWorkerAndDropsItsCall) {
  CTestSynch synch;
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    synch.ExecuteSynchronized(0, 0, 0, 0);
    returned = true;
  });
  // Not pumping: the call stays pending.
  Sleep(100);
  EXPECT_FALSE(returned);
  synch.MainThreadSynch().Shutdown();
  worker.join();
  EXPECT_TRUE(returned);
  uitest::PumpFor(80);
  EXPECT_EQ(synch.runs, 0);
}

TEST_F(SelfSynch, AnOperationThatShutsItsOwnSynchroniserDownIsReportedOnceAndReleasesTheWorker) {
  CTestSynch synch;
  synch.operation = [&](std::int64_t, std::uint32_t, std::int64_t, std::int64_t) {
    synch.MainThreadSynch().Shutdown();
    return 0;
  };
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    synch.ExecuteSynchronized(0, 0, 0, 0);
    returned = true;
  });
  EXPECT_TRUE(uitest::PumpUntil([&] { return returned.load(); }, 5000));
  worker.join();
  uitest::PumpFor(80);
  EXPECT_EQ(synch.runs, 1);
  std::vector<wessamirtest::Message> warnings;
  for (const wessamirtest::Message& m : messages)
    if (m.text.rfind(L"Ganz gef\x00E4hrlicher Fehler: ", 0) == 0)
      warnings.push_back(m);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].category, PrWin::Configuration);
  EXPECT_EQ(warnings[0].style, PrWin::Warning);
  EXPECT_EQ(warnings[0].text,
            L"Ganz gef\x00E4hrlicher Fehler: hier l\x00E4sst jemand einen Callback ausf\x00FChren, das sich selbst "
            L"wieder Cancelt! Das ist verboten, weil es nicht wirkungsvoll abgesichert werden kann.\n");
}

TEST_F(SelfSynch, OfTwoWorkersTheSecondCallStartsAfterTheFirstReturned) {
  CTestSynch synch;
  std::mutex lock;
  std::vector<std::int64_t> order;
  synch.operation = [&](std::int64_t a, std::uint32_t, std::int64_t, std::int64_t) {
    {
      std::lock_guard<std::mutex> guard(lock);
      order.push_back(a);
    }
    uitest::PumpFor(40);  // other ticks come while the first call runs
    std::lock_guard<std::mutex> guard(lock);
    order.push_back(-a);
    return 0;
  };
  std::atomic<int> returned{0};
  std::thread first([&] {
    synch.ExecuteSynchronized(0, 1, 0, 0);
    ++returned;
  });
  std::thread second([&] {
    synch.ExecuteSynchronized(0, 2, 0, 0);
    ++returned;
  });
  EXPECT_TRUE(uitest::PumpUntil([&] { return returned.load() == 2; }, 5000));
  first.join();
  second.join();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[1], -order[0]);
  EXPECT_EQ(order[3], -order[2]);
  EXPECT_NE(order[0], order[2]);
}

}  // namespace selfsynchtest
