/*
 * Decimates blocks of float samples by evaluating a tabulated low-pass at fractional output
 * positions, for one channel or for interleaved frames. The public decimators turn the ratio into
 * a tap count, PlanDecimator cuts the prototype into taps and phases, and DownsamplingStream::Plan
 * gives the first position, the output count and the next carry. The loops then pick the phase
 * nearest to each position's fraction and sum the products. The filter objects are not changed by
 * this, so a stream continues only if the caller passes its carry on from block to block.
 */
#include "undrava/DownsamplingFilter.h"

#include <algorithm>
#include <cmath>

#include "undrava/DownsamplingStream.h"

CDownsamplingInfo::CDownsamplingInfo(const coefs_t* prototype) {
  const coefs_t& p = prototype ? *prototype : s_builtInPrototype;
  m_coefs = p.coefs;
  m_count = p.count;
  m_baseMaxRatio = p.maxRatio;
  m_maxRatio = p.maxRatio;
  // Reads m_coefs and m_count, so it has to follow their assignment.
  FilterNormBerechnen();
}

void CDownsamplingInfo::FilterNormBerechnen() {
  double sum = 0.0;
  for (std::uint32_t i = 0; i < m_count; ++i)
    sum += m_coefs[i];
  // An empty prototype gets norm 0; PlanDecimator does not divide by it, because a FilterLen of 0
  // leaves no phase and it returns first.
  m_filterNorm = m_count ? static_cast<float>(sum / m_count) : 0.0f;
}

bool CDownsamplingInfo::SetDownscale(unsigned n) {
  if (n == 0)
    return false;
  m_downscale = n;
  // Derived from the base ratio, so repeated calls replace one another: 2 and then 4 gives a
  // quarter, not an eighth.
  m_maxRatio = m_baseMaxRatio / static_cast<float>(n);
  return true;
}

