/*
 * Keeps one id/name table private to this library, hands it out as its base class, and reports the
 * memory resources that code compiled here gets.
 */
#include "pellarin/peer/PeerTables.h"

namespace {

using PeerNameTableType = CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>>;

PeerNameTableType& NameTable() {
  // Built on the first call to this function, so the table is not constructed while the library
  // loads.
  static PeerNameTableType table(L"<TPeerNames>");
  return table;
}

}  // namespace

CQParamSeaTable& PeerNameTable() { return NameTable(); }

void PeerFillNameTable(const int* ids, const wchar_t* const* names, int count) {
  NameTable().Purge();
  for (int i = 0; i < count; ++i)
    NameTable().insert(NameTable().end(), {QIdx1(ids[i]), QIdxName(names[i])});
}

std::size_t PeerNameTableSize() { return NameTable().size(); }

std::pmr::memory_resource* PeerTreeMapResource() {
  CUniqueTreeMap<QIdx2, QIdx1> map;
  map.insert({QIdx2(1, 2), QIdx1(3)});
  return map.get_allocator().resource();
}

std::pmr::memory_resource* PeerHeapPool() { return heap_pool(); }
