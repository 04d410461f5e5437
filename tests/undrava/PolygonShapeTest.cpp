// Polygon shape analysis: straightest points and shortest segments with
// their selections, thinning, straight runs, tidying, bounding by another
// polygon and the smallest step.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {

namespace {

using Points = std::vector<std::pair<float, float>>;
using Entry = CVisDataPolygon::Entry;

CVisDataPolygon FromPoints(const Points& points, std::int32_t order = 0) {
  CVisDataPolygon p;
  for (const auto& xy : points)
    p.AddPoint(xy.first, xy.second);
  p.PolygonCompleted(order);
  return p;
}

// Puts the value before the index, so a whole selection compares in one expectation. The array
// must hold at least n entries.
std::vector<std::pair<float, std::uint32_t>> AsPairs(const Entry* e, std::uint32_t n) {
  std::vector<std::pair<float, std::uint32_t>> out;
  for (std::uint32_t i = 0; i < n; ++i)
    out.emplace_back(e[i].value, e[i].index);
  return out;
}

const float kSqrt2 = std::sqrt(2.0f);
const float kSqrt5 = std::sqrt(5.0f);

}  // namespace

TEST(PolygonShape, BestStraightLineAndNearestNeighbour) {
  float value = -1.0f;
  // The deviation of an inner point is the length of its two segments less the distance between
  // its neighbours. Points 1 and 2 tie here at 1 + sqrt2 - sqrt5, about 0.178, and the first one
  // wins.
  const CVisDataPolygon step = FromPoints({{0, 0}, {1, 0}, {2, 1}, {3, 1}});
  EXPECT_EQ(step.BestStraightLine(&value), 1u);
  EXPECT_FLOAT_EQ(value, 1.0f + kSqrt2 - kSqrt5);
  // The index returned is that of the segment's first point.
  EXPECT_EQ(step.NearestNeighbour(&value), 0u);
  EXPECT_EQ(value, 1.0f);

  const CVisDataPolygon peak = FromPoints({{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}});
  // Point 3 lies between 2 and 4 on one line: 1 + 1 - 2 = 0.
  EXPECT_EQ(peak.BestStraightLine(&value), 3u);
  EXPECT_EQ(value, 0.0f);

  const CVisDataPolygon diagonal = FromPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(diagonal.BestStraightLine(&value), 1u) << "a later equal deviation does not win";
  EXPECT_EQ(diagonal.NearestNeighbour(&value), 0u);
  // The value is the squared length, 1 + 1 = 2, not sqrt2.
  EXPECT_FLOAT_EQ(value, 2.0f);

  const CVisDataPolygon shortLast = FromPoints({{0, 0}, {2, 0}, {4, 0}, {4.5f, 0}});
  // The squared lengths are 4, 4 and 0.25, so the last segment wins. A null pointer is allowed
  // when only the index is wanted.
  EXPECT_EQ(shortLast.NearestNeighbour(nullptr), 2u);
  EXPECT_EQ(shortLast.BestStraightLine(nullptr), 1u);

  // Three points: the middle one, no deviation computed; fewer: 0.
  value = -1.0f;
  // The true deviation would be 2 sqrt26 - 2, about 8.2; the 0 shows that it is not computed, and
  // that the -1 is still overwritten.
  EXPECT_EQ(FromPoints({{0, 0}, {1, 5}, {2, 0}}).BestStraightLine(&value), 1u);
  EXPECT_EQ(value, 0.0f);
  value = -1.0f;
  EXPECT_EQ(FromPoints({{0, 0}, {1, 5}}).BestStraightLine(&value), 0u);
  EXPECT_EQ(value, 0.0f);
  value = -1.0f;
  // Two points do have a segment, of squared length 26, but the search needs at least three points
  // and reports 0.
  EXPECT_EQ(FromPoints({{0, 0}, {1, 5}}).NearestNeighbour(&value), 0u);
  EXPECT_EQ(value, 0.0f);
}

