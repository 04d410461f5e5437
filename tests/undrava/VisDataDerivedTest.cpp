// Items derived from items: the distribution of a polygon's values in
// classes and in percent, resampling a vector up and down, the noise-floor
// filter, and grids and vectors sampled from irregularly placed data.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <list>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {
namespace visdataderivedtest {

// Opens the resampling, which only the helper's own operations call.
struct HelperProbe : CVisDataHelper {
  using CVisDataHelper::Resample;
};

// A polygon whose y values are the given values, at x = 0, 1, 2 ...
CVisDataPolygon ValuesOf(const std::vector<float>& values) {
  CVisDataPolygon p;
  p.StartPolygon(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    p.AddPoint(static_cast<float>(i), values[i]);
  p.PolygonCompleted(0);
  return p;
}

TEST(VisDataDistribution, ClassesForAGivenRange) {
  const CVisDataPolygon values = ValuesOf(std::vector<float>(40, 1.0f));
  CVisDataVector histogram;
  float minimum = 0.0f, maximum = 7.3f, width = 0.0f;
  CVisDataHelper::VerteilungVorbereiten(values, histogram, minimum, maximum, width, true);
  // 7.3 / 25 = 0.292 = 2.92 tenths, rounded up to 3 tenths.
  EXPECT_FLOAT_EQ(width, 0.3f);
  EXPECT_FLOAT_EQ(minimum, 0.0f);
  EXPECT_FLOAT_EQ(maximum, 7.5f);
  EXPECT_EQ(histogram.DLen(), 25u);
  EXPECT_FLOAT_EQ(histogram.XRange().first, 0.0f);
  EXPECT_FLOAT_EQ(histogram.XDelta(), 0.3f);

  minimum = 0.0f, maximum = 10.0f, width = 0.5f;
  CVisDataHelper::VerteilungVorbereiten(values, histogram, minimum, maximum, width, true);
  EXPECT_EQ(minimum, 0.0f);
  EXPECT_EQ(maximum, 10.0f);
  EXPECT_EQ(histogram.DLen(), 20u);
}

TEST(VisDataDistribution, RangeFromTheValues) {
  // 0 .. 99: mean 49.5, deviation 28.9, so the values' own extremes bound
  // the range; a quarter of the 100 values gives 25 classes of 4.
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = static_cast<float>(i);
  CVisDataVector histogram;
  float minimum = 0.0f, maximum = 0.0f, width = 0.0f;
  CVisDataHelper::VerteilungVorbereiten(ValuesOf(ramp), histogram, minimum, maximum, width, false);
  EXPECT_FLOAT_EQ(width, 4.0f);
  EXPECT_FLOAT_EQ(minimum, 0.0f);
  EXPECT_FLOAT_EQ(maximum, 100.0f);
  EXPECT_EQ(histogram.DLen(), 25u);

  // An earlier range widens the new one to -2 .. 0.1 (rounded to tenths);
  // 2.1 / 25 = 0.084 becomes classes of 0.09 from a multiple of them.
  minimum = -2.0f, maximum = 0.0f, width = 0.0f;
  CVisDataHelper::VerteilungVorbereiten(ValuesOf({0.05f, 0.1f}), histogram, minimum, maximum, width, false);
  EXPECT_NEAR(width, 0.09f, 1e-6f);
  EXPECT_NEAR(minimum, -2.07f, 1e-5f);
  EXPECT_NEAR(maximum, 0.18f, 1e-5f);

  // A constant value has no range: classes of 1 over nothing.
  minimum = maximum = width = 0.0f;
  CVisDataHelper::VerteilungVorbereiten(ValuesOf({3, 3}), histogram, minimum, maximum, width, false);
  EXPECT_EQ(width, 1.0f);
  EXPECT_EQ(histogram.DLen(), 0u);

  // Nothing at all for no values.
  minimum = 1.0f, maximum = 2.0f;
  CVisDataHelper::VerteilungVorbereiten(CVisDataPolygon(), histogram, minimum, maximum, width, false);
  EXPECT_EQ(minimum, 1.0f);
}

TEST(VisDataDistribution, CountsInPercent) {
  const CVisDataPolygon values = ValuesOf({-2, 0, 1, 9});
  struct Case {
    bool countOutside;
    std::vector<float> classes;
    std::vector<float> cumulative;
  };
  const Case cases[] = {
      // Values outside go to the edge classes.
      {false, {50, 25, 0, 25}, {50, 75, 75, 100}},
      // Only inside: the value below raises the first sum, the one above is lost.
      {true, {25, 25, 0, 0}, {50, 75, 75, 75}},
  };
  for (const Case& c : cases) {
    CVisDataVector histogram, cumulative;
    histogram.FormatCurve(4, 0.0f, 1.0f);
    CVisDataHelper::VerteilungBilden(values, histogram, &cumulative, 0, c.countOutside);
    EXPECT_EQ(SamplesOf(histogram), c.classes);
    EXPECT_EQ(SamplesOf(cumulative), c.cumulative);
    EXPECT_EQ(histogram.YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuPercent));
    EXPECT_EQ(cumulative.XRange(), histogram.XRange());
  }
  // Percent of a given total.
  CVisDataVector histogram;
  histogram.FormatCurve(4, 0.0f, 1.0f);
  CVisDataHelper::VerteilungBilden(ValuesOf({0, 1, 2, 3}), histogram, nullptr, 8, false);
  EXPECT_EQ(SamplesOf(histogram), (std::vector<float>{12.5f, 12.5f, 12.5f, 12.5f}));
  // An unformatted histogram stays as it is.
  CVisDataVector none;
  CVisDataHelper::VerteilungBilden(values, none, nullptr, 0, false);
  EXPECT_EQ(none.DLen(), 0u);
}

TEST(VisDataResample, UpAndDown) {
  struct Case {
    std::vector<float> source;
    float factor;
    std::uint32_t options;
    std::vector<float> target;
  };
  const Case cases[] = {
      {{0, 2, 4}, 2.0f, 0, {0, 2.0f / 3, 4.0f / 3, 2, 3, 4}},
      {{0, 2, 4}, 2.0f, CVisDataHelper::roHold, {0, 0, 0, 2, 2, 4}},
      {{5}, 3.0f, 0, {5, 5, 5}},
      {{0, 2, 4, 6}, 0.5f, 0, {2, 6}},
      {{0, 2, 4, 6}, 0.5f, CVisDataHelper::roPeak, {4, 6}},
      {{1, 2}, 1.0f, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    CVisDataVector source;
    source.CopyCurve(c.source.data(), c.source.size(), 10.0f, 1.0f);
    source.SetName(L"Quelle");
    CVisDataVector target;
    HelperProbe::Resample(&source, &target, c.factor, c.options);
    ASSERT_EQ(target.DLen(), c.target.size()) << c.factor;
    for (size_t i = 0; i < c.target.size(); ++i)
      EXPECT_FLOAT_EQ(target[i], c.target[i]) << c.factor << " sample " << i;
    EXPECT_FLOAT_EQ(target.XDelta(), 1.0f / c.factor);
    EXPECT_FLOAT_EQ(target.XRange().first, 10.0f);
    EXPECT_STREQ(target.Name(), L"Quelle");
  }
  CVisDataVector source = MakeVector({1, 2}), target = MakeVector({7});
  HelperProbe::Resample(&source, &target, 0.0f, 0);
  EXPECT_EQ(SamplesOf(target), (std::vector<float>{7}));
}

TEST(VisDataNoiseFloor, LevelsEndAtTheFloor) {
  CVisDataVector v = MakeVector({-100, 0, -20});
  CVisDataHelper::TiefseefilterAnwenden(&v, -20.0f);
  EXPECT_NEAR(v[0], -20.0f, 0.001f);
  EXPECT_NEAR(v[1], 20.0f * std::log10(1.1f), 1e-5f);
  EXPECT_NEAR(v[2], -20.0f + 20.0f * std::log10(2.0f), 1e-5f);
}

TEST(VisDataGridFromArray, RowsHoldTheLastVector) {
  CVisDataArray array;
  ASSERT_TRUE(array.Prepare(2, 2));
  const float first[2] = {1, 2}, second[2] = {3, 4};
  array.SetVector(0, first, 2, 0.0f);
  array.SetVector(1, second, 2, 10.0f);
  array.SetXDelta(0.0f, 1.0f);
  array.SetName(L"Ordnungen");
  CVisDataGrid grid;
  CVisDataHelper::BuildGridFromDataArray(array, grid, 4, 0.0f, 5.0f);
  ASSERT_EQ(grid.YLen(), 4u);
  std::vector<float> rows;
  for (std::uint64_t r = 0; r < 4; ++r)
    rows.push_back(grid.Vector(r)[0]);
  // Rows at 0 and 5 hold vector 0, at 10 vector 1, at 15 (beyond) the last.
  EXPECT_EQ(rows, (std::vector<float>{1, 1, 3, 3}));
  EXPECT_EQ(grid.YRange(), Range(0.0f, 20.0f));
  EXPECT_EQ(grid.XRange(), Range(0.0f, 2.0f));
  EXPECT_STREQ(grid.Name(), L"Ordnungen");

  // Rows before the first position take vector 0.
  CVisDataHelper::BuildGridFromDataArray(array, grid, 2, -10.0f, 5.0f);
  EXPECT_EQ((std::vector<float>{grid.Vector(0)[1], grid.Vector(1)[1]}), (std::vector<float>{2, 2}));

  CVisDataHelper::BuildGridFromDataArray(CVisDataArray(), grid, 4, 0.0f, 5.0f);
  EXPECT_EQ(grid.YLen(), 0u);
}

TEST(VisDataGridFromArray, PlainContainers) {
  const CVisDataHelper::FloatVectorList input = {{10, 3, 4}, {0, 1, 2}, {5, 9}};
  CVisDataHelper::FloatVectorList output = {{7}};
  CVisDataHelper::BuildStdGridFromDataArray(input, output, 4, 0.0f, 5.0f);
  // The element of another length stays a zero vector at position 0 (after
  // the vector at 0 that came first): as the last vector at or before 5 it
  // fills that row.
  const CVisDataHelper::FloatVectorList expected = {{7}, {1, 2}, {0, 0}, {3, 4}, {3, 4}};
  EXPECT_EQ(output, expected);

  CVisDataHelper::FloatVectorList none;
  CVisDataHelper::BuildStdGridFromDataArray({}, none, 4, 0.0f, 5.0f);
  EXPECT_TRUE(none.empty());
}

TEST(VisDataVectorFromTrack, SampledAlongThePolygon) {
  CVisDataPolygon track = MakePolygon({{0, 0}, {10, 10}, {20, 0}});
  track.SetName(L"Spur");
  CVisDataVector v;
  CVisDataHelper::BuildVectorFromTrack(track, v, 5, 0.0f, 5.0f);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{0, 5, 10, 5, 0}));
  EXPECT_EQ(v.XRange(), Range(0.0f, 25.0f));
  EXPECT_STREQ(v.Name(), L"Spur");

  std::vector<float> out = {1};
  CVisDataHelper::BuildStdVectorFromTrack({{0, 0}, {10, 10}}, out, 3, 2.5f, 2.5f);
  EXPECT_EQ(out, (std::vector<float>{1, 2.5f, 5, 7.5f}));
  CVisDataHelper::BuildStdVectorFromTrack({}, out, 3, 0.0f, 1.0f);
  EXPECT_EQ(out.size(), 4u);
}

}  // namespace visdataderivedtest
}  // namespace undravatest
