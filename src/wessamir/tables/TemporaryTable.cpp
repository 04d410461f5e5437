#include "wessamir/tables/TemporaryTable.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/WessamirClock.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/tables/IdentityTable.h"

#include <map>
#include <vector>

namespace {

const wchar_t kTemporaryIdColumn[] = L"Ident";
const wchar_t kTemporaryCountColumn[] = L"Result";
constexpr int kCreateAttempts = 10;
constexpr long long kCreateSeconds = 10;
constexpr long long kLeftoverSeconds = 172800;  // 48 hours

bool PrefixIsPlainName(const CString& prefix) {
  if (prefix.IsEmpty())
    return false;
  for (int i = 0; i < prefix.GetLength(); ++i) {
    const wchar_t c = prefix[i];
    const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
    if (!plain)
      return false;
  }
  return true;
}

// The count of transaction objects per settings identity, with the
// connection of the outermost one: an inner one on another connection would
// run outside the transaction.
struct TransactionNesting {
  int count = 0;
  const void* connection = nullptr;
};

std::map<int, TransactionNesting>& TransactionNestingTable() {
  static std::map<int, TransactionNesting> table;
  return table;
}

void LeaveTransaction(int uniqueIdentifier) {
  auto& table = TransactionNestingTable();
  auto it = table.find(uniqueIdentifier);
  if (it == table.end())
    return;
  if (--it->second.count <= 0)
    table.erase(it);
}

}  // namespace

CTemporaryTable::CTemporaryTable(const CDatabaseConnectionData& settings, const CString& prefix)
    : CDatabaseTableAccessor(settings, CreateTable(settings, prefix)), m_id(kTemporaryIdColumn, CDatabaseColumn::EQUALS) {}

CTemporaryTable::~CTemporaryTable() {
  try {
    ExecuteSqlCommand(L"DROP TABLE " + TableName());
  } catch (const CDatabaseAccessorException&) {
    // The sweep of a later run removes it.
  }
}

CString CTemporaryTable::CreateTable(const CDatabaseConnectionData& settings, const CString& prefix) {
  WESSAMIR_ASSERT(PrefixIsPlainName(prefix));
  CDatabaseAccessor accessor(settings);
  COpenConnection connection = accessor.GetOpenConnection();
  const CTime start = Wessamir::Now();
  DeleteOldInstances(settings, prefix, start - CTimeSpan(kLeftoverSeconds));

  CTime t = start;
  for (int attempt = 1;; ++attempt) {
    const CString name = prefix + t.Format(L"%Y%m%d%H%M%S");
    CFixedSqlBuffer<4095> sql;
    sql += L"CREATE TABLE ";
    sql += name;
    sql += L" ([";
    sql += kTemporaryIdColumn;
    sql += L"] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n";
    sql += L"ALTER TABLE [";
    sql += name;
    sql += L"] ADD CONSTRAINT [UQ_";
    sql += name;
    sql += L"] UNIQUE ([";
    sql += kTemporaryIdColumn;
    sql += L"]) ON [PRIMARY]";
    try {
      accessor.ExecuteSqlCommand(sql.Statement());
      return name;
    } catch (CDatabaseAccessorException& e) {
      if ((Wessamir::Now() - start).GetTimeSpan() > kCreateSeconds)
        throw;
      if (attempt == kCreateAttempts) {
        CString message;
        message.Format(L"Cannot create temporary table %s: %s\n", static_cast<const wchar_t*>(name),
                       static_cast<const wchar_t*>(e.ErrorMessage()));
        e.ErrorMessage(message);
        throw;
      }
      t += CTimeSpan(1);
    }
  }
}

void CTemporaryTable::DeleteOldInstances(const CDatabaseConnectionData& settings, const CString& prefix,
                                         const CTime& limit) {
  try {
    CReadOnlyTable catalogue(settings, L"sysobjects");
    CDatabaseColumnTime created(L"crdate", L"<");
    CDatabaseColumnString name(L"name", L"LIKE ");
    CDatabaseColumnString xtype(L"xtype", L"=");
    created = limit;
    name = prefix + L"______________";
    xtype = L"U";
    CDatabaseColumnString found(L"name");
    std::vector<CString> names;
    {
      CDatabaseReader reader = catalogue.GetTableReader(
          CDatabaseAccessor::CreateWhereString({&created, &name, &xtype}), {&found});
      for (bool row = !reader->Empty(); row; row = reader->MoveNext())
        names.push_back(found.m_value);
    }
    for (const CString& leftover : names) {
      // The pattern characters of LIKE may list more: only the prefix
      // followed by the stamp's digits is ours.
      int end = leftover.GetLength();
      while (end > 0 && leftover[end - 1] >= L'0' && leftover[end - 1] <= L'9')
        --end;
      if (leftover.Left(end) == prefix)
        catalogue.ExecuteSqlCommand(L"DROP TABLE " + leftover);
    }
  } catch (const CDatabaseAccessorException&) {
    // A failed sweep leaves the tables for the next one.
  }
}

