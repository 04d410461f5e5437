// Fuzz inputs as wide texts for readers that take them: one character per
// byte (the readers look for ASCII; the other bytes stand for any other
// character), or the bytes as UTF-16 units.
#pragma once

#include <framework/CString.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace FuzzSupport {

inline CString Latin1Text(const std::uint8_t* data, std::size_t size) {
  CString text;
  const int length = static_cast<int>(size);
  wchar_t* buffer = text.GetBufferSetLength(length);
  for (int i = 0; i < length; ++i)
    buffer[i] = data[i];
  text.ReleaseBuffer(length);
  return text;
}

inline CString Utf16Text(const std::uint8_t* data, std::size_t size) {
  CString text;
  const int length = static_cast<int>(size / 2);
  wchar_t* buffer = text.GetBufferSetLength(length);
  std::memcpy(buffer, data, 2 * static_cast<std::size_t>(length));
  text.ReleaseBuffer(length);
  return text;
}

// Calls line(text) for every line of the text, split at line feeds (the
// last one after the last feed too, empty or not).
template <class Line>
void ForEachLine(const CString& text, Line line) {
  int start = 0;
  while (start <= text.GetLength()) {
    int ende = text.Find(L'\n', start);
    if (ende < 0)
      ende = text.GetLength();
    line(text.Mid(start, ende - start));
    start = ende + 1;
  }
}

}  // namespace FuzzSupport
