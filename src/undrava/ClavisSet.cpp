/*
 * Selects keys by a set of ids per element, plus two sets of pairs that remember which ids came in
 * together. Insertion feeds both; whole-key tests look at the element sets alone, so ids from
 * different keys combine, while pair tests ask the pair sets first. A -1 in an element set makes
 * it accept any id, and code that changes the sets has to keep that meaning alongside ordinary
 * ids.
 */
#include "undrava/ClavisSet.h"

#include <algorithm>
#include <iterator>

namespace {

bool ClavisSetHolds(const std::set<int>& set, int id) { return set.count(id) != 0; }

template <class Set>
void ClavisSetIntersect(Set& mine, const Set& other) {
  // A separate set receives the result because mine is being read meanwhile; ids arrive in
  // ascending order, so the end hint fits each insertion.
  Set kept;
  std::set_intersection(mine.begin(), mine.end(), other.begin(), other.end(), std::inserter(kept, kept.end()));
  mine.swap(kept);
}

}  // namespace

CClavisSet::CClavisSet() = default;
CClavisSet::CClavisSet(const CClavisSet& other) = default;
CClavisSet& CClavisSet::operator=(const CClavisSet& other) = default;
CClavisSet::~CClavisSet() = default;

void CClavisSet::clear() {
  for (IdSet& set : m_elements)
    set.clear();
  // Left in place, old pairs would still match, as containsPair asks them before the element sets.
  m_instrParam.clear();
  m_locaChan.clear();
}

bool CClavisSet::valid() const {
  return std::none_of(std::begin(m_elements), std::end(m_elements), [](const IdSet& set) { return set.empty(); });
}

// Starting from {3, 4}, -1 with wildcard gives {-1}; a later 5 gives {-1, 5}, and another -1 then
// changes nothing. Without wildcard a -1 is dropped, which can leave the set empty.
void CClavisSet::insertElement(unsigned element, int id, bool wildcard) {
  IdSet& set = m_elements[element];
  if (id != Clavis::Any)
    set.insert(id);
  else if (wildcard && !ClavisSetHolds(set, Clavis::Any))
    set = {Clavis::Any};
}

void CClavisSet::insert(const int (&ids)[6], bool wildcard) {
  for (unsigned i = 0; i < Clavis::KeySize; ++i)
    insertElement(i, ids[i], wildcard);
  const int location = ids[Clavis::qLocation];
  const int channel = ids[Clavis::qChannel];
  // A pair with a -1 in it is not stored; wildcards are answered from the element sets.
  if (location != Clavis::Any && channel != Clavis::Any)
    m_locaChan.insert({location, channel});
  const int instrument = ids[Clavis::qInstrument];
  const int parameter = ids[Clavis::qParameter];
  if (instrument != Clavis::Any && parameter != Clavis::Any)
    m_instrParam.insert({instrument, parameter});
}

void CClavisSet::insert(const CClavis& key, bool wildcard) { insert(key.Base().element, wildcard); }

CClavisSet& CClavisSet::operator+=(const int (&ids)[6]) {
  insert(ids, false);
  return *this;
}

CClavisSet& CClavisSet::operator+=(const CClavis& key) {
  insert(key, false);
  return *this;
}

void CClavisSet::insertInstrPar(int instrument, int parameter, bool wildcard) {
  insertElement(Clavis::qInstrument, instrument, wildcard);
  insertElement(Clavis::qParameter, parameter, wildcard);
  if (instrument != Clavis::Any && parameter != Clavis::Any)
    m_instrParam.insert({instrument, parameter});
}

void CClavisSet::insertLocaChan(int location, int channel, bool wildcard) {
  insertElement(Clavis::qLocation, location, wildcard);
  insertElement(Clavis::qChannel, channel, wildcard);
  if (location != Clavis::Any && channel != Clavis::Any)
    m_locaChan.insert({location, channel});
}

