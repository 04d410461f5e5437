// Thread heads: buffered wires paired with output wires in list order (direct
// sub-modules first, then those of a plain container in first place), the
// configuration errors of unequal lists, of no sub-modules and of too many
// pairs, the balloon size, the worker thread that serves wires, messages and
// callbacks away from the GUI thread, resets of its queues, and the
// main-thread head.
#include "WireTestSupport.h"

#include "support/UiTestHelpers.h"

#include <atomic>
#include <mutex>
#include <sstream>

namespace {

using wiretest::CTestTrain;

template <class Done>
bool WaitUntil(Done done, DWORD timeoutMs = 5000) {
  const ULONGLONG start = GetTickCount64();
  while (!done()) {
    if (GetTickCount64() - start > timeoutMs)
      return false;
    Sleep(2);
  }
  return true;
}

// A tree with a source module whose output wires "W<n>" feed the head's
// buffered wires "W<n>", and a sink module whose input wires "R<n>" take what
// the head's output wires "R<n>" relay. Sinks log "R<n>:<first byte>".
class ThreadHeadTest : public cadtest::CadrimoTest {
protected:
  ThreadHeadTest() { Reset(); }

  // A fresh tree with its source module.
  void Reset() {
    m_tree = std::make_unique<wiretest::CTree>();
    m_source = m_tree->Add(nullptr, L"Source");
    m_sources.clear();
    m_buffered.clear();
    m_sinkNames.clear();
    m_log.clear();
    m_sinkThreads.clear();
    m_messages.clear();
  }

  template <class Head = CThreadHead>
  Head* AddHead(const wchar_t* name = L"Head") {
    auto* head = m_tree->Add(nullptr, name, new Head);
    head->SetUserIfName(name);
    return head;
  }

  // Sub-modules of the head from a layout such as "B1 O1 [B2 O2]": Bn a
  // buffered wire, On an output wire, brackets a plain container module.
  void Layout(CModule* head, const std::wstring& layout) {
    std::wistringstream tokens(layout);
    std::wstring token;
    CModule* parent = head;
    while (tokens >> token) {
      if (token == L"[") {
        parent = m_tree->Add(head, L"Folder");
        continue;
      }
      if (token == L"]") {
        parent = head;
        continue;
      }
      const std::wstring n = token.substr(1);
      if (token[0] == L'B') {
        m_sources[n] = m_tree->Add(m_source, (L"W" + n).c_str(), new CtOutputWire);
        m_buffered[n] = m_tree->Add(parent, (L"W" + n).c_str(), new CtBufferWire);
      } else {
        m_tree->Add(parent, (L"R" + n).c_str(), new CtOutputWire);
        m_sinkNames.push_back(L"R" + n);
      }
    }
  }

  // The sinks, once every output wire exists; then the wires find their head.
  void Finish() {
    CModule* sink = m_tree->Add(nullptr, L"Sink");
    for (const std::wstring& name : m_sinkNames)
      m_tree->Add(sink, name.c_str(), new CtInputWire)->Connect([this, name](const CTrain& train) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_log.push_back(name + L":" + std::to_wstring(wiretest::FirstDataByte(train)));
        m_sinkThreads.push_back(GetCurrentThreadId());
      });
    m_tree->root->PostCreate();
  }

  void Send(const std::wstring& n, unsigned char first) {
    CTestTrain train(4, first);
    m_sources.at(n)->SendData(train.train);
  }

  std::vector<std::wstring> Log() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_log;
  }

  std::vector<std::wstring> ConfigErrors() const {
    return wiretest::Texts(m_messages, PrWin::General, PrWin::Error);
  }

  std::unique_ptr<wiretest::CTree> m_tree;
  CModule* m_source;
  std::map<std::wstring, CtOutputWire*> m_sources;
  std::map<std::wstring, CtBufferWire*> m_buffered;
  std::vector<std::wstring> m_sinkNames;
  std::mutex m_lock;
  std::vector<std::wstring> m_log;
  std::vector<DWORD> m_sinkThreads;
};

