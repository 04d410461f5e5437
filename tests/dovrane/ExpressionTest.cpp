// Tokenizer, bracket checks and postfix conversion of the expression classes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dovrane/Expression.h"

// Reaches the private operand lookup of the calculating expression.
class CCalcArithExpressionProbe {
public:
  static float getValue(const CCalcArithExpression& expression, uint32_t index) {
    return expression.getValue(index);
  }
};

namespace {

// Renders token and postfix lists as blank-separated texts, brackets and
// operators as themselves, operands in brackets ("[a ]") so that blanks show.
template <class Base>
class Readable : public Base {
public:
  using Base::Base;

  std::wstring Render(const CExpression::TokenList& list) const {
    std::wstring text;
    for (const auto& token : list) {
      if (!text.empty())
        text += L' ';
      const CString& entry = this->m_tokenTables[token.first][static_cast<size_t>(token.second)];
      if (token.first == CExpression::tt_Symbol)
        text += L"[" + std::wstring(entry) + L"]";
      else if (token.first == CExpression::tt_Separator)
        text += L"<sep>";
      else
        text += entry;
    }
    return text;
  }
  std::wstring Tokens() const { return Render(this->m_tokenList); }
  std::wstring PostfixText() const { return Render(this->Postfix()); }
  size_t SymbolCount() const { return this->m_tokenTables[CExpression::tt_Symbol].size(); }

