/*
 * Builds measuring results that carry limits and positions beside their value or curve, and finds
 * the standard position a scalar result was measured at. Positions are taken from the set point,
 * chosen by the trigger's dimensions where that yields some, and are appended to a fixed array
 * whose first free entry marks its end. The standard position is entry 0 of that array, or failing
 * that a set-point slot found through the trigger parameters. A lookup object gives the same
 * answer for many values while remembering the trigger signals per mode and parameter. The curve
 * results copy samples from stored curves and keep a limit curve of matching shape.
 */
#include "tobrekk/values/LimitResults.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/values/StoreSValue.h"
#include "tobrekk/values/TobrekkSigCurve.h"

namespace MetricData {

namespace {

// The index where the next entry goes, or kPositions when the array is full. Entries are expected
// without gaps: with entries 0 and 1 used and 2 free it returns 2, and whatever stood behind entry
// 2 would be overwritten by later appends.
int FirstFree(const positions_t& pos) {
  int n = 0;
  while (n < kPositions && pos[n].type != position_dim::free_entry)
    ++n;
  return n;
}

}  // namespace

// A full array ends the walk with false as soon as another entry is due;
// what was written by then stays.
bool trigger_to_position(int mode, int trigger, const CSetPointInterface& sp, positions_t& pos) {
  int next = FirstFree(pos);
  if (next == kPositions)
    return false;
  CQtParamInstance instance;
  const CTriggerStore store(instance);
  std::bitset<CTriggerStore::dimensions_d> dims;
  if (!store.dimensions(mode, trigger, dims))
    return false;
  bool added = false;
  for (unsigned dim = 0; dim < CTriggerStore::dimensions_d; ++dim) {
    if (!dims[dim])
      continue;
    // Tested only when a further dimension is due, so a trigger that exactly fills the array still
    // returns true. The test comes before the slot lookup: one dimension more ends with false even
    // if its signal has no slot in the set point.
    if (next == kPositions)
      return false;
    const int signal = store.signal_id(mode, trigger, dim);
    const int slot = sp.id2idx(signal);
    // A signal of the trigger that the set point does not hold is passed over and uses up no
    // entry.
    if (slot < 0)
      continue;
    pos[next++] = position_dim(sp[slot], instance.ApplicationSignalUnit(signal), position_dim::from_trigger_slot);
    added = true;
  }
  return added;
}

// Appends the defined slots in ascending slot order. False means that no slot was defined or that
// the array was full before the last one; in the second case the entries already written remain.
bool set_point_to_position(const CSetPointInterface& sp, positions_t& pos) {
  int next = FirstFree(pos);
  if (next == kPositions)
    return false;
  CQtParamInstance instance;
  bool added = false;
  for (int slot = 0; slot < kSetPointSlots; ++slot) {
    if (!sp.is_def(slot))
      continue;
    if (next == kPositions)
      return false;
    pos[next++] = position_dim(sp[slot], instance.ApplicationSignalUnit(sp.idx2id(slot)), position_dim::from_set_point);
    added = true;
  }
  return added;
}

namespace {

// The trigger's positions come first; the set point's only without them.
void FillPositions(const CMeasuringResultBaseInterface& result, positions_t& pos) {
  // If the trigger walk failed because the array is full, the second call finds no free entry and
  // returns at once, so the trigger's entries are kept.
  if (!trigger_to_position(result.clavis().Mode(), result.trigger(), result.set_point(), pos))
    set_point_to_position(result.set_point(), pos);
}

}  // namespace

}  // namespace MetricData

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar() = default;

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar(float value) { Value() = value; }

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar(const CMeasuringResultLimitScalar& other)
    : CMeasuringResultScalar(other),
      m_limit(other.m_limit),
      m_limitType(other.m_limitType),
      m_average(other.m_average),
      m_position(other.m_position) {}

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar(const CMeasuringResultScalar& result)
    : CMeasuringResultScalar(result) {
  // Must follow the base copy, since the key, trigger and set point are read from this object.
  MetricData::FillPositions(*this, m_position);
}

