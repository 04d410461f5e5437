#include "ambrosk/paramdb/WunekDbTestSetupService.h"

#include "ambrosk/paramdb/ParamDbCells.h"

namespace {

// A table opened through the connection (which reports a missing one) on
// its first row; the open's own session start is ended with it.
class SetupTable {
public:
  SetupTable(CWunekDbConnection* connection, const wchar_t* name) : m_connection(connection) {
    m_columns = connection->OpenTable(m_table, name, false);
    m_sessionStarted = connection->Connected();  // OpenTable counted a start then
  }
  ~SetupTable() {
    m_table.Close();
    if (m_sessionStarted)
      m_connection->EndSession();
  }
  SetupTable(const SetupTable&) = delete;
  SetupTable& operator=(const SetupTable&) = delete;

  // At least this many columns (false also when the table did not open).
  bool Wide(int columns) const { return m_columns >= columns; }
  bool HasRow() const { return m_table.GetRowCount() > 0 && m_atRow; }
  void Next() { m_atRow = m_table.MoveNext() == S_OK; }
  CWunekDbTable& Row() { return m_table; }

private:
  CWunekDbConnection* m_connection;
  CWunekDbTable m_table;
  int m_columns = -1;
  bool m_sessionStarted = false;
  bool m_atRow = true;
};

constexpr const wchar_t* kSetupKeyColumns[6] = {L"ModeId",     L"InstrumentId", L"AnaChanId",
                                                L"LocationId", L"InstrParamId", L"ApplicationSignalId"};

// The ordinals of the named columns; false when one is missing.
template <std::size_t N>
bool SetupColumns(const CWunekDbTable& table, const wchar_t* const (&names)[N], DBORDINAL (&ordinals)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (!(ordinals[i] = ParamDbCells::Column(table, names[i])))
      return false;
  return true;
}

// The six key columns of a row; false when one is NULL.
bool SetupKey(const CWunekDbTable& table, const DBORDINAL (&columns)[6], QClavis& key) {
  for (int i = 0; i < 6; ++i)
    if (!ParamDbCells::Integer(table, columns[i], &key.idx[i]))
      return false;
  return true;
}

}  // namespace

CWunekDbTestSetupService::CWunekDbTestSetupService() = default;
CWunekDbTestSetupService::CWunekDbTestSetupService(const CWunekDbTestSetupService& other) = default;
CWunekDbTestSetupService& CWunekDbTestSetupService::operator=(const CWunekDbTestSetupService& other) = default;
CWunekDbTestSetupService::~CWunekDbTestSetupService() = default;

std::uint64_t CWunekDbTestSetupService::TakeList() {
  KeyList* list = m_pool.Take();
  list->clear();
  return m_pool.Count() - 1;
}

void CWunekDbTestSetupService::AddSetup(std::int32_t type, std::int32_t bench, std::int32_t procedure) {
  m_setups.emplace(std::make_pair(type, bench), procedure);
}

const CWunekDbTestSetupService::KeyList* CWunekDbTestSetupService::ProcedureKeys(std::int32_t procedure) const {
  const auto it = m_procedureKeys.find(procedure);
  return it == m_procedureKeys.end() ? nullptr : m_pool[it->second];
}

bool CWunekDbTestSetupService::ReadData(CWunekDbConnection* connection) {
  m_setups.clear();
  m_procedureKeys.clear();
  m_ipParamNames.clear();
  m_pool.Empty();
  if (!connection || !connection->StartSession())
    return false;

  CWunekDbTable names;
  if (FAILED(names.Open(connection->TheSession(), L"TpIpParam"))) {
    SetErrorInfo(0, nullptr);  // the other form, not an error: nothing left to report later
    return ReadDataLimTables(connection);
  }
  const HRESULT first = names.MoveFirst();
  if (FAILED(first))
    CWunekDbConnection::PrintLastError(nullptr);
  else if (names.GetColumnCount() >= 2)
    for (HRESULT hr = first; hr == S_OK; hr = names.MoveNext()) {
      std::int32_t id = 0;
      if (!ParamDbCells::Integer(names, 1, &id))
        continue;
      m_ipParamNames.emplace(id, ParamDbCells::TextValue(names, 2));
    }
  names.Close();
  return ReadDataIpps(connection);
}

