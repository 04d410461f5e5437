// The end-spectrum container read from memory below a main chunk, with the
// exception switch off and on: a read ends inside the input, a store holds
// no curve it does not name in its mask, and what was read writes and reads
// back into no more stores.
#include <framework/FrameworkCore.h>

#include <cwchar>
#include <utility>

#include "StoreFuzzing.h"
#include "varnholt/format/EndSpectra.h"

namespace FuzzEndSpectra {

void CheckStores(CGtrCurveStore& spectra) {
  for (std::size_t i = 0; i < spectra.KurvenAnzahl(); ++i) {
    const CCurveStore* store = spectra.KurveAt(i);
    Fuzz::Check((store->ReadMask() & ~store->ContentMask()) == 0, "a curve read that the mask does not name");
    Fuzz::Check(std::wcslen(store->Mode()) < CPalvornStore::kTextChars, "mode beyond its buffer");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadBelowMainChunk<CGtrCurveStore>(data, size, L"MesskurvenStore", CheckStores,
                                                 [](CGtrCurveStore& spectra) {
                                                   return std::make_pair(spectra.KurvenAnzahl(), std::size_t{0});
                                                 });
  return 0;
}

const Fuzz::CRegistration registration("endspectra", FuzzOne, {"GtCS", "GtMC", "ChnI", "MCC"}, 4096);

}  // namespace FuzzEndSpectra
