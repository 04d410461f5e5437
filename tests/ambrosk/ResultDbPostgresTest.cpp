// The result readers on the test run's PostgreSQL cluster, where the columns
// have their real types: a timestamp [Time] through the ident-table join,
// and the errors' FLOAT columns narrowed to float.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <string>

#include "support/AmbroskTestSupport.h"

namespace resultdbpostgrestest {

// Runs the result readers against a real PostgreSQL database and checks the values they deliver.
// Each test calls Open first and skips when it returns false; after that Run inserts the rows over
// m_connection and ends the session, and the reader under test uses the same connection. m_db is
// declared before m_connection, so the connection object is destroyed before the database object.
class ResultsPostgres : public testsupport::AmbroskTest {
protected:
  // Skips without a cluster; opens the connection otherwise.
  bool Open() {
    if (!m_db.Create())
      return false;
    testsupport::RouteSqlServerProviders(testsupport::PostgresDb::kProgId, L"", L"");
    // A failed open is recorded as an error here, so the test counts as failed even though the
    // false result makes it skip.
    EXPECT_TRUE(m_connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4,
                                             nullptr, nullptr));
    return m_connection.Connected();
  }
  void Run(const wchar_t* sql) {
    EXPECT_TRUE(m_connection.ExecuteSqlCommand(sql)) << testsupport::Narrow(sql);
    m_connection.EndSession();
  }
  testsupport::PostgresDb m_db;
  CWunekDbConnection m_connection;
};

TEST_F(ResultsPostgres, TheIdentTableJoinReadsATimestamp) {
  if (!Open())
    GTEST_SKIP() << "no PostgreSQL cluster of the test command";
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 10, 15, 0));
  Run(L"INSERT INTO dbo.MainData VALUES (1, 'A''17', '2024-05-15 10:00:00', 2, 3, 4, 5, 6, 1, 7, 8, 1)");
  CIdentCollectionTable idents;
  ASSERT_TRUE(idents.Create(&m_connection));
  // Ident 100 is not inserted here; the count of 2 relies on the new database already holding that
  // row in MainData.
  Run((L"INSERT INTO " + std::wstring(idents.TableName()) + L" VALUES (1), (100)").c_str());
  CResultDbMainTable table;
  ASSERT_TRUE(table.ReadData(idents));
  ASSERT_EQ(table.Count(), 2u);
  // The join has no ORDER BY, so the inserted row may be either entry.
  const CResultDbMainTableEntry* entry = table[0]->PkIdent == 1 ? table[0] : table[1];
  EXPECT_EQ(entry->PkIdent, 1);
  EXPECT_STREQ(entry->Serial, L"A'17");
  EXPECT_EQ(entry->TimeVariant.vt, VT_DATE);
  EXPECT_EQ(entry->Time, 1715760000);  // as SQLite's text form gives it
  EXPECT_EQ(entry->Property, 8);
  EXPECT_FALSE(m_connection.SessionOpen());
  idents.Close();
}

TEST_F(ResultsPostgres, ErrorValuesArriveAsFloats) {
  if (!Open())
    GTEST_SKIP() << "no PostgreSQL cluster of the test command";
  Run(L"INSERT INTO ErrorCategoryMapping VALUES (12, 5, 120, 2)");
  Run(L"INSERT INTO ErrorCodes VALUES (12, 'Too loud')");
  Run(L"INSERT INTO dbo.InstanceId VALUES (1, 'AK''4,S1')");
  Run(L"INSERT INTO dbo.UnitId VALUES (1, 'dB')");
  Run(L"INSERT INTO ErrorData VALUES (5, 0, 12, 4, 1, 1, 1, 1, 1.2, 0.1, 3000.25, 1)");
  Run(L"INSERT INTO dbo.Palvorns VALUES (9, 'M', 'AK''4,S1', 'L', 'I', 'P', NULL)");
  CResultDbIdNameService names;
  ASSERT_TRUE(names.ReadData(&m_connection, true));
  CResultDbErrorInfoService service;
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, true));
  EXPECT_EQ(service.ExtErrorCodeForError(12), 120);
  CResultDbErrorInfoService::FehlerList list;
  CResultDbErrorInfoService::FehlerReservoir lines;
  ASSERT_EQ(service.GenerateErrorList(&m_connection, 5, list, lines, names), 1);
  const CRdbFehlerBerichtEintrag& line = *list.GetHead();
  // 1.2 and 0.1 have no exact binary form, so a double 1.2 would not equal 1.2f; the comparison
  // needs the value narrowed to float. 3000.25 is exact in both.
  EXPECT_EQ(line.Value, 1.2f);
  EXPECT_EQ(line.Limit, 0.1f);
  EXPECT_EQ(line.Place, 3000.25f);
  // The stored text AK'4,S1 is split at the comma into channel and sensor. The key look-up below
  // takes the two parts separately and still finds row 9.
  EXPECT_EQ(std::wstring(line.Channel), L"AK'4");
  EXPECT_EQ(std::wstring(line.Sensor), L"S1");
  EXPECT_EQ(std::wstring(line.Unit), L"dB");
  EXPECT_EQ(std::wstring(line.Text), L"Too loud");
  EXPECT_EQ(names.GetPalvornKey(&m_connection, L"M", L"AK'4", L"L", L"I", L"P", L"S1"), 9);
  EXPECT_FALSE(m_connection.SessionOpen());
}

}  // namespace resultdbpostgrestest
