// The shared connection and the accessor on the recording connection: who
// opens and closes, the statements and error texts, the readers' rows and
// columns, the joined query and the error log.
#include <wessamir/wessamir.h>

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <comdef.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace databaseaccessortest {

using wessamirtest::W;

// A scratch settings object on a recording connection of its own, memory
// seas and the output lines.
class AccessorFixture : public wessamirtest::SeasAndOutput {
protected:
  void SetUp() override {
    SeasAndOutput::SetUp();
    Point(settings);
    db::CStatementLog::Clear();
    db::CConnectionLog::Clear();
  }
  void TearDown() override {
    CDatabaseAccessor::ActivateSqlCommandDebug(false);
    SeasAndOutput::TearDown();
    SetErrorInfo(0, nullptr);
  }
  void Point(CDatabaseConnectionData& data) {
    data.ConnectionString((L"Provider=" + recording.ProgId() + L";Data Source=srv;Initial Catalog=ProdDb;").c_str());
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }
  std::size_t Opens() const { return db::CConnectionLog::Entries().size(); }
  testsupport::RecordingDb recording;
  CDatabaseConnectionData settings;
};

db::CResultSet Rows(const std::vector<db::ScriptColumn>& columns,
                    const std::vector<std::vector<std::optional<std::wstring>>>& rows) {
  return db::MakeResult(columns, rows);
}

using DatabaseAccessor = AccessorFixture;

TEST_F(DatabaseAccessor, OneConnectionPerSettingsObjectOpenWhileUsed) {
  {
    CDatabaseAccessor first(settings);
    CDatabaseAccessor second(settings);
    {
      COpenConnection a = first.GetOpenConnection();
      COpenConnection b = second.GetOpenConnection();
      EXPECT_EQ(Opens(), 1u);
      EXPECT_EQ(first.Connection()->GetState(), db::ado::adStateOpen);
      EXPECT_EQ(&first.Connection(), &second.Connection());
    }
    // The last use given back closes it; the next use opens it again.
    EXPECT_EQ(first.Connection()->GetState(), db::ado::adStateClosed);
    EXPECT_TRUE(second.AttemptOpenSqlConnection());
    EXPECT_EQ(Opens(), 2u);
    EXPECT_EQ(first.Connection()->GetState(), db::ado::adStateClosed);
  }
  // Equal contents, another object: a connection of its own.
  db::CConnectionLog::Clear();
  CDatabaseConnectionData twin;
  Point(twin);
  ASSERT_TRUE(twin == settings);
  CDatabaseAccessor one(settings);
  CDatabaseAccessor other(twin);
  COpenConnection a = one.GetOpenConnection();
  COpenConnection b = other.GetOpenConnection();
  EXPECT_EQ(Opens(), 2u);
  EXPECT_NE(&one.Connection(), &other.Connection());
}

TEST_F(DatabaseAccessor, StatementsAndTheirErrorTexts) {
  CDatabaseAccessor accessor(settings);
  EXPECT_EQ(accessor.ExecuteSqlCommand(L""), 0);
  EXPECT_EQ(accessor.ExecuteSqlCommandW(L""), 0);
  EXPECT_EQ(Opens(), 0u);

  recording.Script().Answer(L"UPDATE", db::CResultSet(), 7);
  EXPECT_EQ(accessor.ExecuteSqlCommand(L"UPDATE T SET a = 1"), 7);
  EXPECT_EQ(accessor.Connection()->GetState(), db::ado::adStateClosed);

  recording.Script().Fail(L"FAILING", L"42000", L"Incorrect syntax");
  const std::wstring head = L"FAILING ";
  const std::wstring s199 = head + std::wstring(199 - head.size(), L'x');
  const std::wstring s200 = head + std::wstring(200 - head.size() - 1, L'y') + L"z";
  std::wstring m = wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommand(s199.c_str()); });
  EXPECT_EQ(m.rfind(L"Couldn't execute command:\n" + s199 + L"\n\n", 0), 0u) << testsupport::Narrow(m);
  EXPECT_NE(m.find(L"Incorrect syntax"), std::wstring::npos);
  m = wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommand(s200.c_str()); });
  EXPECT_EQ(m.rfind(L"Couldn't execute command:\n" + s200.substr(0, 97) + L" ...\n... " + s200.substr(103) + L"\n\n", 0),
            0u)
      << testsupport::Narrow(m);
  // The C-string form quotes every statement whole.
  m = wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommandW(s200.c_str()); });
  EXPECT_EQ(m.rfind(L"Couldn't execute command:\n" + s200 + L"\n\n", 0), 0u);
  // The failures gave their uses back.
  EXPECT_EQ(accessor.Connection()->GetState(), db::ado::adStateClosed);
}

