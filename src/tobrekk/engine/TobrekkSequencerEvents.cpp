// The sequencer's side of a test run: the events, one evaluation and its
// learning, the promotion of finished tracks, new and removed candidates,
// the crash prevention, and the history files.
#include "tobrekk/engine/TobrekkSequencer.h"

#include <cadrimo/CommandNames.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <yrvenne/CentralMessageService.h>

#include <memory>

#include "tobrekk/engine/BigData.h"
#include "tobrekk/engine/TobrekkSequencerHistory.h"

namespace {

// The variant as the type; a failed conversion reaches the sender.
_variant_t Converted(const _variant_t& value, VARTYPE type) {
  // The result goes into a variant of its own, so the source keeps its type and a string made for
  // VT_BSTR is freed by the destructor.
  _variant_t converted;
  const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT*>(static_cast<const VARIANT*>(&value)), 0, type);
  if (FAILED(result))
    throw _com_error(result);
  return converted;
}

// Text is accepted too: "3" becomes mode 3, while text that is no number throws before the caller
// has changed anything.
int ModeOf(const _variant_t& value) { return Converted(value, VT_I4).lVal; }

}  // namespace

// ---- traces

void CTobrekkSequencer::Trace(const wchar_t* format) const {
  // Verbosity has to be exactly 2; higher values print nothing here. The text is used as a format,
  // so a literal percent sign must be doubled.
  if (Verbosity() == 2)
    PrWin::Output(PrWin::Configuration, PrWin::Plain, format);
}

// The format must hold one string placeholder, which receives the name of the mode.
void CTobrekkSequencer::TraceMode(const wchar_t* format, int mode) const {
  if (Verbosity() == 2)
    PrWin::Output(PrWin::Configuration, PrWin::Plain, format, m_params.ModeName(mode));
}

// ---- what the sequencer tells others

void CTobrekkSequencer::SendCommand(const wchar_t* command, std::uint32_t code) {
  // Without a dispatcher the command is dropped silently.
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->ProcessCommand(command, code);
}

// The codes sent from the event handling are 1 for a new candidate, 3 after the main store has
// learned, 2 when learning has ended and 5 after a virtual mode that begin_mode had added. Without
// a learn file module nothing is sent.
void CTobrekkSequencer::LearnFileCommand(int code) {
  if (m_learnFileModule)
    m_learnFileModule->OnUserIfCommand(code);
}

// Learning ended at a milestone or at the candidate's removal.
void CTobrekkSequencer::LearnEndedCommand() {
  if (m_learnFileModule && m_learnStore.IsEnabled())
    m_learnFileModule->OnUserIfCommand(2);
}

// The second argument is not a mode for every event: insert_candidate passes -1, remove_candidate
// passes 1 when it evaluated and 0 when it did not.
void CTobrekkSequencer::SignalBigData(Tobrekk::sequencer_events_t event, int mode) {
  if (m_bigDataModule)
    m_bigDataModule->signal(event, mode);
}

DWORD CTobrekkSequencer::TickCount() const { return GetTickCount(); }

bool CTobrekkSequencer::PostMeasureCourseCommand(const CMCC::command_queue_element& element) {
  return CMCC::object().post_command(element);
}

// ---- the events

CTobrekkSequencer::mode_state_t* CTobrekkSequencer::get_mode_state(int mode) {
  // Looks the mode up without adding it; callers must handle null, and they then skip their state
  // change. The pointer leads into the shop's own map, so writing through it changes the stored
  // state, and it must not be kept across calls that can alter the map.
  auto& states = m_resultShop.ModeStateMap();
  const auto entry = states.find(mode);
  if (entry == states.end()) {
    PrWin::Output(PrWin::Detail, PrWin::Plain, L"CTobrekkSequencer::get_mode_state(): unknown mode %d\n", mode);
    return nullptr;
  }
  return &*entry;
}

