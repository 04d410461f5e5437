// The connection over ODBC: Wine's odbc32 passes every call to the host's
// unixODBC and its drivers.
#include "db/core/ConnectionKinds.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cwctype>
#include <mutex>

namespace db {

namespace {

SQLHENV Environment() {
  static SQLHENV env = SQL_NULL_HENV;
  static std::once_flag once;
  std::call_once(once, [] {
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
      SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  });
  return env;
}

struct Diagnostic {
  std::wstring state;
  std::wstring text;
};

Diagnostic ReadDiagnostic(SQLSMALLINT kind, SQLHANDLE handle) {
  Diagnostic d;
  SQLWCHAR state[6] = {0};
  SQLINTEGER native = 0;
  SQLWCHAR text[2048] = {0};
  SQLSMALLINT length = 0;
  if (handle && SQL_SUCCEEDED(SQLGetDiagRecW(kind, handle, 1, state, &native, text, 2048, &length))) {
    d.state.assign(reinterpret_cast<wchar_t*>(state), 5);
    d.text.assign(reinterpret_cast<wchar_t*>(text),
                  static_cast<std::size_t>(length < 2047 ? (length < 0 ? 0 : length) : 2047));
  } else {
    d.state = L"HY000";
    d.text = L"the driver gave no diagnostic";
  }
  return d;
}

class COdbcConnection : public CConnection {
public:
  COdbcConnection(Dialect dialect, const std::wstring& source, SQLHDBC dbc)
      : CConnection(dialect, source), m_dbc(dbc) {}
  ~COdbcConnection() override {
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
  }

  HRESULT PrimaryKey(const std::wstring& table, std::vector<std::wstring>* columns) override;
  HRESULT Tables(const std::wstring& type, CResultSet* result) override;

protected:
  HRESULT ExecuteOne(const std::wstring& sql, std::vector<CDbParameter>& parameters, CResultSet* result,
                     std::int64_t* affected) override;
  HRESULT SetAutoCommit(bool on) override {
    const SQLRETURN rc = SQLSetConnectAttrW(
        m_dbc, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)), 0);
    return SQL_SUCCEEDED(rc) ? S_OK : Fail(SQL_HANDLE_DBC, m_dbc);
  }
  HRESULT EndTransaction(bool commit) override {
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
    return SQL_SUCCEEDED(rc) ? S_OK : Fail(SQL_HANDLE_DBC, m_dbc);
  }

private:
  HRESULT Fail(SQLSMALLINT kind, SQLHANDLE handle) {
    const Diagnostic d = ReadDiagnostic(kind, handle);
    return RaiseError(HResultOfSqlState(d.state, d.text), d.state + L": " + d.text, Source());
  }
  HRESULT ReadResult(SQLHSTMT stmt, SQLSMALLINT columnCount, CResultSet* result);
  HRESULT BindParameters(SQLHSTMT stmt, std::vector<CDbParameter>& parameters, std::vector<SQLLEN>& lengths);

  SQLHDBC m_dbc;
  std::vector<wchar_t> m_scratch;  // long texts, kept from statement to statement
};

