// Temporary id tables and transactions: the statement texts on the recording
// connection with the clock at 2024-05-15 10:15:00, then the sweep, the set
// operations and the rollback on SQLite.
#include <wessamir/wessamir.h>

#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

// Reaches the private sweep, which the constructor runs with a checked prefix.
struct CTemporaryTableSweep {
  static void Run(const CDatabaseConnectionData& settings, const CString& prefix, const CTime& limit) {
    CTemporaryTable::DeleteOldInstances(settings, prefix, limit);
  }
};

namespace temporarytabletest {

using wessamirtest::AccessorFailure;
using wessamirtest::W;

SYSTEMTIME At(int day, int hour, int minute, int second) {
  return testsupport::LocalTime(2024, 5, day, hour, minute, second);
}

class TemporaryFixture : public ::testing::Test {
protected:
  void SetUp() override {
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    db::CStatementLog::Clear();
    SetClockAt(At(15, 10, 15, 0));
    Wessamir::SetAssertionHandler([this](const wchar_t* text) { assertions.push_back(text); });
  }
  void TearDown() override {
    Wessamir::SetAssertionHandler(nullptr);
    Wessamir::SetClock(nullptr);
    CSeaBase::Cleanup();
    SetErrorInfo(0, nullptr);
  }
  void SetClockAt(SYSTEMTIME time) {
    clockTime = time;
    Wessamir::SetClock([this] { return clockTime; });
  }
  void Point(const std::wstring& provider, const std::wstring& database) {
    settings.ConnectionString(wessamirtest::TestConnectionString(provider, database));
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }
  bool Logged(const std::wstring& text) const {
    for (const std::wstring& s : Statements())
      if (s == text)
        return true;
    return false;
  }
  int LoggedContaining(const std::wstring& part) const {
    int n = 0;
    for (const std::wstring& s : Statements())
      n += s.find(part) != std::wstring::npos ? 1 : 0;
    return n;
  }

  SYSTEMTIME clockTime{};
  CDatabaseConnectionData settings;
  std::vector<std::wstring> assertions;
};

class TemporaryTableRecording : public TemporaryFixture {
protected:
  void SetUp() override {
    TemporaryFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
  }
  testsupport::RecordingDb recording;
};

const wchar_t kFirstName[] = L"IdentsDirectQuery20240515101500";

TEST_F(TemporaryTableRecording, CreationSweepAndSetStatements) {
  recording.Script().Answer(L"COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"4"}}));
  {
    CTemporaryTable table(settings, L"IdentsDirectQuery");
    CTemporaryTable other(settings, L"Other");
    EXPECT_EQ(W(table.TableName()), kFirstName);
    EXPECT_TRUE(Logged(L"SELECT [name] FROM [sysobjects] WHERE [crdate] < '2024-05-13T10:15:00' AND [name] LIKE  "
                       L"N'IdentsDirectQuery______________' AND [xtype] = N'U'"));
    EXPECT_TRUE(Logged(L"CREATE TABLE IdentsDirectQuery20240515101500 ([Ident] [int] PRIMARY KEY NOT NULL) ON "
                       L"[PRIMARY]\nALTER TABLE [IdentsDirectQuery20240515101500] ADD CONSTRAINT "
                       L"[UQ_IdentsDirectQuery20240515101500] UNIQUE ([Ident]) ON [PRIMARY]"));
    db::CStatementLog::Clear();

    table = other;
    table -= other;
    table &= other;
    table.RemoveRow(7);
    EXPECT_TRUE(table.Contains(7));
    EXPECT_EQ(table.Rows(), 4);
    table.CopyFromWunekdbTable(L"TmpIdentCollection_20240515101500");
    const std::wstring T = kFirstName, O = L"Other20240515101500";
    const std::vector<std::wstring> expected{
        L"DELETE FROM " + T,
        L"INSERT INTO " + T + L" (Ident)SELECT Ident FROM " + O,
        L"DELETE FROM " + T + L" WHERE Ident IN(SELECT Ident FROM " + O + L")",
        L"DELETE FROM " + T + L" WHERE Ident NOT IN(SELECT Ident FROM " + O + L")",
        L"DELETE FROM " + T + L" WHERE [Ident] = 7",
        L"SELECT COUNT(*) AS Result FROM " + T + L" WHERE [Ident] = 7",
        L"SELECT COUNT(*) AS Result FROM " + T,
        L"DELETE FROM " + T,
        L"INSERT INTO " + T + L" (Ident) SELECT [PkIdent] FROM [dbo].[TmpIdentCollection_20240515101500]"};
    EXPECT_EQ(Statements(), expected);

    // Self-operations: subtraction empties, the others send nothing.
    db::CStatementLog::Clear();
    table = table;
    table &= table;
    table -= table;
    EXPECT_EQ(Statements(), std::vector<std::wstring>{L"DELETE FROM " + T});
    db::CStatementLog::Clear();
  }
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{L"DROP TABLE Other20240515101500", L"DROP TABLE " +
                                                                                            std::wstring(kFirstName)}));
  EXPECT_TRUE(assertions.empty());
}

