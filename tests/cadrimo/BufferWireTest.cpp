// Buffered wires: trains queue in the ring on the sender's thread and reach
// the handler when the ring is processed, on another thread or on the GUI
// thread; keys of "TSO " wagons stay pending until their train is done; a
// train too large for the ring is reported and dropped without blocking;
// scope mode drops trains after one without a key until the ring is
// drained; and the shutdown phase releases a sender waiting for room.
#include "WireTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "support/UiTestHelpers.h"

namespace {

using wiretest::CTestTrain;

using uitest::PumpUntil;

// A sender module with the output wire "Data" and a receiver whose buffered
// wire "Data" sits below the given head (or directly below the receiver).
class BufferWireTest : public cadtest::CadrimoTest {
protected:
  CtBufferWire* Build(CThreadHead* head = nullptr, CtBufferWire* wire = nullptr) {
    m_out = m_tree.Add(m_tree.Add(nullptr, L"Sender"), L"Data", new CtOutputWire);
    CModule* parent = m_tree.Add(nullptr, L"Receiver");
    if (head)
      parent = m_tree.Add(m_tree.Add(parent, L"Head", head), L"Folder");
    m_wire = m_tree.Add(parent, L"Data", wire ? wire : new CtBufferWire);
    m_wire->Connect([this](const CTrain& train) { m_received.push_back(wiretest::FirstDataByte(train)); });
    m_tree.root->PostCreate();
    return m_wire;
  }

  wiretest::CTree m_tree;
  CtOutputWire* m_out = nullptr;
  CtBufferWire* m_wire = nullptr;
  std::vector<int> m_received;
};

TEST_F(BufferWireTest, TrainsWaitInTheRingUntilItIsProcessed) {
  Build();
  CTestTrain first(1000, 1), second(3, 2);
  EXPECT_EQ(m_out->SendData(first.train), 5u);
  EXPECT_EQ(m_out->SendData(second.train), 5u);
  EXPECT_TRUE(m_received.empty()) << "nothing runs on the sender's thread";
  EXPECT_TRUE(m_wire->DataWaiting());
  EXPECT_EQ(WaitForSingleObject(m_wire->DataWaitingEvent().m_hObject, 0), WAIT_OBJECT_0);

  m_wire->ProcessData();
  EXPECT_EQ(m_received, (std::vector<int>{1, 2}));
  EXPECT_FALSE(m_wire->DataWaiting());
  std::uint32_t in = 0, out = 0;
  m_wire->GetStatistics(in, out);
  EXPECT_EQ(in, 2u);
  EXPECT_EQ(out, 2u);
  EXPECT_EQ(m_wire->TrainsReceived(), 2u);
  m_wire->ResetStatistics();
  m_wire->GetStatistics(in, out);
  EXPECT_EQ(in + out, 0u);

  m_wire->SuspendTraffic(true);
  m_out->SendData(first.train);
  EXPECT_FALSE(m_wire->DataWaiting()) << "traffic off: dropped before the ring";
}

// The ring holds 1 MiB; a train that can never fit is refused at once, even
// by a ring whose senders wait for room.
TEST_F(BufferWireTest, ATrainLargerThanTheRingIsReportedAndDroppedWithoutBlocking) {
  Build();
  m_wire->SetUserIfName(L"Spectrum");
  CTestTrain huge(CtBufferWire::RingSize, 0);
  const std::uint64_t length = huge.train.len();
  EXPECT_EQ(m_out->SendData(huge.train), 5u);
  EXPECT_FALSE(m_wire->DataWaiting());
  const auto errors = wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], L"Wire 'Spectrum' - CtBufferWire::ScheduleData(): Couldn't get write buffer to fetch " +
                           std::to_wstring(length) + L" bytes\n");

  CTestTrain small(8, 3);
  m_out->SendData(small.train);
  m_wire->ProcessData();
  EXPECT_EQ(m_received, (std::vector<int>{3}));
}

TEST_F(BufferWireTest, ARingThatDoesNotWaitDropsTrainsWhenFull) {
  Build(nullptr, new CtBufferWire(false));
  CTestTrain block(400 * 1024, 1);
  m_out->SendData(block.train);
  m_out->SendData(block.train);
  m_out->SendData(block.train);  // no room for a third
  EXPECT_EQ(wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error).size(), 1u);
  m_wire->ProcessData();
  EXPECT_EQ(m_received.size(), 2u);
}

