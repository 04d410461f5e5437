// The parameter database as a whole: recognising it, opening it with the
// user's messages, its versions and language, on SQLite standing in for the
// Access file.
#include "ParamDbTestFixture.h"

#include <set>

namespace paramdbtest {

// Works on a database that starts without the parameter tables, so each test creates just those it
// needs and sees how the check, the opening and the language calls react.
class ParamDbServices : public ParamDbTest {
protected:
  // The tables get a dummy Id column and no rows, since recognition looks at table names alone.
  void Tables(std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names)
      Run(std::wstring(L"CREATE TABLE [") + name + L"] (Id INT)");
  }
};

TEST_F(ParamDbServices, RecognisesTheTablesOfAParameterDatabase) {
  Tables({L"AliasType", L"Mode", L"ApplicationSignal", L"IpParamAndStore"});
  // Each flag starts as the opposite of what is expected, so both must really be written.
  bool ipParamAndStore = false, ipLearnParams = true;
  EXPECT_TRUE(CWunekParamDbServices::CheckIsParamDb(&m_connection, &ipParamAndStore, &ipLearnParams));
  EXPECT_TRUE(ipParamAndStore);
  EXPECT_FALSE(ipLearnParams);
  EXPECT_FALSE(m_connection.SessionOpen()) << "the check ends the session it began";
  // Null flags are allowed when the caller wants only the yes or no.
  EXPECT_TRUE(CWunekParamDbServices::CheckIsParamDb(&m_connection, nullptr, nullptr)) << "null flags";
  // The two Ip tables are optional: the database was accepted without this one, and its presence
  // only sets the flag.
  Tables({L"IpLearnParams"});
  EXPECT_TRUE(CWunekParamDbServices::CheckIsParamDb(&m_connection, &ipParamAndStore, &ipLearnParams));
  EXPECT_TRUE(ipLearnParams);
  EXPECT_FALSE(CWunekParamDbServices::CheckIsParamDb(nullptr, nullptr, nullptr));
}

TEST_F(ParamDbServices, ATableListedFirstCountsAndCaseMatters) {
  // "AliasType" is the first table of the list; "mode" is not "Mode".
  Tables({L"AliasType", L"mode", L"ApplicationSignal"});
  // Both flags start true and must be cleared even though the database is rejected. Only a table
  // list that can't be read leaves them untouched.
  bool ipParamAndStore = true, ipLearnParams = true;
  EXPECT_FALSE(CWunekParamDbServices::CheckIsParamDb(&m_connection, &ipParamAndStore, &ipLearnParams));
  EXPECT_FALSE(ipParamAndStore);
  EXPECT_FALSE(ipLearnParams);
  // SQLite ignores case in table names, so Mode can't be created while mode exists.
  Run(L"DROP TABLE [mode]");
  Tables({L"Mode"});
  EXPECT_TRUE(CWunekParamDbServices::CheckIsParamDb(&m_connection, nullptr, nullptr));
}

TEST_F(ParamDbServices, OpeningTellsTheUserWhyAFileIsRefused) {
  CWunekParamDbConnection fresh;
  // Before any open the two flags have different defaults: IpLearnParams counts as present and
  // IpParamAndStore as missing.
  EXPECT_TRUE(fresh.HasIpLearnParams());
  EXPECT_FALSE(fresh.HasIpParamAndStore());

  CWunekParamDbConnection connection;
  EXPECT_FALSE(connection.OpenParameterDb(m_path.c_str())) << "a file without the tables";
  // A file that opens but fails the check is closed again, so a refused database never stays
  // connected.
  EXPECT_FALSE(connection.Connected());
  auto boxes = AfxGetMessageBoxRecord();
  // The record of message boxes accumulates over the test: one after this refusal, two after the
  // next.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"'" + m_path + L"' is not a Wunek parameter data base.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));

  // A missing file fails at the opening step, before any table is looked at, and so gets another
  // message.
  const std::wstring missing = m_folder / L"MissingQdb.mdb";
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(connection.OpenParameterDb(missing.c_str()));
  }
  boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(std::wstring(boxes[1].text), L"Error when opening the data base.");
  EXPECT_FALSE(connection.Connected());

  Tables({L"AliasType", L"Mode", L"ApplicationSignal", L"IpParamAndStore"});
  // The same object is used again after two failed opens, so a failure must leave nothing behind
  // that blocks a later success.
  ASSERT_TRUE(connection.OpenParameterDb(m_path.c_str()));
  EXPECT_TRUE(connection.Connected());
  EXPECT_FALSE(connection.SessionOpen());
  EXPECT_TRUE(connection.HasIpParamAndStore());
  // This was true by default; after a successful open the flags reflect the table list instead.
  EXPECT_FALSE(connection.HasIpLearnParams());
  // Still two boxes: a successful open shows none.
  EXPECT_EQ(AfxGetMessageBoxRecord().size(), 2u);
  // A copy takes over the flags found by the open and doesn't fall back to the defaults.
  CWunekParamDbConnection copy(connection);
  EXPECT_TRUE(copy.HasIpParamAndStore());
  EXPECT_FALSE(copy.HasIpLearnParams());
}

