#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Key = CThreadSynch::Key;

struct Posted {
  __int64 tag;
  __int64 lastThread;
  bool hasCallback;
};

// Two registered threads and a poster that records what it is given and runs
// the callback at once.
class ThreadSynchTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (s_threadA < 0) {
      s_threadA = CThreadSynch::ThreadSynch().RegisterThread(L"worker A");
      s_threadB = CThreadSynch::ThreadSynch().RegisterThread(L"worker B");
    }
  }

  void SetUp() override {
    CThreadSynch::ThreadSynch().Start([this](const CSimpleCallbackDataPacket& packet) {
      const CSCReceipt receipt(packet);
      m_posted.push_back({receipt.Tag(), receipt.LastThread(), bool(packet.GetDelegate())});
      packet.CallDelegate();
    });
  }
  void TearDown() override { CThreadSynch::ThreadSynch().Stop(); }

  CSCDelivery Delivery(__int64 tag, int* calls) {
    return CSCDelivery(tag, [calls](const CSimpleDataPacket&) { ++*calls; });
  }

  // A snapshot in which the given machine was set last.
  static CSCSVector Snapshot(__int64 lastSet, std::initializer_list<std::pair<int, int>> states) {
    CSCSVector v{};
    for (const auto& [id, state] : states)
      v.states[id] = state;
    v.flags[lastSet] = 1;
    return v;
  }

  int NewKey(int marker = 0) {
    CSCSVector v{};
    v.states[0] = marker;
    return CThreadSynch::ThreadSynch().NewKey(v, CSCDelivery(), CSCDelivery());
  }

  static __int64 s_threadA;
  static __int64 s_threadB;
  std::vector<Posted> m_posted;
};

__int64 ThreadSynchTest::s_threadA = -1;
__int64 ThreadSynchTest::s_threadB = -1;

}  // namespace

TEST_F(ThreadSynchTest, KeyFlatFormAndPacketForm) {
  const Key none;
  EXPECT_EQ(none.Handle(), -1);
  EXPECT_EQ(none.Thread(), -1);
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(CThreadSynch::TsInvalidHandle, -1);
  EXPECT_EQ(MarshalingYard::ID<Key>::id(), 0x204F5354u);
  EXPECT_EQ(std::string(MarshalingYard::ID<Key>::tag(), 4), "TSO ");

  const Key key(0x01020304, 0x1122334455667788ll);
  ASSERT_EQ(key.length(), 16u);
  unsigned char flat[16];
  EXPECT_EQ(key.write(flat), 16u);
  const unsigned char expected[16] = {0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0,
                                      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
  EXPECT_EQ(std::vector<unsigned char>(flat, flat + 16),
            std::vector<unsigned char>(expected, expected + 16));
  Key back;
  EXPECT_EQ(back.read(expected), 16u);
  EXPECT_EQ(back.Handle(), 0x01020304);
  EXPECT_EQ(back.Thread(), 0x1122334455667788ll);

  const CSimpleDataPacket packet = CThreadSynch::MakePacket(Key(7, 3));
  EXPECT_EQ(packet.NumArg(), 7);
  EXPECT_EQ(packet.KeyArg(), 3);
  const Key unpacked = CThreadSynch::UnpackFrom(packet);
  EXPECT_EQ(unpacked.Handle(), 7);
  EXPECT_EQ(unpacked.Thread(), 3);
  EXPECT_EQ(unpacked.pod().reserved, 0);
}

TEST_F(ThreadSynchTest, StartStopAndSnapshotReads) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  EXPECT_TRUE(ts.IsActive());
  const CSCSVector v = Snapshot(4, {{4, 17}, {2, -3}});
  const int h = ts.NewKey(v, CSCDelivery(), CSCDelivery());
  ASSERT_NE(h, -1);
  EXPECT_EQ(ts.MachineState(h, 4), 17);
  EXPECT_EQ(ts.MachineState(h, 2), -3);
  EXPECT_EQ(ts.MachineFlags(h, 4), 1);
  EXPECT_TRUE(ts.TestMachineFlags(h, 4, 1));
  EXPECT_FALSE(ts.TestMachineFlags(h, 2, 1));
  EXPECT_TRUE(ts.TestMachineFlags(h, 2, 0));
  // Outside the table nothing is read.
  EXPECT_EQ(ts.MachineState(100, 4), 0);
  EXPECT_EQ(ts.MachineState(-1, 4), 0);
  EXPECT_EQ(ts.MachineState(h, 20), 0);
  ts.Stop();
  EXPECT_FALSE(ts.IsActive());
  EXPECT_EQ(ts.NewKey(v, CSCDelivery(), CSCDelivery()), -1);
  EXPECT_EQ(ts.AddPending(Key(h, s_threadA)), 0);
}

