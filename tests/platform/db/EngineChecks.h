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

}  // namespace dbtest
