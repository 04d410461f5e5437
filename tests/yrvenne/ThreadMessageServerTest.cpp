#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/UiTestHelpers.h"

// The test program's main thread is the main (GUI) thread of the servers: it
// makes them and pumps the message service's window.
namespace {

using Key = CThreadSynch::Key;

using uitest::PumpUntil;

using uitest::PumpFor;

// Opens the protected parts a thread head would use.
class CTestServer : public CThreadMessageServer {
public:
  using CThreadMessageServer::MessagesEvent;
  using CThreadMessageServer::ProcessMessagesMainThread;
  using CThreadMessageServer::ScheduleTrainMessage;
  void SetMainOnly(bool on) { m_mainOnly = on; }
  bool EventSet() { return WaitForSingleObject(MessagesEvent().m_hObject, 0) == WAIT_OBJECT_0; }
};

// A worker that processes its messages whenever the event is set.
class Worker {
public:
  explicit Worker(CTestServer& server) : m_server(server) {
    m_thread = std::thread([this] {
      m_id = GetCurrentThreadId();
      while (!m_stop) {
        if (WaitForSingleObject(m_server.MessagesEvent().m_hObject, 10) == WAIT_OBJECT_0)
          m_server.ProcessMessagesWorkerThread();
      }
    });
  }
  ~Worker() {
    m_stop = true;
    m_thread.join();
  }
  DWORD Id() const { return m_id; }

private:
  CTestServer& m_server;
  std::atomic<bool> m_stop{false};
  std::atomic<DWORD> m_id{0};
  std::thread m_thread;
};

// A wagon object of a given size filled with one byte value.
class CFill : public CSerializable {
public:
  CFill(size_t n, unsigned char value) : m_n(n), m_value(value) {}
  unsigned __int64 length() const override { return m_n; }
  unsigned __int64 read(const void*) override { return m_n; }
  unsigned __int64 write(void* destination) const override {
    std::memset(destination, m_value, m_n);
    return m_n;
  }

private:
  size_t m_n;
  unsigned char m_value;
};

const unsigned long kFill = 0x6C6C6946;  // "Fill"

// The first byte of the train's "Fill" wagon, and whether all its bytes agree.
int FillValue(const CTrain& train, size_t* size = nullptr) {
  const CTrain::SWagon* cursor = train.begin();
  const CTrain::SWagon* w = train.find_id(kFill, cursor);
  if (w == train.end())
    return -1;
  const unsigned char* p = static_cast<const unsigned char*>(w->data);
  const size_t n = static_cast<size_t>(w->length - CTrain::headlen);
  if (size)
    *size = n;
  for (size_t i = 1; i < n; ++i)
    if (p[i] != p[0])
      return -2;
  return n ? p[0] : 0;
}

CSimpleDataPacket Numbered(long n) { return CSimpleDataPacket(n, static_cast<__int64>(0)); }

}  // namespace

TEST(ThreadMessageServer, QueuesAndRingsHaveTheirSizes) {
  CTestServer server;
  EXPECT_EQ(server.WtMessageQueue().BalloonSize(), 100u);
  EXPECT_EQ(server.MtPrioMessageQueue().BalloonSize(), 100u);
  EXPECT_EQ(server.WtPaternoster().len(), 12000u);
  EXPECT_EQ(server.MtPaternoster().len(), 12000u);
  EXPECT_FALSE(server.EventSet());
}

// Priority packets run first, and overtake normal ones between any two.
TEST(ThreadMessageServer, PriorityPacketsOvertakeNormalOnes) {
  CTestServer server;
  std::vector<long> order;
  auto record = [&order](const CSimpleDataPacket& p) { order.push_back(p.NumArg()); };
  server.ScheduleWThreadMessage(Numbered(1), record, 0);
  server.ScheduleWThreadMessage(Numbered(2), record, 0);
  server.ScheduleWThreadMessage(Numbered(3), record, 1);
  EXPECT_TRUE(server.EventSet());
  server.ProcessMessagesWorkerThread();
  EXPECT_EQ(order, (std::vector<long>{3, 1, 2}));
  EXPECT_FALSE(server.EventSet());

  // A priority packet queued while a normal one runs comes before the next.
  order.clear();
  server.ScheduleWThreadMessage(
      Numbered(10),
      [&](const CSimpleDataPacket& p) {
        order.push_back(p.NumArg());
        server.ScheduleWThreadMessage(Numbered(11), record, 5);
      },
      0);
  server.ScheduleWThreadMessage(Numbered(12), record, 0);
  server.ProcessMessagesWorkerThread();
  EXPECT_EQ(order, (std::vector<long>{10, 11, 12}));
}

