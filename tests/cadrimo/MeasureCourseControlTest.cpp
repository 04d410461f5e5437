// The measure-course control with a fake command center: the sender checks,
// the command thread's order and answers, waiting senders, the missing
// center, the state-machine commands with their receipts and events, and the
// completion waits.
#include <gtest/gtest.h>

#include <cadrimo/cadrimo.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/UiTestHelpers.h"

// Makes a control of its own for each test, so that no test sees the queue,
// the center or the pool of another.
class CMCCTestAccess {
public:
  // The constructor is called directly here, not through make_unique, so the call has the access
  // rights of this class. The lock is handed over by reference and has to outlive the control.
  static std::unique_ptr<CMCC> Make(std::recursive_mutex& lock) { return std::unique_ptr<CMCC>(new CMCC(lock)); }
};

namespace {

using Element = CMCC::command_queue_element;

// The default sender is sender_0, which is accepted as long as bit 0 of the permissions is set, so
// tests that leave the permissions alone need not name one.
Element Record(CMCC::mcc_code_t code, std::int64_t number, CMCC::sender_category_t sender = CMCC::sender_0) {
  Element element;
  element.code = code;
  element.number = number;
  element.sender = sender;
  return element;
}

// Messages of the output API from any thread.
class COutputLog {
public:
  // The handler captures this and may run on the command thread or a worker, hence the mutex
  // around m_lines. The handler found here is kept so that the destructor can put it back.
  COutputLog() {
    m_previous = PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      std::lock_guard<std::mutex> guard(m_mutex);
      m_lines.emplace_back(c, s, text);
    });
  }
  // Nested logs must go in reverse order of their creation, or an outdated handler would be put
  // back.
  ~COutputLog() { PrWin::InstallOutputHandler(m_previous); }

  // Returns a copy made under the lock, so callers can iterate while other threads still write.
  // Count and Has build on it and therefore hold no lock while they compare.
  std::vector<std::tuple<PrWin::Category, PrWin::Style, std::wstring>> Lines() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_lines;
  }
  // Compares the whole text including its final newline, in whatever category or style it was
  // written.
  size_t Count(const std::wstring& text) {
    size_t n = 0;
    for (const auto& line : Lines())
      n += std::get<2>(line) == text;
    return n;
  }
  bool Has(PrWin::Category c, PrWin::Style s, const std::wstring& text) {
    for (const auto& line : Lines())
      if (std::get<0>(line) == c && std::get<1>(line) == s && std::get<2>(line) == text)
        return true;
    return false;
  }

private:
  std::mutex m_mutex;
  std::vector<std::tuple<PrWin::Category, PrWin::Style, std::wstring>> m_lines;
  PrWin::OutputHandler m_previous;
};

// A center that records its calls and answers every record with
// number * 10 + code, optionally after a gate opens.
class CFakeCenter : public CCommandCenterInterface {
public:
  bool inserted() override { return m_inserted; }
  std::uint32_t status(int) override { return 0; }
  // Scheduling only stores the packet. No receipt follows by itself: a command stays pending until
  // a test takes the packet out and calls its FirstCall or LastCall.
  void schedule(const CControlSequencerCommandPacket& packet) override {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_packets.push_back(packet);
  }
  void candidate_done(int state) override { Call(L"candidate_done " + std::to_wstring(state)); }
  void mode_begun(int mode) override { Call(L"mode_begun " + std::to_wstring(mode)); }
  void mode_ended(int mode) override { Call(L"mode_ended " + std::to_wstring(mode)); }
  void measure_started() override { Call(L"measure_started"); }
  void measure_done(int state, int number) override {
    Call(L"measure_done " + std::to_wstring(state) + L" " + std::to_wstring(number));
  }
  void aux_first_sight(const CControlSequencerCommand& c) override {
    Call(L"aux_first_sight " + std::wstring(c.Command().GetString()));
  }
  void aux_done(const CControlSequencerCommand& c) override {
    Call(L"aux_done " + std::wstring(c.Command().GetString()));
  }
  // The record is noted before the gate, so Executed() already shows a command whose answer is
  // still held back. Tests use this to know that the command thread is occupied. For example,
  // number 7 with code 15 is answered with 7 * 10 + 15 = 85, which identifies both the record and
  // its command.
  int execute(const Element& element) override {
    {
      // The lock ends with this block. Held across the gate wait, it would block each test that
      // polls Executed() while the gate is shut.
      std::lock_guard<std::mutex> guard(m_mutex);
      m_executed.push_back(element.number);
      m_executeThreads.push_back(GetCurrentThreadId());
    }
    // The wait is bounded to ten seconds, so a test that fails before opening its gate does not
    // hang; the answer is then returned all the same.
    if (m_gate)
      WaitForSingleObject(m_gate, 10000);
    return static_cast<int>(element.number * 10 + element.code);
  }

