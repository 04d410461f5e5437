#include "wessamir/writers/AdoDataBlobTable.h"

#include <fannulo/PrWin.h>

#include <cstring>

#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/writers/AdoWriterSupport.h"

using adowriters::CloseWhenOpen;
using adowriters::LongOfField;

// --- CAdoDataBlobTable

CAdoDataBlobTable::CAdoDataBlobTable(const CDatabaseConnectionData* settings)
    : m_settings(settings), m_tableName(L"BlobData") {}

CAdoDataBlobTable::~CAdoDataBlobTable() = default;

void CAdoDataBlobTable::ShowError() const {
  CString text;
  text.Format(L"ADO / SQL error while accessing\ntable '%s'.", static_cast<const wchar_t*>(m_tableName));
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

bool CAdoDataBlobTable::BlobExists(int ident, int blobType) {
  CString sql;
  sql.Format(L"SELECT COUNT(*) FROM %s WHERE (FKident = '%d') AND (BlobType = '%d')",
             static_cast<const wchar_t*>(m_tableName), ident, blobType);
  db::ado::ConnectionPtr connection;
  db::ado::RecordsetPtr recordset;
  try {
    connection.CreateInstance(L"ADODB.Connection");
    recordset.CreateInstance(L"ADODB.Recordset");
    // This probe keeps the provider's time-outs.
    connection->Open(static_cast<const wchar_t*>(m_settings->ConnectionString()),
                     static_cast<const wchar_t*>(m_settings->UserName()),
                     static_cast<const wchar_t*>(m_settings->Password()), db::ado::adOptionUnspecified);
    if (CDatabaseAccessor::g_sqlCommandDebug)
      PrWin::Output(PrWin::General, PrWin::Plain, L"%s\n", static_cast<const wchar_t*>(sql));
    recordset = connection->Execute(static_cast<const wchar_t*>(sql), nullptr, db::ado::adCmdText);
    recordset->MoveFirst();
    const int count = LongOfField(recordset, _variant_t(0L));
    CloseWhenOpen(recordset);
    CloseWhenOpen(connection);
    return count > 0;
  } catch (const _com_error&) {
    ShowError();
    return false;
  }
}

void CAdoDataBlobTable::SetData(const void* bytes, int length) {
  if (length < 0)
    length = 0;
  if (length > m_bufferSize) {
    m_buffer = std::make_unique<unsigned char[]>(static_cast<std::size_t>(length));  // zeroed
    m_bufferSize = length;
  }
  if (length > 0 && bytes)
    std::memcpy(m_buffer.get(), bytes, static_cast<std::size_t>(length));
  m_blobLen = length;
}

bool CAdoDataBlobTable::WriteBlob() {
  if (m_settings->ConnectionString().IsEmpty() || m_tableName.IsEmpty())
    return false;
  db::ado::ConnectionPtr connection;
  try {
    connection.CreateInstance(L"ADODB.Connection");
    connection->PutConnectionTimeout(m_settings->ConnectionTimeout());
    connection->PutCommandTimeout(m_settings->CommandTimeout());
    connection->Open(static_cast<const wchar_t*>(m_settings->ConnectionString()),
                     static_cast<const wchar_t*>(m_settings->UserName()),
                     static_cast<const wchar_t*>(m_settings->Password()), db::ado::adOptionUnspecified);
    m_recordset.CreateInstance(L"ADODB.Recordset");
    m_recordset->Open(_variant_t(static_cast<const wchar_t*>(m_tableName)), connection, db::ado::adOpenKeyset,
                      db::ado::adLockOptimistic, db::ado::adCmdTable);
    m_recordset->AddNew();
    db::ado::FieldsPtr fields = m_recordset->GetFields();
    fields->GetItem(_variant_t(L"FkIdent"))->PutValue(_variant_t(static_cast<long>(m_ident)));
    fields->GetItem(_variant_t(L"BlobType"))->PutValue(_variant_t(static_cast<long>(m_blobType)));
    fields->GetItem(_variant_t(L"BlobLen"))->PutValue(_variant_t(static_cast<long>(m_blobLen)));
    if (m_blobLen > 0) {
      SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(m_blobLen));
      if (!array)
        _com_issue_error(E_OUTOFMEMORY);
      void* data = nullptr;
      SafeArrayAccessData(array, &data);
      std::memcpy(data, m_buffer.get(), static_cast<std::size_t>(m_blobLen));
      SafeArrayUnaccessData(array);
      VARIANT raw;
      VariantInit(&raw);
      raw.vt = VT_ARRAY | VT_UI1;
      raw.parray = array;
      _variant_t bytes(raw, false);  // takes the array
      fields->GetItem(_variant_t(L"BlobData"))->PutValue(bytes);
    }
    m_recordset->Update();
    CloseWhenOpen(m_recordset);
    CloseWhenOpen(connection);
    m_recordset.Release();
    return true;
  } catch (const _com_error&) {
    m_recordset.Release();
    ShowError();
    return false;
  }
}

// --- CAdoDataBlobInfoTable

CAdoDataBlobInfoTable::CAdoDataBlobInfoTable(const CDatabaseConnectionData* settings) : CAdoKeysTable(settings) {
  m_tableName = L"BlobInfo";
}

void CAdoDataBlobInfoTable::ReadRecord() {
  m_fkIdent = LongOfField(m_recordset, _variant_t(L"FkIdent"));
  m_blobType = LongOfField(m_recordset, _variant_t(L"BlobType"));
  m_backupStatus = LongOfField(m_recordset, _variant_t(L"BackupStatus"));
  m_backupMedium = LongOfField(m_recordset, _variant_t(L"BackupMedium"));
}

bool CAdoDataBlobInfoTable::InsertRecord() {
  if (m_tableName.IsEmpty())
    return false;
  CString sql;
  sql.Format(L"INSERT INTO %s (FkIdent, BlobType, BackupStatus, BackupMedium) VALUES (%d, %d, %d, %d)",
             static_cast<const wchar_t*>(m_tableName), m_fkIdent, m_blobType, m_backupStatus, m_backupMedium);
  return ExecuteSql(sql);
}
