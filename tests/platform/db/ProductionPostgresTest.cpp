// Tier 2 of the production database: what SQLite cannot show, on the test
// run's PostgreSQL cluster (a copy of the production template per test).
#include "DbTestCommon.h"
#include "ProductionStatements.h"

namespace dbtest {

// Runs the production database's statements on a PostgreSQL copy made from the production
// template. Open connects the session, Run sends batches that must succeed, and Violates sends
// statements that must be refused for a given reason. With a copy per test, the tests can count on
// identities that start at 1 and on tables without rows of other tests.
class ProductionPostgres : public DbTest {
protected:
  // Returns false when no copy can be made, which the macro below turns into a skip. Failures
  // after that point are recorded by the EXPECTs.
  bool Open() {
    if (!m_db.Create(L"lumetra_proddb"))
      return false;
    EXPECT_EQ(S_OK, m_db.Open(m_source)) << Narrow(testsupport::LastDbError().first);
    EXPECT_EQ(S_OK, m_session.Open(m_source));
    CStatementLog::Clear();
    return m_session.IsOpen();
  }
  // A statement the engine refuses for the SQLSTATE given (23503 foreign key, 23505 unique key).
  void Violates(const std::wstring& sql, const wchar_t* state) {
    // Failure alone would also be met by a misspelt column, so the next check looks for the
    // SQLSTATE in the error text. It has to read that text before another statement can replace
    // it.
    EXPECT_TRUE(FAILED(Exec(m_session, sql))) << Narrow(sql);
    EXPECT_NE(std::wstring::npos, testsupport::LastDbError().first.find(state)) << Narrow(testsupport::LastDbError().first);
  }
  // The message carries the batch and the engine's error, since a failure is reported at this line
  // and not at the caller's.
  void Run(const std::wstring& batch) {
    EXPECT_EQ(S_OK, Exec(m_session, batch)) << Narrow(batch) << ": " << Narrow(testsupport::LastDbError().first);
  }
  testsupport::PostgresDb m_db;
  CDataSource m_source;
  CSession m_session;
};

#define OPEN_PRODDB_OR_SKIP()                                                                        \
  if (!Open())                                                                                       \
  GTEST_SKIP() << "no PostgreSQL cluster of the test command (postgres.txt in the build folder): "   \
                  "run the program's db_postgres entry through CTest for its tier-2 tests"

TEST_F(ProductionPostgres, TableScriptsMakeTheirTablesWithForeignKeysOnce) {
  OPEN_PRODDB_OR_SKIP();
  // The second round proves the existence tests in the scripts: an unguarded CREATE TABLE would
  // fail there and be reported by Run.
  RunTableScriptsTwice([this](const std::wstring& batch) { Run(batch); });
  EXPECT_EQ(std::vector<std::wstring>{L"1"},
            Column(m_session, L"SELECT COUNT(*) FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[MarathonModeInfo]') "
                              L"AND OBJECTPROPERTY(id, N'IsUserTable') = 1"));
  // One row after two rounds shows that the seed, too, is entered once.
  EXPECT_EQ(std::vector<std::wstring>{L"EOL-Test"}, Column(m_session, L"SELECT Name FROM MarathonId"));
  // Kept in a variable because the same text is sent twice, first to be refused and then to be
  // accepted. MarathonId 0 comes from the seed row, so the signal is the one missing target.
  const std::wstring dimension = L"INSERT INTO dbo.MarathonDimensions(MarathonId, Dimension, ApplicationSignalId, "
                                 L"XMin, XMax, Step, Ramp) VALUES (0, 1, 3, 0, 100, 0.5, 1)";
  Violates(dimension, L"23503");  // no ApplicationSignalId 3
  Run(L"INSERT INTO ApplicationSignalId (Id, Name) VALUES (3, N'Speed')");
  Run(dimension);
  EXPECT_EQ(std::vector<std::wstring>{L"100"}, Column(m_session, L"SELECT XMax FROM MarathonDimensions"));
  // Marathon 0 exists, so the refusal comes from FkIdent 7, which has no row in MainData.
  Violates(L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) VALUES (0, 7, 3)", L"23503");
  for (const std::wstring& probe : LengthProbes(L"ApplicationSignalId", L"Name"))
    EXPECT_EQ(std::vector<std::wstring>{L"80"}, Column(m_session, probe)) << Narrow(probe);
}

TEST_F(ProductionPostgres, IdentitiesRefuseAnExplicitIdAndNumberThemselves) {
  OPEN_PRODDB_OR_SKIP();
  // The two refused inserts must not use up a number either, as the rows entered below are
  // expected to be 1 and 2.
  EXPECT_TRUE(FAILED(Exec(m_session, L"INSERT INTO MainData (PkIdent, Serial) VALUES (5, 'SN-1')")));
  EXPECT_TRUE(FAILED(Exec(m_session, L"INSERT INTO Palvorns (Id, Mode) VALUES (5, 'Run-up')")));
  Run(L"INSERT INTO MainData (Serial, Time) VALUES ('SN-1', '2024-05-15T10:15:00')");
  Run(L"INSERT INTO MainData (Serial, Time) VALUES ('SN-2', '2024-05-15T10:16:00')");
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"2"}), Column(m_session, L"SELECT PkIdent FROM MainData ORDER BY 1"));
}

