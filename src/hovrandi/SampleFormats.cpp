// Sample-format conversions and matrix operations of the DVL vector family. Elements are moved
// through memcpy where one buffer is seen under two types (widening in place, integers read from
// float buffers), so the order of the accesses is the one written here.
#include "hovrandi/SampleFormats.h"

#include <bit>
#include <cstring>
#include <limits>

namespace DVL {
namespace {

template <class T>
inline T LoadAs(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
inline void StoreAs(void* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Truncation toward zero with the processor's answer for what does not fit: -2^31.
inline std::int32_t TruncateToInt32(float t) {
  if (!(t >= -2147483648.0f && t < 2147483648.0f))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

// Assembles byte0 + 256 byte1 + 65536 byte2 and extends the sign from bit 23.
inline std::int32_t Int24At(const std::uint8_t* p) {
  const std::uint32_t raw = p[0] | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16);
  return static_cast<std::int32_t>(raw ^ 0x800000u) - 0x800000;
}

}  // namespace

// Backwards, so that a float destination at the source's address never overwrites a sample
// before it is read.
void Int16ToFloat(float* dst, std::uint64_t dstStride, const std::int16_t* src,
                  std::uint64_t srcStride, std::uint64_t count, float scale) {
  for (std::uint64_t k = count; k-- > 0;) {
    const auto sample = LoadAs<std::int16_t>(src + k * srcStride);
    StoreAs(dst + k * dstStride, static_cast<float>(sample) * scale);
  }
}

void Int24ToFloat(float* dst, std::uint64_t dstStride, const std::uint8_t* src,
                  std::uint64_t srcStride, std::uint64_t count, float scale) {
  for (std::uint64_t k = count; k-- > 0;) {
    const std::int32_t sample = Int24At(src + 3 * srcStride * k);
    StoreAs(dst + k * dstStride, static_cast<float>(sample) * scale);
  }
}

void Int32ToFloat(float* dst, std::uint64_t dstStride, const std::int32_t* src,
                  std::uint64_t srcStride, std::uint64_t count, float scale) {
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, src += srcStride) {
    const auto sample = LoadAs<std::int32_t>(src);
    StoreAs(dst, static_cast<float>(sample) * scale);
  }
}

void Int32ToFloat(std::int32_t* data, std::uint64_t stride, std::uint64_t count, float scale) {
  for (std::uint64_t k = 0; k < count; ++k, data += stride)
    *data = std::bit_cast<std::int32_t>(static_cast<float>(*data) * scale);
}

void FloatToInt16(std::int16_t* dst, std::uint64_t dstStride, const float* src,
                  std::uint64_t srcStride, std::uint64_t count, float scale) {
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, src += srcStride) {
    const std::int32_t i = TruncateToInt32(scale * *src);
    *dst = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(i) & 0xFFFFu));
  }
}

void FloatToInt32(std::int32_t* dst, std::uint64_t dstStride, const float* src,
                  std::uint64_t srcStride, std::uint64_t count, float scale) {
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, src += srcStride)
    *dst = TruncateToInt32(scale * *src);
}

// Words, not floats: a copy through a float register could touch signalling NaNs.
void Interleave(float* dst, std::uint64_t dstStride, const float* src, std::uint64_t srcStride,
                std::uint64_t count) {
  if (dstStride == 1 && srcStride == 1) {
    const auto d = reinterpret_cast<std::uintptr_t>(dst), s = reinterpret_cast<std::uintptr_t>(src);
    const std::uintptr_t bytes = static_cast<std::uintptr_t>(count) * sizeof(float);
    if (d + bytes <= s || s + bytes <= d) {
      std::memcpy(dst, src, bytes);
      return;
    }
  }
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, src += srcStride)
    StoreAs(dst, LoadAs<std::uint32_t>(src));
}

// Source row c (a contiguous values) becomes destination column c (stride b).
void MatrixTranspose(float* dst, const float* src, std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0)
    return;
  for (std::uint64_t c = 0; c < b; ++c)
    Interleave(dst + c, b, src + c * a, 1, a);
}

bool MatrixSetElements(float* matrix, std::uint64_t rowStride, std::uint64_t rowCount,
                       std::uint32_t firstColumn, std::uint32_t firstRow, std::uint32_t width,
                       std::uint32_t height, float value) {
  if (rowStride == 0 || rowCount == 0 || width == 0 || height == 0)
    return false;
  float* row = matrix + static_cast<std::uint64_t>(firstRow) * rowStride + firstColumn;
  if (width == 1 && height == 1) {
    *row = value;
    return true;
  }
  for (std::uint32_t r = 0; r < height; ++r, row += rowStride)
    for (std::uint32_t c = 0; c < width; ++c)
      row[c] = value;
  return true;
}

}  // namespace DVL
