// What the main-data reader costs over plain ODBC: CResultDbMainTable's read
// of 100,000 rows through an ident table on SQLite (execution, binding into
// the entry records, the test times and the copies into the entries) against
// a plain ODBC loop (SQLExecDirectW, SQLFetch, SQLGetData per column) over
// the same statement in the same run.
#include "MainTableBench.h"

#include <ambrosk/ambrosk.h>

#include <cstdint>
#include <string>

#include "BenchSqliteFile.h"
#include "PlainOdbc.h"

namespace {

constexpr int kMainTableRows = 100000;

bool MainTableFill(CWunekDbConnection& connection, const CString& identTable) {
  const std::wstring statements[] = {
      L"CREATE TABLE MainData (PkIdent INT PRIMARY KEY NOT NULL, Serial NVARCHAR(200), Time DATETIME, Ordinal INT, "
      L"Type INT, BaseType INT, TestBench INT, Factory INT, Result INT, TestKind INT, Property INT, ThisLast INT)",
      L"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) INSERT INTO MainData "
      L"SELECT i, 'SN' || i, printf('2024-%02d-%02dT%02d:%02d:00', 1 + i % 12, 1 + i % 28, i % 24, i % 60), "
      L"1 + i % 3, i % 50, i % 7, i % 12, 1, 1 + i % 4, i % 9, i % 16, i % 2 FROM n",
      L"INSERT INTO " + std::wstring(identTable) + L" SELECT PkIdent FROM MainData"};
  for (const std::wstring& s : statements) {
    const bool ok = connection.ExecuteSqlCommand(s.c_str());
    connection.EndSession();
    if (!ok)
      return false;
  }
  return true;
}

std::int64_t MainTableSum(const CResultDbMainTable& table) {
  std::int64_t sum = 0;
  for (unsigned i = 0; i < table.Count(); ++i) {
    const CResultDbMainTableEntry& e = *table[i];
    sum += e.PkIdent + static_cast<std::int64_t>(wcslen(e.Serial)) + e.Time % 3600 / 60 + e.Ordinal + e.Type +
           e.BaseType + e.TestBench + e.Factory + e.Result + e.TestKind + e.Property + e.ThisLast;
  }
  return sum;
}

}  // namespace

void MainTableGoals(bench::Goals& goals) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring path = ambroskbench::NewSqliteFile(L"maintable");
  db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::SQLite, false, ambroskbench::kSqliteDriver}});
  CWunekDbConnection connection;
  CIdentCollectionTable idents(L"BenchIdents");
  if (!connection.OpenSqlServerDb(L"SRV", path.c_str(), L"sa", L"pw", false, 5, 30, 4, nullptr, nullptr) ||
      !idents.Create(&connection) || !MainTableFill(connection, idents.TableName())) {
    goals.Fail("the SQLite database of the main table could not be set up");
    connection.CloseConnection();
    DeleteFileW(path.c_str());
    return;
  }

  bench::CPlainSqlite plain(path);
  const std::wstring name(idents.TableName());
  const std::wstring statement =
      L"SELECT dbo.MainData.[PkIdent], [Serial], [Time], [Ordinal], [Type], [BaseType], [TestBench], [Factory], "
      L"[Result], [TestKind], [Property], [ThisLast] FROM dbo.MainData INNER JOIN " + name +
      L" ON [MainData].[PkIdent] = " + name + L".[PkIdent]";
  const std::wstring plainSql = db::dialect::Translate(statement, db::Dialect::SQLite).statements.at(0).text;

  CResultDbMainTable table;
  std::size_t plainRows = 0;
  std::int64_t plainSum = 0;
  bool read = true;
  bench::Harness harness(5, 1);
  const std::vector<bench::Result> results = harness.RunInTurn(
      {{"plain ODBC loop", [&] { plainSum = bench::ReadMainDataPlain(plain.Handle(), plainSql, &plainRows); }},
       {"CResultDbMainTable::ReadData through the ident table", [&] { read = table.ReadData(idents) && read; }}});
  harness.Print();
  if (!read || table.Count() != static_cast<std::uint64_t>(kMainTableRows) || plainRows != table.Count() ||
      MainTableSum(table) == 0 || plainSum <= 0)
    goals.Fail("the main table read other rows than the plain loop");
  goals.AtMost("100,000 main-data rows through the ident table / plain ODBC loop",
               results[1].medianNs / results[0].medianNs, 1.5);

  plain.Close();
  idents.Close();
  connection.CloseConnection();
  ambroskbench::DeleteSqliteFile(path);
}
