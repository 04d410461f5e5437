// The line store of the output window: the texts of the system's messages
// split into lines, the 1200 most recent complete ones and the line being
// written. Every line stored gets a number, so that a window showing the
// store can tell which of its lines are still the stored ones. Not locked:
// its owner locks it.
#pragma once

#include <framework/FrameworkCore.h>

class GERVANTI_API CPrWinOutputLines {
public:
  // The 1200 most recent complete lines and the line being written.
  static constexpr int kMaxLines = 1201;

  CPrWinOutputLines();

  // A whole text: split at line feeds (see the .cpp for the rules).
  void Text(const CString& text);
  // One line or line piece; an unfinished line is continued by the next.
  void Line(CString text, bool complete);
  // Ends an unfinished line with a blank, then a line of 74 em dashes.
  void Separator();
  void Clear();

  const CStringList& Lines() const { return m_lines; }
  int Count() const { return static_cast<int>(m_lines.GetCount()); }
  bool Unfinished() const { return m_unfinished; }
  // The number of the oldest stored line; the next line gets First() + Count().
  unsigned long long First() const { return m_firstNumber; }
  unsigned long long End() const { return m_firstNumber + static_cast<unsigned long long>(Count()); }
  // The lowest number whose line was added or changed since MarkSeen.
  unsigned long long ChangedFrom() const { return m_changedFrom; }
  void MarkSeen() { m_changedFrom = End(); }

private:
  CStringList m_lines;  // oldest first
  bool m_unfinished = false;
  unsigned long long m_firstNumber = 0;
  unsigned long long m_changedFrom = 0;
};