TEST_F(DatabaseAccessor, AFailedOpenWithAndWithoutItsReason) {
  recording.Script().FailConnect(L"08001", L"Server not found");
  CDatabaseAccessor accessor(settings);
  const std::wstring plain = wessamirtest::AccessorFailure([&] { accessor.GetOpenConnection(); });
  const std::wstring where = L":\ncouldn't open connection to database\nProdDb @ srv";
  ASSERT_NE(plain.find(where), std::wstring::npos) << testsupport::Narrow(plain);
  EXPECT_EQ(plain.substr(plain.size() - where.size()), where);
  EXPECT_FALSE(accessor.AttemptOpenSqlConnection());

  CSeaBase::MessagesSea()->LookupSetBool(L"gStorageDebugVerobse", true, 0);
  const std::wstring verbose = wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommand(L"SELECT 1"); });
  EXPECT_NE(verbose.find(where + L"\n\nReason: "), std::wstring::npos) << testsupport::Narrow(verbose);
  EXPECT_NE(verbose.find(L"Server not found"), std::wstring::npos);
}

TEST_F(DatabaseAccessor, AnOpenThatLeavesTheConnectionClosed) {
  recording.Script().OpenClosed();
  CDatabaseAccessor accessor(settings);
  const std::wstring m = wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommand(L"DELETE FROM T"); });
  EXPECT_EQ(m, L"Cannot execute command:\nDELETE FROM T\nConnection is not open.\n");
  // And again: the object that stayed closed is opened afresh.
  EXPECT_EQ(wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommand(L"DELETE FROM T"); }), m);
  EXPECT_TRUE(Statements().empty());
}

TEST_F(DatabaseAccessor, ADataOverflowRaisesTheOverflowKind) {
  recording.Script().Fail(L"INSERT", L"22001", L"String or binary data would be truncated.");
  CDatabaseAccessor accessor(settings);
  bool caught = false;
  try {
    accessor.ExecuteSqlCommand(L"INSERT INTO T (a) VALUES (N'01234567890')");
  } catch (const CDatabaseAccessorException& e) {
    caught = true;
    EXPECT_NE(dynamic_cast<const CDatabaseAccessorOverflowException*>(&e), nullptr);
    EXPECT_NE(W(e.ErrorMessage()).find(L"IDispatch error #3159"), std::wstring::npos) << testsupport::Narrow(W(e.ErrorMessage()));
    EXPECT_NE(W(e.ErrorMessage()).find(L"would be truncated"), std::wstring::npos);
  }
  EXPECT_TRUE(caught);
}

TEST_F(DatabaseAccessor, ParametersAreBoundInOrderByKind) {
  CDatabaseAccessor accessor(settings);
  CDatabaseColumnLong id(L"Id");
  CDatabaseColumnFloat value(L"Value");
  CDatabaseColumnString serial(L"Serial");
  CDatabaseColumnTime time(L"Time");
  id = 5;
  value = 2.5f;
  serial = L"O'Brien";
  time = CTime(2024, 5, 15, 10, 15, 0);
  accessor.ExecuteSqlCommand(L"INSERT INTO T VALUES (?,?,?,?)", {&id, &value, &serial, &time});
  const auto entries = db::CStatementLog::Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, L"INSERT INTO T VALUES (?,?,?,?)");
  ASSERT_EQ(entries[0].parameters.size(), 4u);
  EXPECT_NE(entries[0].parameters[0].find(L"type 3 "), std::wstring::npos) << testsupport::Narrow(entries[0].parameters[0]);
  EXPECT_NE(entries[0].parameters[0].find(L"5"), std::wstring::npos);
  EXPECT_NE(entries[0].parameters[1].find(L"type 4 "), std::wstring::npos);
  EXPECT_NE(entries[0].parameters[2].find(L"type 202 direction 1 size 7"), std::wstring::npos)
      << testsupport::Narrow(entries[0].parameters[2]);
  EXPECT_NE(entries[0].parameters[2].find(L"text 'O''Brien'"), std::wstring::npos);
  EXPECT_NE(entries[0].parameters[3].find(L"type 7 "), std::wstring::npos);
}

