/*
 * Checks how parameter tables turn records into text and where that text goes: field lists bind
 * members to letters, a dump sends rows out as messages, and a write puts them as lines into a
 * sea. Both outputs use the same field text, so the early tests pin down number forms and blanks
 * and the later ones build on them. Dumps are read back from the messages the fixture captures,
 * which is why m_messages is cleared between dumps. The last tests cover which sea a table uses
 * after Purge and Clear, and a table that lives in another library.
 */
#include "support/MessageCapture.h"
#include "support/TableTestSupport.h"

#include <pellarin/peer/PeerTables.h>

#include <fannulo/fannulo.h>

#include <clocale>
#include <climits>
#include <string>
#include <vector>

// A record of every letter with a member that no line holds.
struct PtEvery {
  int id = 0;
  float factor = 0.0f;
  // Declared after factor but listed before it below, so the tests can tell list order from
  // declaration order.
  wchar_t unit[200] = {};
  long count = 0;
  unsigned flags = 0;
  int hidden = 0;
  __int64 big = 0;
  double precise = 0.0;
  // Short enough to be filled to its last character in the test of unterminated text.
  wchar_t note[20] = {};
};

template <>
struct TableType::Fields<PtEvery> {
  // The order here is the order in the line. hidden has no entry, so its value is left out of the
  // text.
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&PtEvery::id), TableType::field<'S'>(&PtEvery::unit),
      TableType::field<'f'>(&PtEvery::factor), TableType::field<'l'>(&PtEvery::count),
      TableType::field<'u'>(&PtEvery::flags), TableType::field<'L'>(&PtEvery::big),
      TableType::field<'d'>(&PtEvery::precise), TableType::field<'S'>(&PtEvery::note));
};