// Pairs are checked by what arrives: every source sends its number, the
// wires are drained by hand (no worker runs), and the sinks show where each
// buffered wire relays to.
TEST_F(ThreadHeadTest, BufferedWiresArePairedWithOutputWiresInListOrder) {
  const std::wstring mismatch = L"Config Error in Thread Head Head (Head):\ninput wire list and output wire list "
                                L"differ in length!\n";
  struct Case {
    const wchar_t* layout;
    std::vector<std::wstring> arrivals;  // W<n> sent n; wires drained in array order
    std::vector<std::wstring> arrayOrder;
    std::size_t waitHandles;
    std::vector<std::wstring> errors;
  } cases[] = {
      {L"B1 O1 B2 O2 B3 O3", {L"R1:1", L"R2:2", L"R3:3"}, {L"1", L"2", L"3"}, 7, {}},
      {L"B1 B2 B3 O1 O2 O3", {L"R1:1", L"R2:2", L"R3:3"}, {L"1", L"2", L"3"}, 7, {}},
      // Direct sub-modules come before the container's.
      {L"[ B1 O1 ] B2 O2", {L"R2:2", L"R1:1"}, {L"2", L"1"}, 6, {}},
      // The container lends its wires only when it comes first.
      {L"B2 O2 [ B1 O1 ]", {L"R2:2"}, {L"2"}, 5, {}},
      // The second buffered wire has no partner but is still served.
      {L"B1 B2 O1", {L"R1:1"}, {L"1", L"2"}, 6, {mismatch}},
      {L"B1 O1 O2", {L"R1:1"}, {L"1"}, 5, {mismatch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Reset();
    CThreadHead* head = AddHead();
    Layout(head, c.layout);
    Finish();
    EXPECT_EQ(m_tree->Phase(CSpecialModeClient::modeCreate), 0);

    ASSERT_EQ(head->PairCount(), c.arrayOrder.size());
    for (std::size_t i = 0; i < c.arrayOrder.size(); ++i)
      EXPECT_EQ(head->BufferWires()[i], m_buffered.at(c.arrayOrder[i])) << i;
    EXPECT_EQ(head->WaitHandleCount(), c.waitHandles);
    EXPECT_EQ(ConfigErrors(), c.errors);

    for (auto& [n, source] : m_sources)
      Send(n, static_cast<unsigned char>(std::stoi(n)));
    for (std::uint64_t i = 0; i < head->PairCount(); ++i)
      head->BufferWires()[i]->ProcessData();
    EXPECT_EQ(Log(), c.arrivals);
    m_tree->Phase(CSpecialModeClient::modeShutdown);
  }
}

TEST_F(ThreadHeadTest, AHeadWithoutSubModulesIsReportedAndWaitsOnlyForItsControlEvents) {
  CThreadHead* head = AddHead(L"Motor");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  EXPECT_EQ(head->PairCount(), 0u);
  EXPECT_EQ(head->BufferWires(), nullptr);
  EXPECT_EQ(head->WaitHandleCount(), 4u);
  EXPECT_EQ(wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error),
            (std::vector<std::wstring>{L"ThreadHead 'Motor': no sub-modules found in configuration!\n"}));
}

// One wait watches at most 64 handles: the worker head serves 59 pairs, the
// main-thread head, which never waits, all of them.
TEST_F(ThreadHeadTest, MoreThanFiftyNinePairsAreCutForTheWorkerOnly) {
  struct Case {
    bool mainThread;
    std::uint64_t pairs;
    std::size_t waitHandles;
    std::vector<std::wstring> errors;
  } cases[] = {
      {false, 59, 63,
       {L"Config Error in Thread Head Head (Head):\ntoo many input/output wire pairs (60, must be less than 59)!\n"}},
      {true, 60, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainThread);
    m_messages.clear();
    wiretest::CTree tree;
    CThreadHead* head = c.mainThread ? new CThreadHeadMT : new CThreadHead;
    tree.Add(nullptr, L"Head", head)->SetUserIfName(L"Head");
    for (int i = 0; i < 60; ++i) {
      tree.Add(head, (L"W" + std::to_wstring(i)).c_str(), new CtBufferWire);
      tree.Add(head, (L"R" + std::to_wstring(i)).c_str(), new CtOutputWire);
    }
    tree.Phase(CSpecialModeClient::modeCreate);
    EXPECT_EQ(head->PairCount(), c.pairs);
    EXPECT_EQ(head->WaitHandleCount(), c.waitHandles);
    EXPECT_EQ(ConfigErrors(), c.errors);
  }
}

TEST_F(ThreadHeadTest, TheBalloonSizeComesFromAPositiveSeaEntry) {
  cadtest::CMemoryProject project;
  ASSERT_TRUE(project.ok);
  struct Case {
    const wchar_t* entry;  // null: no entry
    int value;
    std::int64_t expected;
  } cases[] = {{nullptr, 0, 10}, {L"Motor-BalloonSize", 0, 10}, {L"Motor-BalloonSize", -3, 10},
               {L"Motor-BalloonSize", 25, 25}, {L"Other-BalloonSize", 25, 10}};
  for (const Case& c : cases) {
    CResourceSea* sea = CSeaBase::ApplicationSea();
    sea->Delete(L"Motor-BalloonSize");
    sea->Delete(L"Other-BalloonSize");
    if (c.entry)
      sea->LookupSetInt(c.entry, c.value, 0);
    wiretest::CTree tree;
    auto* head = tree.Add(nullptr, L"Motor", new CThreadHead);
    EXPECT_EQ(head->BalloonSize(), c.expected) << (c.entry ? c.entry : L"none") << " " << c.value;
  }
}

TEST_F(ThreadHeadTest, EachHeadRegistersItsThreadAndIsFoundFromBelow) {
  auto* first = new CThreadHead;
  EXPECT_EQ(first->WorkerthreadThreadSynchID(), -1) << "before Create";
  m_tree->Add(nullptr, L"First", first);
  auto* second = m_tree->Add(nullptr, L"Second", new CThreadHeadMT);
  EXPECT_GE(first->WorkerthreadThreadSynchID(), 0);
  EXPECT_EQ(second->WorkerthreadThreadSynchID(), first->WorkerthreadThreadSynchID() + 1);
  EXPECT_FALSE(first->ThisIsMainThread());
  EXPECT_TRUE(second->ThisIsMainThread());

  CModule* deep = m_tree->Add(m_tree->Add(first, L"Folder"), L"Deep", new CtBufferWire);
  EXPECT_EQ(CThreadHead::FindMyThreadHead(*deep), first);
  EXPECT_EQ(CThreadHead::FindMyThreadHead(*m_source), nullptr);
}

TEST_F(ThreadHeadTest, BothHeadsAreCreatedByClassName) {
  CCommandDispatcher dispatcher;
  for (const wchar_t* name : {L"CThreadHead", L"CThreadHeadMT"}) {
    std::unique_ptr<CModule> module(
        CModuleMaker::CreateModule(name, L"Head", L"Head", L"Head", 12, nullptr, &dispatcher));
    ASSERT_NE(module, nullptr) << name;
    EXPECT_TRUE(module->IsKindOf(RUNTIME_CLASS(CThreadHead)));
    EXPECT_EQ(module->ClassName(), CString(name));
  }
}

// Records the thread of the start-up and shutdown calls.
class CThreadRecorder : public CThreadMessageClient {
public:
  void OnThreadStartup(unsigned long threadId) override {
    startedOn = threadId;
    calledOn = GetCurrentThreadId();
  }
  void OnThreadShutdown() override { ended = true; }
  std::atomic<unsigned long> startedOn{0};
  std::atomic<unsigned long> calledOn{0};
  std::atomic<bool> ended{false};
};

// The whole life: Create pairs, PostCreate starts the worker, producers on
// the test thread write, the worker relays in order, Shutdown ends it.
TEST_F(ThreadHeadTest, TheWorkerThreadRelaysTrainsInOrderAwayFromTheGuiThread) {
  CThreadHead* head = AddHead();
  CThreadRecorder recorder;
  head->RegisterThreadClient(&recorder);
  Layout(head, L"B1 O1 B2 O2");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  ASSERT_TRUE(WaitUntil([&] { return recorder.startedOn != 0; }));
  EXPECT_NE(recorder.startedOn.load(), GetCurrentThreadId());
  EXPECT_EQ(recorder.calledOn.load(), recorder.startedOn.load());

  for (unsigned char i = 1; i <= 50; ++i)
    Send(i % 2 ? L"1" : L"2", i);
  ASSERT_TRUE(WaitUntil([&] { return Log().size() == 50; }));
  std::vector<std::wstring> expected;
  for (int i = 1; i <= 50; ++i)
    expected.push_back((i % 2 ? L"R1:" : L"R2:") + std::to_wstring(i));
  std::vector<std::wstring> odd, even, expectedOdd, expectedEven;
  for (std::size_t i = 0; i < 50; ++i) {
    (Log()[i][1] == L'1' ? odd : even).push_back(Log()[i]);
    (expected[i][1] == L'1' ? expectedOdd : expectedEven).push_back(expected[i]);
  }
  EXPECT_EQ(odd, expectedOdd) << "each wire keeps its order";
  EXPECT_EQ(even, expectedEven);
  for (DWORD thread : m_sinkThreads)
    EXPECT_EQ(thread, recorder.startedOn.load());

  m_tree->Phase(CSpecialModeClient::modeShutdown);
  EXPECT_TRUE(head->ThreadHasTerminated());
  EXPECT_TRUE(recorder.ended);
}

// Messages queued for the worker run there.
TEST_F(ThreadHeadTest, MessagesForTheWorkerRunOnItsThread) {
  CThreadHead* head = AddHead();
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  std::atomic<DWORD> ranOn{0};
  head->ScheduleWThreadMessage(CSimpleDataPacket(7, L"x"), [&](const CSimpleDataPacket&) { ranOn = GetCurrentThreadId(); },
                               0);
  ASSERT_TRUE(WaitUntil([&] { return ranOn != 0; }));
  EXPECT_NE(ranOn.load(), GetCurrentThreadId());
  m_tree->Phase(CSpecialModeClient::modeShutdown);
}

// Entries pushed straight into the worker's queue wait for the next wake-up;
// a reset request served before it drops them, and the worker goes on.
TEST_F(ThreadHeadTest, AResetEmptiesTheWorkersQueuesOnceAndTheWorkerGoesOn) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    wiretest::CTree tree;
    auto* source = tree.Add(tree.Add(nullptr, L"Source"), L"W1", new CtOutputWire);
    auto* head = tree.Add(nullptr, L"Head", new CThreadHead);
    auto* wire = tree.Add(head, L"W1", new CtBufferWire);
    std::atomic<int> trains{0}, messages{0};
    wire->Connect([&](const CTrain&) { ++trains; });
    tree.root->PostCreate();
    tree.Phase(CSpecialModeClient::modeCreate);
    tree.Phase(CSpecialModeClient::modePostCreate);

    const CSimpleCallbackDataPacket packet([&](const CSimpleDataPacket&) { ++messages; }, CSimpleDataPacket(1, L""));
    head->WtMessageQueue().Push(&packet, false);
    head->WtPrioMessageQueue().Push(&packet, false);
    EXPECT_EQ(head->ResetWorkerThread(reset ? 1 : 0, nullptr, nullptr, nullptr), 1);
    CTestTrain train(4, 1);
    source->SendData(train.train);
    ASSERT_TRUE(WaitUntil([&] { return trains == 1; }));
    WaitUntil([&] { return messages == 2; }, reset ? 100 : 5000);
    EXPECT_EQ(messages, reset ? 0 : 2);
    EXPECT_TRUE(head->WtMessageQueue().QueueEmpty());

    source->SendData(train.train);
    EXPECT_TRUE(WaitUntil([&] { return trains == 2; })) << "served after the reset";
    tree.Phase(CSpecialModeClient::modeShutdown);
  }
}

