// Reducing members of the DVL vector family. Sums run in single precision in index order unless a
// function says otherwise; extremes of contiguous data use the wide kernels, whose result cannot
// differ from a scan in index order (only NaN, whose outcome is left open, could tell them apart).
#include "hovrandi/VectorStatistics.h"

#include <cmath>

#include "hovrandi/VectorKernelsWide.h"

namespace DVL {
namespace {

// Index-order single-precision sum of term(x) over a strided vector.
template <class Stride, class F>
inline float SumOf(const float* data, std::uint64_t count, Stride stride, F term) {
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k, data += stride)
    s += term(*data);
  return s;
}

// Partial sums for the statistics that may differ from an index-order sum in the last bits: two
// four-lane accumulators take runs of eight elements, a scalar sum takes the rest, and all are
// combined at the end.
struct LaneSum {
  float lane[8] = {};
  float rest = 0.0f;

  template <class F>
  void AddRun(const float* p, std::uint64_t n, F term) {
    std::uint64_t i = 0;
    for (; i + 8 <= n; i += 8)
      for (int l = 0; l < 8; ++l)
        lane[l] += term(p[i + l]);
    for (; i < n; ++i)
      rest += term(p[i]);
  }

  float Total() const {
    return ((lane[0] + lane[4]) + (lane[1] + lane[5])) + ((lane[2] + lane[6]) + (lane[3] + lane[7])) +
           rest;
  }
};

template <class Stride>
inline void MinMaxScan(const float* data, std::uint64_t count, Stride stride, float& lo, float& hi) {
  lo = hi = *data;
  for (std::uint64_t k = 1; k < count; ++k) {
    data += stride;
    const float x = *data;
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
}

// Minimum and maximum of a non-empty vector.
inline void MinMaxOf(const float* data, std::uint64_t count, std::uint64_t stride, float& lo,
                     float& hi) {
  if (stride == 1)
    Wide::Active().minMax(data, count, lo, hi);
  else
    MinMaxScan(data, count, stride, lo, hi);
}

// First occurrence of the element that wins better(x, best) against all earlier ones.
template <class Value, class Better>
inline void BestIndex(const float* data, std::uint64_t count, std::uint32_t stride, float& valueOut,
                      std::uint32_t& indexOut, Value value, Better better) {
  if (count == 0) {
    valueOut = 0.0f;
    indexOut = 0;
    return;
  }
  float best = value(*data);
  std::uint64_t bestIndex = 0;
  for (std::uint64_t k = 1; k < count; ++k) {
    data += stride;
    const float x = value(*data);
    if (better(x, best)) {
      best = x;
      bestIndex = k;
    }
  }
  valueOut = best;
  indexOut = static_cast<std::uint32_t>(bestIndex);
}

constexpr float kLn10By10 = 0.2302585f;    // ln 10 / 10: level in dB to the exponent of its power
constexpr float k10ByLn10 = 4.3429446f;    // 10 / ln 10: natural logarithm of a power to dB
constexpr float kEulerInverse = 0.36787945f;  // e^-1
constexpr float kEuler = 2.7182817f;          // e

// The power sum of decibel values relative to the power of the first element (which keeps the
// terms near 1), or 0 when it is tiny, zero or NaN.
template <class Finish>
float LevelSum(const float* data, std::uint64_t count, std::uint64_t stride, Finish finish) {
  if (count == 0)
    return 0.0f;
  if (count == 1)
    return *data;
  const float reference = std::exp(kLn10By10 * *data);
  const float inverse = 1.0f / reference;
  const float s = SumOf(data, count, stride, [inverse](float x) { return std::exp(kLn10By10 * x) * inverse; });
  if (!(s > 1e-9f))
    return 0.0f;
  return finish(s, reference);
}

}  // namespace

StatisticsData_t::StatisticsData_t() {
  reset();
}

StatisticsData_t& StatisticsData_t::operator=(const StatisticsData_t& other) = default;
StatisticsData_t& StatisticsData_t::operator=(StatisticsData_t&& other) noexcept = default;

void StatisticsData_t::reset() {
  min = max = mean = mean_square = stddev = 0.0f;
  count = 0;
}

void StatisticsData_t::calc_stddev() {
  stddev = std::sqrt(mean_square - mean * mean);
}

// Equal extremes count as not valid: a constant signal gives no range to show.
bool StatisticsData_t::valid() const {
  return !(min >= max) && count > 0;
}

float VectorSum(const float* data, std::uint64_t count, std::uint64_t stride) {
  return SumOf(data, count, stride, [](float x) { return x; });
}

float VectorAbsSum(const float* data, std::uint64_t count, std::uint64_t stride) {
  return SumOf(data, count, stride, [](float x) { return std::fabs(x); });
}

float VectorSqrSum(const float* data, std::uint64_t count, std::uint32_t stride) {
  return SumOf(data, count, stride, [](float x) { return x * x; });
}

// Powers from 3 on by repeated multiplication, x * x first, then one factor x at a time.
float VectorPxSum(const float* data, std::uint64_t count, std::uint32_t stride, std::uint32_t power) {
  if (count == 0)
    return 0.0f;
  switch (power) {
    case 0: return static_cast<float>(count);
    case 1: return VectorSum(data, count, stride);
    case 2: return VectorSqrSum(data, count, stride);
    default:
      return SumOf(data, count, stride, [power](float x) {
        float p = x * x;
        for (std::uint32_t used = 2; used < power; ++used)
          p *= x;
        return p;
      });
  }
}

float VectorL2Norm(const float* data, std::uint64_t count, std::uint32_t stride) {
  return std::sqrt(VectorSqrSum(data, count, stride));
}

float VectorScalarProduct(const float* a, std::uint32_t aStride, const float* b,
                          std::uint32_t bStride, std::uint64_t count) {
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k, a += aStride, b += bStride)
    s += *a * *b;
  return s;
}

