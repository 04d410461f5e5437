// The limit shop's tracks and curves over a loaded parameter database:
// scalar tracks bounded by polygons over the trigger axis, curve tracks
// learned or constant, final curves with chimney, polygons and the hats of
// their spectral values, and the retrieval of one key's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerLoading.h"
#include "TobrekkTestSupport.h"
#include "hovrandi/VectorKernels.h"
#include "tobrekk/tobrekk.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace limittrackstest {

// Procedure 1: base learn count 5, attack time 0 (correction factor 1); every
// band row has P 10, K 3, O 0.5, so an unlearned value 100 gets 100 ± 10.5
// and a learned one (mean 100, spread 2) 100 ± 16.5.
// Scalar tracks over trigger 6 (0 to 10, raising, step 1: cell c sits at
// c + 1) with polygons 1 (90 everywhere) and 2 (120 everywhere): 20 upper,
// 21 lower, 23 upper without learn procedure, 24 without band row, 25 with
// a lower polygon that starts at the interval stop, 26 with an empty one,
// 27 over trigger 8, which does not vary.
// 22 is upper over the falling trigger 9 (cell c sits at c) with polygon 8
// from (2, 100) to (8, 160).
// Spectra 11 (upper) and 12 (lower) with polygons 4 (-5) and 5 (1000); 16
// upper without learn procedure. Curve tracks over trigger 7: 13 upper
// (area 1 .. 9), 14 the same without learn procedure, 15 without limit
// type, 17 without band row. Spectral value 5 (lines 10 .. 12, band maximum) of channel 3 at
// location 0 with bounds [0, 300]. Polygon 10 is in orders of rotor 44,
// which turns at -2 times rotor 43.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
    "<TRotorSpeed>: {\r\n\t6 43 2 0 0\r\n\t6 44 -4 0 0\r\n}\r\n"
    "<TIpPolygonProperty>: {\r\n\t10 44 1\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2008 Hoelder\r\n\t2500 Spectrum\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n"
    "\t11 2500 S11 2 0 0\r\n\t12 2500 S12 1 0 0\r\n\t13 2500 S13 2 0 0\r\n\t14 2500 S14 2 0 0\r\n"
    "\t15 2500 S15 0 0 0\r\n\t16 2500 S16 2 0 0\r\n"
    "\t20 2008 H20 2 0 0\r\n\t21 2008 H21 1 0 0\r\n\t22 2008 H22 2 0 0\r\n\t23 2008 H23 2 0 0\r\n"
    "\t24 2008 H24 2 0 0\r\n\t25 2008 H25 2 0 0\r\n\t26 2008 H26 2 0 0\r\n\t27 2008 H27 2 0 0\r\n\t17 2500 S17 2 0 0\r\n"
    "}\r\n"
    "<TIpSpectrum>: {\r\n\t13 7 0 1000 0\r\n\t14 7 0 1000 0\r\n\t15 7 0 1000 0\r\n\t17 7 0 1000 0\r\n}\r\n"
    "<TIpHoelderTrack>: {\r\n\t20 0 6 0\r\n\t21 0 6 0\r\n\t22 0 9 0\r\n\t23 0 6 0\r\n\t24 0 6 0\r\n"
    "\t25 0 6 0\r\n\t26 0 6 0\r\n\t27 0 8 0\r\n}\r\n"
    "<TTriggerParam>: {\r\n"
    "\t1 6 1 11 0 0 10 1 0 2 0 -1 0\r\n"
    "\t1 7 1 11 0 0 10 1 0 2 0 -1 0\r\n"
    "\t1 9 1 11 0 10 0 1 0 3 0 -1 0\r\n"
    "\t1 8 1 11 0 0 10 1 0 1 0 -1 0\r\n"
    "}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 x 1 5 3\r\n}\r\n"
    "<TLearnProcedures>: {\r\n\t1 100 5 0.0 Five 0.0\r\n}\r\n"
    "<TIpLearnParams>: {\r\n"
    "\t1 1001 3 0 5 -1 1 0 0 0\r\n"
    "\t1 2500 3 -1 11 -1 1 0 0 0\r\n\t1 2500 3 -1 12 -1 1 0 0 0\r\n\t1 2500 3 -1 13 -1 1 0 0 0\r\n"
    "\t1 2500 3 -1 15 -1 1 0 0 0\r\n"
    "\t1 2008 3 -1 20 -1 1 0 0 0\r\n\t1 2008 3 -1 21 -1 1 0 0 0\r\n\t1 2008 3 -1 22 -1 1 0 0 0\r\n"
    "\t1 2008 3 -1 25 -1 1 0 0 0\r\n\t1 2008 3 -1 26 -1 1 0 0 0\r\n"
    "}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 1001 3 0 5 -1 42 0.5 3 0 10\r\n"
    "\t1 2500 3 -1 11 -1 42 0.5 3 0 10\r\n\t1 2500 3 -1 12 -1 42 0.5 3 0 10\r\n"
    "\t1 2500 3 -1 13 -1 42 0.5 3 0 10\r\n\t1 2500 3 -1 14 -1 42 0.5 3 0 10\r\n"
    "\t1 2500 3 -1 15 -1 42 0.5 3 0 10\r\n\t1 2500 3 -1 16 -1 42 0.5 3 0 10\r\n"
    "\t1 2008 3 -1 20 -1 42 0.5 3 0 10\r\n\t1 2008 3 -1 21 -1 42 0.5 3 0 10\r\n"
    "\t1 2008 3 -1 22 -1 42 0.5 3 0 10\r\n\t1 2008 3 -1 23 -1 42 0.5 3 0 10\r\n"
    "\t1 2008 3 -1 25 -1 42 0.5 3 0 10\r\n\t1 2008 3 -1 26 -1 42 0.5 3 0 10\r\n"
    "\t1 2008 3 -1 27 -1 42 0.5 3 0 10\r\n"
    "}\r\n"
    "<TLimSValue>: {\r\n\t1 1001 3 0 5 -1 1 0 300 2\r\n}\r\n"
    "<TLimCValue>: {\r\n"
    "\t1 2500 3 -1 11 -1 1 4 5 0 0 2\r\n\t1 2500 3 -1 12 -1 1 4 5 0 0 1\r\n\t1 2500 3 -1 16 -1 1 4 5 0 0 2\r\n"
    "\t1 2008 3 -1 20 -1 1 1 2 0 0 2\r\n\t1 2008 3 -1 21 -1 1 1 2 0 0 1\r\n\t1 2008 3 -1 22 -1 1 99 8 0 0 2\r\n"
    "\t1 2008 3 -1 23 -1 1 1 2 0 0 2\r\n\t1 2008 3 -1 24 -1 1 1 2 0 0 2\r\n\t1 2008 3 -1 25 -1 1 7 2 0 0 2\r\n"
    "\t1 2008 3 -1 26 -1 1 99 2 0 0 2\r\n\t1 2008 3 -1 27 -1 1 1 2 0 0 2\r\n"
    "}\r\n"
    "<TLimArea>: {\r\n\t1 2500 3 -1 13 -1 1 1 9\r\n\t1 2500 3 -1 14 -1 1 1 9\r\n\t1 2500 3 -1 15 -1 1 1 9\r\n\t1 2500 3 -1 17 -1 1 1 9\r\n}\r\n"
    "<TIpPolygonValue>: {\r\n"
    "\t1 0 90\r\n\t1 11 90\r\n\t2 0 120\r\n\t2 11 120\r\n\t4 0 -5\r\n\t4 100 -5\r\n\t5 0 1000\r\n\t5 100 1000\r\n"
    "\t6 2 10\r\n\t6 8 40\r\n\t7 10 50\r\n\t7 20 50\r\n\t8 2 100\r\n\t8 8 160\r\n\t9 -3 0\r\n\t9 7 70\r\n"
    "\t10 1 10\r\n\t10 4 40\r\n"
    "}\r\n"
    "<TIpSpectralValue>: {\r\n\t5 -1 -1 2 \"F10;F12\" -1 -1\r\n}\r\n";

