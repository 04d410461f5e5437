#include "wessamir/errors/ErrorCategoryTables.h"

#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/tables/IdentityTable.h"

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/settings/ResultDbConnectionInfo.h>

#include <fannulo/PrWin.h>

namespace {

const wchar_t kNamesTable[] = L"ErrorCategoryCodes";
const wchar_t kMappingTable[] = L"ErrorCategoryMapping";
const wchar_t kAddExtErrorCode[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns "
    L"WHERE table_name = 'ErrorCategoryMapping' AND column_name = 'ExtErrorCode' ) "
    L"ALTER TABLE ErrorCategoryMapping ADD ExtErrorCode INT NOT NULL DEFAULT 0";
const wchar_t kAddResultId[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns "
    L"WHERE table_name = 'ErrorCategoryMapping' AND column_name = 'FkResultId' ) "
    L"ALTER TABLE ErrorCategoryMapping ADD FkResultId INT NOT NULL DEFAULT 2";

// Ends the session and closes the counting connection on every way out.
struct CCategoryCountingConnection {
  CWunekResultDbConnection connection;
  ~CCategoryCountingConnection() {
    connection.EndSession();
    connection.CloseConnection();
  }
};

}  // namespace

CErrorCategoryNames::CErrorCategoryNames(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, kNamesTable), m_id(L"Id"), m_text(L"Text") {}

CErrorCategoryNames::~CErrorCategoryNames() = default;

void CErrorCategoryNames::AddNewRow() { CDatabaseTableAccessor::AddNewRow({&m_id, &m_text}, false); }

CString CErrorCategoryNames::DefaultName(int id) {
  CString name;
  name.Format(L"Defect Group %d", id);
  return name;
}

CString CErrorCategoryNames::StoredText(const CString& text) {
  CString stored = text;
  stored.Replace(L"'", L"\x2032");
  return stored;
}

bool CErrorCategoryNames::GetName(int id, CString& name) {
  name.Empty();
  CDatabaseColumnLong key(L"Id");
  key = id;
  CDatabaseColumnString text(L"Text");
  CDatabaseReader reader = GetTableReader(key.WhereExpression(), {&text});
  if (reader->Empty())
    return false;
  name = text.m_value;
  return true;
}

void CErrorCategoryNames::InsertName(int id, const CString& name) {
  m_id = id;
  m_text = name;
  AddNewRow();
}

// "UPDATE ErrorCategoryCodes SET [Text] = N'…' WHERE [Id] = 5".
void CErrorCategoryNames::UpdateName(int id, const CString& name) {
  m_id = id;
  m_text = name;
  CFixedSqlBuffer<4095> sql;
  sql += L"UPDATE ";
  sql += TableName();
  sql += L" SET ";
  sql += m_text.WhereExpression();
  sql += L" WHERE ";
  sql += m_id.WhereExpression();
  ExecuteSqlCommand(sql.Statement());
}

void CErrorCategoryNames::SetName(int id, const CString& name) {
  const CString wanted = StoredText(name);
  CString stored;
  if (!GetName(id, stored)) {
    InsertName(id, wanted.IsEmpty() ? DefaultName(id) : wanted);
    return;
  }
  if (wanted.IsEmpty() || wanted == stored)
    return;
  CString report;
  report.Format(L"Error group name for #%d has changed from \x201C%s\x201D to \x201C%s\x201D.\n"
                L"Replacing old value with new one.\n",
                id, static_cast<const wchar_t*>(stored), static_cast<const wchar_t*>(wanted));
  PrWin::Output(PrWin::Detail, L"%s\n", static_cast<const wchar_t*>(report));
  UpdateName(id, wanted);
}

void CErrorCategoryNames::StoreName(int id, const CString& name) {
  CString wanted = StoredText(name);
  if (wanted.IsEmpty())
    wanted = DefaultName(id);
  CString stored;
  if (!GetName(id, stored))
    InsertName(id, wanted);
  else if (stored != wanted)
    UpdateName(id, wanted);
}

CErrorCategoryMapping::CErrorCategoryMapping(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, kMappingTable), m_fkInternCode(L"FkInternCode"),
      m_fkCategoryCode(L"FkCategoryCode"), m_extErrorCode(L"ExtErrorCode"), m_fkResultId(L"FkResultId"),
      m_names(settings) {}

CErrorCategoryMapping::~CErrorCategoryMapping() = default;

void CErrorCategoryMapping::AddNewRow() {
  CDatabaseColumnList columns{&m_fkInternCode, &m_fkCategoryCode};
  if (m_hasExtErrorCode)
    columns.push_back(&m_extErrorCode);
  if (m_hasResultId)
    columns.push_back(&m_fkResultId);
  CDatabaseTableAccessor::AddNewRow(columns, false);
}

bool CErrorCategoryMapping::EnsureColumns() {
  if (m_columnsChecked)
    return true;
  CResultDbConnectionInfo info;
  Settings().TransferSettings(&info);
  CCategoryCountingConnection counting;
  if (!counting.connection.OpenResultDb(&info) || !counting.connection.StartSession())
    return false;
  const int count = counting.connection.CountColumns(TableName(), nullptr);
  if (count <= 0)
    return false;
  m_columnsChecked = true;
  m_hasExtErrorCode = count >= 3;
  m_hasResultId = count >= 4;
  if (m_addColumnsAllowed) {
    if (count < 3) {
      ExecuteSqlCommandW(kAddExtErrorCode);
      m_hasExtErrorCode = true;
    }
    if (!m_hasResultId) {
      ExecuteSqlCommandW(kAddResultId);
      m_hasResultId = true;
    }
  }
  return true;
}

bool CErrorCategoryMapping::Write(int code, int category, int extErrorCode, int resultId) {
  if (category < 0 || !EnsureColumns())
    return false;
  CString name;
  if (!m_names.GetName(category, name))
    return false;
  {
    COpenConnection open = GetOpenConnection();
    m_fkInternCode = code;
    DeleteRowsWhere(*this, m_fkInternCode);
    m_fkCategoryCode = category;
    m_extErrorCode = extErrorCode;
    m_fkResultId = resultId;
    AddNewRow();
  }
  // Only what the table now holds is cached.
  m_categories[code] = category;
  if (m_hasExtErrorCode)
    m_extErrorCodes[code] = extErrorCode;
  if (m_hasResultId)
    m_resultIds[code] = resultId;
  return true;
}

bool CErrorCategoryMapping::ReadValue(int code, CDatabaseColumnLong& column) {
  CDatabaseColumnLong key(L"FkInternCode");
  key = code;
  CDatabaseReader reader = GetTableReader(key.WhereExpression(), {&column});
  return !reader->Empty();
}

int CErrorCategoryMapping::GetCategory(int code) {
  if (code < 1 || !EnsureColumns())
    return -1;
  if (const auto found = m_categories.find(code); found != m_categories.end())
    return found->second;
  CDatabaseColumnLong value(L"FkCategoryCode");
  if (!ReadValue(code, value))
    return -1;
  return m_categories[code] = static_cast<int>(value.m_value);
}

int CErrorCategoryMapping::GetExtErrorCode(int code) {
  if (code < 1 || !EnsureColumns())
    return -1;
  if (const auto found = m_extErrorCodes.find(code); found != m_extErrorCodes.end())
    return found->second;
  if (!m_hasExtErrorCode)
    return code;
  CDatabaseColumnLong value(L"ExtErrorCode");
  if (!ReadValue(code, value))
    return -1;
  return m_extErrorCodes[code] = static_cast<int>(value.m_value);
}

int CErrorCategoryMapping::GetResultId(int code) {
  if (code < 1)
    return -1;
  if (const auto found = m_resultIds.find(code); found != m_resultIds.end())
    return found->second;
  if (!EnsureColumns() || !m_hasResultId)
    return 2;
  CDatabaseColumnLong value(L"FkResultId");
  if (!ReadValue(code, value))
    return -1;
  return m_resultIds[code] = static_cast<int>(value.m_value);
}
