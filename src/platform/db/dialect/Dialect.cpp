#include "db/dialect/Dialect.h"
#include "db/dialect/DialectDetail.h"

#include <algorithm>
#include <string_view>
#include <cwctype>

namespace db::dialect {

namespace detail {

// Character classes with a fast path for ASCII: the C library's wide
// classes are slow under Wine, and every statement passes here.
bool Blank(wchar_t c) { return c < 128 ? (c == L' ' || (c >= 9 && c <= 13)) : std::iswspace(c) != 0; }
bool Letter(wchar_t c) { return c < 128 ? ((c | 32) >= L'a' && (c | 32) <= L'z') : std::iswalpha(c) != 0; }
bool Digit(wchar_t c) { return c < 128 ? (c >= L'0' && c <= L'9') : std::iswdigit(c) != 0; }
bool LetterOrDigit(wchar_t c) { return Letter(c) || Digit(c) || (c >= 128 && std::iswalnum(c)); }
wchar_t UpperChar(wchar_t c) {
  return c < 128 ? (c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c) : static_cast<wchar_t>(std::towupper(c));
}

bool IsWordStart(wchar_t c) { return c == L'_' || c == L'@' || Letter(c); }
bool IsWordPart(wchar_t c) { return c == L'_' || c == L'@' || c == L'$' || LetterOrDigit(c); }

std::wstring Upper(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = UpperChar(c);
  return out;
}

std::wstring Lower(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

// Moves past a quoted run whose opening quote is passed; the closing quote
// doubled stands for itself. False when the text ends inside the run.
bool SkipQuoted(const std::wstring& s, std::size_t& i, wchar_t close) {
  while (i < s.size()) {
    if (s[i] == close) {
      if (i + 1 < s.size() && s[i + 1] == close) {
        i += 2;
        continue;
      }
      ++i;
      return true;
    }
    ++i;
  }
  return false;
}

// Splits a statement into tokens. An unterminated literal, name or comment
// runs to the end (and is marked open): the dialect refuses such a statement
// rather than guess where it ends.
std::vector<Token> Tokenize(const std::wstring& s) {
  std::vector<Token> out;
  out.reserve(s.size() / 3 + 4);
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const std::size_t start = i;
    const wchar_t c = s[i];
    Token t{Tok::Punct, std::wstring()};
    if (Blank(c)) {
      while (i < n && Blank(s[i]))
        ++i;
      t.kind = Tok::Space;
    } else if (c == L'\'' || ((c == L'N' || c == L'n') && i + 1 < n && s[i + 1] == L'\'')) {
      t.kind = Tok::Literal;
      t.national = c != L'\'';
      i += t.national ? 2 : 1;
      t.open = !SkipQuoted(s, i, L'\'');
    } else if (c == L'[') {
      t.kind = Tok::Bracket;
      ++i;
      t.open = !SkipQuoted(s, i, L']');
    } else if (c == L'"') {
      t.kind = Tok::Quoted;
      ++i;
      while (i < n && s[i] != L'"')
        ++i;
      t.open = i >= n;
      if (i < n)
        ++i;
    } else if (c == L'-' && i + 1 < n && s[i + 1] == L'-') {
      t.kind = Tok::Comment;
      while (i < n && s[i] != L'\n')
        ++i;
    } else if (c == L'/' && i + 1 < n && s[i + 1] == L'*') {
      t.kind = Tok::Comment;
      i += 2;
      while (i < n && !(s[i] == L'*' && i + 1 < n && s[i + 1] == L'/'))
        ++i;
      t.open = i >= n;
      i = i < n ? i + 2 : n;
    } else if (IsWordStart(c)) {
      t.kind = Tok::Word;
      while (i < n && IsWordPart(s[i]))
        ++i;
    } else if (Digit(c)) {
      t.kind = Tok::Number;
      while (i < n && (LetterOrDigit(s[i]) || s[i] == L'.'))
        ++i;
    } else {
      ++i;
    }
    t.text.assign(s, start, i - start);
    out.push_back(std::move(t));
  }
  return out;
}

bool Significant(const Token& t) { return t.kind != Tok::Space && t.kind != Tok::Comment; }

bool IsWord(const Token& t, const wchar_t* upper) {
  if (t.kind != Tok::Word)
    return false;
  std::size_t i = 0;
  for (; i < t.text.size(); ++i)
    if (upper[i] == 0 || UpperChar(t.text[i]) != upper[i])
      return false;
  return upper[i] == 0;
}

// The name inside brackets, with "]]" made "]".
std::wstring Unbracket(const std::wstring& text) {
  if (text.size() < 2 || text.front() != L'[')
    return text;
  std::wstring inner = text.substr(1, text.back() == L']' ? text.size() - 2 : text.size() - 1);
  std::wstring out;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == L']' && i + 1 < inner.size() && inner[i + 1] == L']')
      ++i;
  }
  return out;
}

