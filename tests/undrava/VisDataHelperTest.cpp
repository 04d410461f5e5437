// The bridge between curves and display items: vectors from plain and
// extended curves, vector arrays and grids from curve arrays, polygons and
// vectors from pair curves, the way back with and without copying, cloning,
// copying and mirroring items, and the display's distance, segment and
// column helpers.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "CurveTestSupport.h"
#include "VisDataTestSupport.h"

namespace undravatest {
namespace visdatahelpertest {

// Sets the valid range of an extended curve field by field.
struct ExtProbe : CSigCurveExt {
  using CSigCurveExt::CSigCurveExt;
  // Both index ends count as inside, so Valid(10, 19, ...) marks ten samples. The fields are
  // written without a check against the number of samples, which lets a test set up a range such
  // as 8 to 30 on a curve of ten.
  void Valid(std::int64_t imin, std::int64_t imax, float vmin, float vmax) {
    m_IMin = imin, m_IMax = imax, m_VMin = vmin, m_VMax = vmax;
  }
};

// Curves of n samples 100 k + i at the given dates, over x (0, n).
std::unique_ptr<CSigCurveArray> ArrayAt(std::initializer_list<float> dates, size_t n = 4) {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(dates.size()));
  CSigCurveArray& a = *array;
  int k = 0;
  // k counts the curves in the order given, not in the order of their dates. The offset 100 k
  // therefore still tells which curve a row or vector came from after the array has been sorted.
  for (float d : dates) {
    CSigCurveExt c(n);
    for (size_t i = 0; i < n; ++i)
      c.SetAt(i, 100.0f * k + static_cast<float>(i));
    // With n samples over (0, n) the step is 1, so the default of four samples gives the x range
    // (0, 4) the tests expect.
    c.SetXMinMax(0.0f, static_cast<float>(n));
    c.ResetVMinMax();
    c.Date(d);
    c.SetName(L"Spektrum");
    c.SetYUnit(CMeasuringUnit(cuVolt));
    // The first curve goes in through its own call and the later ones through the other. Both get
    // the address of a local that ends with this pass of the loop, so the array has to take over
    // the contents during the call.
    if (k == 0)
      a.ErsteKurve(&c);
    else
      a.WeitereKurve(&c, false);
    ++k;
  }
  // Comes after the last curve and before the array is handed out. The dates may arrive unsorted,
  // as in {30, 0, 10}, and the finished array still has to give its curves by position.
  a.KurvenKomplett(0);
  a.Name() = L"Hochlauf";
  a.SetTUnit(CMeasuringUnit(cuRpm));
  return array;
}

// The first sample of every row of a grid: 100 k for curve k.
std::vector<float> RowCurves(const CVisDataGrid& g) {
  std::vector<float> out;
  // Dividing by 100 turns the first sample back into the curve's number, 200 into 2 for example.
  // This holds as long as ArrayAt keeps its samples at 100 k + i with i starting at 0.
  for (std::uint64_t r = 0; r < g.YLen(); ++r)
    out.push_back(g.Vector(r)[0] / 100.0f);
  return out;
}

// ---- curves to items ----------------------------------------------------------------

TEST(VisDataHelper, ExtendedCurveGivesItsValidPart) {
  ExtProbe curve(100);
  for (size_t i = 0; i < 100; ++i)
    curve.SetAt(i, static_cast<float>(i));
  curve.SetXMinMax(0.0f, 10.0f);
  // The valid part has its own x limits, and these are what the vector takes over: its range
  // becomes (1, 2) rather than the curve's (0, 10). Ten samples over a width of 1 then give the
  // step 0.1.
  curve.Valid(10, 19, 1.0f, 2.0f);
  curve.SetName(L"Ordnung 2");
  curve.SetScaleFactor(3.0f);

  CVisDataVector v;
  v.SetName(L"bleibt");
  v.SetItemId(7);
  // With false as the last argument only the samples, ranges and step are replaced, and the name
  // set before survives. The second call below passes true and takes name and scale factor too,
  // while the item id 7 stays in both cases.
  CVisDataHelper::BuildFromSigCurve(curve, &v, false);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(v.XRange(), Range(1.0f, 2.0f));
  EXPECT_FLOAT_EQ(v.XDelta(), 0.1f);
  EXPECT_EQ(v.YRange(), Range(10.0f, 19.0f));
  EXPECT_STREQ(v.Name(), L"bleibt");
  EXPECT_EQ(v.ItemId(), 7);

  CVisDataHelper::BuildFromSigCurve(curve, &v, true);
  EXPECT_STREQ(v.Name(), L"Ordnung 2");
  EXPECT_FLOAT_EQ(v.ScaleFactor(), 3.0f);
  EXPECT_EQ(v.ItemId(), 7);
}

TEST(VisDataHelper, InvalidOrEmptyCurvesGiveNoSamples) {
  CSigCurveExt invalid = Ramp<CSigCurveExt>(10);
  invalid.Invalidate();
  invalid.SetName(L"Kurve");
  // The target starts with three samples, so the length 0 afterwards shows that an invalid curve
  // clears old contents instead of leaving them in place.
  CVisDataVector v = MakeVector({1, 2, 3}, 5.0f, 1.0f);
  v.SetName(L"bleibt");
  CVisDataHelper::BuildFromSigCurve(invalid, &v, false);
  EXPECT_EQ(v.DLen(), 0u);
  EXPECT_STREQ(v.Name(), L"bleibt");

  // A plain curve without samples leaves the x range as it was.
  CVisDataVector w = MakeVector({1, 2, 3}, 5.0f, 1.0f);
  CVisDataHelper::BuildFromSigCurve(CSigCurve(), &w, false);
  EXPECT_EQ(w.DLen(), 0u);
  // The range is the one MakeVector gave: three samples from 5 with step 1 end at 8.
  EXPECT_EQ(w.XRange(), Range(5.0f, 8.0f));

  // A valid range beyond the samples held copies only those held.
  ExtProbe beyond(10);
  beyond.SetXMinMax(0.0f, 10.0f);
  // Ten samples are held, with indexes 0 to 9. Of the range 8 to 30 only 8 and 9 exist, hence two
  // samples; copying by the range alone would read past the end of the curve.
  beyond.Valid(8, 30, 8.0f, 31.0f);
  CVisDataHelper::BuildFromSigCurve(beyond, &w, false);
  EXPECT_EQ(w.DLen(), 2u);
}

TEST(VisDataHelper, PlainCurveGivesAllSamples) {
  CSigCurve curve = CurveOf({1, 5, 3}, 0.0f, 3.0f);
  curve.SetXUnit(CMeasuringUnit(cuHertz));
  CVisDataVector v;
  CVisDataHelper::BuildFromSigCurve(curve, &v, true);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{1, 5, 3}));
  EXPECT_EQ(v.XRange(), Range(0.0f, 3.0f));
  // The step is the width of the range over the number of samples, 3 / 3 = 1, and not over the
  // gaps between them, which would give 1.5.
  EXPECT_FLOAT_EQ(v.XDelta(), 1.0f);
  EXPECT_EQ(v.YRange(), Range(1.0f, 5.0f));
  EXPECT_EQ(v.XUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuHertz));
}

