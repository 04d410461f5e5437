// The database connection on SQLite behind the driver table and, for the
// statements and connection strings it sends, on the recording connection.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include "support/AmbroskTestSupport.h"

#include <gervanti/FortschrittAnzeiger.h>

// The indicator's dialog, to press its cancel button as a user would.
class CFortschrittAnzeigerTestAccess {
public:
  // SendMessageW returns only after the dialog has handled the click, so the caller can check the
  // cancel wish right away. The dialog must be on screen first, which is why the test calls
  // AufDenSchirm before this.
  static void ClickCancel(const CFortschrittAnzeiger2& progress) {
    HWND dialog = progress.Dialog();
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1059, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, 1059)));
  }
};

namespace wunekdbconnectiontest {

using testsupport::OutputCapture;

// The SQL Server code runs unchanged against a SQLite file because SetUp routes the three provider
// names to it. The driver table, both logs and the message level are reached through static calls
// and outlive a test, so SetUp clears or sets them and TearDown puts the table and the level back.
class WunekDbConnection : public ::testing::Test {
protected:
  void SetUp() override {
    // COM has to be ready on this thread before a connection is opened; TearDown holds the
    // matching CoUninitialize.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CWunekDbConnection::SetMessageLevel(PrWin::Plain);
    db::CStatementLog::Clear();
    db::CConnectionLog::Clear();
    testsupport::RouteSqlServerProviders(testsupport::kSqliteProgId, testsupport::kSqliteProgId,
                                         testsupport::kSqliteProgId);
  }
  void TearDown() override {
    db::CDriverTable::Reset();
    CWunekDbConnection::SetMessageLevel(PrWin::Plain);
    CoUninitialize();
  }
  // The mask has one bit per provider: 4 is MSOLEDBSQL, 2 is SQLNCLI11 and 1 is SQLOLEDB, so the
  // default 7 allows all three.
  bool Open(CWunekDbConnection& connection, unsigned mask = 7, wchar_t* provider = nullptr) {
    return connection.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, mask, provider,
                                      nullptr);
  }
  // Runs statements on the test database through a connection of its own.
  void Prepare(std::initializer_list<const wchar_t*> statements) {
    CWunekDbConnection setup;
    ASSERT_TRUE(Open(setup));
    for (const wchar_t* s : statements)
      ASSERT_TRUE(setup.ExecuteSqlCommand(s)) << testsupport::Narrow(s);
    setup.CloseConnection();
    // Clears the log so that a test comparing Statements() sees its own statements and not these.
    db::CStatementLog::Clear();
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }

  testsupport::SqliteDb m_db;
};

TEST_F(WunekDbConnection, OpensOnceAndRefusesAnotherDatabaseWhileOpen) {
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  EXPECT_TRUE(connection.Connected());
  // The kind is 2 for SQL Server, 1 for Access and 0 when nothing is open.
  EXPECT_EQ(connection.DatabaseKind(), 2);
  EXPECT_FALSE(connection.SessionOpen());
  // The number of attempts logged so far tells a real second open from the short cut: opening the
  // same database again succeeds without a new attempt.
  const std::size_t attempts = db::CConnectionLog::Entries().size();
  EXPECT_TRUE(Open(connection));
  EXPECT_EQ(db::CConnectionLog::Entries().size(), attempts);
  // Another database is refused while one is open, and the refusal leaves the open connection and
  // its database text as they were.
  EXPECT_FALSE(connection.OpenSqlServerDb(L"SRV", L"DB2", L"sa", L"pw", false, 5, 30, 7, nullptr, nullptr));
  EXPECT_TRUE(connection.Connected());
  EXPECT_EQ(std::wstring(connection.DatabaseText()), m_db.Path());
  connection.CloseConnection();
  EXPECT_FALSE(connection.Connected());
  EXPECT_EQ(connection.DatabaseKind(), 0);
  EXPECT_TRUE(connection.DatabaseText().IsEmpty());
}

