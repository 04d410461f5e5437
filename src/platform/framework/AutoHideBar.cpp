/*
 * Shows a strip of tabs at a frame edge, standing for collapsed panes, and docks a pane back when
 * its tab is clicked. The button list is the shared state: adding, removing, showing or hiding a
 * button ends in Relayout, which computes the tab rectangles, shows or hides the strip and asks
 * the docking manager for a new frame layout. Painting and hit testing only read the stored
 * rectangles, so a change to the list needs a Relayout before they see it. A button holds a plain
 * pointer to its pane and the pane points back to the bar; the two links are made and dropped
 * together.
 */
#include <algorithm>

#include "framework/DockablePane.h"
#include "framework/FrameworkInternal.h"

namespace {

// With the inset on both sides a tab is 24 - 2 * 3 = 18 pixels across, which leaves one pixel on
// each side of a 16 pixel icon.
const int kAutoHideStrip = 24;
const int kAutoHideGap = 2;    // between tabs, and before the first one
const int kAutoHideInset = 3;  // of a tab from the strip's long sides

// The tab's picture: the pane's small icon, if it has one.
HICON AutoHideTabIcon(CDockablePane* pane) {
  auto icon = reinterpret_cast<HICON>(pane->SendMessage(WM_GETICON, ICON_SMALL, 0));
  // The big icon stands in for a missing small one; Draw scales it to 16 by 16.
  return icon ? icon : reinterpret_cast<HICON>(pane->SendMessage(WM_GETICON, ICON_BIG, 0));
}

}  // namespace

IMPLEMENT_DYNAMIC(CMFCAutoHideBar, CPane)

BEGIN_MESSAGE_MAP(CMFCAutoHideBar, CPane)
  ON_WM_PAINT()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

int CMFCAutoHideBar::GetThickness() { return kAutoHideStrip; }

// Registered with the frame's docking manager, docked at its edge and
// hidden until a pane collapses onto it.
BOOL CMFCAutoHideBar::Create(CFrameWnd* pFrame, UINT nDockEdge) {
  const DWORD alignment = CDockingManager::AlignmentOfEdge(nDockEdge);
  // Refuses a second window for the same object, a missing frame, and an edge for which the
  // docking manager has no alignment.
  if (m_hWnd || !pFrame || !alignment)
    return FALSE;
  UINT id = AFX_IDW_AUTOHIDE_LEFT;
  if (nDockEdge == AFX_IDW_DOCKBAR_RIGHT)
    id = AFX_IDW_AUTOHIDE_RIGHT;
  else if (nDockEdge == AFX_IDW_DOCKBAR_TOP)
    id = AFX_IDW_AUTOHIDE_TOP;
  else if (nDockEdge == AFX_IDW_DOCKBAR_BOTTOM)
    id = AFX_IDW_AUTOHIDE_BOTTOM;
  m_sizeDocked = CSize(kAutoHideStrip, kAutoHideStrip);
  // Created without WS_VISIBLE; Relayout shows the strip when it gets its first shown tab.
  return CreatePane(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | alignment, CRect(0, 0, 0, 0), pFrame, id, 0);
}

// The thickness is given in both directions, so the same answer serves horizontal and vertical
// strips.
CSize CMFCAutoHideBar::CalcFixedLayout(BOOL, BOOL) { return CSize(kAutoHideStrip, kAutoHideStrip); }

CDockablePane* CMFCAutoHideBar::GetButtonPane(int index) const {
  return index >= 0 && index < GetButtonCount() ? m_buttons[static_cast<size_t>(index)].pane : nullptr;
}

void CMFCAutoHideBar::AddPaneButton(CDockablePane* pPane) {
  if (!pPane)
    return;
  // A pane has at most one tab, so adding it again changes nothing and RemovePaneButton need erase
  // only one entry.
  for (const Button& button : m_buttons)
    if (button.pane == pPane)
      return;
  m_buttons.push_back({pPane, true, CRect()});
  pPane->m_pAutoHideBar = this;
  Relayout();
}

void CMFCAutoHideBar::RemovePaneButton(CDockablePane* pPane) {
  auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [pPane](const Button& b) { return b.pane == pPane; });
  // A null pane ends here too, because AddPaneButton never stores one; pPane can therefore be used
  // below.
  if (it == m_buttons.end())
    return;
  m_buttons.erase(it);
  pPane->m_pAutoHideBar = nullptr;
  Relayout();
}

// A hidden button stays in the list, so it comes back at its old place among the tabs.
void CMFCAutoHideBar::ShowPaneButton(CDockablePane* pPane, BOOL bShow) {
  for (Button& button : m_buttons)
    if (button.pane == pPane)
      button.shown = bShow != FALSE;
  Relayout();
}

BOOL CMFCAutoHideBar::IsPaneButtonVisible(const CDockablePane* pPane) const {
  for (const Button& button : m_buttons)
    if (button.pane == pPane)
      return button.shown ? TRUE : FALSE;
  return FALSE;
}

CRect CMFCAutoHideBar::GetButtonRect(const CDockablePane* pPane) const {
  for (const Button& button : m_buttons)
    if (button.pane == pPane && button.shown)
      return button.rect;
  // Empty for a pane without a button as well as for a hidden one.
  return CRect();
}

