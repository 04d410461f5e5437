// The chunk header and the analyser header read from memory: whatever the
// bytes, a plausible header is well-formed, and a header written back gives
// the same bytes.
#include <framework/FrameworkCore.h>

#include <cstring>

#include "varnholt/format/ChunkHeader.h"
#include "driver/FuzzTarget.h"

namespace FuzzChunkHeader {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size >= CChunkHeader::kSize) {
    const CChunkHeader h = CChunkHeader::FromBytes(data);
    Fuzz::Check(!h.IsPlausible() || h.IsWellFormed(), "plausible header not well-formed");
    Fuzz::Check(!h.IsWellFormed() || h.subchunkOffset < h.length, "well-formed header with offset past its end");
    std::uint8_t back[CChunkHeader::kSize];
    h.ToBytes(back);
    Fuzz::Check(std::memcmp(back, data, sizeof back) == 0, "header written back differs");
  }
  if (size >= CWunekHeader::kSize) {
    const CWunekHeader w = CWunekHeader::FromBytes(data);
    Fuzz::Check(!w.IsRecognised() || w.length > w.subchunkStart, "analyser header ends before its subchunks");
  }
  return 0;
}

const Fuzz::CRegistration registration("chunkheader", FuzzOne, {"Gtr ", "PInf", "LIST"}, 64);

}  // namespace FuzzChunkHeader
