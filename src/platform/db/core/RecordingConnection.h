// The recording connection: a connection kind (a driver-table entry
// "Script=<name>") that logs like the others and answers from a script:
// result sets or failures by statement pattern, the n-th statement failing,
// a delay, a failed connect. The system's T-SQL is tested on it as text.
#pragma once

#include "db/core/DbError.h"
#include "db/core/ResultSet.h"

#include <optional>

namespace db {

struct ScriptColumn {
  std::wstring name;
  DBTYPE type = DBTYPE_WSTR;
  std::uint64_t size = 0;  // characters of a text column; 0 gives 255
};

// A result from texts: each value converted to its column's type, an empty
// optional is NULL.
DB_API CResultSet MakeResult(const std::vector<ScriptColumn>& columns,
                             const std::vector<std::vector<std::optional<std::wstring>>>& rows);

class DB_API CRecordingScript {
public:
  // A statement containing the pattern gets the result (the first pattern
  // that matches answers); others get an empty, column-less success.
  CRecordingScript& Answer(const std::wstring& pattern, const CResultSet& result, std::int64_t affected = 0);
  CRecordingScript& Fail(const std::wstring& pattern, const std::wstring& sqlState, const std::wstring& text);
  // The n-th statement (1-based, counted per connection) fails.
  CRecordingScript& FailNth(int n, const std::wstring& sqlState, const std::wstring& text);
  CRecordingScript& Delay(DWORD milliseconds);
  CRecordingScript& FailConnect(const std::wstring& sqlState, const std::wstring& text);
  // The connection opens but stays unusable: the ADO road shows it closed
  // (State 0) without an error.
  CRecordingScript& OpenClosed();
  // A statement containing the pattern writes the value into its output
  // parameter at marker (0-based), as a procedure's output does.
  CRecordingScript& Output(const std::wstring& pattern, std::size_t marker, const CDbParameter& value);
  // The primary key the write-back asks for, per table.
  CRecordingScript& Key(const std::wstring& table, const std::vector<std::wstring>& columns);

  static void Register(const std::wstring& name, const std::shared_ptr<CRecordingScript>& script);
  static void Unregister(const std::wstring& name);
  static std::shared_ptr<CRecordingScript> Find(const std::wstring& name);

  struct Rule {
    std::wstring pattern;
    bool fails = false;
    std::wstring sqlState, text;
    CResultSet result;
    std::int64_t affected = 0;
  };
  std::vector<Rule> rules;
  int failNth = 0;
  std::wstring nthState, nthText;
  DWORD delay = 0;
  bool failConnect = false;
  std::wstring connectState, connectText;
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> keys;
  bool openClosed = false;
  struct OutputRule {
    std::wstring pattern;
    std::size_t marker = 0;
    CDbParameter value;
  };
  std::vector<OutputRule> outputs;
};

}  // namespace db
