// The value map of the scalar and curve stores: a tree in key order (its
// walks by mode and by key need it) whose entries never move, with a hash
// index beside it that every insert and erase keeps in step, so a lookup
// by key costs the same however many keys the map holds, and a flat list of
// the keys in order for walks over many entries. Beside it the flat key
// index through which the stores find the slot of a key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pellarin/tables/ParamKeys.h"

// Over the integers of any of the keys (QClavis, QIdx4, ...).
struct QIdxHash {
  template <class Key>
  std::size_t operator()(const Key& key) const noexcept {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int id : key.idx) {
      h ^= static_cast<std::uint32_t>(id);
      h *= 0x100000001b3ull;
      h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
  }
};
using QClavisHash = QIdxHash;

// Keys to numbers in one flat array (open addressing, linear probing), so
// that a lookup touches a cache line or two rather than a chain of heap
// nodes. Keys are only added; clear empties it and keeps its room.
template <class Key>
class CFlatKeyIndex {
  static constexpr std::size_t kInts = std::extent_v<decltype(Key::idx)>;

public:
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

  std::size_t size() const { return m_size; }

  std::uint32_t find(const Key& key) const {
    if (m_cells.empty())
      return kNone;
    for (std::size_t at = Spread(key) & m_mask;; at = (at + 1) & m_mask) {
      const Cell& cell = m_cells[at];
      if (cell.number == kNone)
        return kNone;
      if (cell.Holds(key))
        return cell.number;
    }
  }

  // The key's number, or number for a new key; second tells whether it was added.
  std::pair<std::uint32_t, bool> try_emplace(const Key& key, std::uint32_t number) {
    if ((m_size + 1) * 4 > m_cells.size() * 3)
      Grow();
    for (std::size_t at = Spread(key) & m_mask;; at = (at + 1) & m_mask) {
      Cell& cell = m_cells[at];
      if (cell.number == kNone) {
        std::copy(std::begin(key.idx), std::end(key.idx), cell.idx);
        cell.number = number;
        ++m_size;
        return {number, true};
      }
      if (cell.Holds(key))
        return {cell.number, false};
    }
  }

  // The number of the key's slot in slots (numbered by their place); a key
  // the index lacks gets a new slot holding it. second tells whether it was added.
  template <class Slot>
  std::pair<std::uint32_t, bool> SlotOf(std::vector<Slot>& slots, const Key& key) {
    if (slots.size() == slots.capacity())  // so that the slot cannot fail once the index has the key
      slots.reserve(slots.empty() ? 16 : slots.size() * 2);
    const auto found = try_emplace(key, static_cast<std::uint32_t>(slots.size()));
    if (found.second) {
      slots.emplace_back();
      slots.back().key = key;
    }
    return found;
  }

  void clear() {
    for (Cell& cell : m_cells)
      cell.number = kNone;
    m_size = 0;
  }
  void swap(CFlatKeyIndex& other) noexcept {
    m_cells.swap(other.m_cells);
    std::swap(m_mask, other.m_mask);
    std::swap(m_size, other.m_size);
  }

private:
  // The low bits choose the cell: mixed so that keys differing in one field
  // do not crowd together.
  static std::size_t Spread(const Key& key) {
    std::uint64_t h = QIdxHash()(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }

  struct Cell {
    int idx[kInts];
    std::uint32_t number = kNone;
    bool Holds(const Key& key) const {
      for (std::size_t i = 0; i < kInts; ++i)
        if (idx[i] != key.idx[i])
          return false;
      return true;
    }
  };

  // Builds the larger array whole before it takes the old one's place.
  void Grow() {
    std::vector<Cell> cells(m_cells.empty() ? 16 : m_cells.size() * 2);
    const std::size_t mask = cells.size() - 1;
    for (const Cell& cell : m_cells) {
      if (cell.number == kNone)
        continue;
      Key key;
      std::copy(std::begin(cell.idx), std::end(cell.idx), key.idx);
      std::size_t at = Spread(key) & mask;
      while (cells[at].number != kNone)
        at = (at + 1) & mask;
      cells[at] = cell;
    }
    m_cells.swap(cells);
    m_mask = m_cells.size() - 1;
  }

  std::vector<Cell> m_cells;
  std::size_t m_mask = 0;
  std::size_t m_size = 0;
};

template <class K, class V, class Hash = std::hash<K>>
class CIndexedTreeMap {
  using tree_t = std::map<K, V>;

public:
  using key_type = K;
  using mapped_type = V;
  using value_type = typename tree_t::value_type;
  using size_type = typename tree_t::size_type;
  using iterator = typename tree_t::iterator;
  using const_iterator = typename tree_t::const_iterator;
  using reverse_iterator = typename tree_t::reverse_iterator;
  using const_reverse_iterator = typename tree_t::const_reverse_iterator;

