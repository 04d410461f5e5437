// The display data of the track stores: curve arrays with their limit
// arrays, single curves, polygons, grids and the extreme point of a track,
// over the trigger intervals of the loaded parameter database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TobrekkTestSupport.h"
#include "TrackStoreSupport.h"
#include "tobrekk/tobrekk.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace trackdisplaytest {

using namespace tracksupport;
using tobrekktest::Values;

// The base class loads the parameter tables before each test. The stores are local to the tests,
// so no track carries over from one to the next.
class TrackDisplay : public TrackTablesTest {
protected:
  // Position of a cell of parameter 11's trigger (1000 to 3000 by 100).
  static float PositionOf(std::int64_t cell) {
    CTriggerStore::CInterval interval;
    // The order is start, step, stop, with the numbers of trigger 7's row; they have to follow
    // that row if it changes.
    interval.set(1000, 100, 3000);
    float position = 0;
    CTriggerStore::position(interval, cell, 0, position);
    return position;
  }
  // Unit id 5 with prefix 3, as in the property row of signal 11; the text "x" in that row is not
  // what counts.
  static CMeasuringUnit PositionUnit() { return CMeasuringUnit(static_cast<commonUnits>(5), 3); }

  // A curve with one limit curve that lies 10 above each sample, so samples {1, 2} have the limits
  // {11, 12}.
  static CMeasuringResultLimitCurve Limited(std::int64_t cell, std::vector<float> samples,
                                            QVLimitBase::limit_type_t type) {
    CMeasuringResultLimitCurve curve = Curve(kSpectrum, cell, samples);
    // Built from the curve's own description, so the limit has as many samples as the loop below
    // writes.
    CMeasuringResultLimitCurve::LimitsItem limit(curve.description());
    for (std::size_t i = 0; i < samples.size(); ++i)
      limit.Curve().begin()[i] = samples[i] + 10;
    // The type decides whether the limit is shown at all; with no_direction the limit array stays
    // empty.
    limit.Type() = type;
    curve.Limit().push_back(limit);
    return curve;
  }

  // Copies one vector at the array's own length, so a comparison also checks XLen().
  static std::vector<float> Row(const CVisDataArray& array, std::uint64_t i) {
    return Values(array.Vector(i), array.XLen());
  }
};

TEST_F(TrackDisplay, CurveArraysOfKeysWithoutTracksStayReset) {
  CTobrekkTrackCurveStore store;
  CVisDataArray array;
  CVisDataArray limits;
  // Both arrays start with two vectors, so a length of 0 afterwards shows that the call itself
  // cleared them.
  ASSERT_TRUE(array.Prepare(2, 2));
  ASSERT_TRUE(limits.Prepare(2, 2));
  EXPECT_EQ(store.GenerateCurveArray(kSpectrum, array, &limits), 0);
  EXPECT_EQ(array.ALen(), 0u);
  EXPECT_EQ(limits.ALen(), 0u);
  // This key has a track, but trigger 8 does not vary, so its cells have no positions to draw at.
  store.InsertValue(Curve(kFixed, 1, {1, 2}), 0);
  EXPECT_EQ(store.GenerateCurveArray(kFixed, array), 0) << "no interval";
  EXPECT_EQ(store.GenerateCurveArrayHistory(kSpectrum, -1, array), 0);
}

