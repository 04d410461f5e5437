// The dialect table: fixed rules that turn the system's T-SQL into what
// SQLite or PostgreSQL understand, statement by statement, literals left as
// they are. A construct no rule covers is refused with a named error before
// any driver sees it, never guessed at.
#pragma once

#include "db/core/DbBase.h"

namespace db::dialect {

// What the connection does with a translated statement besides running it.
enum class StatementKind {
  Plain,
  BeginTran,     // autocommit off
  CommitTran,    // SQLEndTran commit, autocommit on again
  RollbackTran,  // SQLEndTran rollback, autocommit on again
  CreateTable,   // SQLite: a sysobjects row follows
  DropTable,     // SQLite: its sysobjects row goes
};

struct Statement {
  std::wstring text;  // empty for the transaction kinds
  StatementKind kind = StatementKind::Plain;
  std::wstring table;  // the table a CREATE or DROP names, without brackets
  std::size_t parameters = 0;  // "?" marks outside literals
};

struct Translation {
  bool refused = false;
  std::wstring reason;  // why, naming the construct
  std::vector<Statement> statements;
};

// A batch split at line feeds outside quotes and comments; empty parts dropped.
DB_API std::vector<std::wstring> SplitBatch(const std::wstring& batch);

// The batch in the given dialect. Dialect::None passes the batch unchanged as
// one statement (a real SQL Server splits and runs it itself).
DB_API Translation Translate(const std::wstring& batch, Dialect dialect);

// The quoted literals of a text in order ('...' with '' inside), as the
// dialect leaves them (for the fuzz target and the tests).
DB_API std::vector<std::wstring> Literals(const std::wstring& text);

}  // namespace db::dialect
