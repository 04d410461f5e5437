#include "zandrel/PageNumbers.h"

#include <charconv>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <string>

namespace {

// The "C" numeric conventions, made once for the process.
_locale_t CNumericLocale() {
  static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
  return locale;
}

}  // namespace

namespace PageNumbers {

// Leading blanks and a plus sign are taken as the C run time's conversion
// takes them; the number ends at the first character that cannot continue
// it. The conversion itself knows no locale.
double Parse(const CString& text) {
  const wchar_t* at = text.GetString();
  while (*at && std::iswspace(*at))
    ++at;
  if (*at == L'+')
    ++at;
  std::string ascii;
  for (; *at && *at < 0x80; ++at)
    ascii.push_back(*at == L',' ? '.' : static_cast<char>(*at));
  double value = 0;
  const std::from_chars_result result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

CString Format(double value) {
  wchar_t buffer[64] = {};
  _snwprintf_l(buffer, 63, L"%g", CNumericLocale(), value);
  return buffer;
}

}  // namespace PageNumbers
