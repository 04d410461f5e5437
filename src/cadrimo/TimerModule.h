// The timer module: ticks at a regular interval or once a day at a set time,
// sent over its output wire "TimerOutput". The measurement control can hold
// the ticks of an inhibitable timer back ("InhibitTimers"); one held-back
// tick goes out when they are let go. Set up in a small modeless dialog.
#pragma once

#include <cstdint>
#include <functional>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"
#include "sivrane/Dialog3d.h"

class CLittleTimerWindow;
class CModuleOutputWire;
class CTimerModule;

class CADRIMO_API CTimerModuleDialog : public CDialog3d {
  DECLARE_DYNAMIC(CTimerModuleDialog)

public:
  enum { IDD = 131 };

  CTimerModuleDialog();
  ~CTimerModuleDialog() override;

  int m_open = 0;
  CTimerModule* m_owner = nullptr;
  int m_unitIndex = 0;
  CButton m_sendNowButton;
  CComboBox m_unitCombo;
  int m_intervalCount = 0;
  int m_timingMode = -1;
  int m_minute = 0;
  int m_hour = 0;
  int m_inhibitable = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSendNow();
  DECLARE_MESSAGE_MAP()
};

class CADRIMO_API CTimerModule : public CModule, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CTimerModule)

public:
  enum TimingMode : int { modeStop = 0, modeInterval = 1, modeAlarm = 2 };

  // The local time of day; the alarm delay is counted from it.
  struct STimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
  };
  using Clock = std::function<STimeOfDay()>;

  CTimerModule();
  ~CTimerModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  long HelpId() override { return 0; }

  virtual void LookupParams(int mode);
  virtual long OnInhibitTimer(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  virtual void OnTimer();
  long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);

  void StartTimer();
  void StopTimer();
  void ApplyDialog();
  void RunNowDialog();

  // Replaces the clock of the time of day (tests); an empty clock restores
  // the system's local time.
  void SetClock(Clock clock);

  CLittleTimerWindow* TimerWindow() const { return m_timerWindow; }
  CModuleOutputWire* OutputWire() const { return m_outputWire; }
  CTimerModuleDialog* Dialog() const { return m_dialog; }
  int TimerRunning() const { return m_timerRunning; }
  int TimingMode() const { return m_timingMode; }
  void SetTimingMode(int mode) { m_timingMode = mode; }
  int IntervalCount() const { return m_intervalCount; }
  int IntervalUnit() const { return m_intervalUnit; }
  void SetInterval(int count, int unit) {
    m_intervalCount = count;
    m_intervalUnit = unit;
  }
  int AlarmHour() const { return m_alarmHour; }
  int AlarmMinute() const { return m_alarmMinute; }
  void SetAlarm(int hour, int minute) {
    m_alarmHour = hour;
    m_alarmMinute = minute;
  }
  int TickValue() const { return m_tickValue; }
  int Inhibitable() const { return m_inhibitable; }
  void SetInhibitable(int on) { m_inhibitable = on; }
  int Inhibited() const { return m_inhibited; }
  int TickPending() const { return m_tickPending; }
  int Guarded() const { return m_guarded; }
  void SetGuarded(int on) { m_guarded = on; }

private:
  void SendTick(bool guardTest);
  STimeOfDay Now() const;

  CLittleTimerWindow* m_timerWindow = nullptr;
  CModuleOutputWire* m_outputWire = nullptr;
  CTimerModuleDialog* m_dialog = nullptr;
  bool m_sending = false;
  int m_timerRunning = 0;
  int m_timingMode = modeInterval;
  int m_intervalCount = 10;
  int m_intervalUnit = 60;
  int m_alarmMinute = 55;
  int m_alarmHour = 11;
  int m_tickValue = 0;
  int m_inhibitable = 0;
  int m_inhibited = 0;
  int m_tickPending = 0;
  int m_guarded = 0;
  Clock m_clock;
};
