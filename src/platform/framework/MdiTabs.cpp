#include "framework/MdiTabs.h"

#include <algorithm>

#include "framework/Dc.h"
#include "framework/DockablePane.h"
#include "framework/FrameworkInternal.h"
#include "framework/Mdi.h"
#include "framework/WindowsDialog.h"

namespace {

const int kTabStripHeight = 24;
const int kTabGap = 1;
const int kTabPadding = 10;
const int kTabButton = 16;  // the close and list buttons
const COLORREF kStripColour = RGB(214, 219, 228);
const COLORREF kTabColour = RGB(236, 238, 242);
const COLORREF kTabBorder = RGB(168, 176, 190);
const COLORREF kAccent = RGB(0, 102, 204);

HFONT TabFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

void FillRectColour(HDC dc, const RECT& rect, COLORREF colour) {
  ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

}  // namespace

// ---------------------------------------------------------------------------
// CMFCTabCtrl

IMPLEMENT_DYNAMIC(CMFCTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCTabCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

int CMFCTabCtrl::StripHeight() { return kTabStripHeight; }

BOOL CMFCTabCtrl::Create(CMDIFrameWnd* pFrame) {
  m_pFrame = pFrame;
  return CWnd::Create(AfxPaneWndClass(), nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                      pFrame, AFX_IDW_MDI_TABS);
}

void CMFCTabCtrl::SyncChildren() {
  auto live = [](HWND hWnd) {
    if (!::IsWindow(hWnd))
      return static_cast<CMDIChildWnd*>(nullptr);
    auto* child = dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(hWnd));
    return child && !child->m_bDestroying ? child : nullptr;
  };
  std::vector<HWND> tabs;
  for (HWND hWnd : m_tabs) {
    if (live(hWnd))
      tabs.push_back(hWnd);
  }
  std::vector<HWND> added;
  if (m_pFrame && m_pFrame->m_hWndMDIClient) {
    for (HWND hWnd = ::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD); hWnd;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
      if (live(hWnd) && std::find(tabs.begin(), tabs.end(), hWnd) == tabs.end())
        added.push_back(hWnd);
    }
  }
  // The MDI client numbers its children in the order they were made.
  std::stable_sort(added.begin(), added.end(), [](HWND a, HWND b) {
    return ::GetWindowLongPtrW(a, GWLP_ID) < ::GetWindowLongPtrW(b, GWLP_ID);
  });
  tabs.insert(tabs.end(), added.begin(), added.end());
  if (m_nDragTab >= static_cast<int>(tabs.size()) || tabs != m_tabs)
    m_nDragTab = -1;
  m_tabs = std::move(tabs);
  if (m_hWnd)
    Invalidate();
}

CMDIChildWnd* CMFCTabCtrl::GetTabWnd(int nTab) const {
  if (nTab < 0 || nTab >= GetTabsNum())
    return nullptr;
  return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(m_tabs[static_cast<size_t>(nTab)]));
}

int CMFCTabCtrl::GetTabIndex(const CMDIChildWnd* pChild) const {
  if (!pChild)
    return -1;
  const auto it = std::find(m_tabs.begin(), m_tabs.end(), pChild->m_hWnd);
  return it == m_tabs.end() ? -1 : static_cast<int>(it - m_tabs.begin());
}

int CMFCTabCtrl::GetActiveTab() const {
  return m_pFrame ? GetTabIndex(m_pFrame->MDIGetActive()) : -1;
}

CString CMFCTabCtrl::GetTabLabel(int nTab) const {
  CString label;
  if (nTab >= 0 && nTab < GetTabsNum()) {
    const HWND hWnd = m_tabs[static_cast<size_t>(nTab)];
    const int length = ::GetWindowTextLengthW(hWnd);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    ::GetWindowTextW(hWnd, text.data(), length + 1);
    label = text.data();
  }
  return label;
}

