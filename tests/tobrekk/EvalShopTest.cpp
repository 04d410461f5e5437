// The evaluation shop over a loaded parameter database: which error a
// single value, a scalar track, a spectrum (with the error vector of its
// hats), a curve track and a matrix report, and what a second evaluation
// adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ResultShopSupport.h"
#include "TobrekkTestSupport.h"
#include "hovrandi/VectorKernels.h"
#include "TrackStoreSupport.h"
#include "tobrekk/tobrekk.h"

namespace evalshoptest {

// Channel 2 is mixed. Single values: 11 evaluated (code 42), 12 in
// evaluation mode 2, 13 evaluated without code row. Scalar track 30 (code
// 50). Spectra 50 (code 60) and 51 (no code row) at location 4, with the
// spectral value 200 over lines 10 to 20 (an upper-limit hat, code 77) and
// 201 (an upper limit that is not a hat: interpretation 3). Curve track 21
// (code 70), matrix 40 (code 80), matrix 41 without code row.
const std::string kTables =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n\t3500 Spectrogram\r\n\t3700 Matrix\r\n"
    "\t5000 Track\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n}\r\n"
    "<TChannelProperty>: {\r\n\t2 2 -1\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Front\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t200 1001 P200 2 0 0\r\n\t201 1001 P201 2 0 0\r\n}\r\n"
    "<TIpSpectralValue>: {\r\n\t200 -1 -1 2 \"F10;F20\" -1 -1\r\n\t201 -1 -1 3 \"F2;F4\" -1 -1\r\n}\r\n"
    "<TErrorCode>: {\r\n\t42 1042 Value 3 5 0\r\n\t50 1050 Track 3 5 0\r\n\t60 1060 Spectrum 3 5 0\r\n"
    "\t70 1070 Spectrogram 3 5 0\r\n\t77 1077 Hat 3 5 0\r\n\t80 1080 Matrix 3 5 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 1001 2 -1 11 -1 42 0 0 0 0\r\n\t1 1001 2 -1 12 -1 42 0 0 0 0\r\n\t1 1001 2 4 200 -1 77 0 0 0 0\r\n"
    "\t1 1001 2 4 201 -1 78 0 0 0 0\r\n\t1 2500 2 4 50 -1 60 0 0 0 0\r\n\t1 3500 2 -1 21 -1 70 0 0 0 0\r\n"
    "\t1 3700 2 -1 40 -1 80 0 0 0 0\r\n\t1 5000 2 -1 30 -1 50 0 0 0 0\r\n"
    "}\r\n"
    "<TLimSValue>: {\r\n"
    "\t1 1001 2 -1 11 -1 1 0 0 2\r\n\t1 1001 2 -1 12 -1 2 0 0 2\r\n\t1 1001 2 -1 13 -1 1 0 0 2\r\n"
    "\t1 1001 2 4 200 -1 1 0 5 2\r\n\t1 1001 2 4 201 -1 1 0 5 2\r\n"
    "}\r\n"
    "<TLimCValue>: {\r\n"
    "\t1 2500 2 4 50 -1 1 -1 -1 0 -1 2\r\n\t1 2500 2 4 51 -1 1 -1 -1 0 -1 2\r\n"
    "\t1 3700 2 -1 40 -1 1 -1 -1 0 -1 2\r\n\t1 3700 2 -1 41 -1 1 -1 -1 0 -1 2\r\n"
    "\t1 5000 2 -1 30 -1 1 -1 -1 0 -1 2\r\n"
    "}\r\n"
    "<TLimArea>: {\r\n\t1 3500 2 -1 21 -1 1 0 0\r\n}\r\n";

// The six numbers of a key match the first six columns of the store and limit rows in kTables. A
// key that differs from a row in just one of them does not find that row.
const QClavis kValue(1, 1001, 2, -1, 11, -1);
const QClavis kReference(1, 1001, 2, -1, 12, -1);
const QClavis kNoCode(1, 1001, 2, -1, 13, -1);
const QClavis kTrack(1, 5000, 2, -1, 30, -1);
const QClavis kSpectrum(1, 2500, 2, 4, 50, -1);
const QClavis kUndeclaredSpectrum(1, 2500, 2, 4, 51, -1);
const QClavis kSpectrogram(1, 3500, 2, -1, 21, -1);
const QClavis kMatrix(1, 3700, 2, -1, 40, -1);
const QClavis kUncodedMatrix(1, 3700, 2, -1, 41, -1);

using Type = QVLimitBase::limit_type_t;

// The index in the list is the slot number, filled from slot 0; slots beyond the list stay as
// tracksupport::Scalar left them. The loop does not check the list against the number of slots,
// and the longest list used here has six entries. The cell is the position in a track and stays 0
// for single values. The fixed average of 0.25 is what the single value test expects back in the
// error.
CMeasuringResultLimitScalar Scalar(const QClavis& key, float value, std::vector<std::pair<Type, float>> limits,
                                   std::int64_t cell = 0) {
  CMeasuringResultLimitScalar s = tracksupport::Scalar(key, cell, value);
  for (std::size_t i = 0; i < limits.size(); ++i) {
    s.Limit_Type()[i] = limits[i].first;
    s.Limit()[i] = limits[i].second;
  }
  s.Average() = 0.25f;
  return s;
}

// A curve of the samples with one limit item.
CMeasuringResultLimitCurve Curve(const QClavis& key, const std::vector<float>& samples, const std::vector<float>& limit,
                                 Type type, float delta = 1.0f, std::int64_t cell = 0) {
  // The limit item is built from the curve's own description, so the limit list must not be longer
  // than the samples. The item has to be added before its type and samples can be set through
  // front().
  CMeasuringResultLimitCurve c = tracksupport::Curve(key, cell, samples, delta);
  c.Limit().emplace_back(c.description());
  c.Limit().front().Type() = type;
  for (std::size_t i = 0; i < limit.size(); ++i)
    c.Limit().front().Curve().begin()[i] = limit[i];
  return c;
}

class EvalShop : public resultshoptest::ResultShopTest {
protected:
  // The messages are cleared after loading, so Said() counts what the test itself causes and
  // nothing from reading the tables.
  void SetUp() override {
    resultshoptest::ResultShopTest::SetUp();
    Load(kTables);
    m_messages.clear();
  }

