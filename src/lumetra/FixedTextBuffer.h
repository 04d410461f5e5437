// A text builder of a fixed capacity of N characters, the terminating zero
// included: what does not fit is dropped without a word, so a title or a
// message line can never run over its buffer.
#pragma once

#include <cstddef>
#include <cwchar>

template <std::size_t N>
class CFixedTextBuffer {
  static_assert(N >= 1, "room for the terminating zero");

public:
  CFixedTextBuffer() { m_text[0] = 0; }

  CFixedTextBuffer& Append(const wchar_t* text) {
    if (!text)
      return *this;
    while (*text && m_length + 1 < N)
      m_text[m_length++] = *text++;
    m_text[m_length] = 0;
    return *this;
  }
  CFixedTextBuffer& Append(wchar_t c) {
    if (m_length + 1 < N) {
      m_text[m_length++] = c;
      m_text[m_length] = 0;
    }
    return *this;
  }
  // The separator goes in front only when the buffer already holds text.
  CFixedTextBuffer& AppendSeparated(const wchar_t* separator, const wchar_t* text) {
    if (m_length > 0)
      Append(separator);
    return Append(text);
  }
  void Clear() {
    m_length = 0;
    m_text[0] = 0;
  }

  const wchar_t* Text() const { return m_text; }
  std::size_t Length() const { return m_length; }
  static constexpr std::size_t Capacity() { return N; }

private:
  wchar_t m_text[N];
  std::size_t m_length = 0;
};
