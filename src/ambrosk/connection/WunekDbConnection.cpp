/*
 * Opens an OLE DB data source for SQL Server or an Access file and runs statements, table reads,
 * counts and single-cell writes on it through one shared session. An open call must succeed first;
 * statements and table opens then start the session themselves, while the counting methods need it
 * to be open already. The session is counted, so nested users share it and the last EndSession
 * closes it. Failures come back as false or a negative number, and where the COM error object
 * describes them its text goes to the message output.
 */
#include "ambrosk/connection/WunekDbConnection.h"

#include "ambrosk/connection/CountRecord.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"

#include <gervanti/FortschrittAnzeiger.h>

#include <string>

// Static, so one level holds for the messages of all connections at once.
PrWin::Style CWunekDbConnection::m_messageLevel = PrWin::Plain;

namespace {

// COUNT(*) statements are assembled in 500 characters; a longer one is
// refused rather than sent cut short.
constexpr std::size_t kWunekMaxStatement = 499;

// A null name counts as empty text, just as the open methods store it; the comparison is
// case-sensitive.
bool WunekSameText(const CString& stored, const wchar_t* given) { return stored == (given ? given : L""); }

// An initialisation string's value: quoted when it would end the item.
std::wstring WunekAccessPathValue(const wchar_t* path) {
  std::wstring value = path ? path : L"";
  if (value.find_first_of(L";\"") == std::wstring::npos)
    return value;
  // Inside the quotes a quote is doubled: a;b"c becomes "a;b""c", while a path with neither
  // character is returned unchanged above.
  std::wstring quoted = L"\"";
  for (wchar_t c : value) {
    quoted += c;
    if (c == L'"')
      quoted += L'"';
  }
  return quoted + L"\"";
}

// Asks for a rowset that can change, delete and insert. With IRowsetUpdate the provider holds
// changes back until Update is called, so a caller that only sets data has not yet written it.
void WunekRowsetProperties(db::CDBPropSet& set) {
  set.AddProperty(DBPROP_IRowsetChange, true);
  set.AddProperty(DBPROP_UPDATABILITY, static_cast<long>(DBPROPVAL_UP_CHANGE | DBPROPVAL_UP_DELETE | DBPROPVAL_UP_INSERT));
  set.AddProperty(DBPROP_IRowsetUpdate, true);
}

CString WunekBstrText(BSTR text) { return text ? CString(text) : CString(); }

}  // namespace

CWunekDbConnection::CWunekDbConnection() = default;
CWunekDbConnection::CWunekDbConnection(const CWunekDbConnection& other) = default;
CWunekDbConnection& CWunekDbConnection::operator=(const CWunekDbConnection& other) = default;
CWunekDbConnection::~CWunekDbConnection() = default;

