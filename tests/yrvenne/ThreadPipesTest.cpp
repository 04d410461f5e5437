#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

CSimpleCallbackDataPacket Packet(long n) { return CSimpleCallbackDataPacket(nullptr, CSimpleDataPacket(n, "payload")); }

std::vector<long> Drain(CThreadPipeScdp& pipe) {
  std::vector<long> taken;
  while (CSimpleCallbackDataPacket* p = pipe.NextOne())
    taken.push_back(p->NumArg());
  return taken;
}

struct Statistics {
  unsigned long in = 0, out = 0;
  double fill = 0, queued = 0;
  bool overflow = false;
};

Statistics StatsOf(CThreadPipe_StatBase& pipe) {
  Statistics s;
  pipe.GetStatistics(s.in, s.out, s.fill, s.queued, s.overflow);
  return s;
}

}  // namespace

TEST(ThreadPipe, FullQueueWithoutWaitLosesTheOldest) {
  CThreadPipeScdp pipe(3);
  std::vector<__int64> lengths;
  for (long i = 1; i <= 5; ++i) {
    CSimpleCallbackDataPacket p = Packet(i);
    lengths.push_back(pipe.Push(&p, false));
  }
  EXPECT_EQ(lengths, (std::vector<__int64>{1, 2, 3, 3, 3}));
  EXPECT_EQ(Drain(pipe), (std::vector<long>{3, 4, 5}));
  Statistics s = StatsOf(pipe);
  EXPECT_TRUE(s.overflow);
  EXPECT_EQ(s.in, 5u);
  EXPECT_EQ(s.out, 3u);
}

TEST(ThreadPipe, KeepsOrderAcrossTheWrapAndReportsPending) {
  CThreadPipeScdp pipe(4);
  EXPECT_EQ(pipe.BalloonSize(), 4u);
  EXPECT_FALSE(pipe.CheckDataPending());
  EXPECT_EQ(pipe.NextOne(), nullptr);

  std::vector<long> taken;
  long next = 0;
  for (int round = 0; round < 25; ++round) {  // ring positions wrap many times
    for (int k = 0; k < 1 + round % 4; ++k) {
      CSimpleCallbackDataPacket p = Packet(next++);
      pipe.Push(&p, true);
    }
    EXPECT_TRUE(pipe.CheckDataPending());
    EXPECT_EQ(pipe.QueueLength(), static_cast<unsigned __int64>(1 + round % 4));
    EXPECT_EQ(pipe.QueueFull(), round % 4 == 3);
    for (long v : Drain(pipe))
      taken.push_back(v);
    EXPECT_FALSE(pipe.CheckDataPending());
    EXPECT_TRUE(pipe.QueueEmpty());
  }
  ASSERT_EQ(taken.size(), static_cast<size_t>(next));
  for (long i = 0; i < next; ++i)
    EXPECT_EQ(taken[i], i);
  EXPECT_FALSE(StatsOf(pipe).overflow);
}

TEST(ThreadPipe, TakenEntryStaysValidUntilTheNextTake) {
  CThreadPipeScdp pipe(2);
  CSimpleCallbackDataPacket a = Packet(1), b = Packet(2), c = Packet(3);
  pipe.Push(&a, false);
  pipe.Push(&b, false);
  CSimpleCallbackDataPacket* first = pipe.NextOne();
  // With the first entry still in the consumer's hands the queue takes two more.
  pipe.Push(&c, false);
  EXPECT_EQ(first->NumArg(), 1);
  EXPECT_STREQ(first->StrArg(), "payload");
  EXPECT_EQ(pipe.QueueLength(), 2u);
  EXPECT_EQ(pipe.NextOne()->NumArg(), 2);
  EXPECT_EQ(pipe.NextOne()->NumArg(), 3);
  EXPECT_EQ(pipe.NextOne(), nullptr);
}

