/*
 * Builds the SQL statements for one table from column objects and hands them to the base accessor,
 * which runs them. Most text is assembled in fixed buffers whose Statement() throws when something
 * was cut, so a shortened statement is not executed. Batched inserts gather in m_batchText while
 * m_batchInserters counts the open scopes; when that count falls to zero, the text runs as one
 * command.
 */
#include "wessamir/access/DatabaseTableAccessor.h"

#include <cassert>
#include <exception>

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/FixedSqlBuffer.h"

namespace {

const wchar_t kResultColumn[] = L"Result";

}  // namespace

void ThrowStatementTooLong(int capacity, const wchar_t* statement) {
  CString message;
  message.Format(L"SQL statement longer than %d characters not executed:\n", capacity);
  message += CString(statement).Left(97) + L" ...";
  throw CDatabaseAccessorException(message);
}

CString CDatabaseColumn::FullColumnName(const CDatabaseTableAccessor& table) const {
  CFixedSqlBuffer<255> name;
  name += L"[";
  name += table.TableName();
  name += L"].[";
  name += m_name;
  name += L"]";
  return name.Statement();
}

// Pure virtual in the class, yet derived destructors call it, so it needs this body.
CDatabaseConstraintBase::~CDatabaseConstraintBase() = default;

int CDatabaseTableAccessor::CBatchInserter::ExceptionsInFlight(int callersCount, const IMAGE_DOS_HEADER* caller) {
  int count = std::uncaught_exceptions() + db::ado::UncaughtExceptionsOfLayer();
  // A caller inside this library has been counted already.
  if (caller != &__ImageBase)
    count += callersCount;
  return count;
}

void CDatabaseTableAccessor::EndBatchScope(bool unwinding) {
  if (!unwinding) {
    _RemoveBatchInserter();
    return;
  }
  // Another failure is on its way out; the flush still runs, and its own
  // failure would only hide the first.
  try {
    _RemoveBatchInserter();
  } catch (const CDatabaseAccessorException&) {
  }
}

CDatabaseTableAccessor::CDatabaseTableAccessor(const CDatabaseConnectionData& settings, const CString& tableName)
    : CDatabaseAccessor(settings), m_tableName(tableName) {}

CString CDatabaseTableAccessor::CreateSelectString(const CString& condition, const CDatabaseColumnList& columns) const {
  if (columns.empty())
    return CString();
  CFixedSqlBuffer<8191> sql;
  sql += L"SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0)
      sql += L",";
    sql += L"[";
    sql += columns[i]->ColumnName();
    sql += L"]";
  }
  sql += L" FROM [";
  sql += m_tableName;
  sql += L"] ";
  if (!condition.IsEmpty()) {
    sql += L"WHERE ";
    sql += condition;
  }
  return sql.Statement();
}

CDatabaseReader CDatabaseTableAccessor::GetTableReader(const CString& condition,
                                                       const CDatabaseColumnList& columns) const {
  return GetDatabaseReader(CreateSelectString(condition, columns), columns);
}

void CDatabaseTableAccessor::ClearTable(const CString& condition) {
  CFixedSqlBuffer<8191> sql;
  sql += L"DELETE FROM ";
  sql += m_tableName;
  if (!condition.IsEmpty()) {
    sql += L" WHERE ";
    sql += condition;
  }
  ExecuteSqlCommand(sql.Statement());
}

bool CDatabaseTableAccessor::TableExists() const {
  CDatabaseColumnString name(L"name");
  CDatabaseColumnString xtype(L"xtype");
  // Both columns carry search values here; 'U' is the catalogue's mark for a user table, so a view
  // of the same name does not count.
  name = m_tableName;
  xtype = L"U";
  CFixedSqlBuffer<1023> sql;
  sql += L"SELECT name FROM [sysobjects] WHERE ";
  sql += CreateWhereString({&name, &xtype});
  CDatabaseColumnString found(L"name");
  return !GetDatabaseReader(sql.Statement(), {&found})->Empty();
}