// Key of a scalar track; instrument 2008 and location -1 are those of the track rows in the
// tables.
QClavis Track(int parameter) { return QClavis(1, 2008, 3, -1, parameter, -1); }
// The location matters in two tests: 0 is where the spectral value lies, and 43 names the rotor
// from which a polygon in orders is converted.
QClavis Spectrum(int parameter, int location = -1) { return QClavis(1, 2500, 3, location, parameter, -1); }
// The key of the one single value in the tables, with bounds [0, 300]; its location 0 has to agree
// with that of the curve it puts a hat on.
const QClavis kSpectralValue(1, 1001, 3, 0, 5, -1);

// Describes a curve with one x axis of n samples spaced by delta. Lengths and deltas are what the
// shop compares or copies, so the tests vary just these two.
CDescription Shape(std::uint32_t n, float delta) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(n);
  d.X(0).Delta(delta);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  d.Y(0).Unit() = CMeasuringUnit(cuVolt);
  return d;
}

// A curve of n samples of value v with one limit item of zeros.
CMeasuringResultLimitCurve Curve(const QClavis& key, std::uint32_t n, float delta = 1.0f, float v = 1.0f,
                                 std::int64_t cell = 0) {
  // The samples get a constant that differs from the zeros of the limit item, so limits and
  // samples cannot be mistaken for each other.
  CMeasuringResultLimitCurve c{CSignalieee32(Shape(n, delta))};
  for (std::uint32_t i = 0; i < n; ++i)
    c.begin()[i] = v;
  c.clavis() = key.idx;
  c.cell() = cell;
  // The limit item takes the curve's own description and so has the same length. Its type is not
  // set, which the retrieval tests rely on.
  c.Limit().emplace_back(c.description());
  // Zero is the mark for "no limit laid": the tests that expect a failure check that these zeros
  // are still there.
  DVL::SetConstant(c.Limit().front().Curve().begin(), n, 1, 0.0f);
  return c;
}

// Reads as many limits as the curve has samples, from the first limit item; the curve must have
// one.
std::vector<float> Limits(const CMeasuringResultLimitCurve& c) {
  return tobrekktest::Values(c.Limit().front().Curve().begin(), c.description().X(0).Len());
}

