#include "pellarin/tables/TableFields.h"

namespace TableType {

// std::to_chars gives printf's "%.6g" whatever the locale, with '.' and
// two-digit exponents; msvcrt's printf would follow the locale and write
// three exponent digits.
void AppendNumber(std::wstring& text, double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr;
  text.append(digits, end);
}

}  // namespace TableType
