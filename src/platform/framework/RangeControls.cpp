#include "framework/RangeControls.h"

#include "framework/ControlsInternal.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_UPDOWN_CLASS);
  return CWnd::Create(UPDOWN_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      AfxSendControl(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
  return CWnd::FromHandle(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, UDM_GETBUDDY)));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
  AfxSendControl(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD range = static_cast<DWORD>(AfxSendControl(m_hWnd, UDM_GETRANGE));
  lower = static_cast<short>(HIWORD(range));
  upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  AfxSendControl(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  AfxSendControl(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos(int nPos) {
  return static_cast<short>(LOWORD(AfxSendControl(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(nPos), 0))));
}

int CSpinButtonCtrl::GetPos() const { return static_cast<int>(AfxSendControl(m_hWnd, UDM_GETPOS)); }

int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(AfxSendControl(m_hWnd, UDM_SETPOS32, 0, nPos)); }

int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
  return static_cast<int>(AfxSendControl(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(AfxSendControl(m_hWnd, UDM_SETBASE, static_cast<WPARAM>(nBase))); }

UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(AfxSendControl(m_hWnd, UDM_GETBASE)); }

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
  return static_cast<UINT>(AfxSendControl(m_hWnd, UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

// ---------------------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_PROGRESS_CLASS);
  return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) { AfxSendControl(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  AfxSendControl(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  PBRANGE range{};
  AfxSendControl(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}

int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(AfxSendControl(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos))); }

int CProgressCtrl::GetPos() const { return static_cast<int>(AfxSendControl(m_hWnd, PBM_GETPOS)); }

int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(AfxSendControl(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }

int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(AfxSendControl(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(nStep))); }

int CProgressCtrl::GetStep() const { return static_cast<int>(AfxSendControl(m_hWnd, PBM_GETSTEP)); }

int CProgressCtrl::StepIt() { return static_cast<int>(AfxSendControl(m_hWnd, PBM_STEPIT)); }

// The control moves only with the style; the style stays when the marquee stops.
BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval) {
  if (fMarqueeMode)
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) | PBS_MARQUEE);
  return static_cast<BOOL>(AfxSendControl(m_hWnd, PBM_SETMARQUEE, static_cast<WPARAM>(fMarqueeMode), nInterval));
}

COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
  return static_cast<COLORREF>(AfxSendControl(m_hWnd, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}

COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
  return static_cast<COLORREF>(AfxSendControl(m_hWnd, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}