TEST(ThreadPipe, FillStatisticsFollowTheFreeSlots) {
  CThreadPipeScdp pipe(10);
  Statistics s = StatsOf(pipe);
  EXPECT_EQ(s.in, 0u);
  EXPECT_DOUBLE_EQ(s.queued, 0.0);

  CSimpleCallbackDataPacket p = Packet(0);
  pipe.Push(&p, false);  // 9 free: 0.1 * 9 + 0.9 * 10 = 9.9
  pipe.Push(&p, false);  // 8 free: 0.1 * 8 + 0.9 * 9.9 = 9.71
  s = StatsOf(pipe);
  EXPECT_EQ(s.in, 2u);
  EXPECT_NEAR(s.queued, 10 - 9.71, 1e-12);
  EXPECT_NEAR(s.fill, (10 - 9.71) / 10, 1e-12);
  EXPECT_FALSE(s.overflow);

  pipe.NextOne();
  EXPECT_EQ(StatsOf(pipe).out, 1u);

  pipe.ResetStatistics();
  s = StatsOf(pipe);
  EXPECT_EQ(s.in, 0u);
  EXPECT_EQ(s.out, 0u);
  EXPECT_DOUBLE_EQ(s.queued, 0.0);

  pipe.SetPoolSize(3);
  EXPECT_EQ(pipe.BalloonSize(), 3u);
  EXPECT_TRUE(pipe.QueueEmpty());  // queued entries are lost with the old pool
  for (long i = 0; i < 4; ++i) {
    CSimpleCallbackDataPacket q = Packet(i);
    pipe.Push(&q, false);
  }
  EXPECT_EQ(Drain(pipe), (std::vector<long>{1, 2, 3}));
  EXPECT_TRUE(StatsOf(pipe).overflow);
}

TEST(ThreadPipe, ResetFreesEveryEntryOnce) {
  CThreadPipeScdp pipe(3);
  CSimpleCallbackDataPacket p = Packet(0);
  pipe.Push(&p, false);
  pipe.Push(&p, false);
  pipe.NextOne();  // one entry handed out
  pipe.Reset();
  EXPECT_TRUE(pipe.QueueEmpty());
  EXPECT_FALSE(pipe.CheckDataPending());
  EXPECT_EQ(pipe.NextOne(), nullptr);

  // A duplicated free entry would show as one entry queued twice.
  std::set<CSimpleCallbackDataPacket*> seen;
  for (int round = 0; round < 4; ++round) {
    for (long i = 0; i < 3; ++i) {
      CSimpleCallbackDataPacket q = Packet(round * 10 + i);
      pipe.Push(&q, true);
    }
    for (long i = 0; i < 3; ++i) {
      CSimpleCallbackDataPacket* e = pipe.NextOne();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->NumArg(), round * 10 + i);
      seen.insert(e);
    }
  }
  EXPECT_LE(seen.size(), 4u);  // pool size + the handed-out one
}

TEST(ThreadPipe, WaitingPushBlocksUntilTheConsumerTakesOne) {
  CThreadPipeScdp pipe(2);
  CSimpleCallbackDataPacket p = Packet(1);
  pipe.Push(&p, true);
  pipe.Push(&p, true);

  std::atomic<__int64> result{-2};
  std::thread producer([&] {
    CSimpleCallbackDataPacket q = Packet(3);
    result = pipe.Push(&q, true);
  });
  Sleep(100);
  EXPECT_EQ(result.load(), -2);  // still blocked
  ASSERT_NE(pipe.NextOne(), nullptr);
  producer.join();
  EXPECT_EQ(result.load(), 2);
  EXPECT_EQ(Drain(pipe), (std::vector<long>{1, 3}));
  EXPECT_TRUE(StatsOf(pipe).overflow);
}

TEST(ThreadPipe, ShutdownFailsWaitingProducersOnly) {
  CThreadPipeVDel pipe(1);
  std::function<void()> f = [] {};
  ASSERT_EQ(pipe.Push(&f, true), 1);

  std::vector<__int64> results(3, -2);
  std::vector<std::thread> producers;
  for (int i = 0; i < 3; ++i)
    producers.emplace_back([&, i] { results[i] = pipe.Push(&f, true); });
  Sleep(100);
  pipe.SetShutdown();
  for (std::thread& t : producers)
    t.join();
  EXPECT_EQ(results, (std::vector<__int64>{-1, -1, -1}));
  EXPECT_FALSE(pipe.CheckDataPending());

  // Stopped: a push that finds room, or may drop, still succeeds.
  EXPECT_EQ(pipe.Push(&f, false), 1);
  EXPECT_TRUE(pipe.CheckDataPending());
  ASSERT_NE(pipe.NextOne(), nullptr);
  EXPECT_EQ(pipe.Push(&f, true), 1);
  EXPECT_EQ(pipe.Push(&f, true), -1);
  pipe.Reset();  // leaves the stop state
  EXPECT_EQ(pipe.Push(&f, true), 1);
  EXPECT_EQ(pipe.Push(&f, true), -1);
}