namespace {

using ParamTablesTest = pellarintest::MessageTest;

template <class T>
std::wstring FieldText(const T& value) {
  std::wstring text;
  // AppendFields adds to what the string already holds, so the text has to start empty.
  TableType::AppendFields(text, value);
  return text;
}

PtLimit Limit(PtLimit::eval_mode_t evalOn, float lower, float upper, int limitType) {
  PtLimit limit;
  limit.eval_on = evalOn;
  limit.lower = lower;
  limit.upper = upper;
  limit.limit_type = limitType;
  return limit;
}

using pellarintest::ListLines;

TEST(TableFields, BindMembersInLineOrderWithTheirLetters) {
  PtEvery record;
  std::string letters;
  std::vector<const void*> members;
  // Addresses are kept as const void* so that members of different types fit in one list. decay_t
  // strips the const reference from the field's type, so that its static letter can be named.
  TableType::ForEachField(record, [&](const auto& field, auto& member) {
    letters += std::decay_t<decltype(field)>::letter;
    members.push_back(&member);
  });
  EXPECT_EQ(letters, "iSfluLdS");
  const std::vector<const void*> expected = {&record.id,    &record.unit, &record.factor,  &record.count,
                                             &record.flags, &record.big,  &record.precise, &record.note};
  EXPECT_EQ(members, expected);

  // The key lists: every element in its order.
  std::string clavis;
  // A const record can be walked too; the callback then gets const members.
  const QClavis key;
  TableType::ForEachField(key, [&](const auto& field, const auto&) {
    clavis += std::decay_t<decltype(field)>::letter;
  });
  EXPECT_EQ(clavis, "iiiiii");
}

TEST(TableFields, WriteEveryLetterInItsForm) {
  PtEvery record;
  record.id = -7;
  wcscpy(record.unit, L"m/s");
  record.factor = 0.5f;
  // The lowest long and __int64 are built by subtraction, because their digits without the sign do
  // not fit the type.
  record.count = -2147483647L - 1;
  record.flags = 4294967295u;
  record.big = -9223372036854775807LL - 1;
  record.precise = 1234.5678;
  // Must not show up in the expected text.
  record.hidden = 99;
  wcscpy(record.note, L"two words");
  EXPECT_EQ(FieldText(record), L"-7 m/s 0.5 -2147483648 4294967295 -9223372036854775808 1234.57 two words");

  // An empty text writes nothing: two blanks in the middle, one at the end.
  record.unit[0] = L'\0';
  record.note[0] = L'\0';
  EXPECT_EQ(FieldText(record), L"-7  0.5 -2147483648 4294967295 -9223372036854775808 1234.57 ");

  // A text that fills its buffer without a terminator ends with the buffer.
  for (wchar_t& c : record.note)
    c = L'x';
  // The last 21 characters are the separating blank and the 20 characters of note.
  EXPECT_EQ(FieldText(record).substr(FieldText(record).size() - 21), L" " + std::wstring(20, L'x'));
}

TEST(TableFields, LimitsWriteInLineOrderNotMemoryOrder) {
  // The enumeration is written as its number: on is 1 here, and the tests further down show off as
  // 0 and reference as 2.
  EXPECT_EQ(FieldText(Limit(PtLimit::on, 0.5f, 2.5f, 2)), L"1 0.5 2.5 2");
  // An enumeration member is a signed 32-bit value.
  EXPECT_EQ(FieldText(Limit(static_cast<PtLimit::eval_mode_t>(-1), 0, 0, -1)), L"-1 0 0 -1");
  EXPECT_EQ(FieldText(QClavis(1, -1, 3, 4, 5, 6)), L"1 -1 3 4 5 6");
  EXPECT_EQ(FieldText(QIdxIF(3, 0.25f)), L"3 0.25");
  EXPECT_EQ(FieldText(QIdxName(L"Gear box 1")), L"Gear box 1");
  EXPECT_EQ(FieldText(QIdx5(1, 2, 3, 4, 5)), L"1 2 3 4 5");
}

TEST(TableFields, NumbersTakeSixSignificantDigitsInEveryLocale) {
  struct Case {
    double value;
    bool isFloat;
    const wchar_t* text;
  };
  // Six digits are kept and trailing zeros dropped. The form switches to an exponent when the
  // rounded value reaches 1e6 or lies below 1e-4: 999999.5 rounds up to 1000000 and gives 1e+06,
  // while 123456.7 gives 123457.
  const std::vector<Case> cases = {
      {1, true, L"1"},
      {0.5, true, L"0.5"},
      {0.1, true, L"0.1"},
      {-2.25, true, L"-2.25"},
      {100000, true, L"100000"},
      {123456.7, true, L"123457"},
      {999999.5, true, L"1e+06"},
      {1000000, true, L"1e+06"},
      {1234567, true, L"1.23457e+06"},
      {16777216, true, L"1.67772e+07"},
      {0.0001, true, L"0.0001"},
      {0.00001, true, L"1e-05"},
      {-0.0, true, L"-0"},
      {3.14159265, false, L"3.14159"},
      {1234.5678, false, L"1234.57"},
      {1e100, false, L"1e+100"},
      {-1.5e-300, false, L"-1.5e-300"},
  };
  // Copied into a string, since a later setlocale call may overwrite the buffer this one returns.
  const std::string previous = setlocale(LC_ALL, nullptr);
  for (const char* locale : {"C", "German_Germany.1252"}) {
    // Stops the test where the locale is not installed; the German round would otherwise just
    // repeat the C locale.
    ASSERT_NE(setlocale(LC_ALL, locale), nullptr) << locale;
    // The C runtime's numbers would follow it.
    EXPECT_STREQ(localeconv()->decimal_point, locale[0] == 'C' ? "." : ",");
    for (const Case& c : cases) {
      std::wstring text;
      if (c.isFloat)
        TableType::AppendValue<'f'>(text, static_cast<float>(c.value));
      else
        TableType::AppendValue<'d'>(text, c.value);
      EXPECT_EQ(text, c.text) << c.value << " in " << locale;
    }
  }
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  setlocale(LC_ALL, previous.c_str());
}

using PtLimitTable = CQParamTypedTable<CDbUniqueMap<QClavis, PtLimit>>;
using PtIdTable = CQParamTypedTable<CDbUniqueMap<QIdx1, QIdx1>>;

TEST_F(ParamTablesTest, DumpFramesTheRowsWithTheListName) {
  PtLimitTable table(L"<TLimSValue>");
  table.Dump(0);
  // Even an empty table sends its opening and closing line.
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"<-\t<TLimSValue>\n", L"->\t<TLimSValue>\n"}));

  m_messages.clear();
  table.insert({QClavis(2, 1, 0, -1, 7, 3), Limit(PtLimit::on, 0.5f, 2.5f, 2)});
  table.insert({QClavis(-1, 1, 0, -1, 7, 3), Limit(PtLimit::off, -1e7f, 1e-5f, 1)});
  table.Dump(0);
  // Rows come in key order, not insertion order, so the key starting with -1 leads. Row numbers
  // count from 1 and are padded to four characters.
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{
                         L"<-\t<TLimSValue>\n",
                         L"   1:\t-1 1 0 -1 7 3 | 0 -1e+07 1e-05 1\n",
                         L"   2:\t2 1 0 -1 7 3 | 1 0.5 2.5 2\n",
                         L"->\t<TLimSValue>\n",
                     }));
  for (const pellarintest::Message& m : m_messages) {
    EXPECT_EQ(m.category, PrWin::Detail);
    EXPECT_EQ(m.style, PrWin::Plain);
  }
}

