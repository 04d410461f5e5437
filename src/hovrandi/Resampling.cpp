// Resampling, downsampling and recursive filters of the DVL vector family. Block boundaries come
// from a single-precision position accumulated block by block and rounded to the nearest integer;
// block extremes of contiguous sources use the wide kernels.
#include "hovrandi/Resampling.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "hovrandi/SampleFormats.h"
#include "hovrandi/VectorKernels.h"
#include "hovrandi/VectorKernelsWide.h"
#include "hovrandi/VectorStatistics.h"

namespace DVL {

ResampFlags_t ResampFlags = ResampFlags_t{};

namespace {

// End boundaries of `blocks` consecutive blocks that share `total` elements (total >= blocks).
// The position is accumulated, so the boundaries are those of the running sum of the steps. For
// very long vectors the rounding of that sum could leave a block empty, end the blocks early or
// miss the end; the boundaries are therefore held inside what leaves every block at least one
// element, and the last block always ends at total.
class BlockPositions {
public:
  BlockPositions(float step, std::uint64_t total, std::uint64_t blocks)
      : m_step(step), m_total(total), m_blocks(blocks) {}

  std::uint64_t NextEnd() {
    ++m_index;
    m_position += m_step;
    std::uint64_t end = m_total;
    if (m_index < m_blocks) {
      // The processor's rounding (to nearest, ties to even); NaN or overflow give INT64_MIN.
      const std::int64_t rounded = _mm_cvtss_si64(_mm_set_ss(m_position));
      const std::uint64_t lowest = m_previous + 1, highest = m_total - (m_blocks - m_index);
      if (rounded < 0 || static_cast<std::uint64_t>(rounded) < lowest)
        end = lowest;
      else if (static_cast<std::uint64_t>(rounded) > highest)
        end = highest;
      else
        end = static_cast<std::uint64_t>(rounded);
    }
    m_previous = end;
    return end;
  }

private:
  float m_step;
  float m_position = 0.0f;
  std::uint64_t m_total, m_blocks;
  std::uint64_t m_index = 0, m_previous = 0;
};

// The step shared by the four resampling functions: nothing for an empty side, a scaled copy
// when the lengths agree. Returns true when the call is complete.
bool CommonStep(const float* src, std::uint64_t n, std::uint32_t srcStride, float* dst,
                std::uint64_t m, float factor) {
  if (n == 0 || m == 0)
    return true;
  if (m != n)
    return false;
  Interleave(dst, 1, src, srcStride, n);
  MulFloat(dst, m, factor);
  return true;
}

// Short blocks (many destination values from few samples) are cheaper without the wide call.
constexpr std::uint64_t kShortBlock = 32;

inline float BlockMax(const float* src, std::uint64_t start, std::uint64_t length,
                      std::uint32_t stride) {
  if (stride == 1 && length >= kShortBlock)
    return Wide::Active().max(src + start, length);
  const float* p = src + start * stride;
  float hi = *p;
  for (std::uint64_t i = 1; i < length; ++i) {
    p += stride;
    hi = *p > hi ? *p : hi;
  }
  return hi;
}

// Minimum and maximum of a block as the element loop finds them (short or strided blocks) or the
// wide kernel (long contiguous ones). The two differ only where the order of the elements shows:
// a NaN, or a zero extreme that meets both +0 and -0.
inline void ExactBlockMinMax(const float* src, std::uint64_t start, std::uint64_t length,
                             std::uint32_t stride, float& loOut, float& hiOut) {
  if (stride == 1 && length >= kShortBlock)
    return Wide::Active().minMax(src + start, length, loOut, hiOut);
  const float* p = src + start * stride;
  float lo = *p, hi = *p;
  for (std::uint64_t i = 1; i < length; ++i) {
    p += stride;
    const float x = *p;
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
  loOut = lo;
  hiOut = hi;
}

template <bool kContiguous>
inline __m128 Load4(const float* p, std::uint64_t stride) {
  if (kContiguous)
    return _mm_loadu_ps(p);
  return _mm_setr_ps(p[0], p[stride], p[2 * stride], p[3 * stride]);
}

// The same extremes four lanes at a time, for blocks of at least four samples. A lane takes
// x < lo ? x : lo (minps with the sample first), so a NaN sample never enters it, just as in the
// element loop and the wide kernel once their first lanes hold no NaN; the last four samples are
// read again where the block does not end on a whole vector, which changes no extreme. The
// result is then the same number in every path, and so the same bits, unless a NaN lies among
// the first eight samples (where the wide kernel's lanes start) or an extreme is zero (whose sign
// depends on which zero came first): then false, and the caller takes the exact path.
template <bool kContiguous>
inline bool FastBlockMinMax(const float* p, std::uint64_t n, std::uint64_t stride, float& loOut,
                            float& hiOut) {
  const __m128 head = Load4<kContiguous>(p, stride);
  const __m128 next = Load4<kContiguous>(p + (n >= 8 ? 4 : n - 4) * stride, stride);
  if (_mm_movemask_ps(_mm_cmpunord_ps(head, next)))
    return false;
  __m128 lo0 = _mm_min_ps(next, head), hi0 = _mm_max_ps(next, head);
  if (n > 8) {
    __m128 lo1 = lo0, hi1 = hi0;
    std::uint64_t k = 8;
    for (; k + 8 <= n; k += 8) {
      const __m128 x0 = Load4<kContiguous>(p + k * stride, stride);
      const __m128 x1 = Load4<kContiguous>(p + (k + 4) * stride, stride);
      lo0 = _mm_min_ps(x0, lo0);
      hi0 = _mm_max_ps(x0, hi0);
      lo1 = _mm_min_ps(x1, lo1);
      hi1 = _mm_max_ps(x1, hi1);
    }
    if (k < n) {
      const __m128 x0 = Load4<kContiguous>(p + (k + 4 <= n ? k : n - 4) * stride, stride);
      lo0 = _mm_min_ps(x0, lo0);
      hi0 = _mm_max_ps(x0, hi0);
      if (k + 4 < n) {
        const __m128 x1 = Load4<kContiguous>(p + (n - 4) * stride, stride);
        lo1 = _mm_min_ps(x1, lo1);
        hi1 = _mm_max_ps(x1, hi1);
      }
    }
    lo0 = _mm_min_ps(lo0, lo1);
    hi0 = _mm_max_ps(hi0, hi1);
  }
  lo0 = _mm_min_ps(lo0, _mm_shuffle_ps(lo0, lo0, _MM_SHUFFLE(1, 0, 3, 2)));
  hi0 = _mm_max_ps(hi0, _mm_shuffle_ps(hi0, hi0, _MM_SHUFFLE(1, 0, 3, 2)));
  lo0 = _mm_min_ss(lo0, _mm_shuffle_ps(lo0, lo0, _MM_SHUFFLE(2, 3, 0, 1)));
  hi0 = _mm_max_ss(hi0, _mm_shuffle_ps(hi0, hi0, _MM_SHUFFLE(2, 3, 0, 1)));
  // Lane 0 holds the minimum and lane 1 the maximum.
  const __m128 both = _mm_unpacklo_ps(lo0, hi0);
  if (_mm_movemask_ps(_mm_cmpeq_ps(both, _mm_setzero_ps())) & 3)
    return false;
  loOut = _mm_cvtss_f32(both);
  hiOut = _mm_cvtss_f32(_mm_shuffle_ps(both, both, _MM_SHUFFLE(1, 1, 1, 1)));
  return true;
}

inline void BlockMinMax(const float* src, std::uint64_t start, std::uint64_t length,
                        std::uint32_t stride, float& lo, float& hi) {
  if (length >= 4) {
    const float* p = src + start * stride;
    if (stride == 1 ? FastBlockMinMax<true>(p, length, 1, lo, hi)
                    : FastBlockMinMax<false>(p, length, stride, lo, hi))
      return;
  }
  ExactBlockMinMax(src, start, length, stride, lo, hi);
}

// Mean of a block summed in index order; a block of one element gives that element unchanged.
inline float BlockMean(const float* src, std::uint64_t start, std::uint64_t length,
                       std::uint32_t stride) {
  const float* p = src + start * stride;
  if (length == 1)
    return *p;
  float sum = 0.0f;
  for (std::uint64_t i = 0; i < length; ++i, p += stride)
    sum += *p;
  return sum / static_cast<float>(length);
}

template <class Reduce>
void DownsampleBlocks(const float* src, std::uint32_t n, std::uint32_t srcStride, float* dst,
                      std::uint64_t m, float factor, Reduce reduce) {
  BlockPositions positions(static_cast<float>(n) / static_cast<float>(m), n, m);
  std::uint64_t start = 0;
  for (std::uint64_t j = 0; j < m; ++j) {
    const std::uint64_t end = positions.NextEnd();
    dst[j] = reduce(src, start, end - start, srcStride);
    start = end;
  }
  MulFloat(dst, m, factor);
}

// Growing by segments between neighbouring samples: each segment k gets the next block of
// destination positions, filled on the line from a to b (b itself is the next segment's first
// value) or with the nearer sample, a on a tie.
void GrowBySegments(bool linear, const float* src, std::uint32_t n, std::uint32_t srcStride,
                    float* dst, std::uint32_t m) {
  BlockPositions positions(static_cast<float>(m) / static_cast<float>(n - 1), m, n - 1);
  std::uint64_t out = 0;
  for (std::uint64_t k = 0; k + 1 < n; ++k) {
    const float a = src[k * srcStride], b = src[(k + 1) * srcStride];
    const std::uint64_t end = positions.NextEnd();
    const std::uint64_t length = end - out;
    if (linear) {
      if (length == 1) {
        dst[out] = a;
      } else {
        const float d = (b - a) / static_cast<float>(length);
        float v = a;
        for (std::uint64_t i = 0; i < length; ++i, v += d)
          dst[out + i] = v;
      }
    } else {
      const std::uint64_t ofB = (length - 1) / 2;
      for (std::uint64_t i = 0; i < length; ++i)
        dst[out + i] = i < length - ofB ? a : b;
    }
    out = end;
  }
}

}  // namespace

void Resamling(std::uint32_t flags, const float* src, std::uint32_t n, std::uint32_t srcStride,
               float* dst, std::uint32_t m, float factor) {
  if (CommonStep(src, n, srcStride, dst, m, factor))
    return;
  if (n > m) {
    if (flags & ResampMean)
      DownsamlingMean(src, n, srcStride, dst, m, factor);
    else
      DownsamlingMax(src, n, srcStride, dst, m, factor);
    return;
  }
  if (n == 1) {
    SetConstant(dst, m, 1, src[0]);
  } else if (n == 2) {
    // The row stops two steps short of the second sample; the flags are not consulted.
    const float step = (src[srcStride] - src[0]) / static_cast<float>(std::uint64_t{m} + 1);
    FloatRow(dst, m, 1, src[0], step);
  } else {
    GrowBySegments((flags & ResampLinear) != 0, src, n, srcStride, dst, m);
  }
  MulFloat(dst, m, factor);
}

void DownsamlingMax(const float* src, std::uint32_t n, std::uint32_t srcStride, float* dst,
                    std::uint64_t m, float factor) {
  if (CommonStep(src, n, srcStride, dst, m, factor) || m > n)
    return;
  if (m == 1) {
    dst[0] = BlockMax(src, 0, n, srcStride) * factor;
    return;
  }
  DownsampleBlocks(src, n, srcStride, dst, m, factor, BlockMax);
}

void DownsamlingMean(const float* src, std::uint32_t n, std::uint32_t srcStride, float* dst,
                     std::uint64_t m, float factor) {
  if (CommonStep(src, n, srcStride, dst, m, factor) || m > n)
    return;
  if (m == 1) {
    dst[0] = VectorMean(src, n, srcStride) * factor;
    return;
  }
  DownsampleBlocks(src, n, srcStride, dst, m, factor, BlockMean);
}

// A minimum/maximum pair per block keeps every peak of the source; an odd last value is the
// middle of the last pair.
void DownsamlingMinMax(const float* src, std::uint32_t n, std::uint32_t srcStride, float* dst,
                       std::uint64_t m, float factor) {
  if (CommonStep(src, n, srcStride, dst, m, factor) || m > n)
    return;
  if (m == 1) {
    dst[0] = VectorMean(src, n, srcStride) * factor;
    return;
  }
  if (m <= 3) {
    float lo = 0.0f, hi = 0.0f;
    VectorMinMax(src, n, srcStride, lo, hi);
    dst[0] = lo * factor;
    dst[1] = hi * factor;
    if (m == 3)
      dst[2] = (dst[0] + dst[1]) * 0.5f;
    return;
  }
  const std::uint64_t pairs = m / 2;
  BlockPositions positions((2.0f * static_cast<float>(n)) / static_cast<float>(2 * pairs), n, pairs);
  std::uint64_t start = 0;
  for (std::uint64_t j = 0; j < pairs; ++j) {
    const std::uint64_t end = positions.NextEnd();
    // Through locals: dst may alias the source, so results written into it at once would be
    // stored and read back for every sample.
    float lo, hi;
    BlockMinMax(src, start, end - start, srcStride, lo, hi);
    dst[2 * j] = lo;
    dst[2 * j + 1] = hi;
    start = end;
  }
  if (m % 2 != 0)
    dst[m - 1] = (dst[m - 3] + dst[m - 2]) * 0.5f;
  MulFloat(dst, m, factor);
}

// s follows the slow part of the signal (two products rounded, then added); the element keeps
// what lies above it.
void AcFilter(float* data, float inWeight, float stateWeight, float* state, std::uint64_t count,
              std::uint64_t stride) {
  if (count == 0)
    return;
  float s = *state;
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    const float x = *data;
    s = x * inWeight + s * stateWeight;
    *data = x - s;
  }
  *state = s;
}

void I2FAcFilter(float* data, float scale, float inWeight, float stateWeight, float* state,
                 std::uint64_t count, std::uint64_t stride) {
  if (count == 0)
    return;
  float s = *state;
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    std::int32_t raw;
    std::memcpy(&raw, data, sizeof raw);
    const float v = static_cast<float>(raw) * scale;
    s = v * inWeight + s * stateWeight;
    *data = v - s;
  }
  *state = s;
}

