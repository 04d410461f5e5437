/*
 * Keeps the errors of a test in a map sorted by key and derives severities and results from it for
 * a test step, a location or the whole test. A new error first passes the shadow masks, which can
 * refuse it or take out errors its step already holds. What remains is weighed against the
 * relative limits and the error-code records, and the highest severity is translated to a result;
 * if that is 0, the measure states and the default value store decide. OnInsertCandidate loads
 * masks and states from the parameter tables, so it has to run before errors are added. Changes to
 * errors and settings enter through methods that call OnOwnerThread.
 */
#include "tobrekk/engine/ResultShop.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "cadrimo/SequencerCommandServer.h"
#include "cadrimo/TestState.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "pellarin/tables/LimitRecords.h"
#include "pellarin/tables/SystemRecords.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"
#include "tobrekk/values/SeaEntries.h"

namespace {

const wchar_t kRetestEntry[] = L"RetestProhibitionSettings";
const wchar_t kArchiveInfos[] = L"AdditionalArchiveInfos";

// The first key of a test step's block in the error map.
QClavis FirstKeyOfMode(int mode) { return QClavis(mode, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN); }

// The entries whose key's own mode is the mode, -1 included.
template <class Map>
auto ExactModeBlock(Map& errors, int mode) {
  // Two artificial keys bracket the block: for mode 5 it runs from the first key not below (5,
  // INT_MIN, ...) to the first not below (6, INT_MIN, ...). This needs a map sorted by mode first.
  // INT_MAX has no successor, so its block ends at end() and mode + 1 cannot overflow.
  const auto first = errors.lower_bound(FirstKeyOfMode(mode));
  const auto last = mode == INT_MAX ? errors.end() : errors.lower_bound(FirstKeyOfMode(mode + 1));
  return std::make_pair(first, last);
}

// Mode -1 takes every entry.
template <class Map>
auto ModeBlock(Map& errors, int mode) {
  // Code that erases a step's block calls ExactModeBlock instead, where -1 means just the errors
  // recorded under mode -1; with this function it would wipe the whole map.
  if (mode == -1)
    return std::make_pair(errors.begin(), errors.end());
  return ExactModeBlock(errors, mode);
}

// Group g from 1 has the bit g-1, taken modulo 32 so that no shift is undefined.
unsigned GroupBit(long group) { return group <= 0 ? 0u : 1u << ((static_cast<unsigned long>(group) - 1u) & 31u); }

// A key element -1 on either side matches any value.
bool KeysMatch(const QClavis& row, const QClavis& key) {
  // A row (5, -1, 2, -1, -1, -1) matches the key (5, 7, 2, 0, 0, 0) but not (5, 7, 3, 0, 0, 0).
  for (int i = 0; i < 6; ++i)
    if (row.idx[i] != -1 && key.idx[i] != -1 && row.idx[i] != key.idx[i])
      return false;
  return true;
}

// Null while no default value store is registered (then quietly: a shop
// without a value store is a normal state of the archive side).
const CTobrekkValueStore* DefaultValueStore() {
  auto& server = CEvStoreServer<CTobrekkValueStore>::Object();
  return server.MaxIndex() == 0 ? nullptr : server.Store(-1);
}

}  // namespace

// The constructing thread becomes the owner against which OnOwnerThread compares later callers.
CResultShop::CResultShop() : m_retestText(L"Test repetition prohibited"), m_owner(GetCurrentThreadId()) {}

CResultShop::~CResultShop() = default;

void CResultShop::OnOwnerThread() const {
  // The order of the two tests matters: the flag is set only by a foreign thread, so calls from
  // the owner do not use up the single report. The foreign call is reported, not stopped; the
  // caller carries on with its change.
  if (GetCurrentThreadId() == m_owner || m_ownerReported.exchange(true))
    return;
  PrWin::Output(PrWin::Configuration, PrWin::Error, L"Result shop changed on thread %lu, it belongs to thread %lu\n",
                static_cast<unsigned long>(GetCurrentThreadId()), static_cast<unsigned long>(m_owner));
}

// ---- settings