// Every sample has the mean m and the square mean q, so the spread is sqrt(q - m * m), for 100 and
// 10004 it is 2. A length other than that of the stored curve makes the learned curve unusable,
// which several tests do on purpose.
TobrekkLearnCurve LearnedCurve(std::uint32_t n, float delta, std::uint32_t count, float m, float q) {
  TobrekkLearnCurve learned;
  std::vector<float> mean(n, m), square(n, q);
  learned.Average() = TobrekkSigCurve(mean.data(), Shape(n, delta));
  learned.SqAverage() = TobrekkSigCurve(square.data(), Shape(n, delta));
  learned.Count() = count;
  return learned;
}

// Opens the shop's steps to the tests.
class Probe : public CTobrekkLimitShop {
public:
  using CTobrekkLimitShop::CTobrekkLimitShop;
  using CTobrekkLimitShop::GenerateCurveTrackLimits;
  using CTobrekkLimitShop::GenerateSigCurveLimits;
  using CTobrekkLimitShop::GenerateValueTrackLimits;
  using CTobrekkLimitShop::SigChimney;
  using CTobrekkLimitShop::SigFixedCurveLimit;
  using CTobrekkLimitShop::SigPolygonLimit;
  using CTobrekkLimitShop::ValueTrackLimits;
};

// Shared by the tests of tracks, final curves and retrieval. A test fills the two stores, runs the
// shop over them and reads limits from the value store, new entries from the learn store and texts
// from m_messages.
class LimitTracks : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
    // Drops whatever loading reported, so that the tests can demand an empty list or an exact
    // count.
    m_messages.clear();
  }

  // A scalar track point at the cell with the value; learned when n is not 0.
  void Point(int parameter, std::int64_t cell, float value, unsigned n = 0, float mean = 100.0f,
             float squareMean = 10004.0f) {
    CMeasuringResultLimitScalar s(value);
    s.clavis() = Track(parameter).idx;
    s.cell() = cell;
    s.Unit() = CMeasuringUnit(cuVolt);
    // Inserted before the learned entry is filed, because that entry goes under the number which
    // the value store gives the track.
    m_values.InsertTrackScalarPoint(s, 1);
    if (n != 0)
      m_learn.LearnedScalarTrack()[QIdx1(Id(Track(parameter)))][cell] = TobrekkLearnSValue(0, n, 0, mean, squareMean);
  }
  // The learn store files its tracks under the numbers of the value store. Reading or writing a
  // learned track therefore starts with this number, not with the key.
  int Id(const QClavis& key) { return static_cast<int>(m_values.TrackScalarStore().GenerateKeyOfPalvorn(key)); }

  std::vector<float> TrackLimits(int parameter) {
    std::vector<float> limits;
    const auto& map = m_values.TrackScalarStore().ValueMap();
    // Looks the track up by key; a track that is not stored yields an empty list instead of a
    // failure.
    const auto track = map.find(m_values.TrackScalarStore().KeyOfPalvorn(Track(parameter)));
    if (track != map.end())
      for (const auto& [cell, point] : track->second.Points())
        limits.push_back(point.StdLimit());
    return limits;
  }

  // Counts reports by their beginning, since the texts go on with the key concerned.
  int Said(const std::wstring& start) const {
    int n = 0;
    for (const auto& m : m_messages)
      n += m.category == PrWin::Detail && m.text.rfind(start, 0) == 0;
    return n;
  }

  // Gives the tests the loaded parameter rows themselves, for the steps that take a row as
  // argument.
  CQtParamInstance m_instance;
  CTobrekkValueStore m_values;
  // Refers to m_values in its initialiser and so must be declared after it.
  CTobrekkLearnStore m_learn{m_values, -1};
};

// ---------------------------------------------------------------- scalar tracks

TEST_F(LimitTracks, AnUnlearnedPointTakesItsOwnValuePlusOrMinusTheBand) {
  // Calls the step directly, without the polygons that a whole run lays afterwards, so the bare
  // band is visible.
  Probe shop(m_values, m_learn);
  // The band is 10 percent of the value plus 0.5: 100 gives 110.5 and 200 gives 220.5. The spread
  // plays no part, as nothing is learned.
  std::map<std::int64_t, CMeasuringResultLimitScalar> points{{0, CMeasuringResultLimitScalar(100.0f)},
                                                             {1, CMeasuringResultLimitScalar(200.0f)}};
  const QVIpParamAndStore& band = m_instance.IpParamAndStore().find(Track(20))->second;
  shop.ValueTrackLimits(points, Track(20), 0, m_learn.LearnedScalarTrack(), QVLimitBase::upper_limit, band);
  EXPECT_FLOAT_EQ(points[0].StdLimit(), 110.5f);
  EXPECT_FLOAT_EQ(points[1].StdLimit(), 220.5f);
  EXPECT_EQ(points[0].StdLimitType(), QVLimitBase::upper_limit);
  // The same points again as a lower limit: 100 - 10.5 = 89.5 replaces the 110.5 of the first
  // call.
  shop.ValueTrackLimits(points, Track(21), 0, m_learn.LearnedScalarTrack(), QVLimitBase::lower_limit, band);
  EXPECT_FLOAT_EQ(points[0].StdLimit(), 89.5f);
  // Both calls used track number 0, so the second found the entries of the first and the count
  // stays at the two cells.
  EXPECT_EQ(m_learn.LearnedScalarTrack()[QIdx1(0)].size(), 2u) << "every point gains a learned entry";
}

