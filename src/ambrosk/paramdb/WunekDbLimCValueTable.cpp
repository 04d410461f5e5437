#include "ambrosk/paramdb/WunekDbLimitTables.h"

#include "ambrosk/paramdb/ParamDbCells.h"

namespace {

constexpr DBORDINAL kLimCMinimumColumns = 12;

// The key's columns in key order, then the row's.
constexpr const wchar_t* kLimCKeyColumns[8] = {L"TypeId",     L"BenchId",      L"ModeId",
                                               L"InstrumentId", L"AnaChanId",  L"LocationId",
                                               L"InstrParamId", L"ApplicationSignalId"};
constexpr const wchar_t* kLimCRowColumns[3] = {L"EvalOn", L"MinBoundIdx", L"MaxBoundIdx"};

void LimCCondition(const QIdx8& key, CString& condition) {
  condition.Format(L"WHERE [%s] = %d AND [%s] = %d AND [%s] = %d AND [%s] = %d AND [%s] = %d AND [%s] = %d AND "
                   L"[%s] = %d AND [%s] = %d",
                   kLimCKeyColumns[0], key.idx[0], kLimCKeyColumns[1], key.idx[1], kLimCKeyColumns[2], key.idx[2],
                   kLimCKeyColumns[3], key.idx[3], kLimCKeyColumns[4], key.idx[4], kLimCKeyColumns[5], key.idx[5],
                   kLimCKeyColumns[6], key.idx[6], kLimCKeyColumns[7], key.idx[7]);
}

// One statement as a command of its own; a failure is listed and counted.
void LimCExecute(CWunekDbConnection* connection, const CString& sql, int& errors) {
  CWunekDbCommand command;
  if (SUCCEEDED(command.Open(connection->TheSession(), sql)))
    return;
  PrWin::Output(PrWin::Detail, PrWin::Plain, L"Query failure:\n\t%s\n", static_cast<const wchar_t*>(sql));
  CWunekDbConnection::PrintLastError(L"LimCValues");
  ++errors;
}

}  // namespace

CWunekDbLimCValueTable::CWunekDbLimCValueTable() = default;
CWunekDbLimCValueTable::CWunekDbLimCValueTable(const CWunekDbLimCValueTable& other) = default;
CWunekDbLimCValueTable& CWunekDbLimCValueTable::operator=(const CWunekDbLimCValueTable& other) = default;
CWunekDbLimCValueTable::~CWunekDbLimCValueTable() = default;

bool CWunekDbLimCValueTable::ReadData(CWunekDbConnection* connection) {
  m_map.clear();
  m_idCollection.clear();
  m_changes.clear();
  if (!connection || !connection->StartSession())
    return false;
  CWunekDbTable table;
  if (FAILED(table.Open(connection->TheSession(), L"LimCValue"))) {
    CWunekDbConnection::PrintLastError(nullptr);
    return false;
  }
  const HRESULT first = table.MoveFirst();
  if (FAILED(first) || table.GetColumnCount() < kLimCMinimumColumns) {
    CWunekDbConnection::PrintLastError(nullptr);
    table.Close();
    return false;
  }

  // "LimitType" counts only as a 32-bit integer with the fixed-limit column
  // after it.
  m_limitTypeCol = 0;
  if (const DBORDINAL limitType = ParamDbCells::Column(table, L"LimitType")) {
    DBTYPE type = DBTYPE_EMPTY;
    if (table.GetColumnType(limitType, &type) && type == DBTYPE_I4 && limitType < table.GetColumnCount())
      m_limitTypeCol = static_cast<std::int32_t>(limitType);
  }

  // A read never goes on with a missing value: a table lacking one of the
  // named columns gives no rows.
  DBORDINAL keyColumns[8], rowColumns[3];
  bool complete = true;
  for (int i = 0; i < 8; ++i)
    complete &= (keyColumns[i] = ParamDbCells::Column(table, kLimCKeyColumns[i])) != 0;
  for (int i = 0; i < 3; ++i)
    complete &= (rowColumns[i] = ParamDbCells::Column(table, kLimCRowColumns[i])) != 0;
  if (!complete) {
    table.Close();
    return false;
  }

  for (HRESULT hr = first; hr == S_OK; hr = table.MoveNext()) {
    QIdx8 key;
    bool keyed = true;
    for (int i = 0; i < 8 && keyed; ++i)
      keyed = ParamDbCells::Integer(table, keyColumns[i], &key.idx[i]);
    if (!keyed)
      continue;  // a key with a NULL element names no row
    QVLimCValue row;
    row.eval_on = static_cast<QVLimitBase::eval_mode_t>(ParamDbCells::IntegerOrZero(table, rowColumns[0]));
    row.limit_type = QVLimitBase::no_direction;
    row.min_bound_idx = ParamDbCells::IntegerOrZero(table, rowColumns[1]);
    row.max_bound_idx = ParamDbCells::IntegerOrZero(table, rowColumns[2]);
    if (m_limitTypeCol > 0) {
      row.fix_limit_type = ParamDbCells::IntegerOrZero(table, m_limitTypeCol);
      row.fix_limit_idx = ParamDbCells::IntegerOrZero(table, m_limitTypeCol + 1);
    } else {
      row.fix_limit_type = 0;
      row.fix_limit_idx = -1;
    }
    m_map.emplace(key, row);
    m_idCollection += key;
  }
  table.Close();
  return true;
}

