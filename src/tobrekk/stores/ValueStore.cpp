#include "tobrekk/stores/ValueStore.h"

#include <bitset>
#include <cmath>

#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/values/ContextHelpers.h"

namespace {

QIdx4 UnitKeyOf(const QClavis& key) { return QIdx4(key.idx[1], key.idx[2], key.idx[4], key.idx[5]); }

// Zero and subnormal numbers are finite; only infinity and NaN are not.
bool AllFinite(const float* samples, std::uint64_t count) {
  if (samples == nullptr)
    return true;
  for (std::uint64_t i = 0; i < count; ++i)
    if (!std::isfinite(samples[i]))
      return false;
  return true;
}

// Limits are not examined: a limit item may well be unbounded.
bool IsFinite(const CMeasuringResultLimitScalar& value) { return std::isfinite(value.Value()); }

bool IsFinite(const CMeasuringResultLimitCurve& value) {
  return AllFinite(value.begin(), value.memory().size());
}

// The description's element count, but never beyond the buffer.
bool IsFinite(const QMatrix& value) {
  const std::uint64_t elements = value.elements();
  const std::uint64_t buffer = value.size();
  return AllFinite(value.begin(), elements < buffer ? elements : buffer);
}

template <class Value>
bool Accepted(const QClavis& key, const Value& value) {
  if (IsFinite(value))
    return true;
  const CString text = CQtParamInstance().FormatClavisText(key, std::bitset<6>(63));
  PrWin::OutputFormat(PrWin::Configuration, PrWin::Plain, L"Value for Clavis: %s is not finite. It will be discarded.\n",
                      text.GetString());
  return false;
}

const CMeasuringUnit& DefaultUnit() {
  static const CMeasuringUnit unit(cuNone, 0, 1, 1.0f);
  return unit;
}

}  // namespace

CTobrekkValueStore::CTobrekkValueStore() = default;

CTobrekkValueStore::~CTobrekkValueStore() = default;

template <class Call>
void CTobrekkValueStore::EachStore(Call&& call) {
  call(m_finalScalar);
  call(m_finalCurve);
  call(m_finalMatrix);
  call(m_trackScalar);
  call(m_trackCurve);
}

// ---- results

void CTobrekkValueStore::Insert(const CMeasuringResultLimitScalar& value, std::uint32_t tag) {
  const QClavis key = ResultKeyOf(value);
  if (!Accepted(key, value))
    return;
  m_finalScalar.InsertValue(value, tag);
  InsertMeasuringUnit(UnitKeyOf(key), CMeasuringUnit(value.Unit()));
}

void CTobrekkValueStore::InsertSigCurve(const QClavis& key, const CMeasuringResultLimitCurve& value,
                                        std::uint32_t tag) {
  if (Accepted(key, value))
    m_finalCurve.InsertValue(key, value, tag);
}

void CTobrekkValueStore::InsertMatrix(const QClavis& key, const QMatrix& value, std::uint32_t tag) {
  if (Accepted(key, value))
    m_finalMatrix.InsertValue(key, value, tag);
}

void CTobrekkValueStore::InsertTrackScalarPoint(const CMeasuringResultLimitScalar& value, std::uint32_t tag) {
  if (Accepted(ResultKeyOf(value), value))
    m_trackScalar.InsertValue(value, tag);
}

void CTobrekkValueStore::InsertTrackCurvePoint(const CMeasuringResultLimitCurve& value, std::uint32_t tag) {
  if (Accepted(ResultKeyOf(value), value))
    m_trackCurve.InsertValue(value, tag);
}

// As with the stores' slots, the entry after the last one is tried first.
void CTobrekkValueStore::InsertMeasuringUnit(const QIdx4& key, const CMeasuringUnit& unit) {
  std::uint32_t found = m_nextUnit;
  if (found >= m_unitEntries.size() || !(m_unitEntries[found].first == key))
    found = m_unitIndex.find(key);
  if (found != m_unitIndex.kNone) {
    m_unitEntries[found].second->second = unit;
    m_nextUnit = found + 1;
    return;
  }
  const auto entry = m_units.insert_or_assign(key, unit).first;
  m_unitEntries.emplace_back(key, entry);
  m_unitIndex.try_emplace(key, static_cast<std::uint32_t>(m_unitEntries.size() - 1));
  m_nextUnit = static_cast<std::uint32_t>(m_unitEntries.size());
}

