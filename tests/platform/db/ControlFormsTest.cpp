// The dialect table on the production database's batches, as text: the T-SQL
// control forms, table scripts, catalogue functions and procedure calls.
#include "DbTestCommon.h"
#include "ProductionStatements.h"

namespace dbtest {

namespace {

std::vector<std::wstring> Texts(const dialect::Translation& t) {
  std::vector<std::wstring> texts;
  for (const dialect::Statement& s : t.statements)
    texts.push_back(s.text);
  return texts;
}

}  // namespace

class ProductionForms : public testing::TestWithParam<DialectCase> {};

TEST_P(ProductionForms, BecomeOneStatementOfTheEngine) {
  const DialectCase& c = GetParam();
  const dialect::Translation t = dialect::Translate(c.input, c.dialect);
  ASSERT_FALSE(t.refused) << Narrow(t.reason);
  EXPECT_TRUE(t.conditions.empty());
  EXPECT_EQ(std::vector<std::wstring>(c.expected.begin(), c.expected.end()), Texts(t));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductionForms,
    testing::Values(
        DialectCase{L"LargestIdOrZeroSqlite", Dialect::SQLite, kTypeIdMax,
                 {L"SELECT COALESCE(MAX(ID), 0) AS Max FROM TypeId"}},
        DialectCase{L"LargestIdOrZeroPostgres", Dialect::PostgreSQL, kTypeIdMax,
                 {L"SELECT COALESCE(MAX(ID), 0) AS Max FROM TypeId"}},
        DialectCase{L"HighestNrOrMinusOneSqlite", Dialect::SQLite, kErrorDataHighestNr,
                 {L"SELECT COALESCE(MAX(Nr), -1) AS Result FROM ErrorData WHERE [FkIdent] = 42"}},
        DialectCase{L"HighestNrOrMinusOnePostgres", Dialect::PostgreSQL, kErrorDataHighestNr,
                 {L"SELECT COALESCE(MAX(Nr), -1) AS Result FROM ErrorData WHERE \"fkident\" = 42"}},
        DialectCase{L"NumberedInsertSqlite", Dialect::SQLite, kCrossReferenceInsert.c_str(),
                 {L"INSERT INTO ProtocolCrossReference (PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam) "
                  L"SELECT COALESCE(MAX(PkIdent),0)+1,1,2,3,4,5 FROM ProtocolCrossReference"}},
        DialectCase{L"NumberedInsertPostgres", Dialect::PostgreSQL, kCrossReferenceInsert.c_str(),
                 {L"INSERT INTO ProtocolCrossReference (PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam) "
                  L"SELECT COALESCE(MAX(PkIdent),0)+1,1,2,3,4,5 FROM ProtocolCrossReference"}},
        DialectCase{L"NumberedInsertOfTheKeyAlone", Dialect::SQLite,
                 L"IF (SELECT COUNT(*) FROM T)=0 BEGIN INSERT INTO T (PkIdent) VALUES( 1) END ELSE BEGIN INSERT INTO "
                 L"T (PkIdent)SELECT MAX(PkIdent)+1 FROM T END",
                 {L"INSERT INTO T (PkIdent) SELECT COALESCE(MAX(PkIdent),0)+1 FROM T"}},
        DialectCase{L"TopOneInASubSelect", Dialect::SQLite,
                 L"UPDATE MainData SET ThisLast = 1 WHERE PkIdent = (SELECT TOP 1 PkIdent FROM MainData WHERE "
                 L"Serial = ? AND Type = 3 ORDER BY Time DESC)",
                 {L"UPDATE MainData SET ThisLast = 1 WHERE PkIdent = (SELECT PkIdent FROM MainData WHERE Serial = ? "
                  L"AND Type = 3 ORDER BY Time DESC LIMIT 1 )"}},
        // SQLite takes the archive data's column Offset bare; PostgreSQL reserves the word.
        DialectCase{L"BareOffsetSqlite", Dialect::SQLite,
                 L"SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ArchiveData INNER JOIN T ON Ident=FkIdent",
                 {L"SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ArchiveData INNER JOIN T ON Ident=FkIdent"}},
        DialectCase{L"BareOffsetPostgres", Dialect::PostgreSQL,
                 L"SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ArchiveData INNER JOIN T ON Ident=FkIdent",
                 {L"SELECT FkIdent,\"offset\",FkStoreModule,FkPalvorn FROM ArchiveData INNER JOIN T ON Ident=FkIdent"}},
        DialectCase{L"ColumnLengthSqlite", Dialect::SQLite, L"SELECT ISNULL( COL_LENGTH( 'MainData', 'Serial'), 0) AS Result",
                 {L"SELECT IFNULL( (SELECT IFNULL(CASE WHEN instr(type, '(') > 0 THEN CAST(substr(type, instr(type, "
                  L"'(') + 1) AS INTEGER) END, 4) FROM pragma_table_info('MainData') WHERE name = 'Serial' COLLATE "
                  L"NOCASE), 0) AS Result"}},
        DialectCase{L"ColumnLengthPostgres", Dialect::PostgreSQL,
                 L"SELECT ISNULL( COL_LENGTH( 'MainData', 'Serial'), 0) AS Result",
                 {L"SELECT ISNULL( COL_LENGTH( 'MainData', 'Serial'), 0) AS Result"}},
        DialectCase{L"SchemaColumnsPostgres", Dialect::PostgreSQL,
                 L"select character_maximum_length from information_schema.columns where table_name = 'MainData' AND "
                 L"column_name = 'Serial'",
                 {L"select character_maximum_length from information_schema.columns where table_name = "
                  L"lower('MainData') AND column_name = lower('Serial')"}},
        DialectCase{L"ProcedureProbePostgres", Dialect::PostgreSQL,
                 L"SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[spXmlRejectSort]') AND "
                 L"OBJECTPROPERTY(id, N'IsProcedure') = 1",
                 {L"SELECT * FROM sysobjects WHERE id = object_id(N'[dbo].[spXmlRejectSort]') AND "
                  L"OBJECTPROPERTY(id, N'IsProcedure') = 1"}}),
    CaseName);

TEST(ProductionDialect, TakesATableScriptWholeAndRunsItOnlyWithoutTheTable) {
  const dialect::Translation sqlite = dialect::Translate(kApplicationSignalIdScript, Dialect::SQLite);
  ASSERT_FALSE(sqlite.refused) << Narrow(sqlite.reason);
  ASSERT_EQ(1u, sqlite.conditions.size());
  ASSERT_EQ(1u, sqlite.statements.size());
  const dialect::Statement& create = sqlite.statements[0];
  EXPECT_EQ(dialect::StatementKind::CreateTable, create.kind);
  EXPECT_EQ(L"ApplicationSignalId", create.table);
  EXPECT_EQ(0, create.condition);
  EXPECT_EQ(L"CREATE TABLE[ApplicationSignalId](\r\n\t\t[Id][smallint] NOT NULL,\r\n\t\t[Name][nvarchar](80) NOT "
            L"NULL,\r\n\tCONSTRAINT[PK_ApplicationSignalId] PRIMARY KEY\r\n\t(\r\n\t\t[Id] ASC\r\n\t)\r\n\t)",
            create.text);
  const dialect::Condition& test = sqlite.conditions[0];
  EXPECT_TRUE(test.catalogue);
  EXPECT_EQ(dialect::Condition::Compare::Equal, test.compare);
  EXPECT_EQ(0, test.operand);
  EXPECT_EQ(0u, test.probe.find(L"SELECT COUNT(*) FROM sysobjects WHERE id = (SELECT id FROM sysobjects WHERE "
                                L"'[dbo].[ApplicationSignalId]' COLLATE NOCASE IN ("))
      << Narrow(test.probe);

  const dialect::Translation postgres = dialect::Translate(kApplicationSignalIdScript, Dialect::PostgreSQL);
  ASSERT_EQ(1u, postgres.statements.size());
  EXPECT_EQ(L"CREATE TABLE\"applicationsignalid\"(\r\n\t\t\"id\"SMALLINT NOT NULL,\r\n\t\t\"name\"VARCHAR(80) NOT "
            L"NULL,\r\n\tCONSTRAINT\"pk_applicationsignalid\" PRIMARY KEY\r\n\t(\r\n\t\t\"id\"\r\n\t)\r\n\t)",
            postgres.statements[0].text);
  EXPECT_EQ(L"SELECT COUNT(*) FROM sysobjects WHERE id = object_id(N'[dbo].[ApplicationSignalId]') AND "
            L"OBJECTPROPERTY(id, N'IsUserTable') = 1",
            postgres.conditions.at(0).probe);
}

TEST(ProductionDialect, MarathonScriptsKeepForeignKeysOnPostgresOnly) {
  const dialect::Translation sqlite = dialect::Translate(kMarathonScripts[3], Dialect::SQLite);
  ASSERT_FALSE(sqlite.refused) << Narrow(sqlite.reason);
  EXPECT_EQ((std::vector<std::wstring>{
                L"CREATE TABLE [MarathonDimensions]([MarathonId] [smallint] NOT NULL, [Dimension] [tinyint] NOT "
                L"NULL, [ApplicationSignalId] [smallint] NOT NULL, [XMin] [real] NOT NULL, [XMax] [real] NOT NULL, "
                L"[Step] [real] NOT NULL, [Ramp] [bit] NOT NULL)",
                L"CREATE UNIQUE INDEX [UC_MarathonDimensions] ON [MarathonDimensions] ([MarathonId] ASC, "
                L"[Dimension] ASC)"}),
            Texts(sqlite));
  const dialect::Translation postgres = dialect::Translate(kMarathonScripts[3], Dialect::PostgreSQL);
  ASSERT_FALSE(postgres.refused) << Narrow(postgres.reason);
  EXPECT_EQ((std::vector<std::wstring>{
                L"CREATE TABLE \"marathondimensions\"(\"marathonid\" SMALLINT NOT NULL, \"dimension\" SMALLINT NOT "
                L"NULL, \"applicationsignalid\" SMALLINT NOT NULL, \"xmin_\" REAL NOT NULL, \"xmax_\" REAL NOT NULL, "
                L"\"step\" REAL NOT NULL, \"ramp\" SMALLINT NOT NULL)",
                L"CREATE UNIQUE INDEX \"uc_marathondimensions\" ON \"marathondimensions\" (\"marathonid\" ASC, "
                L"\"dimension\" ASC)",
                L"ALTER TABLE \"marathondimensions\" ADD CONSTRAINT \"fk_marathondimensions_marathonid\" "
                L"FOREIGN KEY(\"marathonid\") REFERENCES \"marathonid\" (\"id\")",
                L"ALTER TABLE \"marathondimensions\" VALIDATE CONSTRAINT \"fk_marathondimensions_marathonid\"",
                L"ALTER TABLE \"marathondimensions\" ADD CONSTRAINT \"fk_marathondimensions_applicationsignalid\" "
                L"FOREIGN KEY(\"applicationsignalid\") REFERENCES \"applicationsignalid\" (\"id\")",
                L"ALTER TABLE \"marathondimensions\" VALIDATE CONSTRAINT "
                L"\"fk_marathondimensions_applicationsignalid\""}),
            Texts(postgres));
  for (const std::wstring& script : kMarathonScripts)
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
      const dialect::Translation t = dialect::Translate(script, d);
      EXPECT_FALSE(t.refused) << Narrow(t.reason);
      EXPECT_EQ(1u, t.conditions.size());
      for (const dialect::Statement& s : t.statements)
        EXPECT_EQ(0, s.condition);
    }
}

