#include "dovrane/Expression.h"

#include <charconv>
#include <cmath>
#include <stack>
#include <stdexcept>
#include <string>

const char* const CExpression::err_str[CExpression::ErrorCount] = {
    "Ok",
    "Expression Syntax",
    "Opening brace missing",
    "Closing brace missing",
    "Brace mismatch",
    "Operator expected",
    "Operand expected",
    "Operand undefined",
};

// ---------------------------------------------------------------------------
// CExpression

CExpression::CExpression() = default;

// The abstract base still needs a body for its destructor: the derived
// destructors call it.
CExpression::~CExpression() = default;

// Moving the tokenizer part copies it; only the lists of the derived classes
// are taken over.
CExpression::CExpression(CExpression&& other) : CExpression(static_cast<const CExpression&>(other)) {}

CExpression& CExpression::operator=(CExpression&& other) {
  return *this = static_cast<const CExpression&>(other);
}

CString CExpression::Infix() const {
  return m_expression;
}

void CExpression::clear() {
  m_expression.Empty();
  for (TokenTable& table : m_tokenTables)
    table.clear();
  m_tokenList.clear();
}

// Tries the entries of one table in their order at pos. The scan of a table
// ends at the first entry longer than the rest of the text. Empty entries
// never match: they would not move the position on.
std::pair<int, int64_t> CExpression::checkElement(const TokenTable& table, int pos) const {
  const int rest = m_expression.GetLength() - pos;
  const wchar_t* text = static_cast<const wchar_t*>(m_expression) + pos;
  for (size_t i = 0; i < table.size(); ++i) {
    const int length = table[i].GetLength();
    if (length > rest)
      break;
    if (length == 0)
      continue;
    if (wmemcmp(text, static_cast<const wchar_t*>(table[i]), length) == 0)
      return {pos + length, static_cast<int64_t>(i)};
  }
  return {pos, -1};
}

std::pair<int, int64_t> CExpression::checkSeparator(int pos) const {
  return checkElement(m_tokenTables[tt_Separator], pos);
}

int CExpression::eatSeparators(int pos) const {
  for (;;) {
    const auto [next, index] = checkSeparator(pos);
    if (index < 0)
      return pos;
    pos = next;
  }
}

// Opening brackets, closing brackets, separators and operators are tried in
// this order; operands (symbols) are what is left between them.
CExpression::TokIdxPair CExpression::readToken(int pos) const {
  for (int type = tt_OpeningBracket; type <= tt_Operator; ++type) {
    const auto [next, index] = checkElement(m_tokenTables[type], pos);
    if (index >= 0)
      return {static_cast<tokenType>(type), index};
  }
  return {tt_OpeningBracket, -1};
}

int64_t CExpression::addSymbol(const CString& operand) {
  TokenTable& symbols = m_tokenTables[tt_Symbol];
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (symbols[i] == operand)
      return static_cast<int64_t>(i);
  }
  symbols.push_back(operand);
  return static_cast<int64_t>(symbols.size() - 1);
}

// Splits the text into tokens and checks the brackets. Operands keep every
// character that starts no token, blanks included. The order of operators and
// operands is not checked here.
CExpression::error CExpression::Parse(const CString& text) {
  m_expression = text;
  m_tokenList.clear();
  std::stack<int64_t> open;
  int pendingStart = -1;
  int pos = 0;
  const int length = m_expression.GetLength();

  auto finishOperand = [&] {
    if (pendingStart < 0)
      return;
    const int64_t index = addSymbol(m_expression.Mid(pendingStart, pos - pendingStart));
    m_tokenList.emplace_back(tt_Symbol, index);
    pendingStart = -1;
  };
  auto tokenLength = [&](const TokIdxPair& token) {
    return m_tokenTables[token.first][static_cast<size_t>(token.second)].GetLength();
  };

  while (pos < length) {
    TokIdxPair token = readToken(pos);
    if (token.second < 0) {
      if (pendingStart < 0)
        pendingStart = pos;
      ++pos;
      continue;
    }
    if (token.first == tt_OpeningBracket) {
      // A bracket text that both opens and closes (as "|" might) closes when
      // its kind is the innermost open one.
      const TokenTable& closing = m_tokenTables[tt_ClosingBracket];
      const size_t index = static_cast<size_t>(token.second);
      if (!open.empty() && index < closing.size() && closing[index] == m_tokenTables[tt_OpeningBracket][index] &&
          open.top() == token.second) {
        token.first = tt_ClosingBracket;
      } else {
        if (pendingStart >= 0)
          return err_ExpressionSyntax;
        open.push(token.second);
        m_tokenList.push_back(token);
        pos += tokenLength(token);
        continue;
      }
    }
    switch (token.first) {
      case tt_ClosingBracket:
        finishOperand();
        if (open.empty())
          return err_OpeningBraceMissing;
        if (open.top() != token.second)
          return err_BraceMismatch;
        open.pop();
        m_tokenList.push_back(token);
        pos += tokenLength(token);
        break;
      case tt_Separator:
        finishOperand();
        if (m_eatSeparators) {
          pos = eatSeparators(pos + tokenLength(token));
        } else {
          m_tokenList.push_back(token);
          pos += tokenLength(token);
        }
        break;
      case tt_Operator:
        finishOperand();
        m_tokenList.push_back(token);
        pos += tokenLength(token);
        break;
      default:
        break;
    }
  }
  if (!open.empty())
    return err_ClosingBraceMissing;
  finishOperand();
  return err_Ok;
}

