/*
 * Pins down how text tokens and database cells become typed fields. A token conversion reads from
 * the front of a SeaToken and leaves the rest for the next field; when it fails, field and token
 * stay as they were, and a number also reports the reason. A cell conversion throws
 * std::bad_variant_access for a value or type the field does not take, while a text that is too
 * long returns false. CheckTokens and CheckCells run tables of such cases, and the later tests
 * cover rows, field lists, strcopy and the messages for bad lines.
 */
#include "support/MessageCapture.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using FieldConversionsTest = pellarintest::MessageTest;
using Cell = CCellCursor::cell_t;
using Row = ParamDb::CDbTable::row_t;

// What a token conversion is expected to do: the value it stores, what it
// leaves of the token, or the reason it reports.
template <class T>
struct TokenCase {
  const wchar_t* token;
  T value;
  // Not looked at when a reason is given, so failing cases leave it null; the same goes for their
  // value.
  const wchar_t* rest;
  const wchar_t* reason;  // null when it succeeds
};

std::wstring ConversionMessage(const wchar_t* reason, const wchar_t* token) {
  return std::wstring(L"Error converting parameter sea to parameter tables: '") + reason + L"' for substring '" +
         token + L"'\n";
}

// Runs each case on a fresh field holding start. The callers choose a start that differs from the
// values of the cases, except where the field is meant to keep it, so an unwanted write or a
// missing one shows up.
template <class T>
void CheckTokens(const std::vector<TokenCase<T>>& cases, T start, std::vector<pellarintest::Message>& messages) {
  for (const TokenCase<T>& c : cases) {
    // Messages pile up across conversions; without this the count of one below would include those
    // of earlier cases.
    messages.clear();
    T field = start;
    SeaToken token(c.token);
    const bool converted = ConvertSeaToken(field, token);
    EXPECT_EQ(converted, c.reason == nullptr) << c.token;
    if (c.reason) {
      // Field and token stay; the message quotes the whole token.
      EXPECT_EQ(field, start) << c.token;
      EXPECT_EQ(token, SeaToken(c.token));
      // An assertion and not an expectation, because messages[0] is read next. It ends this helper
      // only, not the test that called it.
      ASSERT_EQ(messages.size(), 1u) << c.token;
      EXPECT_EQ(messages[0].text, ConversionMessage(c.reason, c.token));
      EXPECT_EQ(messages[0].category, PrWin::Detail);
      EXPECT_EQ(messages[0].style, PrWin::Plain);
      continue;
    }
    // NaN compares unequal to itself, so an expected NaN needs isnan; integer types skip this
    // branch at compile time.
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(field)) << c.token;
      else
        EXPECT_EQ(field, c.value) << c.token;
    } else {
      EXPECT_EQ(field, c.value) << c.token;
    }
    EXPECT_EQ(token, SeaToken(c.rest)) << c.token;
    EXPECT_TRUE(messages.empty()) << c.token;
  }
}

