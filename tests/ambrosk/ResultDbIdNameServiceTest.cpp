// The result database's id/name service on SQLite: the twelve tables read in
// index order, the tables that may be missing and those that may not, archive
// file names, channel-key rows and the result-code conversions.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ResultsTestSupport.h"

namespace resultdbidnameservicetest {

// The position in this array is the table index of the service. Both the expected statements and
// the lookups by index depend on the order, so a table may not be moved here alone.
const wchar_t* const kTables[] = {L"TypeID",     L"BaseTypeID",  L"BenchID",     L"FactoryID",
                                  L"ModeId",     L"InstrumentId", L"InstanceId", L"LocationId",
                                  L"InstrParamId", L"ApplicationSignalId", L"StoreModules", L"UnitId"};

class IdNameService : public resultstest::ResultsSqliteTest {
protected:
  void SetUp() override {
    ResultsSqliteTest::SetUp();
    // Table i holds the ids 1 and 2, named "<table> 1" and "<table> 2".
    for (const wchar_t* table : kTables) {
      // Existing rows are removed first, which keeps the count at two per table. The table name is
      // part of the value, so a mix-up of two tables shows in the lookups.
      Run(L"DELETE FROM " + std::wstring(table));
      for (int id = 1; id <= 2; ++id)
        Run(L"INSERT INTO " + std::wstring(table) + L" VALUES (" + std::to_wstring(id) + L", '" + table + L" " +
            std::to_wstring(id) + L"')");
    }
    db::CStatementLog::Clear();
  }
};

TEST_F(IdNameService, ReadsTheTwelveTablesInIndexOrderOnce) {
  CResultDbIdNameService service;
  ASSERT_TRUE(service.ReadData(&m_connection, false));
  std::vector<std::wstring> expected;
  // The expected statements follow the array, so the comparison checks the reading order as well
  // as the set of tables.
  for (const wchar_t* table : kTables)
    expected.push_back(L"SELECT * FROM dbo." + std::wstring(table));
  EXPECT_EQ(Statements(), expected);
  EXPECT_FALSE(m_connection.SessionOpen());
  for (unsigned i = 0; i < CResultDbIdNameService::kTableCount; ++i) {
    EXPECT_EQ(std::wstring(service.GetName(i, 2)), std::wstring(kTables[i]) + L" 2");
    EXPECT_EQ(service.GetId(i, (std::wstring(kTables[i]) + L" 1").c_str()), 1);
    EXPECT_EQ(service.GetIdNameMap(i).size(), 2u);
  }
  EXPECT_EQ(std::wstring(service.GetName(CResultDbIdNameService::UnitTable, 9)), L"");
  // Valid indexes run from 0 to 11, and 12 lies just past them. It gives an empty name, the same
  // answer as an unknown id.
  EXPECT_EQ(std::wstring(service.GetName(12, 1)), L"");  // no such table

  db::CStatementLog::Clear();
  // Data that has been read is kept, so the unforced call succeeds without a statement. Forcing it
  // reads the twelve tables again.
  EXPECT_TRUE(service.ReadData(&m_connection, false));
  EXPECT_TRUE(Statements().empty());
  EXPECT_TRUE(service.ReadData(&m_connection, true));
  EXPECT_EQ(Statements().size(), 12u);
  service.Reset();
  EXPECT_FALSE(service.IsRead());
  EXPECT_TRUE(service.GetIdNameMap(0).empty());
}

TEST_F(IdNameService, ApplicationSignalsMayBeMissingLocationsMayNot) {
  // This table is optional: its map stays empty, and the tables after it in the order are still
  // read.
  Run(L"DROP TABLE ApplicationSignalId");
  CResultDbIdNameService service;
  ASSERT_TRUE(service.ReadData(&m_connection, true));
  EXPECT_TRUE(service.GetIdNameMap(CResultDbIdNameService::ApplicationSignalTable).empty());
  EXPECT_EQ(service.GetIdNameMap(CResultDbIdNameService::UnitTable).size(), 2u);

  Run(L"DROP TABLE LocationId");
  db::CStatementLog::Clear();
  EXPECT_FALSE(service.ReadData(&m_connection, true));
  EXPECT_FALSE(service.IsRead());
  // LocationId is the eighth table, so the failing statement is counted and the four tables behind
  // it are not tried.
  EXPECT_EQ(Statements().size(), 8u);  // up to the missing table
  // A failed read keeps what came before the failure. Callers therefore have to go by IsRead and
  // not by whether a map has entries.
  EXPECT_EQ(service.GetIdNameMap(CResultDbIdNameService::ModeTable).size(), 2u);  // read before it
  EXPECT_FALSE(m_connection.SessionOpen());
  db::CStatementLog::Clear();
  EXPECT_FALSE(service.ReadData(&m_connection, false));  // unread: reads again
  EXPECT_EQ(Statements().size(), 8u);
  m_connection.CloseConnection();
  EXPECT_FALSE(service.ReadData(&m_connection, true));
}

TEST_F(IdNameService, ArchiveFileNames) {
  Run(L"INSERT INTO Files VALUES (17, 'D:\\Archive\\unit17.wbd')");
  Run(L"INSERT INTO Files VALUES (18, '" + std::wstring(300, L'n') + L"')");
  db::CStatementLog::Clear();
  CResultDbIdNameService service;
  // The eight extra characters are a margin behind the size the service knows, so that writing too
  // far can be seen.
  wchar_t name[CResultDbIdNameService::kFileNameSize + 8];
  ASSERT_TRUE(service.GetFileName(17, name, &m_connection));
  EXPECT_STREQ(name, L"D:\\Archive\\unit17.wbd");
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{L"SELECT [Name] FROM dbo.Files WHERE Id = 17"}));
  wmemset(name, L'#', CResultDbIdNameService::kFileNameSize + 8);
  ASSERT_TRUE(service.GetFileName(18, name, &m_connection));
  // Of the 300 characters 259 are kept, and the terminator takes index 259. Index 260 must still
  // hold the fill character.
  EXPECT_EQ(std::wstring(name), std::wstring(259, L'n'));
  EXPECT_EQ(name[260], L'#');  // nothing written past the buffer
  EXPECT_FALSE(service.GetFileName(19, name, &m_connection));
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(IdNameService, ChannelKeyRows) {
  // The doubled quote is SQL for a single one, so the stored channel is AK'4. The three rows
  // differ in id and channel alone, so the id found tells which channel text was searched for.
  Run(L"INSERT INTO Palvorns VALUES (5, 'Run-up', 'AK''4', 'Left', 'FFT', 'Lev', NULL)");
  Run(L"INSERT INTO Palvorns VALUES (6, 'Run-up', 'AK4,', 'Left', 'FFT', 'Lev', NULL)");
  Run(L"INSERT INTO Palvorns VALUES (7, 'Run-up', 'AK4,S1', 'Left', 'FFT', 'Lev', NULL)");
  Run(L"INSERT INTO ModeId VALUES (3, 'Run-up')");
  Run(L"INSERT INTO InstanceId VALUES (3, 'AK''4')");
  Run(L"INSERT INTO LocationId VALUES (3, 'Left')");
  Run(L"INSERT INTO InstrumentId VALUES (3, 'FFT')");
  Run(L"INSERT INTO InstrParamId VALUES (3, 'Lev')");
  CResultDbIdNameService service;
  ASSERT_TRUE(service.ReadData(&m_connection, true));
  db::CStatementLog::Clear();

  EXPECT_EQ(service.GetPalvornKey(&m_connection, L"Run-up", L"AK'4", L"Left", L"FFT", L"Lev"), 5);
  const std::vector<db::StatementLogEntry> log = db::CStatementLog::Entries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, L"SELECT [Id] FROM [dbo].[Palvorns] WHERE [Mode] = ? AND [Channel] = ? AND "
                         L"[Location] = ? AND [Instrument] = ? AND [Parameter] = ?");
  // The values are bound as parameters, so the quote in the channel does not touch the statement
  // text. The log doubles it when it prints the value.
  EXPECT_EQ(log[0].parameters, (std::vector<std::wstring>{L"text 'Run-up'", L"text 'AK''4'", L"text 'Left'",
                                                           L"text 'FFT'", L"text 'Lev'"}));
  db::CStatementLog::Clear();
  // An empty sensor is not the same as an omitted one: the comma is still added, and "AK4," finds
  // row 6. With the sensor left out the channel is searched as it stands.
  EXPECT_EQ(service.GetPalvornKey(&m_connection, L"Run-up", L"AK4", L"Left", L"FFT", L"Lev", L""), 6);
  ASSERT_EQ(db::CStatementLog::Entries().size(), 1u);
  EXPECT_EQ(db::CStatementLog::Entries()[0].parameters[1], L"text 'AK4,'");
  EXPECT_EQ(service.GetPalvornKey(&m_connection, L"Run-up", L"AK4", L"Left", L"FFT", L"Lev", L"S1"), 7);
  // This overload turns the ids into names first. Id 3 stands for the names of row 5 in the five
  // tables, so both forms find the same row.
  EXPECT_EQ(service.GetPalvornKey(&m_connection, 3, 3, 3, 3, 3), 5);
  EXPECT_EQ(service.GetPalvornKey(&m_connection, 3, 99, 3, 3, 3), -1);  // an unknown instance names nothing
  EXPECT_EQ(service.GetPalvornKey(&m_connection, L"Run-up", L"AK4", L"Right", L"FFT", L"Lev"), -1);

  // The joined channel holds 99 characters.
  db::CStatementLog::Clear();
  // The 98 characters and the comma fill the 99 places, so nothing of the sensor remains. The
  // returned id is ignored, since the bound text is what matters here.
  service.GetPalvornKey(&m_connection, L"M", std::wstring(98, L'c').c_str(), L"L", L"I", L"P", L"sensor");
  EXPECT_EQ(db::CStatementLog::Entries()[0].parameters[1], L"text '" + std::wstring(98, L'c') + L",'");
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST(ResultIdConversion, BetweenTheDatabaseAndTheSystem) {
  // The database's 0 corresponds to -1 in the system, and the results 1 and 2 trade places with 1
  // and 0. The second table holds the same pairs in the other direction.
  const std::vector<std::pair<int, int>> database = {{0, -1}, {1, 1}, {2, 0}, {3, 2}, {4, 3}};
  for (const auto& [db, system] : database)
    EXPECT_EQ(CResultDbIdNameService::ResultIdRDb2Wunek(db), system) << db;
  const std::vector<std::pair<int, int>> system = {{0, 2}, {1, 1}, {2, 3}, {3, 4}, {-1, 0}};
  for (const auto& [code, db] : system)
    EXPECT_EQ(CResultDbIdNameService::ResultIdWunek2RDb(code), db) << code;
  // Codes outside the table, such as 7, must also survive the way to the database and back. The
  // two limits of int are included because shifting a code by one could overflow there.
  for (int code : {-1, 0, 1, 2, 3, 7, INT_MAX, INT_MIN})
    EXPECT_EQ(CResultDbIdNameService::ResultIdRDb2Wunek(CResultDbIdNameService::ResultIdWunek2RDb(code)), code);
}

}  // namespace resultdbidnameservicetest
