// The T-SQL control forms of the system's batches, which neither SQLite nor
// PostgreSQL run as the server does: table blocks ("IF NOT EXISTS (... 
// sysobjects ...) BEGIN ... END"), the column test before an ALTER TABLE, the
// two IF ... ELSE forms that read a maximum or number an insert, and a small
// client-side interpreter of DECLARE, SET and one-statement IF blocks. Each
// is a fixed shape; any other IF, a loop or an unknown keyword is refused.
#include "db/dialect/DialectDetail.h"

namespace db::dialect {

namespace detail {

namespace {

// The index of the n-th significant token (from 0) at or after from.
std::size_t NthSignificant(const std::vector<Token>& tokens, std::size_t from, std::size_t n) {
  // Each step starts one past the last find. Running out of tokens leaves i at or past
  // tokens.size(), so a caller that has not matched the shape first must test the result before
  // indexing with it.
  std::size_t i = NextSignificant(tokens, from);
  for (; n > 0 && i < tokens.size(); --n)
    i = NextSignificant(tokens, i + 1);
  return i;
}

// The significant tokens' texts in upper case, literals as written.
std::vector<std::wstring> Shape(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  // Position k here is the same token that NthSignificant(tokens, from, k) finds. The rewrites in
  // If rely on that: they compare in upper case, then fetch the original spelling by the same
  // number. Literals keep their case because it is data.
  std::vector<std::wstring> out;
  for (std::size_t i = from; i < to && i < tokens.size(); ++i)
    if (Significant(tokens[i]))
      out.push_back(tokens[i].kind == Tok::Literal ? tokens[i].text : Upper(tokens[i].text));
  return out;
}

// A shape with "$" for any literal and "#" for any name.
bool Matches(const std::vector<std::wstring>& shape, std::initializer_list<const wchar_t*> pattern) {
  // The sizes must agree, so a pattern covers the whole shape and trailing extra tokens make it
  // fail.
  if (shape.size() != pattern.size())
    return false;
  std::size_t i = 0;
  for (const wchar_t* p : pattern) {
    const std::wstring& s = shape[i++];
    if (std::wstring(p) == L"$") {
      // A literal starts with a quote, or with N and then a quote. The size test comes before s[1]
      // is read, and a plain name such as NAME fails because its second character is no quote.
      if (s.empty() || (s[0] != L'\'' && !(s.size() > 1 && (s[0] == L'N' || s[0] == L'n') && s[1] == L'\'')))
        return false;
    } else if (s != p) {
      return false;
    }
  }
  return true;
}

// The shape without a schema prefix ("DBO" "." or "[DBO]" ".").
std::vector<std::wstring> WithoutSchema(std::vector<std::wstring> shape) {
  // Removing tokens shifts the later positions, so the result serves for matching only and its
  // indexes no longer agree with NthSignificant.
  for (std::size_t i = 0; i + 1 < shape.size(); ++i)
    if ((shape[i] == L"DBO" || shape[i] == L"[DBO]") && shape[i + 1] == L".")
      shape.erase(shape.begin() + static_cast<std::ptrdiff_t>(i), shape.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  return shape;
}

// The END that closes a BEGIN whose body starts at from: the first END outside
// parentheses and quotes. A BEGIN before it (a nested block) gives
// tokens.size(), as does a missing END.
std::size_t BlockEnd(const std::vector<Token>& tokens, std::size_t from) {
  // Depth keeps the END of a CASE inside parentheses from closing the block. Callers turn
  // tokens.size() into a refusal, which is how nested blocks are kept out.
  int depth = 0;
  for (std::size_t i = from; i < tokens.size(); ++i) {
    if (IsPunct(tokens[i], L"("))
      ++depth;
    else if (IsPunct(tokens[i], L")"))
      --depth;
    else if (depth == 0 && IsWord(tokens[i], L"BEGIN"))
      return tokens.size();
    else if (depth == 0 && IsWord(tokens[i], L"END"))
      return i;
  }
  return tokens.size();
}

// Whether tokens [from, to) hold at most one statement: no ";" before more
// text, and no second statement's keyword outside parentheses.
bool OneStatement(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  const std::size_t first = NextSignificant(tokens, from);
  if (first >= to)
    return false;
  const std::wstring head = Upper(tokens[first].text);
  int depth = 0;
  // A head of SELECT counts as the select already seen, so "SELECT 1 SELECT 2" fails at its second
  // SELECT.
  bool setSeen = false, selectSeen = head == L"SELECT";
  std::wstring previous = head;
  for (std::size_t i = first + 1; i < to; ++i) {
    const Token& t = tokens[i];
    if (!Significant(t))
      continue;
    const std::wstring upper = Upper(t.text);
    if (IsPunct(t, L"(")) {
      ++depth;
    } else if (IsPunct(t, L")")) {
      --depth;
    } else if (depth == 0 && IsPunct(t, L";")) {
      // A ";" that ends the range is accepted; one with significant text after it starts a second
      // statement.
      if (NextSignificant(tokens, i + 1) < to)
        return false;
    } else if (depth == 0 && t.kind == Tok::Word) {
      // T-SQL needs no ";" between statements, so a keyword that can only begin a new one is the
      // sole sign of a second statement.
      for (const wchar_t* word : {L"INSERT", L"UPDATE", L"DELETE", L"CREATE", L"DROP", L"ALTER", L"TRUNCATE",
                                  L"EXEC", L"EXECUTE", L"IF", L"WHILE", L"DECLARE", L"BEGIN", L"PRINT", L"END"})
        if (upper == word)
          return false;
      if (upper == L"SET") {
        // SET belongs to an UPDATE once. In "UPDATE t SET a = 1 SET @v = 2" the second SET is a
        // statement of its own and fails here.
        if (head != L"UPDATE" || setSeen)
          return false;
        setSeen = true;
      }
      if (upper == L"SELECT") {
        const bool compound = previous == L"UNION" || previous == L"ALL" || previous == L"EXCEPT" ||
                              previous == L"INTERSECT";
        // A further SELECT is allowed after UNION, UNION ALL, EXCEPT or INTERSECT, and once as the
        // row source of an INSERT. "INSERT INTO t SELECT a FROM u SELECT b FROM v" fails at the
        // second SELECT, since selectSeen is set by the first.
        if (!compound && !(head == L"INSERT" && !selectSeen))
          return false;
        selectSeen = true;
      }
    }
    previous = upper;
  }
  return true;
}

// Translates one batch into the caller's Translation, which must outlive it. Batch cuts the text
// into lines and table blocks, Line picks the form, and Plain or the interpreter appends
// statements. A method that returns false has already recorded a refusal through Refuse, so
// callers just pass the false on. Use a fresh object for each batch, because the declared
// variables accumulate in it.
class CBatchTranslator {
public:
  CBatchTranslator(Dialect dialect, Translation& result) : m_dialect(dialect), m_result(result) {}

  bool Batch(const std::wstring& batch);

private:
  // Drops what earlier lines had already produced, so a refused batch never leaves a runnable
  // first half. Returning false lets callers write "return Refuse(...)".
  bool Refuse(const std::wstring& reason) {
    m_result.refused = true;
    m_result.reason = reason;
    m_result.statements.clear();
    m_result.conditions.clear();
    return false;
  }
  bool Lines(std::vector<Token>& tokens, std::size_t from, std::size_t to);
  bool Line(const std::wstring& text) { return Line(Tokenize(text)); }
  bool Line(std::vector<Token> tokens);
  bool TableBlock(const std::vector<Token>& tokens, std::size_t at, std::size_t open, std::size_t close,
                  std::size_t end);
  bool If(const std::vector<Token>& tokens);
  bool Guarded(const std::wstring& text, int condition);
  bool Plain(const std::wstring& text, int condition, bool ddl) { return Plain(Tokenize(text), condition, ddl); }
  bool Plain(std::vector<Token> tokens, int condition, bool ddl);
  int AddCondition(const std::wstring& query, Condition::Compare compare, std::int64_t operand);
  bool Declared(const std::vector<Token>& tokens);

  Dialect m_dialect;
  Translation& m_result;
  // Filled in batch order, so a variable is known only to the lines after its DECLARE.
  std::vector<std::wstring> m_variables;  // declared so far, upper case
};

// A table block begins a line: IF NOT EXISTS (SELECT * FROM dbo.sysobjects
// WHERE id = object_id(N'...') AND OBJECTPROPERTY(id, N'IsUserTable') = 1) BEGIN.
bool TableBlockHead(const std::vector<Token>& tokens, std::size_t at, std::size_t* open, std::size_t* close,
                    std::size_t* begin) {
  // Each lookup is made only when the one before it found a token. A valid *open therefore proves
  // that notAt and exists are valid too, and the single size test below covers all three.
  const std::size_t notAt = NextSignificant(tokens, at + 1);
  const std::size_t exists = notAt < tokens.size() ? NextSignificant(tokens, notAt + 1) : notAt;
  *open = exists < tokens.size() ? NextSignificant(tokens, exists + 1) : exists;
  if (*open >= tokens.size() || !IsWord(tokens[notAt], L"NOT") || !IsWord(tokens[exists], L"EXISTS") ||
      !IsPunct(tokens[*open], L"("))
    return false;
  *close = Closing(tokens, *open);
  *begin = *close < tokens.size() ? NextSignificant(tokens, *close + 1) : *close;
  // A false here is no refusal: Batch then leaves the IF in its line, and If decides about it.
  if (*begin >= tokens.size() || !IsWord(tokens[*begin], L"BEGIN"))
    return false;
  // The two "$" accept any quoted text, so neither the table name nor the property name is
  // checked; both go on into the probe query.
  return Matches(WithoutSchema(Shape(tokens, *open + 1, *close)),
                 {L"SELECT", L"*", L"FROM", L"SYSOBJECTS", L"WHERE", L"ID", L"=", L"OBJECT_ID", L"(", L"$", L")",
                  L"AND", L"OBJECTPROPERTY", L"(", L"ID", L",", L"$", L")", L"=", L"1"});
}

bool CBatchTranslator::Batch(const std::wstring& batch) {
  std::vector<Token> tokens = Tokenize(batch);  // the parts before a table block move into their statements
  // First token not yet handed to a statement. It stays 0 until a table block has been taken out.
  std::size_t piece = 0;
  // lineStart stays true across blanks and comments, so a block may follow a comment on its line.
  // lines becomes true once a line feed has significant text after it; a line feed at the very end
  // does not count.
  bool lineStart = true, lines = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Tok::Space) {
      if (t.text.find(L'\n') != std::wstring::npos) {
        lineStart = true;
        lines = lines || NextSignificant(tokens, i + 1) < tokens.size();
      }
      continue;
    }
    if (t.kind == Tok::Comment)
      continue;
    std::size_t open = 0, close = 0, begin = 0;
    if (lineStart && IsWord(t, L"IF") && TableBlockHead(tokens, i, &open, &close, &begin)) {
      // Found before any token is moved, since Lines below empties the tokens ahead of the block.
      const std::size_t end = BlockEnd(tokens, begin + 1);
      if (end >= tokens.size())
        return Refuse(L"a table block without its END, or with a block inside");
      // The text before the block goes first, which keeps the statements in batch order. Lines
      // moves only the tokens before i, so those TableBlock reads are still intact.
      if (!Lines(tokens, piece, i) || !TableBlock(tokens, i, open, close, end))
        return false;
      // Scanning resumes after END with lineStart false, so a second table block is recognised
      // only on a later line.
      piece = end + 1;
      i = end;
    }
    lineStart = false;
  }
  if (piece == 0 && !lines) {
    // One statement, the usual batch: no splitting.
    while (!tokens.empty() && tokens.back().kind == Tok::Space)
      tokens.pop_back();
    // Tokenize makes one token of a whole run of blanks, so removing one leading token is enough.
    // A batch of blanks alone succeeds with no statements.
    const std::size_t first = tokens.empty() ? 0 : (tokens[0].kind == Tok::Space ? 1 : 0);
    if (first > 0)
      tokens.erase(tokens.begin());
    return tokens.empty() || Line(std::move(tokens));
  }
  return Lines(tokens, piece, tokens.size());
}

// Every line feed between tokens ends a statement here, even inside parentheses, unlike in a table
// block. Line feeds within a literal or comment do not split. The tokens in the range are moved
// out and must not be read afterwards.
bool CBatchTranslator::Lines(std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  for (std::vector<Token>& part : SplitTokens(tokens, from, to))
    if (!Line(std::move(part)))
      return false;
  return true;
}

// Translates the test as a statement of its own and returns its index in the result's conditions,
// or -1 after a refusal. Only a plain query without "?" markers qualifies. The index is what ties
// a statement to its test; unguarded statements carry -1 instead.
int CBatchTranslator::AddCondition(const std::wstring& query, Condition::Compare compare, std::int64_t operand) {
  Statement probe;
  std::wstring refusal;
  if (!TranslateStatement(query, m_dialect, false, &probe, &refusal) || probe.kind != StatementKind::Plain ||
      probe.parameters != 0) {
    // The refusal text is empty when the query did translate but turned out to be another kind of
    // statement or to hold parameters.
    Refuse(refusal.empty() ? L"the test of an IF has no form on this engine" : refusal);
    return -1;
  }
  Condition c;
  c.probe = probe.text;
  c.compare = compare;
  c.operand = operand;
  c.catalogue = probe.catalogue;
  c.usesVariables = probe.usesVariables;
  m_result.conditions.push_back(std::move(c));
  return static_cast<int>(m_result.conditions.size() - 1);
}

// The statements of a table block, split at line ends outside parentheses
// and quotes, run only when the catalogue lacks the table.
bool CBatchTranslator::TableBlock(const std::vector<Token>& tokens, std::size_t at, std::size_t open,
                                  std::size_t close, std::size_t end) {
  (void)at;
  // Token 1 inside the parentheses is the "*" that TableBlockHead has matched. Everything after it
  // is kept, so "SELECT * FROM dbo.sysobjects WHERE ..." is probed as "SELECT COUNT(*) FROM
  // dbo.sysobjects WHERE ...", and NOT EXISTS becomes a count equal to 0.
  const std::size_t star = NthSignificant(tokens, open + 1, 1);
  const int condition =
      AddCondition(L"SELECT COUNT(*)" + Join(tokens, star + 1, close), Condition::Compare::Equal, 0);
  if (condition < 0)
    return false;
  const std::size_t begin = NextSignificant(tokens, close + 1);
  int depth = 0;
  std::size_t from = begin + 1;
  // Runs up to and including END, so the last statement is handed over even when END stands on the
  // same line.
  for (std::size_t i = begin + 1; i <= end; ++i) {
    const bool last = i == end;
    if (!last && IsPunct(tokens[i], L"("))
      ++depth;
    else if (!last && IsPunct(tokens[i], L")"))
      --depth;
    // The depth test keeps a CREATE TABLE whose columns stand on separate lines in one piece.
    const bool lineEnd = !last && depth == 0 && tokens[i].kind == Tok::Space && tokens[i].text.find(L'\n') != std::wstring::npos;
    if (!lineEnd && !last)
      continue;
    // Pieces of only blanks or comments are skipped. The others bypass Line and go to Plain, so a
    // DECLARE, SET or IF inside a table block is refused. All statements of the block share the
    // one condition.
    if (NextSignificant(tokens, from) < i && !Plain(Join(tokens, from, i), condition, true))
      return false;
    from = i + 1;
  }
  return true;
}

// Checks every word that begins with "@" against the DECLAREs seen so far, ignoring case. Text
// inside literals is not looked at. A server value such as @@IDENTITY counts as an undeclared
// variable and is refused.
bool CBatchTranslator::Declared(const std::vector<Token>& tokens) {
  for (const Token& t : tokens) {
    if (t.kind != Tok::Word || t.text[0] != L'@')
      continue;
    bool known = false;
    for (const std::wstring& v : m_variables)
      known = known || v == Upper(t.text);
    if (!known)
      return Refuse(L"the variable " + t.text + L" is not declared in this batch");
  }
  return true;
}

// A statement of the engines; ddl: one of a table block, which may vanish.
bool CBatchTranslator::Plain(std::vector<Token> tokens, int condition, bool ddl) {
  if (!Declared(tokens))
    return false;
  Statement s;
  std::wstring refusal;
  // A failure with an empty refusal means the statement has no counterpart and is left out, as
  // with a foreign key added by ALTER TABLE on SQLite. The result is then true although nothing
  // was appended, so callers must not assume a new last statement.
  if (!TranslateStatement(std::move(tokens), m_dialect, ddl, &s, &refusal))
    return refusal.empty() || Refuse(refusal);
  s.condition = condition;
  m_result.statements.push_back(std::move(s));
  return true;
}

// The one statement of an interpreted IF block: SET @v = n or a statement.
bool CBatchTranslator::Guarded(const std::wstring& text, int condition) {
  const std::vector<Token> tokens = Tokenize(text);
  const std::vector<std::wstring> shape = Shape(tokens, 0, tokens.size());
  // SET takes the way through Line, which on success has just appended exactly one statement; that
  // makes back() the right one to mark. Other statements get their condition directly from Plain.
  if (!shape.empty() && shape[0] == L"SET") {
    if (!Line(text))
      return false;
    m_result.statements.back().condition = condition;
    return true;
  }
  return Plain(text, condition, false);
}

std::int64_t Number(const std::wstring& text, bool negative) {
  std::int64_t value = 0;
  for (wchar_t c : text) {
    if (value > 100000000000000000)
      break;  // digits past what a T-SQL int holds; the comparison is then simply false
    value = value * 10 + (c - L'0');
  }
  return negative ? -value : value;
}

bool AllDigits(const std::wstring& text) {
  // A Number token may also hold letters and dots, such as 1.5 or 0x1F, so its kind alone proves
  // nothing. The limit of 18 digits keeps the largest value, 999999999999999999, within 64 bits;
  // each call of Number comes after this test.
  if (text.empty() || text.size() > 18)
    return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9')
      return false;
  return true;
}

// Tries the fixed forms in order: the column test, then the two IF ... ELSE rewrites, which become
// single unconditional statements, and last the interpreter, which keeps the test as a condition.
// Once an ELSE is present, nothing falls through to the interpreter.
bool CBatchTranslator::If(const std::vector<Token>& tokens) {
  const std::size_t at = NextSignificant(tokens, 0);
  const std::size_t next = NextSignificant(tokens, at + 1);
  if (next >= tokens.size())
    return Refuse(L"an IF without its test");

  // The column test: IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns
  // WHERE table_name = 't' AND column_name = 'c' ) ALTER TABLE t ADD c ...
  if (IsWord(tokens[next], L"NOT")) {
    const std::size_t exists = NextSignificant(tokens, next + 1);
    const std::size_t open = exists < tokens.size() ? NextSignificant(tokens, exists + 1) : exists;
    const std::size_t close = open < tokens.size() ? Closing(tokens, open) : open;
    if (close >= tokens.size() || !IsWord(tokens[exists], L"EXISTS") ||
        !Matches(Shape(tokens, open + 1, close), {L"SELECT", L"COLUMN_NAME", L"FROM", L"INFORMATION_SCHEMA", L".",
                                                  L"COLUMNS", L"WHERE", L"TABLE_NAME", L"=", L"$", L"AND",
                                                  L"COLUMN_NAME", L"=", L"$"}))
      return Refuse(L"an IF NOT EXISTS of a form no rule covers");
    const std::vector<std::size_t> sig = SignificantIndexes(tokens);
    std::size_t k = 0;
    // Moves k to the first significant token after the closing parenthesis, which has to be the
    // guarded ALTER.
    while (k < sig.size() && sig[k] <= close)
      ++k;
    // Five tokens are needed: ALTER TABLE t ADD c. CONSTRAINT and COLUMN are turned away as the
    // fifth, because the rewrite puts COLUMN in front of whatever stands there.
    if (k + 4 >= sig.size() || !IsWord(tokens[sig[k]], L"ALTER") || !IsWord(tokens[sig[k + 1]], L"TABLE") ||
        !IsName(tokens[sig[k + 2]]) || !IsWord(tokens[sig[k + 3]], L"ADD") || !IsName(tokens[sig[k + 4]]) ||
        IsWord(tokens[sig[k + 4]], L"CONSTRAINT") || IsWord(tokens[sig[k + 4]], L"COLUMN"))
      return Refuse(L"a column test guards only ALTER TABLE t ADD c ...");
    // Counting the rows of the original query turns NOT EXISTS into a comparison with 0, the same
    // kind of condition a table block uses.
    const int condition = AddCondition(L"SELECT COUNT(*) FROM (" + Join(tokens, open + 1, close) + L") probe",
                                       Condition::Compare::Equal, 0);
    if (condition < 0)
      return false;
    // "ALTER TABLE t ADD c INT" becomes "ALTER TABLE t ADD COLUMN c INT"; the definition after the
    // name is kept for Plain to translate.
    return Plain(Join(tokens, sig[k], sig[k + 3] + 1) + L" COLUMN " + Join(tokens, sig[k + 4]), condition, false);
  }

  // IF ( query ) = n | > n BEGIN ... END [ELSE BEGIN ... END]
  if (!IsPunct(tokens[next], L"("))
    return Refuse(L"an IF of a form no rule covers");
  const std::size_t close = Closing(tokens, next);
  std::size_t op = close < tokens.size() ? NextSignificant(tokens, close + 1) : close;
  if (op >= tokens.size() || !(IsPunct(tokens[op], L"=") || IsPunct(tokens[op], L">")))
    return Refuse(L"an IF compares its query only with = n or > n here");
  std::size_t number = NextSignificant(tokens, op + 1);
  // Tokenize never puts a sign into a number, so "-1" arrives as two tokens.
  const bool negative = number < tokens.size() && IsPunct(tokens[number], L"-");
  if (negative)
    number = NextSignificant(tokens, number + 1);
  const std::size_t begin = number < tokens.size() ? NextSignificant(tokens, number + 1) : number;
  // A valid begin implies a valid number, so the size test must stay first in this chain.
  if (begin >= tokens.size() || tokens[number].kind != Tok::Number || !AllDigits(tokens[number].text) ||
      !IsWord(tokens[begin], L"BEGIN"))
    return Refuse(L"an IF compares its query only with = n or > n here, its block in BEGIN ... END");
  const std::size_t end = BlockEnd(tokens, begin + 1);
  if (end >= tokens.size())
    return Refuse(L"an IF block without its END, or with a block inside");
  const std::int64_t operand = Number(tokens[number].text, negative);
  const Condition::Compare compare = IsPunct(tokens[op], L"=") ? Condition::Compare::Equal
                                                                     : Condition::Compare::Greater;
  const std::size_t elseAt = NextSignificant(tokens, end + 1);
  const std::vector<std::wstring> query = Shape(tokens, next + 1, close);
  const std::vector<std::wstring> body = Shape(tokens, begin + 1, end);

  // A rewrite replaces both branches, so the test must be exactly "= 0" and nothing but one ";"
  // may follow the last END.
  if (elseAt < tokens.size() && !IsPunct(tokens[elseAt], L";")) {
    const std::size_t elseBegin = NextSignificant(tokens, elseAt + 1);
    const std::size_t elseEnd = elseBegin < tokens.size() ? BlockEnd(tokens, elseBegin + 1) : elseBegin;
    const std::size_t after = elseEnd < tokens.size() ? NextSignificant(tokens, elseEnd + 1) : elseEnd;
    if (!IsWord(tokens[elseAt], L"ELSE") || elseEnd >= tokens.size() || !IsWord(tokens[elseBegin], L"BEGIN") ||
        (after < tokens.size() && !(IsPunct(tokens[after], L";") && NextSignificant(tokens, after + 1) >= tokens.size())) ||
        compare != Condition::Compare::Equal || operand != 0)
      return Refuse(L"an IF ... ELSE of a form no rule covers");
    const std::vector<std::wstring> other = Shape(tokens, elseBegin + 1, elseEnd);
    // The largest value or k when there is none:
    // IF (SELECT COUNT(c) FROM t[ WHERE w]) = 0 BEGIN SELECT k as A END ELSE BEGIN SELECT MAX(c) AS A FROM t[ WHERE w] END
    if (query.size() >= 7 && query[0] == L"SELECT" && query[1] == L"COUNT" && query[2] == L"(" && query[4] == L")" &&
        query[5] == L"FROM" && query[3] != L"*") {
      // FROM and all that follows it, compared below with the ELSE query: the rewrite holds only
      // if both read the same rows.
      const std::vector<std::wstring> from(query.begin() + 5, query.end());
      const bool minus = body.size() == 5 && body[1] == L"-";
      const std::size_t b = minus ? 1 : 0;
      // Column, alias and FROM part must agree between the branches. COUNT(c) is 0 exactly when
      // MAX(c) is NULL, so COALESCE picks k in the same cases. With k = -1, column N, alias A and
      // table T the result is "SELECT COALESCE(MAX(N), -1) AS A FROM T".
      if (body.size() == 4 + b && body[0] == L"SELECT" && AllDigits(body[1 + b]) && body[2 + b] == L"AS" &&
          other.size() == 7 + from.size() && other[0] == L"SELECT" && other[1] == L"MAX" && other[2] == L"(" &&
          other[3] == query[3] && other[4] == L")" && other[5] == L"AS" && other[6] == body[3 + b] &&
          std::equal(from.begin(), from.end(), other.begin() + 7)) {
        // The shapes are in upper case, so the column, alias and FROM part are fetched again from
        // the tokens as written. Counted from 0, the query reads SELECT, COUNT, "(", c, ")", FROM.
        const std::size_t c = NthSignificant(tokens, next + 1, 3);
        const std::size_t fromAt = NthSignificant(tokens, next + 1, 5);
        const std::size_t alias = NthSignificant(tokens, begin + 1, 3 + b);
        return Plain(L"SELECT COALESCE(MAX(" + tokens[c].text + L"), " + (minus ? L"-" : L"") + body[1 + b] +
                         L") AS " + tokens[alias].text + L" " + Join(tokens, fromAt, close),
                     -1, false);
      }
    }
    // A numbered insert, atomic as one statement:
    // IF (SELECT COUNT(*) FROM T)=0 BEGIN INSERT INTO T (K,...) VALUES( 1,...) END
    // ELSE BEGIN INSERT INTO T (K,...)SELECT MAX(K)+1,... FROM T END
    if (query.size() == 7 && Matches(std::vector<std::wstring>(query.begin(), query.begin() + 6),
                                     {L"SELECT", L"COUNT", L"(", L"*", L")", L"FROM"})) {
      const std::wstring& table = query[6];
      // INSERT INTO T ( cols ) | VALUES ( 1 tail ) against | SELECT MAX ( K ) + 1 tail FROM T
      std::size_t head = 0;
      // head ends on the ")" of the column list. For "INSERT INTO T (K,A) VALUES(1,?)" it is 7,
      // the 1 stands at head + 3 = 10, and the tail is ", ?".
      while (head < body.size() && body[head] != L")")
        ++head;
      // The size tests protect the indexing: body must reach past head + 4 for the tail's range to
      // be valid, even if empty, and other must hold at least the head + 1 tokens that std::equal
      // reads.
      if (body.size() > head + 4 && body.size() >= 6 && body[0] == L"INSERT" && body[1] == L"INTO" &&
          body[2] == table && body[3] == L"(" && body[head + 1] == L"VALUES" && body[head + 2] == L"(" &&
          body[head + 3] == L"1" && body.back() == L")" && other.size() > head + 1 &&
          std::equal(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(head) + 1, other.begin())) {
        const std::wstring key = body[4];
        const std::vector<std::wstring> tail(body.begin() + static_cast<std::ptrdiff_t>(head) + 4, body.end() - 1);
        // Builds the only ELSE branch that is accepted and compares it whole, so a difference in
        // the key, the table or any later value leads to the refusal below.
        std::vector<std::wstring> expected(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(head) + 1);
        for (const wchar_t* w : {L"SELECT", L"MAX", L"("})
          expected.push_back(w);
        expected.push_back(key);
        for (const wchar_t* w : {L")", L"+", L"1"})
          expected.push_back(w);
        expected.insert(expected.end(), tail.begin(), tail.end());
        expected.push_back(L"FROM");
        expected.push_back(table);
        if (expected == other) {
          // The statement's own tokens: the head and the tail as written.
          const std::size_t first = NextSignificant(tokens, begin + 1);
          const std::size_t headEnd = NthSignificant(tokens, first, head) + 1;
          const std::size_t keyAt = NthSignificant(tokens, first, 4);
          const std::size_t tableAt = NthSignificant(tokens, first, 2);
          // Searches back from END for the last ")", stepping over blanks and comments before END.
          std::size_t tailTo = end;
          while (tailTo > begin && !IsPunct(tokens[tailTo - 1], L")"))
            --tailTo;
          --tailTo;  // the ")" that closes VALUES
          // With an empty tail both ends coincide and Join yields nothing; otherwise the tail
          // starts right after the 1.
          const std::size_t tailFrom = tail.empty() ? tailTo : NthSignificant(tokens, first, head + 4);
          // An aggregate without GROUP BY gives one row even for an empty table: MAX is NULL,
          // COALESCE makes it 0 and the key becomes 1, as in the VALUES branch. A highest key of
          // 41 gives 42. A "?" of the tail, written in both branches of the batch, appears once
          // here and counts as one parameter.
          return Plain(Join(tokens, first, headEnd) + L" SELECT COALESCE(MAX(" + tokens[keyAt].text + L"),0)+1" +
                           Join(tokens, tailFrom, tailTo) + L" FROM " + tokens[tableAt].text,
                       -1, false);
        }
      }
    }
    return Refuse(L"an IF ... ELSE of a form no rule covers");
  }

  // The interpreter: one statement or one SET, run when the test holds.
  if (query.empty() || query[0] != L"SELECT")
    return Refuse(L"an IF tests only a query here");
  // The condition is attached to a single statement, so a second one in the block would run
  // without its test.
  if (!OneStatement(tokens, begin + 1, end))
    return Refuse(L"an IF block holds exactly one statement here");
  const int condition = AddCondition(Join(tokens, next + 1, close), compare, operand);
  if (condition < 0)
    return false;
  return Guarded(Join(tokens, NextSignificant(tokens, begin + 1), end), condition);
}

// Chooses the form of one statement by its first significant token. Every successful branch for
// DECLARE, SET, EXEC and the call escape appends exactly one statement.
bool CBatchTranslator::Line(std::vector<Token> tokens) {
  // An unterminated token runs to the end of the text, so looking at the last token is enough.
  if (!tokens.empty() && tokens.back().open)
    return Refuse(L"the statement ends inside an unterminated literal, name or comment");
  // Most statements are the engines' own: the control forms begin with these.
  const std::size_t first = NextSignificant(tokens, 0);
  if (first < tokens.size() && !IsWord(tokens[first], L"IF") && !IsWord(tokens[first], L"DECLARE") &&
      !IsWord(tokens[first], L"SET") && !IsWord(tokens[first], L"EXEC") && !IsWord(tokens[first], L"EXECUTE") &&
      !IsPunct(tokens[first], L"{"))
    return Plain(std::move(tokens), -1, false);
  const std::wstring text = Join(tokens);
  std::vector<std::wstring> shape = Shape(tokens, 0, tokens.size());
  // Dropping the last element does not shift the others, so shape[k] still corresponds to
  // SignificantIndexes(tokens)[k] in the branches below.
  if (!shape.empty() && shape.back() == L";")
    shape.pop_back();
  // Reached by a line that holds only comments.
  if (shape.empty())
    return Plain(tokens, -1, false);
  const std::wstring& head = shape[0];
  if (head == L"IF")
    return If(tokens);
  if (head == L"DECLARE") {
    // Exactly three tokens: a list such as "DECLARE @a INT, @b INT" has six and is refused, as is
    // a bare "@".
    if (shape.size() != 3 || shape[1].size() < 2 || shape[1][0] != L'@' || (shape[2] != L"INT" && shape[2] != L"INTEGER"))
      return Refuse(L"DECLARE makes only one INT variable here");
    Statement s;
    s.kind = StatementKind::Declare;
    s.variable = shape[1];
    m_variables.push_back(shape[1]);
    m_result.statements.push_back(std::move(s));
    return true;
  }
  if (head == L"SET") {
    // "SET @v = -5" has five tokens with the sign at position 3, and gives -5. Expressions and
    // options such as "SET NOCOUNT ON" fail the test that follows.
    const bool negative = shape.size() == 5 && shape[3] == L"-";
    if (shape.size() != (negative ? 5u : 4u) || shape[1].empty() || shape[1][0] != L'@' || shape[2] != L"=" ||
        !AllDigits(shape.back()))
      return Refuse(L"SET gives a variable only a number here");
    if (!Declared(Tokenize(shape[1])))
      return false;
    Statement s;
    s.kind = StatementKind::SetVariable;
    s.variable = shape[1];
    s.value = Number(shape.back(), negative);
    m_result.statements.push_back(std::move(s));
    return true;
  }
  if (head == L"EXEC" || head == L"EXECUTE") {
    // EXEC name n[, n ...]
    Statement s;
    s.kind = StatementKind::Procedure;
    const std::vector<std::size_t> sig = SignificantIndexes(tokens);
    // The "@" test refuses the form that stores a return status, "EXEC @r = p". A bracketed name
    // is refused as well, since it is no Word token.
    if (shape.size() < 2 || tokens[sig[1]].kind != Tok::Word || tokens[sig[1]].text[0] == L'@')
      return Refuse(L"EXEC calls only a named procedure with numbers here");
    s.procedure = tokens[sig[1]].text;
    // Each round takes an optional sign and a number, then steps onto the comma, which the loop's
    // own increment passes. "EXEC p 3, -4" gives the arguments 3 and -4.
    for (std::size_t k = 2; k < shape.size(); ++k) {
      const bool negative = shape[k] == L"-";
      if (negative)
        ++k;
      if (k >= shape.size() || !AllDigits(shape[k]) || (k + 1 < shape.size() && shape[k + 1] != L","))
        return Refuse(L"EXEC calls only a named procedure with numbers here");
      s.arguments.push_back(Number(shape[k], negative));
      ++k;
    }
    s.text = text;
    m_result.statements.push_back(std::move(s));
    return true;
  }
  if (head == L"{") {
    // {call name(?,...)} as the ADO facade writes a procedure's call, or
    // another call escape of ODBC ({? = call f(...)}, literal arguments).
    const std::size_t call = shape.size() > 3 && shape[1] == L"?" && shape[2] == L"=" ? 3 : 1;
    if (shape.size() < call + 3 || shape[call] != L"CALL" || shape.back() != L"}")
      return Refuse(L"a call escape has no form here but {[? =] call name(...)}");
    Statement s;
    s.kind = StatementKind::Procedure;
    s.procedure = tokens[SignificantIndexes(tokens)[call + 1]].text;
    s.text = text;
    // The return marker counts too: "{? = call f(?)}" has two parameters.
    for (const Token& t : tokens)
      s.parameters += IsPunct(t, L"?") ? 1 : 0;
    m_result.statements.push_back(std::move(s));
    return true;
  }
  return Plain(tokens, -1, false);
}

}  // namespace

}  // namespace detail

