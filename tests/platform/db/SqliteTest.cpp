// Tier 1: the system's statements on SQLite through the dialect table.
#include "EngineChecks.h"

namespace dbtest {

// Runs statements in SQL Server's manner against a SQLite file and checks what comes back: column
// types, values, errors, catalogue rows and written rows. Open makes the file, connects the source
// and session and clears the statement log, so log index 0 is the first statement the test itself
// runs. The log holds each statement as the caller gave it, not as SQLite received it. Checks
// named Check... take only a session. The provider tests at the end use no shared session and look
// at the order in which drivers are tried.
class SqliteConnection : public DbTest {
protected:
  // With nullptr in place of a fixture name, the tests create the tables they need themselves.
  void Open(const wchar_t* fixture = L"result-sqlite.sql") {
    m_file = std::make_unique<testsupport::SqliteDb>(fixture);
    ASSERT_EQ(S_OK, m_file->Open(m_source)) << Narrow(testsupport::LastDbError().first);
    ASSERT_EQ(S_OK, m_session.Open(m_source));
    // Cleared last, because tests read the log by fixed indexes such as Texts()[1] and Texts()[2].
    CStatementLog::Clear();
  }
  // Created in Open, as each test picks its fixture. It is declared first so that the session and
  // source are destroyed before the file object.
  std::unique_ptr<testsupport::SqliteDb> m_file;
  CDataSource m_source;
  CSession m_session;
};

TEST_F(SqliteConnection, ColumnTypesMapToTheirOleDbNumbers) {
  Open(nullptr);
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE Y (a INT, c SMALLINT, d NVARCHAR(80), e TEXT, f REAL, h DATETIME, i BIT)"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO Y VALUES (1, 2, N'd', 'e', 1.5, '2024-05-10T10:15:00', 1)"));
  CCommand<CDynamicAccessor> command;
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT * FROM Y"));
  const std::vector<int> types = BoundTypes(command);
  // These are the DBTYPE numbers: 3 is I4, 2 is I2, 130 is WSTR, 5 is R8, 135 is DBTIMESTAMP and
  // 11 is BOOL. The TEXT column has the by-reference flag as well: 16384 + 130 = 16514.
  EXPECT_EQ((std::vector<int>{3, 2, 130, 16514, 5, 135, 11}), types);
  ASSERT_EQ(S_OK, command.MoveFirst());
  EXPECT_EQ(1, *static_cast<int*>(command.GetValue(1)));
  EXPECT_EQ(2, *static_cast<short*>(command.GetValue(2)));
  EXPECT_STREQ(L"d", static_cast<wchar_t*>(command.GetValue(3)));
  // A column bound by reference holds a pointer to its text in the buffer, hence one more
  // dereference than for column 3.
  EXPECT_STREQ(L"e", *static_cast<wchar_t**>(command.GetValue(4)));
  EXPECT_EQ(1.5, *static_cast<double*>(command.GetValue(5)));
  const DBTIMESTAMP stamp = *static_cast<DBTIMESTAMP*>(command.GetValue(6));
  EXPECT_EQ(2024, stamp.year);
  EXPECT_EQ(10, stamp.hour);
  EXPECT_EQ(15, stamp.minute);
  // A BIT of 1 has to arrive as VARIANT_TRUE, which is -1 and not 1.
  EXPECT_EQ(VARIANT_TRUE, *static_cast<VARIANT_BOOL*>(command.GetValue(7)));
}

TEST_F(SqliteConnection, TheAllTextAccessorBindsLongColumnsByReference) {
  Open(nullptr);
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE Y (a INT, d NVARCHAR(80), e TEXT, h DATETIME, f REAL)"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO Y VALUES (7, N'd', 'long', '2024-05-10T10:15:00', 0.25)"));
  CTable<CDynamicStringAccessor> table;
  ASSERT_EQ(S_OK, table.Open(m_session, L"Y"));
  const std::vector<int> types = BoundTypes(table);
  // Here each column is bound as text, 130, whatever its declared type. Only the unbounded TEXT
  // column keeps the by-reference form, 16514.
  EXPECT_EQ((std::vector<int>{130, 130, 16514, 130, 130}), types);
  EXPECT_STREQ(L"e", table.GetColumnName(3));
  ASSERT_EQ(S_OK, table.MoveFirst());
  EXPECT_STREQ(L"7", table.GetString(1));
  EXPECT_STREQ(L"long", table.GetString(L"e"));
  // As text the stored T between date and time becomes a blank.
  EXPECT_STREQ(L"2024-05-10 10:15:00", table.GetString(4));
  EXPECT_STREQ(L"0.25", table.GetString(5));
  // The table has five columns, so asking for a sixth gives a null pointer instead of a string.
  EXPECT_EQ(nullptr, table.GetString(6));
}

