#include "wessamir/writers/AdoKeysTable.h"

#include <fannulo/PrWin.h>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/writers/AdoWriterSupport.h"

namespace {

// Closes the object when it is open, then lets it go.
template <class T>
void CloseAndRelease(db::ado::Ptr<T>& object) {
  try {
    adowriters::CloseWhenOpen(object);
  } catch (const _com_error&) {
  }
  object.Release();
}

void EchoStatement(const CString& sql) {
  if (CDatabaseAccessor::g_sqlCommandDebug)
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s\n", static_cast<const wchar_t*>(sql));
}

}  // namespace

CAdoKeysTable::CAdoKeysTable(const CDatabaseConnectionData* settings) : m_settings(settings) {}

CAdoKeysTable::~CAdoKeysTable() {
  CloseAndRelease(m_recordset);
  CloseAndRelease(m_connection);
}

db::ado::ConnectionPtr CAdoKeysTable::OpenConnection() const {
  db::ado::ConnectionPtr connection;
  connection.CreateInstance(L"ADODB.Connection");
  connection->PutConnectionTimeout(m_settings->ConnectionTimeout());
  connection->PutCommandTimeout(m_settings->CommandTimeout());
  connection->Open(static_cast<const wchar_t*>(m_settings->ConnectionString()),
                   static_cast<const wchar_t*>(m_settings->UserName()),
                   static_cast<const wchar_t*>(m_settings->Password()), db::ado::adOptionUnspecified);
  return connection;
}

CString CAdoKeysTable::DescriptionOf(const _com_error& error) { return adowriters::DescriptionOf(error, 199); }

bool CAdoKeysTable::ExecuteSql(const CString& sql) {
  if (m_settings->ConnectionString().IsEmpty() || sql.IsEmpty())
    return false;
  m_recordsAffected = 0;
  try {
    db::ado::ConnectionPtr connection = OpenConnection();
    EchoStatement(sql);
    _variant_t affected;
    connection->Execute(static_cast<const wchar_t*>(sql), &affected, db::ado::adCmdText);
    m_recordsAffected = affected.vt == VT_EMPTY ? 0 : static_cast<long>(affected);
    CloseAndRelease(connection);
    return true;
  } catch (const _com_error& error) {
    ShowError(DescriptionOf(error));
    return false;
  }
}

bool CAdoKeysTable::OpenRecordset(const CString& sql) {
  if (m_settings->ConnectionString().IsEmpty() || m_tableName.IsEmpty())
    return false;
  m_recordsAffected = 0;
  try {
    // The old recordset goes before the connection it uses.
    CloseAndRelease(m_recordset);
    m_recordset.CreateInstance(L"ADODB.Recordset");
    CloseAndRelease(m_connection);
    m_connection = OpenConnection();
    EchoStatement(sql);
    _variant_t affected;
    m_recordset = m_connection->Execute(static_cast<const wchar_t*>(sql), &affected, db::ado::adCmdText);
    m_recordsAffected = affected.vt == VT_EMPTY ? 0 : static_cast<long>(affected);
    return true;
  } catch (const _com_error& error) {
    ShowError(DescriptionOf(error));
    return false;
  }
}

int CAdoKeysTable::Open(const wchar_t* tableName) {
  m_tableName = tableName ? tableName : L"";
  if (!OpenRecordset(L"SELECT * FROM " + m_tableName))
    return -1;
  return MoveToFirstRecord() ? 1 : 0;
}

bool CAdoKeysTable::MoveToFirstRecord() {
  // A missing recordset or a failing end-of-file question goes to the caller.
  if (m_recordset->GetEOF())
    return false;
  try {
    m_recordset->MoveFirst();
    return true;
  } catch (const _com_error& error) {
    ShowError(DescriptionOf(error));
    return false;
  }
}

void CAdoKeysTable::ShowError(const wchar_t* description) const {
  CString text = WessamirString(IDS_WESSAMIR_ADO_TABLE_ERROR);
  text.Replace(L"%1", m_tableName);
  text += description ? description : L"";
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