CDockablePane* CMFCAutoHideBar::HitTest(CPoint point) const {
  for (const Button& button : m_buttons)
    if (button.shown && button.rect.PtInRect(point))
      return button.pane;
  return nullptr;
}

// Each shown tab is as long as its icon and caption; the strip shows while
// it has one and the frame is laid out again.
void CMFCAutoHideBar::Relayout() {
  if (!m_hWnd)
    return;
  HDC dc = ::GetDC(m_hWnd);
  // The same face and size that Draw uses, so the measured length fits the painted caption.
  HGDIOBJ oldFont = dc ? ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  int along = kAutoHideGap;
  bool anyShown = false;
  for (Button& button : m_buttons) {
    if (!button.shown) {
      // Hidden tabs take no room and leave no gap.
      button.rect = CRect();
      continue;
    }
    anyShown = true;
    CString caption;
    button.pane->GetWindowText(caption);
    SIZE extent{};
    if (dc)
      ::GetTextExtentPoint32W(dc, caption, caption.GetLength(), &extent);
    // Padding, icon with its spacing, caption, padding. A 40 pixel caption with an icon gives 6 +
    // 20 + 40 + 6 = 72, so the first tab runs from 2 to 74 and the next one starts at 76. Draw
    // uses the same 6 and 20.
    const int length = 6 + (AutoHideTabIcon(button.pane) ? 20 : 0) + extent.cx + 6;
    button.rect = IsVertical() ? CRect(kAutoHideInset, along, kAutoHideStrip - kAutoHideInset, along + length)
                               : CRect(along, kAutoHideInset, along + length, kAutoHideStrip - kAutoHideInset);
    along += length + kAutoHideGap;
  }
  if (dc) {
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
  }
  // Looks at the strip's own style bit; IsWindowVisible would also answer false while a parent is
  // hidden.
  const bool visible = (GetStyle() & WS_VISIBLE) != 0;
  if (anyShown != visible)
    ShowWindow(anyShown ? SW_SHOWNA : SW_HIDE);
  Invalidate();
  if (CDockingManager* manager = GetDockingManager())
    manager->RecalcLayout();
}

void CMFCAutoHideBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc)
    return;
  Draw(dc);
  ::EndPaint(m_hWnd, &ps);
}

LRESULT CMFCAutoHideBar::OnPrintClient(WPARAM wParam, LPARAM) {
  // The caller supplies the device context, so it is neither created nor released here.
  if (wParam)
    Draw(reinterpret_cast<HDC>(wParam));
  return 0;
}

// Our look: tabs of the window colour with a shadow line, the caption
// written along the strip (top to bottom on the sides).
void CMFCAutoHideBar::Draw(HDC dc) {
  CRect client;
  GetClientRect(&client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  if (IsVertical())
    font.lfEscapement = font.lfOrientation = 2700;
  // If the font cannot be created, the stock font is selected instead and there is nothing to
  // delete at the end.
  HFONT textFont = ::CreateFontIndirectW(&font);
  HGDIOBJ oldFont = ::SelectObject(dc, textFont ? textFont : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  for (const Button& button : m_buttons) {
    if (!button.shown)
      continue;
    const CRect& r = button.rect;
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOW));
    ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_BTNSHADOW));
    int offset = 6;
    if (HICON icon = AutoHideTabIcon(button.pane)) {
      const int x = IsVertical() ? r.left + (r.Width() - 16) / 2 : r.left + offset;
      const int y = IsVertical() ? r.top + offset : r.top + (r.Height() - 16) / 2;
      ::DrawIconEx(dc, x, y, icon, 16, 16, 0, nullptr, DI_NORMAL);
      offset += 20;
    }
    CString caption;
    button.pane->GetWindowText(caption);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // Turned by 270 degrees, the text cell extends to the left of its starting point, so x is the
    // cell's right edge. In an 18 pixel wide tab with a text height of 14, x is r.left + 16 and
    // the cell covers 2 to 16, leaving 2 pixels on each side.
    if (IsVertical())
      ::TextOutW(dc, r.left + (r.Width() + metrics.tmHeight) / 2, r.top + offset, caption, caption.GetLength());
    else
      ::TextOutW(dc, r.left + offset, r.top + (r.Height() - metrics.tmHeight) / 2, caption, caption.GetLength());
  }
  ::SelectObject(dc, oldFont);
  // Deleted only after the old font is back in the device context, since a selected font must not
  // be deleted.
  if (textFont)
    ::DeleteObject(textFont);
}

// A click on a tab docks its pane back (no sliding out over the client).
void CMFCAutoHideBar::OnLButtonDown(UINT, CPoint point) {
  if (CDockablePane* pane = HitTest(point))
    pane->SetAutoHideMode(FALSE, CDockingManager::AlignmentOfEdge(m_nDockEdge));
}

void CMFCAutoHideBar::OnDestroy() {
  // Panes may outlive the strip, so their back pointers are cleared while the list still names
  // them. No Relayout follows, as the window is going away.
  for (Button& button : m_buttons)
    button.pane->m_pAutoHideBar = nullptr;
  m_buttons.clear();
  CPane::OnDestroy();
}

// The object frees itself with its window. It must come from new, and pointers to it are invalid
// once the window is destroyed.
void CMFCAutoHideBar::PostNcDestroy() { delete this; }
