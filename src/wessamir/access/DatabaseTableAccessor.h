// The accessor bound to one table: the library's standard statements built
// from column objects (insert, delete, select, count), the catalogue probes,
// and the batch scopes that collect many inserts into one command. Also the
// description of how two tables join, for the joined query.
#pragma once

#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseReader.h"

#include <exception>

// The image of the module that the code referring to it is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

class WESSAMIR_API CDatabaseTableAccessor : public CDatabaseAccessor {
public:
  // A batch scope: inserts wait for the end of the outermost one. Its end
  // raises the flush's failure, unless another exception is unwinding, in
  // which case the flush still runs and its failure is dropped.
  class WESSAMIR_API CBatchInserter {
  public:
    explicit CBatchInserter(CDatabaseTableAccessor* table) : m_table(table), m_inFlight(InFlight()) {}
    CBatchInserter(CBatchInserter&& other) noexcept : m_table(other.m_table), m_inFlight(other.m_inFlight) {
      other.m_table = nullptr;
    }
    CBatchInserter(const CBatchInserter&) = delete;
    CBatchInserter& operator=(const CBatchInserter&) = delete;
    ~CBatchInserter() noexcept(false) {
      if (m_table)
        m_table->EndBatchScope(InFlight() > m_inFlight);
    }

  private:
    // Each module carries its own C++ runtime and with it its own count of
    // exceptions in flight: a throw counts in the module that throws, a
    // catch in the module that catches. Only the sum over the modules an
    // exception passes is the true count: the caller's (this code is
    // compiled into it), this library's and the database layer's.
    static int InFlight() { return ExceptionsInFlight(std::uncaught_exceptions(), &__ImageBase); }
    static int ExceptionsInFlight(int callersCount, const IMAGE_DOS_HEADER* caller);

    CDatabaseTableAccessor* m_table;
    int m_inFlight;
  };

  // The collected text is flushed once it passes this length.
  static constexpr int kBatchFlushLength = 50000;

  CDatabaseTableAccessor(const CDatabaseConnectionData& settings, const CString& tableName);
  ~CDatabaseTableAccessor() override = default;

  const CString& TableName() const { return m_tableName; }

  // "SELECT [a],[b] FROM [T] WHERE condition"; no columns give "".
  CString CreateSelectString(const CString& condition, const CDatabaseColumnList& columns) const;
  CDatabaseReader GetTableReader(const CString& condition, const CDatabaseColumnList& columns) const;
  // Every row when the condition is empty.
  void ClearTable(const CString& condition);
  bool TableExists() const;
  bool ColumnExists(const CDatabaseColumn& column) const;
  void SafeDropTable();

  // Made in the caller's module, which counts its exceptions itself.
  CBatchInserter GetBatchInserter() {
    _AddBatchInserter();
    return CBatchInserter(this);
  }
  // Ends every open scope at once and runs the collected text.
  void BatchInserterAbarbeiten();
  // The same, once the collected text passes 50,000 characters.
  void PreventBatchOverflow();
  // False once a flush ended every scope: later inserts then run at once.
  bool BatchScopeOpen() const { return m_batchInserters > 0; }

protected:
  // A table inserts one row of its own member columns.
  virtual void AddNewRow() = 0;
  // Outside a batch scope the row is inserted at once.
  void AddNewRow(const CDatabaseColumnList& columns, bool batch);
  bool RowsExist(const CDatabaseColumnList& conditions) const;

private:
  // The end of one scope: the flush's failure is raised, or dropped while
  // another exception unwinds.
  void EndBatchScope(bool unwinding);
  unsigned _AddBatchInserter() { return ++m_batchInserters; }
  unsigned _RemoveBatchInserter();

  CString m_tableName;
  unsigned m_batchInserters = 0;
  CString m_batchText;
};

// The first table joins the second where the first column equals the
// second; the columns belong to the caller.
class WESSAMIR_API CDatabaseConstraintBase {
public:
  CDatabaseConstraintBase(const CString& firstTable, CDatabaseColumn* firstColumn, const CString& secondTable,
                          CDatabaseColumn* secondColumn)
      : m_firstTable(firstTable), m_secondTable(secondTable), m_firstColumn(firstColumn),
        m_secondColumn(secondColumn) {}
  CDatabaseConstraintBase(const CDatabaseConstraintBase&) = default;
  virtual ~CDatabaseConstraintBase() = 0;

  const CString& FirstTableName() const { return m_firstTable; }
  const CString& SecondTableName() const { return m_secondTable; }
  CDatabaseColumn* FirstColumn() const { return m_firstColumn; }
  CDatabaseColumn* SecondColumn() const { return m_secondColumn; }

private:
  CString m_firstTable;
  CString m_secondTable;
  CDatabaseColumn* m_firstColumn;
  CDatabaseColumn* m_secondColumn;
};