  void Call(const std::wstring& call) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_calls.push_back(call);
  }
  std::vector<std::int64_t> Executed() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_executed;
  }
  std::vector<std::wstring> Calls() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_calls;
  }
  std::vector<CControlSequencerCommandPacket> Packets() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_packets;
  }

  std::mutex m_mutex;
  bool m_inserted = true;
  HANDLE m_gate = nullptr;  // execute waits for it when set
  std::vector<std::int64_t> m_executed;
  // Filled under the same lock as m_executed, so once Executed() shows n records, their n thread
  // ids are present too.
  std::vector<DWORD> m_executeThreads;
  std::vector<std::wstring> m_calls;
  std::vector<CControlSequencerCommandPacket> m_packets;
};

struct Event {
  Tobrekk::sequencer_events_t event;
  VARTYPE type;
  std::wstring value;
  DWORD thread;
};

// Tests merely create one of these and events arrive, with no registration call of their own. The
// vector has no lock because the events are expected on the main thread, which each entry's thread
// id lets a test check.
class CEventLog : public CSequencerInterface {
public:
  void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) override {
    _variant_t text;
    // Converts into a second variant, so value keeps its own type. An int 4 is stored as type
    // VT_INT with the text "4", and EventText can still tell it from a long 4.
    text.ChangeType(VT_BSTR, &value);
    m_events.push_back({event, value.vt, text.vt == VT_BSTR ? std::wstring(text.bstrVal) : L"", GetCurrentThreadId()});
  }
  std::vector<Event> m_events;
};

// A receipt as the state machines send it back: the command's tag, and the
// last thread (-1 for a cancelled command).
CSimpleDataPacket Receipt(const CControlSequencerCommandPacket& packet, bool completed) {
  return CSimpleDataPacket(static_cast<long>(packet.Command().Tag()), completed ? 0 : -1);
}

// A thread that may send functions to the main thread: the main thread
// keeps dispatching its messages until it has ended, as the GUI thread does.
class CWorker {
public:
  // The work runs at once on the new thread. Its end is signalled through m_done because a plain
  // join would stop the main thread from dispatching, and a function sent to it would then never
  // run.
  explicit CWorker(std::function<void()> work)
      : m_thread([this, work] {
          work();
          m_done = true;
        }) {}
  ~CWorker() { Finish(); }
  // Call it on the main thread, since it pumps that thread's messages. A second call finds the
  // thread no longer joinable and returns, so the destructor may follow an explicit Finish.
  void Finish() {
    if (!m_thread.joinable())
      return;
    EXPECT_TRUE(uitest::PumpUntil([&] { return m_done.load(); }, 15000));
    m_thread.join();
  }

private:
  // Must stay declared before m_thread: members are initialised in this order, and the thread may
  // set the flag as soon as it starts.
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

// Returns only after the work has ended, so the lambdas passed in may capture locals of the test
// by reference.
void OnWorker(const std::function<void()>& work) { CWorker(work).Finish(); }

class MeasureCourseControlTest : public ::testing::Test {
protected:
  void SetUp() override { m_mcc = CMCCTestAccess::Make(m_lock); }
  // The order matters. The gate opens first, because a command thread held in execute could not
  // end while the control is destroyed. The handle is closed last, when no thread can be waiting
  // on it any more.
  void TearDown() override {
    if (m_gate) {
      SetEvent(m_gate);
    }
    m_mcc.reset();
    if (m_gate)
      CloseHandle(m_gate);
  }
  // A manual-reset event that starts closed: a single SetEvent lets the held record and those
  // after it through. It has to be set before the record is posted, since execute reads m_gate
  // when it runs.
  void UseGate() {
    m_gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_center.m_gate = m_gate;
  }
  // Waits for at least n records while pumping messages. More than n also passes, so tests compare
  // the exact list afterwards.
  bool WaitForExecuted(size_t n) {
    return uitest::PumpUntil([&] { return m_center.Executed().size() >= n; }, 5000);
  }

  // Members are destroyed from the bottom up, so the control goes before the center, the lock and
  // the output log that it uses.
  COutputLog m_output;
  std::recursive_mutex m_lock;
  CFakeCenter m_center;
  HANDLE m_gate = nullptr;
  std::unique_ptr<CMCC> m_mcc;
};

}  // namespace

