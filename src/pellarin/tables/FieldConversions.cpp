#include "pellarin/tables/FieldConversions.h"

#include "dovrane/LifetimeAction.h"
#include "fannulo/PrWin.h"
#include "pellarin/tables/TextSpace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

namespace {

// ------------------------------------------------------------- line tokens

// The blank between two fields is by far the most frequent character asked.
inline bool FieldIsSpace(wchar_t c) { return c == L' ' || TextSpace::IsSpace(c); }

inline std::size_t FieldSkipSpace(SeaToken token, std::size_t pos) {
  while (pos < token.size() && FieldIsSpace(token[pos]))
    ++pos;
  return pos;
}

inline bool FieldIsDigit(wchar_t c) { return static_cast<unsigned>(c) - L'0' <= 9u; }

enum class FieldParse { ok, invalid, out_of_range };

// The reasons are composed here: the C runtime's own texts follow its
// language and say nothing about the field.
void FieldReport(const char* conversion, FieldParse failure, SeaToken token) {
  std::wstring reason;
  if (failure == FieldParse::invalid)
    reason = L"invalid ";
  for (const char* c = conversion; *c; ++c)
    reason += static_cast<wchar_t>(*c);
  reason += failure == FieldParse::invalid ? L" argument" : L" argument out of range";
  std::wstring text = L"Error converting parameter sea to parameter tables: '";
  text += reason;
  text += L"' for substring '";
  text += token;
  text += L"'\n";
  PrWin::Output(text.c_str(), PrWin::Detail, PrWin::Plain);
}

// Sign and decimal digits after white space, as strtol reads them: every digit
// is taken, the magnitude saturating; end is where the number stops.
struct FieldInteger {
  bool negative = false;
  bool saturated = false;
  std::uint64_t magnitude = 0;
  std::size_t end = 0;
};

inline bool FieldScanInteger(SeaToken token, FieldInteger& number) {
  std::size_t pos = FieldSkipSpace(token, 0);
  if (pos < token.size() && (token[pos] == L'+' || token[pos] == L'-')) {
    number.negative = token[pos] == L'-';
    ++pos;
  }
  const std::size_t digits = pos;
  // Nineteen digits cannot exceed 64 bits: only the digits after them are
  // checked, which every table row's short numbers never reach.
  const std::size_t unchecked = digits + std::min<std::size_t>(19, token.size() - digits);
  std::uint64_t magnitude = 0;
  for (; pos < unchecked && FieldIsDigit(token[pos]); ++pos)
    magnitude = magnitude * 10 + static_cast<unsigned>(token[pos] - L'0');
  constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
  if (pos == unchecked) {
    for (; pos < token.size() && FieldIsDigit(token[pos]); ++pos) {
      const unsigned digit = static_cast<unsigned>(token[pos] - L'0');
      if (magnitude > (largest - digit) / 10)
        number.saturated = true;
      else
        magnitude = magnitude * 10 + digit;
    }
  }
  number.magnitude = magnitude;
  number.end = pos;
  return pos > digits;
}

// A signed integer of at most `positive` above and `negative` below zero.
inline FieldParse FieldSigned(SeaToken token, std::uint64_t positive, std::uint64_t negative, std::int64_t& value,
                       std::size_t& end) {
  FieldInteger number;
  if (!FieldScanInteger(token, number))
    return FieldParse::invalid;
  if (number.saturated || number.magnitude > (number.negative ? negative : positive))
    return FieldParse::out_of_range;
  const std::uint64_t bits = number.negative ? 0 - number.magnitude : number.magnitude;
  value = static_cast<std::int64_t>(bits);
  end = number.end;
  return FieldParse::ok;
}

template <class T>
bool FieldConvertSigned(T& field, SeaToken& token, const char* conversion) {
  if (token.empty())
    return true;
  std::int64_t value = 0;
  std::size_t end = 0;
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  const FieldParse result = FieldSigned(token, largest, largest + 1, value, end);
  if (result != FieldParse::ok) {
    FieldReport(conversion, result, token);
    return false;
  }
  field = static_cast<T>(value);
  token.remove_prefix(end);
  return true;
}

// A floating number of the C syntax at the front of the text: decimal with
// '.', hexadecimal after "0x", infinity and not-a-number. The characters are
// ASCII, so they are handed to from_chars, which knows no locale.
template <class T>
FieldParse FieldFloating(SeaToken token, T& value, std::size_t& end) {
  std::size_t pos = FieldSkipSpace(token, 0);
  bool negative = false;
  if (pos < token.size() && (token[pos] == L'+' || token[pos] == L'-')) {
    negative = token[pos] == L'-';
    ++pos;
  }
  // from_chars takes a minus sign of its own, which would make a second sign.
  if (pos < token.size() && (token[pos] == L'+' || token[pos] == L'-'))
    return FieldParse::invalid;
  std::size_t length = 0;
  for (std::size_t i = pos; i < token.size(); ++i, ++length) {
    const wchar_t c = token[i];
    const bool part = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                      c == L'.' || c == L'+' || c == L'-' || c == L'(' || c == L')' || c == L'_';
    if (!part)
      break;
  }
  // Every table row passes here: the usual short numbers need no allocation.
  char small[64];
  std::string large;
  char* ascii = small;
  if (length > sizeof small) {
    large.resize(length);
    ascii = large.data();
  }
  for (std::size_t i = 0; i < length; ++i)
    ascii[i] = static_cast<char>(token[pos + i]);
  const char* first = ascii;
  const char* last = first + length;
  auto isHex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  std::from_chars_result parsed{first, std::errc::invalid_argument};
  if (length > 2 && ascii[0] == '0' && (ascii[1] == 'x' || ascii[1] == 'X') &&
      (isHex(ascii[2]) || (ascii[2] == '.' && length > 3 && isHex(ascii[3])))) {
    parsed = std::from_chars(first + 2, last, value, std::chars_format::hex);
  } else {
    // "0x" without hexadecimal digits is the number 0, as strtod reads it.
    parsed = std::from_chars(first, last, value, std::chars_format::general);
  }
  if (parsed.ec == std::errc::invalid_argument)
    return FieldParse::invalid;
  if (parsed.ec == std::errc::result_out_of_range)
    return FieldParse::out_of_range;
  if (negative)
    value = -value;
  end = pos + static_cast<std::size_t>(parsed.ptr - first);
  return FieldParse::ok;
}

template <class T>
bool FieldConvertFloating(T& field, SeaToken& token, const char* conversion) {
  if (token.empty())
    return true;
  T value = 0;
  std::size_t end = 0;
  const FieldParse result = FieldFloating(token, value, end);
  if (result != FieldParse::ok) {
    FieldReport(conversion, result, token);
    return false;
  }
  field = value;
  token.remove_prefix(end);
  return true;
}

// ------------------------------------------------------------------ cells

[[noreturn]] void FieldBadCell() { throw std::bad_variant_access(); }

// A floating value that is a whole number from low to below high (NaN fails).
template <class T>
T FieldWhole(double value, double low, double high) {
  if (!(value >= low && value < high) || std::trunc(value) != value)
    FieldBadCell();
  return static_cast<T>(value);
}

// The floating value nearest to the integer, taken when it is the integer
// itself; 2^63 (2^64 unsigned) lies beyond the integer's range.
template <class F, class I>
F FieldExactFloating(I value) {
  const auto f = static_cast<F>(value);
  const F beyond = std::is_signed_v<I> ? static_cast<F>(9223372036854775808.0) : static_cast<F>(18446744073709551616.0);
  if (f >= beyond || static_cast<I>(f) != value)
    FieldBadCell();
  return f;
}

int FieldCellToInt(const CCellCursor::cell_t& cell) {
  struct Visit {
    int operator()(int v) const { return v; }
    int operator()(unsigned v) const { return static_cast<int>(v); }
    // Taken when the 64 bits are the sign extension of the low 32.
    int operator()(__int64 v) const {
      const auto low = static_cast<int>(static_cast<std::uint32_t>(v));
      if (static_cast<__int64>(low) != v)
        FieldBadCell();
      return low;
    }
    int operator()(unsigned __int64 v) const { return (*this)(static_cast<__int64>(v)); }
    int operator()(float v) const { return (*this)(static_cast<double>(v)); }
    int operator()(double v) const { return FieldWhole<int>(v, -2147483648.0, 2147483648.0); }
    int operator()(const std::wstring&) const { FieldBadCell(); }
  };
  return std::visit(Visit(), cell);
}

}  // namespace