// The index of the next significant token at or after i, or tokens.size().
std::size_t NextSignificant(const std::vector<Token>& tokens, std::size_t i) {
  while (i < tokens.size() && !Significant(tokens[i]))
    ++i;
  return i;
}

bool IsName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::Bracket || t.kind == Tok::Quoted; }

// Type names SQL Server writes in brackets ("[int]") or bare, as PostgreSQL
// spells them.
const wchar_t* PostgresType(std::wstring_view upper) {
  if (upper == L"NVARCHAR" || upper == L"VARCHAR") return L"VARCHAR";
  if (upper == L"NCHAR" || upper == L"CHAR") return L"CHAR";
  if (upper == L"NTEXT" || upper == L"TEXT") return L"TEXT";
  if (upper == L"DATETIME" || upper == L"DATETIME2" || upper == L"SMALLDATETIME") return L"TIMESTAMP";
  if (upper == L"TINYINT" || upper == L"SMALLINT") return L"SMALLINT";
  if (upper == L"INT" || upper == L"INTEGER") return L"INTEGER";
  if (upper == L"BIGINT") return L"BIGINT";
  if (upper == L"REAL") return L"REAL";
  if (upper == L"FLOAT") return L"DOUBLE PRECISION";
  if (upper == L"BIT") return L"BOOLEAN";
  if (upper == L"VARBINARY" || upper == L"IMAGE") return L"BYTEA";
  return nullptr;
}

// Drops "dbo." and "[dbo]." and the filegroup clause "ON [PRIMARY]".
bool IsBracketed(const Token& t, const wchar_t* upper) {
  return t.kind == Tok::Bracket && t.text.size() < 24 && Upper(Unbracket(t.text)) == upper;
}

// In place: what is kept moves forward over what goes.
void StripSchemaAndFilegroup(std::vector<Token>& in) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Token& t = in[i];
    const bool dbo = IsWord(t, L"DBO") || IsBracketed(t, L"DBO");
    if (dbo && i + 1 < in.size() && in[i + 1].kind == Tok::Punct && in[i + 1].text == L".") {
      ++i;
      continue;
    }
    if (IsWord(t, L"ON")) {
      const std::size_t j = NextSignificant(in, i + 1);
      if (j < in.size() && IsBracketed(in[j], L"PRIMARY")) {
        while (kept > 0 && in[kept - 1].kind == Tok::Space)
          --kept;
        i = j;
        continue;
      }
    }
    if (kept != i)
      in[kept] = std::move(in[i]);
    ++kept;
  }
  in.resize(kept);
}

// Whether two texts written side by side would read as one token, where a
// rule removed what stood between them ("[a]" and "]", "x" and "y", two
// literals, the halves of a comment marker).
bool WouldGlue(const std::wstring& out, const std::wstring& next) {
  if (out.empty() || next.empty())
    return false;
  const wchar_t a = out.back(), b = next.front();
  const bool wordA = IsWordPart(a), wordB = IsWordPart(b);
  return (wordA && wordB) || (a == L']' && b == L']') || (a == L'\'' && b == L'\'') || (a == L'"' && b == L'"') ||
         (a == L'-' && b == L'-') || (a == L'/' && b == L'*') || (a == L'*' && b == L'/') ||
         (Digit(a) && b == L'.');
}

void Append(std::wstring& out, const std::wstring& text) {
  if (WouldGlue(out, text))
    out += L' ';
  out += text;
}

std::wstring Join(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  std::wstring out;
  std::size_t length = 0;
  for (std::size_t i = from; i < tokens.size() && i < to; ++i)
    length += tokens[i].text.size() + 1;
  out.reserve(length);
  for (std::size_t i = from; i < tokens.size() && i < to; ++i)
    Append(out, tokens[i].text);
  return out;
}

// The statement's significant tokens' indexes.
std::vector<std::size_t> SignificantIndexes(const std::vector<Token>& tokens) {
  std::vector<std::size_t> out;
  out.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (Significant(tokens[i]))
      out.push_back(i);
  return out;
}

