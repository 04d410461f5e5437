// What the three final value stores share: the current value per key, the
// lists of values awaiting validation and evaluation (which refer to the
// entries of the value map), and the bounded history per key with its
// counters, from which a value can be replaced by a history average. A key
// finds its slot once per step; lists and history then take no lookups.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "tobrekk/stores/FinalHistory.h"
#include "tobrekk/stores/FinalStoreLists.h"
#include "tobrekk/stores/FinalStoreMaps.h"
#include "tobrekk/stores/HistoryKeys.h"
#include "tobrekk/stores/ValueStoreBase.h"

template <class ValueTable, class HistoryTable>
class CTobrekkFinalStore : public CValueStoreBase {
public:
  using value_map_t = ValueTable;
  using value_t = typename ValueTable::mapped_type;
  using value_entry_t = typename ValueTable::iterator;
  using history_map_t = HistoryTable;
  using history_t = typename HistoryTable::mapped_type;
  using history_const_iterator = typename HistoryTable::const_iterator;
  using history_const_range_t = std::pair<history_const_iterator, history_const_iterator>;

  struct to_validate_item {
    std::uint32_t tag;    // the caller's, never 0
    value_entry_t entry;  // the key's entry in the value map
  };
  using to_validate_map_t = CKeyListView<to_validate_item>;
  using to_evaluate_map_t = CKeyListView<value_entry_t>;
  // Per key: last history index written, history entries counted.
  using section_counter_map_t = typename CFinalHistory<HistoryTable>::counter_map_t;

  void DismissValues() override;
  void DismissHistory() override;
  void DeleteEntriesOfMode(int mode, Tobrekk::sequencer_events_t event) override;
  void DumpTables() const override;
  bool empty(int mode) const override;
  bool empty() const override;
  bool AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode) override;
  void CopyToHistoryStore(int index) override;

  virtual bool MeanHistory(bool all) = 0;
  virtual bool MAHistory(bool all) = 0;
  virtual bool MaxHistory(bool all) = 0;

  void validated();
  void evaluated(Tobrekk::sequencer_events_t event);
  bool evaluation_matches(const QClavis& key, Tobrekk::sequencer_events_t event) const;

  // The key's own history entries, in ascending index order.
  history_const_range_t AncientValues(const QClavis& key) const;

  // Entries of the value map are removed only through the store.
  value_map_t& ValueMap() { return m_values; }
  // Erases the value with its places on the lists; the entry after it.
  value_entry_t Erase(value_entry_t entry);
  const value_map_t& ValueMap() const { return m_values; }
  // The lists in key order, as they stand when asked.
  const to_validate_map_t& ToValidateMap() const;
  const to_evaluate_map_t& ToEvaluateMap() const;
  const history_map_t& ValueMapSectionHistory() const { return m_history.Table(); }

protected:
  CTobrekkFinalStore(const wchar_t* storeName, const wchar_t* valueTableName, const wchar_t* historyTableName);
  ~CTobrekkFinalStore();

  // The history entry a copy makes of a current value.
  virtual history_t HistoryEntry(const value_t& value) const = 0;
  // Makes entry that history entry; entry is one made before (or a default one).
  virtual void FillHistoryEntry(history_t& entry, const value_t& value) const { entry = HistoryEntry(value); }

  // Assigns into the key's entry, or inserts one; list entries stay valid.
  value_entry_t Store(const QClavis& key, const value_t& value);
  // Stores, and puts the key on the validation list unless tag is 0.
  value_t& Insert(const QClavis& key, const value_t& value, std::uint32_t tag);

  bool Qualifies(const QClavis& key, bool all) const;

  // Per counted key that qualifies, its newest entries up to the
  // moving-average depth, newest first: start with the newest, add each
  // older one, finish the key with the number taken (at least 1).
  template <class Start, class Add, class Finish>
  bool EachMovingAverage(bool all, Start&& start, Add&& add, Finish&& finish);

  // The whole history from the largest key down in groups of one key: start
  // with a qualifying group's newest entry, add each older entry, finish the
  // key with the number of its entries. True when the last group scanned
  // (the smallest key) was finished.
  template <class Start, class Add, class Finish>
  bool EachHistoryGroup(bool all, Start&& start, Add&& add, Finish&& finish);

  // The key's history slots are found again after the history changed hands.
  void UnlinkHistory();

  CFinalHistory<HistoryTable> m_history;