// A priority packet that arrives while the ring is drained leaves the event
// set, so that the worker comes back at once for it.
TEST(ThreadMessageServer, WorkerEventStaysSetForLatePriorityPackets) {
  CTestServer server;
  std::vector<long> order;
  server.SendMessagesWorkerThread(CTrain(), [&](const CTrain&) {
    order.push_back(1);
    server.ScheduleWThreadMessage(
        Numbered(2), [&](const CSimpleDataPacket& p) { order.push_back(p.NumArg()); }, 1);
  });
  server.ProcessMessagesWorkerThread();
  EXPECT_EQ(order, (std::vector<long>{1}));
  EXPECT_TRUE(server.EventSet());
  server.ProcessMessagesWorkerThread();
  EXPECT_EQ(order, (std::vector<long>{1, 2}));
  EXPECT_FALSE(server.EventSet());
}

TEST(ThreadMessageServer, PacketsToTheMainThread) {
  CTestServer server;
  std::vector<std::pair<long, DWORD>> got;
  auto record = [&got](const CSimpleDataPacket& p) {
    got.push_back({p.NumArg(), GetCurrentThreadId()});
  };

  // From the main thread itself: delivered before the call returns.
  server.ScheduleMThreadMessage(Numbered(1), record, 0, true);
  ASSERT_EQ(got.size(), 1u);
  server.SendMessagesMainThread(CSimpleCallbackDataPacket(record, Numbered(2)), 1, true);
  ASSERT_EQ(got.size(), 2u);

  // From a worker: through the message service, on the main thread.
  std::thread([&] {
    server.ScheduleMThreadMessage(Numbered(3), record, 0, true);
    server.ScheduleThreadMessage(Numbered(4), record, 0);  // other thread: to main
  }).join();
  EXPECT_EQ(got.size(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 4; }));
  EXPECT_EQ(got[2].first, 3);
  EXPECT_EQ(got[3].first, 4);
  for (const auto& g : got)
    EXPECT_EQ(g.second, GetCurrentThreadId());
}

TEST(ThreadMessageServer, ScheduleThreadMessageFromTheMainThreadGoesToTheWorker) {
  CTestServer server;
  std::atomic<DWORD> ranOn{0};
  Worker worker(server);
  server.ScheduleThreadMessage(Numbered(1),
                               [&](const CSimpleDataPacket&) { ranOn = GetCurrentThreadId(); }, 0);
  ASSERT_TRUE(PumpUntil([&] { return ranOn != 0; }));
  EXPECT_EQ(ranOn, worker.Id());
}

TEST(ThreadMessageServer, MainOnlyRunsWorkerMessagesOnTheMainThread) {
  CTestServer server;
  server.SetMainOnly(true);
  std::vector<DWORD> ranOn;
  server.ScheduleWThreadMessage(
      Numbered(1), [&](const CSimpleDataPacket&) { ranOn.push_back(GetCurrentThreadId()); }, 1);
  ASSERT_EQ(ranOn.size(), 1u);  // from the main thread: at once
  EXPECT_EQ(ranOn[0], GetCurrentThreadId());
  EXPECT_FALSE(server.EventSet());

  CTrain train;
  CFill fill(5, 9);
  const CTrain::SWagon w{kFill, 0, &fill, nullptr};
  train.append(&w);
  int value = 0;
  server.SendMessagesWorkerThread(train, [&](const CTrain& t) { value = FillValue(t); });
  ASSERT_TRUE(PumpUntil([&] { return value != 0; }));
  EXPECT_EQ(value, 9);
  EXPECT_FALSE(server.EventSet());
}