CMeasuringResultLimitScalar::CMeasuringResultLimitScalar(const TobrekkStoreSValue& stored) {
  context() = stored.context();
  expire() = stored.expire();
  Value() = stored.Value();
  // Entry 0 is marked as given rather than free, so StdPos() returns the stored position without
  // looking at the set point: a stored 12.5 comes back as 12.5 even with no slot defined.
  m_position[0] = MetricData::position_dim(stored.Position(), CMeasuringUnit(cuNone), MetricData::position_dim::given);
  m_limit[0] = stored.Limit();
  m_limitType[0] = stored.LimitType();
}

CMeasuringResultLimitScalar::~CMeasuringResultLimitScalar() = default;

namespace {

// The one defined set-point slot, or -1 when none or several are.
int SingleDefinedSlot(const CSetPointInterface& sp) {
  int defined = -1;
  int count = 0;
  for (int slot = 0; slot < kSetPointSlots; ++slot) {
    if (sp.is_def(slot)) {
      defined = slot;
      ++count;
    }
  }
  return count == 1 ? defined : -1;
}

// Calls each with the signals of the trigger of the instrument parameter in
// the test step, its lowest dimension first, until each returns true.
template <class Each>
void EachTriggerSignal(int mode, int parameter, Each each) {
  const CQtParamInstance instance;
  const int trigger = instance.TriggerId(parameter);
  if (trigger < 0)
    return;
  // The rows are ordered by mode, trigger and dimension, so starting at dimension 0 and stopping
  // at the first row of another mode or trigger visits just this trigger's rows.
  const auto& rows = instance.TriggerParam();
  for (auto row = rows.lower_bound(QIdx3(mode, trigger, 0));
       row != rows.end() && row->first.idx[0] == mode && row->first.idx[1] == trigger; ++row)
    if (each(row->second.signal_id))
      return;
}

}  // namespace

// A filled entry 0 wins over the set point. The result 0 can also mean that no position was found;
// StdTriggerPos() tells the two apart for the set point.
float CMeasuringResultLimitScalar::StdPos() const {
  if (m_position[0].type != MetricData::position_dim::free_entry)
    return m_position[0].value;
  const int slot = StdTriggerPos();
  return slot >= 0 ? set_point()[slot] : 0.0f;
}

// A single defined slot is taken as it is; otherwise the trigger of the
// key's instrument parameter names the signal, its lowest dimension first.
int CMeasuringResultLimitScalar::StdTriggerPos() const {
  int slot = SingleDefinedSlot(set_point());
  if (slot >= 0)
    return slot;
  EachTriggerSignal(clavis().Mode(), clavis().InstrParam(), [&](int signal) {
    slot = set_point().id2idx(signal);
    return slot >= 0;
  });
  // The last signal tried may have left another negative index, so a miss is brought back to -1.
  return slot >= 0 ? slot : -1;
}

CStdPosLookup::CStdPosLookup() = default;

CStdPosLookup::~CStdPosLookup() = default;

// Entries refer to m_signals by index, so both lists are emptied together. Entries are otherwise
// kept, so changed trigger parameters are seen only after this call.
void CStdPosLookup::clear() {
  m_entries.clear();
  m_signals.clear();
  m_last = 0;
}

// Follows the same order as the result's own StdPos(): entry 0, the single defined slot, then the
// trigger's signals by dimension. Only the last step uses the remembered entries; the slot is
// looked up anew for each value, because set points differ under the same key.
float CStdPosLookup::StdPos(const CMeasuringResultLimitScalar& value) {
  const MetricData::position_dim& standard = value.Position()[0];
  if (standard.type != MetricData::position_dim::free_entry)
    return standard.value;
  const CSetPointInterface& sp = value.set_point();
  int slot = SingleDefinedSlot(sp);
  if (slot < 0) {
    const Entry& entry = EntryOf(value.clavis().Mode(), value.clavis().InstrParam());
    for (std::uint32_t i = 0; i < entry.count && slot < 0; ++i)
      slot = sp.id2idx(m_signals[entry.first + i]);
  }
  return slot >= 0 ? sp[slot] : 0.0f;
}

