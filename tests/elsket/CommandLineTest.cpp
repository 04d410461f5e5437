// Command lines split into tokens by the quoting rules of the program's
// start arguments.
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include <string>
#include <vector>

#include "elsket/CommandLine.h"

namespace {

struct Case {
  const wchar_t* line;
  std::vector<std::wstring> tokens;
};

std::vector<std::wstring> Tokens(const CCommandLine& line) {
  std::vector<std::wstring> tokens;
  for (INT_PTR i = 0; i < line.GetSize(); ++i)
    tokens.emplace_back(line[i].GetString());
  return tokens;
}

TEST(CommandLine, Tokens) {
  const Case cases[] = {
      {L"a \"b c\" d", {L"a", L"b c", L"d"}},
      {L"\"x y", {}},                      // an unclosed quote drops its part
      {L"a \"x y", {L"a"}},
      {L"\"a\"b", {L"a", L"b"}},           // a closing quote ends the token at once
      {L"", {}},
      {L"   \t\r\n ", {}},
      {L"\"\"", {L""}},                    // two quotes in a row: an empty token
      {L"a \"\" b", {L"a", L"", L"b"}},
      {L"ab\"cd\" e", {L"ab\"cd\"", L"e"}},  // a quote inside a token is a character
      {L"  lead\ttab\nnew  ", {L"lead", L"tab", L"new"}},
      {L"lumetra.exe \"C:\\Projekte\\Linie 7\\Getriebe.bse\" /ro",
       {L"lumetra.exe", L"C:\\Projekte\\Linie 7\\Getriebe.bse", L"/ro"}},
      {L"\"a\"\"b\"", {L"a", L"b"}},
      {L"x\"", {L"x\""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.tokens, Tokens(CCommandLine(c.line))) << "line: " << testing::PrintToString(c.line);
  EXPECT_EQ(0, CCommandLine(nullptr).GetSize());
}

}  // namespace
