/*
 * Ties expiry codes and context bits to sequencer events, and asks the state machines whether a
 * slice runs, starts or ends. The three state queries share one private lookup, so a code gains a
 * machine there and in the Followed test together. The spectral part joins a single value to a
 * spectrum through its definition row, the kind of row the limit rule then takes. The text part
 * formats from a fixed table and from names the parameter instance supplies.
 */
#include "tobrekk/values/ContextHelpers.h"

#include <cwchar>

#include "pellarin/store/GrexInfo.h"
#include "undrava/VisDataPolygon.h"
#include "yrvenne/StateMachines.h"
#include "yrvenne/ThreadSynch.h"

// ---- time slices

namespace {

// Bits 1 to 4 carry the same numbers as the expiry codes; bit 0 passes the mask, but no event
// below tests it.
constexpr std::uint64_t kContextBits = 0x1F;

// Fetched once; the first use is safe against concurrent first calls.
const CStateMachineBase& MeasureMachine() {
  static const CStateMachineBase& machine = CMeasureMachine::MeasureMachine();
  return machine;
}
const CStateMachineBase& ModeMachine() {
  static const CStateMachineBase& machine = CModeMachine::ModeMachine();
  return machine;
}
const CStateMachineBase& CandidateMachine() {
  static const CStateMachineBase& machine = CCandidateMachine::CandidateMachine();
  return machine;
}

// The state of the expiry's machine, and whether it says the slice runs;
// false for an expiry no machine follows (the shift lane among them).
bool SliceState(SignalBase::measuring_expire_t expire, const CSCSClient& client, bool& changed) {
  CSCSClient::result_t state{};
  bool running = false;
  switch (expire) {
  case 1:
    state = client.State(MeasureMachine());
    running = state.state == CMeasureMachine::on || state.state == CMeasureMachine::manual_on;
    break;
  case 2:
    state = client.State(ModeMachine());
    // Each state above 0 is a running mode; 0 and below are not.
    running = state.state > 0;
    break;
  case 4:
    state = client.State(CandidateMachine());
    // A milestone still counts as running. With changed set in either of the two states,
    // state_starts gives true and state_ends false.
    running = state.state == CCandidateMachine::inserted || state.state == CCandidateMachine::milestone;
    break;
  default:
    changed = false;
    return false;
  }
  changed = state.changed;
  return running;
}

// Must name the same codes as the cases of SliceState.
bool Followed(SignalBase::measuring_expire_t expire) { return expire == 1 || expire == 2 || expire == 4; }

}  // namespace

// One context can name several slices: 0x12 has bits 1 and 4 set, so it matches end_measurement,
// remove_candidate and end_milestone, but not end_mode. no_event matches every context, even 0.
bool CInstrumentTimesliceAssociator::context_matches(std::uint64_t context, Tobrekk::sequencer_events_t event) {
  const std::uint64_t bits = context & kContextBits;
  switch (event) {
  case Tobrekk::no_event:
    return true;
  case Tobrekk::end_measurement:
    return (bits & (1u << 1)) != 0;
  case Tobrekk::end_mode:
    return (bits & (1u << 2)) != 0;
  case Tobrekk::end_shiftlane:
    return (bits & (1u << 3)) != 0;
  case Tobrekk::remove_candidate:
  case Tobrekk::end_milestone:
    return (bits & (1u << 4)) != 0;
  default:
    return false;
  }
}

// An expiry is one code, not a set of bits. Unlike context_matches, no_event matches nothing here.
bool CInstrumentTimesliceAssociator::expire_matches(SignalBase::measuring_expire_t expire,
                                                    Tobrekk::sequencer_events_t event) {
  switch (expire) {
  case 1:
    return event == Tobrekk::end_measurement;
  case 2:
    return event == Tobrekk::end_mode;
  case 3:
    return event == Tobrekk::end_shiftlane;
  case 4:
    return event == Tobrekk::remove_candidate || event == Tobrekk::end_milestone;
  default:
    return false;
  }
}

bool CInstrumentTimesliceAssociator::state_matches(SignalBase::measuring_expire_t expire, const CSCSClient& client) {
  bool changed = false;
  return SliceState(expire, client, changed);
}

// True only while the machine reports a change, so a slice that simply goes on running gives
// false; state_matches answers for that.
bool CInstrumentTimesliceAssociator::state_starts(SignalBase::measuring_expire_t expire, const CSCSClient& client) {
  bool changed = false;
  const bool running = SliceState(expire, client, changed);
  return changed && running;
}

bool CInstrumentTimesliceAssociator::state_ends(SignalBase::measuring_expire_t expire, const CSCSClient& client) {
  // SliceState also says "not running" for a code without a machine, which must not count as an
  // end.
  if (!Followed(expire))
    return false;
  bool changed = false;
  const bool running = SliceState(expire, client, changed);
  return changed && !running;
}

// ---- spectral single values

