// What SQLite cannot show, on the test run's PostgreSQL cluster: the server's
// clock through getdate(), the ident table's batch with its constraint, and
// the connection test that reaches the cluster's tempdb.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include "support/AmbroskTestSupport.h"

namespace ambroskpostgrestest {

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
  EXPECT_STREQ(provider, L"MSOLEDBSQL");
  CTime time;
  ASSERT_TRUE(connection.GetServerDateTime(time));
  EXPECT_LE(std::llabs(time.GetTime() - CTime::GetCurrentTime().GetTime()), 5);
  EXPECT_FALSE(connection.SessionOpen());
}

TEST_F(AmbroskPostgres, IdentTableWithItsConstraint) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  Route();
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 10, 15, 0));
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4,
                                         nullptr, nullptr));
  CIdentCollectionTable table;
  ASSERT_TRUE(table.Create(&connection));
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"INSERT INTO TmpIdentCollection_20240515101500 VALUES (5)"));
  testsupport::OutputCapture output;
  EXPECT_FALSE(connection.ExecuteSqlCommand(L"INSERT INTO TmpIdentCollection_20240515101500 VALUES (5)"));
  EXPECT_EQ(output.lines.size(), 1u) << "the key refuses a second 5";
  connection.EndSession();
  connection.EndSession();
  EXPECT_EQ(table.GetCount(), 1u);
  ASSERT_TRUE(table.ReadData());
  EXPECT_EQ(table.DieIdents(), (std::set<int>{5}));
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
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnFailed);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Successfully connected to data base server, but the given data base could not be opened.");
}

}  // namespace ambroskpostgrestest
