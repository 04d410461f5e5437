#include "wessamir/writers/AdoDataMainTable.h"

#include <fannulo/PrWin.h>

#include <cassert>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/writers/AdoWriterSupport.h"

using adowriters::CloseWhenOpen;
using adowriters::LongOf;

namespace {

const wchar_t kTable[] = L"MainData";
// The class as the user reads it in the error output.
const wchar_t kClassText[] = L"class CAdoDataMainTable";

using ProbeKey = std::pair<int, std::wstring>;

// Shared by every writer on one settings object and table; created once,
// never emptied. Their entries are used on the GUI thread only.
struct ProbeMaps {
  std::map<ProbeKey, int> seenVersions;
  std::map<ProbeKey, int> states;
};

ProbeMaps& TheProbeMaps() {
  static ProbeMaps maps;  // thread-safe first use
  return maps;
}

CString TimeText(const CTime& time, bool iso) {
  struct tm local = {};
  int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
  if (time.GetLocalTm(&local)) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
  }
  CString text;
  if (iso)
    text.Format(L"%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  else
    text.Format(L"%02d.%02d.%04d %02d:%02d:%02d", day, month, year, hour, minute, second);
  return text;
}

}  // namespace

// --- CMainDataCondition

const wchar_t* const CMainDataCondition::kText = L"Serial = ? AND Type = ?";

CMainDataCondition::CMainDataCondition(const CString& serialValue, long typeValue) : text(kText) {
  serial = serialValue;
  type = typeValue;
}

CMainDataCondition::CMainDataCondition(const CMainDataCondition& other) : text(other.text) {
  serial = other.serial.m_value;
  type = other.type.m_value;
}

// --- COrdinalAssi

CAdoDataMainTable::COrdinalAssi::COrdinalAssi(const CDatabaseConnectionData* settings)
    : CDatabaseTableAccessor(*settings, kTable), m_readColumns{&m_pkIdentColumn} {}

void CAdoDataMainTable::COrdinalAssi::AddNewRow() { assert(!"COrdinalAssi inserts no rows"); }

CString CAdoDataMainTable::COrdinalAssi::CreateSelectTopString(const CString& condition,
                                                               const CDatabaseColumnList& columns,
                                                               unsigned count) const {
  if (columns.empty())
    return CString();
  CString sql;
  sql.Format(L"SELECT TOP %u ", count);
  for (std::size_t i = 0; i < columns.size(); ++i)
    sql += (i ? L",[" : L"[") + columns[i]->ColumnName() + L"]";
  sql += L" FROM [" + TableName() + L"] ";
  if (!condition.IsEmpty())
    sql += L"WHERE " + condition;
  return sql;
}

std::vector<long> CAdoDataMainTable::COrdinalAssi::ReadIdents(const CString& sql, CMainDataCondition& condition) {
  std::vector<long> idents;
  CDatabaseReader reader = GetDatabaseReader(sql, m_readColumns, condition.Parameters());
  if (!reader->Empty())
    do
      idents.push_back(m_pkIdentColumn.m_value);
    while (reader->MoveNext());
  return idents;
}

CString CAdoDataMainTable::COrdinalAssi::GapTest(long older, long newer, int threshold) const {
  const CString& table = TableName();
  CString olderTime, newerTime;
  olderTime.Format(L"(SELECT %s FROM %s WHERE %s=%ld)", L"Time", static_cast<const wchar_t*>(table), L"PkIdent", older);
  newerTime.Format(L"(SELECT %s FROM %s WHERE %s=%ld)", L"Time", static_cast<const wchar_t*>(table), L"PkIdent", newer);
  CString test;
  test.Format(L"IF (SELECT COUNT(PkIdent) FROM %s WHERE Time>=%s AND Time<=%s)>%d BEGIN SET @repair = 2 END\n",
              static_cast<const wchar_t*>(table), static_cast<const wchar_t*>(olderTime),
              static_cast<const wchar_t*>(newerTime), threshold);
  return test;
}

CString CAdoDataMainTable::COrdinalAssi::RepairAllBatch(const std::vector<long>& idents, int threshold) {
  // Grows with the history: ten-digit idents and a large threshold pass any
  // fixed buffer well before 25 rows.
  CString batch;
  if (threshold >= 0)
    batch = L"DECLARE @repair INT\nSET @repair = 1\n";
  for (std::size_t i = 0; i < idents.size(); ++i) {
    m_ordinalColumn = static_cast<long>(i + 1);
    m_pkIdentColumn = idents[i];
    batch += L"UPDATE " + TableName() + L" SET " + m_ordinalColumn.WhereExpression() + L" WHERE " +
             m_pkIdentColumn.WhereExpression() + L"\n";
    if (threshold >= 0) {
      if (i > 0)
        batch += GapTest(idents[i - 1], idents[i], threshold);
      batch += L" UPDATE " + TableName() + L" SET " + m_propertyColumn.ColumnName() + L"=@repair WHERE " +
               m_pkIdentColumn.WhereExpression() + L"\n";
    }
  }
  return batch;
}