TEST_F(FieldConversionsTest, IntegerTokensReadAsTheCLibraryReadsThem) {
  // Reading is decimal and stops at the first character that does not fit, so "0x10" gives 0 and
  // leaves "x10". An empty token succeeds and keeps the 99, whereas one of blanks alone is an
  // invalid argument. The smallest int is written -2147483647 - 1 because 2147483648 itself does
  // not fit an int.
  CheckTokens<int>({{L"", 99, L"", nullptr},
                    {L"12abc", 12, L"abc", nullptr},
                    {L"  7x", 7, L"x", nullptr},
                    {L"0x10", 0, L"x10", nullptr},
                    {L"3.5", 3, L".5", nullptr},
                    {L"1,2", 1, L",2", nullptr},
                    {L"+5 6", 5, L" 6", nullptr},
                    {L"\t-2147483648", -2147483647 - 1, L"", nullptr},
                    {L"2147483647", 2147483647, L"", nullptr},
                    {L"x7", 0, nullptr, L"invalid stoi argument"},
                    {L"-", 0, nullptr, L"invalid stoi argument"},
                    {L"- 1", 0, nullptr, L"invalid stoi argument"},
                    {L"  ", 0, nullptr, L"invalid stoi argument"},
                    {L" ;1", 0, nullptr, L"invalid stoi argument"},
                    {L"2147483648", 0, nullptr, L"stoi argument out of range"},
                    {L"-2147483649 1", 0, nullptr, L"stoi argument out of range"},
                    {L"123456789012345678901234567890", 0, nullptr, L"stoi argument out of range"},
                    // Leading zeros count as digits of no weight, also past the nineteenth.
                    {L"0000000000000000000000000042 x", 42, L" x", nullptr},
                    {L"-00000000000000000000002147483648", -2147483647 - 1, L"", nullptr}},
                   99, m_messages);
  // long has 32 bits on Windows, so its limits are those of int; only the function named in the
  // message differs.
  CheckTokens<long>({{L"-12 x", -12, L" x", nullptr},
                     {L"x", 0, nullptr, L"invalid stol argument"},
                     {L"2147483648", 0, nullptr, L"stol argument out of range"}},
                    5, m_messages);
  // A minus sign is accepted and wraps modulo 2^32: "-1" gives 4294967295 and "-4294967295" gives
  // 1. The digits are checked before the sign counts, so "-4294967296" is out of range and does
  // not wrap to 0.
  CheckTokens<unsigned>({{L"-1", 4294967295u, L"", nullptr},
                         {L"4294967295", 4294967295u, L"", nullptr},
                         {L"-4294967295", 1u, L"", nullptr},
                         {L"-0", 0u, L"", nullptr},
                         {L"4294967296", 0u, nullptr, L"stoul argument out of range"},
                         {L"-4294967296", 0u, nullptr, L"stoul argument out of range"},
                         {L"u", 0u, nullptr, L"invalid stoul argument"},
                         {L"-0000000000000000000001", 4294967295u, L"", nullptr},
                         {L"18446744073709551615", 0u, nullptr, L"stoul argument out of range"}},
                        7u, m_messages);
  // The long numbers probe the overflow check itself: 2^64 would wrap to 0 in a 64-bit accumulator
  // and look valid if only the result were checked. Leading zeros must not count towards the
  // length either.
  CheckTokens<__int64>({{L"-9223372036854775808", std::numeric_limits<__int64>::min(), L"", nullptr},
                        {L"9223372036854775807", std::numeric_limits<__int64>::max(), L"", nullptr},
                        {L"9223372036854775808", 0, nullptr, L"stoll argument out of range"},
                        // Nineteen digits and a letter, twenty digits at and beyond 2^64.
                        {L"1234567890123456789x", 1234567890123456789LL, L"x", nullptr},
                        {L"000000000000000000009223372036854775807", std::numeric_limits<__int64>::max(), L"", nullptr},
                        {L"18446744073709551615", 0, nullptr, L"stoll argument out of range"},
                        {L"18446744073709551616", 0, nullptr, L"stoll argument out of range"},
                        {L"-99999999999999999999999", 0, nullptr, L"stoll argument out of range"},
                        {L".", 0, nullptr, L"invalid stoll argument"}},
                       3, m_messages);
}

