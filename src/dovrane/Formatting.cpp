#include "dovrane/Formatting.h"

#include "dovrane/dovrane.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <iomanip>
#include <locale>
#include <sstream>
#include <vector>

namespace {

struct Notation {
  bool scientific;
  int precision;
  int integerDigits;  // n: digits before the point, 0 or less below 1
};

// The notation for `digits` significant digits: scientific when the number
// has more integer digits than `width` allows, or would need `width` or more
// decimals; fixed otherwise. All comparisons on signed integers.
Notation Choose(double x, unsigned digits, unsigned width) {
  const int e = std::max(1, static_cast<int>(std::min(digits, 1000u)));
  const int m = std::max(static_cast<int>(std::min(width, 1000u)), e);
  const int n = x == 0 ? 2 : static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
  if (n > m || e - n >= m)
    return {true, e - 1, n};
  return {false, std::max(e - n, 0), n};
}

}  // namespace

namespace Formatting {

_locale_t CNumericLocale() {
  // Made once and kept for the life of the process: callers on any thread
  // may still be formatting while libraries unload.
  static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
  return locale;
}

CString format(double value, unsigned digits, unsigned width) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  if (!std::isfinite(value)) {
    out << std::fixed << std::setprecision(0) << value;
  } else {
    Notation notation = Choose(value, digits, width);
    out << (notation.scientific ? std::scientific : std::fixed)
        << std::setprecision(notation.precision) << value;
  }
  return CString(out.str().c_str());
}

std::wstring format_string(double value, unsigned digits, unsigned width) {
  if (!std::isfinite(value))
    return L"%10.0f";
  Notation notation = Choose(value, digits, width);
  if (notation.scientific)
    return L"%9." + std::to_wstring(notation.precision) + L"e";
  // The smallest multiple of 3 above the digits and the point.
  const int p = notation.precision;
  const int field = (std::abs(notation.integerDigits) + p + (p > 0 ? 1 : 0) + 3) / 3 * 3;
  return L"%" + std::to_wstring(field) + L"." + std::to_wstring(p) + L"f";
}

// A value that is not a number is passed over, unless it comes first.
double abs_max(std::initializer_list<double> values) {
  if (values.size() == 0)
    return 0.0;
  auto it = values.begin();
  double result = std::fabs(*it);
  for (++it; it != values.end(); ++it) {
    double magnitude = std::fabs(*it);
    if (magnitude > result)
      result = magnitude;
  }
  return result;
}

// Longer texts are cut after 4095 characters, never inside a surrogate pair.
CString ansi2unicode(const char* text, unsigned codePage) {
  constexpr int kLimit = 4095;
  if (!text || !*text)
    return CString();
  int length = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
  if (length <= 1)
    return CString();
  std::vector<wchar_t> wide(length);
  MultiByteToWideChar(codePage, 0, text, -1, wide.data(), length);
  int count = length - 1;
  if (count > kLimit) {
    count = kLimit;
    if (IS_HIGH_SURROGATE(wide[count - 1]))
      --count;
  }
  return CString(wide.data(), count);
}

// 0x and at least two lower-case digits for non-zero values; zero has no
// prefix and fills the width: 0000. The fill character stays '0'.
std::wostream& operator<<(std::wostream& out, const hexbyte& h) {
  std::ios_base::fmtflags flags = out.flags();
  out << std::hex << std::showbase << std::internal << std::setw(4) << std::setfill(L'0')
      << h.value;
  out.flags(flags);
  return out;
}

}  // namespace Formatting

CString FormatWinError(std::uint32_t code) {
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
          FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  CString text;
  if (length && buffer)
    text = CString(buffer, static_cast<int>(length));
  if (buffer)
    LocalFree(buffer);
  // Without its line breaks the text can still end in the blank that replaced one.
  text.TrimRight();
  return text;
}

// The last occurrence of a character among the first n of `from` decides.
std::uint64_t strtr(wchar_t* text, const wchar_t* from, const wchar_t* to) {
  if (!text || !from || !to)
    return 0;
  const size_t n = std::min(wcslen(from), wcslen(to));
  if (n == 0)
    return 0;
  std::uint64_t replaced = 0;
  for (wchar_t* p = text; *p; ++p) {
    for (size_t i = n; i-- > 0;) {
      if (from[i] == *p) {
        *p = to[i];
        ++replaced;
        break;
      }
    }
  }
  return replaced;
}

namespace {

// Walks to the first character outside double quotes that `stop` accepts, or
// to the terminating NUL.
template <class Stop>
const wchar_t* SkipOutsideQuotes(const wchar_t* p, Stop stop) {
  bool inside = false;
  for (; *p; ++p) {
    if (*p == L'"')
      inside = !inside;
    else if (!inside && stop(*p))
      break;
  }
  return p;
}

}  // namespace

const wchar_t* skip_non_white_space(const wchar_t* p) {
  return SkipOutsideQuotes(p, [](wchar_t c) { return std::iswspace(c) != 0; });
}

const wchar_t* skip_to_separator(const wchar_t* p, wchar_t separator) {
  return SkipOutsideQuotes(p, [separator](wchar_t c) { return c == separator; });
}
