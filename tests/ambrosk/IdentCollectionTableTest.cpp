// The ident scratch table: its statements as text on the recording
// connection, and its behaviour on SQLite.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include "support/AmbroskTestSupport.h"

namespace identcollectiontabletest {

using testsupport::LocalTime;
using testsupport::OutputCapture;

// COM is initialised for each test and released after it. The statement log and the driver table
// are static, so the log is emptied before a test and the provider routing is undone afterwards.
class IdentCollectionTable : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    db::CStatementLog::Clear();
  }
  void TearDown() override {
    db::CDriverTable::Reset();
    CoUninitialize();
  }
  // Call this or UseRecording before Open, since the provider is looked up when the connection
  // opens.
  void UseSqlite() {
    testsupport::RouteSqlServerProviders(testsupport::kSqliteProgId, L"", L"");
  }
  void UseRecording() { db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(m_recording.ProgId())); }
  // The same arguments serve both providers: the SQLite file stands where a server would expect
  // the database name.
  bool Open(CWunekDbConnection& connection) {
    return connection.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, 4, nullptr, nullptr);
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }

  // A fixed clock makes table names predictable: 10:15:00 on 15 May 2024 gives the suffix
  // 20240515101500.
  testsupport::ScopedAmbroskClock m_clock{LocalTime(2024, 5, 15, 10, 15, 0)};
  testsupport::SqliteDb m_db;
  testsupport::RecordingDb m_recording;
};

// Single and double quotes turn into hyphens and full stops into underscores, so "Tmp'x.y" becomes
// "Tmp-x_y". Without an argument a default prefix is used.
TEST_F(IdentCollectionTable, PrefixLosesItsQuotesAndFullStops) {
  EXPECT_EQ(std::wstring(CIdentCollectionTable(L"Tmp'x.y").Prefix()), L"Tmp-x_y");
  EXPECT_EQ(std::wstring(CIdentCollectionTable(L"a\"b").Prefix()), L"a-b");
  EXPECT_EQ(std::wstring(CIdentCollectionTable().Prefix()), L"TmpIdentCollection");
}

TEST_F(IdentCollectionTable, StatementsAsSent) {
  UseRecording();
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  {
    CIdentCollectionTable table;
    ASSERT_TRUE(table.Create(&connection));
    EXPECT_EQ(std::wstring(table.TableName()), L"TmpIdentCollection_20240515101500");
    ASSERT_TRUE(table.Create(&connection));  // a second Create empties it
    table.Close();
    EXPECT_EQ(table.DbConnection(), nullptr);
    EXPECT_FALSE(table.TableReady());
    // Creating the table and adding its constraint go out as one text, so two Create calls and a
    // Close make three statements, not four.
    const std::vector<std::wstring> expected = {
        L"CREATE TABLE TmpIdentCollection_20240515101500 ([PkIdent] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n"
        L"ALTER TABLE [TmpIdentCollection_20240515101500] ADD CONSTRAINT [UQ_TmpIdentCollection_20240515101500] "
        L"UNIQUE ([PkIdent]) ON [PRIMARY]",
        L"TRUNCATE TABLE TmpIdentCollection_20240515101500;", L"DROP TABLE TmpIdentCollection_20240515101500;"};
    EXPECT_EQ(Statements(), expected);
  }
  db::CStatementLog::Clear();
  {
    CIdentCollectionTable table;
    // Must come before Create, which builds the name. The leading # makes it a temporary table on
    // SQL Server.
    table.UseTempdb(true);
    ASSERT_TRUE(table.Create(&connection));
    EXPECT_EQ(std::wstring(table.TableName()), L"#TmpIdentCollection_20240515101500");
    ASSERT_EQ(Statements().size(), 1u);
    EXPECT_NE(Statements()[0].find(L"ADD CONSTRAINT [UQ_#TmpIdentCollection_20240515101500]"), std::wstring::npos);
  }
  db::CStatementLog::Clear();
  {
    OutputCapture output;
    // The limit lies in the length of the statement. The name appears in it three times beside 133
    // fixed characters. A prefix of 107 with the underscore and 14 digits makes a name of 122, and
    // 3 * 122 + 133 = 499 is accepted. One more character, from the prefix or from the #, gives
    // 502 and is refused before anything is sent.
    CIdentCollectionTable table(std::wstring(108, L'P').c_str());
    EXPECT_FALSE(table.Create(&connection));
    EXPECT_TRUE(Statements().empty());
    CIdentCollectionTable fits(std::wstring(107, L'P').c_str());
    EXPECT_TRUE(fits.Create(&connection));
    ASSERT_EQ(Statements().size(), 1u);
    EXPECT_EQ(Statements()[0].size(), 499u);
    db::CStatementLog::Clear();
    CIdentCollectionTable temp(std::wstring(107, L'P').c_str());
    temp.UseTempdb(true);
    EXPECT_FALSE(temp.Create(&connection));
    EXPECT_TRUE(Statements().empty());
  }
}

