/*
 * Builds the SQL that reads a selection, given as a table of idents, out of MainData and the
 * tables joined to it, and hands back readers together with the column objects they fill. Each row
 * read overwrites those columns, so reader and columns travel together and have to be kept
 * together. The statements are put together in one shared buffer that is reset at the start of
 * each build, so a statement must be used or copied before the next one is built. Modes need a
 * further step: rows of one ident are folded into one text while reading.
 */
#include "wessamir/maindata/MeasurementReaders.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/tables/TemporaryTable.h"

#include <dovrane/DateTimeFormat.h>

#include <algorithm>

#include "resource.h"

namespace {

const wchar_t kReaderIdent[] = L"Ident";

}  // namespace

CDatabaseColumnFormattedTime::CDatabaseColumnFormattedTime(const CString& name, const CString& op)
    : CDatabaseColumnWithValue(name, op), m_time(name, op) {}

void CDatabaseColumnFormattedTime::ReadValue(db::ado::RecordsetPtr* recordset) {
  // The inner column does the reading and keeps the time itself; the text is made afresh from it
  // for each row.
  m_time.ReadValue(recordset);
  m_value = DateTimeFormat_Imp::UserDefaultFormat(m_time.m_value, DateTimeFormat_Imp::dtf_DateTime);
}

// The SQL value comes from the time and not from the displayed text, so a condition does not
// change with the user's date format.
CString CDatabaseColumnFormattedTime::ValueAsSql() const { return m_time.ValueAsSql(); }

CDatabaseColumnThisLast::CDatabaseColumnThisLast(const CString& name, const CString& op)
    : CDatabaseColumnWithValue(name, op), m_thisLast(name, op),
      m_latestText(WessamirString(IDS_WESSAMIR_THIS_LAST_LATEST)),
      m_previousText(WessamirString(IDS_WESSAMIR_THIS_LAST_PREVIOUS)) {}

void CDatabaseColumnThisLast::ReadValue(db::ado::RecordsetPtr* recordset) {
  m_thisLast.ReadValue(recordset);
  // Only 1 counts as latest; every other number shows the text for previous.
  m_latest = m_thisLast.m_value == 1;
  m_value = m_latest ? m_latestText : m_previousText;
}

CString CDatabaseColumnThisLast::ValueAsSql() const { return m_thisLast.ValueAsSql(); }

// These names have to match the aliases in the select of GetMeasurementReader. The last column has
// no name and is left out of Columns(), so no reader fills it.
CMainDataTable::CMeasurementReaderColumns::CMeasurementReaderColumns()
    : m_ident(L"Ident"), m_serial(L"Serial"), m_time(L"Time"), m_timeText(L"TimeText"),
      m_thisLastText(L"ThisLastText"), m_typeName(L"TypeName"), m_baseTypeName(L"BaseTypeName"),
      m_benchName(L"BenchName"), m_factoryId(L"FactoryId"), m_factoryName(L"FactoryName"), m_result(L"Result"),
      m_resultName(L"ResultName"), m_testKind(L"TestKind"), m_testKindName(L"TestKindName"),
      m_property(L"Property"), m_ordinalText(L"OrdinalText"), m_ordinalVal(L"OrdinalVal"), m_none(L"") {}

CMainDataTable::CMeasurementReaderColumns::~CMeasurementReaderColumns() = default;

// The select gives the same seventeen names in a different order; a column added here needs its
// alias there too.
CDatabaseColumnList CMainDataTable::CMeasurementReaderColumns::Columns() {
  return {&m_ident,       &m_serial,      &m_time,      &m_timeText,   &m_thisLastText, &m_typeName,
          &m_baseTypeName, &m_benchName,  &m_factoryId, &m_factoryName, &m_result,      &m_resultName,
          &m_testKind,    &m_testKindName, &m_property, &m_ordinalText, &m_ordinalVal};
}