// The value is this call's own copy; its destruction clears it on every
// path, a conversion error thrown to the sender included.
void CTobrekkSequencer::OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) {
  using namespace Tobrekk;
  // Cases that read the value convert or check it before they change any state, so a bad value
  // throws with the sequencer still as it was.
  switch (event) {
    case evaluate:
      // A plain re-evaluation in the order EvaluateMode uses: derived values, then limits, then
      // the evaluation that needs both. History and learning are not touched.
      m_instruments.RunPasses();
      m_limitShop.GenerateLimits();
      m_evalShop.Evaluate();
      break;
    case error_added:
      OnErrorAdded(Converted(value, VT_I4).lVal);
      break;
    case reserved:
      break;
    case end_ratiotest: {
      const int mode = ModeOf(value);
      // Promoting comes before evaluating, so the evaluation already works on the tracks this
      // event has finished. The other ending events keep the same order.
      Promote(mode, end_ratiotest);
      EvaluateAndLearn(mode, end_ratiotest);
      TraceMode(L"CTobrekkSequencer::end_ratiotest '%s'\n", mode);
      break;
    }
    case end_shiftlane: {
      // Three ints: the mode, the physical modes before and after.
      if (value.vt != (VT_BYREF | VT_I4) || !value.plVal)
        throw _com_error(DISP_E_TYPEMISMATCH);
      // The type check proves a pointer to one long; that three of them follow is the sender's
      // duty.
      const LONG* modes = value.plVal;
      // The state is looked up after the evaluation, because a pointer taken before it might no
      // longer be good.
      EvaluateAndLearn(modes[0], end_shiftlane);
      if (mode_state_t* state = get_mode_state(modes[0]))
        state->second = state_measured;
      if (Verbosity() == 2)
        PrWin::Output(PrWin::Configuration, PrWin::Plain, L"CTobrekkSequencer::end_shiftlane in '%s' ('%s'->'%s')\n",
                      m_params.ModeName(modes[0]), m_params.PhysModeName(modes[1]), m_params.PhysModeName(modes[2]));
      break;
    }
    case begin_measurement: {
      const int mode = ModeOf(value);
      // Also overwrites state_cancelled, so a mode whose measurement was cancelled can be measured
      // again and is then evaluated at its end.
      if (mode_state_t* state = get_mode_state(mode))
        state->second = state_measuring;
      // Errors and values of an earlier measurement in this mode go, so a repeat does not mix with
      // them.
      DeleteMeasurement(mode);
      TraceMode(L"CTobrekkSequencer::begin_measurement '%s'\n", mode);
      break;
    }
    case end_measurement: {
      const int mode = ModeOf(value);
      // A cancelled measurement is not evaluated.
      if (mode_state_t* state = get_mode_state(mode); state && state->second != state_cancelled) {
        Promote(mode, end_measurement);
        EvaluateAndLearn(mode, end_measurement);
        // The evaluation may have touched the map: looked up again.
        if (mode_state_t* again = get_mode_state(mode))
          again->second = state_measured;
      }
      TraceMode(L"CTobrekkSequencer::end_measurement '%s'\n", mode);
      break;
    }
    case cancel_measurement: {
      const int mode = ModeOf(value);
      // Only a running measurement can be cancelled; a mode already in state_measured keeps its
      // results. The cancelled state makes end_measurement skip the evaluation and end_mode delete
      // the data.
      if (mode_state_t* state = get_mode_state(mode); state && state->second == state_measuring)
        state->second = state_cancelled;
      TraceMode(L"CTobrekkSequencer::cancel_measurement '%s'\n", mode);
      break;
    }
    case begin_mode: {
      const int mode = ModeOf(value);
      if (m_params.IsVirtualMode(mode)) {
        auto& states = m_resultShop.ModeStateMap();
        // emplace leaves an existing entry alone and reports false. Beginning the same virtual
        // mode a second time therefore clears the flag, and end_mode sends no code 5.
        m_addedVirtualMode = states.emplace(mode, state_not_measured).second;
      }
      // Remembered beyond end_mode, because milestones and the candidate's removal evaluate the
      // mode that began last.
      m_currentMode = mode;
      if (mode_state_t* state = get_mode_state(mode))
        state->second = state_mode_begun;
      SignalBigData(begin_mode, mode);
      TraceMode(L"CTobrekkSequencer::begin_mode '%s'\n", mode);
      break;
    }
    case end_mode: {
      const int mode = ModeOf(value);
      if (mode_state_t* state = get_mode_state(mode)) {
        // A copy, so the check and the test after it see the state as it was, even if the check
        // changes the map.
        const mode_state_t entry = *state;
        CheckRequestedMeasuredModes(entry);
        if (entry.second == state_cancelled)
          DeleteMeasurement(mode);
      }
      SignalBigData(end_mode, mode);
      Promote(mode, end_mode);
      EvaluateAndLearn(mode, end_mode);
      if (m_addedVirtualMode) {
        // Sent after the last learning of the mode.
        LearnFileCommand(5);
        m_addedVirtualMode = false;
      }
      TraceMode(L"CTobrekkSequencer::end_mode '%s'\n", mode);
      break;
    }
    case purge_results:
      m_resultShop.Purge();
      m_resultShop.SetIgnoreNotEval(false);
      break;
    case begin_manual_insert:
      m_manualInsertion = true;
      // The switch is inverted: a setting of 0 makes the shop ignore what was not evaluated, any
      // other value keeps it in view.
      m_resultShop.SetIgnoreNotEval(m_settings.Param(CSequencerSettings::check_manual_candidates) == 0);
      break;
    case end_manual_insert:
      m_manualInsertion = false;
      m_resultShop.SetIgnoreNotEval(false);
      break;
    // Qualified because the member function of the same name hides the event inside this class;
    // the same goes for remove_candidate.
    case Tobrekk::insert_candidate:
      // The conversion is still made for its error: a value that cannot become text throws before
      // the new candidate is set up.
      Converted(value, VT_BSTR);  // the candidate's text, not used
      insert_candidate();
      break;
    case Tobrekk::remove_candidate:
      remove_candidate(true);
      break;
    case remove_candidate_unevaluated:
      remove_candidate(false);
      break;
    case begin_milestone:
      Converted(value, VT_I4);  // not used
      // Runs as if the candidate were removed, so history averaging at removal and the check for
      // missing results take place here too. The candidate stays inserted and the current mode
      // stays set. With no mode begun nothing is evaluated, but the end of learning is still
      // reported.
      Promote(m_currentMode, Tobrekk::remove_candidate);
      EvaluateAndLearn(m_currentMode, Tobrekk::remove_candidate);
      LearnEndedCommand();
      Trace(L"CTobrekkSequencer::begin_milestone\n");
      break;
    case end_milestone:
      report_missing_results();
      // The values were evaluated at begin_milestone and can go now. The history is left alone;
      // dismissing that is a separate call.
      m_valueStore.DismissValues();
      Trace(L"CTobrekkSequencer::end_milestone\n");
      break;
    case init_begin_mode: {
      const int mode = ModeOf(value);
      // With the setting at 0, just the entries of the mode about to begin are deleted below.
      if (m_settings.Param(CSequencerSettings::mode_change_clears_errors) != 0)
        m_resultShop.DeleteErrorEntries(-1, static_cast<sequencer_events_t>(-1));
      m_valueStore.DeleteEntriesFromMode(mode, static_cast<sequencer_events_t>(-1));
      m_resultShop.DeleteErrorEntries(mode, static_cast<sequencer_events_t>(-1));
      TraceMode(L"CTobrekkSequencer::init_begin_mode '%s'\n", mode);
      break;
    }
    default:
      EvaluateUnregistered();
      PrWin::Output(PrWin::Configuration, PrWin::Plain, L"CTobrekkSequencer::unregistered event\n");
      break;
  }
}