// BEGIN/COMMIT/ROLLBACK TRAN[SACTION] [name] [;]
// The first significant token is one of the words (for the rules' quick rejection).
bool StartsWith(const std::vector<Token>& tokens, std::initializer_list<const wchar_t*> words) {
  const std::size_t first = NextSignificant(tokens, 0);
  if (first >= tokens.size())
    return false;
  for (const wchar_t* word : words)
    if (IsWord(tokens[first], word))
      return true;
  return false;
}

StatementKind TransactionKind(const std::vector<Token>& tokens) {
  if (!StartsWith(tokens, {L"BEGIN", L"COMMIT", L"ROLLBACK"}))
    return StatementKind::Plain;
  std::vector<std::size_t> sig = SignificantIndexes(tokens);
  while (!sig.empty() && tokens[sig.back()].text == L";")
    sig.pop_back();
  if (sig.empty() || sig.size() > 3)
    return StatementKind::Plain;
  const Token& first = tokens[sig[0]];
  const bool tran = sig.size() >= 2 && (IsWord(tokens[sig[1]], L"TRAN") || IsWord(tokens[sig[1]], L"TRANSACTION"));
  if (sig.size() == 3 && !(tran && IsName(tokens[sig[2]])))
    return StatementKind::Plain;
  if (IsWord(first, L"BEGIN") && tran)
    return StatementKind::BeginTran;
  if (IsWord(first, L"COMMIT") && (tran || sig.size() == 1))
    return StatementKind::CommitTran;
  if (IsWord(first, L"ROLLBACK") && (tran || sig.size() == 1))
    return StatementKind::RollbackTran;
  return StatementKind::Plain;
}

// ALTER TABLE t ADD CONSTRAINT c UNIQUE (cols) as SQLite's unique index.
bool UniqueConstraintAsIndex(const std::vector<Token>& tokens, std::wstring* rewritten) {
  if (!StartsWith(tokens, {L"ALTER"}))
    return false;
  const std::vector<std::size_t> sig = SignificantIndexes(tokens);
  if (sig.size() < 9)
    return false;
  if (!IsWord(tokens[sig[0]], L"ALTER") || !IsWord(tokens[sig[1]], L"TABLE") || !IsName(tokens[sig[2]]) ||
      !IsWord(tokens[sig[3]], L"ADD") || !IsWord(tokens[sig[4]], L"CONSTRAINT") || !IsName(tokens[sig[5]]) ||
      !IsWord(tokens[sig[6]], L"UNIQUE") || tokens[sig[7]].text != L"(")
    return false;
  *rewritten = L"CREATE UNIQUE INDEX " + tokens[sig[5]].text + L" ON " + tokens[sig[2]].text + L" " +
               Join(tokens, sig[7]);
  return true;
}

// PostgreSQL keeps these names for the system columns of every table, even
// quoted; the marathon dimensions' XMin and XMax get a trailing "_" there.
bool IsSystemColumn(std::wstring_view upper) {
  return upper == L"XMIN" || upper == L"XMAX" || upper == L"CMIN" || upper == L"CMAX" || upper == L"CTID" ||
         upper == L"TABLEOID";
}

struct PendingLimit {
  int depth;
  std::wstring count;
};

