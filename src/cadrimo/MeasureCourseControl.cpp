#include "cadrimo/MeasureCourseControl.h"

#include <framework/FrameworkCore.h>

#include <fannulo/fannulo.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include "cadrimo/CommandCenterInterface.h"
#include "cadrimo/SequencerCommandServer.h"

namespace {

constexpr DWORD kAnswerTimeOutMs = 5000;
constexpr ULONGLONG kReportAfterMs = 500;
constexpr ULONGLONG kGiveUpAfterMs = 5000;

}  // namespace

// ---------------------------------------------------------------------------
// Construction

// The mutex is made before the control, so it outlives it at process exit.
CMCC& CMCC::object() {
  static std::recursive_mutex lock;
  static CMCC control(lock);
  return control;
}

// The dummy window belongs to the creating thread: that is the thread
// send_main_thread runs functions on.
CMCC::CMCC(std::recursive_mutex& lock)
    : m_verbose(false),
      m_commandEvent(FALSE, FALSE),
      m_commandCenter(nullptr),
      m_lock(lock),
      m_depth(-1),
      m_commandPool(new CSequencerCommandPool),
      m_permissions(15),
      m_creatorThreadId(GetCurrentThreadId()) {
  create_dummy_window();
  start();
}

CMCC::~CMCC() {
  stop();
  delete m_commandPool;
  m_commandPool = nullptr;
  destroy_dummy_window();
}

bool CMCC::start() { return Launch(L"Measure Course Control"); }

// The control stays usable: start launches the thread again.
bool CMCC::stop() {
  const bool ended = Terminate();
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_commandQueue.clear();
  m_depth = -1;
  return ended;
}

bool CMCC::verbose(bool on) {
  const bool previous = m_verbose;
  m_verbose = on;
  return previous;
}

int CMCC::depth() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_depth;
}

CCommandCenterInterface* CMCC::register_command_center(CCommandCenterInterface& center) {
  CCommandCenterInterface* previous = m_commandCenter;
  m_commandCenter = &center;
  return previous;
}

bool CMCC::inserted() { return m_commandCenter ? m_commandCenter->inserted() : false; }

std::uint32_t CMCC::status() { return m_commandCenter ? m_commandCenter->status(0) : 0; }

const wchar_t* CMCC::command(mcc_code_t code) {
  static const wchar_t* const texts[] = {
      L"None",          L"Insert",          L"Remove",          L"Mode",
      L"Start Measure", L"Stop Measure",    L"Status",          L"Reset",
      L"Serial",        L"Time Stamp",      L"Build Report",    L"Obsolete",
      L"Text",          L"Ratio/Diff Test", L"Shift Operation", L"Get Result",
      L"Cancel Measure", L"Mile stone",     L"Test Procedure",  L"Test Stand",
      L"Set Info",      L"Cut Mark",        L"External Command", L"Operator Remove",
      L"Get Severity",  L"Set External Error", L"End of Test",  L"Retype"};
  const int index = static_cast<int>(code);
  if (index < 0 || index >= static_cast<int>(sizeof(texts) / sizeof(texts[0])))
    return L"Invalid";
  return texts[index];
}

// The main thread is the application's; without an application object it
// is the thread that created the control.
bool CMCC::main_thread() const {
  CWinApp* app = AfxGetApp();
  const DWORD mainId = app ? app->m_nThreadID : m_creatorThreadId;
  return GetCurrentThreadId() == mainId;
}

// ---------------------------------------------------------------------------
// The command queue

// Category 3 always passes; an unknown category is the caller's error.
bool CMCC::accept(sender_category_t sender) const {
  const int category = static_cast<int>(sender);
  if (category == sender_always)
    return true;
  if (category < 0 || category > 3)
    throw std::out_of_range("invalid bitset position");
  return m_permissions.test(static_cast<size_t>(category));
}

bool CMCC::post_command(const command_queue_element& element) {
  if (!accept(element.sender))
    return false;
  post_command(element, false);
  return true;
}

int CMCC::send_command(const command_queue_element& element) {
  if (!accept(element.sender))
    return 0;
  std::shared_ptr<answer_slot> answer = post_command(element, true);
  return main_thread() ? wait_for_result_mt(*answer) : wait_for_result_wt(*answer);
}