TEST_F(MeasureCourseControlTest, SendersArePermittedByTheirCategoryBitAndThreeAlways) {
  m_mcc->register_command_center(m_center);
  struct Case {
    CMCC::sender_category_t sender;
    unsigned long permitted;
    bool accepted;
  };
  const Case cases[] = {
      {CMCC::sender_always, 0b0000, true}, {CMCC::sender_1, 0b1101, false}, {CMCC::sender_1, 0b0010, true},
      {CMCC::sender_0, 0b1110, false},     {CMCC::sender_2, 0b0100, true},  {CMCC::sender_2, 0b1011, false},
  };
  std::int64_t number = 0;
  std::vector<std::int64_t> expected;
  for (const Case& c : cases) {
    // Each category is checked against the bit of its own position: sender_1 is refused with
    // 0b1101, where bit 1 is clear, and accepted with 0b0010. sender_always passes even with no
    // bit set.
    m_mcc->permissions(std::bitset<4>(c.permitted));
    ++number;
    EXPECT_EQ(m_mcc->post_command(Record(CMCC::mcc_insert, number, c.sender)), c.accepted) << number;
    if (c.accepted)
      expected.push_back(number);
    // A refused send is answered with 0 at once and queues nothing.
    if (!c.accepted) {
      // Refused sends carry 102, 104 and 106, so if one were queued after all it would show up in
      // Executed(), where only 1, 3 and 5 are expected.
      EXPECT_EQ(m_mcc->send_command(Record(CMCC::mcc_insert, 100 + number, c.sender)), 0);
    }
  }
  ASSERT_TRUE(WaitForExecuted(expected.size()));
  // Gives a wrongly queued record time to arrive before the exact comparison.
  uitest::PumpFor(50);
  EXPECT_EQ(m_center.Executed(), expected);
  EXPECT_EQ(m_mcc->permissions(), std::bitset<4>(0b1011));
  // A depth of -1 means that no sender is waiting; one waiting sender makes it 0.
  EXPECT_EQ(m_mcc->depth(), -1);
}

TEST_F(MeasureCourseControlTest, ACategoryOutsideTheBitsetIsAnOutOfRangeError) {
  m_mcc->register_command_center(m_center);
  // The permissions have the positions 0 to 3, so 4 is the first one past the end, and -1 turns
  // into a huge position when converted to an unsigned index.
  for (int sender : {4, -1}) {
    const Element element = Record(CMCC::mcc_remove, 1, static_cast<CMCC::sender_category_t>(sender));
    try {
      m_mcc->post_command(element);
      ADD_FAILURE() << "post accepted category " << sender;
    } catch (const std::out_of_range& e) {
      // The text is that of the exception std::bitset throws in Microsoft's standard library, so
      // the test also shows that the error comes through unchanged.
      EXPECT_STREQ(e.what(), "invalid bitset position");
    }
    EXPECT_THROW(m_mcc->send_command(element), std::out_of_range);
  }
  // Both calls must have thrown before queuing anything and before raising the depth, otherwise a
  // record would arrive here or the depth would stay above -1.
  uitest::PumpFor(50);
  EXPECT_TRUE(m_center.Executed().empty());
  EXPECT_EQ(m_mcc->depth(), -1);
}