TEST(VisDataHelper, GridRowsFollowTheCurvePositions) {
  CVisDataGrid g;
  // The row distance is the smallest gap between dates, here 10. Dates 0 to 30 then need 30 / 10 +
  // 1 = 4 rows, and the row at 20 has no curve of its own.
  CVisDataHelper::BuildFromSigCurveArray(*ArrayAt({0, 10, 30}), &g);
  // The gap from 10 to 30 repeats curve 1.
  EXPECT_EQ(RowCurves(g), (std::vector<float>{0, 1, 1, 2}));
  EXPECT_EQ(g.YRange(), Range(0.0f, 30.0f));
  // The step follows from the range and the row count, 30 / 4 = 7.5, and so differs from the
  // distance of 10 that decided the number of rows.
  EXPECT_FLOAT_EQ(g.YDelta(), 7.5f);
  EXPECT_EQ(g.XLen(), 4u);
  EXPECT_STREQ(g.Name(), L"Hochlauf");
  EXPECT_EQ(g.YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuRpm));
  EXPECT_EQ(g.ZUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuVolt));
  // The upper end is the last sample of the last curve, 100 * 2 + 3 = 203.
  EXPECT_EQ(g.ZRange(), Range(0.0f, 203.0f));

  // Equal dates leave no gap to derive a row distance from, so each curve gets one row in the
  // order given. The single curve below is the same case with one row. Using g again also shows
  // that a build replaces the earlier rows.
  CVisDataHelper::BuildFromSigCurveArray(*ArrayAt({5, 5, 5}), &g);
  EXPECT_EQ(RowCurves(g), (std::vector<float>{0, 1, 2}));

  CVisDataHelper::BuildFromSigCurveArray(*ArrayAt({5}), &g);
  EXPECT_EQ(RowCurves(g), (std::vector<float>{0}));
}