void CAdoDataMainTable::COrdinalAssi::RepairAll(CMainDataCondition& condition, int ident, int& ordinal,
                                                int threshold) {
  const CString sql =
      CreateSelectString(condition.text, m_readColumns) + L" ORDER BY " + m_timeColumn.ColumnName() + L" ASC ";
  const std::vector<long> idents = ReadIdents(sql, condition);
  for (std::size_t i = 0; i < idents.size(); ++i)
    if (idents[i] == ident)
      ordinal = static_cast<int>(i + 1);
  // Everything is read before the batch runs.
  const CString batch = RepairAllBatch(idents, threshold);
  if (!batch.IsEmpty())
    ExecuteSqlCommand(batch);
}

CString CAdoDataMainTable::COrdinalAssi::RepairTailBatch(long newest, long older, int threshold) const {
  // The newest inherits the older's mark 2, or gets 2 when more than the
  // threshold of rows lie between the two; the older keeps its mark.
  CString batch = L"DECLARE @repair INT\nSET @repair = 1\n";
  CString inherit;
  inherit.Format(L"IF (SELECT Property FROM %s WHERE PkIdent=%ld)=2 BEGIN SET @repair = 2 END\n",
                 static_cast<const wchar_t*>(TableName()), older);
  batch += inherit + GapTest(older, newest, threshold);
  CString mark;
  mark.Format(L" UPDATE %s SET Property=@repair WHERE [PkIdent] = %ld\n", static_cast<const wchar_t*>(TableName()),
              newest);
  return batch + mark;
}

void CAdoDataMainTable::COrdinalAssi::RepairTail(CMainDataCondition& condition, int /*ident*/, int& /*ordinal*/,
                                                 int threshold) {
  const CString sql = CreateSelectTopString(condition.text, m_readColumns, 2) + L" ORDER BY " +
                      m_timeColumn.ColumnName() + L" DESC";
  const std::vector<long> idents = ReadIdents(sql, condition);
  if (threshold < 0 || idents.size() < 2)
    return;
  ExecuteSqlCommand(RepairTailBatch(idents[0], idents[1], threshold));
}

// --- CAdoDataMainTable

CAdoDataMainTable::CAdoDataMainTable(const CDatabaseConnectionData* settings)
    : CAdoKeysTable(settings), m_ordinalAssistant(settings), m_properties(kTable),
      m_repairThreshold(L"RepairThreshold", &m_properties, -1) {
  m_tableName = kTable;
  ProbeMaps& maps = TheProbeMaps();
  const ProbeKey key{settings->UniqueIdentifier(), kTable};
  m_seenVersion = &maps.seenVersions.try_emplace(key, settings->Version()).first->second;
  m_probeState = &maps.states.try_emplace(key, 0).first->second;
  // A missing entry is written with its default.
  m_properties.LoadSettings();
  m_properties.SaveSettings();
}

CAdoDataMainTable::~CAdoDataMainTable() = default;

CString CAdoDataMainTable::IsoText(const CTime& time) { return TimeText(time, true); }
CString CAdoDataMainTable::ProcedureTimeText(const CTime& time) { return TimeText(time, false); }

void CAdoDataMainTable::Echo(const wchar_t* format, const CString& text, int value, bool withValue) const {
  if (!CDatabaseAccessor::g_sqlCommandDebug)
    return;
  if (withValue)
    PrWin::Output(PrWin::General, PrWin::Plain, format, static_cast<const wchar_t*>(text), value);
  else
    PrWin::Output(PrWin::General, PrWin::Plain, format, static_cast<const wchar_t*>(text));
}

void CAdoDataMainTable::PrintError(const CString& text) const {
  PrWin::Output(PrWin::General, PrWin::Error, L"%s:\n%s\n", kClassText, static_cast<const wchar_t*>(text));
}

db::ado::ConnectionPtr CAdoDataMainTable::OpenLocalConnection(bool withTimeouts) const {
  db::ado::ConnectionPtr connection;
  connection.CreateInstance(L"ADODB.Connection");
  if (withTimeouts) {
    connection->PutConnectionTimeout(m_settings->ConnectionTimeout());
    connection->PutCommandTimeout(m_settings->CommandTimeout());
  }
  connection->Open(static_cast<const wchar_t*>(m_settings->ConnectionString()),
                   static_cast<const wchar_t*>(m_settings->UserName()),
                   static_cast<const wchar_t*>(m_settings->Password()), db::ado::adOptionUnspecified);
  return connection;
}

