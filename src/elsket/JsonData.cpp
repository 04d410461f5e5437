#include "elsket/JsonData.h"

#include <framework/FrameworkCore.h>

#include <dovrane/Formatting.h>

#include "dovrane/dovrane.h"
#include "elsket/UnicodeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cwchar>

namespace {

CString FormatInt(int value) {
  wchar_t text[16];
  _snwprintf_l(text, 16, L"%d", Formatting::CNumericLocale(), value);
  text[15] = L'\0';
  return text;
}

CString FormatFloat(float value) {
  wchar_t text[48];
  _snwprintf_l(text, 48, L"%g", Formatting::CNumericLocale(), static_cast<double>(value));
  text[47] = L'\0';
  return text;
}

bool ScanInt(const wchar_t* text, int& value) {
  return _swscanf_l(text, L"%d", Formatting::CNumericLocale(), &value) == 1;
}

bool ScanFloat(const wchar_t* text, float& value) {
  return _swscanf_l(text, L"%f", Formatting::CNumericLocale(), &value) == 1;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  return -1;
}

// Escapes of keys, strings and key-value texts. A backslash before any
// other character keeps that character (quote, slash and backslash among
// them); \u with four hex digits is the UTF-16 unit they name (other
// programs write control characters so), a \u without them stays as it is; a
// backslash at the very end stays.
CString DecodeEscapes(const CString& raw) {
  const int length = raw.GetLength();
  if (raw.Find(L'\\') < 0)
    return raw;
  std::wstring text;
  text.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    const wchar_t c = raw[i];
    if (c != L'\\' || i + 1 == length) {
      text += c;
      continue;
    }
    const wchar_t next = raw[++i];
    switch (next) {
      case L'b': text += L'\b'; break;
      case L'f': text += L'\f'; break;
      case L'n': text += L'\n'; break;
      case L'r': text += L'\r'; break;
      case L't': text += L'\t'; break;
      case L'u': {
        int unit = 0;
        int digits = 0;
        while (digits < 4 && i + 1 + digits < length) {
          const int digit = HexDigit(raw[i + 1 + digits]);
          if (digit < 0)
            break;
          unit = unit * 16 + digit;
          ++digits;
        }
        if (digits == 4) {
          text += static_cast<wchar_t>(unit);
          i += 4;
        } else {
          text += L"\\u";
        }
        break;
      }
      default: text += next; break;
    }
  }
  return CString(text.c_str(), static_cast<int>(text.size()));
}

// Nesting deeper than this is refused rather than followed into a stack
// overflow; the system's documents stay far below it.
constexpr unsigned kMaxDepth = 512;

}  // namespace

// Characters of a text in memory, line by line; every line end (LF, or CR
// LF) reads as one LF. The reader keeps its place by line and column for
// error texts.
class CJsonTextSource {
public:
  CJsonTextSource(const wchar_t* text, size_t length) : m_next(text), m_end(text + length) {}

  bool Get(wchar_t& c) {
    for (;;) {
      if (!m_haveLine && !NextLine())
        return false;
      const int length = m_text.GetLength();
      if (m_pos < length) {
        c = m_text[m_pos++];
        return true;
      }
      if (m_pos == length) {
        ++m_pos;
        c = L'\n';
        return true;
      }
      m_haveLine = false;
    }
  }
  // Gives back the character just read.
  void Unget() {
    if (m_haveLine && m_pos > 0)
      --m_pos;
  }

