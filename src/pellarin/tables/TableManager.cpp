#include "pellarin/tables/TableManager.h"

#include <sstream>

namespace {

const wchar_t kTableManagerMajorKey[] = L"<DbDesign.CacheVersion>";
const wchar_t kTableManagerMinorKey[] = L"<DbDesign.CacheMinorVersion>";

// The first cell of the first row; -1 without the table, its rows or cells.
// A cell that holds no exact integer raises std::bad_variant_access.
int TableSetVersion(const ParamDb::CDbTableSet& tableSet, const wchar_t* name) {
  const auto table = tableSet.find(name);
  if (table == tableSet.end() || table->second.rows.empty() || table->second.rows.front().empty())
    return -1;
  return ParamDb::CDbTable::to_long(table->second.rows.front());
}

// The value read as a stream reads an int: 0 without the node or a number.
int LakeVersion(const CLake& lake, const wchar_t* name) {
  const CLake::CNodeProxy node = lake[name];
  if (!node.exists())
    return 0;
  std::wistringstream stream{std::wstring(node->value())};
  stream.imbue(std::locale::classic());
  int value = 0;
  stream >> value;
  return value;
}

// After the version check, every table reads itself from the source; each
// reports its own faults, which the pass does not look at.
template <class Source>
bool ReadEveryTable(const std::vector<CQParamSeaTable*>& tables, const Source& source, int major, int minor) {
  if (!CQTableManager::CheckTableVersion(major, minor))
    return false;
  for (CQParamSeaTable* table : tables)
    table->ReadTable(source);
  return true;
}

}  // namespace

CQTableManager::CQTableManager() { m_tables.reserve(100); }

CQTableManager::~CQTableManager() = default;

std::size_t CQTableManager::RegisterTable(CQParamSeaTable& table) {
  m_tables.push_back(&table);
  return m_tables.size();
}

CQParamSeaTable* CQTableManager::Table(std::size_t index) const {
  return index < m_tables.size() ? m_tables[index] : nullptr;
}

bool CQTableManager::ReadTables() {
  const ParamDb::CDbTableSet& tableSet = ParamDb::CParameterTableSet::TableSet();
  if (tableSet.empty())
    return false;
  const int major = TableSetVersion(tableSet, kTableManagerMajorKey);
  const int minor = TableSetVersion(tableSet, kTableManagerMinorKey);
  return ReadEveryTable(m_tables, tableSet, major, minor);
}

bool CQTableManager::ReadTablesFromCandidateLake() {
  const CLake& lake = CParameterLake::Lake();
  if (lake.empty())
    return false;
  const int major = LakeVersion(lake, kTableManagerMajorKey);
  const int minor = LakeVersion(lake, kTableManagerMinorKey);
  return ReadEveryTable(m_tables, lake, major, minor);
}

void CQTableManager::WriteTablesToLocalSeas() {
  for (CQParamSeaTable* table : m_tables)
    table->WriteTable(nullptr);
}

void CQTableManager::DumpTables(int maxLines) const {
  for (CQParamSeaTable* table : m_tables)
    table->Dump(static_cast<unsigned>(maxLines));
}

void CQTableManager::PurgeTables() {
  for (CQParamSeaTable* table : m_tables)
    table->Purge();
}

void CQTableManager::Clear() {
  for (CQParamSeaTable* table : m_tables)
    table->Clear();
}

// Both read passes write this text, which names the lake pass.
bool CQTableManager::CheckTableVersion(int major, int minor) {
  CString text;
  text.Format(L"CQTableManager::ReadTablesFromCandidateLake(): Loading parameter data base failed:\n"
              L"\tTable version %d.%d ",
              major, minor);
  if (major > supported_major) {
    text.AppendFormat(L"is greater than the supported major version %d\tPlease contact Korvan for a software update.\n",
                      supported_major);
  } else if (major == supported_major && minor >= supported_minor) {
    return true;
  } else {
    text.AppendFormat(L"is less than the supported version %d.%d\n"
                      L"\tPlease contact Korvan for a parameter database update.\n",
                      supported_major, supported_minor);
  }
  PrWin::Output(text.GetString(), PrWin::Detail, PrWin::Error);
  return false;
}
