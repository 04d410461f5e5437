#include "tobrekk/stores/FinalStoreBase.h"

#include <climits>

// The three stores, for the instances made at the end.
#include "tobrekk/stores/FinalStores.h"
#include "tobrekk/values/ContextHelpers.h"

namespace {

// The first key of the mode, and the first key after it.
QClavis ModeStart(int mode) { return QClavis(mode, -1, -1, -1, -1, -1); }

template <class Map>
std::pair<typename Map::iterator, typename Map::iterator> ModeRange(Map& map, int mode) {
  const auto first = map.lower_bound(ModeStart(mode));
  return {first, mode == INT_MAX ? map.end() : map.lower_bound(ModeStart(mode + 1))};
}

template <class Map>
std::pair<typename Map::const_iterator, typename Map::const_iterator> ModeRange(const Map& map, int mode) {
  const auto first = map.lower_bound(ModeStart(mode));
  return {first, mode == INT_MAX ? map.end() : map.lower_bound(ModeStart(mode + 1))};
}

// From (key, 0) to the key's last possible index: the next key's entries
// never fall inside, whatever their index.
template <class Map, class Range>
Range KeyRange(Map& history, const QClavis& key) {
  return {history.lower_bound(QIdx7(key, 0)), history.upper_bound(QIdx7(key, INT_MAX))};
}

}  // namespace

template <class V, class H>
CTobrekkFinalStore<V, H>::CTobrekkFinalStore(const wchar_t* storeName, const wchar_t* valueTableName,
                                             const wchar_t* historyTableName)
    : CValueStoreBase(storeName),
      m_history(MakeTable<H>(historyTableName)),
      m_values(MakeTable<V>(valueTableName)) {}

template <class V, class H>
CTobrekkFinalStore<V, H>::~CTobrekkFinalStore() = default;

template <class V, class H>
typename CTobrekkFinalStore<V, H>::value_entry_t CTobrekkFinalStore<V, H>::Store(const QClavis& key,
                                                                                 const value_t& value) {
  const value_entry_t found = m_values.find(key);
  if (found != m_values.end()) {
    found->second = value;
    return found;
  }
  return m_values.insert(typename V::value_type(key, value)).first;
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::value_t& CTobrekkFinalStore<V, H>::Insert(const QClavis& key, const value_t& value,
                                                                            std::uint32_t tag) {
  OnOwnerThread();
  const value_entry_t entry = Store(key, value);
  if (tag != 0)
    m_toValidate.emplace(key, to_validate_item{tag, entry});  // a listed key keeps its first tag
  return entry->second;
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::EraseValue(value_entry_t entry) {
  m_toValidate.erase(entry->first);
  m_toEvaluate.erase(entry->first);
  m_values.erase(entry);
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::DismissValues() {
  OnOwnerThread();
  m_toValidate.clear();
  m_toEvaluate.clear();
  m_values.clear();
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::DismissHistory() {
  OnOwnerThread();
  m_counters.clear();
  m_history.clear();
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::DeleteEntriesOfMode(int mode, Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  const bool every = event == static_cast<Tobrekk::sequencer_events_t>(-1);
  auto goes = [&](const value_t& value) {
    return every || CInstrumentTimesliceAssociator::context_matches(value.context(), event);
  };
  // The lists first: each entry goes with the value it refers to.
  for (auto [at, last] = ModeRange(m_toEvaluate, mode); at != last;)
    at = goes(at->second->second) ? m_toEvaluate.erase(at) : std::next(at);
  for (auto [at, last] = ModeRange(m_toValidate, mode); at != last;)
    at = goes(at->second.entry->second) ? m_toValidate.erase(at) : std::next(at);
  auto [at, last] = ModeRange(m_values, mode);
  while (at != last) {
    const value_entry_t entry = at++;
    if (goes(entry->second))
      EraseValue(entry);
  }
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::DumpTables() const {}

template <class V, class H>
bool CTobrekkFinalStore<V, H>::empty(int mode) const {
  if (mode == -1)
    return m_values.empty();
  const auto range = ModeRange(m_values, mode);
  return range.first == range.second;
}

template <class V, class H>
bool CTobrekkFinalStore<V, H>::empty() const {
  return m_values.empty();
}

template <class V, class H>
bool CTobrekkFinalStore<V, H>::AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode) {
  OnOwnerThread();
  if (HistoryDepth() == 0 || m_history.empty())
    return false;
  switch (mode) {
  case TobrekkValueStore::average_mean:
  case TobrekkValueStore::average_drop_partials:
    return MeanHistory(all);
  case TobrekkValueStore::average_moving:
    return MAHistory(all);
  case TobrekkValueStore::average_max:
    return MaxHistory(all);
  default:
    return false;
  }
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::CopyToHistoryStore(int index) {
  OnOwnerThread();
  const std::uint32_t depth = HistoryDepth();
  if (depth == 0)
    return;
  for (const auto& [key, item] : m_toValidate) {
    auto& counter = m_counters[key];
    counter.first = static_cast<std::uint32_t>(index);
    ++counter.second;
    if (counter.second > depth) {
      // The oldest entries go, but only the key's own.
      history_range_t range = AncientValues(key);
      for (std::uint32_t n = counter.second - depth; n > 0 && range.first != range.second; --n)
        range.first = m_history.erase(range.first);
      counter.second = depth;
    }
    const QIdx7 at(key, index);
    const auto found = m_history.find(at);
    if (found != m_history.end())
      found->second = HistoryEntry(item.entry->second);
    else
      m_history.insert(typename H::value_type(at, HistoryEntry(item.entry->second)));
  }
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::validated() {
  OnOwnerThread();
  for (const auto& [key, item] : m_toValidate)
    m_toEvaluate.emplace(key, item.entry);
  m_toValidate.clear();
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::evaluated(Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  for (auto at = m_toEvaluate.begin(); at != m_toEvaluate.end();) {
    if (CInstrumentTimesliceAssociator::expire_matches(at->second->second.expire(), event))
      at = m_toEvaluate.erase(at);
    else
      ++at;
  }
}

template <class V, class H>
bool CTobrekkFinalStore<V, H>::evaluation_matches(const QClavis& key, Tobrekk::sequencer_events_t event) const {
  const auto found = m_values.find(key);
  return found != m_values.end() && CInstrumentTimesliceAssociator::expire_matches(found->second.expire(), event);
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::history_const_range_t CTobrekkFinalStore<V, H>::AncientValues(
    const QClavis& key) const {
  return KeyRange<const H, history_const_range_t>(m_history, key);
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::history_range_t CTobrekkFinalStore<V, H>::AncientValues(const QClavis& key) {
  return KeyRange<H, history_range_t>(m_history, key);
}

template class CTobrekkFinalStore<TobrekkScalarValueMap, TobrekkSValueHistoryTable>;
template class CTobrekkFinalStore<TobrekkCurveValueMap, TobrekkCurveHistoryMap>;
template class CTobrekkFinalStore<TobrekkMatrixValueTable, TobrekkMatrixHistoryTable>;
