// The display texts of instrument parameters: single items with and without
// a number, the accumulation codes, and whole descriptions of parameters of
// many instruments, in English and German, with the cases that give no
// information and the cut at 999 characters.

#include "pellarin/InterfaceSupport.h"
#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ipdisplaytexttest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;

const wchar_t kIdPrefix[] = L"\n  - ";
const wchar_t kIdNoInfo[] = L"no information";

// Parameters of many instruments, each with its record; 33 has a record but
// no entry in the parameter map, 34 an entry but no record.
const char kIdDatabase[] =
    "<TInstrument>: {\r\n\t1008 Hoelder\r\n\t2001 \"Spectral track\"\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Loc4\r\n}\r\n"
    "<TTrigger>: {\r\n\t5 T1 0\r\n}\r\n"
    "<TLearnProcedures>: {\r\n\t7 10 5 1.0 LearnSeven 2.0\r\n}\r\n"
    "<TInstrumentParam>: {\r\n"
    "\t30 1008 Level 1 0 0\r\n\t31 15000 Future 1 0 0\r\n\t32 1006 Other 1 0 0\r\n"
    "\t34 1008 Empty 1 0 0\r\n\t35 9999 Strange 1 0 0\r\n"
    "\t40 10202 Trend 1 0 0\r\n\t41 12202 CurveTrend 1 0 0\r\n\t50 11000 Transform 1 0 0\r\n"
    "\t51 16000 Regression 1 0 0\r\n\t52 2100 Cat 1 0 0\r\n\t53 3000 Guard 1 0 0\r\n"
    "\t54 2800 Deviation 1 0 0\r\n\t55 2001 Order2 1 0 0\r\n\t56 2500 Spectrum 1 0 0\r\n"
    "\t57 1002 Crest 1 0 0\r\n\t58 10101 CurvePolygon 1 0 0\r\n\t59 10201 BinOp 1 0 0\r\n"
    "\t60 10001 TrackPolygon 1 0 0\r\n\t61 10001 NoPolygon 1 0 0\r\n"
    "}\r\n"
    "<TIpHoelder>: {\r\n\t30 5 3 0.5 6\r\n\t32 5 3 0.5 6\r\n\t33 5 3 0.5 6\r\n}\r\n"
    "<TIpSvTrend>: {\r\n\t40 30 1 -1 99 1.5 -0.25\r\n}\r\n"
    "<TIpCurveTrend>: {\r\n\t41 -1 0 7 -1 0 0\r\n}\r\n"
    "<TIpTrackTransform>: {\r\n\t50 4 -1 -1 5\r\n}\r\n"
    "<TIpTrackRegression>: {\r\n\t51 30 2 3 4 5 6\r\n}\r\n"
    "<TIpCatCurve>: {\r\n\t52 9 3\r\n}\r\n"
    "<TIpSignalGuard>: {\r\n\t53 9 2\r\n}\r\n"
    "<TIpSpectralDev>: {\r\n\t54 30 1 0.25 2 10 20\r\n}\r\n"
    "<TIpSpectralTrack>: {\r\n\t55 5 4 2 \"1-2\" 1008 30\r\n}\r\n"
    "<TIpSpectrum>: {\r\n\t56 5 20 0 -1\r\n}\r\n"
    "<TIpCrest>: {\r\n\t57 -1 9 1\r\n}\r\n"
    "<TIpCurvePolygon>: {\r\n\t58 2 -1 30 8 0.5 1\r\n}\r\n"
    "<TIpSvBinOp>: {\r\n\t59 2 1008 30 2001 55 5\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 10001 3 4 60 6 0 0 0 0 0\r\n}\r\n"
    "<TIpTrackPolygon>: {\r\n\t1 10001 3 4 60 6 3 -1 30 -1 0 1 0 1 0 1\r\n}\r\n";

// The items joined by the prefix, as a description shows them.
std::wstring IdItems(const std::vector<std::wstring>& items) {
  std::wstring text;
  for (const std::wstring& item : items)
    text += kIdPrefix + item;
  return text;
}

class IpDisplayText : public StoreLoadingTest {
protected:
  void SetUp() override {
    StoreLoadingTest::SetUp();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  }
  Facade Loaded() {
    EXPECT_TRUE(Load(Source::lake, kIdDatabase));
    return Facade(m_store.get());
  }
  static std::wstring Describe(const Facade& facade, int parameter) {
    return std::wstring(facade.IpDisplayText(parameter, kIdPrefix, kIdNoInfo));
  }
};

// ----------------------------------------------------------- single items

