// Scalar reference loops (see ScalarReference.h); this file is compiled with -fno-tree-vectorize.
#include "ScalarReference.h"

namespace scalar {

void Mul(float* data, std::uint64_t count, float factor) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] *= factor;
}

void Add(float* data, std::uint64_t count, float addend) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] += addend;
}

void Affine(float* data, std::uint64_t count, float factor, float offset) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = factor * data[k] + offset;
}

void Clip(float* data, std::uint64_t count, float low, float high) {
  for (std::uint64_t k = 0; k < count; ++k) {
    const float y = data[k] > low ? data[k] : low;
    data[k] = y < high ? y : high;
  }
}

void Minimize(float* dst, const float* src, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = dst[k] < src[k] ? dst[k] : src[k];
}

void AddScaled(float* dst, const float* src, std::uint64_t count, float factor) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = dst[k] + factor * src[k];
}

void WeightedSum(float* dst, const float* src, std::uint64_t count, float dstWeight, float srcWeight) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = dstWeight * dst[k] + srcWeight * src[k];
}

}  // namespace scalar