TEST_F(SqliteConnection, IdentTableBatchLeavesTableAndIndexAndKeepsTheOriginalText) {
  Open(nullptr);
  // Two statements in one batch, parted by a line break and no semicolon. SQLite has no ON
  // [PRIMARY] clause, so the batch cannot reach it word for word.
  const std::wstring batch =
      L"CREATE TABLE T_1 ([PkIdent] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n"
      L"ALTER TABLE [T_1] ADD CONSTRAINT [UQ_T_1] UNIQUE ([PkIdent]) ON [PRIMARY]";
  ASSERT_EQ(S_OK, Exec(m_session, batch)) << Narrow(testsupport::LastDbError().first);
  EXPECT_EQ(batch, CStatementLog::Texts().back());
  CDataSource raw;
  CSession rawSession;
  // A second connection to the same file looks for the index, so finding it shows that it was
  // written to the file.
  ASSERT_EQ(S_OK, m_file->OpenRaw(raw));
  ASSERT_EQ(S_OK, rawSession.Open(raw));
  EXPECT_EQ(std::vector<std::wstring>{L"UQ_T_1"},
            Column(rawSession, L"SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'UQ_T_1'"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO T_1 VALUES (5)"));
  // SQLite has no TRUNCATE statement, so this one has to be turned into something that empties the
  // table.
  ASSERT_EQ(S_OK, Exec(m_session, L"TRUNCATE TABLE T_1;"));
  EXPECT_TRUE(Column(m_session, L"SELECT * FROM T_1").empty());
  // The SELECT run by Column is logged last, which puts the TRUNCATE second from the end.
  EXPECT_EQ(L"TRUNCATE TABLE T_1;", CStatementLog::Texts()[CStatementLog::Texts().size() - 2]);
}

TEST_F(SqliteConnection, GetDateIsNowInWholeSeconds) {
  Open(nullptr);
  CheckGetDateIsNow(m_session);
}

TEST_F(SqliteConnection, TopIntoIdentTable) {
  Open();
  CheckTopIntoIdentTable(m_session);
  // Index 1, because the check runs another statement before this one.
  EXPECT_EQ(kTopStatement, CStatementLog::Texts()[1]);
}

TEST_F(SqliteConnection, LiteralsStayAndTemporaryTablesAreRefusedBeforeAnyDriver) {
  Open();
  // The dbo. prefix is dropped from table names but must stay inside a string literal.
  EXPECT_EQ(std::vector<std::wstring>{L"dbo.x"}, Column(m_session, L"SELECT 'dbo.x'"));
  EXPECT_EQ(DB_E_ERRORSINCOMMAND, Exec(m_session, L"SELECT * FROM #T"));
  const auto error = testsupport::LastDbError();
  EXPECT_NE(std::wstring::npos, error.first.find(L"#T")) << Narrow(error.first);
  // The source names the database layer, so the refusal did not come from a driver. The statement
  // is logged all the same.
  EXPECT_EQ(L"Lumetra database layer", error.second);
  EXPECT_EQ(L"SELECT * FROM #T", CStatementLog::Texts().back());
}

TEST_F(SqliteConnection, BoundLikeFindsTheQuoteNotTheLookAlike) {
  Open();
  // The doubled quote is how a literal writes one quote, so the stored name is ax'yb. The second
  // row differs from it only in lacking the quote.
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO dbo.AdditionalValues (Id, Name) VALUES (1, 'ax''yb')"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO dbo.AdditionalValues (Id, Name) VALUES (2, 'axyb')"));
  CCommand<CDynamicAccessor> command;
  // A bound value needs no doubling: the pattern is sent with its single quote.
  command.Parameters().push_back(CDbParameter::Text(L"%x'y%"));
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT Id FROM dbo.AdditionalValues WHERE Name LIKE ?"));
  std::vector<int> ids;
  // DB_S_ENDOFROWSET is a success code, so the loop has to compare with S_OK; SUCCEEDED would
  // never end it.
  while (command.MoveNext() == S_OK) {
    int id = 0;
    ASSERT_TRUE(command.GetValue(1, &id));
    ids.push_back(id);
  }
  EXPECT_EQ(std::vector<int>{1}, ids);
}

