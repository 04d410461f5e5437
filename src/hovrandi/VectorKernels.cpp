// Element-wise members of the DVL vector family. Contiguous cases go to the wide kernels
// (VectorKernelsWide.h) whenever the element-at-a-time result cannot differ; everything else is a
// plain loop in increasing index order.
#include "hovrandi/VectorKernels.h"

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "hovrandi/VectorKernelsWide.h"

namespace DVL {
namespace {

// Applies f to every element of a strided vector in index order, four elements per turn.
// With a stride of 0 the four accesses hit one element and still run one after another.
template <class T, class F>
inline void MapStrided(T* data, std::uint64_t count, std::uint64_t stride, F f) {
  std::uint64_t k = 0;
  for (; k + 4 <= count; k += 4, data += 4 * stride) {
    data[0] = f(data[0]);
    data[stride] = f(data[stride]);
    data[2 * stride] = f(data[2 * stride]);
    data[3 * stride] = f(data[3 * stride]);
  }
  for (; k < count; ++k, data += stride)
    *data = f(*data);
}

// dst[k] = f(dst[k], src[k]) in index order; partial overlap sees the values already written.
template <class F>
inline void ZipStrided(float* dst, std::uint64_t dstStride, const float* src,
                       std::uint64_t srcStride, std::uint64_t count, F f) {
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, src += srcStride)
    *dst = f(*dst, *src);
}

// The "neither below nor above" test of the no-op shortcuts: true for value itself and for NaN.
inline bool NeitherBelowNorAbove(float x, float value) {
  return !(x < value || x > value);
}

template <class T>
T* NewAligned(std::uint64_t count) {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
    return nullptr;  // the byte size would wrap around to a buffer that is too small
  return static_cast<T*>(_aligned_malloc(static_cast<std::size_t>(count) * sizeof(T), 16));
}

inline bool Contiguous(std::uint64_t stride) {
  return stride == 1;
}

// The wide path of a two-vector operation is allowed when the arrays do not overlap at all.
inline bool Separate(const float* a, const float* b, std::uint64_t count) {
  return !Wide::Overlap(a, b, count);
}

}  // namespace

float* NewAlignedFloat(std::uint64_t count) {
  return NewAligned<float>(count);
}

std::int32_t* NewAlignedInt(std::uint64_t count) {
  return NewAligned<std::int32_t>(count);
}

std::uint32_t* NewAlignedUnsigned(std::uint64_t count) {
  return NewAligned<std::uint32_t>(count);
}

void DeleteAlignedFloat(float* buffer) {
  _aligned_free(buffer);
}

void DeleteAlignedInt(std::int32_t* buffer) {
  _aligned_free(buffer);
}

void DeleteAlignedUnsigned(std::uint32_t* buffer) {
  _aligned_free(buffer);
}

void SetConstant(float* data, std::uint64_t count, std::uint32_t stride, float value) {
  if (Contiguous(stride))
    return Wide::Active().fill(data, count, value);
  MapStrided(data, count, stride, [value](float) { return value; });
}

void SetConstant(std::int32_t* data, std::uint64_t count, std::uint32_t stride,
                 std::int32_t value) {
  MapStrided(data, count, stride, [value](std::int32_t) { return value; });
}

void SetConstant(double* data, std::uint64_t count, std::uint32_t stride, double value) {
  MapStrided(data, count, stride, [value](double) { return value; });
}

// Each element is computed afresh from its index, so no rounding accumulates along the row.
void FloatRow(float* data, std::uint64_t count, std::uint32_t stride, float start, float step) {
  for (std::uint64_t k = 0; k < count; ++k, data += stride)
    *data = static_cast<float>(k) * step + start;
}

// Unsigned arithmetic gives the wrap-around of the row without overflow.
void Int32Row(std::int32_t* data, std::uint64_t count, std::uint32_t stride, std::int32_t start,
              std::int32_t step) {
  std::uint32_t v = static_cast<std::uint32_t>(start);
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    *data = static_cast<std::int32_t>(v);
    v += static_cast<std::uint32_t>(step);
  }
}

void AddFloat(float* data, std::uint64_t count, float addend) {
  if (NeitherBelowNorAbove(addend, 0.0f))
    return;
  Wide::Active().add(data, count, addend);
}

void AddFloat(float* data, std::uint64_t count, std::uint32_t stride, float addend) {
  if (Contiguous(stride))
    return AddFloat(data, count, addend);
  if (NeitherBelowNorAbove(addend, 0.0f))
    return;
  MapStrided(data, count, stride, [addend](float x) { return x + addend; });
}

