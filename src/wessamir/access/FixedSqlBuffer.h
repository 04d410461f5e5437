// A text buffer of a fixed capacity in which statements are assembled on
// the stack: appending copies until the buffer is full, and a statement
// that was cut is refused before it reaches the database.
#pragma once

#include "wessamir/access/DatabaseAccessor.h"

#include <cwchar>

// The refusal of a statement that did not fit: its capacity and its first
// 97 characters.
[[noreturn]] WESSAMIR_API void ThrowStatementTooLong(int capacity, const wchar_t* statement);

template <int N>
class CFixedSqlBuffer {
public:
  static constexpr int kCapacity = N;

  // Only the terminator is set: a buffer is made per statement (per row of
  // a batch insert), and every append writes its own terminator.
  CFixedSqlBuffer() { m_text[0] = L'\0'; }

  CFixedSqlBuffer& operator+=(const wchar_t* text) {
    for (; text && *text; ++text) {
      if (m_length == N) {
        m_cut = true;
        break;
      }
      m_text[m_length++] = *text;
    }
    m_text[m_length] = L'\0';
    return *this;
  }
  CFixedSqlBuffer& operator+=(const CString& text) { return *this += static_cast<const wchar_t*>(text); }
  CFixedSqlBuffer& operator+=(int number) { return AppendNumber(L"%d", number); }
  CFixedSqlBuffer& operator+=(unsigned number) { return AppendNumber(L"%u", number); }

  const wchar_t* Text() const { return m_text; }
  operator const wchar_t*() const { return m_text; }
  int Length() const { return m_length; }
  // True when an append did not fit whole.
  bool Cut() const { return m_cut; }
  // The text, or the refusal when it was cut.
  const wchar_t* Statement() const {
    if (m_cut)
      ThrowStatementTooLong(N, m_text);
    return m_text;
  }

private:
  template <class T>
  CFixedSqlBuffer& AppendNumber(const wchar_t* format, T number) {
    wchar_t scratch[64];
    std::swprintf(scratch, 64, format, number);
    return *this += scratch;
  }

  wchar_t m_text[N + 1];
  int m_length = 0;
  bool m_cut = false;
};