namespace TableType {

bool strcopy(wchar_t* destination, const wchar_t* source, std::size_t capacity) {
  if (!destination || capacity == 0)
    return false;
  if (!source) {
    destination[0] = L'\0';
    return false;
  }
  const std::size_t length = std::wcslen(source);
  if (length < capacity) {
    std::wmemmove(destination, source, length + 1);
    return true;
  }
  std::wstring text = L"TableType::strcopy(): copy truncated because destination string with length ";
  text += std::to_wstring(capacity);
  text += L" can't take '";
  text += source;
  text += L"'\n";
  std::wmemmove(destination, source, capacity - 1);
  destination[capacity - 1] = L'\0';
  PrWin::Output(text.c_str(), PrWin::General, PrWin::Plain);
  return false;
}

}  // namespace TableType

namespace DynTables {

void log_error(const wchar_t* function, const wchar_t* table, std::wstring_view line) {
  std::wstring text = function ? function : L"";
  text += L": Error reading line '";
  text += line;
  text += L"' of table '";
  text += table ? table : L"";
  text += L"'\n";
  PrWin::Output(text.c_str(), PrWin::Detail, PrWin::Warning);
}

void log_bad_cell(const wchar_t* table, std::size_t row) {
  std::wstring text = read_table_function;
  text += L": No data or incompatible data type in some field of line ";
  text += std::to_wstring(row);
  text += L"' of table '";
  text += table ? table : L"";
  text += L"'\n";
  PrWin::Output(text.c_str(), PrWin::Detail, PrWin::Warning);
}

}  // namespace DynTables