TEST(VisDataHelper, VectorArrayTakesEveryCurveAtItsPosition) {
  CVisDataArray a;
  // Curve 0 is at 30, curve 1 at 0 and curve 2 at 10. In order of position the first samples are
  // therefore 100, 200 and 0.
  CVisDataHelper::BuildFromSigCurveArray(*ArrayAt({30, 0, 10}), &a);
  ASSERT_EQ(a.ALen(), 3u);
  // Sorted by position.
  EXPECT_EQ((std::vector<float>{a.Position(0), a.Position(1), a.Position(2)}), (std::vector<float>{0, 10, 30}));
  EXPECT_EQ((std::vector<float>{a.Vector(0)[0], a.Vector(1)[0], a.Vector(2)[0]}), (std::vector<float>{100, 200, 0}));
  EXPECT_EQ(a.YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuRpm));
  EXPECT_EQ(a.ZUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuVolt));
  EXPECT_EQ(a.XRange(), Range(0.0f, 4.0f));

  // An array without curves empties the target rather than leaving the three vectors of the
  // previous build.
  CVisDataHelper::BuildFromSigCurveArray(CSigCurveArray(), &a);
  EXPECT_EQ(a.ALen(), 0u);
}

TEST(VisDataHelper, PairsBecomeAPolygonInStoredOrder) {
  // The last x goes back from 2 to 1. A polygon may do that, so the points keep their order, and
  // the x range has to come from the smallest and largest x; first and last would give (0, 1)
  // instead of (0, 2).
  CSigPairs pairs = PairCurveOf({{0, 1}, {2, 3}, {1, 5}});
  pairs.SetName(L"Verlauf");
  CVisDataPolygon p;
  CVisDataHelper::BuildFromSigPairs(pairs, &p, true);
  EXPECT_EQ(PointsOf(p), (std::vector<std::pair<float, float>>{{0, 1}, {2, 3}, {1, 5}}));
  EXPECT_EQ(p.XRange(), Range(0.0f, 2.0f));
  EXPECT_EQ(p.YRange(), Range(1.0f, 5.0f));
  EXPECT_STREQ(p.Name(), L"Verlauf");

  CVisDataHelper::BuildFromSigPairs(CSigPairs(), &p, false);
  EXPECT_EQ(p.NPoints(), 0u);
}