void CResultShop::GetParams() {
  OnOwnerThread();
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  CResourceEntry* entry = sea->FindEntry(kRetestEntry);
  if (!entry)
    entry = sea->CreateEntry(kRetestEntry);
  if (!entry)
    return;
  // Values in the entry win over the members; a missing one is written from the member, so the
  // entry shows the setting in force.
  if (entry->NValues() >= 1)
    m_retestSeverity = SeaEntryInt(*entry, 0);
  else
    entry->WertNeuSetzen(std::to_wstring(m_retestSeverity).c_str(), 0);
  // The count is asked anew, as value 0 may just have been written: an entry that holds nothing
  // but the severity gets the text as well.
  if (entry->NValues() == 1)
    entry->WertNeuSetzen(m_retestText.GetString(), 1);
  else if (const wchar_t* text = entry->EintragText(1))
    m_retestText = text;
  auto& registry = CDeepSeaRegistry::Object();
  registry.subscribe({L"Result Shop", kRetestEntry, 0, L"The according severity limit value"});
  registry.subscribe({L"Result Shop", kRetestEntry, 1, L"Name of an additional archive entry: severity limit to re-test"});
}

void CResultShop::SetErrorCount(unsigned maxCount, unsigned minPerMode) {
  OnOwnerThread();
  // Afterwards the maximum is either 0 or not below the minimum, and the minimum is at least 1. So
  // (10, 20) is stored as 0 and 20, and (50, 0) as 50 and 1.
  m_maxErrors = maxCount == 0 || maxCount < minPerMode ? 0 : maxCount;
  m_minErrorsPerMode = minPerMode == 0 ? 1 : minPerMode;
}

void CResultShop::SetIgnoreNotEval(bool ignore) {
  OnOwnerThread();
  m_ignoreNotEval = ignore;
}

void CResultShop::SetNotEvalInterpretation(Tobrekk::not_eval_interpretation_t interpretation) {
  OnOwnerThread();
  m_notEvalInterpretation = interpretation;
}

void CResultShop::SetNotEvalErrorCode(int code) {
  OnOwnerThread();
  m_notEvalErrorCode = code;
}

void CResultShop::SetSysErrorInterpretation(bool asFailed) {
  OnOwnerThread();
  m_sysErrorAsFailed = asFailed;
}

void CResultShop::SetResultRequestEndsMode(bool ends) {
  OnOwnerThread();
  m_resultRequestEndsMode = ends;
}

void CResultShop::FunctionModesFirst(bool first) {
  OnOwnerThread();
  m_functionModesFirst = first;
}

void CResultShop::MeasurementRepetitionClearsErrors(bool clears) {
  OnOwnerThread();
  m_repetitionClearsErrors = clears;
}

void CResultShop::MeasuringComplete(bool complete) {
  OnOwnerThread();
  m_measuringComplete = complete;
}

void CResultShop::SetExternalSort(const bool& external) {
  OnOwnerThread();
  m_externalSort = external;
}

// Hands out the live map. The thread check covers this call alone, not what the caller later does
// through the reference.
CResultShop::mode_state_map_t& CResultShop::ModeStateMap() {
  OnOwnerThread();
  return m_modeStates;
}

// ---- the candidate

void CResultShop::Purge() {
  OnOwnerThread();
  // This flag is the one difference from PurgeShop, which leaves it as it is.
  m_measuringComplete = false;
  m_modeStates.clear();
  DismissErrors(false);
}

void CResultShop::PurgeShop() {
  OnOwnerThread();
  m_modeStates.clear();
  DismissErrors(false);
}

void CResultShop::OnInsertCandidate() {
  OnOwnerThread();
  m_measuringComplete = false;
  m_verbose = CSeaBase::MessagesSea() && CSeaBase::MessagesSea()->LookupGetBool(L"GlobalDebugVerbose", 0, false);
  // Lets ReportSeverity write its archive entry once more for the new candidate.
  m_retestReported = false;
  m_externalSort = false;
  m_modeStates.clear();
  DismissErrors(false);
  // Codes that left the table keep the bit they had.
  for (const auto& [code, record] : m_params.ErrorCode())
    m_groupBits[code.idx[0]] = GroupBit(record.shadow_group);
  // Groups that left the table must stop shadowing, so the masks are zeroed before the table is
  // read. With mask 0 ApplyShadows finds nothing to extend and leaves early.
  for (auto& [bit, mask] : m_groupMasks)
    mask = 0;
  for (const auto& [group, record] : m_params.ShadowGroupProperty()) {
    if (group.idx[0] <= 0)
      continue;
    // Group 3 has bit 4, and 0 - 2 * 4 keeps the bits from 8 upwards: a record's mask 0x1F becomes
    // 0x18, which is groups 4 and 5. For the top bit the product wraps to 0, so that group shadows
    // nothing.
    const unsigned bit = GroupBit(group.idx[0]);
    // Only the groups above its own: a group never shadows itself or a smaller one.
    m_groupMasks[bit] = static_cast<unsigned>(record.shadow_mask) & (0u - 2u * bit);
  }
  for (auto& [mode, mask] : m_shadowMasks)
    mask = 0;
  for (const auto& [mode, name] : m_params.Mode())
    m_modeStates[mode.idx[0]] = Tobrekk::state_not_measured;
}

