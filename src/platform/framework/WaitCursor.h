// CWaitCursor: the hourglass for as long as the object lives, then the
// cursor that was shown before.
#pragma once

#include <windows.h>

class CWaitCursor {
public:
  CWaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
  ~CWaitCursor() { ::SetCursor(m_previous); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // Shows the hourglass again (after a message box took it away).
  void Restore() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }

private:
  HCURSOR m_previous;
};