private:
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

  // A key stored or listed since the values were last dismissed.
  struct ListSlot {
    QClavis key;
    value_entry_t entry{};            // the key's value, when current
    bool current = false;
    std::uint32_t tag = 0;
    std::uint32_t validateAt = kNone;  // place in m_toValidate
    std::uint32_t evaluateAt = kNone;  // place in m_toEvaluate
    std::uint32_t history = kNone;     // the key's slot in m_history
  };

  template <class T>
  static T MakeTable(const wchar_t* name) {
    if constexpr (std::is_constructible_v<T, const wchar_t*>)
      return T(name);
    else
      return T();
  }

  std::uint32_t SlotOf(const QClavis& key);
  // Store, through the key's slot; the slot's number.
  std::uint32_t StoreInSlot(const QClavis& key, const value_t& value);
  std::uint32_t FindSlot(const QClavis& key) const;
  // Takes the slot off a list (the last one takes its place).
  void Unlist(std::vector<std::uint32_t>& list, std::uint32_t ListSlot::*place, std::uint32_t slot);
  // Erases the value with its list entries.
  value_entry_t EraseValue(value_entry_t entry);

  value_map_t m_values;
  std::vector<ListSlot> m_slots;
  CFlatKeyIndex<QClavis> m_slotIndex;
  std::uint32_t m_nextSlot = 0;  // the slot tried first
  std::vector<std::uint32_t> m_toValidate;  // slots, in no order
  std::vector<std::uint32_t> m_toEvaluate;
  mutable to_validate_map_t m_toValidateView;
  mutable to_evaluate_map_t m_toEvaluateView;
  mutable bool m_toValidateViewStale = false;
  mutable bool m_toEvaluateViewStale = false;
};

template <class ValueTable, class HistoryTable>
template <class Start, class Add, class Finish>
bool CTobrekkFinalStore<ValueTable, HistoryTable>::EachMovingAverage(bool all, Start&& start, Add&& add,
                                                                     Finish&& finish) {
  bool written = false;
  for (const std::uint32_t slot : m_history.Order()) {
    const auto* counter = m_history.FindCounter(slot);
    if (counter == nullptr)
      continue;
    const std::uint32_t n = counter->second < MovingAverageDepth() ? counter->second : MovingAverageDepth();
    const QClavis& key = m_history.Key(slot);
    if (n == 0 || !Qualifies(key, all))
      continue;
    // The counter can claim more entries than the key has: never leave its range.
    const auto& ring = m_history.Ring(slot);
    const std::size_t first = ring.RangeStart();
    if (first == ring.size())
      continue;
    std::size_t at = ring.size() - 1;
    start(ring[at].value);
    std::uint32_t taken = 1;
    for (; taken < n && at != first; ++taken)
      add(ring[--at].value);
    finish(key, taken);
    written = true;
  }
  return written;
}

template <class ValueTable, class HistoryTable>
template <class Start, class Add, class Finish>
bool CTobrekkFinalStore<ValueTable, HistoryTable>::EachHistoryGroup(bool all, Start&& start, Add&& add,
                                                                    Finish&& finish) {
  bool accumulated = false;
  const std::vector<std::uint32_t>& order = m_history.Order();
  for (auto slot = order.rbegin(); slot != order.rend(); ++slot) {
    const auto& ring = m_history.Ring(*slot);
    if (ring.empty())
      continue;
    const QClavis& key = m_history.Key(*slot);
    accumulated = Qualifies(key, all);
    if (!accumulated)
      continue;
    std::size_t at = ring.size() - 1;
    start(ring[at].value);
    std::uint32_t count = 1;
    for (; at > 0; ++count)
      add(ring[--at].value);
    finish(key, count);
  }
  return accumulated;
}