// ---- adding

void CResultShop::AddErrorEntry(const QClavis& key, int code, const CMeasuringUnitInterface& unit, float value,
                                float limit, float average, const MetricData::positions_t& positions) {
  OnOwnerThread();
  // Announced before anything is recorded, also when the error is then shadowed out.
  _variant_t argument;
  V_VT(&argument) = VT_INT;
  V_INT(&argument) = code;
  CSequencerCommandServer::Server().Message(Tobrekk::error_added, argument);
  // A refused error gets no id, no place in the control list and no time stamp.
  if (ApplyShadows(code, key.Mode()))
    return;
  const std::int32_t id = m_runningId++;
  m_errors.emplace(key, TobrekkStoreError(code, CMeasuringUnit(unit), value, limit, average, positions, id));
  // The list takes codes in order of arrival until it is full; later ones are left out. It is a
  // record of its own: deleting a single error does not take its code out again.
  if (m_controlCount < QuorvelcontrolFcListSize)
    m_controlCodes[m_controlCount++] = code;
  m_lastErrorTime = GetTickCount();
}

void CResultShop::AddErrorEntry(const QClavis& key, int code, const CMeasuringUnitInterface& unit, float value,
                                float limit, float average, const CMeasuringUnitInterface& positionUnit,
                                float position, MetricData::position_dim::position_type type) {
  MetricData::positions_t positions;
  positions[0] = MetricData::position_dim(position, CMeasuringUnit(positionUnit), type);
  AddErrorEntry(key, code, unit, value, limit, average, positions);
}

// The subscript enters an unknown code with bit 0, which ApplyShadows reads as "belongs to no
// group, shadows nothing and is never shadowed".
unsigned CResultShop::GroupBitOfCode(int code) { return m_groupBits[code]; }

// Tells whether the new error is hidden and widens the mask of its step. The mask gathers the
// groups hidden by the errors seen so far, so the order of arrival does not matter. If group 1 has
// mask 0x6, its first error erases the recorded errors of groups 2 and 3 from the step, and later
// ones of these groups are refused. Other steps are not touched.
bool CResultShop::ApplyShadows(int code, int mode) {
  if (m_groupMasks.empty())
    return false;
  const unsigned bit = GroupBitOfCode(code);
  if (bit == 0)
    return false;
  unsigned mask = m_shadowMasks[mode];
  const bool shadowed = (mask & bit) != 0;
  if (shadowed && m_verbose)
    PrWin::Output(PrWin::Configuration, L"Error code %d (group-bit %d) was shadowed out\n", code, bit);
  // A hidden error still gets here, so shadowing carries on through it: where group 1 hides 2 and
  // group 2 hides 3, an error of group 2 that comes after one of group 1 is refused but hides
  // group 3 all the same.
  const unsigned groupMask = m_groupMasks[bit];
  // Nothing new to hide: the mask is 0, or its bits are in the step's mask already and the search
  // below was done when they were added.
  if ((mask & groupMask) == groupMask)
    return shadowed;
  mask |= groupMask;
  m_shadowMasks[mode] = mask;
  if (m_verbose)
    PrWin::Output(PrWin::Configuration, L"Extending shadow mask: group-bit %d, group-mask %#X, complete mask %#X\n", bit,
                  groupMask, mask);
  // An error of a wider group takes out what its step recorded of the groups it shadows.
  auto [at, last] = ExactModeBlock(m_errors, mode);
  while (at != last) {
    const int entryCode = at->second.code();
    const unsigned entryBit = GroupBitOfCode(entryCode);
    if ((entryBit & mask) == 0) {
      ++at;
      continue;
    }
    if (m_verbose)
      PrWin::Output(PrWin::Configuration, L"Error code %d (group-bit %d) is shadowed out\n", entryCode, entryBit);
    at = m_errors.erase(at);
  }
  return shadowed;
}