  bool NextNonSpace(wchar_t& c) {
    while (Get(c)) {
      if (!IsBlank(c))
        return true;
    }
    return false;
  }
  // Moves just behind the next delimiter. False at the end of the text, and
  // at a line end when lines must not be crossed.
  bool AdvanceUntil(wchar_t delimiter, bool crossLines) {
    wchar_t c;
    while (Get(c)) {
      if (c == delimiter)
        return true;
      if (c == L'\n' && !crossLines)
        return false;
    }
    return false;
  }
  // The text up to the closing quote (the opening one has been read),
  // escapes kept as they stand. A backslash always takes the next character
  // with it, so an escaped backslash before the closing quote does not hide
  // that quote. False when the text or, if lines must not be crossed, the
  // line ends first.
  bool ReadQuoted(CString& text, bool crossLines) {
    std::wstring collected;
    wchar_t c;
    bool closed = false;
    while (Get(c)) {
      if (c == L'"') {
        closed = true;
        break;
      }
      if (c == L'\n' && !crossLines)
        break;
      collected += c;
      if (c == L'\\') {
        if (!Get(c))
          break;
        if (c == L'\n' && !crossLines)
          break;
        collected += c;
      }
    }
    text = CString(collected.c_str(), static_cast<int>(collected.size()));
    return closed;
  }
  // The rest of a token: up to a line end (consumed) or up to a ",", "]" or
  // "}" (left for the next read).
  CString RestOfToken() {
    std::wstring collected;
    wchar_t c;
    while (Get(c)) {
      if (c == L'\n')
        break;
      if (c == L',' || c == L']' || c == L'}') {
        Unget();
        break;
      }
      collected += c;
    }
    return CString(collected.c_str(), static_cast<int>(collected.size()));
  }
  CString RestOfLine() {
    std::wstring collected;
    wchar_t c;
    while (Get(c) && c != L'\n')
      collected += c;
    return CString(collected.c_str(), static_cast<int>(collected.size()));
  }

  unsigned Line() const { return m_line; }
  unsigned Column() const { return static_cast<unsigned>(m_pos); }

private:
  bool NextLine() {
    if (m_next >= m_end)
      return false;
    const wchar_t* end = std::find(m_next, m_end, L'\n');
    const wchar_t* stop = end > m_next && end[-1] == L'\r' ? end - 1 : end;
    m_text = CString(m_next, static_cast<int>(stop - m_next));
    m_next = end < m_end ? end + 1 : m_end;
    m_pos = 0;
    m_haveLine = true;
    ++m_line;
    return true;
  }

  const wchar_t* m_next;
  const wchar_t* m_end;
  CString m_text;
  int m_pos = 0;
  bool m_haveLine = false;
  unsigned m_line = 0;
};

// ----------------------------------------------------------- CJsonDataItem

CJsonDataItem::CJsonDataItem() = default;

CJsonDataItem::CJsonDataItem(const CJsonDataItem& other) { CopyFrom(other); }

CJsonDataItem& CJsonDataItem::operator=(const CJsonDataItem& other) {
  if (this != &other)
    CopyFrom(other);
  return *this;
}

CJsonDataItem::~CJsonDataItem() = default;

// The own arrays keep their memory for the next values.
void CJsonDataItem::ResetValue() {
  m_type = TypeNull;
  m_isInteger = false;
  m_isFloatArray = false;
  m_bool = true;
  m_float = 0.0f;
  m_integer = 0;
  m_text.Empty();
  m_keyName.Empty();
  m_elements.clear();
  m_ints.clear();
  m_externalInts = nullptr;
  m_externalIntCount = 0;
  m_floats.clear();
  m_externalFloats = nullptr;
  m_externalFloatCount = 0;
  m_map.clear();
}

void CJsonDataItem::Reset(CJsonItemReservoir* reservoir) {
  ResetValue();
  m_reservoir = reservoir;
}

// Children are copied into items of this item's reservoir, grandchildren
// likewise, so a copy holds no pointer into the original.
void CJsonDataItem::CopyFrom(const CJsonDataItem& other) {
  ResetValue();
  m_type = other.m_type;
  m_isInteger = other.m_isInteger;
  m_isFloatArray = other.m_isFloatArray;
  m_bool = other.m_bool;
  m_float = other.m_float;
  m_integer = other.m_integer;
  m_text = other.m_text;
  m_keyName = other.m_keyName;
  m_ints = other.m_ints;
  m_externalInts = other.m_externalInts;
  m_externalIntCount = other.m_externalIntCount;
  m_floats = other.m_floats;
  m_externalFloats = other.m_externalFloats;
  m_externalFloatCount = other.m_externalFloatCount;
  for (const CJsonDataItem* element : other.m_elements) {
    CJsonDataItem* copy = NewChild();
    *copy = *element;
    m_elements.push_back(copy);
  }
  for (const auto& [key, child] : other.m_map) {
    CJsonDataItem* copy = NewChild();
    *copy = *child;
    m_map.emplace(key, copy);
  }
}

