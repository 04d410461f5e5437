// Selections of eight-element keys, element by element: for each element the
// set of admitted values, -1 in a set admitting any value. Header code that
// the archive and database libraries compile into themselves.
#pragma once

#include "pellarin/tables/ParamKeys.h"
#include "undrava/ClavisSet.h"

#include <algorithm>
#include <iterator>
#include <set>

// The rules of one element set, for the type and the bench sets of
// CQIdx8Set (the clavis elements follow the same rules in their own sets).
namespace QIdx8SetRules {

// A set holding -1 admits every value, otherwise exactly what it holds; a -1
// in a key is no wildcard, only a set holding -1 admits it.
inline bool Admits(const std::set<int>& set, int value) {
  return set.count(-1) > 0 || set.count(value) > 0;
}

// A value other than -1 goes into the set; with widen, a -1 turns the set into
// the single value -1 (when it does not hold -1 already); without, it does
// nothing.
inline void Insert(std::set<int>& set, int value, bool widen) {
  if (value != -1) {
    set.insert(value);
  } else if (widen && !set.count(-1)) {
    set.clear();
    set.insert(-1);
  }
}

// An other set holding -1 keeps this one; this set holding -1 becomes a copy
// of the other; otherwise only the values both hold stay.
inline void Intersect(std::set<int>& set, const std::set<int>& other) {
  if (other.count(-1))
    return;
  if (set.count(-1)) {
    set = other;
    return;
  }
  for (auto it = set.begin(); it != set.end();)
    it = other.count(*it) ? std::next(it) : set.erase(it);
}

// A set that holds exactly the values of the reference (two empty sets
// included) admits all the reference offers: it becomes the single value -1.
inline bool Complete(std::set<int>& set, const std::set<int>& reference) {
  if (set != reference)
    return false;
  set = {-1};
  return true;
}

}  // namespace QIdx8SetRules

// The six clavis elements are those of the base, with its pair sets of
// (instrument, parameter) and (location, channel); this adds the type and
// the bench. Elements are numbered 0 to 5 in clavis order, 6 type, 7 bench.
class CQIdx8Set : public CClavisSet {
public:
  static constexpr unsigned type_element = 6;
  static constexpr unsigned bench_element = 7;

  CQIdx8Set() = default;
  CQIdx8Set(const CQIdx8Set&) = default;
  CQIdx8Set& operator=(const CQIdx8Set&) = default;
  ~CQIdx8Set() = default;

  // The key is admitted when all eight element sets admit its elements.
  bool contains(const QIdx8& key) const {
    return CClavisSet::contains(ClavisIds(key)) && QIdx8SetRules::Admits(m_types, key.Type()) &&
           QIdx8SetRules::Admits(m_benches, key.Bench());
  }
  bool operator&&(const QIdx8& key) const { return contains(key); }
  // Only the six clavis elements; type and bench are not looked at.
  bool contains(const CClavis& key) const { return CClavisSet::contains(key); }
  bool operator&&(const CClavis& key) const { return CClavisSet::contains(key); }
  bool contains(unsigned element, int value) const {
    if (element == type_element)
      return QIdx8SetRules::Admits(m_types, value);
    if (element == bench_element)
      return QIdx8SetRules::Admits(m_benches, value);
    return CClavisSet::contains(element, value);
  }
  using CClavisSet::containsInstrPar;
  using CClavisSet::containsLocaChan;

  // Every element but -1 goes into its set; a -1 is never added.
  CQIdx8Set& operator+=(const QIdx8& key) { return insert(key, false); }
  CQIdx8Set& operator+=(const CClavis& key) {
    CClavisSet::insert(key, false);
    return *this;
  }
  // Every element leaves its set, a -1 included.
  CQIdx8Set& operator-=(const QIdx8& key) {
    CClavisSet::operator-=(ClavisIds(key));
    m_types.erase(key.Type());
    m_benches.erase(key.Bench());
    return *this;
  }

  CQIdx8Set& operator|=(const CQIdx8Set& other) {
    CClavisSet::operator|=(other);
    m_types.insert(other.m_types.begin(), other.m_types.end());
    m_benches.insert(other.m_benches.begin(), other.m_benches.end());
    return *this;
  }
  CQIdx8Set& operator&=(const CQIdx8Set& other) {
    CClavisSet::operator&=(other);
    QIdx8SetRules::Intersect(m_types, other.m_types);
    QIdx8SetRules::Intersect(m_benches, other.m_benches);
    return *this;
  }

  // With widen, a -1 element makes its set admit any value.
  CQIdx8Set& insert(const QIdx8& key, bool widen) {
    CClavisSet::insert(ClavisIds(key), widen);
    return insertTypeBench(key.Type(), key.Bench(), widen);
  }
  CQIdx8Set& insertTypeBench(int type, int bench, bool widen) {
    QIdx8SetRules::Insert(m_types, type, widen);
    QIdx8SetRules::Insert(m_benches, bench, widen);
    return *this;
  }
  CQIdx8Set& insertInstrPar(int instrument, int parameter, bool widen) {
    CClavisSet::insertInstrPar(instrument, parameter, widen);
    return *this;
  }
  CQIdx8Set& insertLocaChan(int location, int channel, bool widen) {
    CClavisSet::insertLocaChan(location, channel, widen);
    return *this;
  }

  void clear() {
    CClavisSet::clear();
    m_types.clear();
    m_benches.clear();
  }
  // Each set that holds exactly the values of the reference's set becomes {-1}.
  void completeness_check(const CQIdx8Set& reference) {
    CClavisSet::completeness_check(reference);
    QIdx8SetRules::Complete(m_types, reference.m_types);
    QIdx8SetRules::Complete(m_benches, reference.m_benches);
  }
  // No element set is empty.
  bool valid() const { return CClavisSet::valid() && !m_types.empty() && !m_benches.empty(); }

  // Element numbers 0 to 7 only.
  IdSet& ElementSet(unsigned element) {
    if (element == type_element)
      return m_types;
    if (element == bench_element)
      return m_benches;
    return CClavisSet::ElementSet(element);
  }
  const IdSet& ElementSet(unsigned element) const {
    if (element == type_element)
      return m_types;
    if (element == bench_element)
      return m_benches;
    return CClavisSet::ElementSet(element);
  }
  IdSet& TypeSet() { return m_types; }
  const IdSet& TypeSet() const { return m_types; }
  IdSet& BenchSet() { return m_benches; }
  const IdSet& BenchSet() const { return m_benches; }

private:
  // The six clavis elements of the key, in clavis order.
  struct ClavisIdArray {
    using ids_t = int[6];
    ids_t ids;
    operator const ids_t&() const { return ids; }
  };
  static ClavisIdArray ClavisIds(const QIdx8& key) {
    ClavisIdArray array;
    std::copy_n(key.Clavis(), 6, array.ids);
    return array;
  }

  IdSet m_types;
  IdSet m_benches;
};
