#include "cadrimo/LittleWindows.h"

#include <framework/framework.h>

#include <cwchar>

namespace {

// Hidden, disabled top-level windows owned by the application's main window.
bool CreateLittleWindow(CWnd& window, const wchar_t* name) {
  if (window.m_hWnd)
    return true;
  CWnd* mainWnd = AfxGetMainWnd();
  return window.CreateEx(0, nullptr, name, WS_DISABLED, 0, 0, 12, 12, mainWnd ? mainWnd->m_hWnd : nullptr,
                         nullptr) != FALSE;
}

}  // namespace

// ---------------------------------------------------------------------------
// CLittleMessageWindow

IMPLEMENT_DYNAMIC(CLittleMessageWindow, CWnd)

BEGIN_MESSAGE_MAP(CLittleMessageWindow, CWnd)
  ON_MESSAGE(CLittleMessageWindow::WM_LITTLE_PRIVATE, OnPrivateMessage)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CLittleMessageWindow::CLittleMessageWindow()
    : m_dispatcher(nullptr), m_callbackSet(0), m_number(0), m_data(nullptr), m_text(nullptr), m_timer(0) {
  m_textBuffer[0] = 0;
}

CLittleMessageWindow::~CLittleMessageWindow() { StopTimer(); }

// The dispatcher is taken even when the window exists already.
void CLittleMessageWindow::Create(CCommandDispatcher* dispatcher) {
  m_dispatcher = dispatcher;
  CreateLittleWindow(*this, L"LittleMessageWindow");
}

// The text is copied, cut to 999 characters, so that the caller's buffer
// need not outlive the call.
void CLittleMessageWindow::SetCallback(CString command, std::uint32_t number, void* data, const wchar_t* text) {
  m_callbackSet = 1;
  m_command = command;
  m_number = number;
  m_data = data;
  if (text) {
    wcsncpy(m_textBuffer, text, TextCapacity - 1);
    m_textBuffer[TextCapacity - 1] = 0;
    m_text = m_textBuffer;
  } else {
    m_text = nullptr;
  }
}

void CLittleMessageWindow::PostPrivateMeassge(std::uint32_t number) {
  if (m_hWnd)
    ::PostMessageW(m_hWnd, WM_LITTLE_PRIVATE, 0, static_cast<LPARAM>(number));
}

void CLittleMessageWindow::PostPrivateMeassge() { PostPrivateMeassge(m_number); }

// Runs at once on the window's thread, is queued from any other.
void CLittleMessageWindow::SendNotifyPrivateMeassge(std::uint32_t number) {
  if (m_hWnd)
    ::SendNotifyMessageW(m_hWnd, WM_LITTLE_PRIVATE, 0, static_cast<LPARAM>(number));
}

void CLittleMessageWindow::SendNotifyPrivateMeassge() { SendNotifyPrivateMeassge(m_number); }

// A running timer is replaced, never doubled.
int CLittleMessageWindow::StartTimer(int milliseconds) {
  if (!m_hWnd)
    return 0;
  StopTimer();
  m_timer = SetTimer(TimerId, static_cast<UINT>(milliseconds), nullptr);
  return m_timer != 0;
}

void CLittleMessageWindow::StopTimer() {
  if (m_hWnd && m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
}

void CLittleMessageWindow::CallClient() {
  if (m_callbackSet && m_dispatcher)
    m_dispatcher->ProcessCommand(m_command, m_number, m_data, m_text);
}

// The number is kept even without a prepared command.
LRESULT CLittleMessageWindow::OnPrivateMessage(WPARAM /*wParam*/, LPARAM lParam) {
  m_number = static_cast<std::uint32_t>(lParam);
  CallClient();
  return 1;
}

void CLittleMessageWindow::OnTimer(UINT_PTR nIDEvent) {
  CallClient();
  CWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------
// CLittleTimerWindow

IMPLEMENT_DYNAMIC(CLittleTimerWindow, CWnd)

BEGIN_MESSAGE_MAP(CLittleTimerWindow, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CLittleTimerWindow::CLittleTimerWindow() : m_timer(0), m_client(nullptr) {}

CLittleTimerWindow::~CLittleTimerWindow() { StopTimer(); }

void CLittleTimerWindow::CreateFor(void* client, std::function<void()> tick) {
  m_client = client;
  m_tick = std::move(tick);
  CreateLittleWindow(*this, L"LittleTimerWindow");
}

bool CLittleTimerWindow::StartTimer(std::uint32_t seconds) { return StartTimerMs(seconds * 1000u); }

bool CLittleTimerWindow::StartTimerMs(std::uint32_t milliseconds) {
  if (!m_hWnd)
    return false;
  StopTimer();
  m_timer = SetTimer(TimerId, milliseconds, nullptr);
  return m_timer != 0;
}

void CLittleTimerWindow::StopTimer() {
  if (m_hWnd && m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
}

void CLittleTimerWindow::OnTimer(UINT_PTR nIDEvent) {
  if (m_client && m_tick)
    m_tick();
  CWnd::OnTimer(nIDEvent);
}