TEST_F(MeasureCourseControlTest, RecordsReachTheCenterInPostingOrderOnTheCommandThread) {
  m_mcc->register_command_center(m_center);
  UseGate();  // the first record holds the thread, so the rest pile up
  for (int i = 1; i <= 6; ++i)
    ASSERT_TRUE(m_mcc->post_command(Record(CMCC::mcc_serial, i)));
  // All six records are queued by now, so the order seen is the queue's own and not merely the
  // pace of the posting loop.
  SetEvent(m_gate);
  ASSERT_TRUE(WaitForExecuted(6));
  EXPECT_EQ(m_center.Executed(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
  for (DWORD thread : m_center.m_executeThreads)
    EXPECT_NE(thread, GetCurrentThreadId());
}

// The center's answer comes back to the sender, on the main thread (which
// keeps dispatching its messages) as on a worker, and the depth goes back.
TEST_F(MeasureCourseControlTest, ASendReturnsTheCentersAnswerOnEveryKindOfThread) {
  m_mcc->register_command_center(m_center);
  // mcc_get_result has the code 15, so the expected answer is 85. Nothing pumps messages here
  // except the send itself.
  EXPECT_EQ(m_mcc->send_command(Record(CMCC::mcc_get_result, 7)), 7 * 10 + 15);
  EXPECT_EQ(m_mcc->depth(), -1);

  int workerAnswer = 0;
  OnWorker([&] { workerAnswer = m_mcc->send_command(Record(CMCC::mcc_get_severity, 3)); });
  EXPECT_EQ(workerAnswer, 3 * 10 + 24);
  EXPECT_EQ(m_mcc->depth(), -1);

  // A function sent to the main thread runs while it waits; the answer is
  // held back until it has.
  UseGate();
  bool ran = false;
  std::thread sender([&] {
    // Returns only after the function has run on the main thread, so the gate opens after ran is
    // set. If the waiting send did not dispatch messages, the gate would stay shut until execute
    // gives up.
    m_mcc->send_main_thread([&ran] { ran = true; });
    SetEvent(m_gate);
  });
  // The code of mcc_status is 6, hence 1 * 10 + 6.
  EXPECT_EQ(m_mcc->send_command(Record(CMCC::mcc_status, 1)), 16);
  sender.join();
  EXPECT_TRUE(ran);
}

// Two senders wait at once: the second is reported as a recursive call, and
// each one gets the answer to its own record, whichever is taken first.
TEST_F(MeasureCourseControlTest, TwoWaitingSendersEachGetTheirOwnAnswer) {
  m_mcc->register_command_center(m_center);
  UseGate();
  std::atomic<int> workerAnswer{0};
  std::thread worker([&] { workerAnswer = m_mcc->send_command(Record(CMCC::mcc_insert, 1)); });
  // Once the record is executing, the worker is known to be the first waiting sender and the
  // command thread is held at the gate. Only then does the main thread's send count as the
  // recursive one.
  ASSERT_TRUE(uitest::PumpUntil([&] { return m_center.Executed().size() == 1; }));

  // The delay lets the main thread enter its wait before the first answer is released, so that
  // both senders are waiting when the answers come.
  std::thread opener([&] {
    Sleep(100);
    SetEvent(m_gate);
  });
  const int mainAnswer = m_mcc->send_command(Record(CMCC::mcc_get_result, 2));
  opener.join();
  worker.join();

  // The two answers, 11 and 35, differ, so a mix-up between the senders would show.
  EXPECT_EQ(workerAnswer.load(), 1 * 10 + 1);
  EXPECT_EQ(mainAnswer, 2 * 10 + 15);
  EXPECT_EQ(m_mcc->depth(), -1);
  EXPECT_TRUE(m_output.Has(PrWin::Configuration, PrWin::Plain,
                           L"CMCC::post_command(): recursive call to MCC, command 'Get Result'\n"));
}

TEST_F(MeasureCourseControlTest, WithoutACenterRecordsWaitAndNobodyIsBlocked) {
  const std::wstring missing = L"CMCC::process_command(): no command center module found!\n";
  EXPECT_TRUE(m_mcc->post_command(Record(CMCC::mcc_insert, 1)));
  // Waiting for the first report before posting again keeps the two attempts apart, so that each
  // post can be seen to cause one report.
  ASSERT_TRUE(uitest::PumpUntil([&] { return m_output.Count(missing) == 1; }));

  bool second = false;
  OnWorker([&] { second = m_mcc->post_command(Record(CMCC::mcc_serial, 2)); });
  EXPECT_TRUE(second);
  ASSERT_TRUE(uitest::PumpUntil([&] { return m_output.Count(missing) == 2; }));
  EXPECT_TRUE(m_output.Has(PrWin::General, PrWin::Error, missing));
  EXPECT_FALSE(m_mcc->inserted());
  EXPECT_EQ(m_mcc->status(), 0u);

  // The queued records are still there for the center that comes later.
  EXPECT_EQ(m_mcc->register_command_center(m_center), nullptr);
  EXPECT_EQ(m_mcc->register_command_center(m_center), &m_center);
  EXPECT_TRUE(m_mcc->inserted());
  // The new record joins the end of the queue, so the two older ones must reach the center before
  // it.
  EXPECT_TRUE(m_mcc->post_command(Record(CMCC::mcc_mode, 3)));
  ASSERT_TRUE(WaitForExecuted(3));
  EXPECT_EQ(m_center.Executed(), (std::vector<std::int64_t>{1, 2, 3}));
}

// A worker that waits for an answer when the control stops gets 0, and the
// command thread still ends in time (the waiter may take the exit request
// first). The control starts again afterwards.
TEST_F(MeasureCourseControlTest, StoppingReleasesAWaitingWorkerAndTheControlStartsAgain) {
  // Which thread takes the exit request depends on timing, so several rounds give both outcomes a
  // chance.
  for (int round = 0; round < 4; ++round) {
    // Starts at -1, so the 0 checked below can only come from the send. No center is registered
    // yet, so no answer can end the wait before the stop does.
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = m_mcc->send_command(Record(CMCC::mcc_get_result, 5)); });
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_mcc->depth() == 0; }));
    // The depth rises before the worker is really waiting; the pause lets it get there.
    Sleep(20);
    EXPECT_TRUE(m_mcc->stop()) << round;
    worker.join();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_EQ(m_mcc->depth(), -1);
    EXPECT_TRUE(m_mcc->start());
  }
  m_mcc->register_command_center(m_center);
  // The code of mcc_reset is 7, so 4 * 10 + 7 shows that the restarted command thread answers as
  // before.
  EXPECT_EQ(m_mcc->send_command(Record(CMCC::mcc_reset, 4)), 47);
  EXPECT_EQ(m_center.Executed(), (std::vector<std::int64_t>{4}));  // the stopped records were dropped
}