// A learned limit is computed first and then held between the polygons at 90 and 120, for example
// 100 + 10 + 6 + 0.5 = 116.5. An unlearned point does not keep its own 110.5 but is put on the
// upper polygon, 120.
TEST_F(LimitTracks, UpperTrackPointsEndOnOrBetweenTheBoundPolygons) {
  Point(20, 0, 100.0f);               // unlearned: on the upper polygon
  Point(20, 1, 100.0f, 10);           // learned 116.5, within [90, 120]
  Point(20, 2, 100.0f, 10, 200, 40000);  // learned 220.5: lowered to 120
  Point(20, 3, 100.0f, 10, 50, 2500);    // learned 55.5: raised to 90
  Point(20, 4, 100.0f, 3);            // fewer than the base count: unlearned
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  // One limit for each cell in ascending order, so the position in the list is the cell number.
  EXPECT_EQ(TrackLimits(20), (std::vector<float>{120.0f, 116.5f, 120.0f, 90.0f, 120.0f}));
  EXPECT_TRUE(m_messages.empty());
}

// The mirror of the upper case: an unlearned point goes to the lower polygon, 90, and a learned
// limit is mean minus band. For mean 110 the band is 11 + 3 * 2 + 0.5 = 17.5. Both polygons still
// hold it, so a lower limit can also be lowered to 120.
TEST_F(LimitTracks, LowerTrackPointsEndOnOrBetweenTheBoundPolygons) {
  Point(21, 0, 100.0f);
  Point(21, 1, 100.0f, 10);              // 83.5: raised to 90
  Point(21, 2, 100.0f, 10, 110, 12104);  // 110 - 17.5 = 92.5
  Point(21, 3, 100.0f, 10, 200, 40000);  // 179.5: lowered to 120
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(TrackLimits(21), (std::vector<float>{90.0f, 90.0f, 92.5f, 120.0f}));
}

// The polygon rises by 10 per unit from 100 at 2. Cell 3 gets 110 and cell 8 gets 160, while cell
// 2, right at the start of the line, is not covered. Cells off the line keep their own value plus
// the band, 110.5.
TEST_F(LimitTracks, AFallingIntervalMovesBothSegmentCellsUp) {
  // Cells 1 to 9 leave points on both sides of the polygon, so each end of the covered range can
  // be seen.
  for (std::int64_t cell = 1; cell <= 9; ++cell)
    Point(22, cell, 100.0f);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  // Cells 3 to 8 (at 3 to 8) lie on the line from (2, 100) to (8, 160).
  EXPECT_EQ(TrackLimits(22), (std::vector<float>{110.5f, 110.5f, 110, 120, 130, 140, 150, 160, 110.5f}));
  EXPECT_TRUE(m_messages.empty()) << "an empty polygon counts as overlapping";
}

TEST_F(LimitTracks, FailuresAreReportedAndTheTrackCountsAsFailed) {
  struct Case {
    int parameter;
    const wchar_t* message;
  };
  // Each track lacks one thing: 23 the learn procedure, 24 the band row, 25 a polygon inside the
  // interval (it starts at 10, where the interval stops), 27 a trigger that varies.
  const Case cases[] = {
      {23, L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): No learn procedure found for '"},
      {24, L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): not parametrized for '"},
      {25, L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): Polygon doesn't overlap with trigger interval "
           L"for '"},
      {27, L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): No definite dimension tracked by trigger '"},
  };
  for (const Case& c : cases) {
    // The summary text is the same in each case, so messages left from the one before would raise
    // its count above 1.
    m_values.DismissValues();
    m_learn.PurgeStore();
    m_messages.clear();
    // Two points, one of them learned, show that the report comes once per track and not once per
    // point.
    Point(c.parameter, 0, 100.0f);
    Point(c.parameter, 1, 100.0f, 10);
    CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
    EXPECT_EQ(Said(c.message), 1) << c.parameter;
    EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateValueTrackLimits(): Some limits couldn't be generated."), 1)
        << c.parameter;
  }
  // Without learn procedure every point counts as unlearned for the polygons.
  m_values.DismissValues();
  m_learn.PurgeStore();
  // Point 1 has count 10 and would end at 116.5 if it counted as learned; both points go to the
  // upper polygon, 120, instead.
  Point(23, 0, 100.0f);
  Point(23, 1, 100.0f, 10);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(TrackLimits(23), (std::vector<float>{120.0f, 120.0f}));
}

// ----------------------------------------------------------------- curve tracks

class CurveTracks : public LimitTracks {
protected:
  // Stores a curve of n samples of value 1 as the track's point at the cell; its limits start at
  // zero.
  void TrackPoint(int parameter, std::int64_t cell, std::uint32_t n = 4) {
    m_values.InsertTrackCurvePoint(Curve(Spectrum(parameter), n, 1.0f, 1.0f, cell), 1);
  }
  // The number of the track in the curve store, under which the learn store keeps its learned
  // curves. Scalar tracks take theirs from another store.
  int CurveId(int parameter) {
    return static_cast<int>(m_values.TrackCurveStore().GenerateKeyOfPalvorn(Spectrum(parameter)));
  }
  // One list of limits per point, in the order of the cells; empty if the track is not stored.
  std::vector<std::vector<float>> Stored(int parameter) {
    std::vector<std::vector<float>> limits;
    const auto& map = m_values.TrackCurveStore().ValueMap();
    const auto track = map.find(m_values.TrackCurveStore().KeyOfPalvorn(Spectrum(parameter)));
    if (track != map.end())
      for (const auto& [cell, curve] : track->second.Points())
        limits.push_back(Limits(curve));
    return limits;
  }
};

