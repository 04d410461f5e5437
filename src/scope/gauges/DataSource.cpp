/*
 * Turns a line such as "-2 7" into a pair of signed id and unsigned position, and back, refusing
 * numbers that do not fit their types.
 */
#include "scope/gauges/DataSource.h"

#include <climits>
#include <cstdint>
#include <cwctype>

namespace {

const wchar_t* IdLeerraum(const wchar_t* p) {
  while (*p == L' ' || *p == L'\t')
    ++p;
  return p;
}

// Decimal digits into value; null when there are none or they overflow.
const wchar_t* IdZiffern(const wchar_t* p, std::uint64_t grenze, std::uint64_t& wert) {
  if (*p < L'0' || *p > L'9')
    return nullptr;
  wert = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    const unsigned ziffer = static_cast<unsigned>(*p - L'0');
    // Tested before multiplying, so that wert cannot wrap: with the limit 2147483647 and wert
    // 214748364 a 7 still fits, an 8 does not.
    if (wert > (grenze - ziffer) / 10)
      return nullptr;
    wert = wert * 10 + ziffer;
  }
  return p;
}

}  // namespace

namespace DataSource {

bool IdPositionLesen(const wchar_t* text, std::pair<int, std::size_t>& element) {
  if (!text)
    return false;
  const wchar_t* p = IdLeerraum(text);
  const bool negativ = *p == L'-';
  if (*p == L'-' || *p == L'+')
    ++p;
  std::uint64_t id = 0;
  p = IdZiffern(p, negativ ? std::uint64_t{INT_MAX} + 1 : std::uint64_t{INT_MAX}, id);
  // The two numbers are separated by a blank.
  if (!p || (*p != L' ' && *p != L'\t'))
    return false;
  std::uint64_t position = 0;
  p = IdZiffern(IdLeerraum(p), SIZE_MAX, position);
  // Text after a further blank is ignored: "3 1 x" is read, "3 1x" is not.
  if (!p || (*p != 0 && *p != L' ' && *p != L'\t'))
    return false;
  // Negated in 64 bits, because 2147483648, the size of the lowest int, does not fit an int
  // without its sign.
  element.first = negativ ? static_cast<int>(-static_cast<std::int64_t>(id)) : static_cast<int>(id);
  element.second = static_cast<std::size_t>(position);
  return true;
}

CString IdPositionText(const std::pair<int, std::size_t>& element) {
  CString text;
  text.Format(L"%d %Iu", element.first, element.second);
  return text;
}

}  // namespace DataSource
