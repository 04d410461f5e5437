// The track instruments: the statistics of a track interval, the interval
// instrument's calculations with their positions, and the regression.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "InstrumentTestSupport.h"
#include "ServerLoading.h"
#include "fannulo/PrWin.h"
#include "hovrandi/Regression.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/TrackIntervalStatistics.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

namespace trackinstrumentstest {

using points_t = std::map<std::int64_t, CMeasuringResultLimitScalar>;

// Numbers the cells from 0 in the order of the values, so a cell in an expectation is also the
// index in the list.
points_t Points(std::vector<float> values) {
  points_t points;
  std::int64_t cell = 0;
  for (float v : values) points.emplace(cell++, CMeasuringResultLimitScalar(v));
  return points;
}

// Checks the statistics directly on iterator ranges, without server or store. The ranges are half
// open, as the four-element call shows: it sees 1, 3, 3, 0 and not the 5 at cell 5.
TEST(TrackIntervalStatistics, ComputeOverTheRun) {
  const points_t p = Points({1, 3, 3, 0, 0, 5});
  EXPECT_FLOAT_EQ(TrackIntervalMean(p.begin(), p.end()), 2.0f);
  EXPECT_EQ(TrackIntervalMaxElement(p.begin(), p.end())->first, 5);
  // The first of equal extremes.
  EXPECT_EQ(TrackIntervalMaxElement(p.begin(), std::next(p.begin(), 4))->first, 1);
  EXPECT_EQ(TrackIntervalMinElement(p.begin(), p.end())->first, 3);
  const points_t two = Points({0, 20});
  // Levels are averaged as amplitudes: 0 and 20 dB are 1 and 10, their mean is 5.5, and
  // 20·log10(5.5) is 14.807. Averaging powers would give about 17.03.
  EXPECT_NEAR(TrackIntervalLevelMean(two.begin(), two.end()), 14.807f, 1e-3f);
  const points_t zeros = Points({0, 0});
  EXPECT_NEAR(TrackIntervalLevelMean(zeros.begin(), zeros.end()), 0.0f, 1e-6f);
  const points_t loud = Points({150, 150});
  EXPECT_NEAR(TrackIntervalLevelMean(loud.begin(), loud.end()), 150.0f, 0.01f);
  const points_t spread = Points({2, 4, 4, 4, 5, 5, 7, 9});
  // The squared deviations from the mean 5 add up to 32; divided by all 8 values that is 4, whose
  // root is 2. Dividing by 7 would give about 2.14.
  EXPECT_FLOAT_EQ(TrackIntervalStdDev(spread.begin(), spread.end()), 2.0f);
  // Equal values have no spread, not a rounding error's square root.
  const points_t equal = Points({0.1f, 0.1f, 0.1f});
  EXPECT_EQ(TrackIntervalStdDev(equal.begin(), equal.end()), 0.0f);
  // Scratch buffer that the quantile functions fill from the points, so that the map itself stays
  // unchanged; after the call it holds the six values.
  std::vector<float> work;
  std::vector<float> sorted{1, 3, 3, 0, 0, 5};
  const float median = numeric::quantile(sorted.data(), 6, 0.5f);
  EXPECT_FLOAT_EQ(TrackIntervalQuantile(p.begin(), p.end(), 0.5f, work), median);
  EXPECT_EQ(work.size(), 6u);
  const points_t line = Points({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  std::vector<float> v{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  // The spread for 0.1 is the distance between the 0.9 and the 0.1 quantile, so one share cuts off
  // both ends.
  const float expected = numeric::quantile(v.data(), 11, 0.9f) - numeric::quantile(v.data(), 11, 0.1f);
  EXPECT_FLOAT_EQ(TrackIntervalQuantileSpread(line.begin(), line.end(), 0.1f, work), expected);
}

// Parameter 40 is a track of instrument 2008 over trigger 5 (x from 0 to 30
// in steps of 1); 50 .. 55 are interval values, 60 .. 62 regressions.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t2008 Hoelder\r\n\t10000 Interval\r\n\t16000 Regression\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t40 2008 T40 1 0 0\r\n}\r\n"
    "<TIpHoelderTrack>: {\r\n\t40 0 5 0\r\n}\r\n"
    "<TTriggerParam>: {\r\n\t1 5 1 11 0 0 30 1 0 2 0 -1 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 x 1 5 3\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 10000 3 -1 50 -1 0 0 0 0 0\r\n\t1 10000 3 -1 51 -1 0 0 0 0 0\r\n\t1 10000 3 -1 52 -1 0 0 0 0 0\r\n"
    "\t1 16000 3 -1 60 -1 0 0 0 0 0\r\n\t1 16000 3 -1 61 -1 0 0 0 0 0\r\n\t1 16000 3 -1 62 -1 0 0 0 0 0\r\n"
    "}\r\n";

const QClavis kTrack(1, 2008, 3, -1, 40, -1);

// Fixture that places points by their x value on the trigger axis and looks up the single values
// made from them. Load has to come before Track, since the axis comes from the loaded tables.
class TrackInstruments : public instrumenttest::InstrumentTest {
protected:
  // Puts the test's own tables behind the common ones, so a test states just the rows that its
  // instrument reads.
  bool Load(const std::string& rows) { return LoadServer(std::string(kTables) + rows); }

  // Points at the given x positions of the trigger axis.
  void Track(const std::vector<std::pair<float, float>>& points, std::uint32_t generation = 1,
             const QClavis& key = kTrack) {
    CTriggerStore::CInterval axis;
    // The result is passed on as an unsigned number when the cells are looked up, so a negative
    // one must be caught first. A failed ASSERT leaves this helper but not the calling test.
    const int d = m_values.TrackScalarStore().GetTrackInterval(key, axis);
    ASSERT_GE(d, 0);
    for (const auto& [x, v] : points) {
      CMeasuringResultLimitScalar point(v);
      point.clavis() = key.idx;
      std::int64_t cell = 0;
      // Turns x into a cell of the axis. The instruments turn cells back into x, which is why
      // expected positions can be given as the x used here.
      ASSERT_TRUE(CTriggerStore::cell(axis, static_cast<unsigned>(d), x, cell, true));
      point.cell() = cell;
      point.trigger() = 5;
      point.Unit() = CMeasuringUnit(cuVolt);
      point.context() = 3;
      m_values.InsertTrackScalarPoint(point, generation);
    }
  }
  // Null when no value was stored for the key. The pointer refers to the store's own entry, so
  // read it before the store is emptied or refilled.
  const CMeasuringResultLimitScalar* Result(int instrument, int parameter, int location = -1) const {
    const auto found = m_values.SingleValueMap().find(QClavis(1, instrument, 3, location, parameter, -1));
    return found == m_values.SingleValueMap().end() ? nullptr : &found->second;
  }
};

// value is the expected result, position the x value at which it is reported.
struct IntervalCase {
  const char* row;  // calculation, x start, x end, special
  float value;
  float position;
};

// The interval from 10 to 20 holds the points 1, 2 and 3 at x = 12, 15 and 18. Extremes are
// reported at their own x, the mean at the middle (10 + 20) / 2 = 15. With special 2 a quantile
// replaces the extreme's value, while the position stays that of the extreme.
TEST_F(TrackInstruments, IntervalCalculations) {
  float q5;
  const std::uint32_t bits = 0x3D4CCCD0u;
  // Copying the bits gives exactly this float, without the rounding of a decimal literal. The
  // expected quantile is compared closely, so the share should not differ in its last digits.
  std::memcpy(&q5, &bits, sizeof q5);
  std::vector<float> three{1, 2, 3};
  const float quantile5 = numeric::quantile(three.data(), 3, q5);
  const float quantile95 = numeric::quantile(three.data(), 3, 0.95f);
  const IntervalCase cases[] = {
      {"1 2008 40 20.0 10.0 0", 1, 12},   // minimum, ends given either way round
      {"2 2008 40 10.0 20.0 0", 3, 18},   // maximum at its cell
      {"3 2008 40 10.0 20.0 0", 2, 15},   // mean in the middle
      {"7 2008 40 10.0 20.0 0", 12, 12},  // "Position Maximum": the smallest point's position
      {"8 2008 40 10.0 20.0 0", 18, 18},
      {"1 2008 40 10.0 20.0 2", quantile5, 12},
      {"2 2008 40 10.0 20.0 2", quantile95, 18},
      {"0 2008 40 10.0 20.0 1", 2, 15},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(Load(std::string("<TIpTrackInterval>: {\r\n\t50 ") + c.row + "\r\n}\r\n"));
    m_values.DismissValues();
    // The 100 at x = 25 lies outside the interval; if it were counted, the maximum and the mean
    // would change.
    Track({{12, 1}, {15, 2}, {18, 3}, {25, 100}});
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    // The tables also list keys 51 and 52, which have no interval row here. They cause messages
    // but do not turn the answer false.
    ASSERT_TRUE(Instrument(set, 10000).process(1));
    const CMeasuringResultLimitScalar* result = Result(10000, 50);
    ASSERT_NE(result, nullptr);
    EXPECT_FLOAT_EQ(result->Value(), c.value);
    EXPECT_FLOAT_EQ(result->Position()[0].value, c.position);
    EXPECT_EQ(static_cast<int>(result->Position()[0].type), 4);
    EXPECT_EQ(result->context(), 3u);
    // The track is of generation 1, so a second pass has nothing new to evaluate.
    EXPECT_FALSE(Instrument(set, 10000).process(2));
  }
  // Only the keys without a row are reported.
  for (const std::wstring& m : m_messages)
    EXPECT_EQ(m.rfind(L"CTrackIntervals::ExtractSingleValuesFromTrackIntervals(): Missing calc parameters for", 0), 0u);
}

// Between 14 and 16 lies just the point 7 at x = 15. Calculations 1 to 4 all have to return it,
// with no influence from the neighbours 1 and 3 outside.
TEST_F(TrackInstruments, IntervalOfOnePointGivesItsValue) {
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(Load("<TIpTrackInterval>: {\r\n\t50 " + std::to_string(k) + " 2008 40 14.0 16.0 0\r\n}\r\n"));
    m_values.DismissValues();
    Track({{12, 1}, {15, 7}, {18, 3}});
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    ASSERT_TRUE(Instrument(set, 10000).process(1));
    ASSERT_NE(Result(10000, 50), nullptr);
    EXPECT_NEAR(Result(10000, 50)->Value(), 7.0f, 1e-5f);
  }
}

TEST_F(TrackInstruments, IntervalSumRecommendsItsSuccessorAndAnUnknownSpecialEndsThePass) {
  ASSERT_TRUE(Load("<TIpTrackInterval>: {\r\n\t50 5 2008 40 10.0 20.0 0\r\n\t51 9 2008 40 10.0 20.0 0\r\n"
                   "\t52 9 2008 40 10.0 20.0 9\r\n}\r\n"));
  Track({{12, 1}, {15, 2}, {18, 3}});
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_TRUE(Instrument(set, 10000).process(1));
  ASSERT_NE(Result(10000, 50), nullptr);
  // Calculation 5 does not add up the points, which would give 1 + 2 + 3 = 6.
  EXPECT_FLOAT_EQ(Result(10000, 50)->Value(), 20.0f);
  EXPECT_EQ(Result(10000, 51), nullptr);
  // Three keys but two messages: the recommendation for 50 and one unknown calculation. The run
  // still answers true, because an unknown calculation just leaves its key without a result.
  ASSERT_EQ(m_messages.size(), 2u);
  // The parameter appears as [50] because the tables give a name to parameter 40 alone.
  EXPECT_EQ(m_messages[0],
            L"CTrackIntervals::EvaluateSvOfInterval(): Recommendation - use calculation mode \u2018Sum\u2019 instead "
            L"of \u2018Mean\u2019 for Clavis Run / Interval / Ch3 / (Nil) / [50] / (Nil)\n");
  // m_styles runs parallel to m_messages: the recommendation is plain text, the unknown
  // calculation a warning.
  EXPECT_EQ(m_styles[0], PrWin::Plain);
  EXPECT_EQ(m_messages[1].rfind(L"CTrackIntervals::EvaluateSvOfInterval(): Unknown calculation mode for", 0), 0u);
  EXPECT_EQ(m_styles[1], PrWin::Warning);

  // Special 9 on the first key: the keys after it are not reached.
  ASSERT_TRUE(Load("<TIpTrackInterval>: {\r\n\t50 3 2008 40 10.0 20.0 9\r\n\t51 3 2008 40 10.0 20.0 0\r\n}\r\n"));
  m_values.DismissValues();
  Track({{12, 1}, {15, 2}, {18, 3}});
  // The output keys belong to the set, so after loading other tables a new set collects them
  // again.
  C2ndLevelInstrumentSet again(m_values, learn);
  again.CollectOutputKeys();
  EXPECT_FALSE(Instrument(again, 10000).process(1));
  // Key 51 has a valid row and would give a mean of 2; that it is absent shows that the pass ended
  // at key 50.
  EXPECT_EQ(Result(10000, 51), nullptr);
}

// The points lie on y = 2x - 1. Mode 1 stores the slope 2, mode 0 the offset -1, and mode 2 is
// unknown.
TEST_F(TrackInstruments, RegressionGivesSlopeAndOffset) {
  ASSERT_TRUE(Load("<TIpTrackRegression>: {\r\n\t60 40 -1 1 -1 -1 -1\r\n\t61 40 -1 0 -1 -1 -1\r\n"
                   "\t62 40 -1 2 -1 -1 -1\r\n}\r\n"));
  Track({{1, 1}, {2, 3}, {3, 5}});
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_TRUE(Instrument(set, 16000).process(1));
  ASSERT_NE(Result(16000, 60), nullptr);
  EXPECT_NEAR(Result(16000, 60)->Value(), 2.0f, 1e-5f);
  // The slope carries the track's own unit, not volts per unit of x.
  EXPECT_EQ(Result(16000, 60)->Unit().unit(), static_cast<std::uint32_t>(cuVolt));
  ASSERT_NE(Result(16000, 61), nullptr);
  EXPECT_NEAR(Result(16000, 61)->Value(), -1.0f, 1e-5f);
  // An unknown mode is reported and stores the default value.
  ASSERT_NE(Result(16000, 62), nullptr);
  EXPECT_EQ(m_messages, (std::vector<std::wstring>{L"CTrackRegression::Regression -- unknown calculation requested\n"}));
  EXPECT_FALSE(Instrument(set, 16000).process(2));
}

// One point does not determine a slope, so no value may reach the store. The answer of process is
// left unchecked.
TEST_F(TrackInstruments, RegressionOfOnePointIsDropped) {
  ASSERT_TRUE(Load("<TIpTrackRegression>: {\r\n\t60 40 -1 1 -1 -1 -1\r\n}\r\n"));
  Track({{4, 1}});
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  Instrument(set, 16000).process(1);
  EXPECT_EQ(Result(16000, 60), nullptr);
  EXPECT_EQ(m_messages.size(), 1u);  // the store's own message
}

// Location 41 is the speed-source rotor (factor 2); order source 42 turns at
// factor 3 with base order 1.5. Parameter 70 is a spectral track over
// trigger 5 whose transform row names band 71; 72 .. 74 are further bands.
const char kBandTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
    "<TRotorSpeed>: {\r\n\t6 41 2 0 0\r\n\t6 42 3 0 0\r\n}\r\n<TBaseOrder>: {\r\n\t42 1.5\r\n}\r\n"
    "<TInstrument>: {\r\n\t2001 SpecTrack\r\n\t2008 Hoelder\r\n\t10000 Interval\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TLocation>: {\r\n\t41 Input\r\n\t42 Output\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t70 2001 T70 1 0 0\r\n}\r\n"
    "<TIpSpectralTrack>: {\r\n"
    "\t70 5 -1 5 \"O1;O2\" -1 -1\r\n"
    "\t71 5 42 5 \"H2;H4\" -1 -1\r\n"
    "\t72 5 -1 5 \"O2;O4\" -1 -1\r\n"
    "\t73 5 42 5 \"F10;F20\" -1 -1\r\n"
    "\t74 5 -1 5 \"H2;H4\" -1 -1\r\n"
    "}\r\n"
    "<TIpTrackTransform>: {\r\n\t70 0 2001 71 5\r\n}\r\n"
    "<TTriggerParam>: {\r\n\t1 5 1 11 0 0 30 1 0 2 0 -1 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 x 1 5 3\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 10000 3 41 55 -1 0 0 0 0 0\r\n\t1 10000 3 41 56 -1 0 0 0 0 0\r\n}\r\n"
    "<TIpTrackInterval>: {\r\n\t55 3 2001 70 10.0 20.0 4\r\n\t56 3 2001 70 10.0 20.0 5\r\n}\r\n";

// Location 41 matters: it is the rotor to which the order source's speed is related.
const QClavis kSpectralTrack(1, 2001, 3, 41, 70, -1);

// Calls the calculation directly, so no output keys or points are needed. A result of 0 stands for
// "no centre": the band is not given in orders, its base order is missing, or the definition
// cannot be found.
TEST_F(TrackInstruments, BandCentreOfAPureOrderBand) {
  ASSERT_TRUE(LoadServer(kBandTables));
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  // The cast to a reference throws if the set returns another type, which fails the test at this
  // line.
  auto& intervals = dynamic_cast<CTrackIntervals&>(Instrument(set, 10000));
  // H2 .. H4 of order source 42: harmonic x base order 1.5 x ratio 3/2 gives
  // 4.5 .. 9 orders of the speed source.
  EXPECT_FLOAT_EQ(intervals.BandCentreOrder(kSpectralTrack, 71), 6.75f);
  // Without an order source the key's location is the rotor: ratio 1.
  EXPECT_FLOAT_EQ(intervals.BandCentreOrder(kSpectralTrack, 72), 3.0f);
  EXPECT_EQ(intervals.BandCentreOrder(kSpectralTrack, 73), 0.0f) << "a frequency band";
  EXPECT_EQ(intervals.BandCentreOrder(kSpectralTrack, 74), 0.0f) << "rotor 41 has no base order";
  EXPECT_EQ(intervals.BandCentreOrder(kSpectralTrack, 99), 0.0f) << "no band";
  EXPECT_EQ(intervals.BandCentreOrder(kSpectralTrack, -1), 0.0f) << "no transform row";
  EXPECT_EQ(intervals.BandCentreOrder(QClavis(1, 2008, 3, 41, 70, -1), 71), 0.0f)
      << "not a definition of the key's instrument";
}

// Both rows ask for calculation 3; the special decides what comes out. Special 4 starts from the
// mean 2, special 5 from the maximum 3, and both add 40·log10 of an angular frequency. The
// transform row of track 70 leads to band 71 and so to the centre order 6.75.
TEST_F(TrackInstruments, LevelSpecialsTakeTheBandCentreAsReference) {
  ASSERT_TRUE(LoadServer(kBandTables));
  Track({{12, 1}, {15, 2}, {18, 3}}, 1, kSpectralTrack);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  ASSERT_TRUE(Instrument(set, 10000).process(1));
  const CMeasuringResultLimitScalar* mean = Result(10000, 55, 41);
  ASSERT_NE(mean, nullptr);
  // 6283.1855 is 2π · 1000 Hz, so about 151.93 is added to the mean 2.
  EXPECT_NEAR(mean->Value(), 2.0f + 40.0f * std::log10(6283.1855f), 1e-4f);
  // The speed at which order 6.75 reaches 1000 Hz: 1000 / 6.75 · 60 ≈ 8888.9 rpm. It lies far
  // outside the interval, so the position is a reference speed and not the middle 15.
  EXPECT_NEAR(mean->Position()[0].value, 1000.0f / 6.75f * 60.0f, 1e-2f);
  const CMeasuringResultLimitScalar* max = Result(10000, 56, 41);
  ASSERT_NE(max, nullptr);
  // At 3000 rpm the shaft turns at 3000 / 60 · 2π = 314.159 rad/s; times 6.75 that is about
  // 2120.6, which adds about 133.06 to the maximum 3.
  EXPECT_NEAR(max->Value(), 3.0f + 40.0f * std::log10(6.75f * 314.15927f), 1e-4f);
  EXPECT_FLOAT_EQ(max->Position()[0].value, 3000.0f);
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace trackinstrumentstest
