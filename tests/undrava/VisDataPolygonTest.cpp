// Point polygons: building and sorting, editing points, the index, interval
// and value of a position, extremes, offsets and polygons made from vectors.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {

namespace {

using Points = std::vector<std::pair<float, float>>;

// Each y is x + 10, so a value in a failure message tells which point it came from.
CVisDataPolygon ZeroToThree() { return MakePolygon({{0, 10}, {1, 11}, {2, 12}, {3, 13}}, 1); }

}  // namespace

TEST(VisDataPolygon, BuildingSortsByTheOrderAndSetsBothRanges) {
  CVisDataPolygon p;
  // The size given here is no limit: four points go in after a start with 3, and the count stays 0
  // until the first AddPoint.
  p.StartPolygon(3);
  EXPECT_EQ(p.NPoints(), 0u);
  p.AddPoint(2, 5);
  p.AddPoint(0, -1);
  p.AddPoint(1, 7);
  p.AddPoint(1, 8);
  EXPECT_EQ(p.NPoints(), 4u);
  EXPECT_TRUE(p.IsValid());

  // Each order works on its own copy, so all three start from the same unsorted points.
  CVisDataPolygon kept(p);
  kept.PolygonCompleted(0);
  // Order 0 keeps the order of insertion, yet both ranges are still computed.
  EXPECT_EQ(PointsOf(kept), (Points{{2, 5}, {0, -1}, {1, 7}, {1, 8}}));
  EXPECT_EQ(kept.XRange(), Range(0.0f, 2.0f));
  EXPECT_EQ(kept.YRange(), Range(-1.0f, 8.0f));

  CVisDataPolygon ascending(p);
  ascending.PolygonCompleted(1);
  EXPECT_EQ(PointsOf(ascending), (Points{{0, -1}, {1, 7}, {1, 8}, {2, 5}})) << "equal x keep their order";

  CVisDataPolygon descending(p);
  descending.PolygonCompleted(2);
  // Descending is not the reverse of ascending: (1, 7) still comes before (1, 8), because equal x
  // keep their order here too.
  EXPECT_EQ(PointsOf(descending), (Points{{2, 5}, {1, 7}, {1, 8}, {0, -1}}));

  CVisDataPolygon empty;
  empty.PolygonCompleted(1);
  EXPECT_EQ(empty.XRange(), Range(0.0f, 1.0f)) << "an empty polygon is left alone";
  EXPECT_FALSE(empty.IsValid());
}

TEST(VisDataPolygon, EditingIgnoresPointsBeyondTheCount) {
  CVisDataPolygon p = ZeroToThree();
  p.SetValue(1, -4);
  p.MovePoint(2, 2.5f, 20);
  // With four points the valid indices are 0 to 3, so 4 is the first one beyond the end; all three
  // calls with it must change nothing.
  p.SetValue(4, 99);
  p.MovePoint(4, 99, 99);
  p.DeletePoint(4);
  EXPECT_EQ(PointsOf(p), (Points{{0, 10}, {1, -4}, {2.5f, 20}, {3, 13}}));
  p.DeletePoint(0);
  EXPECT_EQ(PointsOf(p), (Points{{1, -4}, {2.5f, 20}, {3, 13}}));
  p.DeletePoint(2);
  EXPECT_EQ(PointsOf(p), (Points{{1, -4}, {2.5f, 20}}));
  // The point at x = 0 is gone and another was moved, but the x range still shows the old 0 to 3.
  // After edits the ranges are stale until CalcRange runs.
  EXPECT_EQ(p.XRange(), Range(0.0f, 3.0f)) << "ranges wait for CalcRange";
  p.CalcRange(CVisDataItem::daXY);
  EXPECT_EQ(p.XRange(), Range(1.0f, 2.5f));
  EXPECT_EQ(p.YRange(), Range(-4.0f, 20.0f));
}