TEST_F(ThreadSynchTest, NinetyNineLiveKeysAtMost) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  std::vector<int> handles;
  for (int i = 0; i < 99; ++i) {
    const int h = NewKey(i);
    ASSERT_NE(h, -1) << i;
    handles.push_back(h);
  }
  EXPECT_EQ(handles.front(), 0);
  EXPECT_EQ(handles.back(), 98);
  EXPECT_EQ(NewKey(), -1);
  EXPECT_EQ(NewKey(), -1);

  // One key ends: its data was announced and withdrawn.
  const Key key(handles[10], s_threadA);
  ts.AddPending(key);
  ts.RemovePending(key);
  EXPECT_NE(NewKey(), -1);
  EXPECT_EQ(NewKey(), -1);
}

// A new key never takes a row whose key is still live, whatever the ring
// order says: the snapshot of the older key survives.
TEST_F(ThreadSynchTest, NewKeyPassesOverLiveRows) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  for (int i = 0; i < 99; ++i)
    ASSERT_EQ(NewKey(1000 + i), i);
  // Rows 0 and 2 keep data in flight; every other key ends.
  ts.AddPending(Key(0, s_threadA));
  ts.AddPending(Key(2, s_threadB));
  for (int i = 1; i < 99; ++i)
    if (i != 2)
      ts.Abort(Key(i, s_threadA));

  EXPECT_EQ(NewKey(1), 99);  // the cursor goes on from row 98
  EXPECT_EQ(NewKey(2), 1);   // row 0 is passed over
  EXPECT_EQ(NewKey(3), 3);   // and so is row 2
  EXPECT_EQ(ts.MachineState(0, 0), 1000);
  EXPECT_EQ(ts.MachineState(2, 0), 1002);

  // Once row 0's data is withdrawn, the ring may come back to it.
  ts.RemovePending(Key(0, s_threadA));
  for (int i = 0; i < 200; ++i) {
    const int h = NewKey(5000 + i);
    ASSERT_NE(h, 2) << "row 2 still carries a live key";
    if (h == -1)
      break;
  }
  EXPECT_EQ(ts.MachineState(2, 0), 1002);
}

// Two threads announce and withdraw; the final callback comes once, when the
// count returns to zero, naming the thread that announced last.
TEST_F(ThreadSynchTest, FinalCallbackOnceWhenAllDataIsWithdrawn) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  int first = 0, final = 0;
  const int h = ts.NewKey(CSCSVector{}, Delivery(21, &first), Delivery(42, &final));
  ASSERT_NE(h, -1);
  EXPECT_EQ(ts.AddPending(Key(h, s_threadA)), 1);
  EXPECT_EQ(ts.AddPending(Key(h, s_threadA)), 2);  // per-thread count
  EXPECT_EQ(ts.AddPending(Key(h, s_threadB)), 1);
  EXPECT_EQ(ts.RemovePending(Key(h, s_threadA)), 1);
  EXPECT_EQ(ts.RemovePending(Key(h, s_threadA)), 0);
  EXPECT_TRUE(m_posted.empty());
  EXPECT_EQ(ts.RemovePending(Key(h, s_threadB)), 0);
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].tag, 42);
  EXPECT_EQ(m_posted[0].lastThread, s_threadB);
  EXPECT_EQ(final, 1);
  EXPECT_EQ(first, 0);

  // A further return to zero delivers the final callback again.
  ts.AddPending(Key(h, s_threadA));
  ts.RemovePending(Key(h, s_threadA));
  ASSERT_EQ(m_posted.size(), 2u);
  EXPECT_EQ(m_posted[1].lastThread, s_threadA);
  EXPECT_EQ(final, 2);
}

