#include "cadrimo/TimerModule.h"

#include <framework/framework.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CTimerModule, CModule)
IMPLEMENT_DYNAMIC(CTimerModuleDialog, CDialog3d)

static CModuleRegister s_registerTimerModule(RUNTIME_CLASS(CTimerModule), L"CTimerModule");

namespace {

constexpr int SecondsPerDay = 86400;
// The hidden timer counts milliseconds in 32 bits.
constexpr long long LongestPeriodSeconds = 0xFFFFFFFFull / 1000;

// The combo box entries in order: seconds, minutes, hours.
constexpr int UnitSeconds[] = {1, 60, 3600};

int UnitIndexOf(int unit, int current) {
  for (int i = 0; i < 3; ++i)
    if (UnitSeconds[i] == unit)
      return i;
  return current;
}

}  // namespace

// ---------------------------------------------------------------------------
// CTimerModule

// A new timer ticks every 10 minutes; its alarm time is 11:55.
CTimerModule::CTimerModule() : CModule(L"", 12) {}

CTimerModule::~CTimerModule() {
  delete m_timerWindow;
  delete m_dialog;
}

// Both commands go to the end of the client lists, tagged with the module's
// name; every timer of the tree hears one "InhibitTimers".
void CTimerModule::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->AddClient(mcInhibitTimers, this, &CTimerModule::OnInhibitTimer, UserIfName());
    dispatcher->AddClient(mcSetSpecialMode, this, &CTimerModule::OnSpecialMode, UserIfName());
  }
  delete m_timerWindow;
  m_timerWindow = new CLittleTimerWindow;
  m_timerWindow->Create(this);

  delete m_dialog;
  m_dialog = new CTimerModuleDialog;
  m_dialog->SetDialogTitle(UserIfName());
  m_dialog->m_owner = this;
}

// The keys are written at apply and at shutdown only, not at file save.
long CTimerModule::OnSpecialMode(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                 const void* /*extra*/) {
  if (code == CSpecialModeClient::modeCreate) {
    LookupParams(lookup::read);
    m_outputWire = dynamic_cast<CModuleOutputWire*>(FindModuleByName(L"TimerOutput"));
    StartTimer();
  } else if (code == CSpecialModeClient::modeShutdown) {
    LookupParams(lookup::write);
    if (m_timerWindow)
      m_timerWindow->StopTimer();
    m_timerRunning = 0;
  }
  return 0;
}

void CTimerModule::LookupParams(int mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString& name = InstanceName();
  sea->LookupInt(lookupMode, name + L"-timing", m_timingMode, 0);
  sea->LookupInt(lookupMode, name + L"-intervall", m_intervalCount, 0);
  sea->LookupInt(lookupMode, name + L"-intervall", m_intervalUnit, 1);
  sea->LookupInt(lookupMode, name + L"-zeitpunkt", m_alarmHour, 0);
  sea->LookupInt(lookupMode, name + L"-zeitpunkt", m_alarmMinute, 1);
  sea->LookupInt(lookupMode, name + L"-inhibierbar", m_inhibitable, 0);
  sea->LookupInt(lookupMode, name + L"-gesichert", m_guarded, 0);
}

void CTimerModule::SetClock(Clock clock) { m_clock = std::move(clock); }

CTimerModule::STimeOfDay CTimerModule::Now() const {
  if (m_clock)
    return m_clock();
  SYSTEMTIME local;
  GetLocalTime(&local);
  return {local.wHour, local.wMinute, local.wSecond};
}

// An alarm time that has passed today, or is now, fires tomorrow. A period
// the hidden timer cannot count (none, negative, or beyond its 32-bit
// milliseconds) is reported like a timer that could not be had.
void CTimerModule::StartTimer() {
  long long period = 0;
  if (m_timingMode == modeInterval) {
    m_tickValue = 0;
    period = static_cast<long long>(m_intervalCount) * m_intervalUnit;
  } else if (m_timingMode == modeAlarm) {
    const STimeOfDay now = Now();
    int delay = ((m_alarmHour - now.hour) * 60 + m_alarmMinute - now.minute) * 60 - now.second;
    if (delay <= 0)
      delay += SecondsPerDay;
    m_tickValue = delay;
    period = delay;
  } else {
    return;
  }
  const bool countable = period > 0 && period <= LongestPeriodSeconds;
  m_timerRunning = countable && m_timerWindow && m_timerWindow->StartTimer(static_cast<std::uint32_t>(period));
  if (!m_timerRunning)
    PrWin::Output(PrWin::General, PrWin::Warning, L"Error: %s could not get Windows Timer!\n", UserIfName());
}

void CTimerModule::StopTimer() {
  if (m_timerWindow)
    m_timerWindow->StopTimer();
  m_timerRunning = 0;
}

// The guard only keeps a tick from going out inside the delivery of the
// previous one on the same thread (a receiver that runs a message loop).
void CTimerModule::SendTick(bool guardTest) {
  if (!m_outputWire)
    return;
  if (guardTest && m_guarded && m_sending)
    return;
  m_sending = true;
  m_outputWire->SendData(&m_tickValue, 1, nullptr);
  m_sending = false;
}

