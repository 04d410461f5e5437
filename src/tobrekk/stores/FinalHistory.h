// The history of a final value store: per key a ring of its entries in index
// order and the key's counter, found through a slot that is looked up once,
// and the history table in key order that readers and files see, brought up
// to date from the rings only when it is read.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "tobrekk/stores/FinalStoreMaps.h"
#include "tobrekk/stores/HistoryKeys.h"

// A key's entries, oldest (smallest index) first. Once as many entries as the
// depth are kept, a copy reuses the storage of the entry it drops.
template <class T>
class CHistoryRing {
public:
  struct Item {
    int index = 0;
    T value{};
  };
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  Item& operator[](std::size_t i) { return m_items[Place(i)]; }
  const Item& operator[](std::size_t i) const { return m_items[Place(i)]; }

  // The first entry with an index not below 0: the key's range starts there.
  std::size_t RangeStart() const {
    std::size_t i = 0;
    while (i < m_size && (*this)[i].index < 0)
      ++i;
    return i;
  }

  std::size_t Find(int index) const {
    for (std::size_t i = m_size; i > 0; --i)
      if ((*this)[i - 1].index == index)
        return i - 1;
    return npos;
  }

  // Assigns into the entry of that index, else inserts one in index order
  // (normally at the back: the newest copy has the largest index).
  template <class V>
  void Put(int index, V&& value) {
    Fill(index, [&](T& entry) { entry = std::forward<V>(value); });
  }

  // As Put, but fill writes the entry in place (into storage that may hold
  // an entry dropped before).
  template <class F>
  void Fill(int index, F&& fill) {
    std::size_t at = m_size;
    for (; at > 0 && (*this)[at - 1].index >= index; --at) {
      if ((*this)[at - 1].index == index) {
        fill((*this)[at - 1].value);
        return;
      }
    }
    if (m_size == m_items.size()) {
      Linearize();
      m_items.emplace_back();
    }
    ++m_size;
    for (std::size_t i = m_size - 1; i > at; --i)
      std::swap((*this)[i], (*this)[i - 1]);
    Item& item = (*this)[at];
    item.index = index;
    fill(item.value);
  }

  // Removes up to n entries from position at on.
  void Erase(std::size_t at, std::size_t n) {
    if (at >= m_size)
      return;
    n = std::min(n, m_size - at);
    if (at == 0) {
      m_head = Place(n % m_items.size());
    } else {
      for (std::size_t i = at; i + n < m_size; ++i)
        std::swap((*this)[i], (*this)[i + n]);
    }
    m_size -= n;
  }

  // Before the storage must grow: room for twice the entries, but never
  // for more than limit (the depth, which may be large), so that the storage
  // of a key stops growing once it holds the depth.
  void Reserve(std::size_t limit) {
    if (m_size < m_items.size() || m_items.size() < m_items.capacity())
      return;
    const std::size_t n = std::min(limit, std::max<std::size_t>(4, 2 * m_items.size()));
    if (n > m_items.capacity())
      m_items.reserve(n);
  }

  // Drops the storage beyond capacity (never below the entries kept), so
  // that a lowered depth does not keep the values of dropped entries alive.
  void Fit(std::size_t capacity) {
    capacity = std::max(capacity, m_size);
    if (m_items.size() <= capacity)
      return;
    Linearize();
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(capacity), m_items.end());
  }

private:
  std::size_t Place(std::size_t i) const {
    const std::size_t at = m_head + i;
    return at < m_items.size() ? at : at - m_items.size();
  }
  void Linearize() {
    std::rotate(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head), m_items.end());
    m_head = 0;
  }

  std::vector<Item> m_items;  // the storage, used as a ring once it is full
  std::size_t m_head = 0;     // the storage place of the oldest entry
  std::size_t m_size = 0;
};

template <class HistoryTable>
class CFinalHistory {
public:
  using history_t = typename HistoryTable::mapped_type;
  using ring_t = CHistoryRing<history_t>;
  // Per key: last history index written, history entries counted.
  using counter_map_t = std::map<QClavis, std::pair<std::uint32_t, std::uint32_t>>;
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

  explicit CFinalHistory(const wchar_t* tableName) : m_table(MakeTable(tableName)) {}