TEST_F(BufferWireTest, TheWireFindsItsHeadAboveItsContainer) {
  auto* head = new CThreadHead;
  Build(head);
  EXPECT_EQ(m_wire->ThreadHead(), head);
  EXPECT_FALSE(m_wire->MainThreadMode());
  EXPECT_GE(head->WorkerthreadThreadSynchID(), 0);
  EXPECT_EQ(CThreadHead::FindMyThreadHead(*m_out), nullptr);
  EXPECT_EQ(CThreadHead::FindMyThreadHead(*head), nullptr) << "the module itself does not count";
  EXPECT_EQ(m_tree.dispatcher.NrClients(mcSetSpecialMode), 2) << "the head and the wire follow the phases";
}

// A key of a live snapshot is pending for the head's thread from queueing
// until its train has been handled; then the snapshot's final callback is
// posted naming that thread. Keys come as wagon objects or as flat bytes.
TEST_F(BufferWireTest, AKeyStaysPendingUntilItsTrainIsProcessed) {
  CThreadSynch& synch = CThreadSynch::ThreadSynch();
  auto* head = new CThreadHead;
  Build(head);
  std::vector<std::pair<long, __int64>> posts;
  synch.Start([&](const CSimpleCallbackDataPacket& p) { posts.emplace_back(p.NumArg(), p.KeyArg()); });

  struct Case {
    CTestTrain::KeyForm form;
    bool validKey;
    bool posted;
  } cases[] = {
      {CTestTrain::keyObject, true, true},
      {CTestTrain::keyBytes, true, true},
      {CTestTrain::keyObject, false, false},
      {CTestTrain::keyTooShort, true, false},
      {CTestTrain::noKey, false, false},
  };
  for (const Case& c : cases) {
    posts.clear();
    const int handle = synch.NewKey(CSCSVector{}, CSCDelivery(), CSCDelivery(777, {}));
    ASSERT_GE(handle, 0);
    const CThreadSynch::Key key = c.validKey ? CThreadSynch::Key(handle, 12345) : CThreadSynch::Key(handle, -1);
    CTestTrain train(16, 9, c.form, key);
    m_out->SendData(train.train);
    EXPECT_TRUE(posts.empty()) << "nothing ends while the train is queued";
    m_wire->ProcessData();
    if (c.posted) {
      ASSERT_EQ(posts.size(), 1u) << c.form;
      EXPECT_EQ(posts[0].first, 777);
      EXPECT_EQ(posts[0].second, head->WorkerthreadThreadSynchID()) << "counted under the head's thread";
    } else {
      EXPECT_TRUE(posts.empty()) << c.form;
      synch.ReturnRow();
    }
  }
  EXPECT_EQ(m_received.size(), 5u) << "trains with and without keys are all handled";
  synch.Stop();
}

// Without a head there is nobody to count for: the train travels anyway.
TEST_F(BufferWireTest, WithoutAHeadKeysAreNotCounted) {
  CThreadSynch& synch = CThreadSynch::ThreadSynch();
  Build();
  int postsSeen = 0;
  synch.Start([&](const CSimpleCallbackDataPacket&) { ++postsSeen; });
  const int handle = synch.NewKey(CSCSVector{}, CSCDelivery(), CSCDelivery(1, {}));
  CTestTrain train(16, 4, CTestTrain::keyObject, CThreadSynch::Key(handle, 0));
  m_out->SendData(train.train);
  m_wire->ProcessData();
  EXPECT_EQ(postsSeen, 0);
  EXPECT_EQ(m_received, (std::vector<int>{4}));
  synch.Stop();
}