TEST_F(CurveTracks, LearnedPointsGetTheBandOthersTheAreaValue) {
  // Cell 0 has no learned curve, cell 1 a fitting one and cell 2 one of 5 samples against 4
  // stored. Cells 0 and 2 take the upper area value 9, however large the count. Cell 1 gets 116.5,
  // which the area does not clamp.
  TrackPoint(13, 0);
  TrackPoint(13, 1);
  TrackPoint(13, 2);
  auto& learned = m_learn.LearnedCurveTrack()[QIdx1(CurveId(13))];
  learned[1] = LearnedCurve(4, 1.0f, 10, 100, 10004);
  learned[2] = LearnedCurve(5, 1.0f, 10, 100, 10004);  // another length
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(Stored(13), (std::vector<std::vector<float>>{std::vector<float>(4, 9.0f), std::vector<float>(4, 116.5f),
                                                         std::vector<float>(4, 9.0f)}));
  // The size 4 proves that the run made this entry: had it been missing, the access by index would
  // have added an empty one.
  const TobrekkLearnCurve& seeded = learned[0];
  EXPECT_EQ(seeded.Average().size(), 4u) << "an unlearned point seeds the learned shape";
  EXPECT_EQ(seeded.SqAverage().size(), 4u);
  EXPECT_FLOAT_EQ(seeded.Average().delta(), 1.0f);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(CurveTracks, WithoutLearnProcedureLimitTypeOrBandRow) {
  // Without learn procedure the learned curve is ignored, count 10 or not, and the track falls
  // back to the area value 9. It is reported but still limited.
  TrackPoint(14, 0);
  m_learn.LearnedCurveTrack()[QIdx1(CurveId(14))][0] = LearnedCurve(4, 1.0f, 10, 100, 10004);
  // Tracks 15 and 17 get no limit at all: one has no direction, the other no band row. Their zeros
  // stay.
  TrackPoint(15, 0);
  TrackPoint(17, 0);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(Stored(14), (std::vector<std::vector<float>>{std::vector<float>(4, 9.0f)}));
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateCurveTrackLimitOfPalvorn(): No learn procedure found for clavis '"), 1);
  EXPECT_EQ(Said(L"CTobrekkLimitShop::CurveTrackLimits(): invalid limit type for "), 1);
  EXPECT_EQ(Stored(15), (std::vector<std::vector<float>>{std::vector<float>(4, 0.0f)}));
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateCurveTrackLimitOfPalvorn(): not parametrized for '"), 1);
  EXPECT_EQ(Stored(17), (std::vector<std::vector<float>>{std::vector<float>(4, 0.0f)}));
  // All three tracks failed in one run, and the summary still comes once.
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateCurveTrackLimits(): Some limits couldn't be generated."), 1);
}

// ----------------------------------------------------------------- final curves

TEST_F(LimitTracks, TheChimneySpreadsAPeakByTheWidths) {
  // A peak at sample 5 is widened to the left and right. The list names the samples that must have
  // its height afterwards; the rest must stay 0.
  struct Case {
    std::uint32_t n;
    float left, right;
    std::vector<float> ones;  // the samples that end at 1
  };
  // With an x delta of 1 the widths 2 and 1 reach from sample 3 to 6. A width of 0.4 rounds to no
  // sample, so the peak stays alone. The width 100 is cut to the curve and ends at sample 0.
  const Case cases[] = {
      {10, 2.0f, 1.0f, {3, 4, 5, 6}},
      {10, 0.4f, 0.4f, {5}},  // below half a sample
      {10, 100.0f, 0.0f, {0, 1, 2, 3, 4, 5}},  // capped at N - 1
  };
  Probe shop(m_values, m_learn);
  for (const Case& c : cases) {
    CMeasuringResultLimitCurve curve = Curve(Spectrum(11), c.n);
    curve.Limit().front().Curve().begin()[5] = 1.0f;
    // With the maximum as combining function the peak's 1 replaces the zeros around it and is not
    // itself lowered by them.
    shop.SigChimney(curve, {c.left, c.right}, &DVL::MaximizeVectors);
    std::vector<float> expected(c.n, 0.0f);
    for (float i : c.ones)
      expected[static_cast<std::size_t>(i)] = 1.0f;
    EXPECT_EQ(Limits(curve), expected) << c.left << " " << c.right;
  }
  // A longer curve, so that the cap on the width is met before the start of the curve: from sample
  // 100 the peak reaches down to 50 and not to 40.
  CMeasuringResultLimitCurve wide = Curve(Spectrum(11), 200);
  wide.Limit().front().Curve().begin()[100] = 1.0f;
  shop.SigChimney(wide, {60.0f, 0.0f}, &DVL::MaximizeVectors);
  const std::vector<float> limits = Limits(wide);
  EXPECT_EQ(limits[49], 0.0f) << "a width of 60 acts as 50";
  EXPECT_EQ(limits[50], 1.0f);
  // An x delta of 0 gives no measure to turn a width into samples, so the curve must come back
  // unchanged.
  CMeasuringResultLimitCurve flat = Curve(Spectrum(11), 10, 0.0f);
  flat.Limit().front().Curve().begin()[5] = 1.0f;
  shop.SigChimney(flat, {1.0f, 1.0f}, &DVL::MaximizeVectors);
  EXPECT_EQ(Limits(flat)[4], 0.0f) << "no x delta: no chimney";
}

// Between its points the polygon is interpolated, beyond them its end values go on. Polygon 6 from
// (2, 10) to (8, 40) rises by 5 per sample, so sample 3 gets 15, samples 0 and 1 get 10 and
// samples 9 and 10 get 40.
TEST_F(LimitTracks, APolygonIsLaidOverTheSamples) {
  Probe shop(m_values, m_learn);
  CMeasuringResultLimitCurve curve = Curve(Spectrum(11), 11);
  shop.SigPolygonLimit(Spectrum(11), curve, 6, &DVL::SetVectorToPolygon);
  EXPECT_EQ(Limits(curve), (std::vector<float>{10, 10, 10, 15, 20, 25, 30, 35, 40, 40, 40}));
  // The point at -3 is moved to 0 before interpolating, so the line runs from (0, 0) to (7, 70)
  // and sample 1 gets 10. Cutting the original line at 0 would give 21 there.
  shop.SigPolygonLimit(Spectrum(11), curve, 9, &DVL::SetVectorToPolygon);
  EXPECT_EQ(Limits(curve), (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 70, 70, 70})) << "x -3 maps to 0";
  // The location 43 is the rotor of the curve and the polygon is in orders of rotor 44. The speeds
  // 2 and -4 give the ratio -2, of which the amount counts: (1, 10) to (4, 40) becomes (2, 10) to
  // (8, 40), the same line as polygon 6.
  curve = Curve(Spectrum(11, 43), 11);
  shop.SigPolygonLimit(Spectrum(11, 43), curve, 10, &DVL::SetVectorToPolygon);
  EXPECT_EQ(Limits(curve), (std::vector<float>{10, 10, 10, 15, 20, 25, 30, 35, 40, 40, 40}))
      << "a ratio of -2 doubles the x values";
  // The curve still holds the limits of the call before, hence the 15 at sample 3.
  shop.SigPolygonLimit(Spectrum(11), curve, 77, &DVL::SetVectorToPolygon);
  EXPECT_EQ(Limits(curve)[3], 15.0f) << "a polygon without points changes nothing";
  // A curve of length 0 has no sample to write to; the call just has to return.
  CMeasuringResultLimitCurve empty = Curve(Spectrum(11), 0);
  shop.SigPolygonLimit(Spectrum(11), empty, 6, &DVL::SetVectorToPolygon);
}

