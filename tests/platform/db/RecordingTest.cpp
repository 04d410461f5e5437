// Tier 0: statements as text on the recording connection, the logs and the
// error objects.
#include "DbTestCommon.h"

namespace dbtest {

// Runs statements over a recording connection and checks the text, bound values, results and error
// objects they leave behind. A test first scripts answers or failures on m_db, then calls Open to
// connect the source and session, so the script is in place before the first statement runs. What
// was sent is read back from CStatementLog, whose entries stand in the order of execution. The
// connection-string tests take another way: they set the driver list, open a source from a
// property set and read the last entry of CConnectionLog.
class RecordingConnection : public DbTest {
protected:
  // ASSERT_EQ returns from the function it stands in, so Open has to be void, and a failure here
  // ends Open rather than the test that called it.
  void Open() {
    ASSERT_EQ(S_OK, m_db.Open(m_source)) << Narrow(testsupport::LastDbError().first);
    ASSERT_EQ(S_OK, m_session.Open(m_source));
  }
  // Members are destroyed in reverse order, so the session and the source go before the connection
  // they were opened on.
  testsupport::RecordingDb m_db;
  CDataSource m_source;
  CSession m_session;
};

TEST_F(RecordingConnection, LogsTheStatementAsGivenWithItsBoundValues) {
  // The answer is chosen by a piece of the statement's text: the SELECT below contains
  // AdditionalValues and so gets the two rows 7 and 9.
  m_db.Script().Answer(L"AdditionalValues", MakeResult({{L"Id", DBTYPE_I4}}, {{L"7"}, {L"9"}}));
  Open();
  CCommand<CDynamicAccessor> command;
  // The value has to be in the list before command.Open, because Open runs the statement.
  command.Parameters().push_back(CDbParameter::Text(L"%x'y%"));
  const wchar_t* sql = L"SELECT Id FROM dbo.AdditionalValues WHERE Name LIKE ?";
  ASSERT_EQ(S_OK, command.Open(m_session, sql));
  ASSERT_EQ(S_OK, command.MoveNext());
  int id = 0;
  ASSERT_TRUE(command.GetValue(1, &id));
  EXPECT_EQ(7, id);
  const std::vector<StatementLogEntry> log = CStatementLog::Entries();
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(sql, log[0].text);
  // The logged text keeps its question mark and the value is listed apart, written as a literal:
  // %x'y% becomes '%x''y%' with the quote doubled.
  EXPECT_EQ(std::vector<std::wstring>{L"text '%x''y%'"}, log[0].parameters);
  EXPECT_EQ(S_OK, log[0].result);
  EXPECT_EQ(m_source.Connection()->Number(), log[0].connection);
}

TEST_F(RecordingConnection, ScriptedFailuresBecomeTheirResultsWithErrorObjects) {
  // Each entry pairs a piece of statement text with an SQLSTATE and a message. The state decides
  // the result: 22001 gives DB_E_DATAOVERFLOW, 42S02 DB_E_NOTABLE, 28000 E_FAIL and 42000
  // DB_E_ERRORSINCOMMAND. Each statement below contains just one of the four pieces.
  m_db.Script()
      .Fail(L"TooLong", L"22001", L"String or binary data would be truncated.")
      .Fail(L"Missing", L"42S02", L"Invalid object name 'Missing'.")
      .Fail(L"Login", L"28000", L"Login failed.")
      .Fail(L"Syntax", L"42000", L"Incorrect syntax.");
  Open();
  struct Case {
    const wchar_t* sql;
    HRESULT expected;
    const wchar_t* text;
  };
  for (const Case& c : {Case{L"INSERT TooLong", DB_E_DATAOVERFLOW, L"String or binary data would be truncated."},
                        Case{L"SELECT * FROM Missing", DB_E_NOTABLE, L"Invalid object name 'Missing'."},
                        Case{L"Login", E_FAIL, L"Login failed."},
                        Case{L"Syntax", DB_E_ERRORSINCOMMAND, L"Incorrect syntax."}}) {
    EXPECT_EQ(c.expected, Exec(m_session, c.sql)) << Narrow(c.sql);
    // The pair holds the description first and the source of the error second.
    const auto error = testsupport::LastDbError();
    EXPECT_NE(std::wstring::npos, error.first.find(c.text)) << Narrow(error.first);
    EXPECT_EQ(L"Recording connection", error.second);
  }
  // Failed statements are logged too. Entry 1 is the second case, the SELECT from Missing.
  EXPECT_EQ(DB_E_NOTABLE, CStatementLog::Entries()[1].result);
}

TEST_F(RecordingConnection, TheNthStatementFailsAlone) {
  // Counting starts at 1, so the UPDATE of C fails, and the fourth statement shows that the
  // failure does not last. Statements without a scripted answer succeed.
  m_db.Script().FailNth(3, L"40001", L"deadlock victim");
  Open();
  EXPECT_EQ(S_OK, Exec(m_session, L"UPDATE A SET x = 1"));
  EXPECT_EQ(S_OK, Exec(m_session, L"UPDATE B SET x = 1"));
  EXPECT_EQ(DB_E_ERRORSINCOMMAND, Exec(m_session, L"UPDATE C SET x = 1"));
  EXPECT_EQ(S_OK, Exec(m_session, L"UPDATE D SET x = 1"));
}

TEST_F(RecordingConnection, ResultsCarryTypesAndNulls) {
  // The second row is NULL in all three columns, right after a row with values in all three.
  m_db.Script().Answer(L"SELECT", MakeResult({{L"n", DBTYPE_I4}, {L"t", DBTYPE_WSTR, 10}, {L"w", DBTYPE_DBTIMESTAMP}},
                                             {{L"1", L"a", L"2024-05-10T10:15:00"}, {std::nullopt, std::nullopt, std::nullopt}}));
  Open();
  CCommand<CDynamicAccessor> command;
  ASSERT_EQ(S_OK, command.Open(m_session, L"SELECT n, t, w FROM X"));
  // The count is known before the first MoveNext.
  EXPECT_EQ(2u, command.GetRowCount());
  ASSERT_EQ(S_OK, command.MoveNext());
  DBTIMESTAMP stamp{};
  ASSERT_TRUE(command.GetValue(3, &stamp));
  EXPECT_EQ(2024, stamp.year);
  EXPECT_EQ(15, stamp.minute);
  ASSERT_EQ(S_OK, command.MoveNext());
  // Zero is DBSTATUS_S_OK, so the NULL status expected below can only come from GetStatus.
  DBSTATUS status = 0;
  ASSERT_TRUE(command.GetStatus(1, &status));
  EXPECT_EQ(static_cast<DBSTATUS>(DBSTATUS_S_ISNULL), status);
  // A NULL never shows the last row's value.
  EXPECT_EQ(0, *static_cast<int*>(command.GetValue(1)));
  // The first row left 1 and "a" in these two columns, so 0 and an empty string show that the
  // buffer itself was cleared and not just the status set.
  EXPECT_EQ(L'\0', *static_cast<wchar_t*>(command.GetValue(2)));
  EXPECT_EQ(DB_S_ENDOFROWSET, command.MoveNext());
}

TEST_F(RecordingConnection, DelayAndFailedConnect) {
  m_db.Script().Delay(200);
  Open();
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  // The clock starts after Open, so the time to connect is not counted.
  QueryPerformanceCounter(&before);
  EXPECT_EQ(S_OK, Exec(m_session, L"SELECT 1"));
  QueryPerformanceCounter(&after);
  // Ticks divided by ticks per second give seconds: at 10,000,000 per second, 2,000,000 ticks are
  // 0.2. Only a lower bound is checked, so a slow machine cannot fail the test, and a wait that
  // ends a little early still passes.
  EXPECT_GE(static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart), 0.15);