TEST_F(ThreadSynchTest, AbortDeliversTheFinalCallbackAsCancelled) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  int final = 0;
  const int h = ts.NewKey(CSCSVector{}, CSCDelivery(), Delivery(9, &final));
  ts.Abort(Key(h, s_threadA));
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].tag, 9);
  EXPECT_EQ(m_posted[0].lastThread, -1);
  EXPECT_EQ(final, 1);

  // Aborting clears the counters: the next announcement starts from 1.
  const int h2 = ts.NewKey(CSCSVector{}, CSCDelivery(), Delivery(10, &final));
  ts.AddPending(Key(h2, s_threadA));
  ts.AddPending(Key(h2, s_threadA));
  ts.Abort(Key(h2, s_threadB));
  EXPECT_EQ(final, 2);
  EXPECT_EQ(ts.AddPending(Key(h2, s_threadA)), 1);
}

TEST_F(ThreadSynchTest, FirstCallbackRunsOnce) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  int first = 0;
  const int h = ts.NewKey(CSCSVector{}, Delivery(5, &first), CSCDelivery());
  ts.AddPending(Key(h, s_threadB));
  ts.ReportFirst(h);
  ts.ReportFirst(h);
  EXPECT_EQ(first, 1);
  ASSERT_EQ(m_posted.size(), 2u);
  EXPECT_EQ(m_posted[0].tag, 5);
  EXPECT_EQ(m_posted[0].lastThread, s_threadB);
  EXPECT_TRUE(m_posted[0].hasCallback);
  EXPECT_FALSE(m_posted[1].hasCallback);
}

TEST_F(ThreadSynchTest, InvalidKeysAreIgnored) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  const int h = NewKey();
  for (const Key& k : {Key(-1, s_threadA), Key(100, s_threadA), Key(h, -1)}) {
    EXPECT_EQ(ts.AddPending(k), 0);
    EXPECT_EQ(ts.RemovePending(k), 0);
  }
  ts.Abort(Key(-1, 0));
  ts.ReportFirst(100);
  EXPECT_TRUE(m_posted.empty());
}

// Threads announcing and withdrawing at once: the counts stay exact, and a
// row whose data was all announced before any was withdrawn ends once.
TEST_F(ThreadSynchTest, ConcurrentAnnouncementsKeepExactCounts) {
  CThreadSynch& ts = CThreadSynch::ThreadSynch();
  int final = 0;
  const int h = ts.NewKey(CSCSVector{}, CSCDelivery(), Delivery(3, &final));
  const int perThread = 2000;
  std::atomic<int> announced{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const Key key(h, t % 2 ? s_threadB : s_threadA);
      for (int i = 0; i < perThread; ++i)
        ts.AddPending(key);
      ++announced;
      while (announced < 4)
        Sleep(0);
      for (int i = 0; i < perThread; ++i)
        ts.RemovePending(key);
    });
  }
  for (std::thread& th : threads)
    th.join();
  EXPECT_EQ(final, 1);
  EXPECT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(ts.AddPending(Key(h, s_threadA)), 1);
  EXPECT_EQ(ts.AddPending(Key(h, s_threadB)), 1);
}

// ReturnRow gives back the row of a key that was never used.
TEST_F(ThreadSynchTest, ReturnRowFreesAnUnusedKey) {
  for (int i = 0; i < 99; ++i)
    ASSERT_NE(NewKey(), -1);
  EXPECT_EQ(NewKey(), -1);
  CThreadSynch::ThreadSynch().ReturnRow();
  EXPECT_NE(NewKey(), -1);
}

// ---------------------------------------------------------------------------
// CSCSClient

namespace {

struct AllMachines {
  AllMachines()
      : candidate(CCandidateMachine::CandidateMachine()),
        measure(CMeasureMachine::MeasureMachine()),
        flow(CFlowControlMachine::FlowControlMachine()),
        ratio(CRatioTestMachine::RatioTestMachine()),
        mode(CModeMachine::ModeMachine()),
        sgwEgw(CSgwEgwMachine::SgwEgwMachine()) {}
  CCandidateMachine& candidate;
  CMeasureMachine& measure;
  CFlowControlMachine& flow;
  CRatioTestMachine& ratio;
  CModeMachine& mode;
  CSgwEgwMachine& sgwEgw;
};

}  // namespace

