#include "ambrosk/paramdb/WunekParamDbConnection.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/paramdb/WunekParamDbServices.h"
#include "resource.h"

CWunekParamDbConnection::CWunekParamDbConnection() = default;
CWunekParamDbConnection::CWunekParamDbConnection(const CWunekParamDbConnection& other) = default;
CWunekParamDbConnection& CWunekParamDbConnection::operator=(const CWunekParamDbConnection& other) = default;
CWunekParamDbConnection::~CWunekParamDbConnection() = default;

void CWunekParamDbConnection::RefuseOpen(const CString& text) {
  CloseConnection();
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

bool CWunekParamDbConnection::OpenParameterDb(const wchar_t* path) {
  if (!OpenAccessDb(path) || !StartSession()) {
    RefuseOpen(AmbroskString(IDS_AMBROSK_PARAMDB_OPEN_FAILED));
    return false;
  }
  {
    db::CTables tables;
    if (tables.Open(m_session, nullptr, nullptr, nullptr, L"TABLE") != S_OK) {
      RefuseOpen(AmbroskString(IDS_AMBROSK_PARAMDB_TABLES_FAILED));
      return false;
    }
  }
  if (CWunekParamDbServices::CheckIsParamDb(this, &m_hasIpParamAndStore, &m_hasIpLearnParams)) {
    EndSession();
    return true;
  }
  CString text = AmbroskString(IDS_AMBROSK_PARAMDB_NOT_RECOGNISED);
  text.Replace(L"%1", path ? path : L"");
  RefuseOpen(text);
  return false;
}
