#include "fannulo/PrWinHelper.h"

#include <framework/framework.h>

#include "fannulo/fannulo.h"

CPrWinHelper::CPrWinHelper(CWnd* window, UINT message) : m_window(window), m_message(message) {
  if (!InitializeCriticalSectionAndSpinCount(&m_lock, 0)) {
    const DWORD code = GetLastError();
    if (code == ERROR_NOT_ENOUGH_MEMORY || code == ERROR_OUTOFMEMORY)
      AfxThrowMemoryException();
    AfxThrowOleException(HRESULT_FROM_WIN32(code));
  }
}

CPrWinHelper::~CPrWinHelper() { DeleteCriticalSection(&m_lock); }

// Only the message that makes the queue non-empty wakes the window; it is
// posted after the lock is released.
void CPrWinHelper::PostTextMessage(const wchar_t* text, PrWin::Category category,
                                   PrWin::Style style) {
  EnterCriticalSection(&m_lock);
  const bool wasEmpty = m_queue.empty();
  m_queue.emplace_back(CString(text), category, style);
  m_count = m_queue.size();
  LeaveCriticalSection(&m_lock);
  if (wasEmpty && m_window)
    ::PostMessageW(m_window->GetSafeHwnd(), m_message, 0, 0);
}

void CPrWinHelper::ReceiveTextMessage(Entry& entry) {
  EnterCriticalSection(&m_lock);
  if (!m_queue.empty()) {
    entry = std::move(m_queue.front());
    m_queue.pop_front();
    m_count = m_queue.size();
  }
  LeaveCriticalSection(&m_lock);
}

bool CPrWinHelper::empty() const { return m_count == 0; }