// The ids are the keys for looking a column up, while the order of the rows is the display order:
// id 6 stands third, between 1 and 2. The pointers lead into this object and must not outlive it.
CMainDataTable::CMeasurementReaderColumns::CDisplayColumns
CMainDataTable::CMeasurementReaderColumns::_GetColumnData() {
  const std::pair<long, std::pair<UINT, CDatabaseColumnWithValue<CString>*>> table[] = {
      {0, {IDS_WESSAMIR_TIP_SERIAL, &m_serial}},
      {1, {IDS_WESSAMIR_TIP_TIME, &m_timeText}},
      {6, {IDS_WESSAMIR_CATEGORY_THIS_LAST, &m_thisLastText}},
      {2, {IDS_WESSAMIR_TIP_TYPE, &m_typeName}},
      {7, {IDS_WESSAMIR_COLUMN_BASE_TYPE, &m_baseTypeName}},
      {3, {IDS_WESSAMIR_TIP_BENCH, &m_benchName}},
      {9, {IDS_WESSAMIR_COLUMN_FACTORY, &m_factoryName}},
      {4, {IDS_WESSAMIR_CATEGORY_RESULT, &m_resultName}},
      {5, {IDS_WESSAMIR_CATEGORY_TEST_KIND, &m_testKindName}},
      {8, {IDS_WESSAMIR_CATEGORY_ORDINAL, &m_ordinalText}},
  };
  CDisplayColumns data;
  for (const auto& [id, entry] : table)
    data.emplace_back(CIdNamePair(static_cast<int>(id), WessamirString(entry.first), CMember::Any()), entry.second);
  return data;
}

CIdNamePairList CMainDataTable::CMeasurementReaderColumns::GetColumnDescriptions() {
  // A short-lived object serves only to reach the table; the ids and captions are copied out, and
  // its column pointers end with it.
  CMeasurementReaderColumns columns;
  CIdNamePairList pairs;
  for (const auto& [pair, column] : columns._GetColumnData())
    pairs.push_back(pair);
  return pairs;
}

// The list searched is a local copy, but the reference returned is to a member, so it stays valid
// as long as this object and shows the row last read.
CDatabaseColumnWithValue<CString>& CMainDataTable::CMeasurementReaderColumns::GetColumnAddress(long id) {
  const CDisplayColumns data = _GetColumnData();
  const auto it = std::find_if(data.begin(), data.end(), [id](const auto& entry) { return entry.first.ID() == id; });
  WESSAMIR_ASSERT(it != data.end());
  if (it == data.end()) {
    // Cleared on each miss, because callers get a reference they can write to and an earlier value
    // would otherwise show up again.
    m_none = L"";
    return m_none;
  }
  return *it->second;
}

CString CMainDataTable::CMeasurementReaderColumns::GetColumnName(long id) {
  const CDisplayColumns data = _GetColumnData();
  const auto it = std::find_if(data.begin(), data.end(), [id](const auto& entry) { return entry.first.ID() == id; });
  WESSAMIR_ASSERT(it != data.end());
  return it == data.end() ? CString() : it->first.Name();
}

CMainDataTable::CModeColumnReader_Obj::CModeColumnReader_Obj()
    : m_identColumn(L"IdentColumn", CDatabaseColumn::EQUALS), m_modeColumn(L"ModeColumn", CDatabaseColumn::EQUALS) {}

CMainDataTable::CModeColumnReader_Obj::~CModeColumnReader_Obj() = default;

// The reader must already stand on its first row, since the bound columns are taken as the start
// of the first measurement.
void CMainDataTable::CModeColumnReader_Obj::SetDatabaseReader(const CDatabaseReader& reader) {
  m_reader = reader;
  Initialize();
}

// Reads one row ahead. With the rows (4,A), (4,B), (9,C) the first call collects ident 4 with
// "A,B" and stops on the row of 9; the columns then hold 9 and C, from which the next call starts.
void CMainDataTable::CModeColumnReader_Obj::Initialize() {
  m_ident = m_identColumn.m_value;
  m_modes = m_modeColumn.m_value;
  if (!m_reader)
    return;
  if (!m_reader->Empty())
    m_reader->MoveNext();
  // Works only while the rows of a measurement are adjacent, which the ordering by time and ident
  // ensures even for two measurements of the same time.
  while (!m_reader->Empty() && m_identColumn.m_value == m_ident) {
    m_modes += L",";
    m_modes += m_modeColumn.m_value;
    m_reader->MoveNext();
  }
}

// Tells about the reader, which is one measurement ahead: it is already true while the last
// measurement is still held in m_ident and m_modes. Without a reader it is false.
bool CMainDataTable::CModeColumnReader_Obj::Empty() const { return m_reader && m_reader->Empty(); }