TEST(VisDataHelper, PairsBecomeAVectorAtTheirSmallestStep) {
  struct Case {
    std::initializer_list<std::pair<float, float>> pairs;
    std::vector<float> samples;
    Range xRange;
    float xDelta;
  };
  // The smallest x step sets the sample distance if it is usable. For x 0, 1, 3 it is 1, which
  // gives four samples, and x = 2 gets (1 + 5) / 2 = 3. A repeated or falling x gives no usable
  // step; the pairs then count as evenly spread, and the delta is the range over their number, 1 /
  // 3 or 2 / 3. The last case would need about 1e4 / 1e-6 = 1e10 samples and falls back in the
  // same way.
  const Case cases[] = {
      // A gap of two steps gets a sample on the line between its pairs.
      {{{0, 0}, {1, 1}, {3, 5}}, {0, 1, 3, 5}, {0, 3}, 1.0f},
      {{{0, 1}, {2, 3}, {4, 5}}, {1, 3, 5}, {0, 4}, 2.0f},
      // No step: one sample per pair over the pairs' range.
      {{{2, 7}}, {7}, {2, 2}, 1.0f},
      {{{0, 1}, {0, 2}, {1, 3}}, {1, 2, 3}, {0, 1}, 1.0f / 3.0f},
      {{{0, 1}, {2, 2}, {1, 3}}, {1, 2, 3}, {0, 2}, 2.0f / 3.0f},
      // Steps far too fine to hold as samples.
      {{{0, 1}, {1e-6f, 2}, {1e4f, 3}}, {1, 2, 3}, {0, 1e4f}, 1e4f / 3.0f},
  };
  for (const Case& c : cases) {
    CVisDataVector v;
    CVisDataHelper::BuildFromSigPairs(PairCurveOf(c.pairs), &v, false);
    EXPECT_EQ(SamplesOf(v), c.samples);
    EXPECT_EQ(v.XRange(), c.xRange);
    EXPECT_FLOAT_EQ(v.XDelta(), c.xDelta);
  }
  // Starts with two samples, so that the length 0 after an empty pair curve can only come from the
  // call.
  CVisDataVector v = MakeVector({1, 2});
  CVisDataHelper::BuildFromSigPairs(CSigPairs(), &v, false);
  EXPECT_EQ(v.DLen(), 0u);
}

// ---- items to curves ------------------------------------------------------------------

TEST(VisDataHelper, VectorBackToACurveWithAndWithoutCopy) {
  CVisDataVector v = MakeVector({4, 5, 6}, 1.0f, 0.5f);
  v.SetName(L"Bearbeitet");
  v.YUnit() = CMeasuringUnit(cuVolt);
  v.SetScaleFactor(2.0f);

  // The target starts with ten samples of its own and must come out with the vector's three,
  // including a valid range that now ends at index 2.
  CSigCurveExt copied = Ramp<CSigCurveExt>(10);
  CVisDataHelper::TransferToSigCurve(&v, &copied, true);
  EXPECT_EQ(Samples(copied), (std::vector<float>{4, 5, 6}));
  EXPECT_NE(copied.FData(), v.FData());
  EXPECT_STREQ(copied.Name(), L"Bearbeitet");
  EXPECT_EQ(copied.YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuVolt));
  EXPECT_FLOAT_EQ(copied.ScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(copied.XMin(), 1.0f);
  // Three samples from 1 with step 0.5 end at 1 + 3 * 0.5 = 2.5. The valid range is set to cover
  // the whole curve, so VMax is the same value.
  EXPECT_FLOAT_EQ(copied.XMax(), 2.5f);
  EXPECT_EQ(copied.IMin(), 0);
  EXPECT_EQ(copied.IMax(), 2);
  EXPECT_FLOAT_EQ(copied.VMax(), 2.5f);

  CSigCurve attached;
  // Without copying, the curve points into the vector's buffer and does not own it. The vector has
  // to outlive the curve and must not reallocate while the curve is in use; here v is declared
  // first and so is destroyed last.
  CVisDataHelper::TransferToSigCurve(&v, &attached, false);
  EXPECT_EQ(attached.FData(), v.FData());
  EXPECT_FALSE(attached.OwnsData());
  EXPECT_EQ(attached.DLen(), 3u);

  // Nothing for an empty vector.
  CVisDataVector empty;
  // An empty source returns without touching the target, which keeps the three samples of the
  // first transfer. The polygon's way back differs: there an empty source clears the target.
  CVisDataHelper::TransferToSigCurve(&empty, &copied, true);
  EXPECT_EQ(copied.DLen(), 3u);
}

