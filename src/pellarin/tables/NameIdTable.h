// The id/name tables: names of the ids of one kind of object (modes,
// channels, locations, instruments, ...), read like every table, with an
// index from each name back to the lowest id that carries it.
#pragma once

#include "pellarin/tables/TableInstances.h"

#include <map>
#include <utility>

class PELLARIN_API CDynNameIdTable : public CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>> {
public:
  using table_t = CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>>;
  using name_index_t = std::map<QIdxName, int>;

  explicit CDynNameIdTable(const wchar_t* listName);
  ~CDynNameIdTable() override;

  // The id of the name (cut to 199 characters), or -1.
  int Idx(const wchar_t* name) const;
  // The name of the id, an empty text for an unknown one; valid until the
  // table changes.
  const wchar_t* Name(int id) const;
  bool IsValidId(int id) const;

  // Adds the id with its name unless the id is there; the record and whether
  // it was added.
  std::pair<iterator, bool> Add(int id, const wchar_t* name);
  // Renames the id, or adds it; the record and whether the index finds the id
  // under the new name.
  std::pair<iterator, bool> SetName(int id, const wchar_t* name);

  // A read that succeeds rebuilds the index; one that fails leaves it.
  bool ReadTable(const CResourceSea* sea) override;
  bool ReadTable(const ParamDb::CDbTableSet& tableSet) override;
  bool ReadTable(const CLake& lake) override;
  void Clear() override;
  void Purge() override;

private:
  bool Reindexed(bool read);
  // Enters the name under the lowest id that holds it, if any does.
  void IndexLowestHolder(const QIdxName& name);

  name_index_t name_index;
};
