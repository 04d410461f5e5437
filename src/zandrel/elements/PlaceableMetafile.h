// The layout of a metafile file as the metafile element reads it: a 22-byte
// placeable header (key 0x9AC6CDD7, the bounding box at bytes 6 to 13)
// before the records of a Windows metafile, or an enhanced metafile behind
// the key. Reading the bytes decides the branch, the extents and the span
// of bytes handed on to the conversion; the conversion is the system's.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

namespace PlaceableMetafile {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520u;  // " EMF" at byte 40
constexpr std::size_t kHeaderSize = 22;

struct Layout {
  // False: the bytes are no metafile of this kind ("does not contain valid
  // Metafile data.").
  bool valid = false;
  bool enhanced = false;
  // In the units of the file's header.
  int width = 0;
  int height = 0;
  // The bytes the conversion gets, within the file.
  std::size_t recordsOffset = 0;
  std::size_t recordsSize = 0;
};

// Never reads outside [data, data + size): a file too short for the header,
// or for the signature it would be checked for, is no valid metafile.
ZANDREL_API Layout Read(const std::uint8_t* data, std::size_t size);

// The enhanced metafile the layout's records make, or null when the system
// refuses them or when they claim more bytes than they have (the system
// would read past them).
ZANDREL_API HENHMETAFILE Convert(const Layout& layout, const std::uint8_t* data);

}  // namespace PlaceableMetafile