// Every other rule, token by token.
std::wstring Rewrite(const std::vector<Token>& tokens, Dialect dialect, bool ddl) {
  std::wstring out;
  std::size_t length = 32;
  for (const Token& t : tokens)
    length += t.text.size() + 1;
  out.reserve(length);
  std::vector<PendingLimit> limits;
  int depth = 0;
  std::size_t end = 0;  // where the last token that is no blank, comment or ";" ends
  const Token* previous = nullptr;  // the last significant token written
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    std::wstring text;  // a replacement; empty keeps the token's own text
    if (t.kind == Tok::Punct && t.text == L"(") {
      ++depth;
    } else if (t.kind == Tok::Punct && t.text == L")") {
      while (!limits.empty() && limits.back().depth == depth) {
        while (!out.empty() && Blank(out.back()))
          out.pop_back();
        out += L" LIMIT " + limits.back().count + L" ";
        limits.pop_back();
        end = out.size();
      }
      --depth;
    } else if (t.kind == Tok::Word) {
      // No word a rule knows is longer than this; the upper case lives on the stack.
      wchar_t buffer[16];
      std::size_t length = 0;
      if (t.text.size() <= 14)
        for (; length < t.text.size(); ++length)
          buffer[length] = UpperChar(t.text[length]);
      const std::wstring_view upper(buffer, length);
      if (upper == L"TOP") {
        std::size_t j = NextSignificant(tokens, i + 1);
        std::wstring count;
        if (j < tokens.size() && tokens[j].kind == Tok::Number) {
          count = tokens[j].text;
        } else if (j < tokens.size() && tokens[j].text == L"(") {
          const std::size_t k = NextSignificant(tokens, j + 1);
          const std::size_t l = NextSignificant(tokens, k + 1);
          if (k < tokens.size() && tokens[k].kind == Tok::Number && l < tokens.size() && tokens[l].text == L")") {
            count = tokens[k].text;
            j = l;
          }
        }
        if (!count.empty()) {
          limits.push_back({depth, count});
          i = j;
          if (i + 1 < tokens.size() && tokens[i + 1].kind == Tok::Space) {
            ++i;
            if (!out.empty() && !Blank(out.back()))
              out += L' ';  // what stood before and after TOP n stays apart
          }
          continue;
        }
      } else if (upper == L"GETDATE") {
        const std::size_t j = NextSignificant(tokens, i + 1);
        const std::size_t k = j < tokens.size() ? NextSignificant(tokens, j + 1) : j;
        if (j < tokens.size() && tokens[j].text == L"(" && k < tokens.size() && tokens[k].text == L")") {
          Append(out, dialect == Dialect::SQLite ? L"datetime('now','localtime')" : L"LOCALTIMESTAMP(0)");
          end = out.size();
          previous = &tokens[k];
          i = k;
          continue;
        }
      } else if (upper == L"TRUNCATE") {
        const std::size_t j = NextSignificant(tokens, i + 1);
        if (j < tokens.size() && IsWord(tokens[j], L"TABLE")) {
          Append(out, L"DELETE FROM");
          end = out.size();
          previous = &tokens[j];
          i = j;
          continue;
        }
      } else if (dialect == Dialect::SQLite && upper == L"ISNULL") {
        text = L"IFNULL";
      } else if (dialect == Dialect::PostgreSQL) {
        if (upper == L"LIKE") {
          text = L"ILIKE";
        } else if (upper == L"OFFSET") {
          text = L"\"offset\"";  // a column of the archive data; a reserved word here
        } else if (IsSystemColumn(upper)) {
          text = L"\"" + Lower(t.text) + L"_\"";
        } else if (ddl && upper == L"BIT" && previous && IsName(*previous)) {
          text = L"SMALLINT";  // the writers store 0 and 1 as numbers
        } else if (const wchar_t* type = PostgresType(upper)) {
          if (upper == L"NVARCHAR" || upper == L"NCHAR" || upper == L"NTEXT" || upper == L"DATETIME" ||
              upper == L"DATETIME2" || upper == L"SMALLDATETIME" || upper == L"TINYINT" || upper == L"BIT" ||
              upper == L"IMAGE" || upper == L"VARBINARY")
            if (previous && IsName(*previous))
              text = type;
        }
      }
    } else if (t.kind == Tok::Literal && t.national && dialect == Dialect::SQLite) {
      text = t.text.substr(1);
    } else if (t.kind == Tok::Bracket && dialect == Dialect::PostgreSQL) {
      const std::wstring name = Unbracket(t.text);
      const wchar_t* type = PostgresType(Upper(name));
      if (IsSystemColumn(Upper(name))) {
        text = L"\"" + Lower(name) + L"_\"";
      } else if (type && previous && IsName(*previous)) {
        text = ddl && Upper(name) == L"BIT" ? L"SMALLINT" : type;  // a column's type, such as "[int]"
      } else {
        text = L"\"";
        for (wchar_t c : Lower(name)) {
          text += c;
          if (c == L'"')
            text += c;
        }
        text += L"\"";
      }
    }
    Append(out, text.empty() ? t.text : text);
    if (Significant(t))
      previous = &t;
    if (Significant(t) && !(t.kind == Tok::Punct && t.text == L";"))
      end = out.size();
  }
  if (!limits.empty()) {
    // After the statement's last token, before its closing ";" and blanks
    // (never inside a literal that runs to the end).
    std::wstring tail = out.substr(end);
    out.erase(end);
    while (!limits.empty()) {
      out += L" LIMIT " + limits.back().count;
      limits.pop_back();
    }
    out += tail;
  }
  return out;
}

