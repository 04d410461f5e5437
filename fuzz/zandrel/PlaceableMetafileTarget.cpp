// Metafile files as the metafile element reads them from memory: the
// refusals, the choice of branch, the extents and the span of records
// handed on to the system's conversion, which then gets that span.
#include <framework/FrameworkCore.h>

#include <cstring>

#include "driver/FuzzTarget.h"
#include "zandrel/elements/PlaceableMetafile.h"

namespace FuzzPlaceableMetafile {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const PlaceableMetafile::Layout layout = PlaceableMetafile::Read(data, size);
  std::uint32_t key = 0;
  if (size >= 4)
    std::memcpy(&key, data, 4);
  const bool placeable = size >= PlaceableMetafile::kHeaderSize && key == PlaceableMetafile::kPlaceableKey;
  Fuzz::Check(layout.valid == placeable, "a file refused or taken against its key and length");
  if (!layout.valid)
    return 0;
  Fuzz::Check(layout.recordsOffset <= size && layout.recordsSize <= size - layout.recordsOffset,
              "records handed on beyond the file");
  if (layout.enhanced) {
    Fuzz::Check(size >= 44, "the enhanced branch for a file without the signature's bytes");
    Fuzz::Check(layout.recordsOffset == 0 && layout.recordsSize == size, "the enhanced branch hands on a part");
  } else {
    Fuzz::Check(layout.recordsOffset == PlaceableMetafile::kHeaderSize, "the records do not follow the header");
    Fuzz::Check(layout.width == (data[10] | data[11] << 8) && layout.height == (data[12] | data[13] << 8),
                "extents other than the header's box");
  }
  if (HENHMETAFILE metafile = PlaceableMetafile::Convert(layout, data))
    DeleteEnhMetaFile(metafile);
  return 0;
}

const Fuzz::CRegistration registration("placeablemetafile", FuzzOne,
                                       {"\xD7\xCD\xC6\x9A", " EMF", "\x01\x00\x09\x00", "\x00\x00\x00\x00"}, 1024);

}  // namespace FuzzPlaceableMetafile