TEST_F(IdentCollectionTable, SweepQueryAndItsDrops) {
  UseRecording();
  m_clock.Set(LocalTime(2024, 5, 15, 10, 0, 0));
  // Any statement containing "sysobjects" is answered with these two names. The first ends in a
  // bracket to test the quoting of the drops.
  m_recording.Script().Answer(
      L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR, 128}}, {{std::wstring(L"TmpIdentCollection_2024051010150]")},
                                                                   {std::wstring(L"TmpIdentCollection_20240510101500")}}));
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  CIdentCollectionTable table;
  ASSERT_TRUE(table.Create(&connection));
  db::CStatementLog::Clear();
  EXPECT_EQ(table.DeleteOldInstances(), 2);
  // In LIKE an underscore matches any one character, so the pattern fixes the length of the name
  // and not its digits. The cutoff is the date two days back: 15 May gives 13 May. Inside brackets
  // a closing bracket is doubled, hence the three at the end of the first drop.
  const std::vector<std::wstring> expected = {
      L"SELECT (name) FROM [dbo].[sysobjects] WHERE xtype = 'U' AND name LIKE 'TmpIdentCollection_______________' "
      L"AND crdate < '2024-05-13'",
      L"DROP TABLE [TmpIdentCollection_2024051010150]]]", L"DROP TABLE [TmpIdentCollection_20240510101500]"};
  EXPECT_EQ(Statements(), expected);
}

TEST_F(IdentCollectionTable, OnSqlite) {
  UseSqlite();
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  CIdentCollectionTable first, second;
  ASSERT_TRUE(first.Create(&connection));
  OutputCapture output;
  ASSERT_TRUE(second.Create(&connection));
  // Both tables are created at the same clock time. The name ending in 00 is taken, so the first
  // attempt fails and writes a line, and the next second is tried.
  EXPECT_EQ(std::wstring(second.TableName()), L"TmpIdentCollection_20240515101501");
  EXPECT_EQ(output.lines.size(), 1u) << "one failed attempt";
  output.lines.clear();

  EXPECT_TRUE(first.ReadData());
  EXPECT_TRUE(first.DieIdents().empty());
  EXPECT_EQ(first.GetCount(), 0u);
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"INSERT INTO TmpIdentCollection_20240515101500 VALUES (7)"));
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"INSERT INTO TmpIdentCollection_20240515101500 VALUES (3)"));
  // One EndSession for each command executed above. The check that no session is open further down
  // depends on these pairs.
  connection.EndSession();
  connection.EndSession();
  EXPECT_EQ(first.GetCount(), 2u);
  EXPECT_EQ(first.Count(), 2u);
  ASSERT_TRUE(first.ReadData());
  // The idents come back as a sorted set, whatever the order of the inserts, here 7 and then 3.
  EXPECT_EQ(first.DieIdents(), (std::set<int>{3, 7}));
  EXPECT_TRUE(first.Reset());
  EXPECT_EQ(first.Count(), 0u);
  EXPECT_EQ(first.GetCount(), 0u);
  EXPECT_EQ(first.DieIdents().size(), 2u) << "Reset keeps the idents read";
  EXPECT_TRUE(output.lines.empty());

  // Dropped behind its back: Reset still answers true and writes the error.
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"DROP TABLE TmpIdentCollection_20240515101501"));
  connection.EndSession();
  EXPECT_TRUE(second.Reset());
  EXPECT_EQ(output.lines.size(), 1u);
  EXPECT_FALSE(connection.SessionOpen());

  // Copies share the table: the second Close writes the failed drop.
  CIdentCollectionTable copy(first);
  first.Close();
  output.lines.clear();
  copy.Close();
  EXPECT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(copy.DbConnection(), nullptr);
}

TEST_F(IdentCollectionTable, SweepOnSqliteDropsOnlyOldTablesOfTheFullLength) {
  UseSqlite();
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  // The clock is moved before each CREATE, so that the tables differ in age as well as in name.
  m_clock.Set(LocalTime(2024, 5, 10, 10, 15, 0));
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"CREATE TABLE TmpIdentCollection_20240510101500 (PkIdent INT)"));
  // Old enough to go, but its suffix has 13 digits instead of 14, so the pattern does not match
  // and the table stays.
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"CREATE TABLE TmpIdentCollection_2024051010150 (PkIdent INT)"));
  // Midnight of 13 May is exactly the cutoff. The comparison is a strict "less than", so this
  // table is kept.
  m_clock.Set(LocalTime(2024, 5, 13, 0, 0, 0));
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"CREATE TABLE TmpIdentCollection_20240513000000 (PkIdent INT)"));
  connection.EndSession();
  connection.EndSession();
  connection.EndSession();
  m_clock.Set(LocalTime(2024, 5, 15, 10, 0, 0));
  CIdentCollectionTable table;
  ASSERT_TRUE(table.Create(&connection));
  db::CStatementLog::Clear();
  EXPECT_EQ(table.DeleteOldInstances(), 1);
  // The query and a single drop.
  ASSERT_EQ(Statements().size(), 2u);
  EXPECT_EQ(Statements()[1], L"DROP TABLE [TmpIdentCollection_20240510101500]");
  EXPECT_FALSE(connection.SessionOpen());
}

TEST_F(IdentCollectionTable, WithoutAnOpenConnection) {
  CWunekDbConnection closed;
  CIdentCollectionTable table;
  EXPECT_FALSE(table.Create(&closed));
  EXPECT_FALSE(table.Reset());
  EXPECT_FALSE(table.ReadData());
  EXPECT_EQ(table.GetCount(), 0u);
  // The sweep answers -1 when it cannot run, which keeps that apart from 0, a sweep that dropped
  // nothing. Close on a table that was never created sends nothing either.
  EXPECT_EQ(table.DeleteOldInstances(), -1);
  table.Close();
  EXPECT_TRUE(Statements().empty());
}

}  // namespace identcollectiontabletest
