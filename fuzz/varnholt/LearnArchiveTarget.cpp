// A learn archive read from memory the way the learn-file dialog reads one:
// a tree of one main chunk whose two learn chunks are connected to a learn
// store, the first entry loaded into it. Reading never leaves the input,
// and what the learn store took in can be written again.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "tobrekk/learn/LearnStore.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/modules/LearnDataChunks.h"

namespace FuzzLearnArchive {

struct LearnArchiveReader {
  LearnArchiveReader() : learn(values, -1) {
    reader.Initialisieren(false);
    for (CStoreModule* chunk :
         {reader.StoreModulHinzu(L"CQTableChunk", L"QTableStore", L"Palvorn Base Tables", L"Palvorn Base Tables", 55),
          reader.StoreModulHinzu(L"CQLearnDataChunk", L"QLearnDataStore", L"Palvorn Learn Data",
                                 L"Palvorn Learn Data", 55)})
      if (auto* learnChunk = dynamic_cast<CLearnArchiveChunk*>(chunk))
        learnChunk->ConnectLearnStore(&learn);
  }
  CTobrekkValueStore values;
  CTobrekkLearnStore learn;
  CGtrExtraktor reader;
};

LearnArchiveReader& Reader() {
  static auto* reader = new LearnArchiveReader;
  return *reader;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  LearnArchiveReader& r = Reader();
  r.learn.PurgeStore();
  try {
    if (r.reader.ArchivOeffnenAusSpeicher(data, size) && r.reader.ArchivBesichtigen() > 0) {
      r.reader.KurvendatenSollenGelesenWerden(true, true, true);
      r.reader.ChunkExtrahieren(r.reader.ErsterEintrag());
      Fuzz::Check(r.reader.Datei().GetPosition() <= size, "position beyond the input");
    }
  } catch (const CStorageException& e) {
    Fuzz::Check(e.Code() == CStorageException::UnknownVersion || e.Code() == CStorageException::BeyondFile,
                "exception with the switch off");
  }
  r.reader.ArchivSchliessen();
  // Whatever was taken in is whole enough to be written again.
  CMemFile out;
  r.learn.WritePalvornBaseTables(out);
  r.learn.WriteLearnTables(out);
  return 0;
}

const Fuzz::CRegistration registration("learnarchive", FuzzOne, {"Gtr ", "QTSt", "QLDC"}, 2048);

}  // namespace FuzzLearnArchive