bool CWunekDbTestSetupService::ReadDataIpps(CWunekDbConnection* connection) {
  {
    SetupTable setups(connection, L"TestSetup");
    if (!setups.Wide(4))
      return false;
    const LPOLESTR fourth = setups.Row().GetColumnName(4);
    if (!fourth || _wcsicmp(fourth, L"ParamProcedure") != 0) {
      PrWin::Output(PrWin::General, PrWin::Warning,
                    L"CWunekDbTestSetupService: Tabelle 'TestSetup' hat keine Spalte 'ParamProcedure'.\n");
      return false;
    }
    for (; setups.HasRow(); setups.Next()) {
      std::int32_t type = 0, bench = 0, procedure = 0;
      if (!ParamDbCells::Integer(setups.Row(), 1, &type) || !ParamDbCells::Integer(setups.Row(), 2, &bench) ||
          !ParamDbCells::Integer(setups.Row(), 4, &procedure))
        continue;
      AddSetup(type, bench, procedure);
      if (!m_procedureKeys.count(procedure))
        m_procedureKeys.emplace(procedure, TakeList());
    }
  }

  SetupTable keys(connection, L"IpParamAndStore");
  if (!keys.Wide(7))
    return false;
  DBORDINAL procedureColumn = ParamDbCells::Column(keys.Row(), L"ParamProcId");
  DBORDINAL keyColumns[6];
  if (!procedureColumn || !SetupColumns(keys.Row(), kSetupKeyColumns, keyColumns))
    return false;  // the rows cannot be read
  for (; keys.HasRow(); keys.Next()) {
    std::int32_t procedure = 0;
    QClavis key;
    if (!ParamDbCells::Integer(keys.Row(), procedureColumn, &procedure) || !SetupKey(keys.Row(), keyColumns, key))
      continue;
    const auto it = m_procedureKeys.find(procedure);
    if (it != m_procedureKeys.end())
      m_pool[it->second]->push_back(key);
  }
  return true;
}

bool CWunekDbTestSetupService::ReadLimitKeys(CWunekDbConnection* connection, const wchar_t* tableName,
                                             bool needsTypeColumn,
                                             const std::map<std::int32_t, std::int32_t>& typeProcedures) {
  SetupTable limits(connection, tableName);
  if (!limits.Wide(9))
    return false;
  const DBORDINAL typeColumn = ParamDbCells::Column(limits.Row(), L"TypeId");
  if (!typeColumn && needsTypeColumn) {
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"CWunekDbTestSetupService: Tabelle 'LimCValue' hat keine Spalte 'TypeId'.\n");
    return false;
  }
  const DBORDINAL benchColumn = ParamDbCells::Column(limits.Row(), L"BenchId");
  DBORDINAL keyColumns[6];
  if (!typeColumn || !benchColumn || !SetupColumns(limits.Row(), kSetupKeyColumns, keyColumns))
    return false;  // the rows cannot be read
  for (; limits.HasRow(); limits.Next()) {
    std::int32_t type = 0, bench = 0;
    QClavis key;
    if (!ParamDbCells::Integer(limits.Row(), typeColumn, &type) ||
        !ParamDbCells::Integer(limits.Row(), benchColumn, &bench) || !SetupKey(limits.Row(), keyColumns, key))
      continue;
    const auto typed = typeProcedures.find(type);
    const std::int32_t procedure = typed == typeProcedures.end() ? 0 : typed->second;
    const auto list = m_procedureKeys.find(procedure);
    if (list == m_procedureKeys.end())
      continue;
    m_pool[list->second]->push_back(key);
    AddSetup(type, bench, procedure);
  }
  return true;
}

bool CWunekDbTestSetupService::ReadDataLimTables(CWunekDbConnection* connection) {
  std::map<std::int32_t, std::int32_t> typeProcedures;
  {
    SetupTable types(connection, L"TypeProperty");
    if (!types.Wide(3))
      return false;
    for (; types.HasRow(); types.Next()) {
      std::int32_t type = 0, procedure = 0;
      if (!ParamDbCells::Integer(types.Row(), 1, &type) || !ParamDbCells::Integer(types.Row(), 2, &procedure))
        continue;
      typeProcedures.emplace(type, procedure);
      const std::uint64_t list = TakeList();
      if (!m_procedureKeys.count(procedure))
        m_procedureKeys.emplace(procedure, list);
    }
  }
  return ReadLimitKeys(connection, L"LimCValue", true, typeProcedures) &&
         ReadLimitKeys(connection, L"LimSValue", false, typeProcedures);
}

bool CWunekDbTestSetupService::GetIpParamUsageSet(std::int32_t instrParamId, CQIdx8Set& set) const {
  QIdx8 key;
  for (const auto& [procedure, position] : m_procedureKeys) {
    for (const QClavis& clavis : *m_pool[position]) {
      if (clavis.Parameter() != instrParamId)
        continue;
      for (int i = 0; i < 6; ++i)
        key.Clavis()[i] = clavis.idx[i];
      for (const auto& [pair, setupProcedure] : m_setups) {
        if (setupProcedure != procedure)
          continue;
        key.Type(pair.first);
        key.Bench(pair.second);
        set += key;
      }
    }
  }
  return set.valid();
}
