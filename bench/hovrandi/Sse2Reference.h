// Straightforward SSE2 loops of the benchmarked kernels, written the plain way: four floats a
// step with unaligned loads and a scalar tail. The baseline the kernels must keep up with.
#pragma once

#include <cstdint>

namespace sse2 {

void Mul(float* data, std::uint64_t count, float factor);
void Add(float* data, std::uint64_t count, float addend);
void Affine(float* data, std::uint64_t count, float factor, float offset);
void Clip(float* data, std::uint64_t count, float low, float high);
void Minimize(float* dst, const float* src, std::uint64_t count);
void AddScaled(float* dst, const float* src, std::uint64_t count, float factor);
void WeightedSum(float* dst, const float* src, std::uint64_t count, float dstWeight, float srcWeight);

// Minimum/maximum pairs of m / 2 blocks (block ends at the accumulated position rounded to the
// nearest integer, the last at n), the middle of the last pair for an odd m, all times factor.
void MinMaxPairs(const float* src, std::uint32_t n, std::uint32_t stride, float* dst, std::uint64_t m,
                 float factor);

}  // namespace sse2