// "CREATE TABLE name" or "DROP TABLE name": the kind and the bare name.
StatementKind TableKind(const std::vector<Token>& tokens, std::wstring* table) {
  if (!StartsWith(tokens, {L"CREATE", L"DROP"}))
    return StatementKind::Plain;
  const std::vector<std::size_t> sig = SignificantIndexes(tokens);
  if (sig.size() < 3 || !IsWord(tokens[sig[1]], L"TABLE"))
    return StatementKind::Plain;
  StatementKind kind = StatementKind::Plain;
  if (IsWord(tokens[sig[0]], L"CREATE"))
    kind = StatementKind::CreateTable;
  else if (IsWord(tokens[sig[0]], L"DROP"))
    kind = StatementKind::DropTable;
  if (kind == StatementKind::Plain)
    return kind;
  std::size_t at = 2;
  if (sig.size() > 4 && IsWord(tokens[sig[2]], L"IF")) {
    at = IsWord(tokens[sig[3]], L"NOT") ? 5 : 4;  // IF NOT EXISTS / IF EXISTS
    if (at >= sig.size())
      return StatementKind::Plain;
  }
  const Token& name = tokens[sig[at]];
  if (!IsName(name))
    return StatementKind::Plain;
  *table = name.kind == Tok::Bracket ? Unbracket(name.text) : name.text;
  return kind;
}

std::size_t CountParameters(const std::vector<Token>& tokens) {
  std::size_t count = 0;
  for (const Token& t : tokens)
    if (t.kind == Tok::Punct && t.text == L"?")
      ++count;
  return count;
}

bool IsPunct(const Token& t, const wchar_t* text) { return t.kind == Tok::Punct && t.text == text; }

std::size_t Closing(const std::vector<Token>& tokens, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < tokens.size(); ++i) {
    if (IsPunct(tokens[i], L"("))
      ++depth;
    else if (IsPunct(tokens[i], L")") && --depth == 0)
      return i;
  }
  return tokens.size();
}

// The first "," at the depth of the "(" at open, before its ")", or tokens.size().
std::size_t CommaIn(const std::vector<Token>& tokens, std::size_t open, std::size_t close) {
  int depth = 0;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (IsPunct(tokens[i], L"("))
      ++depth;
    else if (IsPunct(tokens[i], L")"))
      --depth;
    else if (depth == 0 && IsPunct(tokens[i], L","))
      return i;
  }
  return tokens.size();
}

// A literal as SQLite reads it (N'...' without its N).
std::wstring PlainLiteral(const Token& t) { return t.national ? t.text.substr(1) : t.text; }

// The declared length of a text column from SQLite's column list ("NVARCHAR(80)" gives 80).
const wchar_t kDeclaredLength[] =
    L"CASE WHEN instr(type, '(') > 0 THEN CAST(substr(type, instr(type, '(') + 1) AS INTEGER) END";