void MulFloat(float* data, std::uint64_t count, float factor) {
  if (NeitherBelowNorAbove(factor, 1.0f))
    return;
  Wide::Active().mul(data, count, factor);
}

void MulFloat(float* data, std::uint64_t count, std::uint32_t stride, float factor) {
  if (Contiguous(stride))
    return MulFloat(data, count, factor);
  if (NeitherBelowNorAbove(factor, 1.0f))
    return;
  MapStrided(data, count, stride, [factor](float x) { return x * factor; });
}

void AffineTransformIp(float* data, std::uint64_t count, std::uint32_t stride, float factor,
                       float offset) {
  if (NeitherBelowNorAbove(factor, 1.0f) && NeitherBelowNorAbove(offset, 0.0f))
    return;
  if (Contiguous(stride))
    return Wide::Active().affine(data, count, factor, offset);
  MapStrided(data, count, stride, [factor, offset](float x) { return factor * x + offset; });
}

void Square(float* data, std::uint64_t count, std::uint32_t stride) {
  if (Contiguous(stride))
    return Wide::Active().square(data, count);
  MapStrided(data, count, stride, [](float x) { return x * x; });
}

// The test x >= 0 lets -0 through (its root is -0) and sends negatives and NaN to 0.
void SquareRoot(float* data, std::uint64_t count, std::uint32_t stride) {
  MapStrided(data, count, stride, [](float x) { return x >= 0.0f ? std::sqrt(x) : 0.0f; });
}

void Reciprocal(float* data, std::uint64_t count, std::uint32_t stride) {
  MapStrided(data, count, stride, [](float x) { return 1.0f / x; });
}

void VectorAbsVal(float* data, std::uint64_t count, std::uint32_t stride) {
  if (Contiguous(stride))
    return Wide::Active().absInPlace(data, count);
  MapStrided(data, count, stride, [](float x) { return std::fabs(x); });
}

// 20 log10 of the ratio to the reference; the reciprocal of the reference is formed once.
void CalcLogdB(float* data, std::uint64_t count, std::uint32_t stride, float reference) {
  if (count == 0 || !(reference > 0.0f))
    return;
  const float reciprocal = 1.0f / reference;
  MapStrided(data, count, stride, [reciprocal](float x) {
    return x > 0.0f ? 20.0f * std::log10(x * reciprocal) : 0.0f;
  });
}

// First the lower limit (x > low keeps x), then the upper one (y < high keeps y): NaN becomes
// low, and low > high gives high everywhere.
void ClipVector(float* data, std::uint64_t count, std::uint32_t stride, float low, float high) {
  if (Contiguous(stride))
    return Wide::Active().clip(data, count, low, high);
  MapStrided(data, count, stride, [low, high](float x) {
    const float y = x > low ? x : low;
    return y < high ? y : high;
  });
}

void ClipCenterVector(float* data, std::uint64_t count, std::uint32_t stride, float threshold) {
  if (!(threshold > 0.0f))
    return;
  MapStrided(data, count, stride,
             [threshold](float x) { return std::fabs(x) > threshold ? x : 0.0f; });
}

void ClipVectorPC(float* data, std::uint64_t count, std::uint32_t stride, float limit,
                  float threshold) {
  if (limit > 0.0f)
    ClipVector(data, count, stride, -limit, limit);
  ClipCenterVector(data, count, stride, threshold);
}

void VectorAbsVal(float* dst, std::uint32_t dstStride, const float* src, std::uint32_t srcStride,
                  std::uint64_t count) {
  if (Contiguous(dstStride) && Contiguous(srcStride)) {
    if (dst == src)
      return Wide::Active().absInPlace(dst, count);
    if (Separate(dst, src, count))
      return Wide::Active().absCopy(dst, src, count);
  }
  ZipStrided(dst, dstStride, src, srcStride, count, [](float, float s) { return std::fabs(s); });
}

// The minimum of an element with itself is that element, so dst == src changes nothing.
void MinimizeVectors(float* dst, const float* src, std::uint64_t count) {
  if (dst == src)
    return;
  if (Separate(dst, src, count))
    return Wide::Active().minimize(dst, src, count);
  ZipStrided(dst, 1, src, 1, count, [](float d, float s) { return d < s ? d : s; });
}

