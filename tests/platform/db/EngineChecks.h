// Checks that hold on every engine behind the dialect table (SQLite and
// PostgreSQL), each run on a fresh database with the result-database fixture.
#pragma once

#include "DbTestCommon.h"

namespace dbtest {

// One 32-bit integer column, bound by ordinal without length or status.
struct CountRecord {
  int m_count;
  BEGIN_COLUMN_MAP(CountRecord)
    COLUMN_ENTRY(1, m_count)
  END_COLUMN_MAP()
};

inline const wchar_t* kTopStatement =
    L"INSERT INTO T ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT TOP 10 [PkIdent],[Time] FROM "
    L"dbo.MainData WHERE [Time] >= '1970-01-01T00:00:00' AND [Time] <= '2024-05-15T23:59:59' ORDER BY Time DESC ) sq";

// The query's example inserts the ten newest of the twelve fixture idents.
inline void CheckTopIntoIdentTable(CSession& session) {
  ASSERT_EQ(S_OK, Exec(session, L"CREATE TABLE T ([PkIdent] [int] PRIMARY KEY NOT NULL)"));
  ASSERT_EQ(S_OK, Exec(session, kTopStatement)) << Narrow(testsupport::LastDbError().first);
  std::vector<std::wstring> expected;
  for (int i = 102; i <= 111; ++i)
    expected.push_back(std::to_wstring(i));
  EXPECT_EQ(expected, Column(session, L"SELECT [PkIdent] FROM T ORDER BY [PkIdent]"));
}

// "NoSuch" by name: DB_E_NOTABLE with the driver's text; a later failure
// replaces the error object.
inline void CheckMissingTable(CSession& session) {
  CTable<CDynamicAccessor> table;
  EXPECT_EQ(DB_E_NOTABLE, table.Open(session, L"NoSuch"));
  EXPECT_EQ(static_cast<HRESULT>(0x80040E37), DB_E_NOTABLE);
  const auto first = testsupport::LastDbError();
  std::wstring lower = first.first;
  for (wchar_t& c : lower)
    c = static_cast<wchar_t>(towlower(c));
  EXPECT_NE(std::wstring::npos, lower.find(L"nosuch")) << Narrow(first.first);
  EXPECT_FALSE(first.second.empty());
  EXPECT_EQ(L"SELECT * FROM NoSuch", CStatementLog::Texts().back());
  EXPECT_EQ(DB_E_ERRORSINCOMMAND, Exec(session, L"SELECT FROM WHERE"));
  const auto second = testsupport::LastDbError();
  EXPECT_NE(first.first, second.first);
  EXPECT_EQ(std::wstring::npos, second.first.find(L"NoSuch"));
}

// While a 3-row result is walked, a second command drops the three named tables.
inline void CheckDropWhileWalking(CSession& session) {
  ASSERT_EQ(S_OK, Exec(session, L"CREATE TABLE Names (name NVARCHAR(40))"));
  for (const wchar_t* name : {L"Drop_a", L"Drop_b", L"Drop_c"}) {
    ASSERT_EQ(S_OK, Exec(session, std::wstring(L"CREATE TABLE ") + name + L" (x INT)"));
    ASSERT_EQ(S_OK, Exec(session, std::wstring(L"INSERT INTO Names VALUES ('") + name + L"')"));
  }
  CCommand<CDynamicStringAccessor> names;
  ASSERT_EQ(S_OK, names.Open(session, L"SELECT name FROM Names ORDER BY name"));
  int dropped = 0;
  while (names.MoveNext() == S_OK) {
    EXPECT_EQ(S_OK, Exec(session, std::wstring(L"DROP TABLE [") + names.GetString(1) + L"]"))
        << Narrow(testsupport::LastDbError().first);
    ++dropped;
  }
  EXPECT_EQ(3, dropped);
  CTable<CDynamicAccessor> gone;
  EXPECT_EQ(DB_E_NOTABLE, gone.Open(session, L"Drop_b"));
}

// A ROLLBACK TRAN after an INSERT leaves the table as it was.
inline void CheckRollback(CSession& session) {
  ASSERT_EQ(S_OK, Exec(session, L"CREATE TABLE R (x INT)"));
  ASSERT_EQ(S_OK, Exec(session, L"INSERT INTO R VALUES (1)"));
  ASSERT_EQ(S_OK, Exec(session, L"BEGIN TRAN"));
  ASSERT_EQ(S_OK, Exec(session, L"INSERT INTO R VALUES (2)"));
  ASSERT_EQ(S_OK, Exec(session, L"ROLLBACK TRAN"));
  EXPECT_EQ(std::vector<std::wstring>{L"1"}, Column(session, L"SELECT x FROM R"));
  ASSERT_EQ(S_OK, Exec(session, L"BEGIN TRAN\nINSERT INTO R VALUES (3)\nCOMMIT TRAN"));
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"3"}), Column(session, L"SELECT x FROM R ORDER BY x"));
}