// Each tab is as wide as its label (within bounds); the active one leaves
// room for its close button. Tabs that do not fit end under the list button.
std::vector<CRect> CMFCTabCtrl::TabRects() const {
  std::vector<CRect> rects;
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, TabFont());
  const int active = GetActiveTab();
  int x = 2;
  for (int i = 0; i < GetTabsNum(); ++i) {
    const CString label = GetTabLabel(i);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, label, label.GetLength(), &extent);
    int width = extent.cx + 2 * kTabPadding;
    if (i == active && m_bActiveTabCloseButton)
      width += kTabButton;
    width = std::clamp(width, 48, 240);
    rects.emplace_back(x, 3, x + width, kTabStripHeight);
    x += width + kTabGap;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return rects;
}

BOOL CMFCTabCtrl::GetTabRect(int nTab, CRect& rect) const {
  rect.SetRectEmpty();
  const std::vector<CRect> rects = TabRects();
  if (nTab < 0 || nTab >= static_cast<int>(rects.size()))
    return FALSE;
  rect = rects[static_cast<size_t>(nTab)];
  return TRUE;
}

CRect CMFCTabCtrl::GetCloseButtonRect() const {
  CRect tab;
  if (!m_bActiveTabCloseButton || !GetTabRect(GetActiveTab(), tab))
    return CRect();
  const int top = tab.top + (tab.Height() - kTabButton) / 2;
  return CRect(tab.right - kTabButton - 4, top, tab.right - 4, top + kTabButton);
}

CRect CMFCTabCtrl::GetListButtonRect() const {
  if (!m_bDocumentMenu || !m_hWnd)
    return CRect();
  CRect client;
  GetClientRect(&client);
  const int top = (kTabStripHeight - kTabButton) / 2;
  return CRect(client.right - kTabButton - 4, top, client.right - 4, top + kTabButton);
}

int CMFCTabCtrl::TabFromPoint(CPoint point) const {
  const CRect list = GetListButtonRect();
  if (!list.IsRectEmpty() && point.x >= list.left - 2)
    return -1;
  const std::vector<CRect> rects = TabRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].PtInRect(point))
      return static_cast<int>(i);
  }
  return -1;
}

void CMFCTabCtrl::Activate(int nTab) {
  CMDIChildWnd* child = GetTabWnd(nTab);
  if (child && m_pFrame)
    m_pFrame->MDIActivate(child);
}

void CMFCTabCtrl::CloseActiveTab() {
  const int active = GetActiveTab();
  if (active >= 0)
    ::SendMessageW(m_tabs[static_cast<size_t>(active)], WM_CLOSE, 0, 0);
}

// The menu returns its choice here; children that went meanwhile are not
// chosen (the menu's positions are checked against the windows again).
void CMFCTabCtrl::ShowDocumentList() {
  if (m_tabs.empty())
    return;
  const std::vector<HWND> offered = m_tabs;
  HMENU menu = ::CreatePopupMenu();
  const int active = GetActiveTab();
  for (size_t i = 0; i < offered.size(); ++i) {
    const CString label = GetTabLabel(static_cast<int>(i));
    ::AppendMenuW(menu, MF_STRING | (static_cast<int>(i) == active ? MF_CHECKED : 0), i + 1, label);
  }
  CRect button = GetListButtonRect();
  ClientToScreen(&button);
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTALIGN | TPM_TOPALIGN | TPM_NONOTIFY | TPM_LEFTBUTTON,
      button.right, button.bottom, 0, m_hWnd, nullptr));
  ::DestroyMenu(menu);
  if (chosen == 0 || chosen > offered.size())
    return;
  const auto it = std::find(m_tabs.begin(), m_tabs.end(), offered[chosen - 1]);
  if (it != m_tabs.end())
    Activate(static_cast<int>(it - m_tabs.begin()));
}

void CMFCTabCtrl::OnLButtonDown(UINT, CPoint point) {
  if (GetListButtonRect().PtInRect(point)) {
    ShowDocumentList();
    return;
  }
  if (GetCloseButtonRect().PtInRect(point)) {
    CloseActiveTab();
    return;
  }
  const int tab = TabFromPoint(point);
  if (tab < 0)
    return;
  Activate(tab);
  if (m_bEnableTabSwap) {
    m_nDragTab = tab;
    SetCapture();
  }
}

