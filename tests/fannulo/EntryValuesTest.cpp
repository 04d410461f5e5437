// Typed values of sea entries: numbers read as their longest prefix, the
// fallback rule, the texts the setters write (in the "C" locale whatever the
// user's locale), colours, strings into buffers, integer collections and the
// format-driven transfers.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>

#include <clocale>
#include <string>

namespace {

// Assigning a line runs the parser: the key up to the colon, a tab, then values separated by
// blanks.
CResourceEntry Parsed(const wchar_t* line) {
  CResourceEntry entry;
  entry = line;
  return entry;
}

// Gives the whole line, with key, colon and tab in front of the values.
std::wstring ValuesLineOf(CResourceEntry& entry) {
  CString line;
  entry.GetLine(line);
  return line.GetString();
}

TEST(EntryValues, FallbackAppendsAtTheCountOnly) {
  CResourceEntry entry = Parsed(L"K:\t4 5");
  EXPECT_EQ(entry.GetIntFb(1, 7), 5);
  EXPECT_FALSE(entry.Modified());
  // Index 3 would leave a gap after the two values, so the fallback is returned but not stored.
  // Index 2 below equals the count and is appended.
  EXPECT_EQ(entry.GetIntFb(3, 7), 7);
  EXPECT_EQ(entry.NValues(), 2u);
  EXPECT_FALSE(entry.Modified());
  EXPECT_EQ(entry.GetIntFb(2, 7), 7);
  EXPECT_EQ(entry.NValues(), 3u);
  EXPECT_TRUE(entry.Modified());
  EXPECT_EQ(ValuesLineOf(entry), L"K:\t4 5 7");

  CResourceEntry other = Parsed(L"K:\t4 5");
  try {
    // Setters take the value first and the index second. Index 3 with two values present leaves a
    // gap, and a setter throws where the fallback getter stays quiet.
    other.SetInt(1, 3);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"K: tried to set value 3 of 2.");
    EXPECT_EQ(e.Kind(), 3u);
  }
}

// One text and what each getter makes of it.
struct NumberCase {
  const wchar_t* line;
  int asInt;
  double asDouble;
  std::int64_t asHex;
  bool asBool;
};

TEST(EntryValues, NumbersAreTheLongestValidPrefix) {
  // The decimal getter stops at the first character that does not fit: 0x1F gives 0, while the hex
  // getter accepts the prefix and gives 31. GetBool follows the decimal reading, so that line is
  // false. In -7.25e1x the integer ends at the point, but the double takes the exponent and gives
  // -72.5.
  const NumberCase cases[] = {
      {L"Key:\t12abc", 12, 12.0, 0x12abc, true},
      {L"Key:\tabc", 0, 0.0, 0xabc, false},
      {L"Key:\t0x1F", 0, 0.0, 31, false},
      {L"Key:\t-7.25e1x", -7, -72.5, -7, true},
      {L"Key:\t+3,5", 3, 3.0, 3, true},
      {L"Key:\t0", 0, 0.0, 0, false},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    CResourceEntry entry = Parsed(c.line);
    EXPECT_EQ(entry.GetInt(0), c.asInt);
    EXPECT_EQ(entry.GetLong(0), c.asInt);
    EXPECT_DOUBLE_EQ(entry.GetDouble(0), c.asDouble);
    EXPECT_EQ(entry.GetHex(0), c.asHex);
    EXPECT_EQ(entry.GetBool(0), c.asBool);
    EXPECT_EQ(entry.GetInt(1), 0);  // missing
  }
  // The first number needs more than 32 bits. Sixteen f digits set all 64 bits, which reads as -1
  // when signed.
  CResourceEntry big = Parsed(L"B:\t-9000000000123 ffffffffffffffff");
  EXPECT_EQ(big.GetInt64(0), -9000000000123LL);
  EXPECT_EQ(big.GetHex(1), -1);
  EXPECT_EQ(big.GetAddress(1), static_cast<std::uintptr_t>(-1));
}

