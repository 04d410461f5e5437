// Controls of a value in a range: the spin button (up-down control) with its
// buddy window, whose range may run backwards (12 to 1: the up arrow counts
// down), and the progress bar. Values are 32-bit.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Wnd.h"

// The parent learns of every step before the position changes
// (ON_NOTIFY(UDN_DELTAPOS, id, ...) with an NMUPDOWN); a result of 1 there
// refuses the step.
class FRAMEWORK_API CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
  CSpinButtonCtrl() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The window whose text shows the position (UDS_SETBUDDYINT); returns the
  // buddy before.
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  // 16-bit forms and the 32-bit forms.
  void SetRange(short nLower, short nUpper);
  void GetRange(int& lower, int& upper) const;
  void SetRange32(int nLower, int nUpper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos(int nPos);
  int GetPos() const;
  int SetPos32(int nPos);
  // The position; *lpbError (when given) is TRUE when the buddy's text is
  // no valid position.
  int GetPos32(LPBOOL lpbError = nullptr) const;
  int SetBase(int nBase);
  UINT GetBase() const;
  BOOL SetAccel(int nAccel, UDACCEL* pAccel);
  UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
};

class FRAMEWORK_API CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
public:
  CProgressCtrl() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  // Each returns the position before.
  int SetPos(int nPos);
  int GetPos() const;
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int GetStep() const;
  // Moves on by the step (wrapping to the start at the end, as the control does).
  int StepIt();
  COLORREF SetBarColor(COLORREF clrBar);
  COLORREF SetBkColor(COLORREF clrNew);
  // The marquee (style PBS_MARQUEE, moving every interval milliseconds).
  BOOL SetMarquee(BOOL fMarqueeMode, int nInterval);
};
