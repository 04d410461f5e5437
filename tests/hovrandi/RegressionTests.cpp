#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "hovrandi/hovrandi.h"

#include "FloatValues.h"

namespace {

using hovrandi_test::kNaN;
const float kInf = std::numeric_limits<float>::infinity();

TEST(Quantile, SmallCases) {
  struct Case {
    std::vector<float> data;
    float q;
    float expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 0.5f, 2.5f},
      {{1, 2, 3, 4, 5}, 0.5f, 3.0f},
      {{5, 3, 1, 4, 2}, 0.0f, 1.0f},                   // smallest
      {{4, 1, 3, 2}, 0.0f, 1.0f},                      // k = 0 with even n: no mean
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.0f, 9.5f},   // k limited to n-1, mean of the two largest
      {{3, 1, 2}, 1.0f, 3.0f},
      {{3, 1, 2}, 2.0f, 3.0f},                         // beyond n
      {{3, 1, 2}, -0.2f, 1.0f},                        // product -0.6 truncates to 0
      {{3, 1, 2}, -0.5f, 3.0f},                        // product -1.5: as unsigned, the largest
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.25f, 2.5f},  // k = 2
      {{7}, 0.9f, 7.0f},
      {{2, 2, 2, 2}, 0.5f, 2.0f},                      // constant
  };
  for (const Case& c : cases) {
    std::vector<float> data = c.data;
    EXPECT_EQ(numeric::quantile(data.data(), static_cast<std::uint32_t>(data.size()), c.q), c.expected)
        << "q " << c.q << " n " << data.size();
    EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));
  }
}

TEST(Quantile, SpreadOfATrackInterval) {
  std::vector<float> data = {9, 1, 8, 2, 7, 3, 6, 4, 5, 0};
  const float low = numeric::quantile(data.data(), 10, 0.1f);   // k = 1
  const float high = numeric::quantile(data.data(), 10, 0.9f);  // k = 9
  EXPECT_EQ(low, 0.5f);
  EXPECT_EQ(high, 8.5f);
}

TEST(Quantile, EmptyAndNaNInputs) {
  EXPECT_TRUE(std::isnan(numeric::quantile(nullptr, 0, 0.5f)));

  std::vector<float> allNaN(7, kNaN);
  EXPECT_TRUE(std::isnan(numeric::quantile(allNaN.data(), 7, 0.5f)));

  // NaN values sort behind all numbers.
  std::vector<float> mixed = {kNaN, 3, kNaN, 1, 2};
  EXPECT_EQ(numeric::quantile(mixed.data(), 5, 0.0f), 1.0f);
  EXPECT_EQ(mixed[0], 1.0f);
  EXPECT_EQ(mixed[2], 3.0f);
  EXPECT_TRUE(std::isnan(mixed[3]) && std::isnan(mixed[4]));
}

