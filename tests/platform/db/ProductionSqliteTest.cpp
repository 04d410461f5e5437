// Tier 1 of the production database: its scripts, control forms, catalogue
// probes and procedure stand-ins on SQLite through the dialect table.
#include "DbTestCommon.h"
#include "ProductionStatements.h"

namespace dbtest {

// Runs the production statements on a SQLite file built from the fixture script. Open makes the
// file, applies a variant script if one is named, and then connects the session that Run uses. The
// file is held by pointer so that a test can call Open again and start over with a new database.
class ProductionSqlite : public DbTest {
protected:
  // Returns void because the ASSERT macros need that.
  void Open(const wchar_t* variant = nullptr) {
    m_file = std::make_unique<testsupport::SqliteDb>(L"proddb-sqlite.sql");
    // The variant changes the schema over a raw connection of its own, which ends with this block.
    // The connection under test is opened afterwards and so meets the finished schema.
    if (variant) {
      CDataSource raw;
      CSession session;
      ASSERT_EQ(S_OK, m_file->OpenRaw(raw));
      ASSERT_EQ(S_OK, session.Open(raw));
      ASSERT_TRUE(testsupport::RunScript(session, testsupport::SqlScript(testsupport::DbFixturePath(variant))));
    }
    ASSERT_EQ(S_OK, m_file->Open(m_source)) << Narrow(testsupport::LastDbError().first);
    ASSERT_EQ(S_OK, m_session.Open(m_source));
    CStatementLog::Clear();
  }
  // Goes on after a failure, so one test can report several failing batches, each with its text
  // and error.
  void Run(const std::wstring& batch) {
    EXPECT_EQ(S_OK, Exec(m_session, batch)) << Narrow(batch) << ": " << Narrow(testsupport::LastDbError().first);
  }
  std::unique_ptr<testsupport::SqliteDb> m_file;
  CDataSource m_source;
  CSession m_session;
};

TEST_F(ProductionSqlite, TableScriptsMakeTheirTablesOnceAndListThem) {
  Open();
  RunTableScriptsTwice([this](const std::wstring& batch) { Run(batch); });
  // Asks SQLite's own catalogue first, so the sysobjects answers below are compared with a table
  // that is known to exist.
  EXPECT_EQ(std::vector<std::wstring>{L"1"},
            Column(m_session, L"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'ApplicationSignalId'"));
  EXPECT_EQ(std::vector<std::wstring>{L"U"},
            Column(m_session, L"SELECT xtype FROM sysobjects WHERE name = 'ApplicationSignalId'"));
  EXPECT_EQ(std::vector<std::wstring>{L"1"},
            Column(m_session, L"SELECT COUNT(*) FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[MarathonId]') AND "
                              L"OBJECTPROPERTY(id, N'IsUserTable') = 1"));
  // The seed row once; the unique index of the script holds.
  EXPECT_EQ((std::vector<std::wstring>{L"0|EOL-Test"}),
            Column(m_session, L"SELECT Id || '|' || Name FROM MarathonId"));
  // The PostgreSQL test expects this insert to be refused for its foreign key; here it has to
  // pass. The repeat then meets the unique index over all three columns.
  Run(L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) VALUES (0, 7, 3)");
  EXPECT_EQ(DB_E_ERRORSINCOMMAND,
            Exec(m_session, L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) VALUES (0, 7, 3)"));
  // Fixture tables are in the catalogue too, with ids of their own.
  EXPECT_EQ(std::vector<std::wstring>{L"1"},
            Column(m_session, L"SELECT COUNT(DISTINCT id) FROM sysobjects WHERE name IN ('MainData') AND id > 0"));
}

TEST_F(ProductionSqlite, TheSweepFindsTablesOlderThanItsLimitByTheirCreationTime) {
  Open();
  // CREATE TABLE takes its creation time from this clock, so it has to be set before each table is
  // made.
  testsupport::ScopedDbClock clock(testsupport::LocalTime(2024, 5, 13, 10, 14, 59));
  // Sends both statements as one batch, parted by a line break alone, so the batch has to be split
  // without a semicolon.
  auto create = [&](const std::wstring& name) {
    Run(L"CREATE TABLE " + name + L" ([Ident] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\nALTER TABLE [" + name +
        L"] ADD CONSTRAINT [UQ_" + name + L"] UNIQUE ([Ident]) ON [PRIMARY]");
  };
  create(L"IdentsDirectQuery20240513101459");
  clock.Set(testsupport::LocalTime(2024, 5, 13, 10, 15, 59));
  create(L"IdentsDirectQuery20240513101559");
  // Moved two days on before asking. If the creation time were worked out at the time of the
  // query, both tables would look newer than the limit and none would be found.
  clock.Set(testsupport::LocalTime(2024, 5, 15, 10, 15, 0));
  // The limit is 10:15:00: the table of 10:14:59 is older by a second, the one of 10:15:59 is not.
  // Each underscore matches one character, as many as the time stamp in the name has digits.
  EXPECT_EQ(std::vector<std::wstring>{L"IdentsDirectQuery20240513101459"},
            Column(m_session, L"SELECT [name] FROM [sysobjects] WHERE [crdate] < '2024-05-13T10:15:00' AND [name] "
                              L"LIKE 'IdentsDirectQuery______________' AND [xtype] = 'U'"));
}

TEST_F(ProductionSqlite, LengthProbesAnswerTheDeclaredLength) {
  Open();
  Run(kApplicationSignalIdScript);
  for (const std::wstring& probe : LengthProbes(L"ApplicationSignalId", L"Name"))
    EXPECT_EQ(std::vector<std::wstring>{L"80"}, Column(m_session, probe)) << Narrow(probe);
  // For a missing column the first probe still gives a row, as its ISNULL turns null into 0. The
  // other two select from the catalogue and give no row.
  const std::vector<std::wstring> missing = LengthProbes(L"ApplicationSignalId", L"Nothing");
  EXPECT_EQ(std::vector<std::wstring>{L"0"}, Column(m_session, missing[0]));
  EXPECT_TRUE(Column(m_session, missing[1]).empty());
  EXPECT_TRUE(Column(m_session, missing[2]).empty());
  // A fixture table, names in any case; an int column exists for the column probe.
  EXPECT_EQ(std::vector<std::wstring>{L"50"}, Column(m_session, LengthProbes(L"maindata", L"SERIAL")[1]));
  // An integer column answers its size of 4 bytes, so a result above 0 tells that the column
  // exists.
  EXPECT_EQ(std::vector<std::wstring>{L"4"}, Column(m_session, LengthProbes(L"MainData", L"Ordinal")[0]));
}

TEST_F(ProductionSqlite, TheRepairBatchMarksByTheGapBetweenTwoMeasurements) {
  // The expected marks are those of PkIdents 101 and 205, in that order.
  struct Case {
    int others;  // rows of other units between the two measurements
    const wchar_t* properties;
  };
  // The batch counts the two measurements as well: without others that is 2, not above 10, and the
  // marks are 1,1. With 11 others it is 13, and the second mark becomes 2.
  for (const Case c : {Case{0, L"1,1"}, Case{11, L"1,2"}}) {
    // A new database per case, as both enter the PkIdents 101 and 205.
    Open();
    // Ordinal 7 and Property 0 are values the batch doesn't write, so a row it missed would show.
    Run(L"INSERT INTO MainData (PkIdent, Serial, Type, Time, Ordinal, Property) VALUES (101, 'SN1', 3, "
        L"'2024-05-15T08:00:00', 7, 0)");
    Run(L"INSERT INTO MainData (PkIdent, Serial, Type, Time, Ordinal, Property) VALUES (205, 'SN1', 3, "
        L"'2024-05-15T09:00:00', 7, 0)");
    // These rows get PkIdents from 300 and times from 08:10 to 08:20. They lie outside 101 to 205
    // by number but between the two by time, so the case also shows that the span goes by time.
    for (int i = 0; i < c.others; ++i)
      Run(L"INSERT INTO MainData (PkIdent, Serial, Type, Time) VALUES (" + std::to_wstring(300 + i) + L", 'SN" +
          std::to_wstring(i + 2) + L"', 3, '2024-05-15T08:" + std::to_wstring(10 + i) + L":00')");
    Run(kRepairBatch);
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2"}),
              Column(m_session, L"SELECT Ordinal FROM MainData WHERE PkIdent IN (101, 205) ORDER BY PkIdent"));
    const std::vector<std::wstring> marks =
        Column(m_session, L"SELECT Property FROM MainData WHERE PkIdent IN (101, 205) ORDER BY PkIdent");
    // Fatal, because the next line indexes both marks.
    ASSERT_EQ(2u, marks.size());
    EXPECT_EQ(c.properties, marks[0] + L"," + marks[1]) << c.others;
  }
}

TEST_F(ProductionSqlite, MaximumFormsAndTheNumberedInsert) {
  Open();
  // The answers for empty tables are 0 and -1, which come from the first branch of each statement.
  EXPECT_EQ(std::vector<std::wstring>{L"0"}, Column(m_session, kTypeIdMax));
  EXPECT_EQ(std::vector<std::wstring>{L"-1"}, Column(m_session, kErrorDataHighestNr));
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (7, 'A')");
  Run(L"INSERT INTO ErrorData (FkIdent, Nr) VALUES (42, 3)");
  // A higher number under another measurement: the answer below has to stay 3, the highest of 42,
  // and not become 9.
  Run(L"INSERT INTO ErrorData (FkIdent, Nr) VALUES (43, 9)");
  EXPECT_EQ(std::vector<std::wstring>{L"7"}, Column(m_session, kTypeIdMax));
  EXPECT_EQ(std::vector<std::wstring>{L"3"}, Column(m_session, kErrorDataHighestNr));
  Run(kCrossReferenceInsert);
  Run(CrossReferenceInsert(L"6,2,3,4,5"));
  EXPECT_EQ((std::vector<std::wstring>{L"1|1", L"2|6"}),
            Column(m_session, L"SELECT PkIdent || '|' || FkMode FROM ProtocolCrossReference ORDER BY PkIdent"));
}

TEST_F(ProductionSqlite, AnOlderDatabaseGetsItsColumnOnce) {
  Open(L"proddb-older.sql");
  // Shows that the column is really missing beforehand; otherwise the upgrade below would have
  // nothing to prove.
  EXPECT_EQ(std::vector<std::wstring>{L"0"}, Column(m_session, LengthProbes(L"ModesPerMeasurement", L"FkResultId")[0]));
  // Entered before the upgrade, so its FkResultId has to come from the default given to existing
  // rows.
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (1, 2)");
  Run(kModesUpgrade);
  Run(kModesUpgrade);
  EXPECT_EQ(std::vector<std::wstring>{L"0"}, Column(m_session, L"SELECT FkResultId FROM ModesPerMeasurement"));
  EXPECT_EQ(std::vector<std::wstring>{L"1"},
            Column(m_session, L"SELECT COUNT(*) FROM pragma_table_info('ModesPerMeasurement') WHERE name = 'FkResultId'"));
  // The same guarded form on another table with the default 2. Here the row is entered afterwards,
  // so it is a new row that takes the default.
  Run(L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = 'ErrorCategoryMapping' "
      L"AND column_name = 'FkResultId' ) ALTER TABLE ErrorCategoryMapping ADD FkResultId INT NOT NULL DEFAULT 2");
  Run(L"INSERT INTO ErrorCategoryMapping (FkInternCode, FkCategoryCode) VALUES (5, 1)");
  EXPECT_EQ(std::vector<std::wstring>{L"2"}, Column(m_session, L"SELECT FkResultId FROM ErrorCategoryMapping"));
}

TEST_F(ProductionSqlite, ProceduresReachTheTestsStandIns) {
  Open();
  testsupport::ProductionProcedures procedures;
  // The collector's probe for the defect sorter finds the registered stand-in.
  EXPECT_EQ(1u, Column(m_session, L"SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[spXmlRejectSort]') "
                                  L"AND OBJECTPROPERTY(id, N'IsProcedure') = 1")
                    .size());
  // The counterpart: MainData exists, but as a table, so asking for a procedure of that name must
  // find nothing.
  EXPECT_TRUE(Column(m_session, L"SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[MainData]') AND "
                                L"OBJECTPROPERTY(id, N'IsProcedure') = 1")
                  .empty());
  Run(L"EXEC spXmlRejectSort 42");
  EXPECT_EQ(std::vector<std::int64_t>{42}, procedures.RejectSorts());

  using namespace db::ado;
  ConnectionPtr connection;
  ASSERT_EQ(S_OK, connection.CreateInstance(L"ADODB.Connection"));
  // Names the same file that m_session has open, so the rows entered through ADO can be read
  // there.
  const std::wstring text =
      std::wstring(L"Provider=") + testsupport::kSqliteProgId + L";Data Source=" + m_file->Path() + L";";
  connection->Open(text.c_str(), L"", L"", adOptionUnspecified);
  std::vector<long> idents;
  for (const wchar_t* time : {L"15.05.2024 10:15:00", L"16.05.2024 11:00:05"}) {
    CommandPtr command;
    ASSERT_EQ(S_OK, command.CreateInstance(L"ADODB.Command"));
    // The text is the bare procedure name. The command type makes it a call, whose arguments come
    // from the appended parameters.
    command->PutCommandText(L"spInsertMainData");
    command->PutCommandType(adCmdStoredProc);
    // Read side by side with the types below, so both arrays must keep the same order and length.
    // The two text values are the serial at index 0 and the time at index 8.
    const _variant_t values[] = {L"SN-1", 1L, 7L, 2L, 3L, 0L, 11L, 1L, time, 4L, 1L, 1L};
    const long types[] = {adVarWChar, adInteger, adInteger, adInteger, adInteger, adInteger,
                          adInteger,  adInteger, adVarWChar, adInteger, adInteger, adInteger};
    for (int i = 0; i < 12; ++i)
      command->GetParameters()->Append(
          command->CreateParameter(L"", types[i], adParamInput, types[i] == adVarWChar ? 100 : 4, values[i]));
    // Appended last because the procedure takes its arguments by position. The name serves to
    // fetch the result after Execute.
    command->GetParameters()->Append(command->CreateParameter(L"Ident", adInteger, adParamOutput, 4, 0L));
    command->PutActiveConnection(connection);
    command->Execute(nullptr, nullptr, adCmdStoredProc);
    idents.push_back(command->GetParameters()->GetItem(L"Ident")->GetValue().lVal);
  }
  ASSERT_EQ(2u, idents.size());
  // Checks that the idents are positive and rising, not their exact values.
  EXPECT_LT(0, idents[0]);
  EXPECT_LT(idents[0], idents[1]);
  // Joining an empty text makes the column an expression, so the stored text is compared rather
  // than a value converted by the column's declared type.
  EXPECT_EQ(std::vector<std::wstring>{L"2024-05-15T10:15:00"},
            Column(m_session, L"SELECT Time || '' FROM MainData WHERE PkIdent = " + std::to_wstring(idents[0])));
  // Without a stand-in the call is refused by name.
  db::CProcedureHooks::Register(L"spInsertMainData", nullptr);
  EXPECT_EQ(DB_E_ERRORSINCOMMAND, Exec(m_session, L"{call spInsertMainData}"));
  EXPECT_NE(std::wstring::npos, testsupport::LastDbError().first.find(L"spInsertMainData"));
}

}  // namespace dbtest
