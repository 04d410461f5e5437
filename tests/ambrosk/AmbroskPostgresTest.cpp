// What SQLite cannot show, on the test run's PostgreSQL cluster: the server's
// clock through getdate(), the ident table's batch with its constraint, and
// the connection test that reaches the cluster's tempdb.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include "support/AmbroskTestSupport.h"

namespace ambroskpostgrestest {

// Runs the connection, the ident table and the collecting query against a PostgreSQL database
// through the calls meant for SQL Server. Each test first requires the database, then redirects
// the providers with Route, and only then connects or tests a connection; a connection opened
// before the redirection would look for a real SQL Server. Tests that need a fixed time pin the
// clock before they create the ident table. The later checks read back what the server kept, and
// two tests also check that no session stays open on the connection.
class AmbroskPostgres : public testsupport::AmbroskTest {
protected:
  void Route() {
    testsupport::RouteSqlServerProviders(testsupport::PostgresDb::kProgId, L"", L"");
  }
  testsupport::PostgresDb m_db;
};

TEST_F(AmbroskPostgres, OpensAndReadsTheServerClock) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  Route();
  CWunekResultDbConnection connection;
  wchar_t provider[40] = L"";
  ASSERT_TRUE(connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 7,
                                         provider, nullptr));
  // The reported name stays that of the SQL Server provider although the redirection leads to
  // PostgreSQL, so callers that look at the name see no difference.
  EXPECT_STREQ(provider, L"MSOLEDBSQL");
  CTime time;
  ASSERT_TRUE(connection.GetServerDateTime(time));
  // Server and test process read their clocks at slightly different moments, so up to five seconds
  // in either direction count as equal.
  EXPECT_LE(std::llabs(time.GetTime() - CTime::GetCurrentTime().GetTime()), 5);
  EXPECT_FALSE(connection.SessionOpen());
}

TEST_F(AmbroskPostgres, IdentTableWithItsConstraint) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  Route();
  // The table name carries the creation time: 2024-05-15 10:15:00 becomes the suffix
  // 20240515101500 that the INSERT statements below spell out. The clock therefore has to be
  // pinned before Create.
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 10, 15, 0));
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4,
                                         nullptr, nullptr));
  CIdentCollectionTable table;
  ASSERT_TRUE(table.Create(&connection));
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"INSERT INTO TmpIdentCollection_20240515101500 VALUES (5)"));
  // Capturing starts after the accepted INSERT, so the single line expected below belongs to the
  // refused duplicate.
  testsupport::OutputCapture output;
  EXPECT_FALSE(connection.ExecuteSqlCommand(L"INSERT INTO TmpIdentCollection_20240515101500 VALUES (5)"));
  EXPECT_EQ(output.lines.size(), 1u) << "the key refuses a second 5";
  // Two commands ran above, the refused one included, and one EndSession is paired with each.
  connection.EndSession();
  connection.EndSession();
  EXPECT_EQ(table.GetCount(), 1u);
  ASSERT_TRUE(table.ReadData());
  EXPECT_EQ(table.DieIdents(), (std::set<int>{5}));
  // Reset removes the rows but keeps the table usable on its connection; it is Close that lets go
  // of the connection.
  EXPECT_TRUE(table.Reset());
  EXPECT_EQ(table.GetCount(), 0u);
  table.Close();
  EXPECT_EQ(table.DbConnection(), nullptr);
}

TEST_F(AmbroskPostgres, ConnectionTestReachesTempdb) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  Route();
  CResultDbConnectionInfo info;
  // The cluster trusts its own user, whatever the password.
  info.Set(L"127.0.0.1", L"no_such_database", testsupport::FindPostgresCluster().user.c_str(), L"pw", 0, false);
  // The result and the status are the same as for an unreachable server. The text of the message
  // box is what shows that the server answered and that just the named database failed.
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnFailed);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Successfully connected to data base server, but the given data base could not be opened.");
}

// The whole query on the server: typed timestamps against the date literals,
// the joins, the bound serial with the case ignored, and the key of the
// ident table refusing the whole INSERT ... SELECT.
TEST_F(AmbroskPostgres, QueryRunsIntoTheIdentTable) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  Route();
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 12, 0, 0));
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4,
                                         nullptr, nullptr));
  // Row 2 is the odd one out: it is a day older and has neither a mode nor an additional value, so
  // the full query is expected to find 1 and 3. The doubled quote stores the serial A'17, which
  // the serial search below needs.
  for (const wchar_t* sql :
       {L"INSERT INTO dbo.MainData VALUES (1, 'A''17', '2024-05-15T10:00:00', 1, 1, 1, 2, 1, 1, 1, 5, 1)",
        L"INSERT INTO dbo.MainData VALUES (2, 'B18', '2024-05-14T10:00:00', 1, 1, 1, 2, 1, 1, 1, 5, 1)",
        L"INSERT INTO dbo.MainData VALUES (3, 'C19', '2024-05-15T11:00:00', 1, 3, 1, 2, 1, 1, 1, 2, 1)",
        L"INSERT INTO ModesPerMeasurement VALUES (1, 4, 1)", L"INSERT INTO ModesPerMeasurement VALUES (3, 4, 1)",
        L"CREATE TABLE AdditionalInfo (FkIdent INT, KeyId INT, ValueId INT)",
        L"INSERT INTO AdditionalInfo VALUES (1, 3, 7)", L"INSERT INTO AdditionalInfo VALUES (3, 3, 9)"}) {
    ASSERT_TRUE(connection.ExecuteSqlCommand(sql)) << std::wstring(sql).size();
    connection.EndSession();
  }
  CIdentCollectionTable table;
  ASSERT_TRUE(table.Create(&connection));

  CResultDbQueryInfo query;
  testsupport::FillFullQuery(query);
  query.m_sqlCondition = L"Ordinal >= 1";
  ASSERT_TRUE(query.CollectMatchingIdents(&table));
  ASSERT_TRUE(table.ReadData());
  EXPECT_EQ(table.DieIdents(), (std::set<int>{1, 3}));

  // Idents 1 and 3 must go first, because the table's key would refuse ident 1 on the next
  // collection.
  table.Reset();
  // The value a'1 has to find A'17, which shows three things at once: case is ignored, the
  // beginning of a serial is enough, and the apostrophe does not end the SQL text.
  query.m_serial = L"a'1";
  ASSERT_TRUE(query.CollectMatchingIdents(&table));
  EXPECT_EQ(table.Count(), 1u);
  ASSERT_TRUE(table.ReadData());
  EXPECT_EQ(table.DieIdents(), (std::set<int>{1}));

  // Without the serial the query matches 1 and 3 again while the table still holds 1. A count that
  // stays at 1 shows that 3 was not added either.
  query.m_serial.Empty();
  testsupport::OutputCapture output;
  EXPECT_FALSE(query.CollectMatchingIdents(&table));  // 1 is there already: nothing of the rest goes in
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_FALSE(connection.SessionOpen());
}

}  // namespace ambroskpostgrestest