  // A flat copy of one reported error for easy comparison. It keeps just the first entry of the
  // position, as value and type.
  struct Error {
    QClavis key;
    int code;
    float value, limit, average, position;
    int type;
  };
  // The order is that of the error list, sorted by key and not by the moment of finding. The tests
  // expect errors under one key in the order they were reported, so indexing the result is
  // meaningful for both cases.
  std::vector<Error> Errors() const {
    std::vector<Error> out;
    for (const auto& [key, e] : m_results.ErrorList())
      out.push_back({key, e.code(), e.value(), e.limit(), e.average(), e.position()[0].value,
                     static_cast<int>(e.position()[0].type)});
    return out;
  }
  // rfind with position 0 can match at the very start of the text only, so this counts messages
  // that begin with the given words, not those that contain them somewhere.
  int Said(const std::wstring& start) const {
    int n = 0;
    for (const auto& m : m_messages)
      n += m.text.rfind(start, 0) == 0;
    return n;
  }

  // Members are built in the order of declaration and destroyed in reverse. The learn store refers
  // to the value store and the shop holds pointers to all four, so the shop has to stay last.
  CQtParamInstance m_instance;
  CTobrekkValueStore m_values;
  CResultShop m_results;
  CTobrekkLearnStore m_learn{m_values, -1};
  CTobrekkEvalShop m_shop{&m_instance, &m_values, &m_results, &m_learn};
};

TEST_F(EvalShop, EmptyStoresGiveNoError) {
  EXPECT_EQ(m_shop.Evaluate(), 0);
  EXPECT_TRUE(m_results.ErrorList().empty());
}

// ------------------------------------------------------------ single values

TEST_F(EvalShop, ASingleValueGivesAtMostOneErrorWithItsFirstViolatedSlot) {
  struct Case {
    const char* what;
    float value;
    std::vector<std::pair<Type, float>> limits;
    int errors;
    float limit;
  };
  // With value 5 and the six limits of the fourth case, slot 0 (at most 6) and slot 1 (at least 1)
  // hold, and slot 2 (at most 3) is the first to fail. The error therefore carries 3.0, and slot 5
  // (at least 6), though violated too, adds none. Slots without direction are passed over, and a
  // value equal to its limit is no violation.
  const Case cases[] = {
      {"equal to an upper limit", 4.0f, {{QVLimitBase::upper_limit, 4.0f}}, 0, 0},
      {"equal to a lower limit", 4.0f, {{QVLimitBase::lower_limit, 4.0f}}, 0, 0},
      {"above an upper limit in slot 3",
       5.0f,
       {{QVLimitBase::no_direction, 0}, {QVLimitBase::no_direction, 0}, {QVLimitBase::no_direction, 0},
        {QVLimitBase::upper_limit, 4.5f}},
       1,
       4.5f},
      {"violating slots 2 and 5",
       5.0f,
       {{QVLimitBase::upper_limit, 6.0f}, {QVLimitBase::lower_limit, 1.0f}, {QVLimitBase::upper_limit, 3.0f},
        {QVLimitBase::upper_limit, 7.0f}, {QVLimitBase::lower_limit, 0.0f}, {QVLimitBase::lower_limit, 6.0f}},
       1,
       3.0f},
      {"below a lower limit", 1.0f, {{QVLimitBase::lower_limit, 2.0f}}, 1, 2.0f},
  };
  for (const Case& c : cases) {
    // Both stores are emptied for each case; a value or error left from the previous one would
    // spoil the counts.
    m_values.DismissValues();
    m_results.PurgeShop();
    m_values.Insert(Scalar(kValue, c.value, c.limits), 1);
    EXPECT_EQ(m_shop.Evaluate(), c.errors) << c.what;
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(c.errors)) << c.what;
    if (c.errors) {
      EXPECT_EQ(errors[0].key, kValue);
      EXPECT_EQ(errors[0].code, 42) << c.what;
      EXPECT_EQ(errors[0].value, c.value);
      EXPECT_EQ(errors[0].limit, c.limit) << c.what;
      EXPECT_EQ(errors[0].average, 0.25f);
    }
  }
}