TEST_F(WunekDbConnection, ProviderMaskChoosesTheAttempts) {
  {
    CWunekDbConnection connection;
    // The placeholder shows whether the call wrote to the buffer.
    wchar_t provider[40] = L"(not yet tried)";
    OutputCapture output;
    // 8 has none of the three provider bits, so nothing is tried, the buffer stays untouched and a
    // single line is printed.
    EXPECT_FALSE(Open(connection, 8, provider));
    EXPECT_EQ(db::CConnectionLog::Entries().size(), 0u);
    EXPECT_STREQ(provider, L"(not yet tried)");
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].category, PrWin::General);
    EXPECT_EQ(output.lines[0].style, PrWin::Plain);
  }
  {
    // An empty route makes a provider fail to open, so the next one in the order MSOLEDBSQL,
    // SQLNCLI11, SQLOLEDB gets its turn.
    testsupport::RouteSqlServerProviders(L"", testsupport::kSqliteProgId, testsupport::kSqliteProgId);
    CWunekDbConnection connection;
    wchar_t provider[40] = L"(not yet tried)";
    EXPECT_TRUE(Open(connection, 0, provider));  // 0 acts as 7
    EXPECT_STREQ(provider, L"SQLNCLI11");
  }
  {
    testsupport::RouteSqlServerProviders(L"", L"", testsupport::kSqliteProgId);
    CWunekDbConnection connection;
    wchar_t provider[40] = L"";
    EXPECT_TRUE(Open(connection, 7, provider));
    EXPECT_STREQ(provider, L"SQLOLEDB");
    CWunekDbConnection other;
    // 6 is 4 + 2, which leaves out SQLOLEDB, the one provider with a route here. The buffer still
    // holds the name from the open before.
    EXPECT_FALSE(Open(other, 6, provider));  // only the missing ones allowed
    EXPECT_STREQ(provider, L"SQLOLEDB");
  }
}

TEST_F(WunekDbConnection, LoginItemsOfTheConnectionString) {
  testsupport::RecordingDb recording;
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(recording.ProgId()));
  struct Case {
    const wchar_t* user;
    bool windows;
    const wchar_t* expectedPart;
    const wchar_t* absentPart;
  };
  // A null user leaves UID out altogether, an empty one is sent as an empty UID, and a Windows
  // login drops the user even when one is given.
  const Case cases[] = {
      {nullptr, false, nullptr, L"UID="},
      {L"", false, L"UID=;", nullptr},
      {L"u", true, L"Trusted_Connection=yes", L"UID="},
  };
  for (const Case& c : cases) {
    db::CConnectionLog::Clear();
    CWunekDbConnection connection;
    // Mask 4 limits the open to the recording provider, so exactly one attempt is logged and entry
    // 0 belongs to this case.
    EXPECT_TRUE(connection.OpenSqlServerDb(L"SRV", L"DB", c.user, L"pw", c.windows, 5, 30, 4, nullptr, nullptr));
    ASSERT_EQ(db::CConnectionLog::Entries().size(), 1u);
    const std::wstring text = db::CConnectionLog::Entries()[0].connectionString;
    if (c.expectedPart) {
      EXPECT_NE(text.find(c.expectedPart), std::wstring::npos) << testsupport::Narrow(text);
    }
    if (c.absentPart) {
      EXPECT_EQ(text.find(c.absentPart), std::wstring::npos) << testsupport::Narrow(text);
    }
  }
}

TEST_F(WunekDbConnection, CancelBeforeTheStartTriesNothing) {
  CFortschrittAnzeiger2 progress(true);
  progress.AufDenSchirm();
  CFortschrittAnzeigerTestAccess::ClickCancel(progress);
  ASSERT_TRUE(progress.AbbruchGewuenscht());
  CWunekDbConnection connection;
  // All three providers are routed to a working database, so only the cancel wish keeps the log
  // empty.
  EXPECT_FALSE(connection.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, 7, nullptr,
                                          &progress));
  EXPECT_EQ(db::CConnectionLog::Entries().size(), 0u);
  EXPECT_FALSE(connection.Connected());
}

TEST_F(WunekDbConnection, AccessFilesTryAceBeforeJet) {
  // Both providers get a driver that does not exist, so both attempts fail and the log shows their
  // order.
  db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", {{db::Dialect::None, false, L"Driver={No Such Driver};"}});
  db::CDriverTable::Set(L"Microsoft.Jet.OLEDB.4.0", {{db::Dialect::None, false, L"Driver={No Such Driver};"}});
  {
    OutputCapture output;
    CWunekDbConnection connection;
    EXPECT_FALSE(connection.OpenAccessDb(L"C:\\params.mdb"));
    const auto attempts = db::CConnectionLog::Entries();
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].provider, L"Microsoft.ACE.OLEDB.12.0");
    EXPECT_EQ(attempts[1].provider, L"Microsoft.Jet.OLEDB.4.0");
    // Two failed attempts still give one message, not one for each provider.
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].text.rfind(L"MS Access database engine not loaded: ", 0), 0u)
        << testsupport::Narrow(output.lines[0].text);
    EXPECT_FALSE(connection.Connected());
  }
  // ACE keeps its missing driver, so this open succeeds only by going on to Jet.
  db::CDriverTable::Set(L"Microsoft.Jet.OLEDB.4.0", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenAccessDb(m_db.Path().c_str()));
  EXPECT_EQ(connection.DatabaseKind(), 1);
  EXPECT_TRUE(connection.ServerText().IsEmpty());
  // The rule for SQL Server holds here too: the same file again is accepted, another one is
  // refused while this one is open.
  EXPECT_TRUE(connection.OpenAccessDb(m_db.Path().c_str()));
  EXPECT_FALSE(connection.OpenAccessDb(L"C:\\other.mdb"));
}