HRESULT COdbcConnection::BindParameters(SQLHSTMT stmt, std::vector<CDbParameter>& parameters,
                                        std::vector<SQLLEN>& lengths) {
  lengths.assign(parameters.size(), 0);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    CDbParameter& p = parameters[i];
    const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(i + 1);
    const SQLSMALLINT io = !p.output ? SQL_PARAM_INPUT : p.input ? SQL_PARAM_INPUT_OUTPUT : SQL_PARAM_OUTPUT;
    SQLRETURN rc = SQL_ERROR;
    SQLLEN& length = lengths[i];
    switch (p.kind) {
      case CDbParameter::Kind::Int32:
        length = p.null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, number, io, SQL_C_SLONG, SQL_INTEGER, 0, 0, &p.int32, 0, &length);
        break;
      case CDbParameter::Kind::Int64:
        length = p.null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, number, io, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &p.int64, 0, &length);
        break;
      case CDbParameter::Kind::Float:
        length = p.null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, number, io, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.real, 0, &length);
        break;
      case CDbParameter::Kind::Text: {
        // Output texts get room for what the driver may write back.
        if (p.output && p.text.size() < 4000)
          p.text.reserve(4000);
        const SQLULEN chars = p.text.empty() ? 1 : p.text.size();
        length = p.null ? SQL_NULL_DATA : static_cast<SQLLEN>(p.text.size() * sizeof(wchar_t));
        rc = SQLBindParameter(stmt, number, io, SQL_C_WCHAR, chars > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, chars,
                              0, const_cast<wchar_t*>(p.text.c_str()),
                              static_cast<SQLLEN>((p.output ? p.text.capacity() : p.text.size()) * sizeof(wchar_t)),
                              &length);
        break;
      }
      case CDbParameter::Kind::Timestamp:
        length = p.null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, number, io, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &p.timestamp, 0,
                              &length);
        break;
      case CDbParameter::Kind::Binary:
        length = p.null ? SQL_NULL_DATA : static_cast<SQLLEN>(p.bytes.size());
        rc = SQLBindParameter(stmt, number, io, SQL_C_BINARY, SQL_VARBINARY, p.bytes.empty() ? 1 : p.bytes.size(),
                              0, p.bytes.empty() ? nullptr : p.bytes.data(), static_cast<SQLLEN>(p.bytes.size()),
                              &length);
        break;
    }
    if (!SQL_SUCCEEDED(rc))
      return Fail(SQL_HANDLE_STMT, stmt);
  }
  return S_OK;
}

HRESULT COdbcConnection::ExecuteOne(const std::wstring& sql, std::vector<CDbParameter>& parameters,
                                    CResultSet* result, std::int64_t* affected) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
    return Fail(SQL_HANDLE_DBC, m_dbc);
  struct Free {
    SQLHSTMT s;
    ~Free() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
  } freeStmt{stmt};
  if (m_queryTimeout > 0)
    SQLSetStmtAttrW(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_queryTimeout)),
                    0);
  std::vector<SQLLEN> lengths;
  SQLRETURN rc;
  if (parameters.empty()) {
    rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS);
  } else {
    rc = SQLPrepareW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())), SQL_NTS);
    if (!SQL_SUCCEEDED(rc))
      return Fail(SQL_HANDLE_STMT, stmt);
    const HRESULT bound = BindParameters(stmt, parameters, lengths);
    if (FAILED(bound))
      return bound;
    rc = SQLExecute(stmt);
  }
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
    return Fail(SQL_HANDLE_STMT, stmt);
  // The first row set of the statement (or batch) is the result; what
  // follows it is drained so that its failures are seen.
  bool haveRows = false;
  for (;;) {
    SQLSMALLINT columns = 0;
    if (rc != SQL_NO_DATA)
      SQLNumResultCols(stmt, &columns);
    if (columns > 0 && !haveRows) {
      const HRESULT read = ReadResult(stmt, columns, result);
      if (FAILED(read))
        return read;
      haveRows = true;
    } else if (columns == 0 && rc != SQL_NO_DATA) {
      SQLLEN rows = -1;
      if (SQL_SUCCEEDED(SQLRowCount(stmt, &rows)) && affected)
        *affected = rows;
    }
    rc = SQLMoreResults(stmt);
    if (rc == SQL_NO_DATA)
      break;
    if (!SQL_SUCCEEDED(rc))
      return Fail(SQL_HANDLE_STMT, stmt);
  }
  if (rc == SQL_NO_DATA && affected && *affected < 0)
    *affected = 0;
  // Output values are complete once every result of the statement was read.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    CDbParameter& p = parameters[i];
    if (!p.output)
      continue;
    p.null = lengths[i] == SQL_NULL_DATA;
    if (p.kind == CDbParameter::Kind::Text && !p.null && lengths[i] >= 0) {
      const std::size_t chars = static_cast<std::size_t>(lengths[i]) / sizeof(wchar_t);
      p.text = std::wstring(p.text.c_str(), chars < p.text.capacity() ? chars : p.text.capacity());
    }
  }
  return S_OK;
}

