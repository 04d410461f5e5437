// The query road on SQLite. The first query of a selection over 100,000
// MainData rows (the 1000 newest of a time range, two types, one bench and a
// serial pattern) through CMainDataTable::RunQuery, against its INSERT ...
// SELECT as the dialect table rewrites it, prepared and executed through
// the same ODBC driver with the same bound pattern. Then reading 10,000
// measurements through GetMeasurementReader (all seventeen columns, the
// user-format time text included) against fetching the same result with
// SQLGetData into prepared buffers. Both cases of a figure empty or read the
// same table, and their results are compared.
#include "BenchHarness.h"
#include "SQLiteBench.h"
#include "PlainOdbc.h"

#include <db/db.h>
#include <dovrane/DateTimeFormat.h>
#include <fannulo/SeaBase.h>
#include <wessamir/wessamir.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times two query paths against hand-written ODBC on the same SQLite file: selecting idents into a
// target table, and reading selected measurements. main fills the tables, runs each path once and
// takes the SQL for the plain side from the statement log, so both sides run the same statement
// once Rewritten has translated it. The log therefore has to be read straight after the call whose
// statement is wanted. The row counts of both sides are checked as well, since a ratio of times
// means nothing if they did different work.
constexpr long kMainRows = 100000;
constexpr long kReadRows = 10000;
// Bound on the plain side, this must match what RunQuery makes of its argument 12*, or the two
// counts differ. It fits serials with 12 anywhere, such as SN125 or SN3129.
const wchar_t kPattern[] = L"%12%%";

bool Direct(SQLHDBC dbc, const std::wstring& sql) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  const bool ok =
      SQL_SUCCEEDED(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS));
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return ok;
}

// The rewritten statement with the pattern bound; the rows it wrote.
long PlainInsertSelect(SQLHDBC dbc, const std::wstring& sql) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  // -1 marks a failed prepare or execute and stays apart from a statement that wrote 0 rows.
  long rows = -1;
  if (SQL_SUCCEEDED(SQLPrepareW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS))) {
    // ODBC reads pattern and length at SQLExecute, not at the bind, so both must live until then.
    // The length is in bytes, the column size in characters: 10 and 5 here.
    SQLLEN length = static_cast<SQLLEN>(wcslen(kPattern) * sizeof(wchar_t));
    SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, wcslen(kPattern), 0,
                     const_cast<wchar_t*>(kPattern), length, &length);
    if (SQL_SUCCEEDED(SQLExecute(stmt))) {
      SQLLEN affected = 0;
      SQLRowCount(stmt, &affected);
      rows = static_cast<long>(affected);
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return rows;
}

// The seventeen fields of each row into prepared buffers; the rows read.
long PlainRead(SQLHDBC dbc, const std::wstring& sql, std::int64_t* sum) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  long rows = -1;
  if (SQL_SUCCEEDED(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS))) {
    rows = 0;
    // The field kinds in select-list order: number, time or text.
    static const char kKinds[] = "ntnstnsnsssnssnsn";
    SQLWCHAR text[256];
    SQL_TIMESTAMP_STRUCT stamp;
    SQLINTEGER value;
    SQLLEN indicator;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
      ++rows;
      // ODBC counts columns from 1, hence c + 1 below. The 17 must equal the length of kKinds and
      // the number of columns selected.
      for (SQLUSMALLINT c = 0; c < 17; ++c) {
        if (kKinds[c] == 'n') {
          SQLGetData(stmt, c + 1, SQL_C_SLONG, &value, 0, &indicator);
          *sum += value;
        } else if (kKinds[c] == 't') {
          SQLGetData(stmt, c + 1, SQL_C_TYPE_TIMESTAMP, &stamp, 0, &indicator);
          *sum += stamp.second;
        } else {
          SQLGetData(stmt, c + 1, SQL_C_WCHAR, text, sizeof text, &indicator);
          *sum += text[0];
        }
      }
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return rows;
}

// Empty when the translation is refused or splits into several statements, since the plain side
// runs exactly one.
std::wstring Rewritten(const std::wstring& sql) {
  const db::dialect::Translation t = db::dialect::Translate(sql, db::Dialect::SQLite);
  return t.refused || t.statements.size() != 1 ? std::wstring() : t.statements[0].text;
}