// A waiting sender gets an answer slot of its own, which the command thread
// fills and signals when its record has been executed. (Answering through
// the depth alone would hand a sender the answer of another sender's
// record whenever two of them wait at once.) The depth still counts the
// waiting senders and tells a send that comes while another one waits.
std::shared_ptr<CMCC::answer_slot> CMCC::post_command(const command_queue_element& element,
                                                      bool senderWaits) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  std::shared_ptr<answer_slot> answer;
  if (senderWaits) {
    ++m_depth;
    answer = std::make_shared<answer_slot>();
    if (m_depth > 0) {
      CString message = CString(L"CMCC::post_command(): recursive call to MCC, command '") +
                        command(element.code) + L"'\n";
      PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s", message);
    }
  }
  m_commandQueue.push_back({element, senderWaits, answer});
  m_commandEvent.SetEvent();
  return answer;
}

// One record per call, oldest first. The center runs outside the lock, so
// that any thread may queue meanwhile. Without a center the record stays
// queued for a later wake-up.
bool CMCC::process_command() {
  std::unique_lock<std::recursive_mutex> guard(m_lock);
  if (m_commandQueue.empty())
    return false;
  if (!m_commandCenter) {
    guard.unlock();
    PrWin::Output(PrWin::General, PrWin::Error, L"CMCC::process_command(): no command center module found!\n");
    return false;
  }
  queued_command record = m_commandQueue.front();
  m_commandQueue.pop_front();
  const bool more = !m_commandQueue.empty();
  CCommandCenterInterface* center = m_commandCenter;
  guard.unlock();

  const int answer = center->execute(record.element);
  if (record.sender_waits && record.answer) {
    guard.lock();
    record.answer->result = answer;
    record.answer->done.SetEvent();
  }
  return more;
}

unsigned int CMCC::Thread() {
  const HANDLE handles[3] = {PleaseExitEvent().m_hObject, m_inputDataEvent.m_hObject, m_commandEvent.m_hObject};
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(3, handles, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0 + 1)
      continue;
    if (woken == WAIT_OBJECT_0 + 2) {
      while (process_command()) {
      }
      continue;
    }
    return 0;  // the exit event, or a wait that failed
  }
}

int CMCC::take_result(answer_slot& answer) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (m_depth >= 0)
    --m_depth;
  return answer.result;
}

// The user interface stays alive while the main thread waits: every window
// message wakes the wait and is dispatched.
int CMCC::wait_for_result_mt(answer_slot& answer) {
  const HANDLE done = answer.done.m_hObject;
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &done, FALSE, kAnswerTimeOutMs, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0)
      return take_result(answer);
    if (woken == WAIT_OBJECT_0 + 1) {
      // A quit message goes back to the thread's own loop and ends the wait.
      if (!AfxPumpWaitingMessages())
        return 0;
      continue;
    }
    if (woken == WAIT_TIMEOUT) {
      PrWin::Output(PrWin::Communication, PrWin::Plain, L"CMCC::wait_for_result(): timed out, still waiting\n");
      continue;
    }
    return 0;
  }
}

// The exit event is shared with the command thread and resets itself: a
// waiter that takes it sets it again, so that the command thread still ends.
int CMCC::wait_for_result_wt(answer_slot& answer) {
  const HANDLE handles[3] = {PleaseExitEvent().m_hObject, m_inputDataEvent.m_hObject, answer.done.m_hObject};
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(3, handles, FALSE, kAnswerTimeOutMs);
    if (woken == WAIT_OBJECT_0) {
      PleaseExitEvent().SetEvent();
      return 0;
    }
    if (woken == WAIT_OBJECT_0 + 1)
      return 0;
    if (woken == WAIT_OBJECT_0 + 2)
      return take_result(answer);
    if (woken == WAIT_TIMEOUT) {
      PrWin::Output(PrWin::Communication, PrWin::Plain, L"CMCC::wait_for_result(): timed out, still waiting\n");
      continue;
    }
    return 0;
  }
}

// ---------------------------------------------------------------------------
// State-machine commands

CMCC::callback_t CMCC::bound(tso_handler_t handler) {
  return [this, handler](const CSimpleDataPacket& packet) { (this->*handler)(packet); };
}

// The pool's id becomes the command's tag, by which the receipts find it.
// Without a center nothing can run the command: it is reported and not kept
// pending, so that no one waits for it.
void CMCC::schedule_command(CControlSequencerCommand command, const callback_t& final, const callback_t& first) {
  if (!m_commandCenter) {
    PrWin::Output(PrWin::General, PrWin::Error, L"CMCC::schedule_command(): no command center module found!\n");
    return;
  }
  command.Tag() = m_commandPool->insert(command);
  CControlSequencerCommandPacket packet(command, first, final);
  m_commandCenter->schedule(packet);
  log_tso(command.Tag(), L"TSO sent", command);
}

