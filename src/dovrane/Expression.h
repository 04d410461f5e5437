// Table-driven tokenizer for expression texts (CExpression), the arithmetic
// operator set with its infix-to-postfix conversion (CArithExpression) and the
// operand values of a calculating expression (CCalcArithExpression).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>
#include <vector>

class DOVRANE_API CExpression {
public:
  // The value is also the number of the token table of that type.
  enum tokenType : int32_t {
    tt_OpeningBracket = 0,
    tt_ClosingBracket = 1,
    tt_Separator = 2,
    tt_Operator = 3,  // its index is its precedence level (smaller binds tighter)
    tt_Symbol = 4,    // an operand
  };

  // Index into err_str.
  enum error : int32_t {
    err_Ok = 0,
    err_ExpressionSyntax = 1,
    err_OpeningBraceMissing = 2,
    err_ClosingBraceMissing = 3,
    err_BraceMismatch = 4,
    err_OperatorExpected = 5,
    err_OperandExpected = 6,
    err_OperandUndefined = 7,
  };
  static const int ErrorCount = 8;
  static const char* const err_str[ErrorCount];

  static const int TableCount = 5;
  using TokenTable = std::vector<CString>;
  using TokIdxPair = std::pair<tokenType, int64_t>;
  using TokenList = std::vector<TokIdxPair>;

  virtual ~CExpression() = 0;
  virtual error Parse(const CString& text);
  virtual void Process(const CString& text);

  CString Infix() const;

protected:
  CExpression();
  CExpression(const CExpression& other) = default;
  CExpression(CExpression&& other);
  CExpression& operator=(const CExpression& other) = default;
  CExpression& operator=(CExpression&& other);

  virtual void clear();

  CString m_expression;
  TokenTable m_tokenTables[TableCount];
  TokenList m_tokenList;
  bool m_eatSeparators = true;

private:
  TokIdxPair readToken(int pos) const;
  int64_t addSymbol(const CString& operand);
  std::pair<int, int64_t> checkElement(const TokenTable& table, int pos) const;
  std::pair<int, int64_t> checkSeparator(int pos) const;
  int eatSeparators(int pos) const;
};

class DOVRANE_API CArithExpression : public CExpression {
public:
  CArithExpression();
  CArithExpression(const CArithExpression& other) = default;
  CArithExpression(CArithExpression&& other);
  CArithExpression& operator=(const CArithExpression& other) = default;
  CArithExpression& operator=(CArithExpression&& other);
  ~CArithExpression() override;

  void Process(const CString& text) override;
  const TokenList& Postfix() const;

protected:
  TokenTable::const_iterator TokIdxPair2Iterator(const TokIdxPair& token) const;

  TokenList m_postfix;

private:
  void infix2postfix();
};

class DOVRANE_API CCalcArithExpression : public CArithExpression {
public:
  CCalcArithExpression();
  CCalcArithExpression(const CCalcArithExpression& other) = default;
  CCalcArithExpression(CCalcArithExpression&& other);
  CCalcArithExpression& operator=(const CCalcArithExpression& other) = default;
  CCalcArithExpression& operator=(CCalcArithExpression&& other);
  ~CCalcArithExpression() override;

  void AddSymbol(const CString& name, float value);
  void Process(const CString& text) override;
  float Result(const CString& text);

private:
  friend class CCalcArithExpressionProbe;  // lets the unit tests reach getValue

  float getValue(uint32_t symbolIndex) const;
  TokenList::const_iterator evaluate(TokenList::const_iterator position) const;

  std::vector<float> m_symbolValues;
  float m_result = 0.0f;
};
