// The key map of a track store read from memory. A refused map leaves the
// numbering as it was; a map that is read numbers every track key once (the
// first key of a number wins), gives a new key a number no key has, and
// writes itself back to bytes that read to the same numbering.
#include <framework/FrameworkCore.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"
#include "tobrekk/stores/TrackStores.h"

namespace FuzzTrackKeyMap {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(const CTobrekkTrackStoreBase& store) {
  CMemFile file;
  store.WriteKeyMap(file);
  return FuzzSupport::MemFileBytes(file);
}

int FuzzKeyMap(const std::uint8_t* data, std::size_t size) {
  CTobrekkTrackScalarStore store;
  store.GenerateKeyOfPalvorn(QClavis(1, 2, 3, 4, 5, 6));
  const Bytes before = Written(store);
  const auto numbering = store.KeyPalvornMap();
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  if (!store.ReadKeyMap(file)) {
    Fuzz::Check(file.GetPosition() <= size, "a refused key map was read past its end");
    Fuzz::Check(Written(store) == before && store.KeyPalvornMap() == numbering,
                "a refused key map changed the numbering");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size, "the key map was read past its end");
  for (const auto& [number, key] : store.KeyPalvornMap())
    Fuzz::Check(store.KeyOfPalvorn(key) == number, "a track key names a key of another number");
  for (const auto& [key, number] : store.PalvornKeyMap())
    Fuzz::Check(store.KeyPalvornMap().count(number) == 1, "a number of the key map has no key");

  const Bytes first = Written(store);
  CTobrekkTrackScalarStore again;
  CMemFile written(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
  Fuzz::Check(again.ReadKeyMap(written), "a key map written does not read back");
  Fuzz::Check(again.KeyPalvornMap() == store.KeyPalvornMap(), "a key map written reads back to another numbering");

  const auto numbers = store.KeyPalvornMap();
  const QClavis fresh(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
  if (!store.PalvornKeyMap().count(fresh)) {
    const unsigned number = store.GenerateKeyOfPalvorn(fresh);
    Fuzz::Check(numbers.count(QIdx1(static_cast<int>(number))) == 0, "a new key got a number in use");
  }
  return 0;
}

// Dictionary tokens (texts, so without zero bytes): the marker and a count
// that claims more records than follow.
const Fuzz::CRegistration keyMap("trackkeymap", FuzzKeyMap, {"++++++++", "\xFF\xFF\xFF\x7F"}, 1024);

}  // namespace FuzzTrackKeyMap