CJsonDataItem* CJsonDataItem::NewChild() {
  CJsonItemReservoir* source = Source();
  CJsonDataItem* child = source->Take();
  child->Reset(source);
  return child;
}

// Arrays grow to the larger of 16, twice their capacity and the needed size.
template <class T>
void CJsonDataItem::Append(std::vector<T>& values, T value) {
  if (values.size() == values.capacity()) {
    size_t capacity = 2 * values.capacity();
    if (capacity < 16)
      capacity = 16;
    values.reserve(capacity);
  }
  values.push_back(value);
}

void CJsonDataItem::SetValueNull() { ResetValue(); }

void CJsonDataItem::SetValueBool(bool value, const wchar_t* text) {
  ResetValue();
  m_type = TypeBool;
  m_bool = value;
  if (text)
    m_text = text;
}

void CJsonDataItem::SetValueInteger(int value, const wchar_t* text) {
  ResetValue();
  m_type = TypeNumber;
  m_isInteger = true;
  m_integer = value;
  m_float = static_cast<float>(value);
  if (text)
    m_text = text;
}

void CJsonDataItem::SetValueFloat(float value, const wchar_t* text) {
  ResetValue();
  m_type = TypeNumber;
  m_float = value;
  if (text)
    m_text = text;
}

void CJsonDataItem::SetValueString(const CString& text) {
  ResetValue();
  m_type = TypeString;
  m_text = text;
}

void CJsonDataItem::SetValueString(const wchar_t* text) {
  ResetValue();
  m_type = TypeString;
  if (text)
    m_text = text;
}

void CJsonDataItem::SetValueDatetime(const CTime& time) {
  struct tm local;
  if (!time.GetLocalTm(&local))
    AfxThrowInvalidArgException();
  wchar_t text[64];
  const size_t length = wcsftime(text, 64, L"%Y-%m-%dT%H:%M:%S", &local);
  SetValueString(length ? text : L"");
}

void CJsonDataItem::SetValueAsMap() {
  if (m_type != TypeMap) {
    ResetValue();
    m_type = TypeMap;
  }
}

void CJsonDataItem::SetValueAsArray() {
  if (m_type != TypeArray || m_isInteger || m_isFloatArray) {
    ResetValue();
    m_type = TypeArray;
  }
}

void CJsonDataItem::SetValueAsIntArray() {
  if (m_type != TypeArray || !m_isInteger) {
    ResetValue();
    m_type = TypeArray;
    m_isInteger = true;
  }
}

void CJsonDataItem::SetValueAsFloatArray() {
  if (m_type != TypeArray || !m_isFloatArray) {
    ResetValue();
    m_type = TypeArray;
    m_isFloatArray = true;
  }
}

void CJsonDataItem::SetExternalIntArray(const int* values, unsigned count) {
  ResetValue();
  m_type = TypeArray;
  m_isInteger = true;
  m_externalInts = values;
  m_externalIntCount = values ? count : 0;
}

void CJsonDataItem::SetExternalFloatArray(const float* values, unsigned count) {
  ResetValue();
  m_type = TypeArray;
  m_isFloatArray = true;
  m_externalFloats = values;
  m_externalFloatCount = values ? count : 0;
}

void CJsonDataItem::SetValueAsKey(const wchar_t* keyName) {
  m_type = TypeKeyValue;
  m_keyName = keyName ? keyName : L"";
  m_text.Empty();
}

void CJsonDataItem::SetValueForKey(const wchar_t* text) { m_text = text ? text : L""; }

CJsonDataItem* CJsonDataItem::AddMapItem(const wchar_t* key) {
  const CString name(key ? key : L"");
  auto found = m_map.find(name);
  if (found != m_map.end())
    return found->second;
  CJsonDataItem* child = NewChild();
  m_map.emplace(name, child);
  return child;
}

