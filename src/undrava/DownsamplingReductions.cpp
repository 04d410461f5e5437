// The simple block reductions of the downsampling filters. One walk over the
// output positions serves every kind; a kind only says how it reduces a run
// of samples and how it carries the pending output between blocks.
#include "undrava/DownsamplingFilter.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

#include <hovrandi/VectorStatistics.h>

#include "undrava/DownsamplingStream.h"

namespace {

// Reductions of a run of samples. Contiguous runs use independent lanes so
// that the loops vectorise; the order of the additions is not fixed.
constexpr unsigned kReduceLanes = 16;

// An empty run gives 0. Strided runs add one sample after another, contiguous ones in 16 partial
// sums, so the same samples can round differently depending on the stride.
float ReduceSum(const float* s, size_t count, unsigned stride) {
  if (stride != 1) {
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i)
      sum += s[i * stride];
    return sum;
  }
  float lanes[kReduceLanes] = {};
  size_t i = 0;
  // With 37 samples this loop makes two rounds of 16; the last 5 are added after the lanes have
  // been folded into sum.
  for (; i + kReduceLanes <= count; i += kReduceLanes)
    for (unsigned q = 0; q < kReduceLanes; ++q)
      lanes[q] += s[i + q];
  float sum = 0.0f;
  for (unsigned q = 0; q < kReduceLanes; ++q)
    sum += lanes[q];
  for (; i < count; ++i)
    sum += s[i];
  return sum;
}

// Both comparisons are strict, so b is returned for equal values and when either side is NaN; a
// NaN held in a is thus replaced by the next sample.
template <bool kMax>
inline float Pick(float a, float b) {
  return kMax ? (a > b ? a : b) : (a < b ? a : b);
}

// Four vectors of four lanes; minps and maxps choose as Pick does (the
// first operand unless the second is smaller or larger).
struct ExtremeLanes {
  __m128 v[4];
  // Reads 16 floats at once, so the caller must have at least kReduceLanes contiguous samples.
  explicit ExtremeLanes(const float* s) {
    for (int q = 0; q < 4; ++q)
      v[q] = _mm_loadu_ps(s + 4 * q);
  }
  template <bool kMax>
  void Take(const float* s) {
    for (int q = 0; q < 4; ++q) {
      const __m128 x = _mm_loadu_ps(s + 4 * q);
      v[q] = kMax ? _mm_max_ps(v[q], x) : _mm_min_ps(v[q], x);
    }
  }
  template <bool kMax>
  float Fold(float best) const {
    // _mm_store_ps requires a target aligned to 16 bytes, which a plain float array would not
    // guarantee.
    alignas(16) float lanes[16];
    for (int q = 0; q < 4; ++q)
      _mm_store_ps(lanes + 4 * q, v[q]);
    for (float lane : lanes)
      best = Pick<kMax>(best, lane);
    return best;
  }
};

// The run must hold at least one sample, since s[0] is read before count is looked at.
template <bool kMax>
float ReduceExtreme(const float* s, size_t count, unsigned stride) {
  float best = s[0];
  size_t i = 1;
  if (stride == 1 && count >= kReduceLanes) {
    ExtremeLanes lanes(s);
    // The constructor has already taken samples 0 to 15, so i restarts at 16. With count 40, Take
    // reads 16 to 31 and the scalar loop finishes 32 to 39.
    for (i = kReduceLanes; i + kReduceLanes <= count; i += kReduceLanes)
      lanes.Take<kMax>(s + i);
    best = lanes.Fold<kMax>(best);
  }
  for (; i < count; ++i)
    best = Pick<kMax>(best, s[i * stride]);
  return best;
}

struct MinMaxValue {
  float min;
  float max;
};

