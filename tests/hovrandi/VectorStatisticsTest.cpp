// Tests of the reducing vector functions: listed values, count-0 conventions, index-order sums,
// the wide extremes against a scan, running and block statistics with their merging.
#include <gtest/gtest.h>

#include <hovrandi/VectorStatistics.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "FloatValues.h"

namespace {

using hovrandi_test::kNaN;

// One call with a listed result. run gets the data and size of input, but may ignore the size and
// pass its own count and stride.
struct ReduceCase {
  const char* name;
  std::vector<float> input;
  std::function<float(const float*, std::uint64_t)> run;
  float expected;
  float tolerance;  // 0: exact
};

// Runs each function on a few values whose result can be worked out by hand, with the corner cases
// among them: stride 0, NaN, zeros, negative values and a single element.
TEST(VectorStatistics, ListedValues) {
  // Stride 2 over 1, 2, 3, 4 reads 1 and 3, mean 2; stride 0 reads 1.5 four times, sum 6. Log sums
  // are in decibels: 0 and 0 give 10 log10(2) = 3.0103, and the log mean of 0 and 10 is 10
  // log10(5.5) = 7.4036. Hoelder order -5 gives the minimum and 25 the maximum; order 3 of 1, 2, 3
  // is the cube root of 36 / 3. Kurtosis of 1..4 is 2.5625 / 1.25² = 1.64, with no 3 subtracted.
  const std::vector<ReduceCase> cases = {
      {"VectorMean", {1, 2, 3, 4}, [](const float* d, std::uint64_t n) { return DVL::VectorMean(d, n, 1); }, 2.5f, 0},
      {"VectorMean stride 2", {1, 2, 3, 4}, [](const float* d, std::uint64_t) { return DVL::VectorMean(d, 2, 2); }, 2.0f, 0},
      {"VectorSum stride 0", {1.5f, 9}, [](const float* d, std::uint64_t) { return DVL::VectorSum(d, 4, 0); }, 6.0f, 0},
      {"VectorAbsSum", {-1, 2, -3}, [](const float* d, std::uint64_t n) { return DVL::VectorAbsSum(d, n, 1); }, 6.0f, 0},
      {"VectorAbsMean", {-1, 2, -3}, [](const float* d, std::uint64_t n) { return DVL::VectorAbsMean(d, n, 1); }, 2.0f, 0},
      {"VectorSqrSum", {-1, 2, -3}, [](const float* d, std::uint64_t n) { return DVL::VectorSqrSum(d, n, 1); }, 14.0f, 0},
      {"VectorSqrMean", {3, 4}, [](const float* d, std::uint64_t n) { return DVL::VectorSqrMean(d, n, 1); }, 12.5f, 0},
      {"VectorRMS", {3, 4, -3, -4}, [](const float* d, std::uint64_t n) { return DVL::VectorRMS(d, n, 1); }, std::sqrt(12.5f), 0},
      {"VectorL2Norm", {3, 4}, [](const float* d, std::uint64_t n) { return DVL::VectorL2Norm(d, n, 1); }, 5.0f, 0},
      {"VectorPxSum 0", {3, 4, 5}, [](const float* d, std::uint64_t n) { return DVL::VectorPxSum(d, n, 1, 0); }, 3.0f, 0},
      {"VectorPxSum 1", {3, 4, 5}, [](const float* d, std::uint64_t n) { return DVL::VectorPxSum(d, n, 1, 1); }, 12.0f, 0},
      {"VectorPxSum 3", {2, -1}, [](const float* d, std::uint64_t n) { return DVL::VectorPxSum(d, n, 1, 3); }, 7.0f, 0},
      {"VectorPxSum 5", {2, -1}, [](const float* d, std::uint64_t n) { return DVL::VectorPxSum(d, n, 1, 5); }, 31.0f, 0},
      {"VectorLogSum 0 0", {0, 0}, [](const float* d, std::uint64_t n) { return DVL::VectorLogSum(d, n, 1); }, 3.0103f, 1e-4f},
      {"VectorLogSum 90 90 90", {90, 90, 90}, [](const float* d, std::uint64_t n) { return DVL::VectorLogSum(d, n, 1); }, 94.7712f, 1e-3f},
      {"VectorLogMean 0 10", {0, 10}, [](const float* d, std::uint64_t n) { return DVL::VectorLogMean(d, n, 1); }, 7.4036f, 1e-4f},
      {"VectorLogMean single", {-200}, [](const float* d, std::uint64_t n) { return DVL::VectorLogMean(d, n, 1); }, -200.0f, 0},
      {"VectorLogSum single", {-200}, [](const float* d, std::uint64_t n) { return DVL::VectorLogSum(d, n, 1); }, -200.0f, 0},
      {"VectorLogSum NaN", {0, kNaN}, [](const float* d, std::uint64_t n) { return DVL::VectorLogSum(d, n, 1); }, 0.0f, 0},
      {"VectorGeometricMean", {-2, -8}, [](const float* d, std::uint64_t n) { return DVL::VectorGeometricMean(d, n, 1); }, 4.0f, 0},
      {"VectorGeometricMean zero", {2, 0, 8}, [](const float* d, std::uint64_t n) { return DVL::VectorGeometricMean(d, n, 1); }, 0.0f, 0},
      {"VectorGeometricMean NaN", {2, kNaN, 8}, [](const float* d, std::uint64_t n) { return DVL::VectorGeometricMean(d, n, 1); }, 0.0f, 0},
      {"VectorHarmonicMean", {1, 3}, [](const float* d, std::uint64_t n) { return DVL::VectorHarmonicMean(d, n, 1); }, 1.5f, 0},
      {"VectorHarmonicMean zero", {1, 0}, [](const float* d, std::uint64_t n) { return DVL::VectorHarmonicMean(d, n, 1); }, 0.0f, 0},
      {"VectorHoelderMean -5", {4, -2, 7}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, -5); }, -2.0f, 0},
      {"VectorHoelderMean 25", {4, -2, 7}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, 25); }, 7.0f, 0},
      {"VectorHoelderMean -1", {1, 3}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, -1); }, 1.5f, 0},
      {"VectorHoelderMean 0", {-2, -8}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, 0); }, 4.0f, 0},
      {"VectorHoelderMean 1", {1, 2, 3, 4}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, 1); }, 2.5f, 0},
      {"VectorHoelderMean 2", {3, 4}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, 2); }, std::sqrt(12.5f), 0},
      {"VectorHoelderMean 3 negative", {-1, -1, -1}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, 3); }, -1.0f, 0},
      {"VectorHoelderMean 3", {1, 2, 3}, [](const float* d, std::uint64_t n) { return DVL::VectorHoelderMean(d, n, 1, 3); }, 2.2894285f, 1e-5f},
      {"VectorScalarProduct", {1, 2, 3, 4}, [](const float* d, std::uint64_t) { return DVL::VectorScalarProduct(d, 2, d + 1, 2, 2); }, 14.0f, 0},
      {"Kurtosis constant", {2, 2, 2, 2}, [](const float* d, std::uint64_t n) { return DVL::Kurtosis(d, n); }, 0.0f, 0},
      {"Kurtosis 1..4", {1, 2, 3, 4}, [](const float* d, std::uint64_t n) { return DVL::Kurtosis(d, n); }, 1.64f, 1e-6f},
      {"VectorAbsMax", {-5, 3, 1}, [](const float* d, std::uint64_t n) { return DVL::VectorAbsMax(d, n, 1); }, 5.0f, 0},
      {"VectorAbsMax strided", {-5, 9, 3, 9, 1}, [](const float* d, std::uint64_t) { return DVL::VectorAbsMax(d, 3, 2); }, 5.0f, 0},
      {"MaxDifference", {1, 5, 5, 2}, [](const float* d, std::uint64_t n) {
         // As long as the input of this case, four elements, because n elements are read from both
         // vectors.
         const float zeros[4] = {};
         return DVL::MaxDifference(d, zeros, n, nullptr);
       }, 5.0f, 0},
  };
  for (const ReduceCase& c : cases) {
    const float got = c.run(c.input.data(), c.input.size());
    // A tolerance of 0 asks for the exact float; only results that go through rounded logarithms,
    // roots or quotients get a margin.
    if (c.tolerance == 0)
      EXPECT_EQ(got, c.expected) << c.name;
    else
      EXPECT_NEAR(got, c.expected, c.tolerance) << c.name;
  }
}