TEST(VisDataHelper, PolygonBackToPairs) {
  CVisDataPolygon p = MakePolygon({{0, 1}, {1, 2}, {3, 0}});
  p.SetName(L"Spur");
  CSigPairs copied;
  CVisDataHelper::TransferToSigPairs(&p, &copied, true);
  ASSERT_EQ(copied.NPaare(), 3u);
  EXPECT_EQ(copied.Point(2), std::make_pair(3.0f, 0.0f));
  EXPECT_NE(copied.ValArray(), p.FData());
  EXPECT_TRUE(copied.IstSortiert());
  EXPECT_TRUE(copied.IstInversSortiert());
  EXPECT_STREQ(copied.Name(), L"Spur");
  EXPECT_EQ(copied.XLen(), 3u);

  CSigPairs attached;
  // The pair curve shares the polygon's point buffer in this form, so it is usable only as long as
  // p keeps that buffer.
  CVisDataHelper::TransferToSigPairs(&p, &attached, false);
  EXPECT_EQ(attached.ValArray(), p.FData());
  EXPECT_EQ(attached.NPaare(), 3u);

  const CVisDataPolygon none;
  // copied still holds three pairs from above; the transfer of an empty polygon brings both its
  // pair count and its x length to 0.
  CVisDataHelper::TransferToSigPairs(&none, &copied, true);
  EXPECT_EQ(copied.NPaare(), 0u);
  EXPECT_EQ(copied.XLen(), 0u);
}

TEST(VisDataHelper, GridBackToACurveArray) {
  // Both modes run through the same checks because, unlike the single curve and the pairs, the
  // array does not attach to the source even when copy is false.
  for (bool copy : {true, false}) {
    CVisDataGrid g;
    ASSERT_TRUE(g.Prepare(3, 2));
    g.SetXDelta(0.0f, 1.0f);
    // The first argument is the start and the second the step, so the two rows lie at 100 and 200.
    // These become the positions of the two curves.
    g.SetYDelta(100.0f, 100.0f);
    const float rows[2][3] = {{1, 2, 3}, {4, 5, 6}};
    g.SetVector(0, rows[0], 3);
    g.SetVector(1, rows[1], 3);
    g.SetName(L"Kaskade");
    g.YUnit() = CMeasuringUnit(cuRpm);
    g.ZUnit() = CMeasuringUnit(cuVolt);

    CSigCurveArray a;
    CVisDataHelper::TransferToSigCurveArray(&g, &a, copy);
    ASSERT_EQ(a.ALen(), 2u);
    EXPECT_EQ(Samples(*a.Kurve(0)), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(Samples(*a.Kurve(1)), (std::vector<float>{4, 5, 6}));
    EXPECT_FLOAT_EQ(a.TPos(0), 100.0f);
    EXPECT_FLOAT_EQ(a.TPos(1), 200.0f);
    EXPECT_FALSE(a.IstZeitreihe());
    EXPECT_STREQ(a.Name().GetString(), L"Kaskade");
    EXPECT_EQ(a.TUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuRpm));
    EXPECT_EQ(a.Kurve(1)->YUnit().pod_ptr()->unit, static_cast<std::uint32_t>(cuVolt));
    // The array's curves hold their own samples either way.
    g.SetVector(0, rows[1], 3);
    EXPECT_EQ(Samples(*a.Kurve(0)), (std::vector<float>{1, 2, 3}));
  }
  CSigCurveArray untouched;
  const CVisDataGrid none;
  CVisDataHelper::TransferToSigCurveArray(&none, &untouched, true);
  EXPECT_EQ(untouched.ALen(), 0u);
}

// ---- any kind ---------------------------------------------------------------------------

