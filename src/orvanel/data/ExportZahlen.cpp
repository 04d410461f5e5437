#include "orvanel/data/ExportZahlen.h"

#include <dovrane/Formatting.h>

#include <cstdio>
#include <cwchar>

namespace {

// Literal text of a pattern with "%%" taken as "%".
void ZahlLiteral(std::wstring& out, const wchar_t* from, const wchar_t* to) {
  for (const wchar_t* p = from; p < to; ++p) {
    out += *p;
    if (*p == L'%' && p + 1 < to && p[1] == L'%')
      ++p;
  }
}

}  // namespace

// The pattern comes from the user's display options: any other conversion
// (a text, a pointer, several numbers) would read arguments that are not there.
CZahlFormat::CZahlFormat(const wchar_t* format, bool german) : m_deutsch(german) {
  const wchar_t* text = format ? format : L"";
  const wchar_t* start = nullptr;
  const wchar_t* end = nullptr;
  bool ok = true;
  for (const wchar_t* p = text; *p && ok; ++p) {
    if (*p != L'%')
      continue;
    if (p[1] == L'%') {
      ++p;
      continue;
    }
    if (start) {
      ok = false;
      break;
    }
    const wchar_t* q = p + 1;
    while (*q && std::wcschr(L"-+ #0", *q))
      ++q;
    int digits = 0;
    while (*q >= L'0' && *q <= L'9' && digits < 3)
      ++q, ++digits;
    if (*q == L'.') {
      ++q;
      digits = 0;
      while (*q >= L'0' && *q <= L'9' && digits < 2)
        ++q, ++digits;
    }
    if (*q == L'l')
      ++q;
    if (!*q || !std::wcschr(L"feEgG", *q)) {
      ok = false;
      break;
    }
    start = p;
    end = q + 1;
    p = q;
  }
  if (ok && start && end - start < static_cast<long>(std::size(m_wandlung))) {
    m_gegeben = true;
    ZahlLiteral(m_vor, text, start);
    std::wmemcpy(m_wandlung, start, static_cast<std::size_t>(end - start));
    m_wandlung[end - start] = 0;
    ZahlLiteral(m_nach, end, text + std::wcslen(text));
  }
}

int CZahlFormat::Schreiben(wchar_t* buffer, int capacity, double value) const {
  if (!buffer || capacity <= 0)
    return 0;
  int n = _snwprintf_l(buffer, static_cast<std::size_t>(capacity - 1), m_wandlung, Formatting::CNumericLocale(), value);
  if (n < 0 || n >= capacity)
    n = capacity - 1;
  buffer[n] = 0;
  if (m_deutsch)
    for (int i = 0; i < n; ++i)
      if (buffer[i] == L'.')
        buffer[i] = L',';
  return n;
}

void CZahlFormat::Anhaengen(std::wstring& out, double value) const {
  wchar_t buffer[64];
  const int n = Schreiben(buffer, 64, value);
  out += m_vor;
  out.append(buffer, static_cast<std::size_t>(n));
  out += m_nach;
}

CString CZahlFormat::Text(double value) const {
  std::wstring out;
  Anhaengen(out, value);
  return CString(out.c_str(), static_cast<int>(out.size()));
}

CString CZahlFormat::FuerGenauigkeit(int precision) {
  if (precision < 0)
    return CString(L"%g");
  CString format;
  format.Format(L"%%1.%df", precision > 20 ? 20 : precision);
  return format;
}

CString ExportZahl(double value, const wchar_t* format, bool german) {
  return CZahlFormat(format, german).Text(value);
}
