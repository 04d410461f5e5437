// The parameter database's statements as text on the recording connection,
// whose answers (the order of the table list, failures of single
// statements) the tests choose.
#include <ambrosk/ambrosk.h>
#include <fannulo/ResourceSea.h>

#include <gtest/gtest.h>

#include <optional>

#include "support/AmbroskTestSupport.h"

namespace paramdbrecordingtest {

// Every statement goes to a scripted driver instead of a database file. A test first scripts
// answers or failures by a fragment of the statement's text, then calls the code and compares the
// statement log.
class ParamDbRecording : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    // The Access provider's name is mapped to the recording driver, so OpenAccessDb and
    // OpenParameterDb reach m_recording and the .mdb path needs no file behind it.
    db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", db::CDriverTable::Entries(m_recording.ProgId()));
    // Tests index the log from 0, so it has to start empty.
    db::CStatementLog::Clear();
  }
  // Builds the answer to a table list request in the five-column catalogue shape. Only the name
  // and the type are filled; the rest are NULL. Rows keep the order given, which is what a test
  // varies.
  static db::CResultSet TableList(std::initializer_list<const wchar_t*> names) {
    std::vector<std::vector<std::optional<std::wstring>>> rows;
    for (const wchar_t* name : names)
      rows.push_back({std::nullopt, std::nullopt, std::wstring(name), std::wstring(L"TABLE"), std::nullopt});
    return db::MakeResult({{L"TABLE_CAT"}, {L"TABLE_SCHEM"}, {L"TABLE_NAME"}, {L"TABLE_TYPE"}, {L"REMARKS"}}, rows);
  }
  // One row with one integer column, named like the alias in the scripted SELECT. A null value
  // becomes a SQL NULL.
  static db::CResultSet Number(const wchar_t* column, const wchar_t* value) {
    return db::MakeResult({{column, DBTYPE_I4}}, {{value ? std::optional<std::wstring>(value) : std::nullopt}});
  }
  testsupport::RecordingDb m_recording;
};

TEST_F(ParamDbRecording, TheTableListIsReadWhateverItsOrder) {
  // The three required tables stand at the first, second and last place with an optional one
  // between them, so a check that relied on position or skipped an end of the list would fail.
  m_recording.Script().Answer(L"<tables>",
                              TableList({L"AliasType", L"Mode", L"IpLearnParams", L"ApplicationSignal"}));
  CWunekParamDbConnection connection;
  ASSERT_TRUE(connection.OpenParameterDb(L"C:\\Lines\\TestQdb.mdb"));
  EXPECT_FALSE(connection.HasIpParamAndStore());
  EXPECT_TRUE(connection.HasIpLearnParams());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  EXPECT_TRUE(CWunekParamDbServices::CheckIsParamDb(&connection, nullptr, nullptr));
}

TEST_F(ParamDbRecording, AnUnreadableTableListClosesTheConnection) {
  m_recording.Script().Fail(L"<tables>", L"HY000", L"no catalogue");
  CWunekDbConnection plain;
  ASSERT_TRUE(plain.OpenAccessDb(L"C:\\Lines\\TestQdb.mdb"));
  // One variable serves both flags and starts as true, so a write of false through either pointer
  // would show.
  bool flag = true;
  testsupport::OutputCapture output;
  EXPECT_FALSE(CWunekParamDbServices::CheckIsParamDb(&plain, &flag, &flag));
  EXPECT_TRUE(flag) << "the flags stay untouched";
  // The caller's own connection is closed too when its table list can't be read, so it has to be
  // reopened before further use.
  EXPECT_FALSE(plain.Connected());

  CWunekParamDbConnection connection;
  EXPECT_FALSE(connection.OpenParameterDb(L"C:\\Lines\\TestQdb.mdb"));
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  // This text differs from the one for a file that lacks the tables: here nothing is known about
  // the file's contents.
  EXPECT_EQ(std::wstring(boxes[0].text), L"Error when trying to read the tables.");
  EXPECT_FALSE(connection.Connected());
}