CJsonDataItem* CJsonDataItem::AddArrayElement() {
  CJsonDataItem* element = NewChild();
  if (m_elements.size() == m_elements.capacity())
    m_elements.reserve(m_elements.size() < 8 ? 16 : 2 * m_elements.size());
  m_elements.push_back(element);
  return element;
}

CJsonDataItem* CJsonDataItem::AddArrayElement(const CString& text) {
  CJsonDataItem* element = AddArrayElement();
  element->SetValueString(text);
  return element;
}

// An item refers either to its own array or to an external one: appending
// to an external array first takes its values into the own one.
void CJsonDataItem::AddIntArrayElement(int value) {
  SetValueAsIntArray();
  if (m_externalInts) {
    m_ints.assign(m_externalInts, m_externalInts + m_externalIntCount);
    m_externalInts = nullptr;
    m_externalIntCount = 0;
  }
  Append(m_ints, value);
}

void CJsonDataItem::AddFloatArrayElement(float value) {
  SetValueAsFloatArray();
  if (m_externalFloats) {
    m_floats.assign(m_externalFloats, m_externalFloats + m_externalFloatCount);
    m_externalFloats = nullptr;
    m_externalFloatCount = 0;
  }
  Append(m_floats, value);
}

CJsonDataItem* CJsonDataItem::GetArrayElement(unsigned index) const {
  return index < m_elements.size() ? m_elements[index] : nullptr;
}

const int* CJsonDataItem::ValueIntegerArray() const {
  return m_externalInts ? m_externalInts : m_ints.data();
}

unsigned CJsonDataItem::IntegerArraySize() const {
  return m_externalInts ? m_externalIntCount : static_cast<unsigned>(m_ints.size());
}

const float* CJsonDataItem::ValueFloatArray() const {
  return m_externalFloats ? m_externalFloats : m_floats.data();
}

unsigned CJsonDataItem::FloatArraySize() const {
  return m_externalFloats ? m_externalFloatCount : static_cast<unsigned>(m_floats.size());
}

CJsonDataItem* CJsonDataItem::GetValueFromMap(const wchar_t* key) const {
  auto found = m_map.find(CString(key ? key : L""));
  return found != m_map.end() ? found->second : nullptr;
}

bool CJsonDataItem::HasMapKey(const wchar_t* key) const { return GetValueFromMap(key) != nullptr; }

CJsonDataItem* CJsonDataItem::GetValueFromElmArray(const wchar_t* keyName) const {
  const CString name(keyName ? keyName : L"");
  for (CJsonDataItem* element : m_elements) {
    if (element->m_type == TypeKeyValue && element->m_keyName == name)
      return element;
  }
  return nullptr;
}

// A float beyond the integer range gives the nearest end of the range.
int CJsonDataItem::ValueAsInt() const {
  switch (m_type) {
    case TypeBool:
      return m_bool ? 1 : 0;
    case TypeNumber:
      if (m_isInteger)
        return m_integer;
      if (!(m_float > -2147483648.0f))
        return m_float != m_float ? 0 : INT_MIN;
      if (m_float >= 2147483648.0f)
        return INT_MAX;
      return static_cast<int>(m_float);
    case TypeString:
    case TypeKeyValue: {
      int value = 0;
      ScanInt(m_text, value);
      return value;
    }
    default:
      return 0;
  }
}

float CJsonDataItem::ValueAsFloat() const {
  switch (m_type) {
    case TypeBool:
      return m_bool ? 1.0f : 0.0f;
    case TypeNumber:
      return m_isInteger ? static_cast<float>(m_integer) : m_float;
    case TypeString:
    case TypeKeyValue: {
      float value = 0.0f;
      ScanFloat(m_text, value);
      return value;
    }
    default:
      return 0.0f;
  }
}

CString CJsonDataItem::ValueAsString(bool nullAsText) const {
  switch (m_type) {
    case TypeNull:
      return nullAsText ? CString(L"null") : CString();
    case TypeBool:
      return m_bool ? L"true" : L"false";
    case TypeNumber:
      return m_isInteger ? FormatInt(m_integer) : FormatFloat(m_float);
    case TypeString:
      return m_text;
    case TypeArray:
      return m_isInteger ? L"[Int.Array]" : (m_isFloatArray ? L"[Float.Array]" : L"[Array]");
    case TypeMap:
      return L"{Map}";
    case TypeKeyValue: {
      CString text;
      text.Format(L"%s: %s", m_keyName, m_text);
      return text;
    }
    default:
      return CString();
  }
}