TEST_F(FieldConversionsTest, FloatingTokensTakeTheCSyntaxWithAPoint) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The longest valid number is taken: "1e+" reads as 1 and leaves "e+", as the exponent has no
  // digits, and "0x" reads as 0 and leaves "x". "0x1.8p1" is 1.5 times 2, so 3. Too large and too
  // small are both out of range: 1e39 exceeds the largest float, 1e-50 lies below the smallest one
  // above zero.
  CheckTokens<float>({{L"0.5", 0.5f, L"", nullptr},
                      {L" -2.25e-1 1", -0.225f, L" 1", nullptr},
                      {L"1e5x", 100000.0f, L"x", nullptr},
                      {L".5", 0.5f, L"", nullptr},
                      {L"5.", 5.0f, L"", nullptr},
                      {L"1e", 1.0f, L"e", nullptr},
                      {L"1e+", 1.0f, L"e+", nullptr},
                      {L"0,5", 0.0f, L",5", nullptr},
                      {L"+inf", inf, L"", nullptr},
                      {L"-Infinity", -inf, L"", nullptr},
                      {L"nan", nan, L"", nullptr},
                      {L"0x1.8p1", 3.0f, L"", nullptr},
                      {L"-0x10 ", -16.0f, L" ", nullptr},
                      {L"0x", 0.0f, L"x", nullptr},
                      {L"0xg", 0.0f, L"xg", nullptr},
                      {L"x", 0.0f, nullptr, L"invalid stof argument"},
                      {L"--1", 0.0f, nullptr, L"invalid stof argument"},
                      {L"e5", 0.0f, nullptr, L"invalid stof argument"},
                      {L"\u00BD", 0.0f, nullptr, L"invalid stof argument"},
                      {L"1e39", 0.0f, nullptr, L"stof argument out of range"},
                      {L"1e-50", 0.0f, nullptr, L"stof argument out of range"}},
                     42.0f, m_messages);
  // Numbers longer than the usual few characters read whole.
  const std::wstring longNumber = L"0." + std::wstring(90, L'0') + L"25 x";
  // 1e39, refused for a float above, fits a double; 1e400 fits neither.
  CheckTokens<double>({{L"3.14159265358979", 3.14159265358979, L"", nullptr},
                       {longNumber.c_str(), 25e-92, L" x", nullptr},
                       {L"1e39", 1e39, L"", nullptr},
                       {L"1e400", 0.0, nullptr, L"stod argument out of range"},
                       {L"d", 0.0, nullptr, L"invalid stod argument"}},
                      42.0, m_messages);
}

TEST_F(FieldConversionsTest, TheDecimalPointStaysAPointInAGermanLocale) {
  // With a null argument setlocale only reports the current locale. The result is copied because a
  // later call may overwrite the string it points to.
  const std::string previous = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "German_Germany.1252"), nullptr);
  // Makes sure that the C library now really expects a comma; otherwise the checks below would
  // prove nothing.
  ASSERT_STREQ(localeconv()->decimal_point, ",");
  float f = 0;
  double d = 0;
  // One token feeds three conversions in turn: 0.5, then 1.25, then 0, which stops at the comma
  // and leaves ",5".
  SeaToken token(L"0.5 1.25 0,5");
  EXPECT_TRUE(ConvertSeaToken(f, token));
  EXPECT_TRUE(ConvertSeaToken(d, token));
  EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(d, 1.25);
  EXPECT_TRUE(ConvertSeaToken(f, token));
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(token, SeaToken(L",5"));
  // The locale belongs to the whole process, so later tests would otherwise run with the German
  // one.
  setlocale(LC_ALL, previous.c_str());
}