TEST(ProductionDialect, ColumnTestGuardsTheAddedColumn) {
  for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
    const dialect::Translation t = dialect::Translate(kModesUpgrade, d);
    ASSERT_FALSE(t.refused) << Narrow(t.reason);
    ASSERT_EQ(1u, t.conditions.size());
    EXPECT_EQ(std::vector<std::wstring>{L"ALTER TABLE ModesPerMeasurement ADD COLUMN FkResultId INT NOT NULL DEFAULT 0"},
              Texts(t));
    EXPECT_EQ(0, t.statements[0].condition);
    EXPECT_EQ(0, t.conditions[0].operand);
  }
  EXPECT_EQ(L"SELECT COUNT(*) FROM ( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = "
            L"lower('ModesPerMeasurement') AND column_name = lower('FkResultId') ) probe",
            dialect::Translate(kModesUpgrade, Dialect::PostgreSQL).conditions[0].probe);
  EXPECT_NE(std::wstring::npos, dialect::Translate(kModesUpgrade, Dialect::SQLite)
                                    .conditions[0]
                                    .probe.find(L"FROM pragma_table_info('ModesPerMeasurement')"));
}

TEST(ProductionDialect, InterpretsTheRepairBatchAndTheSeedInsert) {
  const dialect::Translation t = dialect::Translate(kRepairBatch, Dialect::SQLite);
  ASSERT_FALSE(t.refused) << Narrow(t.reason);
  using K = dialect::StatementKind;
  ASSERT_EQ(7u, t.statements.size());
  const K kinds[] = {K::Declare, K::SetVariable, K::Plain, K::Plain, K::Plain, K::SetVariable, K::Plain};
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(kinds[i], t.statements[i].kind) << i;
  EXPECT_EQ(L"@REPAIR", t.statements[0].variable);
  EXPECT_EQ(1, t.statements[1].value);
  EXPECT_EQ(-1, t.statements[1].condition);
  EXPECT_EQ(2, t.statements[5].value);
  EXPECT_EQ(0, t.statements[5].condition);
  EXPECT_TRUE(t.statements[3].usesVariables);
  EXPECT_FALSE(t.statements[2].usesVariables);
  ASSERT_EQ(1u, t.conditions.size());
  EXPECT_EQ(L"SELECT COUNT(PkIdent) FROM MainData WHERE Time>=(SELECT Time FROM MainData WHERE PkIdent=101) AND "
            L"Time<=(SELECT Time FROM MainData WHERE PkIdent=205)",
            t.conditions[0].probe);
  EXPECT_EQ(dialect::Condition::Compare::Greater, t.conditions[0].compare);
  EXPECT_EQ(10, t.conditions[0].operand);
  EXPECT_EQ(L"UPDATE MainData SET Property=2 WHERE [PkIdent] = 101",
            dialect::BindVariables(t.statements[3].text, {{L"@REPAIR", 2}}));
  EXPECT_EQ(L"SELECT '@repair', NULL", dialect::BindVariables(L"SELECT '@repair', @Repair", {{L"@REPAIR", std::nullopt}}));

  for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
    const dialect::Translation seed = dialect::Translate(kMarathonSeed, d);
    ASSERT_FALSE(seed.refused) << Narrow(seed.reason);
    ASSERT_EQ(1u, seed.conditions.size());
    EXPECT_EQ(L"SELECT COUNT(*) FROM MarathonId WHERE Id = 0", seed.conditions[0].probe);
    ASSERT_EQ(1u, seed.statements.size());
    EXPECT_EQ(0, seed.statements[0].condition);
    EXPECT_EQ(d == Dialect::SQLite ? L"INSERT INTO MarathonId(Id, Name) VALUES (0, 'EOL-Test') "
                                   : L"INSERT INTO MarathonId(Id, Name) VALUES (0, N'EOL-Test') ",
              seed.statements[0].text);
  }
}