  void AddEntry(CExpression::tokenType type, const wchar_t* text) { this->m_tokenTables[type].push_back(text); }
  void SetEatSeparators(bool on) { this->m_eatSeparators = on; }
  void Clear() { this->clear(); }
  std::wstring TextOf(const CExpression::TokIdxPair& token) const {
    auto it = this->TokIdxPair2Iterator(token);
    return std::wstring(*it);
  }
};

using Arith = Readable<CArithExpression>;
using Calc = Readable<CCalcArithExpression>;

std::string thrownText(CExpression& expression, const wchar_t* text) {
  try {
    expression.Process(text);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

}  // namespace

TEST(ExpressionTest, ErrorTextsAreTheSystemsOwn) {
  const char* expected[] = {"Ok",           "Expression Syntax", "Opening brace missing", "Closing brace missing",
                            "Brace mismatch", "Operator expected", "Operand expected",      "Operand undefined"};
  for (int i = 0; i < CExpression::ErrorCount; ++i)
    EXPECT_STREQ(CExpression::err_str[i], expected[i]) << i;
}

TEST(ExpressionTest, ParseResultsAndTokens) {
  struct Case {
    const wchar_t* text;
    CExpression::error result;
    const wchar_t* tokens;
  } cases[] = {
      {L"", CExpression::err_Ok, L""},
      {L"a+b", CExpression::err_Ok, L"[a] + [b]"},
      {L"a + b", CExpression::err_Ok, L"[a ] + [ b]"},  // blanks belong to the operands
      {L"(a+b", CExpression::err_ClosingBraceMissing, L"( [a] +"},
      {L"a+b)", CExpression::err_OpeningBraceMissing, L"[a] + [b]"},
      {L"2(3)", CExpression::err_ExpressionSyntax, L""},
      {L"a (b)", CExpression::err_ExpressionSyntax, L""},
      {L"(a))", CExpression::err_OpeningBraceMissing, L"( [a] )"},
      {L"((a)", CExpression::err_ClosingBraceMissing, L"( ( [a] )"},
      {L"(", CExpression::err_ClosingBraceMissing, L"("},
      {L")", CExpression::err_OpeningBraceMissing, L""},
      {L"()", CExpression::err_Ok, L"( )"},
      {L"+", CExpression::err_Ok, L"+"},                  // operator order is not checked
      {L"a+*b", CExpression::err_Ok, L"[a] + * [b]"},
      {L"sin x", CExpression::err_Ok, L"[sin x]"},        // no "sin" in the arithmetic set
      {L"(a*(b-c))^2", CExpression::err_Ok, L"( [a] * ( [b] - [c] ) ) ^ [2]"},
  };
  for (const Case& c : cases) {
    Arith expression;
    EXPECT_EQ(expression.Parse(c.text), c.result) << c.text;
    EXPECT_EQ(expression.Tokens(), c.tokens) << c.text;
    EXPECT_EQ(expression.Infix(), CString(c.text)) << c.text;
  }
}

TEST(ExpressionTest, OperandsAreInternedAcrossParses) {
  Arith expression;
  ASSERT_EQ(expression.Parse(L"x*x"), CExpression::err_Ok);
  ASSERT_EQ(expression.Parse(L"x*x"), CExpression::err_Ok);
  EXPECT_EQ(expression.SymbolCount(), 1u);
  EXPECT_EQ(expression.Tokens(), L"[x] * [x]");
  ASSERT_EQ(expression.Parse(L"X+y"), CExpression::err_Ok);  // case-sensitive
  EXPECT_EQ(expression.SymbolCount(), 3u);
}

TEST(ExpressionTest, PostfixOrderFollowsTablePosition) {
  struct Case {
    const wchar_t* text;
    const wchar_t* postfix;
  } cases[] = {
      {L"a-b+c", L"[a] [b] [c] + -"},  // "+" binds tighter than "-"
      {L"a*b/c", L"[a] [b] [c] / *"},  // "/" binds tighter than "*"
      {L"a^b^c", L"[a] [b] ^ [c] ^"},  // left-associative
      {L"(a-b)+c", L"[a] [b] - [c] +"},
      {L"a*(b+c)", L"[a] [b] [c] + *"},
      {L"2^-1", L"[2] ^ [1] -"},       // no unary minus
      {L"a+", L"[a] +"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    Arith expression;
    expression.Process(c.text);
    EXPECT_EQ(expression.PostfixText(), c.postfix) << c.text;
  }
}

TEST(ExpressionTest, SinBindsLoosestInTheCalculatingSet) {
  Calc expression;
  expression.Process(L"sin x+1");
  EXPECT_EQ(expression.PostfixText(), L"[ x] [1] + sin");
  EXPECT_EQ(expression.TextOf(expression.Postfix().back()), L"sin");
}

TEST(ExpressionTest, ProcessThrowsTheErrorTextAndKeepsThePostfix) {
  Arith expression;
  expression.Process(L"a+b");
  EXPECT_EQ(thrownText(expression, L"(a"), "Closing brace missing");
  EXPECT_EQ(expression.PostfixText(), L"[a] [b] +");
  EXPECT_EQ(expression.Infix(), CString(L"(a"));
  EXPECT_EQ(thrownText(expression, L"a)"), "Opening brace missing");
  EXPECT_EQ(thrownText(expression, L"2(3)"), "Expression Syntax");
  EXPECT_EQ(expression.PostfixText(), L"[a] [b] +");
}

TEST(ExpressionTest, BracketKindsMustMatch) {
  Arith expression;
  expression.AddEntry(CExpression::tt_OpeningBracket, L"[");
  expression.AddEntry(CExpression::tt_ClosingBracket, L"]");
  EXPECT_EQ(expression.Parse(L"[a+(b])"), CExpression::err_BraceMismatch);
  EXPECT_EQ(thrownText(expression, L"(a]"), "Brace mismatch");
  EXPECT_EQ(expression.Parse(L"[a+(b)]"), CExpression::err_Ok);
}

TEST(ExpressionTest, ABracketThatOpensAndCloses) {
  Arith expression;
  expression.Clear();
  expression.AddEntry(CExpression::tt_OpeningBracket, L"|");
  expression.AddEntry(CExpression::tt_ClosingBracket, L"|");
  expression.AddEntry(CExpression::tt_Operator, L"+");
  EXPECT_EQ(expression.Parse(L"|a|+|b|"), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"| [a] | + | [b] |");
  EXPECT_EQ(expression.Parse(L"|a"), CExpression::err_ClosingBraceMissing);
}

TEST(ExpressionTest, SeparatorsAreEatenOrRecorded) {
  Arith expression;
  expression.AddEntry(CExpression::tt_Separator, L" ");
  EXPECT_EQ(expression.Parse(L"a   +  b "), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"[a] + [b]");
  expression.SetEatSeparators(false);
  EXPECT_EQ(expression.Parse(L"a  +b"), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"[a] <sep> <sep> + [b]");
  expression.Process(L"a  +b");
  EXPECT_EQ(expression.PostfixText(), L"[a] [b] +");  // separators take no part
}

TEST(ExpressionTest, ALongerEntryEndsTheScanOfItsTable) {
  Arith expression;
  expression.Clear();
  expression.AddEntry(CExpression::tt_Operator, L"==");
  expression.AddEntry(CExpression::tt_Operator, L"=");
  EXPECT_EQ(expression.Parse(L"a=b"), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"[a] = [b]");
  // At the last character "==" is longer than the rest: "=" is not tried.
  EXPECT_EQ(expression.Parse(L"a="), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"[a=]");
}

TEST(ExpressionTest, ClearRemovesTheTables) {
  Arith expression;
  expression.Parse(L"a+b");
  expression.Clear();
  EXPECT_EQ(expression.Infix(), CString());
  EXPECT_EQ(expression.Parse(L"(a+b"), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"[(a+b]");
}

TEST(ExpressionTest, EmptyTableEntriesNeverMatch) {
  Arith expression;
  expression.AddEntry(CExpression::tt_Operator, L"");
  expression.AddEntry(CExpression::tt_Separator, L"");
  EXPECT_EQ(expression.Parse(L"a+b"), CExpression::err_Ok);
  EXPECT_EQ(expression.Tokens(), L"[a] + [b]");
}

TEST(ExpressionTest, VeryLongTexts) {
  const int n = 200000;
  Arith expression;
  EXPECT_EQ(expression.Parse(CString(L'(', n)), CExpression::err_ClosingBraceMissing);
  EXPECT_EQ(expression.Parse(CString(L')', n)), CExpression::err_OpeningBraceMissing);
  EXPECT_EQ(expression.Parse(CString(L'+', n)), CExpression::err_Ok);

  const CString nested = CString(L'(', n) + L"a" + CString(L')', n);
  expression.Process(nested);
  EXPECT_EQ(expression.PostfixText(), L"[a]");

  CString sum(L"a");
  for (int i = 0; i < 20000; ++i)
    sum += L"+a";
  expression.Process(sum);
  EXPECT_EQ(expression.Postfix().size(), 40001u);
  EXPECT_EQ(expression.SymbolCount(), 1u);
}

TEST(ExpressionTest, CopyKeepsAndMoveTakesTheLists) {
  Calc source;
  source.AddSymbol(L"x", 2.0f);
  source.Process(L"x*3");
  Calc copy(source);
  EXPECT_EQ(copy.PostfixText(), L"[x] [3] *");
  EXPECT_EQ(CCalcArithExpressionProbe::getValue(copy, 0), 2.0f);

  Calc moved(std::move(source));
  EXPECT_EQ(moved.PostfixText(), L"[x] [3] *");
  EXPECT_EQ(CCalcArithExpressionProbe::getValue(moved, 0), 2.0f);
  EXPECT_TRUE(source.Postfix().empty());
  EXPECT_EQ(source.Infix(), CString(L"x*3"));  // the tokenizer part is copied
  // The names stay with the source, their values went with the move.
  EXPECT_THROW(CCalcArithExpressionProbe::getValue(source, 0), std::invalid_argument);

  Calc assigned;
  assigned = copy;
  EXPECT_EQ(assigned.PostfixText(), L"[x] [3] *");
  EXPECT_EQ(CCalcArithExpressionProbe::getValue(assigned, 0), 2.0f);
}

TEST(ExpressionTest, OperandValues) {
  Calc expression;
  expression.AddSymbol(L"x", 3.0f);
  expression.Process(L"x*2.5+1e3abc+y");
  EXPECT_EQ(CCalcArithExpressionProbe::getValue(expression, 0), 3.0f);     // x
  EXPECT_EQ(CCalcArithExpressionProbe::getValue(expression, 1), 2.5f);     // "2.5", never added
  EXPECT_EQ(CCalcArithExpressionProbe::getValue(expression, 2), 1000.0f);  // the rest of "1e3abc" is ignored
  try {
    CCalcArithExpressionProbe::getValue(expression, 3);  // y was never added
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Operand undefined");
  }
  EXPECT_THROW(CCalcArithExpressionProbe::getValue(expression, 99), std::invalid_argument);
}

TEST(ExpressionTest, ResultParsesButComputesNothing) {
  Calc expression;
  expression.AddSymbol(L"x", 3.0f);
  EXPECT_EQ(expression.Result(L"x+1"), 0.0f);
  EXPECT_EQ(expression.PostfixText(), L"[x] [1] +");
  EXPECT_THROW(expression.Result(L"(x"), std::invalid_argument);
}
