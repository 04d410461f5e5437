// Channels that tests read and product code never does: the statement log
// (each statement as its caller gave it, with its bound values, connection
// and result), the connection-string log (each attempt, password masked) and
// the clock seam behind the SQLite catalogue's creation times.
#pragma once

#include "db/core/DbBase.h"

#include <functional>

namespace db {

struct StatementLogEntry {
  int connection = 0;  // the connection's number in this process
  std::wstring text;   // before any rewriting
  std::wstring road;   // the facade it came by: "OLE DB" or "ADO"
  std::vector<std::wstring> parameters;  // "int 5", "text 'a'" ...
  HRESULT result = S_OK;
};

struct ConnectionLogEntry {
  std::wstring provider;  // the ProgID or the initialisation string's provider
  std::wstring connectionString;  // with the password masked
  HRESULT result = S_OK;
};

class DB_API CStatementLog {
public:
  static std::vector<StatementLogEntry> Entries();
  static std::vector<std::wstring> Texts();
  static void Clear();
  // Called by the layer.
  static std::size_t Add(const StatementLogEntry& entry);
  static void SetResult(std::size_t index, HRESULT result);
};

class DB_API CConnectionLog {
public:
  static std::vector<ConnectionLogEntry> Entries();
  static void Clear();
  static void Add(const ConnectionLogEntry& entry);
};

// The local time the layer stamps catalogue rows with; the system clock
// unless a test sets another.
class DB_API CDbClock {
public:
  static SYSTEMTIME Now();
  static void Set(std::function<SYSTEMTIME()> clock);  // an empty function restores the system clock
};

struct CDbParameter;
class CResultSet;

// Stand-ins of the database's own stored procedures on engines that have
// none: a test registers a hook under the procedure's name, and a call of it
// ({call name(?,...)} or EXEC name n) runs the hook with the call's values
// (output values written back) instead of reaching the engine. The run
// function executes the engine's own SQL on the calling connection. SQLite's
// sysobjects lists the registered names as procedures (xtype 'P').
class DB_API CProcedureHooks {
public:
  using Run = std::function<HRESULT(const std::wstring& sql, std::vector<CDbParameter>& values, CResultSet* rows)>;
  using Hook = std::function<HRESULT(std::vector<CDbParameter>& values, Dialect dialect, const Run& run)>;
  static void Register(const std::wstring& name, Hook hook);  // an empty hook removes it
  static bool Find(const std::wstring& name, Hook* hook);    // names compare without regard to case
  static std::vector<std::wstring> Names();
};

}  // namespace db
