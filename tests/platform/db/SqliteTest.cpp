// Tier 1: the system's statements on SQLite through the dialect table.
#include "DbTestCommon.h"

namespace dbtest {

class SqliteConnection : public DbTest {};

TEST_F(SqliteConnection, CreatesInsertsAndSelects) {
  testsupport::SqliteDb file;
  CDataSource source;
  CSession session;
  ASSERT_EQ(S_OK, file.Open(source)) << Narrow(testsupport::LastDbError().first);
  ASSERT_EQ(S_OK, session.Open(source));
  ASSERT_EQ(S_OK, Exec(session, L"CREATE TABLE T (a INT, d NVARCHAR(80))"));
  ASSERT_EQ(S_OK, Exec(session, L"INSERT INTO T VALUES (1, N'eins')"));
  std::vector<std::vector<std::wstring>> rows;
  ASSERT_EQ(S_OK, Query(session, L"SELECT a, d FROM dbo.T", &rows));
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(L"1", rows[0][0]);
  EXPECT_EQ(L"eins", rows[0][1]);
}

}  // namespace dbtest
