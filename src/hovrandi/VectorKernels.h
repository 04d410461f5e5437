// Element-wise members of the DVL vector family: aligned buffers, fills, in-place arithmetic,
// clipping, element-wise minimum/maximum of two vectors, weighted sums, straight-line segments
// (polygons) and decibels. The conventions of DvlTypes.h hold for every function.
#pragma once

#include "hovrandi/DvlTypes.h"

namespace DVL {

// Aligned buffers of 4-byte elements (16-byte alignment); release with the matching Delete function.
HOVRANDI_API float* NewAlignedFloat(std::uint64_t count);
// The count is in elements, so 256 asks for 1024 bytes. The 16-byte alignment holds for indices 0,
// 4, 8 and so on; a pointer to element 1 no longer has it.
HOVRANDI_API std::int32_t* NewAlignedInt(std::uint64_t count);
HOVRANDI_API std::uint32_t* NewAlignedUnsigned(std::uint64_t count);
// The pointer is taken by value, so the caller's variable still holds the old address afterwards
// and must not be used again.
HOVRANDI_API void DeleteAlignedFloat(float* buffer);
HOVRANDI_API void DeleteAlignedInt(std::int32_t* buffer);
HOVRANDI_API void DeleteAlignedUnsigned(std::uint32_t* buffer);

// Fills.
HOVRANDI_API void SetConstant(float* data, std::uint64_t count, std::uint32_t stride, float value);
// The pointer type selects the overload, and the value is converted to match: 2.7 passed with an
// int32 buffer arrives as 2.
HOVRANDI_API void SetConstant(std::int32_t* data, std::uint64_t count, std::uint32_t stride,
                              std::int32_t value);
HOVRANDI_API void SetConstant(double* data, std::uint64_t count, std::uint32_t stride, double value);
HOVRANDI_API void FloatRow(float* data, std::uint64_t count, std::uint32_t stride, float start,
                           float step);
// Start and step stay integers, so values above 16777216, where float can no longer hold every
// integer, remain exact.
HOVRANDI_API void Int32Row(std::int32_t* data, std::uint64_t count, std::uint32_t stride,
                           std::int32_t start, std::int32_t step);

// In-place arithmetic on one vector.
HOVRANDI_API void AddFloat(float* data, std::uint64_t count, float addend);
// The stride comes before the addend. Leaving it out still compiles: AddFloat(data, n, 2) selects
// the contiguous overload and takes 2 as the addend.
HOVRANDI_API void AddFloat(float* data, std::uint64_t count, std::uint32_t stride, float addend);
HOVRANDI_API void MulFloat(float* data, std::uint64_t count, float factor);
HOVRANDI_API void MulFloat(float* data, std::uint64_t count, std::uint32_t stride, float factor);
HOVRANDI_API void AffineTransformIp(float* data, std::uint64_t count, std::uint32_t stride,
                                    float factor, float offset);
// The sign is lost, so SquareRoot afterwards gives the magnitude and not the old value: -3 becomes
// 9, then 3.
HOVRANDI_API void Square(float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API void SquareRoot(float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API void Reciprocal(float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API void VectorAbsVal(float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API void CalcLogdB(float* data, std::uint64_t count, std::uint32_t stride, float reference);

// Clipping in place.
HOVRANDI_API void ClipVector(float* data, std::uint64_t count, std::uint32_t stride, float low,
                             float high);
HOVRANDI_API void ClipCenterVector(float* data, std::uint64_t count, std::uint32_t stride,
                                   float threshold);
// The limit precedes the threshold and both are float, so a swapped pair compiles unnoticed.
HOVRANDI_API void ClipVectorPC(float* data, std::uint64_t count, std::uint32_t stride, float limit,
                               float threshold);

// Two vectors, element by element (the destination comes first).
HOVRANDI_API void VectorAbsVal(float* dst, std::uint32_t dstStride, const float* src,
                               std::uint32_t srcStride, std::uint64_t count);
// The destination is also an operand, so it must hold values beforehand: {3, 1} with source {2, 5}
// becomes {2, 1}. Repeated calls keep a running minimum over several vectors.
HOVRANDI_API void MinimizeVectors(float* dst, const float* src, std::uint64_t count);
HOVRANDI_API void MinimizeVectors(float* dst, std::uint64_t dstStride, const float* src,
                                  std::uint64_t srcStride, std::uint64_t count);
// Start a running maximum from the first vector, not from zeros: a zero destination would stay 0
// against a source of -12.
HOVRANDI_API void MaximizeVectors(float* dst, const float* src, std::uint64_t count);
HOVRANDI_API void MaximizeVectors(float* dst, std::uint64_t dstStride, const float* src,
                                  std::uint64_t srcStride, std::uint64_t count);
HOVRANDI_API void VectorAddVector(float* dst, std::uint32_t dstStride, const float* src,
                                  std::uint32_t srcStride, std::uint64_t count, float factor);
HOVRANDI_API void VectorWeightedSum(float* dst, const float* src, std::uint64_t count,
                                    float dstWeight, float srcWeight);
HOVRANDI_API void VectorWeightedSum(float* dst, std::uint32_t dstStride, const float* src,
                                    std::uint32_t srcStride, std::uint64_t count, float dstWeight,
                                    float srcWeight);
// Both operands are separate from the destination, whose former contents carry no weight in the
// sum.
HOVRANDI_API void VectorWeightedSum(float* dst, std::uint32_t dstStride, const float* a,
                                    std::uint32_t aStride, const float* b, std::uint32_t bStride,
                                    std::uint64_t count, float aWeight, float bWeight);

// Straight-line segments over data[first] ... data[last] of a contiguous array.
HOVRANDI_API void SetVectorToPolygon(float* data, std::int32_t first, std::int32_t last,
                                     float firstValue, float lastValue);
// Both ends are included and last is an index, not a count. From index 2 to 6 with values 0 and 8
// the line runs 0, 2, 4, 6, 8, so an element of 5 at index 3 drops to 2.
HOVRANDI_API void MinimizeVectorAndPolygon(float* data, std::int32_t first, std::int32_t last,
                                           float firstValue, float lastValue);
// Adjoining segments may share a corner index with the same value, since taking the same maximum
// twice changes nothing.
HOVRANDI_API void MaximizeVectorAndPolygon(float* data, std::int32_t first, std::int32_t last,
                                           float firstValue, float lastValue);

}  // namespace DVL
