// Names of key elements and of measurement results, kinds and property bits,
// and their change of language.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

// Switches the resource language and reloads both tables; back to English
// at the end.
class NamesLanguage {
public:
  explicit NamesLanguage(LANGID language) { Switch(language); }
  ~NamesLanguage() { Switch(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)); }
  // A copy would run the destructor a second time and put English back while the first object is
  // still in scope.
  NamesLanguage(const NamesLanguage&) = delete;
  NamesLanguage& operator=(const NamesLanguage&) = delete;

private:
  // The language has to be set before the two reloads, which then fill the tables for it. Both
  // tables are shared by all tests, so the destructor's switch back keeps later English
  // comparisons valid.
  static void Switch(LANGID language) {
    AfxSetResourceLanguage(language);
    Clavis::ReloadElementNames();
    TamrelStrings::ReloadElementNames();
  }
};

}  // namespace

TEST(ClavisNames, ElementNames) {
  // Counts 1 and 0 both give the singular; 2 and 5 give the plural.
  EXPECT_EQ(Clavis::ElementName(Clavis::qLocation, 1), L"Location");
  EXPECT_EQ(Clavis::ElementName(Clavis::qLocation, 0), L"Location");
  EXPECT_EQ(Clavis::ElementName(Clavis::qLocation, 2), L"Locations");
  EXPECT_EQ(Clavis::ElementName(Clavis::qBench, 5), L"Benches");
  // An order outside the known elements, on either side, yields "?" for display instead of
  // failing.
  EXPECT_EQ(Clavis::ElementName(static_cast<Clavis::qOrder>(8), 1), L"?");
  EXPECT_EQ(Clavis::ElementName(static_cast<Clavis::qOrder>(-1), 1), L"?");

  const CString singular[] = {Clavis::ModeName(),      Clavis::InstrumentName(), Clavis::ChannelName(),
                              Clavis::LocationName(),  Clavis::ParameterName(),  Clavis::SensorName(),
                              Clavis::TypeName(),      Clavis::BenchName()};
  const wchar_t* expected[] = {L"Test step", L"Instrument", L"Channel", L"Location",
                               L"Parameter", L"Sensor",     L"Type",    L"Bench"};
  // Both arrays list the elements in the same order; the bound 8 must change with them.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(singular[i], expected[i]);
  EXPECT_EQ(Clavis::TypeNamePlural(), L"Types");
  EXPECT_EQ(Clavis::BenchNamePlural(), L"Benches");
  EXPECT_EQ(Clavis::AllName(), L"(all)");
}

TEST(ClavisNames, FollowALanguageSwitchAfterReload) {
  {
    // The inner braces end this object's life, and so restore English, before the next language is
    // set.
    NamesLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    EXPECT_EQ(Clavis::ModeName(), L"Prüfzustand");
    EXPECT_EQ(Clavis::ElementName(Clavis::qLocation, 1), L"Objekt");
    EXPECT_EQ(Clavis::ElementName(Clavis::qChannel, 3), L"Kanäle");
    EXPECT_EQ(Clavis::AllName(), L"(alle)");
    EXPECT_EQ(TamrelStrings::ResultName(-1), L"Prüfergebnis");
    EXPECT_EQ(TamrelStrings::ResultName(1), L"i.O.");
    EXPECT_EQ(TamrelStrings::TestPropsSymbolForm(1u << 1), std::wstring(L"R")) << "symbols stay";
  }
  {
    // Czech has only the block of ids 16..31; the rest comes from English.
    NamesLanguage czech(MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT));
    EXPECT_EQ(Clavis::ModeName(), L"Test step");
    EXPECT_EQ(Clavis::ElementName(Clavis::qSensor, 2), L"Sensors");
    EXPECT_EQ(Clavis::AllName(), L"(all)");
  }
  // Both scopes are closed here, so these two lines check that the destructor brought back English
  // in both tables.
  EXPECT_EQ(Clavis::ModeName(), L"Test step");
  EXPECT_EQ(TamrelStrings::ResultName(1), L"OK");
}

TEST(TamrelStrings, ResultsAndKinds) {
  EXPECT_EQ(TamrelStrings::ResultName(-1), L"Test result");
  // The index is the result code, 0 to 4; -1 above gives the heading instead of a result.
  const wchar_t* results[] = {L"n.OK", L"OK", L"n.eval.", L"Sys.err.", L"Not set"};
  for (int code = 0; code < 5; ++code)
    EXPECT_EQ(TamrelStrings::ResultName(code), results[code]);
  EXPECT_EQ(TamrelStrings::ResultName(4), TamrelStrings::MessArtName(0));
  EXPECT_EQ(TamrelStrings::ResultName(5), L"\u30A6");

  EXPECT_EQ(TamrelStrings::MessArtName(-7), L"Test Kind");
  EXPECT_EQ(TamrelStrings::MessArtName(1), L"Series measurement");
  EXPECT_EQ(TamrelStrings::MessArtName(10), L"Evaluation");
  EXPECT_EQ(TamrelStrings::MessArtName(11), L"\u30A6");
}

TEST(TamrelStrings, PropertyBits) {
  EXPECT_EQ(TamrelStrings::TestPropBitName(-1), L"Test properties");
  EXPECT_EQ(TamrelStrings::TestPropBitName(0), L"(Legacy-Bit)");
  EXPECT_EQ(TamrelStrings::TestPropBitName(10), L"Extension data");
  // Bit 15 is within the range but has no name, so callers must be ready for an empty text.
  EXPECT_EQ(TamrelStrings::TestPropBitName(15), L"") << "empty, not the fall-back";
  EXPECT_EQ(TamrelStrings::TestPropBitName(31), L"(Vostrel measurement)");
  EXPECT_EQ(TamrelStrings::TestPropBitName(32), L"\u30A6");

  EXPECT_EQ(TamrelStrings::TestPropBitChar(5), L'\u2191');
  EXPECT_EQ(TamrelStrings::TestPropBitChar(31), L'\u2647');
  EXPECT_EQ(TamrelStrings::TestPropBitChar(32), L'\u30A6');

  EXPECT_EQ(std::wstring(TamrelStrings::TestPropsSymbolForm((1u << 0) | (1u << 2) | (1u << 31))), L"LD\u2647");
  // Digits repeat every ten bits from bit 11 on, so bits 11 and 21 both show "1" and the text
  // cannot be turned back into bits.
  EXPECT_EQ(std::wstring(TamrelStrings::TestPropsSymbolForm((1u << 11) | (1u << 21))), L"11");
  EXPECT_EQ(std::wstring(TamrelStrings::TestPropsSymbolForm(0)), L"");
  EXPECT_EQ(std::wstring(TamrelStrings::TestPropsSymbolForm(0xFFFFFFFFu)),
            L"LRDW!\u2191\u2193\u21CBeA+12345678901234567890\u2647");
}

}  // namespace undravatest