// Numbers for files keep the decimal point even where the user's locale
// writes a comma.
TEST(EntryValues, SettersWriteTheCFormsWhateverTheLocale) {
  // Copied, because the next _wsetlocale call may overwrite the returned text.
  const std::wstring previous = _wsetlocale(LC_ALL, nullptr);
  ASSERT_NE(_wsetlocale(LC_ALL, L"German_Germany.1252"), nullptr);
  // The runtime's own formatting now writes a decimal comma.
  wchar_t german[16] = L"";
  // Proves that the comma locale is really in force. The limit of 15 keeps the last element at its
  // initial zero, since _snwprintf adds no terminator when the text fills the limit.
  _snwprintf(german, 15, L"%.1f", 1.5);
  EXPECT_STREQ(german, L"1,5");
  CResourceEntry entry(nullptr, 0, L"N");
  // Each index equals the count at that moment, so every call appends. Floats get six decimals,
  // doubles nine, hex is lower case without prefix, and a bool becomes 1 or 0.
  entry.SetFloat(1.5f, 0);
  entry.SetDouble(2.25, 1);
  entry.SetInt(-42, 2);
  entry.SetLong(123456789L, 3);
  entry.SetHex(-1, 4);
  entry.SetHex(0x1F, 5);
  entry.SetAddress(0xABCDEF, 6);
  entry.SetBool(true, 7);
  entry.SetBool(false, 8);
  entry.SetInt64(-9000000000123LL, 9);
  EXPECT_EQ(ValuesLineOf(entry), L"N:\t1.500000 2.250000000 -42 123456789 ffffffffffffffff 1f abcdef 1 0 -9000000000123");
  EXPECT_FLOAT_EQ(entry.GetFloat(0), 1.5f);
  EXPECT_DOUBLE_EQ(entry.GetDouble(1), 2.25);
  // The locale is shared by the whole process, so it has to be put back for the cases that follow.
  _wsetlocale(LC_ALL, previous.c_str());
}

