#include "hovrandi/Regression.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace numeric {

void variance(float* out, const float* mean, const float* meanSquare, std::uint64_t n, float factor) {
  for (std::uint64_t i = 0; i < n; ++i)
    out[i] = (meanSquare[i] - mean[i] * mean[i]) * factor;
}

// Each element depends only on its own inputs, so one pass gives the same result as
// computing all variances first, also when out is one of the inputs. Rounding can make
// the variance slightly negative; such values (and NaN) become 0.
void stddev(float* out, const float* mean, const float* meanSquare, std::uint64_t n, float factor) {
  for (std::uint64_t i = 0; i < n; ++i) {
    const float v = (meanSquare[i] - mean[i] * mean[i]) * factor;
    out[i] = v > 0.0f ? std::sqrt(v) : 0.0f;
  }
}

// k = trunc(n·q) in float, taken as an unsigned 32-bit value and limited to n-1, so a
// product of -1 or below (and a NaN q) selects the largest value. For even n the result is
// the mean of the values at k-1 and k. NaN values are moved behind all numbers before
// sorting: an ordering with NaN in it is undefined for the sort and could run off the
// array. An empty set has no quantile: NaN.
float quantile(float* data, std::uint32_t n, float q) {
  if (n == 0)
    return std::numeric_limits<float>::quiet_NaN();
  float* numbersEnd = std::partition(data, data + n, [](float v) { return !std::isnan(v); });
  std::sort(data, numbersEnd);
  const float product = static_cast<float>(n) * q;
  std::uint32_t k = n - 1;
  if (product > -1.0f && product < static_cast<float>(n))
    k = static_cast<std::uint32_t>(static_cast<std::int64_t>(product));
  k = std::min(k, n - 1);
  if (n % 2 == 1 || k == 0)
    return data[k];
  return (data[k - 1] + data[k]) * 0.5f;
}

// e = digits - ceil(log10|x|), p = 10^e; the scaled value p·x is rounded half away from
// zero in a 32-bit integer. Where that integer cannot hold it (many digits, or p beyond the
// float range) the same rounding is done in double instead; infinities and NaN come back
// unchanged.
float round(float x, int digits) {
  if (!std::isfinite(x))
    return x;
  const int magnitude = x == 0.0f ? 1 : static_cast<int>(std::ceil(std::log10(std::fabs(static_cast<double>(x)))));
  const int e = digits - magnitude;
  const float p = static_cast<float>(std::pow(10.0, e));
  const float scaled = p * x;
  if (p > 0.0f && std::isfinite(p) && std::fabs(scaled) < 2147483647.0f) {
    const std::int32_t rounded = static_cast<std::int32_t>(std::lround(scaled));
    return static_cast<float>(rounded) / p;
  }
  const double pd = std::pow(10.0, e);
  return static_cast<float>(std::round(static_cast<double>(x) * pd) / pd);
}

float todB(double value, double reference, float floor) {
  if (reference == 0.0)
    return floor;
  const double r = value / reference;
  if (r > 0.0) {
    const float level = static_cast<float>(20.0 * std::log10(r));
    return level > floor ? level : floor;  // a NaN level also gives the floor
  }
  const float lowest = -FLT_MAX;
  return lowest > floor ? lowest : floor;
}

}  // namespace numeric

namespace {

void CheckPoints(const std::valarray<float>& v) {
  if (v.size() == 0)
    throw std::range_error("Called with empty vector");
  if (v.size() % 2 != 0)
    throw std::range_error("Number of floats not even");
}

// Σx and Σy in float, in index order.
void SumXY(const std::valarray<float>& v, float& sumX, float& sumY) {
  sumX = 0.0f;
  sumY = 0.0f;
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    sumX += v[i];
    sumY += v[i + 1];
  }
}

}  // namespace

// b = Σ y·(x - x̄) / Σ (x - x̄)², a = (Σy - b·Σx)/m. All x equal leave the denominator 0
// and give an infinite or NaN slope: degenerate data is the caller's to see.
std::pair<float, float> linreg(const std::valarray<float>& v) {
  CheckPoints(v);
  const std::size_t m = v.size() / 2;
  float sumX, sumY;
  SumXY(v, sumX, sumY);
  const double meanX = static_cast<double>(sumX) / static_cast<double>(m);
  double sxy = 0.0, sxx = 0.0;
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    const double dx = v[i] - meanX;
    sxy += v[i + 1] * dx;
    sxx += dx * dx;
  }
  const double slope = sxy / sxx;
  const double offset = (sumY - slope * sumX) / static_cast<double>(m);
  return {static_cast<float>(offset), static_cast<float>(slope)};
}

float linreg_offset(const std::valarray<float>& v, float slope) {
  CheckPoints(v);
  const std::size_t m = v.size() / 2;
  float sumX, sumY;
  SumXY(v, sumX, sumY);
  return static_cast<float>((sumY - static_cast<double>(slope) * sumX) / static_cast<double>(m));
}

// b = (Σ x·y - a·Σx) / Σ x², the products formed in float and summed in double; all x
// zero give an infinite or NaN slope.
float linreg_slope(const std::valarray<float>& v, float offset) {
  CheckPoints(v);
  float sumX, sumY;
  SumXY(v, sumX, sumY);
  double sxy = 0.0, sxx = 0.0;
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    const float x = v[i];
    const float y = v[i + 1];
    sxy += x * y;
    sxx += x * x;
  }
  return static_cast<float>((sxy - static_cast<double>(offset) * sumX) / sxx);
}
