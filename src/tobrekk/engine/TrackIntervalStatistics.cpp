/*
 * Reduces a run of track points to one number or one point. The means, the extremes and the
 * deviation walk the map directly; the quantiles copy the values into the caller's buffer first,
 * because numeric::quantile works on contiguous data. Empty runs differ: the two means give NaN,
 * the deviation gives 0, and the extremes return end, which must not be dereferenced.
 */
#include "tobrekk/engine/TrackIntervalStatistics.h"

#include <cmath>

#include "hovrandi/Regression.h"

namespace {

// ln 10 / 20: decibels to natural logarithms of amplitude ratios.
constexpr float kDbToNeper = 0.115129255f;

// Clearing keeps the buffer's capacity, so repeated calls seldom allocate.
void CopyValues(track_point_iterator first, track_point_iterator end, std::vector<float>& work) {
  work.clear();
  for (; first != end; ++first) work.push_back(first->second.Value());
}

}  // namespace

float TrackIntervalMean(track_point_iterator first, track_point_iterator end) {
  float sum = 0.0f;
  std::uint32_t count = 0;
  for (; first != end; ++first, ++count) sum += first->second.Value();
  return sum / static_cast<float>(count);
}

float TrackIntervalLevelMean(track_point_iterator first, track_point_iterator end) {
  if (first == end) return std::nanf("");
  // Levels are averaged as amplitudes, not as decibels: 0 and 20 dB are ratios 1 and 10, their
  // mean is 5.5, and the result is about 14.8 dB instead of 10.
  const float a = std::exp(first->second.Value() * kDbToNeper);
  float sum = 0.0f;
  std::uint32_t count = 0;
  for (; first != end; ++first, ++count) sum += std::exp(first->second.Value() * kDbToNeper) / a;
  return std::log(sum / static_cast<float>(count) * a) / kDbToNeper;
}

track_point_iterator TrackIntervalMaxElement(track_point_iterator first, track_point_iterator end) {
  track_point_iterator best = first;
  for (; first != end; ++first)
    if (first->second.Value() > best->second.Value()) best = first;
  return best;
}

track_point_iterator TrackIntervalMinElement(track_point_iterator first, track_point_iterator end) {
  track_point_iterator best = first;
  for (; first != end; ++first)
    if (first->second.Value() < best->second.Value()) best = first;
  return best;
}

float TrackIntervalQuantile(track_point_iterator first, track_point_iterator end, float q, std::vector<float>& work) {
  CopyValues(first, end, work);
  return numeric::quantile(work.data(), static_cast<std::uint32_t>(work.size()), q);
}

float TrackIntervalQuantileSpread(track_point_iterator first, track_point_iterator end, float q,
                                  std::vector<float>& work) {
  CopyValues(first, end, work);
  const auto n = static_cast<std::uint32_t>(work.size());
  // The first call may reorder the buffer, which does not matter to the second, as a quantile
  // depends only on the set of values.
  const float upper = numeric::quantile(work.data(), n, 1.0f - q);
  const float lower = numeric::quantile(work.data(), n, q);
  return std::fabs(upper - lower);
}

float TrackIntervalStdDev(track_point_iterator first, track_point_iterator end) {
  float sum = 0.0f;
  float squares = 0.0f;
  std::uint32_t count = 0;
  for (; first != end; ++first, ++count) {
    const float v = first->second.Value();
    sum += v;
    squares += v * v;
  }
  const float n = static_cast<float>(count);
  // Mean of squares minus square of the mean: for 1 and 3 that is 5 - 4 = 1, so the deviation is
  // 1.
  const float mean = sum / n;
  // Rounding can take the variance of equal values just below 0.
  const float variance = squares / n - mean * mean;
  return std::sqrt(variance > 0.0f ? variance : 0.0f);
}