bool CMCC::post_begin_start_measure(int number) {
  schedule_command(CControlSequencerCommand(CMeasureMachine::StartAcousticMeasurement, number, -1),
                   bound(&CMCC::tso_final_measure_start_stop), bound(&CMCC::tso_first_measure_start_stop));
  return true;
}

bool CMCC::post_begin_stop_measure(int number) {
  schedule_command(CControlSequencerCommand(CMeasureMachine::StopAcousticMeasurement, number, -1),
                   bound(&CMCC::tso_final_measure_start_stop), nullptr);
  return true;
}

bool CMCC::post_begin_cancel_measure(int number) {
  schedule_command(CControlSequencerCommand(CMeasureMachine::CancelMeasurement, number, -1),
                   bound(&CMCC::tso_final_measure_start_stop), nullptr);
  return true;
}

bool CMCC::post_begin_manual_start_measure(int number) {
  schedule_command(CControlSequencerCommand(CMeasureMachine::ManualStartMeasurement, number, -1),
                   bound(&CMCC::tso_final_measure_start_stop), bound(&CMCC::tso_first_measure_start_stop));
  return true;
}

bool CMCC::post_begin_manual_stop_measure(int number) {
  schedule_command(CControlSequencerCommand(CMeasureMachine::ManualStopMeasurement, number, -1),
                   bound(&CMCC::tso_final_measure_start_stop), nullptr);
  return true;
}

bool CMCC::post_begin_manual_cancel_measure(int number) {
  schedule_command(CControlSequencerCommand(CMeasureMachine::ManualCancelMeasurement, number, -1),
                   bound(&CMCC::tso_final_measure_start_stop), nullptr);
  return true;
}

bool CMCC::post_begin_mode(int mode) {
  send_event(Tobrekk::init_begin_mode, _variant_t(mode));
  schedule_command(CControlSequencerCommand(CModeMachine::BeginMode, mode, -1), bound(&CMCC::tso_final_change_mode),
                   bound(&CMCC::tso_first_change_mode));
  return true;
}

bool CMCC::send_end_mode(int mode) {
  schedule_command(CControlSequencerCommand(CModeMachine::EndMode, mode, -1), bound(&CMCC::tso_final_change_mode),
                   nullptr);
  return wait_for_command_completion();
}

bool CMCC::post_insert(const CString& serial) {
  CControlSequencerCommand command(CCandidateMachine::InsertCandidate, 2, -1);
  command.StrArg() = serial;
  schedule_command(command, bound(&CMCC::tso_final_insert_remove), bound(&CMCC::tso_first_insert_remove));
  return true;
}

bool CMCC::send_remove() {
  schedule_command(CControlSequencerCommand(CCandidateMachine::RemoveCandidate, 0, -1),
                   bound(&CMCC::tso_final_insert_remove), nullptr);
  return wait_for_command_completion();
}

bool CMCC::send_abort() {
  schedule_command(CControlSequencerCommand(CCandidateMachine::AbortCandidate, 0, -1),
                   bound(&CMCC::tso_final_insert_remove), nullptr);
  return wait_for_command_completion();
}

bool CMCC::send_end_of_test() {
  schedule_command(CControlSequencerCommand(CCandidateMachine::EndOfTest, 0, -1),
                   bound(&CMCC::tso_final_insert_remove), nullptr);
  return wait_for_command_completion();
}

bool CMCC::send_milestone(std::uint32_t number) {
  schedule_command(CControlSequencerCommand(CCandidateMachine::Milestone, static_cast<long>(number), -1),
                   bound(&CMCC::tso_final_milestone), nullptr);
  return wait_for_command_completion();
}

bool CMCC::post_reset_milestone() {
  schedule_command(CControlSequencerCommand(CCandidateMachine::Reset, 0, -1), bound(&CMCC::tso_final_milestone),
                   nullptr);
  send_event(Tobrekk::begin_milestone, _variant_t(0));
  return true;
}

bool CMCC::post_cut_mark(int number) {
  schedule_command(CControlSequencerCommand(CFlowControlMachine::CutMark, number, -1), bound(&CMCC::tso_final_mark),
                   nullptr);
  return true;
}

bool CMCC::post_pause_mark(int number) {
  schedule_command(CControlSequencerCommand(CFlowControlMachine::PauseMark, number, -1),
                   bound(&CMCC::tso_final_mark), nullptr);
  return true;
}

bool CMCC::post_play_mark(int number) {
  schedule_command(CControlSequencerCommand(CFlowControlMachine::PlayMark, number, -1), bound(&CMCC::tso_final_mark),
                   nullptr);
  return true;
}