bool CMainDataTable::CModeColumnReader_Obj::MoveNext() {
  Initialize();
  // Whether the reader has ended after this measurement; the pages compare
  // idents instead.
  return m_reader && m_reader->Empty();
}

CMainDataTable::CAdditionalColumn::CAdditionalColumn(const CIdNamePair& key)
    : m_ident(L"Ident"), m_key(key), m_addVal(L"AddVal") {}

CMainDataTable::CAdditionalColumn::~CAdditionalColumn() = default;

// Only measurements with a matching row in all six name tables appear, because the joins are inner
// ones. The selection is tested with IN and not joined, so an ident listed twice there still gives
// one row.
std::pair<CDatabaseReader, std::shared_ptr<CMainDataTable::CMeasurementReaderColumns>>
CMainDataTable::GetMeasurementReader(const CTemporaryTable& measurements) {
  auto columns = std::make_shared<CMeasurementReaderColumns>();
  struct Selected {
    const wchar_t* source;
    const wchar_t* name;
  };
  // Time and Ordinal are selected twice under different aliases, once for the value and once for
  // the column that shows it as text.
  static const Selected kSelected[] = {
      {L"PkIdent", L"Ident"},           {L"Time", L"Time"},
      {L"Result", L"Result"},           {L"Serial", L"Serial"},
      {L"Time", L"TimeText"},           {L"ThisLast", L"ThisLastText"},
      {L"Ordinal", L"OrdinalText"},     {L"Ordinal", L"OrdinalVal"},
      {L"TypeId.Name", L"TypeName"},    {L"BaseTypeId.Text", L"BaseTypeName"},
      {L"BenchId.Name", L"BenchName"},  {L"Factory", L"FactoryId"},
      {L"FactoryID.Text", L"FactoryName"}, {L"ResultID.Text", L"ResultName"},
      {L"TestKind", L"TestKind"},       {L"TestKindID.Text", L"TestKindName"},
      {L"Property", L"Property"},
  };
  struct Joined {
    const wchar_t* table;
    const wchar_t* column;
  };
  // Each pair becomes one join: the first gives " INNER JOIN TypeId ON Type=TypeId.ID".
  static const Joined kJoined[] = {
      {L"TypeId", L"Type"},       {L"BaseTypeId", L"MainData.BaseType"}, {L"BenchId", L"TestBench"},
      {L"FactoryID", L"Factory"}, {L"ResultID", L"Result"},              {L"TestKindID", L"TestKind"},
  };
  m_sql.Reset();
  m_sql += L"SELECT ";
  bool first = true;
  for (const Selected& s : kSelected) {
    if (!first)
      m_sql += L",";
    m_sql += s.source;
    m_sql += L" AS ";
    m_sql += s.name;
    first = false;
  }
  m_sql += L" FROM ";
  m_sql += TableName();
  for (const Joined& j : kJoined) {
    m_sql += L" INNER JOIN ";
    m_sql += j.table;
    m_sql += L" ON ";
    m_sql += j.column;
    m_sql += L"=";
    m_sql += j.table;
    m_sql += L".ID";
  }
  m_sql += L" WHERE PkIdent IN (SELECT ";
  m_sql += kReaderIdent;
  m_sql += L" FROM ";
  m_sql += measurements.TableName();
  m_sql += L") ORDER BY Time,PkIdent";
  CDatabaseReader reader = GetDatabaseReader(m_sql.Statement(), columns->Columns());
  return {reader, columns};
}

