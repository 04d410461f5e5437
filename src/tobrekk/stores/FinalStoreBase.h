// What the three final value stores share: the current value per key, the
// lists of values awaiting validation and evaluation (which refer to the
// entries of the value map), and the bounded history per key with its
// counters, from which a value can be replaced by a history average.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <type_traits>
#include <utility>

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
  using history_iterator = typename HistoryTable::iterator;
  using history_const_iterator = typename HistoryTable::const_iterator;
  using history_range_t = std::pair<history_iterator, history_iterator>;
  using history_const_range_t = std::pair<history_const_iterator, history_const_iterator>;

  struct to_validate_item {
    std::uint32_t tag;    // the caller's, never 0
    value_entry_t entry;  // the key's entry in the value map
  };
  using to_validate_map_t = std::map<QClavis, to_validate_item>;
  using to_evaluate_map_t = std::map<QClavis, value_entry_t>;
  // Per key: last history index written, history entries counted.
  using section_counter_map_t = std::map<QClavis, std::pair<std::uint32_t, std::uint32_t>>;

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
  history_range_t AncientValues(const QClavis& key);

  value_map_t& ValueMap() { return m_values; }
  const value_map_t& ValueMap() const { return m_values; }
  to_validate_map_t& ToValidateMap() { return m_toValidate; }
  const to_validate_map_t& ToValidateMap() const { return m_toValidate; }
  to_evaluate_map_t& ToEvaluateMap() { return m_toEvaluate; }
  const to_evaluate_map_t& ToEvaluateMap() const { return m_toEvaluate; }
  const history_map_t& ValueMapSectionHistory() const { return m_history; }

protected:
  CTobrekkFinalStore(const wchar_t* storeName, const wchar_t* valueTableName, const wchar_t* historyTableName);
  ~CTobrekkFinalStore();

  // The history entry a copy makes of a current value.
  virtual history_t HistoryEntry(const value_t& value) const = 0;

  // Assigns into the key's entry, or inserts one; list entries stay valid.
  value_entry_t Store(const QClavis& key, const value_t& value);
  // Stores, and puts the key on the validation list unless tag is 0.
  value_t& Insert(const QClavis& key, const value_t& value, std::uint32_t tag);

  bool Qualifies(const QClavis& key, bool all) const { return all || m_toValidate.count(key) != 0; }

  // Per counted key that qualifies, its newest entries up to the
  // moving-average depth, newest first: start with the newest, add each
  // older one, finish the key with the number taken (at least 1).
  template <class Start, class Add, class Finish>
  bool EachMovingAverage(bool all, Start&& start, Add&& add, Finish&& finish);

  // One backward scan of the whole history in groups of one key: start with
  // a qualifying group's newest entry, add each older entry, finish the key
  // with the number of its entries. True when the last group scanned (the smallest key) was finished.
  template <class Start, class Add, class Finish>
  bool EachHistoryGroup(bool all, Start&& start, Add&& add, Finish&& finish);

  section_counter_map_t m_counters;
  history_map_t m_history;

private:
  template <class T>
  static T MakeTable(const wchar_t* name) {
    if constexpr (std::is_constructible_v<T, const wchar_t*>)
      return T(name);
    else
      return T();
  }

  // Erases the value with its list entries.
  void EraseValue(value_entry_t entry);

  value_map_t m_values;
  to_validate_map_t m_toValidate;
  to_evaluate_map_t m_toEvaluate;
};

template <class ValueTable, class HistoryTable>
template <class Start, class Add, class Finish>
bool CTobrekkFinalStore<ValueTable, HistoryTable>::EachMovingAverage(bool all, Start&& start, Add&& add,
                                                                     Finish&& finish) {
  bool written = false;
  for (const auto& [key, counter] : m_counters) {
    const std::uint32_t n = counter.second < MovingAverageDepth() ? counter.second : MovingAverageDepth();
    if (n == 0 || !Qualifies(key, all))
      continue;
    // The counter can claim more entries than the key has: never leave its range.
    const history_range_t range = AncientValues(key);
    if (range.first == range.second)
      continue;
    history_iterator at = std::prev(range.second);
    start(at->second);
    std::uint32_t taken = 1;
    for (; taken < n && at != range.first; ++taken)
      add((--at)->second);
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
  bool first = true;
  QClavis group;
  std::uint32_t count = 0;
  for (auto at = m_history.rbegin(); at != m_history.rend(); ++at) {
    const QClavis key = at->first.Clavis();
    if (first || !(key == group)) {
      if (accumulated)
        finish(group, count);
      first = false;
      group = key;
      accumulated = Qualifies(key, all);
      count = 1;
      if (accumulated)
        start(at->second);
    } else if (accumulated) {
      add(at->second);
      ++count;
    }
  }
  if (accumulated)
    finish(group, count);
  return accumulated;
}