TEST_F(WunekDbConnection, SessionsAreCounted) {
  CWunekDbConnection closed;
  EXPECT_FALSE(closed.StartSession());
  EXPECT_FALSE(closed.SessionOpen());
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  EXPECT_TRUE(connection.StartSession());
  EXPECT_TRUE(connection.StartSession());
  // Two starts need two ends: the count goes from 2 to 1 with the session still open, then to 0.
  connection.EndSession();
  EXPECT_TRUE(connection.SessionOpen());
  connection.EndSession();
  EXPECT_FALSE(connection.SessionOpen());
}

TEST_F(WunekDbConnection, CountRowsNeedsASessionAndNeverSendsACutStatement) {
  Prepare({L"CREATE TABLE MainData (PkIdent INT PRIMARY KEY NOT NULL, Serial NVARCHAR(200))",
           L"INSERT INTO MainData VALUES (1, 'A''17')", L"INSERT INTO MainData VALUES (2, 'B')",
           L"INSERT INTO MainData VALUES (3, 'C')"});
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  // Without a session the answer is -1 and nothing is sent; the expected list below has only the
  // four later calls.
  EXPECT_EQ(connection.CountRows(L"MainData", nullptr), -1);
  ASSERT_TRUE(connection.StartSession());
  EXPECT_EQ(connection.CountRows(L"MainData", nullptr), 3);
  EXPECT_EQ(connection.CountRows(L"MainData", L""), 3);
  // The doubled quote is SQL's way to write one apostrophe, so this matches the stored serial
  // A'17.
  EXPECT_EQ(connection.CountRows(L"MainData", L"[Serial] = 'A''17'"), 1);
  EXPECT_EQ(connection.CountRows(L"MainData", L"[Serial] = ?", {db::CDbParameter::Text(L"B")}), 1);
  const std::vector<std::wstring> expected = {
      L"SELECT COUNT(*) FROM MainData;", L"SELECT COUNT(*) FROM MainData;",
      L"SELECT COUNT(*) FROM MainData WHERE [Serial] = 'A''17';", L"SELECT COUNT(*) FROM MainData WHERE [Serial] = ?;"};
  EXPECT_EQ(Statements(), expected);
  db::CStatementLog::Clear();
  OutputCapture output;
  // 12 characters before the x's, 467 of them and the closing quote make 480. With the 36
  // characters of "SELECT COUNT(*) FROM MainData WHERE " and the semicolon the statement would
  // need 517, and it is refused with an error line naming the table.
  const std::wstring condition = L"[Serial] = '" + std::wstring(467, L'x') + L"'";
  ASSERT_EQ(condition.size(), 480u);
  EXPECT_EQ(connection.CountRows(L"MainData", condition.c_str()), -1);
  EXPECT_TRUE(Statements().empty());
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(output.lines[0].style, PrWin::Error);
  EXPECT_NE(output.lines[0].text.find(L"MainData"), std::wstring::npos);
  connection.EndSession();
}

