// Resampling, downsampling and recursive filters of the DVL vector family: Resamling brings n
// strided values to m contiguous ones, the Downsamling functions shrink by block maximum, mean or
// minimum/maximum pair, and the filters follow or remove the slow part of a signal or its peak
// with their state in a caller's variable. The conventions of DvlTypes.h hold.
#pragma once

#include "hovrandi/DvlTypes.h"

namespace DVL {

// Bits of the flag word of Resamling; other bits are ignored.
enum ResampFlags_t : std::uint32_t {
  ResampMean = 2,    // shrinking: block mean instead of block maximum
  ResampLinear = 4,  // growing: straight line between samples instead of the nearer sample
};

// Zero at load; kept for callers that name it, read by nothing in the library.
extern HOVRANDI_API ResampFlags_t ResampFlags;

HOVRANDI_API void Resamling(std::uint32_t flags, const float* src, std::uint32_t n,
                            std::uint32_t srcStride, float* dst, std::uint32_t m, float factor);

// Shrinking alone; m must not exceed n.
HOVRANDI_API void DownsamlingMax(const float* src, std::uint32_t n, std::uint32_t srcStride,
                                 float* dst, std::uint64_t m, float factor);
HOVRANDI_API void DownsamlingMean(const float* src, std::uint32_t n, std::uint32_t srcStride,
                                  float* dst, std::uint64_t m, float factor);
HOVRANDI_API void DownsamlingMinMax(const float* src, std::uint32_t n, std::uint32_t srcStride,
                                    float* dst, std::uint64_t m, float factor);

// Recursive filters in place; processing a signal block by block with one state variable gives
// the values of one call over the whole signal.
HOVRANDI_API void AcFilter(float* data, float inWeight, float stateWeight, float* state,
                           std::uint64_t count, std::uint64_t stride);
// As AcFilter on float(integer) * scale, each element first read as a signed 32-bit integer.
HOVRANDI_API void I2FAcFilter(float* data, float scale, float inWeight, float stateWeight,
                              float* state, std::uint64_t count, std::uint64_t stride);
// Each element, read as a signed 32-bit integer i, becomes float(i) * scale + offset.
HOVRANDI_API void I2FOffset(float* data, float scale, float offset, std::uint64_t count,
                            std::uint64_t stride);
HOVRANDI_API void VectorHighPass(float* data, std::uint64_t count, std::uint32_t stride, float alpha,
                                 float& state, bool init);
HOVRANDI_API void VectorLowPass(float* data, std::uint64_t count, std::uint32_t stride, float alpha,
                                float& state, bool init);
HOVRANDI_API void ExpPeakHold(float* dst, std::uint32_t dstStride, const float* src,
                              std::uint32_t srcStride, std::uint64_t count, float& state,
                              float decay);

}  // namespace DVL