using namespace detail;

// Entry point for a whole batch. Without a dialect the text passes through unsplit and unchanged,
// with only its "?" markers counted; those inside literals and comments are not taken for
// parameters.
Translation Translate(const std::wstring& batch, Dialect dialect) {
  Translation result;
  if (dialect == Dialect::None) {
    Statement s;
    s.text = batch;
    for (const Token& t : Tokenize(batch))
      s.parameters += t.kind == Tok::Punct && t.text == L"?" ? 1 : 0;
    result.statements.push_back(std::move(s));
    return result;
  }
  // The returned bool can be dropped because a refusal is already recorded in result.
  CBatchTranslator(dialect, result).Batch(batch);
  return result;
}

// Puts the current values into a statement's text before it runs. The names in values must be in
// upper case, as DECLARE stores them, because only the name from the text is folded. An empty
// optional becomes NULL, and a variable not listed stays as written. With N at 5, "@n" in "id >
// @n" becomes 5, while an "@n" inside a literal is left alone.
std::wstring BindVariables(const std::wstring& text,
                           const std::vector<std::pair<std::wstring, std::optional<std::int64_t>>>& values) {
  std::wstring out;
  for (const Token& t : Tokenize(text)) {
    std::wstring piece = t.text;
    if (t.kind == Tok::Word && t.text[0] == L'@') {
      const std::wstring name = Upper(t.text);
      for (const auto& v : values)
        if (v.first == name)
          piece = v.second ? std::to_wstring(*v.second) : L"NULL";
    }
    out += piece;
  }
  return out;
}

}  // namespace db::dialect
