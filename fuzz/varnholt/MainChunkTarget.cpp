// The main chunk read from memory with the exception switch off and on: a
// read ends inside the input, and what was read writes and reads back the
// same.
#include <framework/FrameworkCore.h>

#include "varnholt/format/MainChunkStore.h"
#include "driver/FuzzTarget.h"

namespace FuzzMainChunk {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // With the switch on, a header that is not well-formed is shown in a box.
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    CGtrChunkStore store;
    store.Create(L"MainChunkStore", nullptr);
    store.SetAnsiCodepage(1252);
    store.ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = store.ReadChunk(file);
    } catch (const CStorageException&) {
      Fuzz::Check(exceptions, "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    if (result != 1)
      continue;
    CMemFile again;
    store.WriteChunk(again, 1);
    store.CStoreModule::EndChunk(again);
    again.SeekToBegin();
    CGtrChunkStore back;
    back.Create(L"MainChunkStore", nullptr);
    Fuzz::Check(back.ReadChunk(again) == 1, "written chunk does not read back");
    Fuzz::Check(back.Typ() == store.Typ() || EncodeUtf8(store.Typ()).size() > 39, "type differs after writing");
  }
  return 0;
}

const Fuzz::CRegistration registration("mainchunk", FuzzOne, {"Gtr "}, 1024);

}  // namespace FuzzMainChunk