TEST(VisDataHelper, CloneAndCopyByKind) {
  CVisDataIntVector ints;
  // Integer vectors are not among the kinds that can be cloned, and the answer is a null pointer.
  // A caller has to check for it before using the result.
  EXPECT_EQ(CVisDataHelper::Clone(&ints), nullptr);
  CVisDataVector v = MakeVector({1, 2, 3});
  v.SetName(L"Original");
  // The clone belongs to the caller, hence the unique_ptr around the plain pointer. The cast below
  // checks that the clone has the real type of its source and not just the common base.
  std::unique_ptr<CVisDataItem> clone(CVisDataHelper::Clone(&v));
  ASSERT_NE(clone, nullptr);
  const auto* cloned = dynamic_cast<const CVisDataVector*>(clone.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(SamplesOf(*cloned), SamplesOf(v));
  EXPECT_NE(clone->FData(), v.FData());
  CVisDataGrid g;
  g.Prepare(2, 2);
  std::unique_ptr<CVisDataItem> gridClone(CVisDataHelper::Clone(&g));
  ASSERT_NE(gridClone, nullptr);
  EXPECT_TRUE(gridClone->DtIsGrid());

  CVisDataPolygon p = MakePolygon({{0, 1}});
  CVisDataVector target = MakeVector({9});
  // Source and target must be of the same kind. A refused copy returns false and leaves the
  // target's sample 9 in place. Two int vectors agree in kind and are still refused, as with
  // Clone.
  EXPECT_FALSE(CVisDataHelper::Copy(&target, &p));
  EXPECT_EQ(SamplesOf(target), (std::vector<float>{9}));
  EXPECT_FALSE(CVisDataHelper::Copy(&ints, &ints));
  EXPECT_TRUE(CVisDataHelper::Copy(&target, &v));
  EXPECT_EQ(SamplesOf(target), SamplesOf(v));
  EXPECT_STREQ(target.Name(), L"Original");
}

TEST(VisDataHelper, MirrorXReversesTheSamples) {
  CVisDataVector v = MakeVector({1, 2, 3}, 0.0f, 10.0f / 3.0f);
  // Sets the end to exactly 10. Three times the rounded step 10 / 3 need not give 10 in single
  // precision, and the mirrored range is compared for equality.
  v.SetXMinMax(0.0f, 10.0f);
  CVisDataHelper::MirrorX(&v);
  EXPECT_EQ(v.XRange(), Range(-10.0f, 0.0f));
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{3, 2, 1}));

  CVisDataPolygon p = MakePolygon({{1, 5}, {2, 6}});
  // For a polygon each x changes its sign and the points stay in their order, so x now falls from
  // -1 to -2. A vector has no stored x values, which is why its samples are reversed instead.
  CVisDataHelper::MirrorX(&p);
  EXPECT_EQ(PointsOf(p), (std::vector<std::pair<float, float>>{{-1, 5}, {-2, 6}}));
  EXPECT_EQ(p.XRange(), Range(-2.0f, -1.0f));

  CVisDataGrid g;
  g.Prepare(3, 1);
  // Three columns from 1 with step 1 cover (1, 4), which mirrors to (-4, -1). The samples within
  // the row are reversed along with it.
  g.SetXDelta(1.0f, 1.0f);
  const float row[3] = {1, 2, 3};
  g.SetVector(0, row, 3);
  CVisDataHelper::MirrorX(&g);
  EXPECT_EQ(g.XRange(), Range(-4.0f, -1.0f));
  EXPECT_EQ((std::vector<float>(g.Vector(0), g.Vector(0) + 3)), (std::vector<float>{3, 2, 1}));

  CVisDataIntVector ints;
  const std::int32_t is[3] = {1, 2, 3};
  ints.CopyCurve(is, 3, 0.0f, 1.0f);
  // For an int vector the range turns to (-3, 0), while the first sample is still 1 and not 3 as
  // it would be for the float vector.
  CVisDataHelper::MirrorX(&ints);
  EXPECT_EQ(ints.XRange(), Range(-3.0f, 0.0f));
  EXPECT_EQ(ints[std::uint64_t{0}], 1);
}

