// The track-polygon instrument: the cells a polygon evaluates (gaps filled,
// borders once), the calculations with their positions, the learned form,
// and the messages of missing entries, polygons and calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "InstrumentTestSupport.h"
#include "tobrekk/engine/TrackPolygonEval.h"
#include "tobrekk/learn/LearnStore.h"

namespace trackpolygontest {

// Parameter 40 is a track of instrument 2008 over trigger 6: x from 0 to 15
// in steps of 0.5, so cell c lies at x = 0.5·(c + 1). Polygon 1 is flat at 0
// over cells 0 to 10, polygon 2 the same with a point at cell 5; polygon 3
// has one point; polygon 4 rises by 1 a cell over cells 0 to 10 and polygon
// 5 is that line with a point at cell 5; polygon 6 is flat at 1. Parameter
// 42 is a track over trigger 9, which varies in its second dimension only.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t2008 Hoelder\r\n\t10001 Polygon\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t40 2008 T40 1 0 0\r\n\t42 2008 T42 1 0 0\r\n}\r\n"
    "<TIpHoelderTrack>: {\r\n\t40 0 6 0\r\n\t42 0 9 0\r\n}\r\n"
    "<TTriggerParam>: {\r\n\t1 6 1 11 0 0 15 0.5 0 2 0 -1 0\r\n"
    "\t1 9 1 11 0 0 15 0.5 0 1 0 -1 0\r\n\t1 9 2 11 0 0 15 0.5 0 2 0 -1 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 rpm 1 9 0\r\n}\r\n"
    "<TIpPolygonValue>: {\r\n"
    "\t1 0.25 0.0\r\n\t1 5.25 0.0\r\n"
    "\t2 0.25 0.0\r\n\t2 2.75 0.0\r\n\t2 5.25 0.0\r\n"
    "\t3 1.0 0.0\r\n"
    "\t4 0.0 0.0\r\n\t4 5.2 10.4\r\n"
    "\t5 0.0 0.0\r\n\t5 2.6 5.2\r\n\t5 5.2 10.4\r\n"
    "\t6 0.25 1.0\r\n\t6 5.25 1.0\r\n"
    "}\r\n";
// The first six numbers repeat kOutput, so row and key must change together; the TIpTrackPolygon
// rows for output 80 start with the same six.
const char kOutputRow[] = "\t1 10001 3 -1 80 -1 0 0 0 0 0\r\n";

const QClavis kTrack(1, 2008, 3, -1, 40, -1);
const QClavis kOutput(1, 10001, 3, -1, 80, -1);
constexpr int kTrigger = 6;
// A dense track: every cell from 0 to 10 has the value 1, so against a polygon flat at 0 the sum
// above is 11 · 1 = 11 and nothing has to be interpolated.
const std::map<std::int64_t, float> kAbove{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                                           {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}};

// The tests go in by two ways: through the instrument's process() in a C2ndLevelInstrumentSet, or
// through Cells(), which calls the evaluator directly and shows how many cells took part.
class TrackPolygon : public instrumenttest::InstrumentTest {
protected:
  // Output 80 evaluates the track by calculation c against a polygon.
  bool Load(int c, int polygon) {
    // Only c and the polygon number vary. The 40 between them is the track's parameter and ties
    // output 80 to kTrack.
    return LoadServer(std::string(kTables) + "<TIpParamAndStore>: {\r\n" + kOutputRow + "}\r\n<TIpTrackPolygon>: {\r\n\t1 10001 3 -1 80 -1 " + std::to_string(c) +
                      " 0 40 " + std::to_string(polygon) + " 0.0 0 0.0 0.0 0.0 0.0\r\n}\r\n");
  }
  void Points(const std::map<std::int64_t, float>& points) {
    // Cells not named here keep their earlier points, so a test that needs a fresh track calls
    // DismissValues() first. The volt given here is the unit the results are later checked for.
    for (const auto& [cell, value] : points) TrackPoint(kTrack, cell, value, kTrigger, CMeasuringUnit(cuVolt));
  }
  // Gives the evaluator's return value: the number of cells evaluated, or -1 for a polygon of one
  // point. The track must already hold points, because the result of FindTrack() is dereferenced.
  std::int64_t Cells(int polygon, const QClavis& key = kTrack) {
    CTobrekkLearnStore learn(m_values, -1);
    CQtParamInstance params(nullptr);
    QSvTrackEval eval(params, m_values, learn);
    CTriggerStore::CInterval axis;
    // This call also fills axis, so it has to run before axis is handed to the evaluator.
    const int dimension = m_values.TrackScalarStore().GetTrackInterval(key, axis);
    CMeasuringResultLimitScalar result;
    const QIdx1 trackKey = m_values.TrackScalarStore().KeyOfPalvorn(key);
    return eval.EvalTrackPolygon(3, polygon, *FindTrack(key), trackKey, dimension, axis, result);
  }
};

TEST_F(TrackPolygon, GapsAreFilledAndBordersCountOnce) {
  ASSERT_TRUE(Load(3, 1));
  Points({{0, 1}, {10, 1}});
  EXPECT_EQ(Cells(1), 11) << "9 cells interpolated";
  // Polygon 2 has the segments 0 to 5 and 5 to 10, six cells each; counting cell 5 twice would
  // give 12.
  EXPECT_EQ(Cells(2), 11) << "the point at cell 5 lies on the border of two segments";
  EXPECT_EQ(Cells(3), -1) << "one point is no polygon";
  // The second pass starts from a dense track, so the same count of 11 shows that measured and
  // filled cells count alike.
  m_values.DismissValues();
  Points(kAbove);
  EXPECT_EQ(Cells(2), 11);

  // Cells of the second dimension lie 65536 apart in the packed key.
  const QClavis second(1, 2008, 3, -1, 42, -1);
  CTriggerStore::CInterval axis;
  // The return value is the zero-based index of the varying dimension: 1, as only the second row
  // of trigger 9 varies.
  ASSERT_EQ(m_values.TrackScalarStore().GetTrackInterval(second, axis), 1);
  TrackPoint(second, 0, 1.0f, 9);
  TrackPoint(second, std::int64_t(10) << 16, 1.0f, 9);
  // The last point has the packed cell 10 << 16 = 655360. Eleven cells come out only if the gaps
  // are walked in steps of 65536 and not of 1.
  EXPECT_EQ(Cells(1, second), 11);
}

struct PolygonCase {
  const char* what;
  // The calculation number, the first value after the key in the TIpTrackPolygon row.
  int c;
  int polygon;
  std::map<std::int64_t, float> points;
  float value;
  float position;  // NaN: none
};

TEST_F(TrackPolygon, Calculations) {
  const float none = NAN;
  // Position 0.5 is cell 0 and 5.5 is cell 10. Among equal values the first cell gives the
  // position, as kAbove shows with 0.5. The sparse track {0, 1}, {10, 11} is filled to c + 1 at
  // cell c, which is 1 above polygon 5 everywhere, hence the mean of 1.
  const PolygonCase cases[] = {
      {"sum above, sparse", 3, 1, {{0, 1}, {10, 1}}, 11, none},
      {"largest above at the first cell", 2, 1, kAbove, 1, 0.5f},
      {"nothing below", 1, 1, kAbove, 0, none},
      {"sum above", 3, 1, kAbove, 11, none},
      {"sum below", 4, 1, kAbove, 0, none},
      {"mean above", 13, 1, kAbove, 1, none},
      {"area above: the step counts", 10, 1, kAbove, 11 * 0.5f, none},
      {"rms above", 6, 1, kAbove, 1, none},
      {"rms below", 7, 1, kAbove, 0, none},
      {"a sparse track on a rising polygon", 5, 4, {{0, 0}, {10, 10}}, 0, none},
      {"largest value, interpolated cells included", 9, 4, {{0, 0}, {10, 10}}, 10, 5.5f},
      {"smallest value", 8, 5, {{0, 1}, {10, 11}}, 1, 0.5f},
      {"filled cells meet the segment they lie on", 13, 5, {{0, 1}, {10, 11}}, 1, none},
      {"loss integral", 12, 5, {{0, 1}, {10, 11}}, 1, none},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load(c.c, c.polygon));
    // Without this, cells 1 to 9 of an earlier kAbove case could stay between the two points of a
    // sparse case, and nothing would be interpolated.
    m_values.DismissValues();
    Points(c.points);
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    ASSERT_TRUE(Instrument(set, 10001).process(1));
    const CMeasuringResultLimitScalar* result = Single(kOutput);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->Value(), c.value, 1e-4f);
    EXPECT_EQ(result->Unit().unit(), static_cast<std::uint32_t>(cuVolt));
    EXPECT_EQ(result->context(), 3u);
    // NaN is unequal even to itself, so the "none" cases have to be told apart with isnan.
    if (std::isnan(c.position)) {
      EXPECT_EQ(static_cast<int>(result->Position()[0].type), 0);
    } else {
      EXPECT_EQ(static_cast<int>(result->Position()[0].type), 4);
      EXPECT_FLOAT_EQ(result->Position()[0].value, c.position);
      // The position's unit comes from the property row of signal 11, which drives trigger 6.
      EXPECT_EQ(result->Position()[0].unit.unit(), static_cast<std::uint32_t>(cuRpm));
    }
    // Its source is of generation 1 only.
    EXPECT_FALSE(Instrument(set, 10001).process(2));
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TrackPolygon, UnknownCalculationStoresTheDefault) {
  ASSERT_TRUE(Load(15, 1));
  Points(kAbove);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  // An unknown calculation still counts as processed: a result of 0 is stored and the message is
  // the only sign of it.
  EXPECT_TRUE(Instrument(set, 10001).process(1));
  ASSERT_NE(Single(kOutput), nullptr);
  EXPECT_EQ(Single(kOutput)->Value(), 0.0f);
  EXPECT_EQ(m_messages, (std::vector<std::wstring>{L"QSvTrackEval::EvalTrackPolygon() -- unknown calculation requested\n"}));
}