namespace {

// The taps and phases of one decimation: T taps of which T - 1 are used, P
// phases, the working coefficients (phase 0 at w[0], tap k at w[k * P]).
struct DecimatorPlan {
  unsigned taps = 0;
  unsigned phases = 0;
  const float* w = nullptr;
  float scale = 0.0f;
};

// A ratio that leaves no tap or no phase gives an empty plan; the callers
// then return no outputs instead of dividing by zero.
DecimatorPlan PlanDecimator(const CDownsamplingInfo& info, unsigned taps, bool cppDivisor, float gain) {
  DecimatorPlan plan;
  const unsigned L = info.FilterLen();
  if (taps == 0)
    return plan;
  const unsigned P = L / taps;
  if (P == 0)
    return plan;
  const unsigned r = L - P * taps;
  plan.taps = taps;
  plan.phases = P;
  // Half the leftover r centres the used span, and the extra P lets callers subtract a phase of 0
  // to P. With L 4440 and T 22, P is 201 and r is 18, so w is entry 210 and phase 201 starts at
  // entry 9. Tap T - 1 stays unused because it can fall past the table: with T 20, P is 222, r is
  // 0 and it would be entry 4440.
  plan.w = info.FilterCoefficients() + r / 2 + P;
  const float fP = static_cast<float>(P);
  // Both forms equal L / P and differ only in float rounding. For a smooth prototype that fades
  // out at its ends, one phase sums to about L / P times the mean, so a constant input comes out
  // multiplied by about gain.
  const float branches = cppDivisor
                             ? static_cast<float>(L - P * (taps - 1)) / fP + static_cast<float>(taps - 1)
                             : static_cast<float>(L - P * taps) / fP + static_cast<float>(taps);
  plan.scale = gain / (branches * info.FilterNorm());
  return plan;
}

// The callers add 0.5 first, so the cast rounds to nearest: 21.6 becomes 22.1 and then 22 taps.
unsigned TapsFromRatio(float taps) {
  // Also refuses NaN and ratios so large that the count has no integer form.
  return taps >= 1.0f && taps < 4.0e9f ? static_cast<unsigned>(taps) : 0;
}

// One output of one phase: four running sums, so that the multiply-adds do
// not wait for each other.
inline float PolyphaseDot(const float* c, unsigned P, const float* s, unsigned count) {
  float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  unsigned k = 0;
  const size_t step = P;
  for (; k + 4 <= count; k += 4) {
    a0 += c[0] * s[k];
    a1 += c[step] * s[k + 1];
    a2 += c[2 * step] * s[k + 2];
    a3 += c[3 * step] * s[k + 3];
    c += 4 * step;
  }
  // Up to three taps remain: of 21, twenty go through the loop above and one ends here.
  for (; k < count; ++k) {
    a0 += c[0] * s[k];
    c += step;
  }
  return (a0 + a1) + (a2 + a3);
}

template <bool kHalfToEven>
size_t PolyphaseDecimate(const DecimatorPlan& plan, float* dst, unsigned dstStride, const float* src, size_t n,
                         float ratio, float& carry) {
  // Returning before Plan leaves carry as it was.
  if (plan.taps == 0)
    return 0;
  const DownsamplingStream::Positions pos = DownsamplingStream::Plan(n, ratio, carry);
  const unsigned P = plan.phases;
  const float fP = static_cast<float>(P);
  const std::ptrdiff_t back = plan.taps / 2;
  float p = pos.first;
  for (size_t j = 0; j < pos.count; ++j) {
    const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(p);
    const float f = p - static_cast<float>(i);
    // A product of 2.5 gives phase 2 with lrintf in the default rounding mode and 3 with the added
    // half. A fraction just below 1 can round up to P itself, for which w leaves room.
    const long phase = kHalfToEven ? std::lrintf(f * fP) : static_cast<long>(f * fP + 0.5f);
    // Reads T - 1 samples from i - T / 2 on: with T 22 and i 100, samples 89 to 109.
    const float sum = PolyphaseDot(plan.w - phase, P, src + (i - back), plan.taps - 1);
    dst[j * dstStride] = sum * plan.scale;
    p += ratio;
  }
  carry = pos.newCarry;
  return pos.count;
}

// Multiply-adds of W channels side by side, two taps at a time into two
// sets of sums.
template <unsigned W>
inline void MuxDot(float* out, const float* c, unsigned P, const float* s, size_t frameStride, unsigned count,
                   float scale) {
  float a[W] = {};
  float b[W] = {};
  unsigned k = 0;
  const size_t step = P;
  for (; k + 2 <= count; k += 2) {
    const float w0 = c[0];
    const float w1 = c[step];
    const float* r0 = s;
    const float* r1 = s + frameStride;
    for (unsigned q = 0; q < W; ++q) {
      a[q] += w0 * r0[q];
      b[q] += w1 * r1[q];
    }
    c += 2 * step;
    s += 2 * frameStride;
  }
  // An even T leaves an odd number of used taps, so one is still to be added.
  if (k < count) {
    const float w0 = c[0];
    for (unsigned q = 0; q < W; ++q)
      a[q] += w0 * s[q];
  }
  for (unsigned q = 0; q < W; ++q)
    out[q] = (a[q] + b[q]) * scale;
}

}  // namespace

size_t CDownsamplingFilter::Downsampling(float* dst, unsigned dstStride, const float* src, size_t n, float ratio,
                                         float& carry, float gain) const {
  const float L = static_cast<float>(m_info.FilterLen());
  const unsigned taps = TapsFromRatio(ratio / m_info.MaxRatio() * L + 0.5f);
  return PolyphaseDecimate<true>(PlanDecimator(m_info, taps, false, gain), dst, dstStride, src, n, ratio, carry);
}

size_t CDownsamplingFilter::Downsampling(float* dst, const float* src, size_t n, float ratio, float& carry,
                                         float gain) const {
  // Takes the half-up variant, so results can differ slightly from the strided overload even at
  // stride 1.
  return DownsamplingCpp(dst, src, n, ratio, carry, gain);
}

size_t CDownsamplingFilter::DownsamplingCpp(float* dst, const float* src, size_t n, float ratio, float& carry,
                                            float gain) const {
  const float L = static_cast<float>(m_info.FilterLen());
  const unsigned taps = TapsFromRatio(ratio / m_info.MaxRatio() * L + 0.5f);
  return PolyphaseDecimate<false>(PlanDecimator(m_info, taps, true, gain), dst, 1, src, n, ratio, carry);
}

