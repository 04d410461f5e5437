// The band and track values of the spectral value extraction.
#include "orvanel/wizards/SpektralWerte.h"

#include <hovrandi/VectorStatistics.h>
#include <undrava/SigCurve.h>
#include <undrava/SigPairs.h>

#include <algorithm>

namespace SpektralWerte {

// The result lies in 1..100, and the 100 places of levels in EndspektrumWert depend on that.
int MehrfachBegrenzen(int count) {
  if (count == 0)
    return 1;
  if (static_cast<unsigned>(count) > 100u)
    return 100;
  return count;
}

namespace {

// One band's value over samples lo..hi (lo <= hi).
float SpektralBandWert(const float* y, size_t lo, size_t hi, float width, int calculation) {
  // Both ends count: samples 3..5 make n = 3. With lo above hi the unsigned difference would wrap,
  // so the caller orders them first.
  const size_t n = hi - lo + 1;
  switch (calculation) {
    case kMinimum:
      return *std::min_element(y + lo, y + hi + 1);
    case kLinSumme:
      // Mean height times the full band width 2 * width stands for the area under the band: a mean
      // of 3 with width 5 gives 30.
      return DVL::VectorMean(y + lo, n, 1) * 2.0f * width;
    case kLogSumme:
      return DVL::VectorLogSum(y + lo, n, 1);
    case kMittelwert:
      return DVL::VectorMean(y + lo, n, 1);
    // kMaximum has no case of its own; it and any unlisted calculation end here.
    default:
      return *std::max_element(y + lo, y + hi + 1);
  }
}

}  // namespace

bool EndspektrumWert(const CSigCurve& curve, float position, float width, int multiples, int calculation,
                     float& value) {
  std::int64_t index = 0;
  // Only the verdict matters here, the index is not used. On false, value is left as it was.
  if (!curve.GetIndexValidate(position, index))
    return false;
  const float* y = curve.FData();
  // The band levels of the log. sum are combined once all are known; at
  // most 100 multiples are taken.
  float levels[100];
  int taken = 0;
  float combined = 0.0f;
  const int n = MehrfachBegrenzen(multiples);
  for (int k = 1; k <= n; ++k) {
    // Each multiple is computed afresh from k, so rounding errors don't add up over the bands.
    const float p = static_cast<float>(k) * position;
    if (!curve.GetIndexValidate(p, index))
      break;
    // The edges go through the plain GetIndex: whether a multiple counts is decided by its centre
    // alone.
    size_t lo = curve.GetIndex(p - width), hi = curve.GetIndex(p + width);
    // The edges can come out reversed, for example with a negative width, and SpektralBandWert
    // needs lo <= hi.
    if (lo > hi)
      std::swap(lo, hi);
    const float band = SpektralBandWert(y, lo, hi, width, calculation);
    ++taken;
    switch (calculation) {
      case kMinimum:
        // The first band replaces the initial 0, which would otherwise beat every positive band.
        // The maximum below does the same for negative ones.
        combined = taken == 1 ? band : std::min(combined, band);
        break;
      case kLinSumme:
        combined += band;
        break;
      case kLogSumme:
        levels[taken - 1] = band;
        break;
      case kMittelwert:
        // Running mean over the bands so far: 4, 6 and 8 give 4, then (1 * 4 + 6) / 2 = 5, then (2
        // * 5 + 8) / 3 = 6.
        combined = (static_cast<float>(taken - 1) * combined + band) / static_cast<float>(taken);
        break;
      default:
        combined = taken == 1 ? band : std::max(combined, band);
        break;
    }
  }
  // At least one level is present: the first multiple is the position itself, which was checked at
  // the start.
  if (calculation == kLogSumme)
    combined = DVL::VectorLogSum(levels, static_cast<std::uint64_t>(taken), 1);
  value = combined;
  return true;
}

bool TrackWert(const CSigPairs& pairs, float position, float width, int calculation, float& value) {
  const size_t n = pairs.NPaare();
  // Must come before the range check, whose index 2 * (n - 1) would wrap for an empty list.
  if (n == 0)
    return false;
  // The pairs lie interleaved: x of pair j at 2 * j, its y at 2 * j + 1. The range check takes the
  // first and last x as the limits, so x has to ascend.
  const float* p = pairs.ValArray();
  if (position < p[0] || position > p[2 * (n - 1)])
    return false;
  const std::int64_t lo = pairs.IndexZu(position - width, 1);
  const std::int64_t hi = pairs.IndexZu(position + width, 0);
  // The span is empty when it falls between two points: with x at 1 and 2, position 1.5 and width
  // 0.1, lo is 1 and hi is 0.
  if (lo > hi)
    return false;
  float result = p[2 * lo + 1];
  switch (calculation) {
    case kMinimum:
      for (std::int64_t j = lo; j <= hi; ++j)
        result = std::min(result, p[2 * j + 1]);
      break;
    case kLinSumme:
      result = 0.0f;
      // Trapezoids between neighbouring points, so the loop stops before hi: (1, 2) and (3, 4)
      // give (3 - 1) * (2 + 4) / 2 = 6. A single point has no area and gives 0.
      for (std::int64_t j = lo; j < hi; ++j)
        result += (p[2 * j + 2] - p[2 * j]) * (p[2 * j + 1] + p[2 * j + 3]) / 2.0f;
      break;
    case kLogSumme:
    case kMittelwert:
      result = 0.0f;
      for (std::int64_t j = lo; j <= hi; ++j)
        result += p[2 * j + 1];
      if (calculation == kMittelwert)
        result /= static_cast<float>(hi - lo + 1);
      break;
    default:
      for (std::int64_t j = lo; j <= hi; ++j)
        result = std::max(result, p[2 * j + 1]);
      break;
  }
  value = result;
  return true;
}

std::int32_t InstrumentSchluessel(int instrument, int parameter) {
  // Shifting as unsigned keeps negative ids well defined. Instrument 2 with parameter 5 gives
  // 0x00020005; instrument -1 fills the upper half with ones, which InstrumentTeil turns back into
  // -1.
  const std::uint32_t key = (static_cast<std::uint32_t>(instrument) << 16) | (static_cast<std::uint32_t>(parameter) & 0xFFFFu);
  return static_cast<std::int32_t>(key);
}

}  // namespace SpektralWerte