// The shop first: it finds the errors of a measurement by their values.
void CTobrekkSequencer::DeleteMeasurement(int mode) {
  m_resultShop.DeleteErrorEntries(mode, Tobrekk::end_measurement);
  m_valueStore.DeleteEntriesFromMode(mode, Tobrekk::end_measurement);
}

// Like EvaluateMode with history, but without the completeness check, without learning and without
// a result for the caller. Before the first begin_mode and after a removal the current mode is -1
// and nothing happens.
void CTobrekkSequencer::EvaluateUnregistered() {
  if (m_currentMode == -1)
    return;
  m_instruments.RunPasses();
  m_limitShop.GenerateLimits();
  m_valueStore.CopyToHistoryStore();
  // When averaging waits for the removal, the copied values stay unaveraged here.
  if (!AverageOnRemove())
    m_valueStore.AverageHistory(false, HistoryAverageMode());
  m_evalShop.Evaluate();
  m_valueStore.validated();
}

// ---- crash prevention

// Severities compare unsigned: a negative bound takes in everything above.
void CTobrekkSequencer::OnErrorAdded(int code) {
  const CSequencerSettings::crash_prevention_t& crash = m_settings.crashPrevention;
  if (!crash.signalCriticalFault)
    return;
  const auto& codes = m_params.ErrorCode();
  const auto record = codes.find(QIdx1(code));
  // A code without a record counts as severity 10, so whether unknown errors trigger the fault
  // depends on the configured bounds.
  const int severity = record == codes.end() ? 10 : record->second.group;
  const auto unsignedOf = [](int v) { return static_cast<std::uint32_t>(v); };
  // With bounds 3 and 5, severity 10 is above the upper one and is ignored. With 3 and -1 the
  // upper bound becomes 4294967295, so 10 passes.
  if (unsignedOf(crash.lowestSeverity) > unsignedOf(severity) || unsignedOf(severity) > unsignedOf(crash.highestSeverity))
    return;
  // Stays set until insert_candidate sends the same command with 0.
  SendCommand(mcCriticalFault, 1);
  if (!crash.stopTesting)
    return;
  // At the next tick on the GUI thread, if the sequencer still lives.
  const std::weak_ptr<CTobrekkSequencer*> alive = m_alive;
  // Captures the weak pointer and not this, since the sequencer may be destroyed before the tick.
  // The shared object holds a pointer to the sequencer, hence the extra dereference.
  const std::function<void()> remove = [alive] {
    if (const auto sequencer = alive.lock()) {
      CMCC::command_queue_element element;
      element.code = CMCC::mcc_remove;
      element.sender = CMCC::sender_0;
      (*sequencer)->PostMeasureCourseCommand(element);
    }
  };
  // Without the message service there is no later tick: the stop goes at once.
  if (!CCentralMessageService::ScheduleDelayedMessage(remove))
    remove();
}

