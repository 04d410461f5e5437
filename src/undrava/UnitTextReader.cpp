// Reading a unit from its text: dB and ten-power forms, the power after "^",
// SI prefixes and the lookup of the name in the list of unit texts.
#include "undrava/MeasuringUnit.h"

#include <cerrno>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include <dovrane/Expression.h>
#include <dovrane/Formatting.h>
#include <dovrane/LifetimeAction.h>
#include <fannulo/PrWin.h>

namespace {

// Operator indices of the arithmetic reader, in the order they bind.
enum UnitTextOperator : int { kPow = 0, kDiv = 1, kMul = 2, kAdd = 3, kSub = 4 };

// A decimal integer, the whole text; 0 for anything else.
int UnitTextInteger(const CString& text) {
  if (text.IsEmpty())
    return 0;
  wchar_t* end = nullptr;
  errno = 0;
  const long value = std::wcstol(text.GetString(), &end, 10);
  if (errno != 0 || end != text.GetString() + text.GetLength() || value < -32768 || value > 32767)
    return 0;
  return static_cast<int>(value);
}

// The unit expression: after the arithmetic reader has put the text into
// postfix order, a trailing "^ n" is split off as the unit's power and the
// rest is written back as infix text (Infix).
class CSIUnit : public CArithExpression {
public:
  CSIUnit() = default;
  ~CSIUnit() override = default;

  void Process(const CString& text) override {
    CArithExpression::Process(text);
    m_power = splitPower();
    m_expression = render();
  }

  int Power() const { return m_power; }

private:
  bool isOperator(const TokIdxPair& token, int op) const {
    return token.first == tt_Operator && token.second == op;
  }
  const CString& textOf(const TokIdxPair& token) const { return *TokIdxPair2Iterator(token); }

  // The power is the value of the tokens from the last operand before the
  // final "^" up to that "^". Only a number, or a negated number, is read;
  // anything else counts as 1, and the text stays whole.
  int splitPower() {
    const std::size_t n = m_postfix.size();
    if (n < 3 || !isOperator(m_postfix[n - 1], kPow))
      return 1;
    std::size_t start = 0;
    for (std::size_t k = n - 1; k-- > 0;) {
      if (m_postfix[k].first == tt_Symbol) {
        start = k;
        break;
      }
    }
    std::vector<int> values;
    for (std::size_t k = start; k + 1 < n; ++k) {
      const TokIdxPair& token = m_postfix[k];
      if (token.first == tt_Symbol)
        values.push_back(UnitTextInteger(textOf(token)));
      else if (isOperator(token, kSub) && values.size() == 1)
        values.back() = -values.back();
      else
        return 1;
    }
    if (values.size() != 1 || values.front() == 1)
      return 1;
    m_postfix.erase(m_postfix.begin() + static_cast<std::ptrdiff_t>(start), m_postfix.end());
    return values.front();
  }

  // Operands as they are, operators between them, brackets where the binding
  // needs them; no blanks.
  CString render() const {
    struct Part {
      CString text;
      int level;  // the operator that built it, -1 for an operand
    };
    std::vector<Part> parts;
    for (const TokIdxPair& token : m_postfix) {
      if (token.first == tt_Symbol) {
        parts.push_back({textOf(token), -1});
        continue;
      }
      if (token.first != tt_Operator)
        continue;
      if (parts.size() < 2)
        throw std::invalid_argument(err_str[err_ExpressionSyntax]);
      const int op = static_cast<int>(token.second);
      Part right = std::move(parts.back());
      parts.pop_back();
      Part left = std::move(parts.back());
      parts.pop_back();
      CString text = left.level > op ? L"(" + left.text + L")" : left.text;
      text += textOf(token);
      text += right.level >= op ? L"(" + right.text + L")" : right.text;
      parts.push_back({text, op});
    }
    CString text;
    for (const Part& part : parts)
      text += part.text;
    return text;
  }

  int m_power = 1;
};

struct UnitTextPrefix {
  wchar_t letter;
  int power;
};

constexpr UnitTextPrefix kUnitTextPrefixes[] = {
    {L'G', 9}, {L'M', 6}, {L'T', 12}, {L'f', -15}, {L'k', 3}, {L'm', -3},
    {L'n', -9}, {L'p', -12}, {L'u', -6}, {L'\u00B5', -6},
};

// The whole text matches "dB\((.+)\)" (ECMAScript): "dB(", at least one
// character that is no line end, ")". Matched by hand: the library's regular
// expressions recurse once per character and overflow the stack on long texts.
bool UnitTextDbForm(const CString& text, CString& inner) {
  const int length = text.GetLength();
  if (length < 5 || text.Left(3) != L"dB(" || text[length - 1] != L')')
    return false;
  const CString between = text.Mid(3, length - 4);
  if (between.FindOneOf(L"\n\r\u2028\u2029") >= 0)
    return false;
  inner = between;
  return true;
}

}  // namespace

bool CMeasuringUnitInterface::set(const wchar_t* text) {
  clear();
  if (!text || !*text)
    return false;
  SMeasuringUnitPOD& u = *m_podptr;
  CString s(text);
  CMeasuringUnit::CUnitStrings& list = CMeasuringUnit::UnitStrings();

  if (s.GetLength() == 1) {
    u.unit = static_cast<std::uint32_t>(list.Lookup(s));
    return true;
  }
  if (s == L"km/h") {
    u.unit = cuKilometrePerHour;
    return true;
  }
  if (s == L"mph") {
    u.unit = cuMilesPerHour;
    return true;
  }

  CString inner;
  if (UnitTextDbForm(s, inner)) {
    set_db(true);
    s = inner;
  }
  if (s.Left(4) == L"10^ ") {
    set_log(true);
    s = s.Mid(4);
  }
  s.Replace(L"\u00B2", L"^2");
  s.Replace(L"\u00B3", L"^3");

  CString base = s;
  int power = 1;
  try {
    CSIUnit expression;
    expression.Process(s);
    base = expression.Infix();
    power = expression.Power();
  } catch (const std::invalid_argument& error) {
    PrWin::Output(PrWin::Detail, PrWin::Warning, L"CMeasuringUnit::set(): Invalid argument: %s caused: %s\n", text,
                  Formatting::ansi2unicode(error.what(), 1252));
    base = s;
    power = 1;
  }
  if (base.IsEmpty()) {
    clear();
    return false;
  }
  u.power = static_cast<std::int16_t>(power);

  // A name of the list read whole ("pu", registered names such as "kg") is
  // never taken apart into a prefix and a rest.
  CString name = base;
  name.Replace(L"^2", L"\u00B2");
  name.Replace(L"^3", L"\u00B3");
  const int whole = list.Find(name);
  if (whole >= 0) {
    u.unit = static_cast<std::uint32_t>(whole);
    return true;
  }

  if (base.GetLength() > 1 && std::wcschr(L"+-*/^()", base[1]) == nullptr) {
    for (const UnitTextPrefix& prefix : kUnitTextPrefixes) {
      if (base[0] != prefix.letter)
        continue;
      u.exponent = static_cast<std::int16_t>(prefix.power * power);
      name = base.Mid(1);
      name.Replace(L"^2", L"\u00B2");
      name.Replace(L"^3", L"\u00B3");
      break;
    }
  }
  u.unit = static_cast<std::uint32_t>(list.Lookup(name));
  return true;
}