CIdNamePairList Pairs(CMember member, std::initializer_list<int> ids) {
  CIdNamePairList list;
  for (int id : ids)
    list.emplace_back(id, L"x", member);
  return list;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("wessamir_measurementquery");
  CSeaBase::InitMemoryOnly();
  const std::wstring path = sqlitebench::NewDatabaseFile(L"measurementquery");
  {
    CDatabaseConnectionData settings = sqlitebench::Settings(path);
    CDatabaseAccessor setup(settings);
    COpenConnection held = setup.GetOpenConnection();
    setup.ExecuteSqlCommand(
        L"CREATE TABLE MainData (PkIdent INTEGER PRIMARY KEY AUTOINCREMENT, Serial NVARCHAR(50) COLLATE NOCASE, "
        L"Ordinal INT, Type INT, BaseType INT, TypeClass INT, Property INT, TestBench INT, Factory INT, Time "
        L"DATETIME, TestKind INT, Result INT, ThisLast INT)");
    for (const wchar_t* table : {L"TypeId", L"BenchId"})
      setup.ExecuteSqlCommand(CString(L"CREATE TABLE ") + table + L" (ID INT PRIMARY KEY NOT NULL, Name NVARCHAR(100))");
    for (const wchar_t* table : {L"BaseTypeId", L"FactoryID", L"ResultID", L"TestKindID"})
      setup.ExecuteSqlCommand(CString(L"CREATE TABLE ") + table + L" (ID INT PRIMARY KEY NOT NULL, Text NVARCHAR(100))");
    // Ids 1 to 8 cover each id the MainData rows use in these six tables. No column is named, so
    // the same VALUES text fits the tables with Name and those with Text.
    for (int id = 1; id <= 8; ++id) {
      CString row;
      row.Format(L" VALUES (%d, 'Name %d')", id, id);
      for (const wchar_t* table : {L"TypeId", L"BenchId", L"BaseTypeId", L"FactoryID", L"ResultID", L"TestKindID"})
        setup.ExecuteSqlCommand(CString(L"INSERT INTO ") + table + row);
    }
    // Five copies of the ten digits joined give k from 0 to 99,999 in one INSERT. For k = 12,345
    // the row is SN12345 with type 2, bench 2 and a time of 03:25:45 on the first day.
    setup.ExecuteSqlCommand(L"CREATE TABLE Digits (n INT)");
    for (int d = 0; d < 10; ++d) {
      CString row;
      row.Format(L"INSERT INTO Digits (n) VALUES (%d)", d);
      setup.ExecuteSqlCommand(row);
    }
    // Serials "SN<n>", types 1 to 8, benches 1 to 4, one second apart.
    setup.ExecuteSqlCommand(
        L"INSERT INTO MainData (Serial, Ordinal, Type, BaseType, TypeClass, Property, TestBench, Factory, Time, "
        L"TestKind, Result, ThisLast) SELECT 'SN' || k, 1 + k % 3, 1 + k % 8, 1 + k % 5, 1, 0, 1 + k % 4, 1 + k % 6, "
        L"strftime('%Y-%m-%dT%H:%M:%S', '2024-05-01', k || ' seconds'), 1 + k % 2, 1 + k % 4, k % 2 FROM (SELECT "
        L"a.n*10000+b.n*1000+c.n*100+d.n*10+e.n AS k FROM Digits a, Digits b, Digits c, Digits d, Digits e)");

    auto table = std::make_unique<CMainDataTable>(settings);
    CTemporaryTable target(settings, L"BenchTarget");
    CTemporaryTable selection(settings, L"BenchSelection");
    // AUTOINCREMENT starts at 1, so idents up to 10,000 are exactly kReadRows rows.
    setup.ExecuteSqlCommand(CString(L"INSERT INTO ") + selection.TableName() +
                            L" (Ident) SELECT PkIdent FROM MainData WHERE PkIdent <= 10000");

    // The range runs past the last row, at 03:46:39 on May 2. Bench 2 needs k % 4 = 1, which type
    // 5 (k % 8 = 4) cannot have, so the matches are type 6 rows alone: k = 125 gives SN125, type
    // 6, bench 2. With the pattern 344 rows are left, so a limit of 1000 cuts none.
    const CTime from(2024, 5, 1, 0, 0, 0), to(2024, 5, 2, 12, 0, 0);
    const CIdNamePairList types = Pairs(CMember::Type(), {5, 6}), benches = Pairs(CMember::Bench(), {2});
    db::CStatementLog::Clear();
    target.ClearTable(CString());
    const long selected =
        table->RunQuery(target, from, to, types, benches, L"12*", nullptr, CMainDataTable::Newest, false);
    std::vector<std::wstring> log = db::CStatementLog::Texts();
    // The INSERT ... SELECT is taken to be the last statement RunQuery logs; a changed order there
    // would hand another text to the plain side.
    const std::wstring plainInsert = log.empty() ? std::wstring() : Rewritten(log.back());
    const std::wstring plainDelete = L"DELETE FROM " + std::wstring(target.TableName().GetString());
    if (plainInsert.empty() || selected <= 0)
      goals.Fail("the first query did not run");

    // Opened for its logged SELECT alone and closed before the timed runs.
    auto [reader, columns] = table->GetMeasurementReader(selection);
    log = db::CStatementLog::Texts();
    const std::wstring plainSelect = Rewritten(log.back());
    reader.reset();

    bench::CPlainSqlite plain(path);
    long plainSelected = -1, querySelected = -1;
    bench::Harness queries(7, 1);
    // Both cases empty the same table first, so each round inserts into an empty one and the
    // counts do not add up over the rounds.
    const std::vector<bench::Result> queryResults = queries.RunInTurn(
        {{"rewritten INSERT ... SELECT, bound pattern, plain ODBC",
          [&] {
            Direct(plain.Handle(), plainDelete);
            plainSelected = PlainInsertSelect(plain.Handle(), plainInsert);
          }},
         {"CMainDataTable::RunQuery, 100,000 rows", [&] {
            target.ClearTable(CString());
            querySelected = table->RunQuery(target, from, to, types, benches, L"12*", nullptr,
                                            CMainDataTable::Newest, false);
          }}});
    queries.Print();
    if (plainSelected != selected || querySelected != selected)
      goals.Fail("the two first queries selected other counts");

    long readRows = 0, plainRows = 0;
    std::int64_t plainSum = 0, readSum = 0;
    bench::Harness reading(7, 1);
    const std::vector<bench::Result> readResults = reading.RunInTurn(
        {{"SQLGetData into prepared buffers", [&] { plainRows = PlainRead(plain.Handle(), plainSelect, &plainSum); }},
         {"GetMeasurementReader, 10,000 rows, 17 columns", [&] {
            auto [rows, read] = table->GetMeasurementReader(selection);
            // Reset each round, so the final check sees one round's rows and not their sum.
            readRows = 0;
            for (; !rows->Empty(); rows->MoveNext()) {
              ++readRows;
              readSum += read->m_ident.m_value + read->m_timeText.m_value.GetLength();
            }
          }},
         {"UserDefaultFormat alone, 10,000 times", [&] {
            // Printed for comparison and not checked against a goal: it shows how much of the
            // reader's time formatting alone can explain.
            for (long i = 0; i < kReadRows; ++i)
              readSum += DateTimeFormat_Imp::UserDefaultFormat(CTime(2024, 5, 1, 0, 0, 0) + CTimeSpan(i), DateTimeFormat_Imp::dtf_DateTime).GetLength();
          }}});
    reading.Print();
    plain.Close();
    if (plainRows != kReadRows || readRows != kReadRows)
      goals.Fail("the readers did not read 10,000 rows");
    // The sums give the values read a use, and zero means that nothing was read.
    if (plainSum == 0 || readSum == 0)
      goals.Fail("the readers read nothing");
    goals.AtMost("RunQuery over 100,000 rows / its rewritten INSERT ... SELECT",
                 queryResults[1].medianNs / queryResults[0].medianNs, 1.2);
    goals.AtMost("GetMeasurementReader of 10,000 rows / SQLGetData into buffers",
                 readResults[1].medianNs / readResults[0].medianNs, 3.0);
  }
  DeleteFileW(path.c_str());
  CSeaBase::Cleanup();
  return goals.Finish();
}