// An empty vector has two conventions here: returned values are 0, while values handed out through
// parameters are left alone by some functions and set to 0 by others.
TEST(VectorStatistics, CountZeroGivesZeroAndLeavesOutputs) {
  const float* none = nullptr;  // nothing may be read
  using F = float (*)(const float*, std::uint64_t, std::uint32_t);
  // The functions that share this signature go through one loop; the rest are called singly below.
  for (F f : std::vector<F>{DVL::VectorMean, DVL::VectorAbsMean, DVL::VectorSqrMean, DVL::VectorRMS,
                            DVL::VectorGeometricMean, DVL::VectorHarmonicMean, DVL::VectorSqrSum,
                            DVL::VectorL2Norm})
    EXPECT_EQ(f(none, 0, 1), 0.0f);
  EXPECT_EQ(DVL::VectorSum(none, 0, 1), 0.0f);
  EXPECT_EQ(DVL::VectorLogSum(none, 0, 1), 0.0f);
  EXPECT_EQ(DVL::VectorLogMean(none, 0, 1), 0.0f);
  EXPECT_EQ(DVL::VectorAbsMax(none, 0, 1), 0.0f);
  EXPECT_EQ(DVL::Kurtosis(none, 0), 0.0f);
  // The orders include the ones that ListedValues shows giving the minimum (-5), the maximum (25),
  // and the harmonic (-1), geometric (0), arithmetic (1) and quadratic (2) means, so each of these
  // must handle an empty vector.
  for (std::int32_t p : {-5, -1, 0, 1, 2, 3, 25})
    EXPECT_EQ(DVL::VectorHoelderMean(none, 0, 1, p), 0.0f);
  EXPECT_EQ(DVL::VectorPxSum(none, 0, 1, 0), 0.0f);

  // 7 is a value no computation here would give, so a mean that is written shows up. Variance and
  // covariance both leave it.
  float mean = 7.0f;
  EXPECT_EQ(DVL::VectorVariance(none, 0, 1, &mean), 0.0f);
  EXPECT_EQ(DVL::VectorCovariance(none, 1, none, 1, 0, &mean), 0.0f);
  EXPECT_EQ(mean, 7.0f);

  // VectorMinMax leaves both limits as they were, so a caller must set them beforehand if it may
  // pass an empty vector.
  float lo = 3.0f, hi = 4.0f;
  DVL::VectorMinMax(none, 0, 1, lo, hi);
  EXPECT_EQ(lo, 3.0f);
  EXPECT_EQ(hi, 4.0f);
  // Unlike VectorMinMax, the functions with an index do write on count 0: value 0 and index 0.
  // Index 0 therefore does not prove that an element was found.
  std::uint32_t index = 9;
  DVL::VectorMinIdx(none, 0, 1, lo, index);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(index, 0u);
  hi = 1.0f;
  // Set again because the call above has just made it 0; otherwise a VectorMaxIdx that wrote
  // nothing would pass.
  index = 9;
  DVL::VectorMaxIdx(none, 0, 1, hi, index);
  EXPECT_EQ(hi, 0.0f);
  EXPECT_EQ(index, 0u);

  // MaxDifference returns 0 but leaves the index, unlike VectorMinIdx and VectorMaxIdx.
  std::uint64_t diffIndex = 5;
  EXPECT_EQ(DVL::MaxDifference(none, none, 0, &diffIndex), 0.0f);
  EXPECT_EQ(diffIndex, 5u);
}