// SQLite has none of SQL Server's catalogue functions: object_id, OBJECTPROPERTY
// and COL_LENGTH become sub-queries of the layer's sysobjects and of the
// table's declared columns, INFORMATION_SCHEMA.columns a derived table of the
// latter. PostgreSQL has shims of the functions; there the names a probe
// compares with are folded to lower case as its catalogue keeps them.
// Literals stay as written, so a name reaches the engine only as a literal.
bool CatalogueRules(std::vector<Token>& tokens, Dialect dialect, bool* catalogue, std::wstring* refusal) {
  bool any = false;
  for (const Token& t : tokens)
    any = any || (t.kind == Tok::Word && t.text.size() >= 9 && t.text.size() <= 18 &&
                  (IsWord(t, L"SYSOBJECTS") || IsWord(t, L"SYSCOLUMNS") || IsWord(t, L"OBJECT_ID") ||
                   IsWord(t, L"OBJECTPROPERTY") || IsWord(t, L"COL_LENGTH") || IsWord(t, L"INFORMATION_SCHEMA")));
  if (!any)
    return true;
  std::wstring out;
  bool changed = false, schemaColumns = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Tok::Word) {
      Append(out, t.text);
      continue;
    }
    const std::wstring upper = Upper(t.text);
    if (upper == L"SYSOBJECTS" || upper == L"SYSCOLUMNS")
      *catalogue = true;
    const std::size_t open = NextSignificant(tokens, i + 1);
    const bool call = open < tokens.size() && IsPunct(tokens[open], L"(");
    if (dialect == Dialect::SQLite && call && upper == L"OBJECT_ID") {
      const std::size_t name = NextSignificant(tokens, open + 1);
      const std::size_t close = name < tokens.size() ? NextSignificant(tokens, name + 1) : name;
      if (close >= tokens.size() || tokens[name].kind != Tok::Literal || !IsPunct(tokens[close], L")")) {
        *refusal = L"object_id takes one quoted name on this engine";
        return false;
      }
      const std::wstring lit = PlainLiteral(tokens[name]);
      Append(out, L"(SELECT id FROM sysobjects WHERE " + lit +
                      L" COLLATE NOCASE IN (name, 'dbo.' || name, '[dbo].[' || name || ']'))");
      *catalogue = changed = true;
      i = close;
      continue;
    }
    if (dialect == Dialect::SQLite && call && upper == L"OBJECTPROPERTY") {
      const std::size_t close = Closing(tokens, open);
      const std::size_t comma = CommaIn(tokens, open, close);
      const std::size_t property = comma < close ? NextSignificant(tokens, comma + 1) : close;
      if (close >= tokens.size() || property >= close || tokens[property].kind != Tok::Literal ||
          NextSignificant(tokens, property + 1) != close || NextSignificant(tokens, open + 1) >= comma) {
        *refusal = L"OBJECTPROPERTY takes an object id and a quoted property on this engine";
        return false;
      }
      Append(out, L"(CASE WHEN (" + Join(tokens, open + 1, comma) +
                      L") IN (SELECT id FROM sysobjects WHERE xtype = (CASE " + PlainLiteral(tokens[property]) +
                      L" WHEN 'IsUserTable' THEN 'U' WHEN 'IsProcedure' THEN 'P' END)) THEN 1 ELSE 0 END)");
      *catalogue = changed = true;
      i = close;
      continue;
    }
    if (dialect == Dialect::SQLite && call && upper == L"COL_LENGTH") {
      const std::size_t table = NextSignificant(tokens, open + 1);
      const std::size_t comma = table < tokens.size() ? NextSignificant(tokens, table + 1) : table;
      const std::size_t column = comma < tokens.size() ? NextSignificant(tokens, comma + 1) : comma;
      const std::size_t close = column < tokens.size() ? NextSignificant(tokens, column + 1) : column;
      if (close >= tokens.size() || tokens[table].kind != Tok::Literal || !IsPunct(tokens[comma], L",") ||
          tokens[column].kind != Tok::Literal || !IsPunct(tokens[close], L")")) {
        *refusal = L"COL_LENGTH takes a quoted table and column name on this engine";
        return false;
      }
      // A column of another type counts 4, as an int does on the server.
      Append(out, L"(SELECT IFNULL(" + std::wstring(kDeclaredLength) + L", 4) FROM pragma_table_info(" +
                      PlainLiteral(tokens[table]) + L") WHERE name = " + PlainLiteral(tokens[column]) +
                      L" COLLATE NOCASE)");
      changed = true;
      i = close;
      continue;
    }
    if (upper == L"INFORMATION_SCHEMA") {
      const std::size_t dot = NextSignificant(tokens, i + 1);
      const std::size_t view = dot < tokens.size() ? NextSignificant(tokens, dot + 1) : dot;
      const std::size_t where = view < tokens.size() ? NextSignificant(tokens, view + 1) : view;
      const std::size_t column = where < tokens.size() ? NextSignificant(tokens, where + 1) : where;
      const std::size_t equals = column < tokens.size() ? NextSignificant(tokens, column + 1) : column;
      const std::size_t name = equals < tokens.size() ? NextSignificant(tokens, equals + 1) : equals;
      if (name >= tokens.size() || !IsPunct(tokens[dot], L".") || !IsWord(tokens[view], L"COLUMNS") ||
          !IsWord(tokens[where], L"WHERE") || !IsWord(tokens[column], L"TABLE_NAME") ||
          !IsPunct(tokens[equals], L"=") || tokens[name].kind != Tok::Literal) {
        *refusal = L"INFORMATION_SCHEMA is read here only as columns WHERE table_name = a quoted name";
        return false;
      }
      schemaColumns = true;
      if (dialect == Dialect::SQLite) {
        const std::wstring lit = PlainLiteral(tokens[name]);
        Append(out, L"(SELECT " + lit + L" AS table_name, name COLLATE NOCASE AS column_name, " +
                        kDeclaredLength + L" AS character_maximum_length FROM pragma_table_info(" + lit + L"))");
        changed = true;
        i = view;
        continue;
      }
    }
    if (dialect == Dialect::PostgreSQL && schemaColumns && (upper == L"TABLE_NAME" || upper == L"COLUMN_NAME")) {
      const std::size_t equals = NextSignificant(tokens, i + 1);
      const std::size_t name = equals < tokens.size() ? NextSignificant(tokens, equals + 1) : equals;
      if (name < tokens.size() && IsPunct(tokens[equals], L"=") && tokens[name].kind == Tok::Literal) {
        Append(out, t.text + L" = lower(" + tokens[name].text + L")");
        changed = true;
        i = name;
        continue;
      }
    }
    Append(out, t.text);
  }
  if (changed)
    tokens = Tokenize(out);
  return true;
}

