/*
 * Fills one id/name table from database rows or single entries and answers look-ups in both
 * directions. ReadData opens the table, empties the old contents and leaves the rows to
 * ReadDataCols; that loop and AddEntry store through InsertName, m_names.Add and AppendId in step.
 * The map holds an id once, while the name list and id array get one element per accepted row, so
 * a repeated id makes them longer than the map.
 */
#include "ambrosk/idname/WunekDbIdNameTable.h"

const CString CWunekDbIdNameTable::m_dashString = L"-";

namespace {

bool IsSmallInteger(DBTYPE type) { return type == DBTYPE_I2 || type == DBTYPE_I4; }

// A column's type, false for a column the row set does not have.
bool ColumnType(const CWunekDbTable& table, unsigned column, DBTYPE* type) {
  return column >= 1 && column <= table.GetColumnCount() && table.GetColumnType(column, type);
}

bool CellIsNull(const CWunekDbTable& table, unsigned column) {
  DBSTATUS status = DBSTATUS_S_OK;
  return table.GetStatus(column, &status) && status == DBSTATUS_S_ISNULL;
}

// An integer cell at its own width, sign-extended; NULL reads 0.
std::int32_t IntegerCell(const CWunekDbTable& table, unsigned column) {
  if (CellIsNull(table, column))
    return 0;
  DBTYPE type = DBTYPE_I4;
  table.GetColumnType(column, &type);
  if (type == DBTYPE_I2) {
    short value = 0;
    table.GetValue(column, &value);
    return value;
  }
  int value = 0;
  table.GetValue(column, &value);
  return value;
}

CString TextCell(const CWunekDbTable& table, unsigned column) {
  if (CellIsNull(table, column))
    return CString();
  const auto* text = static_cast<const wchar_t*>(table.GetValue(column));
  return CString(text ? text : L"");
}

}  // namespace

// AppendId writes by index, so the vector must be as long as m_idCapacity from the start.
CWunekDbIdNameTable::CWunekDbIdNameTable() { m_ids.resize(m_idCapacity); }

CWunekDbIdNameTable::~CWunekDbIdNameTable() = default;

void CWunekDbIdNameTable::Reset() {
  m_map.clear();
  m_plusMap.clear();
  m_names.RemoveAll();
  m_idCount = 0;
  m_smallestId.clear();
}

// The first name of an id wins, and a later one is not indexed either, so GetId cannot give an id
// whose GetName is another text. If ids 7 and 3 share a name, the index moves from 7 to 3.
void CWunekDbIdNameTable::InsertName(std::int32_t id, const CString& name) {
  if (!m_map.emplace(id, name).second)
    return;
  const auto [at, added] = m_smallestId.emplace(std::wstring(name.GetString()), id);
  if (!added && id < at->second)
    at->second = id;
}

// At 64 ids the array grows to 128, which may move it: a pointer from AllNameIds may not outlive
// an append.
void CWunekDbIdNameTable::AppendId(std::int32_t id) {
  if (m_idCount == m_idCapacity) {
    m_idCapacity *= 2;
    m_ids.resize(m_idCapacity);
  }
  m_ids[m_idCount++] = id;
}

int CWunekDbIdNameTable::ReadData(CWunekDbConnection* connection, const wchar_t* tableName, unsigned idColumn,
                                  unsigned nameColumn, unsigned extraColumn) {
  if (!connection || !connection->SessionOpen())
    return 1;
  m_tableName = tableName ? tableName : L"";
  // Opened on the session directly: a table missing here is an answer, not
  // an error to report.
  CWunekDbTable table;
  if (FAILED(table.Open(connection->TheSession(), tableName)))
    return 2;
  // The old contents go only once the table is open; a table without rows then leaves this one
  // empty, with result 0.
  Reset();
  if (table.MoveFirst() == S_OK)
    ReadDataCols(table, idColumn, nameColumn, extraColumn);
  table.Close();
  return 0;
}

void CWunekDbIdNameTable::ReadDataCols(CWunekDbTable& table, unsigned idColumn, unsigned nameColumn, unsigned extraColumn) {
  if (nameColumn > table.GetColumnCount())
    return;
  DBTYPE idType = 0, nameType = 0, extraType = 0;
  if (!ColumnType(table, idColumn, &idType) || !IsSmallInteger(idType) || !ColumnType(table, nameColumn, &nameType) ||
      nameType != DBTYPE_WSTR)
    return;
  if (extraColumn != 0 && (!ColumnType(table, extraColumn, &extraType) || !IsSmallInteger(extraType)))
    return;
  // A continue still evaluates the loop condition, so a skipped row moves on to the next one.
  do {
    // A row without an id names nothing.
    if (CellIsNull(table, idColumn))
      continue;
    const std::int32_t id = IntegerCell(table, idColumn);
    if (m_ignoreSpecialId && id == m_specialId)
      continue;
    CString name = TextCell(table, nameColumn);
    if (name.IsEmpty())
      name.Format(L"(Id %d)", id);
    InsertName(id, name);
    if (extraColumn != 0)
      m_plusMap.emplace(id, std::make_pair(IntegerCell(table, extraColumn), name));
    m_names.Add(name);
    AppendId(id);
  } while (table.MoveNext() == S_OK);
}

int CWunekDbIdNameTable::ReadData(CWunekDbConnection* connection, Clavis::qOrder element) {
  switch (element) {
    case Clavis::qMode: return ReadData(connection, L"Mode", 1, 2, 0);
    case Clavis::qInstrument: return ReadData(connection, L"Instrument", 1, 2, 0);
    case Clavis::qChannel: return ReadData(connection, L"Channel", 1, 2, 0);
    case Clavis::qLocation: return ReadData(connection, L"Location", 1, 2, 0);
    case Clavis::qParameter: return ReadData(connection, L"InstrumentParam", 1, 3, 2);
    case Clavis::qSensor: return ReadData(connection, L"ApplicationSignal", 1, 2, 0);
    default: return 2;
  }
}

int CWunekDbIdNameTable::AddEntry(const CString& name, int id) {
  // A known name keeps its id, even when the caller asks for another.
  const int found = GetId(name);
  if (found != -1)
    return found;
  if (id == -1 || Contains(id)) {
    // With ids 0, 1 and 3 the search starts at the size, 3, finds it taken and gives 4.
    id = static_cast<int>(m_map.size());
    while (Contains(id))
      ++id;
  }
  InsertName(id, name);
  m_names.Add(name);
  AppendId(id);
  return id;
}

// The reference points into m_map or to m_unknownName: it survives AddEntry, but a Reset or a new
// read drops the entries.
const CString& CWunekDbIdNameTable::GetName(int id) const {
  const auto at = m_map.find(id);
  return at == m_map.end() ? m_unknownName : at->second;
}

const CString& CWunekDbIdNameTable::GetNameDash(int id) const {
  const auto at = m_map.find(id);
  return at == m_map.end() ? m_dashString : at->second;
}

int CWunekDbIdNameTable::GetId(const wchar_t* name) const {
  const auto at = m_smallestId.find(std::wstring(name ? name : L""));
  return at == m_smallestId.end() ? -1 : at->second;
}
