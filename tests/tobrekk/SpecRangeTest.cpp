// The spectral range: spectral single values computed from the bands of a
// spectrum, a hat laid onto a limit curve, and error codes written into the
// per-line vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ServerLoading.h"
#include "TobrekkTestSupport.h"
#include "hovrandi/VectorKernels.h"
#include "tobrekk/tobrekk.h"

namespace specrangetest {

// Spectral values: 300 lines 0 .. 1, 301 two bands (lines 1 .. 2 and 5 .. 6),
// 302 mixed terms (an order and a frequency), 303 a band beyond 40 lines,
// 304 a band that mixes frequency and order in one term; 399 has no
// definition.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Front\r\n}\r\n"
    "<TIpSpectralValue>: {\r\n"
    "\t300 -1 -1 4 \"F0;F1\" -1 -1\r\n"
    "\t301 -1 -1 2 \"F1;F2;F5;F6\" -1 -1\r\n"
    "\t302 -1 -1 2 \"O1;F5\" -1 -1\r\n"
    "\t303 -1 -1 2 \"F100;F200\" -1 -1\r\n"
    "\t304 -1 -1 2 \"O2+F5;O3+F5\" -1 -1\r\n"
    "}\r\n";

const QClavis kSpectrum(1, 2500, 2, 4, 50, -1);

// Shares mode, channel and location with kSpectrum; the parameter selects the row of
// TIpSpectralValue that defines the bands.
QClavis Value(int parameter, int instrument = 1001) { return QClavis(1, instrument, 2, 4, parameter, -1); }

// 40 lines at 1 Hz, the samples from line 0, one limit item of zeros.
CMeasuringResultLimitCurve Spectrum(std::vector<float> samples, bool db = false) {
  // Short lists are padded with zeros, so a test of a minimum has to fill each line that its bands
  // reach.
  samples.resize(40, 0.0f);
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(40);
  d.X(0).Delta(1.0f);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  // The unit alone tells the range whether the samples are decibels, which changes how a level sum
  // is formed.
  d.Y(0).Unit() = db ? CMeasuringUnit(cuVolt, 0, 1, 1.0f, ufDb) : CMeasuringUnit(cuVolt);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  for (std::size_t i = 0; i < samples.size(); ++i)
    c.begin()[i] = samples[i];
  c.clavis() = kSpectrum.idx;
  c.Limit().emplace_back(c.description());
  return c;
}

class SpecRange : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
    // Drops whatever loading the tables reported, so the message checks speak only for the calls
    // under test.
    m_messages.clear();
  }
  // Counts the warnings that begin with the given text. rfind with position 0 can match only at
  // the start, so the rest of a message, such as a key name, does not matter.
  int Said(const std::wstring& start) const {
    int n = 0;
    for (const auto& m : m_messages)
      n += m.text.rfind(start, 0) == 0 && m.style == PrWin::Warning;
    return n;
  }
  CQtParamInstance m_instance;
};

TEST_F(SpecRange, LevelSumsInDecibelsAndLinear) {
  CTobrekkSpecRange range(m_instance);
  float value = -1, position = -1;
  ASSERT_TRUE(range.SingleValueOfSpectrum(kSpectrum, Value(300), 4, Spectrum({0, 10}, true), value, position));
  EXPECT_NEAR(value, 10.414f, 1e-3f) << "10 log10(10^0 + 10^1)";
  EXPECT_EQ(position, 1.0f) << "the line of the largest sample";
  ASSERT_TRUE(range.SingleValueOfSpectrum(kSpectrum, Value(300), 8, Spectrum({1, 2}), value, position));
  EXPECT_EQ(value, 5.0f) << "the sum of the squares";
}

TEST_F(SpecRange, ExtremesOverAllBandsTakeTheFirstOfEqualOnes) {
  CTobrekkSpecRange range(m_instance);
  float value = -1, position = -1;
  const auto spectrum = Spectrum({9, 1, 7, 9, 9, 3, 7, 1});
  ASSERT_TRUE(range.SingleValueOfSpectrum(kSpectrum, Value(301), 2, spectrum, value, position));
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(position, 2.0f) << "lines 2 and 6 hold 7: the first band's";
  ASSERT_TRUE(range.SingleValueOfSpectrum(kSpectrum, Value(301), 5, spectrum, value, position));
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(position, 1.0f);
}