TEST_F(EvalShop, OnlyEvaluationModeOneWithACodeRowIsEvaluated) {
  // The three values fail for different reasons: the first has a code row but evaluation mode 2,
  // the second has mode 1 but no code row, and parameter 99 has no row at all. All of them exceed
  // their limit, so the limit is not what keeps them silent.
  m_values.Insert(Scalar(kReference, 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  m_values.Insert(Scalar(kNoCode, 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  m_values.Insert(Scalar(QClavis(1, 1001, 2, -1, 99, -1), 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  EXPECT_EQ(m_shop.Evaluate(), 0);
  EXPECT_TRUE(m_results.ErrorList().empty());
}

TEST_F(EvalShop, EachKeyOfAStepFindsItsOwnRow) {
  // Keys with and without rows, before, between and after the rows.
  for (int parameter : {1, 11, 12, 13, 14, 99, 250})
    m_values.Insert(Scalar(QClavis(1, 1001, 2, -1, parameter, -1), 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  m_values.Insert(Scalar(QClavis(1, 1001, 2, 4, 200, -1), 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  m_values.Insert(Scalar(QClavis(2, 1001, 2, -1, 11, -1), 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  // Of the nine keys only parameters 11 and 200 qualify. 12 is in mode 2, 13 has no code row, 1,
  // 14, 99 and 250 are in no table, and the last key differs from the row of 11 in its first
  // number.
  EXPECT_EQ(m_shop.Evaluate(), 2);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].key, kValue);
  EXPECT_EQ(errors[1].key, QClavis(1, 1001, 2, 4, 200, -1));
  EXPECT_EQ(errors[1].code, 77);
}

TEST_F(EvalShop, ASecondEvaluationAddsEveryErrorAgainOnlyWithoutClearing) {
  m_values.Insert(Scalar(kValue, 9.0f, {{QVLimitBase::upper_limit, 1.0f}}), 1);
  // Without clearing, the list grows to 1 + 1 = 2 errors. Once clearing is on, the third
  // evaluation leaves just its own error. Evaluate() returns what the current run found, not the
  // length of the list.
  m_results.MeasurementRepetitionClearsErrors(false);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  EXPECT_EQ(m_results.ErrorList().size(), 2u);
  m_results.MeasurementRepetitionClearsErrors(true);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  EXPECT_EQ(m_results.ErrorList().size(), 1u);
}

// ------------------------------------------------------------- scalar tracks

TEST_F(EvalShop, AScalarTrackRunGivesOneErrorAtItsLargestExcess) {
  // With the limit 4 the run starts at 5, passes the touching 4 without ending, peaks at 7 and is
  // closed by the 2, so six points give a single error of 7.
  const float values[] = {3, 5, 6, 4, 7, 2};
  for (int i = 0; i < 6; ++i)
    m_values.InsertTrackScalarPoint(Scalar(kTrack, values[i], {{QVLimitBase::upper_limit, 4.0f}}, i), 1);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].key, kTrack);
  EXPECT_EQ(errors[0].code, 50);
  EXPECT_EQ(errors[0].value, 7.0f);
  EXPECT_EQ(errors[0].limit, 4.0f);
  EXPECT_EQ(Said(L"CTobrekkEvalShop::EvaluateScalarTrackLimits(): No parameters found for trigger '"), 1)
      << "the track has no trigger interval; it is evaluated all the same";
}

TEST_F(EvalShop, ScalarTrackRunsAreSeparatedByPointsWithinTheLimit) {
  using Points = QValueStoreTrackItem<CMeasuringResultLimitScalar>::points_t;
  struct Case {
    const char* what;
    std::vector<float> values;
    std::vector<float> worst;
  };
  const Case cases[] = {
      {"two runs", {5, 1, 6, 8, 2}, {5, 8}},
      {"a touch of the limit does not end a run", {6, 4, 5, 2}, {6}},
      {"a touch never starts one", {4, 4, 3}, {}},
      {"open at the end", {1, 5, 9}, {9}},
      {"the first of equal excesses", {6, 6, 2}, {6}},
  };
  for (const Case& c : cases) {
    Points points;
    for (std::size_t i = 0; i < c.values.size(); ++i)
      points.emplace(static_cast<std::int64_t>(i), Scalar(kTrack, c.values[i], {{QVLimitBase::upper_limit, 4.0f}}));
    std::vector<float> worst;
    auto current = points.cbegin();
    auto found = points.cend();
    // Each call moves current past one run and puts that run's worst point into found; false means
    // that no further run exists. For 5, 1, 6, 8, 2 the calls yield 5, then 8, then false. Since
    // current carries the progress, it must be kept between calls.
    while (Tobrekk::NextScalarTrackViolation(current, points.cend(), found))
      worst.push_back(found->second.Value());
    EXPECT_EQ(worst, c.worst) << c.what;
  }
  // Excess counts in the direction of the limit: 1.0 lies 3 below the limit of 4 and 3.0 lies 1
  // below, so the smaller value wins.
  Points lower;
  lower.emplace(0, Scalar(kTrack, 1.0f, {{QVLimitBase::lower_limit, 4.0f}}));
  lower.emplace(1, Scalar(kTrack, 3.0f, {{QVLimitBase::lower_limit, 4.0f}}));
  auto current = lower.cbegin();
  auto found = lower.cend();
  ASSERT_TRUE(Tobrekk::NextScalarTrackViolation(current, lower.cend(), found));
  EXPECT_EQ(found->second.Value(), 1.0f) << "below a lower limit the lowest point";
}

TEST_F(EvalShop, AScalarTrackWhoseFirstPointHasNoLimitIsNotEvaluated) {
  // The first point decides for the whole track: point 1 is 5 above its own limit and still gives
  // no error.
  m_values.InsertTrackScalarPoint(Scalar(kTrack, 9.0f, {}, 0), 1);
  m_values.InsertTrackScalarPoint(Scalar(kTrack, 9.0f, {{QVLimitBase::upper_limit, 4.0f}}, 1), 1);
  EXPECT_EQ(m_shop.Evaluate(), 0);
}

// ------------------------------------------------------------------- spectra

class SpectrumEval : public EvalShop {
protected:
  // 40 lines at 1.0, the limit 10 everywhere.
  void Spectrum(const QClavis& key, std::vector<std::pair<int, float>> peaks, Type type = QVLimitBase::upper_limit,
                float base = 5.0f, float delta = 1.0f) {
    // Peaks replace the base value by line index, which must stay below 40. The default base of 5
    // is within an upper limit of 10; a test with a lower limit has to pass a base above 10, or
    // all lines would violate it. Line and position agree at a spacing of 1.0 only.
    std::vector<float> samples(40, base);
    for (const auto& [line, value] : peaks)
      samples[line] = value;
    m_values.InsertSigCurve(key, Curve(key, samples, std::vector<float>(40, 10.0f), type, delta), 1);
  }
};

TEST_F(SpectrumEval, TwoRunsAboveTheLimitGiveTwoErrorsAtTheirLargestExcess) {
  Spectrum(kSpectrum, {{3, 12}, {4, 15}, {5, 11}, {30, 13}});
  EXPECT_EQ(m_shop.Evaluate(), 2);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].value, 15.0f);
  EXPECT_EQ(errors[0].limit, 10.0f);
  EXPECT_EQ(errors[0].position, 4.0f);
  EXPECT_EQ(errors[0].type, 4);
  EXPECT_EQ(errors[0].code, 60);
  EXPECT_EQ(errors[0].key, kSpectrum);
  EXPECT_EQ(errors[0].average, 15.0f) << "nothing learned: the sample itself";
  EXPECT_EQ(errors[1].value, 13.0f);
  EXPECT_EQ(errors[1].position, 30.0f);
  // The evaluation also writes its result back into the stored curve. The distance is limit minus
  // sample, 10 - 15 = -5, so a negative value means exceeded.
  const auto& limit = m_values.SigCurveLimitMap().find(kSpectrum)->second.Limit().front();
  EXPECT_TRUE(limit.DistanceSet());
  EXPECT_EQ(limit.DistanceIndex(), 4u);
  EXPECT_EQ(limit.Distance(), -5.0f);
}

TEST_F(SpectrumEval, ALineInsideAnUpperHatReportsTheHatsInstrumentAndCode) {
  Spectrum(kSpectrum, {{15, 14}, {2, 12}, {30, 11}});
  EXPECT_EQ(m_shop.Evaluate(), 3);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  // In key order: the hat's instrument 1001 sorts first.
  EXPECT_EQ(errors[0].key.Instrument(), 1001);
  EXPECT_EQ(errors[0].code, 77);
  EXPECT_EQ(errors[0].position, 15.0f);
  EXPECT_EQ(errors[1].key.Instrument(), 2500) << "line 2 lies in a band of a value that is no hat";
  EXPECT_EQ(errors[1].code, 60);
  EXPECT_EQ(errors[2].code, 60);
  const CTobrekkSpecErrorVector& v = m_shop.ErrorVectors().Table().find(kSpectrum)->second;
  EXPECT_EQ(v.ErrorCodes()[9], 60);
  EXPECT_EQ(v.ErrorCodes()[10], 77);
  EXPECT_EQ(v.ErrorCodes()[20], 77);
  EXPECT_EQ(v.ErrorCodes()[21], 60);
  EXPECT_EQ(v.Sources()[10], 1001);
  EXPECT_EQ(v.Sources()[21], 2500);
}

TEST_F(SpectrumEval, TheRunsAreSearchedOnTheLimitItemThatWasExceeded) {
  std::vector<float> samples(40, 5.0f);
  samples[30] = 12.0f;
  // The peak of 12 is within the first item's limit of 50 and above the second item's 8. A run
  // search on the first item would find nothing, so the search must use the item that was
  // exceeded. Both items still get their distance: 50 - 12 = 38 and 8 - 12 = -4.
  CMeasuringResultLimitCurve c = Curve(kSpectrum, samples, std::vector<float>(40, 50.0f), QVLimitBase::upper_limit);
  c.Limit().emplace_back(c.description());
  c.Limit()[1].Type() = QVLimitBase::upper_limit;
  DVL::SetConstant(c.Limit()[1].Curve().begin(), 40, 1, 8.0f);
  m_values.InsertSigCurve(kSpectrum, c, 1);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].limit, 8.0f) << "the second item's limit";
  EXPECT_EQ(errors[0].position, 30.0f);
  const auto& stored = m_values.SigCurveLimitMap().find(kSpectrum)->second.Limit();
  EXPECT_EQ(stored[0].Distance(), 38.0f) << "the first item is within: a positive distance";
  EXPECT_EQ(stored[1].Distance(), -4.0f);
}

TEST_F(SpectrumEval, BelowALowerLimitTheErrorCarriesTheSampleAndTheLimitSample) {
  Spectrum(kSpectrum, {{7, 2}}, QVLimitBase::lower_limit, 12.0f);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].value, 2.0f);
  EXPECT_EQ(errors[0].limit, 10.0f);
  EXPECT_EQ(errors[0].position, 7.0f);
}

TEST_F(SpectrumEval, ASpectrumWithoutCodeRowHoldsCodeMinusOneAndItsOwnInstrument) {
  Spectrum(kUndeclaredSpectrum, {{30, 12}});
  EXPECT_EQ(m_shop.Evaluate(), 1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, -1);
  EXPECT_EQ(errors[0].key, kUndeclaredSpectrum);
  const CTobrekkSpecErrorVector& v = m_shop.ErrorVectors().Table().find(kUndeclaredSpectrum)->second;
  for (std::uint32_t i = 0; i < v.LineCount(); ++i) {
    EXPECT_EQ(v.ErrorCodes()[i], i >= 10 && i <= 20 ? 77 : -1) << i;
    EXPECT_EQ(v.Sources()[i], i >= 10 && i <= 20 ? 1001 : 2500) << i;
  }
  EXPECT_EQ(Said(L"CTobrekkSpecErrorVector::SetHatCodes(): There is a limit defined for '"), 1);
}

TEST_F(SpectrumEval, ANewLineSpacingRebuildsTheVectorAndAnEqualOneKeepsIt) {
  Spectrum(kSpectrum, {{30, 12}});
  m_shop.Evaluate();
  const CTobrekkSpecErrorVector& v = m_shop.ErrorVectors().Table().find(kSpectrum)->second;
  // The address serves as proof that the vector was kept and is compared, never read through.
  // DismissValues() empties the value store but not the shop's vectors, so the second evaluation
  // can find the first one's.
  const std::int32_t* before = v.ErrorCodes();
  m_values.DismissValues();
  Spectrum(kSpectrum, {{30, 12}});
  m_shop.Evaluate();
  EXPECT_EQ(m_shop.ErrorVectors().Table().find(kSpectrum)->second.ErrorCodes(), before) << "not rebuilt";

  m_values.DismissValues();
  Spectrum(kSpectrum, {{30, 12}}, QVLimitBase::upper_limit, 5.0f, 0.5f);
  m_shop.Evaluate();
  const CTobrekkSpecErrorVector& w = m_shop.ErrorVectors().Table().find(kSpectrum)->second;
  EXPECT_EQ(w.LineSpacing(), 0.5f);
  EXPECT_EQ(w.ErrorCodes()[19], 60) << "10 .. 20 Hz are lines 20 .. 40 now";
  EXPECT_EQ(w.ErrorCodes()[20], 77);
  EXPECT_EQ(w.ErrorCodes()[39], 77);

  // Reset() is what drops the vectors; new values alone do not.
  m_shop.Reset();
  EXPECT_TRUE(m_shop.ErrorVectors().Table().empty());
}

TEST_F(SpectrumEval, TheTableDumpListsKeyLineCountAndSpacing) {
  Spectrum(kSpectrum, {{30, 12}});
  m_shop.Evaluate();
  // The dump arrives through the same messages as everything else and is compared as a whole list,
  // so whatever the evaluation said has to go first.
  m_messages.clear();
  m_shop.ErrorVectors().Dump(0);
  std::vector<std::wstring> texts;
  for (const auto& m : m_messages)
    texts.push_back(m.text);
  // The middle row shows a running number, the six numbers of the key, then 40 lines and a spacing
  // of 1.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"<-\tTobrekkSpecErrorVector\n", L"   1:\t1 2500 2 4 50 -1 | 40 1\n",
                                             L"->\tTobrekkSpecErrorVector\n"}));
}