namespace Tobrekk {

namespace {

constexpr int kSpectralSingleValue = 1001;

// The rotor of sv's location drives the spectrum's location on a
// synchronously resampled channel.
bool SameRotor(const CQtParamInstance& instance, const QClavis& sv, const QClavis& spectrum, unsigned resampling) {
  return (resampling & 1u) != 0 && instance.OrderSource2Rotor(sv.idx[0], sv.idx[3]) == spectrum.idx[3];
}

}  // namespace

// The definition is looked up by sv's idx[1], then idx[4]. The row also comes back with no_match
// when only the location test at the end fails, so callers must test the first member, not whether
// a row is there.
spectral_hat_t SpectralHatMatches(const CQtParamInstance& instance, const QClavis& sv, const QClavis& spectrum) {
  const auto& tables = instance.IpSvOfSpec();
  const auto table = tables.find(QIdx1(sv.idx[1]));
  if (table == tables.end() || sv.idx[5] != spectrum.idx[5])
    return {no_match, std::nullopt};
  const auto row = table->second.find(QIdx1(sv.idx[4]));
  if (row == table->second.end())
    return {no_match, std::nullopt};
  const QVIpSvOfSpec& definition = row->second;
  // A src_instrument_param of -1 accepts a spectrum with any idx[4]; another value must equal it.
  if (definition.src_instrument_param != -1 && definition.src_instrument_param != spectrum.idx[4])
    return {no_match, std::nullopt};

  const unsigned resampling = instance.ChannelResamplingType(sv.idx[2]);
  const bool sameLocation = sv.idx[3] == spectrum.idx[3];
  bool passes = false;
  // The letters are case-sensitive and may stand anywhere in the definition. With a base order the
  // locations must be equal. Without one, resampling bit 1 is enough at any location, and bit 0
  // needs the matching rotor: type 2 passes at once, type 0 never.
  if (std::wcschr(definition.definition, L'H') || std::wcschr(definition.definition, L'M')) {
    if (definition.base_order_ref != -1)
      passes = sameLocation;
    else
      passes = (resampling & 2u) != 0 || SameRotor(instance, sv, spectrum, resampling);
  } else {
    passes = sameLocation || SameRotor(instance, sv, spectrum, resampling);
  }
  return {passes ? match : no_match, row};
}

bool SpectralHatLimitApplies(const CQtParamInstance& instance, const QVIpSvOfSpec& definition,
                             scalar_limit_row_t limit) {
  // The end test has to come first, as the later ones dereference the row. The iterator must come
  // from this instance's LimSValue table, or the comparison is meaningless.
  return limit != instance.LimSValue().end() && limit->first.idx[1] == kSpectralSingleValue &&
         limit->second.eval_on != QVLimitBase::eval_off && limit->second.limit_type == QVLimitBase::upper_limit &&
         (definition.interpretation == 2 || definition.interpretation == 6);
}

std::uint64_t GeneratePolygonCurve(const CQtParamInstance& instance, int id, CVisDataPolygon& polygon) {
  polygon.StartPolygon(64);
  if (id == -1)
    return 0;
  const auto& points = instance.IpPolygonValues();
  // Keys sort by id, then by the second number, so the walk starts at {id, 0} and stops at the
  // first other id: for id 7 it takes {7,0} and {7,1} and ends at {8,0}. An id without points
  // still completes the polygon, while -1 returns before that.
  for (auto point = points.lower_bound({id, 0}); point != points.end() && point->first.first == id; ++point)
    polygon.AddPoint(point->second.x, point->second.y);
  polygon.PolygonCompleted(1);
  return polygon.NPoints();
}

}  // namespace Tobrekk

// ---- texts

namespace mc {

namespace {

// The position is the command code, from 0 for "None" to 27 for "Retype", so a new text may only
// go at the end. The range check in format_mc follows the array's size.
const wchar_t* const kCommandTexts[] = {
    L"None",         L"Insert",      L"Remove",          L"Mode",
    L"Measure Start", L"Measure Stop", L"Status",         L"Reset",
    L"Serial",       L"Time stamp",  L"Build Report",    L"Obsolet",
    L"Text",         L"Ratio/Diff test", L"Start/End gear shift", L"Get result",
    L"Measure cancelled", L"Milestone", L"Test procedure", L"Test stand",
    L"Set info",     L"Cut mark",    L"External command", L"Operator remove",
    L"Get severity", L"Set external error", L"End of test", L"Retype",
};
constexpr int kModeCommand = 3;

}  // namespace

CString format_mc(int code, int mode) {
  if (code < 0 || code >= static_cast<int>(sizeof kCommandTexts / sizeof kCommandTexts[0]))
    return CString();
  CString text(kCommandTexts[code]);
  // Only the mode command looks at the mode argument; the other codes ignore it.
  if (code == kModeCommand) {
    text += L": ";
    text += CQtParamInstance().ModeName(mode);
  }
  return text;
}

}  // namespace mc

CString FormatClavisMessage(CQtParamInstance& instance, const std::wstring& text, const QClavis& key) {
  const CClavis clavis(key.idx[0], key.idx[1], key.idx[2], key.idx[3], key.idx[4], key.idx[5]);
  CString message(text.c_str());
  message += L" Clavis ";
  // 63 sets all six bits, one for each of the six key fields.
  message += instance.FormatClavisText(clavis, std::bitset<6>(63));
  message += L"\n";
  return message;
}
