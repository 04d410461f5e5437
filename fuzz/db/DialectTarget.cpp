// Any text through both dialects and the batch splitter: it ends as
// rewritten statements and tests or as the named refusal. A rule never makes
// or changes a literal: every literal of the output is one of the input or
// one of the rules' own; where no control form (IF) merged or dropped
// statements, the input's literals reach the output unchanged and in order.
// The output grows at most by a bound per input character.
#include <framework/FrameworkCore.h>

#include "db/dialect/Dialect.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

#include <algorithm>
#include <cwctype>

namespace FuzzDialect {

// The input's literals appear, in order, among the output's (the rules add
// literals of their own, such as 'now').
bool LiteralsKept(const std::vector<std::wstring>& in, const std::vector<std::wstring>& out) {
  std::size_t j = 0;
  for (const std::wstring& literal : in) {
    while (j < out.size() && out[j] != literal)
      ++j;
    if (j == out.size())
      return false;
    ++j;
  }
  return true;
}

// The literals the rules write themselves.
bool RulesLiteral(const std::wstring& literal) {
  for (const wchar_t* own : {L"'now'", L"'localtime'", L"'dbo.'", L"'[dbo].['", L"']'", L"'IsUserTable'",
                             L"'IsProcedure'", L"'U'", L"'P'", L"'('"})
    if (literal == own)
      return true;
  return false;
}

// Whether the text holds the word IF outside literals (a control form).
bool HasControlForm(const std::wstring& text) {
  const std::vector<std::wstring> literals = db::dialect::Literals(text);
  std::wstring upper(text);
  for (wchar_t& c : upper)
    c = static_cast<wchar_t>(std::towupper(c));
  for (std::size_t at = upper.find(L"IF"); at != std::wstring::npos; at = upper.find(L"IF", at + 1)) {
    const bool before = at == 0 || !(std::iswalnum(upper[at - 1]) || upper[at - 1] == L'_' || upper[at - 1] == L'@');
    const bool after = at + 2 >= upper.size() || !(std::iswalnum(upper[at + 2]) || upper[at + 2] == L'_');
    if (before && after)
      return true;  // possibly inside a literal: then only the weaker check runs
  }
  return false;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const CString input = FuzzSupport::Latin1Text(data, size);
  const std::wstring text(input.GetString(), static_cast<std::size_t>(input.GetLength()));
  const std::vector<std::wstring> literals = db::dialect::Literals(text);

  // Literals are compared statement by statement: joined, an unterminated
  // literal at a statement's end would swallow the next one.
  std::vector<std::wstring> split;
  for (const std::wstring& part : db::dialect::SplitBatch(text)) {
    Fuzz::Check(!part.empty(), "the splitter gave an empty statement");
    for (const std::wstring& literal : db::dialect::Literals(part))
      split.push_back(literal);
  }
  Fuzz::Check(split == literals, "the splitter changed a literal");

  const bool control = HasControlForm(text);
  for (db::Dialect d : {db::Dialect::SQLite, db::Dialect::PostgreSQL, db::Dialect::None}) {
    const db::dialect::Translation t = db::dialect::Translate(text, d);
    if (t.refused) {
      Fuzz::Check(!t.reason.empty() && t.statements.empty() && t.conditions.empty(),
                  "a refusal without its reason, or with statements");
      continue;
    }
    std::vector<std::wstring> out;
    std::size_t length = 0;
    for (const db::dialect::Condition& c : t.conditions) {
      for (const std::wstring& literal : db::dialect::Literals(c.probe))
        out.push_back(literal);
      length += c.probe.size();
    }
    for (const db::dialect::Statement& s : t.statements) {
      Fuzz::Check(s.condition < static_cast<int>(t.conditions.size()), "a statement names a test that is missing");
      for (const std::wstring& literal : db::dialect::Literals(s.text))
        out.push_back(literal);
      length += s.text.size();
      if (s.usesVariables)
        length += db::dialect::BindVariables(s.text, {{L"@V", 1}}).size() - s.text.size();
    }
    Fuzz::Check(length <= 64 * text.size() + 4096, "the output grew beyond its bound");
    for (const std::wstring& literal : out)
      Fuzz::Check(RulesLiteral(literal) || std::find(literals.begin(), literals.end(), literal) != literals.end(),
                  "a rule made or changed a literal");
    if (!control && t.conditions.empty())
      Fuzz::Check(LiteralsKept(literals, out), "a rule changed a literal");
  }
  return 0;
}

const Fuzz::CRegistration registration(
    "dialect", FuzzOne,
    {"SELECT", "TOP 10", "dbo.", "[dbo].", "GetDate()", "TRUNCATE TABLE", "N'", "''", "ISNULL", "BEGIN TRAN",
     "COMMIT TRAN", "ROLLBACK TRAN", " ON [PRIMARY]", "ALTER TABLE [T] ADD CONSTRAINT [U] UNIQUE (", "#", "[", "]", "(",
     ")", "\n", "--", "/*", "*/", "LIKE", "NVARCHAR", "?", "CREATE TABLE", "DROP TABLE", "\"", "IF ", " BEGIN ", " END",
     " ELSE ", "NOT EXISTS", "DECLARE @v INT", "SET @v = ", "@v", "object_id(N'[dbo].[T]')",
     "OBJECTPROPERTY(id, N'IsUserTable')", "COL_LENGTH('T', 'c')", "INFORMATION_SCHEMA.columns WHERE table_name = ",
     "EXEC ", "{call x(?)}", "COUNT(*)", "MAX(", ")+1", "WITH (", "WITH CHECK ADD CONSTRAINT", "CHECK CONSTRAINT",
     "NONCLUSTERED", "sysobjects", "syscolumns", "Offset", "XMin", "\r\n", "\t"});

}  // namespace FuzzDialect