// Tries the allowed providers in a fixed order and keeps the first that opens. On an open
// connection nothing is reopened: the result only says whether server and database are the ones
// already in use, and user, password, timeouts and providerUsed are not looked at. A cancel
// through the progress object returns false without a message.
bool CWunekDbConnection::OpenSqlServerDb(const wchar_t* server, const wchar_t* database, const wchar_t* user,
                                         const wchar_t* password, bool windowsAuthentication, long connectTimeout,
                                         long commandTimeout, unsigned allowedProviders, wchar_t* providerUsed,
                                         CFortschrittAnzeiger2* progress) {
  if (m_connected)
    return WunekSameText(m_server, server) && WunekSameText(m_database, database);
  m_connected = false;
  m_sessionOpen = false;
  m_sessionUseCount = 0;
  m_databaseKind = 0;

  const wchar_t* serverText = server ? server : L"";
  const wchar_t* databaseText = database ? database : L"";
  // Dereferences progress, so it may be called only where progress is not null. The database comes
  // before the server in each text.
  auto info = [&](const wchar_t* format) {
    CString text;
    text.Format(format, databaseText, serverText);
    progress->Infotext(text);
  };
  if (progress) {
    if (progress->AbbruchGewuenscht())
      return false;
    progress->Inkrement(10);
    info(L"Testing %s @ %s...");
  }

  db::CDBPropSet set(DBPROPSET_DBINIT);
  if (server)
    set.AddProperty(DBPROP_INIT_DATASOURCE, server);
  if (database)
    set.AddProperty(DBPROP_INIT_CATALOG, database);
  set.AddProperty(DBPROP_INIT_TIMEOUT, connectTimeout);
  set.AddProperty(DBPROP_COMMANDTIMEOUT, commandTimeout);
  // Integrated security and a user name with password exclude each other; with the former, user
  // and password are ignored even when given.
  if (windowsAuthentication) {
    set.AddProperty(DBPROP_AUTH_INTEGRATED, L"SSPI");
  } else {
    if (user)
      set.AddProperty(DBPROP_AUTH_USERID, user);
    if (password)
      set.AddProperty(DBPROP_AUTH_PASSWORD, password);
  }

  if (progress) {
    progress->Inkrement(15);
    info(L"Testing %s @ %s with TLS1.2...");
  }

  // A mask of 0 stands for every provider. With only the SQLNCLI11 bit set, the first and third
  // entries are skipped and the second runs with its own progress text.
  const unsigned mask = allowedProviders == 0 ? kAllProviders : allowedProviders;
  struct Attempt {
    unsigned bit;
    const wchar_t* progId;
    const wchar_t* reported;
    const wchar_t* progressText;  // null: the first attempt, no release or progress of its own
  };
  static const Attempt attempts[] = {
      {ProviderMsOleDbSql, L"MSOLEDBSQL", L"MSOLEDBSQL", nullptr},
      {ProviderSqlNcli11, L"SQLNCLI11", L"SQLNCLI11", L"Testing %s @ %s, trying SQLNCLI11..."},
      {ProviderSqlOleDb, L"SQLOLEDB.1", L"SQLOLEDB", L"Testing %s @ %s, trying SQLOLEDB..."},
  };
  for (const Attempt& attempt : attempts) {
    if (!(mask & attempt.bit))
      continue;
    // The fallback attempts first close what the attempt before may have left in the data source.
    // They also offer the user another chance to cancel, since each attempt can last as long as
    // the connect timeout.
    if (attempt.progressText) {
      m_dataSource.Close();
      if (progress) {
        if (progress->AbbruchGewuenscht())
          return false;
        progress->Inkrement(15);
        info(attempt.progressText);
      }
    }
    if (m_dataSource.Open(attempt.progId, &set) == S_OK) {
      // The caller's buffer must hold kProviderBufferSize characters; a longer name would be cut.
      // It is written only on success.
      if (providerUsed)
        wcsncpy_s(providerUsed, kProviderBufferSize, attempt.reported, _TRUNCATE);
      m_server = serverText;
      m_database = databaseText;
      m_connected = true;
      // The kind is 2 for SQL Server, 1 for Access and 0 while nothing is connected.
      m_databaseKind = 2;
      return true;
    }
  }
  // Reported once, after the last attempt, so a provider that fails before another succeeds leaves
  // no message.
  PrintLastError(nullptr, m_messageLevel);
  m_dataSource.Close();
  return false;
}

// Tries the ACE engine first, then the older Jet engine. When already connected, only the path is
// compared and no file is opened.
bool CWunekDbConnection::OpenAccessDb(const wchar_t* path) {
  if (m_connected)
    return WunekSameText(m_database, path);
  m_database.Empty();
  const std::wstring value = WunekAccessPathValue(path);
  const std::wstring strings[] = {
      L"Provider=Microsoft.ACE.OLEDB.12.0;User ID=Admin;Data Source=" + value + L";",
      L"Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=" + value + L";",
  };
  m_sessionOpen = false;
  m_sessionUseCount = 0;
  for (const std::wstring& initialisation : strings) {
    if (m_dataSource.OpenFromInitializationString(initialisation.c_str(), true) == S_OK) {
      m_server.Empty();
      m_database = path ? path : L"";
      m_connected = true;
      m_databaseKind = 1;
      return true;
    }
  }
  PrintLastError(L"MS Access database engine not loaded", m_messageLevel);
  m_dataSource.Close();
  return false;
}

// Closes the session whatever its use count, and before the data source it was opened on. Users
// that still count on the session lose it.
void CWunekDbConnection::CloseConnection() {
  if (!m_connected)
    return;
  m_session.Close();
  m_sessionOpen = false;
  m_sessionUseCount = 0;
  m_dataSource.Close();
  m_connected = false;
  m_databaseKind = 0;
  m_server.Empty();
  m_database.Empty();
}

