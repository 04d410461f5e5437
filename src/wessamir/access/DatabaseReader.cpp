/*
 * Runs a query through ADO and copies its rows, one at a time, into the caller's column objects,
 * which must outlive the reader because it keeps pointers to them. The constructor opens the
 * recordset and already reads the first row, so the columns hold values before any MoveNext. ADO
 * errors caught here are passed on through ThrowDatabaseError.
 */
#include "wessamir/access/DatabaseReader.h"

#include <fannulo/PrWin.h>

#include "wessamir/access/DatabaseColumn.h"

CDatabaseReader_Obj::CDatabaseReader_Obj(const wchar_t* sql, const CDatabaseColumnList& columns,
                                         const CDatabaseAccessor& accessor, const CDatabaseColumnList& parameters)
    : m_columns(columns), m_connection(accessor.GetOpenConnection()), m_sql(sql) {
  using namespace db::ado;
  if (CDatabaseAccessor::g_sqlCommandDebug)
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s\n", m_sql);
  try {
    if (parameters.empty()) {
      const HRESULT hr = m_recordset.CreateInstance(L"ADODB.Recordset");
      if (FAILED(hr))
        throw _com_error(hr);
      m_recordset->Open(_variant_t(static_cast<const wchar_t*>(m_sql)), accessor.Connection(), adOpenForwardOnly,
                        adLockReadOnly, adCmdText);
    } else {
      m_recordset = accessor.BoundCommand(m_sql, parameters)->Execute(nullptr, nullptr, adCmdText);
    }
    m_rows = m_recordset->GetRecordCount();
    if (!m_recordset->GetEOF())
      ReadCurrentRow();
  } catch (const _com_error& error) {
    // m_recordset is declared before m_connection and would be destroyed after it; the explicit
    // release lets the recordset go while the connection is still held.
    m_recordset.Release();
    ThrowDatabaseError(L"Couldn't execute query:\n\n" + m_sql, error);
  }
}

// The recordset is released, not closed: closing it is the facade's work
// when its last reference goes.
CDatabaseReader_Obj::~CDatabaseReader_Obj() { m_recordset.Release(); }

bool CDatabaseReader_Obj::Empty() const {
  try {
    return m_recordset->GetEOF();
  } catch (const _com_error& error) {
    ThrowDatabaseError(CString(), error);
  }
}

bool CDatabaseReader_Obj::MoveNext() {
  try {
    m_recordset->MoveNext();
    if (m_recordset->GetEOF())
      return false;
  } catch (const _com_error& error) {
    ThrowDatabaseError(L"Cannot move to next row in query result", error);
  }
  // Outside the try because ReadCurrentRow raises its own error, which names the column.
  ReadCurrentRow();
  return true;
}

void CDatabaseReader_Obj::ReadCurrentRow() {
  for (CDatabaseColumn* column : m_columns) {
    // A failure ends the loop at that column: the ones before it already hold the new row, the
    // ones after it still their old values.
    try {
      column->ReadValue(&m_recordset);
    } catch (const _com_error& error) {
      CString context;
      context.Format(L"Cannot read column '%s' after this query:\n%s\n", column->ColumnName(), m_sql);
      ThrowDatabaseError(context, error);
    }
  }
}