TEST_F(WunekDbConnection, SelectAndTables) {
  Prepare({L"CREATE TABLE Empty2 (Id INT, Name NVARCHAR(80))",
           L"CREATE TABLE Three (Id INT, Name NVARCHAR(80), Memo TEXT)",
           L"CREATE TABLE One (Id INT PRIMARY KEY NOT NULL, Name NVARCHAR(80))", L"INSERT INTO One VALUES (1, 'a')"});
  CWunekDbConnection connection;
  ASSERT_TRUE(Open(connection));
  OutputCapture output;
  {
    CWunekDbCommand command;
    // An empty result also answers false but prints nothing, so false alone does not mean that the
    // statement failed.
    EXPECT_FALSE(connection.SelectCommand(command, L"SELECT * FROM Empty2", false));
    EXPECT_TRUE(output.lines.empty());
    CWunekDbCommand rows;
    ASSERT_TRUE(connection.SelectCommand(rows, L"SELECT Name FROM One WHERE Id = ?", false, {db::CDbParameter::Int(1)}));
    // A successful select already stands on its first row, and columns count from 1.
    EXPECT_STREQ(static_cast<const wchar_t*>(rows.GetValue(1)), L"a");
  }
  {
    CWunekDbTable table;
    // Empty2 has two columns and no rows: the answer is the column count, so an empty table is
    // told apart from a missing one, which gives -1.
    EXPECT_EQ(connection.OpenTable(table, L"Empty2", false), 2);
    CWunekDbTable missing;
    EXPECT_EQ(connection.OpenTable(missing, L"NoSuch", false), -1);
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].text, L"Error: no table 'NoSuch' in data base.\n");
  }
  std::list<std::pair<CString, int>> columns;
  // The list gets one name and type pair per column in table order. The INT column reports the
  // same type as the NVARCHAR one on this database; only the TEXT column differs.
  EXPECT_EQ(connection.CountColumns(L"Three", &columns), 3);
  ASSERT_EQ(columns.size(), 3u);
  auto it = columns.begin();
  EXPECT_EQ(std::wstring(it->first), L"Id");
  EXPECT_EQ((it++)->second, 130);
  EXPECT_EQ((it++)->second, 130);
  EXPECT_EQ(it->second, 16514);

  output.lines.clear();
  // Columns count from 1 and rows from 0. Column 0 does not exist, and row 5 is past the single
  // row of One, so both calls are refused; column 2, row 0 is the name.
  EXPECT_FALSE(connection.SetStringValue(L"One", 0, 0, L"x"));
  EXPECT_FALSE(connection.SetStringValue(L"One", 2, 5, L"x"));
  EXPECT_TRUE(connection.SetStringValue(L"One", 2, 0, L"written"));
  CWunekDbCommand check;
  ASSERT_TRUE(connection.SelectCommand(check, L"SELECT Name FROM One", false));
  EXPECT_STREQ(static_cast<const wchar_t*>(check.GetValue(1)), L"written");
}

TEST_F(WunekDbConnection, ServerTimeInWholeSeconds) {
  CWunekResultDbConnection connection;
  ASSERT_TRUE(connection.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, 7, nullptr,
                                         nullptr));
  CTime time;
  ASSERT_TRUE(connection.GetServerDateTime(time));
  // The local clock is read after the query, so the two times may differ a little; five seconds
  // are allowed.
  const __time64_t now = CTime::GetCurrentTime().GetTime();
  EXPECT_LE(std::llabs(time.GetTime() - now), 5);
  EXPECT_EQ(Statements().back(), L"SELECT GetDate();");
}

TEST_F(WunekDbConnection, LastErrorLines) {
  struct Case {
    const wchar_t* source;
    const wchar_t* context;
    const wchar_t* expected;
  };
  // With context and source the source is followed by an arrow; with just one of them a colon
  // follows it; with neither the description stands alone. An empty source counts as none.
  const Case cases[] = {{L"S", L"C", L"C: S => D\n"},
                        {L"S", nullptr, L"S: D\n"},
                        {L"", L"C", L"C: D\n"},
                        {L"", nullptr, L"D\n"}};
  OutputCapture output;
  for (const Case& c : cases) {
    output.lines.clear();
    db::RaiseError(E_FAIL, L"D", c.source);
    // Fatal is asked for, yet the line comes out Plain, the message level set in SetUp.
    CWunekDbConnection::PrintLastError(c.context, PrWin::Fatal);
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].text, c.expected);
    EXPECT_EQ(output.lines[0].category, PrWin::General);
    EXPECT_EQ(output.lines[0].style, PrWin::Plain);
  }
  // With the level raised to Error, a call that names no style prints as Error.
  CWunekDbConnection::SetMessageLevel(PrWin::Error);
  output.lines.clear();
  db::RaiseError(E_FAIL, L"D", L"S");
  CWunekDbConnection::PrintLastError(nullptr);
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(output.lines[0].style, PrWin::Error);
  output.lines.clear();
  // Removes the thread's COM error object; without one there is nothing to report, and even the
  // context is not printed.
  SetErrorInfo(0, nullptr);
  CWunekDbConnection::PrintLastError(L"C");
  EXPECT_TRUE(output.lines.empty());
}

}  // namespace wunekdbconnectiontest