db::ado::RecordsetPtr CAdoDataMainTable::ExecuteBound(db::ado::ConnectionPtr& connection, const CString& sql,
                                                      CMainDataCondition& condition, const CString* timeText) {
  db::ado::CommandPtr command;
  command.CreateInstance(L"ADODB.Command");
  command->PutActiveConnection(connection);
  command->PutCommandText(static_cast<const wchar_t*>(sql));
  command->PutCommandType(db::ado::adCmdText);
  const CString& serial = condition.serial.m_value;
  auto parameters = command->GetParameters();
  parameters->Append(command->CreateParameter(L"Serial", db::ado::adVarWChar, db::ado::adParamInput,
                                              std::max(1, serial.GetLength()),
                                              _variant_t(static_cast<const wchar_t*>(serial))));
  parameters->Append(command->CreateParameter(L"Type", db::ado::adInteger, db::ado::adParamInput, 4,
                                              _variant_t(condition.type.m_value)));
  if (timeText)
    parameters->Append(command->CreateParameter(L"Time", db::ado::adVarWChar, db::ado::adParamInput,
                                                std::max(1, timeText->GetLength()),
                                                _variant_t(static_cast<const wchar_t*>(*timeText))));
  _variant_t affected;
  db::ado::RecordsetPtr recordset = command->Execute(&affected, nullptr, db::ado::adCmdText);
  m_recordsAffected = affected.vt == VT_EMPTY ? 0 : static_cast<long>(affected);
  return recordset;
}

CMainDataCondition CAdoDataMainTable::GetWhereString() const {
  return CMainDataCondition(m_serial.Left(std::max(0, m_serialMaxLength)), m_type);
}

void CAdoDataMainTable::ReadSerialColumnLength() {
  if (m_settings->ConnectionString().IsEmpty())
    return;
  const CString sql = L"select character_maximum_length from information_schema.columns where table_name = "
                      L"'MainData' AND column_name = 'Serial'";
  try {
    db::ado::ConnectionPtr connection = OpenLocalConnection(false);
    db::ado::RecordsetPtr recordset = connection->Execute(static_cast<const wchar_t*>(sql), nullptr, db::ado::adCmdText);
    recordset->MoveFirst();
    _variant_t value = recordset->GetFields()->GetItem(_variant_t(0L))->GetValue();
    const HRESULT hr = VariantChangeType(&value, &value, 0, VT_UI4);
    if (FAILED(hr))
      _com_issue_error(hr);
    const unsigned length = value.ulVal;
    Echo(L"%s --> %d\n", sql, static_cast<int>(length), true);
    if (length != 0)
      m_serialMaxLength = static_cast<int>(length);
    CloseWhenOpen(recordset);
    CloseWhenOpen(connection);
  } catch (const _com_error& error) {
    PrintError(adowriters::DescriptionOf(error, 999));
  }
}

bool CAdoDataMainTable::FindMeasurement(int& ident, int& result, int& testKind, int& property) {
  m_lookupFailed = false;
  const CString sql = L"SELECT PkIdent, Result, TestKind, Property FROM MainData WHERE " +
                      CString(CMainDataCondition::kText) + L" AND Time = ?";
  CMainDataCondition condition = GetWhereString();
  const CString time = IsoText(m_time);
  m_recordsAffected = 0;
  try {
    db::ado::ConnectionPtr connection = OpenLocalConnection(true);
    Echo(L"%s\n", sql);
    db::ado::RecordsetPtr recordset = ExecuteBound(connection, sql, condition, &time);
    if (recordset->GetEOF()) {
      CloseWhenOpen(recordset);
      CloseWhenOpen(connection);
      return false;
    }
    recordset->MoveFirst();
    // Read whole before anything is handed out.
    db::ado::FieldsPtr fields = recordset->GetFields();
    const int readIdent = LongOf(fields->GetItem(_variant_t(L"PkIdent"))->GetValue());
    const int readResult = LongOf(fields->GetItem(_variant_t(L"Result"))->GetValue());
    const int readTestKind = LongOf(fields->GetItem(_variant_t(L"TestKind"))->GetValue());
    const int readProperty = LongOf(fields->GetItem(_variant_t(L"Property"))->GetValue());
    CloseWhenOpen(recordset);
    CloseWhenOpen(connection);
    ident = readIdent;
    result = readResult;
    testKind = readTestKind;
    property = readProperty;
    return true;
  } catch (const _com_error& error) {
    PrintError(adowriters::DescriptionOf(error, 999));
    m_recordsAffected = 0;
    m_lookupFailed = true;
    return false;
  }
}

