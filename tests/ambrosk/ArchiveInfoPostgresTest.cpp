// The archive record on the test run's PostgreSQL cluster (the result
// database's tables of its template), where "Offset" is a reserved word: the
// bracketed column must reach the server quoted.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include "support/AmbroskTestSupport.h"

namespace archiveinfopostgrestest {

// Reads archive records through the service from two tables that the test fills itself on
// PostgreSQL. The providers are redirected before the connection opens, and the tables are emptied
// before the rows go in, so the answers can come from these rows alone. The same service object is
// then asked three times, which also shows that one answer does not leak into the next.
class ArchiveInfoPostgres : public testsupport::AmbroskTest {
protected:
  testsupport::PostgresDb m_db;
};

TEST_F(ArchiveInfoPostgres, ReadsTheRecordAndTheFileName) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  testsupport::RouteSqlServerProviders(testsupport::PostgresDb::kProgId, L"", L"");
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4,
                                         nullptr, nullptr));
  for (const wchar_t* sql :
       {L"DELETE FROM dbo.ArchiveData", L"DELETE FROM dbo.Files",
        L"INSERT INTO dbo.ArchiveData VALUES (5, 0, 3, 17, 2048), (5, 1, 9, 18, -1)",
        L"INSERT INTO dbo.Files VALUES (17, 'sub\\x.rdt'), (18, 'y.rdt')"}) {
    // A new capture per statement keeps the messages of one statement apart from those of the
    // next. They are reported before the assertion ends the test, since the bare result would not
    // say what the server objected to.
    testsupport::OutputCapture errors;
    const bool ran = connection.ExecuteSqlCommand(sql);
    for (const auto& line : errors.lines)
      ADD_FAILURE() << std::string(line.text.begin(), line.text.end());
    ASSERT_TRUE(ran);
    connection.EndSession();
  }
  CResultDbArchiveFileService service;
  // Ident 5 has two rows. With -1 as the last argument the row with file 17 and offset 2048 is
  // expected; the later call with 9 picks the row whose third value is 9, which leads to file 18.
  ASSERT_TRUE(service.GetArchiveInfo(&connection, 5, -1));
  EXPECT_EQ(service.ArchivId(), 17);
  EXPECT_EQ(service.StartImFile(), 2048u);
  EXPECT_EQ(service.StoreModuleId(), 0);
  EXPECT_STREQ(service.ArchivName(), L"sub\\x.rdt");
  ASSERT_TRUE(service.GetArchiveInfo(&connection, 5, 9));
  // The offset is stored as -1 and read as an unsigned 32-bit number, which gives 2^32 - 1 =
  // 4294967295.
  EXPECT_EQ(service.StartImFile(), 4294967295u);
  EXPECT_STREQ(service.ArchivName(), L"y.rdt");
  testsupport::OutputCapture output;
  // Ident 6 has no row. The failed call must also replace the archive id 18 left by the previous
  // call with -1, so that a caller cannot take the old record for the new one.
  EXPECT_FALSE(service.GetArchiveInfo(&connection, 6, -1));
  EXPECT_EQ(service.ArchivId(), -1);
  EXPECT_FALSE(connection.SessionOpen());
}

}  // namespace archiveinfopostgrestest
