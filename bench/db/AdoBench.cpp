// What the ADO facade costs over plain ODBC: 100,000 rows of four integer
// and two text columns on SQLite, executed and every value read through a
// recordset (MoveNext, Fields by index, Value), against a plain ODBC loop
// (SQLExecDirectW, SQLFetch, SQLGetData per column) over the same statement
// in the same run.
#include <db/db.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>

#include "BenchHarness.h"
#include "PlainOdbc.h"

namespace {

constexpr int kRows = 100000;
const wchar_t kTemplate[] = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;JournalMode=WAL;";
const wchar_t kStatement[] = L"SELECT a, b, c, d, s, t FROM Wide";

std::wstring TempDatabase() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // The process id keeps two runs at the same time from sharing a database file.
  std::wstring path = std::wstring(folder) + L"lumetra-ado-bench-" + std::to_wstring(GetCurrentProcessId()) + L".db";
  // The connection template sets NoCreat=1, so the file must exist before the driver opens it.
  // SQLite takes an empty file as an empty database.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

// Adds up the four integers and the lengths of both texts in each row, the same sum ReadPlain
// builds, so that main can compare the two.
std::int64_t ReadThroughRecordset(db::ado::ConnectionPtr& connection, std::size_t* rows) {
  db::ado::RecordsetPtr recordset = connection->Execute(kStatement, nullptr, db::ado::adCmdText);
  db::ado::FieldsPtr fields = recordset->GetFields();
  // Column a alone adds up to 4,999,950,000 over the 100,000 rows, more than 32 bits hold.
  std::int64_t sum = 0;
  *rows = 0;
  for (; !recordset->GetEOF(); recordset->MoveNext()) {
    ++*rows;
    // Fields count from 0 here, while the ODBC columns in ReadPlain count from 1. The variant's
    // type is not tested, so these columns must arrive as 32-bit integers.
    for (long c = 0; c < 4; ++c)
      sum += fields->GetItem(c)->GetValue().lVal;
    for (long c = 4; c < 6; ++c)
      sum += SysStringLen(fields->GetItem(c)->GetValue().bstrVal);
  }
  return sum;
}

std::int64_t ReadPlain(SQLHDBC dbc, std::size_t* rows) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  // Stays -1 if the statement fails, which no sum of the non-negative test data can equal.
  std::int64_t sum = -1;
  *rows = 0;
  if (SQL_SUCCEEDED(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(kStatement)), SQL_NTS))) {
    sum = 0;
    SQLWCHAR text[256];
    SQLINTEGER value;
    SQLLEN indicator;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
      ++*rows;
      for (SQLUSMALLINT c = 1; c <= 4; ++c) {
        SQLGetData(stmt, c, SQL_C_SLONG, &value, 0, &indicator);
        sum += value;
      }
      for (SQLUSMALLINT c = 5; c <= 6; ++c) {
        SQLGetData(stmt, c, SQL_C_WCHAR, text, sizeof text, &indicator);
        // The indicator counts bytes without the terminator, so "SN15" reports 8 and adds 4,
        // matching SysStringLen. A NULL reports a negative indicator and adds 0.
        sum += indicator > 0 ? indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;
      }
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return sum;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("db_ado");
  const std::wstring path = TempDatabase();
  db::CDriverTable::Set(L"Lumetra.Bench.SQLite", {{db::Dialect::SQLite, false, kTemplate}});
  db::ado::ConnectionPtr connection;
  try {
    connection.CreateInstance(L"ADODB.Connection");
    connection->Open((L"Provider=Lumetra.Bench.SQLite;Data Source=" + path + L";").c_str(), L"", L"",
                     db::ado::adOptionUnspecified);
    connection->Execute(L"CREATE TABLE Wide (a INT, b INT, c INT, d INT, s NVARCHAR(40), t NVARCHAR(40))", nullptr,
                        db::ado::adCmdText);
    // Counts from 0 to 99999, which must stay in step with kRows. Row 15 becomes 15, 1, 15, 1,
    // 'SN15', 'Station 3' and adds 32 + 4 + 9 = 45 to either sum.
    connection->Execute(L"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                        L"INSERT INTO Wide SELECT i, i % 7, i % 100, 1, 'SN' || i, 'Station ' || (i % 12) FROM n",
                        nullptr, db::ado::adCmdText);
  } catch (const _com_error& e) {
    goals.Fail("the SQLite database could not be set up");
    DeleteFileW(path.c_str());
    return goals.Finish();
  }

  bench::CPlainSqlite plain(path);

  std::size_t adoRows = 0, plainRows = 0;
  std::int64_t adoSum = 0, plainSum = 0;
  bench::Harness harness(5, 1);
  // The order matters: the ratio below divides results[1], the recordset, by results[0], the plain
  // loop.
  const std::vector<bench::Result> results = harness.RunInTurn(
      {{"plain ODBC loop", [&] { plainSum = ReadPlain(plain.Handle(), &plainRows); }},
       {"recordset, Fields by index, Value", [&] {
          db::CStatementLog::Clear();
          adoSum = ReadThroughRecordset(connection, &adoRows);
        }}});
  harness.Print();
  // A time ratio means something only if both loops read the same data.
  if (adoRows != static_cast<std::size_t>(kRows) || plainRows != adoRows || adoSum != plainSum)
    goals.Fail("the recordset read other rows or values than the plain loop");
  goals.AtMost("100,000 rows read through a recordset / plain ODBC loop", results[1].medianNs / results[0].medianNs,
               1.5);

  // Both connections close before the deletion, as Windows does not delete a file that is held
  // open without delete sharing.
  plain.Close();
  connection->Close();
  DeleteFileW(path.c_str());
  // WAL mode keeps these two files beside the database. SQLite normally removes them when the last
  // connection closes, and DeleteFileW then just fails.
  std::wstring shm = path + L"-shm", wal = path + L"-wal";
  DeleteFileW(shm.c_str());
  DeleteFileW(wal.c_str());
  return goals.Finish();
}