// ---- lookups

const CMeasuringResultBaseInterface* CTobrekkValueStore::find(const QClavis& key) const {
  switch (CQtParamInstance::ResultType(key.idx[1])) {
  case 1: {
    const auto found = m_finalScalar.ValueMap().find(key);
    return found != m_finalScalar.ValueMap().end() ? &found->second : nullptr;
  }
  case 2: {
    const auto found = m_trackScalar.ValueMap().find(m_trackScalar.KeyOfPalvorn(key));
    return found != m_trackScalar.ValueMap().end() ? &found->second : nullptr;
  }
  case 3:
  case 4: {
    const auto found = m_finalCurve.ValueMap().find(key);
    return found != m_finalCurve.ValueMap().end() ? &found->second : nullptr;
  }
  case 5: {
    const auto found = m_trackCurve.ValueMap().find(m_trackCurve.KeyOfPalvorn(key));
    return found != m_trackCurve.ValueMap().end() ? &found->second : nullptr;
  }
  case 6: {
    const auto found = m_finalMatrix.ValueMap().find(key);
    return found != m_finalMatrix.ValueMap().end() ? &found->second : nullptr;
  }
  default:
    return nullptr;
  }
}

const CMeasuringUnitInterface& CTobrekkValueStore::GetMeasuringUnit(const QClavis& key) const {
  switch (CQtParamInstance::ResultType(key.idx[1])) {
  case 1: {
    const std::uint32_t found = m_unitIndex.find(UnitKeyOf(key));
    if (found != m_unitIndex.kNone)
      return m_unitEntries[found].second->second;
    break;
  }
  case 2: {
    const auto found = m_trackScalar.ValueMap().find(m_trackScalar.KeyOfPalvorn(key));
    if (found != m_trackScalar.ValueMap().end())
      return found->second.ValueUnit();
    break;
  }
  case 3:
  case 4: {
    const auto found = m_finalCurve.ValueMap().find(key);
    if (found != m_finalCurve.ValueMap().end())
      return found->second.description().Y(0).Unit();
    break;
  }
  case 5: {
    const auto found = m_trackCurve.ValueMap().find(m_trackCurve.KeyOfPalvorn(key));
    if (found != m_trackCurve.ValueMap().end())
      return found->second.ValueUnit();
    break;
  }
  case 6: {
    const auto found = m_finalMatrix.ValueMap().find(key);
    if (found != m_finalMatrix.ValueMap().end())
      return found->second.YUnit();
    break;
  }
  default:
    break;
  }
  return DefaultUnit();
}

const CMeasuringUnitInterface& CTobrekkValueStore::GetMeasuringUnit(const QClavis& key, std::uint32_t& next) const {
  if (CQtParamInstance::ResultType(key.idx[1]) != 1)
    return GetMeasuringUnit(key);
  const QIdx4 unitKey = UnitKeyOf(key);
  std::uint32_t found = next;
  if (found >= m_unitEntries.size() || !(m_unitEntries[found].first == unitKey))
    found = m_unitIndex.find(unitKey);
  if (found == m_unitIndex.kNone)
    return DefaultUnit();
  next = found + 1;
  // The map's nodes lie all over the heap.
  constexpr std::uint32_t kAhead = 8;
  if (found + kAhead < m_unitEntries.size())
    __builtin_prefetch(&m_unitEntries[found + kAhead].second->second);
  return m_unitEntries[found].second->second;
}

bool CTobrekkValueStore::evaluation_matches(const QClavis& key, Tobrekk::sequencer_events_t event) const {
  const CMeasuringResultBaseInterface* result = find(key);
  return result != nullptr && CInstrumentTimesliceAssociator::expire_matches(result->expire(), event);
}

// ---- the evaluation cycle

bool CTobrekkValueStore::empty(int mode) const {
  if (mode == -1)
    return empty();
  return m_finalScalar.empty(mode) && m_finalCurve.empty(mode) && m_finalMatrix.empty(mode) &&
         m_trackScalar.empty(mode) && m_trackCurve.empty(mode);
}

