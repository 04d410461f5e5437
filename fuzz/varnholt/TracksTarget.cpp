// The track and spectrogram container read from memory below a main chunk,
// with the exception switch off and on: a read ends inside the input, a
// track holds no curve its mask does not name, and what was read writes and
// reads back into no more tracks and spectrograms.
#include <framework/FrameworkCore.h>

#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/TrackStores.h"
#include "driver/FuzzTarget.h"

namespace FuzzTracks {

struct Tree {
  CGtrChunkStore main;
  CGtrValMonStore* tracks = new CGtrValMonStore;
  Tree() {
    main.Create(L"Main", nullptr);
    tracks->Create(L"ValMonStore", &main);
    main.AddModule(tracks);
  }
};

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
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    Tree tree;
    tree.tracks->ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = tree.tracks->ReadChunk(file);
    } catch (const CStorageException& e) {
      Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion ||
                      e.Code() == CStorageException::BeyondFile,
                  "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    CheckStores(*tree.tracks);
    if (result != 1)
      continue;
    CMemFile again;
    tree.tracks->WriteChunk(again, 1);
    tree.tracks->CStoreModule::EndChunk(again);
    again.SeekToBegin();
    Tree back;
    Fuzz::Check(back.tracks->ReadChunk(again) == 1, "written chunk does not read back");
    Fuzz::Check(back.tracks->KurvenAnzahl() <= tree.tracks->KurvenAnzahl(), "tracks grew on the way back");
    Fuzz::Check(back.tracks->VmsAnzahl() <= tree.tracks->VmsAnzahl(), "spectrograms grew on the way back");
    CheckStores(*back.tracks);
  }
  return 0;
}

const Fuzz::CRegistration registration("tracks", FuzzOne, {"GtVS", "GtVC", "GtVs", "ChnI", "VMC", "VMS"}, 4096);

}  // namespace FuzzTracks
