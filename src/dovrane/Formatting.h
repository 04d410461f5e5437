// Number and text helpers used across the system: numbers with a count of
// significant digits (as a text or as a printf pattern for a column), code-page
// conversion, hexadecimal output, the keyless scrambler for stored logins,
// system error texts and small scanners over wide texts.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <initializer_list>
#include <locale.h>
#include <ostream>
#include <string>

namespace Formatting {

DOVRANE_API CString format(double value, unsigned digits, unsigned width);
DOVRANE_API std::wstring format_string(double value, unsigned digits, unsigned width);
DOVRANE_API double abs_max(std::initializer_list<double> values);

DOVRANE_API CString ansi2unicode(const char* text, unsigned codePage);

// The process's "C" numeric locale, for number texts meant for other programs
// (files, spreadsheets, JSON), whatever the C runtime's current locale is.
DOVRANE_API _locale_t CNumericLocale();

// A value to be written in hexadecimal with a 0x prefix.
struct hexbyte {
  explicit hexbyte(std::uint32_t v) : value(v) {}
  std::uint32_t value;
};
DOVRANE_API std::wostream& operator<<(std::wostream& out, const hexbyte& h);

// Reversible scrambling that keeps stored logins unreadable at a glance. It
// uses no key and is no protection against anyone who wants to read them.
DOVRANE_API bool obfuscate_text(const wchar_t* text, wchar_t* out, size_t capacity);
DOVRANE_API bool obfuscate_back(const wchar_t* scrambled, wchar_t* out, size_t capacity);

}  // namespace Formatting

DOVRANE_API CString FormatWinError(std::uint32_t code);

DOVRANE_API std::uint64_t strtr(wchar_t* text, const wchar_t* from, const wchar_t* to);

DOVRANE_API const wchar_t* skip_non_white_space(const wchar_t* p);
DOVRANE_API const wchar_t* skip_to_separator(const wchar_t* p, wchar_t separator);
inline wchar_t* skip_non_white_space(wchar_t* p) {
  return const_cast<wchar_t*>(skip_non_white_space(static_cast<const wchar_t*>(p)));
}
inline wchar_t* skip_to_separator(wchar_t* p, wchar_t separator) {
  return const_cast<wchar_t*>(skip_to_separator(static_cast<const wchar_t*>(p), separator));
}