// Both extremes in one pass over the run.
MinMaxValue ReduceMinMax(const float* s, size_t count, unsigned stride) {
  float lo = s[0];
  float hi = s[0];
  size_t i = 1;
  if (stride == 1 && count >= kReduceLanes) {
    ExtremeLanes los(s);
    ExtremeLanes his(s);
    for (i = kReduceLanes; i + kReduceLanes <= count; i += kReduceLanes) {
      los.Take<false>(s + i);
      his.Take<true>(s + i);
    }
    lo = los.Fold<false>(lo);
    hi = his.Fold<true>(hi);
  }
  for (; i < count; ++i) {
    lo = Pick<false>(lo, s[i * stride]);
    hi = Pick<true>(hi, s[i * stride]);
  }
  return {lo, hi};
}

// The level sum of two decibel values, as powers.
float AddLevels(float a, float b) {
  // Factoring out the larger level keeps the exponent at or below 0, so the power stays between 0
  // and 1 and cannot overflow. Two levels of 60 give 60 + 10 * log10(2), about 63.01.
  const float hi = std::max(a, b);
  const float lo = std::min(a, b);
  return hi + 10.0f * std::log10(1.0f + std::pow(10.0f, (lo - hi) / 10.0f));
}

// The kinds. Partial is what the pending output carries between blocks;
// Emit writes one output (one or two values) times gain.
struct MeanKind {
  using Partial = float;
  static constexpr bool kLastSampleRule = true;
  static float Run(const float* s, size_t count, unsigned stride) {
    return ReduceSum(s, count, stride) / static_cast<float>(count);
  }
  // The partial is carried as an undivided sum, so the division can wait until the output is
  // finished. The divisor is h from ReduceBlocks plus the k samples taken here.
  static float Complete(const Partial& partial, const float* s, size_t k, unsigned stride, size_t h) {
    return (ReduceSum(s, k, stride) + partial) / static_cast<float>(h + k);
  }
  static void Rest(Partial& partial, const float* s, size_t count, unsigned stride) {
    partial = ReduceSum(s, count, stride);
  }
  static void AddWithoutOutput(Partial& partial, const float* s, size_t count, unsigned stride) {
    partial += ReduceSum(s, count, stride);
  }
  static void LastSample(Partial& partial, float v) { partial = v; }
  static void Emit(float* dst, size_t j, unsigned dstStride, float v, float gain) { dst[j * dstStride] = v * gain; }
};

// ReduceBlocks gives Run, Complete and Rest at least one sample, as ReduceExtreme needs; only
// AddWithoutOutput can be called with none and therefore tests count.
struct MaxKind {
  using Partial = float;
  static constexpr bool kLastSampleRule = true;
  static float Run(const float* s, size_t count, unsigned stride) { return ReduceExtreme<true>(s, count, stride); }
  static float Complete(const Partial& partial, const float* s, size_t k, unsigned stride, size_t) {
    return std::max(partial, ReduceExtreme<true>(s, k, stride));
  }
  static void Rest(Partial& partial, const float* s, size_t count, unsigned stride) {
    partial = ReduceExtreme<true>(s, count, stride);
  }
  static void AddWithoutOutput(Partial& partial, const float* s, size_t count, unsigned stride) {
    if (count)
      partial = std::max(partial, ReduceExtreme<true>(s, count, stride));
  }
  static void LastSample(Partial& partial, float v) { partial = v; }
  static void Emit(float* dst, size_t j, unsigned dstStride, float v, float gain) { dst[j * dstStride] = v * gain; }
};

