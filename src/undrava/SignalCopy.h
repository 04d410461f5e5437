// Strided copies of samples and the bounds that keep them inside a block,
// shared by the typed signals. Internal to the library.
#pragma once

#include <cstdint>
#include <cstring>

#include <hovrandi/SampleFormats.h>

namespace SignalCopy {

// Copies n samples, each stride apart; 32-bit samples go through the vector
// routine that copies their bit patterns.
template <class T>
void Strided(T* dst, std::uint64_t dstStride, const T* src, std::uint64_t srcStride, std::uint64_t n) {
  if (n == 0)
    return;
  if constexpr (sizeof(T) == sizeof(float)) {
    DVL::Interleave(reinterpret_cast<float*>(dst), dstStride, reinterpret_cast<const float*>(src), srcStride, n);
  } else if (dstStride == 1 && srcStride == 1) {
    std::memmove(dst, src, n * sizeof(T));
  } else {
    for (std::uint64_t i = 0; i < n; ++i, dst += dstStride, src += srcStride)
      *dst = *src;
  }
}

// How many of the n samples first, first + stride, ... lie below size.
inline std::uint64_t Fitting(std::uint64_t n, std::uint64_t first, std::uint64_t stride, std::uint64_t size) {
  if (first >= size)
    return 0;
  if (stride == 0)
    return n;
  const std::uint64_t room = (size - first + stride - 1) / stride;
  return n < room ? n : room;
}

inline std::uint64_t Least(std::uint64_t a, std::uint64_t b) { return a < b ? a : b; }

}  // namespace SignalCopy