// A callback runs on the worker each time its event is set, until it is
// released; releasing an event never registered changes nothing. A callback
// may release itself: the worker is never suspended for a release.
TEST_F(ThreadHeadTest, CallbacksRunOnTheWorkerUntilReleased) {
  CThreadHead* head = AddHead();
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  CEvent early;  // registered before the worker starts
  std::atomic<int> earlyCalls{0};
  head->RegisterCallback(early, [&] { ++earlyCalls; });
  m_tree->Phase(CSpecialModeClient::modePostCreate);

  CEvent event, stranger, selfReleasing;
  std::atomic<int> calls{0}, selfCalls{0};
  std::atomic<DWORD> ranOn{0};
  head->RegisterCallback(event, [&] {
    ranOn = GetCurrentThreadId();
    ++calls;
  });
  head->RegisterCallback(selfReleasing, [&] {
    ++selfCalls;
    head->ReleaseCallback(selfReleasing);
  });
  EXPECT_EQ(head->WaitHandleCount(), 7u);

  event.SetEvent();
  ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
  EXPECT_NE(ranOn.load(), GetCurrentThreadId());
  early.SetEvent();
  ASSERT_TRUE(WaitUntil([&] { return earlyCalls == 1; }));

  head->ReleaseCallback(stranger);
  EXPECT_EQ(head->WaitHandleCount(), 7u);

  selfReleasing.SetEvent();
  ASSERT_TRUE(WaitUntil([&] { return selfCalls == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return head->WaitHandleCount() == 6u; }));
  selfReleasing.SetEvent();

  head->ReleaseCallback(event);
  EXPECT_EQ(head->WaitHandleCount(), 5u);
  event.SetEvent();
  early.SetEvent();
  ASSERT_TRUE(WaitUntil([&] { return earlyCalls == 2; })) << "the worker still runs";
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(selfCalls, 1);
  m_tree->Phase(CSpecialModeClient::modeShutdown);
  EXPECT_TRUE(head->ThreadHasTerminated());
}

