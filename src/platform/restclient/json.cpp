#include "restclient/json.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <locale.h>
#include <stdlib.h>


namespace web::json {

value value::number(double number) {
  value v;
  v.m_type = Number;
  v.m_numberKind = Double;
  v.m_double = number;
  return v;
}

value value::number(std::int32_t number) { return value::number(static_cast<std::int64_t>(number)); }

value value::number(std::uint32_t number) { return value::number(static_cast<std::uint64_t>(number)); }

value value::number(std::int64_t number) {
  value v;
  v.m_type = Number;
  v.m_numberKind = Signed;
  v.m_signed = number;
  return v;
}

value value::number(std::uint64_t number) {
  value v;
  v.m_type = Number;
  v.m_numberKind = Unsigned;
  v.m_unsigned = number;
  return v;
}

// Fields are looked up by binary search over the sorted names; with equal
// names the first one read counts.
size_t value::field_index(const utility::string_t& key) const {
  const auto it = std::lower_bound(m_names.begin(), m_names.end(), key);
  if (it == m_names.end() || *it != key)
    return m_names.size();
  return static_cast<size_t>(it - m_names.begin());
}

bool value::has_field(const utility::string_t& key) const {
  return m_type == Object && field_index(key) < m_names.size();
}

const value& value::at(const utility::string_t& key) const {
  if (m_type != Object)
    throw json_exception("not an object");
  const size_t index = field_index(key);
  if (index == m_names.size())
    throw json_exception("Key not found");
  return m_elements[index];
}

value& value::at(const utility::string_t& key) {
  return const_cast<value&>(static_cast<const value&>(*this).at(key));
}

namespace {

void SerializeString(const std::wstring& text, std::wstring& out) {
  out += L'"';
  for (wchar_t c : text) {
    switch (c) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\b': out += L"\\b"; break;
      case L'\f': out += L"\\f"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        if (c < 0x20) {
          wchar_t escape[8];
          _snwprintf(escape, 8, L"\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += L'"';
}

// Seventeen significant digits keep every double exact through a round trip;
// the "C" locale keeps the decimal point a point.
void SerializeDouble(double number, std::wstring& out) {
  if (!std::isfinite(number)) {
    out += L"null";
    return;
  }
  static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
  wchar_t text[40];
  _snwprintf_l(text, 40, L"%.17g", cLocale, number);
  out += text;
}

}  // namespace

utility::string_t value::serialize() const {
  utility::string_t out;
  serialize(out);
  return out;
}

void value::serialize(utility::string_t& out) const {
  switch (m_type) {
    case Null: out += L"null"; break;
    case Boolean: out += m_boolean ? L"true" : L"false"; break;
    case String: SerializeString(m_string, out); break;
    case Number:
      if (m_numberKind == Signed)
        out += std::to_wstring(m_signed);
      else if (m_numberKind == Unsigned)
        out += std::to_wstring(m_unsigned);
      else
        SerializeDouble(m_double, out);
      break;
    case Array:
      out += L'[';
      for (size_t i = 0; i < m_elements.size(); ++i) {
        if (i > 0)
          out += L',';
        m_elements[i].serialize(out);
      }
      out += L']';
      break;
    case Object:
      out += L'{';
      for (size_t i = 0; i < m_elements.size(); ++i) {
        if (i > 0)
          out += L',';
        SerializeString(m_names[i], out);
        out += L':';
        m_elements[i].serialize(out);
      }
      out += L'}';
      break;
  }
}

// Recursive descent over the text. Nesting is limited so that a hostile body
// cannot exhaust the stack.
class value::parser {
public:
  explicit parser(const utility::string_t& text) : m_text(text) {}

  value parse_document() {
    value result = parse_value(0);
    skip_white_space();
    if (m_pos != m_text.size())
      fail("Malformed token");
    return result;
  }

private:
  static constexpr int max_depth = 128;

  [[noreturn]] void fail(const char* what) const {
    int line = 1, column = 1;
    for (size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
      if (m_text[i] == L'\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw json_exception("Line " + std::to_string(line) + ", Column " + std::to_string(column) +
                         " Syntax error: " + what);
  }

  void skip_white_space() {
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == L' ' || m_text[m_pos] == L'\t' || m_text[m_pos] == L'\r' || m_text[m_pos] == L'\n'))
      ++m_pos;
  }

  bool at_end() const { return m_pos >= m_text.size(); }
  wchar_t peek() const { return at_end() ? L'\0' : m_text[m_pos]; }

  value parse_value(int depth) {
    if (depth > max_depth)
      fail("Nesting too deep");
    skip_white_space();
    if (at_end())
      fail("Unexpected end of text");
    const wchar_t c = m_text[m_pos];
    if (c == L'{')
      return parse_object(depth);
    if (c == L'[')
      return parse_array(depth);
    if (c == L'"') {
      value v;
      v.m_type = String;
      v.m_string = parse_string();
      return v;
    }
    if (c == L'-' || (c >= L'0' && c <= L'9'))
      return parse_number();
    value v;
    if (literal(L"true")) {
      v.m_type = Boolean;
      v.m_boolean = true;
    } else if (literal(L"false")) {
      v.m_type = Boolean;
    } else if (!literal(L"null")) {
      fail("Malformed literal");
    }
    return v;
  }

  bool literal(const wchar_t* word) {
    const size_t length = wcslen(word);
    if (m_text.compare(m_pos, length, word) != 0)
      return false;
    m_pos += length;
    return true;
  }

  value parse_object(int depth) {
    ++m_pos;  // '{'
    std::vector<std::pair<utility::string_t, value>> fields;
    skip_white_space();
    if (peek() == L'}') {
      ++m_pos;
    } else {
      for (;;) {
        skip_white_space();
        if (peek() != L'"')
          fail("Expected a field name");
        utility::string_t name = parse_string();
        skip_white_space();
        if (peek() != L':')
          fail("Expected ':'");
        ++m_pos;
        fields.emplace_back(std::move(name), parse_value(depth + 1));
        skip_white_space();
        if (peek() == L',') {
          ++m_pos;
        } else if (peek() == L'}') {
          ++m_pos;
          break;
        } else {
          fail("Expected ',' or '}'");
        }
      }
    }
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    value v;
    v.m_type = Object;
    for (auto& field : fields) {
      v.m_names.push_back(std::move(field.first));
      v.m_elements.push_back(std::move(field.second));
    }
    return v;
  }

  value parse_array(int depth) {
    ++m_pos;  // '['
    value v;
    v.m_type = Array;
    skip_white_space();
    if (peek() == L']') {
      ++m_pos;
      return v;
    }
    for (;;) {
      v.m_elements.push_back(parse_value(depth + 1));
      skip_white_space();
      if (peek() == L',') {
        ++m_pos;
      } else if (peek() == L']') {
        ++m_pos;
        return v;
      } else {
        fail("Expected ',' or ']'");
      }
    }
  }

  static int hex_digit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
      return c - L'0';
    if (c >= L'a' && c <= L'f')
      return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
      return c - L'A' + 10;
    return -1;
  }

  utility::string_t parse_string() {
    ++m_pos;  // '"'
    utility::string_t text;
    for (;;) {
      if (at_end())
        fail("Unterminated string");
      const wchar_t c = m_text[m_pos++];
      if (c == L'"')
        return text;
      if (c < 0x20)
        fail("Control character in string");
      if (c != L'\\') {
        text += c;
        continue;
      }
      if (at_end())
        fail("Unterminated string");
      const wchar_t escape = m_text[m_pos++];
      switch (escape) {
        case L'"': text += L'"'; break;
        case L'\\': text += L'\\'; break;
        case L'/': text += L'/'; break;
        case L'b': text += L'\b'; break;
        case L'f': text += L'\f'; break;
        case L'n': text += L'\n'; break;
        case L'r': text += L'\r'; break;
        case L't': text += L'\t'; break;
        case L'u': {
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            const int digit = at_end() ? -1 : hex_digit(m_text[m_pos]);
            if (digit < 0)
              fail("Malformed \\u escape");
            code = code * 16 + static_cast<unsigned>(digit);
            ++m_pos;
          }
          text += static_cast<wchar_t>(code);
          break;
        }
        default:
          fail("Malformed escape");
      }
    }
  }

