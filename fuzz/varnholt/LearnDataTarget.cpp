// Both learn-archive chunks read from memory without a learn store, with the
// exception switch off and on: only a newer data version throws with the
// switch off, and a read ends inside the input, at the chunk's end when it
// succeeds.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "varnholt/modules/LearnDataChunks.h"

namespace FuzzLearnData {

template <class Chunk>
void ReadOne(const std::uint8_t* data, std::size_t size, const wchar_t* instance) {
  for (bool exceptions : {false, true}) {
    Chunk chunk;
    chunk.Create(instance, nullptr);
    chunk.ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = chunk.ReadChunk(file);
    } catch (const CStorageException& e) {
      Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion, "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    if (result == 1)
      Fuzz::Check(file.GetPosition() == chunk.StartImFile() + chunk.ChunkLength(), "read ends inside the chunk");
    chunk.InfoText();
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  ReadOne<CQTableChunk>(data, size, L"QTableStore");
  ReadOne<CQLearnDataChunk>(data, size, L"QLearnDataStore");
  return 0;
}

const Fuzz::CRegistration registration("learndata", FuzzOne, {"QTSt", "QLDC"}, 512);

}  // namespace FuzzLearnData
