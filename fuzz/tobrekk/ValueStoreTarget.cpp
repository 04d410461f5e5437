// The history image of the value store facade read from memory: a refused
// image leaves the facade as it was (its image, counter and values); an
// accepted one gives a facade whose only content is the single values'
// history, and whose image reads back to the same.
#include <framework/FrameworkCore.h>

#include <vector>

#include "tobrekk/stores/ValueStore.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"

namespace FuzzValueStore {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(const CTobrekkValueStore& store) {
  CMemFile file;
  Fuzz::Check(store.WriteHistory(file), "a history image write answered false");
  return FuzzSupport::MemFileBytes(file);
}

// A current value and a history under counter 7, for a refused read to spoil.
void Fill(CTobrekkValueStore& store) {
  store.SetHistoryDepth(3);
  for (int i = 0; i < 7; ++i)
    store.CopyToHistoryStore();
  CMeasuringResultLimitScalar value(2.5f);
  value.clavis() = QClavis(1, 1001, 3, 4, 5, 6).idx;
  store.Insert(value, 1);
  store.CopyToHistoryStore();
}

int FuzzImage(const std::uint8_t* data, std::size_t size) {
  CTobrekkValueStore store;
  Fill(store);
  const Bytes before = Written(store);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  if (!store.ReadHistory(file)) {
    Fuzz::Check(Written(store) == before, "a refused image changed the history");
    Fuzz::Check(store.HistoryCounter() == 8, "a refused image changed the counter");
    Fuzz::Check(!store.empty(), "a refused image took the current values");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size, "the image was read past its end");
  Fuzz::Check(store.empty(), "an image read left current values");
  const Bytes first = Written(store);
  Fuzz::Check(first.size() >= 4 + 28, "an image writes less than counter and table header");
  CTobrekkValueStore again;
  CMemFile written(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
  Fuzz::Check(again.ReadHistory(written), "an image written does not read back");
  Fuzz::Check(again.HistoryCounter() == store.HistoryCounter(), "an image reads back to another counter");
  Fuzz::Check(Written(again) == first, "an image written reads back to another image");
  return 0;
}

const Fuzz::CRegistration image("valuestorehistory", FuzzImage, {"++++++++", "\xFF\xFF\xFF\x7F"}, 1024);

}  // namespace FuzzValueStore
