#include "wessamir/access/DatabaseAccessor.h"

#include <dovrane/DateTimeFormat.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cassert>
#include <map>

#include "wessamir/WessamirClock.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/access/FixedSqlBuffer.h"

bool CDatabaseAccessor::g_sqlCommandDebug = false;

namespace {

const wchar_t kConnectionClassId[] = L"{00000514-0000-0010-8000-00AA006D2EA4}";

// One proxy per settings object, shared by the accessors built on it; the
// proxy stays while an accessor or a use of its connection remains.
struct ProxyRecord {
  std::unique_ptr<CConnectionProxy> proxy;
  unsigned accessors = 0;
};

std::map<const CDatabaseConnectionData*, ProxyRecord>& ProxyRegistry() {
  static std::map<const CDatabaseConnectionData*, ProxyRecord> registry;
  return registry;
}

void ForgetProxyWhenUnused(const CConnectionProxy* proxy) {
  auto& registry = ProxyRegistry();
  for (auto it = registry.begin(); it != registry.end(); ++it)
    if (it->second.proxy.get() == proxy) {
      if (it->second.accessors == 0 && proxy->Users() == 0)
        registry.erase(it);
      return;
    }
}

// COM in the apartment of the calling thread; a thread already in another
// apartment cannot use the connection, and the process ends.
bool InitialiseCom() {
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (hr == S_OK || hr == S_FALSE)
    return true;
  AfxExitProcess(1);
  return false;
}

CString ErrorDescription(const _com_error& error) {
  const _bstr_t description = error.Description();
  return static_cast<const wchar_t*>(description) ? CString(static_cast<const wchar_t*>(description)) : CString();
}

_variant_t DateOfTime(const CTime& time) {
  SYSTEMTIME fields{};
  fields.wYear = static_cast<WORD>(time.GetYear());
  fields.wMonth = static_cast<WORD>(time.GetMonth());
  fields.wDay = static_cast<WORD>(time.GetDay());
  fields.wHour = static_cast<WORD>(time.GetHour());
  fields.wMinute = static_cast<WORD>(time.GetMinute());
  fields.wSecond = static_cast<WORD>(time.GetSecond());
  DATE date = 0;
  SystemTimeToVariantTime(&fields, &date);
  return _variant_t(date, VT_DATE);
}

}  // namespace

void ThrowDatabaseError(const CString& context, const _com_error& error) {
  CString message;
  message.Format(L"%s\n\n%s\n\n%s", context, error.ErrorMessage(), ErrorDescription(error));
  if (error.Error() == DB_E_DATAOVERFLOW)
    throw CDatabaseAccessorOverflowException(message);
  throw CDatabaseAccessorException(message);
}

// --- CConnectionProxy

CConnectionProxy::CConnectionProxy(const CDatabaseConnectionData& settings) : m_settings(settings) {
  if (!InitialiseCom())
    return;
  const HRESULT hr = m_connection.CreateInstance(L"ADODB.Connection");
  if (SUCCEEDED(hr))
    return;
  m_connection.Release();
  CString text;
  text.Format(L"Could not create COM instance for data base connection!\n\nUUID: %s\n\nHRESULT:\n%s",
              kConnectionClassId, _com_error(hr).ErrorMessage());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
  PrWin::Output(PrWin::General, PrWin::Plain, L"%s\n", text);
}

CConnectionProxy::~CConnectionProxy() {
  // Every use is given back before the proxy goes (the registry sees to it).
  try {
    CloseSqlConnection();
  } catch (const _com_error&) {
  }
}

void CConnectionProxy::AddUser() {
  if (m_users == 0)
    OpenSqlConnection();
  ++m_users;
}

void CConnectionProxy::RemoveUser() {
  if (m_users <= 0)
    return;
  if (--m_users == 0) {
    try {
      CloseSqlConnection();
    } catch (const _com_error&) {
      // A connection that will not close is released with the proxy.
    }
  }
}

