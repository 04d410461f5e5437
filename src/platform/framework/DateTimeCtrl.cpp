/*
 * Wraps the system date and time picker: a call becomes a DTM_ message to the control's window,
 * and CTime values pass through a local SYSTEMTIME in either direction. Create registers the
 * common control class before it makes the window. DDX_DateTimeCtrl sends the same messages
 * straight to the control's handle, so a dialog can exchange a time without a CDateTimeCtrl
 * object.
 */
#include "framework/DateTimeCtrl.h"

#include "framework/ControlsInternal.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

void CDateTimeCtrl::RegisterClass() { AfxEnsureCommonControls(ICC_DATE_CLASSES); }

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  RegisterClass();
  return CWnd::Create(DATETIMEPICK_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const {
  return static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME st{};
  const DWORD result = GetTime(&st);
  // For GDT_NONE or an error timeDest keeps its old value, so callers must look at the result
  // before they use it.
  if (result == GDT_VALID)
    timeDest = CTime(st);
  return result;
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew) {
  return ::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE,
                        reinterpret_cast<LPARAM>(pTimeNew)) != 0;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  if (!pTimeNew)
    return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
  SYSTEMTIME st{};
  // A time that does not convert is not sent, and the picker keeps the one it shows.
  if (!pTimeNew->GetAsSystemTime(st))
    return FALSE;
  return SetTime(&st);
}

BOOL CDateTimeCtrl::SetFormat(LPCWSTR pstrFormat) {
  return ::SendMessageW(m_hWnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(pstrFormat)) != 0;
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinTime, CTime* pMaxTime) const {
  SYSTEMTIME range[2] = {};
  const DWORD flags = static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
  // A limit the control does not have leaves the caller's CTime as it was; the returned flags tell
  // which were written.
  if (pMinTime && (flags & GDTR_MIN))
    *pMinTime = CTime(range[0]);
  if (pMaxTime && (flags & GDTR_MAX))
    *pMaxTime = CTime(range[1]);
  return flags;
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinTime, const CTime* pMaxTime) {
  SYSTEMTIME range[2] = {};
  DWORD flags = 0;
  // A null or unconvertible bound leaves its flag out: with a minimum alone, flags is GDTR_MIN and
  // range[1] stays zeroed and unused.
  if (pMinTime && pMinTime->GetAsSystemTime(range[0]))
    flags |= GDTR_MIN;
  if (pMaxTime && pMaxTime->GetAsSystemTime(range[1]))
    flags |= GDTR_MAX;
  return ::SendMessageW(m_hWnd, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)) != 0;
}

DWORD CDateTimeCtrl::SetMonthCalStyle(DWORD dwStyle) {
  return static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_SETMCSTYLE, 0, static_cast<LPARAM>(dwStyle)));
}

DWORD CDateTimeCtrl::GetMonthCalStyle() const {
  return static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETMCSTYLE, 0, 0));
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  SYSTEMTIME st{};
  if (pDX->m_bSaveAndValidate) {
    pDX->KeepOldValue(value);
    if (::SendMessageW(hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
      pDX->Fail();
    value = CTime(st);
  } else if (value.GetAsSystemTime(st)) {
    ::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
}
