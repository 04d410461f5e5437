/*
 * Checks a fraction of two ints that also caches its value as a double. The cache explains much of
 * the style here: a ratio made from a double keeps that double until the numerator or denominator
 * is touched, and the non-constant accessors count as touching even when they only read. Tests
 * that look at the parts and then at the value therefore use constant objects or std::as_const.
 * The remaining tests cover classification, unreduced arithmetic, assignment and the overflow
 * check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "hovrandi/hovrandi.h"

using numeric::CRatio;

namespace numeric {
// Reaches the private overflow check.
struct CRatioTestAccess {
  // Since overflow is private, CRatio has to grant access to this struct by its name and
  // namespace; renaming or moving it breaks the build.
  static bool Overflow(const CRatio& a, const CRatio& b, bool cross) { return a.overflow(b, cross); }
};
}  // namespace numeric

namespace {

struct Approximation {
  double y;
  int num;
  int den;
};

// Numerator and denominator both stop at 127. So 100.5 becomes 101/1, as 201/2 is out of range,
// 1000 is held at 127/1, and 0.001 becomes 1/127 instead of zero. Infinities keep their sign in
// the numerator over a zero denominator.
TEST(Ratio, ApproximatesDoublesByFractionsUpTo127) {
  const double inf = std::numeric_limits<double>::infinity();
  const Approximation cases[] = {
      {2.5, 5, 2},       {0.1, 1, 10},       {1.0, 1, 1},        {-1.0, -1, 1},
      {-2.5, -5, 2},     {0.0, 0, 1},        {1000.0, 127, 1},   {-1000.0, -127, 1},
      {127.0, 127, 1},   {0.001, 1, 127},    {-0.001, -1, 127},  {1.0 / 127, 1, 127},
      {0.75, 3, 4},      {1.0 / 3, 1, 3},    {0.3, 3, 10},       {1.5, 3, 2},
      {std::numbers::pi, 22, 7},     {0.70710678, 70, 99}, {12.34, 37, 3},   {100.5, 101, 1},
      {0.0123, 1, 81},   {inf, 1, 0},        {-inf, -1, 0},
  };
  for (const Approximation& c : cases) {
    const CRatio r(c.y);
    EXPECT_EQ(r.num(), c.num) << c.y;
    EXPECT_EQ(r.den(), c.den) << c.y;
    EXPECT_EQ(r.r(), c.y) << c.y;  // the cached value is the double itself
  }
}

TEST(Ratio, CachedValueStaysUntilNumeratorOrDenominatorIsTouched) {
  // Stored as 127/1, yet the value reads 1000 until the fraction is touched.
  CRatio r(1000.0);
  EXPECT_EQ(r.r(), 1000.0);
  EXPECT_EQ(r.r(), 1000.0);
  r.num();  // the writing accessor marks the value stale even without a change
  EXPECT_EQ(r.r(), 127.0);

  CRatio s(0.1);
  // 0.1 is held as 1/10, so the new denominator makes it 1/20.
  s.den() = 20;
  EXPECT_EQ(s.r(), 0.05);
}

// Classification looks at the fraction and not at the cached value: 0/1 counts as zero and not as
// NaN, although r() returns NaN. Writing the same 0 again drops the cached NaN, and 0/1 then
// yields 0.
TEST(Ratio, NaNGivesZeroOverOneWithNaNValue) {
  CRatio r(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(std::as_const(r).num(), 0);  // the non-constant accessors would mark it stale
  EXPECT_EQ(std::as_const(r).den(), 1);
  EXPECT_FALSE(r.is_nan());
  EXPECT_TRUE(r.is_zero());
  EXPECT_TRUE(std::isnan(r.r()));
  r.num() = 0;
  EXPECT_EQ(r.r(), 0.0);
}

TEST(Ratio, ConstructorsAndClassification) {
  const CRatio def;
  EXPECT_EQ(def.num(), 0);
  EXPECT_EQ(def.den(), 1);
  EXPECT_EQ(def.r(), 0.0);

  struct Case {
    int num, den;
    bool finite, inf, nan, zero;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {2, 4, true, false, false, false, 0.5},   // never reduced
      {1, -2, true, false, false, false, -0.5}, // the sign stays where it was put
      {0, 5, true, false, false, true, 0.0},
      {3, 0, false, true, false, false, inf},
      {-3, 0, false, true, false, false, -inf},
      {0, 0, false, false, true, false, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    const CRatio r(c.num, c.den);
    EXPECT_EQ(r.num(), c.num);
    EXPECT_EQ(r.den(), c.den);
    EXPECT_EQ(r.is_finite(), c.finite) << c.num << "/" << c.den;
    EXPECT_EQ(r.is_inf(), c.inf) << c.num << "/" << c.den;
    EXPECT_EQ(r.is_nan(), c.nan) << c.num << "/" << c.den;
    EXPECT_EQ(r.is_zero(), c.zero) << c.num << "/" << c.den;
    // NaN compares unequal to itself, so that row needs its own check.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(r.r()));
    else
      EXPECT_EQ(r.r(), c.value);
  }
}

TEST(Ratio, ArithmeticKeepsFractionsUnreduced) {
  const CRatio half(1, 2), two(2, 1), third(1, 3), zero(0, 1);
  struct Case {
    CRatio result;
    int num, den;
  };
  // The parts follow the schoolbook rules without cancelling: 1/2 * 2/1 stays 2/2, 1/2 + 1/3 is (3
  // + 2)/6, and dividing by 0/1 gives 1/0, an infinity.
  const Case cases[] = {
      {half * two, 2, 2},  {half / two, 1, 4},   {half / zero, 1, 0},
      {half + third, 5, 6}, {half - third, 1, 6}, {third - half, -1, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.num(), c.num);
    EXPECT_EQ(c.result.den(), c.den);
  }
  EXPECT_EQ((half * two).r(), 1.0);
  EXPECT_TRUE((half / zero).is_inf());
  EXPECT_DOUBLE_EQ((half + third).r(), 5.0 / 6.0);
}

TEST(Ratio, CompoundOperatorsRecomputeTheValue) {
  CRatio r(1, 2);
  EXPECT_EQ(r.r(), 0.5);
  r *= CRatio(3, 1);
  // A non-constant num() would mark the value stale and force a new calculation, hiding an
  // operator that forgot to do so itself.
  EXPECT_EQ(std::as_const(r).num(), 3);
  EXPECT_EQ(std::as_const(r).den(), 2);
  EXPECT_EQ(r.r(), 1.5);
  // 3/2 divided by 3/4 is 12/6, again not reduced.
  r /= CRatio(3, 4);
  EXPECT_EQ(std::as_const(r).num(), 12);
  EXPECT_EQ(std::as_const(r).den(), 6);
  EXPECT_EQ(r.r(), 2.0);
  r += CRatio(1, 2);
  EXPECT_EQ(r.r(), 2.5);
  r -= CRatio(5, 2);
  EXPECT_TRUE(r.is_zero());
  EXPECT_EQ(r.r(), 0.0);
}

TEST(Ratio, AssignmentFromPairAndCopies) {
  CRatio r(2.5);
  r = std::pair<int, int>(3, 4);
  EXPECT_EQ(std::as_const(r).num(), 3);
  EXPECT_EQ(std::as_const(r).den(), 4);
  EXPECT_EQ(r.r(), 0.75);
  const std::pair<int, int> p(-7, 2);
  r = p;
  EXPECT_EQ(r.r(), -3.5);

  const CRatio cached(1000.0);
  CRatio copy(3, 1);
  copy = cached;  // copies the cached value too
  EXPECT_EQ(std::as_const(copy).num(), 127);
  // Recomputing 127/1 would give 127, so 1000 proves that the cache was copied. Reading num()
  // above without as_const would have spoiled this check.
  EXPECT_EQ(copy.r(), 1000.0);
}

// The check adds the floor(log2) of two factors and reports an overflow from a sum of 30 on. 32767
// and 65535 give 14 + 15 = 29 and pass; 32768 and 65535 give 15 + 15 = 30 and are reported. Signs
// don't matter, only magnitudes. Without cross it pairs numerator with numerator and denominator
// with denominator; with cross, each numerator with the other's denominator.
TEST(Ratio, OverflowCheckCountsSignificantBits) {
  struct Case {
    CRatio a, b;
    bool cross, overflows;
  };
  const Case cases[] = {
      {CRatio(65536, 1), CRatio(65536, 1), false, true},
      {CRatio(32767, 1), CRatio(65535, 1), false, false},
      {CRatio(32768, 1), CRatio(65535, 1), false, true},  // fits in 31 bits, still reported
      {CRatio(1, 65536), CRatio(1, 65536), false, true},  // denominators
      {CRatio(1, 65536), CRatio(65536, 1), false, false},
      {CRatio(1, 65536), CRatio(65536, 1), true, true},   // den x num of operator/
      {CRatio(65536, 1), CRatio(1, 65536), true, true},   // num x den of operator/
      {CRatio(65536, 1), CRatio(65536, 1), true, false},
      {CRatio(0, 1), CRatio(INT_MAX, 1), false, false},   // floor(log2 0) counts as -1
      {CRatio(INT_MIN, 1), CRatio(1, 1), false, true},
      {CRatio(-32768, 1), CRatio(-65535, 1), false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numeric::CRatioTestAccess::Overflow(c.a, c.b, c.cross), c.overflows)
        << c.a.num() << "/" << c.a.den() << " with " << c.b.num() << "/" << c.b.den() << " cross "
        << c.cross;
}

}  // namespace