// One wait watches at most 64 handles: a callback event beyond that is
// refused and reported, and the worker keeps waiting on the rest.
TEST_F(ThreadHeadTest, ACallbackEventBeyondTheWaitLimitIsRefused) {
  CThreadHead* head = AddHead(L"Motor");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  std::vector<std::unique_ptr<CEvent>> events;
  std::atomic<int> lastCalls{0};
  for (int i = 0; i < 61; ++i) {
    events.push_back(std::make_unique<CEvent>());
    head->RegisterCallback(*events.back(), [&, i] {
      if (i == 59)
        ++lastCalls;
    });
  }
  EXPECT_EQ(head->WaitHandleCount(), 64u);
  EXPECT_EQ(wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error),
            (std::vector<std::wstring>{L"ThreadHead 'Motor': no sub-modules found in configuration!\n",
                                       L"ThreadHead 'Motor': no room for another callback event (64 handles in use)!\n"}));
  events[59]->SetEvent();
  EXPECT_TRUE(WaitUntil([&] { return lastCalls == 1; }));
  m_tree->Phase(CSpecialModeClient::modeShutdown);
  EXPECT_TRUE(head->ThreadHasTerminated());
}

// Callbacks come and go from another thread while their events keep the
// worker busy: every release holds at once, nothing runs after it, the
// event may be closed right after its release, and the worker never stops.
TEST_F(ThreadHeadTest, CallbacksComeAndGoWhileTheWorkerRuns) {
  CThreadHead* head = AddHead();
  Layout(head, L"B1 O1");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  CEvent busy(FALSE, TRUE);  // stays set: the worker is woken again and again
  std::atomic<int> busyCalls{0};
  head->RegisterCallback(busy, [&] { ++busyCalls; });
  busy.SetEvent();

  std::atomic<bool> released{false};
  std::atomic<int> callsAfterRelease{0};
  for (int round = 0; round < 200; ++round) {
    CEvent event(FALSE, TRUE);
    released = false;
    head->RegisterCallback(event, [&] {
      if (released)
        ++callsAfterRelease;
    });
    event.SetEvent();
    head->ReleaseCallback(event);
    released = true;
  }
  const int before = busyCalls;
  EXPECT_TRUE(WaitUntil([&] { return busyCalls > before + 10; })) << "the worker goes on";
  EXPECT_EQ(callsAfterRelease, 0);
  EXPECT_EQ(head->WaitHandleCount(), 6u) << "four control events, the wire's and the busy one";
  head->ReleaseCallback(busy);
  Send(L"1", 3);
  EXPECT_TRUE(WaitUntil([&] { return Log().size() == 1; }));
  m_tree->Phase(CSpecialModeClient::modeShutdown);
  EXPECT_TRUE(head->ThreadHasTerminated());
}

