// Internal to Hovrandi: the wide (SIMD) paths of the contiguous vector kernels, compiled once for
// the SSE2 baseline and once for AVX2, and the choice between them by the processor's features.
// The kernels take non-overlapping contiguous arrays and give results identical to one element at
// a time, so callers may use them wherever the element-wise definition allows.
// Internal: only this library's own files include it.
#pragma once

#include "hovrandi/DvlTypes.h"

namespace DVL::Wide {

struct Kernels {
  void (*fill)(float* data, std::uint64_t count, float value);
  void (*add)(float* data, std::uint64_t count, float addend);
  void (*mul)(float* data, std::uint64_t count, float factor);
  void (*affine)(float* data, std::uint64_t count, float factor, float offset);
  void (*square)(float* data, std::uint64_t count);
  void (*absInPlace)(float* data, std::uint64_t count);
  void (*absCopy)(float* dst, const float* src, std::uint64_t count);
  void (*clip)(float* data, std::uint64_t count, float low, float high);
  void (*minimize)(float* dst, const float* src, std::uint64_t count);
  void (*maximize)(float* dst, const float* src, std::uint64_t count);
  void (*addScaled)(float* dst, const float* src, std::uint64_t count, float factor);
  void (*weightedSum2)(float* dst, const float* src, std::uint64_t count, float dstWeight,
                       float srcWeight);
  void (*weightedSum3)(float* dst, const float* a, const float* b, std::uint64_t count,
                       float aWeight, float bWeight);
  // Reductions; count must be at least 1.
  void (*minMax)(const float* data, std::uint64_t count, float& minOut, float& maxOut);
  float (*max)(const float* data, std::uint64_t count);
};

const Kernels& Sse2Kernels();
const Kernels& Avx2Kernels();

// The kernels for this processor: AVX2 when the processor and the system support it.
const Kernels& Active();

// True when the byte ranges of two arrays of count floats share at least one byte.
inline bool Overlap(const float* a, const float* b, std::uint64_t count) {
  const auto pa = reinterpret_cast<std::uintptr_t>(a);
  const auto pb = reinterpret_cast<std::uintptr_t>(b);
  const std::uintptr_t bytes = static_cast<std::uintptr_t>(count) * sizeof(float);
  return pa < pb + bytes && pb < pa + bytes;
}

}  // namespace DVL::Wide
