// The plain ODBC baseline of the database benchmarks: a connection of the
// SQLite driver to a file, and the loop that reads the main table's twelve
// columns (SQLExecDirectW, SQLFetch, SQLGetData per column).
#pragma once

#include <db/db.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace bench {

class CPlainSqlite {
public:
  explicit CPlainSqlite(const std::wstring& path) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    std::wstring connect = L"Driver={SQLite3};Database=" + db::HostPath(path) + L";NoCreat=1;Timeout=5000;";
    SQLDriverConnectW(m_dbc, nullptr, reinterpret_cast<SQLWCHAR*>(connect.data()), SQL_NTS, nullptr, 0, nullptr,
                      SQL_DRIVER_NOPROMPT);
  }
  ~CPlainSqlite() { Close(); }
  // Before the database file is deleted.
  void Close() {
    if (m_env == SQL_NULL_HENV)
      return;
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    m_dbc = SQL_NULL_HDBC;
    m_env = SQL_NULL_HENV;
  }
  CPlainSqlite(const CPlainSqlite&) = delete;
  CPlainSqlite& operator=(const CPlainSqlite&) = delete;
  SQLHDBC Handle() const { return m_dbc; }

private:
  SQLHENV m_env = SQL_NULL_HENV;
  SQLHDBC m_dbc = SQL_NULL_HDBC;
};

// The sum of every value read (the serial by its length, the time by its
// minute), -1 when the statement failed.
inline std::int64_t ReadMainDataPlain(SQLHDBC dbc, const std::wstring& sql, std::size_t* rows) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  std::int64_t sum = -1;
  *rows = 0;
  if (SQL_SUCCEEDED(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS))) {
    sum = 0;
    SQLWCHAR text[256];
    SQL_TIMESTAMP_STRUCT stamp;
    SQLINTEGER value;
    SQLLEN indicator;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
      ++*rows;
      SQLGetData(stmt, 1, SQL_C_SLONG, &value, 0, &indicator);
      sum += value;
      SQLGetData(stmt, 2, SQL_C_WCHAR, text, sizeof text, &indicator);
      sum += static_cast<std::int64_t>(wcslen(reinterpret_cast<wchar_t*>(text)));
      SQLGetData(stmt, 3, SQL_C_TYPE_TIMESTAMP, &stamp, 0, &indicator);
      sum += stamp.minute;
      for (SQLUSMALLINT c = 4; c <= 12; ++c) {
        SQLGetData(stmt, c, SQL_C_SLONG, &value, 0, &indicator);
        sum += value;
      }
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return sum;
}

}  // namespace bench
