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
    // The lower bound is applied first and the upper one last, so high wins if the two ever cross.
    // With -0.5 and 0.5, a value of 0.9 passes the first step unchanged and leaves as 0.5. A NaN
    // fails the first comparison and becomes low.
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

float Sum(const float* data, std::uint64_t count) {
  // The additions form one chain in index order, each waiting for the one before. Another order
  // could round differently and give another result. An empty array gives 0.
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k)
    s += data[k];
  return s;
}

float SqrSum(const float* data, std::uint64_t count) {
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k)
    s += data[k] * data[k];
  return s;
}

float Dot(const float* a, const float* b, std::uint64_t count) {
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k)
    s += a[k] * b[k];
  return s;
}

float Variance(const float* data, std::uint64_t count) {
  // Two passes: Sum gives the mean, then the squared deviations are added and divided by count,
  // not count - 1. For {1, 3} the mean is 2, the deviations add up to 2 and the result is 1. count
  // must be at least 1.
  const float r = 1.0f / static_cast<float>(count);
  const float m = Sum(data, count) * r;
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k)
    s += (data[k] - m) * (data[k] - m);
  return r * s;
}

void Statistics(const float* data, std::uint64_t count, float& lo, float& hi, float& mean, float& meanSquare) {
  // The extremes start from the first element, so count must be at least 1.
  float l = data[0], h = data[0], sum = 0.0f, squares = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k) {
    const float x = data[k];
    l = x < l ? x : l;
    h = x > h ? x : h;
    sum += x;
    squares += x * x;
  }
  const float r = 1.0f / static_cast<float>(count);
  lo = l;
  hi = h;
  mean = sum * r;
  meanSquare = squares * r;
}

}  // namespace scalar