// ---- one evaluation

CTobrekkSequencer::history_average_mode_t CTobrekkSequencer::HistoryAverageMode() const {
  // The cast is unchecked, so the setting must hold a value of the enumeration.
  return static_cast<history_average_mode_t>(m_settings.Param(CSequencerSettings::history_average_mode));
}

// When on, the history is averaged at the candidate's removal or at a milestone, and not at every
// evaluation with history.
bool CTobrekkSequencer::AverageOnRemove() const { return m_settings.Param(CSequencerSettings::average_on_remove) != 0; }

int CTobrekkSequencer::EvaluateMode(int mode, Tobrekk::sequencer_events_t context) {
  // The plain evaluate context recalculates without history and is allowed even with no mode;
  // every other context needs one.
  const bool withHistory = context != Tobrekk::evaluate;
  if (mode == -1 && withHistory)
    return 0;
  m_instruments.RunPasses();
  m_limitShop.GenerateLimits();
  if (withHistory) {
    // The new values must be in the history before it is averaged, or the average would miss them.
    m_valueStore.CopyToHistoryStore();
    if (!AverageOnRemove())
      m_valueStore.AverageHistory(false, HistoryAverageMode());
    else if (context == Tobrekk::remove_candidate)
      m_valueStore.AverageHistory(true, HistoryAverageMode());
  }
  int result = m_evalShop.Evaluate();
  // The outcome of the check is added to the result: 0 from the evaluation and 2 from the check
  // give 2, and EvaluateAndLearn no longer sees a clean 0.
  if (context == Tobrekk::remove_candidate || context == Tobrekk::begin_milestone)
    result += CheckRequestedMeasuringResults();
  if (withHistory)
    m_valueStore.validated();
  return result;
}