TEST(MeasureCourseControl, CommandTextsAndInvalidCodes) {
  // Samples from the table plus the values just outside it: 27 still has a text, while 28 and -1
  // fall back to "Invalid" instead of reading past the table.
  const std::pair<int, const wchar_t*> cases[] = {
      {0, L"None"},         {1, L"Insert"},        {13, L"Ratio/Diff Test"}, {15, L"Get Result"},
      {17, L"Mile stone"},  {26, L"End of Test"},  {27, L"Retype"},          {28, L"Invalid"},
      {-1, L"Invalid"},
  };
  for (const auto& [code, text] : cases)
    EXPECT_STREQ(CMCC::command(static_cast<CMCC::mcc_code_t>(code)), text) << code;
}

// ---------------------------------------------------------------------------
// State-machine commands

namespace {

// One row per command: how to post it, the packet it must produce, and what the receipts must set
// off.
struct StateCommandCase {
  const wchar_t* name;
  std::function<bool(CMCC&)> post;
  const wchar_t* word;
  long number;
  // Whether the packet carries a first-sight callback. The final callback is required for each
  // command, because its receipt ends it.
  bool hasFirst;
  // Events and center calls after scheduling (events before the receipts
  // included), after the first-sight receipt, and after the final receipt.
  std::vector<std::wstring> events;
  std::vector<std::wstring> calls;
};

// Gives event number, type and value, such as "19 int 9". The type is part of the text because
// listeners receive a variant: begin mode sends its first event as an int and its second as a
// long.
std::wstring EventText(const Event& e) {
  const wchar_t* type = e.type == VT_INT ? L"int" : e.type == VT_I4 ? L"long" : e.type == VT_BSTR ? L"text" : L"?";
  return std::to_wstring(static_cast<int>(e.event)) + L" " + type + L" " + e.value;
}

}  // namespace

