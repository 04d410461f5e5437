// Statistics of vector and polygon collections over x bins: where the bins
// lie, envelopes, means and deviations per bin, filling bins no item reached,
// envelope and regression polygons, straight lines at the bin edges, and the
// cases that answer false and leave the outputs alone.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {
namespace visdatacollstatstest {

using Points = std::vector<std::pair<float, float>>;

// n samples of one value over x0 .. x1.
void AddConstant(CVisDataVectorCollection& c, float value, float x0, float x1, std::uint64_t n = 10) {
  CVisDataVector* v = c.NewObject();
  // The step is the span divided by n, so x1 is the end of the last interval and not the place of
  // a sample: 10 samples over -5 .. 5 stand at -5, -4 ... 4.
  v->FormatCurve(n, x0, (x1 - x0) / static_cast<float>(n));
  std::fill(v->FDataA(), v->FDataA() + n, value);
  // The samples were written through the raw pointer, past the item, so the y range has to be
  // computed once they are in place.
  v->CalcRange(CVisDataItem::daY);
}

// With the default start and step a sample's index is also its x, which lets the tests below read
// bins straight from the list.
void AddSamples(CVisDataVectorCollection& c, const std::vector<float>& samples, float x0 = 0.0f, float dx = 1.0f) {
  CVisDataVector* v = c.NewObject();
  v->CopyCurve(samples.data(), samples.size(), x0, dx);
}

void AddPolygon(CVisDataPolygonCollection& c, std::initializer_list<std::pair<float, float>> points) {
  const CVisDataPolygon p = MakePolygon(points, 1);
  // The polygon passed in ends with this function, so the tests rely on the collection holding its
  // own copy of the points.
  c.NewObject(&p);
}

TEST(VisDataCollectionStats, WhereTheBinsLie) {
  CVisDataVectorCollection c;
  AddConstant(c, 1.0f, -5.0f, 5.0f);
  AddConstant(c, 1.0f, 15.0f, 25.0f);
  CVisDataVector mean, deviation;
  // From one interval below -5, up to 25: -10, 0, 10, 20.
  ASSERT_TRUE(c.CalcMeanStddevVectors(mean, deviation, 10.0f));
  // The curves cover -5 .. 5 and 15 .. 25. Four bins of 10 from -10 end at 30, so both outer bins
  // reach beyond the data.
  EXPECT_EQ(mean.DLen(), 4u);
  EXPECT_EQ(mean.XRange(), Range(-10.0f, 30.0f));
  EXPECT_FLOAT_EQ(mean.XDelta(), 10.0f);

  CVisDataVectorCollection wide;
  AddConstant(wide, 1.0f, 0.0f, 1000.0f);
  // An interval of 0 gives a single bin over everything. It starts at the data's own start and is
  // 5 percent wider than the span: 1000 becomes 1050.
  ASSERT_TRUE(wide.CalcMeanStddevVectors(mean, deviation, 0.0f));
  EXPECT_EQ(mean.DLen(), 1u);
  EXPECT_FLOAT_EQ(mean.XRange().first, 0.0f);
  EXPECT_FLOAT_EQ(mean.XDelta(), 1050.0f);
}

TEST(VisDataCollectionStats, EnvelopeMeanAndDeviationPerBin) {
  CVisDataVectorCollection c;
  // Both curves reach the first bin, but only this one goes on into the second. That gives bin 0
  // the contributions 1 and 3, and bin 1 just the 1.
  AddConstant(c, 1.0f, 0.0f, 20.0f, 20);
  AddConstant(c, 3.0f, 0.0f, 10.0f);
  CVisDataVector lower, upper, mean, deviation;
  ASSERT_TRUE(c.CalcMinMaxVectors(lower, upper, 10.0f));
  EXPECT_EQ(SamplesOf(lower), (std::vector<float>{1, 1}));
  EXPECT_EQ(SamplesOf(upper), (std::vector<float>{3, 1}));
  // The deviation divides by the number of contributions: for 1 and 3 around 2 it is sqrt((1 + 1)
  // / 2) = 1, where dividing by one less would give 1.41.
  ASSERT_TRUE(c.CalcMeanStddevVectors(mean, deviation, 10.0f));
  EXPECT_EQ(SamplesOf(mean), (std::vector<float>{2, 1}));
  // The second bin has one contribution only.
  EXPECT_EQ(SamplesOf(deviation), (std::vector<float>{1, 0}));

  // Without interval means a bin gives its smallest and largest sample.
  CVisDataVectorCollection extremes;
  AddSamples(extremes, {4, 1, 7, 2});
  extremes.SetCalcIntervalMean(false);
  ASSERT_TRUE(extremes.CalcMinMaxVectors(lower, upper, 4.0f));
  EXPECT_EQ(SamplesOf(lower), (std::vector<float>{1}));
  EXPECT_EQ(SamplesOf(upper), (std::vector<float>{7}));
  // In this mode the mean is built from the bin's largest sample, 7, and not from the average 14 /
  // 4 = 3.5.
  ASSERT_TRUE(extremes.CalcMeanStddevVectors(mean, deviation, 4.0f));
  EXPECT_EQ(SamplesOf(mean), (std::vector<float>{7}));
}

TEST(VisDataCollectionStats, EmptyBinsFromTheirNeighbours) {
  CVisDataPolygonCollection c;
  AddPolygon(c, {{0.5f, 2}, {2.5f, 4}});
  // With bins of 1 the points at 0.5, 2.5 and 4.5 fall into bins 0, 2 and 4. Bin 3 lies between
  // two different polygons, so it can only be filled from the neighbouring bins and not along one
  // polygon's line.
  AddPolygon(c, {{4.5f, 8}});
  CVisDataVector mean, deviation, lower, upper;
  ASSERT_TRUE(c.CalcMeanStddevVectors(mean, deviation, 1.0f));
  // Bin 1 between 2 and 4, bin 3 between 4 and 8.
  EXPECT_EQ(SamplesOf(mean), (std::vector<float>{2, 3, 4, 6, 8}));
  // The filled bins get a deviation too, here 0 like that of their neighbours.
  EXPECT_EQ(SamplesOf(deviation), (std::vector<float>{0, 0, 0, 0, 0}));
  ASSERT_TRUE(c.CalcMinMaxVectors(lower, upper, 1.0f));
  EXPECT_EQ(SamplesOf(upper), (std::vector<float>{2, 3, 4, 6, 8}));

  // Vectors that leave a bin between them.
  CVisDataVectorCollection v;
  AddConstant(v, 5.0f, 0.0f, 10.0f);
  AddConstant(v, 9.0f, 20.0f, 30.0f);
  ASSERT_TRUE(v.CalcMeanStddevVectors(mean, deviation, 10.0f));
  EXPECT_EQ(SamplesOf(mean), (std::vector<float>{5, 7, 9}));
}

TEST(VisDataCollectionStats, FalseLeavesTheOutputsAlone) {
  CVisDataVectorCollection empty;
  CVisDataPolygonCollection emptyPolygons;
  // The outputs start with recognisable values, so a failing call that clears or resizes one of
  // them shows up in the checks at the end.
  CVisDataVector lower = MakeVector({7}), upper = MakeVector({8});
  CVisDataPolygon polygon = MakePolygon({{1, 1}});
  float x = 5.0f, y = 6.0f;
  EXPECT_FALSE(empty.CalcMinMaxVectors(lower, upper, 1.0f));
  EXPECT_FALSE(empty.CalcMaximumPolygon(polygon, 1.0f, true));
  EXPECT_FALSE(empty.CalcOverallMean(x, y));
  EXPECT_FALSE(emptyPolygons.CalcMaximumPolygon(polygon, 0.0f, true));
  EXPECT_FALSE(emptyPolygons.CalcRegressionPolygon(polygon, 1.0f));

  // A tiny interval over a wide range: more bins than can be addressed.
  CVisDataVectorCollection wide;
  // 1e6 / 1e-4 is 1e10 bins, beyond the 4.29e9 that 32 bits can count. The calls have to refuse
  // before they allocate or write anything.
  AddConstant(wide, 1.0f, 0.0f, 1e6f);
  EXPECT_FALSE(wide.CalcMeanStddevVectors(lower, upper, 1e-4f));
  EXPECT_FALSE(wide.CalcRegressionPolygon(polygon, 1e-4f));
  EXPECT_FALSE(wide.ConstructLinearPolygon(polygon, 1e-4f, 0.0f, 1.0f));
  // The same outputs went through the failing calls above, so one check here covers them all.
  EXPECT_EQ(SamplesOf(lower), (std::vector<float>{7}));
  EXPECT_EQ(SamplesOf(upper), (std::vector<float>{8}));
  EXPECT_EQ(PointsOf(polygon), (Points{{1, 1}}));
  EXPECT_EQ(x, 5.0f);
}

TEST(VisDataCollectionStats, OverallMean) {
  CVisDataVectorCollection v;
  AddConstant(v, 2.0f, 0.0f, 10.0f);
  AddConstant(v, 4.0f, 0.0f, 20.0f);
  float x = 0, y = 0;
  ASSERT_TRUE(v.CalcOverallMean(x, y));
  // Each curve counts with the middle of its x range, 5 and 10, which gives 7.5. Averaging the
  // sample positions, 4.5 and 9, would give 6.75.
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FLOAT_EQ(y, 3.0f);

  CVisDataPolygonCollection p;
  AddPolygon(p, {{0, 1}, {2, 3}});
  AddPolygon(p, {{4, 5}, {6, 7}});
  ASSERT_TRUE(p.CalcOverallMean(x, y));
  // For polygons the points themselves are averaged: x over 0, 2, 4, 6 and y over 1, 3, 5, 7.
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_FLOAT_EQ(y, 4.0f);
}

TEST(VisDataCollectionStats, EnvelopePolygonOfVectors) {
  CVisDataVectorCollection c;
  std::vector<float> a(20, 1.0f), b(20, 3.0f);
  // The curves cross at x = 10: a goes from 1 to 5, b from 3 to 2. Each envelope therefore changes
  // from one curve to the other.
  std::fill(a.begin() + 10, a.end(), 5.0f);
  std::fill(b.begin() + 10, b.end(), 2.0f);
  AddSamples(c, a);
  AddSamples(c, b);
  CVisDataPolygon polygon;
  ASSERT_TRUE(c.CalcMaximumPolygon(polygon, 10.0f, true));
  // The bin maxima are 3 and 5. The outer edges take the value of their only bin, the inner edge
  // the larger of its two, so the rise already shows at 10.
  EXPECT_EQ(PointsOf(polygon), (Points{{0, 3}, {10, 5}, {20, 5}}));
  ASSERT_TRUE(c.CalcMaximumPolygon(polygon, 10.0f, false));
  // The bin minima are 1 and 2, and here the inner edge takes the smaller one.
  EXPECT_EQ(PointsOf(polygon), (Points{{0, 1}, {10, 1}, {20, 2}}));
}

TEST(VisDataCollectionStats, EnvelopePolygonOfPolygons) {
  CVisDataPolygonCollection c;
  // Five points against an interval of 2: the result below keeps them all, so a lone polygon is
  // not reduced to one point per window.
  AddPolygon(c, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}});
  CVisDataPolygon polygon;
  // One polygon is its own envelope.
  ASSERT_TRUE(c.CalcMaximumPolygon(polygon, 2.0f, true));
  EXPECT_EQ(PointsOf(polygon), (Points{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}));

  AddPolygon(c, {{0, 0}, {2, 5}, {4, 0}});
  ASSERT_TRUE(c.CalcMaximumPolygon(polygon, 2.0f, true));
  // Windows [0, 2) and [2, 4): contributions at different x meet in the middle.
  EXPECT_EQ(PointsOf(polygon), (Points{{1, 2}, {3, 5}}));
  ASSERT_TRUE(c.CalcMaximumPolygon(polygon, 2.0f, false));
  // The points at x = 4 belong to neither window, otherwise their 0 would replace the 3 as the
  // second minimum.
  EXPECT_EQ(PointsOf(polygon), (Points{{1, 0}, {3, 3}}));

  // A single point in a window keeps its own x when all contributions agree.
  CVisDataPolygonCollection same;
  AddPolygon(same, {{1, 1}, {4, 1}});
  AddPolygon(same, {{1, 2}, {4, 2}});
  ASSERT_TRUE(same.CalcMaximumPolygon(polygon, 2.0f, true));
  // Both polygons have their window maximum at x = 1, so the larger value 2 stays there. The
  // points at x = 4 add no second point.
  EXPECT_EQ(PointsOf(polygon), (Points{{1, 2}}));
}

