#include "yrvenne/CentralMessageService.h"

#include <framework/framework.h>
#include <dovrane/dovrane.h>

#include "yrvenne/ThreadPipes.h"

#include <atomic>
#include <iterator>
#include <list>

// The service's hidden window on the GUI thread, which takes the service's
// two messages.
class CCmsMessageWindow : public CWnd {
public:
  static constexpr UINT kRunQueuedMessage = CCentralMessageService::kRunQueuedMessage;
  static constexpr UINT kTickMessage = CCentralMessageService::kTickMessage;

  std::function<void()> m_queueHandler;
  std::function<void()> m_tickHandler;

protected:
  LRESULT OnRunQueued(WPARAM wParam, LPARAM lParam);
  LRESULT OnTick(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCmsMessageWindow, CWnd)
  ON_MESSAGE(CCmsMessageWindow::kRunQueuedMessage, OnRunQueued)
  ON_MESSAGE(CCmsMessageWindow::kTickMessage, OnTick)
END_MESSAGE_MAP()

LRESULT CCmsMessageWindow::OnRunQueued(WPARAM wParam, LPARAM) {
  if (wParam) {
    const auto* function = reinterpret_cast<const std::function<void()>*>(wParam);
    if (*function)
      (*function)();
  } else if (m_queueHandler) {
    m_queueHandler();
  }
  return 1;
}

LRESULT CCmsMessageWindow::OnTick(WPARAM, LPARAM) {
  if (m_tickHandler)
    m_tickHandler();
  return 1;
}

namespace {

constexpr int kTickMs = 25;
constexpr int kFireBelowMs = 12;
constexpr unsigned __int64 kQueueEntries = 1000;

// The service's queues stay for the life of the process. A stopped queue
// would refuse waiting producers for good, so a service started again opens
// them anew.
class CCmsFunctionQueue : public CThreadPipeVDel {
public:
  CCmsFunctionQueue() : CThreadPipeVDel(kQueueEntries) {}
  void Reopen() { ResetEvent(m_stopEvent); }
};

class CCmsPacketQueue : public CThreadPipeScdp {
public:
  CCmsPacketQueue() : CThreadPipeScdp(kQueueEntries) {}
  void Reopen() { ResetEvent(m_stopEvent); }
};

struct RegularCallback {
  std::function<void()> function;
  int interval;   // ms; 0 or less: disabled
  int remaining;  // ms until the next call
  bool repeat;
  unsigned int id;
  bool busy;              // the function is running
  bool removed = false;   // unregistered while a walk was under way; erased after it
  unsigned int updates = 0;
};

// A queue whose entry is being called in place must not be reset or read
// again until the call returns; a reset asked for meanwhile waits for it.
struct QueueUse {
  bool inCall = false;
  bool resetPending = false;
};

// The process-wide state, made when the library loads, in this order.
std::list<RegularCallback> g_callbacks;
CCmsFunctionQueue g_delayedQueue;
CCmsPacketQueue g_packetQueue;
CQueuedTimer g_tickTimer;
CCmsFunctionQueue g_callQueue;

int g_instances = 0;
std::atomic<bool> g_available{false};
bool g_draining = false;
bool g_tickingDelayed = false;
CCmsMessageWindow* g_window = nullptr;
std::atomic<HWND> g_windowHandle{nullptr};  // read by the timer thread and by producers

int g_walkDepth = 0;
QueueUse g_packetUse, g_callUse, g_delayedUse;

bool IsAvailable() { return g_available.load() && g_windowHandle.load() != nullptr; }

void ResetOrDefer(CThreadPipe_StatBase& queue, QueueUse& use) {
  if (use.inCall)
    use.resetPending = true;
  else
    queue.Reset();
}

void AfterCall(CThreadPipe_StatBase& queue, QueueUse& use) {
  use.inCall = false;
  if (use.resetPending) {
    use.resetPending = false;
    queue.Reset();
  }
}

// Runs the packets first, then the functions, and goes round again while
// either queue got new entries, so that work arriving inside a nested message
// loop (whose 1101 message found the drain busy) is not left behind.
void Drain() {
  if (g_draining)
    return;
  g_draining = true;
  do {
    while (g_available.load() && g_packetQueue.CheckDataPending()) {
      CSimpleCallbackDataPacket* packet = g_packetQueue.NextOne();
      if (!packet)
        break;
      g_packetUse.inCall = true;
      packet->CallDelegate();
      AfterCall(g_packetQueue, g_packetUse);
    }
    while (g_available.load() && g_callQueue.CheckDataPending()) {
      std::function<void()>* function = g_callQueue.NextOne();
      if (!function)
        break;
      g_callUse.inCall = true;
      if (*function)
        (*function)();
      AfterCall(g_callQueue, g_callUse);
    }
  } while (g_available.load() &&
           (g_packetQueue.CheckDataPending() || g_callQueue.CheckDataPending()));
  g_draining = false;
}

void EraseRemovedCallbacks() {
  if (g_walkDepth == 0)
    g_callbacks.remove_if([](const RegularCallback& c) { return c.removed; });
}

// Walks the entries that exist when the tick starts; entries registered by a
// callback wait for the next tick. Removed entries stay in the list, marked,
// until no walk is under way, so no walk loses its place and no function is
// destroyed while it runs.
void WalkRegularCallbacks() {
  if (g_callbacks.empty())
    return;
  ++g_walkDepth;
  const auto last = std::prev(g_callbacks.end());
  for (auto it = g_callbacks.begin();; ++it) {
    RegularCallback& entry = *it;
    if (g_available.load() && !entry.removed && entry.interval > 0) {
      entry.remaining -= kTickMs;
      if (entry.remaining < kFireBelowMs) {
        const unsigned int updatesBefore = entry.updates;
        if (!entry.busy) {
          entry.busy = true;
          if (entry.function)
            entry.function();
          entry.busy = false;
        }
        // A callback that rescheduled or removed itself keeps what it set.
        if (!entry.removed && entry.updates == updatesBefore) {
          if (entry.repeat)
            entry.remaining += entry.interval;
          else
            entry.interval = 0;
        }
      }
    }
    if (it == last)
      break;
  }
  --g_walkDepth;
  EraseRemovedCallbacks();
}

// A tick inside a delayed function's own message loop leaves the delayed
// queue to the outer tick: the entry being called stays valid only until the
// next one is taken.
void Tick() {
  if (!g_tickingDelayed) {
    g_tickingDelayed = true;
    while (g_available.load() && g_delayedQueue.CheckDataPending()) {
      std::function<void()>* function = g_delayedQueue.NextOne();
      if (!function)
        break;
      g_delayedUse.inCall = true;
      if (*function)
        (*function)();
      AfterCall(g_delayedQueue, g_delayedUse);
    }
    g_tickingDelayed = false;
  }
  if (g_available.load())
    WalkRegularCallbacks();
}

RegularCallback* FindCallback(unsigned int id) {
  for (RegularCallback& entry : g_callbacks)
    if (entry.id == id && !entry.removed)
      return &entry;
  return nullptr;
}

void Start() {
  g_delayedQueue.Reopen();
  g_packetQueue.Reopen();
  g_callQueue.Reopen();

  auto* window = new CCmsMessageWindow;
  CWnd* mainWnd = AfxGetMainWnd();
  const RECT rect{0, 0, 12, 12};
  // No class name: the framework's plain class, and a class the system
  // refuses fails the creation instead of throwing.
  if (window->CreateEx(0, nullptr, L"CmsMessageWindow", WS_DISABLED, rect.left,
                       rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       mainWnd ? mainWnd->GetSafeHwnd() : nullptr, nullptr)) {
    window->m_queueHandler = Drain;
    window->m_tickHandler = Tick;
    g_window = window;
    g_windowHandle.store(window->m_hWnd);
  } else {
    delete window;  // the service counts as started but stays unavailable
  }

  // Runs on a timer-queue thread: it only posts.
  g_tickTimer.SetDelegate(
      [] {
        if (HWND hWnd = g_windowHandle.load())
          ::PostMessageW(hWnd, CCmsMessageWindow::kTickMessage, 0, 0);
      },
      0);
  g_tickTimer.Schedule(100, kTickMs);
  g_available.store(true);
}

void ShutDown() {
  CCentralMessageService::StopService();
  for (RegularCallback& entry : g_callbacks)
    entry.removed = true;
  EraseRemovedCallbacks();
  g_tickTimer.Release();
  g_windowHandle.store(nullptr);
  delete g_window;
  g_window = nullptr;
  // Work still queued is never run; a later start begins with empty queues.
  ResetOrDefer(g_packetQueue, g_packetUse);
  ResetOrDefer(g_callQueue, g_callUse);
  ResetOrDefer(g_delayedQueue, g_delayedUse);
}

// Queues a copy and posts 1101 for the push that found the queue empty; a
// queue that already held entries has its message on the way.
template <class TQueue, class TEntry>
bool Enqueue(TQueue& queue, const TEntry& entry, bool wait) {
  if (!IsAvailable())
    return false;
  const __int64 length = queue.Push(&entry, wait);
  if (length < 0)
    return false;
  if (length == 1)
    if (HWND hWnd = g_windowHandle.load())
      ::PostMessageW(hWnd, CCmsMessageWindow::kRunQueuedMessage, 0, 0);
  return true;
}

}  // namespace

CCentralMessageService::CCentralMessageService() {
  if (g_instances++ == 0)
    Start();
}

CCentralMessageService::~CCentralMessageService() {
  if (--g_instances == 0)
    ShutDown();
}

bool CCentralMessageService::Available() { return IsAvailable(); }

// The window runs a wrapper, so that a function that arrives after the
// service stopped is not run and the caller learns that.
bool CCentralMessageService::SendMessage(const std::function<void()>& function) {
  HWND hWnd = g_windowHandle.load();
  if (!g_available.load() || !hWnd)
    return false;
  bool ran = false;
  const std::function<void()> call = [&function, &ran] {
    if (!g_available.load())
      return;
    ran = true;
    if (function)
      function();
  };
  ::SendMessageW(hWnd, CCmsMessageWindow::kRunQueuedMessage, reinterpret_cast<WPARAM>(&call), 0);
  return ran;
}

bool CCentralMessageService::ScheduleMessage(const std::function<void()>& function, bool wait) {
  return Enqueue(g_callQueue, function, wait);
}

bool CCentralMessageService::ScheduleMessage(const CSimpleCallbackDataPacket& packet, bool wait) {
  return Enqueue(g_packetQueue, packet, wait);
}

// Waits for room when the queue is full; runs on the next tick, so no message is posted.
bool CCentralMessageService::ScheduleDelayedMessage(const std::function<void()>& function) {
  if (!IsAvailable())
    return false;
  return g_delayedQueue.Push(&function, true) >= 0;
}

// The id is one more than the largest in the list, so ids of removed entries can come back.
unsigned int CCentralMessageService::RegisterRegularCallback(const std::function<void()>& function,
                                                             int intervalMs, bool repeat) {
  unsigned int largest = 0;
  for (const RegularCallback& entry : g_callbacks)
    if (!entry.removed && entry.id > largest)
      largest = entry.id;
  RegularCallback entry{function, intervalMs, intervalMs, repeat, largest + 1, false};
  g_callbacks.push_back(std::move(entry));
  return largest + 1;
}

bool CCentralMessageService::UnRegisterRegularCallback(unsigned int id) {
  RegularCallback* entry = FindCallback(id);
  if (!entry)
    return false;
  entry->removed = true;
  EraseRemovedCallbacks();
  return true;
}

bool CCentralMessageService::UpdateRegularCallback(unsigned int id, int intervalMs, bool repeat) {
  RegularCallback* entry = FindCallback(id);
  if (!entry)
    return false;
  entry->interval = intervalMs;
  entry->remaining = intervalMs;
  entry->repeat = repeat;
  ++entry->updates;
  return true;
}

// Producers blocked on a full queue wake and fail; the window and the timer
// stay until the last instance goes.
void CCentralMessageService::StopService() {
  g_packetQueue.SetShutdown();
  g_callQueue.SetShutdown();
  g_delayedQueue.SetShutdown();
  g_available.store(false);
}

void CCentralMessageService::Reset() {
  ResetOrDefer(g_packetQueue, g_packetUse);
  ResetOrDefer(g_callQueue, g_callUse);
  ResetOrDefer(g_delayedQueue, g_delayedUse);
}
