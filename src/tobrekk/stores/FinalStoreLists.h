// The validation and evaluation lists of a final value store as their readers
// see them: (key, item) pairs in key order. The store keeps its lists as flat
// lists of key slots and fills this view from them only when it is read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pellarin/tables/ParamKeys.h"

template <class Mapped>
class CKeyListView {
public:
  using key_type = QClavis;
  using mapped_type = Mapped;
  using value_type = std::pair<QClavis, Mapped>;
  using size_type = std::size_t;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  size_type size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }

  const_iterator find(const QClavis& key) const {
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), key,
                                     [](const value_type& item, const QClavis& k) { return item.first < k; });
    return at != m_items.end() && at->first == key ? at : m_items.end();
  }
  size_type count(const QClavis& key) const { return find(key) != end() ? 1 : 0; }
  bool contains(const QClavis& key) const { return find(key) != end(); }
  const Mapped& at(const QClavis& key) const {
    const auto found = find(key);
    if (found == end())
      throw std::out_of_range("CKeyListView::at");
    return found->second;
  }

  // ---- filled by the store
  void Reset(std::size_t capacity) {
    m_items.clear();
    m_items.reserve(capacity);
  }
  void Add(const QClavis& key, const Mapped& item) { m_items.emplace_back(key, item); }
  void Sort() {
    std::sort(m_items.begin(), m_items.end(),
              [](const value_type& a, const value_type& b) { return a.first < b.first; });
  }

private:
  std::vector<value_type> m_items;
};
