#include "ambrosk/paramdb/WunekDbAppSignalTable.h"

#include "ambrosk/paramdb/ParamDbCells.h"

namespace {

// Columns by position: the names' id and name, the properties' id and the
// four fields read (column 3 is not).
constexpr DBORDINAL kAppSignalNameColumns = 2;
constexpr DBORDINAL kAppSignalPropertyColumns = 6;

// A table by name on the connection's session, on its first row (or at
// the end of an empty one); false when it cannot be opened, its first row
// cannot be fetched, or it is narrower than needed.
bool AppSignalOpen(CWunekDbConnection* connection, CWunekDbTable& table, const wchar_t* name, DBORDINAL columns,
                   HRESULT* first) {
  if (FAILED(table.Open(connection->TheSession(), name))) {
    SetErrorInfo(0, nullptr);  // no message of its own, and none left for a later report
    return false;
  }
  *first = table.MoveFirst();
  if (FAILED(*first) || table.GetColumnCount() < columns) {
    SetErrorInfo(0, nullptr);
    table.Close();
    return false;
  }
  return true;
}

}  // namespace

CWunekDbAppSignalTable::CWunekDbAppSignalTable() = default;
CWunekDbAppSignalTable::CWunekDbAppSignalTable(const CWunekDbAppSignalTable& other) = default;
CWunekDbAppSignalTable& CWunekDbAppSignalTable::operator=(const CWunekDbAppSignalTable& other) = default;
CWunekDbAppSignalTable::~CWunekDbAppSignalTable() = default;

bool CWunekDbAppSignalTable::ReadData(CWunekDbConnection* connection) {
  m_names.clear();
  m_properties.clear();
  if (!connection || !connection->StartSession())
    return false;

  CWunekDbTable table;
  HRESULT hr = S_OK;
  if (!AppSignalOpen(connection, table, L"ApplicationSignal", kAppSignalNameColumns, &hr))
    return false;
  for (; hr == S_OK; hr = table.MoveNext()) {
    std::int32_t id = 0;
    if (!ParamDbCells::Integer(table, 1, &id))
      continue;  // a NULL id names no signal
    m_names.emplace(id, ParamDbCells::TextValue(table, 2));
  }
  table.Close();
  if (m_names.empty())
    return false;

  if (!AppSignalOpen(connection, table, L"AppSignalProperty", kAppSignalPropertyColumns, &hr))
    return false;
  for (; hr == S_OK; hr = table.MoveNext()) {
    std::int32_t id = 0;
    if (!ParamDbCells::Integer(table, 1, &id) || m_properties.count(id))
      continue;
    QVAppSignalProperty record;
    record.signal_kind = ParamDbCells::IntegerOrZero(table, 2);
    record.param_3 = ParamDbCells::RealOrZero(table, 4);
    record.unit_code = ParamDbCells::IntegerOrZero(table, 5);
    record.unit_exponent = ParamDbCells::IntegerOrZero(table, 6);
    m_properties.emplace(id, record);
  }
  table.Close();

  // Signals without a row get the standard record.
  for (const auto& entry : m_names) {
    if (m_properties.count(entry.first))
      continue;
    QVAppSignalProperty standard;
    standard.signal_kind = 1;
    standard.param_3 = 1.0f;
    m_properties.emplace(entry.first, standard);
  }
  return true;
}

std::int32_t CWunekDbAppSignalTable::GetAppSigId(const CString& name) const {
  for (const auto& [id, signalName] : m_names)
    if (signalName == name)
      return id;
  return -1;
}

std::int32_t CWunekDbAppSignalTable::GetAppSigInfos(const CString& name, QVAppSignalProperty& properties) const {
  const std::int32_t id = GetAppSigId(name);
  const auto it = m_properties.find(id);
  if (!m_names.count(id) || it == m_properties.end())
    return -1;
  properties = it->second;
  return id;
}

bool CWunekDbAppSignalTable::GetAppSigInfos(std::int32_t id, CString& name, QVAppSignalProperty& properties) const {
  const auto named = m_names.find(id);
  const auto it = m_properties.find(id);
  if (named == m_names.end() || it == m_properties.end())
    return false;
  name = named->second;
  properties = it->second;
  return true;
}