TEST(VisDataHelper, MirrorValuesNegatesTheData) {
  CVisDataVector v = MakeVector({1, -2, 3});
  CVisDataHelper::MirrorValues(&v);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{-1, 2, -3}));
  // Negating swaps the ends of the range: (-2, 3) becomes (-3, 2).
  EXPECT_EQ(v.YRange(), Range(-3.0f, 2.0f));

  CVisDataPolygon p = MakePolygon({{1, 5}, {2, -6}});
  CVisDataHelper::MirrorValues(&p);
  EXPECT_EQ(PointsOf(p), (std::vector<std::pair<float, float>>{{1, -5}, {2, 6}}));

  CVisDataArray a;
  a.Prepare(2, 2);
  const float r0[2] = {1, 2}, r1[2] = {3, 4};
  a.SetVector(0, r0, 2, 10.0f);
  a.SetVector(1, r1, 2, 20.0f);
  // Called after the last vector is in and before the array is mirrored.
  a.ArrayCompleted();
  // Only the samples change sign. The positions 10 and 20 form the y axis and stay, while the z
  // range goes from (1, 4) to (-4, -1).
  CVisDataHelper::MirrorValues(&a);
  EXPECT_FLOAT_EQ(a.Position(0), 10.0f);
  EXPECT_FLOAT_EQ(a.Position(1), 20.0f);
  EXPECT_FLOAT_EQ(a.Vector(1)[1], -4.0f);
  EXPECT_EQ(a.ZRange(), Range(-4.0f, -1.0f));
  EXPECT_EQ(a.YRange(), Range(10.0f, 20.0f));
}

// ---- helpers of the curve display ---------------------------------------------------------

