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
  return SetWinMetaFileBits(bytes, data + layout.recordsOffset, nullptr, nullptr);
}

}  // namespace PlaceableMetafile