TEST_F(ParamTablesTest, DumpLimitListsOneRowMoreThanTheLimitThenTheMarker) {
  struct Case {
    int rows;
    unsigned limit;
    int listed;
    bool marker;
  };
  // A limit of n lists up to n + 1 rows, and the marker follows only if rows are still left: with
  // limit 2, three rows fit without it, while five rows give three and the marker. Zero means no
  // limit. UINT_MAX lists everything as well, although n + 1 would wrap to 0 there.
  const std::vector<Case> cases = {
      {5, 2, 3, true}, {3, 2, 3, false}, {4, 3, 4, false}, {5, 3, 4, true},
      {5, 0, 5, false}, {5, UINT_MAX, 5, false}, {0, 2, 0, false}, {2, 1, 2, false},
  };
  for (const Case& c : cases) {
    PtIdTable table(L"<TIds>");
    for (int i = 1; i <= c.rows; ++i)
      table.insert({QIdx1(i), QIdx1(i * 10)});
    m_messages.clear();
    table.Dump(c.limit);
    std::vector<std::wstring> expected = {L"<-\t<TIds>\n"};
    for (int i = 1; i <= c.listed; ++i)
      expected.push_back(L"   " + std::to_wstring(i) + L":\t" + std::to_wstring(i) + L" | " +
                         std::to_wstring(i * 10) + L"\n");
    if (c.marker)
      expected.push_back(L"... more ...\n");
    expected.push_back(L"->\t<TIds>\n");
    EXPECT_EQ(Texts(), expected) << c.rows << " rows, limit " << c.limit;
  }
}

TEST_F(ParamTablesTest, DumpRowNumbersWidenBeyondFourDigits) {
  PtIdTable table(L"<TIds>");
  // Keys arrive in ascending order, so end() is the right hint for where the next row belongs.
  for (int i = 0; i < 10000; ++i)
    table.insert(table.end(), {QIdx1(i), QIdx1(-i)});
  table.Dump(0);
  // 10000 rows and two frame lines. The opening line has index 0, so a row's index equals its
  // number, and row n holds key n - 1.
  ASSERT_EQ(m_messages.size(), 10002u);
  EXPECT_EQ(m_messages[1].text, L"   1:\t0 | 0\n");
  EXPECT_EQ(m_messages[9999].text, L"9999:\t9998 | -9998\n");
  EXPECT_EQ(m_messages[10000].text, L"10000:\t9999 | -9999\n");
}