  // A second recording connection is needed because the fixture's own is already open. A refused
  // connect gives E_FAIL, leaves the source closed and still sets the error text.
  testsupport::RecordingDb refusing;
  refusing.Script().FailConnect(L"08001", L"server not found");
  CDataSource source;
  EXPECT_EQ(E_FAIL, refusing.Open(source));
  EXPECT_FALSE(source.IsOpen());
  EXPECT_NE(std::wstring::npos, testsupport::LastDbError().first.find(L"server not found"));
}

// The login items of the connection string, as the connection-string log shows them.
class ConnectionStrings : public DbTest {
protected:
  // Opens a source with the given login and returns the connection string logged last. A null user
  // or password leaves its property out, while an empty one is set with an empty value. With
  // integrated true both are ignored.
  std::wstring Logged(const wchar_t* user, const wchar_t* password, bool integrated) {
    testsupport::RecordingDb db;
    CDBPropSet set(DBPROPSET_DBINIT);
    set.AddProperty(DBPROP_INIT_DATASOURCE, L"srv");
    set.AddProperty(DBPROP_INIT_CATALOG, L"ResultDb");
    set.AddProperty(DBPROP_INIT_TIMEOUT, 15L);
    set.AddProperty(DBPROP_COMMANDTIMEOUT, 30L);
    if (integrated) {
      set.AddProperty(DBPROP_AUTH_INTEGRATED, L"SSPI");
    } else {
      if (user)
        set.AddProperty(DBPROP_AUTH_USERID, user);
      if (password)
        set.AddProperty(DBPROP_AUTH_PASSWORD, password);
    }
    // The list gets two entries, tried in order. The second is copied from the recording
    // connection's own program ID, which is why the open succeeds after one failure.
    CDriverTable::Set(L"MSOLEDBSQL", {{Dialect::None, true, L"Script=" + std::wstring(L"none") + L";Server={server};Database={database};"},
                                      CDriverTable::Entries(db.ProgId())[0]});
    CDataSource source;
    // Cleared here so that the count of two covers this open alone.
    CConnectionLog::Clear();
    EXPECT_EQ(S_OK, source.Open(L"MSOLEDBSQL", &set));
    const std::vector<ConnectionLogEntry> log = CConnectionLog::Entries();
    EXPECT_EQ(2u, log.size());  // the first entry names no script and fails
    // EXPECT_EQ does not stop on a wrong count, and back() on an empty vector is undefined, hence
    // the test for empty.
    return log.empty() ? L"" : log.back().connectionString;
  }
};