// Ten trains from a worker in a burst: one main-thread run delivers all ten,
// in order.
TEST(ThreadMessageServer, TrainBurstArrivesInOneRunInOrder) {
  CTestServer server;
  std::vector<int> values;
  std::thread([&] {
    for (int i = 1; i <= 10; ++i) {
      CFill fill(100 + i, static_cast<unsigned char>(i));
      CTrain train;
      const CTrain::SWagon w{kFill, 0, &fill, nullptr};
      train.append(&w);
      server.SendMessagesMainThread(train, [&values](const CTrain& t) {
        values.push_back(FillValue(t));
      });
    }
  }).join();
  EXPECT_TRUE(values.empty());

  // Dispatch one message at a time: the first that delivers anything
  // delivers everything.
  const ULONGLONG start = GetTickCount64();
  while (values.empty() && GetTickCount64() - start < 5000) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    else
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  PumpFor(100);
  EXPECT_EQ(values.size(), 10u);
  EXPECT_EQ(server.MtPaternoster().to_read(), 0u);

  // The next train schedules a run of its own again.
  std::thread([&] {
    CTrain empty;
    server.SendMessagesMainThread(empty, [&values](const CTrain& t) {
      values.push_back(static_cast<int>(t.count()));
    });
  }).join();
  ASSERT_TRUE(PumpUntil([&] { return values.size() == 11; }));
  EXPECT_EQ(values.back(), 0);
}

// Trains of many sizes from a worker thread: every one arrives whole, in
// order, while the ring wraps many times.
TEST(ThreadMessageServer, ManyTrainsThroughTheRingArriveWhole) {
  CTestServer server;
  const int count = 400;
  std::vector<std::pair<int, size_t>> got;
  std::thread producer([&] {
    for (int i = 0; i < count; ++i) {
      const size_t n = static_cast<size_t>(1 + (i * 397) % 3000);
      CFill fill(n, static_cast<unsigned char>(i % 251 + 1));
      CTrain train;
      const CTrain::SWagon w{kFill, 0, &fill, nullptr};
      train.append(&w);
      const std::string tag = "train " + std::to_string(i);  // a callback with state
      server.SendMessagesMainThread(train, [&got, tag](const CTrain& t) {
        size_t size = 0;
        const int v = FillValue(t, &size);
        got.push_back({v, size});
        EXPECT_EQ(tag.substr(0, 6), "train ");
      });
    }
  });
  const bool done = PumpUntil([&] { return got.size() == static_cast<size_t>(count); }, 20000);
  producer.join();
  ASSERT_TRUE(done);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(got[i].first, i % 251 + 1) << i;
    EXPECT_EQ(got[i].second, static_cast<size_t>(1 + (i * 397) % 3000)) << i;
  }
}

// With no worker the main thread fills its own ring: a burst larger than the
// ring must not wait for room that only the main thread itself can make.
TEST(ThreadMessageServer, MainOnlyBurstLargerThanTheRingDoesNotHang) {
  CTestServer server;
  server.SetMainOnly(true);
  std::vector<int> values;
  for (int i = 1; i <= 8; ++i) {
    CFill fill(3000, static_cast<unsigned char>(i));
    CTrain train;
    const CTrain::SWagon w{kFill, 0, &fill, nullptr};
    train.append(&w);
    server.SendMessagesWorkerThread(train, [&values](const CTrain& t) {
      values.push_back(FillValue(t));
    });
  }
  ASSERT_TRUE(PumpUntil([&] { return values.size() == 8; }));
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// ---------------------------------------------------------------------------
// Keys carried by trains

namespace {

class KeyedTrains : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (s_a < 0) {
      s_a = CThreadSynch::ThreadSynch().RegisterThread(L"head A");
      s_b = CThreadSynch::ThreadSynch().RegisterThread(L"head B");
    }
  }
  void SetUp() override {
    CThreadSynch::ThreadSynch().Start([this](const CSimpleCallbackDataPacket& p) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_log.push_back("final " + std::to_string(CSCReceipt(p).LastThread()));
    });
    m_handle = CThreadSynch::ThreadSynch().NewKey(CSCSVector{}, CSCDelivery(),
                                                  CSCDelivery(1, nullptr));
  }
  void TearDown() override { CThreadSynch::ThreadSynch().Stop(); }

  void Log(const std::string& s) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(s);
  }
  std::vector<std::string> LogCopy() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
  }

  static __int64 s_a, s_b;
  int m_handle = -1;
  std::mutex m_mutex;
  std::vector<std::string> m_log;
};

__int64 KeyedTrains::s_a = -1;
__int64 KeyedTrains::s_b = -1;

}  // namespace