// CPU time the thread has used so far, in milliseconds.
double CpuMs(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(thread, &created, &exited, &kernel, &user))
    return -1;
  auto ms = [](const FILETIME& t) { return (ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart) / 1e4; };
  return ms(kernel) + ms(user);
}

// A producer thread sends bursts to a wire the worker serves and waits until
// each burst is through. Then the wire's event is down, a callback
// registered afterwards runs within a second, and the idle worker uses next
// to no CPU: a data event left set over an emptied ring would win every wait
// before the callback's event and keep the worker spinning.
TEST_F(ThreadHeadTest, AfterEachBurstTheWorkerIdlesAndCallbacksRun) {
  CThreadHead* head = AddHead();
  CThreadRecorder recorder;
  head->RegisterThreadClient(&recorder);
  Layout(head, L"B1 O1");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  ASSERT_TRUE(WaitUntil([&] { return recorder.startedOn != 0; }));
  const HANDLE worker = OpenThread(THREAD_QUERY_INFORMATION, FALSE, recorder.startedOn);
  ASSERT_NE(worker, nullptr);
  CtBufferWire* wire = m_buffered.at(L"1");

  constexpr int kRounds = 100, kBurst = 300;
  int staleRounds = 0, starvedRounds = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::thread producer([&] {
      for (int i = 0; i < kBurst; ++i)
        Send(L"1", static_cast<unsigned char>(i));
    });
    producer.join();
    ASSERT_TRUE(WaitUntil([&] { return Log().size() == std::size_t(round + 1) * kBurst; }, 30000))
        << "round " << round << ": " << Log().size() << " trains arrived";

    CEvent event;
    std::atomic<bool> ran{false};
    head->RegisterCallback(event, [&] { ran = true; });
    event.SetEvent();
    if (!WaitUntil([&] { return ran.load(); }, 1000))
      ++starvedRounds;
    // The callback ran after the wire was served: the ring is empty by now.
    if (WaitForSingleObject(wire->DataWaitingEvent().m_hObject, 0) == WAIT_OBJECT_0)
      ++staleRounds;
    head->ReleaseCallback(event);
  }
  EXPECT_EQ(starvedRounds, 0);
  EXPECT_EQ(staleRounds, 0);
  std::vector<std::wstring> expected;
  for (int round = 0; round < kRounds; ++round)
    for (int i = 0; i < kBurst; ++i)
      expected.push_back(L"R1:" + std::to_wstring(i % 256));
  EXPECT_EQ(Log(), expected) << "no train lost, none out of order";

  const double before = CpuMs(worker);
  Sleep(1000);
  const double used = CpuMs(worker) - before;
  EXPECT_GE(before, 0);
  EXPECT_LT(used, 50) << "ms of CPU in one idle second";
  CloseHandle(worker);
  m_tree->Phase(CSpecialModeClient::modeShutdown);
  EXPECT_TRUE(head->ThreadHasTerminated());
}