TEST_F(ConnectionStrings, SqlLoginLogsTheUserAndAMaskedPassword) {
  const std::wstring text = Logged(L"sa", L"pw", false);
  EXPECT_NE(std::wstring::npos, text.find(L"UID=sa;PWD=***;")) << Narrow(text);
  // The search is case sensitive: "PWD=***;" does not match, only the password in clear would.
  EXPECT_EQ(std::wstring::npos, text.find(L"pw;"));
}

TEST_F(ConnectionStrings, WindowsAuthenticationIsATrustedConnection) {
  const std::wstring text = Logged(L"sa", L"pw", true);
  EXPECT_NE(std::wstring::npos, text.find(L"Trusted_Connection=yes;")) << Narrow(text);
  EXPECT_EQ(std::wstring::npos, text.find(L"UID="));
  EXPECT_EQ(std::wstring::npos, text.find(L"PWD="));
}

TEST_F(ConnectionStrings, ANullUserSendsNoUserItemAnEmptyOneAnEmptyValue) {
  EXPECT_EQ(std::wstring::npos, Logged(nullptr, L"pw", false).find(L"UID="));
  // The leading semicolon makes the match a whole item with nothing between the equals sign and
  // its end.
  EXPECT_NE(std::wstring::npos, Logged(L"", L"pw", false).find(L";UID=;"));
}

TEST_F(ConnectionStrings, ValuesThatWouldEndTheItemAreBraced) {
  EXPECT_EQ(L"plain", QuoteConnectionValue(L"plain"));
  // Without the braces the semicolon would end the value, and PWD=x would read as an item of its
  // own.
  EXPECT_EQ(L"{a;PWD=x}", QuoteConnectionValue(L"a;PWD=x"));
  // Inside braces a closing brace is doubled, so b}c becomes {b}}c} and the last brace alone ends
  // the value.
  EXPECT_EQ(L"{b}}c}", QuoteConnectionValue(L"b}c"));
}

