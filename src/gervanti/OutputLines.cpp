#include "gervanti/OutputLines.h"

#include <framework/FrameworkCore.h>

namespace {

constexpr int kSeparatorLength = 74;

}  // namespace

CPrWinOutputLines::CPrWinOutputLines() : m_lines(10) {}

// A line feed at the start ends an unfinished line (or adds a blank one);
// then the pieces between line feeds, each complete when a line feed
// follows it. Runs of line feeds separate like one, so no piece is empty; a
// text without any piece leaves an empty unfinished line.
void CPrWinOutputLines::Text(const CString& text) {
  const wchar_t* p = text.GetString();
  const int length = text.GetLength();
  if (length > 0 && p[0] == L'\n')
    Line(L" ", true);
  int i = 0;
  bool any = false;
  while (i < length) {
    while (i < length && p[i] == L'\n')
      ++i;
    if (i >= length)
      break;
    const int start = i;
    while (i < length && p[i] != L'\n')
      ++i;
    Line(CString(p + start, i - start), i < length);
    any = true;
  }
  if (!any)
    Line(CString(), false);
}

// The continued line keeps its number.
void CPrWinOutputLines::Line(CString text, bool complete) {
  const unsigned long long end = End();
  if (m_unfinished && !m_lines.IsEmpty()) {
    text = m_lines.RemoveTail() + text;
    if (m_changedFrom > end - 1)
      m_changedFrom = end - 1;
  } else {
    while (m_lines.GetCount() > kMaxLines - 1) {
      m_lines.RemoveHead();
      ++m_firstNumber;
    }
    if (m_changedFrom > end)
      m_changedFrom = end;
  }
  m_lines.AddTail(text);
  m_unfinished = !complete;
}

void CPrWinOutputLines::Separator() {
  if (m_unfinished)
    Line(L" ", true);
  Line(CString(L'\x2014', kSeparatorLength), true);
}

void CPrWinOutputLines::Clear() {
  m_firstNumber = End();
  m_lines.RemoveAll();
  m_unfinished = false;
  m_changedFrom = m_firstNumber;
}