TEST(ProductionDialect, ProcedureCallsReachTheConnectionAsCalls) {
  const dialect::Translation call = dialect::Translate(L"{call spInsertMainData(?,?,?,?,?,?,?,?,?,?,?,?,?)}", Dialect::SQLite);
  ASSERT_FALSE(call.refused) << Narrow(call.reason);
  ASSERT_EQ(1u, call.statements.size());
  EXPECT_EQ(dialect::StatementKind::Procedure, call.statements[0].kind);
  EXPECT_EQ(L"spInsertMainData", call.statements[0].procedure);
  EXPECT_EQ(13u, call.statements[0].parameters);
  const dialect::Translation exec = dialect::Translate(L"EXEC spXmlRejectSort 42", Dialect::PostgreSQL);
  ASSERT_FALSE(exec.refused) << Narrow(exec.reason);
  EXPECT_EQ(L"spXmlRejectSort", exec.statements.at(0).procedure);
  EXPECT_EQ(std::vector<std::int64_t>{42}, exec.statements[0].arguments);
}

TEST(ProductionDialect, RefusesWhatNoRuleCovers) {
  const wchar_t* refused[] = {
      L"PRINT 'done'",                                                                   // an unknown keyword
      L"MERGE INTO T USING S ON T.a = S.a WHEN MATCHED THEN DELETE",                     // likewise
      L"IF (SELECT COUNT(*) FROM T) = 0 BEGIN INSERT INTO T VALUES (1) INSERT INTO T VALUES (2) END",  // two
      L"IF (SELECT COUNT(*) FROM T) = 0 BEGIN INSERT INTO T VALUES (1); DELETE FROM T END",
      L"WHILE (SELECT COUNT(*) FROM T) < 5 BEGIN INSERT INTO T VALUES (1) END",
      L"IF (SELECT COUNT(ID) FROM T) = 0 BEGIN SELECT 0 as Max END ELSE BEGIN SELECT MAX(Other) AS Max FROM T END",
      L"IF (SELECT COUNT(ID) FROM T) = 1 BEGIN SELECT 0 as Max END ELSE BEGIN SELECT MAX(ID) AS Max FROM T END",
      L"IF EXISTS (SELECT * FROM T) DROP TABLE T",
      // the two inserts of a numbered insert with different values
      L"IF (SELECT COUNT(*) FROM T)=0 BEGIN INSERT INTO T (PkIdent,a) VALUES( 1,6) END ELSE BEGIN INSERT INTO T "
      L"(PkIdent,a)SELECT MAX(PkIdent)+1,7 FROM T END",
      L"UPDATE T SET a = @undeclared",
      L"DECLARE @name NVARCHAR(20)",
      L"SET NOCOUNT ON",
      L"EXEC sp_executesql N'SELECT 1'",
      L"SELECT object_id(Name) FROM T",
      L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[X]') AND OBJECTPROPERTY(id, "
      L"N'IsUserTable') = 1) BEGIN\nCREATE TABLE X (a INT)\n",  // no END
  };
  for (const wchar_t* text : refused)
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
      const dialect::Translation t = dialect::Translate(text, d);
      EXPECT_TRUE(t.refused || (d == Dialect::PostgreSQL && std::wstring(text).find(L"object_id(Name)") != std::wstring::npos))
          << Narrow(text);
      if (t.refused) {
        EXPECT_FALSE(t.reason.empty());
        EXPECT_TRUE(t.statements.empty() && t.conditions.empty());
      }
    }
  EXPECT_NE(std::wstring::npos, dialect::Translate(L"PRINT 'done'", Dialect::SQLite).reason.find(L"'PRINT'"));
  EXPECT_NE(std::wstring::npos, dialect::Translate(refused[2], Dialect::SQLite).reason.find(L"one statement"));
}

}  // namespace dbtest