// Evaluates first, because the main learn store may learn only from a good result. With mode -1
// neither evaluation nor learning takes place.
void CTobrekkSequencer::EvaluateAndLearn(int mode, Tobrekk::sequencer_events_t context) {
  if (mode == -1)
    return;
  const int result = EvaluateMode(mode, context);
  // Playback can switch off learning alone; the evaluation above has already run.
  if (!McGetPlaybackStatus(wpWavPlaybackNoLearning)) {
    // The machines learn up to the first one without a learn procedure.
    for (SMAMachine& machine : m_machines) {
      // With procedures 4, -1 and 7 only the first machine learns. Machines learn whatever the
      // result was, unlike the main store below.
      if (machine.learnProcId == -1)
        break;
      if (machine.store)
        machine.store->Learn(mode, context);
    }
    // Either the whole evaluation gave 0 or this mode on its own is ok. A result of 3 caused by
    // another mode therefore does not keep this mode from learning.
    if (result == 0 || m_resultShop.GetResultForMode(mode, nullptr, nullptr, nullptr) == TamrelDefs::result_ok) {
      m_learnStore.Learn(mode, context);
      if (m_learnFileModule && m_learnStore.IsEnabled())
        m_learnFileModule->OnUserIfCommand(3);
    }
  }
  // Comes after the learning, and also when learning was skipped.
  m_valueStore.evaluated(context);
}

void CTobrekkSequencer::Promote(int mode, Tobrekk::sequencer_events_t context) {
  // Generic because the scalar and the curve store are different types. It walks the keys of the
  // mode, passes over those meant for another event and those without a recorded track, and
  // promotes the rest.
  const auto promote = [&](auto& store) {
    const auto [first, last] = store.PalvornKeyRange(mode);
    for (auto key = first; key != last; ++key) {
      if (!store.evaluation_matches(key->second, context))
        continue;
      const auto track = store.ValueMap().find(key->second);
      if (track != store.ValueMap().end())
        store.Promote(track, 1);
    }
  };
  promote(m_valueStore.TrackScalarStore());
  promote(m_valueStore.TrackCurveStore());
}

// ---- candidates

void CTobrekkSequencer::insert_candidate() {
  ReadTerminalLists();
  const CString baseType = m_params.BaseType();
  const CString platform = McOverridenPlatformName();
  bool load = false;
  if (baseType != m_baseType || platform != m_platformName) {
    // Must run before the names change, since the file path is built from them. For the first
    // candidate the base type is still empty and nothing is written.
    SaveHistory();
    m_valueStore.PurgeStore();  // the store's new-candidate step
    m_baseType = baseType;
    m_platformName = platform;
    load = true;
  }
  m_valueStore.DismissValues();
  m_resultShop.OnInsertCandidate();
  // Clearing comes before loading, so history just read from the file survives it. With an
  // unchanged type and the setting on, the new candidate starts without history.
  if (m_settings.Param(CSequencerSettings::clear_on_insert) != 0)
    m_valueStore.DismissHistory();
  if (load)
    LoadHistory();
  m_evalShop.Reset();
  // Only the main store starts anew with each candidate; the stores of the moving-average machines
  // are not purged here.
  m_learnStore.PurgeStore();
  m_instruments.CollectOutputKeys();
  LearnFileCommand(1);
  SignalBigData(Tobrekk::insert_candidate, -1);
  // Set before the sheet is updated, so that its controls can follow the new state.
  m_candidateInserted = true;
  if (m_sheet)
    m_sheet->UpdateEnableStates();
  SendCommand(mcCriticalFault, 0);
  if (Verbosity() == 2)
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"CTobrekkSequencer::insert_candidate %s\n", m_baseType.GetString());
}