// Pins the order of summation, and with it the exact result, so a sum split over vector lanes
// would fail here.
TEST(VectorStatistics, SumsRunInIndexOrder) {
  // 1e8 + 1 rounds back to 1e8: in index order the ones vanish, any regrouping keeps some.
  const std::vector<float> v = {1e8f, 1, 1, 1, 1, 1, 1, 1, 1, -1e8f, 1};
  // Floats near 1e8 are 8 apart, so each of the eight ones is lost; -1e8 then brings the sum to 0
  // and the last 1 remains. The exact sum would be 9.
  EXPECT_EQ(DVL::VectorSum(v.data(), v.size(), 1), 1.0f);
  EXPECT_EQ(DVL::VectorMean(v.data(), v.size(), 1), 1.0f / 11.0f);
}

// The squared deviations of 1..4 are 2.25, 0.25, 0.25 and 2.25, together 5. The result 1.25 shows
// the division by n; dividing by n - 1 would give 1.67.
TEST(VectorStatistics, VarianceStdDevCovariance) {
  const std::vector<float> a = {1, 2, 3, 4}, b = {2, 4, 6, 9};
  float mean = 0;
  EXPECT_EQ(DVL::VectorVariance(a.data(), 4, 1, &mean), 1.25f);
  EXPECT_EQ(mean, 2.5f);
  // The mean is optional: nullptr is accepted when the caller does not want it.
  EXPECT_EQ(DVL::VectorStdDev(a.data(), 4, 1, nullptr), std::sqrt(1.25f));
  // Cleared so that the 2.5 checked below must come from VectorCovariance and not from the
  // variance call above. It is the mean of the first vector; that of the second, 5.25, is not
  // handed out.
  mean = 0;
  // mb = 5.25; (a - 2.5)(b - 5.25): 4.875 + 0.625 + 0.375 + 5.625 = 11.5
  EXPECT_FLOAT_EQ(DVL::VectorCovariance(a.data(), 1, b.data(), 1, 4, &mean), 11.5f / 4.0f);
  EXPECT_EQ(mean, 2.5f);
}

