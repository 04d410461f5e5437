// What the database layer costs over plain ODBC: 100,000 rows of the main
// table's twelve-column SELECT joined with an ident table on SQLite,
// executed and every value read through a command with the dynamic accessor,
// against a plain ODBC loop (SQLExecDirectW, SQLFetch, SQLGetData per
// column) over the same statement in the same run. Buffering the result
// must take fewer heap blocks than one per hundred rows.
#include <db/db.h>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "BenchHarness.h"
#include "PlainOdbc.h"

namespace {

constexpr int kRows = 100000;
const wchar_t kTemplate[] = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;JournalMode=WAL;";
// The main table's statement as the system writes it, with the ident table.
const wchar_t kStatement[] =
    L"SELECT dbo.MainData.[PkIdent], [Serial], [Time], [Ordinal], [Type], [BaseType], [TestBench], [Factory], "
    L"[Result], [TestKind], [Property], [ThisLast] FROM dbo.MainData INNER JOIN TmpIdents ON "
    L"[MainData].[PkIdent] = TmpIdents.[PkIdent]";

std::wstring TempDatabase() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"lumetra-db-bench-" + std::to_wstring(GetCurrentProcessId()) + L".db";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

bool Fill(db::CSession& session) {
  const wchar_t* statements[] = {
      L"CREATE TABLE MainData (PkIdent INT PRIMARY KEY NOT NULL, Serial NVARCHAR(200), Time DATETIME, Ordinal INT, "
      L"Type INT, BaseType INT, TestBench INT, Factory INT, Result INT, TestKind INT, Property INT, ThisLast INT)",
      L"CREATE TABLE TmpIdents (PkIdent INT PRIMARY KEY NOT NULL)",
      L"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) INSERT INTO MainData "
      L"SELECT i, 'SN' || i, printf('2024-%02d-%02dT%02d:%02d:00', 1 + i % 12, 1 + i % 28, i % 24, i % 60), "
      L"1 + i % 3, i % 50, i % 7, i % 12, 1, 1 + i % 4, i % 9, i % 16, i % 2 FROM n",
      L"INSERT INTO TmpIdents SELECT PkIdent FROM MainData"};
  for (const wchar_t* s : statements) {
    db::CCommand<db::CNoAccessor> command;
    if (FAILED(command.Open(session, s)))
      return false;
  }
  return true;
}

// The layer: executed (buffered whole), then every value read.
std::int64_t ReadThroughLayer(db::CSession& session, std::size_t* rows) {
  db::CCommand<db::CDynamicAccessor> command;
  if (FAILED(command.Open(session, kStatement)))
    return -1;
  std::int64_t sum = 0;
  *rows = 0;
  while (command.MoveNext() == S_OK) {
    ++*rows;
    sum += *static_cast<int*>(command.GetValue(1));
    sum += static_cast<std::int64_t>(wcslen(static_cast<wchar_t*>(command.GetValue(2))));
    sum += static_cast<DBTIMESTAMP*>(command.GetValue(3))->minute;
    for (DBORDINAL c = 4; c <= 12; ++c)
      sum += *static_cast<int*>(command.GetValue(c));
  }
  return sum;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("db");
  const std::wstring path = TempDatabase();
  db::CDriverTable::Set(L"Lumetra.Bench.SQLite", {{db::Dialect::SQLite, false, kTemplate}});
  db::CDataSource source;
  db::CSession session;
  db::CDBPropSet set(DBPROPSET_DBINIT);
  set.AddProperty(DBPROP_INIT_CATALOG, path.c_str());
  if (FAILED(source.Open(L"Lumetra.Bench.SQLite", &set)) || FAILED(session.Open(source)) || !Fill(session)) {
    goals.Fail("the SQLite database could not be set up");
    DeleteFileW(path.c_str());
    return goals.Finish();
  }

  // The baseline's connection to the same file, the statement as the dialect writes it.
  bench::CPlainSqlite plain(path);
  const db::dialect::Translation translation = db::dialect::Translate(kStatement, db::Dialect::SQLite);
  const std::wstring plainSql = translation.statements.at(0).text;

  std::size_t layerRows = 0, plainRows = 0;
  std::int64_t layerSum = 0, plainSum = 0;
  bench::Harness harness(5, 1);
  const std::vector<bench::Result> results = harness.RunInTurn(
      {{"plain ODBC loop", [&] { plainSum = bench::ReadMainDataPlain(plain.Handle(), plainSql, &plainRows); }},
       {"command with the dynamic accessor", [&] { layerSum = ReadThroughLayer(session, &layerRows); }}});
  harness.Print();
  if (layerRows != static_cast<std::size_t>(kRows) || plainRows != layerRows || layerSum != plainSum)
    goals.Fail("the layer read other rows or values than the plain loop");
  goals.AtMost("100,000 rows read through the command / plain ODBC loop", results[1].medianNs / results[0].medianNs,
               1.5);

  // Heap blocks while the result is buffered (the command opened), counted in
  // the program's own modules.
  bench::AllocationCounter::Install();
  {
    db::CStatementLog::Clear();
    db::CCommand<db::CDynamicAccessor> command;
    const std::uint64_t before = bench::AllocationCounter::Blocks();
    const HRESULT hr = command.Open(session, kStatement);
    const std::uint64_t blocks = bench::AllocationCounter::Blocks() - before;
    if (FAILED(hr) || command.GetRowCount() != static_cast<DBCOUNTITEM>(kRows))
      goals.Fail("the counted run did not buffer every row");
    goals.AtMost("heap blocks buffering 100,000 rows / rows / 100", static_cast<double>(blocks) / (kRows / 100.0),
                 1.0);
  }

  plain.Close();
  session.Close();
  source.Close();
  DeleteFileW(path.c_str());
  std::wstring shm = path + L"-shm", wal = path + L"-wal";
  DeleteFileW(shm.c_str());
  DeleteFileW(wal.c_str());
  return goals.Finish();
}
