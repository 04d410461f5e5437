/*
 * Keeps key/value texts of measurements as triples of ids and reads them back as texts. Writing
 * turns key and value into ids through two name tables, puts the ids into the column members and
 * inserts the triple those members then hold. Reading fills the same members row by row, and the
 * getters without arguments resolve the ids they find there. Because the members serve as input,
 * condition and row buffer at once, a write or a lookup in the middle of a ReadInfos loop
 * overwrites the current row.
 */
#include "wessamir/maindata/AdditionalInfoTable.h"

#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/tables/TemporaryTable.h"

#include <varnholt/format/InfoStore.h>

namespace {

const wchar_t kAdditionalInfoTable[] = L"AdditionalInfo";
const wchar_t kAdditionalInfoIdentColumn[] = L"Ident";
constexpr wchar_t kAdditionalInfoPrime = L'\x2032';

}  // namespace

CAdditionalInfoTable::CAdditionalInfoTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, kAdditionalInfoTable), m_fkIdent(L"FkIdent"), m_keyId(L"KeyId"),
      m_valueId(L"ValueId"), m_keys(settings, L"AdditionalKeys"), m_values(settings, L"AdditionalValues") {}

CAdditionalInfoTable::~CAdditionalInfoTable() = default;

void CAdditionalInfoTable::AddNewRow() {
  const CDatabaseColumnList columns = {&m_fkIdent, &m_keyId, &m_valueId};
  // The whole triple is the test, so one key may still have several different values for one
  // measurement.
  if (!RowsExist(columns))
    CDatabaseTableAccessor::AddNewRow(columns, BatchScopeOpen());
}

CString CAdditionalInfoTable::StoredValue(const CString& value) const {
  CString stored = value;
  m_values.TruncateIfTooLong(stored);
  // The replacement is one character for one, so the length set by the truncation still holds.
  stored.Replace(L'\'', kAdditionalInfoPrime);
  return stored;
}

void CAdditionalInfoTable::AddNewRow(long ident, const CString& key, const CString& value) {
  const CString stored = StoredValue(value);
  int keyId = -1;
  // True adds a missing name. The preset -1 also catches a call that reports success without
  // delivering an id.
  if (!m_keys.GetID(key, keyId, true) || keyId == -1)
    return;
  int valueId = -1;
  if (!m_values.GetID(stored, valueId, true) || valueId == -1)
    return;
  // The members change only once both ids are there, so a skipped pair leaves the former triple in
  // place.
  m_fkIdent = ident;
  m_keyId = keyId;
  m_valueId = valueId;
  AddNewRow();
}

void CAdditionalInfoTable::AddNewRows(long ident, const CGtrInfoStore* store) {
  if (!store)
    return;
  const CMapStringToString& infos = store->ZusatzInfos();
  if (infos.IsEmpty())
    return;
  // Held until the loop ends, so it spans every insert; a null store or an empty map returns
  // before it.
  COpenConnection open = GetOpenConnection();
  for (POSITION p = infos.GetStartPosition(); p;) {
    CString key;
    CString value;
    infos.GetNextAssoc(p, key, value);
    AddNewRow(ident, key, value);
  }
}

// The inner join drops measurements without infos, and one with three pairs comes back as three
// rows. The table name goes into the statement as text, so it has to be a plain table name.
CDatabaseReader CAdditionalInfoTable::ReadInfos(const CString& identTable) {
  CFixedSqlBuffer<511> sql;
  sql += L"SELECT ";
  sql += m_fkIdent.ColumnName();
  sql += L",";
  sql += m_keyId.ColumnName();
  sql += L",";
  sql += m_valueId.ColumnName();
  sql += L" FROM ";
  sql += TableName();
  sql += L" INNER JOIN ";
  sql += identTable;
  sql += L" ON Ident=";
  sql += m_fkIdent.ColumnName();
  return GetDatabaseReader(sql.Statement(), {&m_fkIdent, &m_keyId, &m_valueId});
}

CString CAdditionalInfoTable::GetKey() {
  CString name;
  m_keys.GetName(m_keyId.m_value, name);
  return name;
}

CString CAdditionalInfoTable::GetValue() {
  CString name;
  m_values.GetName(m_valueId.m_value, name);
  return name;
}

CString CAdditionalInfoTable::GetValue(long ident, const CString& key) {
  COpenConnection open = GetOpenConnection();
  int keyId = -1;
  // False only looks up: asking for an unknown key must not add it.
  if (!m_keys.GetID(key, keyId, false) || keyId == -1)
    return CString();
  m_fkIdent = ident;
  m_keyId = keyId;
  long valueId = 0;
  {
    CDatabaseReader reader = GetTableReader(CreateWhereString({&m_fkIdent, &m_keyId}), {&m_valueId});
    if (reader->Empty())
      return CString();
    // Copied out before the block closes the reader, so that the name lookup below starts with no
    // reader open. With several matching rows the first one counts.
    valueId = m_valueId.m_value;
  }
  CString name;
  m_values.GetName(valueId, name);
  return name;
}

void CAdditionalInfoTable::SetAdditionalValues(const CTemporaryTable& measurements, long keyId, long valueId) {
  m_keyId = keyId;
  m_valueId = valueId;
  CString select;
  select.Format(L"SELECT %s FROM %s", kAdditionalInfoIdentColumn, static_cast<const wchar_t*>(measurements.TableName()));
  // Old pairs go first, then one new pair per measurement. For idents 7 and 9, key 3 and value 12,
  // the triples of 7 and 9 with key 3 are deleted whatever their value, then (7,3,12) and (9,3,12)
  // are inserted. A caller that needs both steps or neither holds a transaction around the call.
  CString remove;
  remove.Format(L"DELETE FROM %s WHERE %s IN (%s) AND %s", static_cast<const wchar_t*>(TableName()),
                static_cast<const wchar_t*>(m_fkIdent.ColumnName()), static_cast<const wchar_t*>(select),
                static_cast<const wchar_t*>(m_keyId.WhereExpression(CDatabaseColumn::EQUALS)));
  CString insert;
  insert.Format(L"INSERT INTO %s(%s,%s,%s) SELECT %s,%d,%d FROM %s", static_cast<const wchar_t*>(TableName()),
                static_cast<const wchar_t*>(m_fkIdent.ColumnName()), static_cast<const wchar_t*>(m_keyId.ColumnName()),
                static_cast<const wchar_t*>(m_valueId.ColumnName()), kAdditionalInfoIdentColumn, static_cast<int>(keyId),
                static_cast<int>(valueId), static_cast<const wchar_t*>(measurements.TableName()));
  COpenConnection open = GetOpenConnection();
  ExecuteSqlCommand(remove);
  ExecuteSqlCommand(insert);
}
