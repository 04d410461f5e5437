// Internal: only this library's own files include it.
// Where one thread waits for what another does: the state waited for lies in
// atomics of the caller's, the place only puts the waiting thread to sleep
// and wakes it.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>

// Waking a thread that sleeps costs more than a block's read on a virtual
// machine (its processor is halted and must be started again), so the one
// waiting spins a while before it sleeps. One thread waits at a place; the
// others wake it after each change of what it waits for.
class CWarteplatz {
public:
  CWarteplatz() = default;
  CWarteplatz(const CWarteplatz&) = delete;
  CWarteplatz& operator=(const CWarteplatz&) = delete;

  // Returns once the condition holds. It must read the state through
  // sequentially consistent atomics, as Wecken's callers change it.
  template <typename Condition>
  void Warten(Condition condition) {
    if (SpinBis(condition))
      return;
    AcquireSRWLockExclusive(&m_lock);
    m_schlaeft.store(true);
    while (!condition())
      SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
    m_schlaeft.store(false);
    ReleaseSRWLockExclusive(&m_lock);
  }

  // After a change of the state: wakes the one waiting, if it sleeps. The
  // lock is taken once so that a thread between its last look at the state
  // and its sleep is asleep before it is woken.
  void Wecken() {
    if (!m_schlaeft.load())
      return;
    AcquireSRWLockExclusive(&m_lock);
    ReleaseSRWLockExclusive(&m_lock);
    WakeAllConditionVariable(&m_changed);
  }

private:
  // Spins until the condition holds, for at most 2 ms; whether it held.
  template <typename Condition>
  static bool SpinBis(Condition condition) {
    static const LONGLONG perSecond = [] {
      LARGE_INTEGER f{};
      QueryPerformanceFrequency(&f);
      return f.QuadPart;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const LONGLONG until = now.QuadPart + perSecond / 500;
    for (int i = 0;; ++i) {
      if (condition())
        return true;
      YieldProcessor();
      if ((i & 63) == 63) {
        QueryPerformanceCounter(&now);
        if (now.QuadPart > until)
          return false;
      }
    }
  }

  std::atomic<bool> m_schlaeft{false};
  SRWLOCK m_lock = SRWLOCK_INIT;
  CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
};
