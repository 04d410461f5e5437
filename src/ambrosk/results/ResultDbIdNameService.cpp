/*
 * Loads the twelve id/name tables in one session and serves lookups from memory until a reset or
 * reread. File names and channel-key ids are not cached: each such lookup opens its own session
 * and runs a query. The three GetPalvornKey overloads end in the one that takes five texts, after
 * joining a sensor to the channel or turning ids into names. The result code converters are static
 * and use no tables.
 */
#include "ambrosk/results/ResultDbIdNameService.h"

#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/results/ResultText.h"

#include <string>

namespace {

// The order must match TableIndex, because ReadData pairs name and table by position.
const wchar_t* const kResultIdNameTables[CResultDbIdNameService::kTableCount] = {
    L"dbo.TypeID",     L"dbo.BaseTypeID",   L"dbo.BenchID",     L"dbo.FactoryID",
    L"dbo.ModeId",     L"dbo.InstrumentId", L"dbo.InstanceId",  L"dbo.LocationId",
    L"dbo.InstrParamId", L"dbo.ApplicationSignalId", L"dbo.StoreModules", L"dbo.UnitId"};

// The joined channel and sensor of a channel key, with terminator.
constexpr std::size_t kPalvornChannelSize = 100;

// In SQL a comparison with NULL matches no row, so a null text is sent as an empty string, which
// can match an empty cell.
const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

}  // namespace

CResultDbIdNameService::CResultDbIdNameService() = default;
CResultDbIdNameService::~CResultDbIdNameService() = default;

CWunekDbIdNameTable& CResultDbIdNameService::IdNameTable(unsigned table) {
  // One shared table serves every bad index. The caller gets it writable, so it is reset each time
  // before it is handed out; the const overload needs no such reset.
  static CWunekDbIdNameTable none;
  if (table >= kTableCount) {
    none.Reset();
    return none;
  }
  return m_tables[table];
}

const CWunekDbIdNameTable& CResultDbIdNameService::IdNameTable(unsigned table) const {
  static const CWunekDbIdNameTable none;
  return table < kTableCount ? m_tables[table] : none;
}

void CResultDbIdNameService::Reset() {
  for (CWunekDbIdNameTable& table : m_tables)
    table.Reset();
  m_read = false;
}

bool CResultDbIdNameService::ReadData(CWunekDbConnection* connection, bool reread) {
  if (reread)
    Reset();
  else if (m_read)
    return true;
  if (!connection || !connection->StartSession())
    return false;
  for (unsigned i = 0; i < kTableCount; ++i) {
    // A nonzero result means the table was not read. The loop then stops with m_read still false,
    // so the tables filled so far do not count as read and the next call starts over.
    const int result = m_tables[i].ReadData(connection, kResultIdNameTables[i], 1, 2, 0);
    // Older databases have no application signals.
    if (result != 0 && i != ApplicationSignalTable) {
      connection->EndSession();
      return false;
    }
  }
  connection->EndSession();
  m_read = true;
  return true;
}

bool CResultDbIdNameService::GetFileName(int fileId, wchar_t* buffer, CWunekDbConnection* connection) {
  if (!buffer || !connection || !connection->StartSession())
    return false;
  // The id is a number, so it can go straight into the statement text.
  const std::wstring sql = L"SELECT [Name] FROM dbo.Files WHERE Id = " + std::to_wstring(fileId);
  db::CCommand<db::CDynamicStringAccessor> command;
  bool found = false;
  if (SUCCEEDED(command.Open(connection->TheSession(), sql.c_str())) && command.MoveFirst() == S_OK &&
      command.GetColumnCount() >= 1) {
    const wchar_t* name = command.GetString(1);
    // A row with a null name passes length 0 and still counts as found.
    AmbroskCopyCut(buffer, kFileNameSize, name, name ? wcslen(name) : 0);
    found = true;
  }
  command.Close();
  if (!found)
    CWunekDbConnection::PrintLastError(sql.c_str(), CWunekDbConnection::m_messageLevel);
  connection->EndSession();
  return found;
}