// However a wire's event came to be set over an empty ring, the worker that
// it wakes lowers it, and the wire still wakes the worker for the next train.
TEST_F(ThreadHeadTest, AWireEventSetOverNothingIsLoweredByTheWorker) {
  CThreadHead* head = AddHead();
  Layout(head, L"B1 O1");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  CEvent& dataEvent = m_buffered.at(L"1")->DataWaitingEvent();
  dataEvent.SetEvent();
  CEvent event;
  std::atomic<bool> ran{false};
  head->RegisterCallback(event, [&] { ran = true; });
  event.SetEvent();
  EXPECT_TRUE(WaitUntil([&] { return ran.load(); }, 1000)) << "the callback's event was reached";
  EXPECT_NE(WaitForSingleObject(dataEvent.m_hObject, 0), WAIT_OBJECT_0);
  Send(L"1", 7);
  EXPECT_TRUE(WaitUntil([&] { return Log().size() == 1; }));
  head->ReleaseCallback(event);
  m_tree->Phase(CSpecialModeClient::modeShutdown);
}

// The main-thread head starts no thread: its wires are processed through
// the GUI thread's message service, and worker messages run there too.
TEST_F(ThreadHeadTest, TheMainThreadHeadServesEverythingOnTheGuiThread) {
  CCentralMessageService service;
  auto* head = AddHead<CThreadHeadMT>();
  Layout(head, L"B1 O1");
  Finish();
  m_tree->Phase(CSpecialModeClient::modeCreate);
  m_tree->Phase(CSpecialModeClient::modePostCreate);
  EXPECT_TRUE(head->ThreadHasTerminated()) << "no thread was started";
  EXPECT_EQ(head->WaitHandleCount(), 0u);

  std::atomic<DWORD> ranOn{0};
  head->ScheduleWThreadMessage(CSimpleDataPacket(1, L""), [&](const CSimpleDataPacket&) { ranOn = GetCurrentThreadId(); },
                               0);
  Send(L"1", 9);
  EXPECT_TRUE(uitest::PumpUntil([&] { return ranOn != 0 && Log().size() == 1; }));
  EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
  EXPECT_EQ(Log(), (std::vector<std::wstring>{L"R1:9"}));
  EXPECT_EQ(m_sinkThreads, (std::vector<DWORD>{GetCurrentThreadId()}));
  m_tree->Phase(CSpecialModeClient::modeShutdown);
}

}  // namespace