TEST_F(IpDisplayText, SingleItemsShowTheirNumberOnlyForAnId) {
  const Facade facade = Loaded();
  EXPECT_EQ(std::wstring(facade.IpParamDisplayText(101, L"T1", -1)), L"Trigger: T1");
  EXPECT_EQ(std::wstring(facade.IpParamDisplayText(101, L"T1", -7)), L"Trigger: T1");
  EXPECT_EQ(std::wstring(facade.IpParamDisplayText(101, L"T1", 0)), L"Trigger: T1 (#0)");
  EXPECT_EQ(std::wstring(facade.IpParamDisplayText(101, L"", 5)), L"Trigger:  (#5)");
  // A label the string table lacks is empty.
  EXPECT_EQ(std::wstring(facade.IpParamDisplayText(98, L"x", 3)), L": x (#3)");

  EXPECT_EQ(std::wstring(facade.IpEnumParamDisplayText(100, 3, 203)), L"Calculation: Average (#3)");
  EXPECT_EQ(std::wstring(facade.IpEnumParamDisplayText(100, 9, 209)), L"Calculation:  (#9)");
  EXPECT_EQ(std::wstring(facade.IpEnumParamDisplayText(98, -1, 97)), L":  (#-1)");
}

TEST_F(IpDisplayText, AccumulationCodesShowTheTextBeforeTheirOwn) {
  const Facade facade = Loaded();
  struct Case {
    int code;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, L"Time domain accumulation: not definined"},
      {1, L"Time domain accumulation:  (#1)"},  // there is no string 0
      {19, L"Time domain accumulation: not definined (#19)"},
      {20, L"Time domain accumulation: Maximum (#20)"},
      {21, L"Time domain accumulation: Average (#21)"},
      {22, L"Time domain accumulation: Last (#22)"},
      {23, L"Time domain accumulation: (current measurement) (#23)"},
      {24, L"Time domain accumulation: Slope (#24)"},
      {25, L"Time domain accumulation:  (#25)"},
      {-5, L"Time domain accumulation:  (#-5)"},
      // Beyond the 16 bits of string ids: no text of another id.
      {0x10000A, L"Time domain accumulation:  (#1048586)"},
  };
  for (const Case& c : cases) {
    const auto code = static_cast<ParamDb::time_domain_accumulation_t>(c.code);
    EXPECT_EQ(std::wstring(facade.IpSpectrumAccumulationType(code)), c.text) << c.code;
  }
}

// ----------------------------------------------------------- descriptions

TEST_F(IpDisplayText, AHoelderParameterInEnglishAndGerman) {
  const Facade facade = Loaded();
  EXPECT_EQ(Describe(facade, 30), IdItems({L"Trigger: T1 (#5)", L"Calculation: Average (#3)",
                                           L"Avg. const.: 0.500000", L"H\u00F6lder power: 6"}));
  {
    pellarintest::CResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    EXPECT_EQ(Describe(facade, 30),
              IdItems({L"Trigger: T1 (#5)", L"Berechnung: Mittelwert (#3)", L"Mittelungskonstante: 0.500000",
                       L"H\u00F6lder-Potenz: 6"}));
    EXPECT_EQ(std::wstring(facade.IpSpectrumAccumulationType(ParamDb::tda_average)),
              L"Zeitbereichs-Zusammenfassung: Mittelwert (#21)");
  }
  // Any other language shows English.
  pellarintest::CResourceLanguage french(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH));
  EXPECT_EQ(Describe(facade, 30), IdItems({L"Trigger: T1 (#5)", L"Calculation: Average (#3)",
                                           L"Avg. const.: 0.500000", L"H\u00F6lder power: 6"}));
}

TEST_F(IpDisplayText, ParametersThatCannotBeDescribedGiveNoInformation) {
  const Facade facade = Loaded();
  const std::wstring none = std::wstring(kIdPrefix) + kIdNoInfo;
  EXPECT_EQ(Describe(facade, 32), none) << "instrument 1006 has no item list, whatever tables hold";
  EXPECT_EQ(Describe(facade, 33), none) << "a record without an entry in the parameter map";
  EXPECT_EQ(Describe(facade, 34), none) << "an entry without a record";
  EXPECT_EQ(Describe(facade, 35), none) << "an unknown instrument";
  EXPECT_EQ(Describe(facade, 999), none) << "an unknown parameter";
  EXPECT_EQ(Describe(facade, -1), none);
  EXPECT_EQ(Describe(facade, 61), none) << "a track-polygon parameter without a polygon";
  EXPECT_EQ(std::wstring(facade.IpDisplayText(999, L"", L"")), L"");

  // Instrument 15000 is under construction whatever its tables hold.
  EXPECT_EQ(Describe(facade, 31), std::wstring(kIdPrefix) + L"under construction");
}