int CResultDbIdNameService::GetPalvornKey(CWunekDbConnection* connection, const wchar_t* mode, const wchar_t* channel,
                                          const wchar_t* location, const wchar_t* instrument,
                                          const wchar_t* parameter) {
  if (!connection || !connection->StartSession())
    return -1;
  static const wchar_t kSql[] =
      L"SELECT [Id] FROM [dbo].[Palvorns] WHERE [Mode] = ? AND [Channel] = ? AND [Location] = ? AND "
      L"[Instrument] = ? AND [Parameter] = ?";
  CWunekDbCommand command;
  // The values are bound by position, so they must follow the order of the question marks: mode,
  // channel, location, instrument, parameter.
  command.Parameters() = {db::CDbParameter::Text(OrEmpty(mode)), db::CDbParameter::Text(OrEmpty(channel)),
                          db::CDbParameter::Text(OrEmpty(location)), db::CDbParameter::Text(OrEmpty(instrument)),
                          db::CDbParameter::Text(OrEmpty(parameter))};
  int id = -1;
  bool found = false;
  if (SUCCEEDED(command.Open(connection->TheSession(), kSql)) && command.MoveFirst() == S_OK) {
    DBSTATUS status = DBSTATUS_S_OK;
    int value = 0;
    // A NULL id is treated like a missing row: it is logged and -1 is returned.
    if (command.GetStatus(1, &status) && status != DBSTATUS_S_ISNULL && command.GetValue(1, &value)) {
      id = value;
      found = true;
    }
  }
  command.Close();
  if (!found)
    CWunekDbConnection::PrintLastError(kSql, CWunekDbConnection::m_messageLevel);
  connection->EndSession();
  return id;
}

int CResultDbIdNameService::GetPalvornKey(CWunekDbConnection* connection, const wchar_t* mode, const wchar_t* channel,
                                          const wchar_t* location, const wchar_t* instrument, const wchar_t* parameter,
                                          const wchar_t* sensor) {
  // The key rows name the sensor behind the channel, also an empty one.
  std::wstring joined = OrEmpty(channel);
  // The comma is added even without a sensor: channel "CH1" alone is looked up as "CH1,".
  joined += L',';
  joined += OrEmpty(sensor);
  wchar_t text[kPalvornChannelSize];
  // Cuts the joined text to 99 characters and the terminator, so a longer key is looked up in its
  // shortened form.
  AmbroskCopyCut(text, kPalvornChannelSize, joined.data(), joined.size());
  return GetPalvornKey(connection, mode, text, location, instrument, parameter);
}

int CResultDbIdNameService::GetPalvornKey(CWunekDbConnection* connection, int mode, int instance, int location,
                                          int instrument, int instrumentParameter) {
  // The instance name already holds channel and sensor joined by a comma, so it goes in as the
  // channel and no sensor is passed.
  return GetPalvornKey(connection, GetName(ModeTable, mode), GetName(InstanceTable, instance),
                       GetName(LocationTable, location), GetName(InstrumentTable, instrument),
                       GetName(InstrParamTable, instrumentParameter));
}

// Swaps around 1 and shifts the rest down: 1 stays 1, 2 becomes 0, 3 becomes 2, 4 becomes 3.
// Unlike DbResult2AlmerikResult it does not fold other values together, so 0 becomes -1.
int CResultDbIdNameService::ResultIdRDb2Wunek(int result) {
  switch (result) {
    case 2: return 0;
    case 1: return 1;
    default: return static_cast<int>(static_cast<unsigned>(result) - 1u);  // wraps, never overflows
  }
}

// The exact inverse of ResultIdRDb2Wunek: 0 becomes 2, 2 becomes 3 and -1 becomes 0. The unsigned
// addition wraps as well, so even the largest int converts back to the value it came from.
int CResultDbIdNameService::ResultIdWunek2RDb(int result) {
  switch (result) {
    case 0: return 2;
    case 1: return 1;
    default: return static_cast<int>(static_cast<unsigned>(result) + 1u);
  }
}