// COUNT(*) read through a 32-bit binding gives the count.
inline void CheckCountInInt32(CSession& session) {
  CCommand<CAccessor<CountRecord>> count;
  ASSERT_EQ(S_OK, count.Open(session, L"SELECT COUNT(*) FROM dbo.MainData;"));
  ASSERT_EQ(S_OK, count.MoveFirst());
  EXPECT_EQ(12, count.m_count);
}

// Write-back without a key: "x" into row index 1, column 2 changes only that
// row; a text longer than the column is cut; two equal rows both change.
inline void CheckWriteBack(CSession& session) {
  ASSERT_EQ(S_OK, Exec(session, L"CREATE TABLE W (a INT, b NVARCHAR(5))"));
  ASSERT_EQ(S_OK, Exec(session, L"INSERT INTO W VALUES (1, 'a')"));
  ASSERT_EQ(S_OK, Exec(session, L"INSERT INTO W VALUES (2, 'b')"));
  CDBPropSet props(DBPROPSET_ROWSET);
  props.AddProperty(DBPROP_IRowsetChange, true);
  props.AddProperty(DBPROP_UPDATABILITY, 7L);
  auto write = [&](unsigned row, const wchar_t* text) {
    CTable<CDynamicStringAccessor> table;
    EXPECT_EQ(S_OK, table.Open(session, L"W", &props));
    EXPECT_EQ(S_OK, table.MoveFirst());
    if (row > 0) {
      EXPECT_EQ(S_OK, table.MoveNext(row - 1, true));
    }
    EXPECT_EQ(S_OK, table.SetString(2, text));
    return table.SetData();
  };
  EXPECT_EQ(S_OK, write(1, L"x")) << Narrow(testsupport::LastDbError().first);
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"x"}), Column(session, L"SELECT b FROM W ORDER BY a"));
  EXPECT_EQ(S_OK, write(0, L"abcdefgh"));
  EXPECT_EQ((std::vector<std::wstring>{L"abcde", L"x"}), Column(session, L"SELECT b FROM W ORDER BY a"));
  ASSERT_EQ(S_OK, Exec(session, L"UPDATE W SET a = 1, b = 'x'"));
  EXPECT_EQ(DB_S_MULTIPLECHANGES, write(1, L"y"));
  EXPECT_EQ((std::vector<std::wstring>{L"y", L"y"}), Column(session, L"SELECT b FROM W"));
  // Past the last row there is no current row: the write fails.
  CTable<CDynamicStringAccessor> table;
  ASSERT_EQ(S_OK, table.Open(session, L"W", &props));
  ASSERT_EQ(S_OK, table.MoveFirst());
  EXPECT_EQ(DB_S_ENDOFROWSET, table.MoveNext(5, true));
  EXPECT_TRUE(FAILED(table.SetData()));
}