TEST_F(IpDisplayText, EachInstrumentShowsItsOwnItems) {
  const Facade facade = Loaded();
  struct Case {
    int parameter;
    std::vector<std::wstring> items;
  };
  const Case cases[] = {
      // Trend: learn procedures -1 and unknown show texts, without a number.
      {40,
       {L"Source parameter: Level (#30)", L"Trend Detection mode: Difference (#1)",
        L"Learn procedure A: (current measurement)", L"Learn procedure B: (not assigned)", L"Offset: 1.500000",
        L"Slope: -0.250000"}},
      {41,
       {L"Source parameter: ", L"Trend Detection mode: Not defined (#0)", L"Learn procedure A: LearnSeven",
        L"Learn procedure B: (current measurement)", L"Offset: 0.000000", L"Slope: 0.000000"}},
      // The transformation always shows text 300 with the value's number.
      {50,
       {L"Track transformation: not defined (#4)", L"Source instrument: (Instr. -1)",
        L"Source parameter: ", L"Trigger: T1 (#5)"}},
      {51,
       {L"Source parameter: Level (#30)", L"Reg. time: not defined (#2)", L"Reg. link: not defined (#3)",
        L"Reg. source: 4", L"Reg. transform.: 5", L"Reg. show mode: 6"}},
      // Only the second field of 2100 and 3000.
      {52, {L"Calculation: Average (#3)"}},
      {53, {L"Calculation: RMS (#2)"}},
      // The deviation's method is labelled as a trend mode.
      {54,
       {L"Source parameter: Level (#30)", L"Trend Detection mode: Maximum (#1)", L"Avg. const.: 0.250000",
        L"Std.deviation: 2.000000", L"x start: 10.000000", L"x end: 20.000000"}},
      // The table of the map for instrument 2001; the base order shows a location name.
      {55,
       {L"Trigger: T1 (#5)", L"Base order ref.: Loc4 (#4)", L"Interpretation: Points maximum (#2)",
        L"Definition: 1-2", L"Source instrument: Hoelder (#1008)", L"Source parameter: Level (#30)"}},
      {56, {L"Trigger: T1 (#5)", L"Time domain accumulation: Maximum (#20)"}},
      // Calculation 9 has no text; an unset trigger has no name and, as
      // every unset id, no number.
      {57, {L"Trigger: ", L"Calculation:  (#9)", L"Avg. const.: 1.000000"}},
      // The instrument of a curve polygon is the source parameter's owner.
      {58,
       {L"Area interpretation: Maximum (#2)", L"Source instrument: Hoelder (#1008)",
        L"Source parameter: Level (#30)", L"Polygon: 8", L"Offset: 0.500000", L"Std.deviation: 1.000000"}},
      {59,
       {L"Bin. op. calc. mode: Subtraction (#2)", L"Source instrument: Hoelder (#1008)",
        L"Source parameter: Level (#30)", L"2nd source instrument: Spectral track (#2001)",
        L"2nd source parameter: Order2 (#55)", L"Trigger: T1 (#5)"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(facade, c.parameter), IdItems(c.items)) << c.parameter;
}

TEST_F(IpDisplayText, TrackPolygonsComeFromTheDerivedMap) {
  const Facade facade = Loaded();
  ASSERT_EQ(facade.IpTrackPolygon().size(), 1u);
  const CVIpTrackPolygon& polygon = facade.IpTrackPolygon().begin()->second;
  EXPECT_EQ(polygon.area_interpretation, 3);
  EXPECT_EQ(Describe(facade, 60), IdItems({L"Area interpretation: Sum above (#3)", L"Source parameter: Level (#30)",
                                           L"Polygon: " + std::to_wstring(polygon.polygon)}));
}

TEST_F(IpDisplayText, TheTextIsCutAt999Characters) {
  const Facade facade = Loaded();
  const CString prefix(std::wstring(300, L'-').c_str());
  const CString text = facade.IpDisplayText(30, prefix, kIdNoInfo);
  ASSERT_EQ(text.GetLength(), 999);
  // Three items behind their prefixes, then the fourth prefix is cut.
  const std::wstring dashes(300, L'-');
  const std::wstring written = dashes + L"Trigger: T1 (#5)" + dashes + L"Calculation: Average (#3)" + dashes +
                               L"Avg. const.: 0.500000";
  EXPECT_EQ(std::wstring(text), written + std::wstring(999 - written.size(), L'-'));

  const CString none = facade.IpDisplayText(999, prefix, CString(std::wstring(800, L'x').c_str()));
  EXPECT_EQ(none.GetLength(), 999);
}

}  // namespace

}  // namespace ipdisplaytexttest