bool CResultShop::AddNotEvalError(mode_state_map_t::iterator entry) {
  // Steps that are not measured or are already measured lie below state_mode_begun and get no
  // error; begun, measuring and cancelled ones do. The test for end() lets callers pass the
  // outcome of a find unchecked.
  if (entry == m_modeStates.end() || entry->second < Tobrekk::state_mode_begun)
    return false;
  const QClavis key(entry->first, -1, -1, -1, -1, -1);
  const CMeasuringUnit unit(cuNone, 0, 1, 1.0f, ufNone);
  AddErrorEntry(key, m_notEvalErrorCode, unit, 0.0f, 0.0f, 0.0f, MetricData::positions_t());
  return true;
}

// ---- deleting

bool CResultShop::Erase(error_map_t::iterator first, error_map_t::iterator last) {
  // The answer lets callers stamp the error time only when something really went.
  if (first == last)
    return false;
  m_errors.erase(first, last);
  return true;
}

void CResultShop::DeleteErrorEntry(const QClavis& key) {
  OnOwnerThread();
  const auto [first, last] = m_errors.equal_range(key);
  if (Erase(first, last))
    m_lastErrorTime = GetTickCount();
}

void CResultShop::DeleteErrorEntry(error_map_t::iterator entry) {
  OnOwnerThread();
  // The iterator must point at an entry of the map, not at end(). The error time is left unchanged
  // here.
  m_errors.erase(entry);
}

void CResultShop::DeleteErrorEntries(int mode, Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  // For the whole test, event -1 dismisses selectively and event 0 dismisses everything.
  if (mode == -1 && (event == -1 || event == 0)) {
    DismissErrors(event == -1);
    return;
  }
  bool erased = false;
  if (event == -1) {
    const auto [first, last] = ExactModeBlock(m_errors, mode);
    erased = Erase(first, last);
    // The mask goes with the errors that built it; otherwise errors found when the step is
    // measured again would be hidden by ones no longer listed.
    m_shadowMasks[mode] = 0;
  } else if (const CTobrekkValueStore* store = m_repetitionClearsErrors ? DefaultValueStore() : nullptr) {
    // Errors of values that this event's time slice measures anew.
    auto [at, last] = ExactModeBlock(m_errors, mode);
    // Reached only if repetition clears errors and a default value store exists. An error whose
    // key has no value in the store stays, and so does the step's shadow mask.
    while (at != last) {
      const CMeasuringResultBaseInterface* value = store->find(at->first);
      if (value && CInstrumentTimesliceAssociator::context_matches(value->context(), event)) {
        at = m_errors.erase(at);
        erased = true;
      } else {
        ++at;
      }
    }
  }
  if (erased)
    m_lastErrorTime = GetTickCount();
}

void CResultShop::DismissErrors(bool selective) {
  OnOwnerThread();
  bool erased = false;
  if (selective) {
    auto at = m_errors.begin();
    while (at != m_errors.end()) {
      const int mode = at->first.Mode();
      // The end of the block is taken before anything is erased; erasing up to it leaves it valid,
      // so the walk can go on from there.
      const auto last = ExactModeBlock(m_errors, mode).second;
      // Flags 0 and 1 let the errors go, 2 and 3 keep them. A step without a property record loses
      // its errors too.
      const auto& properties = m_params.ModeProperty();
      const auto record = properties.find(QIdx1(m_params.VirtMode2BaseMode(mode)));
      // Steps flagged with anything beyond bit 0 keep their errors.
      if (record != properties.end() && (record->second.flags & ~1u) != 0) {
        at = last;
        continue;
      }
      m_errors.erase(at, last);
      at = last;
      erased = true;
      // Only steps that had errors come this far; mask and state of a step without errors stay as
      // they were.
      m_shadowMasks[mode] = 0;
      m_modeStates[mode] = Tobrekk::state_not_measured;
    }
  } else {
    erased = !m_errors.empty();
    m_errors.clear();
    m_controlCount = 0;
    for (auto& [mode, mask] : m_shadowMasks)
      mask = 0;
    for (auto& [mode, state] : m_modeStates)
      state = Tobrekk::state_not_measured;
  }
  // Ids restart only with an empty map. After a selective dismissal the errors kept still carry
  // theirs, and FindErrorEntry needs them distinct.
  if (m_errors.empty())
    m_runningId = 0;
  if (erased)
    m_lastErrorTime = GetTickCount();
}

