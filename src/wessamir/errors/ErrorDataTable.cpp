#include "wessamir/errors/ErrorDataTable.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/errors/ErrorCodeSea.h"

#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/ReportStore.h>

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>

#include <map>

const wchar_t CErrorDataTable::LOCATION_FOR_XML_ERROR_PALVORN[] = L"TestStand";

namespace {

const wchar_t kResultColumn[] = L"Result";

// The result code of a report store's group kind.
int ReportGroupResult(int kind) {
  switch (kind) {
    case 1:
      return 1;
    case 0:
      return 2;
    case 2:
      return 3;
    case 3:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

CErrorCodeTable::CErrorCodeTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"ErrorCodes"), m_code(L"PkInternCode"), m_text(L"Text") {}

CErrorCodeTable::~CErrorCodeTable() = default;

void CErrorCodeTable::AddNewRow() { CDatabaseTableAccessor::AddNewRow({&m_code, &m_text}, false); }

// "UPDATE ErrorCodes SET [Text] = N'…' WHERE [PkInternCode] = 12".
void CErrorCodeTable::UpdateText(int code, const CString& text) {
  m_code = code;
  m_text = text;
  CFixedSqlBuffer<8191> sql;
  sql += L"UPDATE ";
  sql += TableName();
  sql += L" SET ";
  sql += m_text.WhereExpression();
  sql += L" WHERE ";
  sql += m_code.WhereExpression();
  ExecuteSqlCommand(sql.Statement());
}

void CErrorCodeTable::EnsureCode(int code, const CString& text, int category, int extErrorCode, int resultId) {
  WESSAMIR_ASSERT(m_mapping != nullptr);
  m_category = category;
  m_extErrorCode = extErrorCode;
  m_resultId = resultId;
  const CString wanted = CErrorCategoryNames::StoredText(text);
  CDatabaseColumnLong key(L"PkInternCode");
  key = code;
  CDatabaseColumnString stored(L"Text");
  bool found = false;
  {
    CDatabaseReader reader = GetTableReader(key.WhereExpression(), {&stored});
    found = !reader->Empty();
  }
  if (!found) {
    m_code = code;
    m_text = wanted;
    AddNewRow();
    if (m_mapping)
      m_mapping->Write(code, category, extErrorCode, resultId);
    return;
  }
  // A text read back is cut to the column buffer; its longer original is
  // the same text.
  const CString& old = stored.m_value;
  const bool cutSame = old.GetLength() == CDatabaseColumnString::kBufferLength && wanted.Left(old.GetLength()) == old;
  if (!wanted.IsEmpty() && wanted != old && !cutSame) {
    CString report;
    report.Format(L"Error text for code %d has changed from \x201C%s\x201D to \x201C%s\x201D.\n"
                  L"New text replaces old one.\n",
                  code, static_cast<const wchar_t*>(old), static_cast<const wchar_t*>(wanted));
    PrWin::Output(PrWin::Detail, L"%s\n", static_cast<const wchar_t*>(report));
    UpdateText(code, wanted);
  }
  // A negative group changes no assignment, and so is not reported as one.
  if (!m_mapping || category < 0)
    return;
  const int storedCategory = m_mapping->GetCategory(code);
  const int storedExt = m_mapping->GetExtErrorCode(code);
  const int storedResult = m_mapping->GetResultId(code);
  if (storedCategory == category && (extErrorCode <= 0 || extErrorCode == storedExt) &&
      (resultId <= 0 || resultId == storedResult))
    return;
  // Reported only once the new assignment is in place: a group that
  // "ErrorCategoryCodes" lacks is no replacement.
  if (!m_mapping->Write(code, category, extErrorCode, resultId))
    return;
  CString report;
  report.Format(L"Result, ext. error or group for code %d) has changed from %d, %d, %d to %d, %d, %d.\n"
                L"New assignement replaces old one.\n",
                code, storedResult, storedExt, storedCategory, resultId, extErrorCode, category);
  PrWin::Output(PrWin::Detail, L"%s\n", static_cast<const wchar_t*>(report));
}

CErrorPriorityInfo::CErrorPriorityInfo(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"ErrorPriorityInfo"), m_fkIdent(L"FkIdent"), m_nr(L"Nr"),
      m_priority(L"Priority") {}

CErrorPriorityInfo::~CErrorPriorityInfo() = default;

void CErrorPriorityInfo::AddNewRow() { CDatabaseTableAccessor::AddNewRow({&m_fkIdent, &m_nr, &m_priority}, false); }

void CErrorPriorityInfo::SetPriority(long ident, int nr, int priority) {
  COpenConnection open = GetOpenConnection();
  m_fkIdent = ident;
  m_nr = nr;
  m_priority = priority;
  CFixedSqlBuffer<4095> sql;
  sql += L"DELETE FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += CreateWhereString({&m_fkIdent, &m_nr});
  ExecuteSqlCommand(sql.Statement());
  AddNewRow();
}

CErrorDataTable::CErrorDataTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"ErrorData"), m_fkIdent(L"FkIdent"), m_nr(L"Nr"),
      m_fkInternCode(L"FkInternCode"), m_fkMode(L"FkMode"), m_fkChannel(L"FkChannel"), m_fkLocation(L"FkLocation"),
      m_fkInstrument(L"FkInstrument"), m_fkParameter(L"FkParameter"), m_fehlerWert(L"FehlerWert"),
      m_fehlerGrenze(L"FehlerGrenze"), m_fehlerPosition(L"FehlerPosition"), m_fkUnit(L"FkUnit"), m_codes(settings),
      m_names(settings), m_mapping(settings), m_modes(settings, L"ModeId", true),
      m_instances(settings, L"InstanceId", true), m_locations(settings, L"LocationId", true),
      m_instruments(settings, L"InstrumentId", true), m_parameters(settings, L"InstrParamId", true),
      m_units(settings, L"UnitId", false), m_priority(settings),
      m_columns{&m_fkIdent,    &m_nr,          &m_fkInternCode, &m_fkMode,         &m_fkChannel,      &m_fkLocation,
                &m_fkInstrument, &m_fkParameter, &m_fehlerWert,   &m_fehlerGrenze, &m_fehlerPosition, &m_fkUnit} {
  m_codes.SetCategoryMapping(&m_mapping);
}

CErrorDataTable::~CErrorDataTable() = default;

void CErrorDataTable::AddNewRow() {
  if (!RowExists(m_fkIdent.m_value, static_cast<int>(m_nr.m_value))) {
    CDatabaseTableAccessor::AddNewRow(m_columns, false);
    return;
  }
  CFixedSqlBuffer<4095> sql;
  sql += L"UPDATE ";
  sql += TableName();
  sql += L" SET ";
  bool first = true;
  for (CDatabaseColumn* column : m_columns) {
    if (column == &m_fkIdent || column == &m_nr)
      continue;
    if (!first)
      sql += L",";
    first = false;
    sql += column->WhereExpression(CDatabaseColumn::EQUALS);
  }
  sql += L" WHERE ";
  sql += CreateWhereString({&m_fkIdent, &m_nr});
  ExecuteSqlCommand(sql.Statement());
}

bool CErrorDataTable::RowExists(long ident, int nr) {
  CDatabaseColumnLong fkIdent(m_fkIdent.ColumnName());
  CDatabaseColumnLong number(m_nr.ColumnName());
  fkIdent = ident;
  number = nr;
  CFixedSqlBuffer<1023> sql;
  sql += L"SELECT COUNT(*) AS ";
  sql += kResultColumn;
  sql += L" FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += fkIdent.WhereExpression();
  sql += L" AND ";
  sql += number.WhereExpression();
  CDatabaseColumnLong count(kResultColumn);
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&count});
  return !reader->Empty() && count.m_value > 0;
}

