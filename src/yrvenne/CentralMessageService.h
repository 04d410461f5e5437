// The central message service: any thread hands function objects to the GUI
// thread, to run at once, on the next turn of the message loop, on the next
// 25 ms tick, or regularly every so many milliseconds. The service's hidden
// window is its own business (CentralMessageService.cpp), so threads and
// engine code use the service without the framework's window part.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

#include "yrvenne/DataPackets.h"

// A handle: every operation is static, an instance only keeps the service
// alive. The first instance starts the service on the calling (GUI) thread,
// the last one shuts it down.
class YRVENNE_API CCentralMessageService {
public:
  CCentralMessageService();
  ~CCentralMessageService();
  CCentralMessageService(const CCentralMessageService&) = delete;
  CCentralMessageService& operator=(const CCentralMessageService&) = delete;

  // The messages of the service's hidden window: kRunQueuedMessage runs the
  // queued work (or, with a non-zero first parameter, the
  // std::function<void()> at that address); kTickMessage is the timer tick.
  static constexpr UINT kRunQueuedMessage = 1101;
  static constexpr UINT kTickMessage = 1102;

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
