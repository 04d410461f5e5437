// The containers of (key, record) pairs that the parameter tables derive
// from: a sorted vector with unique keys on the thread heap, a tree with
// unique keys on the process-wide pool, and a tree that keeps repeated keys.
#pragma once

#include "dovrane/ThreadHeap.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <utility>
#include <vector>

// The one pool of every tree table of the process, in whichever library the
// table was compiled; it lives as long as the parameter library is loaded and
// locks internally.
PELLARIN_API std::pmr::memory_resource* heap_pool();

// Pairs kept in ascending key order with unique keys in one block of storage.
// The block grows by half its capacity (1, 2, 3, 4, 6, 9, 13, ...), so large
// tables waste little. ConstAlloc belongs to the signature only.
template <class K, class V, class Less = std::less<K>, class Alloc = std::allocator<std::pair<K, V>>,
          class ConstAlloc = std::allocator<std::pair<const K, V>>>
class CUniqueVectorMap : private std::vector<std::pair<K, V>, Alloc> {
  using storage_t = std::vector<std::pair<K, V>, Alloc>;

public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using key_compare = Less;
  using allocator_type = Alloc;
  using const_allocator_type = ConstAlloc;
  using typename storage_t::const_iterator;
  using typename storage_t::const_reference;
  using typename storage_t::const_reverse_iterator;
  using typename storage_t::difference_type;
  using typename storage_t::iterator;
  using typename storage_t::reference;
  using typename storage_t::reverse_iterator;
  using typename storage_t::size_type;

  CUniqueVectorMap() = default;

  using storage_t::begin;
  using storage_t::capacity;
  using storage_t::cbegin;
  using storage_t::cend;
  using storage_t::crbegin;
  using storage_t::crend;
  using storage_t::empty;
  using storage_t::end;
  using storage_t::max_size;
  using storage_t::rbegin;
  using storage_t::rend;
  using storage_t::size;

  // The first pair whose key is not less than the key sought.
  iterator lower_bound(const K& key) { return begin() + lower_index(key); }
  const_iterator lower_bound(const K& key) const { return begin() + lower_index(key); }

  iterator find(const K& key) {
    const iterator found = lower_bound(key);
    return found != end() && !m_less(key, found->first) ? found : end();
  }
  const_iterator find(const K& key) const {
    const const_iterator found = lower_bound(key);
    return found != end() && !m_less(key, found->first) ? found : end();
  }

  // The pair with that key and whether it is the one given: a key that is
  // there already keeps its record. Tables are read in key order, so a pair
  // beyond the last key is appended without a search.
  std::pair<iterator, bool> insert(const value_type& value) {
    if (empty() || m_less(storage_t::back().first, value.first))
      return {insert_at(size(), value), true};
    const iterator found = lower_bound(value.first);
    if (found != end() && !m_less(value.first, found->first))
      return {found, false};
    return {insert_at(static_cast<size_type>(found - begin()), value), true};
  }

  // The hint only saves the search when the pair belongs right in front of it.
  std::pair<iterator, bool> insert(const_iterator hint, const value_type& value) {
    if ((hint == cend() || m_less(value.first, hint->first)) &&
        (hint == cbegin() || m_less(std::prev(hint)->first, value.first)))
      return {insert_at(static_cast<size_type>(hint - cbegin()), value), true};
    return insert(value);
  }

  // For a read of many rows in any order: append_unordered makes each pair
  // at the end without a search (key and record must not be the map's own),
  // settle then sorts them once, stably, and drops every pair after the
  // first of its key, which leaves what inserting them one by one would.
  // Until settle the map is out of order and must not be searched.
  void append_unordered(const K& key, const V& record) {
    if (size() == capacity())
      grow();
    storage_t::emplace_back(key, record);
  }
  void settle() {
    auto less = [this](const value_type& a, const value_type& b) { return m_less(a.first, b.first); };
    auto notLess = [this](const value_type& a, const value_type& b) { return !m_less(a.first, b.first); };
    if (std::adjacent_find(begin(), end(), notLess) == end())
      return;
    std::stable_sort(begin(), end(), less);
    storage_t::erase(std::unique(begin(), end(), notLess), end());
  }