TEST(Round, SignificantDigits) {
  struct Case {
    float x;
    int digits;
    float expected;
  };
  const Case cases[] = {
      {1234.5678f, 3, 1230.0f}, {0.012345f, 2, 0.012f}, {-2.5f, 1, -3.0f}, {2.5f, 1, 3.0f},
      {0.0f, 3, 0.0f},          {100.0f, 3, 100.0f},    {99.0f, 1, 100.0f}, {0.5f, 1, 0.5f},
      {-0.00046f, 1, -0.0005f}, {7.0f, 0, 10.0f},       {1234.0f, -1, 0.0f},
      // the scaled value leaves the 32-bit range: rounded all the same
      {5.0f, 12, 5.0f},         {123456.0f, 15, 123456.0f}, {1e-30f, 12, 1e-30f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(numeric::round(c.x, c.digits), c.expected) << c.x << " to " << c.digits;
  EXPECT_EQ(numeric::round(kInf, 3), kInf);
  EXPECT_TRUE(std::isnan(numeric::round(kNaN, 3)));
}

TEST(ToDecibel, LevelsAndFloor) {
  struct Case {
    double value, reference;
    float floor, expected;
  };
  const Case cases[] = {
      {10, 1, -100, 20},  {0, 1, -100, -100},     {1, 0, -100, -100}, {-5, 1, -100, -100},
      {1e-3, 1, -100, -60}, {1e-10, 1, -100, -100}, {2, 20, -100, -20}, {-4, -0.4, -100, 20},
      {0, 1, -INFINITY, -FLT_MAX},  // no level below the lowest finite float
      {0, 0, -7, -7},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(numeric::todB(c.value, c.reference, c.floor), c.expected)
        << c.value << " / " << c.reference;
  EXPECT_EQ(numeric::todB(std::nan(""), 1, -100), -100.0f);
  EXPECT_EQ(numeric::todB(1, std::nan(""), -100), -100.0f);
}

TEST(VarianceAndStddev, FromMeanAndMeanSquare) {
  const float mean[] = {2, 1, 0, 3, 1};
  const float meanSquare[] = {3, 5, 4, 9, kNaN};
  float var[5], sd[5];
  numeric::variance(var, mean, meanSquare, 5, 0.25f);
  numeric::stddev(sd, mean, meanSquare, 5, 0.25f);
  const float expectedVar[] = {-0.25f, 1.0f, 1.0f, 0.0f};
  const float expectedSd[] = {0.0f, 1.0f, 1.0f, 0.0f, 0.0f};  // negative and NaN give 0
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(var[i], expectedVar[i]) << i;
  EXPECT_TRUE(std::isnan(var[4]));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(sd[i], expectedSd[i]) << i;
}

TEST(VarianceAndStddev, ResultMayOverwriteAnInput) {
  float mean[] = {1, 2, 3};
  const float meanSquare[] = {5, 8, 13};
  numeric::stddev(mean, mean, meanSquare, 3, 1.0f);
  EXPECT_EQ(mean[0], 2.0f);
  EXPECT_EQ(mean[1], 2.0f);
  EXPECT_EQ(mean[2], 2.0f);

  const float m[] = {1, 2};
  float ms[] = {5, 8};
  numeric::variance(ms, m, ms, 2, 2.0f);
  EXPECT_EQ(ms[0], 8.0f);
  EXPECT_EQ(ms[1], 8.0f);

  float untouched = 42.0f;
  numeric::stddev(&untouched, m, ms, 0, 1.0f);
  EXPECT_EQ(untouched, 42.0f);
}

std::valarray<float> Points(const std::vector<float>& xs, float offset, float slope) {
  std::valarray<float> v(2 * xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    v[2 * i] = xs[i];
    v[2 * i + 1] = offset + slope * xs[i];
  }
  return v;
}

TEST(LinearRegression, ExactLinesGiveExactSlopeAndOffset) {
  struct Case {
    std::vector<float> xs;
    float offset, slope;
  };
  const Case cases[] = {
      {{0, 1, 2}, 1, 2},
      {{-2, 0, 1, 3, 8}, -3, 0.5f},
      {{1, 2, 3, 4}, 0, -4},
      {{0.5f, 1.5f, 4}, 10, 0},
      {{-1, 1}, 2.25f, 0.75f},
  };
  for (const Case& c : cases) {
    const std::valarray<float> v = Points(c.xs, c.offset, c.slope);
    const std::pair<float, float> fit = linreg(v);
    EXPECT_EQ(fit.first, c.offset);
    EXPECT_EQ(fit.second, c.slope);
    EXPECT_EQ(linreg_offset(v, c.slope), c.offset);
    EXPECT_EQ(linreg_slope(v, c.offset), c.slope);
  }
}

TEST(LinearRegression, LeastSquaresOfScatteredPoints) {
  // (0,0), (1,1), (2,1), (3,2): slope 0.6, offset 0.1
  const std::valarray<float> v = {0, 0, 1, 1, 2, 1, 3, 2};
  const std::pair<float, float> fit = linreg(v);
  EXPECT_FLOAT_EQ(fit.first, 0.1f);
  EXPECT_FLOAT_EQ(fit.second, 0.6f);
  // through the origin: Σxy / Σx² = 9 / 14
  EXPECT_FLOAT_EQ(linreg_slope(v, 0), 9.0f / 14.0f);
  EXPECT_FLOAT_EQ(linreg_offset(v, 0), 1.0f);
}

TEST(LinearRegression, RejectsEmptyAndOddInput) {
  const std::valarray<float> empty;
  const std::valarray<float> odd = {1, 2, 3};
  auto message = [](auto call) {
    try {
      call();
    } catch (const std::range_error& e) {
      return std::string(e.what());
    }
    return std::string("no exception");
  };
  EXPECT_EQ(message([&] { linreg(empty); }), "Called with empty vector");
  EXPECT_EQ(message([&] { linreg_offset(empty, 1); }), "Called with empty vector");
  EXPECT_EQ(message([&] { linreg_slope(empty, 1); }), "Called with empty vector");
  EXPECT_EQ(message([&] { linreg(odd); }), "Number of floats not even");
  EXPECT_EQ(message([&] { linreg_offset(odd, 1); }), "Number of floats not even");
  EXPECT_EQ(message([&] { linreg_slope(odd, 1); }), "Number of floats not even");
}

TEST(LinearRegression, DegenerateDataGivesANonFiniteSlope) {
  const std::valarray<float> sameX = {2, 1, 2, 3, 2, 5};
  EXPECT_FALSE(std::isfinite(linreg(sameX).second));
  const std::valarray<float> zeroX = {0, 1, 0, 3};
  EXPECT_FALSE(std::isfinite(linreg_slope(zeroX, 0)));
  const std::valarray<float> onePoint = {4, 7};
  EXPECT_FALSE(std::isfinite(linreg(onePoint).second));
}

}  // namespace