// What SQL Server's script of a table holds that the engines lack: the words
// CLUSTERED and NONCLUSTERED and index options "WITH (...)" go; on SQLite the
// foreign keys added afterwards ("WITH CHECK ADD CONSTRAINT ... FOREIGN KEY",
// "CHECK CONSTRAINT") go with their statements, on PostgreSQL they stay
// (CHECK CONSTRAINT as VALIDATE CONSTRAINT), and the sort order of a key's
// columns goes, which PostgreSQL takes only in an index. False: the
// statement has no form on this engine.
bool CleanTableScript(std::vector<Token>& tokens, Dialect dialect) {
  const std::vector<std::size_t> sig = SignificantIndexes(tokens);
  const bool alter = sig.size() > 4 && IsWord(tokens[sig[0]], L"ALTER") && IsWord(tokens[sig[1]], L"TABLE");
  const bool withCheck = alter && IsWord(tokens[sig[3]], L"WITH") && IsWord(tokens[sig[4]], L"CHECK");
  const bool checkConstraint = alter && IsWord(tokens[sig[3]], L"CHECK") && IsWord(tokens[sig[4]], L"CONSTRAINT");
  if (dialect == Dialect::SQLite && (withCheck || checkConstraint))
    return false;
  std::vector<Token> out;
  int keyDepth = -1;  // the depth of a key's column list
  int depth = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (IsPunct(t, L"("))
      ++depth;
    if (IsPunct(t, L")")) {
      if (depth == keyDepth)
        keyDepth = -1;
      --depth;
    }
    // What goes takes the blank before it along.
    auto drop = [&out]() {
      while (!out.empty() && out.back().kind == Tok::Space)
        out.pop_back();
    };
    if (IsWord(t, L"CLUSTERED") || IsWord(t, L"NONCLUSTERED")) {
      drop();
      continue;
    }
    if (IsWord(t, L"WITH")) {
      const std::size_t open = NextSignificant(tokens, i + 1);
      if (open < tokens.size() && IsPunct(tokens[open], L"(")) {
        drop();
        i = Closing(tokens, open);
        continue;
      }
      if (withCheck && open < tokens.size() && IsWord(tokens[open], L"CHECK")) {
        drop();
        i = open;
        continue;
      }
    }
    if (checkConstraint && IsWord(t, L"CHECK")) {
      out.push_back(Token{Tok::Word, L"VALIDATE"});
      continue;
    }
    if (dialect == Dialect::PostgreSQL) {
      if (IsWord(t, L"KEY") || IsWord(t, L"UNIQUE")) {
        std::size_t open = NextSignificant(tokens, i + 1);
        while (open < tokens.size() && (IsWord(tokens[open], L"CLUSTERED") || IsWord(tokens[open], L"NONCLUSTERED")))
          open = NextSignificant(tokens, open + 1);
        if (open < tokens.size() && IsPunct(tokens[open], L"(") && !(sig.size() > 1 && IsWord(tokens[sig[1]], L"UNIQUE")))
          keyDepth = depth + 1;
      }
      if (keyDepth == depth && (IsWord(t, L"ASC") || IsWord(t, L"DESC"))) {
        drop();
        continue;
      }
    }
    out.push_back(t);
  }
  tokens = std::move(out);
  return true;
}


