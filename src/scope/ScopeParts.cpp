/*
 * Creates, moves, shows and hides the scope's child windows; moving and showing do nothing until a
 * window exists.
 */
#include "scope/ScopeParts.h"

#include "scope/CnScope.h"

IMPLEMENT_DYNAMIC(CnScopeTeilWnd, CWnd)

CnScopeTeilWnd::~CnScopeTeilWnd() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CnScopeTeilWnd::StaticErzeugen(CWnd* parent, const CRect& rect, UINT id, bool sichtbar) {
  return CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | (sichtbar ? WS_VISIBLE : 0), rect, parent, id);
}

BOOL CnScopeTeilWnd::Erzeugen(CWnd* parent, const CRect& rect, UINT id) {
  // A system colour index plus one is the Windows convention for a class background brush. The
  // window is created without WS_VISIBLE, so it appears only after Zeigen(true).
  LPCWSTR klasse = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return Create(klasse, L"", WS_CHILD | WS_CLIPSIBLINGS, rect, parent, id);
}

void CnScopeTeilWnd::Bewegen(const CRect& rect) {
  if (GetSafeHwnd())
    MoveWindow(&rect, TRUE);
}

void CnScopeTeilWnd::TooltipWeitergeben(CToolTipCtrl& tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tooltip.GetSafeHwnd())
    return;
  // Rebuilds a MSG from the handler's arguments because RelayEvent needs one to time and place the
  // tip.
  MSG msg{GetSafeHwnd(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
  tooltip.RelayEvent(&msg);
}

void CnScopeTeilWnd::Zeigen(bool an) {
  if (GetSafeHwnd())
    ShowWindow(an ? SW_SHOW : SW_HIDE);
}
