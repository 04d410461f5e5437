// The central message service: any thread hands function objects to the GUI
// thread, to run at once, on the next turn of the message loop, on the next
// 25 ms tick, or regularly every so many milliseconds.
#pragma once

#include <windows.h>

#include <functional>

#include "yrvenne/DataPackets.h"

// The service's hidden window on the GUI thread. Message 1101 runs queued work
// (or, with a non-zero first parameter, the std::function<void()> at that
// address); message 1102 is the timer tick.
class YRVENNE_API CCmsMessageWindow : public CWnd {
public:
  static constexpr UINT kRunQueuedMessage = 1101;
  static constexpr UINT kTickMessage = 1102;

  std::function<void()> m_queueHandler;
  std::function<void()> m_tickHandler;

protected:
  LRESULT OnRunQueued(WPARAM wParam, LPARAM lParam);
  LRESULT OnTick(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

// A handle: every operation is static, an instance only keeps the service
// alive. The first instance starts the service on the calling (GUI) thread,
// the last one shuts it down.
class YRVENNE_API CCentralMessageService {
public:
  CCentralMessageService();
  ~CCentralMessageService();
  CCentralMessageService(const CCentralMessageService&) = delete;
  CCentralMessageService& operator=(const CCentralMessageService&) = delete;

  static bool Available();

  // Runs the function on the GUI thread and returns after it has run.
  static bool SendMessage(const std::function<void()>& function);
  // Queue for the next turn of the GUI thread's message loop.
  static bool ScheduleMessage(const std::function<void()>& function, bool wait);
  static bool ScheduleMessage(const CSimpleCallbackDataPacket& packet, bool wait);
  // Runs on the next timer tick.
  static bool ScheduleDelayedMessage(const std::function<void()>& function);

  // Regular callbacks are called on the ticks; an interval of 0 or less disables one.
  static unsigned int RegisterRegularCallback(const std::function<void()>& function,
                                              int intervalMs, bool repeat);
  static bool UnRegisterRegularCallback(unsigned int id);
  static bool UpdateRegularCallback(unsigned int id, int intervalMs, bool repeat);

  static void StopService();
  static void Reset();
};