TEST_F(FieldConversionsTest, TextTokensAreWordsOrQuotedTexts) {
  struct Case {
    const wchar_t* token;
    const wchar_t* text;
    const wchar_t* rest;
  };
  // Leading blanks and tabs are skipped. A quote counts only at the start of the text: a"b stays
  // as it is. A quoted text without its closing quote runs to the end of the token.
  const std::vector<Case> cases = {
      {L" \"Gear box 1\" 9", L"Gear box 1", L" 9"},
      {L" Gear box 1", L"Gear", L" box 1"},
      {L"\"open 9", L"open 9", L""},
      {L"\"\"x", L"", L"x"},
      {L"a\"b c", L"a\"b", L" c"},
      {L"\tword", L"word", L""},
      {L"   ", L"", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    // The old content shows that an empty token overwrites a text with an empty one, unlike a
    // number, which keeps its value.
    wchar_t field[200] = L"old";
    SeaToken token(c.token);
    EXPECT_TRUE(ConvertSeaToken(field, token)) << c.token;
    EXPECT_STREQ(field, c.text) << c.token;
    EXPECT_EQ(token, SeaToken(c.rest)) << c.token;
  }
  EXPECT_TRUE(m_messages.empty());

  // The whole rest is measured: 199 characters fail even for a short word,
  // silently, and leave everything as it was.
  const std::wstring tooLong = L" \"abc\"" + std::wstring(193, L'x');
  // One blank, five characters for the quoted word and 193 more make 199.
  ASSERT_EQ(tooLong.size(), 199u);
  wchar_t field[200] = L"old";
  SeaToken token(tooLong);
  EXPECT_FALSE(ConvertSeaToken(field, token));
  EXPECT_STREQ(field, L"old");
  EXPECT_EQ(token.size(), 199u);
  // The longest rest accepted is two less than the buffer size: 198 characters for 200, and 2 for
  // the buffer of 4 below.
  const std::wstring fits = std::wstring(198, L'y');
  token = fits;
  EXPECT_TRUE(ConvertSeaToken(field, token));
  EXPECT_EQ(std::wstring(field), fits);
  EXPECT_TRUE(token.empty());
  // A smaller buffer is measured against its own size.
  wchar_t small[4] = L"";
  token = L"abc";
  EXPECT_FALSE(ConvertSeaToken(small, token));
  token = L"ab";
  EXPECT_TRUE(ConvertSeaToken(small, token));
  EXPECT_STREQ(small, L"ab");
  EXPECT_TRUE(m_messages.empty());
}

// A cell conversion and its outcome: the value, or a bad cell.
template <class T>
struct CellCase {
  Cell cell;
  T value;
  // When false, the conversion has to throw and the value is ignored.
  bool taken;
};

// Names the variant alternative in its output, since a cell has no text to print as a token does.
template <class T>
void CheckCells(const std::vector<CellCase<T>>& cases) {
  for (const CellCase<T>& c : cases) {
    if (!c.taken) {
      EXPECT_THROW(ConvertCell<T>(c.cell), std::bad_variant_access) << "alternative " << c.cell.index();
      continue;
    }
    T value{};
    EXPECT_NO_THROW(value = ConvertCell<T>(c.cell)) << "alternative " << c.cell.index();
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(value));
        continue;
      }
    }
    EXPECT_EQ(value, c.value) << "alternative " << c.cell.index();
  }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const float kNaNf = std::numeric_limits<float>::quiet_NaN();
// All 64 bits set, which reads as -1 in a signed type of the same or a smaller size.
constexpr unsigned __int64 kU64Max = std::numeric_limits<unsigned __int64>::max();

TEST(ConvertCell, IntegerFieldsTakeExactValuesOnly) {
  // The outcomes between integers match a conversion there and back. 4294967295u becomes -1 and
  // turns into 4294967295u again, so it is taken; as an __int64 it would come back as -1, so it is
  // refused. Floating values must be whole and in range: 3.0 passes, 2.5 and 2147483648.0 do not.
  // A text is never parsed, not even "3".
  CheckCells<int>({{Cell(-5), -5, true},
                   {Cell(4294967295u), -1, true},
                   {Cell(static_cast<__int64>(-1)), -1, true},
                   {Cell(static_cast<__int64>(-2147483648LL)), -2147483647 - 1, true},
                   {Cell(static_cast<__int64>(4294967295LL)), 0, false},
                   {Cell(static_cast<__int64>(4294967296LL)), 0, false},
                   {Cell(kU64Max), -1, true},
                   {Cell(static_cast<unsigned __int64>(2147483647)), 2147483647, true},
                   {Cell(static_cast<unsigned __int64>(2147483648u)), 0, false},
                   {Cell(3.0f), 3, true},
                   {Cell(3.0), 3, true},
                   {Cell(-2147483648.0), -2147483647 - 1, true},
                   {Cell(2147483648.0), 0, false},
                   {Cell(2.5), 0, false},
                   {Cell(kNaN), 0, false},
                   {Cell(std::wstring(L"3")), 0, false}});
  // 3000000000 minus 2^32 is -1294967296, the same wrap between types of 32 bits.
  CheckCells<long>({{Cell(3000000000u), -1294967296L, true}, {Cell(0.5f), 0, false}});
  // An int of -1 wraps to 4294967295, but an __int64 of -1 is refused because 4294967295 would not
  // convert back to it. The floating -1.0 is refused as well.
  CheckCells<unsigned>({{Cell(-1), 4294967295u, true},
                        {Cell(static_cast<__int64>(4294967295LL)), 4294967295u, true},
                        {Cell(static_cast<__int64>(4294967296LL)), 0, false},
                        {Cell(static_cast<__int64>(-1)), 0, false},
                        {Cell(static_cast<unsigned __int64>(4294967296ULL)), 0, false},
                        {Cell(3e9), 3000000000u, true},
                        {Cell(4294967295.0), 4294967295u, true},
                        {Cell(4294967296.0), 0, false},
                        {Cell(-1.0), 0, false},
                        {Cell(std::wstring()), 0, false}});
  // The double 9223372036854775808.0 is 2^63, one more than the largest __int64, while -2^63 is
  // exactly the smallest and passes.
  CheckCells<__int64>({{Cell(-1), -1, true},
                       {Cell(4294967295u), 4294967295LL, true},
                       {Cell(kU64Max), -1, true},
                       {Cell(9007199254740992.0), 9007199254740992LL, true},
                       {Cell(-9223372036854775808.0), std::numeric_limits<__int64>::min(), true},
                       {Cell(9223372036854775808.0), 0, false},
                       {Cell(0.5), 0, false}});
}

