#include "fannulo/fannulo.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "fannulo/ResourceEntry.h"
#include "dovrane/Formatting.h"

// Typed values of an entry: texts read as numbers, colours and collections,
// and numbers written as texts, always with the "C" conventions.

namespace {

_locale_t CLocale() { return Formatting::CNumericLocale(); }

CString Decimal(std::int64_t value) {
  wchar_t text[24];
  _i64tow(value, text, 10);
  return text;
}

CString UnsignedDecimal(std::uint64_t value) {
  wchar_t text[24];
  _ui64tow(value, text, 10);
  return text;
}

CString Hexadecimal(std::uint64_t value) {
  wchar_t text[24];
  _ui64tow(value, text, 16);
  return text;
}

CString Floating(const wchar_t* format, double value) {
  wchar_t text[384];
  int n = _snwprintf_l(text, sizeof text / sizeof text[0] - 1, format, CLocale(), value);
  text[n >= 0 ? n : sizeof text / sizeof text[0] - 1] = L'\0';
  return text;
}

// Copies a text into a buffer of size characters; a text that does not fit
// is cut (never between the halves of a surrogate pair) and gives false.
bool CopyInto(wchar_t* buffer, std::size_t size, const wchar_t* text) {
  if (!buffer || size == 0)
    return false;
  std::size_t length = text ? wcslen(text) : 0;
  bool fits = length < size;
  if (!fits) {
    length = size - 1;
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
      --length;
  }
  if (length)
    wmemcpy(buffer, text, length);
  buffer[length] = L'\0';
  return fits;
}

// The same in code page 1252, converted in this call's own space.
bool CopyInto(char* buffer, std::size_t size, const wchar_t* text) {
  if (!buffer || size == 0)
    return false;
  buffer[0] = '\0';
  int length = text ? static_cast<int>(wcslen(text)) : 0;
  if (length == 0)
    return true;
  int n = WideCharToMultiByte(1252, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(1252, 0, text, length, narrow.data(), n, nullptr, nullptr);
  bool fits = narrow.size() < size;
  std::size_t copied = fits ? narrow.size() : size - 1;
  memcpy(buffer, narrow.data(), copied);
  buffer[copied] = '\0';
  return fits;
}

CString FromCodePage(const char* text, unsigned codePage) {
  int length = text ? static_cast<int>(strlen(text)) : 0;
  if (length == 0)
    return CString();
  int n = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
  CString wide;
  wchar_t* out = wide.GetBufferSetLength(n > 0 ? n : 0);
  if (n > 0)
    MultiByteToWideChar(codePage, 0, text, length, out, n);
  wide.ReleaseBuffer(n > 0 ? n : 0);
  return wide;
}

std::int64_t ReadHex(const wchar_t* text) { return static_cast<std::int64_t>(_wcstoui64(text, nullptr, 16)); }

// The fallback rule: a value below the count is read; at the count the
// fallback is appended (the entry becomes modified); beyond it the fallback
// is given and nothing changes.
template <class T, class Getter, class Setter>
T WithFallback(CResourceEntry& entry, std::size_t index, T fallback, Getter get, Setter set) {
  if (index < entry.NValues())
    return (entry.*get)(index);
  if (index == entry.NValues())
    (entry.*set)(fallback, index);
  entry.SetAccessed();
  return fallback;
}

}  // namespace

// The value's text, or null when missing; marks the entry accessed.
const wchar_t* CResourceEntry::ValueText(std::size_t index) { return EintragText(index); }

// ------------------------------------------------------------ getters

bool CResourceEntry::GetBool(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text && _wtoi(text) != 0;
}

bool CResourceEntry::GetBoolFb(std::size_t index, bool fallback) {
  return WithFallback<bool>(*this, index, fallback, &CResourceEntry::GetBool, &CResourceEntry::SetBool);
}

int CResourceEntry::GetInt(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? _wtoi(text) : 0;
}

int CResourceEntry::GetIntFb(std::size_t index, int fallback) {
  return WithFallback<int>(*this, index, fallback, &CResourceEntry::GetInt, &CResourceEntry::SetInt);
}

long CResourceEntry::GetLong(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? _wtol(text) : 0;
}

long CResourceEntry::GetLongFb(std::size_t index, long fallback) {
  return WithFallback<long>(*this, index, fallback, &CResourceEntry::GetLong, &CResourceEntry::SetLong);
}

float CResourceEntry::GetFloat(std::size_t index) { return static_cast<float>(GetDouble(index)); }

float CResourceEntry::GetFloatFb(std::size_t index, float fallback) {
  return WithFallback<float>(*this, index, fallback, &CResourceEntry::GetFloat, &CResourceEntry::SetFloat);
}

double CResourceEntry::GetDouble(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? _wtof_l(text, CLocale()) : 0.0;
}

double CResourceEntry::GetDoubleFb(std::size_t index, double fallback) {
  return WithFallback<double>(*this, index, fallback, &CResourceEntry::GetDouble, &CResourceEntry::SetDouble);
}

std::int64_t CResourceEntry::GetHex(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? ReadHex(text) : 0;
}

std::int64_t CResourceEntry::GetHexFb(std::size_t index, std::int64_t fallback) {
  return WithFallback<std::int64_t>(*this, index, fallback, &CResourceEntry::GetHex, &CResourceEntry::SetHex);
}

std::uintptr_t CResourceEntry::GetAddress(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? static_cast<std::uintptr_t>(_wcstoui64(text, nullptr, 16)) : 0;
}

std::uintptr_t CResourceEntry::GetAddressFb(std::size_t index, std::uintptr_t fallback) {
  return WithFallback<std::uintptr_t>(*this, index, fallback, &CResourceEntry::GetAddress, &CResourceEntry::SetAddress);
}

std::int64_t CResourceEntry::GetInt64(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? _wcstoi64(text, nullptr, 10) : 0;
}

std::int64_t CResourceEntry::GetInt64Fb(std::size_t index, std::int64_t fallback) {
  return WithFallback<std::int64_t>(*this, index, fallback, &CResourceEntry::GetInt64, &CResourceEntry::SetInt64);
}

// Missing parts count 0; each part is the low byte of its integer value.
COLORREF CResourceEntry::GetRgbColor(std::size_t index) {
  auto part = [this](std::size_t i) { return static_cast<COLORREF>(GetInt(i) & 0xFF); };
  SetAccessed();
  return part(index) | part(index + 1) << 8 | part(index + 2) << 16;
}

COLORREF CResourceEntry::GetRgbColorFb(std::size_t index, COLORREF fallback) {
  return WithFallback<COLORREF>(*this, index, fallback, &CResourceEntry::GetRgbColor, &CResourceEntry::SetRgbColor);
}

CString CResourceEntry::GetString(std::size_t index) {
  const wchar_t* text = ValueText(index);
  return text ? CString(text) : CString();
}

bool CResourceEntry::GetString(wchar_t* buffer, std::size_t size, std::size_t index) {
  const wchar_t* text = ValueText(index);
  if (!text) {
    if (buffer && size)
      buffer[0] = L'\0';
    return false;
  }
  return CopyInto(buffer, size, text);
}

bool CResourceEntry::GetString(char* buffer, std::size_t size, std::size_t index) {
  const wchar_t* text = ValueText(index);
  if (!text) {
    if (buffer && size)
      buffer[0] = '\0';
    return false;
  }
  return CopyInto(buffer, size, text);
}

CString CResourceEntry::GetStringFb(std::size_t index, const wchar_t* fallback) {
  if (index < NValues())
    return GetString(index);
  if (index == NValues())
    SetText(fallback ? fallback : L"", index);
  SetAccessed();
  return fallback ? CString(fallback) : CString();
}

bool CResourceEntry::GetStringFb(wchar_t* buffer, std::size_t size, std::size_t index, const wchar_t* fallback) {
  if (index < NValues())
    return GetString(buffer, size, index);
  SetAccessed();
  if (!fallback) {
    if (buffer && size)
      buffer[0] = L'\0';
    return false;
  }
  if (index == NValues())
    SetText(fallback, index);
  return CopyInto(buffer, size, fallback);
}

bool CResourceEntry::GetStringFb(char* buffer, std::size_t size, std::size_t index, const char* fallback) {
  if (index < NValues())
    return GetString(buffer, size, index);
  SetAccessed();
  if (!fallback) {
    if (buffer && size)
      buffer[0] = '\0';
    return false;
  }
  if (index == NValues())
    SetText(fallback, index, 1252);
  if (!buffer || size == 0)
    return false;
  std::size_t length = strlen(fallback);
  bool fits = length < size;
  std::size_t copied = fits ? length : size - 1;
  memcpy(buffer, fallback, copied);
  buffer[copied] = '\0';
  return fits;
}

// ------------------------------------------------------------ setters

void CResourceEntry::SetBool(bool value, std::size_t index) { WertNeuSetzen(value ? L"1" : L"0", index); }

void CResourceEntry::SetInt(int value, std::size_t index) { WertNeuSetzen(Decimal(value), index); }

void CResourceEntry::SetLong(long value, std::size_t index) { WertNeuSetzen(Decimal(value), index); }

void CResourceEntry::SetFloat(float value, std::size_t index) {
  WertNeuSetzen(Floating(L"%f", static_cast<double>(value)), index);
}

void CResourceEntry::SetDouble(double value, std::size_t index) { WertNeuSetzen(Floating(L"%.9lf", value), index); }

void CResourceEntry::SetHex(std::int64_t value, std::size_t index) {
  WertNeuSetzen(Hexadecimal(static_cast<std::uint64_t>(value)), index);
}

void CResourceEntry::SetAddress(std::uintptr_t value, std::size_t index) {
  WertNeuSetzen(Hexadecimal(value), index);
}

void CResourceEntry::SetInt64(std::int64_t value, std::size_t index) { WertNeuSetzen(Decimal(value), index); }

void CResourceEntry::SetRgbColor(COLORREF color, std::size_t index) {
  WertNeuSetzen(UnsignedDecimal(GetRValue(color)), index);
  WertNeuSetzen(UnsignedDecimal(GetGValue(color)), index + 1);
  WertNeuSetzen(UnsignedDecimal(GetBValue(color)), index + 2);
}

void CResourceEntry::SetString(const CString& text, std::size_t index) { WertNeuSetzen(text, index); }

void CResourceEntry::SetText(const CString& text, std::size_t index) { WertNeuSetzen(text, index); }

void CResourceEntry::SetText(const wchar_t* text, std::size_t index) { WertNeuSetzen(text, index); }

void CResourceEntry::SetText(const char* text, std::size_t index, unsigned codePage) {
  WertNeuSetzen(FromCodePage(text, codePage), index);
}

// ------------------------------------------------------------ collections

std::size_t CResourceEntry::GetIntVector(int* values, std::size_t n) {
  SetAccessed();
  std::size_t filled = 0;
  for (; filled < n && filled < NValues(); ++filled)
    values[filled] = GetInt(filled);
  return filled;
}

std::size_t CResourceEntry::GetIntSet(std::set<int>& values) {
  values.clear();
  SetAccessed();
  for (std::size_t i = 0; i < NValues(); ++i)
    values.insert(GetInt(i));
  return values.size();
}

// Pairs of key and value; the first value of a repeated key stays, and a
// last key without its value is ignored.
std::size_t CResourceEntry::GetIntMap(std::map<int, int>& values) {
  values.clear();
  SetAccessed();
  for (std::size_t i = 0; i + 1 < NValues(); i += 2)
    values.emplace(GetInt(i), GetInt(i + 1));
  return values.size();
}

std::size_t CResourceEntry::GetIntMap(std::map<int, unsigned>& values) {
  values.clear();
  SetAccessed();
  for (std::size_t i = 0; i + 1 < NValues(); i += 2)
    values.emplace(GetInt(i), static_cast<unsigned>(wcstoul(ValueText(i + 1), nullptr, 10)));
  return values.size();
}

void CResourceEntry::SetIntVector(const int* values, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    SetInt(values[i], i);
  Truncate(n);
}

void CResourceEntry::SetIntSet(const std::set<int>& values) {
  std::size_t i = 0;
  for (int value : values)
    SetInt(value, i++);
  Truncate(i);
}

void CResourceEntry::SetIntMap(const std::map<int, int>& values) {
  std::size_t i = 0;
  for (const auto& [key, value] : values) {
    SetInt(key, i++);
    SetInt(value, i++);
  }
  Truncate(i);
}

void CResourceEntry::SetIntMap(const std::map<int, unsigned>& values) {
  std::size_t i = 0;
  for (const auto& [key, value] : values) {
    SetInt(key, i++);
    WertNeuSetzen(UnsignedDecimal(value), i++);
  }
  Truncate(i);
}

// ------------------------------------------------------------ format-driven transfers

int CResourceEntry::FormatInterpretieren(const wchar_t* element) const {
  if (!element || element[0] != L'%')
    Raise(5, L"Resource entry %s:\nInvalid Lookup() format string element (>>'%s')", m_name,
          element ? element : L"");
  const wchar_t* p = element + 1;
  bool longForm = *p == L'l';
  if (longForm)
    ++p;
  switch (*p) {
    case L's': return varText;
    case L'c': return varChar;
    case L'x': return varAddress;
    case L'd': return longForm ? varLong : varInt;
    case L'f': return longForm ? varDouble : varFloat;
    default:
      Raise(5, L"Resource entry %s:\nUnknown Lookup() format type (>>'%s')", m_name, element);
  }
}

std::vector<CString> CResourceEntry::FormatElements(const wchar_t* format) const {
  std::vector<CString> elements;
  CString all = format ? format : L"";
  int start = 0;
  for (CString element = all.Tokenize(L" \t", start); start >= 0; element = all.Tokenize(L" \t", start))
    elements.push_back(element);
  return elements;
}

std::size_t CResourceEntry::GetVarArgP(std::size_t start, const wchar_t* format, void* const* destinations) {
  std::vector<CString> elements = FormatElements(format);
  std::size_t read = 0;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    int type = FormatInterpretieren(elements[k]);
    std::size_t index = start + k;
    if (index >= NValues())
      break;
    void* destination = destinations[k];
    switch (type) {
      case varText: *static_cast<CString*>(destination) = GetString(index); break;
      case varChar: {
        char text[2] = {};
        GetString(text, sizeof text, index);
        *static_cast<char*>(destination) = text[0];
        break;
      }
      case varInt: *static_cast<int*>(destination) = GetInt(index); break;
      case varLong: *static_cast<long*>(destination) = GetLong(index); break;
      case varFloat: *static_cast<float*>(destination) = GetFloat(index); break;
      case varDouble: *static_cast<double*>(destination) = GetDouble(index); break;
      default: *static_cast<std::uintptr_t*>(destination) = GetAddress(index); break;
    }
    ++read;
  }
  return read;
}

