// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

// The same text, without the runtime's wcscmp: its call costs more than the
// few characters of the names, paths and formats that the reading and the
// preparation compare once for every value or curve (a curve's name twice
// in every load).
inline bool GleicherText(const CString& a, const CString& b) {
  const int n = a.GetLength();
  if (n != b.GetLength())
    return false;
  const wchar_t* x = a.GetString();
  const wchar_t* y = b.GetString();
  for (int i = 0; i < n; ++i)
    if (x[i] != y[i])
      return false;
  return true;
}

inline bool GleicherText(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b)
      return false;
    if (*a == L'\0')
      return true;
  }
}
