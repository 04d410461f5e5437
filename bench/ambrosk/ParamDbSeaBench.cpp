// Saving a sea of 5,000 rows into a SQLite table through the parameter
// database's services, against the same INSERT statements sent by a plain
// ODBC loop on the same file with the same autocommit, in the same run. The
// driver's synchronous writing is off on both connections.
#include "ParamDbSeaBench.h"

#include <ambrosk/ambrosk.h>
#include <fannulo/ResourceSea.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace {

// The product's connection makes and saves the table first, then one more save is recorded in the
// statement log and copied out. A second, hand-made ODBC connection replays those texts in turn
// with the real save, both writing table S of one temporary file. The row count at the end is read
// over the plain connection, so it also sees what the product's connection wrote.
constexpr int kSeaRows = 5000;
constexpr const wchar_t* kSeaTemplate = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;SyncPragma=OFF;";

std::wstring SeaBenchDatabase() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path =
      std::wstring(folder) + L"lumetra-paramdb-bench-" + std::to_wstring(GetCurrentProcessId()) + L"Qdb.mdb";
  // The connection strings say NoCreat=1, so the driver opens only a file that exists; an empty
  // one is a valid empty SQLite database. CREATE_ALWAYS also empties a leftover of the same name.
  // The handle shares nothing and has to be closed before the driver opens the file.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

bool SeaBenchExecute(SQLHSTMT stmt, const std::wstring& sql) {
  const SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS);
  SQLFreeStmt(stmt, SQL_CLOSE);
  // SQL_NO_DATA counts as success: ODBC 3 returns it for a DELETE or UPDATE that touches no rows.
  return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
}

int SeaBenchCount(SQLHSTMT stmt) {
  // Stays -1 when a step fails, which can never equal the expected row count.
  SQLINTEGER count = -1;
  SQLLEN indicator = 0;
  if (SQL_SUCCEEDED(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(L"SELECT COUNT(*) FROM [S]")),
                                   SQL_NTS)) &&
      SQL_SUCCEEDED(SQLFetch(stmt)))
    SQLGetData(stmt, 1, SQL_C_SLONG, &count, 0, &indicator);
  SQLFreeStmt(stmt, SQL_CLOSE);
  return count;
}

}  // namespace

void ParamDbSeaGoals(bench::Goals& goals) {
  const std::wstring path = SeaBenchDatabase();
  db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", {{db::Dialect::None, false, kSeaTemplate}});
  CWunekDbConnection connection;
  CResourceSea sea;
  sea.Create();
  for (int i = 0; i < kSeaRows; ++i)
    sea.SetLine((L"Entry" + std::to_wstring(i)).c_str(), (std::to_wstring(i) + L" 1.5 \"text of the entry\"").c_str());
  CWunekParamDbServices services;
  if (!connection.OpenAccessDb(path.c_str()) || !services.SaveResSeaAs(&sea, L"S", &connection)) {
    goals.Fail("the sea table could not be set up");
    DeleteFileW(path.c_str());
    return;
  }
  // The statements of one save, for the baseline to send.
  db::CStatementLog::Clear();
  // The table exists since the save above, so the log now holds what a repeated save sends, as in
  // the timed rounds.
  services.SaveResSeaAs(&sea, L"S", &connection);
  const std::vector<std::wstring> statements = db::CStatementLog::Texts();
  db::CStatementLog::Clear();

  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  std::wstring connect =
      L"Driver={SQLite3};Database=" + db::HostPath(path) + L";NoCreat=1;Timeout=5000;SyncPragma=OFF;";
  SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(connect.data()), SQL_NTS, nullptr, 0, nullptr,
                    SQL_DRIVER_NOPROMPT);
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);

  bool plainOk = true, savedOk = true;
  bench::Harness harness(7, 1);
  const std::vector<bench::Result> results = harness.RunInTurn({
      {"plain ODBC loop of the same statements", [&] {
         for (const std::wstring& sql : statements)
           plainOk &= SeaBenchExecute(stmt, sql);
       }},
      {"SaveResSeaAs", [&] {
         savedOk &= services.SaveResSeaAs(&sea, L"S", &connection);
         // Keeps the log from growing from round to round; the clearing is part of the measured
         // time.
         db::CStatementLog::Clear();
       }},
  });
  harness.Print();
  // A save must log 5,001 statements, one more than its rows. The count must still be 5,000 after
  // all rounds, so rows that piled up would fail here too.
  if (!plainOk || !savedOk || statements.size() != static_cast<std::size_t>(kSeaRows) + 1 ||
      SeaBenchCount(stmt) != kSeaRows)
    goals.Fail("the sea rows were not all written");
  goals.AtMost("a sea of 5,000 rows saved into a SQLite table / the same INSERTs in a plain ODBC loop",
               results[1].medianNs / results[0].medianNs, 1.5);

  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  SQLDisconnect(dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  // Windows does not normally delete a file that is still open, so both connections close first.
  connection.CloseConnection();
  DeleteFileW(path.c_str());
}