TEST_F(TrackDisplay, ACurveTrackGivesAVectorPerPointAtItsPosition) {
  CTobrekkTrackCurveStore store;
  // The cells go in as 3, 1, 2 and must come out as 1, 2, 3.
  store.InsertValue(Limited(3, {5, 6}, QVLimitBase::upper_limit), 0);
  store.InsertValue(Limited(1, {1, 2}, QVLimitBase::upper_limit), 0);
  store.InsertValue(Limited(2, {3, 4}, QVLimitBase::upper_limit), 0);
  CVisDataArray array;
  CVisDataArray limits;
  ASSERT_EQ(store.GenerateCurveArray(kSpectrum, array, &limits), 3);
  ASSERT_EQ(array.ALen(), 3u);
  EXPECT_EQ(array.XLen(), 2u);
  EXPECT_STREQ(array.Name(), L"SpectrumCh3");
  EXPECT_EQ(std::vector<int>(array.ClavisData(), array.ClavisData() + 6), std::vector<int>(kSpectrum.idx, kSpectrum.idx + 6));
  // The axes shift by one: a curve's x unit stays x, the trigger position becomes y, and the
  // curve's y unit becomes z.
  EXPECT_TRUE(array.XUnit() == cuHertz);
  EXPECT_TRUE(array.YUnit() == PositionUnit());
  EXPECT_TRUE(array.ZUnit() == cuVolt);
  // Vector i belongs to cell i + 1 and holds 2i + 1 and 2i + 2; for i = 2 that is cell 3 with {5,
  // 6}.
  for (std::uint64_t i = 0; i < 3; ++i) {
    EXPECT_EQ(array.Position(i), PositionOf(static_cast<std::int64_t>(i + 1))) << i;
    EXPECT_EQ(Row(array, i), (std::vector<float>{2.0f * i + 1, 2.0f * i + 2})) << i;
  }
  ASSERT_EQ(limits.ALen(), 3u);
  EXPECT_STREQ(limits.Name(), L"SpectrumCh3-lim");
  EXPECT_EQ(Row(limits, 0), (std::vector<float>{11, 12}));
  EXPECT_TRUE(limits.YUnit() == PositionUnit());
}

TEST_F(TrackDisplay, LimitsWithoutTypeGiveNoLimitArray) {
  CTobrekkTrackCurveStore store;
  // The limit has samples but no direction. The curve itself must still be delivered, hence the
  // count of 1.
  store.InsertValue(Limited(1, {1, 2}, QVLimitBase::no_direction), 0);
  CVisDataArray array;
  CVisDataArray limits;
  EXPECT_EQ(store.GenerateCurveArray(kSpectrum, array, &limits), 1);
  EXPECT_EQ(limits.ALen(), 0u);
}

TEST_F(TrackDisplay, AShortLimitCurveGivesOnlyTheSamplesItHolds) {
  CTobrekkTrackCurveStore store;
  CMeasuringResultLimitCurve curve = Curve(kSpectrum, 1, {1, 2, 3, 4});
  // The description comes from a curve of two samples, which makes the limit shorter than the four
  // samples it belongs to.
  CMeasuringResultLimitCurve::LimitsItem limit(Curve(kSpectrum, 1, {9, 8}).description());
  limit.Curve().begin()[0] = 9;
  limit.Curve().begin()[1] = 8;
  limit.Type() = QVLimitBase::lower_limit;
  curve.Limit().push_back(limit);
  store.InsertValue(curve, 0);
  CVisDataArray array;
  CVisDataArray limits;
  EXPECT_EQ(store.GenerateCurveArray(kSpectrum, array, &limits), 1);
  ASSERT_EQ(limits.ALen(), 1u);
  EXPECT_EQ(Row(limits, 0), (std::vector<float>{9, 8}));
}

TEST_F(TrackDisplay, HistoryArraysAndSingleCurves) {
  CTobrekkTrackCurveStore store;
  // The depth has to be set before the copy, since a store of depth 0 keeps no history.
  store.SetHistoryDepth(2);
  store.InsertValue(Curve(kSpectrum, 4, {7, 8}), 1);
  store.CopyToHistoryStore(5);
  // Inserted after the copy, so the entry at index 5 must still hold only cell 4.
  store.InsertValue(Curve(kSpectrum, 6, {1, 1}), 0);
  CVisDataArray array;
  EXPECT_EQ(store.GenerateCurveArrayHistory(kSpectrum, 5, array), 1);
  EXPECT_EQ(Row(array, 0), (std::vector<float>{7, 8}));
  EXPECT_EQ(store.GenerateCurveArrayHistory(kSpectrum, -1, array), 1) << "the last index written";
  // Index 4 was never written; a neighbouring entry is not used in its place.
  EXPECT_EQ(store.GenerateCurveArrayHistory(kSpectrum, 4, array), 0);

  CVisDataVector curve;
  float position = -1;
  // Cell 5 has no point, so no curve is found, but the position is filled in all the same.
  EXPECT_FALSE(store.GetCurve(kSpectrum, 5, curve, position));
  EXPECT_EQ(position, PositionOf(5));
  ASSERT_TRUE(store.GetCurve(kSpectrum, 6, curve, position));
  EXPECT_EQ(Values(curve.FData(), curve.DLen()), (std::vector<float>{1, 1}));
  EXPECT_EQ(curve.XDelta(), 0.5f);
  EXPECT_TRUE(curve.YUnit() == cuVolt);
  EXPECT_FALSE(store.GetCurve(kTwoVarying, 6, curve, position));
}