TEST(VisDataCollectionStats, RegressionJoinsTheBinLines) {
  CVisDataVectorCollection v;
  std::vector<float> a(10), b(10);
  // Two parallel lines, 2x + 1 and 2x + 3, whose common regression line is 2x + 2.
  for (int i = 0; i < 10; ++i)
    a[i] = 2.0f * i + 1.0f, b[i] = 2.0f * i + 3.0f;
  AddSamples(v, a);
  AddSamples(v, b);
  CVisDataPolygon polygon;
  ASSERT_TRUE(v.CalcRegressionPolygon(polygon, 5.0f));
  const Points points = PointsOf(polygon);
  // 2x + 2 at the edges 0, 5 and 10. The last edge lies behind the last sample at 9, so its value
  // is extrapolated.
  const Points expected = {{0, 2}, {5, 12}, {10, 22}};
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(points[i].first, expected[i].first);
    EXPECT_NEAR(points[i].second, expected[i].second, 1e-4f);
  }

  CVisDataPolygonCollection p;
  AddPolygon(p, {{0, 1}, {1, 3}, {2, 5}, {3, 7}});
  // The points lie on 2x + 1 and end at x = 3, but the single bin reaches to 10, where the line
  // gives 21.
  ASSERT_TRUE(p.CalcRegressionPolygon(polygon, 10.0f));
  ASSERT_EQ(polygon.NPoints(), 2u);
  EXPECT_NEAR(polygon.Value(0), 1.0f, 1e-5f);
  EXPECT_NEAR(polygon.Value(1), 21.0f, 1e-4f);
}