int CErrorDataTable::GetHighestNrValue(long ident) {
  CDatabaseColumnLong fkIdent(m_fkIdent.ColumnName());
  fkIdent = ident;
  const CString condition = fkIdent.WhereExpression();
  const CString& nr = m_nr.ColumnName();
  CFixedSqlBuffer<2047> sql;
  sql += L"IF (SELECT COUNT(";
  sql += nr;
  sql += L") FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += condition;
  sql += L") = 0 BEGIN SELECT -1 as ";
  sql += kResultColumn;
  sql += L" END ELSE BEGIN ";
  sql += L"SELECT MAX(";
  sql += nr;
  sql += L") AS ";
  sql += kResultColumn;
  sql += L" FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += condition;
  sql += L" END";
  CDatabaseColumnLong result(kResultColumn);
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&result});
  return reader->Empty() ? -1 : static_cast<int>(result.m_value);
}

int CErrorDataTable::IdOf(CIdTextTable& table, const CString& name) {
  int id = -1;
  if (!table.GetID(name, id, true))
    return -1;
  return id;
}

int CErrorDataTable::LocationId(const CString& name) { return IdOf(m_locations, name); }

void CErrorDataTable::AddNewRow(long ident, int nr, const wchar_t* text, int code, int category, int extErrorCode,
                                int resultId, int mode, int channel, int location, int instrument, int parameter,
                                float value, float limit, float position, const CString& unit) {
  m_codes.EnsureCode(code, CString(text ? text : L""), category, extErrorCode, resultId);
  const int unitId = IdOf(m_units, unit);
  m_fkIdent = ident;
  m_nr = nr;
  m_fkInternCode = code;
  m_fkMode = mode;
  m_fkChannel = channel;
  m_fkLocation = location;
  m_fkInstrument = instrument;
  m_fkParameter = parameter;
  m_fehlerWert = value;
  m_fehlerGrenze = limit;
  m_fehlerPosition = position;
  m_fkUnit = unitId;
  AddNewRow();
}

