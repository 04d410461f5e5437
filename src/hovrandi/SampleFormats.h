// Sample-format members of the DVL vector family: signed 16-, 24- and 32-bit integer samples to
// scaled floats and floats back to 16- and 32-bit integers, the strided copy Interleave, and the
// row-major matrix operations transposition and block fill. The conventions of DvlTypes.h hold.
#pragma once

#include "hovrandi/DvlTypes.h"

namespace DVL {

// Integer to float: float(sample) * scale. The 16- and 24-bit forms run from the last element to
// the first, so the float destination may start at the address of the narrower source.
HOVRANDI_API void Int16ToFloat(float* dst, std::uint64_t dstStride, const std::int16_t* src,
                               std::uint64_t srcStride, std::uint64_t count, float scale);
// 24-bit samples are three bytes, least significant first; the stride counts samples.
HOVRANDI_API void Int24ToFloat(float* dst, std::uint64_t dstStride, const std::uint8_t* src,
                               std::uint64_t srcStride, std::uint64_t count, float scale);
HOVRANDI_API void Int32ToFloat(float* dst, std::uint64_t dstStride, const std::int32_t* src,
                               std::uint64_t srcStride, std::uint64_t count, float scale);
// In place: each 32-bit integer is overwritten by its scaled float.
HOVRANDI_API void Int32ToFloat(std::int32_t* data, std::uint64_t stride, std::uint64_t count,
                               float scale);

// Float to integer: scale * x truncated toward zero; NaN and values outside the 32-bit range give
// -2^31. The 16-bit form keeps the low 16 bits (no saturation).
HOVRANDI_API void FloatToInt16(std::int16_t* dst, std::uint64_t dstStride, const float* src,
                               std::uint64_t srcStride, std::uint64_t count, float scale);
HOVRANDI_API void FloatToInt32(std::int32_t* dst, std::uint64_t dstStride, const float* src,
                               std::uint64_t srcStride, std::uint64_t count, float scale);

// Strided copy of raw 32-bit words (bit patterns preserved).
HOVRANDI_API void Interleave(float* dst, std::uint64_t dstStride, const float* src,
                             std::uint64_t srcStride, std::uint64_t count);

// src holds b rows of a values; dst receives a rows of b values. dst and src must not overlap.
HOVRANDI_API void MatrixTranspose(float* dst, const float* src, std::uint64_t a, std::uint64_t b);

// Fills height rows of width elements from (firstRow, firstColumn); false for an empty description.
HOVRANDI_API bool MatrixSetElements(float* matrix, std::uint64_t rowStride, std::uint64_t rowCount,
                                    std::uint32_t firstColumn, std::uint32_t firstRow,
                                    std::uint32_t width, std::uint32_t height, float value);

}  // namespace DVL