CTime CJsonDataItem::ValueAsDateTime() const {
  return m_type == TypeString ? DateTimeFormat::ReadIsoTime(m_text) : CTime(0);
}

// ------------------------------------------------------ CJsonDataContainer

CJsonDataContainer::CJsonDataContainer() : m_integerNames(10), m_floatArrayNames(10) {
  m_escapeBuffer.reserve(1024);
}

CJsonDataContainer::~CJsonDataContainer() = default;

CJsonDataItem* CJsonDataContainer::CreateTopLevelItem() {
  CJsonDataItem* item = m_reservoir.Take();
  item->Reset(&m_reservoir);
  item->SetValueAsMap();
  m_topLevelItems.push_back(item);
  return item;
}

CJsonDataItem* CJsonDataContainer::FirstTopLevelItem() const {
  return m_topLevelItems.empty() ? nullptr : m_topLevelItems.front();
}

void CJsonDataContainer::ResetContent() {
  m_topLevelItems.clear();
  m_reservoir.Empty();
}

void CJsonDataContainer::TotalReset() {
  ResetContent();
  ResetIntegerItemNames();
  ResetFloatArrayItemNames();
}

void CJsonDataContainer::AddFileIntegerItemName(const wchar_t* name) {
  if (name && *name)
    m_integerNames.AddTail(name);
}

void CJsonDataContainer::AddFileFloatArrayItemName(const wchar_t* name) {
  if (name && *name)
    m_floatArrayNames.AddTail(name);
}

bool CJsonDataContainer::IsIntegerName(const CString& name) const {
  return m_integerNames.Find(name) != nullptr;
}

bool CJsonDataContainer::IsFloatArrayName(const CString& name) const {
  return m_floatArrayNames.Find(name) != nullptr;
}

// -------------------------------------------------------------- reading

bool CJsonDataContainer::Fail(const CJsonTextSource& source, const wchar_t* reason) {
  m_readError.Format(L"line %u, column %u: %s", source.Line(), source.Column(), reason);
  return false;
}

// Only the first top-level object of a file is read.
// The file's lines as one text, each ended by one LF; a line longer than the
// file's line buffer arrives in parts, which are joined again.
bool CJsonDataContainer::ReadFromFile(CUnicodeFile& file) {
  std::wstring text;
  CString line;
  while (file.ReadNextLine(line)) {
    text.append(line.GetString(), static_cast<size_t>(line.GetLength()));
    while (file.LineOverflow()) {
      if (!file.ReadNextLine(line))
        break;
      text.append(line.GetString(), static_cast<size_t>(line.GetLength()));
    }
    text += L'\n';
  }
  return ReadFromText(text.data(), text.size());
}

bool CJsonDataContainer::ReadFromText(const wchar_t* text, size_t length) {
  ResetContent();
  m_readError.Empty();
  CJsonTextSource source(text ? text : L"", text ? length : 0);
  if (!source.AdvanceUntil(L'{', true))
    return Fail(source, L"no '{' in the text");
  return ReadMapItem(source, CreateTopLevelItem(), 1);
}