  // The capacity stays for the next read.
  void clear() noexcept { storage_t::clear(); }

  void reserve(size_type count) {
    if (count > max_size())
      throw std::length_error("vector too long");
    storage_t::reserve(count);
  }

  // Empties the map without freeing its block: for a map destroyed on
  // another thread than the one whose heap the block came from. The block
  // stays with that heap, which goes when its thread ends.
  void abandon() { new storage_t(std::move(static_cast<storage_t&>(*this))); }

private:
  size_type lower_index(const K& key) const {
    size_type first = 0;
    size_type count = size();
    const value_type* pairs = storage_t::data();
    while (count > 0) {
      const size_type half = count / 2;
      if (m_less(pairs[first + half].first, key)) {
        first += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    return first;
  }

  iterator insert_at(size_type index, const value_type& value) {
    if (size() == capacity()) {
      // The pair may be one of ours, which the new block would leave behind.
      value_type copy(value);
      grow();
      return storage_t::insert(begin() + index, std::move(copy));
    }
    return storage_t::insert(begin() + index, value);
  }

  // libstdc++'s vector would double; reserve takes exactly what is asked.
  void grow() {
    const size_type count = size();
    const size_type largest = max_size();
    if (count >= largest)
      throw std::length_error("vector too long");
    const size_type old = capacity();
    size_type grown = old > largest - old / 2 ? largest : old + old / 2;
    if (grown < count + 1)
      grown = count + 1;
    storage_t::reserve(grown);
  }

  [[no_unique_address]] Less m_less;
};

// The container of most parameter tables: its storage is the calling thread's
// own heap, so a table is filled, emptied and destroyed on one thread.
template <class K, class V, class Less = std::less<K>>
class CDbUniqueMap : public CUniqueVectorMap<K, V, Less, tl_allocator<std::pair<K, V>>,
                                              tl_allocator<std::pair<const K, V>>> {};

// A tree with unique keys whose nodes come from heap_pool(), so the tree
// tables of every library share one pool.
template <class K, class V, class Less = std::less<K>>
class CUniqueTreeMap : private std::map<K, V, Less, std::pmr::polymorphic_allocator<std::pair<const K, V>>> {
  using tree_t = std::map<K, V, Less, std::pmr::polymorphic_allocator<std::pair<const K, V>>>;

public:
  using typename tree_t::allocator_type;
  using typename tree_t::const_iterator;
  using typename tree_t::const_reverse_iterator;
  using typename tree_t::iterator;
  using typename tree_t::key_compare;
  using typename tree_t::key_type;
  using typename tree_t::mapped_type;
  using typename tree_t::reverse_iterator;
  using typename tree_t::size_type;
  using typename tree_t::value_type;

  CUniqueTreeMap() : tree_t(allocator_type(heap_pool())) {}
  // A copy takes its nodes from the pool too (the allocator does not travel).
  CUniqueTreeMap(const CUniqueTreeMap& other) : tree_t(other, allocator_type(heap_pool())) {}
  CUniqueTreeMap& operator=(const CUniqueTreeMap& other) = default;
  // Both trees take their nodes from the one pool, so nodes change hands.
  void swap(CUniqueTreeMap& other) noexcept { tree_t::swap(other); }

  using tree_t::begin;
  using tree_t::cbegin;
  using tree_t::cend;
  using tree_t::clear;
  using tree_t::count;
  using tree_t::crbegin;
  using tree_t::crend;
  using tree_t::empty;
  using tree_t::end;
  using tree_t::emplace_hint;
  using tree_t::equal_range;
  using tree_t::erase;
  using tree_t::extract;
  using tree_t::find;
  using tree_t::get_allocator;
  using tree_t::insert;
  using tree_t::insert_or_assign;
  using tree_t::lower_bound;
  using tree_t::rbegin;
  using tree_t::rend;
  using tree_t::size;
  using tree_t::upper_bound;
};

// The tree of the one table whose keys repeat: pairs of one key stay in the
// order they were inserted.
template <class K, class V, class Less = std::less<K>>
class CDbMultiMap : public std::multimap<K, V, Less> {};
