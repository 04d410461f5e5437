/*
 * Keeps id rows in the base table and a second map from name to id for lookups by name. Both hold
 * copies of the name, so the changing methods update the rows first and name_index after them.
 * Reads rebuild the index only on success.
 */
#include "pellarin/tables/NameIdTable.h"

namespace {

// Stored and searched names take the same cut, so an overlong name is still found by its full
// text.
QIdxName NameIdKey(const wchar_t* name) {
  QIdxName key;
  TableType::strcopy(key.name, name, QIdxName::capacity);
  return key;
}

const wchar_t kNameIdEmpty[] = L"";

}  // namespace

CDynNameIdTable::CDynNameIdTable(const wchar_t* listName) : table_t(listName) {}

CDynNameIdTable::~CDynNameIdTable() = default;

int CDynNameIdTable::Idx(const wchar_t* name) const {
  if (!name)
    return -1;
  const auto found = name_index.find(NameIdKey(name));
  return found == name_index.end() ? -1 : found->second;
}

const wchar_t* CDynNameIdTable::Name(int id) const {
  const auto found = find(QIdx1(id));
  return found == end() ? kNameIdEmpty : found->second.name;
}

bool CDynNameIdTable::IsValidId(int id) const { return find(QIdx1(id)) != end(); }

std::pair<CDynNameIdTable::iterator, bool> CDynNameIdTable::Add(int id, const wchar_t* name) {
  const auto added = insert({QIdx1(id), NameIdKey(name)});
  if (added.second)
    name_index.insert({added.first->second, id});
  return added;
}

// The old name leaves the index only when it stands there for this id, and
// then goes to the lowest id still holding it: another id's entry is never
// taken away.
std::pair<CDynNameIdTable::iterator, bool> CDynNameIdTable::SetName(int id, const wchar_t* name) {
  const QIdxName renamed = NameIdKey(name);
  auto row = find(QIdx1(id));
  if (row == end()) {
    row = insert({QIdx1(id), renamed}).first;
  } else {
    // Copied before the row is overwritten, because the index entry can only be found by the old
    // name.
    const QIdxName old = row->second;
    row->second = renamed;
    const auto indexed = name_index.find(old);
    if (indexed != name_index.end() && indexed->second == id) {
      name_index.erase(indexed);
      // With ids 3 and 7 both named A and A indexed to 3, renaming 3 to B moves A to 7. The erase
      // comes first because insert never replaces an entry.
      IndexLowestHolder(old);
    }
  }
  const auto entry = name_index.insert({renamed, id}).first;
  // False when another id already holds the new name in the index, although the row itself is
  // renamed.
  return {row, entry->second == id};
}

void CDynNameIdTable::IndexLowestHolder(const QIdxName& name) {
  for (const auto& row : *this) {
    if (row.second == name) {
      name_index.insert({name, row.first.idx[0]});
      return;
    }
  }
}

// Rows in ascending id order: a name several ids share stays with the lowest.
bool CDynNameIdTable::Reindexed(bool read) {
  if (!read)
    return false;
  // Without this, names of the previous rows would survive, since insert only adds.
  name_index.clear();
  for (const auto& row : *this)
    name_index.insert({row.second, row.first.idx[0]});
  return true;
}

bool CDynNameIdTable::ReadTable(const CResourceSea* sea) { return Reindexed(table_t::ReadTable(sea)); }

bool CDynNameIdTable::ReadTable(const ParamDb::CDbTableSet& tableSet) {
  return Reindexed(table_t::ReadTable(tableSet));
}

bool CDynNameIdTable::ReadTable(const CLake& lake) { return Reindexed(table_t::ReadTable(lake)); }

void CDynNameIdTable::Clear() {
  table_t::Clear();
  name_index.clear();
}

void CDynNameIdTable::Purge() {
  table_t::Purge();
  name_index.clear();
}