CClavisSet& CClavisSet::operator-=(const int (&ids)[6]) {
  // Ids carry no use count: an id shared with another inserted key goes too, while other pairs
  // containing it stay.
  for (unsigned i = 0; i < Clavis::KeySize; ++i)
    m_elements[i].erase(ids[i]);
  m_locaChan.erase({ids[Clavis::qLocation], ids[Clavis::qChannel]});
  m_instrParam.erase({ids[Clavis::qInstrument], ids[Clavis::qParameter]});
  return *this;
}

CClavisSet& CClavisSet::operator-=(const CClavis& key) { return *this -= key.Base().element; }

bool CClavisSet::contains(unsigned element, int id) const {
  const IdSet& set = m_elements[element];
  return ClavisSetHolds(set, Clavis::Any) || ClavisSetHolds(set, id);
}

bool CClavisSet::contains(const int (&ids)[6]) const {
  for (unsigned i = 0; i < Clavis::KeySize; ++i) {
    if (!contains(i, ids[i]))
      return false;
  }
  return true;
}

bool CClavisSet::contains(const CClavis& key) const { return contains(key.Base().element); }

// A pair inserted together matches; otherwise a wildcard on one side lets the
// other side decide on its own.
bool CClavisSet::containsPair(const PairSet& pairs, unsigned firstElement, int first, unsigned secondElement,
                              int second) const {
  // After (1, 10) and (2, 20) were inserted, (1, 20) fails here although contains accepts 1 and 20
  // separately.
  if (pairs.count({first, second}) != 0)
    return true;
  const IdSet& firsts = m_elements[firstElement];
  const IdSet& seconds = m_elements[secondElement];
  // With first set {-1} and second set {20}, (7, 20) passes and (7, 30) fails.
  if (ClavisSetHolds(firsts, Clavis::Any))
    return ClavisSetHolds(seconds, Clavis::Any) || ClavisSetHolds(seconds, second);
  if (ClavisSetHolds(seconds, Clavis::Any))
    return ClavisSetHolds(firsts, first);
  return false;
}

bool CClavisSet::containsInstrPar(int instrument, int parameter) const {
  return containsPair(m_instrParam, Clavis::qInstrument, instrument, Clavis::qParameter, parameter);
}

bool CClavisSet::containsLocaChan(int location, int channel) const {
  return containsPair(m_locaChan, Clavis::qLocation, location, Clavis::qChannel, channel);
}

CClavisSet& CClavisSet::operator|=(const CClavisSet& other) {
  for (unsigned i = 0; i < Clavis::KeySize; ++i)
    m_elements[i].insert(other.m_elements[i].begin(), other.m_elements[i].end());
  m_instrParam.insert(other.m_instrParam.begin(), other.m_instrParam.end());
  m_locaChan.insert(other.m_locaChan.begin(), other.m_locaChan.end());
  return *this;
}

CClavisSet& CClavisSet::operator&=(const CClavisSet& other) {
  for (unsigned i = 0; i < Clavis::KeySize; ++i) {
    IdSet& mine = m_elements[i];
    const IdSet& theirs = other.m_elements[i];
    // The -1 cannot be treated as an ordinary id: a plain intersection of {-1} and {5, 6} would be
    // empty, where these two branches give {5, 6}.
    if (ClavisSetHolds(theirs, Clavis::Any))
      continue;
    if (ClavisSetHolds(mine, Clavis::Any))
      mine = theirs;
    else
      ClavisSetIntersect(mine, theirs);
  }
  ClavisSetIntersect(m_instrParam, other.m_instrParam);
  ClavisSetIntersect(m_locaChan, other.m_locaChan);
  return *this;
}

bool CClavisSet::CheckForCompleteness(IdSet& set, const IdSet& full) {
  // Only exact equality collapses the set: with full {1, 2, 3}, {1, 2} stays as it is. Once it is
  // {-1}, the set also accepts ids outside full.
  if (set != full)
    return false;
  set = {Clavis::Any};
  return true;
}

void CClavisSet::completeness_check(const CClavisSet& full) {
  for (unsigned i = 0; i < Clavis::KeySize; ++i)
    CheckForCompleteness(m_elements[i], full.m_elements[i]);
}
