// A selection of keys element by element: a set of ids per key element (-1 in
// a set stands for any id, an empty set matches nothing), and the
// (instrument, parameter) and (location, channel) pairs that were inserted
// together.
#pragma once

#include <framework/FrameworkCore.h>

#include <set>
#include <utility>

#include "undrava/Clavis.h"

class UNDRAVA_API CClavisSet {
public:
  using IdSet = std::set<int>;
  using PairSet = std::set<std::pair<int, int>>;

  CClavisSet();
  CClavisSet(const CClavisSet& other);
  CClavisSet& operator=(const CClavisSet& other);
  ~CClavisSet();

  // Element indices 0..5, not checked.
  IdSet& operator[](unsigned element) { return m_elements[element]; }
  const IdSet& operator[](unsigned element) const { return m_elements[element]; }
  IdSet& ElementSet(unsigned element) { return m_elements[element]; }
  const IdSet& ElementSet(unsigned element) const { return m_elements[element]; }
  PairSet& InstrParamSet() { return m_instrParam; }
  const PairSet& InstrParamSet() const { return m_instrParam; }
  PairSet& LocaChanSet() { return m_locaChan; }
  const PairSet& LocaChanSet() const { return m_locaChan; }

  void clear();
  // Every element set holds at least one id.
  bool valid() const;

  // Set ids go into their element's set; a -1 with wildcard makes the set {-1}.
  void insert(const int (&ids)[6], bool wildcard);
  void insert(const CClavis& key, bool wildcard);
  CClavisSet& operator+=(const int (&ids)[6]);
  CClavisSet& operator+=(const CClavis& key);
  void insertInstrPar(int instrument, int parameter, bool wildcard);
  void insertLocaChan(int location, int channel, bool wildcard);
  // Removes each id (also -1) and the two pairs.
  CClavisSet& operator-=(const int (&ids)[6]);
  CClavisSet& operator-=(const CClavis& key);

  // The element's set holds -1 or the id.
  bool contains(unsigned element, int id) const;
  bool contains(const int (&ids)[6]) const;
  bool contains(const CClavis& key) const;
  bool operator&(const int (&ids)[6]) const { return contains(ids); }
  bool operator&(const CClavis& key) const { return contains(key); }
  bool containsInstrPar(int instrument, int parameter) const;
  bool containsLocaChan(int location, int channel) const;

  CClavisSet& operator|=(const CClavisSet& other);
  CClavisSet& operator&=(const CClavisSet& other);

  // Element sets equal to those of the full selection become {-1}.
  void completeness_check(const CClavisSet& full);
  static bool CheckForCompleteness(IdSet& set, const IdSet& full);

private:
  void insertElement(unsigned element, int id, bool wildcard);
  bool containsPair(const PairSet& pairs, unsigned firstElement, int first, unsigned secondElement,
                    int second) const;

  IdSet m_elements[Clavis::KeySize];
  PairSet m_instrParam;  // (instrument, parameter)
  PairSet m_locaChan;    // (location, channel)
};
