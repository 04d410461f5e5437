// Id/name tables: the statements and caches on the recording connection, the
// stored form, preset ids, rollbacks, pattern conditions and the length probe
// on SQLite, and the overflow of an over-long name on PostgreSQL.
#include <wessamir/wessamir.h>

#include <dovrane/IdNameDoubleMap.h>
#include <fannulo/SeaBase.h>
#include <framework/Resources.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace idstringtabletest {

using wessamirtest::AccessorFailure;
using wessamirtest::W;

// Common state of the id/name table tests. The settings start without a connection string; a
// derived fixture supplies one through Point before a table is built on them.
class IdStringFixture : public wessamirtest::SeasAndOutput {
protected:
  void SetUp() override {
    SeasAndOutput::SetUp();
    // The log is static and outlives a test, so statements of an earlier test would otherwise be
    // counted by Logged.
    db::CStatementLog::Clear();
    language = AfxGetResourceLanguage();
    // The truncation test compares an English message word for word, so the result must not depend
    // on the language of the machine. TearDown puts back the language saved just before.
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  }
  void TearDown() override {
    AfxSetResourceLanguage(language);
    SeasAndOutput::TearDown();
    // Drops the COM error object of this thread, so that a provider error provoked here cannot be
    // picked up by a later test.
    SetErrorInfo(0, nullptr);
  }
  void Point(const std::wstring& provider, const std::wstring& database) {
    settings.ConnectionString(wessamirtest::TestConnectionString(provider, database));
  }
  // Counts the statements since the last Clear. Zero after a look-up therefore means that the
  // cache answered it.
  std::size_t Logged() const { return db::CStatementLog::Texts().size(); }
  LANGID language = 0;
  CDatabaseConnectionData settings;
};

class IdStringTableRecording : public IdStringFixture {
protected:
  void SetUp() override {
    IdStringFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
  }
  testsupport::RecordingDb recording;
};

TEST_F(IdStringTableRecording, ANameIsBoundAndAWarmCacheAsksNothing) {
  // The script matches on a fragment of the statement text, so this one answer serves each look-up
  // of an ID in TypeId.
  recording.Script().Answer(L"SELECT [ID] FROM [TypeId]", db::MakeResult({{L"ID", DBTYPE_I4}}, {{L"5"}}));
  CIdNameTable table(settings, L"TypeId");
  int id = -1;
  EXPECT_TRUE(table.GetID(L"O'Brien; DROP TABLE x", id, false));
  EXPECT_EQ(id, 5);
  const auto entries = db::CStatementLog::Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, L"SELECT [ID] FROM [TypeId] WHERE [Name] = ?");
  ASSERT_EQ(entries[0].parameters.size(), 1u);
  // The apostrophe is bound as U+2019, the form in which names are stored. The literal is split
  // because B is a hexadecimal digit: written in one piece, the escape would read \x2019B.
  EXPECT_NE(entries[0].parameters[0].find(L"O\x2019" L"Brien; DROP TABLE x"), std::wstring::npos)
      << entries[0].parameters[0];

  db::CStatementLog::Clear();
  CIdNameTable other(settings, L"TypeId");  // shares the cache
  for (int i = 0; i < 100000; ++i) {
    // Resetting the id in each round makes the final 5 a value written by the last look-up, not
    // one left over from the first.
    id = -1;
    other.GetID(L"O'Brien; DROP TABLE x", id, true);
  }
  EXPECT_EQ(id, 5);
  EXPECT_EQ(Logged(), 0u);

  // A changed setting empties it.
  settings.Touch();
  // Exactly one statement: the look-up goes to the database again and finds 5 there, so the add
  // flag leads to no insert.
  other.GetID(L"O'Brien; DROP TABLE x", id, true);
  EXPECT_EQ(Logged(), 1u);
}

// Both accessors look up the same text in the same table and differ only in the column. If the
// cache ignored the column, the second look-up would return 1 and only one statement would be
// logged.
TEST_F(IdStringTableRecording, TheLongNameAccessorKeepsItsOwnCache) {
  recording.Script().Answer(L"WHERE [Name]", db::MakeResult({{L"ID", DBTYPE_I4}}, {{L"1"}}));
  recording.Script().Answer(L"WHERE [LongName]", db::MakeResult({{L"ID", DBTYPE_I4}}, {{L"2"}}));
  CIdNameTable names(settings, L"TypeId");
  CIdStringTable longNames(settings, L"TypeId", L"LongName", false);
  int a = -1, b = -1;
  names.GetID(L"G1", a, false);
  longNames.GetID(L"G1", b, false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Logged(), 2u);
}