// Fixes which index is reported among equal extremes. A caller that relies on the position depends
// on these ties.
TEST(VectorStatistics, ExtremesWithIndex) {
  const std::vector<float> v = {3, 7, 7, 1, -9, 1, 9, -9};
  float value = 0;
  std::uint32_t index = 0;
  // 7 stands at 1 and 2; the first one wins.
  DVL::VectorMaxIdx(v.data(), 4, 1, value, index);
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(index, 1u);
  // -9 stands at 4 and 7, and again the first wins.
  DVL::VectorMinIdx(v.data(), v.size(), 1, value, index);
  EXPECT_EQ(value, -9.0f);
  EXPECT_EQ(index, 4u);
  // -9 at 4, 9 at 6 and -9 at 7 have the same magnitude. The value handed out is the magnitude 9,
  // without the sign of the element at index 4.
  DVL::VectorAbsMaxIdx(v.data(), v.size(), 1, value, index);
  EXPECT_EQ(value, 9.0f);
  EXPECT_EQ(index, 4u);
  DVL::VectorMaxIdx(v.data() + 1, 4, 2, value, index);  // 7, 1, 1, -9
  EXPECT_EQ(value, 7.0f);
  // The index counts strided elements from the pointer passed in, so the 7 at v[1] is element 0.
  EXPECT_EQ(index, 0u);

  std::uint64_t diffIndex = 0;
  const std::vector<float> a = {1, 5, 5, 2}, zero(4, 0.0f);
  EXPECT_EQ(DVL::MaxDifference(a.data(), zero.data(), 4, &diffIndex), 5.0f);
  // Here the last of the equal differences wins: 5 stands at 1 and 2, and 2 is reported, the
  // opposite of the functions above.
  EXPECT_EQ(diffIndex, 2u);
}