size_t CDownsamplingFilter::DummDownsampling(float* dst, unsigned dstStride, const float* src, size_t n,
                                             float ratio, float& carry, float gain, bool lastBlock) {
  const DownsamplingStream::Positions pos = DownsamplingStream::Plan(n, ratio, carry);
  float p = pos.first;
  for (size_t j = 0; j < pos.count; ++j) {
    // Converting a negative float to size_t is undefined, so the index is held at 0.
    const size_t i = p > 0.0f ? static_cast<size_t>(p) : 0;
    float v;
    if (lastBlock && i + 1 >= n) {
      v = src[n - 1];
    } else {
      const float f = p - static_cast<float>(i);
      // At p 2.25 this is 0.75 * src[2] + 0.25 * src[3]. Without lastBlock, i may be n - 1, and
      // src[n] must then be readable.
      v = (1.0f - f) * src[i] + f * src[i + 1];
    }
    dst[j * dstStride] = v * gain;
    p += ratio;
  }
  carry = pos.newCarry;
  return pos.count;
}

size_t CDownsamplingFilter::DummDownsampling(float* dst, const float* src, size_t n, float ratio, float& carry,
                                             float gain, bool lastBlock) {
  return DummDownsampling(dst, 1, src, n, ratio, carry, gain, lastBlock);
}

// Ignores the ratio and leaves carry untouched.
size_t CDownsamplingFilter::KeinDownsampling(float* dst, const float* src, size_t n, float, float&, float gain) {
  for (size_t i = 0; i < n; ++i)
    dst[i] = src[i] * gain;
  return n;
}

unsigned CMuxDownsamplingFilter::Downsampling(float* dst, const float* src, unsigned frames, unsigned c,
                                              float ratio, float& carry, float gain) const {
  const float L = static_cast<float>(m_info.FilterLen());
  // Ratios below 1 keep the filter length of ratio 1, unlike in the single-channel decimators.
  const float t = std::max(1.0f, ratio) / m_info.MaxRatio() * L;
  const unsigned taps = t >= 0.5f && t < 4.0e9f ? static_cast<unsigned>(std::lrintf(t)) : 0;
  const DecimatorPlan plan = PlanDecimator(m_info, taps, true, gain);
  if (plan.taps == 0 || c == 0)
    return 0;
  const DownsamplingStream::Positions pos = DownsamplingStream::Plan(frames, ratio, carry);
  const unsigned P = plan.phases;
  const float fP = static_cast<float>(P);
  const std::ptrdiff_t back = plan.taps / 2;
  const unsigned used = plan.taps - 1;
  float p = pos.first;
  for (size_t j = 0; j < pos.count; ++j) {
    const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(p);
    const float f = p - static_cast<float>(i);
    const float* coef = plan.w - std::lrintf(f * fP);
    // The offset is signed because early outputs start up to T / 2 frames before src.
    const float* frame = src + (i - back) * static_cast<std::ptrdiff_t>(c);
    float* out = dst + j * c;
    unsigned ch = 0;
    // Channels are taken in groups that share one phase: 13 channels run as 8, 4 and 1.
    for (; ch + 8 <= c; ch += 8)
      MuxDot<8>(out + ch, coef, P, frame + ch, c, used, plan.scale);
    for (; ch + 4 <= c; ch += 4)
      MuxDot<4>(out + ch, coef, P, frame + ch, c, used, plan.scale);
    for (; ch < c; ++ch)
      MuxDot<1>(out + ch, coef, P, frame + ch, c, used, plan.scale);
    p += ratio;
  }
  carry = pos.newCarry;
  return static_cast<unsigned>(pos.count);
}

unsigned CMuxDownsamplingFilter::NoResampling(float* dst, const float* src, unsigned frames, unsigned c,
                                              float gain) {
  // Widened before multiplying, so that where size_t has 64 bits the product cannot wrap at 32.
  const size_t count = static_cast<size_t>(frames) * c;
  for (size_t i = 0; i < count; ++i)
    dst[i] = src[i] * gain;
  return frames;
}