void CTobrekkSequencer::remove_candidate(bool evaluate) {
  if (evaluate) {
    Promote(m_currentMode, Tobrekk::remove_candidate);
    EvaluateAndLearn(m_currentMode, Tobrekk::remove_candidate);
    LearnEndedCommand();
  }
  SignalBigData(Tobrekk::remove_candidate, evaluate ? 1 : 0);
  m_candidateInserted = false;
  if (m_sheet)
    m_sheet->UpdateEnableStates();
  // Needs the last mode, which SyncCompleteness hands to the checks, so it must come before the
  // reset to -1.
  CheckTerminalModes();
  // From here on evaluations with history do nothing until the next begin_mode.
  m_currentMode = -1;
  report_missing_results();
  Trace(L"CTobrekkSequencer::remove_candidate\n");
}

// ---- completeness, with the settings of the moment

void CTobrekkSequencer::SyncCompleteness() {
  CSequencerCompleteness::settings_t& s = m_completeness.Settings();
  s.missingValueCode = m_settings.terminalErrorCodes[0];
  s.terminalModeCode = m_settings.terminalErrorCodes[1];
  s.notMeasuredCode = m_settings.terminalErrorCodes[2];
  s.checkManualCandidates = m_settings.Param(CSequencerSettings::check_manual_candidates) != 0;
  s.checkAppliedModes = m_settings.Param(CSequencerSettings::check_applied_modes) != 0;
  s.checkEmptyCycles = m_settings.Param(CSequencerSettings::check_empty_cycles) != 0;
  s.verbosity = Verbosity();
  m_completeness.SetCandidate(m_manualInsertion, m_currentMode);
}

void CTobrekkSequencer::ReadTerminalLists() { m_completeness.ReadTerminalLists(); }

bool CTobrekkSequencer::CheckRequestedMeasuredModes(const mode_state_t& entry) {
  SyncCompleteness();
  return m_completeness.CheckRequestedMeasuredModes(m_resultShop, entry);
}

int CTobrekkSequencer::CheckRequestedMeasuringResults() {
  SyncCompleteness();
  return m_completeness.CheckRequestedMeasuringResults(m_resultShop, m_valueStore);
}

bool CTobrekkSequencer::CheckTerminalModes() {
  SyncCompleteness();
  return m_completeness.CheckTerminalModes(m_resultShop, m_valueStore);
}

int CTobrekkSequencer::MeasuringComplete() {
  SyncCompleteness();
  return m_completeness.MeasuringComplete(m_resultShop);
}

int CTobrekkSequencer::report_missing_results() {
  SyncCompleteness();
  return m_completeness.report_missing_results(m_resultShop);
}

// ---- history files

CString CTobrekkSequencer::HistoryFileName() const { return TobrekkSequencer::HistoryFileName(m_baseType, m_platformName); }

CString CTobrekkSequencer::HistoryFilePath(const wchar_t* extension) const {
  return TobrekkSequencer::HistoryFilePath(HistoryFileName(), extension);
}