TEST(SpecErrorVector, CopiesShareTheirBuffersUntilDetached) {
  CTobrekkSpecErrorVector a(4, 1.0f);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(a.ErrorCodes()[i], -1);
  // The copy points to the same codes and sources as the original. Detach() gives it buffers of
  // its own with the contents kept; a second call finds no other holder and changes nothing, so
  // pointers taken in between stay valid.
  CTobrekkSpecErrorVector b = a;
  EXPECT_EQ(b.ErrorCodes(), a.ErrorCodes());
  b.Detach();
  EXPECT_NE(b.ErrorCodes(), a.ErrorCodes());
  EXPECT_NE(b.Sources(), a.Sources());
  EXPECT_EQ(b.ErrorCodes()[3], -1);
  const std::int32_t* own = b.ErrorCodes();
  b.Detach();
  EXPECT_EQ(b.ErrorCodes(), own) << "a private vector stays";
}

// -------------------------------------------------------------- curve tracks

class CurveTrackEval : public EvalShop {
protected:
  // Points 0 .. count-1 of 20 lines with limit 10; the excess of (point, line).
  void Track(int count, const std::vector<std::tuple<int, int, float>>& excess, std::uint32_t lines = 20) {
    for (int p = 0; p < count; ++p) {
      std::vector<float> samples(lines, 5.0f);
      // Entries are applied in list order, so a later one for the same point and line replaces an
      // earlier one. Entries past the last line are skipped, and untouched lines stay at 5, within
      // the limit.
      for (const auto& [point, line, e] : excess)
        if (point == p && static_cast<std::uint32_t>(line) < lines)
          samples[line] = 10.0f + e;
      m_values.InsertTrackCurvePoint(
          Curve(kSpectrogram, samples, std::vector<float>(lines, 10.0f), QVLimitBase::upper_limit, 1.0f, p), 1);
    }
  }
};

