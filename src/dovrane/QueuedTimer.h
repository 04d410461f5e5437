// A function object run after a due time and then periodically on a thread of
// the system's timer-queue pool. All timers of the process share one queue.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <cstdint>
#include <functional>

class DOVRANE_API CQueuedTimer {
public:
  using Delegate = std::function<void()>;

  CQueuedTimer() : CQueuedTimer(Delegate(), 0, 0, 0) {}
  CQueuedTimer(Delegate delegate, std::uint32_t dueTime, std::uint32_t period,
               std::uint32_t flags = 0);
  CQueuedTimer(const CQueuedTimer&) = delete;
  CQueuedTimer& operator=(const CQueuedTimer&) = delete;
  ~CQueuedTimer();

  // Due time and period 0 delete the timer; otherwise it is created or changed in place.
  void Schedule(std::uint32_t dueTime, std::uint32_t period);
  // Only while no timer exists; the flags apply to the next timer created.
  void SetDelegate(Delegate delegate, std::uint32_t flags);
  // Deletes the timer and waits for a running delegate; false when the system refused.
  bool Release();
  bool Running() const { return m_timer.load(std::memory_order_acquire) != nullptr; }
  // Set after every run of the delegate, never reset here.
  CEvent& Signal() { return m_signal; }

private:
  static void CALLBACK Fire(PVOID self, BOOLEAN);

  std::atomic<HANDLE> m_timer{nullptr};
  std::uint32_t m_flags;
  CEvent m_signal;
  Delegate m_delegate;
};