// The last constructor argument decides whether a table signals. The flag follows the cache miss
// and not an insert: the database already knows the name under id 3 and no row is added, yet the
// flag is raised.
TEST_F(IdStringTableRecording, OnlyASignallingTableRaisesTheNewIdFlagOnAMiss) {
  recording.Script().Answer(L"SELECT [ID]", db::MakeResult({{L"ID", DBTYPE_I4}}, {{L"3"}}));
  CIdTextTable modes(settings, L"ModeId", true);
  CIdTextTable units(settings, L"UnitId", false);
  int id = -1;
  CIdStringTable::g_newIdCreated = false;
  units.GetID(L"Nm", id, false);
  EXPECT_FALSE(CIdStringTable::g_newIdCreated);
  modes.GetID(L"Drive", id, false);
  EXPECT_TRUE(CIdStringTable::g_newIdCreated);
  CIdStringTable::g_newIdCreated = false;
  modes.GetID(L"Drive", id, false);  // a hit
  EXPECT_FALSE(CIdStringTable::g_newIdCreated);
  // The flag is static and stays behind after the test; it is left at true here, whatever the last
  // look-up made of it.
  CIdStringTable::g_newIdCreated = true;
}

// The two look-ups treat their output differently on a miss. GetID overwrites the 17 with -1,
// while GetName leaves the caller's string as it was.
TEST_F(IdStringTableRecording, WithoutAddingAMissingNameIsMinusOne) {
  recording.Script().Answer(L"SELECT [ID]", db::MakeResult({{L"ID", DBTYPE_I4}}, {}));
  recording.Script().Answer(L"SELECT [Name]", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {}));
  CIdNameTable table(settings, L"BenchId");
  int id = 17;
  EXPECT_FALSE(table.GetID(L"P1", id, false));
  EXPECT_EQ(id, -1);
  CString name = L"kept";
  EXPECT_FALSE(table.GetName(4, name));
  EXPECT_EQ(W(name), L"kept");
}

TEST(IdStringTablePatterns, AlternativesBecomeBoundLikeConditions) {
  CDatabaseColumnString column(L"Name");
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    std::vector<std::wstring> values;
  };
  // Alternatives are separated by a plus with spaces around it, so "x+y" stays one value. Each is
  // trimmed, its * becomes %, and % is put on both sides: "A*" gives "A%" and then "%A%%". An
  // empty last alternative is dropped, but an empty first one stays as "%%", which matches any
  // non-null name. An empty pattern gives a condition that is true for each row. Quotes and
  // comment marks travel as bound data and never reach the SQL text.
  const Case cases[] = {
      {L"A* + B", L"([Name] LIKE ? OR [Name] LIKE ?)", {L"%A%%", L"%B%"}},
      {L"12*", L"([Name] LIKE ?)", {L"%12%%"}},
      {L"", L"(1=1)", {}},
      {L"A + ", L"([Name] LIKE ?)", {L"%A%"}},
      {L" + B", L"([Name] LIKE ? OR [Name] LIKE ?)", {L"%%", L"%B%"}},
      {L"  x  +  y ", L"([Name] LIKE ? OR [Name] LIKE ?)", {L"%x%", L"%y%"}},
      {L"x+y", L"([Name] LIKE ?)", {L"%x+y%"}},
      {L"a' OR 1=1 --", L"([Name] LIKE ?)", {L"%a' OR 1=1 --%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern)));
    const CSqlCondition condition = CIdStringTable::CreateHestrowWhereString(column, c.pattern);
    EXPECT_EQ(W(condition.text), c.text);
    std::vector<std::wstring> values;
    for (const CString& v : condition.values)
      values.push_back(W(v));
    EXPECT_EQ(values, c.values);
  }

  // 241 alternatives give exactly 4,095 characters; 242 do not fit.
  std::wstring fits = L"x";
  for (int i = 1; i < 241; ++i)
    fits += L" + x";
  const std::wstring over = fits + L" + x";
  // Each condition "[Name] LIKE ?" has 13 characters, each " OR " has 4 and the parentheses add 2:
  // 241 * 13 + 240 * 4 + 2 = 4095. One more alternative adds 17 characters and passes the limit.
  EXPECT_EQ(CIdStringTable::CreateHestrowWhereString(column, fits.c_str()).text.GetLength(), 4095);
  const std::wstring refused =
      AccessorFailure([&] { CIdStringTable::CreateHestrowWhereString(column, over.c_str()); });
  // Searching backwards from position 0 can only match at the start, so this checks the prefix of
  // the message.
  EXPECT_EQ(refused.rfind(L"SQL statement longer than 4095 characters not executed:", 0), 0u) << refused;
}

TEST_F(IdStringTableRecording, TheSubQueryOfAPatternCarriesItsValues) {
  CIdNameTable table(settings, L"AdditionalValues");
  const CSqlCondition query = table.SelectIDsForPattern(L"A* + B");
  EXPECT_EQ(W(query.text), L"SELECT ID FROM AdditionalValues WHERE ([Name] LIKE ? OR [Name] LIKE ?)");
  // The values stand in the order of the question marks, so a caller that embeds the text in a
  // larger statement must insert them at the matching position.
  ASSERT_EQ(query.values.size(), 2u);
  EXPECT_EQ(W(query.values[1]), L"%B%");
}

TEST_F(IdStringTableRecording, TruncationAtTheDeclaredLength) {
  recording.Script().Answer(L"syscolumns", db::MakeResult({{L"prec", DBTYPE_I4}}, {{L"80"}}));
  CIdNameTable table(settings, L"AdditionalValues");
  EXPECT_EQ(table.GetMaxStringLength(), 80);
  const auto entries = db::CStatementLog::Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text,
            L"SELECT prec FROM syscolumns WHERE name = ? AND id = (SELECT id FROM sysobjects WHERE name = ?)");
  EXPECT_EQ(entries[0].parameters.size(), 2u);

  // Exactly 80 characters is still allowed: the text stays unchanged and no message appears.
  CString text(L'a', 80);
  table.TruncateIfTooLong(text);
  EXPECT_EQ(text.GetLength(), 80);
  EXPECT_TRUE(messages.empty());
  // The %1 at the end takes the text to 82 characters. It must appear literally in the message,
  // which shows that the text is not taken for a placeholder when the message is put together.
  const CString longer = CString(L'a', 80) + L"%1";
  text = longer;
  table.TruncateIfTooLong(text);
  EXPECT_EQ(W(text), W(CString(L'a', 80)));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].category, PrWin::Detail);
  EXPECT_EQ(messages[0].style, PrWin::Notice);
  EXPECT_EQ(messages[0].text, L"Column 'Name' in database table 'AdditionalValues' allows maximal length of 80 "
                              L"characters. The string \"" + W(longer) + L"\" has been truncated and has become \"" +
                                  W(text) + L"\".\n");
  EXPECT_EQ(Logged(), 1u);  // the length is cached
}