bool CDatabaseTableAccessor::ColumnExists(const CDatabaseColumn& column) const {
  CFixedSqlBuffer<1023> sql;
  // COL_LENGTH gives NULL for an unknown column or table, which ISNULL turns into 0. A
  // varchar(max) column gives -1, hence the test against 0 and not for a positive length.
  sql += L"SELECT ISNULL( COL_LENGTH( '";
  sql += m_tableName;
  sql += L"', '";
  sql += column.ColumnName();
  sql += L"'), 0) AS ";
  sql += kResultColumn;
  CDatabaseColumnLong length(kResultColumn);
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&length});
  if (reader->Empty()) {
    assert(false && "the column probe gave no row");
    return false;
  }
  return length.m_value != 0;
}

void CDatabaseTableAccessor::SafeDropTable() {
  COpenConnection use = GetOpenConnection();
  if (!TableExists())
    return;
  ExecuteSqlCommand(L"DROP TABLE " + m_tableName);
}

unsigned CDatabaseTableAccessor::_RemoveBatchInserter() {
  // Scopes that a flush has already ended still arrive here when they are destroyed; this check
  // keeps the unsigned count from wrapping.
  if (m_batchInserters == 0)
    return 0;
  if (--m_batchInserters == 0 && !m_batchText.IsEmpty()) {
    const CString batch = m_batchText;
    // Cleared before the command runs, so a failing batch is not sent again by the next flush.
    m_batchText.Empty();
    try {
      ExecuteSqlCommand(batch);
    } catch (CDatabaseAccessorException& error) {
      CFixedSqlBuffer<1023> message;
      message += L"Cannot add new rows to table '";
      message += m_tableName;
      message += L"'.\n\n";
      message += error.ErrorMessage();
      // The caught object itself gets the new text, and the bare throw passes it on. Text() lets a
      // message over 1023 characters be shortened, where Statement() would throw another error.
      error.ErrorMessage(message.Text());
      throw;
    }
  }
  return m_batchInserters;
}

void CDatabaseTableAccessor::BatchInserterAbarbeiten() {
  // With three scopes open the calls return 2, 1 and 0, and the last one runs the text.
  while (_RemoveBatchInserter() > 0) {
  }
}

void CDatabaseTableAccessor::PreventBatchOverflow() {
  if (m_batchText.GetLength() > kBatchFlushLength)
    BatchInserterAbarbeiten();
}

void CDatabaseTableAccessor::AddNewRow(const CDatabaseColumnList& columns, bool batch) {
  CFixedSqlBuffer<4095> sql;
  sql += L"INSERT INTO ";
  sql += m_tableName;
  sql += L" (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0)
      sql += L",";
    sql += columns[i]->ColumnName();
  }
  sql += L") VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0)
      sql += L",";
    sql += columns[i]->ValueAsSql();
  }
  sql += L")\n";
  // Throws for a row over 4095 characters before the scope count or the collected text has
  // changed.
  const wchar_t* statement = sql.Statement();
  if (!batch) {
    ExecuteSqlCommand(statement);
    return;
  }
  // A scope of its own around the append: with no outer scope the count goes 0, 1, 0 and the row
  // runs at once; inside one it goes 1, 2, 1 and the row waits. If PreventBatchOverflow flushed,
  // the count is already 0 and the last call does nothing.
  _AddBatchInserter();
  m_batchText += statement;
  PreventBatchOverflow();
  _RemoveBatchInserter();
}

bool CDatabaseTableAccessor::RowsExist(const CDatabaseColumnList& conditions) const {
  CFixedSqlBuffer<4095> sql;
  sql += L"SELECT COUNT(*) AS ";
  sql += kResultColumn;
  sql += L" FROM ";
  sql += m_tableName;
  const CString where = CreateWhereString(conditions);
  if (!where.IsEmpty()) {
    sql += L" WHERE ";
    sql += where;
  }
  CDatabaseColumnLong count(kResultColumn);
  // Opening the reader has already read the count row into the column, so no MoveNext is needed.
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&count});
  return !reader->Empty() && count.m_value > 0;
}
