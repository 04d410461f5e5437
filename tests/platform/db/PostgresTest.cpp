// Tier 2: what SQLite cannot show, on the test run's PostgreSQL cluster (a
// copy of its template database per test).
#include "EngineChecks.h"

namespace dbtest {

// Runs the engine checks against a fresh PostgreSQL database per test, reached through one data
// source and one session. A test calls Open itself, through OPEN_OR_SKIP, because a skip has to
// leave the test body. The members are destroyed in reverse order, so the session and the source
// go before the database they are connected to.
class EnginePostgres : public DbTest {
protected:
  // Uses EXPECT rather than ASSERT because the function returns a value, which the ASSERT macros
  // don't allow. The result tells the macro below whether there is a session to test with.
  bool Open() {
    if (!m_db.Create())
      return false;
    EXPECT_EQ(S_OK, m_db.Open(m_source)) << Narrow(testsupport::LastDbError().first);
    EXPECT_EQ(S_OK, m_session.Open(m_source));
    // Emptied last, so that what the log holds from here on comes from the test and not from
    // opening the connection.
    CStatementLog::Clear();
    return m_session.IsOpen();
  }
  testsupport::PostgresDb m_db;
  CDataSource m_source;
  CSession m_session;
};

// Has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and let the test run on without a session.
#define OPEN_OR_SKIP()                                                                               \
  if (!Open())                                                                                       \
  GTEST_SKIP() << "no PostgreSQL cluster of the test command (postgres.txt in the build folder): "   \
                  "run the program's db_postgres entry through CTest for its tier-2 tests"

TEST_F(EnginePostgres, ColumnTypesAndCountInA32BitBinding) {
  OPEN_OR_SKIP();
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE Y (d NVARCHAR(80), e TEXT, f REAL)"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO Y VALUES ('d', 'e', 1.5)"));
  CCommand<CDynamicAccessor> command;
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT * FROM Y"));
  const std::vector<int> types = BoundTypes(command);
  // These are OLE DB type numbers: 130 is DBTYPE_WSTR and 4 is DBTYPE_R4. 16514 is 16384 + 130,
  // DBTYPE_BYREF with DBTYPE_WSTR, so the unbounded TEXT column is bound by pointer while
  // NVARCHAR(80) has its text in the row.
  EXPECT_EQ((std::vector<int>{130, 16514, 4}), types);
  ASSERT_EQ(S_OK, command.MoveFirst());
  // Ordinals count from 1, so 3 is column f. The cast holds because type 4 was just checked, and
  // 1.5 is exact in binary, so plain equality will do.
  EXPECT_EQ(1.5f, *static_cast<float*>(command.GetValue(3)));
  CheckCountInInt32(m_session);
}

TEST_F(EnginePostgres, BoundValuesOfEveryType) {
  OPEN_OR_SKIP();
  CheckBoundTypes(m_session);
}

TEST_F(EnginePostgres, OutputParametersComeBack) {
  OPEN_OR_SKIP();
  CDataSource raw;
  CSession rawSession;
  ASSERT_EQ(S_OK, m_db.OpenRaw(raw));
  ASSERT_EQ(S_OK, rawSession.Open(raw));
  // The function is written in PostgreSQL's own syntax and goes over the raw session; the call
  // under test below goes through m_session.
  ASSERT_EQ(S_OK, Exec(rawSession, L"CREATE FUNCTION plusone(integer) RETURNS integer AS 'SELECT $1 + 1' LANGUAGE sql"));
  CCommand<CNoAccessor> call;
  // The one marker in the call is the return value, so the list holds one output; 41 stands in the
  // text. After Open the same list is read back and holds 41 + 1 = 42.
  call.Parameters() = {CDbParameter::Output(CDbParameter::Kind::Int32)};
  ASSERT_EQ(S_OK, call.Open(m_session, L"{? = call plusone(41)}")) << Narrow(testsupport::LastDbError().first);
  EXPECT_EQ(42, call.Parameters()[0].int32);
  EXPECT_FALSE(call.Parameters()[0].null);
}