bool ConvertSeaToken(int& field, SeaToken& token) { return FieldConvertSigned(field, token, "stoi"); }

bool ConvertSeaToken(long& field, SeaToken& token) { return FieldConvertSigned(field, token, "stol"); }

bool ConvertSeaToken(__int64& field, SeaToken& token) { return FieldConvertSigned(field, token, "stoll"); }

bool ConvertSeaToken(unsigned& field, SeaToken& token) {
  if (token.empty())
    return true;
  FieldInteger number;
  FieldParse result = FieldParse::ok;
  if (!FieldScanInteger(token, number))
    result = FieldParse::invalid;
  else if (number.saturated || number.magnitude > std::numeric_limits<std::uint32_t>::max())
    result = FieldParse::out_of_range;
  if (result != FieldParse::ok) {
    FieldReport("stoul", result, token);
    return false;
  }
  const auto magnitude = static_cast<std::uint32_t>(number.magnitude);
  field = number.negative ? 0u - magnitude : magnitude;
  token.remove_prefix(number.end);
  return true;
}

bool ConvertSeaToken(float& field, SeaToken& token) { return FieldConvertFloating(field, token, "stof"); }

bool ConvertSeaToken(double& field, SeaToken& token) { return FieldConvertFloating(field, token, "stod"); }

bool ConvertSeaText(wchar_t* field, std::size_t capacity, SeaToken& token) {
  // The whole rest is measured, so whatever is taken fits the field.
  if (capacity == 0 || token.size() + 1 >= capacity)
    return false;
  std::size_t begin = FieldSkipSpace(token, 0);
  std::size_t end = begin;
  std::size_t next = begin;
  if (begin < token.size() && token[begin] == L'"') {
    ++begin;
    const std::size_t closing = token.find(L'"', begin);
    end = closing == SeaToken::npos ? token.size() : closing;
    next = closing == SeaToken::npos ? token.size() : closing + 1;
  } else {
    while (end < token.size() && !FieldIsSpace(token[end]))
      ++end;
    next = end;
  }
  std::wmemcpy(field, token.data() + begin, end - begin);
  field[end - begin] = L'\0';
  token.remove_prefix(next);
  return true;
}