// Announced when queued, withdrawn after the callback has returned.
TEST_F(KeyedTrains, KeyIsAnnouncedWhenQueuedAndWithdrawnAfterTheCallback) {
  CTestServer server;
  Key key(m_handle, s_a);
  CTrain train;
  const CTrain::SWagon w{MarshalingYard::ID<Key>::id(), 0, &key, nullptr};
  train.append(&w);
  server.SendMessagesWorkerThread(train, [&](const CTrain& t) {
    Key got;
    const CTrain::SWagon* c = t.begin();
    got.read(t.find_id(MarshalingYard::ID<Key>::id(), c)->data);
    Log("callback " + std::to_string(got.Handle()));
  });
  // Queued: announced, so one more announcement and withdrawal of the same
  // thread does not bring the row to zero.
  EXPECT_EQ(CThreadSynch::ThreadSynch().AddPending(key), 2);
  EXPECT_EQ(CThreadSynch::ThreadSynch().RemovePending(key), 1);
  EXPECT_TRUE(LogCopy().empty());
  server.ProcessMessagesWorkerThread();
  EXPECT_EQ(LogCopy(), (std::vector<std::string>{"callback " + std::to_string(m_handle),
                                                 "final " + std::to_string(s_a)}));
}

// A key announced on two threads (one train to the worker, one to the main
// thread) and withdrawn on both delivers its final callback once, after the
// callback of the train withdrawn last.
TEST_F(KeyedTrains, KeyOnTwoThreadsEndsOnceAfterTheLastTrain) {
  CTestServer server;
  Worker worker(server);
  Key toWorker(m_handle, s_a);
  Key toMain(m_handle, s_b);
  CTrain workerTrain, mainTrain;
  const CTrain::SWagon ww{MarshalingYard::ID<Key>::id(), 0, &toWorker, nullptr};
  const CTrain::SWagon mw{MarshalingYard::ID<Key>::id(), 0, &toMain, nullptr};
  workerTrain.append(&ww);
  mainTrain.append(&mw);

  std::thread([&] {
    server.SendMessagesMainThread(mainTrain, [&](const CTrain&) { Log("main train"); });
  }).join();
  server.SendMessagesWorkerThread(workerTrain, [&](const CTrain&) { Log("worker train"); });
  ASSERT_TRUE(PumpUntil([&] { return LogCopy().size() == 3; }));
  PumpFor(50);
  const std::vector<std::string> log = LogCopy();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].substr(0, 6), "final ");
  EXPECT_TRUE((log[0] == "main train" && log[1] == "worker train") ||
              (log[0] == "worker train" && log[1] == "main train"));
}

// Keys without handle or thread, and trains without a key wagon, are
// neither announced nor withdrawn.
TEST_F(KeyedTrains, InvalidKeysAreNotCounted) {
  CTestServer server;
  Key noThread(m_handle, -1);
  CTrain train;
  const CTrain::SWagon w{MarshalingYard::ID<Key>::id(), 0, &noThread, nullptr};
  train.append(&w);
  server.SendMessagesWorkerThread(train, [&](const CTrain&) { Log("keyless"); });
  server.SendMessagesWorkerThread(CTrain(), [&](const CTrain&) { Log("empty"); });
  server.ProcessMessagesWorkerThread();
  EXPECT_EQ(LogCopy(), (std::vector<std::string>{"keyless", "empty"}));
  EXPECT_EQ(CThreadSynch::ThreadSynch().AddPending(Key(m_handle, s_a)), 1);
}

// A server that goes with trains still queued withdraws their keys.
TEST_F(KeyedTrains, DiscardedTrainsWithdrawTheirKeys) {
  {
    CTestServer server;
    Key key(m_handle, s_b);
    CTrain train;
    const CTrain::SWagon w{MarshalingYard::ID<Key>::id(), 0, &key, nullptr};
    train.append(&w);
    server.SendMessagesWorkerThread(train, [&](const CTrain&) { Log("never"); });
  }
  EXPECT_EQ(LogCopy(), (std::vector<std::string>{"final " + std::to_string(s_b)}));
}

// ---------------------------------------------------------------------------
// CThreadMessageClient