float VectorLogSum(const float* data, std::uint64_t count, std::uint64_t stride) {
  return LevelSum(data, count, stride,
                  [](float s, float reference) { return std::log(s * reference) * k10ByLn10; });
}

float VectorMean(const float* data, std::uint64_t count, std::uint32_t stride) {
  return count == 0 ? 0.0f : VectorSum(data, count, stride) / static_cast<float>(count);
}

float VectorAbsMean(const float* data, std::uint64_t count, std::uint32_t stride) {
  return count == 0 ? 0.0f : VectorAbsSum(data, count, stride) / static_cast<float>(count);
}

float VectorSqrMean(const float* data, std::uint64_t count, std::uint32_t stride) {
  return count == 0 ? 0.0f : VectorSqrSum(data, count, stride) / static_cast<float>(count);
}

float VectorRMS(const float* data, std::uint64_t count, std::uint32_t stride) {
  return count == 0 ? 0.0f : std::sqrt(VectorSqrSum(data, count, stride) / static_cast<float>(count));
}

// The product runs in double precision with its sign; a zero or NaN element ends it at once.
float VectorGeometricMean(const float* data, std::uint64_t count, std::uint32_t stride) {
  if (count == 0)
    return 0.0f;
  double product = 1.0;
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    const float x = *data;
    if (x == 0.0f || std::isnan(x))
      return 0.0f;
    product *= x;
  }
  return static_cast<float>(std::pow(std::fabs(product), 1.0 / static_cast<double>(count)));
}

float VectorHarmonicMean(const float* data, std::uint64_t count, std::uint32_t stride) {
  if (count == 0)
    return 0.0f;
  double sum = 0.0;
  for (std::uint64_t k = 0; k < count; ++k, data += stride) {
    const float x = *data;
    if (x == 0.0f || std::isnan(x))
      return 0.0f;
    sum += 1.0 / static_cast<double>(x);
  }
  return static_cast<float>(static_cast<double>(count) / sum);
}