TEST(PolygonShape, SelectionsKeepTheSmallestValuesAscending) {
  // Deviations of points 1, 2, 3: 2 sqrt2 - 2, sqrt2 + 1 - sqrt5, 0.
  const CVisDataPolygon peak = FromPoints({{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}});
  const float d1 = 2 * kSqrt2 - 2, d2 = kSqrt2 + 1 - kSqrt5;
  Entry two[2];
  // The return value counts writes into the selection, not entries: points 1 and 2 fill it, then
  // point 3 with 0 pushes out the larger d1. It can therefore exceed the array's size.
  EXPECT_EQ(peak.BestStraightLines(two, 2), 3u) << "two filled and one replacement";
  ASSERT_EQ(two[0].index, 3u);
  EXPECT_EQ(two[0].value, 0.0f);
  EXPECT_EQ(two[1].index, 2u);
  EXPECT_NEAR(two[1].value, d2, 1e-6f);

  // More entries than values: the cleared ones come first.
  Entry five[5];
  // The 9s prove that the call clears the entries it does not fill.
  for (Entry& e : five)
    e = Entry{9.0f, 9};
  EXPECT_EQ(peak.BestStraightLines(five, 5), 3u);
  EXPECT_EQ(five[0].value, 0.0f);
  // Only inner points have a deviation, so index 0 marks an unused entry here, while entry 2 is a
  // real 0 at point 3. For nearest neighbours index 0 is a genuine segment.
  EXPECT_EQ(five[0].index, 0u);
  EXPECT_EQ(five[1].index, 0u);
  EXPECT_EQ(five[2].index, 3u);
  EXPECT_EQ(five[3].index, 2u);
  EXPECT_EQ(five[4].index, 1u);
  EXPECT_NEAR(five[4].value, d1, 1e-6f);

  // Squared segment lengths 4, 1, 9, 0.25, 16: the three shortest.
  const CVisDataPolygon segments = FromPoints({{0, 0}, {2, 0}, {3, 0}, {6, 0}, {6.5f, 0}, {10.5f, 0}});
  Entry three[3];
  EXPECT_EQ(segments.NearestNeighbours(three, 3), 4u) << "three filled, then 0.25 replaced the 9";
  EXPECT_EQ(AsPairs(three, 3), (std::vector<std::pair<float, std::uint32_t>>{{0.25f, 3}, {1.0f, 1}, {4.0f, 0}}));

  for (Entry& e : three)
    e = Entry{9.0f, 9};
  // Unlike the single search, which answers 1 for three points, the selection finds nothing below
  // four, yet still clears the array.
  EXPECT_EQ(FromPoints({{0, 0}, {1, 1}, {2, 2}}).BestStraightLines(three, 3), 0u) << "fewer than four points";
  EXPECT_EQ(AsPairs(three, 3), (std::vector<std::pair<float, std::uint32_t>>(3, {0.0f, 0})));
  for (Entry& e : three)
    e = Entry{9.0f, 9};
  EXPECT_EQ(FromPoints({{0, 0}, {1, 1}}).NearestNeighbours(three, 3), 0u) << "fewer than three points";
  EXPECT_EQ(AsPairs(three, 3), (std::vector<std::pair<float, std::uint32_t>>(3, {0.0f, 0})));
  EXPECT_EQ(segments.NearestNeighbours(nullptr, 0), 0u);
}

TEST(PolygonShape, StepSizeIsTheSmallestRoundedStep) {
  // Steps are taken in x: 0.123456 and 0.176544. The smaller, rounded to three decimals, is 0.123.
  EXPECT_FLOAT_EQ(FromPoints({{0, 1}, {0.123456f, 2}, {0.3f, 3}}).StepSize(3), 0.123f);
  EXPECT_FLOAT_EQ(FromPoints({{5, 1}, {3, 2}, {2.5f, 3}}).StepSize(2), 0.5f) << "steps are magnitudes";
  EXPECT_EQ(FromPoints({{0.5f, 1}}).StepSize(3), 0.0f);
  EXPECT_EQ(CVisDataPolygon().StepSize(3), 0.0f);
}