// The wide extremes against a plain scan: a spike in each position of the vector width and of
// the tail, at every offset and for several strides.
TEST(VectorStatistics, MinMaxFindsEverySpike) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  // Noise between -1 and 1, well inside the spikes of 50 and -50. 400 elements are enough for the
  // farthest access, offset 3 + 78 * 5 = 393.
  std::vector<float> base(400);
  for (float& x : base)
    x = uni(rng);
  for (std::uint64_t stride : {1ull, 2ull, 5ull}) {
    for (std::uint64_t n : {1ull, 2ull, 15ull, 16ull, 31ull, 32ull, 33ull, 64ull, 65ull, 79ull}) {
      for (std::size_t offset = 0; offset < 4; ++offset) {
        for (std::uint64_t spike = 0; spike < n; ++spike) {
          std::vector<float> v = base;
          v[offset + spike * stride] = 50.0f;
          // The low spike mirrors the high one from the other end. For odd n they meet in the
          // middle and the low one replaces the high one; for n = 1 the term +100 keeps the single
          // element at 50.
          v[offset + (n - 1 - spike) * stride] = -50.0f + (n == 1 ? 100.0f : 0.0f);
          // The reference comes from a scan and not from the constants, because at the middle of
          // an odd n no 50 is left and the maximum is one of the noise values. lo and hi start at
          // 0, which must not enter the result: with n = 1 both have to be 50.
          float lo = 0, hi = 0, refLo = v[offset], refHi = v[offset];
          for (std::uint64_t k = 0; k < n; ++k) {
            refLo = std::min(refLo, v[offset + k * stride]);
            refHi = std::max(refHi, v[offset + k * stride]);
          }
          DVL::VectorMinMax(v.data() + offset, n, stride, lo, hi);
          ASSERT_EQ(lo, refLo) << "n=" << n << " stride=" << stride << " spike=" << spike;
          ASSERT_EQ(hi, refHi) << "n=" << n << " stride=" << stride << " spike=" << spike;
        }
      }
    }
  }
}

// Steps through the stretches where a exceeds b, one per call, by passing the next of one call as
// the start of the following one.
TEST(VectorStatistics, LocalMaxDifferencePositionWalksTheViolations) {
  const std::vector<float> a = {0, 2, 3, 0, 0, 5}, b(6, 1.0f);
  std::uint64_t next = 99, position = 99;
  EXPECT_TRUE(DVL::LocalMaxDifferencePosition(a.data(), b.data(), 6, 0, next, position));
  // With b = 1 the first stretch is indices 1 and 2, with excesses 1 and 2, so the peak is at 2.
  EXPECT_EQ(position, 2u);
  // The stretch ends at index 3, which is already known not to exceed, so the search resumes
  // behind it at 4.
  EXPECT_EQ(next, 4u);
  EXPECT_TRUE(DVL::LocalMaxDifferencePosition(a.data(), b.data(), 6, 4, next, position));
  EXPECT_EQ(position, 5u);
  // This stretch reaches the end of the six elements; next is again one behind the end, 6 + 1. A
  // caller must therefore test for start >= count and not for equality with the count.
  EXPECT_EQ(next, 7u);
  // Set to a marker, since a start beyond the end must return false without touching either
  // output.
  next = position = 99;
  EXPECT_FALSE(DVL::LocalMaxDifferencePosition(a.data(), b.data(), 6, 7, next, position));
  EXPECT_EQ(next, 99u);
  EXPECT_EQ(position, 99u);

  // No stretch after start: next passes the end, position says none.
  EXPECT_FALSE(DVL::LocalMaxDifferencePosition(a.data(), b.data(), 5, 3, next, position));
  // A start inside the vector is different: with nothing found, both outputs are written, next as
  // 5 + 1.
  EXPECT_EQ(next, 6u);
  EXPECT_EQ(position, ~std::uint64_t{0});

  // Equal values inside a stretch belong to it; the first largest excess wins.
  const std::vector<float> c = {2, 1, 3, 3, 0}, d = {1, 1, 1, 1, 1};
  EXPECT_TRUE(DVL::LocalMaxDifferencePosition(c.data(), d.data(), 5, 0, next, position));
  // The excesses are 1, 0, 2, 2, -1. The 0 at index 1 does not split the stretch, otherwise the
  // peak would be at 0, and of the two equal peaks the one at 2 is reported.
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(next, 5u);
}