TEST_F(SqliteConnection, CatalogueSweepFindsOnlyOldTablesOfTheFullName) {
  Open();
  // The clock supplies the creation dates, so it has to be set before each CREATE TABLE whose date
  // matters.
  testsupport::ScopedDbClock clock(testsupport::LocalTime(2024, 5, 10, 10, 15, 0));
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE TmpIdentCollection_20240510101500 ([PkIdent] [int])"));
  // One digit short: 13 digits and the underscore make 14 characters where the pattern below wants
  // 15.
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE TmpIdentCollection_2024051010150 ([PkIdent] [int])"));
  clock.Set(testsupport::LocalTime(2024, 5, 13, 0, 0, 0));
  // The length is right, but the table is created at midnight on 13 May, exactly the limit, and
  // the sweep asks for earlier dates.
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE TmpIdentCollection_20240513000000 ([PkIdent] [int])"));
  clock.Set(testsupport::LocalTime(2024, 5, 15, 10, 0, 0));
  // Each underscore in LIKE matches exactly one character, so 15 of them stand for the underscore
  // and 14 digits of a full name. Of the three tables only the one from 10 May passes both
  // conditions.
  const std::wstring sweep =
      L"SELECT (name) FROM [dbo].[sysobjects] WHERE xtype = 'U' AND name LIKE 'TmpIdentCollection" +
      std::wstring(15, L'_') + L"' AND crdate < '2024-05-13'";
  EXPECT_EQ(std::vector<std::wstring>{L"TmpIdentCollection_20240510101500"}, Column(m_session, sweep));
  // Joining an empty string to crdate makes the result plain text, which shows the stored form
  // with its T.
  EXPECT_EQ((std::vector<std::wstring>{L"2024-05-10T10:15:00"}),
            Column(m_session, L"SELECT crdate || '' FROM sysobjects WHERE name = 'TmpIdentCollection_20240510101500'"));
  ASSERT_EQ(S_OK, Exec(m_session, L"DROP TABLE [TmpIdentCollection_20240510101500]"));
  // The dropped table must also be gone from sysobjects, or the sweep would find it again.
  EXPECT_TRUE(Column(m_session, sweep).empty());
}

TEST_F(SqliteConnection, MissingTableByName) {
  Open();
  CheckMissingTable(m_session);
}

TEST_F(SqliteConnection, DropWhileWalking) {
  Open();
  CheckDropWhileWalking(m_session);
}

TEST_F(SqliteConnection, RollbackLeavesTheTable) {
  Open();
  CheckRollback(m_session);
}

TEST_F(SqliteConnection, CountInA32BitBinding) {
  Open();
  CheckCountInInt32(m_session);
}

TEST_F(SqliteConnection, BoundValuesOfEveryType) {
  Open(nullptr);
  CheckBoundTypes(m_session);
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE B (b BLOB)"));
  // Zero bytes at both ends show that the given length decides and not a terminator. Read as text,
  // the five bytes become ten hex digits.
  const std::uint8_t bytes[] = {0, 1, 0xfe, 0xff, 0};
  CCommand<CNoAccessor> insert;
  insert.Parameters() = {CDbParameter::Binary(bytes, sizeof bytes)};
  ASSERT_EQ(S_OK, insert.Open(m_session, L"INSERT INTO B VALUES (?)"));
  EXPECT_EQ(std::vector<std::wstring>{L"0001FEFF00"}, Column(m_session, L"SELECT b FROM B"));
}

TEST_F(SqliteConnection, WriteBackWithoutKey) {
  Open();
  CheckWriteBack(m_session);
}

TEST_F(SqliteConnection, WriteBackByPrimaryKeyAndDeferred) {
  Open();
  CDBPropSet props(DBPROPSET_ROWSET);
  props.AddProperty(DBPROP_IRowsetChange, true);
  props.AddProperty(DBPROP_UPDATABILITY, 7L);
  // With IRowsetUpdate set, SetData changes only the row in memory, and nothing reaches the table
  // until Update.
  props.AddProperty(DBPROP_IRowsetUpdate, true);
  CCommand<CDynamicAccessor> command;
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT PkIdent, Serial FROM dbo.MainData WHERE PkIdent = 105", &props));
  ASSERT_EQ(S_OK, command.MoveFirst());
  ASSERT_TRUE(command.SetValue(2, L"NEW"));
  EXPECT_EQ(S_OK, command.SetData());
  // A read on the same session still sees the old value, so SetData has sent nothing yet.
  EXPECT_EQ(std::vector<std::wstring>{L"SN0005"}, Column(m_session, L"SELECT Serial FROM MainData WHERE PkIdent = 105"));
  // Update sends the statement. In the log the opening SELECT is entry 0, the read just above
  // entry 1 and this UPDATE entry 2.
  EXPECT_EQ(S_OK, command.Update());
  EXPECT_EQ(std::vector<std::wstring>{L"NEW"}, Column(m_session, L"SELECT Serial FROM MainData WHERE PkIdent = 105"));
  // The key, not the old values, finds the row.
  EXPECT_NE(std::wstring::npos, CStatementLog::Texts()[2].find(L"WHERE [PkIdent] = ?"))
      << Narrow(CStatementLog::Texts()[2]);
}