// Halfway between two points the lower index wins: 1.5 gives 1 and 2.5 gives 2. Positions outside
// the polygon give the first or last index.
TEST(VisDataPolygon, IndexOfTheNearestPoint) {
  const CVisDataPolygon p = ZeroToThree();
  const struct {
    float x;
    std::uint64_t index;
  } cases[] = {{1.5f, 1},
               {1.6f, 2},
               {1.4f, 1},
               {0.5f, 0},
               {0.0f, 0},
               {-5.0f, 0},
               {3.0f, 3},
               {7.0f, 3},
               // In the last segment too the nearer point wins.
               {2.1f, 2},
               {2.5f, 2},
               {2.6f, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(p.GetIndex(c.x), c.index) << c.x;
  EXPECT_EQ(MakePolygon({{5, 5}}, 1).GetIndex(9.0f), 0u) << "fewer than two points";
}

// The interval takes x1 in and leaves x2 out: 1 to 3 finds the points at 1 and 2, while 3 to 9
// finds the one at 3. The indices returned are both inclusive.
TEST(VisDataPolygon, PointsOfAnInterval) {
  const CVisDataPolygon p = ZeroToThree();
  const struct {
    float x1, x2;
    std::uint64_t count, first, last;
  } cases[] = {
      {1.0f, 3.0f, 2, 1, 2}, {0.0f, 3.5f, 4, 0, 3},   {-1.0f, 0.5f, 1, 0, 0}, {0.5f, 2.0f, 1, 1, 1},
      {3.5f, 4.0f, 0, 0, 0}, {-2.0f, -1.0f, 0, 0, 0}, {0.5f, 0.7f, 0, 0, 0},  {3.0f, 9.0f, 1, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << " .. " << c.x2);
    // 77 is no index of this polygon, so it shows whether the outputs were written. A caller may
    // use them only when the count is not 0.
    std::uint64_t first = 77, last = 77;
    EXPECT_EQ(p.GetIndexInterval(c.x1, c.x2, first, last), c.count);
    EXPECT_EQ(first, c.count ? c.first : 77u) << "written only for points found";
    EXPECT_EQ(last, c.count ? c.last : 77u);
  }
  std::uint64_t first = 0, last = 0;
  EXPECT_EQ(CVisDataPolygon().GetIndexInterval(-1e9f, 1e9f, first, last), 0u);
}

TEST(VisDataPolygon, ValueOfAPosition) {
  // Two points at x = 2 make a jump: at 2.0 the first one's 4 counts, but 2.5 lies between (2, 6)
  // and (3, 0) and gives 3.
  const CVisDataPolygon p = MakePolygon({{0, 0}, {2, 4}, {2, 6}, {3, 0}}, 1);
  EXPECT_EQ(p.GetValue(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(p.GetValue(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(p.GetValue(2.0f), 4.0f) << "the first point at x";
  EXPECT_FLOAT_EQ(p.GetValue(2.5f), 3.0f);
  EXPECT_EQ(p.GetValue(5.0f), 0.0f) << "beyond the last point";
  EXPECT_EQ(CVisDataPolygon().GetValue(1.0f), 0.0f);

  // Both ends of the polygon above have the value 0, which looks the same as a plain 0. With 2.5
  // at every point it shows that the end values are held outside the polygon.
  const CVisDataPolygon constant = MakePolygon({{0, 2.5f}, {1, 2.5f}, {4, 2.5f}}, 1);
  for (float x : {-10.0f, 0.5f, 3.0f, 100.0f})
    EXPECT_EQ(constant.GetValue(x), 2.5f) << x;
}

TEST(VisDataPolygon, PositionsOfTheExtremes) {
  Range out;
  // The result holds x positions, not values: the smallest y, 1, is first met at x = 1 and the
  // largest, 5, at x = 2. Later equal extremes do not replace the first.
  MakePolygon({{0, 3}, {1, 1}, {2, 5}, {3, 1}, {4, 5}}).CalcYRangePos(out);
  EXPECT_EQ(out, Range(1.0f, 2.0f));
  MakePolygon({{7, 3}}).CalcYRangePos(out);
  EXPECT_EQ(out, Range(7.0f, 7.0f));
  // An empty polygon still writes the output, with the lower end above the upper one.
  CVisDataPolygon().CalcYRangePos(out);
  EXPECT_EQ(out, Range(1.0f, 0.0f));
}

TEST(VisDataPolygon, OffsetsFactorsAndYOperationsLeaveTheOtherAxis) {
  CVisDataPolygon p = MakePolygon({{0, -2}, {1, 3}, {2, -6}}, 1);
  p.AddOffset(10.0f, CVisDataItem::daX);
  EXPECT_EQ(PointsOf(p), (Points{{10, -2}, {11, 3}, {12, -6}}));
  EXPECT_EQ(p.XRange(), Range(10.0f, 12.0f));
  // A negative factor swaps the ends of the range: -6 to 3 becomes -3 to 6, so the lower end stays
  // the smaller one.
  p.MultFactor(-1.0f, CVisDataItem::daY);
  EXPECT_EQ(PointsOf(p), (Points{{10, 2}, {11, -3}, {12, 6}}));
  EXPECT_EQ(p.YRange(), Range(-3.0f, 6.0f));
  p.MultFactor(0.5f, CVisDataItem::daXY);
  EXPECT_EQ(PointsOf(p), (Points{{5, 1}, {5.5f, -1.5f}, {6, 3}}));
  EXPECT_EQ(p.XRange(), Range(5.0f, 6.0f));

  p.AbsValue();
  EXPECT_EQ(PointsOf(p), (Points{{5, 1}, {5.5f, 1.5f}, {6, 3}}));
  p.ClipppingMinMax(1.2f, 2.0f);
  EXPECT_EQ(PointsOf(p), (Points{{5, 1.2f}, {5.5f, 1.5f}, {6, 2}}));
  // The first argument caps the values, 2 becoming 1.8; the second sets small ones to 0, so 1.2
  // falls below 1.3 and vanishes while 1.5 stays.
  p.ClipppingCenter(1.8f, 1.3f);
  EXPECT_EQ(PointsOf(p), (Points{{5, 0}, {5.5f, 1.5f}, {6, 1.8f}}));
  EXPECT_EQ(p.YRange(), Range(-1.5f, 3.0f)) << "y operations leave the ranges";

  CVisDataPolygon empty;
  empty.AddOffset(1.0f, CVisDataItem::daXY).MultFactor(2.0f, CVisDataItem::daXY);
  empty.AbsValue().ClipppingMinMax(0, 1).ClipppingCenter(1, 1);
  EXPECT_EQ(empty.NPoints(), 0u);
}

TEST(VisDataPolygon, CopyingPointsKeepsNamesAndRanges) {
  CVisDataPolygon source = MakePolygon({{1, 2}, {3, 4}, {5, 6}}, 1);
  source.SetName(L"Quelle");
  CVisDataPolygon target;
  target.SetName(L"Ziel");
  target.CopyPolygonPoints(source);
  EXPECT_EQ(PointsOf(target), PointsOf(source));
  EXPECT_STREQ(target.Name(), L"Ziel");
  // The points now reach x = 5, but the target keeps its own default range until it is
  // recalculated.
  EXPECT_EQ(target.XRange(), Range(0.0f, 1.0f));
  EXPECT_EQ(ItemProbe::RawCapacity(target), ItemProbe::RawCapacity(source)) << "the whole buffer is copied";
  // Moving a point of the copy must not show in the source, so the two cannot share a buffer.
  target.MovePoint(0, 0, 0);
  EXPECT_EQ(source.Point(0), 1.0f);

  CVisDataPolygon assigned;
  assigned = source;
  EXPECT_EQ(PointsOf(assigned), PointsOf(source));
  EXPECT_STREQ(assigned.Name(), L"Quelle");
  EXPECT_EQ(assigned.XRange(), Range(1.0f, 5.0f));
}

TEST(VisDataPolygon, FromAVectorXAdvancesByRepeatedAddition) {
  CVisDataVector v;
  v.FormatCurve(10, 0.0f, 0.1f);
  for (std::uint64_t i = 0; i < 10; ++i)
    v.SetAt(i, static_cast<float>(i * i));
  v.SetName(L"Spektrum");
  v.YUnit() = CMeasuringUnit(cuVolt);

  CVisDataPolygon p;
  // This point must be gone after the assignment, which replaces the points rather than adding to
  // them.
  p.AddPoint(99, 99);
  p = v;
  ASSERT_EQ(p.NPoints(), 10u);
  // The comparison is exact, so x has to be summed up here just as the conversion does it; i *
  // 0.1f would round differently.
  float x = 0.0f;
  for (std::uint64_t i = 0; i < 10; ++i, x += 0.1f) {
    EXPECT_EQ(p.Point(i), x) << i;
    EXPECT_EQ(p.Value(i), static_cast<float>(i * i));
  }
  // The check above tells the two ways apart.
  float added = 0.0f;
  for (int i = 0; i < 7; ++i)
    added += 0.1f;
  ASSERT_NE(added, 7.0f * 0.1f);

  EXPECT_EQ(p.DataType(), CVisDataItem::dtPolygon);
  EXPECT_STREQ(p.Name(), L"Spektrum");
  EXPECT_EQ(p.YUnit().unit(), cuVolt);
  // The upper end is the x of the last point, about 0.9, and not the end of the vector's own range
  // one step further on.
  EXPECT_EQ(p.XRange(), Range(0.0f, p.Point(9)));
  EXPECT_EQ(p.YRange(), Range(0.0f, 81.0f));

  // A falling x axis is sorted; integer samples become their values.
  CVisDataIntVector ints;
  const std::int32_t samples[] = {5, -7, 9};
  // The samples lie at x = 10, 8 and 6, so sorting turns their order round.
  ints.CopyCurve(samples, 3, 10.0f, -2.0f);
  p = ints;
  EXPECT_EQ(PointsOf(p), (Points{{6, 9}, {8, -7}, {10, 5}}));

  p = CVisDataVector();
  EXPECT_EQ(p.NPoints(), 0u);
}

}  // namespace undravatest