  // The keys in order with their entries.
  using ordered_t = std::vector<std::pair<K, const_iterator>>;

  CIndexedTreeMap() = default;
  CIndexedTreeMap(const CIndexedTreeMap& other) : m_tree(other.m_tree) { Reindex(); }
  CIndexedTreeMap& operator=(const CIndexedTreeMap& other) {
    if (this != &other) {
      m_tree = other.m_tree;
      Reindex();
    }
    return *this;
  }
  // The nodes change hands, so the index's iterators stay right.
  CIndexedTreeMap(CIndexedTreeMap&& other) noexcept = default;
  CIndexedTreeMap& operator=(CIndexedTreeMap&& other) noexcept = default;
  void swap(CIndexedTreeMap& other) noexcept {
    m_tree.swap(other.m_tree);
    m_index.swap(other.m_index);
    m_ordered.swap(other.m_ordered);
    std::swap(m_orderedInStep, other.m_orderedInStep);
  }

  iterator begin() noexcept { return m_tree.begin(); }
  const_iterator begin() const noexcept { return m_tree.begin(); }
  const_iterator cbegin() const noexcept { return m_tree.cbegin(); }
  iterator end() noexcept { return m_tree.end(); }
  const_iterator end() const noexcept { return m_tree.end(); }
  const_iterator cend() const noexcept { return m_tree.cend(); }
  reverse_iterator rbegin() noexcept { return m_tree.rbegin(); }
  const_reverse_iterator rbegin() const noexcept { return m_tree.rbegin(); }
  reverse_iterator rend() noexcept { return m_tree.rend(); }
  const_reverse_iterator rend() const noexcept { return m_tree.rend(); }
  size_type size() const noexcept { return m_tree.size(); }
  bool empty() const noexcept { return m_tree.empty(); }

  // ---- by key, through the index
  iterator find(const K& key) {
    const auto found = m_index.find(key);
    return found == m_index.end() ? m_tree.end() : found->second;
  }
  const_iterator find(const K& key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? m_tree.cend() : const_iterator(found->second);
  }
  size_type count(const K& key) const { return m_index.count(key); }
  bool contains(const K& key) const { return m_index.count(key) != 0; }
  V& at(const K& key) {
    const auto found = m_index.find(key);
    if (found == m_index.end())
      throw std::out_of_range("CIndexedTreeMap::at");
    return found->second->second;
  }
  const V& at(const K& key) const { return const_cast<CIndexedTreeMap&>(*this).at(key); }

  // ---- by order, through the tree
  iterator lower_bound(const K& key) { return m_tree.lower_bound(key); }
  const_iterator lower_bound(const K& key) const { return m_tree.lower_bound(key); }
  iterator upper_bound(const K& key) { return m_tree.upper_bound(key); }
  const_iterator upper_bound(const K& key) const { return m_tree.upper_bound(key); }
  std::pair<iterator, iterator> equal_range(const K& key) { return m_tree.equal_range(key); }
  std::pair<const_iterator, const_iterator> equal_range(const K& key) const { return m_tree.equal_range(key); }

