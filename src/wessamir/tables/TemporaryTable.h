// Sets of measurement ids kept on the server as one-column tables, the
// read-only accessor of the catalogue, and the block-bound transaction.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"

#include <set>

class WESSAMIR_API CTemporaryTable : public CDatabaseTableAccessor {
public:
  // Creates a table named prefix + the creation time "%Y%m%d%H%M%S". The
  // prefix is a constant of the calling code: letters, digits and "_".
  CTemporaryTable(const CDatabaseConnectionData& settings, const CString& prefix);
  ~CTemporaryTable() override;
  CTemporaryTable(const CTemporaryTable&) = delete;

  void AddNewRow() override;
  void AddNewRow(long id);
  void RemoveRow(long id);
  bool Contains(long id) const;
  int Rows() const;
  bool ReadData(std::set<int>& ids);
  bool WriteData(const std::set<int>& ids);

  CTemporaryTable& operator=(const CTemporaryTable& other);
  CTemporaryTable& operator-=(const CTemporaryTable& other);
  CTemporaryTable& operator&=(const CTemporaryTable& other);
  // The column "PkIdent" of a table of the same database (schema "dbo")
  // whose name the caller generated.
  bool CopyFromWunekdbTable(const wchar_t* tableName);

private:
  friend struct CTemporaryTableSweep;
  static CString CreateTable(const CDatabaseConnectionData& settings, const CString& prefix);
  static void DeleteOldInstances(const CDatabaseConnectionData& settings, const CString& prefix, const CTime& limit);
  void RunSetStatement(const CTemporaryTable& other, const wchar_t* inOrNotIn);
  // Empties the set, then "INSERT INTO <name> (Ident)" + select.
  void ReplaceBySelect(const CString& select);

  CDatabaseColumnLong m_id;
};

// Reads catalogue tables; it never writes.
class WESSAMIR_API CReadOnlyTable : public CDatabaseTableAccessor {
public:
  using CDatabaseTableAccessor::CDatabaseTableAccessor;
  void AddNewRow() override {}
};

// Only the outermost transaction on one settings object (its unique
// identifier) talks to the server; the inner ones count. Leaving the block
// without Commit rolls back and marks the settings as changed, so cached ids
// are read again.
class WESSAMIR_API CSqlTransaction {
public:
  explicit CSqlTransaction(CDatabaseAccessor* accessor);
  ~CSqlTransaction();
  CSqlTransaction(const CSqlTransaction&) = delete;
  CSqlTransaction& operator=(const CSqlTransaction&) = delete;
  void Commit();

  // The number of transaction objects alive on the unique identifier.
  static int Nesting(int uniqueIdentifier);

private:
  CDatabaseAccessor* m_accessor;
  COpenConnection m_connection;
  bool m_begun = false;
  bool m_committed = false;
};