struct MinMaxKind {
  struct Partial {
    // These refer to the caller's two floats, so writes through Partial reach the caller's state
    // directly and nothing has to be copied back after ReduceBlocks.
    float& min;
    float& max;
  };
  static constexpr bool kLastSampleRule = true;
  static MinMaxValue Run(const float* s, size_t count, unsigned stride) { return ReduceMinMax(s, count, stride); }
  static MinMaxValue Complete(const Partial& partial, const float* s, size_t k, unsigned stride, size_t) {
    const MinMaxValue run = ReduceMinMax(s, k, stride);
    return {std::min(partial.min, run.min), std::max(partial.max, run.max)};
  }
  static void Rest(Partial& partial, const float* s, size_t count, unsigned stride) {
    const MinMaxValue run = ReduceMinMax(s, count, stride);
    partial.min = run.min;
    partial.max = run.max;
  }
  static void AddWithoutOutput(Partial& partial, const float* s, size_t count, unsigned stride) {
    if (!count)
      return;
    const MinMaxValue run = ReduceMinMax(s, count, stride);
    partial.min = std::min(partial.min, run.min);
    partial.max = std::max(partial.max, run.max);
  }
  static void LastSample(Partial& partial, float v) { partial.min = partial.max = v; }
  static void Emit(float* dst, size_t j, unsigned dstStride, MinMaxValue v, float gain) {
    // The pair lies in neighbouring output slots. For j = 3 and dstStride = 2 the minimum goes to
    // dst[12] and the maximum to dst[14].
    dst[2 * j * dstStride] = v.min * gain;
    dst[(2 * j + 1) * dstStride] = v.max * gain;
  }
};

struct SumKind {
  using Partial = float;
  static constexpr bool kLastSampleRule = false;
  static float Run(const float* s, size_t count, unsigned stride) { return ReduceSum(s, count, stride); }
  static float Complete(const Partial& partial, const float* s, size_t k, unsigned stride, size_t) {
    return partial + ReduceSum(s, k, stride);
  }
  static void Rest(Partial& partial, const float* s, size_t count, unsigned stride) {
    partial = ReduceSum(s, count, stride);
  }
  static void AddWithoutOutput(Partial& partial, const float* s, size_t count, unsigned stride) {
    partial += ReduceSum(s, count, stride);
  }
  static void LastSample(Partial& partial, float) { partial = 0.0f; }
  static void Emit(float* dst, size_t j, unsigned dstStride, float v, float gain) { dst[j * dstStride] = v * gain; }
};

// Decibel sums: the pending output's partial is the level sum of the samples
// taken so far, and the samples of the next call are added to it as powers.
struct DecibelSumKind {
  using Partial = float;
  static constexpr bool kLastSampleRule = false;
  static float Run(const float* s, size_t count, unsigned stride) { return DVL::VectorLogSum(s, count, stride); }
  static float Complete(const Partial& partial, const float* s, size_t k, unsigned stride, size_t) {
    return AddLevels(partial, DVL::VectorLogSum(s, k, stride));
  }
  static void Rest(Partial& partial, const float* s, size_t count, unsigned stride) {
    partial = DVL::VectorLogSum(s, count, stride);
  }
  static void AddWithoutOutput(Partial& partial, const float* s, size_t count, unsigned stride) {
    if (count)
      partial = AddLevels(partial, DVL::VectorLogSum(s, count, stride));
  }
  static void LastSample(Partial& partial, float) { partial = 0.0f; }
  // The gain scales the decibel figure itself, not the power behind it: 60 dB with a gain of 0.5
  // is written as 30.
  static void Emit(float* dst, size_t j, unsigned dstStride, float v, float gain) { dst[j * dstStride] = v * gain; }
};

