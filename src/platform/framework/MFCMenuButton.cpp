#include "framework/MFCMenuButton.h"

#include "framework/ControlsInternal.h"
#include "framework/Dc.h"

IMPLEMENT_DYNAMIC(CMFCMenuButton, CMFCButton)

BEGIN_MESSAGE_MAP(CMFCMenuButton, CMFCButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CMFCMenuButton::CMFCMenuButton() = default;

CMFCMenuButton::~CMFCMenuButton() = default;

// The click (also Space) opens the menu and is the button's own; only a
// choice reaches the parent, as the same notification, which passes through
// here again.
BOOL CMFCMenuButton::OnClicked() {
  if (m_bNotifying)
    return FALSE;
  ShowMenu();
  return TRUE;
}

void CMFCMenuButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_DOWN) {
    ShowMenu();
    return;
  }
  CMFCButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Down must reach the button in a dialog, which would move the focus with it.
UINT CMFCMenuButton::OnGetDlgCode() { return CMFCButton::OnGetDlgCode() | DLGC_WANTARROWS; }

void CMFCMenuButton::ShowMenu() {
  m_nMenuResult = 0;
  if (m_bMenuOpen || !m_hMenu || !::IsMenu(m_hMenu))
    return;
  CRect rect;
  GetWindowRect(&rect);
  m_bMenuOpen = true;
  Invalidate();
  UpdateWindow();
  const int command = static_cast<int>(::TrackPopupMenu(
      m_hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, rect.left,
      rect.bottom, 0, m_hWnd, nullptr));
  m_bMenuOpen = false;
  if (!m_hWnd)
    return;
  Invalidate();
  m_nMenuResult = command;
  if (command == 0)
    return;
  m_bNotifying = true;
  ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(m_hWnd));
  m_bNotifying = false;
}

// The face of a push button (pressed while the menu is open) with the
// drop-down mark at its right.
void CMFCMenuButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  DRAWITEMSTRUCT face = *lpDrawItemStruct;
  if (m_bMenuOpen)
    face.itemState |= ODS_SELECTED;
  CMFCButton::DrawItem(&face);
  CRect mark = face.rcItem;
  mark.DeflateRect(2, 2);
  mark.left = mark.right - kAfxDropDownMarkWidth;
  if (m_bMenuOpen)
    mark.OffsetRect(1, 1);
  AfxDrawDropDownMark(face.hDC, mark, (face.itemState & ODS_DISABLED) != 0);
}
