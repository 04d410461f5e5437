// The framework's text classes: CString holds UTF-16 text (wchar_t), CStringA
// narrow text in the ANSI code page. Formatting follows the framework's printf
// rules (%s is a wide text in CString::Format, %S a narrow one).
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

class CString;
class CStringA;

// Arguments of Format: the framework's texts pass as their character pointers
// (as they do when handed to printf in the framework), all others unchanged.
template <class T>
inline const T& AfxFormatArg(const T& value) {
  return value;
}
inline LPCWSTR AfxFormatArg(const CString& text);
inline LPCSTR AfxFormatArg(const CStringA& text);

class FRAMEWORK_API CString {
public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  // A pointer made with MAKEINTRESOURCE loads that string id; null is empty.
  CString(LPCWSTR text);
  CString(LPCWSTR text, int length);
  // Narrow text in the ANSI code page.
  CString(LPCSTR text);
  CString(LPCSTR text, int length);
  CString(const CStringA& text);
  explicit CString(wchar_t ch, int repeat = 1);
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCWSTR text);
  CString& operator=(LPCSTR text);
  CString& operator=(const CStringA& text);
  CString& operator=(wchar_t ch);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  LPCWSTR GetString() const { return m_text.c_str(); }
  operator LPCWSTR() const { return m_text.c_str(); }

  // Index 0 to GetLength() (the terminating zero); others throw.
  wchar_t GetAt(int index) const;
  wchar_t operator[](int index) const { return GetAt(index); }
  void SetAt(int index, wchar_t ch);

  // Writable buffer of at least minLength characters plus the terminator;
  // ReleaseBuffer(-1) takes the length up to the first zero.
  LPWSTR GetBuffer();
  LPWSTR GetBuffer(int minLength);
  LPWSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  template <class... Args>
  void Format(LPCWSTR format, const Args&... args) {
    FormatArgs(format, AfxFormatArg(args)...);
  }
  // The pattern is the text of formatId (see LoadString).
  template <class... Args>
  void Format(UINT formatId, const Args&... args) {
    FormatIdArgs(formatId, AfxFormatArg(args)...);
  }
  template <class... Args>
  void AppendFormat(LPCWSTR format, const Args&... args) {
    AppendFormatArgs(format, AfxFormatArg(args)...);
  }
  void FormatV(LPCWSTR format, va_list args);
  void AppendFormatV(LPCWSTR format, va_list args);

  // Text of the id through the framework's resource lookup; FALSE (and an
  // empty text) when no module of the chain holds it.
  BOOL LoadString(UINT id);
  // Text of the id from one module, in the chosen resource language.
  BOOL LoadString(HINSTANCE module, UINT id);

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCWSTR charSet) const;
  CString SpanExcluding(LPCWSTR charSet) const;
  // Next token after start, skipping delimiters; start becomes -1 at the end.
  CString Tokenize(LPCWSTR delimiters, int& start) const;

  int Find(wchar_t ch, int start = 0) const;
  int Find(LPCWSTR sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(LPCWSTR charSet) const;

  int Replace(wchar_t oldCh, wchar_t newCh);
  int Replace(LPCWSTR oldText, LPCWSTR newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, LPCWSTR text);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(LPCWSTR charSet);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(LPCWSTR charSet);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(LPCWSTR charSet);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Compare(LPCWSTR other) const;
  int CompareNoCase(LPCWSTR other) const;
  int Collate(LPCWSTR other) const;

  CString& operator+=(const CString& text);
  CString& operator+=(LPCWSTR text);
  CString& operator+=(LPCSTR text);
  CString& operator+=(wchar_t ch);

private:
  void FormatArgs(LPCWSTR format, ...);
  void FormatIdArgs(UINT formatId, ...);
  void AppendFormatArgs(LPCWSTR format, ...);

  std::wstring m_text;
};

FRAMEWORK_API CString operator+(const CString& a, const CString& b);
FRAMEWORK_API CString operator+(const CString& a, LPCWSTR b);
FRAMEWORK_API CString operator+(LPCWSTR a, const CString& b);
FRAMEWORK_API CString operator+(const CString& a, wchar_t b);
FRAMEWORK_API CString operator+(wchar_t a, const CString& b);

// Ordinal comparisons, so that CString works as a key of std::map and std::set.
inline bool operator==(const CString& a, const CString& b) {
  return a.GetLength() == b.GetLength() && a.Compare(b) == 0;
}
inline bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
inline bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// Narrow text in the ANSI code page; Format follows the narrow printf rules
// (%s narrow, %S wide).
class FRAMEWORK_API CStringA {
public:
  CStringA() = default;
  CStringA(const CStringA&) = default;
  CStringA(CStringA&&) noexcept = default;
  CStringA(LPCSTR text);
  CStringA(LPCSTR text, int length);
  // Wide text converted to the ANSI code page.
  CStringA(LPCWSTR text);
  CStringA(const CString& text);
  ~CStringA() = default;

  CStringA& operator=(const CStringA&) = default;
  CStringA& operator=(CStringA&&) noexcept = default;
  CStringA& operator=(LPCSTR text);
  CStringA& operator=(LPCWSTR text);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  LPCSTR GetString() const { return m_text.c_str(); }
  operator LPCSTR() const { return m_text.c_str(); }
  char GetAt(int index) const;
  char operator[](int index) const { return GetAt(index); }

  LPSTR GetBuffer();
  LPSTR GetBuffer(int minLength);
  LPSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  template <class... Args>
  void Format(LPCSTR format, const Args&... args) {
    FormatArgs(format, AfxFormatArg(args)...);
  }
  template <class... Args>
  void AppendFormat(LPCSTR format, const Args&... args) {
    AppendFormatArgs(format, AfxFormatArg(args)...);
  }
  void FormatV(LPCSTR format, va_list args);

  int Find(char ch, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  CStringA Left(int count) const;
  CStringA Mid(int first) const;
  CStringA Mid(int first, int count) const;
  CStringA Right(int count) const;
  int Compare(LPCSTR other) const;

  CStringA& operator+=(const CStringA& text);
  CStringA& operator+=(LPCSTR text);
  CStringA& operator+=(char ch);

private:
  void FormatArgs(LPCSTR format, ...);
  void AppendFormatArgs(LPCSTR format, ...);

  std::string m_text;
};

FRAMEWORK_API CStringA operator+(const CStringA& a, const CStringA& b);

inline bool operator==(const CStringA& a, const CStringA& b) {
  return a.GetLength() == b.GetLength() && a.Compare(b) == 0;
}
inline bool operator==(const CStringA& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator!=(const CStringA& a, const CStringA& b) { return !(a == b); }
inline bool operator!=(const CStringA& a, LPCSTR b) { return !(a == b); }
inline bool operator<(const CStringA& a, const CStringA& b) { return a.Compare(b) < 0; }

inline LPCWSTR AfxFormatArg(const CString& text) { return text.GetString(); }
inline LPCSTR AfxFormatArg(const CStringA& text) { return text.GetString(); }

using CStringW = CString;