TEST_F(LimitTracks, FinalCurvesLearnedOrFixed) {
  m_values.InsertSigCurve(Spectrum(11), Curve(Spectrum(11), 11), 1);
  m_values.InsertSigCurve(Spectrum(12), Curve(Spectrum(12), 11), 1);
  // Length and count both fit, so spectrum 11 gets 100 + 16.5 = 116.5, which lies between its
  // polygons at -5 and 1000.
  m_learn.LearnedSigCurveMap().insert_or_assign(Spectrum(11), LearnedCurve(11, 1.0f, 10, 100, 10004));
  // Count 100 is well above the base learn count, but 5 samples cannot be laid over 11. The curve
  // counts as unlearned and takes the polygon of its direction, -5 for a lower limit.
  m_learn.LearnedSigCurveMap().insert_or_assign(Spectrum(12), LearnedCurve(5, 1.0f, 100, 100, 10004));
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  const auto& stored = m_values.SigCurveLimitMap();
  EXPECT_EQ(Limits(stored.find(Spectrum(11))->second), std::vector<float>(11, 116.5f));
  EXPECT_EQ(stored.find(Spectrum(11))->second.Limit().front().Type(), QVLimitBase::upper_limit);
  EXPECT_EQ(Limits(stored.find(Spectrum(12))->second), std::vector<float>(11, -5.0f))
      << "another length: the lower polygon however large the count";
  EXPECT_EQ(stored.find(Spectrum(12))->second.Limit().front().Type(), QVLimitBase::lower_limit);
  // Learned data of another length is no error: the fixed limit replaces it silently.
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LimitTracks, ACurveWithoutLearnedCurveOrLearnProcedure) {
  // The x delta 0.5 differs from the default 1, so the check on the seeded entry shows that it
  // comes from the stored curve.
  m_values.InsertSigCurve(Spectrum(11), Curve(Spectrum(11), 11, 0.5f), 1);
  m_values.InsertSigCurve(Spectrum(16), Curve(Spectrum(16), 11), 1);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  const auto& stored = m_values.SigCurveLimitMap();
  EXPECT_EQ(Limits(stored.find(Spectrum(11))->second), std::vector<float>(11, 1000.0f));
  // As with tracks, the run leaves an entry with count 0 and zero averages in the stored shape,
  // ready for learning.
  const auto learned = m_learn.LearnedSigCurveMap().find(Spectrum(11));
  ASSERT_NE(learned, m_learn.LearnedSigCurveMap().end());
  EXPECT_EQ(learned->second.Count(), 0u);
  EXPECT_EQ(learned->second.Average().size(), 11u);
  EXPECT_FLOAT_EQ(learned->second.Average().delta(), 0.5f);
  EXPECT_EQ(tobrekktest::Values(learned->second.SqAverage().data(), 11), std::vector<float>(11, 0.0f));

  // Unlike a curve track, a final curve without learn procedure does not fall back to its fixed
  // limit: the zeros stay, though the type is already set.
  EXPECT_EQ(Limits(stored.find(Spectrum(16))->second), std::vector<float>(11, 0.0f)) << "no limit at all";
  EXPECT_EQ(stored.find(Spectrum(16))->second.Limit().front().Type(), QVLimitBase::upper_limit);
  // The failure is told at three levels, each once: the cause, the curve concerned and the summary
  // of the run.
  EXPECT_EQ(Said(L"CTobrekkLimitShop::SigCurveLimit(): no valid learn procedure for "), 1);
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateSigCurveLimits(): error calculating limits for "), 1);
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateSigCurveLimits(): Some limits couldn't be generated."), 1);
}