void MinimizeVectors(float* dst, std::uint64_t dstStride, const float* src,
                     std::uint64_t srcStride, std::uint64_t count) {
  if (Contiguous(dstStride) && Contiguous(srcStride))
    return MinimizeVectors(dst, src, count);
  ZipStrided(dst, dstStride, src, srcStride, count,
             [](float d, float s) { return d < s ? d : s; });
}

void MaximizeVectors(float* dst, const float* src, std::uint64_t count) {
  if (dst == src)
    return;
  if (Separate(dst, src, count))
    return Wide::Active().maximize(dst, src, count);
  ZipStrided(dst, 1, src, 1, count, [](float d, float s) { return d > s ? d : s; });
}

void MaximizeVectors(float* dst, std::uint64_t dstStride, const float* src,
                     std::uint64_t srcStride, std::uint64_t count) {
  if (Contiguous(dstStride) && Contiguous(srcStride))
    return MaximizeVectors(dst, src, count);
  ZipStrided(dst, dstStride, src, srcStride, count,
             [](float d, float s) { return d > s ? d : s; });
}

void VectorAddVector(float* dst, std::uint32_t dstStride, const float* src,
                     std::uint32_t srcStride, std::uint64_t count, float factor) {
  if (Contiguous(dstStride) && Contiguous(srcStride) && Separate(dst, src, count))
    return Wide::Active().addScaled(dst, src, count, factor);
  ZipStrided(dst, dstStride, src, srcStride, count,
             [factor](float d, float s) { return d + factor * s; });
}

void VectorWeightedSum(float* dst, const float* src, std::uint64_t count, float dstWeight,
                       float srcWeight) {
  VectorWeightedSum(dst, 1, src, 1, count, dstWeight, srcWeight);
}

void VectorWeightedSum(float* dst, std::uint32_t dstStride, const float* src,
                       std::uint32_t srcStride, std::uint64_t count, float dstWeight,
                       float srcWeight) {
  if (Contiguous(dstStride) && Contiguous(srcStride) && Separate(dst, src, count))
    return Wide::Active().weightedSum2(dst, src, count, dstWeight, srcWeight);
  ZipStrided(dst, dstStride, src, srcStride, count, [dstWeight, srcWeight](float d, float s) {
    return dstWeight * d + srcWeight * s;
  });
}

void VectorWeightedSum(float* dst, std::uint32_t dstStride, const float* a, std::uint32_t aStride,
                       const float* b, std::uint32_t bStride, std::uint64_t count, float aWeight,
                       float bWeight) {
  if (NeitherBelowNorAbove(aWeight, 0.0f) && NeitherBelowNorAbove(bWeight, 0.0f))
    return;
  if (dstStride == 1 && aStride == 1 && bStride == 1 && Separate(dst, a, count) &&
      Separate(dst, b, count))
    return Wide::Active().weightedSum3(dst, a, b, count, aWeight, bWeight);
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, a += aStride, b += bStride)
    *dst = aWeight * *a + bWeight * *b;
}

namespace {

// Walks the segment from first to last with a running value accumulated by repeated addition
// (not recomputed per index); a segment without length touches only data[last].
template <class Combine>
void WalkPolygon(float* data, std::int32_t first, std::int32_t last, float firstValue,
                 float lastValue, Combine combine) {
  const std::int64_t d = static_cast<std::int64_t>(last) - first;
  if (d <= 0) {
    combine(data[last], lastValue);
    return;
  }
  const float step = (lastValue - firstValue) / static_cast<float>(d);
  float v = firstValue;
  for (std::int64_t i = first; i <= last; ++i) {
    combine(data[i], v);
    v += step;
  }
}

}  // namespace

void SetVectorToPolygon(float* data, std::int32_t first, std::int32_t last, float firstValue,
                        float lastValue) {
  WalkPolygon(data, first, last, firstValue, lastValue, [](float& x, float v) { x = v; });
}

// Lowers an element unless the test v >= x holds, so NaN on either side writes v.
void MinimizeVectorAndPolygon(float* data, std::int32_t first, std::int32_t last,
                              float firstValue, float lastValue) {
  WalkPolygon(data, first, last, firstValue, lastValue, [](float& x, float v) {
    if (!(v >= x))
      x = v;
  });
}

void MaximizeVectorAndPolygon(float* data, std::int32_t first, std::int32_t last,
                              float firstValue, float lastValue) {
  WalkPolygon(data, first, last, firstValue, lastValue, [](float& x, float v) {
    if (v > x)
      x = v;
  });
}

}  // namespace DVL