TEST_F(ProductionPostgres, NumberedInsertRunsAsOneStatementAndKeysCollide) {
  OPEN_PRODDB_OR_SKIP();
  // The table is empty, so the first branch runs and gives PkIdent 1. The next insert finds a row
  // and takes MAX(PkIdent)+1 = 2, which gives the rows 1|1 and 2|6.
  Run(kCrossReferenceInsert);
  Run(CrossReferenceInsert(L"6,2,3,4,5"));
  EXPECT_EQ((std::vector<std::wstring>{L"1|1", L"2|6"}),
            Column(m_session, L"SELECT PkIdent || '|' || FkMode FROM ProtocolCrossReference ORDER BY PkIdent"));
  // Two writers that number alike collide on the key instead of doubling a number.
  Violates(L"INSERT INTO ProtocolCrossReference (PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam) "
           L"VALUES (2,7,7,7,7,7)",
           L"23505");
  // A measurement's defects renumbered in one statement: the key is checked at its end.
  Run(L"INSERT INTO ErrorData (FkIdent, Nr) VALUES (42, 0)");
  Run(L"INSERT INTO ErrorData (FkIdent, Nr) VALUES (42, 1)");
  // Nr 0 becomes 1 while the other row may still be 1. A key checked row by row could refuse that;
  // checked at the end of the statement, 0,1 has become 1,2 without a duplicate.
  Run(L"UPDATE ErrorData SET Nr=Nr+1 WHERE FkIdent = 42");
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"2"}), Column(m_session, L"SELECT Nr FROM ErrorData ORDER BY Nr"));
  Violates(L"INSERT INTO ErrorData (FkIdent, Nr) VALUES (42, 2)", L"23505");
  // The statement asks for FkIdent 42, the measurement used above. TypeId has no rows, so the next
  // query answers its fallback of 0.
  EXPECT_EQ(std::vector<std::wstring>{L"2"}, Column(m_session, kErrorDataHighestNr));
  EXPECT_EQ(std::vector<std::wstring>{L"0"}, Column(m_session, kTypeIdMax));
}