namespace {

// A configuration as a project holds it: a sensor feeds a head's buffered
// wire, the head relays to a sink, and a timer ticks beside them.
TEST_F(ThreadHeadTest, AHeadFromAConfigurationListRelaysOnItsWorker) {
  CResourceSea sea;
  LoadSea(sea,
          L"BrisothModules: {\r\n\tCModule Root \"Root\" 0\r\n}\r\n"
          L"Root.Modules: {\r\n"
          L"\tCModule Sensor \"Sensor\" 0\r\n"
          L"\tCThreadHead Worker \"Worker\" 12\r\n"
          L"\tCModule Sink \"Sink\" 0\r\n"
          L"\tCTimerModule Clock \"Clock\" 12\r\n"
          L"}\r\n"
          L"Sensor.Modules: {\r\n\tCtOutputWire Raw \"Raw\" 8\r\n}\r\n"
          L"Worker.Modules: {\r\n\tCtBufferWire Raw \"Raw\" 9\r\n\tCtOutputWire Cooked \"Cooked\" 8\r\n}\r\n"
          L"Sink.Modules: {\r\n\tCtInputWire Cooked \"Cooked\" 21\r\n}\r\n"
          L"Clock.Modules: {\r\n\tCModuleOutputWire TimerOutput \"TimerOutput\" 8\r\n}\r\n");
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root(CModuleMaker::MakeModules(&sea, L"BrisothModules", nullptr, &dispatcher));
  ASSERT_TRUE(root);
  auto* head = dynamic_cast<CThreadHead*>(root->FindModuleByName(L"Worker"));
  auto* timer = dynamic_cast<CTimerModule*>(root->FindModuleByName(L"Clock"));
  ASSERT_NE(head, nullptr);
  ASSERT_NE(timer, nullptr);
  std::atomic<DWORD> deliveredOn{0};
  auto* sink = dynamic_cast<CtInputWire*>(root->FindModuleByName(L"Sink")->FindModuleByName(L"Cooked"));
  ASSERT_NE(sink, nullptr);
  sink->Connect([&](const CTrain& train) {
    if (wiretest::FirstDataByte(train) == 5)
      deliveredOn = GetCurrentThreadId();
  });
  root->PostCreate();
  for (std::uint32_t phase : {CSpecialModeClient::modeCreate, CSpecialModeClient::modePostCreate})
    dispatcher.ProcessCommand(mcSetSpecialMode, phase, nullptr, L"");

  EXPECT_EQ(head->PairCount(), 1u);
  EXPECT_NE(timer->OutputWire(), nullptr);
  EXPECT_NE(timer->TimerRunning(), 0);
  CTestTrain train(8, 5);
  dynamic_cast<CtOutputWire*>(root->FindModuleByName(L"Sensor")->FindModuleByName(L"Raw"))->SendData(train.train);
  ASSERT_TRUE(WaitUntil([&] { return deliveredOn != 0; }));
  EXPECT_NE(deliveredOn.load(), GetCurrentThreadId());
  dispatcher.ProcessCommand(mcSetSpecialMode, CSpecialModeClient::modeShutdown, nullptr, L"");
  EXPECT_TRUE(head->ThreadHasTerminated());
}

}  // namespace