TEST_F(ConnectionStrings, TheInstallationSettingParsesDialectAndTemplate) {
  DriverEntry e;
  // The part before the bar names the dialect and the rest is kept as it is, with {database} not
  // yet filled in.
  ASSERT_TRUE(CDriverTable::ParseLine(L"sqlite|Driver={SQLite3};Database={database};", &e));
  EXPECT_EQ(Dialect::SQLite, e.dialect);
  EXPECT_EQ(L"Driver={SQLite3};Database={database};", e.connectionString);
  ASSERT_TRUE(CDriverTable::ParseLine(L"none|Driver={ODBC Driver 18 for SQL Server};", &e));
  EXPECT_EQ(Dialect::None, e.dialect);
  // An unknown dialect name is refused, even with a template behind it.
  EXPECT_FALSE(CDriverTable::ParseLine(L"oracle|x", &e));
  // The defaults name the vendors' drivers.
  EXPECT_NE(std::wstring::npos,
            CDriverTable::Entries(L"MSOLEDBSQL")[0].connectionString.find(L"ODBC Driver 18 for SQL Server"));
  EXPECT_NE(std::wstring::npos,
            CDriverTable::Entries(L"MSOLEDBSQL")[1].connectionString.find(L"ODBC Driver 17 for SQL Server"));
  EXPECT_NE(std::wstring::npos,
            CDriverTable::Entries(L"SQLNCLI11")[0].connectionString.find(L"SQL Server Native Client 11.0"));
}

}  // namespace dbtest

namespace dbtest {

TEST_F(RecordingConnection, WriteBackIsAnUpdateByTheKey) {
  // The key of W is scripted as column a, and the write-back below builds its WHERE from it.
  m_db.Script()
      .Answer(L"SELECT * FROM W", MakeResult({{L"a", DBTYPE_I4}, {L"b", DBTYPE_WSTR, 5}}, {{L"1", L"a"}, {L"2", L"b"}}))
      .Answer(L"UPDATE", CResultSet(), 1)
      .Key(L"W", {L"a"});
  Open();
  CDBPropSet props(DBPROPSET_ROWSET);
  props.AddProperty(DBPROP_IRowsetChange, true);
  props.AddProperty(DBPROP_UPDATABILITY, 7L);
  CTable<CDynamicStringAccessor> table;
  ASSERT_EQ(S_OK, table.Open(m_session, L"W", &props));
  ASSERT_EQ(S_OK, table.MoveFirst());
  // Moves on to the second row, so the key value in the UPDATE has to be 2.
  ASSERT_EQ(S_OK, table.MoveNext());
  // Column b is 5 characters wide: "xyz123" is accepted and goes out as "xyz12".
  ASSERT_EQ(S_OK, table.SetString(2, L"xyz123"));
  EXPECT_EQ(S_OK, table.SetData());
  const StatementLogEntry last = CStatementLog::Entries().back();
  EXPECT_EQ(L"UPDATE W SET [b] = ? WHERE [a] = ?", last.text);
  // The accessor holds its values as text, yet the key is bound with its column's type, as int 2.
  EXPECT_EQ((std::vector<std::wstring>{L"text 'xyz12'", L"int 2"}), last.parameters);
  // Unchanged values write nothing.
  CStatementLog::Clear();
  // The first SetData made the written values the row's current ones, so nothing differs now and
  // no statement is sent.
  EXPECT_EQ(S_OK, table.SetData());
  EXPECT_TRUE(CStatementLog::Entries().empty());
  // A row set opened without the change properties refuses.
  CTable<CDynamicStringAccessor> readOnly;
  ASSERT_EQ(S_OK, readOnly.Open(m_session, L"W"));
  ASSERT_EQ(S_OK, readOnly.MoveFirst());
  EXPECT_EQ(E_NOINTERFACE, readOnly.SetData());
}

}  // namespace dbtest
