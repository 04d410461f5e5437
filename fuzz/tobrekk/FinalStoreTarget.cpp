// The single values' history of the final scalar store read from memory: a
// refused table leaves history and counters as they were; after a read
// every key of a store that counted nothing before has the counter (last
// index, rows), its last entry is found, and the history writes back to
// bytes that read again to the same.
#include <framework/FrameworkCore.h>

#include <climits>
#include <iterator>
#include <vector>

#include "tobrekk/stores/FinalStores.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"

namespace FuzzFinalStore {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(const CTobrekkFinalScalarStore& store) {
  CMemFile file;
  Fuzz::Check(store.WriteHistory(file), "a history write answered false");
  return FuzzSupport::MemFileBytes(file);
}

// A store that has counted one key already, so that a refused read has something to spoil.
void Fill(CTobrekkFinalScalarStore& store) {
  store.SetHistoryDepth(3);
  CMeasuringResultLimitScalar value(2.5f);
  value.clavis() = QClavis(1, 2, 3, 4, 5, 6).idx;
  store.InsertValue(value, 1);
  store.CopyToHistoryStore(7);
}

int FuzzHistory(const std::uint8_t* data, std::size_t size) {
  CTobrekkFinalScalarStore store;
  Fill(store);
  const Bytes before = Written(store);
  const auto counters = store.SectionCounterMap();
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  if (!store.ReadHistory(file)) {
    Fuzz::Check(Written(store) == before, "a refused history changed the history");
    Fuzz::Check(store.SectionCounterMap() == counters, "a refused history changed the counters");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size, "the history was read past its end");
  const Bytes first = Written(store);
  CTobrekkFinalScalarStore again;
  CMemFile written(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
  Fuzz::Check(again.ReadHistory(written), "a history written does not read back");
  Fuzz::Check(Written(again) == first, "a history written reads back to another history");
  std::uint64_t rows = 0;
  for (const auto& [key, counter] : again.SectionCounterMap()) {
    rows += counter.second;
    const auto& history = again.ValueMapSectionHistory();
    const auto last = history.upper_bound(QIdx7(key, INT_MAX));
    Fuzz::Check(last != history.begin() && std::prev(last)->first.Clavis() == key, "a counted key has no entry");
    Fuzz::Check(std::prev(last)->first.Index() == static_cast<int>(counter.first), "a counter names another index");
  }
  Fuzz::Check(rows == again.ValueMapSectionHistory().size(), "the counters do not count every row");
  return 0;
}

const Fuzz::CRegistration history("finalhistory", FuzzHistory, {"++++++++", "\xFF\xFF\xFF\x7F"}, 1024);

}  // namespace FuzzFinalStore
