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

}  // namespace

template <class V, class H>
CTobrekkFinalStore<V, H>::CTobrekkFinalStore(const wchar_t* storeName, const wchar_t* valueTableName,
                                             const wchar_t* historyTableName)
    : CValueStoreBase(storeName), m_history(historyTableName), m_values(MakeTable<V>(valueTableName)) {}

template <class V, class H>
CTobrekkFinalStore<V, H>::~CTobrekkFinalStore() = default;

// ---- slots and lists

// Every step inserts its keys in much the same order, so the slot after the
// one found last is tried before the index: it lies next in memory.
template <class V, class H>
std::uint32_t CTobrekkFinalStore<V, H>::SlotOf(const QClavis& key) {
  if (m_nextSlot < m_slots.size() && m_slots[m_nextSlot].key == key)
    return m_nextSlot++;
  const std::uint32_t slot = m_slotIndex.SlotOf(m_slots, key).first;
  m_nextSlot = slot + 1;
  return slot;
}

template <class V, class H>
std::uint32_t CTobrekkFinalStore<V, H>::FindSlot(const QClavis& key) const {
  return m_slotIndex.find(key);
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::Unlist(std::vector<std::uint32_t>& list, std::uint32_t ListSlot::*place,
                                      std::uint32_t slot) {
  const std::uint32_t at = m_slots[slot].*place;
  if (at == kNone)
    return;
  const std::uint32_t last = list.back();
  list[at] = last;
  m_slots[last].*place = at;
  list.pop_back();
  m_slots[slot].*place = kNone;
}

template <class V, class H>
bool CTobrekkFinalStore<V, H>::Qualifies(const QClavis& key, bool all) const {
  if (all)
    return true;
  const std::uint32_t slot = FindSlot(key);
  return slot != kNone && m_slots[slot].validateAt != kNone;
}

// Sorted only when read: the steps themselves never need the key order.
template <class V, class H>
const typename CTobrekkFinalStore<V, H>::to_validate_map_t& CTobrekkFinalStore<V, H>::ToValidateMap() const {
  if (m_toValidateViewStale) {
    m_toValidateView.Reset(m_toValidate.size());
    for (const std::uint32_t slot : m_toValidate)
      m_toValidateView.Add(m_slots[slot].key, to_validate_item{m_slots[slot].tag, m_slots[slot].entry});
    m_toValidateView.Sort();
    m_toValidateViewStale = false;
  }
  return m_toValidateView;
}

template <class V, class H>
const typename CTobrekkFinalStore<V, H>::to_evaluate_map_t& CTobrekkFinalStore<V, H>::ToEvaluateMap() const {
  if (m_toEvaluateViewStale) {
    m_toEvaluateView.Reset(m_toEvaluate.size());
    for (const std::uint32_t slot : m_toEvaluate)
      m_toEvaluateView.Add(m_slots[slot].key, m_slots[slot].entry);
    m_toEvaluateView.Sort();
    m_toEvaluateViewStale = false;
  }
  return m_toEvaluateView;
}

// ---- values

// The slot knows its value's entry once it was stored; a value that came
// into the map from outside is found there.
template <class V, class H>
std::uint32_t CTobrekkFinalStore<V, H>::StoreInSlot(const QClavis& key, const value_t& value) {
  const std::uint32_t s = SlotOf(key);
  ListSlot& slot = m_slots[s];
  if (slot.current) {
    slot.entry->second = value;
    return s;
  }
  value_entry_t entry = m_values.find(key);
  if (entry != m_values.end())
    entry->second = value;
  else
    entry = m_values.insert(typename V::value_type(key, value)).first;
  slot.entry = entry;
  slot.current = true;
  return s;
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::value_entry_t CTobrekkFinalStore<V, H>::Store(const QClavis& key,
                                                                                 const value_t& value) {
  return m_slots[StoreInSlot(key, value)].entry;
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::value_t& CTobrekkFinalStore<V, H>::Insert(const QClavis& key, const value_t& value,
                                                                            std::uint32_t tag) {
  OnOwnerThread();
  const std::uint32_t s = StoreInSlot(key, value);
  ListSlot& slot = m_slots[s];
  if (tag != 0 && slot.validateAt == kNone) {  // a listed key keeps its first tag
    slot.validateAt = static_cast<std::uint32_t>(m_toValidate.size());
    m_toValidate.push_back(s);
    slot.tag = tag;
    m_toValidateViewStale = true;
  }
  return slot.entry->second;
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::value_entry_t CTobrekkFinalStore<V, H>::EraseValue(value_entry_t entry) {
  const std::uint32_t slot = FindSlot(entry->first);
  if (slot != kNone) {
    Unlist(m_toValidate, &ListSlot::validateAt, slot);
    Unlist(m_toEvaluate, &ListSlot::evaluateAt, slot);
    m_slots[slot].current = false;
    m_toValidateViewStale = m_toEvaluateViewStale = true;
  }
  return m_values.erase(entry);
}

template <class V, class H>
typename CTobrekkFinalStore<V, H>::value_entry_t CTobrekkFinalStore<V, H>::Erase(value_entry_t entry) {
  OnOwnerThread();
  return EraseValue(entry);
}

// The slots go with the values: a new test object starts its lists afresh.
template <class V, class H>
void CTobrekkFinalStore<V, H>::DismissValues() {
  OnOwnerThread();
  m_toValidate.clear();
  m_toEvaluate.clear();
  m_slots.clear();
  m_slotIndex.clear();
  m_nextSlot = 0;
  m_toValidateViewStale = m_toEvaluateViewStale = true;
  m_values.clear();
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::DismissHistory() {
  OnOwnerThread();
  m_history.clear();
  UnlinkHistory();
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::UnlinkHistory() {
  for (ListSlot& slot : m_slots)
    slot.history = kNone;
}

// A list entry refers to the value of its own key, so the lists lose
// exactly the keys whose values go.
template <class V, class H>
void CTobrekkFinalStore<V, H>::DeleteEntriesOfMode(int mode, Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  const bool every = event == static_cast<Tobrekk::sequencer_events_t>(-1);
  auto [at, last] = ModeRange(m_values, mode);
  while (at != last) {
    const value_entry_t entry = at++;
    if (every || CInstrumentTimesliceAssociator::context_matches(entry->second.context(), event))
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

// ---- history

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
  for (const std::uint32_t s : m_toValidate) {
    ListSlot& slot = m_slots[s];
    if (slot.history == kNone)
      slot.history = m_history.SlotOf(slot.key);
    const value_t& value = slot.entry->second;
    m_history.Copy(slot.history, index, [&](history_t& entry) { FillHistoryEntry(entry, value); }, depth);
  }
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::validated() {
  OnOwnerThread();
  for (const std::uint32_t s : m_toValidate) {
    ListSlot& slot = m_slots[s];
    slot.validateAt = kNone;
    slot.tag = 0;
    if (slot.evaluateAt == kNone) {  // a key already there keeps its entry
      slot.evaluateAt = static_cast<std::uint32_t>(m_toEvaluate.size());
      m_toEvaluate.push_back(s);
    }
  }
  if (!m_toValidate.empty())
    m_toValidateViewStale = m_toEvaluateViewStale = true;
  m_toValidate.clear();
}

template <class V, class H>
void CTobrekkFinalStore<V, H>::evaluated(Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  std::size_t kept = 0;
  for (const std::uint32_t s : m_toEvaluate) {
    ListSlot& slot = m_slots[s];
    if (CInstrumentTimesliceAssociator::expire_matches(slot.entry->second.expire(), event)) {
      slot.evaluateAt = kNone;
    } else {
      slot.evaluateAt = static_cast<std::uint32_t>(kept);
      m_toEvaluate[kept++] = s;
    }
  }
  if (kept != m_toEvaluate.size()) {
    m_toEvaluate.resize(kept);
    m_toEvaluateViewStale = true;
  }
}

template <class V, class H>
bool CTobrekkFinalStore<V, H>::evaluation_matches(const QClavis& key, Tobrekk::sequencer_events_t event) const {
  const auto found = m_values.find(key);
  return found != m_values.end() && CInstrumentTimesliceAssociator::expire_matches(found->second.expire(), event);
}

// From (key, 0) to the key's last possible index: the next key's entries
// never fall inside, whatever their index.
template <class V, class H>
typename CTobrekkFinalStore<V, H>::history_const_range_t CTobrekkFinalStore<V, H>::AncientValues(
    const QClavis& key) const {
  const H& table = m_history.Table();
  return {table.lower_bound(QIdx7(key, 0)), table.upper_bound(QIdx7(key, INT_MAX))};
}

template class CTobrekkFinalStore<TobrekkScalarValueMap, TobrekkSValueHistoryTable>;
template class CTobrekkFinalStore<TobrekkCurveValueMap, TobrekkCurveHistoryMap>;
template class CTobrekkFinalStore<TobrekkMatrixValueTable, TobrekkMatrixHistoryTable>;