void CExpression::Process(const CString& text) {
  const error result = Parse(text);
  if (result != err_Ok)
    throw std::invalid_argument(err_str[result]);
}

// ---------------------------------------------------------------------------
// CArithExpression

CArithExpression::CArithExpression() {
  m_tokenTables[tt_OpeningBracket] = {CString(L"(")};
  m_tokenTables[tt_ClosingBracket] = {CString(L")")};
  // Position is precedence: "^" binds tightest, "-" loosest.
  m_tokenTables[tt_Operator] = {CString(L"^"), CString(L"/"), CString(L"*"), CString(L"+"), CString(L"-")};
}

CArithExpression::~CArithExpression() = default;

CArithExpression::CArithExpression(CArithExpression&& other)
    : CExpression(static_cast<const CExpression&>(other)), m_postfix(std::move(other.m_postfix)) {
  other.m_postfix.clear();
}

CArithExpression& CArithExpression::operator=(CArithExpression&& other) {
  if (this != &other) {
    CExpression::operator=(static_cast<const CExpression&>(other));
    m_postfix = std::move(other.m_postfix);
    other.m_postfix.clear();
  }
  return *this;
}

// The postfix list is replaced only when the text parsed.
void CArithExpression::Process(const CString& text) {
  const error result = Parse(text);
  if (result != err_Ok)
    throw std::invalid_argument(err_str[result]);
  infix2postfix();
}

const CExpression::TokenList& CArithExpression::Postfix() const {
  return m_postfix;
}

CExpression::TokenTable::const_iterator CArithExpression::TokIdxPair2Iterator(const TokIdxPair& token) const {
  const TokenTable& table = m_tokenTables[token.first];
  if (token.second < 0 || static_cast<size_t>(token.second) >= table.size())
    return table.end();
  return table.begin() + token.second;
}

// Shunting-yard: an operator leaves on the stack every operator that binds
// at least as tightly (a smaller or equal index), so equal levels associate
// to the left.
void CArithExpression::infix2postfix() {
  m_postfix.clear();
  std::vector<TokIdxPair> stack;
  for (const TokIdxPair& token : m_tokenList) {
    switch (token.first) {
      case tt_OpeningBracket:
        stack.push_back(token);
        break;
      case tt_ClosingBracket:
        while (!stack.empty() && stack.back().first != tt_OpeningBracket) {
          m_postfix.push_back(stack.back());
          stack.pop_back();
        }
        if (!stack.empty())
          stack.pop_back();
        break;
      case tt_Operator:
        while (!stack.empty() && stack.back().first != tt_OpeningBracket && stack.back().second <= token.second) {
          m_postfix.push_back(stack.back());
          stack.pop_back();
        }
        stack.push_back(token);
        break;
      case tt_Symbol:
        m_postfix.push_back(token);
        break;
      default:
        break;
    }
  }
  while (!stack.empty()) {
    m_postfix.push_back(stack.back());
    stack.pop_back();
  }
}

// ---------------------------------------------------------------------------
// CCalcArithExpression

CCalcArithExpression::CCalcArithExpression() {
  m_tokenTables[tt_Operator].push_back(CString(L"sin"));
}

CCalcArithExpression::~CCalcArithExpression() = default;

CCalcArithExpression::CCalcArithExpression(CCalcArithExpression&& other)
    : CArithExpression(std::move(other)), m_symbolValues(std::move(other.m_symbolValues)), m_result(other.m_result) {
  other.m_symbolValues.clear();
}

CCalcArithExpression& CCalcArithExpression::operator=(CCalcArithExpression&& other) {
  if (this != &other) {
    CArithExpression::operator=(std::move(other));
    m_symbolValues = std::move(other.m_symbolValues);
    other.m_symbolValues.clear();
    m_result = other.m_result;
  }
  return *this;
}

// Names and values are appended in step, so a name's symbol index is the
// index of its value as long as symbols are added before the first parse.
void CCalcArithExpression::AddSymbol(const CString& name, float value) {
  m_tokenTables[tt_Symbol].push_back(name);
  m_symbolValues.push_back(value);
}

void CCalcArithExpression::Process(const CString& text) {
  CArithExpression::Process(text);
}

float CCalcArithExpression::Result(const CString& text) {
  Process(text);
  evaluate(m_postfix.begin());
  return m_result;
}

// A symbol text that begins with a digit is a number: its leading decimal
// part (digits, fraction, exponent) is read, the rest ignored. Other symbols
// take the value given with AddSymbol.
float CCalcArithExpression::getValue(uint32_t symbolIndex) const {
  const TokenTable& symbols = m_tokenTables[tt_Symbol];
  if (symbolIndex < symbols.size()) {
    const CString& text = symbols[symbolIndex];
    if (text.GetLength() > 0 && text[0] >= L'0' && text[0] <= L'9') {
      std::string digits;
      for (int i = 0; i < text.GetLength() && text[i] < 0x80; ++i)
        digits += static_cast<char>(text[i]);
      double value = 0.0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, as strtod.
        const std::string number(digits.c_str(), end);
        value = number.find("e-") != std::string::npos || number.find("E-") != std::string::npos ? 0.0 : HUGE_VAL;
      }
      return static_cast<float>(value);
    }
  }
  if (symbolIndex < m_symbolValues.size())
    return m_symbolValues[symbolIndex];
  throw std::invalid_argument(err_str[err_OperandUndefined]);
}

// Evaluation of the postfix list is not part of this class yet; the result
// stays what it was.
CExpression::TokenList::const_iterator CCalcArithExpression::evaluate(TokenList::const_iterator) const {
  return m_postfix.end();
}
