// The instruments on spectrograms: the hose's trigger range, its band with
// crossing limits, the calculations over the band, what lies outside, and
// the messages of bad rows; the two instruments that store nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "InstrumentTestSupport.h"
#include "TrackStoreSupport.h"
#include "hovrandi/VectorStatistics.h"
#include "tobrekk/learn/LearnStore.h"

namespace curvetrackinstrumentstest {

using instrumenttest::track_values_t;

// Parameter 11 is a spectrogram over trigger 7: speeds from 0 to 5000 rpm in
// steps of 100, so cell c lies at 100·(c + 1). Output 60 lays a hose by its
// row onto it. Polygons 1 (1000 to 3000 rpm at 100 Hz) and 2 (1500 to 4000
// rpm at 200 Hz) overlap from 1500 to 3000 rpm; 3 rises from 100 to 300 Hz
// and crosses 4, which stays at 200 Hz; 5 and 6 lie 2 Hz apart; 7 and 8 lie
// above the spectra's last line; 9 has one point.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t2500 Spectrum\r\n\t2012 Hose\r\n\t13202 Trend\r\n\t2800 Deviation\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 2500 S11 2 0 0\r\n\t60 2012 H60 1 0 0\r\n}\r\n"
    "<TIpSpectrum>: {\r\n\t11 7 0 1000 0\r\n}\r\n"
    "<TTriggerParam>: {\r\n\t1 7 1 11 0 0 5000 100 0 2 0 -1 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 rpm 1 9 0\r\n}\r\n"
    "<TIpPolygonValue>: {\r\n"
    "\t1 1000.0 100.0\r\n\t1 3000.0 100.0\r\n\t2 1500.0 200.0\r\n\t2 4000.0 200.0\r\n"
    "\t3 1000.0 100.0\r\n\t3 3000.0 300.0\r\n\t4 1000.0 200.0\r\n\t4 3000.0 200.0\r\n"
    "\t5 1000.0 100.0\r\n\t5 3000.0 100.0\r\n\t6 1000.0 102.0\r\n\t6 3000.0 102.0\r\n"
    "\t7 1000.0 600.0\r\n\t7 4000.0 600.0\r\n\t8 1000.0 700.0\r\n\t8 4000.0 700.0\r\n"
    "\t9 1000.0 100.0\r\n"
    "}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 2012 3 -1 60 -1 0 0 0 0 0\r\n\t1 13202 3 -1 61 -1 0 0 0 0 0\r\n"
    "\t1 2800 3 -1 62 -1 0 0 0 0 0\r\n}\r\n"
    "<TIpCurveTrackTrend>: {\r\n\t61 11 1 -1 -1 0.0 0.0\r\n}\r\n"
    "<TIpSpectralDev>: {\r\n\t62 11 1 0.0 0.0 0.0 0.0\r\n}\r\n";

const QClavis kSpectrogram(1, 2500, 3, -1, 11, -1);
const QClavis kHose(1, 2012, 3, -1, 60, -1);
constexpr int kTrigger = 7;

class CurveTrackInstruments : public instrumenttest::InstrumentTest {
protected:
  // The hose row of output 60: calculation, trigger, polygons.
  bool Load(int calculation, int polygon1, int polygon2, int trigger = kTrigger) {
    return LoadServer(std::string(kTables) + "<TIpVarAreaTrack>: {\r\n\t60 " + std::to_string(calculation) + " " +
                      std::to_string(trigger) + " -1 -1 -1 " + std::to_string(polygon1) + " " +
                      std::to_string(polygon2) + "\r\n}\r\n");
  }
  // Spectra at 1000 to 4000 rpm (cells 9 to 39) with 50 lines 10 Hz apart,
  // line i of value i.
  void Spectrogram(const CMeasuringUnit& unit = CMeasuringUnit(cuVolt)) {
    std::vector<float> lines(50);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = static_cast<float>(i);
    for (std::int64_t cell = 9; cell <= 39; ++cell) {
      CMeasuringResultLimitCurve curve = tracksupport::Curve(kSpectrogram, cell, lines, 10.0f);
      curve.description().Y(0).Unit() = unit;
      curve.trigger() = kTrigger;
      curve.context() = 9;
      m_values.InsertTrackCurvePoint(curve, 1);
    }
  }
  bool Run(int instrument, unsigned pass = 1) {
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    return Instrument(set, instrument).process(pass);
  }
  static track_values_t Each(std::int64_t first, std::int64_t last, float value) {
    track_values_t values;
    for (std::int64_t cell = first; cell <= last; ++cell) values.emplace_back(cell, value);
    return values;
  }
};

TEST_F(CurveTrackInstruments, HoseOverTheOverlapOfItsLimits) {
  ASSERT_TRUE(Load(2, 1, 2));
  Spectrogram();
  EXPECT_TRUE(Run(2012));
  // 1500 to 3000 rpm; lines 10 (100 Hz) to 20 (200 Hz).
  EXPECT_EQ(TrackValues(kHose), Each(14, 29, 20));
  const auto* track = FindTrack(kHose);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Points().begin()->second.trigger(), kTrigger);
  EXPECT_EQ(track->ValueUnit().unit(), static_cast<std::uint32_t>(cuVolt));
  EXPECT_EQ(track->context(), 9u);
  EXPECT_EQ(TrackGeneration(kHose), 2u);
  EXPECT_FALSE(Run(2012, 2)) << "its spectrogram is of pass 1";
  EXPECT_TRUE(m_messages.empty());
}