void CErrorDataTable::AddNewRow(long ident, const wchar_t* text, int code, int category, int extErrorCode,
                                int resultId) {
  InsertNewRow(ident, GetHighestNrValue(ident) + 1, text, code, category, extErrorCode, resultId, CString());
}

void CErrorDataTable::InsertNewRow(long ident, int nr, const wchar_t* text, int code, int category, int extErrorCode,
                                   int resultId, const CString& location) {
  const CString none;
  const int mode = IdOf(m_modes, none);
  const int channel = IdOf(m_instances, none);
  const int instrument = IdOf(m_instruments, none);
  const int parameter = IdOf(m_parameters, none);
  const int place = LocationId(location);
  AddNewRow(ident, nr, text, code, category, extErrorCode, resultId, mode, channel, place, instrument, parameter,
            0.0f, 0.0f, 0.0f, none);
}

void CErrorDataTable::EnsureCodeExists(const wchar_t* text, int code, int category, int extErrorCode, int resultId) {
  m_codes.EnsureCode(code, CString(text ? text : L""), category, extErrorCode, resultId);
}

void CErrorDataTable::SetPriority(long ident, int nr, int priority) { m_priority.SetPriority(ident, nr, priority); }

void CErrorDataTable::RemoveXmlErrors(long ident) {
  const int location = LocationId(LOCATION_FOR_XML_ERROR_PALVORN);
  CDatabaseColumnLong fkIdent(m_fkIdent.ColumnName());
  CDatabaseColumnLong fkLocation(m_fkLocation.ColumnName());
  fkIdent = ident;
  fkLocation = location;
  CFixedSqlBuffer<1023> sql;
  sql += L"DELETE FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += CreateWhereString({&fkIdent, &fkLocation});
  ExecuteSqlCommand(sql.Statement());
}

void CErrorDataTable::RepositionXmlErrors(long ident, int count) {
  const int location = LocationId(LOCATION_FOR_XML_ERROR_PALVORN);
  CDatabaseColumnLong fkIdent(m_fkIdent.ColumnName());
  CDatabaseColumnLong fkLocation(m_fkLocation.ColumnName());
  fkIdent = ident;
  fkLocation = location;
  const CString condition = CreateWhereString({&fkIdent, &fkLocation});
  CFixedSqlBuffer<1023> sql;
  sql += L"SELECT TOP 1 [";
  sql += m_nr.ColumnName();
  sql += L"] FROM [";
  sql += TableName();
  sql += L"] WHERE ";
  sql += condition;
  sql += L" ORDER BY ";
  sql += m_nr.ColumnName();
  CDatabaseColumnLong lowest(m_nr.ColumnName());
  {
    CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&lowest});
    if (reader->Empty())
      return;
  }
  // The defect-report rows follow the archive's numbers already.
  if (count <= lowest.m_value)
    return;
  CFixedSqlBuffer<1023> update;
  update += L"UPDATE ";
  update += TableName();
  update += L" SET ";
  update += m_nr.ColumnName();
  update += L"=";
  update += m_nr.ColumnName();
  update += L"+";
  update += static_cast<int>(count - lowest.m_value);
  update += L" WHERE ";
  update += condition;
  ExecuteSqlCommand(update.Statement());
}

void CErrorDataTable::DetectXmlRejectSort() {
  static const wchar_t kProbe[] =
      L"SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[spXmlRejectSort]') AND OBJECTPROPERTY(id, "
      L"N'IsProcedure') = 1";
  CDatabaseReader reader = GetDatabaseReader(kProbe, CDatabaseColumnList{});
  if (!reader->Empty())
    m_hasXmlRejectSort = true;
}

void CErrorDataTable::RejectSort(long ident) {
  if (!m_hasXmlRejectSort)
    return;
  CString sql;
  sql.Format(L"EXEC spXmlRejectSort %d", static_cast<int>(ident));
  ExecuteSqlCommand(sql);
}