TEST_F(ParamDbRecording, RaisingTheVersionSendsItsStatementsInOrder) {
  // The two maxima differ on purpose: the counter goes from 4 to 5 and the database version from 7
  // to 8, so a mix-up of the two shows in the statements.
  m_recording.Script()
      .Answer(L"Max([CurrentVersion])", Number(L"maxid", L"4"))
      .Answer(L"Max([Version])", Number(L"maxid", L"7"))
      .Fail(L"SET [GeneralVersion]", L"42S22", L"no such column");
  // The INSERT carries the current time as text, so the clock must stand still for an exact
  // comparison.
  testsupport::ScopedAmbroskClock clock(testsupport::LocalTime(2024, 5, 15, 10, 15, 0));
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenAccessDb(L"C:\\Lines\\TestQdb.mdb"));
  CWunekParamDbServices services;
  testsupport::OutputCapture output;
  // The result is the new database version, 7 + 1 = 8, not the counter 5 that is written to
  // CurrentVersion and TypeVersion.
  EXPECT_EQ(services.IncreaseDbVersion(L"", &connection, true, {2, 3}), 8u);
  EXPECT_EQ(output.lines.size(), 1u) << "the failed statement is reported, the rest run";
  const auto entries = db::CStatementLog::Entries();
  std::vector<std::wstring> texts;
  for (const auto& e : entries)
    texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{
                       L"SELECT Max([CurrentVersion]) AS maxid FROM [CurrentVersion];",
                       L"SELECT Max([Version]) AS maxid FROM [Version];",
                       L"UPDATE [CurrentVersion] SET [CurrentVersion] = 5;",
                       L"UPDATE [CurrentVersion] SET [GeneralVersion] = 5;",
                       L"INSERT INTO [Version] ([Version], [Date], [Operator], [Comment], [VersionCounter]) VALUES "
                       L"(8, '2024-05-15 10:15:00', 'Gorvain', ?, 5);",
                       L"UPDATE [TypeVersion] SET [Version] = 5 WHERE [Id] = 2;",
                       L"UPDATE [TypeVersion] SET [Version] = 5 WHERE [Id] = 3;",
                   }));
  // The failed GeneralVersion update is logged like the others, hence seven entries and not six.
  ASSERT_EQ(entries.size(), 7u);
  // An empty comment is replaced by the operator's name in parentheses. It travels as a bound
  // parameter, so the statement text holds only a question mark.
  EXPECT_EQ(entries[4].parameters, std::vector<std::wstring>{L"text '(Gorvain)'"});
  EXPECT_FALSE(connection.SessionOpen());
}

TEST_F(ParamDbRecording, AnAliasReachesTheQueryOnlyAsAValue) {
  // The second answer matches only if the type id 3 from the first one was put into the version
  // query.
  m_recording.Script()
      .Answer(L"[AliasType]", Number(L"result", L"3"))
      .Answer(L"[TypeVersion] WHERE [Id] = 3;", Number(L"result", L"9"));
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenAccessDb(L"C:\\Lines\\TestQdb.mdb"));
  CWunekParamDbServices services;
  EXPECT_EQ(services.GetTypeDataVersion(&connection, L"a'b"), 9);
  // An empty alias is looked up like any other, so each call sends two statements: four in all,
  // with the alias queries at 0 and 2.
  EXPECT_EQ(services.GetTypeDataVersion(&connection, L""), 9);
  const auto entries = db::CStatementLog::Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, L"SELECT [TypeId] AS result FROM [AliasType] WHERE [AliasName] = ?");
  // The doubled quote belongs to the log's way of writing a text value; the statement text never
  // contains the alias.
  EXPECT_EQ(entries[0].parameters, std::vector<std::wstring>{L"text 'a''b'"});
  EXPECT_EQ(entries[2].parameters, std::vector<std::wstring>{L"text ''"});
  EXPECT_EQ(entries[1].text, L"SELECT [Version] AS result FROM [TypeVersion] WHERE [Id] = 3;");
}

TEST_F(ParamDbRecording, TheLineIndexAdvancesAfterAFailedRow) {
  // Line indexes go up in steps of 5, so A gets 5, B gets 10 and C gets 15. The fragment therefore
  // hits B's row alone.
  m_recording.Script().Fail(L"VALUES (10,", L"22001", L"string data, right truncated");
  CWunekDbConnection connection;
  ASSERT_TRUE(connection.OpenAccessDb(L"C:\\Lines\\TestQdb.mdb"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  for (const wchar_t* name : {L"A", L"B", L"C"})
    sea.SetLine(name, L"1");
  CWunekParamDbServices services;
  testsupport::OutputCapture output;
  EXPECT_TRUE(services.SaveResSeaAs(&sea, L"S", &connection));
  EXPECT_EQ(output.lines.size(), 1u);
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  // One DELETE and three INSERTs, the failed one included. No CREATE TABLE is sent because the
  // DELETE succeeded.
  ASSERT_EQ(texts.size(), 4u) << "the DELETE finds the table";
  EXPECT_EQ(texts[3], L"INSERT INTO [S] ([LineIdx], [SeaIdx], [ResName], [ListIdx], [ResValues]) VALUES (15, 0, "
                      L"'C', 0, '1');");
  // The index stands 5 past C's 15. B's number 10 stays a gap and is not given to a later row.
  EXPECT_EQ(services.NextLineIndex(), 20);
  EXPECT_FALSE(connection.SessionOpen());
}

}  // namespace paramdbrecordingtest