bool CConnectionProxy::OpenSqlConnection() {
  db::ado::Connection& connection = *m_connection.operator->();
  if (connection.GetState() == db::ado::adStateOpen)
    return true;
  // An earlier open that left the object without an open state is closed
  // first, so that it can be opened again.
  if (m_openedClosed) {
    m_openedClosed = false;
    connection.Close();
  }
  connection.PutConnectionTimeout(m_settings.ConnectionTimeout());
  connection.PutCommandTimeout(m_settings.CommandTimeout());
  connection.PutCursorLocation(db::ado::adUseClient);
  connection.Open(static_cast<const wchar_t*>(m_settings.ConnectionString()),
                  static_cast<const wchar_t*>(m_settings.UserName()),
                  static_cast<const wchar_t*>(m_settings.Password()), db::ado::adOptionUnspecified);
  m_openedClosed = connection.GetState() != db::ado::adStateOpen;
  return !m_openedClosed;
}

void CConnectionProxy::CloseSqlConnection() {
  if (m_connection && m_connection->GetState() == db::ado::adStateOpen)
    m_connection->Close();
}

COpenConnection::~COpenConnection() {
  if (!m_proxy)
    return;
  m_proxy->RemoveUser();
  ForgetProxyWhenUnused(m_proxy);
}

// --- CDatabaseAccessor

CDatabaseAccessor::CDatabaseAccessor(const CDatabaseConnectionData& settings) : m_settings(&settings) {
  ProxyRecord& record = ProxyRegistry()[&settings];
  if (!record.proxy)
    record.proxy = std::make_unique<CConnectionProxy>(settings);
  ++record.accessors;
  m_proxy = record.proxy.get();
  InitialiseCom();
}

CDatabaseAccessor::~CDatabaseAccessor() {
  auto& registry = ProxyRegistry();
  const auto it = registry.find(m_settings);
  if (it == registry.end())
    return;
  if (it->second.accessors > 0)
    --it->second.accessors;
  // A reader or guard still holding the connection keeps the proxy until it
  // gives its use back.
  ForgetProxyWhenUnused(m_proxy);
}

COpenConnection CDatabaseAccessor::GetOpenConnection() const {
  CResourceSea* messages = CSeaBase::MessagesSea();
  const bool verbose = messages && messages->LookupGetBool(L"gStorageDebugVerobse", 0, false);
  try {
    m_proxy->AddUser();
  } catch (const _com_error& error) {
    CString message;
    if (error.Error() == E_POINTER)
      message.Format(L"Cannot get COM interface to SQL server\n%s\n\n(%s: %s)", m_settings->ConnectionString(),
                     error.ErrorMessage(), ErrorDescription(error));
    else if (verbose)
      message.Format(L"%s:\ncouldn't open connection to database\n%s @ %s\n\nReason: %s", error.ErrorMessage(),
                     m_settings->DatabaseName(), m_settings->ServerName(), ErrorDescription(error));
    else
      message.Format(L"%s:\ncouldn't open connection to database\n%s @ %s", error.ErrorMessage(),
                     m_settings->DatabaseName(), m_settings->ServerName());
    throw CDatabaseAccessorException(message);
  }
  return COpenConnection(m_proxy);
}

bool CDatabaseAccessor::AttemptOpenSqlConnection() const {
  try {
    COpenConnection use = GetOpenConnection();
    return Connection() && Connection()->GetState() == db::ado::adStateOpen;
  } catch (const CDatabaseAccessorException&) {
    return false;
  }
}

