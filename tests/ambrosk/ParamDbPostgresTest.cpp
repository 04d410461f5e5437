// A sea table in a server database, where the columns' lengths hold: on the
// test run's PostgreSQL cluster reached as the result database.
#include <ambrosk/ambrosk.h>

#include <fannulo/ResourceSea.h>

#include <gtest/gtest.h>

#include "support/AmbroskTestSupport.h"

namespace paramdbpostgrestest {

// Opens a result database connection to the cluster by routing the SQL Server providers to
// PostgreSQL. Each length checked here is enforced by the server itself.
class ParamDbPostgres : public testsupport::AmbroskTest {
protected:
  testsupport::PostgresDb m_db;
};

TEST_F(ParamDbPostgres, ATooLongSeaRowIsLostAndTheSaveGoesOn) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  testsupport::RouteSqlServerProviders(testsupport::PostgresDb::kProgId, L"", L"");
  CWunekResultDbConnection connection;
  ASSERT_TRUE(connection.OpenSqlServerDb(L"127.0.0.1", m_db.Name().c_str(), nullptr, nullptr, false, 5, 30, 4,
                                         nullptr, nullptr));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  sea.SetLine(L"Before", L"1");
  // 260 characters exceed the 255 that ResValues is created with, so the server refuses this
  // INSERT. It stands between two short rows to show whether the save carries on.
  sea.SetLine(L"Long", std::wstring(260, L'x').c_str());
  sea.SetLine(L"After", L"2");

  CWunekParamDbServices services;
  testsupport::OutputCapture output;
  // The save reports success although a row failed; the single output line is the only sign of the
  // loss.
  ASSERT_TRUE(services.SaveResSeaAs(&sea, L"Sea Rows", &connection));
  EXPECT_EQ(output.lines.size(), 1u) << "the lost row's error";
  EXPECT_FALSE(connection.SessionOpen());

  CResourceSea loaded;
  ASSERT_TRUE(loaded.Create());
  ASSERT_TRUE(services.LoadResSeaAs(&loaded, L"Sea Rows", &connection));
  EXPECT_TRUE(loaded.HasEntry(L"Before"));
  EXPECT_TRUE(loaded.HasEntry(L"After"));
  // The refused row is missing altogether, not stored cut to 255 characters.
  EXPECT_FALSE(loaded.HasEntry(L"Long"));
  EXPECT_EQ(loaded.NrEntries(), 2u);
  EXPECT_FALSE(connection.SessionOpen());
}

}  // namespace paramdbpostgrestest
