#include "zandrel/elements/PlaceableMetafile.h"

#include <cstdlib>
#include <cstring>

namespace PlaceableMetafile {

namespace {

std::uint32_t Dword(const std::uint8_t* data, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, data + offset, 4);
  return value;
}

std::uint16_t Word(const std::uint8_t* data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

std::int32_t Long(const std::uint8_t* data, std::size_t offset) { return static_cast<std::int32_t>(Dword(data, offset)); }

// Differences of two 32-bit fields wrap as the header's ints do, without
// overflowing the arithmetic.
int Difference(std::int32_t a, std::int32_t b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The system plays a Windows metafile by the sizes and counts it holds, not
// by the bytes it is given: a header or record that claims more than the
// file has would be read past the buffer, and an object number beyond the
// header's table past the table. The header, every record up to the end
// record, the counts of the records that carry point or character arrays
// and the object numbers must lie inside what they refer to.
bool RecordsFit(const std::uint8_t* data, std::size_t size) {
  if (size < 18)
    return false;
  const std::uint16_t type = Word(data, 0);
  const std::uint16_t headerWords = Word(data, 2);
  const std::size_t total = static_cast<std::size_t>(Dword(data, 6)) * 2;
  if ((type != 1 && type != 2) || headerWords != 9 || total < 18 || total > size)
    return false;
  // Records name objects by their place in a table of this many.
  const std::size_t objects = Word(data, 10);
  std::size_t at = 18;
  while (at + 6 <= total) {
    const std::size_t recordBytes = static_cast<std::size_t>(Dword(data, at)) * 2;
    const std::uint16_t function = Word(data, at + 4);
    if (recordBytes < 6 || recordBytes > total - at)
      return false;
    if (function == 0)
      return true;
    const std::uint8_t* parameters = data + at + 6;
    const std::size_t parameterBytes = recordBytes - 6;
    auto word = [&](std::size_t index) -> std::size_t {
      return 2 * index + 2 <= parameterBytes ? (parameters[2 * index] | parameters[2 * index + 1] << 8) : 0;
    };
    std::size_t needed = 0;
    switch (function) {
      case 0x0324:  // polygon
      case 0x0325:  // polyline
        needed = 2 + 4 * word(0);
        break;
      case 0x0538: {  // polypolygon: count, the counts, then the points
        const std::size_t polygons = word(0);
        std::size_t points = 0;
        for (std::size_t i = 0; i < polygons; ++i)
          points += word(1 + i);
        needed = 2 + 2 * polygons + 4 * points;
        break;
      }
      case 0x0521:  // text out: count, the characters (padded to words), y, x
        needed = 2 + ((word(0) + 1) & ~std::size_t(1)) + 4;
        break;
      case 0x0A32: {  // extended text out: y, x, count, options, [clip], text, [widths]
        const std::size_t count = word(2);
        const std::size_t options = word(3);
        needed = 8 + ((options & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 0) + ((count + 1) & ~std::size_t(1));
        break;
      }
      case 0x012D:  // select object
      case 0x01F0:  // delete object
      case 0x0234:  // select palette
      case 0x012C:  // select clip region
      case 0x012A:  // invert region
      case 0x012B:  // paint region
        needed = 2;
        if (word(0) >= objects)
          return false;
        break;
      case 0x0228:  // fill region: region, brush
        needed = 4;
        if (word(0) >= objects || word(1) >= objects)
          return false;
        break;
      case 0x0429:  // frame region: region, brush, ...
        needed = 8;
        if (word(0) >= objects || word(1) >= objects)
          return false;
        break;
      default:
        break;
    }
    if (needed > parameterBytes)
      return false;
    at += recordBytes;
  }
  return false;
}

}  // namespace

Layout Read(const std::uint8_t* data, std::size_t size) {
  Layout layout;
  if (!data || size < kHeaderSize || Dword(data, 0) != kPlaceableKey)
    return layout;
  layout.valid = true;
  // The signature lies at bytes 40 to 43: a shorter file has none.
  if (size >= 44 && Dword(data, 40) == kEnhancedSignature) {
    layout.enhanced = true;
    layout.width = Difference(Long(data, 16), Long(data, 8));
    const long long height = static_cast<long long>(Long(data, 12)) - Long(data, 20);
    layout.height = static_cast<int>(static_cast<std::uint32_t>(std::llabs(height)));
    layout.recordsOffset = 0;
    layout.recordsSize = size;
    return layout;
  }
  layout.width = Word(data, 10);
  layout.height = Word(data, 12);
  layout.recordsOffset = kHeaderSize;
  layout.recordsSize = size - kHeaderSize;
  return layout;
}

HENHMETAFILE Convert(const Layout& layout, const std::uint8_t* data) {
  if (!layout.valid || !data || layout.recordsSize == 0 || layout.recordsSize > 0xFFFFFFFFu)
    return nullptr;
  const auto bytes = static_cast<UINT>(layout.recordsSize);
  if (layout.enhanced)
    return SetEnhMetaFileBits(bytes, data + layout.recordsOffset);
  if (!RecordsFit(data + layout.recordsOffset, layout.recordsSize))
    return nullptr;
  return SetWinMetaFileBits(bytes, data + layout.recordsOffset, nullptr, nullptr);
}

}  // namespace PlaceableMetafile