// Tolerant: entries may follow each other without a comma, and a comma
// before the closing brace is accepted. A repeated key overwrites the
// earlier value. An object whose first key is "Key" is a key-value pair.
bool CJsonDataContainer::ReadMapItem(CJsonTextSource& source, CJsonDataItem* item, unsigned depth) {
  if (depth > kMaxDepth)
    return Fail(source, L"objects and arrays nested too deep");
  item->SetValueAsMap();
  wchar_t c;
  if (!source.NextNonSpace(c))
    return Fail(source, L"the text ends inside an object");
  for (;;) {
    if (c == L'}')
      return true;
    if (c != L'"')
      return Fail(source, L"a key in quotes or '}' expected");
    CString rawKey;
    if (!source.ReadQuoted(rawKey, false))
      return Fail(source, L"the key does not end on its line");
    // A key is kept up to a zero character, and is taken as kept from here
    // on: the value of "k\u0000x" reads as that of "k", as it is written
    // and read again. One that starts with the zero is as empty as "".
    const CString key(DecodeEscapes(rawKey).GetString());
    if (key.IsEmpty())
      return Fail(source, L"empty key");
    if (key == L"Key" && item->ValueElementMap().empty())
      return ReadKeyValueItem(source, item);
    CJsonDataItem* child = item->AddMapItem(key);
    if (!source.AdvanceUntil(L':', true))
      return Fail(source, L"':' expected after the key");
    wchar_t first;
    if (!source.NextNonSpace(first))
      return Fail(source, L"the text ends before the value");
    const ArrayKind kind = IsIntegerName(key)      ? ArrayKind::Integers
                           : IsFloatArrayName(key) ? ArrayKind::Floats
                                                   : ArrayKind::Elements;
    if (!ReadValue(source, child, first, kind, depth))
      return false;
    if (!source.NextNonSpace(c))
      return Fail(source, L"the text ends inside an object");
    if (c == L',' && !source.NextNonSpace(c))
      return Fail(source, L"the text ends inside an object");
  }
}

// One value of a map or element of an array, its first character read.
bool CJsonDataContainer::ReadValue(CJsonTextSource& source, CJsonDataItem* item, wchar_t first,
                                   ArrayKind kind, unsigned depth) {
  if (first == L'{')
    return ReadMapItem(source, item, depth + 1);
  if (first == L'[')
    return ReadArrayItem(source, item, kind, depth + 1);
  if (first == L'"') {
    CString raw;
    const bool closed = source.ReadQuoted(raw, true);
    item->SetValueString(DecodeEscapes(raw));
    if (!closed)
      return Fail(source, L"the text ends inside a string");
    source.RestOfToken();
    return true;
  }
  StandardItemFromBuffer(item, CString(first) + source.RestOfToken());
  return true;
}

// Integer and float arrays are read line by line: the pieces between ","
// and "]" that read as numbers are taken, others skipped; a "]" ends the
// array and the rest of its line.
bool CJsonDataContainer::ReadArrayItem(CJsonTextSource& source, CJsonDataItem* item, ArrayKind kind,
                                       unsigned depth) {
  if (depth > kMaxDepth)
    return Fail(source, L"objects and arrays nested too deep");
  switch (kind) {
    case ArrayKind::Elements: item->SetValueAsArray(); break;
    case ArrayKind::Integers: item->SetValueAsIntArray(); break;
    case ArrayKind::Floats: item->SetValueAsFloatArray(); break;
  }
  wchar_t c;
  if (!source.NextNonSpace(c))
    return Fail(source, L"the text ends inside an array");
  for (;;) {
    if (c == L']')
      return true;
    if (kind == ArrayKind::Elements) {
      if (c == L'{' || c == L'[' || c == L'"') {
        if (!ReadValue(source, item->AddArrayElement(), c, ArrayKind::Elements, depth))
          return false;
      } else {
        const CString token = CString(c) + source.RestOfToken();
        StandardItemFromBuffer(item->AddArrayElement(), token);
      }
    } else {
      const CString line = CString(c) + source.RestOfLine();
      const int length = line.GetLength();
      int start = 0;
      for (int i = 0; i <= length; ++i) {
        if (i < length && line[i] != L',' && line[i] != L']')
          continue;
        const wchar_t* piece = line.GetString() + start;
        while (piece < line.GetString() + i && (*piece == L' ' || *piece == L'\t'))
          ++piece;
        const CString text(piece, static_cast<int>(line.GetString() + i - piece));
        if (kind == ArrayKind::Integers) {
          int value;
          if (ScanInt(text, value))
            item->AddIntArrayElement(value);
        } else {
          float value;
          if (ScanFloat(text, value))
            item->AddFloatArrayElement(value);
        }
        if (i < length && line[i] == L']')
          return true;
        start = i + 1;
      }
    }
    if (!source.NextNonSpace(c))
      return Fail(source, L"the text ends inside an array");
    if (c == L',' && !source.NextNonSpace(c))
      return Fail(source, L"the text ends inside an array");
  }
}

