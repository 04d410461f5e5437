// The names of the calculation parameters and the texts of their values,
// singly and as lists, in English, in German, and in a language the string
// table lacks.
#include <gtest/gtest.h>

#include <pellarin/pellarin.h>

#include "pellarin/InterfaceSupport.h"

#include <list>
#include <string>
#include <vector>

namespace {

using CpTexts = std::list<CString>;

// Copies the list into a vector of standard strings, so that a whole list can be compared with
// expected texts in one check.
std::vector<std::wstring> CpWide(const CpTexts& texts) {
  std::vector<std::wstring> wide;
  for (const CString& text : texts)
    wide.emplace_back(text.GetString());
  return wide;
}

// The parameters with value texts; 51 has built-in words.
constexpr int kCpEnumerated[] = {0, 2, 9, 27, 33, 34, 42, 47, 51};

using CpLanguage = pellarintest::CResourceLanguage;

class IpCalcParameterTest : public ::testing::Test {
protected:
  // The texts depend on the resource language, which outlives a single test; setting it here makes
  // each test start in English.
  void SetUp() override { AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)); }
};

TEST_F(IpCalcParameterTest, NamesAndTheWordForAParameterWithoutOne) {
  struct Case {
    int n;
    const wchar_t* text;
  };
  // Names exist for 0 to 51. Any other number, negative ones included, gives the general word with
  // the number itself, so 52 becomes "Calculation parameter #52".
  const Case cases[] = {
      {0, L"Calculation"},
      {34, L"Shifting Evaluation"},
      {48, L"H\u00F6lder power"},
      {50, L"Spectral deviaton std.deviation weight"},
      {51, L"End spectrum calculation method"},
      {52, L"Calculation parameter #52"},
      {60, L"Calculation parameter #60"},
      // Ids from 200 on hold value texts, below 100 other words: neither is
      // the name of a parameter.
      {100, L"Calculation parameter #100"},
      {-1, L"Calculation parameter #-1"},
      {-100, L"Calculation parameter #-100"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumText(c.n), c.text) << c.n;

  // The stale entries must be gone afterwards: the call replaces the content and returns the new
  // count, 52 for the parameters 0 to 51.
  CpTexts names{L"stale", L"stale"};
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumTexts(names), 52u);
  ASSERT_EQ(names.size(), 52u);
  int n = 0;
  // The position in the list is the parameter number, so each name must equal the single lookup
  // for it.
  for (const CString& name : names)
    EXPECT_EQ(name, QVIpCalcParameter::GetCalcParamEnumText(n++));
  EXPECT_EQ(names.front(), L"Calculation");
  EXPECT_EQ(names.back(), L"End spectrum calculation method");
}

TEST_F(IpCalcParameterTest, SingleValueTexts) {
  struct Case {
    int n;
    int v;
    const wchar_t* text;
  };
  // Three outcomes are told apart. A known value gives its text; a parameter without value texts
  // gives the value in parentheses, as 7 with 3 gives "(3)"; a value outside the enumeration of 0,
  // 34 or 42 gives an empty text. Parameter 51 starts at 20 and answers values outside 20 to 22 in
  // parentheses instead.
  const Case cases[] = {
      {0, 3, L"Average"},
      {0, 8, L"Position Minimum"},
      {2, 8, L"Sum"},
      {2, 1, L"(1)"},
      {9, 15, L"Mean value overall"},
      {27, 7, L"Division"},
      {33, 4, L"DbMoyenne (Morvesk)"},
      {34, 4, L"Shifting time"},  // beyond what a selection offers
      {42, 1, L"2 point definition"},
      {47, 3, L"H\u00F6lder mean p6"},
      {51, 20, L"max"},
      {51, 21, L"mean"},
      {51, 22, L"last"},
      {51, 0, L"(0)"},
      {51, 23, L"(23)"},
      {7, 3, L"(3)"},
      {5, 2, L"(2)"},
      {7, -3, L"(-3)"},
      {52, 1, L"(1)"},
      {-1, 5, L"(5)"},
      // A value without a text of its enumeration is an empty text, also
      // where the ids run on into the next enumeration (200 + 20 is 220).
      {0, 9, L""},
      {0, 20, L""},
      {0, -1, L""},
      {34, 5, L""},
      {42, 10, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubText(c.n, c.v), c.text) << c.n << ", " << c.v;
}

TEST_F(IpCalcParameterTest, ValueListsReplaceWhatTheListHeld) {
  CpTexts list{L"a", L"b"};
  // The entries belong to the values 20 to 22, so here the position in the list is not the value.
  // That keeps 51 out of the ranges below, which count from 0.
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubTexts(51, list), 3u);
  EXPECT_EQ(CpWide(list), (std::vector<std::wstring>{L"max", L"mean", L"last"}));

  // Five shifting texts, three of them offered.
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubTexts(34, list), 3u);
  EXPECT_EQ(CpWide(list), (std::vector<std::wstring>{L"End position", L"Maximum position", L"Maximum force"}));

  // A parameter without value texts still fills the list with one entry, the text of value 0, so
  // the list is never empty for these.
  for (int n : {7, 52, -5}) {
    EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubTexts(n, list), 1u) << n;
    EXPECT_EQ(CpWide(list), std::vector<std::wstring>{L"(0)"});
    EXPECT_EQ(list.front(), QVIpCalcParameter::GetCalcParamEnumSubText(n, 0));
  }

  // Every other list holds the single texts of its values in order.
  const struct {
    int n;
    std::size_t count;
    const wchar_t* last;
  } ranges[] = {{0, 9, L"Position Minimum"},  {2, 9, L"Sum"},     {9, 16, L"Mean value overall"},
                {27, 8, L"Division"},         {33, 8, L"Quantile Diff. 90%-10%"},
                {42, 2, L"2 point definition"}, {47, 4, L"H\u00F6lder mean p6"}};
  for (const auto& range : ranges) {
    EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubTexts(range.n, list), range.count) << range.n;
    // Has to hold before back() is called, which needs a list that is not empty.
    ASSERT_EQ(list.size(), range.count);
    EXPECT_EQ(list.back(), range.last);
    // In these lists the position is the value, starting at 0.
    int v = 0;
    for (const CString& text : list)
      EXPECT_EQ(text, QVIpCalcParameter::GetCalcParamEnumSubText(range.n, v++)) << range.n;
  }
}

