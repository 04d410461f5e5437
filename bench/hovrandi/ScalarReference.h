// Plain scalar loops of the benchmarked kernels, compiled without the vectoriser: the baseline
// the vector kernels are measured against.
#pragma once

#include <cstdint>

namespace scalar {

void Mul(float* data, std::uint64_t count, float factor);
void Add(float* data, std::uint64_t count, float addend);
void Affine(float* data, std::uint64_t count, float factor, float offset);
void Clip(float* data, std::uint64_t count, float low, float high);
void Minimize(float* dst, const float* src, std::uint64_t count);
void AddScaled(float* dst, const float* src, std::uint64_t count, float factor);
void WeightedSum(float* dst, const float* src, std::uint64_t count, float dstWeight, float srcWeight);

// Reductions as plain loops, in single precision and index order like the library's.
float Sum(const float* data, std::uint64_t count);
float SqrSum(const float* data, std::uint64_t count);
float Dot(const float* a, const float* b, std::uint64_t count);
float Variance(const float* data, std::uint64_t count);
void Statistics(const float* data, std::uint64_t count, float& lo, float& hi, float& mean, float& meanSquare);

}  // namespace scalar
