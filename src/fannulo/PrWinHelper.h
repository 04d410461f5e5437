// A thread-safe queue of output messages for a window: any thread appends,
// and the first message of an empty queue wakes the window with a posted
// window message; the window's thread then takes the messages out.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <deque>
#include <tuple>

#include "fannulo/PrWin.h"

class CWnd;

class FANNULO_API CPrWinHelper {
public:
  using Entry = std::tuple<CString, PrWin::Category, PrWin::Style>;

  // The window is not owned. Throws the framework's memory (or OLE)
  // exception when the lock cannot be created.
  CPrWinHelper(CWnd* window, UINT message);
  ~CPrWinHelper();
  CPrWinHelper(const CPrWinHelper&) = delete;
  CPrWinHelper& operator=(const CPrWinHelper&) = delete;

  // Any thread.
  void PostTextMessage(const wchar_t* text, PrWin::Category category, PrWin::Style style);
  // The window's thread, while empty() is false; on an empty queue the entry
  // stays as it is.
  void ReceiveTextMessage(Entry& entry);
  bool empty() const;

private:
  CWnd* m_window;
  UINT m_message;
  std::deque<Entry> m_queue;
  std::atomic<size_t> m_count{0};  // read without the lock by empty()
  CRITICAL_SECTION m_lock;
};
