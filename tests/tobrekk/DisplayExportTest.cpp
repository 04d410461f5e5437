// Curves and matrices handed to the display's vectors and grids: samples,
// ranges, steps and units, and what an empty value leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "tobrekk/tobrekk.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataVector.h"

namespace displayexporttest {

// Two columns with step 0.5 and three rows with step 0.25. Counts, steps and units all differ
// between the axes, so swapped axes show up in the checks. The ranges expected later follow as 2 x
// 0.5 = 1.0 and 3 x 0.25 = 0.75.
QMatrix Matrix23() {
  const float samples[] = {1, 2, 3, 4, 5, 6};
  QMatrix m;
  m.ImportData(samples, 2, 0.5f, CMeasuringUnit(cuHertz), 3, 0.25f, CMeasuringUnit(cuSecond), CMeasuringUnit(cuVolt));
  return m;
}

// A grid that already holds a 1 x 2 picture, ranges and units of its own.
CVisDataGrid FilledGrid() {
  // These samples, ranges and the unit differ from what the exports below would write, so a grid
  // that was changed by mistake can be told from one left alone.
  const float old[] = {7, 8};
  CVisDataGrid grid;
  grid.SetGridData(old, 1, 2);
  grid.SetXRange(10.0f, 20.0f);
  grid.SetYRange(30.0f, 40.0f);
  grid.XUnit() = CMeasuringUnit(cuBar);
  return grid;
}

// Reads DLen() floats onward from row 0, which relies on the rows lying one behind the other in a
// single block.
std::vector<float> GridValues(const CVisDataGrid& grid) {
  return std::vector<float>(grid.Vector(0), grid.Vector(0) + grid.DLen());
}

}  // namespace displayexporttest

using namespace displayexporttest;

TEST(TobrekkDisplayExport, CurveIntoAVector) {
  const float samples[] = {1, 2, 3};
  TobrekkSigCurve curve;
  curve.ImportData(samples, 3, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  CVisDataVector vector;
  ASSERT_TRUE(curve.CopyToCurve(vector));
  ASSERT_EQ(vector.DLen(), 3u);
  EXPECT_EQ((std::vector<float>{vector[0], vector[1], vector[2]}), (std::vector<float>{1, 2, 3}));
  // The range ends at count times step, 3 x 0.5 = 1.5, not at the position of the last sample,
  // 1.0.
  EXPECT_EQ(vector.XRange(), CVisDataItem::Range_t(0.0f, 1.5f));
  EXPECT_EQ(vector.XDelta(), 0.5f);
  EXPECT_TRUE(vector.XUnit() == cuHertz);
  EXPECT_TRUE(vector.YUnit() == cuVolt);

  CVisDataVector untouched;
  untouched.CopyCurve(samples, 2, 5.0f, 1.0f);
  // A failed copy must return before it touches length or range; the start of 5.0 would otherwise
  // have become 0.0.
  EXPECT_FALSE(TobrekkSigCurve().CopyToCurve(untouched));
  EXPECT_EQ(untouched.DLen(), 2u);
  EXPECT_EQ(untouched.XRange().first, 5.0f);
}

TEST(TobrekkDisplayExport, MatrixAndLimitMatrixIntoAGrid) {
  const QMatrix m = Matrix23();
  CVisDataGrid grid = FilledGrid();
  ASSERT_TRUE(m.CopyToGrid(grid));
  EXPECT_EQ(GridValues(grid), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(grid.XRange(), CVisDataItem::Range_t(0.0f, 1.0f));
  EXPECT_EQ(grid.YRange(), CVisDataItem::Range_t(0.0f, 0.75f));
  EXPECT_EQ(grid.XDelta(), 0.5f);
  EXPECT_EQ(grid.YDelta(), 0.25f);
  EXPECT_TRUE(grid.XUnit() == cuHertz);
  EXPECT_TRUE(grid.YUnit() == cuSecond);
  EXPECT_TRUE(grid.ZUnit() == cuVolt);

  // The limit matrix gives its matrix samples, not its limits.
  QLimitMatrix limits(m);
  // 100 occurs nowhere among the samples, so limits exported in their place would show at once.
  float* l = limits.LimitData();
  for (int i = 0; i < 6; ++i)
    l[i] = 100.0f;
  CVisDataGrid limitGrid;
  ASSERT_TRUE(limits.CopyToGrid(limitGrid));
  EXPECT_EQ(GridValues(limitGrid), (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST(TobrekkDisplayExport, EmptyValuesLeaveTheGrid) {
  const std::vector<float> before = GridValues(FilledGrid());
  CVisDataGrid grid = FilledGrid();
  // The same grid goes through all three calls, so the checks after them catch a change made by
  // any one.
  EXPECT_FALSE(QMatrix().CopyToGrid(grid));
  EXPECT_FALSE(QLimitMatrix().CopyToGrid(grid));
  EXPECT_FALSE(TobrekkSigCurve().CopyToGrid(grid));
  EXPECT_EQ(GridValues(grid), before);
  EXPECT_EQ(grid.XRange(), CVisDataItem::Range_t(10.0f, 20.0f));
  EXPECT_TRUE(grid.XUnit() == cuBar);
}

TEST(TobrekkDisplayExport, CurveIntoAGridSetsOnlyRangesAndUnits) {
  const float samples[] = {1, 2, 3};
  TobrekkSigCurve curve;
  curve.ImportData(samples, 3, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  CVisDataGrid grid = FilledGrid();
  // The copy reports success although the grid keeps its samples 7 and 8. A curve has no second
  // axis, so the old y range of 30 to 40 collapses to 0 to 0.
  ASSERT_TRUE(curve.CopyToGrid(grid));
  EXPECT_EQ(GridValues(grid), (std::vector<float>{7, 8}));
  EXPECT_EQ(grid.XRange(), CVisDataItem::Range_t(0.0f, 1.5f));
  EXPECT_EQ(grid.YRange(), CVisDataItem::Range_t(0.0f, 0.0f));
  EXPECT_TRUE(grid.XUnit() == cuHertz);
  EXPECT_TRUE(grid.ZUnit() == cuVolt);
}

TEST(TobrekkDisplayExport, LengthsBeyondTheBufferAreNotPassedOn) {
  // A shared buffer of 2 samples under a 2 x 3 description.
  CDescription d = Matrix23().description();
  // The description asks for 2 x 3 = 6 samples and the buffer holds 2. The copy has to notice this
  // before it writes anything, because the old x range must survive as well.
  const QMatrix m(TobrekkNewSamples(2), d);
  CVisDataGrid grid = FilledGrid();
  EXPECT_FALSE(m.CopyToGrid(grid));
  EXPECT_EQ(GridValues(grid), (std::vector<float>{7, 8}));
  EXPECT_EQ(grid.XRange(), CVisDataItem::Range_t(10.0f, 20.0f));
}