TEST_F(ParamTablesTest, DumpOfNameKeysNameRecordsAndEveryContainer) {
  CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QIdx1>> translate(L"<TModeTranslate>");
  translate.insert({QIdxName(L"Run up"), QIdx1(3)});
  CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>> names(L"<TLimitClass>");
  names.insert({QIdx1(0), QIdxName(L"Standard")});
  CQParamTypedTable<CDbMultiMap<QIdx1, QIdx1>> groups(L"<TSensorGroupList>");
  // Both rows of key 4 are kept and dumped in insertion order, 2 before 1.
  groups.insert({QIdx1(4), QIdx1(2)});
  groups.insert({QIdx1(4), QIdx1(1)});
  CQParamTypedTable<std::map<QIdx2, QIdxIF>> derived(L"<PiDerived>");
  derived.insert({QIdx2(1, 2), QIdxIF(3, 0.5f)});
  CQParamTypedTable<CDbUniqueMap<QIdx1, PtEvery>> every(L"<TEvery>");
  every.insert({QIdx1(1), PtEvery{}});

  // Through the interface, as the table manager dumps.
  for (const CQParamBaseTableInterface* table :
       std::vector<const CQParamBaseTableInterface*>{&translate, &names, &groups, &derived, &every})
    table->Dump(0);
  // In the <TEvery> row the empty unit leaves two blanks after the first 0, and the empty note
  // leaves one at the end.
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{
                         L"<-\t<TModeTranslate>\n", L"   1:\tRun up | 3\n", L"->\t<TModeTranslate>\n",
                         L"<-\t<TLimitClass>\n", L"   1:\t0 | Standard\n", L"->\t<TLimitClass>\n",
                         L"<-\t<TSensorGroupList>\n", L"   1:\t4 | 2\n", L"   2:\t4 | 1\n",
                         L"->\t<TSensorGroupList>\n",
                         L"<-\t<PiDerived>\n", L"   1:\t1 2 | 3 0.5\n", L"->\t<PiDerived>\n",
                         L"<-\t<TEvery>\n", L"   1:\t1 | 0  0 0 0 0 0 \n", L"->\t<TEvery>\n",
                     }));
}

using PtSeaTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, PtLimit>>;

TEST_F(ParamTablesTest, WriteTableRewritesItsListOneLinePerRow) {
  CResourceSea sea;
  sea.Create();
  // An old line that must be gone after the write.
  sea.AddListLine(L"<TLimSValue>", L"9 9 9 9 9 9 0 0 0 0");
  sea.AddListLine(L"<TOther>", L"1 2");
  PtSeaTable table(L"<TLimSValue>");
  table.insert({QClavis(2, 1, 0, -1, 7, 3), Limit(PtLimit::on, 0.5f, 1234567.0f, 2)});
  table.insert({QClavis(1, 1, 0, -1, 7, 3), Limit(PtLimit::reference, -0.0f, 0.1f, 1)});
  EXPECT_TRUE(table.WriteTable(&sea));
  // Key and record are joined by a blank, without the bar of the dump. Six digits can lose
  // precision: 1234567 is stored as 1.23457e+06, which stands for 1234570.
  EXPECT_EQ(ListLines(sea, L"<TLimSValue>"),
            (std::vector<std::wstring>{L"1 1 0 -1 7 3 2 -0 0.1 1", L"2 1 0 -1 7 3 1 0.5 1.23457e+06 2"}));
  EXPECT_EQ(ListLines(sea, L"<TOther>"), (std::vector<std::wstring>{L"1 2"}));

  // An empty table leaves the list there, empty.
  table.Purge();
  EXPECT_TRUE(table.WriteTable(&sea));
  EXPECT_TRUE(sea.IsListEntry(L"<TLimSValue>"));
  EXPECT_TRUE(ListLines(sea, L"<TLimSValue>").empty());
  // Writing sends no messages, unlike a dump.
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ParamTablesTest, WriteTableWithoutASeaOrIntoOneThatCannotTakeTheListFails) {
  PtSeaTable table(L"<TLimSValue>");
  table.insert({QClavis(1, 1, 1, 1, 1, 1), Limit(PtLimit::on, 1, 2, 2)});
  // The table was built without a sea and is given none here, so the write has no target.
  EXPECT_FALSE(table.WriteTable(nullptr));

  // A single entry of the list's name is not overwritten.
  CResourceSea sea;
  sea.Create();
  // SetLine makes a single entry under the name, not a list.
  sea.SetLine(L"<TLimSValue>", L"keep");
  EXPECT_FALSE(table.WriteTable(&sea));
  CString kept;
  sea.GetLine(L"<TLimSValue>", kept);
  EXPECT_EQ(kept, CString(L"keep"));
}