TEST(ConvertCell, FloatingFieldsTakeWhatTheyHoldExactly) {
  // A float has 24 significant bits: 16777216 is 2^24 and fits, 16777217 does not, yet 2^40 does
  // because it needs just one bit. The double 0.1 would lose digits and is refused. NaN passes
  // only from a cell of the field's own type, as it never compares equal after a conversion.
  CheckCells<float>({{Cell(16777216), 16777216.0f, true},
                     {Cell(16777217), 0, false},
                     {Cell(4294967295u), 0, false},
                     {Cell(static_cast<__int64>(1) << 40), 1099511627776.0f, true},
                     {Cell(kU64Max), 0, false},
                     {Cell(0.5), 0.5f, true},
                     {Cell(0.1), 0, false},
                     {Cell(1e300), 0, false},
                     {Cell(kNaN), 0, false},
                     {Cell(kNaNf), kNaNf, true},
                     {Cell(0.1f), 0.1f, true},
                     {Cell(std::wstring(L"0.5")), 0, false}});
  // A double has 53 significant bits, so every 32-bit integer fits, but 2^53 + 1 does not.
  // Widening 0.1f is exact and gives the float's value, not the double 0.1.
  CheckCells<double>({{Cell(-7), -7.0, true},
                      {Cell(4294967295u), 4294967295.0, true},
                      {Cell((static_cast<__int64>(1) << 53) + 1), 0, false},
                      {Cell(static_cast<__int64>(1) << 53), 9007199254740992.0, true},
                      {Cell(kU64Max), 0, false},
                      {Cell(0.1f), static_cast<double>(0.1f), true},
                      {Cell(kNaNf), 0, false},
                      {Cell(kNaN), kNaN, true},
                      {Cell(std::wstring()), 0, false}});
}

TEST(ConvertCell, RowConversionsTakeTheFirstCellAndMoveOn) {
  // The length of 5 is passed for the last cell because a plain literal would end at its null
  // character and lose "cd".
  const Row row{Cell(std::wstring(L"Gear box")), Cell(7), Cell(std::wstring(198, L'a')),
                Cell(std::wstring(199, L'b')), Cell(std::wstring(L"ab\0cd", 5))};
  CCellCursor cells(row);
  wchar_t text[200] = L"";
  ASSERT_TRUE(ConvertCell(text, cells));
  EXPECT_STREQ(text, L"Gear box");
  // A number cell for a text field is no text.
  EXPECT_THROW(ConvertCell(text, cells), std::bad_variant_access);
  // The throw above took nothing from the row, so the same cell can still be read as the number 7.
  __int64 big = 0;
  EXPECT_TRUE(ConvertCell(big, cells));
  EXPECT_EQ(big, 7);
  EXPECT_TRUE(ConvertCell(text, cells));
  EXPECT_EQ(std::wstring(text), std::wstring(198, L'a'));
  // 199 characters: refused, and the cell stays.
  EXPECT_FALSE(ConvertCell(text, cells));
  // Left are the refused text of 199 characters and the one with the null character; the refused
  // one has to be popped by hand before reading goes on.
  EXPECT_EQ(cells.size(), 2u);
  cells.pop_front();
  // The text counts up to its null character.
  EXPECT_TRUE(ConvertCell(text, cells));
  EXPECT_STREQ(text, L"ab");
  EXPECT_TRUE(cells.empty());
  // No cell left: a number keeps its value, a text refuses.
  EXPECT_TRUE(ConvertCell(big, cells));
  EXPECT_EQ(big, 7);
  EXPECT_FALSE(ConvertCell(text, cells));
  EXPECT_STREQ(text, L"ab");
}