  // ---- slots: one per key that has or had entries since the last clear
  std::uint32_t SlotOf(const QClavis& key) {
    const auto [slot, added] = m_index.SlotOf(m_slots, key);
    if (added)
      m_orderValid = false;
    return slot;
  }
  std::uint32_t Find(const QClavis& key) const { return m_index.find(key); }
  const QClavis& Key(std::uint32_t slot) const { return m_slots[slot].key; }
  const ring_t& Ring(std::uint32_t slot) const { return m_slots[slot].ring; }
  // The slots in key order.
  const std::vector<std::uint32_t>& Order() const {
    if (!m_orderValid) {
      m_order.resize(m_slots.size());
      for (std::uint32_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
      std::sort(m_order.begin(), m_order.end(),
                [&](std::uint32_t a, std::uint32_t b) { return m_slots[a].key < m_slots[b].key; });
      m_orderValid = true;
    }
    return m_order;
  }

  // ---- counters
  const counter_map_t& Counters() const { return m_counters; }
  // Null when the key has no counter.
  const std::pair<std::uint32_t, std::uint32_t>* FindCounter(std::uint32_t slot) {
    Slot& s = m_slots[slot];
    if (!s.counted) {
      const auto found = m_counters.find(s.key);
      if (found == m_counters.end())
        return nullptr;
      s.counter = found;
      s.counted = true;
    }
    return &s.counter->second;
  }

  // One copy of a key: count it, drop the oldest entries of its range above
  // the depth, fill the entry under the index.
  template <class F>
  void Copy(std::uint32_t slot, int index, F&& fill, std::uint32_t depth) {
    Slot& s = m_slots[slot];
    if (!s.counted) {
      s.counter = m_counters.try_emplace(s.key, 0u, 0u).first;
      s.counted = true;
    }
    auto& counter = s.counter->second;
    counter.first = static_cast<std::uint32_t>(index);
    ++counter.second;
    ring_t& ring = s.ring;
    const std::size_t before = ring.size();
    if (counter.second > depth) {
      ring.Erase(ring.RangeStart(), counter.second - depth);
      counter.second = depth;
    }
    ring.Reserve(depth);
    ring.Fill(index, std::forward<F>(fill));
    ring.Fit(depth);
    m_entries = m_entries - before + ring.size();
    Changed(slot);
  }

  bool empty() const { return m_entries == 0; }

  // ---- the table in key order
  const HistoryTable& Table() const {
    for (std::uint32_t slot : m_changed) {
      const Slot& s = m_slots[slot];
      s.changed = false;
      const auto hint =
          m_table.erase(m_table.lower_bound(QIdx7(s.key, INT_MIN)), m_table.upper_bound(QIdx7(s.key, INT_MAX)));
      for (std::size_t i = 0; i < s.ring.size(); ++i)
        m_table.insert(hint, typename HistoryTable::value_type(QIdx7(s.key, s.ring[i].index), s.ring[i].value));
    }
    m_changed.clear();
    return m_table;
  }

  // The table from the file's position; only a whole table replaces the
  // history, and then every key read that has no counter yet gets one.
  bool Read(CFile& file) {
    if (!m_table.Read(file))
      return false;
    ClearRings();
    std::uint32_t slot = kNone;
    for (const auto& [at, value] : static_cast<const HistoryTable&>(m_table)) {
      if (slot == kNone || !(m_slots[slot].key == at.Clavis()))
        slot = SlotOf(at.Clavis());
      m_slots[slot].ring.Put(at.Index(), value);
      ++m_entries;
    }
    for (const Slot& s : m_slots)
      m_counters.emplace(s.key, std::make_pair(static_cast<std::uint32_t>(s.ring[s.ring.size() - 1].index),
                                               static_cast<std::uint32_t>(s.ring.size())));
    return true;
  }

  void clear() {
    ClearRings();
    m_counters.clear();
    m_table.clear();
  }

  void swap(CFinalHistory& other) noexcept {
    m_slots.swap(other.m_slots);
    m_index.swap(other.m_index);
    m_counters.swap(other.m_counters);
    m_changed.swap(other.m_changed);
    m_order.swap(other.m_order);
    std::swap(m_orderValid, other.m_orderValid);
    std::swap(m_entries, other.m_entries);
    if constexpr (requires { typename HistoryTable::container_type; }) {
      using container_t = typename HistoryTable::container_type;
      static_cast<container_t&>(m_table).swap(static_cast<container_t&>(other.m_table));
    } else {
      m_table.swap(other.m_table);
    }
  }

private:
  struct Slot {
    QClavis key;
    ring_t ring;
    typename counter_map_t::iterator counter{};  // valid when counted
    bool counted = false;
    mutable bool changed = false;  // the table does not show the ring yet
  };

  static HistoryTable MakeTable(const wchar_t* name) {
    if constexpr (std::is_constructible_v<HistoryTable, const wchar_t*>)
      return HistoryTable(name);
    else
      return HistoryTable();
  }

  void Changed(std::uint32_t slot) {
    if (!m_slots[slot].changed) {
      m_slots[slot].changed = true;
      m_changed.push_back(slot);
    }
  }

  // The table is left as it is: Read has just filled it, clear empties it.
  void ClearRings() {
    m_slots.clear();
    m_index.clear();
    m_changed.clear();
    m_order.clear();
    m_orderValid = true;
    m_entries = 0;
  }

  std::vector<Slot> m_slots;
  CFlatKeyIndex<QClavis> m_index;
  counter_map_t m_counters;
  std::size_t m_entries = 0;  // over all rings
  mutable HistoryTable m_table;
  mutable std::vector<std::uint32_t> m_changed;
  mutable std::vector<std::uint32_t> m_order;
  mutable bool m_orderValid = true;
};