TEST_F(ParamDbServices, FileDialogAsksForParameterDatabasesAndLeavesTheCLocale) {
  // A recognisable text shows that cancelling leaves the caller's path alone.
  CString path = L"unchanged";
  CFileDialogSeam::Reset();
  CFileDialogSeam::CancelNext();
  EXPECT_FALSE(CWunekParamDbConnection::QueryParamDbPath(path, L"C:\\Start\\"));
  EXPECT_EQ(std::wstring(path), L"unchanged");
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(std::wstring(request.strFilter),
            L"Parameter data bases|*Qdb.mdb|Access data bases|*.mdb|All file types|*.*||");
  EXPECT_EQ(std::wstring(request.strTitle), L"Browse for parameter data base...");
  EXPECT_EQ(std::wstring(request.strInitialDir), L"C:\\Start\\");
  EXPECT_TRUE(request.bOpenFileDialog);
  const DWORD flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  // Only these three flags are required; masking lets the dialog set others as well.
  EXPECT_EQ(request.dwFlags & flags, flags);

  // Another numeric locale is set first, so the C locale found after the dialog must have been set
  // by the call. With a decimal comma, numbers written as text could come out wrong.
  setlocale(LC_NUMERIC, "German");
  CFileDialogSeam::AnswerNext(m_path.c_str());
  EXPECT_TRUE(CWunekParamDbConnection::QueryParamDbPath(path, nullptr));
  EXPECT_EQ(std::wstring(path), m_path);
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
  CFileDialogSeam::Reset();
}

// Adds filled version tables to the fixture. Reading takes the values from them, and raising
// writes the new counter and version back in a fixed order, which the tests compare with the
// statement log.
class ParamDbVersions : public ParamDbTest {
protected:
  void SetUp() override {
    ParamDbTest::SetUp();
    // The values all differ, so a result tells which column it came from. The higher Version row
    // is inserted first: 7 must be found as the maximum, not as the latest row.
    Run({L"CREATE TABLE [Version] ([Version] INT, [Date] NVARCHAR(30), [Operator] NVARCHAR(30), [Comment] "
         L"NVARCHAR(100), [VersionCounter] INT)",
         L"INSERT INTO [Version] VALUES (7, '2024-01-01 00:00:00', 'x', 'c', 4)",
         L"INSERT INTO [Version] VALUES (5, '2023-01-01 00:00:00', 'x', 'c', 2)",
         L"CREATE TABLE [CurrentVersion] ([CurrentVersion] INT, [GeneralVersion] INT)",
         L"INSERT INTO [CurrentVersion] VALUES (4, 3)",
         L"CREATE TABLE [TypeVersion] ([Id] INT, [Version] INT)", L"INSERT INTO [TypeVersion] VALUES (3, 9)",
         L"INSERT INTO [TypeVersion] VALUES (4, 2)",
         L"CREATE TABLE [AliasType] ([AliasName] NVARCHAR(50), [TypeId] INT)",
         L"INSERT INTO [AliasType] VALUES ('a''b', 3)"});
    // Drops the set-up statements from the log so that tests count only those of the services.
    db::CStatementLog::Clear();
  }
  testsupport::ScopedAmbroskClock m_clock{testsupport::LocalTime(2024, 5, 15, 10, 15, 0)};
  CWunekParamDbServices m_services;
};

