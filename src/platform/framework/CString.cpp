/*
 * Implements a wide and a narrow string class on top of std::wstring and std::string. Text crosses
 * between them through Widen and Narrow in the system's ANSI code page, and the variadic format
 * functions all end in Formatted, which builds a new string before the old one is replaced.
 * Substring and editing functions clamp their ranges, while GetAt, SetAt and Tokenize throw on a
 * bad index. GetBuffer hands out the string's own storage; after writing to it, ReleaseBuffer has
 * to set the length again.
 */
#include "framework/CString.h"

#include "framework/framework.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <cstring>

namespace {

// A negative length means zero-terminated text, and the system then counts the terminator too:
// "abc" needs 4 characters, and the last is popped to leave 3. With an explicit length no
// terminator is added, and embedded zeros are kept.
std::wstring Widen(LPCSTR text, int length) {
  if (!text || length == 0)
    return {};
  // A failed conversion yields 0, which ends in an empty string.
  int needed = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  std::wstring out(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, length, out.data(), needed);
  if (length < 0 && !out.empty())
    out.pop_back();  // the converted terminator
  return out;
}

// The reverse of Widen, with the same meaning of length. Characters the code page lacks are
// replaced by the system's default character, so a round trip can lose text.
std::string Narrow(LPCWSTR text, int length) {
  if (!text || length == 0)
    return {};
  int needed = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), needed, nullptr, nullptr);
  if (length < 0 && !out.empty())
    out.pop_back();
  return out;
}

LPCWSTR OrEmpty(LPCWSTR text) { return text ? text : L""; }
LPCSTR OrEmpty(LPCSTR text) { return text ? text : ""; }

// The framework's printf rules are msvcrt's: %s takes the text of the
// function's own width, %S the other one, %I64d a 64-bit integer. The C99
// functions libstdc++ selects read %s as narrow, so these call msvcrt's by name.
// The first pass measures, the second writes exactly that many characters into
// a new buffer (an argument may point into the text being replaced).
std::wstring Formatted(LPCWSTR format, va_list args) {
  // Each pass works on its own copy, because a va_list that has been read through cannot be used
  // again.
  va_list measure;
  va_copy(measure, args);
  int length = _vscwprintf(format, measure);
  va_end(measure);
  // A negative result reports a format error, which is treated like empty output.
  if (length <= 0)
    return {};
  std::wstring out(static_cast<size_t>(length), L'\0');
  va_list write;
  va_copy(write, args);
  // The count includes the terminator slot std::wstring keeps after its text.
  _vsnwprintf(out.data(), out.size() + 1, format, write);
  va_end(write);
  return out;
}

// The narrow counterpart, with the same two passes; here %s takes narrow text.
std::string Formatted(LPCSTR format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  int length = _vscprintf(format, measure);
  va_end(measure);
  if (length <= 0)
    return {};
  std::string out(static_cast<size_t>(length), '\0');
  va_list write;
  va_copy(write, args);
  _vsnprintf(out.data(), out.size() + 1, format, write);
  va_end(write);
  return out;
}

// Clamps a range to the text the way the framework does: negative values
// become 0, a range past the end is cut at the end.
template <class Text>
Text Slice(const Text& text, int first, int count) {
  int length = static_cast<int>(text.size());
  // A negative start moves to 0 without shortening the count: from "Hello", first -2 and count 3
  // give "Hel".
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= length)
    return {};
  // Compared with the remaining length instead of adding first and count, so a huge count cannot
  // overflow. From "Hello", first 3 and count 10 give "lo".
  count = std::min(count, length - first);
  return text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
}

template <class Text, class Ch>
int FindText(const Text& text, const Ch* sub, int start) {
  // A start equal to the length is allowed, so an empty search text is found at the very end.
  if (!sub || start < 0 || start > static_cast<int>(text.size()))
    return -1;
  size_t at = text.find(sub, static_cast<size_t>(start));
  return at == Text::npos ? -1 : static_cast<int>(at);
}

