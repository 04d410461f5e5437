// What the query dialog's preview costs in the database over plain ODBC: on
// 100,000 main-data rows with an index on [Time], a query matching 150 of
// them run as the preview runs it (the preview table emptied, the INSERT ...
// SELECT, the count, the rows read back through CResultDbMainTable) against
// the same four statements, as the dialect sends them, by plain ODBC in the
// same run.
#include "QueryPreviewBench.h"

#include <ambrosk/ambrosk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchSqliteFile.h"
#include "PlainOdbc.h"

namespace {

constexpr int kPreviewMatches = 150;

bool PreviewFill(CWunekDbConnection& connection) {
  // One row a minute from 2024-01-01 00:00.
  const std::wstring statements[] = {
      L"CREATE TABLE MainData (PkIdent INT PRIMARY KEY NOT NULL, Serial NVARCHAR(200), Time DATETIME, Ordinal INT, "
      L"Type INT, BaseType INT, TestBench INT, Factory INT, Result INT, TestKind INT, Property INT, ThisLast INT)",
      L"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) INSERT INTO MainData "
      L"SELECT i, 'SN' || i, strftime('%Y-%m-%dT%H:%M:%S', '2024-01-01 00:00:00', '+' || i || ' minutes'), "
      L"1 + i % 3, i % 50, i % 7, i % 12, 1, 1 + i % 4, i % 9, i % 16, i % 2 FROM n",
      L"CREATE INDEX IX_MainData_Time ON MainData ([Time])"};
  for (const std::wstring& s : statements) {
    const bool ok = connection.ExecuteSqlCommand(s.c_str());
    connection.EndSession();
    if (!ok)
      return false;
  }
  return true;
}

// A statement sent as it stands; the rows of a SELECT fetched (all twelve
// columns of the main data, or the first of a count). -1 when it failed.
std::int64_t RunPlain(SQLHDBC dbc, const std::wstring& sql, std::size_t* rows) {
  if (sql.rfind(L"SELECT COUNT", 0) != 0 && sql.rfind(L"SELECT", 0) == 0)
    return bench::ReadMainDataPlain(dbc, sql, rows);
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  std::int64_t result = -1;
  const SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS);
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
    result = 0;
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    if (sql.rfind(L"SELECT", 0) == 0 && SQL_SUCCEEDED(SQLFetch(stmt))) {
      SQLGetData(stmt, 1, SQL_C_SLONG, &value, 0, &indicator);
      result = value;
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return result;
}

}  // namespace

void QueryPreviewGoals(bench::Goals& goals) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring path = ambroskbench::NewSqliteFile(L"preview");
  db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::SQLite, false, ambroskbench::kSqliteDriver}});
  CWunekDbConnection connection;
  CIdentCollectionTable preview(L"TmpQueryPreview");
  if (!connection.OpenSqlServerDb(L"SRV", path.c_str(), L"sa", L"pw", false, 5, 30, 4, nullptr, nullptr) ||
      !PreviewFill(connection) || !preview.Create(&connection)) {
    goals.Fail("the SQLite database of the preview could not be set up");
    connection.CloseConnection();
    DeleteFileW(path.c_str());
    return;
  }

  CResultDbQueryInfo query;
  query.m_timeMode = CResultDbQueryInfo::RangeExact;
  query.m_fromTime = CTime(2024, 1, 1, 0, 0, 0).GetTime();
  query.m_toTime = CTime(2024, 1, 1, 2, kPreviewMatches - 121, 0).GetTime();  // 02:29, the 150th minute
  unsigned matches = 0;
  std::uint64_t read = 0;
  // The preview's refresh: the table emptied (it exists), filled, counted, read.
  auto refresh = [&] {
    preview.Create(&connection);
    query.CollectMatchingIdents(&preview);
    matches = preview.Count();
    CResultDbMainTable rows;
    rows.ReadData(preview);
    read = rows.Count();
  };

  // The statements the refresh sends, as the dialect hands them to the driver.
  db::CStatementLog::Clear();
  refresh();
  std::vector<std::wstring> plainStatements;
  for (const std::wstring& text : db::CStatementLog::Texts())
    for (const db::dialect::Statement& s : db::dialect::Translate(text, db::Dialect::SQLite).statements)
      if (!s.text.empty())
        plainStatements.push_back(s.text);
  db::CStatementLog::Clear();

  bench::CPlainSqlite plain(path);
  std::size_t plainRows = 0;
  bool plainOk = true;
  bench::Harness harness(5, 1);
  const std::vector<bench::Result> results = harness.RunInTurn(
      {{"the same statements by plain ODBC",
        [&] {
          for (const std::wstring& sql : plainStatements) {
            std::size_t rows = 0;
            plainOk = RunPlain(plain.Handle(), sql, &rows) >= 0 && plainOk;
            if (rows)
              plainRows = rows;
          }
        }},
       {"the preview's refresh (empty, INSERT ... SELECT, count, read)", refresh}});
  harness.Print();
  if (matches != static_cast<unsigned>(kPreviewMatches) || read != matches || plainRows != read || !plainOk ||
      plainStatements.size() < 4)
    goals.Fail("the preview found other rows than the plain statements");
  goals.AtMost("a preview of 150 of 100,000 main-data rows / its statements by plain ODBC",
               results[1].medianNs / results[0].medianNs, 2.0);

  plain.Close();
  preview.Close();
  connection.CloseConnection();
  db::CStatementLog::Clear();
  ambroskbench::DeleteSqliteFile(path);
}