template <>
int ConvertCell<int>(const CCellCursor::cell_t& cell) {
  return FieldCellToInt(cell);
}

template <>
long ConvertCell<long>(const CCellCursor::cell_t& cell) {
  return FieldCellToInt(cell);
}

template <>
unsigned ConvertCell<unsigned>(const CCellCursor::cell_t& cell) {
  struct Visit {
    unsigned operator()(int v) const { return static_cast<unsigned>(v); }
    unsigned operator()(unsigned v) const { return v; }
    unsigned operator()(__int64 v) const {
      if (v < 0 || v > 4294967295LL)
        FieldBadCell();
      return static_cast<unsigned>(v);
    }
    unsigned operator()(unsigned __int64 v) const {
      if (v > 4294967295ULL)
        FieldBadCell();
      return static_cast<unsigned>(v);
    }
    unsigned operator()(float v) const { return (*this)(static_cast<double>(v)); }
    unsigned operator()(double v) const { return FieldWhole<unsigned>(v, 0.0, 4294967296.0); }
    unsigned operator()(const std::wstring&) const { FieldBadCell(); }
  };
  return std::visit(Visit(), cell);
}

template <>
__int64 ConvertCell<__int64>(const CCellCursor::cell_t& cell) {
  struct Visit {
    __int64 operator()(int v) const { return v; }
    __int64 operator()(unsigned v) const { return v; }
    __int64 operator()(__int64 v) const { return v; }
    __int64 operator()(unsigned __int64 v) const { return static_cast<__int64>(v); }
    __int64 operator()(float v) const { return (*this)(static_cast<double>(v)); }
    __int64 operator()(double v) const {
      return FieldWhole<__int64>(v, -9223372036854775808.0, 9223372036854775808.0);
    }
    __int64 operator()(const std::wstring&) const { FieldBadCell(); }
  };
  return std::visit(Visit(), cell);
}

template <>
float ConvertCell<float>(const CCellCursor::cell_t& cell) {
  struct Visit {
    float operator()(int v) const { return FieldExactFloating<float>(static_cast<__int64>(v)); }
    float operator()(unsigned v) const { return FieldExactFloating<float>(static_cast<__int64>(v)); }
    float operator()(__int64 v) const { return FieldExactFloating<float>(v); }
    float operator()(unsigned __int64 v) const { return FieldExactFloating<float>(v); }
    float operator()(float v) const { return v; }
    // NaN and what lies beyond the float range fail the way back.
    float operator()(double v) const {
      const auto f = static_cast<float>(v);
      if (static_cast<double>(f) != v)
        FieldBadCell();
      return f;
    }
    float operator()(const std::wstring&) const { FieldBadCell(); }
  };
  return std::visit(Visit(), cell);
}

template <>
double ConvertCell<double>(const CCellCursor::cell_t& cell) {
  struct Visit {
    double operator()(int v) const { return v; }
    double operator()(unsigned v) const { return v; }
    double operator()(__int64 v) const { return FieldExactFloating<double>(v); }
    double operator()(unsigned __int64 v) const { return FieldExactFloating<double>(v); }
    double operator()(float v) const {
      if (std::isnan(v))
        FieldBadCell();
      return v;
    }
    double operator()(double v) const { return v; }
    double operator()(const std::wstring&) const { FieldBadCell(); }
  };
  return std::visit(Visit(), cell);
}

bool ConvertCellText(wchar_t* field, std::size_t capacity, CCellCursor& cells) {
  if (cells.empty())
    return false;
  const std::wstring& text = std::get<std::wstring>(cells.front());
  std::size_t length = text.find(L'\0');
  if (length == std::wstring::npos)
    length = text.size();
  if (capacity == 0 || length + 1 >= capacity)
    return false;
  std::wmemcpy(field, text.data(), length);
  field[length] = L'\0';
  cells.pop_front();
  return true;
}