HRESULT COdbcConnection::ReadResult(SQLHSTMT stmt, SQLSMALLINT columnCount, CResultSet* result) {
  result->columns.resize(static_cast<std::size_t>(columnCount));
  std::vector<CellKind> kinds(columnCount);
  for (SQLSMALLINT c = 0; c < columnCount; ++c) {
    SQLWCHAR name[512] = {0};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(stmt, static_cast<SQLUSMALLINT>(c + 1), name, 512, &nameLength, &type, &size,
                                       &digits, &nullable)))
      return Fail(SQL_HANDLE_STMT, stmt);
    ColumnInfo& info = result->columns[c];
    info.name.assign(reinterpret_cast<wchar_t*>(name), nameLength < 511 ? nameLength : 511);
    info.sqlType = type;
    info.size = size;
    info.digits = digits;
    info.nullable = nullable != SQL_NO_NULLS;
    info.type = OleDbTypeOf(type);
    if (info.type == DBTYPE_WSTR && (size > kLongTextLimit || size == 0 || type == SQL_WLONGVARCHAR ||
                                     type == SQL_LONGVARCHAR))
      info.type = DBTYPE_WSTR | DBTYPE_BYREF;
    SQLWCHAR table[256] = {0};
    SQLSMALLINT tableLength = 0;
    if (SQL_SUCCEEDED(SQLColAttributeW(stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_DESC_BASE_TABLE_NAME, table,
                                       sizeof table, &tableLength, nullptr)))
      info.baseTable = reinterpret_cast<wchar_t*>(table);
    kinds[c] = CellKindOf(info.type);
  }
  if (m_scratch.size() < 4096)
    m_scratch.resize(4096);
  for (;;) {
    SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA)
      break;
    if (!SQL_SUCCEEDED(rc))
      return Fail(SQL_HANDLE_STMT, stmt);
    result->BeginRow();
    for (SQLSMALLINT c = 0; c < columnCount; ++c) {
      const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(c + 1);
      SQLLEN indicator = 0;
      switch (kinds[c]) {
        case CellKind::Integer: {
          SQLBIGINT value = 0;
          rc = SQLGetData(stmt, number, SQL_C_SBIGINT, &value, 0, &indicator);
          if (!SQL_SUCCEEDED(rc))
            return Fail(SQL_HANDLE_STMT, stmt);
          if (indicator == SQL_NULL_DATA)
            result->AddNull();
          else
            result->AddInteger(value);
          break;
        }
        case CellKind::Real: {
          double value = 0;
          rc = SQLGetData(stmt, number, SQL_C_DOUBLE, &value, 0, &indicator);
          if (!SQL_SUCCEEDED(rc))
            return Fail(SQL_HANDLE_STMT, stmt);
          if (indicator == SQL_NULL_DATA)
            result->AddNull();
          else
            result->AddReal(value);
          break;
        }
        case CellKind::Timestamp:
        case CellKind::Text: {
          // Texts are read whole, piece by piece when longer than the buffer.
          std::size_t used = 0;
          bool null = false;
          for (;;) {
            const SQLLEN room = static_cast<SQLLEN>((m_scratch.size() - used) * sizeof(wchar_t));
            rc = SQLGetData(stmt, number, SQL_C_WCHAR, m_scratch.data() + used, room, &indicator);
            if (rc == SQL_NO_DATA)
              break;
            if (!SQL_SUCCEEDED(rc))
              return Fail(SQL_HANDLE_STMT, stmt);
            if (indicator == SQL_NULL_DATA) {
              null = true;
              break;
            }
            const std::size_t roomChars = m_scratch.size() - used - 1;
            if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) / sizeof(wchar_t) <= roomChars) {
              used += static_cast<std::size_t>(indicator) / sizeof(wchar_t);
              break;
            }
            used += roomChars;  // the buffer is full but for its terminator
            m_scratch.resize(m_scratch.size() * 2);
          }
          if (null) {
            result->AddNull();
          } else if (kinds[c] == CellKind::Timestamp) {
            DBTIMESTAMP stamp;
            if (ParseTimestampText(m_scratch.data(), used, &stamp))
              result->AddTimestamp(stamp);
            else
              result->AddText(m_scratch.data(), used);  // the accessor reports it as not convertible
          } else {
            result->AddText(m_scratch.data(), used);
          }
          break;
        }
        case CellKind::Bytes: {
          std::vector<std::uint8_t> bytes;
          std::uint8_t chunk[4096];
          bool null = false;
          for (;;) {
            rc = SQLGetData(stmt, number, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
            if (rc == SQL_NO_DATA)
              break;
            if (!SQL_SUCCEEDED(rc))
              return Fail(SQL_HANDLE_STMT, stmt);
            if (indicator == SQL_NULL_DATA) {
              null = true;
              break;
            }
            const std::size_t got = (indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(sizeof chunk))
                                        ? sizeof chunk
                                        : static_cast<std::size_t>(indicator);
            bytes.insert(bytes.end(), chunk, chunk + got);
            if (rc == SQL_SUCCESS)
              break;
          }
          if (null)
            result->AddNull();
          else
            result->AddBytes(bytes.data(), bytes.size());
          break;
        }
        case CellKind::Null:
          result->AddNull();
          break;
      }
    }
  }
  return S_OK;
}