bool CTobrekkSequencer::SaveHistory() {
  // A platform alone is not enough to save, although it would give a file name. Having nothing to
  // save counts as success, so OnProjectCommand goes on.
  if (m_baseType.IsEmpty())
    return true;
  bool ok = true;
  bool depths = false;
  // One non-zero depth is enough to write the value file; with all four at 0 an existing file
  // stays as it is.
  for (auto field : {CSequencerSettings::history_depth_scalar, CSequencerSettings::history_depth_curve,
                     CSequencerSettings::history_depth_scalar_track, CSequencerSettings::history_depth_curve_track})
    depths = depths || m_settings.Param(field) != 0;
  if (depths)
    ok = TobrekkSequencer::WriteHistoryFile(HistoryFilePath(L".dhf"),
                                            [this](CFile& file) { return m_valueStore.WriteHistory(file); });
  if (ok && !m_machines.empty())
    ok = TobrekkSequencer::WriteHistoryFile(HistoryFilePath(L".ma"), [this](CFile& file) {
      // Images are told apart by position alone. A machine without a store thus fails the whole
      // file, since a gap would shift the later ones.
      for (const SMAMachine& machine : m_machines)
        if (!machine.store || !machine.store->WriteLearnTables(file))
          return false;
      return true;
    });
  return ok;
}

bool CTobrekkSequencer::LoadHistory() {
  if (HistoryFileName().IsEmpty())
    return false;
  const auto failed = [](const CString& path) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"CTobrekkSequencer::LoadHistory() :Error reading history file %s\n",
                  path.GetString());
    return false;
  };
  bool ok = true;
  const CString values = HistoryFilePath(L".dhf");
  // A missing file is normal for a new type and no error. A failure here does not stop the learn
  // tables from being read.
  if (GetFileAttributesW(values) != INVALID_FILE_ATTRIBUTES) {
    CFile file;
    if (!file.Open(values, CFile::modeRead | CFile::shareDenyWrite) ||
        !TobrekkSequencer::ReadValueHistory(file, m_valueStore))
      ok = failed(values);
  }
  const CString learned = HistoryFilePath(L".ma");
  if (GetFileAttributesW(learned) != INVALID_FILE_ATTRIBUTES) {
    // Must have the order used for saving. A machine without a store contributes null, at which
    // ReadLearnHistory stops with false.
    std::vector<CTobrekkLearnStore*> stores;
    for (const SMAMachine& machine : m_machines)
      stores.push_back(machine.store.get());
    CFile file;
    if (!file.Open(learned, CFile::modeRead | CFile::shareDenyWrite) ||
        !TobrekkSequencer::ReadLearnHistory(file, stores)) {
      ok = failed(learned);
    } else if (m_params.Initialized()) {
      const auto& procedures = m_params.LearnProcedures();
      // After a complete read the stores are cleaned up and the procedures checked. A missing
      // definition or a finite count, say 50 where -1 means unlimited, gives a warning but leaves
      // the result true.
      for (SMAMachine& machine : m_machines) {
        if (machine.store)
          machine.store->CleanUp();
        const auto procedure = procedures.find(QIdx1(machine.learnProcId));
        if (procedure == procedures.end())
          PrWin::Output(CString(L"CTobrekkSequencer::LoadHistory(): Learning procedure definition for machine ") +
                            machine.name + L" not found.\n",
                        PrWin::Detail, PrWin::Warning);
        else if (procedure->second.nr_to_learn != -1)
          PrWin::Output(CString(L"CTobrekkSequencer::LoadHistory(): Learning procedure '") + procedure->second.name +
                            L"' has finite total learn count.\n",
                        PrWin::Detail, PrWin::Warning);
      }
    }
  }
  return ok;
}

long CTobrekkSequencer::OnProjectCommand(std::uint32_t code, const void*, const wchar_t*, const void*) {
  // Reacts to the bit of value 2: code 3 has it, code 4 does not and returns 0.
  if ((code & 2) == 0)
    return 0;
  // Saving first puts the current history into the backups. The chain ends at the first failure,
  // so a failed save leaves the files where they are.
  const bool ok = SaveHistory() && TobrekkSequencer::BackUpHistoryFiles(L".dhf") &&
                  TobrekkSequencer::BackUpHistoryFiles(L".ma");
  return ok ? 0 : 1;
}