TEST_F(FieldConversionsTest, StrcopyCutsWhatDoesNotFitAndSaysSo) {
  wchar_t buffer[4] = L"";
  // The size counts the terminating null, so three characters exactly fill a buffer of four.
  EXPECT_TRUE(TableType::strcopy(buffer, L"abc", 4));
  EXPECT_STREQ(buffer, L"abc");
  EXPECT_TRUE(m_messages.empty());
  // The copy keeps the first three characters and returns false. The %s in the source must appear
  // unchanged in the message, which shows that the text is not taken as a format.
  EXPECT_FALSE(TableType::strcopy(buffer, L"abcd%s", 4));
  EXPECT_STREQ(buffer, L"abc");
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text,
            L"TableType::strcopy(): copy truncated because destination string with length 4 can't take 'abcd%s'\n");
  EXPECT_EQ(m_messages[0].category, PrWin::General);
  EXPECT_EQ(m_messages[0].style, PrWin::Plain);

  m_messages.clear();
  // A null destination or a size of 0 returns false and writes nothing; a null source also returns
  // false but empties the destination. None of the three reports a message.
  EXPECT_FALSE(TableType::strcopy(nullptr, L"x", 4));
  EXPECT_FALSE(TableType::strcopy(buffer, L"x", 0));
  EXPECT_STREQ(buffer, L"abc");
  EXPECT_FALSE(TableType::strcopy(buffer, nullptr, 4));
  EXPECT_STREQ(buffer, L"");
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(FieldConversionsTest, TheBadLineMessageNamesTheTableAndQuotesTheLine) {
  // The percent sign in the line checks that quoted input reaches the message literally.
  DynTables::log_error(DynTables::read_table_function, L"<TTrigger>", L" 50% x");
  DynTables::log_bad_cell(L"<TTrigger>", 3);
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0].text,
            L"CQParamSeaTypedTable< T >::ReadTable(): Error reading line ' 50% x' of table '<TTrigger>'\n");
  EXPECT_EQ(m_messages[1].text,
            L"CQParamSeaTypedTable< T >::ReadTable(): No data or incompatible data type in some field of line 3' "
            L"of table '<TTrigger>'\n");
  for (const pellarintest::Message& m : m_messages) {
    EXPECT_EQ(m.category, PrWin::Detail);
    EXPECT_EQ(m.style, PrWin::Warning);
  }
}

TEST(FieldLists, ReadStopAtTheFirstFailureAndWriteWithSingleBlanks) {
  QClavis key;
  // Fields are stored as they are read, so a failure leaves a partly filled key: 1, 2 and 3 are in
  // place, the last three still hold -1, and the token stops before " x 5 6".
  SeaToken token(L"1 2 3 x 5 6");
  EXPECT_FALSE(ReadSeaFields(key, token));
  EXPECT_EQ(key, QClavis(1, 2, 3, -1, -1, -1));
  EXPECT_EQ(token, SeaToken(L" x 5 6"));

  QIdxIF polygon;
  // The record has two fields, so it takes two cells and leaves the third for whatever is read
  // next.
  const Row row{Cell(4), Cell(0.25f), Cell(std::wstring(L"ignored"))};
  CCellCursor cells(row);
  EXPECT_TRUE(ReadCellFields(polygon, cells));
  EXPECT_EQ(polygon, QIdxIF(4, 0.25f));
  EXPECT_EQ(cells.size(), 1u);

  std::wostringstream stream;
  // Blanks stand only between fields, so the bar written next follows the 6 directly.
  WriteSeaFields(QClavis(1, -1, 3, 4, 5, 6), stream);
  stream << L'|';
  WriteSeaFields(QIdxIF(3, 0.25f), stream);
  EXPECT_EQ(stream.str(), L"1 -1 3 4 5 6|3 0.25");
}

}  // namespace