TEST_F(EnginePostgres, GetDateIsNowInWholeSeconds) {
  OPEN_OR_SKIP();
  CheckGetDateIsNow(m_session);
}

TEST_F(EnginePostgres, TopIntoIdentTable) {
  OPEN_OR_SKIP();
  CheckTopIntoIdentTable(m_session);
}

TEST_F(EnginePostgres, MissingTableByName) {
  OPEN_OR_SKIP();
  CheckMissingTable(m_session);
}

TEST_F(EnginePostgres, DropWhileWalking) {
  OPEN_OR_SKIP();
  CheckDropWhileWalking(m_session);
}

TEST_F(EnginePostgres, RollbackLeavesTheTable) {
  OPEN_OR_SKIP();
  CheckRollback(m_session);
}

TEST_F(EnginePostgres, WriteBackWithoutKey) {
  OPEN_OR_SKIP();
  CheckWriteBack(m_session);
}

TEST_F(EnginePostgres, TooLongBoundTextOverflows) {
  OPEN_OR_SKIP();
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE V (s VARCHAR(5))"));
  CCommand<CNoAccessor> insert;
  insert.Parameters().push_back(CDbParameter::Text(L"abcdef"));
  EXPECT_EQ(DB_E_DATAOVERFLOW, insert.Open(m_session, L"INSERT INTO V VALUES (?)"));
  // 22001 is the SQLSTATE for text too long for its column, here six characters for VARCHAR(5). It
  // shows that the overflow code came from the server's refusal.
  EXPECT_NE(std::wstring::npos, testsupport::LastDbError().first.find(L"22001"));
}

TEST_F(EnginePostgres, InsertSelectMeetingADuplicateFailsWhole) {
  OPEN_OR_SKIP();
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE T ([PkIdent] [int] PRIMARY KEY NOT NULL)"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO T VALUES (105)"));
  // MainData has to hold a row 105 for this to collide. The count of 1 afterwards shows that none
  // of the other idents stayed behind.
  EXPECT_TRUE(FAILED(Exec(m_session, L"INSERT INTO T ([PkIdent]) SELECT [PkIdent] FROM dbo.MainData")));
  EXPECT_EQ(std::vector<std::wstring>{L"1"}, Column(m_session, L"SELECT COUNT(*) FROM T"));
}

TEST_F(EnginePostgres, ReservedWordsReadThroughTheirQuotedNames) {
  OPEN_OR_SKIP();
  // OFFSET is a reserved word in PostgreSQL, so the bracketed name has to arrive there as a quoted
  // identifier, in the column list here and in the select below.
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO [dbo].[ArchiveData] ([FkIdent], [FkStoreModule], [FkPalvorn], "
                                  L"[FkFilename], [Offset]) VALUES (100, 1, 2, 3, 4096)"));
  CCommand<CDynamicAccessor> command;
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT [FkIdent], [Offset] FROM [dbo].[ArchiveData] WHERE [FkIdent] = 100"))
      << Narrow(testsupport::LastDbError().first);
  ASSERT_EQ(S_OK, command.MoveFirst());
  int offset = 0;
  ASSERT_TRUE(command.GetValue(2, &offset));
  EXPECT_EQ(4096, offset);
}

TEST_F(EnginePostgres, LikeIgnoresCaseAsTheServersCollationDoes) {
  OPEN_OR_SKIP();
  // The doubled quote stores AX'YB. The parameter below carries its quote singly, as it is a value
  // and not SQL text. Row 2 lacks the quote and must not match, so one row comes back, and it
  // matches although the case differs.
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO dbo.AdditionalValues (Id, Name) VALUES (1, 'AX''YB')"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO dbo.AdditionalValues (Id, Name) VALUES (2, 'axyb')"));
  CCommand<CDynamicStringAccessor> command;
  command.Parameters().push_back(CDbParameter::Text(L"%x'y%"));
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT Id FROM dbo.AdditionalValues WHERE Name LIKE ?"));
  ASSERT_EQ(1u, command.GetRowCount());
  ASSERT_EQ(S_OK, command.MoveFirst());
  EXPECT_STREQ(L"1", command.GetString(1));
}

}  // namespace dbtest