TEST(PolygonShape, TidyMergesPointsCloseInX) {
  CVisDataPolygon p = FromPoints({{0, 1}, {0.2f, 3}, {1, 5}, {3, 7}}, 1);
  // 0 and 0.2 lie within 0.5: the first x stays and y becomes the mean (1 + 3) / 2 = 2. The y
  // range follows, and a second call finds nothing to merge.
  EXPECT_TRUE(p.PolygonTidy(0.5f, 1));
  EXPECT_EQ(PointsOf(p), (Points{{0, 2}, {1, 5}, {3, 7}}));
  EXPECT_EQ(p.YRange(), Range(2.0f, 7.0f));
  EXPECT_FALSE(p.PolygonTidy(0.5f, 1));

  // A run of close points merges pairwise into the first; order 2 sorts down.
  CVisDataPolygon run = FromPoints({{0, 8}, {0.1f, 4}, {0.2f, 0}, {5, 1}}, 1);
  // Merging in turn gives (8 + 4) / 2 = 6, then (6 + 0) / 2 = 3, not the mean 4 of all three;
  // later points weigh more.
  EXPECT_TRUE(run.PolygonTidy(0.25f, 2));
  EXPECT_EQ(PointsOf(run), (Points{{5, 1}, {0, 3}}));
  EXPECT_EQ(run.XRange(), Range(0.0f, 5.0f));

  // The tolerance is at least 0.0001 of the x range's width.
  CVisDataPolygon wide = FromPoints({{0, 0}, {5, 2}, {100000, 4}}, 1);
  // The given 0 is raised to 0.0001 * 100000 = 10, so the point at x = 5 merges into the first.
  EXPECT_TRUE(wide.PolygonTidy(0.0f, 0));
  EXPECT_EQ(PointsOf(wide), (Points{{0, 1}, {100000, 4}}));

  CVisDataPolygon single = FromPoints({{1, 1}});
  EXPECT_FALSE(single.PolygonTidy(1.0f, 1));
}

TEST(PolygonShape, ReduceComplexityMergesShortSegmentsToTheirMidpoints) {
  Points points;
  for (int i = 0; i < 42; ++i)
    points.emplace_back(static_cast<float>(i), static_cast<float>(i % 3));
  CVisDataPolygon p42 = FromPoints(points);
  EXPECT_FALSE(p42.ReduceComplexity(10, 1)) << "fewer than 43 points";
  EXPECT_EQ(PointsOf(p42), points);

  // 43 points a step of 10 apart, but 20 and 21 only 0.5 apart.
  points.clear();
  // x runs to 200 at i = 20, then 210 - 9.5 = 200.5 at i = 21, and on in tens from there.
  for (int i = 0; i < 43; ++i)
    points.emplace_back(i <= 20 ? 10.0f * i : 10.0f * i - 9.5f, static_cast<float>(i));
  CVisDataPolygon p = FromPoints(points);
  // Works on a copy, so p keeps its 43 points for the next call.
  EXPECT_FALSE(CVisDataPolygon(p).ReduceComplexity(43, 1)) << "not more points than the target";
  ASSERT_TRUE(p.ReduceComplexity(42, 1));
  // One merge would reach the target of 42, but a pass is not cut short: 43 - 10 = 33. The result
  // can lie below the target.
  EXPECT_EQ(p.NPoints(), 33u) << "one pass of ten merges";
  EXPECT_EQ(p.Point(0), 0.0f);
  EXPECT_EQ(p.Value(0), 0.0f) << "the first point is never merged";
  const Points reduced = PointsOf(p);
  EXPECT_NE(std::find(reduced.begin(), reduced.end(), std::make_pair(200.25f, 20.5f)), reduced.end())
      << "the shortest segment became its mid point";
  EXPECT_EQ(reduced.back(), points.back());

  // Down to a small target; the points are sorted first, down for order 2.
  Points many;
  // 37 and 200 share no factor, so each x from 0 to 199 occurs exactly once, in shuffled order.
  for (int i = 0; i < 200; ++i)
    many.emplace_back(static_cast<float>((i * 37) % 200), static_cast<float>(i));
  CVisDataPolygon down = FromPoints(many);
  ASSERT_TRUE(down.ReduceComplexity(60, 2));
  EXPECT_LE(down.NPoints(), 60u);
  // The last pass starts above 60 and takes away ten at most, which leaves 51 or more.
  EXPECT_GT(down.NPoints(), 50u) << "a pass merges at most ten points";
  for (std::uint64_t i = 1; i < down.NPoints(); ++i)
    ASSERT_GE(down.Point(i - 1), down.Point(i)) << i;
  EXPECT_EQ(down.Point(0), 199.0f);

  CVisDataPolygon tiny = FromPoints(many);
  ASSERT_TRUE(tiny.ReduceComplexity(1, 1));
  // Below 21 points cleared entries fill the front of the twenty: the passes
  // merge less and less and stop at eleven or twelve points.
  EXPECT_GE(tiny.NPoints(), 11u);
  EXPECT_LE(tiny.NPoints(), 12u);
}

