// The database connection of every database service: a data source and one
// counted session on the database layer, opened on a SQL Server result
// database or an Access parameter database file, with the few operations the
// services run statements, read and write tables and report errors with.
// Database errors never throw: results are bool, or int with -1 and -2 for
// failure, and the pending error goes to the output window.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/db.h>

#include <fannulo/PrWin.h>

#include <list>
#include <utility>
#include <vector>

class CFortschrittAnzeiger2;
class CResultDbConnectionInfo;

// A command over the dynamic accessor, and a table opened by name: the
// objects callers hand to ExecuteCommand, SelectCommand and OpenTable.
using CWunekDbCommand = db::CCommand<db::CDynamicAccessor, db::CRowset, db::CNoMultipleResults>;
using CWunekDbTable = db::CTable<db::CDynamicAccessor, db::CRowset>;
// The values bound to a statement's "?" marks, in order.
using CWunekDbParameters = std::vector<db::CDbParameter>;

class AMBROSK_API CWunekDbConnection {
public:
  // Providers tried by OpenSqlServerDb, by mask bit.
  enum AllowedProvider : unsigned { ProviderSqlOleDb = 1, ProviderSqlNcli11 = 2, ProviderMsOleDbSql = 4 };
  static constexpr unsigned kAllProviders = 7;
  static constexpr int kProviderBufferSize = 40;

  CWunekDbConnection();
  CWunekDbConnection(const CWunekDbConnection& other);
  CWunekDbConnection& operator=(const CWunekDbConnection& other);
  virtual ~CWunekDbConnection();

  // A null user or password sends no such property, an empty one an empty
  // value. providerUsed (40 characters, may be null) receives the provider
  // that connected.
  bool OpenSqlServerDb(const wchar_t* server, const wchar_t* database, const wchar_t* user,
                       const wchar_t* password, bool windowsAuthentication, long connectTimeout,
                       long commandTimeout, unsigned allowedProviders, wchar_t* providerUsed,
                       CFortschrittAnzeiger2* progress);
  bool OpenAccessDb(const wchar_t* path);
  void CloseConnection();

  bool StartSession();
  void EndSession();

  // The row set stays bound in the command, the cursor not moved.
  bool ExecuteCommand(CWunekDbCommand& command, const wchar_t* sql);
  bool ExecuteCommand(CWunekDbCommand& command, const wchar_t* sql, const CWunekDbParameters& parameters);
  bool ExecuteSqlCommand(const wchar_t* sql);
  bool ExecuteSqlCommand(const wchar_t* sql, const CWunekDbParameters& parameters);
  // True with the cursor on the first row; a result without rows is false
  // without a message, the command left open.
  bool SelectCommand(CWunekDbCommand& command, const wchar_t* sql, bool updatable);
  bool SelectCommand(CWunekDbCommand& command, const wchar_t* sql, bool updatable,
                     const CWunekDbParameters& parameters);
  // The number of columns, -1 when the table does not open, -2 when its
  // cursor does not.
  int OpenTable(CWunekDbTable& table, const wchar_t* name, bool updatable);
  // Needs a session the caller started. Table name and condition are SQL
  // fragments the calling code writes (a literal inside the condition with
  // its single quotes doubled); user input belongs in the parameters.
  int CountRows(const wchar_t* table, const wchar_t* condition);
  int CountRows(const wchar_t* table, const wchar_t* condition, const CWunekDbParameters& parameters);
  // Needs a session the caller started. Each column's name and bound type
  // (130 in place, 16514 by reference).
  int CountColumns(const wchar_t* table, std::list<std::pair<CString, int>>* columns);
  // column: 1-based ordinal; row: 0-based index.
  bool SetStringValue(const CString& table, unsigned column, unsigned row, const wchar_t* value);

  // The calling thread's pending database error as one output line. The
  // style argument is kept for callers; the line has m_messageLevel's.
  static void PrintLastError(const wchar_t* context, PrWin::Style style = PrWin::Plain);
  static void SetMessageLevel(PrWin::Style level);

  bool Connected() const { return m_connected; }
  bool SessionOpen() const { return m_sessionOpen; }
  db::CDataSource& DataSource() { return m_dataSource; }
  const db::CDataSource& DataSource() const { return m_dataSource; }
  const db::CSession& TheSession() const { return m_session; }

  // 0 nothing open, 1 Access file, 2 SQL Server.
  int DatabaseKind() const { return m_databaseKind; }
  const CString& ServerText() const { return m_server; }
  const CString& DatabaseText() const { return m_database; }

  // The style of every line this class writes; one for the process.
  static PrWin::Style m_messageLevel;

protected:
  db::CDataSource m_dataSource;
  db::CSession m_session;
  int m_databaseKind = 0;
  bool m_connected = false;
  bool m_sessionOpen = false;
  unsigned m_sessionUseCount = 0;
  CString m_server;
  CString m_database;

private:
  bool RunCommand(CWunekDbCommand& command, const wchar_t* sql, const CWunekDbParameters* parameters);
  bool Select(CWunekDbCommand& command, const wchar_t* sql, bool updatable, const CWunekDbParameters* parameters);
  int Count(const wchar_t* table, const wchar_t* condition, const CWunekDbParameters* parameters);
};

// The result database: opened from its connection settings, with the
// server's clock.
class AMBROSK_API CWunekResultDbConnection : public CWunekDbConnection {
public:
  bool OpenResultDb(CResultDbConnectionInfo* info);
  bool GetServerDateTime(CTime& time);
};
