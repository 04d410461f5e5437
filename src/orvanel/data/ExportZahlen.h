// Numbers as the data boxes write them into texts and exports: a printf
// pattern with one floating-point conversion, always in the "C" locale; the
// German number format only turns the decimal point into a comma. No locale
// is created or switched, so other threads keep formatting as before.
#pragma once

#include <framework/FrameworkCore.h>

#include <string>

class ORVANEL_API CZahlFormat {
public:
  // A pattern without exactly one conversion of the kinds f, e, g (any case)
  // is taken as "%g".
  explicit CZahlFormat(const wchar_t* format = L"%g", bool german = false);

  void Anhaengen(std::wstring& out, double value) const;
  CString Text(double value) const;
  // At most 63 characters with the terminator; the length written.
  int Schreiben(wchar_t* buffer, int capacity, double value) const;

  bool Deutsch() const { return m_deutsch; }
  // Whether the pattern was taken as given.
  bool WieGegeben() const { return m_gegeben; }

  // "%g", or "%1.<precision>f" for a precision of 0 or more.
  static CString FuerGenauigkeit(int precision);

private:
  // "%N.Mf" without flags: written by our own digits, the same text as the C
  // library's; false for what it leaves to the library.
  bool FestSchreiben(wchar_t* buffer, int capacity, double value, int& length) const;

  std::wstring m_vor;
  wchar_t m_wandlung[24] = L"%g";
  std::wstring m_nach;
  bool m_deutsch = false;
  bool m_gegeben = false;
  bool m_fest = false;
  int m_breite = 0;
  int m_stellen = 6;
};

ORVANEL_API CString ExportZahl(double value, const wchar_t* format, bool german);
