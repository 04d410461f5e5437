#include "zandrel/text/NumberFormat.h"

#include <cstdio>
#include <cwchar>

namespace NumberFormat {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Skips at most two digits; false when a third follows.
bool SkipNumber(const wchar_t*& at) {
  int digits = 0;
  while (IsDigit(*at)) {
    if (++digits > 2)
      return false;
    ++at;
  }
  return true;
}

}  // namespace

bool IsValid(const wchar_t* format) {
  if (!format)
    return false;
  int conversions = 0;
  for (const wchar_t* at = format; *at;) {
    if (*at != L'%') {
      ++at;
      continue;
    }
    ++at;
    if (*at == L'%') {
      ++at;
      continue;
    }
    while (*at == L'-' || *at == L'+' || *at == L' ' || *at == L'#' || *at == L'0')
      ++at;
    if (!SkipNumber(at))
      return false;
    if (*at == L'.') {
      ++at;
      if (!SkipNumber(at))
        return false;
    }
    if (!*at || !std::wcschr(L"eEfFgGaA", *at))
      return false;
    ++at;
    ++conversions;
  }
  return conversions == 1;
}

CString Apply(const wchar_t* format, double value) {
  if (!IsValid(format))
    return CString();
  // Literal text of a stored format is short and width and precision have
  // two digits at most: the largest number fits many times over.
  wchar_t text[1024];
  const int n = _snwprintf(text, 1023, format, value);
  text[n >= 0 && n < 1023 ? n : 1023] = L'\0';
  return text;
}

}  // namespace NumberFormat