template <class Text>
void ReleaseInto(Text& text, int newLength) {
  if (newLength < 0) {
    // Up to the first zero the caller wrote.
    size_t end = 0;
    // Stops at the buffer's size if the caller wrote no zero.
    while (end < text.size() && text[end] != 0)
      ++end;
    text.resize(end);
  } else {
    // The length can only shrink here; a value beyond the buffer leaves the text at its present
    // size.
    text.resize(std::min(static_cast<size_t>(newLength), text.size()));
  }
}

// The zero test is needed because wcschr also finds the terminator, which would put an embedded
// zero into every set.
bool InSet(wchar_t ch, LPCWSTR set) { return ch != 0 && std::wcschr(set, ch) != nullptr; }

// One character folded to lower case by the system's tables, so that
// comparisons without case treat umlauts like ASCII letters.
wchar_t FoldCase(wchar_t ch) {
  if (ch < 0x80)
    return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + (L'a' - L'A')) : ch;
  // Given a value with a zero high part, CharLowerW takes it as one character, not as a pointer,
  // and returns the converted character the same way.
  return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
      CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(ch)))));
}

}  // namespace

// ---- CString ---------------------------------------------------------------

CString::CString(LPCWSTR text) {
  // A pointer value below 65536 is a string resource id, as MAKEINTRESOURCE makes it. Null falls
  // into the same range and leaves the string empty.
  if (IS_INTRESOURCE(text)) {
    if (text)
      LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(text)));
    return;
  }
  m_text = text;
}

CString::CString(LPCWSTR text, int length) {
  // Copies by count, so embedded zeros are kept; null or a length of 0 or less gives an empty
  // string.
  if (text && length > 0)
    m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(LPCSTR text) : m_text(Widen(text, -1)) {}

// A negative length becomes 0, because Widen would read it as "up to the terminator".
CString::CString(LPCSTR text, int length) : m_text(Widen(text, length > 0 ? length : 0)) {}

CString::CString(const CStringA& text) : m_text(Widen(text.GetString(), text.GetLength())) {}

CString::CString(wchar_t ch, int repeat) {
  if (repeat > 0)
    m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCWSTR text) {
  // Resource ids and null go through the constructor, which sorts them out. Real text is assigned
  // directly, and std::wstring allows it to point into the string itself.
  if (IS_INTRESOURCE(text))
    *this = CString(text);
  else
    m_text = text;
  return *this;
}

CString& CString::operator=(LPCSTR text) {
  m_text = Widen(text, -1);
  return *this;
}

CString& CString::operator=(const CStringA& text) {
  m_text = Widen(text.GetString(), text.GetLength());
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  m_text.assign(1, ch);
  return *this;
}

wchar_t CString::GetAt(int index) const {
  // The index equal to the length is valid and reads the terminator; SetAt refuses it.
  if (index < 0 || index > GetLength())
    AfxThrowInvalidArgException();
  return m_text.c_str()[index];
}

void CString::SetAt(int index, wchar_t ch) {
  if (index < 0 || index >= GetLength())
    AfxThrowInvalidArgException();
  m_text[static_cast<size_t>(index)] = ch;
}

LPWSTR CString::GetBuffer() { return m_text.data(); }

// Grows the text itself, so GetLength reports the enlarged size until ReleaseBuffer is called. It
// never shrinks, and the pointer holds only until the string is next changed.
LPWSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength())
    m_text.resize(static_cast<size_t>(minLength));
  return m_text.data();
}

// Sets exactly this length: longer text is cut, and added characters are zeros.
LPWSTR CString::GetBufferSetLength(int length) {
  m_text.resize(static_cast<size_t>(std::max(length, 0)));
  return m_text.data();
}

// A negative length means up to the first zero in the buffer; any other is taken as the new
// length.
void CString::ReleaseBuffer(int newLength) { ReleaseInto(m_text, newLength); }

