// The sea rows of CWunekParamDbServices: a sea stored as one table row per
// sea line, and read back row by row by the sea library.
#include "ambrosk/paramdb/WunekParamDbServices.h"

#include "ambrosk/paramdb/ParamDbCells.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cwchar>

namespace {

constexpr int kSeaLineStep = 5;

// A name that cannot stand between brackets would change the statements
// around it; Access refuses such names too.
bool SeaTableNameUsable(const wchar_t* name) {
  if (!name || !*name)
    return false;
  for (const wchar_t* c = name; *c; ++c)
    if (*c == L']' || *c < L' ')
      return false;
  return true;
}

// The first line index of the Preference rows: the next full thousand after
// the Application rows, with at least 100 free indexes between them.
int SeaSecondBlockStart(int nextLineIdx) { return ((nextLineIdx + 100) / 1000 + 1) * 1000; }

}  // namespace

bool CWunekParamDbServices::BeginSeaWork(const wchar_t* tableName, CWunekDbConnection* connection) {
  if (!SeaTableNameUsable(tableName)) {
    PrWin::Output(PrWin::General, PrWin::Error, L"'%s' cannot be the name of a sea table.\n",
                  tableName ? tableName : L"");
    return false;
  }
  m_connection = connection;
  m_tableName = tableName;
  return connection != nullptr;
}

void CWunekParamDbServices::EndSeaWork() {
  m_command.Close();
  if (m_connection)
    m_connection->EndSession();
  m_connection = nullptr;
}

bool CWunekParamDbServices::PreapreSeaTable() {
  if (!m_connection || !m_connection->StartSession())
    return false;
  CString sql;
  sql.Format(L"DELETE FROM [%s];", static_cast<const wchar_t*>(m_tableName));
  {
    // A missing table is the usual reason for a failed delete: no message.
    CWunekDbCommand command;
    if (SUCCEEDED(command.Open(m_connection->TheSession(), sql)))
      return true;
    SetErrorInfo(0, nullptr);
  }
  sql.Format(L"CREATE TABLE [%s] (LineIdx INT, SeaIdx INT, ResName NVARCHAR(128), ListIdx INT, ResValues "
             L"NVARCHAR(255));",
             static_cast<const wchar_t*>(m_tableName));
  CWunekDbCommand command;
  if (SUCCEEDED(command.Open(m_connection->TheSession(), sql)))
    return true;
  CWunekDbConnection::PrintLastError(m_tableName);
  m_connection->EndSession();
  return false;
}

bool CWunekParamDbServices::SaveResSeaAs(CResourceSea* sea, const wchar_t* tableName,
                                         CWunekDbConnection* connection) {
  if (!BeginSeaWork(tableName, connection) || !PreapreSeaTable()) {
    m_connection = nullptr;
    return false;
  }
  m_lineIdx = m_firstLineIdx;
  m_seaIdx = 0;
  if (sea)
    sea->SaveToTable(this);
  EndSeaWork();
  return true;
}

bool CWunekParamDbServices::SaveSeabaseAs(const wchar_t* prefix, CWunekDbConnection* connection) {
  CString name;
  name.Format(L"%sSeaBase", prefix ? prefix : L"");
  if (!BeginSeaWork(name, connection) || !PreapreSeaTable()) {
    m_connection = nullptr;
    return false;
  }
  m_lineIdx = m_firstLineIdx;
  m_seaIdx = 0;
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->SaveToTable(this);
  m_seaIdx = 1;
  m_lineIdx = SeaSecondBlockStart(m_lineIdx);
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->SaveToTable(this);
  EndSeaWork();
  return true;
}

bool CWunekParamDbServices::OpenSeaTableForLoad() {
  if (!m_connection->StartSession())
    return false;
  CWunekDbTable table;
  const CString bracketed = L"[" + m_tableName + L"]";
  if (FAILED(table.Open(m_connection->TheSession(), bracketed))) {
    CWunekDbConnection::PrintLastError(m_tableName);
    m_connection->EndSession();
    return false;
  }
  table.Close();
  return true;
}

