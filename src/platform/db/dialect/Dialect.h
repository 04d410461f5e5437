// The dialect table: fixed rules that turn the system's T-SQL into what
// SQLite or PostgreSQL understand, statement by statement, literals left as
// they are. A construct no rule covers is refused with a named error before
// any driver sees it, never guessed at.
#pragma once

#include "db/core/DbBase.h"

#include <optional>

namespace db::dialect {

// What the connection does with a translated statement besides running it.
enum class StatementKind {
  Plain,
  BeginTran,     // autocommit off
  CommitTran,    // SQLEndTran commit, autocommit on again
  RollbackTran,  // SQLEndTran rollback, autocommit on again
  CreateTable,   // SQLite: a sysobjects row follows
  DropTable,     // SQLite: its sysobjects row goes
  Declare,       // DECLARE @v INT: the connection keeps the variable (NULL until set)
  SetVariable,   // SET @v = n
  Procedure,     // a stored procedure: {call name(?,...)} or EXEC name n, ...
};

// A test the connection makes before the statements it guards: the probe's
// single value compared with a number. A probe without a row, or a NULL,
// fails the test, as a comparison with NULL does on the server.
struct Condition {
  enum class Compare { Equal, Greater };
  std::wstring probe;  // a translated query giving one number
  Compare compare = Compare::Equal;
  std::int64_t operand = 0;
  bool catalogue = false;     // SQLite: reads the layer's sysobjects
  bool usesVariables = false;
};

struct Statement {
  std::wstring text;  // empty for the transaction kinds
  StatementKind kind = StatementKind::Plain;
  std::wstring table;  // the table a CREATE or DROP names, without brackets
  std::size_t parameters = 0;  // "?" marks outside literals
  int condition = -1;          // index into Translation::conditions: runs only when it holds
  std::wstring variable;       // Declare, SetVariable: the name with its "@"
  std::int64_t value = 0;      // SetVariable: the value
  std::wstring procedure;      // Procedure: the name as written
  std::vector<std::int64_t> arguments;  // Procedure by EXEC: its numbers
  bool catalogue = false;      // SQLite: reads the layer's sysobjects or syscolumns
  bool usesVariables = false;  // holds "@v" that BindVariables fills in
};

struct Translation {
  bool refused = false;
  std::wstring reason;  // why, naming the construct
  std::vector<Statement> statements;
  std::vector<Condition> conditions;
};

// A batch split at line feeds outside quotes and comments; empty parts dropped.
DB_API std::vector<std::wstring> SplitBatch(const std::wstring& batch);

// The batch in the given dialect. Dialect::None passes the batch unchanged as
// one statement (a real SQL Server splits and runs it itself).
DB_API Translation Translate(const std::wstring& batch, Dialect dialect);

// The text with each "@v" outside literals replaced by the variable's value
// (a number, or NULL when it was declared but not set).
DB_API std::wstring BindVariables(const std::wstring& text,
                                  const std::vector<std::pair<std::wstring, std::optional<std::int64_t>>>& values);

// The quoted literals of a text in order ('...' with '' inside), as the
// dialect leaves them (for the fuzz target and the tests).
DB_API std::vector<std::wstring> Literals(const std::wstring& text);

}  // namespace db::dialect