db::ado::CommandPtr CDatabaseAccessor::BoundCommand(const wchar_t* sql, const CDatabaseColumnList& parameters) const {
  using namespace db::ado;
  CommandPtr command;
  const HRESULT hr = command.CreateInstance(L"ADODB.Command");
  if (FAILED(hr))
    throw _com_error(hr);
  command->PutActiveConnection(Connection());
  command->PutCommandText(sql);
  command->PutCommandType(adCmdText);
  ParametersPtr list = command->GetParameters();
  for (CDatabaseColumn* column : parameters) {
    ParameterPtr parameter;
    if (auto* number = dynamic_cast<CDatabaseColumnWithValue<long>*>(column)) {
      parameter = command->CreateParameter(L"", adInteger, adParamInput, 4, _variant_t(number->m_value, VT_I4));
    } else if (auto* real = dynamic_cast<CDatabaseColumnWithValue<float>*>(column)) {
      parameter = command->CreateParameter(L"", adSingle, adParamInput, 4, _variant_t(real->m_value));
    } else if (auto* text = dynamic_cast<CDatabaseColumnWithValue<CString>*>(column)) {
      const long length = text->m_value.GetLength();
      parameter = command->CreateParameter(L"", adVarWChar, adParamInput, length > 0 ? length : 1,
                                           _variant_t(static_cast<const wchar_t*>(text->m_value)));
    } else if (auto* time = dynamic_cast<CDatabaseColumnWithValue<CTime>*>(column)) {
      parameter = command->CreateParameter(L"", adDate, adParamInput, 8, DateOfTime(time->m_value));
    } else {
      db::ado::ThrowError(E_INVALIDARG, L"A parameter column of an unknown kind");
    }
    list->Append(parameter);
  }
  return command;
}

long CDatabaseAccessor::Execute(const wchar_t* sql, const CDatabaseColumnList& parameters,
                                const CString& context) const {
  if (g_sqlCommandDebug)
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s\n", sql);
  COpenConnection use = GetOpenConnection();
  if (!Connection() || Connection()->GetState() != db::ado::adStateOpen) {
    CString message;
    message.Format(L"Cannot execute command:\n%s\nConnection is not open.\n", sql);
    throw CDatabaseAccessorException(message);
  }
  try {
    _variant_t affected;
    db::ado::RecordsetPtr result;
    if (parameters.empty())
      result = Connection()->Execute(sql, &affected, db::ado::adCmdText);
    else
      result = BoundCommand(sql, parameters)->Execute(&affected, nullptr, db::ado::adCmdText);
    result.Release();
    if (affected.vt != VT_I4) {
      _variant_t converted;
      const HRESULT hr = VariantChangeType(&converted, &affected, 0, VT_I4);
      if (FAILED(hr))
        throw _com_error(hr);
      affected = converted;
    }
    return affected.lVal;
  } catch (const _com_error& error) {
    ThrowDatabaseError(context, error);
  }
}

long CDatabaseAccessor::ExecuteSqlCommand(const CString& sql, const CDatabaseColumnList& parameters) const {
  if (sql.IsEmpty())
    return 0;
  // Long statements are quoted by their two ends.
  CFixedSqlBuffer<300> context;
  context += L"Couldn't execute command:\n";
  if (sql.GetLength() >= 200) {
    context += sql.Left(97);
    context += L" ...\n... ";
    context += sql.Right(97);
  } else {
    context += sql;
  }
  return Execute(sql, parameters, context.Text());
}

long CDatabaseAccessor::ExecuteSqlCommandW(const wchar_t* sql, const CDatabaseColumnList& parameters) const {
  if (!sql || !sql[0])
    return 0;
  return Execute(sql, parameters, CString(L"Couldn't execute command:\n") + sql);
}

CDatabaseReader CDatabaseAccessor::GetDatabaseReader(const CString& sql, const CDatabaseColumnList& columns,
                                                     const CDatabaseColumnList& parameters) const {
  return GetDatabaseReader(static_cast<const wchar_t*>(sql), columns, parameters);
}

CDatabaseReader CDatabaseAccessor::GetDatabaseReader(const wchar_t* sql, const CDatabaseColumnList& columns,
                                                     const CDatabaseColumnList& parameters) const {
  return CDatabaseReader(new CDatabaseReader_Obj(sql ? sql : L"", columns, *this, parameters));
}

