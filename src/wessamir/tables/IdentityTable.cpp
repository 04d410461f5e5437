#include "wessamir/tables/IdentityTable.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/FixedSqlBuffer.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <exception>

CIdentityTableAccessor::CIdentityTableAccessor(const CDatabaseConnectionData& settings, const CString& tableName)
    : CDatabaseTableAccessor(settings, tableName) {
  Lookup(false);
}

CString CIdentityTableAccessor::GetResourceName() const {
  return Settings().Name() + L"-" + TableName() + L"-IdIsIdentity";
}

void CIdentityTableAccessor::Lookup(bool save) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const CString key = GetResourceName();
  if (save) {
    if (m_idIsIdentity)
      sea->Delete(key);
    else
      sea->LookupSetInt(key, 0);
    return;
  }
  const int value = sea->LookupGetInt(key, 0, 1);
  m_idIsIdentity = value != 0;
  // Only the plain mode is worth remembering.
  if (value != 0)
    sea->Delete(key);
}

void CIdentityTableAccessor::Remember(bool idIsIdentity) {
  m_idIsIdentity = idIsIdentity;
  Lookup(true);
}

void CIdentityTableAccessor::AddNewRow(const CDatabaseColumnList& columns, CDatabaseColumnLong& idColumn) {
  if (m_idIsIdentity) {
    try {
      CDatabaseTableAccessor::AddNewRow(columns, true);
    } catch (const CDatabaseAccessorException&) {
      // The first failure is the one reported, with its own kind.
      const std::exception_ptr first = std::current_exception();
      Remember(false);
      try {
        AddNewRowNoIdentity(columns, idColumn);
      } catch (const CDatabaseAccessorException&) {
        Remember(true);
        std::rethrow_exception(first);
      }
    }
    return;
  }
  try {
    AddNewRowNoIdentity(columns, idColumn);
  } catch (const CDatabaseAccessorException&) {
    const std::exception_ptr first = std::current_exception();
    Remember(true);
    try {
      CDatabaseTableAccessor::AddNewRow(columns, true);
    } catch (const CDatabaseAccessorException&) {
      Remember(false);
      std::rethrow_exception(first);
    }
  }
}

void CIdentityTableAccessor::AddNewRowNoIdentity(const CDatabaseColumnList& columns, CDatabaseColumnLong& idColumn) {
  idColumn = GetMaxValue(idColumn) + 1;
  AddNewRowWithPresetId(columns, idColumn);
}

void CIdentityTableAccessor::AddNewRowWithPresetId(const CDatabaseColumnList& columns, CDatabaseColumnLong& idColumn) {
  CDatabaseColumnList withId = columns;
  withId.push_back(&idColumn);
  CDatabaseTableAccessor::AddNewRow(withId, true);
}

long CIdentityTableAccessor::GetMaxValue(const CDatabaseColumnLong& idColumn) const {
  const CString& c = idColumn.ColumnName();
  CFixedSqlBuffer<4095> sql;
  sql += L"IF (SELECT COUNT(";
  sql += c;
  sql += L") FROM ";
  sql += TableName();
  sql += L") = 0 BEGIN SELECT 0 as Max END ELSE BEGIN SELECT MAX(";
  sql += c;
  sql += L") AS Max FROM ";
  sql += TableName();
  sql += L" END";
  CDatabaseColumnLong max(L"Max");
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&max});
  return reader->Empty() ? 0 : max.m_value;
}

bool CIdentityTableAccessor::IdExists(const CDatabaseColumnLong& idColumn) const {
  CFixedSqlBuffer<4095> sql;
  sql += L"SELECT COUNT(*) AS Anzahl FROM [";
  sql += TableName();
  sql += L"] WHERE ";
  sql += idColumn.WhereExpression();
  CDatabaseColumnLong count(L"Anzahl");
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&count});
  return !reader->Empty() && count.m_value > 0;
}

CIdentBasedTable::CIdentBasedTable(const CDatabaseConnectionData& settings, const CString& tableName,
                                   const CString& idColumnName)
    : CDatabaseTableAccessor(settings, tableName), m_id(idColumnName, CDatabaseColumn::EQUALS) {}

void CIdentBasedTable::AddNewRow() { WESSAMIR_ASSERT(false); }

void DeleteRowsWhere(const CDatabaseTableAccessor& table, const CDatabaseColumn& column) {
  CFixedSqlBuffer<4095> sql;
  sql += L"DELETE FROM ";
  sql += table.TableName();
  sql += L" WHERE ";
  sql += column.WhereExpression();
  table.ExecuteSqlCommand(sql.Statement());
}

void CIdentBasedTable::RemoveRow(long id) {
  m_id = id;
  DeleteRowsWhere(*this, m_id);
}