HRESULT COdbcConnection::PrimaryKey(const std::wstring& table, std::vector<std::wstring>* columns) {
  columns->clear();
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
    return Fail(SQL_HANDLE_DBC, m_dbc);
  std::wstring name = table;
  if (GetDialect() == Dialect::PostgreSQL)
    for (wchar_t& c : name)
      c = static_cast<wchar_t>(towlower(c));
  SQLRETURN rc = SQLPrimaryKeysW(stmt, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(name.c_str())), SQL_NTS);
  HRESULT hr = S_OK;
  if (SQL_SUCCEEDED(rc)) {
    CResultSet keys;
    hr = ReadResult(stmt, 6, &keys);
    std::vector<std::pair<std::int64_t, std::wstring>> ordered;
    for (std::size_t r = 0; SUCCEEDED(hr) && r < keys.RowCount(); ++r)
      ordered.emplace_back(keys.At(r, 4).kind == CellKind::Integer ? keys.At(r, 4).integer : 0,
                           keys.FormatText(keys.At(r, 3)));
    std::sort(ordered.begin(), ordered.end());
    for (auto& k : ordered)
      columns->push_back(k.second);
  } else {
    hr = Fail(SQL_HANDLE_STMT, stmt);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return hr;
}

HRESULT COdbcConnection::Tables(const std::wstring& type, CResultSet* result) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
    return Fail(SQL_HANDLE_DBC, m_dbc);
  SQLRETURN rc = SQLTablesW(stmt, nullptr, 0, nullptr, 0, nullptr, 0,
                            type.empty() ? nullptr : reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(type.c_str())),
                            type.empty() ? 0 : SQL_NTS);
  HRESULT hr = SQL_SUCCEEDED(rc) ? ReadResult(stmt, 5, result) : Fail(SQL_HANDLE_STMT, stmt);
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return hr;
}

// The driver's name from "Driver={...}" for the error objects.
std::wstring DriverName(const std::wstring& connectionString) {
  const std::size_t at = connectionString.find(L"Driver={");
  if (at == std::wstring::npos)
    return L"ODBC";
  const std::size_t end = connectionString.find(L'}', at);
  return connectionString.substr(at + 8, end == std::wstring::npos ? std::wstring::npos : end - at - 8);
}

}  // namespace

HRESULT ConnectOdbc(const std::wstring& connectionString, Dialect dialect, long loginTimeout,
                    std::shared_ptr<CConnection>* connection) {
  const std::wstring source = DriverName(connectionString);
  SQLHENV env = Environment();
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!env || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
    return RaiseError(E_FAIL, L"ODBC is not available", source);
  if (loginTimeout > 0)
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeout)),
                       0);
  SQLWCHAR out[1024];
  SQLSMALLINT outLength = 0;
  const SQLRETURN rc =
      SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(connectionString.c_str())),
                        SQL_NTS, out, 1024, &outLength, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    const Diagnostic d = ReadDiagnostic(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    return RaiseError(E_FAIL, d.state + L": " + d.text, source);
  }
  *connection = std::make_shared<COdbcConnection>(dialect, source, dbc);
  return S_OK;
}

}  // namespace db
