// Fixed text buffers of the result readers: a text cut to a number of
// characters never ends on the first half of a surrogate pair.
// Internal: only this library's own files include it.
#pragma once

#include <cstddef>
#include <cwchar>

// The number of characters of text (length characters) that fit limit.
inline std::size_t AmbroskCutLength(const wchar_t* text, std::size_t length, std::size_t limit) {
  if (length <= limit)
    return length;
  std::size_t cut = limit;
  if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
    --cut;
  return cut;
}

// Copies into a buffer of capacity characters, terminated; the length copied.
inline std::size_t AmbroskCopyCut(wchar_t* target, std::size_t capacity, const wchar_t* text, std::size_t length) {
  if (!target || capacity == 0)
    return 0;
  const std::size_t copy = text ? AmbroskCutLength(text, length, capacity - 1) : 0;
  if (copy)
    wmemcpy(target, text, copy);
  target[copy] = 0;
  return copy;
}