bool CMCC::post_aux_command(const CControlSequencerCommand& command) {
  schedule_command(command, bound(&CMCC::tso_final_aux_command), bound(&CMCC::tso_first_aux_command));
  return true;
}

// ---------------------------------------------------------------------------
// Callbacks of the state machines' receipts

// The pool keeps the command as it was before its tag was known; the copies
// handed on carry the receipt's tag.
CControlSequencerCommand CMCC::first_sight(const CSimpleDataPacket& packet) {
  const CSCReceipt receipt(packet);
  CControlSequencerCommand command = m_commandPool->find(receipt.Tag());
  command.Tag() = receipt.Tag();
  log_tso(receipt.Tag(), L"first sight", command);
  return command;
}

// A receipt without a last thread tells a cancelled command.
CControlSequencerCommand CMCC::final_call(const CSimpleDataPacket& packet, bool& completed) {
  const CSCReceipt receipt(packet);
  CControlSequencerCommand command = m_commandPool->remove(receipt.Tag());
  command.Tag() = receipt.Tag();
  completed = receipt.LastThread() != -1;
  return command;
}

void CMCC::send_event(Tobrekk::sequencer_events_t event, const _variant_t& value) {
  send_main_thread([event, value] { CSequencerCommandServer::Server().Message(event, value); });
}

void CMCC::tso_first_measure_start_stop(const CSimpleDataPacket& packet) {
  const CControlSequencerCommand command = first_sight(packet);
  if (command.Command() != CMeasureMachine::StartAcousticMeasurement)
    return;
  send_event(Tobrekk::begin_measurement, _variant_t(static_cast<int>(command.NumArg())));
  if (m_commandCenter)
    m_commandCenter->measure_started();
}

void CMCC::tso_final_measure_start_stop(const CSimpleDataPacket& packet) {
  bool completed = false;
  const CControlSequencerCommand command = final_call(packet, completed);
  log_tso(command.Tag(), completed ? L"final callback" : L"cancelled callback", command);
  if (!completed)
    return;
  const int state = static_cast<int>(CMeasureMachine::State(command.Command()));
  const int number = static_cast<int>(command.NumArg());
  if (state == CMeasureMachine::off)
    send_event(Tobrekk::end_measurement, _variant_t(number));
  else if (state == CMeasureMachine::cancel)
    send_event(Tobrekk::cancel_measurement, _variant_t(number));
  if (m_commandCenter)
    m_commandCenter->measure_done(state, number);
}

void CMCC::tso_first_change_mode(const CSimpleDataPacket& packet) {
  const CControlSequencerCommand command = first_sight(packet);
  if (command.Command() == CModeMachine::BeginMode)
    send_event(Tobrekk::begin_mode, _variant_t(static_cast<long>(command.NumArg()), VT_I4));
}

void CMCC::tso_final_change_mode(const CSimpleDataPacket& packet) {
  bool completed = false;
  const CControlSequencerCommand command = final_call(packet, completed);
  if (!completed)
    return;
  log_tso(command.Tag(), L"final callback", command);
  const int mode = static_cast<int>(command.NumArg());
  if (command.Command() == CModeMachine::BeginMode) {
    if (m_commandCenter)
      m_commandCenter->mode_begun(mode);
  } else if (command.Command() == CModeMachine::EndMode) {
    send_event(Tobrekk::end_mode, _variant_t(mode));
    if (m_commandCenter)
      m_commandCenter->mode_ended(mode);
  }
}

void CMCC::tso_first_insert_remove(const CSimpleDataPacket& packet) {
  const CControlSequencerCommand command = first_sight(packet);
  if (command.Command() == CCandidateMachine::InsertCandidate)
    send_event(Tobrekk::insert_candidate, _variant_t(command.StrArg().GetString()));
}

void CMCC::tso_final_insert_remove(const CSimpleDataPacket& packet) {
  bool completed = false;
  const CControlSequencerCommand command = final_call(packet, completed);
  log_tso(command.Tag(), completed ? L"final callback" : L"cancelled callback", command);
  if (m_commandCenter)
    m_commandCenter->candidate_done(completed ? static_cast<int>(CCandidateMachine::State(command.Command())) : 0);
}

void CMCC::tso_final_milestone(const CSimpleDataPacket& packet) {
  bool completed = false;
  const CControlSequencerCommand command = final_call(packet, completed);
  log_tso(command.Tag(), completed ? L"final callback" : L"cancelled callback", command);
}

void CMCC::tso_final_mark(const CSimpleDataPacket& packet) {
  bool completed = false;
  const CControlSequencerCommand command = final_call(packet, completed);
  log_tso(command.Tag(), completed ? L"final callback" : L"cancelled callback", command);
}