void CResultShop::DeleteComplementErrorEntries(const std::set<int>& modes) {
  OnOwnerThread();
  const int largest = modes.empty() ? INT_MIN : *modes.rbegin();
  auto at = m_errors.begin();
  while (at != m_errors.end()) {
    const int mode = at->first.Mode();
    const auto last = ExactModeBlock(m_errors, mode).second;
    // Blocks are kept or erased as a whole: with errors in steps 1, 2 and 4 and the set {2}, those
    // of 1 and 4 go. An empty set erases all.
    if (modes.count(mode) != 0) {
      at = last;
      continue;
    }
    if (!modes.empty() && mode < largest)
      m_shadowMasks[mode] = 0;
    m_errors.erase(at, last);
    at = last;
  }
}

// ---- queries

bool CResultShop::HasErrors(int mode) const {
  const auto [first, last] = ModeBlock(m_errors, mode);
  return first != last;
}

// The range consists of live iterators, so erasing an entry it starts or ends at makes it
// unusable.
CResultShop::error_range_t CResultShop::FindErrorsForMode(int mode) { return ModeBlock(m_errors, mode); }

CResultShop::const_error_range_t CResultShop::FindErrorsForMode(int mode) const { return ModeBlock(m_errors, mode); }

const CResultShop::error_map_t::value_type* CResultShop::FindErrorEntry(int id) const {
  // The map is sorted by key, not by id, hence the linear search. The pointer returned holds until
  // its entry is erased.
  for (const auto& entry : m_errors)
    if (entry.second.id() == id)
      return &entry;
  return nullptr;
}

void CResultShop::SetLastErrorTime() {
  OnOwnerThread();
  m_lastErrorTime = GetTickCount();
}

// ---- severities and results

int CResultShop::Severity(error_map_t::const_iterator entry) const {
  const TobrekkStoreError& error = entry->second;
  // The first row that matches decides alone: if the value is outside its tolerance, the loop ends
  // and later rows are not tried.
  for (const auto& [key, row] : m_params.RelativeLimit()) {
    if (!KeysMatch(key, entry->first))
      continue;
    const float value = error.value();
    const float limit = error.limit();
    // One tolerated limit for both directions: the tolerances' signs say
    // which way they reach, so a lower limit is widened by negative ones
    // (stored parameter sets carry them so).
    const float tolerance = (1.0f + row.rel_tolerance / 100.0f) * limit + row.abs_tolerance;
    // An upper limit of 100 with 5 percent gives 105: the value 103 is tolerated with severity 0,
    // while 106 goes on to its code's severity. A lower limit of 10 with -10 percent gives 9,
    // which tolerates 9.5.
    if (value > limit ? tolerance - value >= 0.0f : value - tolerance >= 0.0f)
      return 0;
    break;
  }
  const auto& codes = m_params.ErrorCode();
  const auto record = codes.find(QIdx1(error.code()));
  return record == codes.end() ? static_cast<int>(max_severity) : record->second.group;
}

int CResultShop::GetSeverityForMode(int mode) {
  int severity = 0;
  const auto [first, last] = ModeBlock(std::as_const(m_errors), mode);
  for (auto at = first; at != last; ++at)
    severity = std::max(severity, Severity(at));
  // The query has a side effect: a high severity can write the retest text to the archive infos.
  ReportSeverity(static_cast<unsigned>(severity));
  return severity;
}

int CResultShop::GetSeveritiesForMode(int& minSeverity, int& maxSeverity, int mode) {
  minSeverity = 0;
  maxSeverity = 0;
  const auto [first, last] = ModeBlock(std::as_const(m_errors), mode);
  for (auto at = first; at != last; ++at) {
    const int severity = Severity(at);
    minSeverity = std::min(minSeverity, severity);
    maxSeverity = std::max(maxSeverity, severity);
  }
  ReportSeverity(static_cast<unsigned>(maxSeverity));
  return maxSeverity;
}