// A tab dragged over another one takes its place; the others move up.
void CMFCTabCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_nDragTab < 0 || !(nFlags & MK_LBUTTON))
    return;
  const int over = TabFromPoint(point);
  if (over < 0 || over == m_nDragTab || over >= GetTabsNum())
    return;
  const HWND dragged = m_tabs[static_cast<size_t>(m_nDragTab)];
  m_tabs.erase(m_tabs.begin() + m_nDragTab);
  m_tabs.insert(m_tabs.begin() + over, dragged);
  m_nDragTab = over;
  Invalidate();
}

void CMFCTabCtrl::OnLButtonUp(UINT, CPoint) {
  if (m_nDragTab >= 0) {
    m_nDragTab = -1;
    if (::GetCapture() == m_hWnd)
      ::ReleaseCapture();
  }
}

void CMFCTabCtrl::OnCaptureChanged(CWnd*) { m_nDragTab = -1; }

BOOL CMFCTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CMFCTabCtrl::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  Draw(dc);
  ::EndPaint(m_hWnd, &paint);
}

LRESULT CMFCTabCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  Draw(reinterpret_cast<HDC>(wParam));
  return 0;
}

// Drawn at once into a bitmap and copied, so the strip does not flicker
// while tabs are dragged.
void CMFCTabCtrl::Draw(HDC target) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty())
    return;
  HDC dc = ::CreateCompatibleDC(target);
  HBITMAP bitmap = ::CreateCompatibleBitmap(target, client.Width(), client.Height());
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  HGDIOBJ oldFont = ::SelectObject(dc, TabFont());
  HPEN border = ::CreatePen(PS_SOLID, 1, kTabBorder);
  HPEN accent = ::CreatePen(PS_SOLID, 2, kAccent);
  HPEN cross = ::CreatePen(PS_SOLID, 2, RGB(64, 64, 64));
  HGDIOBJ oldPen = ::SelectObject(dc, border);
  ::SetBkMode(dc, OPAQUE);

  FillRectColour(dc, client, kStripColour);
  FillRectColour(dc, CRect(client.left, client.bottom - 2, client.right, client.bottom), kAccent);
  const std::vector<CRect> rects = TabRects();
  const int active = GetActiveTab();
  const CRect list = GetListButtonRect();
  const int limit = list.IsRectEmpty() ? client.right : list.left - 2;
  for (size_t i = 0; i < rects.size(); ++i) {
    CRect tab = rects[i];
    if (tab.left >= limit)
      break;
    tab.right = std::min(tab.right, static_cast<LONG>(limit));
    const bool isActive = static_cast<int>(i) == active;
    FillRectColour(dc, tab, isActive ? RGB(255, 255, 255) : kTabColour);
    ::SelectObject(dc, border);
    DrawLine(dc, tab.left, tab.bottom, tab.left, tab.top);
    DrawLine(dc, tab.left, tab.top, tab.right - 1, tab.top);
    DrawLine(dc, tab.right - 1, tab.top, tab.right - 1, tab.bottom);
    if (isActive)
      FillRectColour(dc, CRect(tab.left, tab.top, tab.right, tab.top + 3), kAccent);
    CRect text(tab.left + kTabPadding, tab.top, tab.right - kTabPadding, tab.bottom - 2);
    if (isActive && m_bActiveTabCloseButton)
      text.right -= kTabButton;
    ::SetTextColor(dc, isActive ? RGB(0, 0, 0) : RGB(60, 60, 60));
    ::SetBkMode(dc, TRANSPARENT);
    const CString label = GetTabLabel(static_cast<int>(i));
    ::DrawTextW(dc, label, label.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetBkMode(dc, OPAQUE);
    if (isActive && m_bActiveTabCloseButton) {
      CRect close = GetCloseButtonRect();
      close.DeflateRect(4, 4);
      ::SelectObject(dc, cross);
      DrawLine(dc, close.left, close.top, close.right, close.bottom);
      DrawLine(dc, close.right, close.top, close.left, close.bottom);
    }
  }
  if (!list.IsRectEmpty()) {
    FillRectColour(dc, list, kTabColour);
    ::SelectObject(dc, border);
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, list.left, list.top, list.right, list.bottom);
    HBRUSH arrow = ::CreateSolidBrush(RGB(40, 40, 40));
    HGDIOBJ oldBrush = ::SelectObject(dc, arrow);
    const int cx = list.CenterPoint().x;
    const int cy = list.CenterPoint().y;
    const POINT triangle[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 3}};
    ::Polygon(dc, triangle, 3);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(arrow);
  }
  ::SetBkMode(dc, OPAQUE);

  ::BitBlt(target, 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldFont);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(border);
  ::DeleteObject(accent);
  ::DeleteObject(cross);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

