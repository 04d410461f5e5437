// The questions the evaluation side asks across many measurements. Every
// statement is put together from fixed pieces, this accessor's table and
// column names, integer ids and the name of a program-made temporary table:
// names from channel keys are turned into ids first.
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/TemporaryTable.h"

#include <limits>

namespace {

const wchar_t kTemporaryIdent[] = L"Ident";

// The five members of a channel key, in key order.
const CMember& KeyMember(int i) {
  static const CMember* const members[] = {&CMember::MODE, &CMember::CHANNEL, &CMember::LOCATION,
                                           &CMember::INSTRUMENT, &CMember::PARAMETER};
  return *members[i];
}

}  // namespace

void CProtocolValueColumn::ReadValue(db::ado::RecordsetPtr* recordset) {
  const _variant_t value = FieldValue(recordset);
  if (value.vt == VT_NULL || value.vt == VT_EMPTY) {
    m_value = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  CDatabaseColumnFloat::ReadValue(recordset);
}

CProtocolReader_Obj::CProtocolReader_Obj()
    : m_ident(L"_Ident"), m_type(L"_Type"), m_bench(L"_Bench"), m_time(L"_Time"), m_value(L"_Val"),
      m_unit(L"_Unit"), m_upperLimit(L"_ULim"), m_lowerLimit(L"_LLim"), m_position(L"_Pos") {}

CProtocolReader_Obj::~CProtocolReader_Obj() = default;

CDatabaseColumnList CProtocolReader_Obj::Columns() {
  return {&m_ident, &m_type, &m_bench, &m_time, &m_value, &m_unit, &m_upperLimit, &m_lowerLimit, &m_position};
}

CProtocolTable::CModeReader_Obj::CModeReader_Obj() : m_mode(L"Mode") {}

CProtocolTable::CModeReader_Obj::~CModeReader_Obj() = default;

std::shared_ptr<CProtocolTable::CModeReader_Obj> CProtocolTable::GetModeReader(long ident) {
  std::shared_ptr<CModeReader_Obj> modes(new CModeReader_Obj());
  m_fkIdent = ident;
  CFixedSqlBuffer<512> sql;
  sql += L"SELECT ";
  sql += m_fkMode.ColumnName();
  sql += L" AS ";
  sql += modes->m_mode.ColumnName();
  sql += L" FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += m_fkIdent.WhereExpression();
  sql += L" GROUP BY ";
  sql += m_fkMode.ColumnName();
  modes->m_reader = CDatabaseAccessor::GetDatabaseReader(sql.Statement(), {&modes->m_mode});
  return modes;
}

CDatabaseReader CProtocolTable::GetDatabaseReader(const CString table, const CString column) {
  CFixedSqlBuffer<1024> sql;
  sql += L"SELECT * FROM ";
  sql += TableName();
  sql += L" INNER JOIN ";
  sql += table;
  sql += L" ON ";
  sql += column;
  sql += L"=";
  sql += m_fkIdent.ColumnName();
  return CDatabaseAccessor::GetDatabaseReader(sql.Statement(), m_columns);
}

std::shared_ptr<CProtocolReader_Obj> CProtocolTable::GetProtocolReader(const CPalvornMFC& key,
                                                                       CTemporaryTable& table) {
  std::shared_ptr<CProtocolReader_Obj> values(new CProtocolReader_Obj());
  const CString& unitTable = m_idTables[kUnits]->TableName();
  struct Item {
    const wchar_t* table;  // null: a column of this table
    const CString& column;
    const CDatabaseColumn& alias;
  };
  const CString type = L"Type", bench = L"TestBench", time = L"Time", text = L"Text";
  const Item items[] = {{nullptr, m_fkIdent.ColumnName(), values->m_ident},
                        {L"MainData", type, values->m_type},
                        {L"MainData", bench, values->m_bench},
                        {L"MainData", time, values->m_time},
                        {nullptr, m_value.ColumnName(), values->m_value},
                        {nullptr, m_upperLimit.ColumnName(), values->m_upperLimit},
                        {nullptr, m_lowerLimit.ColumnName(), values->m_lowerLimit},
                        {nullptr, m_position.ColumnName(), values->m_position},
                        {unitTable, text, values->m_unit}};
  CFixedSqlBuffer<1024> sql;
  sql += L"SELECT ";
  bool first = true;
  for (const Item& item : items) {
    if (!first)
      sql += L",";
    first = false;
    if (item.table) {
      sql += item.table;
      sql += L".";
    }
    sql += item.column;
    sql += L" AS ";
    sql += item.alias.ColumnName();
  }
  sql += L" FROM ";
  sql += TableName();
  sql += L" INNER JOIN ";
  sql += unitTable;
  sql += L" ON ID=";
  sql += m_fkUnit.ColumnName();
  sql += L" INNER JOIN ";
  sql += table.TableName();
  sql += L" ON ";
  sql += kTemporaryIdent;
  sql += L"=";
  sql += m_fkIdent.ColumnName();
  sql += L" INNER JOIN MainData ON MainData.PkIdent=";
  sql += m_fkIdent.ColumnName();

  // A wildcard part adds no condition; with every part a wildcard there is
  // no WHERE at all.
  const CString parts[] = {key.Mode(), key.GetChanPlusSensor(), key.Location(), key.Instrument(), key.Parameter()};
  int conditions = 0;
  for (int i = 0; i < 5; ++i) {
    if (parts[i] == CPalvornMFC::Asterisk())
      continue;
    sql += conditions++ == 0 ? L" WHERE " : L" AND ";
    sql += KeyMember(i).GetColumnName();
    sql += L"=";
    sql += IdOf(static_cast<IdTable>(i), parts[i], false);
  }
  values->m_reader = CDatabaseAccessor::GetDatabaseReader(sql.Statement(), values->Columns());
  return values;
}

void CProtocolTable::GetPalvornList(CIdNamePalvornList& list, const CTemporaryTable* table) {
  std::vector<CDatabaseColumnLong> ids;
  std::vector<CDatabaseColumnString> names;
  ids.reserve(5);
  names.reserve(5);
  CDatabaseColumnList columns;
  CFixedSqlBuffer<1024> select, source, group;
  select += L"SELECT ";
  source += L" FROM ";
  source += TableName();
  if (table) {
    source += L" INNER JOIN ";
    source += table->TableName();
    source += L" ON ";
    source += CDatabaseColumnLong(kTemporaryIdent).FullColumnName(*table);
    source += L"=";
    source += m_fkIdent.ColumnName();
  }
  group += L" GROUP BY ";
  for (int i = 0; i < 5; ++i) {
    const CString& t = KeyMember(i).GetTableName();
    const CString& c = KeyMember(i).GetColumnName();
    ids.emplace_back(c + L"_ID");
    names.emplace_back(c + L"_Name");
    columns.push_back(&ids.back());
    columns.push_back(&names.back());
    if (i > 0) {
      select += L",";
      group += L",";
    }
    select += t;
    select += L".ID AS ";
    select += ids.back().ColumnName();
    select += L",";
    select += t;
    select += L".Text AS ";
    select += names.back().ColumnName();
    source += L" INNER JOIN ";
    source += t;
    source += L" ON ";
    source += t;
    source += L".ID=";
    source += c;
    group += t;
    group += L".ID,";
    group += t;
    group += L".Text";
  }
  CFixedSqlBuffer<4096> sql;
  sql += select.Statement();
  sql += L" ";
  sql += source.Statement();
  sql += L" ";
  sql += group.Statement();
  CDatabaseReader reader = CDatabaseAccessor::GetDatabaseReader(sql.Statement(), columns);
  for (bool row = !reader->Empty(); row; row = reader->MoveNext()) {
    auto pair = [&](int i) {
      return CIdNamePair(static_cast<int>(ids[i].m_value), names[i].m_value, KeyMember(i));
    };
    list.push_back(CIdNamePalvorn(pair(0), pair(1), pair(2), pair(3), pair(4)));
  }
}

CIdStringTable& CProtocolTable::TableOf(CMember member) {
  for (int i = 0; i < 5; ++i)
    if (m_idTables[i]->TableName() == member.GetTableName())
      return *m_idTables[i];
  throw CDatabaseAccessorException(L"no channel-key member: " + member.GetTableName());
}

void CProtocolTable::GetPalvornMemberValues(CIdNamePairList& result, CMember member,
                                            const CIdNamePairList& restrictions, bool withWildcard,
                                            const CTemporaryTable* table) {
  result.clear();
  CIdStringTable& names = TableOf(member);
  CFixedSqlBuffer<4096> condition;
  condition += L"ID IN (SELECT ";
  condition += member.GetColumnName();
  condition += L" FROM ";
  condition += TableName();
  condition += L" WHERE ";
  if (restrictions.empty())
    condition += L"1=1";
  bool first = true;
  for (const CIdNamePair& restriction : restrictions) {
    if (!first)
      condition += L" AND ";
    first = false;
    CDatabaseColumnLong column(restriction.Member().GetColumnName());
    column = restriction.ID();
    condition += column.WhereExpression();
  }
  if (table) {
    condition += L" AND ";
    condition += m_fkIdent.ColumnName();
    condition += L" IN (SELECT ";
    condition += kTemporaryIdent;
    condition += L" FROM ";
    condition += table->TableName();
    condition += L")";
  }
  condition += L")";
  names.GetIdNamePairs(result, member, withWildcard, CString(condition.Statement()));
}

CIdNamePair CProtocolTable::PairOf(IdTable table, const CString& name, CMember member) {
  return CIdNamePair(IdOf(table, name, false), name, member);
}

CIdNamePair CProtocolTable::GetModeId(const CString& name) { return PairOf(kModes, name, CMember::MODE); }
CIdNamePair CProtocolTable::GetChannelId(const CString& name) { return PairOf(kChannels, name, CMember::CHANNEL); }
CIdNamePair CProtocolTable::GetLocationId(const CString& name) { return PairOf(kLocations, name, CMember::LOCATION); }
CIdNamePair CProtocolTable::GetInstrumentId(const CString& name) {
  return PairOf(kInstruments, name, CMember::INSTRUMENT);
}
CIdNamePair CProtocolTable::GetParameterId(const CString& name) {
  return PairOf(kParameters, name, CMember::PARAMETER);
}

CIdNamePair CProtocolTable::GetChanPlusSensorId(const CString& channel, const CString& sensor) {
  return GetChannelId(sensor.IsEmpty() ? channel : channel + L"," + sensor);
}