TEST_F(TrackDisplay, PolygonsOverTheTriggerPositions) {
  CTobrekkTrackScalarStore store;
  for (const auto& [cell, value] : std::vector<std::pair<std::int64_t, float>>{{3, 30}, {1, 10}})
    store.InsertValue(Scalar(kSpectrum, cell, value), 0);
  CVisDataPolygon polygon;
  ASSERT_EQ(store.GeneratePolygonData(kSpectrum, 0, polygon), 2);
  ASSERT_EQ(polygon.NPoints(), 2u);
  // The points went in as cells 3 and 1; the polygon runs in cell order.
  EXPECT_EQ(polygon.Point(0), PositionOf(1));
  EXPECT_EQ(polygon.Value(0), 10.0f);
  EXPECT_EQ(polygon.Value(1), 30.0f);
  EXPECT_TRUE(polygon.XUnit() == PositionUnit());
  EXPECT_TRUE(polygon.YUnit() == cuVolt);
  EXPECT_EQ(std::vector<int>(polygon.ClavisData(), polygon.ClavisData() + 6),
            std::vector<int>(kSpectrum.idx, kSpectrum.idx + 6));
  EXPECT_EQ(store.GeneratePolygonData(kSpectrum, 3, polygon), 0) << "no such selector";
  EXPECT_EQ(store.GeneratePolygonData(kTwoVarying, 0, polygon), 0) << "no track";

  store.InsertValue(Scalar(kFixed, 1, 1), 0);
  // A track without an interval gives -1 here, apart from the 0 for a missing track or selector.
  // GenerateCurveArray() returns 0 in the same situation.
  EXPECT_EQ(store.GeneratePolygonData(kFixed, 0, polygon), -1) << "no interval";
  EXPECT_EQ(store.GeneratePolygonHistory(kFixed, -1, polygon), 0);
  // The polygon still held data from the first call; a failed history request empties it.
  EXPECT_EQ(polygon.NPoints(), 0u);

  store.SetHistoryDepth(1);
  // The points were inserted with tag 0 and so are on no list. The promotion puts the track on the
  // validation list, as the other history tests do by inserting with tag 1.
  store.Promote(kSpectrum, 1);
  store.CopyToHistoryStore(2);
  EXPECT_EQ(store.GeneratePolygonHistory(kSpectrum, 2, polygon), 2);
  EXPECT_EQ(polygon.Value(1), 30.0f);
  EXPECT_EQ(store.GeneratePolygonHistory(kSpectrum, 1, polygon), 0);
}

TEST_F(TrackDisplay, AOneDimensionalTriggerGivesAGridOfOneRow) {
  CTobrekkTrackScalarStore store;
  store.InsertValue(Scalar(kSpectrum, 4, 40), 0);
  // 0x10005 is 1 in the upper field and 5 in the lower 16 bits. With a single varying dimension
  // only the 5 is used, so the value lands in column 5 of row 0.
  store.InsertValue(Scalar(kSpectrum, 0x10005, 50), 0);  // the second field is not used
  CVisDataGrid grid;
  EXPECT_EQ(store.GenerateArrayData(kSpectrum, 0, grid), 2);
  // (3000 - 1000) / 100 = 20 columns.
  EXPECT_EQ(grid.XLen(), 20u);
  EXPECT_EQ(grid.YLen(), 1u);
  // With no second dimension the y axis gets the fixed range 0 to 1.
  EXPECT_EQ(grid.YRange().first, 0.0f);
  EXPECT_EQ(grid.YRange().second, 1.0f);
  EXPECT_EQ(grid.XRange().first, 1000.0f);
  float value = 0;
  ASSERT_TRUE(grid.GetValueAtIdx(5, 0, value));
  EXPECT_EQ(value, 50.0f);
  EXPECT_TRUE(grid.XUnit() == PositionUnit());
  EXPECT_TRUE(grid.ZUnit() == cuVolt);
  EXPECT_EQ(store.GenerateArrayData(kSpectrum, 7, grid), 0);
  EXPECT_EQ(grid.XLen(), 20u) << "prepared all the same";
  EXPECT_EQ(store.GenerateArrayData(kFixed, 0, grid), 0) << "no track";
}