// A hat raises the limit curve to the limit of a single value over the lines which that value is
// taken from, here 10 to 12.
TEST_F(LimitTracks, SpectralValuesLayTheirHats) {
  struct Case {
    bool stored;
    QVLimitBase::limit_type_t type;
    unsigned learned;
    float hat;  // 0: no hat
  };
  // A stored value decides first: its limit 50 is used as it is, and without direction there is no
  // hat even with learned statistics. If none is stored, the learned entry counts: count 10 gives
  // 116.5, count 3 the upper bound 300, no entry no hat.
  const Case cases[] = {
      {true, QVLimitBase::upper_limit, 0, 50.0f},
      {true, QVLimitBase::no_direction, 10, 0.0f},
      {false, QVLimitBase::upper_limit, 10, 116.5f},  // computed from the learned entry
      {false, QVLimitBase::upper_limit, 3, 300.0f},   // learned too little: the bound
      {false, QVLimitBase::upper_limit, 0, 0.0f},
  };
  for (const Case& c : cases) {
    m_values.DismissValues();
    m_learn.PurgeStore();
    if (c.stored) {
      CMeasuringResultLimitScalar s(10.0f);
      s.clavis() = kSpectralValue.idx;
      s.SetStdLimit(50.0f);
      s.StdLimitType() = c.type;
      m_values.Insert(s, 1);
    }
    if (c.learned)
      m_learn.LearnedSingleValue().insert_or_assign(kSpectralValue, TobrekkLearnSValue(0, c.learned, 0, 100, 10004));
    Probe shop(m_values, m_learn);
    // The curve lies at location 0 like the spectral value. The limit rows of parameter 11 are for
    // location -1, so outside the hat the limits stay 0.
    CMeasuringResultLimitCurve curve = Curve(Spectrum(11, 0), 20);
    shop.SigFixedCurveLimit(Spectrum(11, 0), curve, QVLimitBase::eval_mode_t(1));
    std::vector<float> expected(20, 0.0f);
    for (int i = 10; i <= 12; ++i)
      expected[i] = c.hat;
    EXPECT_EQ(Limits(curve), expected) << c.stored << " " << c.learned;
  }
}

// -------------------------------------------------------------------- retrieval

TEST_F(LimitTracks, SingleValueRetrieval) {
  // The retrieval starts from the limit row itself, whose key leads to the stored value or the
  // learned entry.
  const auto row = m_instance.LimSValue().find(kSpectralValue);
  CMeasuringResultLimitScalar s(10.0f);
  s.clavis() = kSpectralValue.idx;
  // Sets a limit but no direction, so the type stays 0 and the stored value cannot give a usable
  // limit.
  s.SetStdLimit(50.0f);
  m_values.Insert(s, 1);
  m_learn.LearnedSingleValue().insert_or_assign(kSpectralValue, TobrekkLearnSValue(0, 10, 0, 100, 10004));
  float limit = -1.0f;
  EXPECT_FALSE(CTobrekkLimitShop(m_values, m_learn).RetrieveSValueLimit(row, limit, 1))
      << "a stored limit of type 0, even with learned statistics";
  // With the stored value gone the learned entry is used, 100 + 10 + 6 + 0.5 = 116.5. Before, it
  // was hidden by the stored value.
  m_values.DismissValues();
  EXPECT_TRUE(CTobrekkLimitShop(m_values, m_learn).RetrieveSValueLimit(row, limit, 1));
  EXPECT_FLOAT_EQ(limit, 116.5f);
  // Now neither store knows the key, so there is nothing to compute from and the bounds of the row
  // are not given out.
  m_learn.PurgeStore();
  EXPECT_FALSE(CTobrekkLimitShop(m_values, m_learn).RetrieveSValueLimit(row, limit, 1));
}

