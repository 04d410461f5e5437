/*
 * Decides whether a key passes a list of entries and an optional test step. Appending drops the
 * key's element 0 and keeps elements 1 to 5 with a mark; matching checks the test step first, then
 * compares the entries with the key one after another until the result is settled. The or-switch,
 * set at construction, picks which of the two entry tests runs.
 */
#include "undrava/ClavisFilter.h"

#include <utility>

namespace {

// An element hits when both ids are set and equal, and differs when both are
// set and unequal; -1 on either side does neither.
struct ClavisFilterCompare {
  bool hit = false;
  bool differs = false;
};

ClavisFilterCompare ClavisFilterCompareEntry(const CClavisFilter::Entry& entry, const SClavis& key) {
  // Both flags can be true at once: entry {4, 7, -1, -1, -1} against instrument 4, channel 9 hits
  // on the first id and differs on the second.
  ClavisFilterCompare result;
  for (unsigned i = 0; i < CClavisFilter::keysize; ++i) {
    const int a = entry.ids[i];
    const int b = key.element[i + 1];
    if (a == Clavis::Any || b == Clavis::Any)
      continue;
    if (a == b)
      result.hit = true;
    else
      result.differs = true;
  }
  return result;
}

}  // namespace

CClavisFilter::CClavisFilter(int testStep, bool orSwitch) : m_or(orSwitch), m_mode(testStep) {}
CClavisFilter::CClavisFilter(const CClavisFilter& other) = default;
CClavisFilter::CClavisFilter(CClavisFilter&& other) noexcept = default;
CClavisFilter& CClavisFilter::operator=(const CClavisFilter& other) = default;
CClavisFilter& CClavisFilter::operator=(CClavisFilter&& other) noexcept = default;
CClavisFilter::~CClavisFilter() = default;

void CClavisFilter::append(const SClavis& key, bool mark) {
  Entry entry{};
  for (unsigned i = 0; i < keysize; ++i)
    entry.ids[i] = key.element[i + 1];
  entry.mark = mark;
  m_entries.push_back(entry);
}

void CClavisFilter::append(const CClavis& key, bool mark) { append(key.Base(), mark); }

bool CClavisFilter::FilterMatch(const CClavis& key) const {
  if (m_mode != Clavis::Any && key.Mode() != Clavis::Any && m_mode != key.Mode())
    return false;
  return m_or ? (*this || key.Base()) : (*this & key.Base());
}

// Unmarked entries are to be avoided (one differing element suffices), marked
// ones to be hit.
bool CClavisFilter::operator&(const SClavis& key) const {
  for (const Entry& entry : m_entries) {
    const ClavisFilterCompare c = ClavisFilterCompareEntry(entry, key);
    // An entry whose ids are all -1 neither hits nor differs, so it rejects every key here.
    if (!(entry.mark ? c.hit : c.differs))
      return false;
  }
  return true;
}

bool CClavisFilter::operator||(const SClavis& key) const {
  // Without entries the loop would fall through to false; this keeps an empty filter passing, as
  // it does in operator&.
  if (m_entries.empty())
    return true;
  for (const Entry& entry : m_entries) {
    const ClavisFilterCompare c = ClavisFilterCompareEntry(entry, key);
    if (entry.mark ? c.differs : c.hit)
      return true;
  }
  return false;
}
