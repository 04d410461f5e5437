// A filter over keys: entries of five ids (instrument, channel, location,
// parameter, sensor) that a key must avoid (unmarked) or hit (marked), all of
// them or, with the or-switch, any one; and a test step the key must share.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

#include "undrava/Clavis.h"

class UNDRAVA_API CClavisFilter {
public:
  enum : unsigned { keysize = 5 };

  struct Entry {
    int ids[keysize];  // key elements 1..5
    bool mark;
  };

  explicit CClavisFilter(int testStep = Clavis::Any, bool orSwitch = false);
  CClavisFilter(const CClavisFilter& other);
  CClavisFilter(CClavisFilter&& other) noexcept;
  CClavisFilter& operator=(const CClavisFilter& other);
  CClavisFilter& operator=(CClavisFilter&& other) noexcept;
  ~CClavisFilter();

  void append(const SClavis& key, bool mark);
  void append(const CClavis& key, bool mark);

  void SetMode(int testStep) { m_mode = testStep; }
  int Mode() const { return m_mode; }
  bool Active() const { return !m_entries.empty(); }

  // The test step first, then every entry (and) or any entry (or-switch).
  bool FilterMatch(const CClavis& key) const;
  bool operator&(const SClavis& key) const;
  bool operator||(const SClavis& key) const;

private:
  std::vector<Entry> m_entries;
  bool m_or;
  int m_mode;
};