void CResourceEntry::SetVarArg(const wchar_t* format, const std::uint64_t* slots) {
  std::vector<CString> elements = FormatElements(format);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    int type = FormatInterpretieren(elements[k]);
    std::uint64_t slot = slots[k];
    switch (type) {
      case varText: SetText(reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(slot)), k); break;
      case varInt: SetInt(static_cast<int>(slot), k); break;
      case varLong: SetLong(static_cast<long>(slot), k); break;
      case varFloat:
      case varDouble: {
        double value;
        memcpy(&value, &slot, sizeof value);
        if (type == varFloat)
          SetFloat(static_cast<float>(value), k);
        else
          SetDouble(value, k);
        break;
      }
      case varAddress: SetAddress(static_cast<std::uintptr_t>(slot), k); break;
      default: Raise(5, L"Resource entry %s: Unknown data type", m_name);
    }
  }
}

void CResourceEntry::SetVarArgP(const wchar_t* format, const void* const* values) {
  std::vector<CString> elements = FormatElements(format);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    int type = FormatInterpretieren(elements[k]);
    const void* value = values[k];
    switch (type) {
      case varText: SetText(*static_cast<const CString*>(value), k); break;
      case varChar: {
        const char text[2] = {*static_cast<const char*>(value), '\0'};
        SetText(text, k, 1252);
        break;
      }
      case varInt: SetInt(*static_cast<const int*>(value), k); break;
      case varLong: SetLong(*static_cast<const long*>(value), k); break;
      case varFloat: SetFloat(*static_cast<const float*>(value), k); break;
      case varDouble: SetDouble(*static_cast<const double*>(value), k); break;
      default: SetAddress(*static_cast<const std::uintptr_t*>(value), k); break;
    }
  }
}