// After the key "Key" of an empty object: the key name on the same line,
// the label "Value", and the value text on the label's line (empty when that
// line holds none); the object ends at the next "}".
bool CJsonDataContainer::ReadKeyValueItem(CJsonTextSource& source, CJsonDataItem* item) {
  item->SetValueAsKey(L"");
  CString raw;
  if (!source.AdvanceUntil(L'"', false))
    return Fail(source, L"the key name of \"Key\" is missing on its line");
  if (!source.ReadQuoted(raw, false))
    return Fail(source, L"the key name does not end on its line");
  const CString name = DecodeEscapes(raw);
  if (name.IsEmpty() || name[0] == L'\0')
    return Fail(source, L"empty key name");
  item->SetValueAsKey(name);
  CString label;
  if (!source.AdvanceUntil(L'"', true) || !source.ReadQuoted(label, false) || label != L"Value")
    return Fail(source, L"\"Value\" expected after \"Key\"");
  if (source.AdvanceUntil(L'"', false)) {
    if (!source.ReadQuoted(raw, false))
      return Fail(source, L"the value text does not end on its line");
    item->SetValueForKey(DecodeEscapes(raw));
  }
  if (!source.AdvanceUntil(L'}', true))
    return Fail(source, L"the text ends inside a \"Key\"/\"Value\" object");
  return true;
}

// A scalar token: null, true, false, a quoted string or a number. A token
// that reads as no number gives a null item. An integral token, or one whose
// integer part exceeds 1000000, is an integer; a token beyond the 32-bit
// integers is a float number.
void CJsonDataContainer::StandardItemFromBuffer(CJsonDataItem* item, const CString& rawToken) {
  CString token(rawToken);
  token.TrimRight(L" \t\r\n");
  if (wcsncmp(token, L"null", 4) == 0) {
    item->SetValueNull();
  } else if (wcsncmp(token, L"true", 4) == 0) {
    item->SetValueBool(true);
  } else if (wcsncmp(token, L"false", 5) == 0) {
    item->SetValueBool(false);
  } else if (token.GetLength() > 0 && token[0] == L'"') {
    const int length = token.GetLength();
    int end = 1;
    while (end < length && token[end] != L'"')
      end += token[end] == L'\\' ? 2 : 1;
    item->SetValueString(DecodeEscapes(token.Mid(1, (end < length ? end : length) - 1)));
  } else {
    float floatValue = 0.0f;
    if (!ScanFloat(token, floatValue)) {
      item->SetValueNull();
      return;
    }
    wchar_t* end = nullptr;
    errno = 0;
    const long integer = _wcstol_l(token, &end, 10, Formatting::CNumericLocale());
    const bool outOfRange = errno == ERANGE;
    const int intValue = end != token.GetString() ? static_cast<int>(integer) : 0;
    if (!outOfRange && (static_cast<double>(floatValue) == static_cast<double>(intValue) || intValue > 1000000))
      item->SetValueInteger(intValue, token);
    else
      item->SetValueFloat(floatValue, token);
  }
}

// -------------------------------------------------------------- writing

// Strings are escaped and written whole, whatever their length.
const wchar_t* CJsonDataContainer::EscapeCharsEncode(const CString& text) {
  m_escapeBuffer.clear();
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    switch (c) {
      case L'\b': m_escapeBuffer += L"\\b"; break;
      case L'\t': m_escapeBuffer += L"\\t"; break;
      case L'\n': m_escapeBuffer += L"\\n"; break;
      case L'\f': m_escapeBuffer += L"\\f"; break;
      case L'\r': m_escapeBuffer += L"\\r"; break;
      case L'"': m_escapeBuffer += L"\\\""; break;
      case L'/': m_escapeBuffer += L"\\/"; break;
      case L'\\': m_escapeBuffer += L"\\\\"; break;
      default: m_escapeBuffer += c; break;
    }
  }
  return m_escapeBuffer.c_str();
}

bool CJsonDataContainer::WriteToFile(CUnicodeFile& file) {
  for (const CJsonDataItem* item : m_topLevelItems)
    WriteItemToFile(file, item, 0);
  return true;
}