// The words a statement of the engines begins with; any other is a T-SQL
// form that only the control forms may take (IF, DECLARE, SET, EXEC).
bool StartsAStatement(const Token& t) {
  if (IsPunct(t, L"("))
    return true;
  if (t.kind != Tok::Word)
    return false;
  const std::wstring upper = Upper(t.text);
  for (const wchar_t* word : {L"SELECT", L"INSERT", L"UPDATE", L"DELETE", L"CREATE", L"DROP", L"ALTER", L"TRUNCATE",
                              L"WITH"})
    if (upper == word)
      return true;
  return false;
}

bool TranslateStatement(const std::wstring& part, Dialect dialect, bool ddl, Statement* s, std::wstring* refusal) {
  return TranslateStatement(Tokenize(part), dialect, ddl, s, refusal);
}

bool TranslateStatement(std::vector<Token> tokens, Dialect dialect, bool ddl, Statement* s, std::wstring* refusal) {
  if (!tokens.empty() && tokens.back().open) {
    *refusal = L"the statement ends inside an unterminated literal, name or comment";
    return false;
  }
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind == Tok::Punct && tokens[i].text == L"#" &&
        (IsName(tokens[i + 1]) || tokens[i + 1].text == L"#")) {
      *refusal = L"the temporary table '#" +
                 (tokens[i + 1].text == L"#" && i + 2 < tokens.size() ? L"#" + tokens[i + 2].text
                                                                      : tokens[i + 1].text) +
                 L"' has no translation for this engine";
      return false;
    }
  }
  s->parameters = CountParameters(tokens);
  s->kind = TransactionKind(tokens);
  if (s->kind != StatementKind::Plain)
    return true;
  const std::size_t first = NextSignificant(tokens, 0);
  if (first < tokens.size() && !StartsAStatement(tokens[first])) {
    *refusal = L"no rule of this engine covers a statement beginning with '" + tokens[first].text + L"'";
    return false;
  }
  for (const Token& t : tokens)
    if (t.kind == Tok::Word && t.text[0] == L'@')
      s->usesVariables = true;
  StripSchemaAndFilegroup(tokens);
  if (ddl && !CleanTableScript(tokens, dialect)) {
    refusal->clear();
    return false;
  }
  if (!CatalogueRules(tokens, dialect, &s->catalogue, refusal))
    return false;
  s->kind = TableKind(tokens, &s->table);
  std::wstring index;
  if (dialect == Dialect::SQLite && UniqueConstraintAsIndex(tokens, &index))
    tokens = Tokenize(index);
  s->text = Rewrite(tokens, dialect, ddl);
  return true;
}

}  // namespace detail

using namespace detail;

namespace detail {

std::vector<std::vector<Token>> SplitTokens(std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  // Only white space between tokens is cut: an unterminated literal at the
  // end keeps its trailing blanks.
  std::vector<std::vector<Token>> parts;
  std::vector<Token> current;
  current.reserve(to < tokens.size() ? to - from : tokens.size() - std::min(from, tokens.size()));
  auto flush = [&]() {
    while (!current.empty() && current.back().kind == Tok::Space)
      current.pop_back();
    std::size_t first = 0;
    while (first < current.size() && current[first].kind == Tok::Space)
      ++first;
    if (first < current.size())
      parts.emplace_back(std::make_move_iterator(current.begin() + static_cast<std::ptrdiff_t>(first)),
                         std::make_move_iterator(current.end()));
    current.clear();
  };
  for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind != Tok::Space) {
      current.push_back(std::move(t));  // a line comment stops before its line feed
      continue;
    }
    std::size_t start = 0;
    for (std::size_t at = t.text.find(L'\n'); at != std::wstring::npos; at = t.text.find(L'\n', start)) {
      flush();
      start = at + 1;
    }
    if (start < t.text.size())
      current.push_back(Token{Tok::Space, t.text.substr(start)});
  }
  flush();
  return parts;
}

}  // namespace detail

std::vector<std::wstring> SplitBatch(const std::wstring& batch) {
  std::vector<std::wstring> parts;
  std::vector<Token> tokens = Tokenize(batch);
  for (const std::vector<Token>& part : SplitTokens(tokens, 0, std::wstring::npos))
    parts.push_back(Join(part));
  return parts;
}

std::vector<std::wstring> Literals(const std::wstring& text) {
  std::vector<std::wstring> out;
  for (const Token& t : Tokenize(text))
    if (t.kind == Tok::Literal)
      out.push_back(t.national ? t.text.substr(1) : t.text);
  return out;
}

}  // namespace db::dialect