TamrelDefs::result_t CResultShop::TranslateSeverityToResult(int severity, TamrelDefs::result_color_t* color,
                                                            CString* text) const {
  if (severity == 0)
    return TamrelDefs::result_ok;
  // A record for the severity wins over the built-in rules, even from max_severity upwards, and is
  // the sole source of a text. Without one, severity 4 gives failed and red, 10 gives system error
  // and magenta.
  const auto& groups = m_params.SeverityProperty();
  const auto record = groups.find(QIdx1(severity));
  if (record != groups.end()) {
    if (text)
      *text = record->second.result_text;
    if (color)
      *color = static_cast<TamrelDefs::result_color_t>(record->second.color);
    return static_cast<TamrelDefs::result_t>(record->second.result);
  }
  if (severity >= static_cast<int>(max_severity)) {
    if (color)
      *color = TamrelDefs::color_magenta;
    return TamrelDefs::result_system_error;
  }
  if (color)
    *color = TamrelDefs::color_red;
  return TamrelDefs::result_failed;
}

// A measured step without values (or without a value store to hold them)
// was not evaluated.
TamrelDefs::result_t CResultShop::ResultOfState(Tobrekk::measure_state_t state, int mode) const {
  switch (state) {
    case Tobrekk::state_measured: {
      const CTobrekkValueStore* store = DefaultValueStore();
      return !store || store->empty(mode) ? TamrelDefs::result_not_evaluated : TamrelDefs::result_ok;
    }
    case Tobrekk::state_not_measured:
    case Tobrekk::state_mode_begun:
    case Tobrekk::state_measuring:
    case Tobrekk::state_cancelled:
      return TamrelDefs::result_not_evaluated;
  }
  return TamrelDefs::result_ok;
}

TamrelDefs::result_t CResultShop::GetResultFromModeState(int mode, TamrelDefs::result_color_t* color) const {
  const TamrelDefs::result_t result = ResultOfState(GetModeState(mode), mode);
  // ResultOfState returns just ok (1) or not evaluated (2), so bit 0 gives green (1) or neutral
  // (0).
  if (color)
    *color = static_cast<TamrelDefs::result_color_t>(result & 1);
  return result;
}

void CResultShop::PublishTestProperties(TamrelDefs::result_t result) const {
  // Flag 16: the test is OK although errors are listed.
  if (result == TamrelDefs::result_ok && !m_errors.empty())
    McAddTestPropertyFlags(16);
  else
    McRemoveTestPropertyFlags(16);
}

TamrelDefs::result_t CResultShop::GetResultForMode(int mode, TamrelDefs::result_t* result,
                                                   TamrelDefs::result_color_t* color, CString* text) {
  if (text)
    text->Empty();
  const int severity = GetSeverityForMode(mode);
  TamrelDefs::result_color_t colour = TamrelDefs::color_neutral;
  if (color)
    colour = *color;
  // Errors tolerated down to severity 0 count as none here, so the state decides and the result
  // can be OK with errors still listed.
  const TamrelDefs::result_t found = severity > 0 ? TranslateSeverityToResult(severity, &colour, text)
                                                  : GetResultFromModeState(mode, &colour);
  if (result)
    *result = found;
  if (color)
    *color = colour;
  if (mode == -1)
    PublishTestProperties(found);
  return found;
}

TamrelDefs::result_t CResultShop::ResultRequest(int mode) {
  OnOwnerThread();
  const int severity = GetSeverityForMode(mode);
  TamrelDefs::result_t result =
      severity > 0 ? TranslateSeverityToResult(severity, nullptr, nullptr) : GetResultFromModeState(mode, nullptr);
  if (mode == -1) {
    if (result == TamrelDefs::result_ok && !m_errors.empty()) {
      McAddTestPropertyFlags(16);
      return TamrelDefs::result_ok;
    }
    McRemoveTestPropertyFlags(16);
  }
  if (result == TamrelDefs::result_not_evaluated) {
    switch (m_notEvalInterpretation) {
      case Tobrekk::not_eval_stays:
        return TamrelDefs::result_not_evaluated;
      case Tobrekk::not_eval_is_ok:
        return TamrelDefs::result_ok;
      case Tobrekk::not_eval_is_failed:
        // Code -1 records no errors, yet the result is still failed. With m_ignoreNotEval set,
        // nothing is recorded and the request is answered with OK.
        if (m_notEvalErrorCode != -1 && !m_ignoreNotEval) {
          // Recorded again at every request.
          if (mode == -1) {
            for (auto at = m_modeStates.begin(); at != m_modeStates.end(); ++at)
              AddNotEvalError(at);
          } else {
            AddNotEvalError(m_modeStates.find(mode));
          }
        }
        return m_ignoreNotEval ? TamrelDefs::result_ok : TamrelDefs::result_failed;
    }
    return TamrelDefs::result_not_evaluated;
  }
  if (result == TamrelDefs::result_system_error && m_sysErrorAsFailed)
    return TamrelDefs::result_failed;
  return result;
}

