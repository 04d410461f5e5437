#include "orvanel/data/ExportZahlen.h"

#include <dovrane/Formatting.h>

#include <bit>
#include <cstdint>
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
    // The fixed form without flags: width and precision as digits only.
    const wchar_t* q = m_wandlung + 1;
    int width = 0;
    while (*q >= L'0' && *q <= L'9')
      width = width * 10 + (*q++ - L'0');
    int precision = 6;
    if (*q == L'.') {
      ++q;
      precision = 0;
      while (*q >= L'0' && *q <= L'9')
        precision = precision * 10 + (*q++ - L'0');
    }
    if (*q == L'l')
      ++q;
    if (m_wandlung[1] != L'0' && q[0] == L'f' && q[1] == 0 && precision <= 9) {
      m_fest = true;
      m_breite = width;
      m_stellen = precision;
    }
  }
}

// The exact binary value m * 2^e times 10^M, rounded to an integer as the C
// library rounds (half away from zero on an exact tie), then written with
// M decimals. Infinities, NaN and values too large for 128 bits go to the
// library, which has its own texts for them.
bool CZahlFormat::FestSchreiben(wchar_t* buffer, int capacity, double value, int& length) const {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0x7FF)
    return false;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased ? fraction | (std::uint64_t{1} << 52) : fraction;
  const int e = biased ? biased - 1075 : -1074;
  if (e > 40)
    return false;
  static constexpr std::uint32_t kZehner[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                                1000000000};
  const std::uint32_t scale = kZehner[m_stellen];
  unsigned __int128 q = static_cast<unsigned __int128>(m) * scale;
  if (e >= 0) {
    q <<= e;
  } else if (-e >= 100) {
    q = 0;  // below half a unit of the last decimal
  } else {
    const int s = -e;
    const unsigned __int128 rest = q & ((static_cast<unsigned __int128>(1) << s) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
    q >>= s;
    if (rest >= half)
      ++q;
  }
  // Digits from the back: the decimals, the point, the integer part, the sign.
  // Mostly the number fits 64 bits, whose divisions are cheap.
  wchar_t digits[64];
  int at = 64;
  std::uint32_t part;
  unsigned __int128 high = 0;
  std::uint64_t low;
  if (q >> 64) {
    high = q / scale;
    part = static_cast<std::uint32_t>(q % scale);
    low = static_cast<std::uint64_t>(high % 10000000000000000000ull);
    high /= 10000000000000000000ull;
  } else {
    const auto q64 = static_cast<std::uint64_t>(q);
    low = q64 / scale;
    part = static_cast<std::uint32_t>(q64 % scale);
  }
  for (int i = 0; i < m_stellen; ++i) {
    digits[--at] = static_cast<wchar_t>(L'0' + part % 10);
    part /= 10;
  }
  if (m_stellen > 0)
    digits[--at] = L'.';
  // The low 19 digits, then (beyond 64 bits) the high ones.
  if (high != 0) {
    for (int i = 0; i < 19; ++i) {
      digits[--at] = static_cast<wchar_t>(L'0' + low % 10);
      low /= 10;
    }
    auto rest = static_cast<std::uint64_t>(high);
    do {
      digits[--at] = static_cast<wchar_t>(L'0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
  } else {
    do {
      digits[--at] = static_cast<wchar_t>(L'0' + low % 10);
      low /= 10;
    } while (low != 0);
  }
  if (bits >> 63)
    digits[--at] = L'-';
  const int count = 64 - at;
  const int pad = m_breite > count ? m_breite - count : 0;
  int n = 0;
  for (int i = 0; i < pad && n < capacity - 1; ++i)
    buffer[n++] = L' ';
  for (int i = 0; i < count && n < capacity - 1; ++i)
    buffer[n++] = digits[at + i];
  length = n;
  return true;
}

int CZahlFormat::Schreiben(wchar_t* buffer, int capacity, double value) const {
  if (!buffer || capacity <= 0)
    return 0;
  int n = 0;
  if (!m_fest || !FestSchreiben(buffer, capacity, value, n)) {
    n = _snwprintf_l(buffer, static_cast<std::size_t>(capacity - 1), m_wandlung, Formatting::CNumericLocale(), value);
    if (n < 0 || n >= capacity)
      n = capacity - 1;
  }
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