  // Whole numbers stay integers while they fit 64 bits; everything else is a double.
  value parse_number() {
    const size_t start = m_pos;
    bool negative = false, integral = true;
    if (peek() == L'-') {
      negative = true;
      ++m_pos;
    }
    if (peek() == L'0') {
      ++m_pos;
    } else if (peek() >= L'1' && peek() <= L'9') {
      while (peek() >= L'0' && peek() <= L'9')
        ++m_pos;
    } else {
      fail("Malformed number");
    }
    if (peek() == L'.') {
      integral = false;
      ++m_pos;
      if (!(peek() >= L'0' && peek() <= L'9'))
        fail("Malformed number");
      while (peek() >= L'0' && peek() <= L'9')
        ++m_pos;
    }
    if (peek() == L'e' || peek() == L'E') {
      integral = false;
      ++m_pos;
      if (peek() == L'+' || peek() == L'-')
        ++m_pos;
      if (!(peek() >= L'0' && peek() <= L'9'))
        fail("Malformed number");
      while (peek() >= L'0' && peek() <= L'9')
        ++m_pos;
    }
    const std::wstring token = m_text.substr(start, m_pos - start);
    if (integral) {
      const std::wstring digits = negative ? token.substr(1) : token;
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (wchar_t d : digits) {
        const std::uint64_t digit = static_cast<std::uint64_t>(d - L'0');
        if (magnitude > (UINT64_MAX - digit) / 10) {
          fits = false;
          break;
        }
        magnitude = magnitude * 10 + digit;
      }
      if (fits && !negative)
        return magnitude <= static_cast<std::uint64_t>(INT64_MAX) ? value::number(static_cast<std::int64_t>(magnitude))
                                                                  : value::number(magnitude);
      if (fits && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1)
        return value::number(magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1
                                 ? INT64_MIN
                                 : -static_cast<std::int64_t>(magnitude));
    }
    // The token is plain ASCII; the "C" locale keeps the point a point.
    static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
    const std::string narrow(token.begin(), token.end());
    const double number = _strtod_l(narrow.c_str(), nullptr, cLocale);
    return value::number(number);
  }

  const utility::string_t& m_text;
  size_t m_pos = 0;
};

value value::parse(const utility::string_t& text) {
  return parser(text).parse_document();
}

}  // namespace web::json