TEST(VisDataCollectionStats, LinearPolygonAtTheBinEdges) {
  CVisDataVectorCollection c;
  // The samples are 0 and do not enter the result. The collection only supplies the x range, whose
  // three bins have four edges.
  AddConstant(c, 0.0f, 0.0f, 3.0f, 3);
  CVisDataPolygon polygon;
  // The last two arguments are the value at x = 0 and the slope: 1 + 2x gives 1, 3, 5, 7.
  ASSERT_TRUE(c.ConstructLinearPolygon(polygon, 1.0f, 1.0f, 2.0f));
  EXPECT_EQ(PointsOf(polygon), (Points{{0, 1}, {1, 3}, {2, 5}, {3, 7}}));
}

TEST(VisDataCollectionStats, RepeatedStatisticsReuseTheBins) {
  CVisDataVectorCollection c;
  AddConstant(c, 1.0f, 0.0f, 100.0f, 100);
  CVisDataVector mean, deviation;
  ASSERT_TRUE(c.CalcMeanStddevVectors(mean, deviation, 10.0f));
  // The first call makes 10 bins and the second only 5, so the existing buffer is large enough and
  // its address must not change.
  const float* meanBuffer = mean.FData();
  ASSERT_TRUE(c.CalcMeanStddevVectors(mean, deviation, 20.0f));
  EXPECT_EQ(mean.FData(), meanBuffer);
  EXPECT_EQ(SamplesOf(mean), (std::vector<float>(5, 1.0f)));
}

}  // namespace visdatacollstatstest
}  // namespace undravatest