// ---------------------------------------------------------------------------
// CMDIFrameWndEx: tabs and the window list

CMDIFrameWndEx::~CMDIFrameWndEx() { delete m_pMDITabs; }

BOOL CMDIFrameWndEx::EnableMDITabbedGroups(BOOL bEnable, const CMDITabInfo& params) {
  m_mdiTabParams = params;
  if (!bEnable) {
    if (m_pMDITabs) {
      if (m_pMDITabs->m_hWnd)
        m_pMDITabs->DestroyWindow();
      delete m_pMDITabs;
      m_pMDITabs = nullptr;
      RestoreMDIChildren();
      RecalcLayout();
    }
    return TRUE;
  }
  if (!m_hWnd)
    return FALSE;
  if (!m_pMDITabs) {
    auto* tabs = new CMFCTabCtrl;
    if (!tabs->Create(this)) {
      delete tabs;
      return FALSE;
    }
    m_pMDITabs = tabs;
  }
  m_pMDITabs->m_bActiveTabCloseButton = params.m_bActiveTabCloseButton || params.m_bTabCloseButton;
  m_pMDITabs->m_bDocumentMenu = params.m_bDocumentMenu;
  m_pMDITabs->m_bEnableTabSwap = params.m_bEnableTabSwap;
  m_pMDITabs->SyncChildren();
  RecalcLayout();
  m_pMDITabs->Invalidate();
  return TRUE;
}

std::vector<CMDIChildWnd*> CMDIFrameWndEx::GetMDIChildren() const {
  std::vector<CMDIChildWnd*> children;
  if (m_pMDITabs) {
    m_pMDITabs->SyncChildren();
    for (int i = 0; i < m_pMDITabs->GetTabsNum(); ++i) {
      if (CMDIChildWnd* child = m_pMDITabs->GetTabWnd(i))
        children.push_back(child);
    }
    return children;
  }
  if (!m_hWndMDIClient)
    return children;
  for (HWND hWnd = ::GetWindow(m_hWndMDIClient, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    auto* child = dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(hWnd));
    if (child && !child->m_bDestroying)
      children.push_back(child);
  }
  std::stable_sort(children.begin(), children.end(), [](CMDIChildWnd* a, CMDIChildWnd* b) {
    return ::GetWindowLongPtrW(a->m_hWnd, GWLP_ID) < ::GetWindowLongPtrW(b->m_hWnd, GWLP_ID);
  });
  return children;
}

