// Internal: only this library's own files include it.
// A text in a fixed buffer of N wide characters that silently drops what
// does not fit (N - 1 characters and the terminator).
#pragma once

#include <cstddef>

namespace PellarinText {

template <std::size_t N>
class CCutText {
public:
  void Append(const wchar_t* text) {
    for (; text && *text && m_length + 1 < N; ++text)
      m_text[m_length++] = *text;
    m_text[m_length] = L'\0';
  }
  const wchar_t* Text() const { return m_text; }

private:
  wchar_t m_text[N] = {};
  std::size_t m_length = 0;
};

}  // namespace PellarinText
