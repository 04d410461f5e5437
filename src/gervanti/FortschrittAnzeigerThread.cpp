#include "gervanti/FortschrittAnzeigerThread.h"

#include <framework/framework.h>

#include "dovrane/dovrane.h"
#include "gervanti/FortschrittAnzeiger.h"
#include "gervanti/GervantiModule.h"

#include "resource.h"

// ---------------------------------------------------------------- shared state

_CFortschrittAnzeiger_Shared::_CFortschrittAnzeiger_Shared()
    : cancelEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      existsEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

_CFortschrittAnzeiger_Shared::~_CFortschrittAnzeiger_Shared() {
  if (cancelEvent)
    ::CloseHandle(cancelEvent);
  if (existsEvent)
    ::CloseHandle(existsEvent);
  if (thread)
    ::CloseHandle(thread);
}

// ---------------------------------------------------------------- dialog

BEGIN_MESSAGE_MAP(_CFortschrittAnzeiger_Dlg, CDialog3d)
  ON_MESSAGE(WM_FORTSCHRITT, OnFortschritt)
  ON_BN_CLICKED(IDC_FORTSCHRITT_ABBRECHEN, OnAbbrechen)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

_CFortschrittAnzeiger_Dlg::_CFortschrittAnzeiger_Dlg(std::shared_ptr<_CFortschrittAnzeiger_Shared> shared)
    : CDialog3d(GervantiDLL, IDD_GERVANTI_FORTSCHRITT), m_sharedState(std::move(shared)) {
  SetGrabAndMove(true);
}

_CFortschrittAnzeiger_Dlg::~_CFortschrittAnzeiger_Dlg() {
  DestroyWindows();
  delete m_frame;
  m_frame = nullptr;
}

// The windows belong to the indicator's thread: only it destroys them.
void _CFortschrittAnzeiger_Dlg::DestroyWindows() {
  if (IsOpen())
    DestroyWindow();
  if (m_frame && m_frame->m_hWnd && ::IsWindow(m_frame->m_hWnd))
    m_frame->DestroyWindow();
}

int _CFortschrittAnzeiger_Dlg::DisplayDialog() {
  if (IsOpen())
    return 1;
  delete m_frame;
  m_frame = new _CFortschrittAnzeiger_Frame;
  if (!m_frame->Create(nullptr, L"UI-Thread main window", WS_OVERLAPPEDWINDOW)) {
    delete m_frame;
    m_frame = nullptr;
    return 0;
  }
  CSwitchResourceDefault source(GervantiDLL.hModule);
  return Create(IDD_GERVANTI_FORTSCHRITT, m_frame) ? 1 : 0;
}

// The framework's initialisation only: the dialog base's stored placement
// lives in the Preference sea, which belongs to the GUI thread, and this
// dialog has no placement to keep.
BOOL _CFortschrittAnzeiger_Dlg::OnInitDialog() {
  CSwitchResourceDefault source(GervantiDLL.hModule);
  CDialogEx::OnInitDialog();
  ::ResetEvent(m_sharedState->cancelEvent);
  m_abbrechen.EnableWindow(TRUE);
  return TRUE;
}

// The template's label texts stay until the dialog is first shown.
void _CFortschrittAnzeiger_Dlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FORTSCHRITT_BALKEN, m_balken);
  DDX_Control(pDX, IDC_FORTSCHRITT_ABBRECHEN, m_abbrechen);
  if (m_shown) {
    DDX_Text(pDX, IDC_FORTSCHRITT_BESCHRIFTUNG, m_beschriftungLabel);
    DDX_Text(pDX, IDC_FORTSCHRITT_INFOTEXT, m_infotextLabel);
  }
}

// Enter and Escape do nothing: not even through the cancel button when it
// has the focus, so that a key pressed by chance does not cancel a job.
BOOL _CFortschrittAnzeiger_Dlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR) &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
    return TRUE;
  return CDialog3d::PreTranslateMessage(pMsg);
}

void _CFortschrittAnzeiger_Dlg::ShowCancelButton() {
  m_abbrechen.ShowWindow(m_abbruchMoeglich ? SW_SHOW : SW_HIDE);
}

void _CFortschrittAnzeiger_Dlg::SetBar() {
  if (m_shown)
    m_balken.SetPos(m_position);
}

namespace {

// The oldest value posted with its code; the fallback when a code came
// without one (posted by someone else).
template <class T>
T TakeOldest(std::mutex& lock, std::deque<T>& values, const T& fallback) {
  std::lock_guard guard(lock);
  if (values.empty())
    return fallback;
  T value = values.front();
  values.pop_front();
  return value;
}

}  // namespace

