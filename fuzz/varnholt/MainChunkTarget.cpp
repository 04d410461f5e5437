// The main chunk read from memory with the exception switch off and on: a
// read ends inside the input, and what was read writes and reads back the
// same.
#include <framework/FrameworkCore.h>

#include "varnholt/format/MainChunkStore.h"
#include "driver/FuzzTarget.h"
#include "StoreFuzzing.h"

namespace FuzzMainChunk {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadWriteBack<CGtrChunkStore>(
      data, size, L"MainChunkStore", [](CGtrChunkStore& store) { store.SetAnsiCodepage(1252); },
      [](CGtrChunkStore&) {},
      [](CGtrChunkStore& back, CGtrChunkStore& store) {
        Fuzz::Check(back.Typ() == store.Typ() || EncodeUtf8(store.Typ()).size() > 39, "type differs after writing");
      },
      false);
  return 0;
}

const Fuzz::CRegistration registration("mainchunk", FuzzOne, {"Gtr "}, 1024);

}  // namespace FuzzMainChunk