// Feeds 1..4 in two halves and expects the statistics of the whole, which lets a caller process
// data in pieces.
TEST(VectorStatistics, RunningStatisticsMerge) {
  const std::vector<float> first = {1, 2}, second = {3, 4};
  // The 9s are leftovers that a count of 0 must make the function ignore; taken as running values,
  // mx would stay 9.
  float mn = 9, mx = 9, mean = 9, ms = 9;
  std::uint64_t count = 0;
  DVL::VectorStatistics(first.data(), 2, 1, mn, mx, mean, ms, &count);
  DVL::VectorStatistics(second.data(), 2, 1, mn, mx, mean, ms, &count);
  EXPECT_EQ(mn, 1.0f);
  EXPECT_EQ(mx, 4.0f);
  EXPECT_EQ(mean, 2.5f);
  // The last output is the mean square, not its root: (1 + 4 + 9 + 16) / 4 = 7.5. Means merge by
  // count: (1.5 * 2 + 3.5 * 2) / 4 = 2.5.
  EXPECT_EQ(ms, 7.5f);
  EXPECT_EQ(count, 4u);

  // A running count of 0 (or none) starts afresh, even for an empty vector.
  count = 0;
  DVL::VectorStatistics(second.data(), 0, 1, mn, mx, mean, ms, &count);
  EXPECT_EQ(mn, 0.0f);
  EXPECT_EQ(ms, 0.0f);
  EXPECT_EQ(count, 0u);
  float out[4] = {9, 9, 9, 9};
  // The array form has no running count, so the 9s in it are overwritten. Its order is minimum,
  // maximum, mean, mean square.
  DVL::VectorStatistics(second.data(), 2, 1, out);
  EXPECT_EQ(out[0], 3.0f);
  EXPECT_EQ(out[1], 4.0f);
  EXPECT_EQ(out[2], 3.5f);
  EXPECT_EQ(out[3], 12.5f);

  // An empty vector merged into running values changes nothing.
  count = 4;
  mn = 1;
  DVL::VectorStatistics(second.data(), 0, 1, mn, mx, mean, ms, &count);
  EXPECT_EQ(mn, 1.0f);
  EXPECT_EQ(count, 4u);
}