TEST_F(SqliteConnection, ValuesOutsideTheirBindingAndNullsWithoutStatus) {
  Open(nullptr);
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE N (a INT, b NVARCHAR(10))"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO N VALUES (5, 'x')"));
  ASSERT_EQ(S_OK, Exec(m_session, L"INSERT INTO N VALUES (NULL, NULL)"));
  // The column map names no status variables, so a NULL can only show as an emptied member. The
  // text member has room for 10 characters and the terminator.
  struct Row {
    int m_a;
    wchar_t m_b[11];
    BEGIN_COLUMN_MAP(Row)
      COLUMN_ENTRY(1, m_a)
      COLUMN_ENTRY(2, m_b)
    END_COLUMN_MAP()
  };
  CCommand<CAccessor<Row>> rows;
  // SQLite sorts NULL below every number, so descending order puts the row with values first and
  // the NULL row has old values to clear.
  ASSERT_EQ(S_OK, rows.Open(m_session, L"SELECT a, b FROM N ORDER BY a DESC"));
  ASSERT_EQ(S_OK, rows.MoveNext());
  EXPECT_EQ(5, rows.m_a);
  EXPECT_STREQ(L"x", rows.m_b);
  ASSERT_EQ(S_OK, rows.MoveNext());
  EXPECT_EQ(0, rows.m_a);
  EXPECT_STREQ(L"", rows.m_b);
  CCommand<CAccessor<CountRecord>> big;
  // The value is above 2147483647, the largest a 32-bit int can hold. The move fails rather than
  // cutting the number, and the member stays 0.
  ASSERT_EQ(S_OK, big.Open(m_session, L"SELECT 5000000000"));
  EXPECT_EQ(DB_E_DATAOVERFLOW, big.MoveFirst());
  EXPECT_EQ(0, big.m_count);
}

TEST_F(SqliteConnection, TimesReachVariantsAsDates) {
  Open();
  struct TimeRecord {
    int m_ident;
    VARIANT m_time;
    BEGIN_COLUMN_MAP(TimeRecord)
      COLUMN_ENTRY(1, m_ident)
      COLUMN_ENTRY(2, m_time)
    END_COLUMN_MAP()
  };
  CCommand<CAccessor<TimeRecord>> rows;
  // The first column is written with schema, table and brackets and the second with brackets
  // alone; both forms have to be understood.
  ASSERT_EQ(S_OK, rows.Open(m_session, L"SELECT dbo.MainData.[PkIdent], [Time] FROM dbo.MainData WHERE PkIdent = 100"));
  ASSERT_EQ(S_OK, rows.MoveFirst());
  EXPECT_EQ(100, rows.m_ident);
  // The variant's members share their storage, so date may be read only once the type is known to
  // be VT_DATE.
  ASSERT_EQ(VT_DATE, rows.m_time.vt);
  SYSTEMTIME st;
  ASSERT_TRUE(VariantTimeToSystemTime(rows.m_time.date, &st));
  EXPECT_EQ(2024, st.wYear);
  EXPECT_EQ(5, st.wMonth);
  EXPECT_EQ(1, st.wDay);
  EXPECT_EQ(8, st.wHour);
}

TEST_F(SqliteConnection, TablesSchemaRowSet) {
  Open(L"param-sqlite.sql");
  CTables tables;
  // The null arguments leave catalogue, schema and table name open; only the type is restricted.
  ASSERT_EQ(S_OK, tables.Open(m_session, nullptr, nullptr, nullptr, L"TABLE"));
  std::vector<std::wstring> names;
  while (tables.MoveNext() == S_OK)
    names.push_back(tables.m_szName);
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"IpParamAndStore"));
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"LimSValue"));
  CTables one;
  // With the table name given as well, the row set has exactly one row.
  ASSERT_EQ(S_OK, one.Open(m_session, nullptr, nullptr, L"IpLearnParams", L"TABLE"));
  ASSERT_EQ(S_OK, one.MoveFirst());
  EXPECT_STREQ(L"IpLearnParams", one.m_szName);
  EXPECT_EQ(DB_S_ENDOFROWSET, one.MoveNext());
}