TEST_F(CurveTrackEval, ARegionGivesOneErrorAtItsLargestExcessWhenItEnds) {
  std::vector<std::tuple<int, int, float>> excess;
  for (int p = 5; p <= 8; ++p)
    for (int line = 10; line <= 12; ++line)
      excess.emplace_back(p, line, 1.0f);
  excess.emplace_back(7, 11, 4.0f);
  Track(12, excess);
  EXPECT_EQ(m_shop.Evaluate(), 1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 70);
  EXPECT_EQ(errors[0].value, 14.0f);
  EXPECT_EQ(errors[0].limit, 10.0f);
  // A curve track gives 0 as average here, whereas a spectrum with nothing learned gives the
  // sample itself.
  EXPECT_EQ(errors[0].average, 0.0f);
  EXPECT_EQ(errors[0].type, 2);
}

TEST_F(CurveTrackEval, ARegionOpenAtTheLastPointIsReportedThere) {
  Track(6, {{4, 3, 2.0f}, {5, 3, 1.0f}, {5, 4, 3.0f}});
  EXPECT_EQ(m_shop.Evaluate(), 1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].value, 13.0f);
}

TEST_F(CurveTrackEval, TwoRegionsSideBySideGiveOneErrorEach) {
  std::vector<std::tuple<int, int, float>> excess;
  for (int p = 2; p <= 4; ++p) {
    excess.emplace_back(p, 3, 1.0f);
    excess.emplace_back(p, 4, p == 3 ? 2.0f : 1.0f);
    excess.emplace_back(p, 6, 1.0f);
    excess.emplace_back(p, 7, p == 4 ? 5.0f : 1.0f);
  }
  Track(8, excess);
  EXPECT_EQ(m_shop.Evaluate(), 2);
  std::vector<float> values;
  for (const auto& e : Errors())
    values.push_back(e.value);
  EXPECT_EQ(values, (std::vector<float>{12.0f, 15.0f}));
}

