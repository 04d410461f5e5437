// The autoscaler's round steps and widened ranges, in single precision, and
// the ranges it must leave alone.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <limits>

#include <zandrel/zandrel.h>

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(AutoscalerTest, NormalSteps) {
  const struct {
    float a, b, expected;
  } cases[] = {
      {0, 10, 2}, {0, 100, 20}, {0, 0.3f, 0.05f}, {10, 0, 2}, {0, 49, 5}, {0, 5, 1}, {-3, 4, 1}, {0, 1e6f, 2e5f},
  };
  for (const auto& c : cases) {
    float step = -1;
    CGAutoscaler::SetScaling(c.a, c.b, step);
    EXPECT_FLOAT_EQ(step, c.expected) << c.a << " " << c.b;
  }
}

TEST(AutoscalerTest, FinerSteps) {
  const struct {
    float a, b, expected;
  } cases[] = {{0, 60, 8}, {0, 12, 1.5f}, {0, 9, 1}, {0, 40, 5}, {0, 25, 3}, {0, 16, 2}, {0, 600, 80}};
  for (const auto& c : cases) {
    float step = -1;
    CGAutoscaler::SetFinerScaling(c.a, c.b, step);
    EXPECT_FLOAT_EQ(step, c.expected) << c.a << " " << c.b;
  }
}

// An empty range and one that is not finite keep the caller's step: the
// decade loops would never end on them.
TEST(AutoscalerTest, EmptyAndNonFiniteRangesKeepTheStep) {
  const struct {
    float a, b;
  } cases[] = {{7, 7}, {0, kInfinity}, {-kInfinity, 0}, {kNaN, 1}, {-3e38f, 3e38f}};
  for (const auto& c : cases) {
    float step = 0.25f;
    CGAutoscaler::SetScaling(c.a, c.b, step);
    EXPECT_EQ(step, 0.25f);
    CGAutoscaler::SetFinerScaling(c.a, c.b, step);
    EXPECT_EQ(step, 0.25f);
  }
}

TEST(AutoscalerTest, AreasEndOnWholeSteps) {
  const struct {
    float a, b, step, lo, hi;
  } cases[] = {
      {-1, 4, 0.5f, -1.5f, 4.5f}, {4, -1, 0.5f, -1.5f, 4.5f}, {-3, -1, 1, -4, -1}, {0, 4, 0.5f, 0, 4.5f},
      {2, 2, 1, 2, 3},
  };
  for (const auto& c : cases) {
    float lo = 99;
    float hi = 99;
    CGAutoscaler::SetArea(c.a, c.b, c.step, lo, hi);
    EXPECT_FLOAT_EQ(lo, c.lo) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(hi, c.hi) << c.a << " " << c.b;
  }
}

// A quotient beyond 32 bits is clamped instead of overflowing; a step or
// range that is not finite leaves the range as it was.
TEST(AutoscalerTest, AreaQuotientsStayWithin32Bits) {
  float lo = 0;
  float hi = 0;
  CGAutoscaler::SetArea(-1e30f, 1e30f, 1, lo, hi);
  EXPECT_FLOAT_EQ(lo, -2147483648.0f - 1);
  EXPECT_FLOAT_EQ(hi, 2147483647.0f + 1);
  lo = 5;
  hi = 6;
  CGAutoscaler::SetArea(0, kInfinity, 1, lo, hi);
  CGAutoscaler::SetArea(0, 1, kNaN, lo, hi);
  CGAutoscaler::SetArea(0, 1, 0, lo, hi);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 6);
}

TEST(AutoscalerTest, AreaAndScalingTogether) {
  float step = 2;
  float lo = 0;
  float hi = 10;
  CGAutoscaler::SetAreaAndScaling(0, 4, step, lo, hi);
  EXPECT_FLOAT_EQ(step, 0.5f);
  EXPECT_FLOAT_EQ(lo, 0);
  EXPECT_FLOAT_EQ(hi, 4.5f);
  CGAutoscaler::SetFinerAreaAndScaling(0, 60, step, lo, hi);
  EXPECT_FLOAT_EQ(step, 8);
  EXPECT_FLOAT_EQ(lo, 0);
  EXPECT_FLOAT_EQ(hi, 64);
}

TEST(AutoscalerTest, DividedIntervals) {
  const struct {
    float lo, hi;
    unsigned long long n;
    float step, newLo, newHi;
  } cases[] = {
      {0, 10, 4, 3, 0, 12},
      {0, 1, 10, 0.1f, 0, 1},
      {5, 5, 3, 1, 5, 5},
      {0, 10, 0, 1, 0, 10},
      {3, 1, 2, 1, 3, 1},
      {-7, 13, 5, 4, -8, 12},
  };
  for (const auto& c : cases) {
    float lo = c.lo;
    float hi = c.hi;
    EXPECT_FLOAT_EQ(CGAutoscaler::DivideInterval(lo, hi, c.n), c.step) << c.lo << " " << c.hi << " " << c.n;
    EXPECT_FLOAT_EQ(lo, c.newLo);
    EXPECT_FLOAT_EQ(hi, c.newHi);
  }
}

TEST(AutoscalerTest, AnInfiniteSpanIsNotDivided) {
  const struct {
    float lo, hi;
  } cases[] = {{0, kInfinity}, {-kInfinity, kInfinity}, {kNaN, 1}, {-3e38f, 3e38f}};
  for (const auto& c : cases) {
    float lo = c.lo;
    float hi = c.hi;
    EXPECT_EQ(CGAutoscaler::DivideInterval(lo, hi, 7), 1.0f);
    EXPECT_TRUE(lo == c.lo || (lo != lo && c.lo != c.lo));
    EXPECT_EQ(hi, c.hi);
  }
}

}  // namespace