TamrelDefs::result_t CResultShop::GetResultForLocation(int location, int* severity) {
  // The severity passed in is the starting point, so a caller can gather the maximum over several
  // locations: with 3 passed in and 2 as the highest found, it stays 3 and the result is that of
  // 3. Null starts at 0.
  int found = severity ? *severity : 0;
  for (auto at = m_errors.cbegin(); at != m_errors.cend(); ++at)
    if (location == -1 || at->first.Location() == location)
      found = std::max(found, Severity(at));
  const TamrelDefs::result_t result =
      found > 0 ? TranslateSeverityToResult(found, nullptr, nullptr) : ResultOfState(GetModeState(-1), -1);
  if (location == -1)
    PublishTestProperties(result);
  if (severity)
    *severity = found;
  ReportSeverity(static_cast<unsigned>(found));
  return result;
}

Tobrekk::measure_state_t CResultShop::GetModeState(int mode) const {
  if (mode != -1) {
    const auto at = m_modeStates.find(mode);
    return at == m_modeStates.end() ? Tobrekk::state_not_measured : at->second;
  }
  // The whole test: the least advanced step that has begun.
  bool any = false;
  Tobrekk::measure_state_t smallest = Tobrekk::state_not_measured;
  // Steps in state 0 are passed over: states 0, 3 and 1 give 1. If no step is above 0, the answer
  // is not measured.
  for (const auto& [step, state] : m_modeStates)
    if (state > 0 && (!any || state < smallest)) {
      smallest = state;
      any = true;
    }
  return smallest;
}

void CResultShop::SetModeAsMeasured(int mode) {
  OnOwnerThread();
  const auto at = m_modeStates.find(mode);
  if (at != m_modeStates.end()) {
    // A step that has begun, is measuring or was cancelled keeps its state. A step without a state
    // is entered below only if the mode table knows it.
    if (at->second == Tobrekk::state_not_measured)
      at->second = Tobrekk::state_measured;
    return;
  }
  const auto& modes = m_params.Mode();
  if (modes.find(QIdx1(mode)) != modes.end())
    m_modeStates[mode] = Tobrekk::state_measured;
}

// ---- the retest prohibition

void CResultShop::ReportSeverity(unsigned severity) {
  // The limit itself already counts. A negative limit turns into a huge unsigned number, -1 into
  // 4294967295, and so is practically never reached. An empty relative limit table switches the
  // report off.
  if (severity < static_cast<unsigned>(m_retestSeverity) || m_retestReported || m_params.RelativeLimit().empty())
    return;
  CResourceSea* sea = CSeaBase::MessagesSea();
  // The flag is still unset here, so a later query tries again once there is a sea.
  if (!sea)
    return;
  CResourceList infos(sea, kArchiveInfos);
  // The line is looked up first so that the same text is not entered twice.
  if (!infos.GotoLine(m_retestText.GetString()))
    if (CResourceEntry* line = infos.AddLineTail())
      line->WertNeuSetzen(m_retestText.GetString(), 0);
  m_retestReported = true;
}

// ---- the control system's codes

std::uint64_t CResultShop::CopyQuorvelcontrolErrcodes(int* codes, std::uint64_t n) const {
  if (!codes)
    return m_controlCount;
  // The rest of the buffer is filled with 0: with n = 8 and three codes held, five zeros follow.
  // The return value is the number held, which can be larger than n; a call with null asks for it
  // beforehand.
  const std::uint64_t copied = std::min(n, m_controlCount);
  for (std::uint64_t i = 0; i < n; ++i)
    codes[i] = i < copied ? m_controlCodes[i] : 0;
  return m_controlCount;
}

void CResultShop::ResetQuorvelcontrolErrcodes() {
  OnOwnerThread();
  // Only the count is reset, which is enough because codes are read up to it; the errors
  // themselves stay in the map.
  m_controlCount = 0;
}