// The walk over the outputs of one block for ratio > 1 (2 * ratio for the
// minimum and maximum). The first output completes the one pending from the
// previous call when that call took h samples for it.
template <class Kind>
size_t ReduceBlocks(float* dst, unsigned dstStride, const float* src, size_t n, unsigned srcStride, float ratio,
                    float& carry, typename Kind::Partial& partial, float gain) {
  const DownsamplingStream::Positions pos = DownsamplingStream::Plan(n, ratio, carry);
  // A block too short for an output only feeds the partial and moves the carry on: n = 2, ratio 4
  // and carry 0.25 give out = 0.75, which becomes the carry. An empty block must also leave here,
  // because the code below reads at least one sample.
  if (pos.count == 0 || n == 0) {
    Kind::AddWithoutOutput(partial, src, n, srcStride);
    carry = pos.out;
    return 0;
  }
  const float pending = carry * ratio;
  // h is the whole part of carry * ratio. With ratio 4 a carry of 0.25 gives h = 1 and the first
  // output goes through Complete; a smaller carry gives 0, and the loop below makes that output
  // without reading the partial.
  const size_t h = pending >= 1.0f ? static_cast<size_t>(pending) : 0;
  float p = pos.first;
  size_t k = 0;
  size_t j = 0;
  if (h > 0) {
    // Bounded by n: an output standing exactly at n must not read beyond the block.
    k = std::min(n, static_cast<size_t>(p + 1.0f));
    Kind::Emit(dst, 0, dstStride, Kind::Complete(partial, src, k, srcStride, h), gain);
    j = 1;
    p += ratio;
  }
  for (; j < pos.count; ++j) {
    // end is exclusive, so the sample at the whole part of p still belongs to this output. With n
    // = 10, ratio 2.5 and carry 0 the positions 2.5, 5, 7.5 and 10 give the ends 3, 6, 8 and,
    // clipped to n, 10: runs of 3, 3, 2 and 2 samples.
    size_t end = std::min(n, static_cast<size_t>(p + 1.0f));
    if (end <= k) {  // only when rounding puts two outputs at the block's end
      // Run needs at least one sample, to divide by the count or to read s[0], so this output
      // takes the last sample again.
      k = n - 1;
      end = n;
    }
    Kind::Emit(dst, j, dstStride, Kind::Run(src + k * srcStride, end - k, srcStride), gain);
    k = end;
    p += ratio;
  }
  // Samples behind the last output start the next partial. If none are left, the sums are reset,
  // while the other kinds keep the last sample if the new carry amounts to h >= 1. With n = 5,
  // ratio 4 and carry 0 the output at position 4 uses all five samples, newCarry is 0.25, and
  // sample 4 enters the next output as well.
  if (k < n)
    Kind::Rest(partial, src + k * srcStride, n - k, srcStride);
  else if (!Kind::kLastSampleRule)
    Kind::LastSample(partial, 0.0f);
  else if (ratio * pos.newCarry >= 1.0f)
    Kind::LastSample(partial, src[(n - 1) * srcStride]);
  carry = pos.newCarry;
  return pos.count;
}

size_t CopyStrided(float* dst, unsigned dstStride, const float* src, size_t n, unsigned srcStride, float gain) {
  for (size_t i = 0; i < n; ++i)
    dst[i * dstStride] = src[i * srcStride] * gain;
  return n;
}

// Mean and maximum: ratios at or below 1 interpolate contiguous samples and
// copy strided ones.
template <class Kind>
size_t ReduceOrInterpolate(float* dst, unsigned dstStride, const float* src, size_t n, unsigned srcStride, float ratio,
                           float& carry, float& partial, float gain, bool lastBlock) {
  if (ratio <= 1.0f) {
    if (srcStride == 1)
      return CDownsamplingFilter::DummDownsampling(dst, dstStride, src, n, ratio, carry, gain, lastBlock);
    carry = partial = 0.0f;
    return CopyStrided(dst, dstStride, src, n, srcStride, gain);
  }
  return ReduceBlocks<Kind>(dst, dstStride, src, n, srcStride, ratio, carry, partial, gain);
}

}  // namespace

// lastBlock reaches only the interpolating path. The block reduction leaves an unfinished output
// in carry and partial, so both must be handed back unchanged with the next block of the same
// signal.
size_t CDownsamplingFilter::SimpleDownsamplingMean(float* dst, unsigned dstStride, const float* src, size_t n,
                                                   unsigned srcStride, float ratio, float& carry, float& partial,
                                                   float gain, bool lastBlock) {
  return ReduceOrInterpolate<MeanKind>(dst, dstStride, src, n, srcStride, ratio, carry, partial, gain, lastBlock);
}

