// Two tiny hidden windows that hand work to the thread that owns them: the
// message window turns a private message or a timer tick into one prepared
// dispatcher command, so that any thread can ask for the command and it runs
// later on the window's thread; the timer window gives the timer module a
// window timer that calls it back.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>

#include "cadrimo/CommandDispatcher.h"

class CADRIMO_API CLittleMessageWindow : public CWnd {
  DECLARE_DYNAMIC(CLittleMessageWindow)

public:
  // The private message: its second parameter becomes the command's code.
  static constexpr UINT WM_LITTLE_PRIVATE = 1079;
  static constexpr UINT_PTR TimerId = 42;
  static constexpr int TextCapacity = 1000;

  CLittleMessageWindow();
  ~CLittleMessageWindow() override;

  void Create(CCommandDispatcher* dispatcher);
  void SetCallback(CString command, std::uint32_t number, void* data, const wchar_t* text);
  void SetNumArg(std::uint32_t number) { m_number = number; }

  void PostPrivateMeassge(std::uint32_t number);
  void PostPrivateMeassge();
  void SendNotifyPrivateMeassge(std::uint32_t number);
  void SendNotifyPrivateMeassge();

  int StartTimer(int milliseconds);
  void StopTimer();
  int TimerRunning() const { return m_timer != 0; }

  void CallClient();

protected:
  LRESULT OnPrivateMessage(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

private:
  CCommandDispatcher* m_dispatcher;
  int m_callbackSet;
  CString m_command;
  std::uint32_t m_number;
  void* m_data;
  const wchar_t* m_text;
  wchar_t m_textBuffer[TextCapacity];
  UINT_PTR m_timer;
};

class CADRIMO_API CLittleTimerWindow : public CWnd {
  DECLARE_DYNAMIC(CLittleTimerWindow)

public:
  static constexpr UINT_PTR TimerId = 107;

  CLittleTimerWindow();
  ~CLittleTimerWindow() override;

  // The client is the timer module; its OnTimer runs on every tick.
  template <class TimerModule>
  void Create(TimerModule* client) {
    CreateFor(client, client ? std::function<void()>([client] { client->OnTimer(); }) : std::function<void()>());
  }

  bool StartTimer(std::uint32_t seconds);
  bool StartTimerMs(std::uint32_t milliseconds);
  void StopTimer();
  bool TimerRunning() const { return m_timer != 0; }

protected:
  void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

private:
  void CreateFor(void* client, std::function<void()> tick);

  UINT_PTR m_timer;
  void* m_client;
  std::function<void()> m_tick;
};
