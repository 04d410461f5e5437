#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

struct NumberCase {
  double value;
  unsigned digits, width;
  const wchar_t* text;
  const wchar_t* pattern;
};

const NumberCase kNumbers[] = {
    {12.345, 3, 0, L"12.3", L"%6.1f"},
    {-12.345, 3, 0, L"-12.3", L"%6.1f"},
    {1234.6, 3, 0, L"1.23e+03", L"%9.2e"},
    {1234.6, 3, 6, L"1235", L"%6.0f"},
    {0.05, 3, 0, L"5.00e-02", L"%9.2e"},
    {0.05, 3, 6, L"0.0500", L"%9.4f"},
    {0.0, 3, 0, L"0.0", L"%6.1f"},
    {123456, 3, 8, L"123456", L"%9.0f"},
    {123456, 3, 0, L"1.23e+05", L"%9.2e"},
    {0.5, 3, 0, L"5.00e-01", L"%9.2e"},
    {0.5, 3, 4, L"0.500", L"%6.3f"},
    {1000, 3, 0, L"1.00e+03", L"%9.2e"},  // an exact power of ten has n = 4
    {999, 3, 0, L"999", L"%6.0f"},
    {7.25, 0, 0, L"7", L"%3.0f"},          // at least one significant digit
    {-3.5e-120, 2, 0, L"-3.5e-120", L"%9.1e"},
};

}  // namespace

TEST(Formatting, SignificantDigitsInFixedOrScientificNotation) {
  for (const NumberCase& c : kNumbers) {
    EXPECT_EQ(std::wstring(Formatting::format(c.value, c.digits, c.width).GetString()), c.text)
        << c.value << " " << c.digits << " " << c.width;
    EXPECT_EQ(Formatting::format_string(c.value, c.digits, c.width), c.pattern)
        << c.value << " " << c.digits << " " << c.width;
  }
}

TEST(Formatting, ColumnPatternPrintsLikeTheFramework) {
  // The patterns are meant for the framework's printf; two exponent digits.
  CString text;
  text.Format(Formatting::format_string(1234.6, 3, 0).c_str(), 1234.6);
  EXPECT_EQ(text, L" 1.23e+03");
  text.Format(Formatting::format_string(0.05, 3, 6).c_str(), 0.05);
  EXPECT_EQ(text, L"   0.0500");
}

TEST(Formatting, ValuesThatAreNotFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Formatting::format_string(inf, 3, 0), L"%10.0f");
  EXPECT_EQ(Formatting::format_string(nan, 3, 0), L"%10.0f");
  EXPECT_EQ(Formatting::format(-inf, 3, 0), L"-inf");

  EXPECT_EQ(Formatting::abs_max({-7, 3, 5}), 7);
  EXPECT_EQ(Formatting::abs_max({2, nan, -4}), 4);
  EXPECT_TRUE(std::isnan(Formatting::abs_max({nan, 3})));
  EXPECT_EQ(Formatting::abs_max({-inf, 3}), inf);
}

TEST(Formatting, Ansi2UnicodeByCodePage) {
  EXPECT_EQ(Formatting::ansi2unicode("Pr\xFC" "fstand \x80", 1252), L"Pr\x00FC" L"fstand \x20AC");
  EXPECT_EQ(Formatting::ansi2unicode("Pr\xC3\xBC" "fstand", CP_UTF8), L"Pr\x00FC" L"fstand");
  EXPECT_EQ(Formatting::ansi2unicode("", 1252), L"");
  std::string longText(5000, 'x');
  EXPECT_EQ(Formatting::ansi2unicode(longText.c_str(), 1252).GetLength(), 4095);
}

TEST(Formatting, HexbyteOutput) {
  struct { std::uint32_t value; const wchar_t* text; } cases[] = {
      {10, L"0x0a"}, {1, L"0x01"}, {255, L"0xff"}, {0, L"0000"}, {256, L"0x100"},
      {0xdeadbeef, L"0xdeadbeef"}};
  for (auto [value, text] : cases) {
    std::wostringstream out;
    out << Formatting::hexbyte(value);
    EXPECT_EQ(out.str(), text) << value;
  }
  // The stream's flags come back; the fill character stays '0'.
  std::wostringstream out;
  out << Formatting::hexbyte(10) << L' ' << 10;
  out.width(3);
  out << 7;
  EXPECT_EQ(out.str(), L"0x0a 10007");
}