TEST_F(SqliteConnection, TwoConnectionsOnOneFileReadAndInsert) {
  Open();
  CDataSource second;
  CSession other;
  ASSERT_EQ(S_OK, m_file->Open(second));
  ASSERT_EQ(S_OK, other.Open(second));
  ASSERT_EQ(S_OK, Exec(m_session, L"CREATE TABLE Shared (x INT)"));
  // Even rounds read on the first connection and insert on the second, odd rounds the other way
  // about.
  for (int i = 0; i < 20; ++i) {
    CCommand<CDynamicAccessor> reading;
    ASSERT_EQ(S_OK, reading.Open(i % 2 ? other : m_session, L"SELECT * FROM MainData"));
    // The row set stays open on its first row while the other connection inserts, so an unfinished
    // read must not lock the writer out. It closes at the end of each round.
    ASSERT_EQ(S_OK, reading.MoveFirst());
    ASSERT_EQ(S_OK, Exec(i % 2 ? m_session : other, L"INSERT INTO Shared VALUES (" + std::to_wstring(i) + L")"))
        << Narrow(testsupport::LastDbError().first);
  }
  EXPECT_EQ(std::vector<std::wstring>{L"20"}, Column(other, L"SELECT COUNT(*) FROM Shared"));
}

// The driver table's order: a missing driver first, SQLite second.
class SqliteProviders : public DbTest {};

TEST_F(SqliteProviders, OpeningTriesTheProvidersInOrder) {
  testsupport::SqliteDb file(L"result-sqlite.sql");
  // Only this provider's list is replaced. MSOLEDBSQL keeps its default entries, which name ODBC
  // drivers.
  CDriverTable::Set(L"SQLNCLI11", {{Dialect::SQLite, false, testsupport::kSqliteTemplate}});
  CConnectionLog::Clear();
  CDataSource source;
  EXPECT_EQ(E_FAIL, testsupport::OpenByProgId(source, L"MSOLEDBSQL", file.Path(), L"srv"));
  EXPECT_FALSE(source.IsOpen());
  // The same source is used again after the failed open, which must not have left anything in its
  // way.
  EXPECT_EQ(S_OK, testsupport::OpenByProgId(source, L"SQLNCLI11", file.Path(), L"srv"));
  const auto log = CConnectionLog::Entries();
  ASSERT_EQ(3u, log.size());  // ODBC Driver 18 and 17 for SQL Server, then SQLite
  EXPECT_EQ(L"MSOLEDBSQL", log[0].provider);
  EXPECT_NE(std::wstring::npos, log[0].connectionString.find(L"ODBC Driver 18 for SQL Server"));
  // Entries 0 and 1 are the two attempts of the first call; entry 2 is the single attempt of the
  // second.
  EXPECT_TRUE(FAILED(log[1].result));
  EXPECT_EQ(S_OK, log[2].result);
}

TEST_F(SqliteProviders, AccessFileThroughTheAccessList) {
  testsupport::TempFolder folder;
  CreateDirectoryW((folder / L"data").c_str(), nullptr);
  // The file is left with no bytes, which SQLite opens as an empty database. It is opened without
  // sharing, so the handle has to be closed before anything else can use it.
  HANDLE file = CreateFileW((folder / L"data\\TestQdb.mdb").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  std::vector<DriverEntry> access = CDriverTable::Entries(L"Microsoft.ACE.OLEDB.12.0");
  // Added at the end, so the entries already in the list are tried before SQLite.
  access.push_back({Dialect::SQLite, false, testsupport::kSqliteTemplate});
  CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", access);
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  // The data source below is a relative path, so it is found only while the temporary folder is
  // the current directory.
  SetCurrentDirectoryW(folder.Path().c_str());
  CDataSource source;
  EXPECT_EQ(S_OK, source.OpenFromInitializationString(
                      L"Provider=Microsoft.ACE.OLEDB.12.0;User ID=Admin;Data Source=data/TestQdb.mdb;"))
      << Narrow(testsupport::LastDbError().first);
  CDataSource missing;
  // SQLite normally creates a file that is missing. The open has to fail here, and the next check
  // makes sure no empty file was left behind.
  EXPECT_EQ(E_FAIL, missing.OpenFromInitializationString(
                        L"Provider=Microsoft.ACE.OLEDB.12.0;User ID=Admin;Data Source=data/Missing.mdb;"));
  EXPECT_FALSE(testsupport::Exists(folder / L"data\\Missing.mdb"));
  // Windows does not remove an open file or a process's current directory, so both are given up
  // while the folder object still exists.
  source.Close();
  SetCurrentDirectoryW(before);
}

}  // namespace dbtest