TEST(ThreadPipe, FunctionQueueRunsInPushOrder) {
  CThreadPipeVDel pipe;  // one entry by default
  EXPECT_EQ(pipe.BalloonSize(), 1u);
  pipe.SetPoolSize(5);
  std::vector<int> calls;
  for (int i = 0; i < 5; ++i) {
    std::function<void()> f = [&calls, i] { calls.push_back(i); };
    pipe.Push(&f, false);
  }
  std::function<void()> empty;
  pipe.Push(&empty, false);  // drops the first
  while (std::function<void()>* f = pipe.NextOne())
    if (*f)
      (*f)();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ThreadPipe, ManyProducersOneConsumerLoseNothingWhenWaiting) {
  constexpr int kProducers = 4;
  constexpr long kEach = 10000;
  CThreadPipeScdp pipe(8);
  std::vector<std::thread> producers;
  for (int t = 0; t < kProducers; ++t) {
    producers.emplace_back([&, t] {
      CSimpleCallbackDataPacket p;
      for (long i = 0; i < kEach; ++i) {
        p.SetNumArg(i);
        p.SetKeyArg(t);
        ASSERT_GT(pipe.Push(&p, true), 0);
      }
    });
  }
  std::vector<long> last(kProducers, -1);
  long total = 0;
  while (total < kProducers * kEach) {
    CSimpleCallbackDataPacket* p = pipe.NextOne();
    if (!p) {
      SwitchToThread();
      continue;
    }
    const int t = static_cast<int>(p->KeyArg());
    ASSERT_EQ(p->NumArg(), last[t] + 1) << "producer " << t;
    last[t] = p->NumArg();
    ++total;
  }
  for (std::thread& t : producers)
    t.join();
  EXPECT_EQ(pipe.NextOne(), nullptr);
  Statistics s = StatsOf(pipe);
  EXPECT_EQ(s.in, static_cast<unsigned long>(kProducers * kEach));
  EXPECT_EQ(s.out, s.in);
}

// Producers that drop and producers that wait share a small full queue with
// a slow consumer. Every entry taken is whole, each producer's entries come
// in its order (with gaps where the oldest were dropped), nothing is taken
// twice, and each push without wait drops at most one entry.
TEST(ThreadPipe, DroppingAndWaitingProducersShareAFullQueue) {
  constexpr int kProducers = 4;  // even ones wait, odd ones drop
  constexpr long kEach = 3000;
  CThreadPipeScdp pipe(4);
  std::atomic<int> done{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < kProducers; ++t) {
    producers.emplace_back([&, t] {
      CSimpleCallbackDataPacket p;
      for (long i = 0; i < kEach; ++i) {
        p.SetNumArg(i);
        p.SetKeyArg(t);
        const std::string text = std::to_string(t * 100000 + i);  // the buffer tells its packet
        p.SetStrArg(text.c_str(), 0);
        EXPECT_GT(pipe.Push(&p, t % 2 == 0), 0);
      }
      ++done;
    });
  }
  std::vector<long> last(kProducers, -1);
  long taken = 0;
  bool whole = true, ordered = true;
  for (;;) {
    CSimpleCallbackDataPacket* p = pipe.NextOne();
    if (!p) {
      if (done == kProducers && !pipe.CheckDataPending() && pipe.QueueEmpty())
        break;
      SwitchToThread();
      continue;
    }
    const int t = static_cast<int>(p->KeyArg());
    whole = whole && t >= 0 && t < kProducers && std::to_string(t * 100000 + p->NumArg()) == p->StrArg();
    if (!whole)
      break;
    ordered = ordered && p->NumArg() > last[t];
    last[t] = p->NumArg();
    ++taken;
    if (taken % 7 == 0)
      Sleep(0);  // a slow consumer keeps the queue full
  }
  for (std::thread& t : producers)
    t.join();
  EXPECT_TRUE(whole);
  EXPECT_TRUE(ordered);
  Statistics s = StatsOf(pipe);
  EXPECT_EQ(s.in, static_cast<unsigned long>(kProducers * kEach));
  EXPECT_EQ(s.out, static_cast<unsigned long>(taken));
  EXPECT_GE(taken, 2 * kEach) << "more drops than pushes without wait";
  EXPECT_TRUE(s.overflow);
}
