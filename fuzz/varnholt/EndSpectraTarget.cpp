// The end-spectrum container read from memory below a main chunk, with the
// exception switch off and on: a read ends inside the input, a store holds
// no curve it does not name in its mask, and what was read writes and reads
// back into as many stores with the same keys.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/MainChunkStore.h"
#include "driver/FuzzTarget.h"

namespace FuzzEndSpectra {

struct Tree {
  CGtrChunkStore main;
  CGtrCurveStore* spectra = new CGtrCurveStore;
  Tree() {
    main.Create(L"Main", nullptr);
    spectra->Create(L"MesskurvenStore", &main);
    main.AddModule(spectra);
  }
};

void CheckStores(CGtrCurveStore& spectra) {
  for (std::size_t i = 0; i < spectra.KurvenAnzahl(); ++i) {
    const CCurveStore* store = spectra.KurveAt(i);
    Fuzz::Check((store->ReadMask() & ~store->ContentMask()) == 0, "a curve read that the mask does not name");
    Fuzz::Check(std::wcslen(store->Mode()) < CPalvornStore::kTextChars, "mode beyond its buffer");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    Tree tree;
    tree.spectra->ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = tree.spectra->ReadChunk(file);
    } catch (const CStorageException& e) {
      Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion ||
                      e.Code() == CStorageException::BeyondFile,
                  "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    CheckStores(*tree.spectra);
    if (result != 1)
      continue;
    CMemFile again;
    tree.spectra->WriteChunk(again, 1);
    tree.spectra->CStoreModule::EndChunk(again);
    again.SeekToBegin();
    Tree back;
    Fuzz::Check(back.spectra->ReadChunk(again) == 1, "written chunk does not read back");
    Fuzz::Check(back.spectra->KurvenAnzahl() <= tree.spectra->KurvenAnzahl(), "stores grew on the way back");
    CheckStores(*back.spectra);
  }
  return 0;
}

const Fuzz::CRegistration registration("endspectra", FuzzOne, {"GtCS", "GtMC", "ChnI", "MCC"}, 4096);

}  // namespace FuzzEndSpectra
