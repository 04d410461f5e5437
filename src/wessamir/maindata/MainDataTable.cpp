/*
 * Fills the selection lists for queries on MainData, looks up ids by name and checks a set of
 * measurements for special test kinds. Statements are assembled as text from column objects, which
 * supply names and conditions and receive the values of the current row while a reader is stepped.
 * Small id/name tables deliver the texts, and conditions on MainData reach them as an ID IN
 * (SELECT ...) clause. The m_sql and m_list buffers belong to the object and are reset before a
 * statement is built, so two statements cannot be under construction in the same buffer.
 */
#include "wessamir/maindata/MainDataTable.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/tables/TemporaryTable.h"

#include "resource.h"

namespace {

const wchar_t kMainDataTable[] = L"MainData";
const wchar_t kMainDataIdColumn[] = L"ID";
// The ident column of the temporary tables; it is matched against PkIdent to confine a query to a
// set of measurements.
const wchar_t kMainDataIdentColumn[] = L"Ident";
// Alias given to a COUNT(*) so that the count can be bound by name like an ordinary column.
const wchar_t kMainDataCountColumn[] = L"Result";

}  // namespace

// PkIdent is left out of the insert list, so AddNewRow supplies no value for it. The list is built
// from pointers to this object's own column members. m_timeFrom and m_timeTo name the same column
// with different operators, which lets one statement carry both bounds.
CMainDataTable::CMainDataTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, kMainDataTable), m_pkIdent(L"PkIdent"), m_serial(L"Serial"),
      m_ordinal(L"Ordinal"), m_type(L"Type"), m_baseType(L"BaseType"), m_typeClass(L"TypeClass"),
      m_property(L"Property"), m_testBench(L"TestBench"), m_factory(L"Factory"), m_time(L"Time"),
      m_testKind(L"TestKind"), m_result(L"Result"), m_thisLast(L"ThisLast"),
      m_insertList{&m_serial,   &m_ordinal, &m_type, &m_baseType, &m_typeClass, &m_property,
                   &m_testBench, &m_factory, &m_time, &m_testKind, &m_result,    &m_thisLast},
      m_timeFrom(L"Time", L">="), m_timeTo(L"Time", L"<="), m_additionalInfo(settings), m_archiveData(settings),
      m_modesPerMeasurement(settings), m_types(settings, CMember::Type().GetTableName()),
      m_baseTypes(settings, CMember::BaseType().GetTableName()), m_benches(settings, CMember::Bench().GetTableName()),
      m_factories(settings, CMember::Factory().GetTableName()),
      m_testKinds(settings, CMember::TestKind().GetTableName()), m_results(settings, CMember::Result().GetTableName()),
      m_storeModules(settings, CMember::StoreModule().GetTableName()) {}

CMainDataTable::~CMainDataTable() = default;

void CMainDataTable::AddNewRow() { CDatabaseTableAccessor::AddNewRow(m_insertList, true); }

// Kinds outside this set, such as Mode or StoreModule, give false. GetTypeBenchMemberValues relies
// on the answer before it writes a condition's column name into SQL, so a kind added here needs a
// real column in MainData.
bool CMainDataTable::HasMainDataColumn(CMember member) {
  return member == CMember::Type() || member == CMember::BaseType() || member == CMember::Bench() ||
         member == CMember::Factory() || member == CMember::TestKind() || member == CMember::Result() ||
         member == CMember::ThisLast() || member == CMember::Ordinal();
}

int CMainDataTable::GetTypeList(CIdNamePairList& list, bool withWildcard) {
  return GetMemberList(CMember::Type(), list, withWildcard);
}

int CMainDataTable::GetBaseTypeList(CIdNamePairList& list, bool withWildcard) {
  return GetMemberList(CMember::BaseType(), list, withWildcard);
}

int CMainDataTable::GetBenchList(CIdNamePairList& list, bool withWildcard) {
  return GetMemberList(CMember::Bench(), list, withWildcard);
}