TEST(VisDataHelper, PointDistance) {
  CVisDataVector zeros = MakeVector({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  CVisDataPolygon line = MakePolygon({{0, 0}, {10, 0}});
  CVisDataArray array;
  struct Case {
    const CVisDataItem* item;
    float x, y;
    bool withIndex;
    float distance;
    std::uint64_t index;
  };
  // With an index the distance is to the nearest sample or point, without one to the drawn line:
  // 0.4 beside sample 4 and 3 above it gives sqrt(0.16 + 9) or 3. At x = 20 the vector is measured
  // from its range end 10, sqrt(100 + 9), with the index held at the last sample 9. Two equally
  // near points give the first, and an item without data gives -1.
  const Case cases[] = {
      {&zeros, 20, 3, true, std::sqrt(109.0f), 9},
      {&zeros, -4, 3, true, 5.0f, 0},
      {&zeros, 4.4f, 3, true, std::sqrt(0.16f + 9.0f), 4},
      {&zeros, 4.4f, 3, false, 3.0f, 99},
      {&line, 5, 2, false, 2.0f, 99},
      {&line, 5, 2, true, std::sqrt(29.0f), 0},
      {&line, 5, 0, false, 0.0f, 99},
      {&line, 12, 0, true, 2.0f, 1},
      {&array, 1, 1, true, -1.0f, 99},
  };
  for (const Case& c : cases) {
    // Reset for each case to a value no case can produce, so an index that was not asked for, or
    // not found, shows up as still 99.
    std::uint64_t index = 99;
    const float d = CVisDataHelper::PointDistance(c.item, c.x, c.y, c.withIndex ? &index : nullptr);
    EXPECT_NEAR(d, c.distance, 1e-5f) << c.x << ", " << c.y;
    EXPECT_EQ(index, c.index) << c.x << ", " << c.y;
  }
  // Two neighbours that are one point in single precision: the distance to
  // that point rather than a division by their distance 0.
  CVisDataPolygon close = MakePolygon({{0, 0}, {1e-30f, 0}, {1, 0}});
  // The square of 1e-30 is 1e-60, which a float cannot hold and rounds to 0.
  EXPECT_NEAR(CVisDataHelper::PointDistance(&close, 1e-31f, 1, nullptr), 1.0f, 1e-6f);
}

TEST(VisDataHelper, BuildLineSegment) {
  struct Case {
    std::uint64_t i1, i2;
    float v1, v2;
    CVisDataHelper::CalcOption option;
    std::vector<float> samples;
  };
  const std::vector<float> ones(6, 1.0f);
  // The rise is spread over the number of samples, not the gaps: indexes 2 to 5 are four samples,
  // so 0 to 4 gives 0, 1, 2, 3 and stops short of 4. Swapped ends draw the same line. A single
  // sample gets the mean, (1 + 3) / 2 = 2. Maximum and minimum compare the line with the ones
  // already there. Indexes 4 to 9 keep the slope of the full six samples although only two exist.
  const Case cases[] = {
      {2, 5, 0, 4, CVisDataHelper::coOverwrite, {1, 1, 0, 1, 2, 3}},
      {5, 2, 4, 0, CVisDataHelper::coOverwrite, {1, 1, 0, 1, 2, 3}},
      {4, 4, 1, 3, CVisDataHelper::coOverwrite, {1, 1, 1, 1, 2, 1}},
      {2, 5, 0, 4, CVisDataHelper::coMaximum, {1, 1, 1, 1, 2, 3}},
      {2, 5, 0, 4, CVisDataHelper::coMinimum, {1, 1, 0, 1, 1, 1}},
      // Cut at the last sample; nothing beyond it.
      {4, 9, 0, 6, CVisDataHelper::coOverwrite, {1, 1, 1, 1, 0, 1}},
      {6, 9, 0, 6, CVisDataHelper::coOverwrite, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    CVisDataVector v;
    v.CopyCurve(ones.data(), ones.size(), 0.0f, 1.0f);
    CVisDataHelper::BuildLineSegment(&v, c.i1, c.i2, c.v1, c.v2, c.option);
    EXPECT_EQ(SamplesOf(v), c.samples) << c.i1 << " " << c.i2 << " " << c.option;
  }
  // By x: rounded indexes, negative ones counted as 0.
  CVisDataVector v;
  v.CopyCurve(ones.data(), ones.size(), 0.0f, 1.0f);
  // -3 counts as index 0 and 1.6 rounds to 2. Three samples for a rise of 3 give 0, 1, 2.
  CVisDataHelper::BuildLineSegment(&v, -3.0f, 1.6f, 0.0f, 3.0f, CVisDataHelper::coOverwrite);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{0, 1, 2, 1, 1, 1}));
}

TEST(VisDataHelper, ResampleBereichFinden) {
  std::uint32_t sourceFirst = 7, sourceLast = 7, targetFirst = 7;
  // The ranges share 50 to 100. That is the second half of the source, columns 50 to 100 with the
  // end one past the last index 99, and the first half of the target's 200 columns, so 100 columns
  // from column 0.
  EXPECT_EQ(CVisDataHelper::ResampleBereichFinden({0, 100}, 100, {50, 150}, 200, sourceFirst, sourceLast, targetFirst),
            100u);
  EXPECT_EQ(sourceFirst, 50u);
  EXPECT_EQ(sourceLast, 100u);
  EXPECT_EQ(targetFirst, 0u);

  // The line starts inside the target: columns from its start to the end.
  EXPECT_EQ(CVisDataHelper::ResampleBereichFinden({50, 150}, 100, {0, 100}, 200, sourceFirst, sourceLast, targetFirst),
            100u);
  EXPECT_EQ(sourceFirst, 0u);
  EXPECT_EQ(sourceLast, 50u);
  EXPECT_EQ(targetFirst, 100u);

  sourceFirst = sourceLast = targetFirst = 7;
  // Ranges that only touch at 10 have no common width. The result 0 is then the sole answer: the
  // outputs keep the 7 set before, and a caller must check the result before reading them.
  EXPECT_EQ(CVisDataHelper::ResampleBereichFinden({0, 10}, 10, {10, 20}, 10, sourceFirst, sourceLast, targetFirst),
            0u);
  EXPECT_EQ(sourceFirst, 7u);
  EXPECT_EQ(targetFirst, 7u);
}

TEST(VisDataHelper, IsAnObjectWithoutState) {
  CVisDataHelper helper;
  CVisDataHelper other = helper;
  other = helper;
  CVisDataVector v = MakeVector({1, 2});
  // The sample at x = 0 has the value 1, so the point (0, 1) lies on the curve. The call through a
  // copied object has to work like the calls by class name elsewhere.
  EXPECT_FLOAT_EQ(other.PointDistance(&v, 0.0f, 1.0f, nullptr), 0.0f);
}

}  // namespace visdatahelpertest
}  // namespace undravatest