TEST_F(MeasureCourseControlTest, StateMachineCommandsAnnounceTheirStepsOnTheMainThread) {
  m_mcc->register_command_center(m_center);
  CControlSequencerCommand aux(L"ShiftGear", 12, -1);
  aux.StrArg() = L"2nd";
  const StateCommandCase cases[] = {
      {L"start", [](CMCC& m) { return m.post_begin_start_measure(4); }, CMeasureMachine::StartAcousticMeasurement, 4,
       true, {L"6 int 4"}, {L"measure_started", L"measure_done 2 4"}},
      {L"stop", [](CMCC& m) { return m.post_begin_stop_measure(3); }, CMeasureMachine::StopAcousticMeasurement, 3,
       false, {L"7 int 3"}, {L"measure_done 1 3"}},
      {L"cancel", [](CMCC& m) { return m.post_begin_cancel_measure(5); }, CMeasureMachine::CancelMeasurement, 5,
       false, {L"8 int 5"}, {L"measure_done 3 5"}},
      {L"manual start", [](CMCC& m) { return m.post_begin_manual_start_measure(6); },
       CMeasureMachine::ManualStartMeasurement, 6, true, {}, {L"measure_done 5 6"}},
      {L"manual stop", [](CMCC& m) { return m.post_begin_manual_stop_measure(7); },
       CMeasureMachine::ManualStopMeasurement, 7, false, {}, {L"measure_done 4 7"}},
      {L"manual cancel", [](CMCC& m) { return m.post_begin_manual_cancel_measure(8); },
       CMeasureMachine::ManualCancelMeasurement, 8, false, {}, {L"measure_done 6 8"}},
      {L"begin mode", [](CMCC& m) { return m.post_begin_mode(9); }, CModeMachine::BeginMode, 9, true,
       {L"19 int 9", L"9 long 9"}, {L"mode_begun 9"}},
      {L"insert", [](CMCC& m) { return m.post_insert(L"SN-4711"); }, CCandidateMachine::InsertCandidate, 2, true,
       {L"14 text SN-4711"}, {L"candidate_done 2"}},
      {L"reset milestone", [](CMCC& m) { return m.post_reset_milestone(); }, CCandidateMachine::Reset, 0, false,
       {L"17 int 0"}, {}},
      {L"cut", [](CMCC& m) { return m.post_cut_mark(3); }, CFlowControlMachine::CutMark, 3, false, {}, {}},
      {L"pause", [](CMCC& m) { return m.post_pause_mark(1); }, CFlowControlMachine::PauseMark, 1, false, {}, {}},
      {L"play", [](CMCC& m) { return m.post_play_mark(2); }, CFlowControlMachine::PlayMark, 2, false, {}, {}},
      {L"aux", [aux](CMCC& m) { return m.post_aux_command(aux); }, L"ShiftGear", 12, true, {},
       {L"aux_first_sight ShiftGear", L"aux_done ShiftGear"}},
  };
  for (const StateCommandCase& c : cases) {
    CEventLog events;
    // The center is shared by all rows and keeps collecting, so its counts are taken first and
    // only the new tail is compared afterwards.
    const size_t packetsBefore = m_center.Packets().size();
    const size_t callsBefore = m_center.Calls().size();
    EXPECT_TRUE(c.post(*m_mcc)) << c.name;
    ASSERT_EQ(m_center.Packets().size(), packetsBefore + 1) << c.name;
    // Has to be a copy: Packets() returns a temporary vector that is gone at the end of this
    // statement.
    const CControlSequencerCommandPacket packet = m_center.Packets().back();
    EXPECT_EQ(packet.Command().Command(), c.word) << c.name;
    EXPECT_EQ(packet.Command().NumArg(), c.number) << c.name;
    // The receipt carries nothing but this tag and a completion value, so the tag is what leads
    // back to the pending command.
    EXPECT_GE(packet.Command().Tag(), 0) << c.name;
    EXPECT_EQ(static_cast<bool>(packet.FirstCall()), c.hasFirst) << c.name;
    ASSERT_TRUE(packet.LastCall()) << c.name;

    // The state machines answer on a thread of their own.
    OnWorker([&] {
      // First sight comes before the final receipt, as the final one takes the command out of the
      // pool.
      if (packet.FirstCall())
        packet.FirstCall()(Receipt(packet, true));
      packet.LastCall()(Receipt(packet, true));
    });
    std::vector<std::wstring> seen;
    for (const Event& e : events.m_events) {
      seen.push_back(EventText(e));
      // The receipts were delivered on a worker, yet the events must appear on the main thread.
      // That works because OnWorker keeps pumping while the worker waits.
      EXPECT_EQ(e.thread, GetCurrentThreadId()) << c.name;
    }
    EXPECT_EQ(seen, c.events) << c.name;
    const std::vector<std::wstring> calls = m_center.Calls();
    EXPECT_EQ(std::vector<std::wstring>(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end()),
              c.calls)
        << c.name;
    EXPECT_TRUE(m_mcc->wait_for_command_completion()) << c.name << ": the final receipt empties the pool";
  }
}

TEST_F(MeasureCourseControlTest, CancelledCommandsEndWithoutTheirCompletionSteps) {
  m_mcc->register_command_center(m_center);
  CEventLog events;
  m_mcc->post_begin_stop_measure(3);
  m_mcc->post_begin_mode(2);
  m_mcc->post_insert(L"SN-1");
  const std::vector<CControlSequencerCommandPacket> packets = m_center.Packets();
  ASSERT_EQ(packets.size(), 3u);
  // A receipt with -1 marks the command as cancelled. Stop and mode then make no center call at
  // all, while the insert still reports, with state 0 in place of the 2 of a completed insert.
  for (const CControlSequencerCommandPacket& packet : packets)
    packet.LastCall()(Receipt(packet, false));
  // Only the init event of the mode was sent, before scheduling.
  ASSERT_EQ(events.m_events.size(), 1u);
  EXPECT_EQ(events.m_events[0].event, Tobrekk::init_begin_mode);
  EXPECT_EQ(m_center.Calls(), (std::vector<std::wstring>{L"candidate_done 0"}));
  EXPECT_TRUE(m_mcc->wait_for_command_completion());
}

TEST_F(MeasureCourseControlTest, VerboseTracesNameTheTagTheStepAndTheCommand) {
  m_mcc->register_command_center(m_center);
  // verbose returns the previous setting, so false here shows that tracing is off by default.
  EXPECT_FALSE(m_mcc->verbose(true));
  m_mcc->post_insert(L"SN-9");
  const CControlSequencerCommandPacket packet = m_center.Packets().back();
  packet.FirstCall()(Receipt(packet, true));
  packet.LastCall()(Receipt(packet, false));
  EXPECT_TRUE(m_mcc->verbose(false));
  m_mcc->post_cut_mark(1);  // quiet again

  std::vector<std::wstring> texts;
  for (const auto& line : m_output.Lines()) {
    EXPECT_EQ(std::get<0>(line), PrWin::Configuration);
    EXPECT_EQ(std::get<1>(line), PrWin::Plain);
    texts.push_back(std::get<2>(line));
  }
  // A new control counts its tags from 0. The brackets hold the command's number and text. The cut
  // mark posted after tracing was switched off must add no fourth line.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L" id 0 -- TSO sent: InsertCandidate [2, 'SN-9']\n",
                                              L" id 0 -- first sight: InsertCandidate [2, 'SN-9']\n",
                                              L" id 0 -- cancelled callback: InsertCandidate [2, 'SN-9']\n"}));
}