void CMDIFrameWndEx::LayoutMDITabs(CRect& rectClient) {
  if (!m_pMDITabs || !m_pMDITabs->m_hWnd)
    return;
  const int height = std::min(CMFCTabCtrl::StripHeight(), std::max(0, static_cast<int>(rectClient.Height())));
  ::SetWindowPos(m_pMDITabs->m_hWnd, nullptr, rectClient.left, rectClient.top, rectClient.Width(), height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  rectClient.top += height;
}

void CMDIFrameWndEx::RecalcLayout(BOOL bNotify) {
  CMDIFrameWnd::RecalcLayout(bNotify);
  FitMDIChildren();
}

void CMDIFrameWndEx::OnMDIChildChanged(CMDIChildWnd* pChild) {
  CMDIFrameWnd::OnMDIChildChanged(pChild);
  if (!m_pMDITabs || !m_pMDITabs->m_hWnd || m_bFrameGoing)
    return;
  m_pMDITabs->SyncChildren();
  FitMDIChildren();
}

// The children lose their captions and borders and cover the client; the
// active one lies on top. Their frames come back when the tabs go.
void CMDIFrameWndEx::FitMDIChildren() {
  if (!m_pMDITabs || !m_hWndMDIClient || m_bFrameGoing)
    return;
  CRect client;
  ::GetClientRect(m_hWndMDIClient, &client);
  const LONG frameBits = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  const LONG edgeBits = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
  for (int i = 0; i < m_pMDITabs->GetTabsNum(); ++i) {
    CMDIChildWnd* child = m_pMDITabs->GetTabWnd(i);
    if (!child)
      continue;
    const HWND hWnd = child->m_hWnd;
    if (::IsZoomed(hWnd) || ::IsIconic(hWnd))
      ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
    const LONG style = static_cast<LONG>(::GetWindowLongW(hWnd, GWL_STYLE));
    const LONG exStyle = static_cast<LONG>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if ((style & frameBits) || (exStyle & edgeBits)) {
      if (std::find(m_fittedChildren.begin(), m_fittedChildren.end(), hWnd) == m_fittedChildren.end())
        m_fittedChildren.push_back(hWnd);
      ::SetWindowLongW(hWnd, GWL_STYLE, style & ~frameBits);
      ::SetWindowLongW(hWnd, GWL_EXSTYLE, exStyle & ~edgeBits);
      flags |= SWP_FRAMECHANGED;
    }
    CRect now;
    ::GetWindowRect(hWnd, &now);
    ::MapWindowPoints(nullptr, m_hWndMDIClient, reinterpret_cast<POINT*>(&now), 2);
    if ((flags & SWP_FRAMECHANGED) || now != client)
      ::SetWindowPos(hWnd, nullptr, 0, 0, client.Width(), client.Height(), flags);
  }
}

void CMDIFrameWndEx::RestoreMDIChildren() {
  bool any = false;
  for (HWND hWnd : m_fittedChildren) {
    if (!::IsWindow(hWnd))
      continue;
    const LONG style = static_cast<LONG>(::GetWindowLongW(hWnd, GWL_STYLE));
    ::SetWindowLongW(hWnd, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
    const LONG exStyle = static_cast<LONG>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, exStyle | WS_EX_WINDOWEDGE);
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    any = true;
  }
  m_fittedChildren.clear();
  if (any)
    MDICascade();
}

void CMDIFrameWndEx::OnDestroy() {
  m_bFrameGoing = true;
  CMDIFrameWnd::OnDestroy();
}

BOOL CMDIFrameWndEx::EnableWindowsDialog(UINT uiMenuId, LPCWSTR lpszMenuText, BOOL bShowAllways,
                                         BOOL bShowHelpButton) {
  m_uiWindowsDlgMenuId = uiMenuId;
  m_strWindowsDlgMenuText = lpszMenuText ? lpszMenuText : L"";
  m_bShowWindowsDlgAlways = bShowAllways;
  m_bShowWindowsDlgHelpButton = bShowHelpButton;
  return TRUE;
}

BOOL CMDIFrameWndEx::EnableWindowsDialog(UINT uiMenuId, UINT uiMenuTextResId, BOOL bShowAllways,
                                         BOOL bShowHelpButton) {
  CString text;
  text.LoadString(uiMenuTextResId);
  return EnableWindowsDialog(uiMenuId, text, bShowAllways, bShowHelpButton);
}

void CMDIFrameWndEx::ShowWindowsDialog() {
  CMFCWindowsManagerDialog dialog(this, m_bShowWindowsDlgHelpButton);
  dialog.DoModal();
}

// The window-list command is the main frame's, after the active child and
// its view and document have had their turn.
BOOL CMDIFrameWndEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_uiWindowsDlgMenuId == 0 || nID != m_uiWindowsDlgMenuId ||
      (nCode != CN_COMMAND && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)))
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  CMDIChildWnd* active = MDIGetActive();
  if (active && active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    static_cast<CCmdUI*>(pExtra)->Enable(m_bShowWindowsDlgAlways || active != nullptr);
    return TRUE;
  }
  if (!pHandlerInfo)
    ShowWindowsDialog();
  return TRUE;
}