TEST_F(TemporaryTableRecording, ATakenNameMovesOnOneSecond) {
  recording.Script().Fail(L"CREATE TABLE IdentsDirectQuery20240515101500 ", L"42S01", L"There is already an object");
  CTemporaryTable table(settings, L"IdentsDirectQuery");
  EXPECT_EQ(W(table.TableName()), L"IdentsDirectQuery20240515101501");
}

TEST_F(TemporaryTableRecording, TenFailedAttemptsNameTheLastName) {
  recording.Script().Fail(L"CREATE TABLE", L"42S01", L"There is already an object");
  const std::wstring message = AccessorFailure([&] { CTemporaryTable table(settings, L"IdentsDirectQuery"); });
  EXPECT_EQ(message.rfind(L"Cannot create temporary table IdentsDirectQuery20240515101509: ", 0), 0u) << message;
  EXPECT_NE(message.find(L"There is already an object"), std::wstring::npos);
  EXPECT_EQ(message.back(), L'\n');
  EXPECT_EQ(LoggedContaining(L"CREATE TABLE"), 10);
}

TEST_F(TemporaryTableRecording, AttemptsPastTenSecondsGiveTheDatabasesMessage) {
  recording.Script().Fail(L"CREATE TABLE", L"42S01", L"There is already an object");
  // The clock moves on eleven seconds after the start is taken.
  int calls = 0;
  Wessamir::SetClock([&calls] { return ++calls == 1 ? At(15, 10, 15, 0) : At(15, 10, 15, 11); });
  const std::wstring message = AccessorFailure([&] { CTemporaryTable table(settings, L"IdentsDirectQuery"); });
  EXPECT_EQ(message.find(L"Cannot create temporary table"), std::wstring::npos);
  EXPECT_NE(message.find(L"There is already an object"), std::wstring::npos);
  EXPECT_EQ(LoggedContaining(L"CREATE TABLE"), 1);
}

TEST_F(TemporaryTableRecording, APrefixOutsideLettersDigitsAndUnderscoreAsserts) {
  CTemporaryTable table(settings, L"Bad prefix");
  EXPECT_EQ(assertions, std::vector<std::wstring>{L"PrefixIsPlainName(prefix)"});
}

TEST_F(TemporaryTableRecording, OnlyTheOutermostTransactionTalksToTheServer) {
  CDatabaseAccessor accessor(settings);
  const int id = settings.UniqueIdentifier();
  {
    CSqlTransaction outer(&accessor);
    {
      CSqlTransaction inner(&accessor);
      EXPECT_EQ(CSqlTransaction::Nesting(id), 2);
      inner.Commit();
    }
    outer.Commit();
  }
  EXPECT_EQ(CSqlTransaction::Nesting(id), 0);
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{L"BEGIN TRAN", L"COMMIT TRAN"}));
}

TEST_F(TemporaryTableRecording, AFailingBeginLeavesTheCountAsItWas) {
  recording.Script().Fail(L"BEGIN TRAN", L"08S01", L"link lost");
  CDatabaseAccessor accessor(settings);
  AccessorFailure([&] { CSqlTransaction transaction(&accessor); });
  EXPECT_EQ(CSqlTransaction::Nesting(settings.UniqueIdentifier()), 0);
}

TEST_F(TemporaryTableRecording, ANestedTransactionOnAnotherConnectionAsserts) {
  CDatabaseConnectionData copy(settings);
  ASSERT_EQ(copy.UniqueIdentifier(), settings.UniqueIdentifier());
  CDatabaseAccessor first(settings);
  CDatabaseAccessor second(copy);
  CSqlTransaction outer(&first);
  CSqlTransaction inner(&second);
  EXPECT_EQ(CSqlTransaction::Nesting(settings.UniqueIdentifier()), 2);
  EXPECT_EQ(assertions, std::vector<std::wstring>{L"nested transaction on another connection"});
}

// On SQLite: the layer's catalogue stamps crdate with its own clock.
class TemporaryTableSqlite : public TemporaryFixture {
protected:
  void SetUp() override {
    TemporaryFixture::SetUp();
    Point(testsupport::kSqliteProgId, m_file.Path());
  }
  void TearDown() override {
    TemporaryFixture::TearDown();
    db::CDriverTable::Reset();
  }
  void CreateAt(SYSTEMTIME time, const std::wstring& name) {
    testsupport::ScopedDbClock clock(time);
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand((L"CREATE TABLE " + name + L" (Ident INT)").c_str());
  }
  bool Exists(const wchar_t* name) {
    CReadOnlyTable table(settings, name);
    return table.TableExists();
  }
  testsupport::SqliteDb m_file;
};