void CTimerModule::OnTimer() {
  if (m_timingMode == modeInterval)
    m_tickValue = m_intervalCount * m_intervalUnit;
  if (m_inhibited)
    m_tickPending = 1;
  else
    SendTick(true);
  if (m_timingMode == modeAlarm)
    StartTimer();
}

// Releases are ignored while the timer is not inhibitable, so a timer that
// was inhibited when that was switched off stays inhibited.
long CTimerModule::OnInhibitTimer(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                  const void* /*extra*/) {
  if (!m_inhibitable)
    return 0;
  m_inhibited = static_cast<int>(code);
  if (m_dialog && m_dialog->IsOpen())
    m_dialog->GetDlgItem(IDC_TIMER_SEND_NOW)->EnableWindow(!m_inhibited);
  if (!m_inhibited && m_tickPending) {
    m_tickPending = 0;
    SendTick(false);
  }
  return 0;
}

void CTimerModule::RunNowDialog() {
  if (m_timingMode == modeInterval)
    m_tickValue = m_intervalCount * m_intervalUnit;
  SendTick(true);
}

void CTimerModule::OnUserIfCommand(int /*id*/) { OnPopupDialog(); }

// A dialog that is open already keeps what its controls show.
void CTimerModule::OnPopupDialog() {
  if (!m_dialog)
    return;
  CTimerModuleDialog& dialog = *m_dialog;
  dialog.m_timingMode = m_timingMode;
  dialog.m_minute = m_alarmMinute;
  dialog.m_hour = m_alarmHour;
  dialog.m_intervalCount = m_intervalCount;
  dialog.m_inhibitable = m_inhibitable;
  dialog.m_unitIndex = UnitIndexOf(m_intervalUnit, dialog.m_unitIndex);
  if (!dialog.m_open) {
    dialog.m_open = 1;
    if (!dialog.DisplayDialog()) {
      dialog.m_open = 0;
      return;
    }
    dialog.m_unitCombo.SetCurSel(dialog.m_unitIndex);
  }
  dialog.m_sendNowButton.EnableWindow(!m_inhibited);
}

// Restarts the interval or the alarm delay from now.
void CTimerModule::ApplyDialog() {
  const CTimerModuleDialog& dialog = *m_dialog;
  m_alarmMinute = dialog.m_minute;
  m_alarmHour = dialog.m_hour;
  m_intervalCount = dialog.m_intervalCount;
  m_inhibitable = dialog.m_inhibitable;
  if (dialog.m_unitIndex >= 0 && dialog.m_unitIndex < 3)
    m_intervalUnit = UnitSeconds[dialog.m_unitIndex];
  m_timingMode = dialog.m_timingMode;
  if (m_timingMode == modeStop)
    StopTimer();
  else
    StartTimer();
  LookupParams(lookup::write);
}

// ---------------------------------------------------------------------------
// CTimerModuleDialog

BEGIN_MESSAGE_MAP(CTimerModuleDialog, CDialog3d)
  ON_BN_CLICKED(IDC_TIMER_SEND_NOW, OnSendNow)
END_MESSAGE_MAP()

CTimerModuleDialog::CTimerModuleDialog() : CDialog3d(CadrimoDLL, IDD, nullptr) {}

CTimerModuleDialog::~CTimerModuleDialog() {
  if (IsOpen())
    DestroyWindow();
}

void CTimerModuleDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TIMER_SEND_NOW, m_sendNowButton);
  DDX_Control(pDX, IDC_TIMER_UNIT, m_unitCombo);
  DDX_Text(pDX, IDC_TIMER_COUNT, m_intervalCount);
  DDX_Radio(pDX, IDC_TIMER_STOP, m_timingMode);
  DDX_Text(pDX, IDC_TIMER_MINUTE, m_minute);
  DDV_MinMaxInt(pDX, m_minute, 0, 59);
  DDX_Text(pDX, IDC_TIMER_HOUR, m_hour);
  DDV_MinMaxInt(pDX, m_hour, 0, 23);
  DDX_Check(pDX, IDC_TIMER_INHIBITABLE, m_inhibitable);
}

// The unit entries come from the library's string table, in the order of
// the unit index.
BOOL CTimerModuleDialog::OnInitDialog() {
  CSwitchResourceDefault resources(CadrimoDLL.hModule);
  CDialog3d::OnInitDialog();
  for (UINT id : {IDS_TIMER_SECONDS, IDS_TIMER_MINUTES, IDS_TIMER_HOURS})
    m_unitCombo.AddString(resources.LoadStringW(id));
  return TRUE;
}

// A value out of range shows the framework's message and keeps the dialog
// open with nothing applied.
void CTimerModuleDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  m_unitIndex = m_unitCombo.GetCurSel();
  if (m_owner)
    m_owner->ApplyDialog();
  m_open = 0;
  DestroyWindow();
}

void CTimerModuleDialog::OnCancel() {
  m_open = 0;
  DestroyWindow();
}

void CTimerModuleDialog::OnSendNow() {
  if (m_owner)
    m_owner->RunNowDialog();
}