// The kind selects the id/name table, whose rows are then copied one by one. The count returned
// leaves out the wildcard: rows "*", "?", "A" and "B" give three entries with the wildcard but a
// result of 2, while "*" and "A" give just "A" and 1.
int CMainDataTable::GetMemberList(CMember member, CIdNamePairList& list, bool withWildcard) {
  list.clear();
  CIdStringTable* table = nullptr;
  if (member == CMember::Type())
    table = &m_types;
  else if (member == CMember::BaseType())
    table = &m_baseTypes;
  else if (member == CMember::Bench())
    table = &m_benches;
  if (!table) {
    // Other kinds have no list here; if the assertion lets execution continue, the caller gets an
    // empty list and 0.
    WESSAMIR_ASSERT(false);
    return 0;
  }
  WESSAMIR_ASSERT(table->TableName() == member.GetTableName());
  CDatabaseColumnLong id(kMainDataIdColumn);
  CDatabaseColumnString text(table->TextColumnName());
  int appended = 0;
  CDatabaseReader reader = table->GetTableReader(CString(), {&id, &text});
  for (; !reader->Empty(); reader->MoveNext()) {
    // Placeholder rows stored in the table are dropped, so a wildcard in the list can come only
    // from the code below.
    if (text.m_value == CIdNamePair::WILDCARD_NAME || text.m_value == L"?")
      continue;
    list.emplace_back(static_cast<int>(id.m_value), text.m_value, member);
    ++appended;
  }
  if (withWildcard && list.size() >= 2)
    list.push_front(CIdNamePair::CreateWildcard(member));
  return appended;
}

void CMainDataTable::GetModeList(CIdNamePairList& list, bool withWildcard) {
  if (m_modesPerMeasurement.UpgradeTable()) {
    m_modesPerMeasurement.GetDistinctMemberValues(list, withWildcard);
    return;
  }
  CPalvornIndexTable& index = m_archiveData.PalvornIndex();
  CDatabaseColumnLong id(L"Id");
  // The value feeds WhereExpression, which yields the condition that Id differs from 0. The column
  // itself is not read back.
  id = 0;
  CDatabaseColumnString mode(L"Mode");
  m_sql.Reset();
  m_sql += L"SELECT ";
  m_sql += mode.ColumnName();
  m_sql += L" FROM ";
  m_sql += index.TableName();
  m_sql += L" WHERE ";
  m_sql += id.WhereExpression(L"!=");
  // Grouping by the text leaves one row per distinct mode.
  m_sql += L" GROUP BY ";
  m_sql += mode.ColumnName();
  CDatabaseReader reader = index.GetDatabaseReader(m_sql.Statement(), {&mode});
  list.clear();
  // Unlike in GetMemberList, the wildcard is added even when no mode or a single one follows.
  if (withWildcard)
    list.push_back(CIdNamePair::CreateWildcard(CMember::Mode()));
  for (; !reader->Empty(); reader->MoveNext())
    list.emplace_back(1, mode.m_value, CMember::Mode());
}

// The conditions become a subquery over MainData that picks the ids to list. Asking for types with
// bench 7 as the condition and a restriction gives, in essence, ID IN (SELECT type FROM MainData
// WHERE bench = 7 AND PkIdent IN (SELECT Ident FROM the temporary table)). Conditions are joined
// by AND, so two different ids of one kind match nothing.
void CMainDataTable::GetTypeBenchMemberValues(CIdNamePairList& list, CMember member,
                                              const CIdNamePairList& conditions, bool withWildcard,
                                              const CTemporaryTable* restriction) {
  list.clear();
  // A kind without a column of its own would name a column MainData lacks.
  for (const CIdNamePair& condition : conditions)
    if (!HasMainDataColumn(condition.Member()))
      throw CDatabaseAccessorException(L"condition of a kind without a MainData column: " +
                                       condition.Member().GetColumnName());
  CIdStringTable* table = nullptr;
  if (member.GetTableName() == m_types.TableName())
    table = &m_types;
  else if (member.GetTableName() == m_benches.TableName())
    table = &m_benches;
  // A member whose table is neither of the two leaves the list empty, without an error.
  if (!table)
    return;

  CFixedSqlBuffer<4095> text;
  text += kMainDataIdColumn;
  text += L" IN (SELECT ";
  text += member.GetColumnName();
  text += L" FROM ";
  text += TableName();
  text += L" WHERE ";
  // Keeps the WHERE clause valid without conditions and lets the restriction below start with AND
  // in either case.
  if (conditions.empty())
    text += L"1=1";
  bool first = true;
  for (const CIdNamePair& condition : conditions) {
    CDatabaseColumnLong column(condition.Member().GetColumnName());
    column = condition.ID();
    if (!first)
      text += L" AND ";
    text += column.WhereExpression();
    first = false;
  }
  if (restriction) {
    text += L" AND ";
    text += m_pkIdent.ColumnName();
    text += L" IN (SELECT ";
    text += kMainDataIdentColumn;
    text += L" FROM ";
    text += restriction->TableName();
    text += L")";
  }
  text += L")";
  table->GetIdNamePairs(list, member, withWildcard, CString(text.Statement()));
}