TEST_F(BufferWireTest, InScopeModeTrainsAfterOneWithoutKeyAreDroppedUntilTheRingIsDrained) {
  auto* head = new CThreadHead;
  Build(head);
  m_wire->SetToScopeMode();
  EXPECT_EQ(m_wire->ThreadHead(), nullptr);
  EXPECT_TRUE(m_wire->MainThreadMode());

  CTestTrain keyed1(4, 1, CTestTrain::keyObject, CThreadSynch::Key(0, 0));
  CTestTrain keyed2(4, 2, CTestTrain::keyBytes, CThreadSynch::Key(0, 0));
  CTestTrain plain3(4, 3), plain4(4, 4), keyed5(4, 5, CTestTrain::keyObject, CThreadSynch::Key(0, 0));
  for (CTestTrain* t : {&keyed1, &keyed2, &plain3, &plain4, &keyed5})
    m_out->SendData(t->train);
  EXPECT_TRUE(m_wire->Blocked());
  m_wire->ProcessData();
  EXPECT_FALSE(m_wire->Blocked());
  m_out->SendData(keyed5.train);
  m_wire->ProcessData();
  EXPECT_EQ(m_received, (std::vector<int>{1, 2, 3, 5}));
}

// The test's thread is the GUI thread: the processing of every accepted
// train is queued there; calls that find the ring empty do nothing.
TEST_F(BufferWireTest, UnderAMainThreadHeadTheGuiThreadProcessesTheTrains) {
  CCentralMessageService service;
  Build(new CThreadHeadMT);
  ASSERT_TRUE(m_wire->MainThreadMode());
  CTestTrain a(4, 1), b(4, 2);
  m_out->SendData(a.train);
  m_out->SendData(b.train);
  EXPECT_TRUE(m_received.empty());
  ASSERT_TRUE(PumpUntil([&] { return m_received.size() == 2; }));
  std::uint32_t in = 0, out = 0;
  EXPECT_TRUE(PumpUntil([&] {
    m_wire->GetStatistics(in, out);
    return !m_wire->DataWaiting();
  }));
  EXPECT_EQ(m_received, (std::vector<int>{1, 2}));
  EXPECT_EQ(out, 2u) << "the second queued call found the ring empty";
}

// A consumer thread drains the ring whenever its event is set, as a thread
// head's worker does; every train arrives once and in order.
TEST_F(BufferWireTest, TrainsCrossToAConsumerThreadInOrder) {
  Build();
  std::vector<int> order;
  m_wire->Connect([&](const CTrain& train) { order.push_back(wiretest::FirstDataByte(train)); });
  std::atomic<bool> stop{false};
  std::thread consumer([&] {
    while (!stop || m_wire->DataWaiting()) {
      WaitForSingleObject(m_wire->DataWaitingEvent().m_hObject, 20);
      m_wire->ProcessData();
    }
  });
  constexpr int kTrains = 3000;  // several laps of the ring
  for (int i = 0; i < kTrains; ++i) {
    CTestTrain train(1024, static_cast<unsigned char>(i));
    m_out->SendData(train.train);
  }
  stop = true;
  consumer.join();
  ASSERT_EQ(order.size(), static_cast<size_t>(kTrains));
  for (int i = 0; i < kTrains; ++i)
    ASSERT_EQ(order[i], i & 0xFF) << i;
  EXPECT_TRUE(m_messages.empty());
}

// Nobody reads the ring: the sender fills it and then waits for room until
// the shutdown phase lets it go with the write-buffer error.
TEST_F(BufferWireTest, TheShutdownPhaseReleasesASenderWaitingForRoom) {
  Build();
  CTestTrain block(100 * 1024, 1);
  std::atomic<int> sent{0};
  std::thread sender([&] {
    for (int i = 0; i < 11; ++i) {  // ten fit into the ring
      m_out->SendData(block.train);
      ++sent;
    }
  });
  for (int i = 0; i < 500 && sent < 10; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(sent.load(), 10) << "the eleventh train waits";
  m_tree.Phase(CSpecialModeClient::modeShutdown);
  for (int i = 0; i < 1500 && sent < 11; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const bool released = sent == 11;
  if (!released)
    m_wire->ProcessData();  // frees room, so that a failing test still ends
  sender.join();
  ASSERT_TRUE(released) << "the sender still waited after the shutdown phase";
  EXPECT_EQ(wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error).size(), 1u);
  std::uint32_t in = 0, out = 0;
  m_wire->GetStatistics(in, out);
  EXPECT_EQ(in, 10u);
  m_wire->ProcessData();
  EXPECT_EQ(m_received.size(), 10u) << "what was queued is still delivered";
}

}  // namespace