bool CTobrekkValueStore::empty() const {
  return m_finalScalar.empty() && m_finalCurve.empty() && m_finalMatrix.empty() && m_trackScalar.empty() &&
         m_trackCurve.empty();
}

// Every store averages, even after one answered false.
bool CTobrekkValueStore::AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode) {
  if (mode == TobrekkValueStore::average_none)
    return false;
  bool averaged = true;
  EachStore([&](CValueStoreBase& store) { averaged = store.AverageHistory(all, mode) && averaged; });
  return averaged;
}

void CTobrekkValueStore::CopyToHistoryStore() {
  const int index = static_cast<int>(m_historyCounter++);
  EachStore([&](CValueStoreBase& store) { store.CopyToHistoryStore(index); });
}

void CTobrekkValueStore::validated() {
  m_finalScalar.validated();
  m_finalCurve.validated();
  m_finalMatrix.validated();
  m_trackScalar.validated();
  m_trackCurve.validated();
}

void CTobrekkValueStore::evaluated(Tobrekk::sequencer_events_t event) {
  m_finalScalar.evaluated(event);
  m_finalCurve.evaluated(event);
  m_finalMatrix.evaluated(event);
  m_trackScalar.evaluated(event);
  m_trackCurve.evaluated(event);
}

void CTobrekkValueStore::DeleteEntriesFromMode(int mode, Tobrekk::sequencer_events_t event) {
  // Both -1: everything goes, but the history numbering goes on.
  if (mode == -1 && static_cast<int>(event) == -1) {
    EachStore([](CValueStoreBase& store) { store.PurgeStore(); });
    return;
  }
  EachStore([&](CValueStoreBase& store) { store.DeleteEntriesOfMode(mode, event); });
}

void CTobrekkValueStore::DismissValues() {
  EachStore([](CValueStoreBase& store) { store.DismissValues(); });
}

void CTobrekkValueStore::DismissHistory() {
  m_historyCounter = 0;
  EachStore([](CValueStoreBase& store) { store.DismissHistory(); });
}

void CTobrekkValueStore::PurgeStore() {
  m_historyCounter = 0;
  EachStore([](CValueStoreBase& store) { store.PurgeStore(); });
}

void CTobrekkValueStore::OnInsertCandidate() { PurgeStore(); }

void CTobrekkValueStore::DumpTables() const {
  m_finalScalar.DumpTables();
  m_finalCurve.DumpTables();
  m_finalMatrix.DumpTables();
  m_trackScalar.DumpTables();
  m_trackCurve.DumpTables();
}

// ---- the history image

// Counter and table go into scratch first: only a whole image replaces
// the stores, so a damaged file cannot cost the history kept so far.
bool CTobrekkValueStore::ReadHistory(CFile& file) {
  unsigned char bytes[4] = {};
  if (file.Read(bytes, sizeof bytes) != sizeof bytes)
    return false;
  const std::uint32_t counter = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  CTobrekkFinalScalarStore scratch;
  if (!scratch.ReadHistory(file))
    return false;
  PurgeStore();
  m_finalScalar.SwapHistory(scratch);
  m_historyCounter = counter;
  return true;
}

bool CTobrekkValueStore::WriteHistory(CFile& file) const {
  const unsigned char bytes[4] = {static_cast<unsigned char>(m_historyCounter),
                                  static_cast<unsigned char>(m_historyCounter >> 8),
                                  static_cast<unsigned char>(m_historyCounter >> 16),
                                  static_cast<unsigned char>(m_historyCounter >> 24)};
  file.Write(bytes, sizeof bytes);
  return m_finalScalar.WriteHistory(file);
}

// ---- depths

void CTobrekkValueStore::SetHistoryDepth(std::uint32_t depth) {
  EachStore([&](CValueStoreBase& store) { store.SetHistoryDepth(depth); });
}

void CTobrekkValueStore::SetMAHistoryDepth(std::uint32_t depth) {
  EachStore([&](CValueStoreBase& store) { store.SetMovingAverageDepth(depth); });
}
