// The dialect table on the system's own statements, as text.
#include "DbTestCommon.h"

namespace dbtest {

class DialectRules : public testing::TestWithParam<DialectCase> {};

TEST_P(DialectRules, TranslateTheSystemsStatements) {
  const DialectCase& c = GetParam();
  const dialect::Translation t = dialect::Translate(c.input, c.dialect);
  ASSERT_FALSE(t.refused) << Narrow(t.reason);
  std::vector<std::wstring> texts;
  for (const dialect::Statement& s : t.statements)
    texts.push_back(s.text);
  std::vector<std::wstring> expected(c.expected.begin(), c.expected.end());
  EXPECT_EQ(expected, texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialectRules,
    testing::Values(
        DialectCase{L"IdentTableBatchSqlite", Dialect::SQLite,
                    L"CREATE TABLE T_1 ([PkIdent] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n"
                    L"ALTER TABLE [T_1] ADD CONSTRAINT [UQ_T_1] UNIQUE ([PkIdent]) ON [PRIMARY]",
                    {L"CREATE TABLE T_1 ([PkIdent] [int] PRIMARY KEY NOT NULL)",
                     L"CREATE UNIQUE INDEX [UQ_T_1] ON [T_1] ([PkIdent])"}},
        DialectCase{L"IdentTableBatchPostgres", Dialect::PostgreSQL,
                    L"CREATE TABLE T_1 ([PkIdent] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n"
                    L"ALTER TABLE [T_1] ADD CONSTRAINT [UQ_T_1] UNIQUE ([PkIdent]) ON [PRIMARY]",
                    {L"CREATE TABLE T_1 (\"pkident\" INTEGER PRIMARY KEY NOT NULL)",
                     L"ALTER TABLE \"t_1\" ADD CONSTRAINT \"uq_t_1\" UNIQUE (\"pkident\")"}},
        DialectCase{L"TruncateTable", Dialect::SQLite, L"TRUNCATE TABLE T_1;", {L"DELETE FROM T_1;"}},
        DialectCase{L"GetDateSqlite", Dialect::SQLite, L"SELECT GetDate();",
                    {L"SELECT datetime('now','localtime');"}},
        DialectCase{L"GetDatePostgres", Dialect::PostgreSQL, L"SELECT GetDate();", {L"SELECT LOCALTIMESTAMP(0);"}},
        DialectCase{L"TopInDerivedTable", Dialect::SQLite,
                    L"INSERT INTO T ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT TOP 10 [PkIdent],[Time] "
                    L"FROM dbo.MainData WHERE [Time] >= '1970-01-01T00:00:00' AND [Time] <= '2024-05-15T23:59:59' "
                    L"ORDER BY Time DESC ) sq",
                    {L"INSERT INTO T ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT [PkIdent],[Time] FROM "
                     L"MainData WHERE [Time] >= '1970-01-01T00:00:00' AND [Time] <= '2024-05-15T23:59:59' ORDER "
                     L"BY Time DESC LIMIT 10 ) sq"}},
        DialectCase{L"TopAtTheEnd", Dialect::SQLite, L"SELECT TOP 1 [PkIdent] FROM [dbo].[MainData];",
                    {L"SELECT [PkIdent] FROM [MainData] LIMIT 1;"}},
        DialectCase{L"SchemaInLiteralStays", Dialect::SQLite, L"SELECT 'dbo.x', \"dbo\" FROM dbo.T",
                    {L"SELECT 'dbo.x', \"dbo\" FROM T"}},
        DialectCase{L"NationalLiteralAndIsNull", Dialect::SQLite, L"SELECT ISNULL(Name, N'it''s') FROM T",
                    {L"SELECT IFNULL(Name, 'it''s') FROM T"}},
        DialectCase{L"PostgresNamesTypesAndLike", Dialect::PostgreSQL,
                    L"SELECT [Offset], [Name] FROM [dbo].[ArchiveData] WHERE [Name] LIKE ? AND x NVARCHAR(5)",
                    {L"SELECT \"offset\", \"name\" FROM \"archivedata\" WHERE \"name\" ILIKE ? AND x VARCHAR(5)"}},
        DialectCase{L"SweepQuery", Dialect::SQLite,
                    L"SELECT (name) FROM [dbo].[sysobjects] WHERE xtype = 'U' AND name LIKE 'P_______________' AND "
                    L"crdate < '2024-05-13'",
                    {L"SELECT (name) FROM [sysobjects] WHERE xtype = 'U' AND name LIKE 'P_______________' AND "
                     L"crdate < '2024-05-13'"}},
        DialectCase{L"LineFeedInsideLiteralDoesNotSplit", Dialect::SQLite, L"INSERT INTO T VALUES ('a\nb')\nSELECT 1",
                    {L"INSERT INTO T VALUES ('a\nb')", L"SELECT 1"}},
        DialectCase{L"NoDialectPassesUnchanged", Dialect::None, L"SELECT TOP 1 * FROM #T\nGO",
                    {L"SELECT TOP 1 * FROM #T\nGO"}}),
    CaseName);

TEST(DialectTable, RefusesTemporaryTablesByName) {
  for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL}) {
    const dialect::Translation t = dialect::Translate(L"SELECT * FROM #T", d);
    EXPECT_TRUE(t.refused);
    EXPECT_NE(std::wstring::npos, t.reason.find(L"#T"));
    EXPECT_TRUE(t.statements.empty());
  }
  // A "#" inside a literal is text.
  EXPECT_FALSE(dialect::Translate(L"SELECT '#T'", Dialect::SQLite).refused);
}