// Each call takes one use of the session, and only the first opens it. Two calls followed by one
// EndSession leave the count at 1 and the session open; the second EndSession closes it.
bool CWunekDbConnection::StartSession() {
  if (!m_connected)
    return false;
  if (m_sessionOpen) {
    ++m_sessionUseCount;
    return true;
  }
  m_sessionOpen = m_session.Open(m_dataSource) == S_OK;
  ++m_sessionUseCount;
  return m_sessionOpen;
}

// With a count of 1 or 0 the session is closed and the count set to 0, so a surplus call cannot
// push it below zero.
void CWunekDbConnection::EndSession() {
  if (m_sessionUseCount > 1) {
    --m_sessionUseCount;
    return;
  }
  m_session.Close();
  m_sessionOpen = false;
  m_sessionUseCount = 0;
}

// Leaves the command open on success for the caller to read and close, and does not give back the
// session use it took. On failure the statement itself is the context of the message.
bool CWunekDbConnection::RunCommand(CWunekDbCommand& command, const wchar_t* sql,
                                    const CWunekDbParameters* parameters) {
  if (!StartSession())
    return false;
  // The parameters are set before Open, which binds them. Without any, the list is cleared so that
  // values from an earlier use of the same command are not sent again.
  if (parameters)
    command.Parameters() = *parameters;
  else
    command.Parameters().clear();
  if (FAILED(command.Open(m_session, sql, nullptr, nullptr, DBGUID_DEFAULT, true))) {
    PrintLastError(sql, m_messageLevel);
    return false;
  }
  return true;
}

bool CWunekDbConnection::ExecuteCommand(CWunekDbCommand& command, const wchar_t* sql) {
  return RunCommand(command, sql, nullptr);
}

bool CWunekDbConnection::ExecuteCommand(CWunekDbCommand& command, const wchar_t* sql,
                                        const CWunekDbParameters& parameters) {
  return RunCommand(command, sql, &parameters);
}

bool CWunekDbConnection::ExecuteSqlCommand(const wchar_t* sql) {
  CWunekDbCommand command;
  const bool ok = RunCommand(command, sql, nullptr);
  command.Close();
  return ok;
}

bool CWunekDbConnection::ExecuteSqlCommand(const wchar_t* sql, const CWunekDbParameters& parameters) {
  CWunekDbCommand command;
  const bool ok = RunCommand(command, sql, &parameters);
  command.Close();
  return ok;
}

// On true the command stands on its first row, ready for GetValue, and the session use stays taken
// until the caller's EndSession. An empty result also gives false, but without a message, so the
// return value alone does not tell it from a failure.
bool CWunekDbConnection::Select(CWunekDbCommand& command, const wchar_t* sql, bool updatable,
                                const CWunekDbParameters* parameters) {
  if (!StartSession())
    return false;
  command.Parameters() = parameters ? *parameters : CWunekDbParameters();
  db::CDBPropSet rowset(DBPROPSET_ROWSET);
  if (updatable)
    WunekRowsetProperties(rowset);
  HRESULT hr = command.Open(m_session, sql, updatable ? &rowset : nullptr, nullptr, DBGUID_DEFAULT, true);
  if (SUCCEEDED(hr)) {
    command.ReleaseRows();
    hr = command.MoveFirst();
    if (hr == DB_S_ENDOFROWSET)
      return false;
    if (hr == S_OK && command.GetColumnCount() > 0)
      return true;
  }
  command.Close();
  PrintLastError(sql, m_messageLevel);
  return false;
}

bool CWunekDbConnection::SelectCommand(CWunekDbCommand& command, const wchar_t* sql, bool updatable) {
  return Select(command, sql, updatable, nullptr);
}

bool CWunekDbConnection::SelectCommand(CWunekDbCommand& command, const wchar_t* sql, bool updatable,
                                       const CWunekDbParameters& parameters) {
  return Select(command, sql, updatable, &parameters);
}

