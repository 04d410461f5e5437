// The curve instruments: deviations of a curve from a polygon, extremes and
// means inside its range, and the first maximum of a spectrum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstrumentTestSupport.h"
#include "TrackStoreSupport.h"
#include "fannulo/PrWin.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

namespace curveinstrumentstest {

// Curves of parameter 11 (instrument 2500); deviation outputs 50 of
// instrument 10101, a first maximum 60 of 10100. Polygon 1 is flat at 5 from
// 0 to 24.5, polygon 2 a single point, polygon 3 rises from (-10, 0) to
// (10, 20), polygon 4 lies at 0 from 0 to 10.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t2500 Spectrum\r\n\t10100 FirstMax\r\n\t10101 Deviation\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 2500 S11 2 0 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 10101 3 -1 50 -1 0 0 0 0 0\r\n\t1 10100 3 -1 60 -1 0 0 0 0 0\r\n}\r\n"
    "<TIpCurveMax>: {\r\n\t60 11 -1\r\n}\r\n"
    "<TIpPolygonValue>: {\r\n\t1 0.0 5.0\r\n\t1 24.5 5.0\r\n\t2 3.0 1.0\r\n\t3 -10.0 0.0\r\n\t3 10.0 20.0\r\n"
    "\t4 0.0 0.0\r\n\t4 10.0 0.0\r\n}\r\n";

const QClavis kSpectrum(1, 2500, 3, -1, 11, -1);

CMeasuringResultLimitCurve Curve(const std::vector<float>& samples, float dx) {
  CMeasuringResultLimitCurve c = tracksupport::Curve(kSpectrum, 0, samples, dx);
  c.context() = 9;
  return c;
}

class CurveInstruments : public instrumenttest::InstrumentTest {
protected:
  // Runs the deviation instrument with the calculation and polygon on the curve.
  const CMeasuringResultLimitScalar* Deviation(int c, int polygon, const std::vector<float>& samples, float dx) {
    if (!LoadServer(std::string(kTables) + "<TIpCurvePolygon>: {\r\n\t50 " + std::to_string(c) + " -1 11 " +
                    std::to_string(polygon) + " 0.0 0.0\r\n}\r\n"))
      return nullptr;
    m_values.DismissValues();
    m_values.InsertSigCurve(kSpectrum, Curve(samples, dx), 1);
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    set.Instruments()[2]->process(1);
    const auto found = m_values.SingleValueMap().find(QClavis(1, 10101, 3, -1, 50, -1));
    return found == m_values.SingleValueMap().end() ? nullptr : &found->second;
  }

};

struct DeviationCase {
  int c;
  int polygon;
  float dx;
  float value;
};

TEST_F(CurveInstruments, DeviationFromAPolygon) {
  // 60 samples at 7: 2 above polygon 1 over its 50 samples.
  const std::vector<float> seven(60, 7.0f);
  const DeviationCase cases[] = {
      {3, 1, 0.5f, 100.0f}, {4, 1, 0.5f, 0.0f}, {13, 1, 0.5f, 2.0f}, {10, 1, 0.5f, 4.0f},
      {14, 1, 0.5f, 0.0f},  {15, 1, 0.5f, 7.0f}, {3, 2, 0.5f, 0.0f},  {4, 2, 0.5f, 0.0f},
      {10, 2, 0.5f, 0.0f},  {11, 2, 0.5f, 0.0f}, {13, 2, 0.5f, 0.0f}, {14, 2, 0.5f, 0.0f},
  };
  for (const DeviationCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "c " << k.c << " polygon " << k.polygon);
    const CMeasuringResultLimitScalar* result = Deviation(k.c, k.polygon, seven, k.dx);
    ASSERT_NE(result, nullptr);
    EXPECT_FLOAT_EQ(result->Value(), k.value);
    EXPECT_EQ(result->context(), 9u);
    EXPECT_EQ(result->Unit().unit(), static_cast<std::uint32_t>(cuVolt));
  }
  // From (-10, 0) to (10, 20): the walk starts at sample 0 with the value 10;
  // a zero curve lies 10 + x below it at x = 0 .. 10.
  const CMeasuringResultLimitScalar* below = Deviation(4, 3, std::vector<float>(20, 0.0f), 1.0f);
  ASSERT_NE(below, nullptr);
  EXPECT_FLOAT_EQ(below->Value(), 165.0f);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(CurveInstruments, ExtremesTakeTheFirstOfEqualOnes) {
  const std::vector<float> samples{1, 5, 2, 5, -1, 3};
  const CMeasuringResultLimitScalar* high = Deviation(9, 4, samples, 1.0f);
  ASSERT_NE(high, nullptr);
  EXPECT_FLOAT_EQ(high->Value(), 5.0f);
  EXPECT_FLOAT_EQ(high->Position()[0].value, 1.0f);
  EXPECT_EQ(static_cast<int>(high->Position()[0].type), 4);
  const CMeasuringResultLimitScalar* low = Deviation(8, 4, samples, 1.0f);
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(low->Value(), -1.0f);
  EXPECT_FLOAT_EQ(low->Position()[0].value, 4.0f);
  // A polygon starting left of 0 starts at the first sample.
  const CMeasuringResultLimitScalar* fromStart = Deviation(9, 3, {9, 1, 1}, 1.0f);
  ASSERT_NE(fromStart, nullptr);
  EXPECT_FLOAT_EQ(fromStart->Value(), 9.0f);
}

TEST_F(CurveInstruments, UnsupportedCalculationsAndUnusableStepsStoreNothing) {
  EXPECT_EQ(Deviation(6, 1, std::vector<float>(10, 1.0f), 0.5f), nullptr);
  EXPECT_EQ(m_messages, (std::vector<std::wstring>{L"CCurveDeviation::process() -- unknown calculation requested\n"}));
  m_messages.clear();
  EXPECT_EQ(Deviation(13, 1, std::vector<float>(10, 1.0f), 0.0f), nullptr);
  EXPECT_EQ(Deviation(9, 1, std::vector<float>(10, 1.0f), std::nanf("")), nullptr);
  EXPECT_TRUE(m_messages.empty());
}

TobrekkSigCurve Learned(std::vector<float> samples) {
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), 0.5f, CMeasuringUnit(cuHertz),
                   CMeasuringUnit(cuVolt));
  return curve;
}