TEST_F(TrackPolygon, MissingEntriesAndPolygonsAreReported) {
  // Two different failures in one load: output 80 has a row but names polygon 3, which has a
  // single point, while output 81 has no TIpTrackPolygon row at all.
  ASSERT_TRUE(LoadServer(std::string(kTables) + "<TIpParamAndStore>: {\r\n" + kOutputRow +
                         "\t1 10001 3 -1 81 -1 0 0 0 0 0\r\n}\r\n"
                         "<TIpTrackPolygon>: {\r\n\t1 10001 3 -1 80 -1 3 0 40 3 0.0 0 0.0 0.0 0.0 0.0\r\n}\r\n"));
  Points(kAbove);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_FALSE(Instrument(set, 10001).process(1));
  EXPECT_EQ(Single(kOutput), nullptr);
  // The messages follow the order of the output keys. An index of -1 prints as (Nil), and 80 and
  // 81 print in brackets, having no name in TInstrumentParam.
  EXPECT_EQ(m_messages,
            (std::vector<std::wstring>{
                L"QSvTrackEval::EvaluateSvOfInterval(): No polygon defined for Clavis Run / Polygon / Ch3 / (Nil) / "
                L"[80] / (Nil)\n",
                L"CTrackPolygon::process(): No IpSvTrackPolygon for Clavis Run / Polygon / Ch3 / (Nil) / [81] / "
                L"(Nil)\n"}));
  EXPECT_EQ(m_styles, (std::vector<PrWin::Style>{PrWin::Warning, PrWin::Warning}));
}