int CAdoDataMainTable::GetMaxOrdinal() {
  if (m_settings->ConnectionString().IsEmpty() || m_tableName.IsEmpty())
    return 0;
  const CString sql = L"SELECT ISNULL(MAX(ORDINAL),0) FROM MainData WHERE " + CString(CMainDataCondition::kText);
  CMainDataCondition condition = GetWhereString();
  int value = 0;
  try {
    db::ado::ConnectionPtr connection = OpenLocalConnection(false);
    db::ado::RecordsetPtr recordset = ExecuteBound(connection, sql, condition);
    recordset->MoveFirst();
    value = LongOf(recordset->GetFields()->GetItem(_variant_t(0L))->GetValue());
    Echo(L"%s --> %d\n", sql, value, true);
    CloseWhenOpen(recordset);
    CloseWhenOpen(connection);
  } catch (const _com_error& error) {
    PrintError(adowriters::DescriptionOf(error, 999));
    m_recordsAffected = 0;
  }
  return value;
}

bool CAdoDataMainTable::InsertRecord() {
  if (m_settings->ConnectionString().IsEmpty() || m_tableName.IsEmpty())
    return false;
  m_pkIdent = 0;
  m_recordsAffected = 0;
  CMainDataCondition condition = GetWhereString();
  try {
    db::ado::ConnectionPtr connection = OpenLocalConnection(false);
    const CString countSql = L"SELECT COUNT(*) FROM MainData WHERE " + CString(CMainDataCondition::kText);
    db::ado::RecordsetPtr counted = ExecuteBound(connection, countSql, condition);
    counted->MoveFirst();
    const int earlier = LongOf(counted->GetFields()->GetItem(_variant_t(0L))->GetValue());
    CloseWhenOpen(counted);
    Echo(L"%s --> %d\n", countSql, earlier, true);

    if (earlier > 0) {
      const CString reset =
          L"UPDATE MainData SET ThisLast = 0 WHERE " + CString(CMainDataCondition::kText) + L" AND ThisLast = 1";
      Echo(L"%s\n", reset);
      ExecuteBound(connection, reset, condition);
      m_thisLast = 0;
      m_ordinal = GetMaxOrdinal() + 1;
    } else {
      m_thisLast = 1;
      m_ordinal = 1;
    }

    db::ado::CommandPtr procedure;
    procedure.CreateInstance(L"ADODB.Command");
    procedure->PutCommandText(L"spInsertMainData");
    procedure->PutCommandType(db::ado::adCmdStoredProc);
    procedure->PutCommandTimeout(900);
    auto parameters = procedure->GetParameters();
    auto input = [&](const wchar_t* name, long value) {
      parameters->Append(
          procedure->CreateParameter(name, db::ado::adInteger, db::ado::adParamInput, 4, _variant_t(value)));
    };
    parameters->Append(procedure->CreateParameter(L"Serial", db::ado::adVarWChar, db::ado::adParamInput,
                                                  2 * m_serialMaxLength,
                                                  _variant_t(static_cast<const wchar_t*>(m_serial))));
    input(L"Ordinal", m_ordinal);
    input(L"Type", m_type);
    input(L"BaseType", m_baseType);
    input(L"TypeClass", m_typeClass);
    input(L"Property", m_property);
    input(L"TestBench", m_testBench);
    input(L"Factory", m_factory);
    const CString procedureTime = ProcedureTimeText(m_time);
    parameters->Append(procedure->CreateParameter(L"Time", db::ado::adVarWChar, db::ado::adParamInput, 100,
                                                  _variant_t(static_cast<const wchar_t*>(procedureTime))));
    input(L"TestKind", m_testKind);
    input(L"Result", m_result);
    input(L"ThisLast", m_thisLast);
    parameters->Append(procedure->CreateParameter(L"Ident", db::ado::adInteger, db::ado::adParamOutput, 4,
                                                  _variant_t(static_cast<long>(m_pkIdent))));
    procedure->PutActiveConnection(connection);
    procedure->Execute(nullptr, nullptr, db::ado::adCmdStoredProc);
    m_pkIdent = LongOf(parameters->GetItem(_variant_t(L"Ident"))->GetValue());
    Echo(L"%s\n", L"Executing stored procedure 'spInsertMainData' for " + m_serial + L" " + IsoText(m_time) +
                      L" --> " + [this] {
                        CString n;
                        n.Format(L"%d", m_pkIdent);
                        return n;
                      }());

    if (earlier > 0) {
      const CString latest = L"UPDATE MainData SET ThisLast = 1 WHERE PkIdent = (SELECT TOP 1 PkIdent FROM MainData "
                             L"WHERE " +
                             CString(CMainDataCondition::kText) + L" ORDER BY Time DESC)";
      Echo(L"%s\n", latest);
      ExecuteBound(connection, latest, condition);
      CloseWhenOpen(connection);
      const int threshold = (m_repairThreshold.LoadSetting(), static_cast<int>(m_repairThreshold));
      if (earlier < kFullRepairLimit) {
        m_ordinal = -1;
        m_ordinalAssistant.RepairAll(condition, m_pkIdent, m_ordinal, threshold);
        UpdateTimeOfNextMeasurement(m_serial, m_type, true);
      } else {
        m_ordinalAssistant.RepairTail(condition, m_pkIdent, m_ordinal, threshold);
        UpdateTimeOfNextMeasurement(m_serial, m_type, false);
      }
    } else {
      CloseWhenOpen(connection);
    }
    return true;
  } catch (const _com_error& error) {
    PrintError(adowriters::DescriptionOf(error, 999));
    return false;
  } catch (const CDatabaseAccessorException& error) {
    PrintError(error.ErrorMessage());
    return false;
  }
}