bool CWunekParamDbServices::LoadResSeaAs(CResourceSea* sea, const wchar_t* tableName,
                                         CWunekDbConnection* connection) {
  if (!BeginSeaWork(tableName, connection) || !OpenSeaTableForLoad()) {
    m_connection = nullptr;
    return false;
  }
  m_seaIdx = 0;
  // What the sea library reports of single rows does not make the load fail.
  if (sea)
    sea->ReadFromTable(this, false);
  EndSeaWork();
  return true;
}

bool CWunekParamDbServices::LoadSeabaseAs(const wchar_t* prefix, CWunekDbConnection* connection) {
  CString name;
  name.Format(L"%sSeaBase", prefix ? prefix : L"");
  if (!BeginSeaWork(name, connection) || !OpenSeaTableForLoad()) {
    m_connection = nullptr;
    return false;
  }
  m_seaIdx = 0;
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->ReadFromTable(this, false);
  m_seaIdx = 1;
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->ReadFromTable(this, false);
  EndSeaWork();
  return true;
}

bool CWunekParamDbServices::StartTableSave() { return true; }

void CWunekParamDbServices::SaveNextLine(const wchar_t* name, const wchar_t* values, std::uint32_t listCounter) {
  if (!PrepareLineValues(name, values))
    return;  // a row without a name: nothing stored, the line index stays
  m_listCounter = listCounter;
  if (m_connection) {
    CString sql;
    sql.Format(L"INSERT INTO [%s] ([LineIdx], [SeaIdx], [ResName], [ListIdx], [ResValues]) VALUES (%d, %d, "
               L"'%s', %d, '%s');",
               static_cast<const wchar_t*>(m_tableName), m_lineIdx, m_seaIdx, m_name, static_cast<int>(m_listCounter),
               m_values);
    m_connection->ExecuteCommand(m_command, sql);
    m_connection->EndSession();  // the statement's own session start
    m_command.Close();
  }
  m_lineIdx += kSeaLineStep;
}

void CWunekParamDbServices::FinishTableSave() {}

bool CWunekParamDbServices::TakeRow() {
  if (ParamDbCells::IsNull(m_command, 1))
    return false;
  std::size_t length = 0;
  const wchar_t* name = ParamDbCells::Text(m_command, 1, &length);
  ParamDbCells::CopyCut(m_name, m_nameCapacity, name, length);
  m_listCounter = static_cast<std::uint32_t>(ParamDbCells::IntegerOrZero(m_command, 2));
  const wchar_t* values = ParamDbCells::Text(m_command, 3, &length);
  ParamDbCells::CopyCut(m_values, m_valuesCapacity, values, length);
  return true;
}

// From a row the cursor moved to, the first row with a name.
bool CWunekParamDbServices::NextUsableRow(HRESULT moved) {
  for (HRESULT hr = moved; hr == S_OK; hr = m_command.MoveNext())
    if (TakeRow())
      return true;
  return false;
}

bool CWunekParamDbServices::StartTableRead() {
  if (!m_connection)
    return false;
  CString sql;
  sql.Format(L"SELECT [ResName], [ListIdx], [ResValues] FROM [%s] WHERE [SeaIdx] = %d ORDER BY [LineIdx]",
             static_cast<const wchar_t*>(m_tableName), m_seaIdx);
  const bool first = m_connection->SelectCommand(m_command, sql, false);
  m_connection->EndSession();  // the statement's own session start
  if (!first || m_command.GetColumnCount() < 3) {
    m_command.Close();
    return false;
  }
  return NextUsableRow(S_OK);
}

bool CWunekParamDbServices::ReadNextLine() {
  if (!m_command.HasRowset())
    return false;
  return NextUsableRow(m_command.MoveNext());
}

void CWunekParamDbServices::FinishTableRead() { m_command.Close(); }