// A waiting send returns once the final receipt has taken the command out
// of the pool, from the main thread and from a worker.
TEST_F(MeasureCourseControlTest, WaitingSendsReturnWhenTheFinalReceiptArrives) {
  m_mcc->register_command_center(m_center);
  const std::function<bool(CMCC&)> sends[] = {
      [](CMCC& m) { return m.send_remove(); },      [](CMCC& m) { return m.send_abort(); },
      [](CMCC& m) { return m.send_end_of_test(); }, [](CMCC& m) { return m.send_milestone(4); },
      [](CMCC& m) { return m.send_end_mode(3); },
  };
  for (const auto& send : sends) {
    const size_t before = m_center.Packets().size();
    // Plays the state machines: it waits for the packet of this pass, leaves the sender time to
    // start waiting, and then delivers the final receipt from its own thread.
    CWorker machines([&] {
      while (m_center.Packets().size() == before)
        Sleep(5);
      Sleep(50);
      const CControlSequencerCommandPacket packet = m_center.Packets().back();
      packet.LastCall()(Receipt(packet, true));
    });
    EXPECT_TRUE(send(*m_mcc));
    // Ends the thread before the next pass, because its lambda refers to this pass's packet count.
    machines.Finish();
  }
  bool workerResult = false;
  CWorker machines([&] {
    // The loop above has left five packets, so the sixth is the one the worker sends.
    while (m_center.Packets().size() == 5)
      Sleep(5);
    const CControlSequencerCommandPacket packet = m_center.Packets().back();
    packet.LastCall()(Receipt(packet, true));
  });
  OnWorker([&] { workerResult = m_mcc->send_remove(); });
  machines.Finish();
  EXPECT_TRUE(workerResult);
  // The loop sends four candidate commands and one mode command, but only three candidate_done
  // calls precede mode_ended: one command completes without telling the center. The last entry
  // belongs to the worker's remove.
  EXPECT_EQ(m_center.Calls(), (std::vector<std::wstring>{L"candidate_done 3", L"candidate_done 4",
                                                         L"candidate_done 6", L"mode_ended 3",
                                                         L"candidate_done 3"}));
}

TEST_F(MeasureCourseControlTest, TheMainThreadGivesUpOnAMissingReceiptAfterFiveSeconds) {
  m_mcc->register_command_center(m_center);
  const ULONGLONG start = GetTickCount64();
  // The result is true although no receipt came. False is kept for a wait that a quit message has
  // ended.
  EXPECT_TRUE(m_mcc->send_remove());
  EXPECT_GE(GetTickCount64() - start, 5000u);

  std::vector<std::wstring> texts;
  for (const auto& line : m_output.Lines())
    texts.push_back(std::get<2>(line));
  // A heading, one line for each pending command with its tag and name, and the closing line.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], L"CMCC::wait_for_command_completion() misses TSOs:\n");
  EXPECT_EQ(texts[1], L"  0  RemoveCandidate  ( 0)\n");
  // The decimals of the elapsed time vary from run to run, so only the text before and after them
  // is compared.
  EXPECT_EQ(texts[2].rfind(L"giving up after 5.", 0), 0u) << texts[2];
  EXPECT_EQ(texts[2].substr(texts[2].size() - 10), L" seconds.\n");

  // The command stays pending until its receipt comes.
  const CControlSequencerCommandPacket packet = m_center.Packets().back();
  packet.LastCall()(Receipt(packet, true));
  EXPECT_TRUE(m_mcc->wait_for_command_completion());
}

TEST_F(MeasureCourseControlTest, ALateReceiptIsReportedAsAllProcessed) {
  m_mcc->register_command_center(m_center);
  CWorker machines([&] {
    while (m_center.Packets().empty())
      Sleep(5);
    // 800 milliseconds lie between the report at half a second and the giving up at five seconds,
    // with room on both sides for a slow machine.
    Sleep(800);
    const CControlSequencerCommandPacket packet = m_center.Packets().back();
    packet.LastCall()(Receipt(packet, true));
  });
  EXPECT_TRUE(m_mcc->send_abort());
  machines.Finish();
  const auto lines = m_output.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The receipt came after the report (half a second) and before giving up;
  // how much later depends on the machine's load.
  const std::wstring& last = std::get<2>(lines[2]);
  const std::wstring prefix = L"...all processed, had to wait ";
  ASSERT_EQ(last.rfind(prefix, 0), 0u) << last;
  // _wtof stops at the first character that is not part of the number, so the rest of the line
  // does no harm.
  const double waited = _wtof(last.c_str() + prefix.size());
  EXPECT_GE(waited, 0.5) << last;
  EXPECT_LT(waited, 5.0) << last;
}

