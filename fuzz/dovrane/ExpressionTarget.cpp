// Arithmetic expression texts: tokenized, checked, turned into postfix and
// their operands read as numbers. Refused texts throw std::invalid_argument
// with the error's text; every postfix token names an entry of its table.
#include <framework/FrameworkCore.h>

#include <stdexcept>

#include "dovrane/Expression.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

// The class the library names as a friend: reaches the operand values.
class CCalcArithExpressionProbe : public CCalcArithExpression {
public:
  void CheckPostfix() const {
    for (const TokIdxPair& token : m_postfix)
      Fuzz::Check(TokIdxPair2Iterator(token) != m_tokenTables[token.first].end(),
                  "a postfix token names no table entry");
  }
  void ReadOperands() const {
    for (std::size_t i = 0; i < m_tokenTables[tt_Symbol].size(); ++i) {
      try {
        getValue(static_cast<std::uint32_t>(i));
      } catch (const std::invalid_argument&) {
      }
    }
  }
};

namespace FuzzExpression {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const CString text = FuzzSupport::Latin1Text(data, size);
  CCalcArithExpressionProbe expression;
  expression.AddSymbol(L"x", 2.0f);
  try {
    expression.Result(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  expression.CheckPostfix();
  expression.ReadOperands();
  return 0;
}

const Fuzz::CRegistration registration("expression", FuzzOne, {"(", ")", "sin", "^", "e-", "e+", "1.5e308", "x"});

}  // namespace FuzzExpression
