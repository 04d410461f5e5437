// The rows of a sorted parameter table for keys asked in ascending order, as
// the evaluation walks its values: the row after the last one found is
// tried first, else a binary search over the side of the table where the
// key lies.
#pragma once

#include <algorithm>
#include <iterator>

#include "pellarin/tables/ParamKeys.h"

namespace Tobrekk {

// end() without a row; hint starts at begin() and is moved on by each call.
template <class Table>
typename Table::const_iterator FindInOrder(const Table& table, typename Table::const_iterator& hint,
                                           const QClavis& key) {
  const auto before = [](const typename Table::value_type& row, const QClavis& k) { return row.first < k; };
  typename Table::const_iterator at;
  if (hint != table.end() && hint->first == key)
    at = hint;
  else if (hint != table.end() && hint->first < key)
    at = std::lower_bound(hint, table.end(), key, before);
  else
    at = std::lower_bound(table.begin(), hint, key, before);
  if (at == table.end() || !(at->first == key)) {
    hint = at;
    return table.end();
  }
  hint = std::next(at);
  return at;
}

}  // namespace Tobrekk