// Below -1 the mean tends to the minimum, above 20 to the maximum; between, the power mean keeps
// the sign of the power sum.
float VectorHoelderMean(const float* data, std::uint64_t count, std::uint32_t stride, std::int32_t power) {
  if (count == 0)
    return 0.0f;
  if (power < -1 || power > 20) {
    float lo = 0.0f, hi = 0.0f;
    VectorMinMax(data, count, stride, lo, hi);
    return power < -1 ? lo : hi;
  }
  switch (power) {
    case -1: return VectorHarmonicMean(data, count, stride);
    case 0: return VectorGeometricMean(data, count, stride);
    case 1: return VectorMean(data, count, stride);
    case 2: return VectorRMS(data, count, stride);
    default: {
      const float s = VectorPxSum(data, count, stride, static_cast<std::uint32_t>(power));
      const float magnitude = std::pow(std::fabs(s) / static_cast<float>(count),
                                       1.0f / static_cast<float>(power));
      return magnitude * (s >= 0.0f ? 1.0f : -1.0f);
    }
  }
}

float VectorLogMean(const float* data, std::uint64_t count, std::uint64_t stride) {
  return LevelSum(data, count, stride, [count](float s, float reference) {
    return std::log((s / static_cast<float>(count)) * reference) * k10ByLn10;
  });
}

float VectorVariance(const float* data, std::uint64_t count, std::uint32_t stride, float* meanOut) {
  if (count == 0)
    return 0.0f;
  const float r = 1.0f / static_cast<float>(count);
  const float m = VectorSum(data, count, stride) * r;
  if (meanOut)
    *meanOut = m;
  return r * SumOf(data, count, stride, [m](float x) { return (x - m) * (x - m); });
}

float VectorStdDev(const float* data, std::uint64_t count, std::uint32_t stride, float* meanOut) {
  return std::sqrt(VectorVariance(data, count, stride, meanOut));
}

float VectorCovariance(const float* a, std::uint32_t aStride, const float* b, std::uint32_t bStride,
                       std::uint64_t count, float* meanOut) {
  if (count == 0)
    return 0.0f;
  const float n = static_cast<float>(count);
  const float ma = VectorSum(a, count, aStride) / n;
  const float mb = VectorSum(b, count, bStride) / n;
  float s = 0.0f;
  for (std::uint64_t k = 0; k < count; ++k, a += aStride, b += bStride)
    s += (*a - ma) * (*b - mb);
  if (meanOut)
    *meanOut = ma;
  return s / n;
}

// Without the usual subtraction of 3: a normal distribution gives about 3.
float Kurtosis(const float* data, std::uint64_t count) {
  if (count == 0)
    return 0.0f;
  const float m = VectorSum(data, count, 1) / static_cast<float>(count);
  LaneSum s2, s4;
  s2.AddRun(data, count, [m](float x) { return (x - m) * (x - m); });
  s4.AddRun(data, count, [m](float x) {
    const float d2 = (x - m) * (x - m);
    return d2 * d2;
  });
  const float S2 = s2.Total(), S4 = s4.Total();
  if (S4 == 0.0f || std::isnan(S4))
    return 0.0f;
  return static_cast<float>(count) * S4 / (S2 * S2);
}

void VectorMinMax(const float* data, std::uint64_t count, std::uint64_t stride, float& minOut,
                  float& maxOut) {
  if (count == 0)
    return;
  MinMaxOf(data, count, stride, minOut, maxOut);
}

float VectorAbsMax(const float* data, std::uint64_t count, std::uint64_t stride) {
  if (count == 0)
    return 0.0f;
  float lo = 0.0f, hi = 0.0f;
  MinMaxOf(data, count, stride, lo, hi);
  const float a = std::fabs(lo), b = std::fabs(hi);
  return a > b ? a : b;
}

void VectorMaxIdx(const float* data, std::uint64_t count, std::uint32_t stride, float& valueOut,
                  std::uint32_t& indexOut) {
  BestIndex(data, count, stride, valueOut, indexOut, [](float x) { return x; },
            [](float x, float best) { return x > best; });
}

void VectorMinIdx(const float* data, std::uint64_t count, std::uint32_t stride, float& valueOut,
                  std::uint32_t& indexOut) {
  BestIndex(data, count, stride, valueOut, indexOut, [](float x) { return x; },
            [](float x, float best) { return x < best; });
}