  // The keys in order, as the tree walks them, in one flat list: a walk
  // over many entries reads the keys without visiting the tree's nodes,
  // which lie all over the heap. Kept in step while keys are added in
  // ascending order (an evaluation adds them so), built again from the tree
  // on the first use after any other change. Valid until the map changes.
  const ordered_t& Ordered() const {
    if (!m_orderedInStep) {
      m_ordered.clear();
      m_ordered.reserve(m_tree.size());
      for (auto at = m_tree.begin(); at != m_tree.end(); ++at)
        m_ordered.emplace_back(at->first, at);
      m_orderedInStep = true;
    }
    return m_ordered;
  }

  // ---- inserting
  std::pair<iterator, bool> insert(const value_type& value) { return Indexed(m_tree.insert(value)); }
  iterator insert(const_iterator hint, const value_type& value) {
    const size_type before = m_tree.size();
    const iterator at = m_tree.insert(hint, value);
    if (m_tree.size() != before)
      Index(at);
    return at;
  }
  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    return Indexed(m_tree.emplace(std::forward<Args>(args)...));
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    const iterator found = find(key);
    if (found != m_tree.end())
      return {found, false};
    return Indexed(m_tree.try_emplace(key, std::forward<Args>(args)...));
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    const iterator found = find(key);
    if (found != m_tree.end()) {
      found->second = std::forward<M>(value);
      return {found, false};
    }
    return Indexed(m_tree.try_emplace(key, std::forward<M>(value)));
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // ---- erasing
  iterator erase(const_iterator at) {
    m_index.erase(at->first);
    // Only the last entry leaves the list in step.
    if (m_orderedInStep && !m_ordered.empty() && std::next(at) == m_tree.cend())
      m_ordered.pop_back();
    else
      OrderedOutOfStep();
    return m_tree.erase(at);
  }
  iterator erase(iterator at) { return erase(const_iterator(at)); }
  iterator erase(const_iterator first, const_iterator last) {
    while (first != last)
      first = erase(first);
    return m_tree.erase(first, first);
  }
  size_type erase(const K& key) {
    const iterator found = find(key);
    if (found == m_tree.end())
      return 0;
    erase(found);
    return 1;
  }
  void clear() noexcept {
    m_index.clear();
    m_tree.clear();
    m_ordered.clear();
    m_orderedInStep = true;
  }

private:
  // A tree entry the index cannot take goes again, so both hold the same keys.
  void Index(iterator at) {
    try {
      m_index.emplace(at->first, at);
    } catch (...) {
      m_tree.erase(at);
      throw;
    }
    Ordered(at);
  }
  // A new entry behind all others extends the list; any other puts it out of step.
  void Ordered(iterator at) noexcept {
    if (!m_orderedInStep)
      return;
    if (std::next(at) != m_tree.end() || m_ordered.size() + 1 != m_tree.size()) {
      OrderedOutOfStep();
      return;
    }
    try {
      m_ordered.emplace_back(at->first, at);
    } catch (...) {
      OrderedOutOfStep();
    }
  }
  void OrderedOutOfStep() noexcept {
    m_orderedInStep = false;
    m_ordered.clear();
  }
  std::pair<iterator, bool> Indexed(std::pair<iterator, bool> inserted) {
    if (inserted.second)
      Index(inserted.first);
    return inserted;
  }
  void Reindex() {
    OrderedOutOfStep();
    m_index.clear();
    m_index.reserve(m_tree.size());
    for (iterator at = m_tree.begin(); at != m_tree.end(); ++at)
      m_index.emplace(at->first, at);
  }

  tree_t m_tree;
  std::unordered_map<K, iterator, Hash> m_index;
  mutable ordered_t m_ordered;
  mutable bool m_orderedInStep = true;
};
