// A manual-reset event whose state is kept in a flag beside it, so that
// raising a raised event costs no system call. The event is raised only over
// pending work and lowered only when there is none, both decided under a
// small lock after a fresh look at the work: a raise for work a consumer has
// taken meanwhile leaves the event down, a lowering that finds work leaves
// it up, and so the event never stays set over nothing.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>

class CFlaggedEvent {
public:
  explicit CFlaggedEvent(CEvent& event) : m_event(event) { InitializeCriticalSectionAndSpinCount(&m_lock, 4000); }
  ~CFlaggedEvent() { DeleteCriticalSection(&m_lock); }
  CFlaggedEvent(const CFlaggedEvent&) = delete;
  CFlaggedEvent& operator=(const CFlaggedEvent&) = delete;

  // After the producer has published its work (with a full barrier): a
  // raised flag means the event is set, or a lowering under way will see the
  // work, since the lowering clears the flag before it looks.
  template <class Pending>
  void Raise(Pending pending) {
    if (m_raised.load())
      return;
    EnterCriticalSection(&m_lock);
    if (!m_raised.load() && pending()) {
      m_event.SetEvent();
      m_raised.store(true);
    }
    LeaveCriticalSection(&m_lock);
  }

  // By the consumer when it has found no work. It takes the lock even when
  // the flag is down, since a raise of work already taken may be under way;
  // the event is reset only when the flag says it is set.
  template <class Pending>
  void Lower(Pending pending) {
    LowerUnder(pending, false);
  }

  // As Lower, but with no work the event is reset whatever the flag says,
  // so that an event set from outside goes down too.
  template <class Pending>
  void LowerAnyway(Pending pending) {
    LowerUnder(pending, true);
  }

  // Down without a look at the work: for a waiter that has woken and looks
  // at its condition itself, or when no other thread uses the event.
  void Reset() {
    EnterCriticalSection(&m_lock);
    m_event.ResetEvent();
    m_raised.store(false);
    LeaveCriticalSection(&m_lock);
  }

  bool Raised() const { return m_raised.load(); }

private:
  template <class Pending>
  void LowerUnder(Pending pending, bool anyway) {
    EnterCriticalSection(&m_lock);
    const bool wasRaised = m_raised.load();
    m_raised.store(false);
    if (pending()) {
      if (!wasRaised)
        m_event.SetEvent();
      m_raised.store(true);
    } else if (wasRaised || anyway) {
      m_event.ResetEvent();
    }
    LeaveCriticalSection(&m_lock);
  }

  CEvent& m_event;
  std::atomic<bool> m_raised{false};
  CRITICAL_SECTION m_lock;
};