TEST_F(SpecRange, BandsThatCannotBeLaidAreRefused) {
  CTobrekkSpecRange range(m_instance);
  const auto spectrum = Spectrum({1, 2, 3});
  struct Case {
    const char* what;
    int parameter;
    int interpretation;
    bool result;
    bool written;
    float value;
    const wchar_t* message;
  };
  // Mixed domains are refused before anything is written. In the other cases the bands yield no
  // line or the interpretation is not available: the position becomes -1 and the value a neutral
  // one, the lowest float for interpretation 2, the largest for 1 and zero for a linear sum.
  const Case cases[] = {
      {"mixed domains", 302, 2, false, false, 0, L"CTobrekkSpecRange::SingleValueOfSpectrum(): unable to calculate"},
      {"a term of two domains", 304, 2, false, false, 0,
       L"CTobrekkSpecRange::SingleValueOfSpectrum(): unable to calculate"},
      {"beyond the spectrum", 303, 2, false, true, -3.4028235e38f, nullptr},
      {"no definition", 399, 1, false, true, 3.4028235e38f, nullptr},
      {"no definition, linear level sum", 399, 4, false, true, 0.0f, nullptr},
      {"interpretation 3", 300, 3, false, true, 0.0f, L"Interval interpretation 3 not yet implemented"},
      {"interpretation 7", 300, 7, false, true, 0.0f, L"Interval interpretation 7 not yet implemented"},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    // No case expects 42 as a result, so it shows whether the call left an output untouched.
    float value = 42, position = 42;
    EXPECT_EQ(range.SingleValueOfSpectrum(kSpectrum, Value(c.parameter), c.interpretation, spectrum, value, position),
              c.result)
        << c.what;
    EXPECT_EQ(value, c.written ? c.value : 42.0f) << c.what;
    EXPECT_EQ(position, c.written ? -1.0f : 42.0f) << c.what;
    if (c.message)
      EXPECT_EQ(Said(c.message), 1) << c.what;
    else
      EXPECT_TRUE(m_messages.empty()) << c.what;
  }
  float value = 0, position = 0;
  EXPECT_FALSE(range.SingleValueOfSpectrum(kSpectrum, Value(399), 4, Spectrum({1}, true), value, position));
  // With nothing summed the linear total is 0, and 10 log10(0) is minus infinity, where the linear
  // case above gives 0.
  EXPECT_EQ(value, -std::numeric_limits<float>::infinity()) << "an empty decibel sum";
}

TEST_F(SpecRange, AHatSetsTheLimitInsideItsBands) {
  CTobrekkSpecRange range(m_instance);
  auto curve = Spectrum({});
  // Ones differ both from the zeros the limit starts with and from the hat of 8, so a line that
  // was cleared by mistake would show.
  DVL::SetConstant(curve.Limit().front().Curve().begin(), 40, 1, 1.0f);
  range.ApplyHatOnSpectralLimit(kSpectrum, Value(301), curve, 8.0f);
  std::vector<float> expected(40, 1.0f);
  expected[1] = expected[2] = expected[5] = expected[6] = 8.0f;
  EXPECT_EQ(tobrekktest::Values(curve.Limit().front().Curve().begin(), 40), expected);
  // 302 sets an order against a frequency, so no band can be laid and one warning is given.
  range.ApplyHatOnSpectralLimit(kSpectrum, Value(302), curve, 9.0f);
  EXPECT_EQ(Said(L"CTobrekkSpecRange::ApplyHatOnSpectralLimit(): Unable to calculate band width"), 1);
}

TEST_F(SpecRange, ErrorCodesGoIntoTheBandsOfASpectralValueOnly) {
  CTobrekkSpecRange range(m_instance);
  std::vector<std::int32_t> codes(40, 5), sources(40, 2500);
  // Instrument 1002 in the value key is enough for a refusal, although parameter 301 has a
  // definition; the codes keep their 5.
  range.ApplyECOnSpectralErcVector(kSpectrum, Value(301, 1002), codes.data(), sources.data(), 40, 1.0f, 77);
  EXPECT_EQ(codes, std::vector<std::int32_t>(40, 5)) << "not a spectral value";
  EXPECT_EQ(Said(L"Parameter error in CTobrekkSpecRange::ApplyECOnSpectralErcVector for "), 1);

  range.ApplyECOnSpectralErcVector(kSpectrum, Value(301), codes.data(), sources.data(), 40, 1.0f, 77);
  EXPECT_EQ(codes[0], 5);
  EXPECT_EQ(codes[1], 77);
  EXPECT_EQ(codes[6], 77);
  EXPECT_EQ(codes[7], 5);
  EXPECT_EQ(sources[5], 1001);

  m_messages.clear();
  range.ApplyECOnSpectralErcVector(kSpectrum, Value(300), codes.data(), sources.data(), 40, 1.0f, 78);
  EXPECT_EQ(codes[0], 78) << "line 0 .. 1";
  range.ApplyECOnSpectralErcVector(kSpectrum, Value(302), codes.data(), sources.data(), 40, 1.0f, 79);
  // This text goes on with a colon where the earlier refusal goes on with "for", so the two causes
  // can be told apart.
  EXPECT_EQ(Said(L"Parameter error in CTobrekkSpecRange::ApplyECOnSpectralErcVector:\nparametrization error"), 1);
}

}  // namespace specrangetest