void CJsonDataContainer::WriteItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent) {
  switch (item->DataType()) {
    case CJsonDataItem::TypeMap:
      WriteMapItemToFile(file, item, indent);
      break;
    case CJsonDataItem::TypeArray:
      WriteArrayItemToFile(file, item, indent);
      break;
    case CJsonDataItem::TypeKeyValue:
      WriteKeyValueItemToFile(file, item, indent);
      break;
    case CJsonDataItem::TypeBool:
      file.WriteText(item->ValueBool() ? L"true" : L"false");
      break;
    case CJsonDataItem::TypeNumber:
      file.WriteText(item->IsInteger() ? FormatInt(item->ValueInteger()) : FormatFloat(item->ValueFloat()));
      break;
    case CJsonDataItem::TypeString:
      file.WriteText(L"\"");
      file.WriteText(EscapeCharsEncode(item->ValueString()));
      file.WriteText(L"\"");
      break;
    default:
      file.WriteText(L"null");
      break;
  }
}

// A map starts with its own indentation, so a map that is a member's value
// stands behind the member's key and that many further blanks.
void CJsonDataContainer::WriteMapItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent) {
  file.WriteSpaces(indent);
  file.WriteText(L"{");
  file.WriteCrLf();
  bool first = true;
  for (const auto& [key, child] : item->ValueElementMap()) {
    if (!first) {
      file.WriteText(L",");
      file.WriteCrLf();
    }
    first = false;
    file.WriteSpaces(indent + 4);
    file.WriteText(L"\"");
    file.WriteText(EscapeCharsEncode(key));
    file.WriteText(L"\": ");
    WriteItemToFile(file, child, indent + 4);
  }
  file.WriteCrLf();
  file.WriteSpaces(indent);
  file.WriteText(L"}");
}

// Up to five values stay on one line; more go one to a line. An element
// that is an array itself is preceded by a blank and puts the separator
// behind it (or the closing bracket) into the several-lines form.
void CJsonDataContainer::WriteArrayItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent) {
  const bool integers = item->IsInteger();
  const bool floats = !integers && item->IsFloatArray();
  const unsigned count =
      integers ? item->IntegerArraySize() : (floats ? item->FloatArraySize() : item->ElementArraySize());
  const bool severalLines = count > 5;
  file.WriteText(L"[");
  if (severalLines)
    file.WriteCrLf();
  for (unsigned i = 0; i < count; ++i) {
    if (severalLines)
      file.WriteSpaces(indent + 4);
    bool lineForm = severalLines;
    if (integers) {
      file.WriteText(FormatInt(item->ValueIntegerArray()[i]));
    } else if (floats) {
      file.WriteText(FormatFloat(item->ValueFloatArray()[i]));
    } else {
      const CJsonDataItem* element = item->GetArrayElement(i);
      if (element->IsArray()) {
        file.WriteText(L" ");
        lineForm = true;
      }
      WriteItemToFile(file, element, indent + 4);
    }
    if (i + 1 < count) {
      if (lineForm) {
        file.WriteText(L",");
        file.WriteCrLf();
      } else {
        file.WriteText(L", ");
      }
    } else if (lineForm) {
      file.WriteText(L" ");
      file.WriteCrLf();
      file.WriteSpaces(indent);
    }
  }
  file.WriteText(L"]");
}

void CJsonDataContainer::WriteKeyValueItemToFile(CUnicodeFile& file, const CJsonDataItem* item,
                                                 unsigned indent) {
  file.WriteText(L"{");
  file.WriteCrLf();
  file.WriteSpaces(indent + 4);
  file.WriteText(L"\"Key\": \"");
  file.WriteText(EscapeCharsEncode(item->ValueName()));
  file.WriteText(L"\",");
  file.WriteCrLf();
  file.WriteSpaces(indent + 4);
  file.WriteText(L"\"Value\": \"");
  file.WriteText(EscapeCharsEncode(item->ValueString()));
  file.WriteText(L"\"");
  file.WriteCrLf();
  file.WriteSpaces(indent);
  file.WriteText(L"}");
}