// A CString handed to printf directly would arrive as a pointer to a copy of
// the object (GCC passes such classes by reference through "..."), so the
// Format templates pass texts as pointers before calling these.
void CString::FormatArgs(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatIdArgs(UINT formatId, ...) {
  CString pattern;
  pattern.LoadString(formatId);
  va_list args;
  va_start(args, formatId);
  FormatV(pattern, args);
  va_end(args);
}

void CString::FormatV(LPCWSTR format, va_list args) { m_text = Formatted(OrEmpty(format), args); }

void CString::AppendFormatArgs(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::AppendFormatV(LPCWSTR format, va_list args) {
  m_text += Formatted(OrEmpty(format), args);
}

CString CString::Left(int count) const { return Mid(0, count); }

// The full length is more than what remains after first; Slice cuts it down.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  std::wstring part = Slice(m_text, first, count);
  // Built with its length, so zeros inside the part survive.
  return CString(part.data(), static_cast<int>(part.size()));
}

CString CString::Right(int count) const {
  // Clamped first, so that the start below cannot be negative: Right(3) of "Hello" is Mid(2, 3),
  // "llo", and a count above 5 gives the whole text.
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(LPCWSTR charSet) const {
  // wcsspn works on zero-terminated text, so the span ends at an embedded zero at the latest.
  return Left(static_cast<int>(std::wcsspn(m_text.c_str(), OrEmpty(charSet))));
}

CString CString::SpanExcluding(LPCWSTR charSet) const {
  return Left(static_cast<int>(std::wcscspn(m_text.c_str(), OrEmpty(charSet))));
}

// Returns one token per call and moves start on; the caller repeats until start is -1, and must
// not pass that value in again, since it throws. With "a,,b" and ",", start 0 gives "a" and start
// 2; the next call skips the second comma, gives "b" and start 5; the third sets -1 and returns an
// empty string.
CString CString::Tokenize(LPCWSTR delimiters, int& start) const {
  if (start < 0)
    AfxThrowInvalidArgException();
  int length = GetLength();
  if (start >= length) {
    start = -1;
    return CString();
  }
  if (!delimiters || !*delimiters) {
    // Without delimiters the rest is one token; the next call ends.
    CString rest = Mid(start);
    start = length + 1;
    return rest;
  }
  LPCWSTR from = m_text.c_str() + start;
  int skip = static_cast<int>(std::wcsspn(from, delimiters));
  // Only delimiters are left, so this is the end and not an empty token.
  if (start + skip >= length) {
    start = -1;
    return CString();
  }
  int first = start + skip;
  int count = static_cast<int>(std::wcscspn(from + skip, delimiters));
  // One past the delimiter that ended the token. At the end of the text this goes beyond the
  // length, which the next call takes as the end.
  start = first + count + 1;
  return Mid(first, count);
}

int CString::Find(wchar_t ch, int start) const {
  // Unlike the search for a text, a start at the very end finds nothing, as no character is there.
  if (start < 0 || start >= GetLength())
    return -1;
  size_t at = m_text.find(ch, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR sub, int start) const { return FindText(m_text, sub, start); }

int CString::ReverseFind(wchar_t ch) const {
  size_t at = m_text.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR charSet) const {
  size_t at = m_text.find_first_of(OrEmpty(charSet));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
  int count = 0;
  for (wchar_t& ch : m_text) {
    if (ch == oldCh) {
      ch = newCh;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCWSTR oldText, LPCWSTR newText) {
  if (!oldText || !*oldText)
    return 0;
  size_t oldLength = std::wcslen(oldText);
  // The result is built apart and m_text stays untouched until the swap, so both arguments may
  // point into this string.
  std::wstring replacement = OrEmpty(newText);
  int count = 0;
  std::wstring out;
  size_t from = 0;
  // The search goes on after the match in the old text, so inserted text is never searched again:
  // replacing "a" by "aa" in "aba" gives "aabaa" and a count of 2.
  for (size_t at; (at = m_text.find(oldText, from, oldLength)) != std::wstring::npos;
       from = at + oldLength) {
    out.append(m_text, from, at - from).append(replacement);
    ++count;
  }
  // Without a match the text keeps its buffer.
  if (count) {
    out.append(m_text, from, std::wstring::npos);
    m_text.swap(out);
  }
  return count;
}

int CString::Remove(wchar_t ch) {
  size_t before = m_text.size();
  // std::remove moves the kept characters together, erase cuts off the tail, and the difference in
  // size is the number removed.
  m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
  return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, wchar_t ch) {
  // An index past the end appends and a negative one inserts at the front. The result is the new
  // length.
  index = std::clamp(index, 0, GetLength());
  m_text.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, LPCWSTR text) {
  index = std::clamp(index, 0, GetLength());
  m_text.insert(static_cast<size_t>(index), OrEmpty(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  index = std::max(index, 0);
  // The count is cut to what follows index: Delete(3, 10) on "Hello" removes 2 characters and
  // returns 3. A count of 0 or less removes nothing.
  if (count > 0 && index < GetLength())
    m_text.erase(static_cast<size_t>(index),
                 static_cast<size_t>(std::min(count, GetLength() - index)));
  return GetLength();
}

// The end is cut first, so that removing the front has fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(LPCWSTR charSet) { return TrimRight(charSet).TrimLeft(charSet); }

CString& CString::TrimLeft() {
  size_t first = 0;
  // The size check comes first, so text of nothing but white space ends up empty.
  while (first < m_text.size() && std::iswspace(m_text[first]))
    ++first;
  m_text.erase(0, first);
  return *this;
}

CString& CString::TrimLeft(wchar_t ch) {
  size_t first = 0;
  while (first < m_text.size() && m_text[first] == ch)
    ++first;
  m_text.erase(0, first);
  return *this;
}

CString& CString::TrimLeft(LPCWSTR charSet) {
  // A null set leaves the text alone; it does not fall back to white space.
  if (!charSet)
    return *this;
  size_t first = 0;
  while (first < m_text.size() && InSet(m_text[first], charSet))
    ++first;
  m_text.erase(0, first);
  return *this;
}

CString& CString::TrimRight() {
  size_t end = m_text.size();
  while (end > 0 && std::iswspace(m_text[end - 1]))
    --end;
  m_text.resize(end);
  return *this;
}

CString& CString::TrimRight(wchar_t ch) {
  size_t end = m_text.size();
  while (end > 0 && m_text[end - 1] == ch)
    --end;
  m_text.resize(end);
  return *this;
}

CString& CString::TrimRight(LPCWSTR charSet) {
  if (!charSet)
    return *this;
  size_t end = m_text.size();
  while (end > 0 && InSet(m_text[end - 1], charSet))
    --end;
  m_text.resize(end);
  return *this;
}

// Case mapping by the system's tables: the C runtime's "C" locale would leave
// every letter outside ASCII (ä, ö, ü) as it is.
CString& CString::MakeUpper() {
  // Converted in place, one character for one, so the length does not change.
  if (!m_text.empty())
    CharUpperBuffW(m_text.data(), static_cast<DWORD>(m_text.size()));
  return *this;
}

CString& CString::MakeLower() {
  if (!m_text.empty())
    CharLowerBuffW(m_text.data(), static_cast<DWORD>(m_text.size()));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_text.begin(), m_text.end());
  return *this;
}

// A null argument compares like empty text, and the comparison ends at the first zero in either
// text.
int CString::Compare(LPCWSTR other) const { return std::wcscmp(m_text.c_str(), OrEmpty(other)); }

// Both sides folded to lower case character by character, as the framework's
// comparison does, so "_" sorts before the letters.
int CString::CompareNoCase(LPCWSTR other) const {
  LPCWSTR a = m_text.c_str();
  LPCWSTR b = OrEmpty(other);
  // Needs no length check: where one text ends first, its zero differs from the other's character
  // and decides. "ab" against "abc" compares 0 with 'c' and gives -1.
  for (;; ++a, ++b) {
    wchar_t ca = FoldCase(*a);
    wchar_t cb = FoldCase(*b);
    if (ca != cb)
      return ca < cb ? -1 : 1;
    if (ca == 0)
      return 0;
  }
}

// Orders by the C runtime's current locale, so the result can differ from Compare's.
int CString::Collate(LPCWSTR other) const { return std::wcscoll(m_text.c_str(), OrEmpty(other)); }

CString& CString::operator+=(const CString& text) {
  m_text += text.m_text;
  return *this;
}

CString& CString::operator+=(LPCWSTR text) {
  m_text += OrEmpty(text);
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  m_text += Widen(text, -1);
  return *this;
}

CString& CString::operator+=(wchar_t ch) {
  m_text += ch;
  return *this;
}

// The operators below also start from a new string and append to it, so neither operand is
// changed.
CString operator+(const CString& a, const CString& b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(const CString& a, LPCWSTR b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(LPCWSTR a, const CString& b) {
  CString out(OrEmpty(a));
  out += b;
  return out;
}

CString operator+(const CString& a, wchar_t b) {
  CString out(a);
  out += b;
  return out;
}

CString operator+(wchar_t a, const CString& b) {
  CString out(a);
  out += b;
  return out;
}

// ---- CStringA --------------------------------------------------------------

CStringA::CStringA(LPCSTR text) : m_text(OrEmpty(text)) {}

CStringA::CStringA(LPCSTR text, int length) {
  // Same rules as the wide class: copied by count, and empty for null or a length of 0 or less.
  if (text && length > 0)
    m_text.assign(text, static_cast<size_t>(length));
}

CStringA::CStringA(LPCWSTR text) : m_text(Narrow(text, -1)) {}

// Converted by length, so embedded zeros survive. In a multi-byte code page the result can have
// more bytes than the source has characters.
CStringA::CStringA(const CString& text) : m_text(Narrow(text.GetString(), text.GetLength())) {}

CStringA& CStringA::operator=(LPCSTR text) {
  // Narrow pointers are always text here; there are no resource ids as in CString, and null means
  // empty.
  m_text = OrEmpty(text);
  return *this;
}

CStringA& CStringA::operator=(LPCWSTR text) {
  m_text = Narrow(text, -1);
  return *this;
}

char CStringA::GetAt(int index) const {
  // The index equal to the length reads the terminator, as in the wide class.
  if (index < 0 || index > GetLength())
    AfxThrowInvalidArgException();
  return m_text.c_str()[index];
}

LPSTR CStringA::GetBuffer() { return m_text.data(); }

LPSTR CStringA::GetBuffer(int minLength) {
  // The added bytes count as text until ReleaseBuffer cuts the length back.
  if (minLength > GetLength())
    m_text.resize(static_cast<size_t>(minLength));
  return m_text.data();
}

LPSTR CStringA::GetBufferSetLength(int length) {
  m_text.resize(static_cast<size_t>(std::max(length, 0)));
  return m_text.data();
}

void CStringA::ReleaseBuffer(int newLength) { ReleaseInto(m_text, newLength); }

void CStringA::FormatArgs(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CStringA::FormatV(LPCSTR format, va_list args) { m_text = Formatted(OrEmpty(format), args); }

void CStringA::AppendFormatArgs(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  // Formatted returns a finished string before anything is appended, so an argument may point into
  // this text.
  m_text += Formatted(OrEmpty(format), args);
  va_end(args);
}

int CStringA::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength())
    return -1;
  size_t at = m_text.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CStringA::Find(LPCSTR sub, int start) const { return FindText(m_text, sub, start); }

CStringA CStringA::Left(int count) const { return Mid(0, count); }

CStringA CStringA::Mid(int first) const { return Mid(first, GetLength()); }

CStringA CStringA::Mid(int first, int count) const {
  // Positions and counts are bytes, so in a multi-byte code page a cut can fall inside a
  // character.
  std::string part = Slice(m_text, first, count);
  return CStringA(part.data(), static_cast<int>(part.size()));
}

CStringA CStringA::Right(int count) const {
  // Keeps the start passed to Mid between 0 and the length.
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

// Compares byte values up to the first zero, without regard to code page or locale; null counts as
// empty.
int CStringA::Compare(LPCSTR other) const { return std::strcmp(m_text.c_str(), OrEmpty(other)); }

CStringA& CStringA::operator+=(const CStringA& text) {
  m_text += text.m_text;
  return *this;
}

CStringA& CStringA::operator+=(LPCSTR text) {
  m_text += OrEmpty(text);
  return *this;
}

CStringA& CStringA::operator+=(char ch) {
  m_text += ch;
  return *this;
}

CStringA operator+(const CStringA& a, const CStringA& b) {
  CStringA out(a);
  out += b;
  return out;
}