TEST_F(MeasureCourseControlTest, FunctionsRunOnTheMainThreadAndTheirFailuresReachTheCaller) {
  // An empty function is reported to the caller as an exception, the same one that calling it
  // directly would raise.
  EXPECT_THROW(m_mcc->send_main_thread(std::function<void()>()), std::bad_function_call);

  DWORD ranOn = 0;
  m_mcc->send_main_thread([&] { ranOn = GetCurrentThreadId(); });
  EXPECT_EQ(ranOn, GetCurrentThreadId());

  bool caught = false;
  OnWorker([&] {
    m_mcc->send_main_thread([&] { ranOn = GetCurrentThreadId(); });
    try {
      // Thrown on the main thread but caught on the worker: the exception has to be carried over
      // to the waiting caller and must not escape into the message loop.
      m_mcc->send_main_thread([] { throw std::runtime_error("no"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
  });
  EXPECT_EQ(ranOn, GetCurrentThreadId());
  EXPECT_TRUE(caught);
}

TEST_F(MeasureCourseControlTest, StateMachineCommandsWithoutACenterAreReportedAndNotKept) {
  // The post returns true even without a center, so the output is the only sign that the command
  // was dropped.
  EXPECT_TRUE(m_mcc->post_cut_mark(1));
  EXPECT_TRUE(m_mcc->send_remove());  // nothing pending: returns at once
  EXPECT_EQ(m_output.Count(L"CMCC::schedule_command(): no command center module found!\n"), 2u);
}

TEST(MeasureCourseControl, TheSingletonRunsItsCommandThread) {
  CMCC& control = CMCC::object();
  EXPECT_EQ(&control, &CMCC::object());
  // Starting a control that already runs succeeds and changes nothing visible: no sender is
  // waiting and all four permission bits are set.
  EXPECT_TRUE(control.start());  // runs already
  EXPECT_EQ(control.depth(), -1);
  EXPECT_EQ(control.permissions(), std::bitset<4>(15));
  EXPECT_NE(FindWindowW(nullptr, L"CMCCDummyWindow"), nullptr);
}

// A quit message ends the main thread's waits (and is kept for its own
// loop); the raised depth stays until the control is stopped.
TEST_F(MeasureCourseControlTest, AQuitMessageEndsTheMainThreadsWaits) {
  // Puts the quit on the main thread's own queue. With no center registered, nothing else could
  // end the send that follows.
  PostQuitMessage(3);
  EXPECT_EQ(m_mcc->send_command(Record(CMCC::mcc_get_result, 1)), 0);
  EXPECT_EQ(m_mcc->depth(), 0);
  MSG msg;
  // The wait has to leave the quit message, with its exit code, in the queue. It is removed here
  // so that it cannot end later waits in this test or the next one.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);

  m_mcc->register_command_center(m_center);
  m_mcc->post_cut_mark(2);  // stays pending: no receipt comes
  PostQuitMessage(4);
  EXPECT_FALSE(m_mcc->wait_for_command_completion());
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4u);

  // Stopping resets the depth that the interrupted send left at 0.
  EXPECT_TRUE(m_mcc->stop());
  EXPECT_EQ(m_mcc->depth(), -1);
  const CControlSequencerCommandPacket packet = m_center.Packets().back();
  packet.LastCall()(Receipt(packet, true));
}

// A slow center keeps the sender waiting: after five seconds it says so on
// the communication channel and goes on waiting for the answer.
TEST_F(MeasureCourseControlTest, ASlowAnswerIsReportedAndStillAwaited) {
  m_mcc->register_command_center(m_center);
  UseGate();
  std::thread opener([&] {
    // Longer than the five seconds after which the wait is reported, but shorter than the ten
    // seconds the gate wait allows, so the answer really comes from the opened gate.
    Sleep(5600);
    SetEvent(m_gate);
  });
  EXPECT_EQ(m_mcc->send_command(Record(CMCC::mcc_build_report, 2)), 2 * 10 + 10);
  opener.join();
  // Exactly one line: the report is not repeated in the short time left until the answer.
  EXPECT_EQ(m_output.Lines().size(), 1u);
  EXPECT_TRUE(m_output.Has(PrWin::Communication, PrWin::Plain, L"CMCC::wait_for_result(): timed out, still waiting\n"));
  EXPECT_EQ(m_mcc->depth(), -1);
}