TEST_F(IdStringTableRecording, AColumnTheCatalogueLacksOrAFailedProbeCutsNothing) {
  recording.Script().Answer(L"syscolumns", db::MakeResult({{L"prec", DBTYPE_I4}}, {}));
  CIdNameTable missing(settings, L"AdditionalKeys");
  CString text(L'a', 300);
  missing.TruncateIfTooLong(text);
  EXPECT_EQ(text.GetLength(), 300);
  EXPECT_EQ(missing.GetMaxStringLength(), -1);
  EXPECT_EQ(Logged(), 1u);  // -1 is kept

  // A second recording connection with its own script, so that the failure does not touch the
  // answer given to the first table.
  testsupport::RecordingDb failing;
  CDatabaseConnectionData other;
  other.ConnectionString((L"Provider=" + failing.ProgId() + L";Data Source=ProdDb;").c_str());
  failing.Script().Fail(L"syscolumns", L"42000", L"no catalogue");
  CIdNameTable broken(other, L"AdditionalKeys");
  broken.TruncateIfTooLong(text);
  EXPECT_EQ(text.GetLength(), 300);
  // A failed probe gives 0, unlike the -1 of a column that was not found. The 0 is not cached: the
  // truncation and this call each send a statement, which takes the count from 1 to 3.
  EXPECT_EQ(broken.GetMaxStringLength(), 0);
  EXPECT_EQ(Logged(), 3u);  // asked again
  EXPECT_TRUE(messages.empty());
}

class IdStringTableSqlite : public IdStringFixture {
protected:
  void SetUp() override {
    IdStringFixture::SetUp();
    Point(testsupport::kSqliteProgId, m_file.Path());
    CDatabaseAccessor accessor(settings);
    // SQLite does not enforce the declared length of 80; the length probe reads it from the
    // declaration.
    accessor.ExecuteSqlCommand(L"CREATE TABLE TypeId (ID INTEGER PRIMARY KEY, Name NVARCHAR(80))");
  }
  void TearDown() override {
    IdStringFixture::TearDown();
    db::CDriverTable::Reset();
  }
  testsupport::SqliteDb m_file;
};

