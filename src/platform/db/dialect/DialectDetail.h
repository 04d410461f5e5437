// The dialect table's tokens and statement rules, shared by its files: the
// rules of single statements (Dialect.cpp) and the T-SQL control forms that
// the connection carries out itself (ControlForms.cpp).
#pragma once

#include "db/dialect/Dialect.h"

namespace db::dialect::detail {

enum class Tok { Space, Word, Number, Literal, Bracket, Quoted, Comment, Punct };

struct Token {
  Tok kind;
  std::wstring text;
  bool national = false;  // a literal written N'...'
  bool open = false;      // a literal, name or block comment that the text ends inside
};

std::vector<Token> Tokenize(const std::wstring& s);
std::wstring Upper(const std::wstring& text);
bool Significant(const Token& t);
bool IsWord(const Token& t, const wchar_t* upper);
bool IsName(const Token& t);
std::wstring Unbracket(const std::wstring& text);
std::size_t NextSignificant(const std::vector<Token>& tokens, std::size_t i);
std::vector<std::size_t> SignificantIndexes(const std::vector<Token>& tokens);
std::wstring Join(const std::vector<Token>& tokens, std::size_t from = 0, std::size_t to = std::wstring::npos);
bool IsPunct(const Token& t, const wchar_t* text);
// The ")" that closes the "(" at open, or tokens.size().
std::size_t Closing(const std::vector<Token>& tokens, std::size_t open);

// One statement of a batch in the dialect. ddl: a statement of a table
// block, whose index options and foreign-key checks the engine lacks (such a
// statement may vanish: false with an empty refusal). False with the refusal
// when no rule covers it.
bool TranslateStatement(const std::wstring& text, Dialect dialect, bool ddl, Statement* statement,
                        std::wstring* refusal);
bool TranslateStatement(std::vector<Token> tokens, Dialect dialect, bool ddl, Statement* statement,
                        std::wstring* refusal);

// The statements of tokens [from, to): cut at line feeds outside quotes and
// comments, blanks at both ends dropped, empty parts left out. The tokens
// move into the parts.
std::vector<std::vector<Token>> SplitTokens(std::vector<Token>& tokens, std::size_t from, std::size_t to);

}  // namespace db::dialect::detail