// Finds or makes the entry of a mode and parameter, trying the last entry and its successor before
// a binary search. m_entries stays sorted by mode, then parameter. The returned reference holds
// only until the next insertion or clear().
const CStdPosLookup::Entry& CStdPosLookup::EntryOf(int mode, int parameter) {
  const auto before = [](const Entry& e, std::pair<int, int> key) {
    return e.mode != key.first ? e.mode < key.first : e.parameter < key.second;
  };
  if (m_last < m_entries.size() && m_entries[m_last].mode == mode && m_entries[m_last].parameter == parameter)
    return m_entries[m_last];
  // Values in key order step from one parameter to the next.
  if (m_last + 1 < m_entries.size() && m_entries[m_last + 1].mode == mode &&
      m_entries[m_last + 1].parameter == parameter)
    return m_entries[++m_last];
  auto at = std::lower_bound(m_entries.begin(), m_entries.end(), std::make_pair(mode, parameter), before);
  if (at == m_entries.end() || at->mode != mode || at->parameter != parameter) {
    // Signals are appended at the end while the entry is inserted in sorted place, so older
    // entries keep valid indexes. With (1,5) holding signals 0 to 1 and (1,9) holding signal 2, a
    // new (1,7) goes between them and its signals start at 3. A parameter without a trigger is
    // remembered too, with count 0.
    Entry entry{mode, parameter, static_cast<std::uint32_t>(m_signals.size()), 0};
    EachTriggerSignal(mode, parameter, [&](int signal) {
      m_signals.push_back(signal);
      ++entry.count;
      // Returning false keeps the walk going: all signals are collected, as the one that matches
      // depends on the set point of each value.
      return false;
    });
    at = m_entries.insert(at, entry);
  }
  // Set after the insertion, which may have shifted the entries.
  m_last = static_cast<std::size_t>(at - m_entries.begin());
  return *at;
}

// Changes the set point only; while entry 0 of the positions is filled, StdPos() goes on returning
// that entry.
bool CMeasuringResultLimitScalar::SetStdTriggerPos(float value) {
  const int slot = StdTriggerPos();
  if (slot < 0)
    return false;
  set_point()[slot] = value;
  return true;
}

CMeasuringResultLimitScalar& CMeasuringResultLimitScalar::operator=(const CMeasuringResultLimitScalar& other) {
  CMeasuringResultScalar::operator=(other);
  m_limit = other.m_limit;
  m_limitType = other.m_limitType;
  m_average = other.m_average;
  m_position = other.m_position;
  return *this;
}

// Both sources of StdPos() are reset, the position entries and the set-point values behind them.
void CMeasuringResultLimitScalar::ClearPosition() {
  m_position.fill(MetricData::position_dim());
  for (int slot = 0; slot < kSetPointSlots; ++slot)
    set_point()[slot] = 0.0f;
}

// As the scalar result's record holder: the record's bytes, nothing more
// (defined here: the signal DLL does not export the holder's inline members).
unsigned __int64 CMeasuringResultLimitScalar::length() const { return sizeof(SMeasuringResultScalarPOD); }

// Replaces the record only; limits, average and positions keep their values. The source must hold
// at least length() bytes, and needs no alignment since the bytes are copied.
unsigned __int64 CMeasuringResultLimitScalar::read(const void* source) {
  std::memcpy(CMeasuringResultScalarInterface::pod_ptr(), source, sizeof(SMeasuringResultScalarPOD));
  return sizeof(SMeasuringResultScalarPOD);
}

// The destination must have room for length() bytes; limits, average and positions are not
// written.
unsigned __int64 CMeasuringResultLimitScalar::write(void* destination) const {
  std::memcpy(destination, CMeasuringResultScalarInterface::pod_ptr(), sizeof(SMeasuringResultScalarPOD));
  return sizeof(SMeasuringResultScalarPOD);
}

CMeasuringResultLimitCurve::CMeasuringResultLimitCurve() = default;