CDatabaseReader CDatabaseAccessor::GetDatabaseReader(const CDatabaseColumnList& columns,
                                                     const CDatabaseColumnList& conditions,
                                                     const CDatabaseConstraintList& constraints) const {
  CFixedSqlBuffer<8191> select;
  CFixedSqlBuffer<4095> from;
  CFixedSqlBuffer<8191> where;
  std::vector<CString> tables;
  const auto joined = [&tables](const CString& table) {
    for (const CString& t : tables)
      if (t == table)
        return true;
    return false;
  };
  // The table of a column: the side of the first constraint that names it.
  const auto tableOf = [&constraints](const CDatabaseColumn* column) {
    for (const CDatabaseConstraintBase* c : constraints)
      if (c->FirstColumn() == column)
        return c->FirstTableName();
    for (const CDatabaseConstraintBase* c : constraints)
      if (c->SecondColumn() == column)
        return c->SecondTableName();
    assert(false && "a column of the joined query belongs to no constraint");
    return CString();
  };
  const auto addTable = [&](const CString& table) {
    if (joined(table))
      return;
    if (tables.empty()) {
      from += table;
      tables.push_back(table);
      return;
    }
    for (const CDatabaseConstraintBase* c : constraints) {
      const bool first = c->FirstTableName() == table && joined(c->SecondTableName());
      const bool second = c->SecondTableName() == table && joined(c->FirstTableName());
      if (!first && !second)
        continue;
      from += L" INNER JOIN ";
      from += table;
      from += L" ON ";
      from += c->FirstTableName();
      from += L".";
      from += c->FirstColumn()->ColumnName();
      from += L"=";
      from += c->SecondTableName();
      from += L".";
      from += c->SecondColumn()->ColumnName();
      tables.push_back(table);
      return;
    }
    assert(false && "no constraint joins the table to the query");
  };
  // Each column qualified by its table: as a name, or as its condition.
  const auto qualify = [&](const CDatabaseColumnList& list, CFixedSqlBuffer<8191>& text, const wchar_t* separator,
                           bool condition) {
    for (const CDatabaseColumn* column : list) {
      const CString table = tableOf(column);
      addTable(table);
      if (text.Length() > 0)
        text += separator;
      text += table;
      text += L".";
      text += condition ? column->WhereExpression() : column->ColumnName();
    }
  };
  qualify(columns, select, L",", false);
  qualify(conditions, where, L" AND ", true);
  CString sql;
  sql.Format(L"SELECT %s FROM %s", select.Statement(), from.Statement());
  // Without conditions there is no WHERE: a dangling one is a syntax error.
  if (where.Length() > 0)
    sql += CString(L" WHERE ") + where.Statement();
  return GetDatabaseReader(sql, columns);
}

CString CDatabaseAccessor::CreateWhereString(const CDatabaseColumnList& columns) {
  CString text;
  for (const CDatabaseColumn* column : columns) {
    if (!text.IsEmpty())
      text += L" AND ";
    text += column->WhereExpression();
  }
  return text;
}

void CDatabaseAccessor::LogError(const CDatabaseAccessorException& error, const wchar_t*, const wchar_t* heading) {
  CFixedSqlBuffer<4095> text;
  if (heading) {
    text += heading;
    text += L": ";
  }
  text += error.ErrorMessage();
  PrWin::Output(PrWin::Detail, PrWin::Warning, L"%s\n", text.Text());
  if (CResourceSea* status = CSeaBase::StatusSea()) {
    status->LookupSetString(L"Collector_DbAccessor_LastErrorTime", DateTimeFormat::FormatDateTime(Wessamir::Now(), 3));
    status->LookupSetString(L"Collector_DbAccessor_LastError", CString(text.Text()));
  }
}