// GetMainTableCategoryValues looks only at the kind of the pair handed to it, so the id of -1
// plays no part there.
void CMainDataTable::GetMainTableCategories(CIdNamePairList& list) {
  list.clear();
  list.emplace_back(-1, WessamirString(IDS_WESSAMIR_CATEGORY_RESULT), CMember::Result());
  list.emplace_back(-1, WessamirString(IDS_WESSAMIR_CATEGORY_TEST_KIND), CMember::TestKind());
  list.emplace_back(-1, WessamirString(IDS_WESSAMIR_CATEGORY_THIS_LAST), CMember::ThisLast());
  list.emplace_back(-1, WessamirString(IDS_WESSAMIR_CATEGORY_ORDINAL), CMember::Ordinal());
}

void CMainDataTable::GetMainTableCategoryValues(CIdNamePairList& list, const CIdNamePair& category,
                                                bool withWildcard) {
  const CMember member = category.Member();
  // Such a kind brings its own list of values, so no database table is read.
  if (member.HasFakeTable()) {
    CopyIdNamePairList(member.GetFakeTable(), list, member, withWildcard);
    return;
  }
  CIdTextTable values(Settings(), member.GetTableName());
  values.GetIdNamePairs(list, member, withWildcard, CString());
}

// Offers the values that occur in the restricted measurements, found by joining MainData with the
// temporary table. The join names Ident and PkIdent without a table prefix, so neither name may
// exist in both tables.
void CMainDataTable::GetMainTableCategoryValues(CIdNamePairList& list, const CTemporaryTable& restriction,
                                                const CIdNamePair& category, bool withWildcard) {
  const CMember member = category.Member();
  // The restriction has no effect on these kinds; it is not passed on when their values are
  // copied.
  if (member.HasFakeTable()) {
    CopyIdNamePairList(member.GetFakeTable(), list, member, withWildcard);
    return;
  }
  CIdTextTable values(Settings(), member.GetTableName());
  m_list.Reset();
  m_list += kMainDataIdColumn;
  m_list += L" IN (SELECT ";
  m_list += member.GetColumnName();
  m_list += L" FROM ";
  m_list += TableName();
  m_list += L" INNER JOIN ";
  m_list += restriction.TableName();
  m_list += L" ON ";
  m_list += kMainDataIdentColumn;
  m_list += L"=";
  m_list += m_pkIdent.ColumnName();
  m_list += L")";
  values.GetIdNamePairs(list, member, withWildcard, CString(m_list.Statement()));
}

CIdNamePair CMainDataTable::Lookup(CIdStringTable& table, CMember member, const CString& name) {
  int id = -1;
  // Whatever a failed look-up left in id, the caller sees -1.
  if (!table.GetID(name, id, false))
    id = -1;
  return CIdNamePair(id, name, member);
}

CIdNamePair CMainDataTable::GetType(const CString& name) { return Lookup(m_types, CMember::Type(), name); }

CIdNamePair CMainDataTable::GetBaseType(const CString& name) {
  return Lookup(m_baseTypes, CMember::BaseType(), name);
}

CIdNamePair CMainDataTable::GetBench(const CString& name) { return Lookup(m_benches, CMember::Bench(), name); }

CIdNamePair CMainDataTable::InterpretStoreModuleName(const CString& name) {
  return Lookup(m_storeModules, CMember::StoreModule(), name);
}

// Joins MainData with the given idents and counts the rows whose kind is at least
// kFirstSpecialTestKind: kind 9 does not count, kind 10 does. An empty temporary table gives a
// count of 0 and therefore false.
bool CMainDataTable::HasSpecialTestKind(const CTemporaryTable& measurements) {
  CDatabaseColumnLong kind(m_testKind.ColumnName(), L">=");
  kind = kFirstSpecialTestKind;
  m_sql.Reset();
  m_sql += L"SELECT COUNT(*) AS ";
  m_sql += kMainDataCountColumn;
  m_sql += L" FROM ";
  m_sql += TableName();
  m_sql += L" INNER JOIN ";
  m_sql += measurements.TableName();
  m_sql += L" ON ";
  m_sql += m_pkIdent.ColumnName();
  m_sql += L"=";
  m_sql += kMainDataIdentColumn;
  m_sql += L" WHERE ";
  m_sql += kind.WhereExpression();
  CDatabaseColumnLong count(kMainDataCountColumn);
  CDatabaseReader reader = GetDatabaseReader(m_sql.Statement(), {&count});
  // The reader fills count from its current row, so the check for a row has to come first.
  return !reader->Empty() && count.m_value > 0;
}