TEST(EntryValues, ColoursAreThreeValues) {
  CResourceEntry full = Parsed(L"C:\t255 128 0");
  // Red is in the lowest byte: 255 + 128 * 256 is 0x0080FF. Components that are missing, as in the
  // next entry, count as 0.
  EXPECT_EQ(full.GetRgbColor(0), 0x0080FFu);
  CResourceEntry one = Parsed(L"C:\t255");
  EXPECT_EQ(one.GetRgbColor(0), 0x0000FFu);
  CResourceEntry lowBytes = Parsed(L"C:\t511 256 1");
  // Each component is cut to its low byte: 511 becomes 255, 256 becomes 0 and 1 stays, giving
  // 0x0100FF.
  EXPECT_EQ(lowBytes.GetRgbColor(0), 0x0100FFu);

  CResourceEntry written(nullptr, 0, L"C");
  written.SetInt(9, 0);
  // One colour takes three values, here the indexes 1 to 3 after the 9.
  written.SetRgbColor(RGB(10, 20, 30), 1);
  EXPECT_EQ(ValuesLineOf(written), L"C:\t9 10 20 30");
  EXPECT_EQ(written.GetRgbColor(1), RGB(10, 20, 30));

  CResourceEntry fallback = Parsed(L"C:\t1");
  // Index 1 is the count, so the fallback colour is appended as three values.
  EXPECT_EQ(fallback.GetRgbColorFb(1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(ValuesLineOf(fallback), L"C:\t1 1 2 3");
}

TEST(EntryValues, StringsIntoBuffersNeverOverrun) {
  CResourceEntry entry = Parsed(L"S:\t\"Gr\x00F6\x00DF" L"e \x20AC\" x");
  EXPECT_STREQ(entry.GetString(0), L"Gr\x00F6\x00DF" L"e \x20AC");
  wchar_t wide[8];
  // The text has seven characters and fits exactly with its terminator. A smaller buffer gets a
  // terminated prefix and the result false.
  EXPECT_TRUE(entry.GetString(wide, 8, 0));
  EXPECT_STREQ(wide, L"Gr\x00F6\x00DF" L"e \x20AC");
  wchar_t small[4];
  EXPECT_FALSE(entry.GetString(small, 4, 0));
  EXPECT_STREQ(small, L"Gr\x00F6");
  char narrow[16];
  EXPECT_TRUE(entry.GetString(narrow, sizeof narrow, 0));
  // The narrow text is in code page 1252, where the euro sign is 0x80.
  EXPECT_STREQ(narrow, "Gr\xF6\xDF" "e \x80");
  char tiny[3];
  EXPECT_FALSE(entry.GetString(tiny, sizeof tiny, 0));
  EXPECT_STREQ(tiny, "Gr");
  EXPECT_FALSE(entry.GetString(wide, 8, 5));
  // A missing value empties the buffer, so the text from the call before does not linger.
  EXPECT_STREQ(wide, L"");

  EXPECT_STREQ(entry.GetStringFb(1, L"d"), L"x");
  EXPECT_STREQ(entry.GetStringFb(3, L"d"), L"d");
  EXPECT_EQ(entry.NValues(), 2u);
  EXPECT_TRUE(entry.GetStringFb(wide, 8, 2, L"new"));
  EXPECT_STREQ(wide, L"new");
  EXPECT_EQ(entry.NValues(), 3u);
  EXPECT_FALSE(entry.GetStringFb(wide, 8, 9, nullptr));
  EXPECT_TRUE(entry.GetStringFb(narrow, sizeof narrow, 3, "\xE4"));
  EXPECT_STREQ(entry.EintragText(3), L"\x00E4");

  CResourceEntry quoted = Parsed(L"Q:\t\x00A7" L"abc\x00A7");
  // Section signs quote a value like double quotes do. GetString shows the quotes as part of the
  // text, whereas Get<CString> strips them.
  EXPECT_STREQ(quoted.GetString(0), L"\"abc\"");
  EXPECT_STREQ(quoted.Get<CString>(0), L"abc");
  quoted.Set<const wchar_t*>(L"a b", 1);
  quoted.Set<CString>(CString(L"c"), 2);
  quoted.SetText("\xE4", 3, 1252);
  EXPECT_EQ(ValuesLineOf(quoted), L"Q:\t\x00A7" L"abc\x00A7 \"a b\" c \x00E4");
}

TEST(EntryValues, IntegerCollections) {
  CResourceEntry map = Parsed(L"M:\t1 10 2 20 1 30 5");
  std::map<int, int> pairs;
  // Key 1 comes twice and its first value 10 is kept; the lone 5 at the end has no partner and is
  // dropped.
  EXPECT_EQ(map.GetIntMap(pairs), 2u);
  EXPECT_EQ(pairs, (std::map<int, int>{{1, 10}, {2, 20}}));
  std::map<int, unsigned> unsignedPairs;
  CResourceEntry big = Parsed(L"M:\t7 4000000000");
  EXPECT_EQ(big.GetIntMap(unsignedPairs), 1u);
  EXPECT_EQ(unsignedPairs[7], 4000000000u);

  CResourceEntry vector = Parsed(L"V:\t1 2 3 4 5");
  int values[3] = {};
  // The capacity limits the copy, and the result is the number of values stored, not the five
  // present.
  EXPECT_EQ(vector.GetIntVector(values, 3), 3u);
  EXPECT_EQ(values[2], 3);
  const int two[] = {8, 9};
  // Replaces the whole entry, so the three surplus values disappear.
  vector.SetIntVector(two, 2);
  EXPECT_EQ(vector.NValues(), 2u);
  EXPECT_TRUE(vector.Modified());
  EXPECT_EQ(ValuesLineOf(vector), L"V:\t8 9");

  CResourceEntry set = Parsed(L"S:\t5 3 5 1");
  std::set<int> numbers;
  EXPECT_EQ(set.GetIntSet(numbers), 3u);
  set.SetIntSet(numbers);
  EXPECT_EQ(ValuesLineOf(set), L"S:\t1 3 5");
  set.SetIntMap(std::map<int, unsigned>{{2, 4000000000u}, {1, 0}});
  EXPECT_EQ(ValuesLineOf(set), L"S:\t1 0 2 4000000000");

  // The same collection written again changes nothing.
  CResourceEntry same = Parsed(L"S:\t1 3 5");
  // The entry is marked as modified when the values differ, not merely because a setter ran.
  same.SetIntSet(std::set<int>{1, 3, 5});
  EXPECT_FALSE(same.Modified());
}

TEST(EntryValues, FormatDrivenTransfers) {
  CResourceEntry entry(nullptr, 0, L"F");
  const CString text = L"two words";
  const int number = 12;
  const double ratio = 0.5;
  const long count = 70000;
  const char letter = 'x';
  // One pointer per conversion, in format order. The types must match the format, since void
  // pointers carry none; %s expects a CString here.
  const void* values[] = {&number, &text, &ratio, &count, &letter};
  entry.SetVarArgP(L"%d %s %lf %ld %c", values);
  EXPECT_EQ(ValuesLineOf(entry), L"F:\t12 \"two words\" 0.500000000 70000 x");

  int readNumber = 0;
  CString readText;
  double readRatio = 0;
  long readCount = 0;
  char readLetter = 0;
  float extra = -1;
  void* destinations[] = {&readNumber, &readText, &readRatio, &readCount, &readLetter, &extra};
  // Six conversions meet five values: the result is 5 and the last destination keeps its -1.
  EXPECT_EQ(entry.GetVarArgP(0, L"%d %s %lf %ld %c %f", destinations), 5u);
  EXPECT_EQ(readNumber, 12);
  EXPECT_STREQ(readText, L"two words");
  EXPECT_DOUBLE_EQ(readRatio, 0.5);
  EXPECT_EQ(readCount, 70000);
  EXPECT_EQ(readLetter, 'x');
  EXPECT_EQ(extra, -1);

  CResourceEntry slots(nullptr, 0, L"G");
  double half = 0.25;
  std::uint64_t halfBits;
  // The bits of the double are copied, as a plain conversion of 0.25 to an integer would give 0.
  memcpy(&halfBits, &half, sizeof half);
  // Here the arguments are 64-bit slots holding the values themselves, and %s takes a pointer to
  // characters.
  const std::uint64_t arguments[] = {7, reinterpret_cast<std::uint64_t>(L"t"), halfBits, 0x1F};
  slots.SetVarArg(L"%d %s %f %x", arguments);
  EXPECT_EQ(ValuesLineOf(slots), L"G:\t7 t 0.250000 1f");

  struct BadFormat {
    const wchar_t* format;
    const wchar_t* message;
  };
  // A stray letter between conversions, an unknown conversion, and %c, which the pointer form
  // above accepts but the slot form refuses.
  const BadFormat bad[] = {
      {L"%d d", L"Resource entry G:\nInvalid Lookup() format string element (>>'d')"},
      {L"%q", L"Resource entry G:\nUnknown Lookup() format type (>>'%q')"},
      {L"%c", L"Resource entry G: Unknown data type"},
  };
  for (const BadFormat& b : bad) {
    try {
      slots.SetVarArg(b.format, arguments);
      ADD_FAILURE() << "no exception";
    } catch (const CResourceSeaException& e) {
      EXPECT_STREQ(e.Text(), b.message);
      EXPECT_EQ(e.Kind(), 5u);
    }
  }
}

}  // namespace
