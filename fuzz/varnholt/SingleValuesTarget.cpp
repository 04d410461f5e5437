// The single-value store read from memory with the exception switch off and
// on: a read ends inside the input, no entry comes from beyond the chunk, and
// what was read writes (as version 2) and reads back the same entries.
#include <framework/FrameworkCore.h>

#include "StoreFuzzing.h"
#include "varnholt/format/EzakeweStore.h"

namespace FuzzSingleValues {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadWriteBack<CEzakeweStore>(
      data, size, L"EzakeweStore", [](CEzakeweStore&) {},
      [size](CEzakeweStore& store) {
        Fuzz::Check(store.Anzahl() * CEzakeweStore::kOldRecordBytes <= size, "more entries than the input holds");
        for (std::uint64_t i = 0; i < store.Anzahl(); ++i)
          store.EintragChanPlusSensor(i);
      },
      [](CEzakeweStore& back, CEzakeweStore& store) {
        Fuzz::Check(back.Anzahl() == store.Anzahl(), "entry count differs after writing");
        for (std::uint64_t i = 0; i < store.Anzahl(); ++i)
          Fuzz::Check(back.Eintrag(i).unit == store.Eintrag(i).unit &&
                          back.Eintrag(i).limitType == store.Eintrag(i).limitType,
                      "entry differs after writing");
      });
  return 0;
}

const Fuzz::CRegistration registration("singlevalues", FuzzOne, {"Ezkw"}, 1024);

}  // namespace FuzzSingleValues
