// A reader over one query's result, bound to the caller's column objects:
// it stands on the first row when handed out, and every step copies the
// current row's values into the bound columns. It holds one use of the
// shared connection for its whole life.
#pragma once

#include "wessamir/access/DatabaseAccessor.h"

class WESSAMIR_API CDatabaseReader_Obj {
public:
  ~CDatabaseReader_Obj();
  CDatabaseReader_Obj(const CDatabaseReader_Obj&) = delete;
  CDatabaseReader_Obj& operator=(const CDatabaseReader_Obj&) = delete;

  // True at the end of the result.
  bool Empty() const;
  // Reads the next row; false at the end (the columns keep the last row).
  bool MoveNext();
  // The record count taken when the query was opened.
  long Rows() const { return m_rows; }

private:
  friend class CDatabaseAccessor;
  CDatabaseReader_Obj(const wchar_t* sql, const CDatabaseColumnList& columns, const CDatabaseAccessor& accessor,
                      const CDatabaseColumnList& parameters);
  void ReadCurrentRow();

  db::ado::RecordsetPtr m_recordset;
  CDatabaseColumnList m_columns;
  long m_rows = 0;
  COpenConnection m_connection;
  CString m_sql;
};