TEST_F(CurveTrackEval, AShorterPointIsReadOverItsOwnSamplesOnly) {
  // Point 0 gives a small region that ends at point 1. Point 3 follows with five lines at 20 and
  // opens a second one, which makes two errors. Reading 20 lines from it would run past its
  // samples.
  Track(3, {{0, 2, 1.0f}});
  std::vector<float> samples(5, 20.0f);
  m_values.InsertTrackCurvePoint(
      Curve(kSpectrogram, samples, std::vector<float>(5, 10.0f), QVLimitBase::upper_limit, 1.0f, 3), 1);
  // Point 3 exceeds lines 0 .. 4; the lines beyond count as within limits.
  EXPECT_EQ(m_shop.Evaluate(), 2);
}

// ------------------------------------------------------------------- matrices

class MatrixEval : public EvalShop {
protected:
  // A 5 x 4 matrix (x step 0.5) of 1 with the given elements, limit 4.
  void Matrix(const QClavis& key, const std::vector<std::pair<int, float>> elements, std::uint32_t rows = 4) {
    // An element's index is row x 5 + column. The buffer always holds four rows, so a row count
    // above 4 would make the import read beyond it.
    std::vector<float> samples(5 * 4, 1.0f);
    for (const auto& [at, value] : elements)
      samples[at] = value;
    QMatrix m;
    m.ImportData(samples.data(), 5, 0.5f, CMeasuringUnit(cuHertz), rows, 1.0f, CMeasuringUnit(cuNone),
                 CMeasuringUnit(cuVolt));
    m_values.InsertMatrix(key, m, 1);
    // The limits are set on the stored matrix, since the imported one has none. This must follow
    // InsertMatrix(), which creates the entry, and precede Evaluate().
    QLimitMatrix& stored = m_values.MatrixLimitMap().find(key)->second;
    stored.LimitState(QVLimitBase::upper_limit);
    DVL::SetConstant(stored.LimitData(), stored.size(), 1, 4.0f);
  }
};