TEST_F(DatabaseAccessor, TheEchoKeepsItsCategories) {
  CDatabaseAccessor accessor(settings);
  recording.Script().Answer(L"SELECT", Rows({{L"a", DBTYPE_I4}}, {}));
  CDatabaseAccessor::ActivateSqlCommandDebug(true);
  EXPECT_TRUE(CDatabaseAccessor::SqlCommandDebugActive());
  accessor.ExecuteSqlCommand(L"DELETE FROM T");
  CDatabaseColumnLong a(L"a");
  accessor.GetDatabaseReader(L"SELECT a FROM T", {&a});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].category, PrWin::General);
  EXPECT_EQ(messages[0].text, L"DELETE FROM T\n");
  EXPECT_EQ(messages[1].category, PrWin::Configuration);
  EXPECT_EQ(messages[1].text, L"SELECT a FROM T\n");
}

TEST_F(DatabaseAccessor, AFactoryThatFailsIsShownAndEveryOpenFails) {
  AfxSetMessageBoxSuppressed(true);
  db::ado::CAdoFactory::SetFailing(true);
  CDatabaseConnectionData own;
  Point(own);
  CDatabaseAccessor accessor(own);
  db::ado::CAdoFactory::SetFailing(false);
  AfxSetMessageBoxSuppressed(false);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].category, PrWin::General);
  EXPECT_EQ(messages[0].text.rfind(L"Could not create COM instance for data base connection!\n\nUUID: "
                                   L"{00000514-0000-0010-8000-00AA006D2EA4}\n\nHRESULT:\n",
                                   0),
            0u);
  const std::wstring m = wessamirtest::AccessorFailure([&] { accessor.ExecuteSqlCommand(L"SELECT 1"); });
  EXPECT_EQ(m.rfind(L"Cannot get COM interface to SQL server\n" + std::wstring(own.ConnectionString()) + L"\n\n(", 0),
            0u)
      << testsupport::Narrow(m);
  EXPECT_EQ(Opens(), 0u);
}

UINT g_exitCode = 0;

TEST_F(DatabaseAccessor, ACallerInAnotherApartmentEndsTheProcess) {
  g_exitCode = 0;
  const AfxExitProcessHandler before = AfxSetExitProcessHandler([](UINT code) { g_exitCode = code; });
  std::thread([this] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CDatabaseConnectionData own;
    { CDatabaseAccessor accessor(own); }
    CoUninitialize();
  }).join();
  AfxSetExitProcessHandler(before);
  EXPECT_EQ(g_exitCode, 1u);
}

TEST_F(DatabaseAccessor, ReadersWalkTheirRows) {
  recording.Script().Answer(L"FROM Empty", Rows({{L"a", DBTYPE_I4}}, {}));
  recording.Script().Answer(L"FROM Two", Rows({{L"a", DBTYPE_I4}, {L"b", DBTYPE_WSTR}},
                                              {{L"1", L"one"}, {L"2", L"two"}}));
  recording.Script().Answer(L"FROM Nulls", Rows({{L"X", DBTYPE_I4}}, {{std::nullopt}}));
  CDatabaseAccessor accessor(settings);
  CDatabaseColumnLong a(L"a");
  CDatabaseColumnString b(L"b");
  a = 99;
  CDatabaseReader none = accessor.GetDatabaseReader(L"SELECT a FROM Empty", {&a});
  EXPECT_TRUE(none->Empty());
  EXPECT_EQ(none->Rows(), 0);
  EXPECT_EQ(a.m_value, 99);
  none.reset();

  {
    CDatabaseReader two = accessor.GetDatabaseReader(CString(L"SELECT a,b FROM Two"), {&a, &b});
    EXPECT_EQ(two->Rows(), 2);
    ASSERT_FALSE(two->Empty());
    EXPECT_EQ(a.m_value, 1);
    EXPECT_EQ(W(b.m_value), L"one");
    CDatabaseReader copy = two;  // copies share the reader
    EXPECT_TRUE(copy->MoveNext());
    EXPECT_EQ(a.m_value, 2);
    EXPECT_FALSE(two->MoveNext());
    EXPECT_TRUE(two->Empty());
    EXPECT_EQ(a.m_value, 2);
    EXPECT_EQ(W(b.m_value), L"two");
    // The reader holds the connection open.
    EXPECT_EQ(accessor.Connection()->GetState(), db::ado::adStateOpen);
  }
  EXPECT_EQ(accessor.Connection()->GetState(), db::ado::adStateClosed);

  CDatabaseColumnLong x(L"X");
  const std::wstring m = wessamirtest::AccessorFailure([&] { accessor.GetDatabaseReader(L"SELECT X FROM Nulls", {&x}); });
  EXPECT_EQ(m.rfind(L"Cannot read column 'X' after this query:\nSELECT X FROM Nulls\n\n\n", 0), 0u)
      << testsupport::Narrow(m);
  recording.Script().Fail(L"FROM Broken", L"42S02", L"Invalid object name");
  const std::wstring q = wessamirtest::AccessorFailure([&] { accessor.GetDatabaseReader(L"SELECT a FROM Broken", {&a}); });
  EXPECT_EQ(q.rfind(L"Couldn't execute query:\n\nSELECT a FROM Broken\n\n", 0), 0u);
  EXPECT_EQ(accessor.Connection()->GetState(), db::ado::adStateClosed);
}

