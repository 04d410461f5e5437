// Selections of eight-element keys, element by element: for each element the
// set of admitted values, -1 in a set admitting any value. Header code that
// the archive and database libraries compile into themselves.
#pragma once

#include "pellarin/tables/ParamKeys.h"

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