TEST_F(MatrixEval, TwoAreasAboveTheLimitGiveOneErrorPerLocalExtreme) {
  // Elements 1 and 2 are neighbours in row 0 and form one area with its peak of 7 in column 2, x =
  // 2 x 0.5 = 1.0. Element 13 is row 2, column 3, so x = 1.5.
  Matrix(kMatrix, {{1, 6.0f}, {2, 7.0f}, {5 * 2 + 3, 9.0f}});
  EXPECT_EQ(m_shop.Evaluate(), 2);
  std::vector<std::pair<float, float>> found;
  for (const auto& e : Errors())
    found.emplace_back(e.value, e.position);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::pair<float, float>>{{7.0f, 1.0f}, {9.0f, 1.5f}}));
  // The whole matrix keeps one distance, that of its worst element: 4 - 9 = -5 at index 13.
  const auto [distance, index, set] = m_values.MatrixLimitMap().find(kMatrix)->second.MinLimDist();
  EXPECT_TRUE(set);
  EXPECT_EQ(index, 13u);
  EXPECT_EQ(distance, -5.0f);
}

TEST_F(MatrixEval, AreasOnTheLastRowAndColumnAreFoundToo) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> elements;
    std::vector<float> values;
  };
  // Index 19 is the corner at row 3, column 4. Indices 9 and 14 lie above each other in column 4
  // and make one area. In the third case row 2 is within the limit and keeps element 6 in row 1
  // apart from 16 and 17 in row 3, hence two values. They are sorted before comparing, so the
  // order of finding does not matter.
  const Case cases[] = {
      {"the last element", {{19, 9.0f}}, {9.0f}},
      {"the last column", {{9, 6.0f}, {14, 8.0f}}, {8.0f}},
      {"the last row and an inner area", {{16, 6.0f}, {17, 7.0f}, {6, 5.0f}}, {5.0f, 7.0f}},
      {"nothing above the limit", {}, {}},
  };
  for (const Case& c : cases) {
    m_values.DismissValues();
    m_results.PurgeShop();
    Matrix(kMatrix, c.elements);
    m_shop.Evaluate();
    std::vector<float> values;
    for (const auto& e : Errors())
      values.push_back(e.value);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, c.values) << c.what;
  }
}

TEST_F(MatrixEval, AMatrixWithoutCodeRowStoresItsDistanceOnly) {
  // The element is 2 above the limit, 4 - 6 = -2. The missing code row suppresses the error but
  // not the stored distance.
  Matrix(kUncodedMatrix, {{3, 6.0f}});
  EXPECT_EQ(m_shop.Evaluate(), 0);
  const auto [distance, index, set] = m_values.MatrixLimitMap().find(kUncodedMatrix)->second.MinLimDist();
  EXPECT_TRUE(set);
  EXPECT_EQ(distance, -2.0f);
}

}  // namespace evalshoptest