TEST_F(ParamDbVersions, ReadsTheVersionsOfDatabaseGeneralDataAndType) {
  EXPECT_EQ(m_services.GetDbVersion(&m_connection), 7);
  EXPECT_EQ(m_services.GetGeneralDataVersion(&m_connection), 3);
  EXPECT_EQ(m_services.GetTypeDataVersion(&m_connection, L"a'b"), 9);
  // An alias that isn't found gives -1 after one query, because there is no type id to look up.
  EXPECT_EQ(m_services.GetTypeDataVersion(&m_connection, L"none"), -1);
  EXPECT_FALSE(m_connection.SessionOpen());
  const auto entries = db::CStatementLog::Entries();
  // One statement each for the database and general versions, two for the known alias and one for
  // the unknown: five.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[2].text, L"SELECT [TypeId] AS result FROM [AliasType] WHERE [AliasName] = ?");
  EXPECT_EQ(entries[2].parameters, std::vector<std::wstring>{L"text 'a''b'"});
  EXPECT_EQ(entries[3].text, L"SELECT [Version] AS result FROM [TypeVersion] WHERE [Id] = 3;");

  CWunekDbConnection closed;
  // -2 means there was no usable connection, whether closed or null, while -1 means that a query
  // gave no value.
  EXPECT_EQ(m_services.GetDbVersion(&closed), -2);
  EXPECT_EQ(m_services.GetGeneralDataVersion(nullptr), -2);
  EXPECT_EQ(m_services.GetTypeDataVersion(&closed, L"a"), -2);
  // This result is unsigned, so 0 stands for failure; a successful raise starts at 1.
  EXPECT_EQ(m_services.IncreaseDbVersion(L"", &closed, true, {3}), 0u);
}

TEST_F(ParamDbVersions, RaisingRecordsEveryCounterInOrder) {
  // A -1 in the set stands for all types: one UPDATE without WHERE is sent, and the 3 beside it
  // needs no statement of its own.
  EXPECT_EQ(m_services.IncreaseDbVersion(L"", &m_connection, true, {-1, 3}), 8u);
  const auto entries = db::CStatementLog::Entries();
  std::vector<std::wstring> texts;
  for (const auto& e : entries)
    texts.push_back(e.text);
  const std::vector<std::wstring> expected = {
      L"SELECT Max([CurrentVersion]) AS maxid FROM [CurrentVersion];",
      L"SELECT Max([Version]) AS maxid FROM [Version];",
      L"UPDATE [CurrentVersion] SET [CurrentVersion] = 5;",
      L"UPDATE [CurrentVersion] SET [GeneralVersion] = 5;",
      L"INSERT INTO [Version] ([Version], [Date], [Operator], [Comment], [VersionCounter]) VALUES (8, "
      L"'2024-05-15 10:15:00', 'Gorvain', ?, 5);",
      L"UPDATE [TypeVersion] SET [Version] = 5;",
  };
  // Both maxima are read before anything is written, so the new numbers are based on the old
  // state.
  EXPECT_EQ(texts, expected);
  ASSERT_EQ(entries.size(), expected.size());
  EXPECT_EQ(entries[4].parameters, std::vector<std::wstring>{L"text '(Gorvain)'"});
  EXPECT_FALSE(m_connection.SessionOpen());
  EXPECT_EQ(Column(L"SELECT [Comment] FROM [Version] WHERE [Version] = 8"), std::vector<std::wstring>{L"(Gorvain)"});
  // The types held 9 and 2. Both take the counter 5, which for the first is a step down: the
  // counter is assigned, not added.
  EXPECT_EQ(Column(L"SELECT [Version] FROM [TypeVersion] ORDER BY [Id]"), (std::vector<std::wstring>{L"5", L"5"}));
  EXPECT_EQ(m_services.GetGeneralDataVersion(&m_connection), 5);

  // Named types one by one; an empty set raises no type.
  db::CStatementLog::Clear();
  EXPECT_EQ(m_services.IncreaseDbVersion(L"it's mine", &m_connection, false, {4, 3}), 9u);
  auto sent = Sent();
  // Two SELECTs, the CurrentVersion update, the INSERT and two type updates. GeneralVersion isn't
  // touched because the flag is false.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[3], L"INSERT INTO [Version] ([Version], [Date], [Operator], [Comment], [VersionCounter]) VALUES (9, "
                     L"'2024-05-15 10:15:00', 'Gorvain', ?, 6);");
  // The set was written as {4, 3} but the updates go out in ascending order of id.
  EXPECT_EQ(sent[4], L"UPDATE [TypeVersion] SET [Version] = 6 WHERE [Id] = 3;");
  EXPECT_EQ(sent[5], L"UPDATE [TypeVersion] SET [Version] = 6 WHERE [Id] = 4;");
  // The apostrophe survives unchanged because the comment is bound as a parameter.
  EXPECT_EQ(Column(L"SELECT [Comment] FROM [Version] WHERE [Version] = 9"), std::vector<std::wstring>{L"it's mine"});
  db::CStatementLog::Clear();
  EXPECT_EQ(m_services.IncreaseDbVersion(L"x", &m_connection, false, {}), 10u);
  for (const std::wstring& text : Sent())
    EXPECT_EQ(text.find(L"TypeVersion"), std::wstring::npos) << Narrow(text);
}