// The record form carries its own count, so successive calls merge without a separate variable. It
// must start out empty, as a new or reset record is.
TEST(VectorStatistics, RecordStddevAndValidity) {
  DVL::StatisticsData_t r;
  EXPECT_EQ(r.count, 0u);
  EXPECT_FALSE(r.valid());
  const std::vector<float> v = {2, 4, 4, 4, 5, 5, 7, 9};
  // The two halves together have mean 5 and squared deviations of 32, so the standard deviation is
  // sqrt(32 / 8) = 2, available after each merge without a further call.
  DVL::VectorStatistics(v.data(), 4, 1, r);
  DVL::VectorStatistics(v.data() + 4, 4, 1, r);
  EXPECT_EQ(r.count, 8u);
  EXPECT_EQ(r.mean, 5.0f);
  EXPECT_FLOAT_EQ(r.stddev, 2.0f);
  EXPECT_TRUE(r.valid());
  DVL::StatisticsData_t copy;
  copy = r;
  EXPECT_EQ(copy.stddev, r.stddev);
  EXPECT_EQ(copy.count, 8u);
  // Spoils the field to show that calc_stddev() works it out again from the rest of the record.
  copy.stddev = -1;
  copy.calc_stddev();
  EXPECT_FLOAT_EQ(copy.stddev, 2.0f);
  copy.reset();
  EXPECT_EQ(copy.max, 0.0f);
  EXPECT_EQ(copy.count, 0u);

  const std::vector<float> constant(5, 0.1f);
  DVL::StatisticsData_t c;
  DVL::VectorStatistics(constant.data(), 5, 1, c);
  // Five elements are counted, yet the record is not valid: equal values without spread do not
  // qualify, so valid() asks for more than a count above 0.
  EXPECT_FALSE(c.valid());
  EXPECT_LE(std::fabs(c.stddev), 1e-3f);  // 0 or a small rounding residue, never NaN
  // A variance formed as a difference of rounded numbers can fall just below 0, and its root would
  // then be NaN.
  EXPECT_FALSE(std::isnan(c.stddev));
}