struct HoseCase {
  const char* what;
  int calculation;
  int polygon1;
  int polygon2;
  std::map<std::int64_t, float> expected;  // some cells
};

TEST_F(CurveTrackInstruments, HoseCalculations) {
  std::vector<float> band;
  for (int i = 10; i <= 20; ++i) band.push_back(static_cast<float>(i));
  const float rms = DVL::VectorRMS(band.data(), band.size(), 1);
  const HoseCase cases[] = {
      {"minimum", 1, 1, 2, {{14, 10}, {29, 10}}},
      {"average", 3, 1, 2, {{14, 15}}},
      {"level mean of a linear unit: the mean", 4, 1, 2, {{14, 15}}},
      {"level sum of a linear unit: the rms", 6, 1, 2, {{14, rms}}},
      {"sum gives the largest line", 5, 1, 2, {{14, 20}}},
      {"7 gives the largest line", 7, 1, 2, {{14, 20}}},
      {"8 gives the largest line", 8, 1, 2, {{14, 20}}},
      // At 1500 rpm the band is 150 to 200 Hz, at 2500 rpm 200 to 250 Hz.
      {"crossing limits: the lower is the lower edge", 1, 3, 4, {{14, 15}, {24, 20}}},
      {"crossing limits, largest", 2, 4, 3, {{14, 20}, {24, 25}}},
      {"a band narrower than half a line: one line", 3, 5, 6, {{14, 10}, {29, 10}}},
  };
  for (const HoseCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load(c.calculation, c.polygon1, c.polygon2));
    m_values.DismissValues();
    Spectrogram();
    ASSERT_TRUE(Run(2012));
    const track_values_t values = TrackValues(kHose);
    const std::map<std::int64_t, float> byCell(values.begin(), values.end());
    for (const auto& [cell, value] : c.expected) {
      ASSERT_EQ(byCell.count(cell), 1u) << cell;
      EXPECT_FLOAT_EQ(byCell.at(cell), value) << cell;
    }
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(CurveTrackInstruments, HoseOfLevelsAveragesTheLevels) {
  std::vector<float> band;
  for (int i = 10; i <= 20; ++i) band.push_back(static_cast<float>(i));
  const CMeasuringUnit db(cuVolt, 0, 1, 1.0f, ufDb);
  for (const auto& [calculation, expected] :
       {std::pair(4, DVL::VectorLogMean(band.data(), band.size(), 1)),
        std::pair(6, DVL::VectorLogSum(band.data(), band.size(), 1))}) {
    ASSERT_TRUE(Load(calculation, 1, 2));
    m_values.DismissValues();
    Spectrogram(db);
    ASSERT_TRUE(Run(2012));
    ASSERT_FALSE(TrackValues(kHose).empty());
    EXPECT_FLOAT_EQ(TrackValues(kHose)[0].second, expected) << calculation;
    EXPECT_TRUE(FindTrack(kHose)->ValueUnit().is_db());
  }
}

TEST_F(CurveTrackInstruments, HoseOutsideTheSpectrogramStoresNothing) {
  ASSERT_TRUE(Load(2, 7, 8));
  Spectrogram();
  EXPECT_FALSE(Run(2012));
  EXPECT_EQ(FindTrack(kHose), nullptr);
  EXPECT_EQ(m_messages, (std::vector<std::wstring>{L"Hose f\u00FCr Run / Spectrum / Ch3 / (Nil) / S11 / (Nil): Schlauch "
                                                   L"liegt in 'Hz'-Richtung komplett au\u00DFerhalb des "
                                                   L"Spektrogramms.\n"}));
  EXPECT_EQ(m_styles, (std::vector<PrWin::Style>{PrWin::Plain}));
}

TEST_F(CurveTrackInstruments, HoseRowsThatCannotBeLaid) {
  struct {
    int calculation, polygon1, polygon2, trigger;
    const wchar_t* message;  // null: none
  } const cases[] = {
      {2, -1, 2, kTrigger, L"Hose: invalid IpCalcParams for source Run / Spectrum / Ch3 / (Nil) / S11 / (Nil)\n"},
      {0, 1, 2, kTrigger, L"Hose: invalid IpCalcParams for source Run / Spectrum / Ch3 / (Nil) / S11 / (Nil)\n"},
      {2, 1, 2, 8, L"Hose: Trigger Id mismatch ( [8]) for source Run / Spectrum / Ch3 / (Nil) / S11 / (Nil)\n"},
      {2, 1, 9, kTrigger, nullptr},  // a limit of one point
  };
  for (const auto& c : cases) {
    m_messages.clear();
    m_styles.clear();
    ASSERT_TRUE(Load(c.calculation, c.polygon1, c.polygon2, c.trigger));
    m_values.DismissValues();
    Spectrogram();
    EXPECT_FALSE(Run(2012));
    EXPECT_EQ(FindTrack(kHose), nullptr);
    if (!c.message) {
      EXPECT_TRUE(m_messages.empty());
      continue;
    }
    EXPECT_EQ(m_messages, std::vector<std::wstring>{c.message});
    EXPECT_EQ(m_styles, std::vector<PrWin::Style>{PrWin::Warning});
  }
}

TEST_F(CurveTrackInstruments, DeviationsStoreNothing) {
  ASSERT_TRUE(Load(2, 1, 2));
  Spectrogram();
  EXPECT_FALSE(Run(13202));
  EXPECT_FALSE(Run(2800));
  EXPECT_TRUE(m_values.SingleValueMap().empty());
  EXPECT_TRUE(m_values.TrackScalarStore().ValueMap().empty());
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace curvetrackinstrumentstest