// The snapshot is taken from the manager after the command, as the
// sequencer does.
class SCSClientTest : public ThreadSynchTest {
protected:
  Key KeyAfter(const wchar_t* word, long numArg) {
    CSCSManager& manager = CSCSManager::SCSManager();
    manager.ProcessCommand(CControlSequencerCommand(word, numArg, -1));
    const int h = CThreadSynch::ThreadSynch().NewKey(manager.CurrentState(), CSCDelivery(),
                                                      CSCDelivery());
    return Key(h, s_threadA);
  }

  AllMachines m;
};

TEST_F(SCSClientTest, OnlyTheMachineSetLastIsTakenOver) {
  CSCSClient client;
  client.RegisterAll();
  CSCSManager::SCSManager().Clear();

  EXPECT_TRUE(client.Process(KeyAfter(L"BeginMode", 3)));
  EXPECT_TRUE(client.Changed());
  const CSCSClient::result_t mode = client.State(m.mode);
  EXPECT_TRUE(mode.active);
  EXPECT_EQ(mode.state, 3);
  EXPECT_TRUE(mode.changed);
  for (const CStateMachineBase* other :
       {static_cast<const CStateMachineBase*>(&m.candidate), static_cast<const CStateMachineBase*>(&m.measure),
        static_cast<const CStateMachineBase*>(&m.ratio)}) {
    const CSCSClient::result_t r = client.State(*other);
    EXPECT_FALSE(r.active) << other->MachineName();
    EXPECT_EQ(r.state, 0);
    EXPECT_FALSE(r.changed);
  }

  // The same key again changes nothing.
  const Key same(KeyAfter(L"BeginMode", 3));
  client.Process(same);
  EXPECT_FALSE(client.Process(same));
  EXPECT_FALSE(client.Changed());
  EXPECT_TRUE(client.State(m.mode).active);

  // A key that moves the Candidate keeps the Mode's last state.
  EXPECT_TRUE(client.Process(KeyAfter(L"InsertCandidate", 0)));
  EXPECT_EQ(client.State(m.mode).state, 3);
  EXPECT_FALSE(client.State(m.mode).active);
  EXPECT_FALSE(client.State(m.mode).changed);
  EXPECT_EQ(client.State(m.candidate).state, 2);
  EXPECT_EQ(std::wstring(client.ToString().GetString()), L"Candidate: inserted");

  client.Process(KeyAfter(L"InsertCandidate", 0));
  EXPECT_EQ(std::wstring(client.ToString().GetString()), L"");
}

TEST_F(SCSClientTest, RefusesKeysWithoutHandleOrThreadAndFollowsOnlyRegisteredMachines) {
  CSCSClient client;
  client.Register(m.measure);
  CSCSManager::SCSManager().Clear();
  EXPECT_FALSE(client.Process(Key()));
  EXPECT_FALSE(client.Process(Key(KeyAfter(L"BeginMode", 8).Handle(), -1)));
  EXPECT_FALSE(client.Process(KeyAfter(L"BeginMode", 9)));  // Mode is not followed
  EXPECT_FALSE(client.State(m.mode).active);
  EXPECT_EQ(client.State(m.mode).state, 0);
  EXPECT_TRUE(client.Process(KeyAfter(L"StartAcousticMeasurement", 0)));
  EXPECT_EQ(client.State(m.measure).state, 2);

  const Key key = KeyAfter(L"StopAcousticMeasurement", 0);
  CThreadSynch::ThreadSynch().Stop();
  EXPECT_FALSE(client.Process(key));  // no service, no snapshot
}

TEST_F(SCSClientTest, ShortTextMarksInactiveActiveAndChangedMachines) {
  CSCSClient client;
  client.RegisterAll();
  CSCSManager::SCSManager().Clear();
  client.Process(KeyAfter(L"BeginMode", 12));
  wchar_t buffer[200];
  client.ToString(buffer, 20);
  std::wstring expected;
  for (int i = 0; i < 20; ++i)
    expected += i == m.mode.MyId() ? L"*12 " : L"x ";
  EXPECT_EQ(std::wstring(buffer), expected);

  client.Process(KeyAfter(L"BeginMode", 12));  // same state again: active, unchanged
  client.ToString(buffer, static_cast<int>(m.mode.MyId()) + 1);
  expected.clear();
  for (int i = 0; i < m.mode.MyId(); ++i)
    expected += L"x ";
  expected += L"12 ";
  EXPECT_EQ(std::wstring(buffer), expected);
}
