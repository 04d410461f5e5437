// Tables with an integer id column that the server numbers itself on one
// database and the writer on another; the mode in use is remembered per
// connection setting and table. And the accessor that deletes the rows of
// one id from any table.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"

class WESSAMIR_API CIdentityTableAccessor : public CDatabaseTableAccessor {
public:
  CIdentityTableAccessor(const CDatabaseConnectionData& settings, const CString& tableName);
  ~CIdentityTableAccessor() override = default;

protected:
  // Inserts in the remembered mode and switches over when that fails; with
  // a preset id the id column holds the new id afterwards.
  void AddNewRow(const CDatabaseColumnList& columns, CDatabaseColumnLong& idColumn);
  void AddNewRowNoIdentity(const CDatabaseColumnList& columns, CDatabaseColumnLong& idColumn);
  void AddNewRowWithPresetId(const CDatabaseColumnList& columns, CDatabaseColumnLong& idColumn);
  long GetMaxValue(const CDatabaseColumnLong& idColumn) const;
  bool IdExists(const CDatabaseColumnLong& idColumn) const;
  CString GetResourceName() const;
  void Lookup(bool save);
  bool IdIsIdentity() const { return m_idIsIdentity; }

  using CDatabaseTableAccessor::AddNewRow;

private:
  void Remember(bool idIsIdentity);

  bool m_idIsIdentity = true;
};

// "DELETE FROM <table> WHERE <the column's condition>", in 4,095 characters.
WESSAMIR_API void DeleteRowsWhere(const CDatabaseTableAccessor& table, const CDatabaseColumn& column);

class WESSAMIR_API CIdentBasedTable : public CDatabaseTableAccessor {
public:
  CIdentBasedTable(const CDatabaseConnectionData& settings, const CString& tableName, const CString& idColumnName);
  ~CIdentBasedTable() override = default;
  void RemoveRow(long id);

protected:
  // The rows of such tables belong to other writers.
  void AddNewRow() override;

private:
  CDatabaseColumnLong m_id;
};