// Returns the number of columns, with the table open on its first row; -1 when there is no session
// or the table does not open, -2 when it opens but cannot be positioned or has no columns.
int CWunekDbConnection::OpenTable(CWunekDbTable& table, const wchar_t* name, bool updatable) {
  if (!StartSession())
    return -1;
  if (!updatable) {
    const HRESULT hr = table.Open(m_session, name);
    if (hr == DB_E_NOTABLE) {
      PrWin::Output(PrWin::General, m_messageLevel, L"Error: no table '%s' in data base.\n", name ? name : L"");
      return -1;
    }
    if (FAILED(hr)) {
      PrintLastError(name, m_messageLevel);
      return -1;
    }
  } else {
    db::CDBPropSet rowset(DBPROPSET_ROWSET);
    WunekRowsetProperties(rowset);
    if (FAILED(table.Open(m_session, name, &rowset))) {
      PrintLastError(name, m_messageLevel);
      return -1;
    }
  }
  // DB_S_ENDOFROWSET is a success code, so an empty table still yields its column count here,
  // whereas Select answers false for an empty result.
  const HRESULT hr = table.MoveFirst();
  if (SUCCEEDED(hr) && table.GetColumnCount() > 0)
    return static_cast<int>(table.GetColumnCount());
  table.Close();
  PrintLastError(name, m_messageLevel);
  return -2;
}

// Does not start a session: without an open one the answer is -1. Table and condition go into the
// statement as they are; values belong in the parameters, matched to the markers in the condition.
int CWunekDbConnection::Count(const wchar_t* table, const wchar_t* condition, const CWunekDbParameters* parameters) {
  if (!m_connected || !m_sessionOpen)
    return -1;
  std::wstring sql = L"SELECT COUNT(*) FROM ";
  sql += table ? table : L"";
  if (condition && *condition) {
    sql += L" WHERE ";
    sql += condition;
  }
  sql += L";";
  // The fixed text with a condition takes 29 characters (21 + 7 + 1 for the semicolon), which
  // leaves 470 for table and condition together.
  if (sql.size() > kWunekMaxStatement) {
    PrWin::Output(PrWin::General, PrWin::Error, L"Counting the rows of table '%s': statement too long, not sent.\n",
                  table ? table : L"");
    return -1;
  }
  CAmbroskCountCommand command;
  if (parameters)
    command.Parameters() = *parameters;
  if (FAILED(command.Open(m_session, sql.c_str())))
    return -1;
  const int count = command.MoveFirst() == S_OK ? static_cast<int>(command.m_count) : 0;
  command.Close();
  return count;
}

int CWunekDbConnection::CountRows(const wchar_t* table, const wchar_t* condition) {
  return Count(table, condition, nullptr);
}

int CWunekDbConnection::CountRows(const wchar_t* table, const wchar_t* condition,
                                  const CWunekDbParameters& parameters) {
  return Count(table, condition, &parameters);
}

// Answers -1 without an open session and 0 when the table does not open; in both cases the
// caller's list keeps its old content.
int CWunekDbConnection::CountColumns(const wchar_t* table, std::list<std::pair<CString, int>>* columns) {
  if (!m_connected || !m_sessionOpen)
    return -1;
  db::CTable<db::CDynamicStringAccessor> opened;
  if (FAILED(opened.Open(m_session, table)))
    return 0;
  const int count = static_cast<int>(opened.GetColumnCount());
  if (columns) {
    columns->clear();
    for (int ordinal = 1; ordinal <= count; ++ordinal) {
      // Ordinals count from 1 but the bindings from 0, so column 1 is described by Bindings()[0].
      const DBBINDING& binding = opened.Bindings()[ordinal - 1];
      const LPOLESTR name = opened.GetColumnName(ordinal);
      columns->emplace_back(CString(name ? name : L""), static_cast<int>(binding.wType));
    }
  }
  opened.Close();
  return count;
}

// Columns count from 1, rows from 0. A null value is written as empty text. IRowsetUpdate is not
// requested, so SetData sends the change at once and no Update has to follow.
bool CWunekDbConnection::SetStringValue(const CString& table, unsigned column, unsigned row, const wchar_t* value) {
  if (!StartSession())
    return false;
  db::CTable<db::CDynamicStringAccessor> opened;
  db::CDBPropSet rowset(DBPROPSET_ROWSET);
  rowset.AddProperty(DBPROP_IRowsetChange, true);
  rowset.AddProperty(DBPROP_UPDATABILITY, static_cast<long>(DBPROPVAL_UP_CHANGE | DBPROPVAL_UP_DELETE | DBPROPVAL_UP_INSERT));
  if (FAILED(opened.Open(m_session, table, &rowset))) {
    PrintLastError(table, m_messageLevel);
    return false;
  }
  if (opened.MoveFirst() != S_OK || column < 1 || column > opened.GetColumnCount()) {
    PrintLastError(table, m_messageLevel);
    opened.Close();
    return false;
  }
  // MoveFirst has already fetched row 0, so the skip is one less than the row: row 3 skips rows 1
  // and 2 and fetches row 3.
  if (row > 0)
    opened.MoveNext(static_cast<LONG_PTR>(row) - 1, true);
  opened.SetString(column, value ? value : L"");
  const HRESULT hr = opened.SetData();
  if (FAILED(hr))
    PrintLastError(table, m_messageLevel);
  opened.Close();
  // The two DB_S codes are warnings that count as written here; the message above appears only for
  // real failure codes.
  return hr == S_OK || hr == DB_S_ERRORSOCCURRED || hr == DB_S_MULTIPLECHANGES;
}

