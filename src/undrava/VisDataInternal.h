// Small helpers shared by the visualisation item sources: the aligned sample
// buffer, the conversion of a float position to an index and the points of a
// polygon. Not a public header.
// Internal: only this library's own files include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace VisDataInternal {

// Sample buffers are aligned for the vector kernels.
constexpr std::size_t RawAlignment = 128;

// n floats aligned to RawAlignment, or null (also when n floats do not fit
// the address space).
float* AllocAligned(std::uint64_t n);
void FreeAligned(float* p);

// A float truncated toward zero to a 32-bit integer. Values beyond the 32-bit
// range give its ends, so a position far outside an item never converts out
// of range; NaN gives the lower end.
inline std::int32_t TruncToInt32(float v) {
  if (!(v > -2147483648.0f))
    return std::numeric_limits<std::int32_t>::min();
  if (v >= 2147483648.0f)
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// The cell of c over the range (a, b) of n cells: trunc((c - a) * n / (b - a)
// + 0.5), limited to 0 .. n - 1; 0 for an empty range.
inline std::uint64_t CellIndex(float c, float a, float b, std::uint64_t n) {
  if (a == b || n == 0)
    return 0;
  const std::int32_t k = TruncToInt32((c - a) * static_cast<float>(n) / (b - a) + 0.5f);
  if (k < 0)
    return 0;
  return static_cast<std::uint64_t>(k) < n ? static_cast<std::uint64_t>(k) : n - 1;
}

// The line of v over the range (a, b) of n lines: trunc((v - a) * n / (b - a)),
// limited to 0 .. n - 1; 0 for an empty range.
inline std::uint64_t LineIndex(float v, float a, float b, std::uint64_t n) {
  if (a == b || n == 0)
    return 0;
  const std::int32_t k = TruncToInt32((v - a) * static_cast<float>(n) / (b - a));
  if (k < 0)
    return 0;
  return static_cast<std::uint64_t>(k) < n ? static_cast<std::uint64_t>(k) : n - 1;
}

// A polygon's buffer seen as its points, for sorting and moving them whole.
struct Point {
  float x;
  float y;
};
static_assert(sizeof(Point) == 2 * sizeof(float), "points are interleaved pairs of floats");

inline Point* PointsOf(float* raw) { return reinterpret_cast<Point*>(raw); }

}  // namespace VisDataInternal