// A 4 x 5 matrix with row stride 6 (one spare column); the block of width 3 and height 2 starts
// at column 1, row 1.
TEST(VectorStatistics, MatrixBlockStatistics) {
  // Everything outside the block is 100, so a single element read from a wrong row or column would
  // raise the maximum and the sum.
  std::vector<float> m(5 * 6, 100.0f);
  // Row-major with six floats per row: at(1, 1) is m[7], and the block fills m[7..9] and
  // m[13..15].
  auto at = [&](int row, int col) -> float& { return m[row * 6 + col]; };
  const float block[2][3] = {{1, -2, 3}, {4, 5, -6}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      at(1 + r, 1 + c) = block[r][c];
  float mn = 9, mx = 9, sum = 9, mean = 9, rms = 9;
  std::uint32_t count = 9;
  // The arguments after the row count are first column, first row, width and height. The last
  // argument, true, starts afresh, so the 9s and the count of 9 must not enter.
  ASSERT_TRUE(DVL::MatrixElementStats(m.data(), 6, 5, 1, 1, 3, 2, mn, mx, sum, mean, rms, count, true));
  EXPECT_EQ(mn, -6.0f);
  EXPECT_EQ(mx, 5.0f);
  EXPECT_EQ(sum, 5.0f);
  EXPECT_FLOAT_EQ(mean, 5.0f / 6.0f);
  // The squares 1 + 4 + 9 + 16 + 25 + 36 add up to 91, over six elements.
  EXPECT_FLOAT_EQ(rms, std::sqrt(91.0f / 6.0f));
  EXPECT_EQ(count, 6u);

  // Merge a single element (the corner 100).
  ASSERT_TRUE(DVL::MatrixElementStats(m.data(), 6, 5, 0, 0, 1, 1, mn, mx, sum, mean, rms, count, false));
  EXPECT_EQ(mn, -6.0f);
  EXPECT_EQ(mx, 100.0f);
  EXPECT_EQ(sum, 105.0f);
  EXPECT_FLOAT_EQ(mean, 15.0f);
  // The square sum is rebuilt from the running rms and count: 91 + 100² over 7 elements. Sum, rms
  // and count must therefore be passed on unchanged between merging calls.
  EXPECT_FLOAT_EQ(rms, std::sqrt((91.0f + 10000.0f) / 7.0f));
  EXPECT_EQ(count, 7u);

  // A wide block (rows longer than a run of eight) sums the same terms.
  std::vector<float> wide(3 * 20);
  for (std::size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<float>(i % 7) - 3.0f;
  ASSERT_TRUE(DVL::MatrixElementStats(wide.data(), 20, 3, 0, 0, 20, 3, mn, mx, sum, mean, rms, count, true));
  // The elements are whole numbers from -3 to 3, so their sums are exact in any order and the
  // block's sum can be compared with ==, even though it may be added up in groups.
  float refSum = 0, refSq = 0;
  for (float x : wide) {
    refSum += x;
    refSq += x * x;
  }
  EXPECT_EQ(sum, refSum);
  EXPECT_FLOAT_EQ(rms, std::sqrt(refSq / 60.0f));
  EXPECT_EQ(mn, -3.0f);
  EXPECT_EQ(mx, 3.0f);

  // Empty descriptions: false; outputs zeroed only when first.
  struct Empty { std::uint64_t rowStride, rowCount; std::uint32_t width, height; };
  // Each entry has one of the four sizes at 0, so each check for an empty description is tested on
  // its own.
  for (const Empty& e : {Empty{0, 5, 3, 2}, Empty{6, 0, 3, 2}, Empty{6, 5, 0, 2}, Empty{6, 5, 3, 0}}) {
    mn = mx = sum = mean = rms = 9;
    count = 9;
    EXPECT_FALSE(DVL::MatrixElementStats(m.data(), e.rowStride, e.rowCount, 1, 1, e.width, e.height,
                                         mn, mx, sum, mean, rms, count, false));
    EXPECT_EQ(mn, 9.0f);
    // A failed merge leaves the running values whole, so a caller can skip an empty block and go
    // on.
    EXPECT_EQ(count, 9u);
    EXPECT_FALSE(DVL::MatrixElementStats(m.data(), e.rowStride, e.rowCount, 1, 1, e.width, e.height,
                                         mn, mx, sum, mean, rms, count, true));
    EXPECT_EQ(mn, 0.0f);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(sum, 0.0f);
    EXPECT_EQ(mean, 0.0f);
    EXPECT_EQ(rms, 0.0f);
    EXPECT_EQ(count, 0u);
  }
}

// Statistics of levels on a natural logarithmic scale, with the same rules for first, merging and
// empty blocks as MatrixElementStats.
TEST(VectorStatistics, MatrixBlockLogStatistics) {
  // Constant blocks of 2: every term is e^(1) e^-1 = 1, so the mean is 2 and the sum
  // 2 (1 + ln n); merging 4 and 6 elements gives 2 (1 + ln 10).
  std::vector<float> m(4 * 5, 2.0f);
  float logSum = 0, logMean = 0;
  std::uint32_t count = 0;
  ASSERT_TRUE(DVL::MatrixElementLogStats(m.data(), 5, 4, 0, 0, 2, 2, logSum, logMean, count, true));
  EXPECT_NEAR(logMean, 2.0f, 1e-5f);
  EXPECT_NEAR(logSum, 2.0f * (1.0f + std::log(4.0f)), 1e-5f);
  EXPECT_EQ(count, 4u);
  // Columns 2 to 4 of rows 1 and 2, six further elements.
  ASSERT_TRUE(DVL::MatrixElementLogStats(m.data(), 5, 4, 2, 1, 3, 2, logSum, logMean, count, false));
  EXPECT_EQ(count, 10u);
  EXPECT_NEAR(logMean, 2.0f, 1e-5f);
  // The sums merge as exponentials, not by addition: the result is 2 (1 + ln 10) = 6.61, while
  // adding the sums of the two blocks would give 4.77 + 5.58.
  EXPECT_NEAR(logSum, 2.0f * (1.0f + std::log(10.0f)), 1e-4f);

  logSum = logMean = 5;
  count = 5;
  // Width 0 with first set: false is returned, and the 5s are cleared.
  EXPECT_FALSE(DVL::MatrixElementLogStats(m.data(), 5, 4, 0, 0, 0, 2, logSum, logMean, count, true));
  EXPECT_EQ(logSum, 0.0f);
  EXPECT_EQ(logMean, 0.0f);
  EXPECT_EQ(count, 0u);
}

}  // namespace