void CTemporaryTable::AddNewRow() { CDatabaseTableAccessor::AddNewRow({&m_id}, true); }

void CTemporaryTable::AddNewRow(long id) {
  m_id = id;
  AddNewRow();
}

void CTemporaryTable::RemoveRow(long id) {
  m_id = id;
  DeleteRowsWhere(*this, m_id);
}

bool CTemporaryTable::Contains(long id) const {
  CDatabaseColumnLong ident(kTemporaryIdColumn, CDatabaseColumn::EQUALS);
  ident = id;
  CFixedSqlBuffer<4095> sql;
  sql += L"SELECT COUNT(*) AS ";
  sql += kTemporaryCountColumn;
  sql += L" FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += ident.WhereExpression();
  CDatabaseColumnLong count(kTemporaryCountColumn);
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&count});
  return !reader->Empty() && count.m_value > 0;
}

int CTemporaryTable::Rows() const {
  CFixedSqlBuffer<4095> sql;
  sql += L"SELECT COUNT(*) AS ";
  sql += kTemporaryCountColumn;
  sql += L" FROM ";
  sql += TableName();
  CDatabaseColumnLong count(kTemporaryCountColumn);
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&count});
  return reader->Empty() ? 0 : static_cast<int>(count.m_value);
}

bool CTemporaryTable::ReadData(std::set<int>& ids) {
  ids.clear();
  CDatabaseReader reader = GetTableReader(L"", {&m_id});
  for (bool row = !reader->Empty(); row; row = reader->MoveNext())
    ids.insert(static_cast<int>(m_id.m_value));
  return true;
}

bool CTemporaryTable::WriteData(const std::set<int>& ids) {
  for (int id : ids)
    AddNewRow(id);
  return true;
}

CTemporaryTable& CTemporaryTable::operator=(const CTemporaryTable& other) {
  if (&other != this)
    ReplaceBySelect(L"SELECT " + CString(kTemporaryIdColumn) + L" FROM " + other.TableName());
  return *this;
}

void CTemporaryTable::ReplaceBySelect(const CString& select) {
  ClearTable(L"");
  CFixedSqlBuffer<4095> sql;
  sql += L"INSERT INTO ";
  sql += TableName();
  sql += L" (";
  sql += kTemporaryIdColumn;
  sql += L")";
  sql += select;
  ExecuteSqlCommand(sql.Statement());
}

void CTemporaryTable::RunSetStatement(const CTemporaryTable& other, const wchar_t* inOrNotIn) {
  CFixedSqlBuffer<4095> sql;
  sql += L"DELETE FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += kTemporaryIdColumn;
  sql += inOrNotIn;
  sql += L"(SELECT ";
  sql += kTemporaryIdColumn;
  sql += L" FROM ";
  sql += other.TableName();
  sql += L")";
  ExecuteSqlCommand(sql.Statement());
}

CTemporaryTable& CTemporaryTable::operator-=(const CTemporaryTable& other) {
  if (&other == this)
    ClearTable(L"");
  else
    RunSetStatement(other, L" IN");
  return *this;
}

CTemporaryTable& CTemporaryTable::operator&=(const CTemporaryTable& other) {
  if (&other != this)
    RunSetStatement(other, L" NOT IN");
  return *this;
}

bool CTemporaryTable::CopyFromWunekdbTable(const wchar_t* tableName) {
  ReplaceBySelect(L" SELECT [PkIdent] FROM [dbo].[" + CString(tableName) + L"]");
  return true;
}

CSqlTransaction::CSqlTransaction(CDatabaseAccessor* accessor)
    : m_accessor(accessor), m_connection(accessor->GetOpenConnection()) {
  const int id = accessor->Settings().UniqueIdentifier();
  const void* connection = &accessor->Connection();
  TransactionNesting& nesting = TransactionNestingTable()[id];
  if (nesting.count == 0)
    nesting.connection = connection;
  else if (nesting.connection != connection)
    Wessamir::ReportAssertion(L"nested transaction on another connection");
  if (++nesting.count != 1)
    return;
  try {
    m_accessor->ExecuteSqlCommand(L"BEGIN TRAN");
  } catch (const CDatabaseAccessorException&) {
    LeaveTransaction(id);
    throw;
  }
  m_begun = true;
}

CSqlTransaction::~CSqlTransaction() {
  LeaveTransaction(m_accessor->Settings().UniqueIdentifier());
  if (m_begun && !m_committed) {
    m_accessor->Settings().Touch();
    try {
      m_accessor->ExecuteSqlCommand(L"ROLLBACK TRAN");
    } catch (const CDatabaseAccessorException&) {
      // The server ends a transaction whose connection closes.
    }
  }
}

void CSqlTransaction::Commit() {
  if (!m_begun || m_committed)
    return;
  m_accessor->ExecuteSqlCommand(L"COMMIT TRAN");
  m_committed = true;
}

int CSqlTransaction::Nesting(int uniqueIdentifier) {
  const auto& table = TransactionNestingTable();
  auto it = table.find(uniqueIdentifier);
  return it == table.end() ? 0 : it->second.count;
}