TEST_F(IdStringTableSqlite, StoredFormPresetIdsAndWholeTableReads) {
  CIdNameTable table(settings, L"TypeId");
  int id = -1;
  ASSERT_TRUE(table.GetID(L"O'Brien", id, true));
  EXPECT_GT(id, 0);
  CString name;
  // GetName returns the plain apostrophe although the row holds U+2019, so the conversion works in
  // both directions for callers of this method.
  EXPECT_TRUE(table.GetName(id, name));
  EXPECT_EQ(W(name), L"O'Brien");

  // The id is both input and output. A free positive value is used for the new row; a value
  // already taken, as in the next look-up, is replaced by a fresh one.
  int preset = 17;
  ASSERT_TRUE(table.GetID(L"Seventeen", preset, true));
  EXPECT_EQ(preset, 17);
  int taken = 17;
  ASSERT_TRUE(table.GetID(L"Another", taken, true));
  EXPECT_NE(taken, 17);
  EXPECT_GT(taken, 0);
  EXPECT_EQ(table.GetMaxId(), std::max(17, taken));

  table.AddNewRow(L"*");
  CIdNameDoubleMap map;
  table.GetIdNameMap(map);
  EXPECT_EQ(map.size(), 3u);
  // The map is filled with the stored form, so it has to be searched with U+2019. The name "*" is
  // not among its three entries and gives -1.
  EXPECT_EQ(map.get_id(L"O\x2019" L"Brien"), id);
  EXPECT_EQ(map.get_id(L"*"), -1);

  CIdNamePairList pairs{CIdNamePair(99, L"kept", CMember::Type())};
  table.GetIdNamePairs(pairs, CMember::Type(), true, L"");
  ASSERT_EQ(pairs.size(), 5u);  // appended: kept, the wildcard, three rows
  EXPECT_EQ(pairs.front().ID(), 99);
  EXPECT_TRUE(std::next(pairs.begin())->IsWildcard());
  bool stored = false;
  for (const CIdNamePair& p : pairs)
    stored |= p.Name() == L"O\x2019" L"Brien";
  EXPECT_TRUE(stored);

  // A pattern condition with its bound values.
  CIdNamePairList matched;
  CDatabaseColumnString column(L"Name");
  table.GetIdNamePairs(matched, CMember::Type(), false, CIdStringTable::CreateHestrowWhereString(column, L"Sev* + other"));
  // The values are "%Sev%%" and "%other%"; the second matches inside "Another".
  ASSERT_EQ(matched.size(), 2u);  // "Seventeen" and "Another"
  CIdNamePairList all;
  table.GetIdNamePairs(all, CMember::Type(), false, CIdStringTable::CreateHestrowWhereString(column, L""));
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(IdStringTableSqlite, ARolledBackInsertIsAskedForAgain) {
  CIdNameTable table(settings, L"TypeId");
  int id = -1;
  {
    // Nothing commits the transaction, so leaving the block rolls the insert back. The cached id
    // must go with it: a stale entry would make the look-up below succeed without any statement.
    CSqlTransaction transaction(&table);
    ASSERT_TRUE(table.GetID(L"Gone", id, true));
  }
  db::CStatementLog::Clear();
  id = -1;
  EXPECT_FALSE(table.GetID(L"Gone", id, false));
  EXPECT_EQ(id, -1);
  EXPECT_EQ(Logged(), 1u);
}

TEST_F(IdStringTableSqlite, TruncationAtEightyCharacters) {
  CIdNameTable table(settings, L"TypeId");
  EXPECT_EQ(table.GetMaxStringLength(), 80);
  CString text(L'x', 81);
  table.TruncateIfTooLong(text);
  EXPECT_EQ(text.GetLength(), 80);
  EXPECT_EQ(messages.size(), 1u);
  // A table that does not exist gives the same -1 as a column that does not exist.
  CIdNameTable none(settings, L"NoSuchTable");
  EXPECT_EQ(none.GetMaxStringLength(), -1);
}

TEST(IdStringTablePostgres, AnOverLongNameRaisesTheOverflow) {
  testsupport::PostgresDb database;
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
  CSeaBase::Cleanup();
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  {
    // The inner block destroys the settings, accessor and table before CSeaBase::Cleanup runs.
    CDatabaseConnectionData settings;
    settings.ConnectionString(wessamirtest::TestConnectionString(testsupport::PostgresDb::kProgId, database.Name()));
    try {
    CDatabaseAccessor accessor(settings);
    // PostgreSQL enforces the length of a VARCHAR, so ten characters fit and the eleventh makes
    // the insert fail.
    accessor.ExecuteSqlCommand(L"CREATE TABLE shortnames (ID INT GENERATED BY DEFAULT AS IDENTITY, Name VARCHAR(10))");
    CIdNameTable table(settings, L"shortnames");
    int id = -1;
    try {
      EXPECT_TRUE(table.GetID(L"0123456789", id, true));
    } catch (const CDatabaseAccessorException& e) {
      FAIL() << testing::PrintToString(W(e.ErrorMessage()));
    }
    EXPECT_GT(id, 0);
    bool overflow = false;
    try {
      int longer = -1;
      table.GetID(L"01234567890", longer, true);
    } catch (const CDatabaseAccessorOverflowException&) {
      overflow = true;
    }
    EXPECT_TRUE(overflow);
    } catch (const CDatabaseAccessorException& e) {
      FAIL() << testing::PrintToString(W(e.ErrorMessage()));
    }
  }
  CSeaBase::Cleanup();
  db::CDriverTable::Reset();
}

}  // namespace idstringtabletest