bool CAdoDataMainTable::HasTimeOfNextColumn() {
  if (*m_seenVersion < m_settings->Version()) {
    *m_probeState = 0;
    *m_seenVersion = m_settings->Version();
  }
  if (*m_probeState == 0)
    *m_probeState = m_ordinalAssistant.ColumnExists(m_timeOfNextColumn) ? 1 : 2;
  return *m_probeState == 1;
}

void CAdoDataMainTable::UpdateTimeOfNextMeasurement(const CString& serial, int type, bool full) {
  if (!HasTimeOfNextColumn())
    return;
  const CString set = L"UPDATE MainData SET " + m_timeOfNextColumn.ColumnName() +
                      L" = (SELECT R.Time FROM MainData R WHERE R.Serial = MainData.Serial AND R.Type = "
                      L"MainData.Type AND R.Ordinal = MainData.Ordinal + 1) WHERE Serial = ? AND Type = ? AND ";
  const CString sql = set + (full ? L"Ordinal < (SELECT MAX(Ordinal) FROM MainData WHERE Serial = ? AND Type = ?)"
                                  : L"Ordinal = (SELECT MAX(Ordinal) - 1 FROM MainData WHERE Serial = ? AND Type = ?)");
  // The serial whole, as the procedure stored it.
  CMainDataCondition whole(serial, type);
  m_ordinalAssistant.ExecuteSqlCommand(sql, {&whole.serial, &whole.type, &whole.serial, &whole.type});
}

void CAdoDataMainTable::SetTestKind(int ident, int value) {
  CString sql;
  sql.Format(L"UPDATE MainData SET TestKind = '%d' WHERE (PkIdent = '%d')", value, ident);
  ExecuteSql(sql);
}

void CAdoDataMainTable::SetProperty(int ident, int value) {
  CString sql;
  sql.Format(L"UPDATE MainData SET Property = '%d' WHERE (PkIdent = '%d')", value, ident);
  ExecuteSql(sql);
}

void CAdoDataMainTable::SetResult(int ident, int value) {
  CString sql;
  sql.Format(L"UPDATE MainData SET Result = '%d' WHERE (PkIdent = '%d')", value, ident);
  ExecuteSql(sql);
}

void CAdoDataMainTable::ReadRecord() {
  CDatabaseColumnString serial(L"Serial");
  CDatabaseColumnTime time(L"Time");
  time.m_value = m_time;
  auto read = [this](const wchar_t* name, int& field) {
    field = LongOf(m_recordset->GetFields()->GetItem(_variant_t(name))->GetValue());
  };
  read(L"PkIdent", m_pkIdent);
  serial.ReadValue(&m_recordset);
  m_serial = serial.m_value;
  read(L"Ordinal", m_ordinal);
  read(L"Type", m_type);
  read(L"BaseType", m_baseType);
  read(L"TypeClass", m_typeClass);
  read(L"Property", m_property);
  read(L"TestBench", m_testBench);
  read(L"Factory", m_factory);
  time.ReadValue(&m_recordset);
  m_time = time.m_value;
  read(L"TestKind", m_testKind);
  read(L"Result", m_result);
  read(L"ThisLast", m_thisLast);
}
