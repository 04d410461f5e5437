#include "wessamir/maindata/ModesPerMeasurementTable.h"

#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/settings/ResultDbConnectionInfo.h>

namespace {

const wchar_t kModesTable[] = L"ModesPerMeasurement";
const wchar_t kAddResultColumn[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = 'ModesPerMeasurement' "
    L"AND column_name = 'FkResultId' ) ALTER TABLE ModesPerMeasurement ADD FkResultId INT NOT NULL DEFAULT 0";

// Ends the session and closes the temporary connection on every way out.
struct CCountingConnection {
  CWunekResultDbConnection connection;
  ~CCountingConnection() {
    connection.EndSession();
    connection.CloseConnection();
  }
};

}  // namespace

CModesPerMeasurementTable::CModesPerMeasurementTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, kModesTable), m_modes(settings, L"ModeId", true), m_fkIdent(L"FkIdent"),
      m_fkMode(L"FkMode"), m_fkResultId(L"FkResultId"), m_archiveData(settings), m_protocol(settings),
      m_withResult{&m_fkIdent, &m_fkMode, &m_fkResultId}, m_withoutResult{&m_fkIdent, &m_fkMode} {}

CModesPerMeasurementTable::~CModesPerMeasurementTable() = default;

void CModesPerMeasurementTable::AddNewRow() {
  CDatabaseTableAccessor::AddNewRow(m_hasResultColumn ? m_withResult : m_withoutResult, true);
}

bool CModesPerMeasurementTable::UpgradeTable() {
  if (m_columnsCounted)
    return true;
  CResultDbConnectionInfo info;
  Settings().TransferSettings(&info);
  CCountingConnection counting;
  if (!counting.connection.OpenResultDb(&info) || !counting.connection.StartSession())
    return false;
  const int count = counting.connection.CountColumns(TableName(), nullptr);
  if (count <= 0)
    return false;
  m_columnsCounted = true;
  m_hasResultColumn = count >= 3;
  if (m_addingColumnsAllowed && count < 3) {
    ExecuteSqlCommandW(kAddResultColumn);
    m_hasResultColumn = true;
  }
  return true;
}

int CModesPerMeasurementTable::StoredResult(int code) {
  switch (code) {
    case 2:
      return -1;
    case 1:
      return 1;
    case 0:
      return 2;
    case 3:
      return 4;
    default:
      return 0;
  }
}

bool CModesPerMeasurementTable::ModeRowExists(long ident, int mode) {
  m_fkIdent = ident;
  m_fkMode = mode;
  return RowsExist(m_withoutResult);
}

void CModesPerMeasurementTable::AddModeRow(long ident, int mode, int result) {
  m_fkIdent = ident;
  m_fkMode = mode;
  m_fkResultId = result;
  AddNewRow();
}

void CModesPerMeasurementTable::AddNewRows(long ident, const std::map<int, int>& modeResults) {
  if (!UpgradeTable())
    return;
  for (const auto& [mode, code] : modeResults) {
    const int result = StoredResult(code);
    if (result < 0)
      continue;
    if (!ModeRowExists(ident, mode))
      AddModeRow(ident, mode, result);
  }
}

void CModesPerMeasurementTable::CollectModes(long ident, std::map<int, int>& modes) {
  modes.clear();
  if (!UpgradeTable())
    return;
  COpenConnection open = GetOpenConnection();
  {
    auto protocolModes = m_protocol.GetModeReader(ident);
    for (; !protocolModes->Empty(); protocolModes->MoveNext()) {
      const int mode = static_cast<int>(protocolModes->FkMode());
      if (!ModeRowExists(ident, mode))
        AddModeRow(ident, mode, 0);
      modes.emplace(mode, 0);
    }
  }
  auto archiveModes = m_archiveData.GetModeReader(ident);
  for (; !archiveModes->Empty(); archiveModes->MoveNext()) {
    const CString text = archiveModes->Mode();
    if (text.IsEmpty() || text[0] == L'.')
      continue;
    int id = -1;
    if (!m_modes.GetID(text, id, true) || id == -1)
      continue;
    if (!ModeRowExists(ident, id))
      AddModeRow(ident, id, 0);
    modes.emplace(id, 0);
  }
}

void CModesPerMeasurementTable::GetDistinctMemberValues(CIdNamePairList& list, bool withWildcard) {
  CFixedSqlBuffer<511> condition;
  condition += L"ID IN ( SELECT DISTINCT ";
  condition += m_fkMode.ColumnName();
  condition += L" FROM ";
  condition += TableName();
  condition += L")";
  m_modes.GetIdNamePairs(list, CMember::Mode(), withWildcard, CString(condition.Statement()));
}