void CMCC::tso_first_aux_command(const CSimpleDataPacket& packet) {
  const CControlSequencerCommand command = first_sight(packet);
  if (m_commandCenter)
    m_commandCenter->aux_first_sight(command);
}

void CMCC::tso_final_aux_command(const CSimpleDataPacket& packet) {
  bool completed = false;
  const CControlSequencerCommand command = final_call(packet, completed);
  log_tso(command.Tag(), completed ? L"final callback" : L"cancelled callback", command);
  if (completed && m_commandCenter)
    m_commandCenter->aux_done(command);
}

// ---------------------------------------------------------------------------
// The main thread and the completion waits

// From another thread the function runs on the control's thread through a
// sent message while the caller blocks. An exception of the function cannot
// travel through the window procedure: it is caught there and raised again
// on the caller's thread.
void CMCC::send_main_thread(std::function<void()> function) {
  if (!function)
    throw std::bad_function_call();
  if (main_thread()) {
    function();
    return;
  }
  std::exception_ptr failure;
  std::function<void()> guarded = [&function, &failure] {
    try {
      function();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  run_on_dummy_window(guarded);
  if (failure)
    std::rethrow_exception(failure);
}

bool CMCC::wait_for_command_completion() {
  return main_thread() ? wait_for_command_completion_mt() : wait_for_command_completion_wt();
}

// Polls the pool without sleeping and keeps the user interface alive; gives
// up after five seconds with the commands still pending.
bool CMCC::wait_for_command_completion_mt() {
  if (m_commandPool->empty())
    return true;
  const ULONGLONG start = GetTickCount64();
  bool reported = false;
  for (;;) {
    if (!AfxPumpWaitingMessages())
      return false;
    const ULONGLONG elapsed = GetTickCount64() - start;
    if (m_commandPool->empty()) {
      if (reported)
        PrWin::Output(PrWin::Configuration, PrWin::Plain, L"...all processed, had to wait %5.3f seconds.\n",
                      static_cast<double>(static_cast<float>(elapsed) * 0.001f));
      return true;
    }
    if (elapsed > kReportAfterMs && !reported) {
      report_missing_tso();
      reported = true;
    }
    if (elapsed > kGiveUpAfterMs) {
      PrWin::Output(PrWin::Configuration, PrWin::Plain, L"giving up after %5.3f seconds.\n",
                    static_cast<double>(static_cast<float>(elapsed) * 0.001f));
      return true;
    }
  }
}

// A worker never gives up; every five seconds it says that it still waits.
bool CMCC::wait_for_command_completion_wt() {
  const ULONGLONG start = GetTickCount64();
  ULONGLONG nextTimeOut = kGiveUpAfterMs;
  bool reported = false;
  for (;;) {
    const ULONGLONG elapsed = GetTickCount64() - start;
    if (m_commandPool->empty()) {
      if (reported && elapsed <= kGiveUpAfterMs)
        PrWin::Output(PrWin::Configuration, PrWin::Plain, L"...all processed, had to wait %5.3f seconds.\n",
                      static_cast<double>(static_cast<float>(elapsed) * 0.001f));
      return true;
    }
    if (elapsed > kReportAfterMs && !reported) {
      report_missing_tso();
      reported = true;
    }
    if (elapsed >= nextTimeOut) {
      CString text;
      text.Format(L"timed out after %5.3f seconds, still waiting\n",
                  static_cast<double>(static_cast<float>(elapsed) * 0.001f));
      report_time_out(text);
      nextTimeOut += kGiveUpAfterMs;
    }
  }
}

// ---------------------------------------------------------------------------
// Traces

void CMCC::log(const wchar_t* text) const {
  if (m_verbose)
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s", text);
}

void CMCC::log_tso(std::int64_t tag, const wchar_t* text, const CControlSequencerCommand& command) const {
  if (!m_verbose)
    return;
  CString line;
  line.Format(L" id %I64d -- %s: %s [%d, '%s']\n", static_cast<__int64>(tag), text, command.Command(),
              static_cast<int>(command.NumArg()), command.StrArg());
  PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s", line);
}

void CMCC::report_time_out(const wchar_t* text) const {
  PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s", text);
}

void CMCC::report_missing_tso() const {
  m_commandPool->trace_out();
  PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s",
                m_verbose ? L"wait_for_command_completion() is waiting for TSOs:\n"
                          : L"CMCC::wait_for_command_completion() misses TSOs:\n");
  m_commandPool->prwin_out();
}
