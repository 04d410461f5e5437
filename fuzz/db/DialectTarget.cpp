// Any text through both dialects and the batch splitter: it ends as
// rewritten statements or as the named refusal, and every quoted literal of
// the input reaches the output unchanged and in order.
#include <framework/FrameworkCore.h>

#include "db/dialect/Dialect.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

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

  for (db::Dialect d : {db::Dialect::SQLite, db::Dialect::PostgreSQL, db::Dialect::None}) {
    const db::dialect::Translation t = db::dialect::Translate(text, d);
    if (t.refused) {
      Fuzz::Check(!t.reason.empty() && t.statements.empty(), "a refusal without its reason, or with statements");
      continue;
    }
    std::vector<std::wstring> out;
    for (const db::dialect::Statement& s : t.statements)
      for (const std::wstring& literal : db::dialect::Literals(s.text))
        out.push_back(literal);
    Fuzz::Check(LiteralsKept(literals, out), "a rule changed a literal");
  }
  return 0;
}

const Fuzz::CRegistration registration("dialect", FuzzOne,
                                       {"SELECT", "TOP 10", "dbo.", "[dbo].", "GetDate()", "TRUNCATE TABLE",
                                        "N'", "''", "ISNULL", "BEGIN TRAN", "COMMIT TRAN", "ROLLBACK TRAN",
                                        " ON [PRIMARY]", "ALTER TABLE [T] ADD CONSTRAINT [U] UNIQUE (", "#",
                                        "[", "]", "(", ")", "\n", "--", "/*", "*/", "LIKE", "NVARCHAR", "?",
                                        "CREATE TABLE", "DROP TABLE", "\""});

}  // namespace FuzzDialect