void VectorAbsMaxIdx(const float* data, std::uint64_t count, std::uint32_t stride, float& valueOut,
                     std::uint32_t& indexOut) {
  BestIndex(data, count, stride, valueOut, indexOut, [](float x) { return std::fabs(x); },
            [](float x, float best) { return x > best; });
}

// Ties move the index forward: the last element that attains the maximum wins.
float MaxDifference(const float* a, const float* b, std::uint64_t count, std::uint64_t* indexOut) {
  if (count == 0)
    return 0.0f;
  float best = a[0] - b[0];
  std::uint64_t index = 0;
  for (std::uint64_t k = 1; k < count; ++k) {
    const float d = a[k] - b[k];
    if (!(best > d))
      index = k;
    if (d > best)
      best = d;
  }
  if (indexOut)
    *indexOut = index;
  return best;
}

// One stretch where a lies above b: skip to its start, follow it while the excess is not negative,
// remember where the excess is largest. next tells the caller where to search on (count + 1 at
// the end of the data; position stays "none" when no stretch is found).
bool LocalMaxDifferencePosition(const float* a, const float* b, std::uint64_t count,
                                std::uint64_t start, std::uint64_t& next, std::uint64_t& position) {
  if (start >= count)
    return false;
  next = count;
  position = ~std::uint64_t{0};
  std::uint64_t i = start;
  while (i < count && b[i] >= a[i])
    ++i;
  if (i >= count) {
    next = count + 1;
    return false;
  }
  float best = 0.0f;
  for (; i < count; ++i) {
    const float d = a[i] - b[i];
    if (!(best >= d)) {
      best = d;
      position = i;
    }
    if (!(d >= 0.0f)) {
      next = i + 1;
      return true;
    }
  }
  next = count + 1;
  return true;
}

// Merges the vector's extremes, mean and mean of squares into running values weighted by their
// counts.
void VectorStatistics(const float* data, std::uint64_t count, std::uint32_t stride, float& min,
                      float& max, float& mean, float& meanSquare, std::uint64_t* runningCount) {
  const bool fresh = runningCount == nullptr || *runningCount == 0;
  if (fresh)
    min = max = mean = meanSquare = 0.0f;
  if (count == 0)
    return;
  float lo = *data, hi = *data, sum = 0.0f, sumSquares = 0.0f;
  const float* p = data;
  for (std::uint64_t k = 0; k < count; ++k, p += stride) {
    const float x = *p;
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
    sum += x;
    sumSquares += x * x;
  }
  const float r = 1.0f / static_cast<float>(count);
  const float vectorMean = sum * r, vectorMeanSquare = sumSquares * r;
  if (fresh) {
    min = lo;
    max = hi;
    mean = vectorMean;
    meanSquare = vectorMeanSquare;
    if (runningCount)
      *runningCount = count;
    return;
  }
  const std::uint64_t c = *runningCount;
  min = lo < min ? lo : min;
  max = hi > max ? hi : max;
  const float R = 1.0f / static_cast<float>(c + count);
  mean = (static_cast<float>(count) * vectorMean + static_cast<float>(c) * mean) * R;
  meanSquare = (static_cast<float>(c) * meanSquare + static_cast<float>(count) * vectorMeanSquare) * R;
  *runningCount = c + count;
}

void VectorStatistics(const float* data, std::uint64_t count, std::uint32_t stride, float* out,
                      std::uint64_t* runningCount) {
  VectorStatistics(data, count, stride, out[0], out[1], out[2], out[3], runningCount);
}

// A variance of 0 or a small negative rounding residue stays in stddev as it is.
void VectorStatistics(const float* data, std::uint64_t count, std::uint32_t stride,
                      StatisticsData_t& record) {
  VectorStatistics(data, count, stride, record.min, record.max, record.mean, record.mean_square,
                   &record.count);
  const float v = record.mean_square - record.mean * record.mean;
  record.stddev = v > 0.0f ? std::sqrt(v) : v;
}