namespace {

class CRecordingClient : public CThreadMessageClient {
public:
  using CThreadMessageClient::CThreadMessageClient;
  void PaketFuerMainThread(const CSimpleParameterPacket& packet) override {
    main.push_back({packet.NumArg(), packet.NFloats() ? packet.FValue(0) : 0.f});
    mainThread = GetCurrentThreadId();
  }
  void PaketFuerWorkerThread(const CSimpleParameterPacket& packet) override {
    worker.push_back({packet.NumArg(), packet.NFloats() ? packet.FValue(0) : 0.f});
  }
  std::vector<std::pair<long, float>> main;
  std::vector<std::pair<long, float>> worker;
  DWORD mainThread = 0;
};

CSimpleDataPacket ParameterPacket(long n, float f) {
  CSimpleDataPacket packet;
  CSimpleParameterPacket view(packet, 1, 0, 0);
  view.SetFloat(0, f);
  view.SetNumArg(n);
  return packet;
}

}  // namespace

TEST(ThreadMessageClient, WithoutServerGoesThroughTheMessageService) {
  CCentralMessageService service;
  CRecordingClient client;
  std::thread([&] { client.SendeDatenAnMainThread(ParameterPacket(7, 2.5f), true); }).join();
  ASSERT_TRUE(PumpUntil([&] { return client.main.size() == 1; }));
  EXPECT_EQ(client.main[0].first, 7);
  EXPECT_EQ(client.main[0].second, 2.5f);
  EXPECT_EQ(client.mainThread, GetCurrentThreadId());
  client.SendeDatenAnWorkerThread(ParameterPacket(8, 1.f));  // no server: nothing
  EXPECT_TRUE(client.worker.empty());
}

TEST(ThreadMessageClient, ThroughItsServers) {
  CTestServer server;
  CRecordingClient client(&server, &server);
  server.RegisterThreadClient(&client);
  client.SendeDatenAnMainThread(ParameterPacket(1, 0.5f), true);  // main thread: at once
  ASSERT_EQ(client.main.size(), 1u);
  EXPECT_EQ(client.main[0].second, 0.5f);

  client.SendeDatenAnWorkerThread(ParameterPacket(2, 1.5f));
  EXPECT_TRUE(client.worker.empty());
  client.ProcessWtMessages();
  ASSERT_EQ(client.worker.size(), 1u);
  EXPECT_EQ(client.worker[0].first, 2);
  EXPECT_EQ(client.worker[0].second, 1.5f);

  // A copy delivers to itself, not to the original.
  CRecordingClient copy(client);
  copy.main.clear();
  copy.SendeDatenAnMainThread(ParameterPacket(3, 0.f), true);
  EXPECT_EQ(copy.main.size(), 1u);
  EXPECT_EQ(client.main.size(), 1u);

  // Only the processing server: worker packets still get there.
  CRecordingClient processing(nullptr, &server);
  processing.SendeDatenAnWorkerThread(ParameterPacket(4, 0.f));
  processing.ProcessWtMessages();
  EXPECT_EQ(processing.worker.size(), 1u);
}

// Producers on two threads send bursts to a worker that waits on the
// server's event. Each producer's packets arrive in its order, and once
// everything is processed the event is down: raised only over pending
// messages, it never stays set over an empty mailbox.
TEST(ThreadMessageServer, AfterEachBurstTheWorkerEventIsDown) {
  CTestServer server;
  std::mutex lock;
  std::vector<long> arrived[2];
  std::atomic<long> count{0};
  Worker worker(server);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::thread> producers;
    for (int t = 0; t < 2; ++t)
      producers.emplace_back([&, t] {
        for (long i = 0; i < 200; ++i)
          server.ScheduleWThreadMessage(
              Numbered(round * 1000 + i),
              [&, t](const CSimpleDataPacket& p) {
                std::lock_guard<std::mutex> guard(lock);
                arrived[t].push_back(p.NumArg());
                ++count;
              },
              0);
      });
    for (std::thread& t : producers)
      t.join();
    ASSERT_TRUE(PumpUntil([&] { return count == (round + 1) * 400; }, 10000)) << "round " << round;
    // The worker lowers the event right after its last message; give it the moment.
    EXPECT_TRUE(PumpUntil([&] { return !server.EventSet(); }, 1000)) << "round " << round;
  }
  for (const std::vector<long>& one : arrived) {
    ASSERT_EQ(one.size(), 20u * 200u);
    for (size_t i = 0; i < one.size(); ++i)
      EXPECT_EQ(one[i], static_cast<long>(i / 200 * 1000 + i % 200)) << i;
  }
}