// Prints the error object of the current thread, or nothing when there is none. GetErrorInfo takes
// that object away, so a second call for the same failure finds nothing to print.
void CWunekDbConnection::PrintLastError(const wchar_t* context, PrWin::Style /*style*/) {
  IErrorInfo* error = nullptr;
  if (GetErrorInfo(0, &error) != S_OK || !error)
    return;
  IErrorInfo* reported = error;
  IErrorRecords* records = nullptr;
  // OLE DB providers can stack several records in one error object; record 0, the most recent, is
  // the one shown. An object without the interface is read directly.
  if (SUCCEEDED(error->QueryInterface(IID_IErrorRecords, reinterpret_cast<void**>(&records))) && records) {
    ULONG count = 0;
    records->GetRecordCount(&count);
    reported = nullptr;
    if (count > 0)
      records->GetErrorInfo(0, GetSystemDefaultLCID(), &reported);
    records->Release();
    if (!reported) {
      error->Release();
      return;
    }
  } else {
    // Here reported and error are the same object; the extra reference makes the two Release calls
    // below balance on both paths.
    reported->AddRef();
  }
  BSTR descriptionText = nullptr, sourceText = nullptr;
  if (FAILED(reported->GetDescription(&descriptionText)))
    descriptionText = nullptr;
  if (FAILED(reported->GetSource(&sourceText)))
    sourceText = nullptr;
  // Copied before the BSTRs are freed; a text the provider did not supply becomes an empty string.
  const CString description = WunekBstrText(descriptionText);
  const CString source = WunekBstrText(sourceText);
  SysFreeString(descriptionText);
  SysFreeString(sourceText);
  reported->Release();
  error->Release();

  const wchar_t* d = description;
  const wchar_t* s = source;
  // With context and source the line reads "context: source => description"; whichever of the two
  // is absent is left out with its separator.
  if (source.IsEmpty()) {
    if (context)
      PrWin::Output(PrWin::General, m_messageLevel, L"%s: %s\n", context, d);
    else
      PrWin::Output(PrWin::General, m_messageLevel, L"%s\n", d);
  } else {
    if (context)
      PrWin::Output(PrWin::General, m_messageLevel, L"%s: %s => %s\n", context, s, d);
    else
      PrWin::Output(PrWin::General, m_messageLevel, L"%s: %s\n", s, d);
  }
}

void CWunekDbConnection::SetMessageLevel(PrWin::Style level) { m_messageLevel = level; }

// Only an Authentication of 1 means Windows authentication; any other value logs in with the
// stored user name and password. The name of the provider that opened is written back into info,
// unless the connection was already open.
bool CWunekResultDbConnection::OpenResultDb(CResultDbConnectionInfo* info) {
  if (!info)
    return false;
  return OpenSqlServerDb(info->Server, info->Database, info->UserName, info->Password, info->Authentication == 1,
                         info->ConnectionTimeout, info->CommandTimeout, info->AllowedProviders, info->Provider,
                         nullptr);
}

// GetDate is a SQL Server function and gives the server's local time. The caller's time is changed
// only on success, and fractions of a second are dropped.
bool CWunekResultDbConnection::GetServerDateTime(CTime& time) {
  CWunekDbCommand command;
  if (!SelectCommand(command, L"SELECT GetDate();", false))
    return false;
  DBTIMESTAMP stamp{};
  const bool read = command.GetValue(1, &stamp);
  command.Close();
  // Gives back the session use that SelectCommand took.
  EndSession();
  if (!read)
    return false;
  time = CTime(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
  return true;
}