// Learned mean 0 with deviation 1 (k = 1): the band ends at 1. The curve at
// 3 lies 2 above it; polygon 1 weights by 5 over 50 of the 60 samples.
TEST_F(CurveInstruments, LearnedDeviationIsTheMeanOfTheWeightedExcess) {
  ASSERT_TRUE(LoadServer(std::string(kTables) + "<TLearnProcedures>: {\r\n\t1 5 2 5.0 Five 50.0\r\n}\r\n" +
                         "<TIpCurvePolygon>: {\r\n\t50 16 -1 11 1 0.0 1.0\r\n}\r\n"));
  CTobrekkLearnStore learn(m_values, 1);
  TobrekkLearnCurve learned;
  learned.Average() = Learned(std::vector<float>(60, 0.0f));
  learned.SqAverage() = Learned(std::vector<float>(60, 1.0f));
  learned.Count() = 3;
  learn.LearnedSigCurveMap()[kSpectrum] = learned;
  m_values.InsertSigCurve(kSpectrum, Curve(std::vector<float>(60, 3.0f), 0.5f), 1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_TRUE(set.Instruments()[2]->process(1));
  const auto found = m_values.SingleValueMap().find(QClavis(1, 10101, 3, -1, 50, -1));
  ASSERT_NE(found, m_values.SingleValueMap().end());
  // Divided by the whole curve's 60 samples, not the 50 inside the polygon.
  EXPECT_FLOAT_EQ(found->second.Value(), 500.0f / 60.0f);
  EXPECT_FLOAT_EQ(found->second.Position()[0].value, 0.0f);

  // Too few learned values: nothing.
  learn.LearnedSigCurveMap()[kSpectrum].Count() = 1;
  m_values.DismissValues();
  m_values.InsertSigCurve(kSpectrum, Curve(std::vector<float>(60, 3.0f), 0.5f), 1);
  EXPECT_FALSE(set.Instruments()[2]->process(1));
  // A learned curve of another length gives 0.
  learn.LearnedSigCurveMap()[kSpectrum].Count() = 3;
  learn.LearnedSigCurveMap()[kSpectrum].Average() = Learned(std::vector<float>(10, 0.0f));
  EXPECT_TRUE(set.Instruments()[2]->process(1));
  EXPECT_EQ(m_values.SingleValueMap().find(QClavis(1, 10101, 3, -1, 50, -1))->second.Value(), 0.0f);
}

// Stored with the next generation, yet the instrument asks for no pass.
TEST_F(CurveInstruments, FirstMaximumIsStoredWithoutAskingForAnotherPass) {
  ASSERT_TRUE(LoadServer(kTables));
  std::vector<float> samples(400, 0.0f);
  for (int h = 1; h <= 6; ++h) samples[40 * h] = 10.0f;
  m_values.InsertSigCurve(kSpectrum, Curve(samples, 1.0f), 1);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_FALSE(set.Instruments()[4]->process(1));
  const QClavis key(1, 10100, 3, -1, 60, -1);
  const auto& index = m_values.FinalScalarStore().ToValidateMap();
  ASSERT_NE(index.find(key), index.end());
  EXPECT_EQ(index.find(key)->second.tag, 2u);
  EXPECT_EQ(m_values.SingleValueMap().find(key)->second.Unit().unit(), static_cast<std::uint32_t>(cuHertz));
  // The trend instrument never stores.
  EXPECT_FALSE(set.Instruments()[5]->process(1));
}

TEST_F(CurveInstruments, SpectralValuesOfASpectrumTakeTheDefinitionsTrigger) {
  // Lines 1 .. 2 of a 1 Hz spectrum; interpretation 8 sums the squares.
  ASSERT_TRUE(LoadServer(
      "<TMode>: {\r\n\t1 Run\r\n}\r\n"
      "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n}\r\n"
      "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
      "<TInstrumentParam>: {\r\n\t11 2500 S11 2 0 0\r\n}\r\n"
      "<TIpSpectralValue>: {\r\n\t70 7 -1 8 \"F1;F2\" -1 -1\r\n}\r\n"
      "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 70 -1 0 0 0 0 0\r\n}\r\n"));
  m_values.InsertSigCurve(kSpectrum, Curve({1, 2, 3, 4}, 1.0f), 1);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_TRUE(set.Instruments()[3]->process(1));
  const QClavis key(1, 1001, 3, -1, 70, -1);
  const auto& index = m_values.FinalScalarStore().ToValidateMap();
  ASSERT_NE(index.find(key), index.end());
  EXPECT_EQ(index.find(key)->second.tag, 2u);
  const CMeasuringResultLimitScalar& value = m_values.SingleValueMap().find(key)->second;
  EXPECT_FLOAT_EQ(value.Value(), 13.0f);
  EXPECT_EQ(value.trigger(), 7);
  EXPECT_FLOAT_EQ(value.Position()[0].value, 2.0f) << "the line of the band's largest sample";
  EXPECT_EQ(static_cast<int>(value.Position()[0].type), 4);
  EXPECT_EQ(value.Position()[0].unit.unit(), static_cast<std::uint32_t>(cuHertz));
  EXPECT_EQ(value.Unit().unit(), static_cast<std::uint32_t>(cuVolt));
  EXPECT_EQ(value.context(), 9u);
  EXPECT_TRUE(m_messages.empty());
  // The spectrum belongs to pass 1 only.
  EXPECT_FALSE(set.Instruments()[3]->process(2));
}

}  // namespace curveinstrumentstest
