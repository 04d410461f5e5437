// The track and spectrogram container read from memory below a main chunk,
// with the exception switch off and on: a read ends inside the input, a
// track holds no curve its mask does not name, a spectrogram no empty slot,
// and what was read writes and reads back into no more tracks and
// spectrograms.
#include <framework/FrameworkCore.h>

#include <utility>

#include "StoreFuzzing.h"
#include "varnholt/format/TrackStores.h"

namespace FuzzTracks {

void CheckStores(CGtrValMonStore& tracks) {
  for (std::size_t i = 0; i < tracks.KurvenAnzahl(); ++i) {
    const CCurveStore* store = tracks.KurveAt(i);
    Fuzz::Check((store->ReadMask() & ~store->ContentMask()) == 0, "a curve read that the mask does not name");
  }
  for (std::size_t i = 0; i < tracks.VmsAnzahl(); ++i) {
    const CGtrVMSStore* store = tracks.VmsAt(i);
    for (std::size_t j = 0; j < store->Kurven()->ALen(); ++j)
      Fuzz::Check(store->Kurven()->Kurve(j) != nullptr, "an empty slot among the curves");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadBelowMainChunk<CGtrValMonStore>(data, size, L"ValMonStore", CheckStores,
                                                  [](CGtrValMonStore& tracks) {
                                                    return std::make_pair(tracks.KurvenAnzahl(), tracks.VmsAnzahl());
                                                  });
  return 0;
}

const Fuzz::CRegistration registration("tracks", FuzzOne, {"GtVS", "GtVC", "GtVs", "ChnI", "VMC", "VMS"}, 4096);

}  // namespace FuzzTracks
