// The curve assistant's limits (point by point, by pairs, across grids,
// shrinking and growing to the limit's extent), its two smoothings and the
// value distributions with their class choice and counting rules.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "CurveTestSupport.h"

namespace undravatest {
namespace sigcurvelimitstest {

using A = CSigCurveAssistent;

TEST(SigCurveLimits, PointByPointModes) {
  const CSigCurve limit = CurveOf({2, 2, 2});
  struct Case {
    int mode;
    std::vector<float> expected;
  } cases[] = {
      {0, {1, 2, 2, 9}},  // the fourth point has no limit point
      {2, {2, 2, 3, 9}},
      {3, {2, 2, 2, 9}},
      {4, {1, 2, 3, 9}},
      {7, {1, 2, 2, 9}},  // an unknown mode limits from above here
  };
  for (const Case& c : cases) {
    CSigCurve curve = CurveOf({1, 2, 3, 9});
    A::Begrenzen(&curve, &limit, c.mode);
    EXPECT_EQ(Samples(curve), c.expected) << c.mode;
  }
}

TEST(SigCurveLimits, ByPairs) {
  // A line from (0, 0) to (4, 4) over points at x 0 ... 4.
  CSigCurve curve = CurveOf({9, 9, 9, 9, 9}, 0.0f, 5.0f);
  const CSigPairs line = PairCurveOf({{0, 0}, {4, 4}});
  A::Begrenzen(&curve, &line, 0);
  EXPECT_EQ(Samples(curve), (std::vector<float>{0, 1, 2, 3, 4}));

  // Two pairs on one index: their mean.
  CSigCurve one = CurveOf({9, 9, 9, 9, 9}, 0.0f, 5.0f);
  const CSigPairs close = PairCurveOf({{2.1f, 4}, {2.3f, 6}});
  A::Begrenzen(&one, &close, 0);
  EXPECT_EQ(Samples(one), (std::vector<float>{9, 9, 5, 9, 9}));

  // An extended curve: only its valid part; a segment starting before it.
  CSigCurveExt part = CurveOf<CSigCurveExt>({9, 9, 9, 9, 9}, 0.0f, 5.0f);
  part.SetVIMinMax(2, 3);
  A::Begrenzen(&part, &line, 0);
  EXPECT_EQ(Samples(part), (std::vector<float>{9, 9, 2, 3, 9}));

  // Too few pairs, no overlap, modes that change nothing.
  CSigCurve c = CurveOf({9, 9, 9}, 0.0f, 3.0f);
  const CSigPairs single = PairCurveOf({{0, 0}});
  const CSigPairs beyond = PairCurveOf({{5, 0}, {8, 0}});
  A::Begrenzen(&c, &single, 0);
  A::Begrenzen(&c, &beyond, 0);
  A::Begrenzen(&c, &line, 4);
  A::Begrenzen(&c, &line, 7);
  EXPECT_EQ(Samples(c), (std::vector<float>{9, 9, 9}));
  A::Begrenzen(&c, &line, 2);
  EXPECT_EQ(Samples(c), (std::vector<float>{9, 9, 9}));
  A::Begrenzen(&c, &line, 3);
  EXPECT_EQ(Samples(c), (std::vector<float>{0, 1, 2}));
}

TEST(SigCurveLimits, BesserBegrenzenAcrossGrids) {
  // One grid: exactly the point-by-point limit.
  const CSigCurve limit = CurveOf({2, 5, 2, 5}, 0.0f, 4.0f);
  CSigCurve a = CurveOf({3, 3, 3, 3}, 0.0f, 4.0f), b = a;
  A::BesserBegrenzen(&a, &limit, 0);
  A::Begrenzen(&b, &limit, 0);
  EXPECT_EQ(Samples(a), Samples(b));
  for (float v : Samples(a))
    EXPECT_LE(v, 5.0f);

  // A limit of twice the resolution: each curve point meets the limit point
  // at its x; the last valid point of either is not reached.
  const CSigCurve fine = CurveOf({0, 10, 1, 10, 2, 10, 3, 10}, 0.0f, 4.0f);
  CSigCurve coarse = CurveOf({9, 9, 9, 9}, 0.0f, 4.0f);
  A::BesserBegrenzen(&coarse, &fine, 3);
  EXPECT_EQ(Samples(coarse), (std::vector<float>{0, 1, 2, 9}));

  // A curve that starts later: its first point meets the limit there.
  CSigCurve late = CurveOf({9, 9, 9}, 2.0f, 5.0f);
  const CSigCurve ramp = CurveOf({0, 1, 2, 3, 4, 5}, 0.0f, 6.0f);
  A::BesserBegrenzen(&late, &ramp, 3);
  EXPECT_EQ(Samples(late), (std::vector<float>{2, 3, 9}));

  // Modes other than 0, 2, 3 change nothing; null curves are ignored.
  CSigCurve other = CurveOf({9, 9, 9}, 2.0f, 5.0f);
  A::BesserBegrenzen(&other, &ramp, 4);
  EXPECT_EQ(Samples(other), (std::vector<float>{9, 9, 9}));
  A::BesserBegrenzen(&other, nullptr, 0);
  A::BesserBegrenzen(nullptr, &ramp, 0);
  A::BesserBegrenzen(nullptr, nullptr, 0);
  EXPECT_EQ(Samples(other), (std::vector<float>{9, 9, 9}));
}

TEST(SigCurveLimits, BesserBegrenzenWalksExtendedCurvesFromTheirValidStart) {
  CSigCurveExt curve = CurveOf<CSigCurveExt>({9, 9, 9, 9, 9, 9}, 0.0f, 6.0f);
  curve.SetVIMinMax(2, 5);
  const CSigCurve limit = CurveOf({0, 1, 2, 3, 4, 5, 6, 7}, 1.0f, 9.0f);  // another grid
  A::BesserBegrenzen(&curve, &limit, 3);
  // Curve point 2 (x 2) meets limit point 1 (x 2); point 5 is the last valid one.
  EXPECT_EQ(Samples(curve), (std::vector<float>{9, 9, 1, 2, 3, 9}));
}

TEST(SigCurveLimits, BegrenzenUndSchrumpfen) {
  // The limit covers x 2 ... 6 of a curve over 0 ... 8.
  CSigCurve curve = CurveOf({9, 9, 9, 9, 9, 9, 9, 9}, 0.0f, 8.0f);
  const CSigCurve limit = CurveOf({1, 2, 3, 4}, 2.0f, 6.0f);
  A::BegrenzenUndSchrumpfen(&curve, &limit, 0);
  EXPECT_FLOAT_EQ(curve.XMin(), 2.0f);
  EXPECT_FLOAT_EQ(curve.XMax(), 6.0f);
  EXPECT_EQ(Samples(curve), (std::vector<float>{1, 2, 3, 4}));

  // A limit that starts after the curve's end empties it.
  CSigCurve before = CurveOf({1, 2}, 0.0f, 2.0f);
  const CSigCurve after = CurveOf({1, 2}, 5.0f, 7.0f);
  A::BegrenzenUndSchrumpfen(&before, &after, 0);
  EXPECT_EQ(before.DLen(), 0u);
}

TEST(SigCurveLimits, BegrenzenUndWachsen) {
  const CSigCurve limit = CurveOf({5, 5, 5, 5, 5, 5}, 0.0f, 6.0f);
  // Mode 4: the range grows (to the front as the grid rule of Resize snaps
  // it), the added points stay zero, the overlap unchanged.
  CSigCurve curve = CurveOf({7, 7}, 2.0f, 4.0f);
  A::BegrenzenUndWachsen(&curve, &limit, 4);
  EXPECT_LT(curve.XMin(), 2.0f);
  EXPECT_FLOAT_EQ(curve.XMax(), 6.0f);
  for (size_t i = 0; i < curve.DLen(); ++i) {
    const float x = curve.GetPoint(static_cast<std::int64_t>(i));
    EXPECT_EQ(curve[static_cast<std::int64_t>(i)], x == 2.0f || x == 3.0f ? 7.0f : 0.0f) << x;
  }
  // Mode 3: the added points and the overlap take the limit's values.
  CSigCurve replaced = CurveOf({7, 7}, 2.0f, 4.0f);
  A::BegrenzenUndWachsen(&replaced, &limit, 3);
  EXPECT_FLOAT_EQ(replaced.XMax(), 6.0f);
  EXPECT_EQ(Samples(replaced), std::vector<float>(replaced.DLen(), 5.0f));
}

TEST(SigCurveLimits, BegrenzenUndWachsenGivesTheAddedPointsTheLimitsValues) {
  // A curve on x 3 ... 6 grown to a limit of 2 on x 0 ... 8: the points added
  // in front and at the end take the limit's values whatever the mode; the
  // mode acts on the curve's own points only, and mode 4 changes no value.
  // The front snaps to x 1: Resize rounds the new start's index -2.5 towards
  // zero, so two points are added in front and two at the end.
  const CSigCurve limit = CurveOf({2, 2, 2, 2, 2, 2, 2, 2, 2}, 0.0f, 9.0f);
  struct Case {
    float own;
    int mode;
    std::vector<float> expected;
  } cases[] = {
      {5, 0, {2, 2, 2, 2, 2, 2, 2, 2}},
      {1, 0, {2, 2, 1, 1, 1, 1, 2, 2}},
      {5, 2, {2, 2, 5, 5, 5, 5, 2, 2}},
      {1, 2, {2, 2, 2, 2, 2, 2, 2, 2}},
      {5, 3, {2, 2, 2, 2, 2, 2, 2, 2}},
      {5, 7, {2, 2, 5, 5, 5, 5, 2, 2}},  // an unknown mode leaves the own points
      {5, 4, {0, 0, 5, 5, 5, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    CSigCurve curve = CurveOf({c.own, c.own, c.own, c.own}, 3.0f, 7.0f);
    A::BegrenzenUndWachsen(&curve, &limit, c.mode);
    EXPECT_FLOAT_EQ(curve.XMin(), 1.0f) << c.mode;
    EXPECT_FLOAT_EQ(curve.XMax(), 9.0f) << c.mode;
    EXPECT_EQ(Samples(curve), c.expected) << "own " << c.own << ", mode " << c.mode;
  }
}

TEST(SigCurveLimits, GlaettenByMode) {
  A assistant;
  struct Case {
    int w, mode;
    std::vector<float> in, expected;
  } cases[] = {
      {1, 1, {1, 2, 3}, {1.5f, 2, 2.5f}},
      {1, 0, {1, 5, 2, 0, 3}, {5, 5, 5, 3, 3}},
      {1, 2, {1, 5, 2, 0, 3}, {1, 1, 0, 0, 0}},
      {0, 1, {1, 5, 2}, {1, 5, 2}},  // w < 1 does nothing
  };
  for (const Case& c : cases) {
    CSigCurve curve(c.in.size());
    for (size_t i = 0; i < c.in.size(); ++i)
      curve.SetAt(i, c.in[i]);
    assistant.Glaetten(&curve, c.w, c.mode);
    EXPECT_EQ(Samples(curve), c.expected) << c.w << " " << c.mode;
  }
}

TEST(SigCurveLimits, GlaettenIPBridgesDipsBetweenPeaks) {
  A assistant;
  CSigCurve dip = CurveOf({5, 1, 5}, 0.0f, 3.0f);
  assistant.GlaettenIP(&dip, 3.0f);
  EXPECT_EQ(Samples(dip), (std::vector<float>{5, 5, 5}));
  // An uneven dip: the straight line between the peaks.
  CSigCurve slope = CurveOf({6, 0, 0, 3}, 0.0f, 4.0f);
  assistant.GlaettenIP(&slope, 4.0f);
  EXPECT_EQ(Samples(slope), (std::vector<float>{6, 5, 4, 3}));
  // No higher point on one side: unchanged; a width below 2 points: nothing.
  CSigCurve edge = CurveOf({1, 5, 3}, 0.0f, 3.0f);
  assistant.GlaettenIP(&edge, 3.0f);
  EXPECT_EQ(Samples(edge), (std::vector<float>{1, 5, 3}));
  CSigCurve narrow = CurveOf({5, 1, 5}, 0.0f, 3.0f);
  assistant.GlaettenIP(&narrow, 1.0f);
  EXPECT_EQ(Samples(narrow), (std::vector<float>{5, 1, 5}));
}

TEST(SigCurveLimits, DistributionClassesOfEvenValues) {
  CSigCurve source(50);
  for (size_t i = 0; i < 50; ++i)
    source.SetAt(i, static_cast<float>(i) * 100.0f / 49.0f);
  CSigCurve histogram;
  float min = 0.0f, max = 0.0f, width = 0.0f;
  A::VerteilungVorbereiten(&source, &histogram, min, max, width, false, false);
  EXPECT_FLOAT_EQ(min, 0.0f);
  EXPECT_FLOAT_EQ(max, 100.0f);
  EXPECT_FLOAT_EQ(width, 5.0f);
  EXPECT_EQ(histogram.DLen(), 20u);
  EXPECT_FLOAT_EQ(histogram.XMin(), 0.0f);
  EXPECT_FLOAT_EQ(histogram.XMax(), 100.0f);

  CSigCurve cumulative;
  A::VerteilungBilden(&source, &histogram, &cumulative, false, false);
  const std::vector<float> h = Samples(histogram);
  EXPECT_NEAR(std::accumulate(h.begin(), h.end(), 0.0f), 100.0f, 1e-3f);
  EXPECT_NEAR(cumulative[19], 100.0f, 1e-3f);
  EXPECT_EQ(histogram.YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuPercent));
  EXPECT_EQ(cumulative.YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuPercent));

  // A kept width and range; an unusable range falls back to width 1.
  CSigCurve constant = CurveOf({3, 3, 3});
  float cmin = 0.0f, cmax = 0.0f, cwidth = 0.0f;
  A::VerteilungVorbereiten(&constant, &histogram, cmin, cmax, cwidth, false, false);
  EXPECT_EQ(cwidth, 1.0f);
  // Every value zero with ignoreZero: nothing changes.
  CSigCurve zeros = CurveOf({0, 0});
  float zmin = 1.0f, zmax = 2.0f, zwidth = 0.0f;
  A::VerteilungVorbereiten(&zeros, &histogram, zmin, zmax, zwidth, false, true);
  EXPECT_EQ(zmin, 1.0f);
  EXPECT_EQ(zmax, 2.0f);
  EXPECT_EQ(zwidth, 0.0f);
}

TEST(SigCurveLimits, DistributionStrictCountingAndIgnoredZeros) {
  // Classes 0 ... 4 of width 1.
  CSigCurve histogram;
  const CSigCurve source = CurveOf({-2, 0, 0.2f, 1.2f, 4.5f, 7, 0, 2});
  float min = 0.0f, max = 4.0f, width = 1.0f;
  A::VerteilungVorbereiten(&source, &histogram, min, max, width, true, false);
  ASSERT_EQ(histogram.DLen(), 4u);

  CSigCurve cumulative;
  A::VerteilungBilden(&source, &histogram, &cumulative, true, true);
  // N = 8 with the two zeros; -2 is below, 4.5 and 7 are dropped.
  EXPECT_EQ(Samples(histogram), (std::vector<float>{12.5f, 12.5f, 12.5f, 0}));
  EXPECT_EQ(Samples(cumulative), (std::vector<float>{25, 37.5f, 50, 50}));

  // Not strict: outside values go to the end classes, zeros count.
  A::VerteilungVorbereiten(&source, &histogram, min, max, width, true, false);
  A::VerteilungBilden(&source, &histogram, nullptr, false, false);
  EXPECT_EQ(Samples(histogram), (std::vector<float>{12.5f * 4, 12.5f, 12.5f, 12.5f * 2}));
}

}  // namespace sigcurvelimitstest
}  // namespace undravatest