TEST_F(TrackPolygon, LearnedDeviationPairsPointsWithTheirLearnedCells) {
  ASSERT_TRUE(Load(16, 6));
  Points({{0, 2}, {2, 2}, {4, 2}});
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  // Without a learned track nothing is stored.
  EXPECT_FALSE(Instrument(set, 10001).process(1));
  EXPECT_EQ(Single(kOutput), nullptr);

  // The learned track is filed under the number the value store gave the key, so the points must
  // be inserted before this line.
  auto& learned = learn.LearnedScalarTrack()[m_values.TrackScalarStore().KeyOfPalvorn(kTrack)];
  for (std::int64_t cell = 0; cell <= 10; ++cell) learned[cell] = TobrekkLearnSValue(5, 5, 0, 1.0f, 1.0f);
  // The axis and weights repeat by hand what the tables say for trigger 6 (15 / 0.5 = 30 steps)
  // and polygon 6, so the direct call and the instrument see the same input.
  const CTriggerStore::CInterval axis(0.0f, 0.5f, 30, true);
  const std::vector<CVPoint> weights{{0.25f, 1.0f}, {5.25f, 1.0f}};
  const LearnedPolygonDeviation pairs =
      LearnedTrackPolygonDeviation(FindTrack(kTrack)->Points(), learned, axis, 0, weights.begin(), weights.end());
  // Eleven cells are learned but only 0, 2 and 4 have points; gaps are not filled here.
  EXPECT_EQ(pairs.count, 3);
  EXPECT_FLOAT_EQ(pairs.value, 1.0f);

  ASSERT_TRUE(Instrument(set, 10001).process(1));
  ASSERT_NE(Single(kOutput), nullptr);
  // Each point lies 1 above its learned mean, weighted 1: √(3·1 / 3).
  EXPECT_FLOAT_EQ(Single(kOutput)->Value(), 1.0f);
  // A point below its learned mean does not count against it.
  const std::vector<CVPoint> doubled{{0.25f, 2.0f}, {5.25f, 2.0f}};
  learned[2] = TobrekkLearnSValue(5, 5, 0, 3.0f, 9.0f);
  const LearnedPolygonDeviation weighted =
      LearnedTrackPolygonDeviation(FindTrack(kTrack)->Points(), learned, axis, 0, doubled.begin(), doubled.end());
  EXPECT_EQ(weighted.count, 3);
  // Cells 0 and 4 give 2 · 1 each. Cell 2, now below its mean, gives 0 yet stays in the divisor:
  // √((2 + 0 + 2) / 3) ≈ 1.155.
  EXPECT_FLOAT_EQ(weighted.value, std::sqrt(4.0f / 3.0f));
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace trackpolygontest