TEST_F(LimitTracks, ScalarTrackRetrievalFillsThePolygonOfItsDirection) {
  Point(21, 0, 100.0f);
  Point(21, 1, 100.0f, 10, 110, 12104);  // learned 92.5
  CTobrekkLimitShop shop(m_values, m_learn);
  // The retrieval from the value store reads limits that are already there, so they have to be
  // generated first.
  shop.GenerateLimits();
  CVisDataPolygon upper, lower;
  // The last argument picks the source: true reads the stored limits, false computes them from the
  // learn track. Only the polygon of the returned direction is filled.
  EXPECT_EQ(shop.RetrieveSvTrackLimit(Track(21), upper, lower, true), QVLimitBase::lower_limit);
  EXPECT_EQ(upper.NPoints(), 0u);
  ASSERT_EQ(lower.NPoints(), 2u);
  // The x of a polygon point is the trigger position of the cell, not its number: cell 0 sits at
  // 1.
  EXPECT_FLOAT_EQ(lower.Point(0), 1.0f);
  EXPECT_FLOAT_EQ(lower.Value(0), 90.0f);
  EXPECT_FLOAT_EQ(lower.Value(1), 92.5f);

  // From the learn track: the learned means as values, every point learned.
  m_learn.LearnedScalarTrack()[QIdx1(Id(Track(21)))][0] = TobrekkLearnSValue(0, 10, 0, 110, 12104);
  // The polygons are used again, and two points instead of four show that they are started afresh.
  // Cell 0 is now learned with mean 110, so 90 becomes 110 - 17.5 = 92.5.
  EXPECT_EQ(shop.RetrieveSvTrackLimit(Track(21), upper, lower, false), QVLimitBase::lower_limit);
  ASSERT_EQ(lower.NPoints(), 2u);
  EXPECT_FLOAT_EQ(lower.Value(0), 92.5f);

  // Parameter 29 has no rows. The result is no direction, and the two points of the call before
  // are gone from the polygon.
  EXPECT_EQ(shop.RetrieveSvTrackLimit(Track(29), upper, lower, false), QVLimitBase::no_direction);
  EXPECT_EQ(lower.NPoints(), 0u) << "started and empty";
}

TEST_F(LimitTracks, CurveRetrieval) {
  CTobrekkLimitShop shop(m_values, m_learn);
  CVisDataVector vector;
  EXPECT_FALSE(shop.RetrieveCurveLimit(Spectrum(11), vector)) << "neither stored nor learned";
  // A learned curve with x delta 0 is refused although its count and samples would do, as its
  // samples have no positions.
  m_learn.LearnedSigCurveMap().insert_or_assign(Spectrum(11), LearnedCurve(6, 0.0f, 10, 100, 10004));
  EXPECT_FALSE(shop.RetrieveCurveLimit(Spectrum(11), vector)) << "a learned X delta of 0";
  m_learn.LearnedSigCurveMap().insert_or_assign(Spectrum(11), LearnedCurve(6, 1.0f, 10, 100, 10004));
  // Nothing is stored, so the limit is computed from the learned curve and has that curve's
  // length, 6.
  ASSERT_TRUE(shop.RetrieveCurveLimit(Spectrum(11), vector));
  EXPECT_EQ(vector.DLen(), 6u);
  EXPECT_EQ(tobrekktest::Values(vector.FData(), 6), std::vector<float>(6, 116.5f));

  // A stored curve goes before the learned one. This one has no limit type, so the call fails
  // although the learned curve alone succeeded just before.
  m_values.InsertSigCurve(Spectrum(11), Curve(Spectrum(11), 4), 1);
  EXPECT_FALSE(shop.RetrieveCurveLimit(Spectrum(11), vector)) << "stored without limit type";
}

TEST_F(CurveTracks, CurveTrackRetrievalFromTheStoreOrTheLearnTrack) {
  TrackPoint(13, 0);
  TrackPoint(13, 1);
  m_learn.LearnedCurveTrack()[QIdx1(CurveId(13))][1] = LearnedCurve(4, 1.0f, 10, 100, 10004);
  CTobrekkLimitShop shop(m_values, m_learn);
  // Gives the stored points their limits, 9 for the unlearned cell 0 and 116.5 for cell 1, which
  // the first retrieval then copies.
  shop.GenerateLimits();
  CVisDataArray upper, lower;
  // The arrays are prepared for 4 samples and 2 points before the call, matching the curves of the
  // track.
  ASSERT_TRUE(upper.Prepare(4, 2));
  ASSERT_TRUE(lower.Prepare(4, 2));
  EXPECT_EQ(shop.RetrieveCurveTrackLimit(Spectrum(13), upper, lower), QVLimitBase::upper_limit);
  EXPECT_EQ(tobrekktest::Values(upper.Vector(0), 4), std::vector<float>(4, 9.0f));
  EXPECT_EQ(tobrekktest::Values(upper.Vector(1), 4), std::vector<float>(4, 116.5f));
  // Each vector carries the trigger position of its cell, and cell 1 sits at 2.
  EXPECT_FLOAT_EQ(upper.Position(1), 2.0f);
  EXPECT_EQ(tobrekktest::Values(lower.Vector(0), 4), std::vector<float>(4, 0.0f)) << "the other direction";

  // Without stored curves the same call turns to the learn track, where cell 1 has the count and
  // shape to give 116.5 again.
  m_values.DismissValues();
  CVisDataArray fromLearned, none;
  ASSERT_TRUE(fromLearned.Prepare(4, 2));
  // The array of the other direction may be left unprepared here, since the track is an upper one.
  EXPECT_EQ(shop.RetrieveCurveTrackLimit(Spectrum(13), fromLearned, none), QVLimitBase::upper_limit);
  EXPECT_EQ(tobrekktest::Values(fromLearned.Vector(1), 4), std::vector<float>(4, 116.5f));
}

}  // namespace limittrackstest
