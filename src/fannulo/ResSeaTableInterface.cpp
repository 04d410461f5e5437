#include "fannulo/ResSeaTableInterface.h"

#include "fannulo/fannulo.h"

#include <cwchar>

namespace {

constexpr std::uint32_t kNameCapacity = 512;
constexpr std::uint32_t kValuesCapacity = 8192;

wchar_t* NewBuffer(std::uint32_t capacity) {
  wchar_t* buffer = new wchar_t[capacity];
  buffer[0] = L'\0';
  return buffer;
}

const wchar_t* SkipWhiteSpace(const wchar_t* text) {
  while (*text && iswspace(*text))
    ++text;
  return text;
}

// Length of the text once every single quote is doubled.
size_t EscapedLength(const wchar_t* text) {
  size_t length = 0;
  for (; *text; ++text)
    length += *text == L'\'' ? 2 : 1;
  return length;
}

// The capacity doubles until the text and its terminator fit; the old content
// is not kept.
void Reserve(wchar_t*& buffer, std::uint32_t& capacity, size_t needed) {
  if (needed <= capacity)
    return;
  std::uint32_t grown = capacity ? capacity : 1;
  while (grown < needed)
    grown *= 2;
  delete[] buffer;
  buffer = NewBuffer(grown);
  capacity = grown;
}

void CopyEscaped(wchar_t* out, const wchar_t* text) {
  for (; *text; ++text) {
    *out++ = *text;
    if (*text == L'\'')
      *out++ = L'\'';
  }
  *out = L'\0';
}

}  // namespace

CResSeaTableInterface::CResSeaTableInterface()
    : m_name(NewBuffer(kNameCapacity)),
      m_nameCapacity(kNameCapacity),
      m_values(NewBuffer(kValuesCapacity)),
      m_valuesCapacity(kValuesCapacity),
      m_listCounter(0) {}

CResSeaTableInterface::~CResSeaTableInterface() {
  delete[] m_name;
  delete[] m_values;
}

CResSeaTableInterface::CResSeaTableInterface(const CResSeaTableInterface& other)
    : m_name(NewBuffer(other.m_nameCapacity)),
      m_nameCapacity(other.m_nameCapacity),
      m_values(NewBuffer(other.m_valuesCapacity)),
      m_valuesCapacity(other.m_valuesCapacity),
      m_listCounter(other.m_listCounter) {
  wmemcpy(m_name, other.m_name, m_nameCapacity);
  wmemcpy(m_values, other.m_values, m_valuesCapacity);
}

CResSeaTableInterface& CResSeaTableInterface::operator=(const CResSeaTableInterface& other) {
  if (this != &other) {
    wchar_t* name = NewBuffer(other.m_nameCapacity);
    wchar_t* values = NewBuffer(other.m_valuesCapacity);
    wmemcpy(name, other.m_name, other.m_nameCapacity);
    wmemcpy(values, other.m_values, other.m_valuesCapacity);
    delete[] m_name;
    delete[] m_values;
    m_name = name;
    m_nameCapacity = other.m_nameCapacity;
    m_values = values;
    m_valuesCapacity = other.m_valuesCapacity;
    m_listCounter = other.m_listCounter;
  }
  return *this;
}

// Prepares a row for a quoted string literal of the store: leading white
// space goes, single quotes are doubled. A name of nothing but white space
// is no row (false); empty values are stored as one blank.
bool CResSeaTableInterface::PrepareLineValues(const wchar_t* name, const wchar_t* values) {
  name = SkipWhiteSpace(name ? name : L"");
  Reserve(m_name, m_nameCapacity, EscapedLength(name) + 1);
  if (!*name) {
    m_name[0] = L'\0';
    return false;
  }
  CopyEscaped(m_name, name);
  values = SkipWhiteSpace(values ? values : L"");
  Reserve(m_values, m_valuesCapacity, EscapedLength(values) + 1);
  if (!*values)
    wcscpy(m_values, L" ");
  else
    CopyEscaped(m_values, values);
  return true;
}