TEST_F(DatabaseAccessor, AReaderMayOutliveItsAccessor) {
  recording.Script().Answer(L"FROM Two", Rows({{L"a", DBTYPE_I4}}, {{L"1"}, {L"2"}}));
  CDatabaseColumnLong a(L"a");
  CDatabaseReader reader;
  {
    CDatabaseAccessor accessor(settings);
    reader = accessor.GetDatabaseReader(L"SELECT a FROM Two", {&a});
  }
  EXPECT_TRUE(reader->MoveNext());
  EXPECT_EQ(a.m_value, 2);
  reader.reset();
  // A new accessor finds no stale proxy.
  CDatabaseAccessor again(settings);
  EXPECT_TRUE(again.AttemptOpenSqlConnection());
}

// The joined query's tables: each column's table named by a constraint.
class Constraint : public CDatabaseConstraintBase {
public:
  using CDatabaseConstraintBase::CDatabaseConstraintBase;
};

TEST_F(DatabaseAccessor, TheJoinedQuery) {
  recording.Script().Answer(L"SELECT", Rows({{L"Serial", DBTYPE_WSTR}, {L"FkStoreModule", DBTYPE_I4}}, {}));
  CDatabaseAccessor accessor(settings);
  CDatabaseColumnLong pkIdent(L"PkIdent"), fkIdent(L"FkIdent"), store(L"FkStoreModule");
  CDatabaseColumnString serial(L"Serial");
  const Constraint join(L"MainData", &pkIdent, L"ArchiveData", &fkIdent);
  const Constraint columns(L"MainData", &serial, L"ArchiveData", &store);
  accessor.GetDatabaseReader({&serial}, {&store}, {&join, &columns});
  accessor.GetDatabaseReader({&serial, &store}, {}, {&join, &columns});
  const auto texts = Statements();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], L"SELECT MainData.Serial FROM MainData INNER JOIN ArchiveData ON "
                      L"MainData.PkIdent=ArchiveData.FkIdent WHERE ArchiveData.[FkStoreModule] = 0");
  EXPECT_EQ(texts[1], L"SELECT MainData.Serial,ArchiveData.FkStoreModule FROM MainData INNER JOIN ArchiveData ON "
                      L"MainData.PkIdent=ArchiveData.FkIdent");
  EXPECT_EQ(W(CDatabaseAccessor::CreateWhereString({})), L"");
  EXPECT_EQ(W(CDatabaseAccessor::CreateWhereString({&store, &serial})), L"[FkStoreModule] = 0 AND [Serial] = N''");
}

TEST_F(DatabaseAccessor, TheErrorLog) {
  Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 0); });
  CDatabaseAccessor::LogError(CDatabaseAccessorException(L"the message"), L"file.arc", nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].category, PrWin::Detail);
  EXPECT_EQ(messages[0].style, PrWin::Warning);
  EXPECT_EQ(messages[0].text, L"the message\n");
  CResourceSea& status = *CSeaBase::StatusSea();
  EXPECT_EQ(W(status.LookupGetString(L"Collector_DbAccessor_LastError", 0, L"")), L"the message");
  EXPECT_EQ(W(status.LookupGetString(L"Collector_DbAccessor_LastErrorTime", 0, L"")), L"2024-05-15.10:15:00");
  CDatabaseAccessor::LogError(CDatabaseAccessorOverflowException(L"m"), L"file.arc", L"Heading");
  EXPECT_EQ(messages.back().text, L"Heading: m\n");
  EXPECT_EQ(W(status.LookupGetString(L"Collector_DbAccessor_LastError", 0, L"")), L"Heading: m");
  Wessamir::SetClock(nullptr);
}

}  // namespace databaseaccessortest