TEST(DialectTable, SortsTransactionsAndCatalogueStatements) {
  const dialect::Translation t =
      dialect::Translate(L"BEGIN TRAN\nCREATE TABLE [dbo].[X] (a INT)\nDROP TABLE X\nROLLBACK TRAN\nCOMMIT TRANSACTION",
                         Dialect::SQLite);
  ASSERT_EQ(5u, t.statements.size());
  EXPECT_EQ(dialect::StatementKind::BeginTran, t.statements[0].kind);
  EXPECT_EQ(dialect::StatementKind::CreateTable, t.statements[1].kind);
  EXPECT_EQ(L"X", t.statements[1].table);
  EXPECT_EQ(dialect::StatementKind::DropTable, t.statements[2].kind);
  EXPECT_EQ(dialect::StatementKind::RollbackTran, t.statements[3].kind);
  EXPECT_EQ(dialect::StatementKind::CommitTran, t.statements[4].kind);
}

TEST(DialectTable, CountsParametersOutsideLiterals) {
  const dialect::Translation t = dialect::Translate(L"SELECT '?' FROM T WHERE a = ?\nSELECT ? , ?", Dialect::SQLite);
  ASSERT_EQ(2u, t.statements.size());
  EXPECT_EQ(1u, t.statements[0].parameters);
  EXPECT_EQ(2u, t.statements[1].parameters);
}

}  // namespace dbtest

namespace dbtest {

TEST(DialectTable, RefusesAStatementEndingInsideALiteral) {
  for (const wchar_t* text : {L"SELECT TOP 1 'abc", L"SELECT [x", L"SELECT 1 /* open", L"SELECT \"x"}) {
    const dialect::Translation t = dialect::Translate(text, Dialect::SQLite);
    EXPECT_TRUE(t.refused) << Narrow(text);
  }
  EXPECT_EQ(1u, dialect::SplitBatch(L"SELECT 'a\nb").size());
  EXPECT_EQ(L"SELECT 'a  ", dialect::SplitBatch(L"  SELECT 'a  ")[0]);
}

}  // namespace dbtest

namespace dbtest {

// Found by the fuzz target: removing "dbo." or "TOP n" must not join what
// stood around it into one token (a comment, a longer name, one literal).
TEST(DialectTable, KeepsTokensApartWhereARuleRemovedWhatStoodBetween) {
  EXPECT_EQ(L"SELECT 5 - -1", dialect::Translate(L"SELECT 5 -[dbo].-1", Dialect::SQLite).statements.at(0).text);
  EXPECT_EQ(L"SELECT x FROM T", dialect::Translate(L"SELECT[dbo].x FROM T", Dialect::SQLite).statements.at(0).text);
  EXPECT_EQ(L"SELECT [a] ] LIMIT 1",
            dialect::Translate(L"SELECT [a]TOP 1]", Dialect::SQLite).statements.at(0).text);
  const dialect::Translation index =
      dialect::Translate(L"ALTER TABLE [T] ADD CONSTRAINT [U] UNIQUE (a -dbo.-'x')", Dialect::SQLite);
  EXPECT_EQ(std::vector<std::wstring>{L"'x'"}, dialect::Literals(index.statements.at(0).text));
  EXPECT_EQ(L"SELECT 'a' 'b'", dialect::Translate(L"SELECT 'a'N'b'", Dialect::SQLite).statements.at(0).text);
}

}  // namespace dbtest
