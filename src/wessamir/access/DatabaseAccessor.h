// The bottom of the production-database access: one shared ADO connection
// per connection-settings object, opened for its first user and closed after
// its last; statements, readers over query results, and the two exceptions
// every database failure of the library reaches its callers as.
// GUI thread only: the registry and the counts are plain variables.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/ado/Ado.h>

#include <comdef.h>

#include <memory>
#include <vector>

class CDatabaseColumn;
class CDatabaseConnectionData;
class CDatabaseConstraintBase;
class CDatabaseReader_Obj;

using CDatabaseColumnList = std::vector<CDatabaseColumn*>;
using CDatabaseConstraintList = std::vector<const CDatabaseConstraintBase*>;
// A shared handle: the reader lives as long as its last copy.
using CDatabaseReader = std::shared_ptr<CDatabaseReader_Obj>;

class WESSAMIR_API CDatabaseAccessorException {
public:
  explicit CDatabaseAccessorException(const CString& message) : m_message(message) {}
  CDatabaseAccessorException(const CDatabaseAccessorException&) = default;
  CDatabaseAccessorException& operator=(const CDatabaseAccessorException&) = default;
  virtual ~CDatabaseAccessorException() = default;

  const CString& ErrorMessage() const { return m_message; }
  // Callers prepend their context before they throw it on.
  void ErrorMessage(const CString& message) { m_message = message; }

private:
  CString m_message;
};

// A value out of the range of its column (DB_E_DATAOVERFLOW).
class WESSAMIR_API CDatabaseAccessorOverflowException : public CDatabaseAccessorException {
public:
  using CDatabaseAccessorException::CDatabaseAccessorException;
};

// "%s\n\n%s\n\n%s": the context, the error's text and its description;
// the overflow kind for DB_E_DATAOVERFLOW.
[[noreturn]] WESSAMIR_API void ThrowDatabaseError(const CString& context, const _com_error& error);

// The ADO connection of one settings object and the number of its users.
class WESSAMIR_API CConnectionProxy {
public:
  explicit CConnectionProxy(const CDatabaseConnectionData& settings);
  ~CConnectionProxy();
  CConnectionProxy(const CConnectionProxy&) = delete;
  CConnectionProxy& operator=(const CConnectionProxy&) = delete;

  // Opens the connection for the first user (a failure raises _com_error
  // and counts no user).
  void AddUser();
  // Closes the connection after the last user.
  void RemoveUser();
  long Users() const { return m_users; }
  db::ado::ConnectionPtr& Connection() { return m_connection; }

private:
  bool OpenSqlConnection();
  void CloseSqlConnection();

  db::ado::ConnectionPtr m_connection;
  const CDatabaseConnectionData& m_settings;
  long m_users = 0;
  bool m_openedClosed = false;  // opened without error, yet not open
};

// One use of the shared connection: it stays open while any guard exists.
class WESSAMIR_API COpenConnection {
public:
  explicit COpenConnection(CConnectionProxy* proxy) : m_proxy(proxy) {}
  COpenConnection(COpenConnection&& other) noexcept : m_proxy(other.m_proxy) { other.m_proxy = nullptr; }
  COpenConnection(const COpenConnection&) = delete;
  COpenConnection& operator=(const COpenConnection&) = delete;
  ~COpenConnection();

private:
  CConnectionProxy* m_proxy;
};

class WESSAMIR_API CDatabaseAccessor {
public:
  // The SQL echo ("SQL Command Verbose"): statements to category 1, reader
  // queries to category 16.
  static bool g_sqlCommandDebug;

  explicit CDatabaseAccessor(const CDatabaseConnectionData& settings);
  virtual ~CDatabaseAccessor();
  CDatabaseAccessor(const CDatabaseAccessor&) = delete;
  CDatabaseAccessor& operator=(const CDatabaseAccessor&) = delete;

  const CDatabaseConnectionData& Settings() const { return *m_settings; }

  // Opens the shared connection if nobody uses it yet.
  COpenConnection GetOpenConnection() const;
  bool AttemptOpenSqlConnection() const;

  // The number of records affected; an empty text runs nothing. Each "?"
  // of the text takes the value of the next parameter column.
  long ExecuteSqlCommand(const CString& sql, const CDatabaseColumnList& parameters = {}) const;
  long ExecuteSqlCommandW(const wchar_t* sql, const CDatabaseColumnList& parameters = {}) const;

  // A reader standing on the query's first row, read into the columns.
  CDatabaseReader GetDatabaseReader(const CString& sql, const CDatabaseColumnList& columns,
                                    const CDatabaseColumnList& parameters = {}) const;
  CDatabaseReader GetDatabaseReader(const wchar_t* sql, const CDatabaseColumnList& columns,
                                    const CDatabaseColumnList& parameters = {}) const;
  // The query over the tables the constraints join, each column qualified
  // by its table.
  CDatabaseReader GetDatabaseReader(const CDatabaseColumnList& columns, const CDatabaseColumnList& conditions,
                                    const CDatabaseConstraintList& constraints) const;

  // The conditions joined by " AND ".
  static CString CreateWhereString(const CDatabaseColumnList& columns);
  static void ActivateSqlCommandDebug(bool active) { g_sqlCommandDebug = active; }
  static bool SqlCommandDebugActive() { return g_sqlCommandDebug; }
  // To the output (category 8, warning) and to the Status sea's last error.
  static void LogError(const CDatabaseAccessorException& error, const wchar_t* subject, const wchar_t* heading);

  // The shared connection (open only while a use is held).
  db::ado::ConnectionPtr& Connection() const { return m_proxy->Connection(); }

private:
  friend class CDatabaseReader_Obj;
  // The connection's command with the parameter columns bound in order
  // (raises _com_error, which the callers convert).
  db::ado::CommandPtr BoundCommand(const wchar_t* sql, const CDatabaseColumnList& parameters) const;
  long Execute(const wchar_t* sql, const CDatabaseColumnList& parameters, const CString& context) const;

  CConnectionProxy* m_proxy;
  const CDatabaseConnectionData* m_settings;
};