TEST_F(ParamDbVersions, EmptyAndMissingTablesStartFromNothing) {
  Run({L"DELETE FROM [Version]", L"DELETE FROM [CurrentVersion]"});
  // MAX over an empty table still returns one row, holding NULL, which reads as 0. The general
  // version is a plain SELECT, which returns no row and so gives -1.
  EXPECT_EQ(m_services.GetDbVersion(&m_connection), 0) << "a NULL maximum reads 0";
  EXPECT_EQ(m_services.GetGeneralDataVersion(&m_connection), -1) << "no row";
  // Both maxima count as 0, so the first version and the first counter are 1.
  EXPECT_EQ(m_services.IncreaseDbVersion(L"", &m_connection, true, {}), 1u);
  EXPECT_EQ(Column(L"SELECT [VersionCounter] FROM [Version]"), std::vector<std::wstring>{L"1"});

  Run(L"DROP TABLE [Version]");
  testsupport::OutputCapture output;
  // A missing table makes the query itself fail, which gives -1, unlike the 0 of an empty table.
  EXPECT_EQ(m_services.GetDbVersion(&m_connection), -1);
  // The raise goes on with 0 + 1 = 1. The return value alone therefore doesn't show that
  // statements failed; the output does.
  EXPECT_EQ(m_services.IncreaseDbVersion(L"", &m_connection, false, {}), 1u) << "a failed query counts as 0";
  EXPECT_FALSE(output.lines.empty()) << "the failures are reported";
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(ParamDbServices, LanguageCodesAreReadAndWritten) {
  // 1024 is the answer whenever no language can be read: no connection, no table, no row or an
  // unknown code.
  EXPECT_EQ(CWunekParamDbServices::GetParamDbLanguage(nullptr), 1024);
  {
    testsupport::OutputCapture output;
    EXPECT_EQ(CWunekParamDbServices::GetParamDbLanguage(&m_connection), 1024) << "no table";
    EXPECT_EQ(output.lines.size(), 1u);
  }
  Run(L"CREATE TABLE [Language] (Code NVARCHAR(10))");
  EXPECT_EQ(CWunekParamDbServices::GetParamDbLanguage(&m_connection), 1024) << "no row";
  Run(L"INSERT INTO [Language] VALUES ('CG')");
  EXPECT_EQ(CWunekParamDbServices::GetParamDbLanguage(&m_connection), 1031);
  // Writing replaces the code in the existing row, so the table still holds a single row
  // afterwards.
  CWunekParamDbServices::SetParamDbLanguage(1033, &m_connection);
  EXPECT_EQ(Column(L"SELECT Code FROM [Language]"), std::vector<std::wstring>{L"CE"});
  EXPECT_EQ(CWunekParamDbServices::GetParamDbLanguage(&m_connection), 1033);
  // No code is known for 1049, so the call leaves the stored CE as it is.
  CWunekParamDbServices::SetParamDbLanguage(1049, &m_connection);
  EXPECT_EQ(Column(L"SELECT Code FROM [Language]"), std::vector<std::wstring>{L"CE"});
  EXPECT_FALSE(m_connection.SessionOpen());

  // Codes are compared with regard to case: CG gives 1031 above, but cg falls back to 1024 just
  // like the unknown XX.
  const struct {
    const wchar_t* code;
    int id;
  } cases[] = {{L"cg", 1024}, {L"CCN", 2052}, {L"CJP", 1041}, {L"CCZ", 1029}, {L"CPT", 2070},
               {L"CS", 3082}, {L"CF", 1036}, {L"CI", 1040}, {L"XX", 1024}};
  for (const auto& c : cases) {
    // The code is written by plain SQL, so reading is tested for codes that SetParamDbLanguage is
    // not asked to write here.
    Run(std::wstring(L"UPDATE [Language] SET Code = '") + c.code + L"'");
    EXPECT_EQ(CWunekParamDbServices::GetParamDbLanguage(&m_connection), c.id) << Narrow(c.code);
  }
}

}  // namespace paramdbtest