TEST(PolygonShape, ReduceStraightLinesThinsStraightRuns) {
  Points diagonal;
  for (int i = 0; i < 10; ++i)
    diagonal.emplace_back(static_cast<float>(i), static_cast<float>(i));
  CVisDataPolygon p = FromPoints(diagonal);
  EXPECT_TRUE(p.ReduceStraightLines(1.0, 100));
  EXPECT_EQ(PointsOf(p), (Points{{0, 0}, {9, 9}}));
  EXPECT_EQ(p.XRange(), Range(0.0f, 9.0f));

  // A run removes at most maxRun points after one kept point.
  CVisDataPolygon limited = FromPoints(diagonal);
  // With maxRun 2, point 0 is kept, 1 and 2 go, 3 is kept, 4 and 5 go, and so on; the last point
  // stays in any case.
  EXPECT_TRUE(limited.ReduceStraightLines(1.0, 2));
  EXPECT_EQ(PointsOf(limited), (Points{{0, 0}, {3, 3}, {6, 6}, {9, 9}}));

  // A corner stays, the straight stretches on both sides go.
  CVisDataPolygon corner = FromPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3.5f, 3}, {4, 6}, {4.5f, 9}});
  // The slope jumps from 0 to 6 at (3, 0), which is what keeps that point.
  EXPECT_TRUE(corner.ReduceStraightLines(2.0, 100));
  EXPECT_EQ(PointsOf(corner), (Points{{0, 0}, {3, 0}, {4.5f, 9}}));

  CVisDataPolygon zigzag = FromPoints({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
  EXPECT_FALSE(zigzag.ReduceStraightLines(5.0, 100));
  EXPECT_EQ(zigzag.NPoints(), 4u);
  // Angle 0 removes nothing, even from points that lie exactly on a line.
  EXPECT_FALSE(FromPoints(diagonal).ReduceStraightLines(0.0, 100)) << "angle 0";
  EXPECT_FALSE(FromPoints({{0, 0}, {1, 1}}).ReduceStraightLines(1.0, 100));
}

TEST(PolygonShape, ClippingByABoundPolygon) {
  // The bound is interpolated between its points: y = 2, 3 and 4 at x = 0, 5 and 10.
  const CVisDataPolygon bound = FromPoints({{0, 2}, {10, 4}}, 1);
  CVisDataPolygon below = FromPoints({{0, 5}, {5, 1}, {10, 9}}, 1);
  // With true the bound is an upper limit: 5 drops to 2, 1 stays under 3, 9 drops to 4.
  below.ClippingPolygon(bound, true);
  EXPECT_EQ(PointsOf(below), (Points{{0, 2}, {5, 1}, {10, 4}}));
  EXPECT_EQ(below.YRange(), Range(1.0f, 9.0f)) << "ranges are not recomputed";

  CVisDataPolygon above = FromPoints({{0, 5}, {5, 1}, {10, 9}}, 1);
  // With false it is a lower limit: only the 1 at x = 5 lies under the bound and rises to 3.
  above.ClippingPolygon(bound, false);
  EXPECT_EQ(PointsOf(above), (Points{{0, 5}, {5, 3}, {10, 9}}));

  // A polygon wholly after the bound: the bound's last y limits magnitudes.
  CVisDataPolygon after = FromPoints({{10, -7}, {12, 3}, {15, 6}}, 1);
  // The level is the bound's last y, 4: -7 becomes -4, 3 stays and 6 becomes 4. The values are cut
  // to this magnitude although the flag is false.
  after.ClippingPolygon(bound, false);
  EXPECT_EQ(PointsOf(after), (Points{{10, -4}, {12, 3}, {15, 4}}));

  // A bound wholly after the polygon: its first y; a level not above 0 does nothing.
  CVisDataPolygon before = FromPoints({{-5, -7}, {-1, 3}}, 1);
  before.ClippingPolygon(FromPoints({{0, 2.5f}, {4, 1}}, 1), true);
  EXPECT_EQ(PointsOf(before), (Points{{-5, -2.5f}, {-1, 2.5f}}));
  // The first y is -1 here, so the values of the previous clipping must remain.
  before.ClippingPolygon(FromPoints({{0, -1}, {4, 1}}, 1), true);
  EXPECT_EQ(PointsOf(before), (Points{{-5, -2.5f}, {-1, 2.5f}}));

  CVisDataPolygon untouched = FromPoints({{0, 5}}, 1);
  untouched.ClippingPolygon(CVisDataPolygon(), true);
  EXPECT_EQ(PointsOf(untouched), (Points{{0, 5}}));
  // An empty polygon has nothing to compare afterwards; the call only has to return.
  CVisDataPolygon().ClippingPolygon(bound, true);
}

}  // namespace undravatest