// "SELECT GetDate();" is the local time within 2 s, without a fraction.
inline void CheckGetDateIsNow(CSession& session) {
  CCommand<CDynamicAccessor> command;
  ASSERT_EQ(S_OK, command.Open(session, L"SELECT GetDate();"));
  ASSERT_EQ(S_OK, command.MoveFirst());
  DBTIMESTAMP stamp{};
  ASSERT_TRUE(command.GetValue(1, &stamp));
  EXPECT_EQ(0u, stamp.fraction);
  SYSTEMTIME now;
  GetLocalTime(&now);
  SYSTEMTIME read{static_cast<WORD>(stamp.year), stamp.month, 0, stamp.day, stamp.hour, stamp.minute, stamp.second, 0};
  FILETIME a, b;
  ASSERT_TRUE(SystemTimeToFileTime(&now, &a));
  ASSERT_TRUE(SystemTimeToFileTime(&read, &b));
  const long long difference = (static_cast<long long>(ULARGE_INTEGER{{a.dwLowDateTime, a.dwHighDateTime}}.QuadPart) -
                                static_cast<long long>(ULARGE_INTEGER{{b.dwLowDateTime, b.dwHighDateTime}}.QuadPart)) /
                               10000000;
  EXPECT_LE(std::llabs(difference), 2);
}

// Values bound to "?" in each type come back as they went in; a NULL too.
inline void CheckBoundTypes(CSession& session) {
  ASSERT_EQ(S_OK, Exec(session, L"CREATE TABLE P (i INT, f FLOAT, t NVARCHAR(50), s DATETIME)"));
  DBTIMESTAMP stamp{2024, 5, 10, 10, 15, 30, 0};
  CCommand<CNoAccessor> insert;
  insert.Parameters() = {CDbParameter::Int(-7), CDbParameter::Float(2.5), CDbParameter::Text(L"K\u00f6ln 'x'"),
                         CDbParameter::Timestamp(stamp)};
  ASSERT_EQ(S_OK, insert.Open(session, L"INSERT INTO P VALUES (?, ?, ?, ?)")) << Narrow(testsupport::LastDbError().first);
  CCommand<CNoAccessor> nulls;
  nulls.Parameters() = {CDbParameter::Int(8), CDbParameter::Null(CDbParameter::Kind::Float),
                        CDbParameter::Null(CDbParameter::Kind::Text), CDbParameter::Null(CDbParameter::Kind::Timestamp)};
  ASSERT_EQ(S_OK, nulls.Open(session, L"INSERT INTO P VALUES (?, ?, ?, ?)"));
  CCommand<CDynamicAccessor> read;
  read.Parameters() = {CDbParameter::Int(-7)};
  ASSERT_EQ(S_OK, read.Open(session, L"SELECT i, f, t, s FROM P WHERE i = ?"));
  ASSERT_EQ(S_OK, read.MoveFirst());
  int i = 0;
  double f = 0;
  DBTIMESTAMP s{};
  ASSERT_TRUE(read.GetValue(1, &i));
  ASSERT_TRUE(read.GetValue(2, &f));
  ASSERT_TRUE(read.GetValue(4, &s));
  EXPECT_EQ(-7, i);
  EXPECT_EQ(2.5, f);
  EXPECT_STREQ(L"K\u00f6ln 'x'", static_cast<wchar_t*>(read.GetValue(3)));
  EXPECT_EQ(0, memcmp(&stamp, &s, sizeof s));
  EXPECT_EQ(std::vector<std::wstring>{L"1"},
            Column(session, L"SELECT COUNT(*) FROM P WHERE i = 8 AND f IS NULL AND t IS NULL AND s IS NULL"));
  const std::vector<StatementLogEntry> log = CStatementLog::Entries();
  EXPECT_EQ((std::vector<std::wstring>{L"int -7", L"float 2.5", L"text 'K\u00f6ln ''x'''",
                                       L"timestamp 2024-05-10T10:15:30"}),
            log[1].parameters);
}

}  // namespace dbtest
