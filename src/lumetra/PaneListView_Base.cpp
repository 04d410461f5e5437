#include "lumetra/PaneListView_Base.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPaneListView_Toolbar, CMFCToolBar)

void CPaneListView_Toolbar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The pane serves its toolbar: its handlers decide, not the frame's.
  CWnd* owner = GetOwner();
  UpdateButtonsFrom(owner ? static_cast<CCmdTarget*>(owner) : pTarget, bDisableIfNoHndler);
}

IMPLEMENT_DYNAMIC(CPaneListView_Base, CDockablePane)

BEGIN_MESSAGE_MAP(CPaneListView_Base, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CPaneListView_Base::~CPaneListView_Base() = default;

int CPaneListView_Base::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CDockablePane::OnCreate(lpCreateStruct); }

void CPaneListView_Base::OnSize(UINT nType, int cx, int cy) {
  CDockablePane::OnSize(nType, cx, cy);
  AdjustLayout();
}

void CPaneListView_Base::OnSetFocus(CWnd* pOldWnd) {
  CDockablePane::OnSetFocus(pOldWnd);
  if (m_wndList.GetSafeHwnd())
    m_wndList.SetFocus();
}

void CPaneListView_Base::OnPaint() {
  CPaintDC dc(this);
  if (!m_wndList.GetSafeHwnd())
    return;
  CRect rect;
  m_wndList.GetWindowRect(rect);
  ScreenToClient(rect);
  rect.InflateRect(1, 1);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  dc.Draw3dRect(rect, shadow, shadow);
}

int CPaneListView_Base::ZweiteListeHoehe(int usableHeight, int percent, int lowerBound, int upperBound) {
  int s = usableHeight * percent / 100 - 1;
  if (upperBound > 0 && s > upperBound)
    s = upperBound;
  if (lowerBound > 0 && s < lowerBound && usableHeight > lowerBound + 10)
    s = lowerBound;
  return s;
}

CPaneListView_Base::Layout CPaneListView_Base::LayoutBerechnen(const CRect& client, int toolbarHeight, int percent,
                                                               int lowerBound, int upperBound) {
  Layout layout;
  int top = client.top + 1;
  int usable = client.Height() - 2;
  if (toolbarHeight > 0) {
    layout.toolbar = CRect(client.left, client.top, client.right, client.top + toolbarHeight);
    top += toolbarHeight;
    usable -= toolbarHeight;
  }
  if (percent >= 0) {
    // A tiny pane would give negative sizes; nothing gets less than nothing.
    const int s = ZweiteListeHoehe(std::max(usable, 0), percent, lowerBound, upperBound);
    const int height = std::max(s - 1, 0);
    layout.zweiteListe = CRect(client.left, top - 1, client.right, top - 1 + height);
    top += height;
    usable -= height;
  }
  usable = std::max(usable, 0);
  layout.liste = CRect(client.left + 1, top, client.left + 1 + std::max(client.Width() - 2, 0), top + usable);
  return layout;
}

void CPaneListView_Base::AdjustLayout() {
  if (!GetSafeHwnd())
    return;
  CRect client;
  GetClientRect(client);
  int toolbarHeight = 0;
  if (m_pToolBar && m_pToolBar->GetSafeHwnd())
    toolbarHeight = m_pToolBar->CalcFixedLayout(FALSE, TRUE).cy;
  const bool second = m_pZweiteListe && m_pZweiteListe->GetSafeHwnd();
  const Layout layout = LayoutBerechnen(client, toolbarHeight, second ? m_nZweiteListeProzent : -1,
                                        m_nZweiteListeMin, m_nZweiteListeMax);
  if (toolbarHeight > 0)
    m_pToolBar->SetWindowPos(nullptr, layout.toolbar.left, layout.toolbar.top, layout.toolbar.Width(),
                             layout.toolbar.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
  if (second) {
    m_pZweiteListe->SetWindowPos(nullptr, layout.zweiteListe.left, layout.zweiteListe.top,
                                 layout.zweiteListe.Width(), layout.zweiteListe.Height(),
                                 SWP_NOACTIVATE | SWP_NOZORDER);
    m_pZweiteListe->AutosizeColumnWidth(-1);
  }
  if (m_wndList.GetSafeHwnd()) {
    m_wndList.SetWindowPos(nullptr, layout.liste.left, layout.liste.top, layout.liste.Width(), layout.liste.Height(),
                           SWP_NOACTIVATE | SWP_NOZORDER);
    m_wndList.AutosizeColumnWidth(-1);
  }
}

void CPaneListView_Base::BilderLaden() {
  if (m_pToolBar) {
    m_pToolBar->CleanUpLockedImages();
    m_pToolBar->LoadBitmap(m_nToolbarBitmapId, 0, 0, TRUE);
  }
  m_listImages.DeleteImageList();
  BITMAP info{};
  CBitmap bitmap;
  int height = 15;
  if (bitmap.LoadBitmap(m_nListBitmapId) && bitmap.GetBitmap(&info))
    height = info.bmHeight;
  if (m_listImages.Create(16, height, ILC_COLOR24 | ILC_MASK, 0, 0))
    m_listImages.Add(&bitmap, RGB(255, 0, 255));
}

IMPLEMENT_DYNAMIC(CPaneTreeCtrl, CXTreeCtrl)

BEGIN_MESSAGE_MAP(CPaneTreeCtrl, CXTreeCtrl)
END_MESSAGE_MAP()

CPaneTreeCtrl::~CPaneTreeCtrl() = default;

BOOL CPaneTreeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const BOOL result = CXTreeCtrl::OnNotify(wParam, lParam, pResult);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Tips behind docked panes would be useless.
  if (header && header->code == TTN_SHOW) {
    if (CToolTipCtrl* tips = GetToolTips(); tips && tips->GetSafeHwnd())
      tips->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return result;
}