// The whole signal is copied: every channel.
CMeasuringResultLimitCurve::CMeasuringResultLimitCurve(const CMeasuringResultLimitCurve& other)
    : CSignalieee32(other, 0xFFFFFFFFu), m_limit(other.m_limit), m_position(other.m_position) {}

// Positions are filled from the copied signal, so the base must be built first. No limit curve is
// added here, unlike when building from a stored curve.
CMeasuringResultLimitCurve::CMeasuringResultLimitCurve(const CSignalieee32& signal) : CSignalieee32(signal, 0xFFFFFFFFu) {
  MetricData::FillPositions(*this, m_position);
}

namespace {

// Never more than either side holds, whatever the descriptions claim.
void CopySamples(CSignalieee32& signal, const TobrekkSigCurve& curve) {
  // A curve without a block counts as 0 samples. With room for 1000 samples and a curve of 800,
  // 800 are copied and the last 200 stay as they were.
  const std::uint64_t n = std::min<std::uint64_t>(signal.memory().size(), curve.handle() ? curve.handle()->size() : 0);
  if (n && signal.begin())
    std::memcpy(signal.begin(), curve.data(), static_cast<std::size_t>(n) * sizeof(float));
}

}  // namespace

CMeasuringResultLimitCurve::CMeasuringResultLimitCurve(const TobrekkSigCurve& curve) : CSignalieee32(curve.description()) {
  CopySamples(*this, curve);
  m_limit.emplace_back(curve.description());
}

CMeasuringResultLimitCurve::~CMeasuringResultLimitCurve() = default;

// The first limit curve's block is sized to its new description, so that
// nothing reads past it before the evaluation fills it.
CMeasuringResultLimitCurve& CMeasuringResultLimitCurve::operator=(const TobrekkSigCurve& curve) {
  // The order matters: the block is shaped by the new description, and CopySamples() limits itself
  // to the size of that block.
  description() = curve.description();
  reshape_array();
  CopySamples(*this, curve);
  touch();
  if (m_limit.empty())
    m_limit.emplace_back();
  // Drops further limit curves, which belonged to the former content; the step before ensures that
  // one exists to be kept.
  m_limit.resize(1);
  m_limit[0].Curve().description() = curve.description();
  m_limit[0].Curve().reshape_array();
  return *this;
}

// Compares shape, steps and units, not sample values. The length of the curve's first X axis must
// equal this signal's element count, then the dimension counts must agree before the axes are
// compared slot by slot.
bool CMeasuringResultLimitCurve::IsCompatible(const TobrekkSigCurve& curve) const {
  const CDescriptionInterface& mine = description();
  const CDescriptionInterface& theirs = curve.description();
  if (theirs.X(0).Len() != elements())
    return false;
  if (mine.XDims() != theirs.XDims() || mine.YDims() != theirs.YDims())
    return false;
  for (std::uint32_t n = 0; n < mine.XSlots(); ++n) {
    const auto& a = mine.X(n);
    const auto& b = theirs.X(n);
    if (a.Len() != b.Len() || !(a.Delta() == b.Delta()) || !(a.Unit() == b.Unit()))
      return false;
  }
  for (std::uint32_t n = 0; n < mine.YSlots(); ++n)
    if (!(mine.Y(n).Unit() == theirs.Y(n).Unit()))
      return false;
  return true;
}

CMeasuringResultLimitCurve& CMeasuringResultLimitCurve::operator=(const CMeasuringResultLimitCurve& other) {
  CTypedSignal<float>::operator=(other);
  // Assigning an object to itself skips the list of limit curves; the position array can be
  // assigned to itself without harm.
  if (this != &other)
    m_limit = other.m_limit;
  m_position = other.m_position;
  return *this;
}

// Equal descriptions are not enough here: the element counts must match as well.
bool CMeasuringResultLimitCurve::_description_eq(const CMeasuringResultBaseInterface& other) const {
  return CSignalieee32::_description_eq(other) && other.elements() == elements();
}

std::uint32_t CMeasuringResultLimitCurve::element_size() const { return sizeof(float); }

const void* CMeasuringResultLimitCurve::data() const { return m_block.data(); }