void I2FOffset(float* data, float scale, float offset, std::uint64_t count, std::uint64_t stride) {
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    std::int32_t raw;
    std::memcpy(&raw, data, sizeof raw);
    *data = static_cast<float>(raw) * scale + offset;
  }
}

// With init the state starts at the mean, so a constant block gives zeros from its first element.
void VectorHighPass(float* data, std::uint64_t count, std::uint32_t stride, float alpha,
                    float& state, bool init) {
  if (count == 0)
    return;
  if (init)
    state = VectorSum(data, count, stride) / static_cast<float>(count);
  AcFilter(data, 1.0f - alpha, alpha, &state, count, stride);
}

void VectorLowPass(float* data, std::uint64_t count, std::uint32_t stride, float alpha,
                   float& state, bool init) {
  if (count == 0)
    return;
  if (init)
    state = VectorSum(data, count, stride) / static_cast<float>(count);
  const float inWeight = 1.0f - alpha;
  float y = state;
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    y = inWeight * *data + alpha * y;
    *data = y;
  }
  state = y;
}

// The held value decays by the factor each element and jumps to any larger absolute value; a NaN
// source element leaves the decayed value.
void ExpPeakHold(float* dst, std::uint32_t dstStride, const float* src, std::uint32_t srcStride,
                 std::uint64_t count, float& state, float decay) {
  if (count == 0)
    return;
  float h = state;
  for (std::uint64_t k = 0; k < count; ++k, dst += dstStride, src += srcStride) {
    const float decayed = h * decay;
    const float a = std::fabs(*src);
    h = a > decayed ? a : decayed;
    *dst = h;
  }
  state = h;
}

}  // namespace DVL