// The result already holds its first measurement. A measurement without any mode has no row here,
// so the ident collected can be further on than the one a page is showing.
std::shared_ptr<CMainDataTable::CModeColumnReader_Obj> CMainDataTable::GetModeColumn(
    const CTemporaryTable& measurements) {
  auto modes = std::make_shared<CModeColumnReader_Obj>();
  m_sql.Reset();
  // If this succeeds, the modes come from the table of modes per measurement and their texts from
  // the mode name table; otherwise they are gathered from the archive rows, whose index holds the
  // mode as text.
  if (m_modesPerMeasurement.UpgradeTable()) {
    m_sql += L"SELECT PkIdent AS IdentColumn,Text AS ModeColumn FROM ";
    m_sql += TableName();
    m_sql += L" INNER JOIN ";
    m_sql += measurements.TableName();
    m_sql += L" ON PkIdent=Ident INNER JOIN ";
    m_sql += m_modesPerMeasurement.TableName();
    m_sql += L" ON PkIdent=FkIdent INNER JOIN ";
    m_sql += CMember::Mode().GetTableName();
    // The grouping leaves each mode text once per measurement, however many rows carry it. Time is
    // grouped along with it because the ordering uses it.
    m_sql += L" ON ID=FkMode GROUP BY PkIdent,Time,Text ORDER BY Time,PkIdent";
  } else {
    m_sql += L"SELECT PkIdent AS IdentColumn,Mode AS ModeColumn FROM ";
    m_sql += TableName();
    m_sql += L" INNER JOIN ";
    m_sql += measurements.TableName();
    m_sql += L" ON PkIdent=Ident INNER JOIN ";
    m_sql += m_archiveData.TableName();
    m_sql += L" ON PkIdent=FkIdent INNER JOIN ";
    m_sql += m_archiveData.PalvornIndex().TableName();
    // Empty modes are left out, as they would put empty pieces such as "A,,B" into the joined
    // text.
    m_sql += L" ON Id=FkPalvorn WHERE Mode!= '' GROUP BY PkIdent,Time,Mode ORDER BY Time,PkIdent";
  }
  // The bound columns are members of the object returned, so they live as long as the reader
  // stored beside them.
  modes->SetDatabaseReader(GetDatabaseReader(m_sql.Statement(), {&modes->m_identColumn, &modes->m_modeColumn}));
  return modes;
}

// A measurement without a value for the key gives no row and one with several values gives
// several, so the rows have to be matched to the measurements by ident.
std::pair<CDatabaseReader, std::shared_ptr<CMainDataTable::CAdditionalColumn>> CMainDataTable::GetAdditionalColumn(
    const CTemporaryTable& measurements, const CIdNamePair& key) {
  auto column = std::make_shared<CAdditionalColumn>(key);
  const CString& t = measurements.TableName();
  const CString qualifiedIdent = L"[" + t + L"].[" + kReaderIdent + L"]";
  CFixedSqlBuffer<4095> select;
  select += L"SELECT ";
  select += qualifiedIdent;
  select += L" AS Ident,AdditionalValues.Name AS AddVal";
  CFixedSqlBuffer<4095> joins;
  joins += L"FROM ";
  joins += t;
  joins += L" INNER JOIN ";
  joins += TableName();
  joins += L" ON PkIdent=";
  joins += t;
  joins += L".Ident INNER JOIN AdditionalInfo ON ";
  joins += t;
  joins += L".Ident=AdditionalInfo.FkIdent INNER JOIN AdditionalValues ON "
           L"AdditionalInfo.ValueId=AdditionalValues.ID";
  CFixedSqlBuffer<4095> condition;
  condition += L"WHERE AdditionalInfo.KeyId=";
  condition += key.ID();
  m_sql.Reset();
  m_sql += select.Statement();
  m_sql += L" ";
  m_sql += joins.Statement();
  m_sql += L" ";
  m_sql += condition.Statement();
  m_sql += L" ORDER BY Time,";
  // The join makes this ident equal to PkIdent, so the rows come in the same order as those of the
  // other two readers.
  m_sql += qualifiedIdent;
  CDatabaseReader reader = GetDatabaseReader(m_sql.Statement(), {&column->m_ident, &column->m_addVal});
  return {reader, column};
}

// Gives a row for each matching ArchiveData row with FkStoreModule 0, not for each measurement,
// and sets no order. The columns are written with their table, since several tables are joined.
// The text is returned as a copy, so the shared buffer is free again.
CString CMainDataTable::BuildMeasurementSelectString(const CTemporaryTable& measurements) {
  CDatabaseColumnLong storeModule(L"FkStoreModule");
  storeModule = 0;
  const CString& t = measurements.TableName();
  const CDatabaseColumn* selected[] = {&m_pkIdent, &m_time, &m_serial, &m_type, &m_baseType, &m_testBench, &m_factory};
  m_sql.Reset();
  m_sql += L"SELECT ";
  for (const CDatabaseColumn* column : selected) {
    m_sql += column->FullColumnName(*this);
    m_sql += L",";
  }
  m_sql += L"[Files].[Name],[ArchiveData].[Offset] FROM ";
  m_sql += TableName();
  m_sql += L" INNER JOIN ArchiveData ON [MainData].[PkIdent] = [ArchiveData].[FkIdent]"
           L" INNER JOIN Files ON [Files].[ID] = [ArchiveData].[FkFilename] INNER JOIN ";
  m_sql += t;
  m_sql += L" ON [MainData].[PkIdent] = [";
  m_sql += t;
  m_sql += L"].[Ident] WHERE ";
  m_sql += storeModule.WhereExpression();
  return CString(m_sql.Statement());
}