TEST(Formatting, ScrambledTextsHaveFixedWidthsAndComeBack) {
  const wchar_t* texts[] = {L"a", L"sa", L"Passwort!", L"exactly16chars!!", L"seventeen chars!!",
                            L"twenty characters ok", L"quotes \"and\" blanks",
                            L"M\x00FCller \xD83D\xDE00 end", L"\t~ "};
  for (const wchar_t* text : texts) {
    size_t length = wcslen(text);
    wchar_t scrambled[64], back[64];
    ASSERT_TRUE(Formatting::obfuscate_text(text, scrambled, 64)) << text;
    EXPECT_EQ(wcslen(scrambled), length <= 16 ? 19 : length + 2) << text;
    if (length >= 3) {
      EXPECT_EQ(wcsstr(scrambled + 2, text), nullptr) << "readable: " << text;
    }
    ASSERT_TRUE(Formatting::obfuscate_back(scrambled, back, 64)) << text;
    EXPECT_STREQ(back, text);
    // The text needs room for itself and its NUL.
    EXPECT_FALSE(Formatting::obfuscate_back(scrambled, back, length));
    EXPECT_TRUE(Formatting::obfuscate_back(scrambled, back, length + 1));
  }
}

TEST(Formatting, ScramblingRefusesWhatItCannotDo) {
  wchar_t out[64] = L"old";
  EXPECT_FALSE(Formatting::obfuscate_text(L"", out, 64));
  EXPECT_STREQ(out, L"");
  wcscpy(out, L"old");
  EXPECT_FALSE(Formatting::obfuscate_text(L"a", out, 19));
  EXPECT_STREQ(out, L"");
  EXPECT_TRUE(Formatting::obfuscate_text(L"a", out, 20));
  const wchar_t* twenty = L"twenty characters ok";
  EXPECT_FALSE(Formatting::obfuscate_text(twenty, out, 22));
  EXPECT_TRUE(Formatting::obfuscate_text(twenty, out, 23));

  // Not scrambled texts: the output stays untouched.
  wchar_t scrambled[64];
  ASSERT_TRUE(Formatting::obfuscate_text(L"login", scrambled, 64));
  wcscpy(out, L"untouched");
  EXPECT_FALSE(Formatting::obfuscate_back(L"", out, 64));
  EXPECT_FALSE(Formatting::obfuscate_back(L"login", out, 64));
  EXPECT_FALSE(Formatting::obfuscate_back(scrambled + 1, out, 64));
  std::wstring damaged = scrambled;
  damaged[5] = damaged[5] == L'x' ? L'y' : L'x';
  EXPECT_FALSE(Formatting::obfuscate_back(damaged.c_str(), out, 64));
  EXPECT_STREQ(out, L"untouched");
}

TEST(Formatting, WindowsErrorTextOnOneLine) {
  CString text = FormatWinError(ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(text.IsEmpty());
  EXPECT_EQ(text.Find(L'\n'), -1);
  EXPECT_EQ(text.Find(L'\r'), -1);
  EXPECT_NE(text.Find(L"not found"), -1) << text.GetString();
  EXPECT_EQ(FormatWinError(0x2000FFFF), L"");
}

TEST(TextHelpers, StrtrTranslatesInPlace) {
  wchar_t text[] = L"a:b";
  EXPECT_EQ(strtr(text, L":", L"-"), 1u);
  EXPECT_STREQ(text, L"a-b");
  EXPECT_EQ(strtr(text, L"-", L""), 0u);
  EXPECT_STREQ(text, L"a-b");

  wchar_t path[] = L"c:\\a/b?c";
  // Only the first min(|from|, |to|) pairs count; the last occurrence decides.
  EXPECT_EQ(strtr(path, L"\\/??:", L"__x!"), 3u);
  EXPECT_STREQ(path, L"c:_a_b!c");
  wchar_t empty[] = L"";
  EXPECT_EQ(strtr(empty, L"a", L"b"), 0u);
}

TEST(TextHelpers, ScanningStopsOutsideDoubleQuotes) {
  const wchar_t* text = L"\"a b\" c";
  EXPECT_EQ(skip_non_white_space(text), text + 5);
  const wchar_t* blank = L" x";
  EXPECT_EQ(skip_non_white_space(blank), blank);
  const wchar_t* word = L"abc";
  EXPECT_EQ(skip_non_white_space(word), word + 3);
  const wchar_t* tab = L"ab\tc";
  EXPECT_EQ(skip_non_white_space(tab), tab + 2);
  const wchar_t* open = L"\"never closed x";
  EXPECT_EQ(skip_non_white_space(open), open + wcslen(open));

  const wchar_t* list = L"\"a;b\";c";
  EXPECT_EQ(skip_to_separator(list, L';'), list + 5);
  const wchar_t* none = L"abc";
  EXPECT_EQ(skip_to_separator(none, L';'), none + 3);
  wchar_t writable[] = L"k=v";
  EXPECT_EQ(skip_to_separator(writable, L'='), writable + 1);
}
