#include "dovrane/QueuedTimer.h"

#include "dovrane/dovrane.h"

namespace {

// The process-wide timer queue, created on first use. Its deletion at the end
// of the process (or when the library is unloaded) waits for running callbacks.
class TimerQueue {
public:
  ~TimerQueue() {
    if (m_queue)
      DeleteTimerQueueEx(m_queue, INVALID_HANDLE_VALUE);
  }
  HANDLE Get() { return m_queue; }

private:
  HANDLE m_queue = CreateTimerQueue();
};

HANDLE Queue() {
  static TimerQueue queue;
  return queue.Get();
}

}  // namespace

CQueuedTimer::CQueuedTimer(Delegate delegate, std::uint32_t dueTime, std::uint32_t period,
                           std::uint32_t flags)
    : m_flags(flags), m_signal(FALSE, TRUE), m_delegate(std::move(delegate)) {
  Schedule(dueTime, period);
}

CQueuedTimer::~CQueuedTimer() { Release(); }

void CALLBACK CQueuedTimer::Fire(PVOID self, BOOLEAN) {
  auto* timer = static_cast<CQueuedTimer*>(self);
  timer->m_delegate();
  timer->m_signal.SetEvent();
}

void CQueuedTimer::Schedule(std::uint32_t dueTime, std::uint32_t period) {
  if (dueTime == 0 && period == 0) {
    Release();
    return;
  }
  if (HANDLE timer = m_timer.load(std::memory_order_acquire)) {
    ChangeTimerQueueTimer(Queue(), timer, dueTime, period);
    return;
  }
  HANDLE timer = nullptr;
  if (CreateTimerQueueTimer(&timer, Queue(), &CQueuedTimer::Fire, this, dueTime, period, m_flags))
    m_timer.store(timer, std::memory_order_release);
}

void CQueuedTimer::SetDelegate(Delegate delegate, std::uint32_t flags) {
  m_delegate = std::move(delegate);
  m_flags = flags;
}

// The handle is taken out atomically, so concurrent releases delete the timer
// once. Deleting waits until a running delegate has returned.
bool CQueuedTimer::Release() {
  HANDLE timer = m_timer.exchange(nullptr);
  if (!timer)
    return true;
  return DeleteTimerQueueTimer(Queue(), timer, INVALID_HANDLE_VALUE) != FALSE;
}