// Appends to the list without clearing it and returns how many entries were added. The rows are
// read into this table's own column members, whose earlier values are lost.
int CMainDataTable::GetMeasurements(std::list<CMeasurementRef>& list, const CTemporaryTable& measurements) {
  const CString sql = BuildMeasurementSelectString(measurements);
  CDatabaseColumnString archive(L"Name");
  CDatabaseColumnLong offset(L"Offset");
  // The columns follow the order of the select built above; a change to one needs the same change
  // in the other.
  CDatabaseReader reader = GetDatabaseReader(
      sql, {&m_pkIdent, &m_time, &m_serial, &m_type, &m_baseType, &m_testBench, &m_factory, &archive, &offset});
  int appended = 0;
  for (; !reader->Empty(); reader->MoveNext()) {
    CString type, baseType, bench, factory;
    // The select carries only the ids of type, base type, bench and factory, and their names are
    // looked up here. If one of the four is not found, the row is skipped and not counted.
    if (!m_types.GetName(static_cast<int>(m_type.m_value), type) ||
        !m_baseTypes.GetName(static_cast<int>(m_baseType.m_value), baseType) ||
        !m_benches.GetName(static_cast<int>(m_testBench.m_value), bench) ||
        !m_factories.GetName(static_cast<int>(m_factory.m_value), factory))
      continue;
    list.emplace_back(m_pkIdent.m_value, archive.m_value, CArchiveDataTable::FilePosition(offset.m_value),
                      m_serial.m_value, m_time.m_value,
                      CIdNamePair(static_cast<int>(m_type.m_value), type, CMember::Type()),
                      CIdNamePair(static_cast<int>(m_baseType.m_value), baseType, CMember::BaseType()),
                      CIdNamePair(static_cast<int>(m_testBench.m_value), bench, CMember::Bench()),
                      CIdNamePair(static_cast<int>(m_factory.m_value), factory, CMember::Factory()));
    ++appended;
  }
  return appended;
}

void CMainDataTable::GetAdditionalKeys(CIdNamePairList& list, bool withWildcard) {
  // The empty condition asks for the keys without restriction, whether or not a measurement uses
  // them.
  CIdNameTable keys(Settings(), L"AdditionalKeys");
  keys.GetIdNamePairs(list, CMember::AdditionalKey(), withWildcard, CString());
}

void CMainDataTable::GetAdditionalValues(CIdNamePairList& list, const CTemporaryTable& measurements, long keyId,
                                         bool withWildcard) {
  _GetAdditionalValues(list, &measurements, keyId, withWildcard);
}

void CMainDataTable::GetAdditionalValues(CIdNamePairList& list, long keyId, bool withWildcard) {
  _GetAdditionalValues(list, nullptr, keyId, withWildcard);
}

// Without measurements the values of the key are taken from all of AdditionalInfo; with them, only
// from the rows of the idents in that table.
void CMainDataTable::_GetAdditionalValues(CIdNamePairList& list, const CTemporaryTable* measurements, long keyId,
                                          bool withWildcard) {
  CDatabaseColumnLong key(L"KeyId");
  key = keyId;
  m_list.Reset();
  // The values are filtered with IN, so a value shared by many measurements is listed once. With
  // ValueId 3, 3 and 8 found for the key, the list gets the values 3 and 8.
  m_list += L"AdditionalValues.ID IN (SELECT ValueId FROM AdditionalInfo";
  if (measurements) {
    m_list += L" INNER JOIN ";
    m_list += measurements->TableName();
    m_list += L" ON Ident=FkIdent";
  }
  m_list += L" WHERE ";
  m_list += key.WhereExpression();
  m_list += L")";
  CIdNameTable values(Settings(), L"AdditionalValues");
  values.GetIdNamePairs(list, CMember::AdditionalValue(), withWildcard, CString(m_list.Statement()));
}

CString CMainDataTable::GetAdditionalValue(long ident, const CString& key) {
  return m_additionalInfo.GetValue(ident, key);
}