size_t CDownsamplingFilter::SimpleDownsamplingMean(float* dst, const float* src, size_t n, unsigned srcStride,
                                                   float ratio, float& carry, float& partial, float gain,
                                                   bool lastBlock) {
  return SimpleDownsamplingMean(dst, 1, src, n, srcStride, ratio, carry, partial, gain, lastBlock);
}

size_t CDownsamplingFilter::SimpleDownsamplingMax(float* dst, unsigned dstStride, const float* src, size_t n,
                                                  unsigned srcStride, float ratio, float& carry, float& partial,
                                                  float gain, bool lastBlock) {
  return ReduceOrInterpolate<MaxKind>(dst, dstStride, src, n, srcStride, ratio, carry, partial, gain, lastBlock);
}

size_t CDownsamplingFilter::SimpleDownsamplingMinMax(float* dst, unsigned dstStride, const float* src, size_t n,
                                                     unsigned srcStride, float ratio, float& carry,
                                                     float& partialMin, float& partialMax, float gain, bool) {
  if (ratio <= 1.0f) {
    carry = partialMin = partialMax = 0.0f;
    return CopyStrided(dst, dstStride, src, n, srcStride, gain);
  }
  MinMaxKind::Partial partial{partialMin, partialMax};
  // The ratio is doubled because each position yields two values: 16 samples at ratio 4 give two
  // positions, and the return value is 4 floats. carry therefore counts pairs here and cannot be
  // exchanged with that of the other functions.
  return 2 * ReduceBlocks<MinMaxKind>(dst, dstStride, src, n, srcStride, 2.0f * ratio, carry, partial, gain);
}

size_t CDownsamplingFilter::SimpleDownsamplingSum(float* dst, unsigned dstStride, const float* src, size_t n,
                                                  unsigned srcStride, float ratio, float& carry, float& partial,
                                                  bool decibel, float gain, bool lastBlock) {
  // Tested first, so contiguous input below ratio 2 is interpolated, with decibel and partial
  // unused. The next test is thus met only by strided input.
  if (ratio < 2.0f && srcStride == 1)
    return DummDownsampling(dst, dstStride, src, n, ratio, carry, gain, lastBlock);
  if (ratio <= 1.0f) {
    carry = partial = 0.0f;
    return CopyStrided(dst, dstStride, src, n, srcStride, gain);
  }
  if (decibel)
    return ReduceBlocks<DecibelSumKind>(dst, dstStride, src, n, srcStride, ratio, carry, partial, gain);
  return ReduceBlocks<SumKind>(dst, dstStride, src, n, srcStride, ratio, carry, partial, gain);
}

// Channels are interleaved: channel ch is every c-th float from ch on, in src as in dst. partials
// needs c entries, carry is shared, and the result counts outputs per channel.
unsigned CMuxDownsamplingFilter::SimpleDownsamplingMean(float* dst, const float* src, unsigned frames, unsigned c,
                                                        float ratio, float& carry, float* partials, float gain) {
  if (ratio < 1.0f || c == 0)
    return 0;
  if (ratio == 1.0f)
    return NoResampling(dst, src, frames, c, gain);
  // Every channel walks the same positions from the same carry.
  float newCarry = carry;
  size_t m = 0;
  for (unsigned ch = 0; ch < c; ++ch) {
    // ReduceBlocks overwrites newCarry, so it is reset for each channel. With 10 frames, ratio 4
    // and carry 0 the first channel leaves 0.5, and the second would otherwise start from other
    // positions.
    newCarry = carry;
    m = ReduceBlocks<MeanKind>(dst + ch, c, src + ch, frames, c, ratio, newCarry, partials[ch], gain);
  }
  carry = newCarry;
  return static_cast<unsigned>(m);
}