TEST_F(ParamTablesTest, PurgeKeepsTheTablesSeaAndClearLetsGoOfItForGood) {
  CResourceSea own;
  own.Create();
  PtSeaTable table(L"<TLimSValue>", &own);
  table.insert({QClavis(1, 1, 1, 1, 1, 1), Limit(PtLimit::on, 1, 2, 2)});
  table.Purge();
  EXPECT_TRUE(table.empty());
  table.insert({QClavis(2, 2, 2, 2, 2, 2), Limit(PtLimit::on, 3, 4, 2)});
  // Given no sea, the table falls back on the one it was built with. The row from before Purge
  // does not reappear.
  EXPECT_TRUE(table.WriteTable(nullptr));
  EXPECT_EQ(ListLines(own, L"<TLimSValue>"), (std::vector<std::wstring>{L"2 2 2 2 2 2 1 3 4 2"}));

  // Through the interface the manager uses.
  CQParamBaseTableInterface& asInterface = table;
  asInterface.Clear();
  EXPECT_TRUE(table.empty());
  // Removed so that the check below can show that the list was not written again.
  own.Delete(L"<TLimSValue>");
  table.insert({QClavis(3, 3, 3, 3, 3, 3), Limit(PtLimit::on, 5, 6, 2)});
  EXPECT_FALSE(table.WriteTable(nullptr));
  EXPECT_FALSE(own.HasEntry(L"<TLimSValue>"));
  // The cast picks the overload for a sea, since ReadTable also takes a CLake. The read fails, yet
  // it drops the row inserted above.
  EXPECT_FALSE(table.ReadTable(static_cast<const CResourceSea*>(nullptr)));
  EXPECT_TRUE(table.empty());

  // Clear on an empty table unbinds it too; a sea given still works.
  PtSeaTable empty(L"<TLimSValue>", &own);
  empty.Clear();
  EXPECT_FALSE(empty.WriteTable(nullptr));
  EXPECT_TRUE(empty.WriteTable(&own));
}

TEST_F(ParamTablesTest, AnExportedInstanceOfAnotherLibraryIsDumpedAndReadThroughItsInterface) {
  const int ids[] = {7, 3};
  const wchar_t* const names[] = {L"Seven", L"Three"};
  PeerFillNameTable(ids, names, 2);
  CQParamSeaTable& table = PeerNameTable();
  // As an unsigned value -1 is UINT_MAX, so the rows are not cut off. They were given as 7 and 3
  // and come out by key.
  table.Dump(static_cast<unsigned>(-1));
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"<-\t<TPeerNames>\n", L"   1:\t3 | Three\n",
                                                L"   2:\t7 | Seven\n", L"->\t<TPeerNames>\n"}));

  // Every read empties the table first.
  CLake lake;
  EXPECT_FALSE(table.ReadTable(lake));
  EXPECT_EQ(PeerNameTableSize(), 0u);
  PeerFillNameTable(ids, names, 2);
  CResourceSea sea;
  sea.Create();
  EXPECT_TRUE(table.WriteTable(&sea));
  EXPECT_EQ(ListLines(sea, L"<TPeerNames>"), (std::vector<std::wstring>{L"3 Three", L"7 Seven"}));
  // The instance outlives this test, so it is left empty.
  table.Purge();
  EXPECT_EQ(PeerNameTableSize(), 0u);
}

}  // namespace