TEST_F(TemporaryTableSqlite, TheSweepDropsOnlyOurLeftoversOlderThan48Hours) {
  const SYSTEMTIME old = At(13, 10, 14, 59);    // 48 hours and one second
  const SYSTEMTIME recent = At(13, 11, 15, 0);  // 47 hours
  CreateAt(old, L"IdentsDirectQuery20240513101459");
  CreateAt(recent, L"IdentsDirectQuery20240513111500");
  CreateAt(old, L"IdentsDirectQuery2024051310145");    // 13 digits
  CreateAt(old, L"IdentsDirectQuery2024051310145x");   // a letter among the 14
  CreateAt(old, L"IdentsDirectQueryX20240513101459");  // the prefix followed by other text
  CreateAt(old, L"ABVergleich020240513101459");         // a prefix ending in a digit
  {
    testsupport::ScopedDbClock clock(At(15, 10, 15, 0));
    // Widened by "%", the listing holds more names; none is exactly ours.
    CTemporaryTableSweep::Run(settings, L"Idents%", CTime(At(13, 10, 15, 0)));
    EXPECT_TRUE(Exists(L"IdentsDirectQuery20240513101459"));

    CTemporaryTable table(settings, L"IdentsDirectQuery");
    CTemporaryTable digit(settings, L"ABVergleich0");
    EXPECT_TRUE(table.TableExists());
  }
  EXPECT_FALSE(Exists(L"IdentsDirectQuery20240513101459"));
  EXPECT_TRUE(Exists(L"IdentsDirectQuery20240513111500"));
  EXPECT_TRUE(Exists(L"IdentsDirectQuery2024051310145"));
  EXPECT_TRUE(Exists(L"IdentsDirectQuery2024051310145x"));
  EXPECT_TRUE(Exists(L"IdentsDirectQueryX20240513101459"));
  EXPECT_TRUE(Exists(L"ABVergleich020240513101459"));
  EXPECT_FALSE(Exists(kFirstName));  // dropped by its destructor
  EXPECT_TRUE(assertions.empty());
}

TEST_F(TemporaryTableSqlite, SetOperationsRunOnTheServer) {
  testsupport::ScopedDbClock clock(At(15, 10, 15, 0));
  CTemporaryTable a(settings, L"SetA");
  CTemporaryTable b(settings, L"SetB");
  EXPECT_EQ(a.Rows(), 0);
  EXPECT_TRUE(a.WriteData({3, 1, 2}));
  EXPECT_EQ(a.Rows(), 3);
  std::set<int> ids{99};
  EXPECT_TRUE(a.ReadData(ids));
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(a.Contains(2));
  EXPECT_FALSE(a.Contains(5));

  b.WriteData({2, 3, 4});
  a &= a;
  a = a;
  a.ReadData(ids);
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));

  CTemporaryTable c(settings, L"SetC");
  c = a;
  c -= b;
  c.ReadData(ids);
  EXPECT_EQ(ids, std::set<int>{1});

  // The intersection keeps the other's ids.
  c = a;
  c &= b;
  c.ReadData(ids);
  EXPECT_EQ(ids, (std::set<int>{2, 3}));

  c.RemoveRow(2);
  c.AddNewRow(9);
  c.ReadData(ids);
  EXPECT_EQ(ids, (std::set<int>{3, 9}));

  a -= a;
  EXPECT_EQ(a.Rows(), 0);
}

TEST_F(TemporaryTableSqlite, TheOuterTransactionWithoutCommitRollsBothBack) {
  testsupport::ScopedDbClock clock(At(15, 10, 15, 0));
  CDatabaseAccessor accessor(settings);
  accessor.ExecuteSqlCommand(L"CREATE TABLE Rows1 (a INT)");
  CDatabaseConnectionData copy(settings);
  const int version = settings.Version();
  {
    CSqlTransaction outer(&accessor);
    accessor.ExecuteSqlCommand(L"INSERT INTO Rows1 (a) VALUES (1)");
    {
      CSqlTransaction inner(&accessor);
      accessor.ExecuteSqlCommand(L"INSERT INTO Rows1 (a) VALUES (2)");
      inner.Commit();
    }
    // A copy shares the count.
    EXPECT_EQ(CSqlTransaction::Nesting(copy.UniqueIdentifier()), 1);
  }
  EXPECT_EQ(settings.Version(), version + 1);
  CDatabaseColumnLong count(L"n");
  CDatabaseReader reader = accessor.GetDatabaseReader(L"SELECT COUNT(*) AS n FROM Rows1", {&count});
  ASSERT_FALSE(reader->Empty());
  EXPECT_EQ(count.m_value, 0);
  reader.reset();

  {
    CSqlTransaction committed(&accessor);
    accessor.ExecuteSqlCommand(L"INSERT INTO Rows1 (a) VALUES (3)");
    committed.Commit();
  }
  EXPECT_EQ(settings.Version(), version + 1);
  reader = accessor.GetDatabaseReader(L"SELECT COUNT(*) AS n FROM Rows1", {&count});
  EXPECT_EQ(count.m_value, 1);
}

}  // namespace temporarytabletest
