/*
 * Exercises the wide and narrow string classes of the framework by comparing results with literal
 * expectations. The cases go from printf-style formatting through construction and raw buffers to
 * substrings, searches, edits, comparison, tokenizing and spans. They share no strings, so the
 * tests can run in any order; within a test, several steps build on the text left by the step
 * before. Two local helpers turn calls that need a va_list or a running position into plain
 * expressions.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/FrameworkExceptions.h"
#include "support/Printers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Gives FormatV a genuine va_list, which a test body cannot build from its own arguments.
CString FormatVia(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  CString out;
  out.FormatV(format, args);
  va_end(args);
  return out;
}

// Collects tokens until pos becomes -1. The check comes before the push because the call that sets
// -1 returns no token; for "a,b,c" the fourth call ends the loop. Calling again with -1 would
// throw.
std::vector<CString> Tokens(const CString& text, LPCWSTR delimiters) {
  std::vector<CString> out;
  int pos = 0;
  CString token = text.Tokenize(delimiters, pos);
  while (pos != -1) {
    out.push_back(token);
    token = text.Tokenize(delimiters, pos);
  }
  return out;
}

}  // namespace

TEST(CStringFormat, FollowsTheFrameworkPrintfRules) {
  CString s;
  // %S and %C take the opposite character width to the format string, so here they expect narrow
  // arguments.
  s.Format(L"%s|%S|%c|%C", L"wide \x00FC", "narrow", L'w', 'n');
  EXPECT_STREQ(s, L"wide \x00FC|narrow|w|n");
  s.Format(L"%I64d %I64d %I64u", INT64_MIN, INT64_MAX, UINT64_MAX);
  EXPECT_STREQ(s, L"-9223372036854775808 9223372036854775807 18446744073709551615");
  // The first value needs 40 bits, so this expectation relies on a 64-bit size_t.
  s.Format(L"%Ix %IX %I64x", static_cast<size_t>(0xABCDEF0123ull), static_cast<size_t>(255),
           0x1122334455667788ull);
  EXPECT_STREQ(s, L"abcdef0123 FF 1122334455667788");
  // -1.25 is exact in binary, so one decimal is a true tie, and the expected -1.3 rounds it away
  // from zero. Width 5 adds one space to the one in the format, hence two before the minus.
  s.Format(L"%e %g %.3f %5.1f%%", 1e7, 1e-5, 2.0 / 3.0, -1.25);
  EXPECT_STREQ(s, L"1.000000e+07 1e-05 0.667  -1.3%");
  s.Format(L"%-4d|%04d|%+d|%ld|%u", 7, 42, 3, -5L, 4000000000u);
  EXPECT_STREQ(s, L"7   |0042|+3|-5|4000000000");
  s.Format(L"%s", static_cast<LPCWSTR>(nullptr));
  EXPECT_STREQ(s, L"(null)");
}

TEST(CStringFormat, TakesTextObjectsAsTheirCharacters) {
  const CString wide(L"Kurve");
  const CStringA narrow("Messung");
  CString s;
  // The string objects go in without a cast, including a temporary, and must print as their
  // characters.
  s.Format(L"%s/%S/%s", wide, narrow, CString(L"tmp"));
  EXPECT_STREQ(s, L"Kurve/Messung/tmp");
  s.AppendFormat(L" %s", wide);
  EXPECT_STREQ(s, L"Kurve/Messung/tmp Kurve");
  // The old text may itself be an argument.
  s.Format(L"[%s]", s);
  EXPECT_STREQ(s, L"[Kurve/Messung/tmp Kurve]");
  CStringA a;
  a.Format("%s+%S", narrow, wide);
  EXPECT_STREQ(a, "Messung+Kurve");
}

TEST(CStringFormat, OutputsOfAnyLength) {
  for (int length : {1023, 1024, 1025, 4096, 100000}) {
    std::wstring long_text(static_cast<size_t>(length), L'x');
    CString s;
    s.Format(L"<%s>%d", long_text.c_str(), 5);
    // The three extra characters are "<", ">" and "5". With "<" at index 0, the last x sits at
    // index length.
    ASSERT_EQ(s.GetLength(), length + 3) << length;
    EXPECT_EQ(s.Right(2), CString(L">5"));
    EXPECT_EQ(s.GetAt(length), L'x');
  }
  CString s(L"ab");
  s.AppendFormat(L"%s-%d", std::wstring(2000, L'y').c_str(), 12);
  EXPECT_EQ(s.GetLength(), 2 + 2000 + 3);
  EXPECT_EQ(s.Left(3), CString(L"aby"));
  EXPECT_EQ(s.Right(3), CString(L"-12"));
  EXPECT_STREQ(FormatVia(L"%s=%I64d", L"n", -3LL), L"n=-3");
  s.Format(L"");
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringA, FormatsNarrowAndConverts) {
  CStringA a;
  a.Format("%s|%S|%I64d", "narrow", L"wide", -7LL);
  EXPECT_STREQ(a, "narrow|wide|-7");
  a.AppendFormat("%04x", 0xBEu);
  // "%04x" turns 0xBE into "00be", which lands directly behind the "-7" already there.
  EXPECT_STREQ(a, "narrow|wide|-700be");
  CString wide(a);
  EXPECT_STREQ(wide, L"narrow|wide|-700be");
  EXPECT_STREQ(CStringA(wide), "narrow|wide|-700be");
  EXPECT_EQ(a.Find("wide"), 7);
  EXPECT_EQ(a.Mid(7, 4), CStringA("wide"));
}

TEST(CString, ConstructionAndBuffers) {
  EXPECT_STREQ(CString(L"abcdef", 3), L"abc");
  EXPECT_STREQ(CString("abcdef", 4), L"abcd");
  EXPECT_STREQ(CString("plain"), L"plain");
  EXPECT_STREQ(CString(static_cast<LPCWSTR>(nullptr)), L"");
  EXPECT_STREQ(CString(L'-', 3), L"---");
  // Byte 0xFC stands for U+00FC in code page 1252, so the check depends on the active one. The
  // literals are split because the "f" of "fung" would otherwise be read as another hex digit.
  if (GetACP() == 1252) {
    EXPECT_STREQ(CString("Pr\xFC" "fung"), L"Pr\x00FC" L"fung");
    EXPECT_STREQ(CStringA(L"Pr\x00FC" L"fung"), "Pr\xFC" "fung");
  }

  CString s;
  wcscpy(s.GetBuffer(20), L"written");
  // Without an argument the length is taken from the terminator that wcscpy wrote: 7, not the 20
  // requested.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 7);
  // Cutting to 3 leaves "wri"; the write makes it "Xri", and releasing with 2 keeps "Xr".
  LPWSTR p = s.GetBufferSetLength(3);
  p[0] = L'X';
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s, L"Xr");
  // A buffer shorter than the text keeps the text.
  wcscpy(s.GetBuffer(1), L"Y");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, L"Y");

  // The terminator may be read; past it is an error.
  CString abc(L"abc");
  EXPECT_EQ(abc.GetAt(2), L'c');
  EXPECT_EQ(abc[3], L'\0');
  EXPECT_TRUE(ThrowsInvalidArg([&] { abc.GetAt(4); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { abc.GetAt(-1); }));
  abc.SetAt(0, L'A');
  EXPECT_STREQ(abc, L"Abc");
  abc.Empty();
  EXPECT_TRUE(abc.IsEmpty());
}

// Negative counts give an empty string, and a negative start counts as 0. In the last case 1 +
// 0x7FFFFFFF would overflow an int, yet the result must be the five characters left.
TEST(CString, SubstringsClampAtTheEnds) {
  const CString s(L"abcdef");
  struct Case {
    CString got;
    LPCWSTR want;
  } cases[] = {
      {s.Left(0), L""},      {s.Left(-1), L""},       {s.Left(6), L"abcdef"},
      {s.Left(99), L"abcdef"}, {s.Right(2), L"ef"},   {s.Right(99), L"abcdef"},
      {s.Right(-3), L""},    {s.Mid(0), L"abcdef"},   {s.Mid(5), L"f"},
      {s.Mid(6), L""},       {s.Mid(7), L""},         {s.Mid(-2), L"abcdef"},
      {s.Mid(2, 2), L"cd"},  {s.Mid(4, 99), L"ef"},   {s.Mid(6, 1), L""},
      {s.Mid(1, -1), L""},   {s.Mid(1, 0x7FFFFFFF), L"bcdef"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(c.got, c.want);
}

TEST(CString, FindsAtTheEnds) {
  const CString s(L"abcabc");
  EXPECT_EQ(s.Find(L'a'), 0);
  EXPECT_EQ(s.Find(L'c', 5), 5);
  // A start equal to the length finds no character, though an empty search text is found there, as
  // the start 6 below shows.
  EXPECT_EQ(s.Find(L'c', 6), -1);
  EXPECT_EQ(s.Find(L'a', -1), -1);
  EXPECT_EQ(s.Find(L'x'), -1);
  EXPECT_EQ(s.Find(L"bc"), 1);
  EXPECT_EQ(s.Find(L"bc", 2), 4);
  EXPECT_EQ(s.Find(L"bc", 5), -1);
  EXPECT_EQ(s.Find(L"abc", 3), 3);
  EXPECT_EQ(s.Find(L"", 6), 6);
  EXPECT_EQ(s.Find(L"c", 7), -1);
  EXPECT_EQ(s.ReverseFind(L'a'), 3);
  EXPECT_EQ(s.ReverseFind(L'x'), -1);
  EXPECT_EQ(s.FindOneOf(L"xc"), 2);
  EXPECT_EQ(s.FindOneOf(L"xyz"), -1);
  EXPECT_EQ(CString().Find(L'a'), -1);
  EXPECT_EQ(CString().Find(L""), 0);
}

TEST(CString, EditsInPlace) {
  CString s(L"a-b-c");
  EXPECT_EQ(s.Replace(L'-', L'+'), 2);
  EXPECT_STREQ(s, L"a+b+c");
  EXPECT_EQ(s.Replace(L"+", L"--"), 2);
  EXPECT_STREQ(s, L"a--b--c");
  EXPECT_EQ(s.Replace(L"--", L""), 2);
  EXPECT_STREQ(s, L"abc");
  EXPECT_EQ(s.Replace(L"", L"x"), 0);
  EXPECT_EQ(s.Replace(L"aa", L"x"), 0);
  CString overlap(L"aaaa");
  // Matches are taken left to right without overlap, at 0 and 2, and replaced text is not searched
  // again; otherwise "aa" would shrink further.
  EXPECT_EQ(overlap.Replace(L"aa", L"a"), 2);
  EXPECT_STREQ(overlap, L"aa");

  CString r(L"banana");
  EXPECT_EQ(r.Remove(L'a'), 3);
  EXPECT_STREQ(r, L"bnn");
  // Insert and Delete return the new length. Positions outside the text are clamped: 99 appends,
  // -4 puts the text in front.
  EXPECT_EQ(r.Insert(0, L'<'), 4);
  EXPECT_EQ(r.Insert(99, L">"), 5);
  EXPECT_EQ(r.Insert(-4, L"["), 6);
  EXPECT_STREQ(r, L"[<bnn>");
  EXPECT_EQ(r.Delete(1), 5);
  // From "[bnn>" this removes the two characters that exist from index 3 on, leaving "[bn".
  EXPECT_EQ(r.Delete(3, 99), 3);
  EXPECT_EQ(r.Delete(99, 1), 3);
  EXPECT_EQ(r.Delete(0, 0), 3);
  EXPECT_STREQ(r, L"[bn");

  CString t(L" \t x y \r\n");
  // Trimming changes the string itself, so each check works on a fresh copy of t.
  EXPECT_STREQ(CString(t).Trim(), L"x y");
  EXPECT_STREQ(CString(t).TrimLeft(), L"x y \r\n");
  EXPECT_STREQ(CString(t).TrimRight(), L" \t x y");
  EXPECT_STREQ(CString(L"xxaxx").Trim(L'x'), L"a");
  // The argument is a set of characters, not a prefix, so "yx" also strips a leading "xy".
  EXPECT_STREQ(CString(L"xyaxy").TrimLeft(L"yx"), L"axy");
  EXPECT_STREQ(CString(L"xyaxy").TrimRight(L"yx"), L"xya");
  EXPECT_STREQ(CString(L"   ").Trim(), L"");

  EXPECT_STREQ(CString(L"Pr\x00FC" L"fung a1").MakeUpper(), L"PR\x00DC" L"FUNG A1");
  EXPECT_STREQ(CString(L"\x00C4RGER").MakeLower(), L"\x00E4rger");
  EXPECT_STREQ(CString(L"abc").MakeReverse(), L"cba");
}

TEST(CString, Comparisons) {
  CString s(L"Abc");
  EXPECT_EQ(s.Compare(L"Abc"), 0);
  EXPECT_LT(s.Compare(L"abc"), 0);
  EXPECT_GT(s.Compare(L"Ab"), 0);
  EXPECT_EQ(s.CompareNoCase(L"aBC"), 0);
  EXPECT_EQ(CString(L"\x00FC" L"ber").CompareNoCase(L"\x00DC" L"BER"), 0);
  EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
  // Folding to lower case puts "_" before the letters.
  EXPECT_LT(CString(L"a_").CompareNoCase(L"aB"), 0);
  EXPECT_EQ(s.Collate(L"Abc"), 0);

  EXPECT_TRUE(s == L"Abc");
  EXPECT_TRUE(L"Abc" == s);
  EXPECT_TRUE(s != CString(L"abc"));
  EXPECT_TRUE(CString(L"B") < CString(L"a"));  // ordinal
  // The map sorts by operator<, which is ordinal: B (66), a (97), b (98).
  std::map<CString, int> map{{L"b", 2}, {L"a", 1}, {L"B", 0}};
  std::vector<CString> keys;
  for (const auto& [key, value] : map)
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<CString>{L"B", L"a", L"b"}));

  CString joined = CString(L"a") + L"b" + L'c' + CString(L"d");
  joined = L"<" + joined + L'>';
  // A narrow literal is converted when appended to the wide string.
  joined += "e";
  joined += L'f';
  EXPECT_STREQ(joined, L"<abcd>ef");
}

TEST(CString, TokenizeSkipsEmptyFields) {
  struct Case {
    LPCWSTR text;
    LPCWSTR delimiters;
    std::vector<CString> tokens;
  } cases[] = {
      {L"a,b,c", L",", {L"a", L"b", L"c"}},
      {L"a,,b,", L",", {L"a", L"b"}},
      {L",,a", L",", {L"a"}},
      {L",,,", L",", {}},
      {L"", L",", {}},
      {L"one two\tthree", L" \t", {L"one", L"two", L"three"}},
      {L"abc", L"", {L"abc"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tokens(c.text, c.delimiters), c.tokens) << c.text;

  CString s(L"a;b");
  // 3 is the length of the text, so no token is left: the result is empty and pos becomes -1. A
  // position far past the end finishes the same way.
  int pos = 3;
  EXPECT_TRUE(s.Tokenize(L";", pos).IsEmpty());
  EXPECT_EQ(pos, -1);
  pos = 99;
  s.Tokenize(L";", pos);
  EXPECT_EQ(pos, -1);
  // The end marker is not a valid start, so a loop must test pos before calling again.
  pos = -1;
  EXPECT_TRUE(ThrowsInvalidArg([&] { s.Tokenize(L";", pos); }));
}

TEST(CString, Spans) {
  CString s(L"123abc456");
  EXPECT_STREQ(s.SpanIncluding(L"0123456789"), L"123");
  EXPECT_STREQ(s.SpanIncluding(L"abc"), L"");
  // The argument is a set here too: the span stops at "b", the first character of the text found
  // in it, whatever the order in "cb".
  EXPECT_STREQ(s.SpanExcluding(L"cb"), L"123a");
  EXPECT_STREQ(s.SpanExcluding(L"xyz"), L"123abc456");
}