namespace {

inline bool EmptyBlock(std::uint64_t rowStride, std::uint64_t rowCount, std::uint32_t width,
                       std::uint32_t height) {
  return rowStride == 0 || rowCount == 0 || width == 0 || height == 0;
}

inline const float* BlockOrigin(const float* matrix, std::uint64_t rowStride,
                                std::uint32_t firstColumn, std::uint32_t firstRow) {
  return matrix + static_cast<std::uint64_t>(firstRow) * rowStride + firstColumn;
}

}  // namespace

// rms is the root of the mean square (not a deviation from the mean); merging weights the old
// mean square by the old count.
bool MatrixElementStats(const float* matrix, std::uint64_t rowStride, std::uint64_t rowCount,
                        std::uint32_t firstColumn, std::uint32_t firstRow, std::uint32_t width,
                        std::uint32_t height, float& min, float& max, float& sum, float& mean,
                        float& rms, std::uint32_t& count, bool first) {
  if (EmptyBlock(rowStride, rowCount, width, height)) {
    if (first) {
      min = max = sum = mean = rms = 0.0f;
      count = 0;
    }
    return false;
  }
  const std::uint32_t n = width * height;
  const float* origin = BlockOrigin(matrix, rowStride, firstColumn, firstRow);
  float lo, hi, blockSum, blockSquares;
  if (n == 1) {
    lo = hi = blockSum = *origin;
    blockSquares = *origin * *origin;
  } else {
    LaneSum sums, squares;
    lo = hi = *origin;
    for (std::uint32_t r = 0; r < height; ++r) {
      const float* row = origin + r * rowStride;
      float rowLo, rowHi;
      Wide::Active().minMax(row, width, rowLo, rowHi);
      lo = rowLo < lo ? rowLo : lo;
      hi = rowHi > hi ? rowHi : hi;
      sums.AddRun(row, width, [](float x) { return x; });
      squares.AddRun(row, width, [](float x) { return x * x; });
    }
    blockSum = sums.Total();
    blockSquares = squares.Total();
  }
  if (first) {
    min = lo;
    max = hi;
    sum = blockSum;
    mean = blockSum * (1.0f / static_cast<float>(n));
    rms = std::sqrt(blockSquares * (1.0f / static_cast<float>(n)));
    count = n;
    return true;
  }
  min = lo < min ? lo : min;
  max = hi > max ? hi : max;
  sum += blockSum;
  const float total = static_cast<float>(count + n);
  mean = sum / total;
  rms = std::sqrt((rms * rms * static_cast<float>(count) + blockSquares) / total);
  count += n;
  return true;
}

// A log-sum-exponential scaled by the block's first element: c = 1 / first element, the terms
// e^(c x - 1) summed, and the logarithm scaled back by 1 / c.
bool MatrixElementLogStats(const float* matrix, std::uint64_t rowStride, std::uint64_t rowCount,
                           std::uint32_t firstColumn, std::uint32_t firstRow, std::uint32_t width,
                           std::uint32_t height, float& logSum, float& logMean,
                           std::uint32_t& count, bool first) {
  if (EmptyBlock(rowStride, rowCount, width, height)) {
    if (first) {
      logSum = logMean = 0.0f;
      count = 0;
    }
    return false;
  }
  const std::uint32_t n = width * height;
  const float* origin = BlockOrigin(matrix, rowStride, firstColumn, firstRow);
  const float c = 1.0f / *origin;
  LaneSum terms;
  for (std::uint32_t r = 0; r < height; ++r)
    terms.AddRun(origin + r * rowStride, width, [c](float x) { return std::exp(c * x) * kEulerInverse; });
  const float S = terms.Total();
  const float L = std::log((S / static_cast<float>(n)) * kEuler) / c;
  if (first) {
    logSum = std::log(S * kEuler) / c;
    logMean = L;
    count = n;
    return true;
  }
  logSum = std::log((std::exp(c * logSum) * kEulerInverse + S) * kEuler) / c;
  logMean = (static_cast<float>(count) * logMean + static_cast<float>(n) * L) / static_cast<float>(n + count);
  count += n;
  return true;
}

}  // namespace DVL
