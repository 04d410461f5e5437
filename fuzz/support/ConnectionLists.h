// Checks on the user's lists of connections that the targets of both kinds
// share: an active entry of the list's own, and two lists alike entry by
// entry.
#pragma once

#include <framework/FrameworkCore.h>

template <class List>
bool ActiveInConnectionList(const List& list) {
  const auto* active = list.ActiveConnection();
  return active && list.Find(const_cast<decltype(list.GetHead())>(active)) != nullptr;
}

template <class List, class Same>
bool SameConnectionLists(const List& a, const List& b, Same same) {
  if (a.GetCount() != b.GetCount())
    return false;
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa && pb)
    if (!same(*a.GetNext(pa), *b.GetNext(pb)))
      return false;
  return true;
}