TEST_F(TrackDisplay, TwoVaryingDimensionsSpanTheGrid) {
  CTobrekkTrackScalarStore store;
  // First dimension 2, second dimension 3, read back below as column 2 of row 3. The grid measures
  // 10 by 5, one place per step of each trigger row.
  store.InsertValue(Scalar(kTwoVarying, (3LL << 16) | 2, 7), 0);
  CVisDataGrid grid;
  EXPECT_EQ(store.GenerateArrayData(kTwoVarying, 0, grid), 1);
  EXPECT_EQ(grid.XLen(), 10u);
  EXPECT_EQ(grid.YLen(), 5u);
  float value = 0;
  ASSERT_TRUE(grid.GetValueAtIdx(2, 3, value));
  EXPECT_EQ(value, 7.0f);
  EXPECT_TRUE(grid.YUnit() == CMeasuringUnit(CString(L"rpm"))) << "the second dimension's signal";
}

// Selector 0 looks for the largest value, selector 1 for the smallest distance to an upper limit
// and selector 2 for that to a lower one. Selectors 1 and 2 need both a matching limit row of the
// parameter and points with a limit type.
TEST_F(TrackDisplay, TheMaximumAndThePointClosestToItsLimit) {
  CTobrekkTrackScalarStore store;
  float value = 0;
  EXPECT_FALSE(store.FindMaximum(kSpectrum, 0, value));
  const struct {
    std::int64_t cell;
    float value, limit;
    QVLimitBase::limit_type_t type;
  } points[] = {{1, 2, 10, QVLimitBase::no_direction},
                {2, 5, 6, QVLimitBase::upper_limit},
                {3, 5, 9, QVLimitBase::upper_limit}};
  for (const auto& p : points) {
    CMeasuringResultLimitScalar s = Scalar(kSpectrum, p.cell, p.value);
    s.SetStdLimit(p.limit);
    s.StdLimitType() = p.type;
    store.InsertValue(s, 0);
  }
  float position = 0;
  CMeasuringResultLimitScalar found;
  ASSERT_TRUE(store.FindMaximum(kSpectrum, 0, value, &position, &found));
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(found.cell(), 2) << "the first of equal values";
  EXPECT_EQ(position, PositionOf(2));
  ASSERT_TRUE(store.FindMaximum(kSpectrum, 1, value, nullptr, &found));
  // Cell 2 is 6 - 5 = 1 from its limit and cell 3 is 9 - 5 = 4. Cell 1 has no limit type and is
  // passed over.
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(found.cell(), 2);
  EXPECT_FALSE(store.FindMaximum(kSpectrum, 2, value)) << "the limit row is an upper one";
  EXPECT_FALSE(store.FindMaximum(kSpectrum, 3, value));

  store.InsertValue(Scalar(kDashes, 1, 1), 0);
  EXPECT_FALSE(store.FindMaximum(kDashes, 1, value)) << "a lower limit row";
  // The limit row of parameter 23 fits this selector, but Scalar() sets no limit type on its
  // point.
  EXPECT_FALSE(store.FindMaximum(kDashes, 2, value)) << "no point with a limit type";
  store.InsertValue(Scalar(kFixed, 1, 4), 0);
  // Reset so that the 4 below can only come from this call: the value is written even though the
  // missing position makes the result false.
  value = 0;
  EXPECT_FALSE(store.FindMaximum(kFixed, 0, value, &position)) << "no interval";
  EXPECT_EQ(value, 4.0f);
}

}  // namespace trackdisplaytest