void CErrorDataTable::AddNewRows(long ident, CGtrReportStore* store) {
  if (!store || store->FehlerAnzahl() <= 0)
    return;
  const int count = store->FehlerAnzahl();
  RepositionXmlErrors(ident, count);
  int nr = 0;
  for (int i = 0; i < count; ++i) {
    const int code = store->Fehlercode(i);
    if (code == 0)
      continue;
    // Each text is copied at once: the store hands them out in one buffer.
    const CString text = store->FehlerText(i);
    m_codes.EnsureCode(code, text, 0, store->FehlerExtern(i), ErgebnisCodeDbNOK);
    const CString mode = store->FehlerGang(i);
    const CString channel = store->FehlerKanal(i);
    const CString location = store->FehlerOrt(i);
    const CString instrument = store->FehlerInstrument(i);
    const CString parameter = store->FehlerParameter(i);
    const CString unit = store->FehlerEinheit(i);
    DefektZeileSchreiben(ident, nr++, code, mode, channel, location, instrument, parameter, unit,
                         store->FehlerWert(i), store->FehlerGrenze(i), store->FehlerPosition(i));
  }
  RejectSort(ident);
}

void CErrorDataTable::DefektZeileSchreiben(long ident, int nr, int code, const CString& mode, const CString& channel,
                                           const CString& location, const CString& instrument,
                                           const CString& parameter, const CString& unit, float value, float limit,
                                           float position) {
  m_fkIdent = ident;
  m_nr = nr;
  m_fkInternCode = code;
  m_fkMode = IdOf(m_modes, mode);
  m_fkChannel = IdOf(m_instances, channel);
  m_fkLocation = IdOf(m_locations, location);
  m_fkInstrument = IdOf(m_instruments, instrument);
  m_fkParameter = IdOf(m_parameters, parameter);
  m_fkUnit = IdOf(m_units, unit);
  m_fehlerWert = value;
  m_fehlerGrenze = limit;
  m_fehlerPosition = position;
  AddNewRow();
}

void CErrorDataTable::AddNewRows(long ident, CReportStore* store) {
  if (!store || store->Anzahl() <= 0)
    return;
  const int count = store->Anzahl();
  RepositionXmlErrors(ident, count);
  const int groups = store->NumFGruppen();
  for (int k = 0; k < groups; ++k) {
    const CReportStore::FGEintrag& group = store->FehlerGruppe(k);
    m_names.SetName(group.id, CString(group.name, static_cast<int>(wcsnlen(group.name, 80))));
  }
  int nr = 0;
  for (int i = 0; i < count; ++i) {
    const int code = store->EintragCode(i);
    if (code == 0)
      continue;
    const int g = store->EintragGruppe(i);
    // A group number beyond the store's groups has no kind: failed, as
    // without a group.
    int result = ErgebnisCodeDbNOK;
    if (g > 0 && g <= groups)
      result = ReportGroupResult(store->FehlerGruppe(g - 1).result);
    const CString text = store->EintragText(i);
    m_codes.EnsureCode(code, text, g, store->EintragExtCode(i), result);
    DefektZeileSchreiben(ident, nr++, code, store->EintragMode(i), store->EintragChanPlusSensor(i),
                         store->EintragLocation(i), store->EintragInstrument(i), store->EintragParameter(i),
                         store->EintragEinheit(i), store->EintragWert(i), store->EintragGrenze(i),
                         store->EintragPosition(i));
  }
  RejectSort(ident);
}

bool CErrorDataTable::ReadErrcodeInfosFromGeneralSea(CResourceSea* sea) {
  if (!sea)
    return false;
  PrWin::Output(PrWin::General, L"\nEntering error groups into 'ErrorCategoryCodes' table:\n");
  std::map<int, int> groupResults;
  for (const ErrorCodeSea::CGroupLine& group : ErrorCodeSea::ReadGeneralGroups(*sea)) {
    m_names.SetName(group.group, group.name);
    groupResults.emplace(group.group, ErrorCodeSea::GroupKindResult(group.kind));
    PrWin::Output(PrWin::General, L"\t%d: %s\n", group.group, static_cast<const wchar_t*>(group.name));
  }
  PrWin::Output(PrWin::General, L"(end of groups)\n");
  PrWin::Output(PrWin::General, L"\nEntering error codes into 'ErrorCodes' table:\n");
  for (const ErrorCodeSea::CCodeLine& code : ErrorCodeSea::ReadGeneralCodes(*sea)) {
    const auto found = groupResults.find(code.group);
    const int result = found != groupResults.end() ? found->second : ErgebnisCodeDbNOK;
    m_codes.EnsureCode(code.code, code.text, code.group, code.extCode, result);
    PrWin::Output(PrWin::General, L"\t%4d [ext %4d, group %2d, db result code %d]: %s\n", code.code, code.extCode,
                  code.group, result, static_cast<const wchar_t*>(code.text));
  }
  PrWin::Output(PrWin::General, L"(end of error codes)\n");
  return false;
}
