// Straightforward SSE2 loops (see Sse2Reference.h).
#include "Sse2Reference.h"

#include <emmintrin.h>

#include <cmath>

namespace sse2 {

void Mul(float* data, std::uint64_t count, float factor) {
  const __m128 f = _mm_set1_ps(factor);
  std::uint64_t k = 0;
  // Testing k + 4 rather than k keeps the last load and store inside the array. For a count of 10
  // the blocks start at 0 and 4, and the scalar tail handles 8 and 9.
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(data + k, _mm_mul_ps(_mm_loadu_ps(data + k), f));
  for (; k < count; ++k)
    data[k] *= factor;
}

void Add(float* data, std::uint64_t count, float addend) {
  const __m128 a = _mm_set1_ps(addend);
  std::uint64_t k = 0;
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(data + k, _mm_add_ps(_mm_loadu_ps(data + k), a));
  for (; k < count; ++k)
    data[k] += addend;
}

void Affine(float* data, std::uint64_t count, float factor, float offset) {
  const __m128 f = _mm_set1_ps(factor), o = _mm_set1_ps(offset);
  std::uint64_t k = 0;
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(data + k, _mm_add_ps(_mm_mul_ps(f, _mm_loadu_ps(data + k)), o));
  for (; k < count; ++k)
    data[k] = factor * data[k] + offset;
}

void Clip(float* data, std::uint64_t count, float low, float high) {
  const __m128 l = _mm_set1_ps(low), h = _mm_set1_ps(high);
  std::uint64_t k = 0;
  // The operand order matters for NaN: both instructions return their second operand then, so a
  // NaN becomes low, just as in the scalar tail.
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(data + k, _mm_min_ps(_mm_max_ps(_mm_loadu_ps(data + k), l), h));
  for (; k < count; ++k) {
    const float y = data[k] > low ? data[k] : low;
    data[k] = y < high ? y : high;
  }
}

void Minimize(float* dst, const float* src, std::uint64_t count) {
  std::uint64_t k = 0;
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(dst + k, _mm_min_ps(_mm_loadu_ps(dst + k), _mm_loadu_ps(src + k)));
  for (; k < count; ++k)
    dst[k] = dst[k] < src[k] ? dst[k] : src[k];
}

void AddScaled(float* dst, const float* src, std::uint64_t count, float factor) {
  const __m128 f = _mm_set1_ps(factor);
  std::uint64_t k = 0;
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(dst + k, _mm_add_ps(_mm_loadu_ps(dst + k), _mm_mul_ps(f, _mm_loadu_ps(src + k))));
  for (; k < count; ++k)
    dst[k] = dst[k] + factor * src[k];
}

void WeightedSum(float* dst, const float* src, std::uint64_t count, float dstWeight, float srcWeight) {
  const __m128 a = _mm_set1_ps(dstWeight), b = _mm_set1_ps(srcWeight);
  std::uint64_t k = 0;
  for (; k + 4 <= count; k += 4)
    _mm_storeu_ps(dst + k, _mm_add_ps(_mm_mul_ps(a, _mm_loadu_ps(dst + k)), _mm_mul_ps(b, _mm_loadu_ps(src + k))));
  for (; k < count; ++k)
    dst[k] = dstWeight * dst[k] + srcWeight * src[k];
}

void MinMaxPairs(const float* src, std::uint32_t n, std::uint32_t stride, float* dst, std::uint64_t m,
                 float factor) {
  const std::uint64_t pairs = m / 2;
  // The factors of two cancel, so step is n / pairs, the block length in samples. For n = 10 and m
  // = 6 it is 3.33; the ends fall at 3, 7 and 10, giving blocks of 3, 4 and 3 samples.
  const float step = 2.0f * static_cast<float>(n) / static_cast<float>(2 * pairs);
  float position = 0.0f;
  std::uint64_t start = 0;
  for (std::uint64_t j = 0; j < pairs; ++j) {
    position += step;
    // The position is a running float sum and may drift, so the last end is pinned to n; no sample
    // is dropped or read past the end.
    const std::uint64_t end = j + 1 == pairs ? n : static_cast<std::uint64_t>(std::lrint(position));
    const std::uint64_t length = end - start;
    // Blocks are counted in samples, hence the factor stride to reach the float.
    const float* p = src + start * stride;
    // Seeding from the first sample means each block needs at least one, so n must not be smaller
    // than the number of pairs.
    __m128 lo = _mm_set1_ps(p[0]), hi = lo;
    std::uint64_t k = 0;
    if (stride == 1) {
      for (; k + 4 <= length; k += 4) {
        const __m128 x = _mm_loadu_ps(p + k);
        lo = _mm_min_ps(lo, x);
        hi = _mm_max_ps(hi, x);
      }
    } else {
      for (; k + 4 <= length; k += 4) {
        const float* q = p + k * stride;
        const __m128 x = _mm_setr_ps(q[0], q[stride], q[2 * stride], q[3 * stride]);
        lo = _mm_min_ps(lo, x);
        hi = _mm_max_ps(hi, x);
      }
    }
    // Folds four lanes into one: swap the halves, then the neighbours. Minimum lanes {3, 1, 4, 2}
    // meet {4, 2, 3, 1} and become {3, 1, 3, 1}; the second step leaves 1 in the lowest lane.
    lo = _mm_min_ps(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 3, 2)));
    hi = _mm_max_ps(hi, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(1, 0, 3, 2)));
    lo = _mm_min_ss(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(2, 3, 0, 1)));
    hi = _mm_max_ss(hi, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(2, 3, 0, 1)));
    float l = _mm_cvtss_f32(lo), h = _mm_cvtss_f32(hi);
    // k carries on where the vector loop stopped; blocks shorter than four samples are handled
    // here alone.
    for (; k < length; ++k) {
      const float x = p[k * stride];
      l = x < l ? x : l;
      h = x > h ? x : h;
    }
    dst[2 * j] = l * factor;
    dst[2 * j + 1] = h * factor;
    start = end;
  }
  // The pair read here is already multiplied by factor, so it is not applied again. For m = 5,
  // dst[4] is the mean of dst[2] and dst[3]; an odd m must be at least 3.
  if (m % 2 != 0)
    dst[m - 1] = (dst[m - 3] + dst[m - 2]) * 0.5f;
}

}  // namespace sse2
