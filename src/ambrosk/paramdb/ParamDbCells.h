// Reading the cells of the parameter database's tables: columns found by
// name without regard to case (as Access compares them), integers of any
// width, and texts copied into fixed buffers without cutting a character.
// Internal: only this library's own files include it.
#pragma once

#include <db/db.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>

namespace ParamDbCells {

// The 1-based ordinal of the named column, 0 when the row set has none.
inline DBORDINAL Column(const db::CDynamicAccessor& row, const wchar_t* name) {
  DBORDINAL ordinal = 0;
  return row.GetOrdinal(name, &ordinal) ? ordinal : 0;
}

inline bool IsNull(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  DBSTATUS status = DBSTATUS_S_OK;
  return row.GetStatus(ordinal, &status) && status == DBSTATUS_S_ISNULL;
}

// The cell as a 32-bit integer; false for NULL, a column the row set does
// not have, or a value that does not convert (value then 0).
inline bool Integer(const db::CDynamicAccessor& row, DBORDINAL ordinal, std::int32_t* value) {
  *value = 0;
  if (ordinal < 1 || ordinal > row.GetColumnCount() || IsNull(row, ordinal))
    return false;
  int read = 0;
  if (!row.GetValue(ordinal, &read))
    return false;
  *value = read;
  return true;
}

// A cell that is not a key: NULL and what does not convert read 0.
inline std::int32_t IntegerOrZero(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  std::int32_t value = 0;
  Integer(row, ordinal, &value);
  return value;
}

inline float RealOrZero(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  float value = 0.0f;
  if (ordinal < 1 || ordinal > row.GetColumnCount() || IsNull(row, ordinal) || !row.GetValue(ordinal, &value))
    return 0.0f;
  return value;
}

// The characters of a text cell, in place or bound by reference; an empty
// text for NULL and for a column that holds no text.
inline const wchar_t* Text(const db::CDynamicAccessor& row, DBORDINAL ordinal, std::size_t* length) {
  *length = 0;
  if (ordinal < 1 || ordinal > row.GetColumnCount() || IsNull(row, ordinal) || !row.Buffer())
    return L"";
  const DBBINDING& binding = row.Bindings()[ordinal - 1];
  if ((binding.wType & ~DBTYPE_BYREF) != DBTYPE_WSTR)
    return L"";
  const BYTE* value = row.Buffer() + binding.obValue;
  if (binding.wType & DBTYPE_BYREF) {
    const wchar_t* chars = *reinterpret_cast<wchar_t* const*>(value);
    if (!chars)
      return L"";
    *length = wcslen(chars);
    return chars;
  }
  const wchar_t* chars = reinterpret_cast<const wchar_t*>(value);
  const std::size_t room = binding.cbMaxLen / sizeof(wchar_t);
  std::size_t n = 0;
  while (n < room && chars[n])
    ++n;
  *length = n;
  return chars;
}

inline CString TextValue(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  std::size_t length = 0;
  const wchar_t* chars = Text(row, ordinal, &length);
  return CString(chars, static_cast<int>(length));
}

// Copies a text into a buffer of capacity characters (terminator included):
// a longer text is cut, and never between the two halves of a pair.
inline void CopyCut(wchar_t* buffer, std::size_t capacity, const wchar_t* text, std::size_t length) {
  if (capacity == 0)
    return;
  std::size_t n = length < capacity - 1 ? length : capacity - 1;
  if (n < length && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
    --n;
  wmemcpy(buffer, text, n);
  buffer[n] = L'\0';
}

}  // namespace ParamDbCells
