// The check an append makes of a target's end, over arbitrary bytes: the
// place of a torn last chunk lies within the bytes, and what stands there
// is a chunk that runs past them (or a header cut short).
#include <framework/FrameworkCore.h>

#include <vector>

#include "varnholt/format/ArchivAnhaengen.h"
#include "varnholt/format/ChunkHeader.h"
#include "driver/FuzzTarget.h"

namespace FuzzTornEnd {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  const std::uint64_t cut = CArchivAnhaengen::AbrissStelle(file, bytes.size());
  Fuzz::Check(cut <= size, "torn end behind the end");
  if (cut < size) {
    const std::size_t left = size - static_cast<std::size_t>(cut);
    const std::uint8_t* at = data + cut;
    bool torn = left < CChunkHeader::kSize;
    if (!torn && left >= CWunekHeader::kSize && CWunekHeader::FromBytes(at).IsRecognised())
      torn = CWunekHeader::FromBytes(at).length > left;
    else if (!torn)
      torn = CChunkHeader::FromBytes(at).length > left;
    Fuzz::Check(torn, "a whole chunk taken for a torn one");
  }
  file.Detach();
  return 0;
}

const Fuzz::CRegistration registration("tornend", FuzzOne, {"Gtr ", "PInf", "LIST", "GtIS"}, 256);

}  // namespace FuzzTornEnd