bool CWunekDbLimCValueTable::GetValues(const QIdx8& key, QVLimCValue& values) const {
  const auto it = m_map.find(key);
  if (it == m_map.end())
    return false;
  values = it->second;
  return true;
}

void CWunekDbLimCValueTable::SetValues(const QIdx8& key, const QVLimCValue& values) {
  const auto it = m_map.find(key);
  if (it != m_map.end()) {
    it->second = values;
    auto& kind = m_changes[key];
    if (kind != ChangeInsert)
      kind = ChangeUpdate;
    return;
  }
  m_map.emplace(key, values);
  m_idCollection += key;
  m_changes[key] = ChangeInsert;
}

bool CWunekDbLimCValueTable::WriteData(CWunekDbConnection* connection) {
  if (!connection || !connection->StartSession())
    return false;
  int errors = 0;
  CString condition, sql;
  for (const auto& [key, kind] : m_changes) {
    LimCCondition(key, condition);
    const auto row = m_map.find(key);
    if (row == m_map.end())
      continue;
    const QVLimCValue& values = row->second;
    if (kind == ChangeInsert) {
      sql.Format(L"INSERT INTO [LimCValue] ([TypeId], [BenchId], [ModeId], [InstrumentId], [AnaChanId], "
                 L"[LocationId], [InstrParamId], [ApplicationSignalId], [EvalOn], [MinBoundIdx], [MaxBoundIdx]) "
                 L"VALUES (%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d);",
                 key.idx[0], key.idx[1], key.idx[2], key.idx[3], key.idx[4], key.idx[5], key.idx[6], key.idx[7],
                 static_cast<int>(values.eval_on), values.min_bound_idx, values.max_bound_idx);
      LimCExecute(connection, sql, errors);
    }
    if (m_limitTypeCol == 0) {
      sql.Format(L"UPDATE [%s] SET [%s] = %d, [%s] = %d %s;", L"LimCValue", L"MinBoundIdx", values.min_bound_idx,
                 L"MaxBoundIdx", values.max_bound_idx, static_cast<const wchar_t*>(condition));
      LimCExecute(connection, sql, errors);
      if (values.fix_limit_type > 0) {
        PrWin::Output(PrWin::Detail, PrWin::Plain,
                      L"Table format error:\n\tcannot insert fixed limits into LimCValues table, no appropriate "
                      L"columns. Please update data base using [Add Fix Limits] function!\n");
        ++errors;
      }
    } else {
      sql.Format(L"UPDATE [%s] SET [%s] = %d, [%s] = %d, [%s] = %d, [%s] = %d %s;", L"LimCValue", L"LimitType",
                 values.fix_limit_type, L"MinBoundIdx", values.min_bound_idx, L"MaxBoundIdx", values.max_bound_idx,
                 L"FixLimitIdx", values.fix_limit_idx, static_cast<const wchar_t*>(condition));
      LimCExecute(connection, sql, errors);
    }
  }
  connection->EndSession();
  m_changes.clear();
  if (errors > 0)
    PrWin::Output(PrWin::Detail, PrWin::Warning,
                  L"%d errors occured while updating curve limit table. See output window for details.\n", errors);
  return true;
}

std::uint64_t CWunekDbLimCValueTable::CollectKeys(const CQIdx8Set& set, std::list<QIdx8>& keys,
                                                  int limitType) const {
  keys.clear();
  for (const auto& [key, row] : m_map)
    if ((set && key) && (limitType == -1 || row.fix_limit_type == limitType))
      keys.push_back(key);
  return keys.size();
}

unsigned int CWunekDbLimCValueTable::UsageCount(const CQIdx8Set& set, unsigned& notLimitType1,
                                                unsigned& limitType1) const {
  notLimitType1 = 0;
  limitType1 = 0;
  for (const auto& [key, row] : m_map) {
    if (!(set && key))
      continue;
    if (row.fix_limit_type == 1)
      ++limitType1;
    else
      ++notLimitType1;
  }
  return notLimitType1 + limitType1;
}

bool CWunekDbLimCValueTable::FindNextPolygonReference(int polygonId, TableMap::const_iterator& it,
                                                      int referenceKind) const {
  if (referenceKind != AnyReference && referenceKind != BoundReference && referenceKind != FixedLimitReference)
    return false;
  for (auto at = it; at != m_map.end(); ++at) {
    const QVLimCValue& row = at->second;
    const bool bound = row.min_bound_idx == polygonId || row.max_bound_idx == polygonId;
    const bool fixed = row.fix_limit_idx == polygonId;
    if ((referenceKind != FixedLimitReference && bound) || (referenceKind != BoundReference && fixed)) {
      it = at;
      return true;
    }
  }
  return false;
}