TEST_F(ProductionPostgres, RepairUpgradeAndProcedures) {
  OPEN_PRODDB_OR_SKIP();
  {
    // The block ends this raw connection before the upgrade runs, so nothing of the script's
    // session is left open beside m_session.
    CDataSource raw;
    CSession session;
    ASSERT_EQ(S_OK, m_db.OpenRaw(raw));
    ASSERT_EQ(S_OK, session.Open(raw));
    ASSERT_TRUE(testsupport::RunScript(session, testsupport::SqlScript(testsupport::DbFixturePath(L"proddb-older.sql"))));
  }
  // Entered while the column is still missing, so the 0 read back below can only be the default
  // that the upgrade gives to existing rows. The second upgrade has to find the column and change
  // nothing.
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (1, 2)");
  Run(kModesUpgrade);
  Run(kModesUpgrade);
  EXPECT_EQ(std::vector<std::wstring>{L"0"}, Column(m_session, L"SELECT FkResultId FROM ModesPerMeasurement"));

  testsupport::ProductionProcedures procedures;
  // The order is positional: one text, seven integers, the time, three integers and the output
  // make 13 values for the 13 markers. That puts the output at index 12.
  std::vector<CDbParameter> values{CDbParameter::Text(L"SN-1")};
  for (int v : {1, 7, 2, 3, 0, 11, 1})
    values.push_back(CDbParameter::Int(v));
  values.push_back(CDbParameter::Text(L"15.05.2024 10:15:00"));
  for (int v : {4, 1, 1})
    values.push_back(CDbParameter::Int(v));
  values.push_back(CDbParameter::Output(CDbParameter::Kind::Int32));
  std::shared_ptr<CConnection> connection;
  ConnectSettings settings;
  // A second connection to the same copy, so that m_session can read what the call entered.
  settings.database = m_db.Name();
  ASSERT_EQ(S_OK, OpenConnection(testsupport::PostgresDb::kProgId, settings, &connection));
  ASSERT_EQ(S_OK, connection->Execute(L"{call spInsertMainData(?,?,?,?,?,?,?,?,?,?,?,?,?)}", values, nullptr));
  EXPECT_EQ(1, values[12].int32);
  // The day-first text 15.05.2024 has to be stored as a time, which reads back with the year
  // first.
  EXPECT_EQ(std::vector<std::wstring>{L"2024-05-15 10:15:00"}, Column(m_session, L"SELECT Time FROM MainData"));
  Run(L"INSERT INTO MainData (Serial, Type, Time, Property) VALUES ('SN-1', 3, '2024-05-15T11:00:00', 0)");
  Run(L"EXEC spXmlRejectSort 1");
  EXPECT_EQ(std::vector<std::int64_t>{1}, procedures.RejectSorts());
  // The batch is written for PkIdents 101 and 205, but this table numbers its rows itself, so the
  // two rows here are 1 and 2 and the text has to be adapted.
  std::wstring repair = kRepairBatch;
  for (auto [from, to] : {std::pair<std::wstring, std::wstring>{L"101", L"1"}, {L"205", L"2"}})
    for (std::size_t at = repair.find(from); at != std::wstring::npos; at = repair.find(from, at + to.size()))
      repair.replace(at, from.size(), to);
  Run(repair);
  // Two measurements lie in the span, not more than 10, so the second one keeps the mark 1.
  EXPECT_EQ((std::vector<std::wstring>{L"1|1", L"2|1"}),
            Column(m_session, L"SELECT Ordinal || '|' || Property FROM MainData ORDER BY PkIdent"));
}

// Without a stand-in the call reaches the template's own procedure.
TEST_F(ProductionPostgres, TheDatabasesOwnProcedureEntersAMeasurement) {
  OPEN_PRODDB_OR_SKIP();
  std::shared_ptr<CConnection> connection;
  ConnectSettings settings;
  settings.database = m_db.Name();
  ASSERT_EQ(S_OK, OpenConnection(testsupport::PostgresDb::kProgId, settings, &connection));
  // Two rounds, because a procedure that answered a constant 1 would pass a single one. The values
  // are built anew each time, so no output of the first call is carried into the second.
  for (int expected : {1, 2}) {
    std::vector<CDbParameter> values{CDbParameter::Text(L"SN-1")};
    for (int v : {1, 7, 2, 3, 0, 11, 1})
      values.push_back(CDbParameter::Int(v));
    values.push_back(CDbParameter::Text(L"15.05.2024 10:15:00"));
    for (int v : {4, 1, 1})
      values.push_back(CDbParameter::Int(v));
    values.push_back(CDbParameter::Output(CDbParameter::Kind::Int32));
    ASSERT_EQ(S_OK, connection->Execute(L"{call spInsertMainData(?,?,?,?,?,?,?,?,?,?,?,?,?)}", values, nullptr))
        << Narrow(testsupport::LastDbError().first);
    EXPECT_EQ(expected, values[12].int32);
  }
  // Both calls give the same serial and time and still make two rows.
  EXPECT_EQ((std::vector<std::wstring>{L"2024-05-15 10:15:00", L"2024-05-15 10:15:00"}),
            Column(m_session, L"SELECT Time FROM MainData ORDER BY PkIdent"));
}

}  // namespace dbtest
