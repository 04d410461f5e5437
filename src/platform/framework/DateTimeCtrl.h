// The date and time picker control (SysDateTimePick32) and its data
// exchange with a CTime. Times are local time, as the control shows them.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Dialog.h"
#include "framework/Time.h"
#include "framework/Wnd.h"

class FRAMEWORK_API CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
public:
  CDateTimeCtrl() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Makes the control's window class known; a dialog template that holds a
  // picker needs it before the dialog is created.
  static void RegisterClass();

  // GDT_VALID with the time, or GDT_NONE for a picker without one.
  DWORD GetTime(CTime& timeDest) const;
  DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
  // Null clears a picker that allows no time (DTS_SHOWNONE).
  BOOL SetTime(const CTime* pTimeNew);
  BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
  BOOL SetFormat(LPCWSTR pstrFormat);
  DWORD GetRange(CTime* pMinTime, CTime* pMaxTime) const;
  BOOL SetRange(const CTime* pMinTime, const CTime* pMaxTime);
  // The style of the month calendar the picker drops down (MCS_WEEKNUMBERS
  // and the other MCS_ bits); returns the style before. Wine's picker takes
  // no style for its calendar.
  DWORD SetMonthCalStyle(DWORD dwStyle);
  DWORD GetMonthCalStyle() const;
};

// The picker's time; a time the control cannot show (before 1601) or a
// picker without one fails the exchange.
FRAMEWORK_API void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