TEST_F(IpCalcParameterTest, GermanTextsWhenTheInterfaceIsGerman) {
  // The English texts are collected first, because after the switch the same calls answer in
  // German.
  CpTexts englishNames;
  QVIpCalcParameter::GetCalcParamEnumTexts(englishNames);
  std::vector<std::vector<std::wstring>> englishValues;
  for (int n : kCpEnumerated) {
    CpTexts values;
    QVIpCalcParameter::GetCalcParamEnumSubTexts(n, values);
    englishValues.push_back(CpWide(values));
  }

  // Stays in force until the end of the test, where its destructor sets English again.
  CpLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumText(0), L"Berechnung");
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumText(48), L"H\u00F6lder-Potenz");
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumText(16), L"Reg. time");
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumText(60), L"Berechnungsparameter #60");
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubText(0, 5), L"Summe / Integral");
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubText(34, 4), L"Schalt-Zeit");
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubText(9, 10), L"Fl\u00E4che oberhalb");
  // The built-in words of 51 are the same in both languages.
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubText(51, 21), L"mean");
  CpTexts list;
  QVIpCalcParameter::GetCalcParamEnumSubTexts(34, list);
  EXPECT_EQ(CpWide(list), (std::vector<std::wstring>{L"Endposition", L"Maximal-Position", L"Maximale Kraft"}));

  // Every name and value text has its German entry: a missing one would
  // read as its number in parentheses, which only some English texts are.
  CpTexts names;
  EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumTexts(names), 52u);
  int n = 0;
  for (const CString& name : names) {
    EXPECT_NE(std::wstring(name.GetString()), L"(" + std::to_wstring(n) + L")") << n;
    ++n;
  }
  // Compares the lists as a whole, so single names may read alike in both languages.
  EXPECT_NE(CpWide(names), CpWide(englishNames));
  // englishValues was filled in the order of kCpEnumerated, so the index i means the same
  // parameter in both.
  for (std::size_t i = 0; i < std::size(kCpEnumerated); ++i) {
    CpTexts values;
    QVIpCalcParameter::GetCalcParamEnumSubTexts(kCpEnumerated[i], values);
    // The loop below advances an iterator over the English texts for each German one; with
    // different sizes it could run past the end.
    ASSERT_EQ(values.size(), englishValues[i].size());
    int v = 0;
    auto englishText = englishValues[i].begin();
    for (const CString& text : values) {
      const std::wstring placeholder = L"(" + std::to_wstring(v) + L")";
      // Where the English text is itself a number in parentheses, such as "(1)" for value 1 of
      // parameter 2, the German one may be so too.
      if (*englishText != placeholder) {
        EXPECT_NE(std::wstring(text.GetString()), placeholder) << kCpEnumerated[i] << ", " << v;
      }
      ++v;
      ++englishText;
    }
  }
}

TEST_F(IpCalcParameterTest, OtherLanguagesShowTheEnglishTexts) {
  for (LANGID language : {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
                          MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN)}) {
    // Destroyed at the end of each pass, so English is set again before the next language.
    CpLanguage other(language);
    // Only the primary language decides: Austrian German gets the German texts, French and Chinese
    // fall back to English.
    const bool german = PRIMARYLANGID(language) == LANG_GERMAN;
    EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumText(0), german ? L"Berechnung" : L"Calculation") << language;
    EXPECT_EQ(QVIpCalcParameter::GetCalcParamEnumSubText(27, 7), german ? L"Quotient" : L"Division");
  }
}

}  // namespace