// Posted codes may arrive after a later sent one, so each only records while
// the dialog is hidden, and showing applies everything recorded.
LRESULT _CFortschrittAnzeiger_Dlg::OnFortschritt(WPARAM code, LPARAM value) {
  _CFortschrittAnzeiger_Shared& shared = *m_sharedState;
  switch (code) {
    case 0:
      DestroyWindow();
      ::PostQuitMessage(0);
      break;
    case 1:
      ShowWindow(SW_SHOWNORMAL);
      m_shown = true;
      m_balken.SetRange32(m_low, m_high);
      m_balken.SetPos(m_position);
      ::ResetEvent(shared.cancelEvent);
      ShowCancelButton();
      m_abbrechen.EnableWindow(TRUE);
      m_beschriftungLabel = m_beschriftung;
      m_infotextLabel = m_infotext;
      UpdateData(FALSE);
      break;
    case 2:
      m_shown = false;
      ShowWindow(SW_HIDE);
      break;
    case 3:
      m_beschriftung = TakeOldest(shared.lock, shared.captions, m_beschriftung);
      m_beschriftungLabel = m_beschriftung;
      if (m_shown)
        UpdateData(FALSE);
      break;
    case 4: {
      const auto range = TakeOldest(shared.lock, shared.ranges, std::make_pair(m_low, m_high));
      m_low = range.first;
      m_high = range.second;
      // The bar shows the stored position again, which the range does not
      // clamp (a control clamps its own position to a narrower range).
      if (m_shown) {
        m_balken.SetRange32(m_low, m_high);
        m_balken.SetPos(m_position);
      }
      break;
    }
    case 5: {
      const int wanted = static_cast<int>(value);
      m_position = wanted < m_low ? m_low : wanted;
      if (m_position > m_high)
        m_position = m_high;
      SetBar();
      break;
    }
    case 6: {
      // In 64 bits, so that a large step cannot wrap around.
      long long next = static_cast<long long>(m_position) + static_cast<int>(value);
      if (next < m_low)
        next = m_low;
      if (next > m_high)
        next = m_high;
      m_position = static_cast<int>(next);
      SetBar();
      break;
    }
    case 7:
      m_abbruchMoeglich = value != 0;
      if (m_shown)
        ShowCancelButton();
      break;
    case 8:
      m_infotext = TakeOldest(shared.lock, shared.infos, m_infotext);
      m_infotextLabel = m_infotext;
      if (m_shown)
        UpdateData(FALSE);
      break;
    default:
      break;
  }
  return 0;
}

void _CFortschrittAnzeiger_Dlg::OnAbbrechen() {
  ::SetEvent(m_sharedState->cancelEvent);
  m_abbrechen.EnableWindow(FALSE);
}

// However the window goes, the indicator stops posting to it and the thread
// ends. The dialog base's own destruction step would store a placement.
void _CFortschrittAnzeiger_Dlg::OnDestroy() {
  m_sharedState->dialog.store(nullptr);
  m_shown = false;
  if (m_dragging) {
    m_dragging = false;
    if (::GetCapture() == m_hWnd)
      ::ReleaseCapture();
  }
  CDialogEx::OnDestroy();
  ::PostQuitMessage(0);
}

// ---------------------------------------------------------------- thread

IMPLEMENT_DYNCREATE(_CFortschrittAnzeiger_Thread, CWinThread)

_CFortschrittAnzeiger_Thread::_CFortschrittAnzeiger_Thread() = default;

// The dialog object is not deleted here: dialog objects register their
// window managers in a list of the GUI thread's toolkit, so the indicator
// makes it on its own thread and deletes it there once this thread has ended.
_CFortschrittAnzeiger_Thread::~_CFortschrittAnzeiger_Thread() = default;

BOOL _CFortschrittAnzeiger_Thread::InitInstance() {
  if (!m_shared)
    return FALSE;
  _CFortschrittAnzeiger_Shared& shared = *m_shared;
  {
    std::lock_guard guard(shared.lock);
    m_pDlg = shared.dialogObject;
  }
  const bool created = m_pDlg && m_pDlg->DisplayDialog() != 0;
  if (created) {
    m_pDlg->ShowWindow(SW_HIDE);
    m_pMainWnd = m_pDlg->m_frame;
  }
  bool keep = false;
  {
    std::lock_guard guard(shared.lock);
    keep = created && !shared.abandoned;
    if (keep)
      shared.dialog.store(m_pDlg->m_hWnd);
  }
  if (!keep && m_pDlg)
    m_pDlg->DestroyWindows();
  ::SetEvent(shared.existsEvent);
  return keep ? TRUE : FALSE;
}

// Windows still there (the loop ended by a quit from elsewhere) go with the
// thread that owns them.
int _CFortschrittAnzeiger_Thread::ExitInstance() {
  if (m_pDlg)
    m_pDlg->DestroyWindows();
  m_pMainWnd = nullptr;
  return CWinThread::ExitInstance();
}
