/*
 * Arranges panes around a frame's client area and moves them between four places: docked at an
 * edge, floating in a mini frame, a tab of a tabbed pane, or collapsed into an auto-hide strip.
 * CDockingManager keeps the frame's list of panes, whose order decides who is laid out first, and
 * LayoutPanes cuts the strips of the visible docked panes from the rectangle it is given. A pane
 * reaches its manager through m_pDockSite. Moves clear the old place (mostly through Undock)
 * before they set the new one. Tabbed panes and mini frames delete themselves with their windows.
 * SaveState and LoadState keep the arrangement in the registry by control id.
 */
#include "framework/DockablePane.h"

#include <algorithm>
#include <map>

#include "framework/Dc.h"
#include "framework/ModuleState.h"
#include "framework/WinApp.h"
#include "framework/WinAppEx.h"
#include "framework/FrameworkInternal.h"
#include "framework/ribbon/RibbonBar.h"
#include "framework/ribbon/RibbonStatusBar.h"
#include "framework/CaptionBar.h"
#include "framework/ToolBar.h"

namespace {

// Posted to a tabbed pane that has one tab or none left: it gives the last
// one its place and goes.
const UINT WM_AFX_DISSOLVETABS = 0x037B;

// Pixels of the strip by which a docked pane is resized. OnNcCalcSize takes it from the client
// area, SizingRect paints and hit-tests it and CaptionRect keeps clear of it, so these must go on
// using the same value.
const int kSizingStrip = 4;
// Pixels kept for the row of tabs at the bottom of a tabbed pane: a client area 200 high leaves
// 176 for the active tab's pane.
const int kTabHeight = 24;

// Makes the system ask for the non-client area again (WM_NCCALCSIZE) although the size stays the
// same. It has to follow a change of a pane's state or of the number of panes sharing a mini
// frame, because ShowsCaption and SizingEdge depend on them and the old caption would stay
// otherwise. A null or windowless pane is ignored.
void FrameChanged(CWnd* pWnd) {
  if (pWnd && pWnd->m_hWnd)
    ::SetWindowPos(pWnd->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads the window's own style bits, so a pane with WS_VISIBLE counts as shown even while its
// parent is hidden. With several bits in the argument one match is enough; null or a missing
// window gives false.
bool HasStyle(const CWnd* pWnd, DWORD style) {
  return pWnd && pWnd->m_hWnd && (::GetWindowLongW(pWnd->m_hWnd, GWL_STYLE) & style) != 0;
}

// Registry helpers for the stored state: values below one key of the
// application's key.
class StateKey {
public:
  // The path is relative to appKey, which stays with the caller. Without create, a key that does
  // not exist leaves the object empty, and LoadState takes that as nothing stored for the pane.
  StateKey(HKEY appKey, const CString& path, bool create) {
    if (!appKey)
      return;
    // One call makes the missing keys along the whole path, so the section does not have to exist
    // beforehand.
    if (create)
      ::RegCreateKeyExW(appKey, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr);
    else if (::RegOpenKeyExW(appKey, path, 0, KEY_READ, &m_key) != ERROR_SUCCESS)
      m_key = nullptr;
  }
  ~StateKey() {
    if (m_key)
      ::RegCloseKey(m_key);
  }
  // A copy would close the same registry handle a second time.
  StateKey(const StateKey&) = delete;
  StateKey& operator=(const StateKey&) = delete;

  explicit operator bool() const { return m_key != nullptr; }
  // Needs an open key; callers test the object with operator bool first.
  bool Write(LPCWSTR name, DWORD value) {
    return ::RegSetValueExW(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof value) == ERROR_SUCCESS;
  }
  // Stored as 16 bytes of four LONGs in the order left, top, right, bottom. The matching Read
  // accepts exactly this type and size.
  bool Write(LPCWSTR name, const RECT& rect) {
    const LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return ::RegSetValueExW(m_key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(values),
                            sizeof values) == ERROR_SUCCESS;
  }
  // The fallback covers a missing value as well as one of another type or size, so a damaged entry
  // acts like an absent one.
  DWORD Read(LPCWSTR name, DWORD fallback) const {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    if (::RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
      return fallback;
    return value;
  }
  // An empty rectangle stands for nothing usable stored; LoadState then docks the pane instead of
  // floating it.
  CRect Read(LPCWSTR name) const {
    LONG values[4] = {};
    DWORD type = 0;
    DWORD size = sizeof values;
    if (::RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(values), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof values)
      return CRect();
    return CRect(values[0], values[1], values[2], values[3]);
  }

private:
  HKEY m_key = nullptr;
};

// For example the section "Workspace", the prefix "Pane-" and the id 120 give
// "Workspace\Pane-120". The control id is the pane's identity between two runs, so changing an id
// loses the stored place.
CString PaneKeyPath(const CString& section, LPCWSTR prefix, UINT id) {
  CString path;
  path.Format(L"%s\\%s%u", section.GetString(), prefix, id);
  return path;
}

// Stored dock states.
enum : DWORD { kStoredDocked = 1, kStoredFloating = 2, kStoredTabbed = 3 };

}  // namespace

namespace {

// Up from a pane to its frame: parents of child windows, the owner of a
// floating mini frame; other top-level windows end the walk.
HWND AfxGetParentOwnerForPanes(HWND hWnd) {
  // The child test comes first because a child window has a parent to climb to, whereas a mini
  // frame is a popup and is tied to its frame by ownership alone (CPaneFrameWnd::Create passes the
  // owner).
  if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
    return ::GetParent(hWnd);
  if (dynamic_cast<CPaneFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
    return ::GetWindow(hWnd, GW_OWNER);
  return nullptr;
}

}  // namespace

// SaveState and LoadState both come here when they get no section, so they agree on the keys. An
// application without a registry base, or with an empty one, uses the fixed name.
CString AfxGetWorkspaceSection() {
  if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp())) {
    if (app->GetRegistryBase() && *app->GetRegistryBase())
      return app->GetRegistryBase();
  }
  return L"Workspace";
}

// Starts at the window itself and returns the manager of the first docking frame on the way up. A
// pane in a floating tabbed pane takes the path tabbed pane, mini frame, owner frame. Null when
// the walk ends without such a frame or when there is no window to start from.
CDockingManager* AfxGetDockingManager(CWnd* pWnd) {
  for (HWND hWnd = pWnd ? pWnd->m_hWnd : nullptr; hWnd;) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (auto* mdi = dynamic_cast<CMDIFrameWndEx*>(wnd))
      return mdi->GetDockingManager();
    if (auto* sdi = dynamic_cast<CFrameWndEx*>(wnd))
      return sdi->GetDockingManager();
    hWnd = AfxGetParentOwnerForPanes(hWnd);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// CBasePane

IMPLEMENT_DYNAMIC(CBasePane, CWnd)

BEGIN_MESSAGE_MAP(CBasePane, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

// The window goes while the object is still a pane, so that the docking
// manager forgets it.
CBasePane::~CBasePane() {
  if (m_hWnd)
    DestroyWindow();
}

BOOL CBasePane::CreatePane(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle) {
  // Must be set before CreateEx: OnCreate runs inside that call and reads m_dwStyle to choose the
  // edge.
  m_dwStyle = dwStyle & CBRS_ALL;
  m_dwControlBarStyle = dwControlBarStyle;
  // The CBRS_ bits share the style word but mean something else to the system, so they are kept in
  // m_dwStyle and removed here. WS_CHILD is added whether the caller gave it or not.
  const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
  const LPCWSTR cls = lpszClassName ? lpszClassName : AfxPaneWndClass();
  if (!cls || !CreateEx(0, cls, lpszWindowName, windowStyle, rect, pParentWnd, nID))
    return FALSE;
  // Shown only now: the frame places the pane again.
  if (CDockingManager* manager = GetDockingManager())
    manager->RecalcLayout();
  return TRUE;
}

int CBasePane::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1)
    return -1;
  // Panes of the frame itself belong to its docking manager; panes inside
  // other windows (a toolbar in a pane) are placed by those windows.
  CWnd* parent = GetParent();
  CDockingManager* manager = AfxGetDockingManager(parent);
  // A pane that fails this test keeps a null m_pDockSite, so GetDockingManager gives null for it
  // and the docking and floating calls return FALSE. The edge id 0 passed below is no dock bar id,
  // which makes DockPane take the edge from the style.
  if (manager && parent == manager->GetDockSiteFrameWnd()) {
    m_pDockSite = manager->GetDockSiteFrameWnd();
    manager->AddPane(this);
    // A pane of the frame starts docked at the edge its style names.
    if (parent == m_pDockSite && (m_dwStyle & CBRS_ALIGN_ANY))
      manager->DockPane(this, 0);
  }
  return 0;
}

void CBasePane::OnDestroy() {
  // The manager has to be asked before m_pDockSite is cleared, because GetDockingManager finds it
  // through that pointer. Otherwise the pane would stay in the manager's list after its window is
  // gone.
  if (CDockingManager* manager = GetDockingManager())
    manager->RemovePane(this);
  m_pDockSite = nullptr;
  Default();
}

void CBasePane::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  AdjustLayout();
}

// Null for a pane that another window places, and after the manager's destructor has cleared the
// site; callers have to test for it.
CDockingManager* CBasePane::GetDockingManager() const {
  return m_pDockSite ? AfxGetDockingManager(m_pDockSite) : nullptr;
}

// A tab counts as visible together with its tabbed pane, even while another tab covers it.
// SaveState relies on this: tabs in the background have hidden windows and would otherwise be
// stored as hidden.
BOOL CBasePane::IsVisible() const {
  if (m_state == DockState::Tabbed)
    return m_pTabbedPane->IsVisible();
  if (!HasStyle(this, WS_VISIBLE))
    return FALSE;
  // Both the pane and its mini frame have to be shown; the pane's own bit stays set when just the
  // frame was hidden.
  if (m_state == DockState::Floating)
    return HasStyle(m_pMiniFrame, WS_VISIBLE);
  return TRUE;
}

void CBasePane::ShowPane(BOOL bShow, BOOL, BOOL bActivate) {
  if (!m_hWnd)
    return;
  // SW_SHOWNA shows the window without activating it, so a pane can appear while the user works
  // elsewhere.
  const int show = bShow ? (bActivate ? SW_SHOW : SW_SHOWNA) : SW_HIDE;
  switch (m_state) {
    case DockState::Floating: {
      // The mini frame shows while one of its panes does.
      ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
      // Looked up after this pane's own change, so hiding the last shown pane hides the frame,
      // while hiding one of two leaves it on screen.
      bool anyShown = false;
      for (CBasePane* pane : m_pMiniFrame->GetPanes())
        anyShown = anyShown || HasStyle(pane, WS_VISIBLE);
      if (bShow)
        m_pMiniFrame->ShowWindow(show);
      else if (!anyShown)
        m_pMiniFrame->ShowWindow(SW_HIDE);
      // Shares the frame out again among the shown panes: when one of two is hidden, the other
      // gets the whole client area.
      m_pMiniFrame->AdjustLayout();
      break;
    }
    case DockState::Tabbed: {
      // A tab stands for its whole tabbed pane.
      CTabbedPane* tabbed = m_pTabbedPane;
      // Showing brings this tab to the front first. Hiding has no counterpart for a single tab:
      // the whole tabbed pane goes, with the other tabs in it.
      if (bShow) {
        for (int i = 0; i < tabbed->GetTabCount(); ++i)
          if (tabbed->GetTab(i) == this)
            tabbed->SetActiveTab(i);
      }
      tabbed->ShowPane(bShow, FALSE, bActivate);
      break;
    }
    default:
      ShowWindow(show);
      // A docked pane that shows or hides takes or gives back room, so the frame is laid out
      // again.
      if (CDockingManager* manager = GetDockingManager())
        manager->RecalcLayout();
      break;
  }
  if (bShow && bActivate)
    SetFocus();
}

// Both numbers are returned for either direction; LayoutPanes uses the height at the top and
// bottom and the width at the sides.
CSize CBasePane::CalcFixedLayout(BOOL, BOOL) { return m_sizeDocked; }

// ---------------------------------------------------------------------------
// CPane

IMPLEMENT_DYNAMIC(CPane, CBasePane)

BOOL CPane::FloatPane(CRect rectFloat, AFX_DOCK_METHOD, bool bShow) {
  // FALSE without a window or a manager. An empty rectangle is allowed: the manager then picks the
  // last floating place.
  CDockingManager* manager = GetDockingManager();
  if (!m_hWnd || !manager)
    return FALSE;
  return manager->FloatPane(this, rectFloat, bShow);
}

BOOL CPane::DockToFrameWindow(DWORD dwAlignment) {
  CDockingManager* manager = GetDockingManager();
  if (!m_hWnd || !manager)
    return FALSE;
  // Edge 0 remains when no alignment bit is given, and DockPane then falls back to the pane's own
  // style. With several bits the first match wins in the order top, bottom, left, right, so
  // CBRS_ALIGN_ANY docks at the top.
  UINT edge = 0;
  if (dwAlignment & CBRS_ALIGN_TOP)
    edge = AFX_IDW_DOCKBAR_TOP;
  else if (dwAlignment & CBRS_ALIGN_BOTTOM)
    edge = AFX_IDW_DOCKBAR_BOTTOM;
  else if (dwAlignment & CBRS_ALIGN_LEFT)
    edge = AFX_IDW_DOCKBAR_LEFT;
  else if (dwAlignment & CBRS_ALIGN_RIGHT)
    edge = AFX_IDW_DOCKBAR_RIGHT;
  return manager->DockPane(this, edge);
}

// ---------------------------------------------------------------------------
// CDockablePane

IMPLEMENT_DYNCREATE(CDockablePane, CPane)

BEGIN_MESSAGE_MAP(CDockablePane, CPane)
  ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
  ON_MESSAGE(WM_NCPAINT, OnNcPaint)
  ON_MESSAGE(WM_PRINT, OnPrint)
  ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CDockablePane::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                           BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD,
                           DWORD dwControlBarStyle, CCreateContext*) {
  // A second creation is refused, as is a null parent.
  if (m_hWnd || !pParentWnd)
    return FALSE;
  // Set before the window is made, because WM_NCCALCSIZE arrives during creation and asks
  // ShowsCaption.
  m_bHasGripper = bHasGripper;
  // Sides below 20 are raised to 20: a 250 by 0 rectangle gives 250 by 20. If neither side is
  // positive, m_sizeDocked keeps its value. This too precedes CreatePane, since OnCreate may
  // already dock the pane and lay out the frame with that size.
  const CRect r(rect);
  // The rectangle gives the docked size: the height for a pane at the top
  // or bottom, the width for one at the sides.
  if (r.Width() > 0 || r.Height() > 0)
    m_sizeDocked = CSize(std::max(r.Width(), 20), std::max(r.Height(), 20));
  return CreatePane(nullptr, lpszCaption, dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect,
                    pParentWnd, nID, dwControlBarStyle);
}

// Returns the tabbed pane that now holds both, not the target. The out parameter is written once
// the manager has been asked, and then may receive null; the early refusal leaves it as it was.
CDockablePane* CDockablePane::AttachToTabWnd(CDockablePane* pTabControlBarAttachTo,
                                             AFX_DOCK_METHOD, BOOL bSetActive,
                                             CDockablePane** ppTabbedControlBar) {
  CDockingManager* manager = GetDockingManager();
  if (!manager || !pTabControlBarAttachTo || pTabControlBarAttachTo == this)
    return nullptr;
  CTabbedPane* tabbed = manager->AttachToTab(this, pTabControlBarAttachTo, bSetActive);
  if (ppTabbedControlBar)
    *ppTabbedControlBar = tabbed;
  return tabbed;
}

BOOL CDockablePane::DockToWindow(CDockablePane* pTargetWindow, DWORD dwAlignment, LPCRECT lpRect) {
  CDockingManager* manager = GetDockingManager();
  if (!manager || !m_hWnd || !pTargetWindow || pTargetWindow == this || !pTargetWindow->m_hWnd)
    return FALSE;
  // Beside a floating target the pane joins the same mini frame: top or left puts it before the
  // target, left or right side by side. CBRS_ALIGN_BOTTOM therefore means after and stacked,
  // CBRS_ALIGN_LEFT before and side by side.
  if (pTargetWindow->m_state == DockState::Floating)
    return manager->FloatWith(this, pTargetWindow, (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0,
                              (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0);
  // Beside a docked target the pane takes the target's edge whatever dwAlignment says, and the
  // size of lpRect if one is given. Targets in other states, such as tabs, are refused.
  if (pTargetWindow->m_state == DockState::Docked)
    return manager->DockPane(this, pTargetWindow->m_nDockEdge, lpRect);
  return FALSE;
}

// Needs the pane's own style bit and an edge enabled in the manager, and excludes tabbed panes.
// AlignmentOfEdge gives 0 for a pane without an edge, so a floating pane or a tab cannot collapse.
BOOL CDockablePane::CanAutoHide() const {
  if (!(m_dwControlBarStyle & AFX_CBRS_AUTOHIDE) || dynamic_cast<const CTabbedPane*>(this))
    return FALSE;
  CDockingManager* manager = GetDockingManager();
  return manager && (manager->GetEnabledAutoHideAlignment() & CDockingManager::AlignmentOfEdge(m_nDockEdge));
}

// Returns the strip that holds the pane after the call, or null when it is not collapsed. While
// collapsed the pane stays in the Docked state with its edge; it is merely hidden, which is why
// expanding needs no new docking.
CMFCAutoHideBar* CDockablePane::SetAutoHideMode(BOOL bMode, DWORD, CMFCAutoHideBar*, BOOL) {
  CDockingManager* manager = GetDockingManager();
  if (!m_hWnd || !manager)
    return m_pAutoHideBar;
  if (!bMode) {
    if (CMFCAutoHideBar* bar = m_pAutoHideBar) {
      // Read before the button is removed, since the button holds the pane's visibility. A pane
      // whose tab was hidden stays hidden when it expands.
      const bool tabShown = bar->IsPaneButtonVisible(this) != FALSE;
      bar->RemovePaneButton(this);
      if (tabShown)
        ShowWindow(SW_SHOWNA);
      FrameChanged(this);
      manager->RecalcLayout();
    }
    return nullptr;
  }
  // Already collapsed: the call changes nothing and reports the present strip.
  if (m_pAutoHideBar)
    return m_pAutoHideBar;
  if (m_state != DockState::Docked || !CanAutoHide())
    return nullptr;
  CMFCAutoHideBar* bar = manager->GetAutoHideBar(m_nDockEdge, TRUE);
  if (!bar)
    return nullptr;
  // Read before the window is hidden below. A pane that was hidden already gets a hidden button,
  // so collapsing does not bring it back into view.
  const bool shown = HasStyle(this, WS_VISIBLE);
  // The focus does not stay in a window that goes out of sight.
  const HWND focus = ::GetFocus();
  if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus)) && m_pDockSite)
    m_pDockSite->SetFocus();
  ShowWindow(SW_HIDE);
  bar->AddPaneButton(this);
  if (!shown)
    bar->ShowPaneButton(this, FALSE);
  // The pane has lost WS_VISIBLE, so LayoutPanes passes over it and its room goes to the others.
  manager->RecalcLayout();
  return bar;
}

BOOL CDockablePane::IsVisible() const {
  // The window of a collapsed pane says nothing about whether the pane is in use; its button in
  // the strip does.
  if (m_pAutoHideBar)
    return m_pAutoHideBar->IsPaneButtonVisible(this);
  return CPane::IsVisible();
}

void CDockablePane::ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) {
  // Showing or hiding a collapsed pane changes its button and leaves it collapsed.
  if (m_pAutoHideBar) {
    m_pAutoHideBar->ShowPaneButton(this, bShow);
    return;
  }
  CPane::ShowPane(bShow, bDelay, bActivate);
}

// With a small system caption of 23 this is 25. OnNcCalcSize and CaptionRect both ask here, so the
// reserved room and the drawn bar agree.
int CDockablePane::GetCaptionHeight() const { return ::GetSystemMetrics(SM_CYSMCAPTION) + 2; }

// A tab is named by its tab, and a pane alone in a mini frame by that frame's caption, so neither
// shows its own. Panes sharing a mini frame need theirs to be told apart. The None state counts as
// captioned, which covers the time of creation.
bool CDockablePane::ShowsCaption() const {
  if (!m_bHasGripper)
    return false;
  if (m_state == DockState::Docked || m_state == DockState::None)
    return true;
  return m_state == DockState::Floating && m_pMiniFrame && m_pMiniFrame->GetPaneCount() > 1;
}

// The side that faces the middle of the frame: a pane docked at the top is resized at its bottom.
// The result is a hit-test code, so OnNcHitTest can return it directly and the system shows the
// fitting cursor.
UINT CDockablePane::SizingEdge() const {
  if (m_state != DockState::Docked || !IsResizable())
    return HTNOWHERE;
  switch (m_nDockEdge) {
    case AFX_IDW_DOCKBAR_TOP: return HTBOTTOM;
    case AFX_IDW_DOCKBAR_BOTTOM: return HTTOP;
    case AFX_IDW_DOCKBAR_LEFT: return HTRIGHT;
    case AFX_IDW_DOCKBAR_RIGHT: return HTLEFT;
    default: return HTNOWHERE;
  }
}

// In coordinates from the window's own top left corner, as a window DC uses them. A pane of 200 by
// 300 docked at the left gives (196, 0, 200, 300). Empty when the pane cannot be resized.
CRect CDockablePane::SizingRect() const {
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  switch (SizingEdge()) {
    case HTTOP: return CRect(0, 0, window.right, kSizingStrip);
    case HTBOTTOM: return CRect(0, window.bottom - kSizingStrip, window.right, window.bottom);
    case HTLEFT: return CRect(0, 0, kSizingStrip, window.bottom);
    case HTRIGHT: return CRect(window.right - kSizingStrip, 0, window.right, window.bottom);
    default: return CRect();
  }
}

// Empty when no caption shows, and the button rectangles are then empty as well. The bar keeps
// clear of the sizing strip: below it when that lies at the top, shortened when it lies at a side.
// In a pane 200 wide at the right edge the caption runs from 4 to 200.
CRect CDockablePane::CaptionRect() const {
  if (!ShowsCaption())
    return CRect();
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  const UINT edge = SizingEdge();
  CRect caption(window.left, window.top, window.right, window.top + GetCaptionHeight());
  if (edge == HTTOP)
    caption.OffsetRect(0, kSizingStrip);
  if (edge == HTLEFT)
    caption.left += kSizingStrip;
  if (edge == HTRIGHT)
    caption.right -= kSizingStrip;
  return caption;
}

CRect CDockablePane::CloseButtonRect() const {
  CRect caption = CaptionRect();
  if (caption.IsRectEmpty() || !(m_dwControlBarStyle & AFX_CBRS_CLOSE))
    return CRect();
  // A square with 3 pixels around it: for a caption 25 high that ends at 200 the side is 19 and
  // the button (178, 3, 197, 22).
  const int size = caption.Height() - 6;
  return CRect(caption.right - size - 3, caption.top + 3, caption.right - 3, caption.top + 3 + size);
}

CRect CDockablePane::PinButtonRect() const {
  const CRect caption = CaptionRect();
  if (caption.IsRectEmpty() || m_state != DockState::Docked || !CanAutoHide())
    return CRect();
  const int size = caption.Height() - 6;
  const CRect close = CloseButtonRect();
  // The pin stands 2 pixels left of the close button, or takes the corner if there is none. With
  // the close button starting at 178 it covers 157 to 176.
  const int right = close.IsRectEmpty() ? caption.right - 3 : close.left - 2;
  return CRect(right - size, caption.top + 3, right, caption.top + 3 + size);
}

// Lets the system take its borders first, then removes the strip and the caption from what is
// left. The amounts must match SizingRect and CaptionRect, which draw and hit-test the same areas.
LRESULT CDockablePane::OnNcCalcSize(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  RECT& rect = *reinterpret_cast<RECT*>(lParam);  // the first rectangle either way
  switch (SizingEdge()) {
    case HTTOP: rect.top += kSizingStrip; break;
    case HTBOTTOM: rect.bottom -= kSizingStrip; break;
    case HTLEFT: rect.left += kSizingStrip; break;
    case HTRIGHT: rect.right -= kSizingStrip; break;
    default: break;
  }
  if (ShowsCaption())
    rect.top += GetCaptionHeight();
  // A pane lower than its caption would otherwise report a bottom above its top; the client area
  // becomes empty instead.
  if (rect.bottom < rect.top)
    rect.bottom = rect.top;
  if (rect.right < rect.left)
    rect.right = rect.left;
  return result;
}

LRESULT CDockablePane::OnNcPaint(WPARAM, LPARAM) {
  // The default painting goes first, so that the strip and caption are drawn over its result.
  Default();
  HDC dc = ::GetWindowDC(m_hWnd);
  if (!dc)
    return 0;
  DrawNonClient(dc);
  ::ReleaseDC(m_hWnd, dc);
  return 0;
}

// Pictures of the pane get its caption too.
LRESULT CDockablePane::OnPrint(WPARAM wParam, LPARAM lParam) {
  if ((lParam & PRF_NONCLIENT) && wParam)
    DrawNonClient(reinterpret_cast<HDC>(wParam));
  // The non-client flag is removed because that part has been handled above; left in, the default
  // drawing could paint over the caption. The client area and children are still printed here.
  return DefWindowProc(WM_PRINT, wParam, lParam & ~static_cast<LPARAM>(PRF_NONCLIENT));
}

// The caption: the title on the face colour with a line below, the pin and
// the close button at the right.
void CDockablePane::DrawNonClient(HDC dc) {
  // The DC must have its origin at the window's corner, not the client area's, since the
  // rectangles below are measured from there.
  const CRect sizing = SizingRect();
  if (!sizing.IsRectEmpty())
    ::FillRect(dc, &sizing, ::GetSysColorBrush(COLOR_BTNFACE));
  const CRect caption = CaptionRect();
  if (!caption.IsRectEmpty()) {
    // Active means that the focus is in the pane or in one of its descendants, so a control inside
    // lights up the caption.
    const bool active = ::GetFocus() && (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()));
    ::FillRect(dc, &caption, ::GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_BTNFACE));
    RECT line{caption.left, caption.bottom - 1, caption.right, caption.bottom};
    ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));
    CString title;
    GetWindowText(title);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT));
    const CRect pin = PinButtonRect();
    // The title ends 4 pixels before the pin, or without a pin before a square of the caption's
    // height kept at the right. For a caption 25 high that ends at 200 the text stops at 171; with
    // a pin starting at 157 it stops at 153.
    const int textRight = (pin.IsRectEmpty() ? caption.right - caption.Height() : pin.left) - 4;
    RECT text{caption.left + 6, caption.top, textRight, caption.bottom - 1};
    ::DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    // The cross is drawn with lines: the system's caption glyphs need a
    // symbol font that not every installation has.
    CRect close = CloseButtonRect();
    if (!close.IsRectEmpty()) {
      HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT));
      HGDIOBJ oldPen = ::SelectObject(dc, pen);
      close.DeflateRect(3, 3);
      // Two passes one pixel apart make the strokes two pixels wide. LineTo leaves out its end
      // point, which is why the falling stroke aims at right and bottom and the rising one at left
      // - 1.
      for (int d = 0; d < 2; ++d) {
        ::MoveToEx(dc, close.left + d, close.top, nullptr);
        ::LineTo(dc, close.right + d, close.bottom);
        ::MoveToEx(dc, close.right - 1 + d, close.top, nullptr);
        ::LineTo(dc, close.left - 1 + d, close.bottom);
      }
      ::SelectObject(dc, oldPen);
      ::DeleteObject(pen);
    }
    // The pin, upright while the pane is docked: a head, a bar across and
    // the needle below.
    CRect pinGlyph = pin;
    if (!pinGlyph.IsRectEmpty()) {
      HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT));
      HGDIOBJ oldPen = ::SelectObject(dc, pen);
      // The null brush leaves the head of the pin as an outline with the caption colour showing
      // through.
      HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
      pinGlyph.DeflateRect(2, 2);
      // The column of the needle. The head runs from middle - 2 to middle + 3 with its right edge
      // left out, five pixels centred on the needle.
      const int middle = pinGlyph.left + pinGlyph.Width() / 2;
      const int bar = pinGlyph.top + pinGlyph.Height() / 2;
      ::Rectangle(dc, middle - 2, pinGlyph.top, middle + 3, bar);
      ::MoveToEx(dc, pinGlyph.left, bar, nullptr);
      ::LineTo(dc, pinGlyph.right, bar);
      ::MoveToEx(dc, middle, bar, nullptr);
      ::LineTo(dc, middle, pinGlyph.bottom);
      ::SelectObject(dc, oldBrush);
      ::SelectObject(dc, oldPen);
      ::DeleteObject(pen);
    }
  }
}

// Turns the screen position into window coordinates to match the rectangles.
LRESULT CDockablePane::OnNcHitTest(WPARAM, LPARAM lParam) {
  CPoint point(lParam);
  CRect window;
  GetWindowRect(&window);
  point.Offset(-window.left, -window.top);
  // The buttons lie inside the caption, so they are tested before it. A part the pane does not
  // have is an empty rectangle, which contains no point and drops out by itself.
  if (CloseButtonRect().PtInRect(point))
    return HTCLOSE;
  if (PinButtonRect().PtInRect(point))
    return HTMAXBUTTON;  // the pin
  if (CaptionRect().PtInRect(point))
    return HTCAPTION;
  if (SizingRect().PtInRect(point))
    return SizingEdge();
  return Default();
}

// Caption clicks are ours: the system would move the child window itself.
LRESULT CDockablePane::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case HTCLOSE:
      ShowPane(FALSE, FALSE, FALSE);
      return 0;
    case HTMAXBUTTON:
      // The same code could reach here for a pane without a pin, so the pin's presence is checked
      // before collapsing.
      if (!PinButtonRect().IsRectEmpty())
        SetAutoHideMode(TRUE, CDockingManager::AlignmentOfEdge(m_nDockEdge));
      return 0;
    case HTCAPTION:
      SetFocus();
      return 0;
    case HTTOP:
    case HTBOTTOM:
    case HTLEFT:
    case HTRIGHT:
      // Other sizing codes are swallowed: just the edge towards the middle of the frame may be
      // dragged.
      if (wParam == SizingEdge()) {
        m_bSizing = true;
        // Kept in screen coordinates, because the pane itself may move while it is resized. With
        // the capture the moves go on arriving when the pointer leaves the pane.
        m_ptSizeStart = CPoint(lParam);
        m_sizeAtStart = m_sizeDocked;
        SetCapture();
      }
      return 0;
    default:
      return Default();
  }
}

LRESULT CDockablePane::OnNcLButtonDblClk(WPARAM wParam, LPARAM) {
  // The caption of a pane floating with others: back to its edge.
  if (wParam == HTCAPTION && m_state == DockState::Floating) {
    // Uses the remembered edge, because Undock resets m_nDockEdge to 0 when a pane leaves its
    // place.
    if (CDockingManager* manager = GetDockingManager())
      manager->DockPane(this, m_nLastDockEdge);
    return 0;
  }
  if (wParam == HTCAPTION && CanFloat()) {
    // The pane starts to float where it stands on the screen, at its present size.
    CRect window;
    GetWindowRect(&window);
    FloatPane(window, DM_DBL_CLICK);
    return 0;
  }
  return Default();
}

void CDockablePane::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bSizing) {
    CWnd::OnMouseMove(nFlags, point);
    return;
  }
  ClientToScreen(&point);
  // Measured from the start of the drag, not from the previous move, so hitting the minimum causes
  // no drift. From 200 wide at the left edge, 190 pixels inwards give 10, raised to 20; coming
  // back by 50 gives 60, and the edge is under the pointer again.
  const int dx = point.x - m_ptSizeStart.x;
  const int dy = point.y - m_ptSizeStart.y;
  CSize size = m_sizeAtStart;
  switch (SizingEdge()) {
    case HTTOP: size.cy -= dy; break;
    case HTBOTTOM: size.cy += dy; break;
    case HTLEFT: size.cx -= dx; break;
    case HTRIGHT: size.cx += dx; break;
    default: break;
  }
  size.cx = std::max(size.cx, static_cast<LONG>(20));
  size.cy = std::max(size.cy, static_cast<LONG>(20));
  // The frame is laid out for a real change alone; moves along the strip or below the minimum cost
  // nothing.
  if (size != m_sizeDocked) {
    m_sizeDocked = size;
    if (CDockingManager* manager = GetDockingManager())
      manager->RecalcLayout();
  }
}

void CDockablePane::OnLButtonUp(UINT nFlags, CPoint point) {
  // Releasing the capture is enough: the WM_CAPTURECHANGED it causes ends the sizing.
  if (m_bSizing)
    ::ReleaseCapture();
  else
    CWnd::OnLButtonUp(nFlags, point);
}

void CDockablePane::OnCaptureChanged(CWnd* pWnd) {
  // The one place that ends a drag, so it also ends when another window takes the capture and no
  // button-up arrives.
  m_bSizing = false;
  CWnd::OnCaptureChanged(pWnd);
}

LRESULT CDockablePane::OnSetText(WPARAM, LPARAM lParam) {
  // The window stores the text first; afterwards the copies in the tab and in the mini frame's
  // caption are brought into line, and the frame is redrawn because the caption shows the title.
  const LRESULT result = Default();
  if (m_pTabbedPane) {
    auto* tabbed = m_pTabbedPane;
    for (int i = 0; i < tabbed->GetTabCount(); ++i)
      if (tabbed->GetTab(i) == this)
        tabbed->RenameTab(i, reinterpret_cast<LPCWSTR>(lParam));
  }
  if (m_pMiniFrame)
    m_pMiniFrame->SetWindowText(reinterpret_cast<LPCWSTR>(lParam));
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return result;
}

// ---------------------------------------------------------------------------
// CTabbedPane

IMPLEMENT_DYNAMIC(CTabbedPane, CDockablePane)

BEGIN_MESSAGE_MAP(CTabbedPane, CDockablePane)
  ON_WM_CREATE()
  ON_NOTIFY(TCN_SELCHANGE, 1, OnTabChange)
  ON_MESSAGE(WM_AFX_DISSOLVETABS, OnDissolve)
END_MESSAGE_MAP()

int CTabbedPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base class may register, dock and lay out the pane before the tab control exists, which is
  // why AdjustLayout and others test m_hWndTab. The control's id 1 is the one named in the message
  // map's TCN_SELCHANGE entry, and TCS_FOCUSNEVER keeps a click on a tab from taking the focus.
  if (CDockablePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  m_hWndTab = ::CreateWindowExW(0, WC_TABCONTROLW, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_BOTTOM | TCS_FOCUSNEVER,
                                0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(1),
                                AfxGetInstanceHandle(), nullptr);
  // Fails the creation of the whole window, and AttachToTab then returns null.
  if (!m_hWndTab)
    return -1;
  ::SendMessageW(m_hWndTab, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
  return 0;
}

namespace {

// The small icons of a tabbed pane's tabs, made with its first tab that
// has one and freed with the pane.
std::map<const CTabbedPane*, HIMAGELIST>& TabIconLists() {
  // Keyed by the pane's address, so PostNcDestroy must remove the entry: a later pane at the same
  // address would find a freed image list.
  static std::map<const CTabbedPane*, HIMAGELIST> lists;
  return lists;
}

// The tab's picture: the pane's small icon (SetIcon), -1 when it has none.
int TabIconOf(const CTabbedPane* tabbed, HWND tabCtrl, CDockablePane* pane) {
  // Asks for the small icon first and takes the big one if there is none.
  auto icon = reinterpret_cast<HICON>(pane->SendMessage(WM_GETICON, ICON_SMALL, 0));
  if (!icon)
    icon = reinterpret_cast<HICON>(pane->SendMessage(WM_GETICON, ICON_BIG, 0));
  if (!icon)
    return -1;
  // The lookup inserts a null entry for a new pane, so the list is created once and handed to the
  // tab control at that moment.
  HIMAGELIST& list = TabIconLists()[tabbed];
  if (!list) {
    list = ImageList_Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                            ILC_COLOR32 | ILC_MASK, 4, 4);
    ::SendMessageW(tabCtrl, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  }
  // The image list keeps its own picture of the icon, so the icon remains the pane's.
  return list ? ImageList_AddIcon(list, icon) : -1;
}

}  // namespace

void CTabbedPane::PostNcDestroy() {
  auto& lists = TabIconLists();
  auto found = lists.find(this);
  if (found != lists.end()) {
    // The tab control does not free its image list. As a child window it has been destroyed before
    // this point, so nothing draws with the list any more.
    if (found->second)
      ImageList_Destroy(found->second);
    lists.erase(found);
  }
  delete this;
}

// Null outside the range, including -1, which the tab control reports when no tab is selected and
// GetActiveTab passes straight on.
CDockablePane* CTabbedPane::GetTab(int index) const {
  return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)] : nullptr;
}

CDockablePane* CTabbedPane::GetActiveTab() const {
  if (!m_hWndTab)
    return nullptr;
  return GetTab(static_cast<int>(::SendMessageW(m_hWndTab, TCM_GETCURSEL, 0, 0)));
}

// The pane must have left its old place (Undock) first: the fields for the new place are set here,
// but an old mini frame or strip is not cleared. A pane without a window, the tabbed pane itself
// and a pane that is already a tab are refused.
BOOL CTabbedPane::AddTab(CDockablePane* pPane, BOOL bSetActive) {
  if (!pPane || !pPane->m_hWnd || !m_hWndTab || pPane == this ||
      std::find(m_tabs.begin(), m_tabs.end(), pPane) != m_tabs.end())
    return FALSE;
  pPane->SetParent(this);
  pPane->m_state = DockState::Tabbed;
  pPane->m_nDockEdge = 0;
  pPane->m_pTabbedPane = this;
  pPane->m_pDockSite = m_pDockSite;
  // m_tabs and the items of the tab control have to stay in the same order, since an index from
  // one is used in the other. The third pane gets index 2 in both.
  m_tabs.push_back(pPane);
  CString title;
  pPane->GetWindowText(title);
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<LPWSTR>(title.GetString());
  item.iImage = TabIconOf(this, m_hWndTab, pPane);
  const int index = GetTabCount() - 1;
  ::SendMessageW(m_hWndTab, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // As a tab the pane has neither caption nor sizing strip, so its client area grows.
  FrameChanged(pPane);
  pPane->ShowWindow(SW_SHOWNA);
  // The first tab becomes active whatever bSetActive says. Otherwise AdjustLayout hides the new
  // pane again, behind the active one.
  if (bSetActive || GetTabCount() == 1)
    SetActiveTab(index);
  else
    AdjustLayout();
  return TRUE;
}

BOOL CTabbedPane::RemoveTab(CDockablePane* pPane) {
  auto it = std::find(m_tabs.begin(), m_tabs.end(), pPane);
  if (it == m_tabs.end())
    return FALSE;
  const int index = static_cast<int>(it - m_tabs.begin());
  // Must be read before the erase: GetActiveTab looks up the control's index in m_tabs, and
  // afterwards that index means another pane.
  const bool wasActive = GetActiveTab() == pPane;
  m_tabs.erase(it);
  // The picture's index is stored in the tab item, so it is fetched before the item is deleted.
  TCITEMW item{};
  item.mask = TCIF_IMAGE;
  ::SendMessageW(m_hWndTab, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  ::SendMessageW(m_hWndTab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  // The other tabs' pictures move up by one.
  if (item.iImage >= 0)
    ::SendMessageW(m_hWndTab, TCM_REMOVEIMAGE, static_cast<WPARAM>(item.iImage), 0);
  pPane->m_pTabbedPane = nullptr;
  pPane->m_state = DockState::None;
  if (m_pDockSite && pPane->m_hWnd)
    pPane->SetParent(m_pDockSite);
  FrameChanged(pPane);
  // The tab that moved into the gap becomes active, or the new last one: removing index 2 of three
  // activates index 1.
  if (wasActive && GetTabCount() > 0)
    SetActiveTab(std::min(index, GetTabCount() - 1));
  AdjustLayout();
  // Posted, not done at once, because callers such as Undock are still at work and dissolving
  // deletes this object.
  if (GetTabCount() <= 1 && m_hWnd)
    PostMessage(WM_AFX_DISSOLVETABS);
  return TRUE;
}

void CTabbedPane::RenameTab(int index, LPCWSTR lpszText) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPWSTR>(lpszText ? lpszText : L"");
  ::SendMessageW(m_hWndTab, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // The title of the tabbed pane follows its active tab. Setting it runs OnSetText for the tabbed
  // pane, which carries the text on to a mini frame around it.
  if (GetActiveTab() == GetTab(index))
    SetWindowText(lpszText);
}

BOOL CTabbedPane::SetActiveTab(int index) {
  CDockablePane* pane = GetTab(index);
  // An index outside the range changes nothing. Selecting through TCM_SETCURSEL sends no
  // TCN_SELCHANGE, so this does not call itself again through OnTabChange.
  if (!pane)
    return FALSE;
  ::SendMessageW(m_hWndTab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  CString title;
  pane->GetWindowText(title);
  SetWindowText(title);
  AdjustLayout();
  return TRUE;
}

// The active tab's pane fills the room above the tabs; the others hide.
void CTabbedPane::AdjustLayout() {
  if (!m_hWnd || !m_hWndTab)
    return;
  CRect client;
  GetClientRect(&client);
  // In an area lower than the row of tabs the row takes all of it and the pane above gets height
  // 0: with 10 pixels the top is max(0, -14), which is 0.
  const int tabTop = std::max(client.top, client.bottom - kTabHeight);
  ::SetWindowPos(m_hWndTab, nullptr, client.left, tabTop, client.Width(), client.bottom - tabTop,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  CDockablePane* active = GetActiveTab();
  for (CDockablePane* pane : m_tabs) {
    if (pane == active)
      ::SetWindowPos(pane->m_hWnd, HWND_TOP, client.left, client.top, client.Width(),
                     tabTop - client.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
      ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
  }
}

void CTabbedPane::OnTabChange(NMHDR*, LRESULT* pResult) {
  // The control has already changed its selection; this call brings the title and the visible pane
  // after it.
  SetActiveTab(static_cast<int>(::SendMessageW(m_hWndTab, TCM_GETCURSEL, 0, 0)));
  *pResult = 0;
}

LRESULT CTabbedPane::OnDissolve(WPARAM, LPARAM) {
  // Counted again, because a tab may have been added since the message was posted. Once dissolved
  // the object is deleted, so nothing after the call may touch a member.
  if (GetTabCount() <= 1) {
    if (CDockingManager* manager = GetDockingManager())
      manager->DissolveTabbedPane(this);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// CPaneFrameWnd

IMPLEMENT_DYNAMIC(CPaneFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMultiPaneFrameWnd, CPaneFrameWnd)

BEGIN_MESSAGE_MAP(CPaneFrameWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_MOVE()
  ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
END_MESSAGE_MAP()

// Made with new: a frame that fails deletes itself (a failed window
// creation ends in PostNcDestroy).
BOOL CPaneFrameWnd::Create(CBasePane* pPane, const CRect& rect, CWnd* pOwner) {
  // PostNcDestroy deletes the object, so after FALSE the caller must not use its pointer again.
  if (!pPane || !pPane->m_hWnd || m_hWnd) {
    PostNcDestroy();
    return FALSE;
  }
  CString title;
  pPane->GetWindowText(title);
  const LPCWSTR cls = AfxPaneWndClass();
  if (!cls) {
    PostNcDestroy();
    return FALSE;
  }
  HWND owner = pOwner ? pOwner->m_hWnd : nullptr;
  if (!CreateEx(WS_EX_TOOLWINDOW, cls, title,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, rect.left,
                rect.top, rect.Width(), rect.Height(), owner, nullptr))
    return FALSE;
  // The pane is taken over once the window exists, so a failed creation leaves it untouched. The
  // frame is not shown here; the manager does that.
  m_panes.assign(1, pPane);
  pPane->SetParent(this);
  pPane->m_pMiniFrame = this;
  pPane->m_state = CBasePane::DockState::Floating;
  pPane->m_rectFloat = rect;
  FrameChanged(pPane);
  AdjustLayout();
  return TRUE;
}

// Null asks for the first pane. The frame stays even if it is now empty; destroying it is left to
// the caller, as Undock does.
CBasePane* CPaneFrameWnd::ReleasePane(CBasePane* pPane) {
  auto it = pPane ? std::find(m_panes.begin(), m_panes.end(), pPane) : m_panes.begin();
  if (it == m_panes.end())
    return nullptr;
  CBasePane* pane = *it;
  m_panes.erase(it);
  // The pane goes back under the dock site before the mini frame may be destroyed, because
  // destroying a window destroys its children too.
  if (pane->m_hWnd && pane->m_pDockSite)
    pane->SetParent(pane->m_pDockSite);
  pane->m_pMiniFrame = nullptr;
  pane->m_state = CBasePane::DockState::None;
  FrameChanged(pane);
  // The one left loses its own caption; the frame takes its title.
  for (CBasePane* other : m_panes)
    FrameChanged(other);
  if (!m_panes.empty() && m_hWnd) {
    CString title;
    m_panes.front()->GetWindowText(title);
    SetWindowText(title);
    AdjustLayout();
  }
  return pane;
}

void CPaneFrameWnd::AdjustLayout() {
  if (!m_hWnd)
    return;
  std::vector<CBasePane*> shown;
  for (CBasePane* pane : m_panes)
    if (HasStyle(pane, WS_VISIBLE))
      shown.push_back(pane);
  if (shown.empty())
    shown = m_panes;  // sized already for when they show
  CRect client;
  GetClientRect(&client);
  const int count = static_cast<int>(shown.size());
  // Multiplying before dividing lets each part start where the previous one ends: three panes in
  // 100 pixels get 0 to 33, 33 to 66 and 66 to 100, with no gap and no remainder lost.
  for (int i = 0; i < count; ++i) {
    CRect place = client;
    if (m_bSideBySide) {
      place.left = client.left + client.Width() * i / count;
      place.right = client.left + client.Width() * (i + 1) / count;
    } else {
      place.top = client.top + client.Height() * i / count;
      place.bottom = client.top + client.Height() * (i + 1) / count;
    }
    shown[static_cast<size_t>(i)]->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                                               SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Each pane in the frame remembers the whole frame's rectangle, so one that is docked and floated
// again returns to that spot and size.
void CPaneFrameWnd::KeepFloatRect() {
  for (CBasePane* pane : m_panes)
    GetWindowRect(&pane->m_rectFloat);
}

void CPaneFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  AdjustLayout();
  KeepFloatRect();
}

void CPaneFrameWnd::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  KeepFloatRect();
}

// Closing the small frame hides its panes; a frame without one goes.
void CPaneFrameWnd::OnClose() {
  if (m_panes.empty()) {
    DestroyWindow();
    return;
  }
  // The panes are hidden, not destroyed, and can be shown again; ShowPane hides the frame with the
  // last of them.
  for (CBasePane* pane : std::vector<CBasePane*>(m_panes))
    pane->ShowPane(FALSE, FALSE, FALSE);
}

// A double click on the caption docks the panes back where they were; the
// frame goes with the last one (so nothing here is touched after that).
LRESULT CPaneFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM) {
  if (wParam == HTCAPTION && !m_panes.empty()) {
    // The manager is fetched once, beforehand. The loop runs over a copy because DockPane takes
    // the pane out of m_panes, and the copy survives when the last pane takes the frame with it.
    if (CDockingManager* manager = m_panes.front()->GetDockingManager()) {
      for (CBasePane* pane : std::vector<CBasePane*>(m_panes))
        manager->DockPane(pane, pane->m_nLastDockEdge);
      return 0;
    }
  }
  return Default();
}

void CPaneFrameWnd::PostNcDestroy() { delete this; }

// Accepts panes with CBRS_FLOAT_MULTI alone. The pane must already have left its old place, which
// FloatWith sees to.
BOOL CMultiPaneFrameWnd::AddPane(CBasePane* pPane, int iInsertAt, BOOL bSideBySide) {
  if (!m_hWnd || !pPane || !pPane->m_hWnd || !(pPane->GetPaneStyle() & CBRS_FLOAT_MULTI) ||
      std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end())
    return FALSE;
  // The direction is chosen when the second pane arrives; later panes follow it and their
  // bSideBySide is ignored.
  if (m_panes.size() <= 1)
    m_bSideBySide = bSideBySide != FALSE;
  const int count = GetPaneCount();
  // A position outside 0 to count appends.
  const int at = iInsertAt < 0 || iInsertAt > count ? count : iInsertAt;
  m_panes.insert(m_panes.begin() + at, pPane);
  pPane->SetParent(this);
  pPane->m_pMiniFrame = this;
  pPane->m_state = CBasePane::DockState::Floating;
  GetWindowRect(&pPane->m_rectFloat);
  // Sharing the frame, each pane shows its own caption and close button.
  for (CBasePane* pane : m_panes)
    FrameChanged(pane);
  AdjustLayout();
  return TRUE;
}

// ---------------------------------------------------------------------------
// CDockingManager

CDockingManager::~CDockingManager() {
  // Panes may live longer than the frame. With a null site they find no manager instead of a
  // destroyed one.
  for (CBasePane* pane : m_panes)
    pane->m_pDockSite = nullptr;
}

// FALSE for a pane that is listed already, with nothing changed, which lets DockPane and FloatPane
// call it without looking first. Of panes with equal rank, a later one lies further inside.
BOOL CDockingManager::AddPane(CBasePane* pPane, BOOL bTail) {
  if (!pPane || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end())
    return FALSE;
  if (bTail)
    m_panes.push_back(pPane);
  else
    m_panes.insert(m_panes.begin(), pPane);
  pPane->m_pDockSite = m_pFrame;
  return TRUE;
}

// Called when the pane's window goes: the mini frame or tabbed pane around
// it follows on their own message.
void CDockingManager::RemovePane(CBasePane* pPane) {
  // Does not go through Undock: the window is being destroyed, so it needs no new parent and no
  // new place. The links in both directions are cut here instead.
  auto it = std::find(m_panes.begin(), m_panes.end(), pPane);
  if (it == m_panes.end())
    return;
  m_panes.erase(it);
  // A strip is itself a pane of the manager. Clearing its slot lets GetAutoHideBar make a new one.
  for (CMFCAutoHideBar*& bar : m_autoHideBars)
    if (bar == pPane)
      bar = nullptr;
  if (auto* dockable = dynamic_cast<CDockablePane*>(pPane); dockable && dockable->m_pAutoHideBar)
    dockable->m_pAutoHideBar->RemovePaneButton(dockable);
  if (CPaneFrameWnd* mini = pPane->m_pMiniFrame) {
    auto& held = mini->m_panes;
    held.erase(std::remove(held.begin(), held.end(), pPane), held.end());
    pPane->m_pMiniFrame = nullptr;
    // Without panes the frame gets WM_CLOSE, on which it destroys itself; with some left, WM_SIZE
    // shares its area out again.
    if (mini->m_hWnd)
      mini->PostMessage(held.empty() ? WM_CLOSE : WM_SIZE);
  }
  if (CTabbedPane* tabbed = pPane->m_pTabbedPane) {
    auto tab = std::find(tabbed->m_tabs.begin(), tabbed->m_tabs.end(), pPane);
    if (tab != tabbed->m_tabs.end()) {
      const int index = static_cast<int>(tab - tabbed->m_tabs.begin());
      tabbed->m_tabs.erase(tab);
      if (tabbed->m_hWndTab)
        ::SendMessageW(tabbed->m_hWndTab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    }
    pPane->m_pTabbedPane = nullptr;
    if (tabbed->m_hWnd && tabbed->GetTabCount() <= 1)
      tabbed->PostMessage(WM_AFX_DISSOLVETABS);
  }
  pPane->m_state = CBasePane::DockState::None;
  // The layout is posted, so it comes after the pane's destruction has finished. LoadState needs
  // none of these, as it lays out once at its end.
  if (m_pFrame && m_pFrame->m_hWnd && !m_bLoading)
    m_pFrame->PostMessage(WM_SIZE, SIZE_RESTORED, 0);
}

// Returns the first match or null. LoadState finds group leaders by it, so the ids of a frame's
// panes have to differ.
CBasePane* CDockingManager::FindPaneByID(UINT nID) const {
  for (CBasePane* pane : m_panes)
    if (pane->m_hWnd && static_cast<UINT>(pane->GetDlgCtrlID()) == nID)
      return pane;
  return nullptr;
}

// With several bits the first match wins in this order, and without one the result is the top
// edge, so the answer is a usable edge either way.
UINT CDockingManager::EdgeFromStyle(DWORD dwAlignment) {
  if (dwAlignment & CBRS_ALIGN_TOP)
    return AFX_IDW_DOCKBAR_TOP;
  if (dwAlignment & CBRS_ALIGN_BOTTOM)
    return AFX_IDW_DOCKBAR_BOTTOM;
  if (dwAlignment & CBRS_ALIGN_LEFT)
    return AFX_IDW_DOCKBAR_LEFT;
  if (dwAlignment & CBRS_ALIGN_RIGHT)
    return AFX_IDW_DOCKBAR_RIGHT;
  return AFX_IDW_DOCKBAR_TOP;
}

// Gives 0 for a value that is no edge; CanAutoHide depends on that.
DWORD CDockingManager::AlignmentOfEdge(UINT nDockEdge) {
  switch (nDockEdge) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
  }
}

namespace {
// One value for the whole process, whichever manager sets it.
AFX_DOCK_TYPE g_dockingMode = DT_IMMEDIATE;
}  // namespace

void CDockingManager::SetDockingMode(AFX_DOCK_TYPE dockMode, AFX_SMARTDOCK_THEME) { g_dockingMode = dockMode; }

AFX_DOCK_TYPE CDockingManager::GetDockingMode() { return g_dockingMode; }

BOOL CDockingManager::EnableAutoHidePanes(DWORD dwStyle) {
  // Replaces the set of edges instead of adding to it: left after right leaves just left enabled.
  m_dwAutoHideAlignment = dwStyle & CBRS_ALIGN_ANY;
  // The captions gain or lose their pins.
  for (CBasePane* pane : m_panes)
    if (pane->m_hWnd)
      ::RedrawWindow(pane->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return TRUE;
}

CMFCAutoHideBar* CDockingManager::GetAutoHideBar(UINT nDockEdge, BOOL bCreate) {
  int slot = -1;
  switch (nDockEdge) {
    case AFX_IDW_DOCKBAR_LEFT: slot = 0; break;
    case AFX_IDW_DOCKBAR_RIGHT: slot = 1; break;
    case AFX_IDW_DOCKBAR_TOP: slot = 2; break;
    case AFX_IDW_DOCKBAR_BOTTOM: slot = 3; break;
    default: return nullptr;
  }
  // A reference to the slot, so the assignment below stores the new strip. There is one strip for
  // an edge, and it is null until one was created successfully.
  CMFCAutoHideBar*& bar = m_autoHideBars[slot];
  if (!bar && bCreate && m_pFrame && m_pFrame->m_hWnd) {
    // On the heap, deleted with its window; a strip whose window could not
    // be made is left alone (a failed creation may have deleted it).
    auto* made = new CMFCAutoHideBar;
    if (made->Create(m_pFrame, nDockEdge))
      bar = made;
  }
  return bar;
}

BOOL CDockingManager::FloatWith(CBasePane* pPane, CBasePane* pTarget, BOOL bBefore, BOOL bSideBySide) {
  auto* mini = pTarget ? dynamic_cast<CMultiPaneFrameWnd*>(pTarget->m_pMiniFrame) : nullptr;
  // The target must float in a frame that can hold several panes, and both panes must allow it;
  // otherwise nothing is moved.
  if (!m_pFrame || !pPane || !pPane->m_hWnd || pPane == pTarget || !mini ||
      pTarget->m_state != CBasePane::DockState::Floating || !(pPane->m_dwStyle & CBRS_FLOAT_MULTI) ||
      !(pTarget->m_dwStyle & CBRS_FLOAT_MULTI))
    return FALSE;
  AddPane(pPane);
  if (pPane->m_pMiniFrame == mini)
    mini->ReleasePane(pPane);  // a new place in the same frame
  else
    Undock(pPane);
  // The target's position is looked up after the pane has left, since leaving shifts the others.
  // Moving A behind C in A, B, C leaves B, C with C at 1, so A is inserted at 2 and the order
  // becomes B, C, A.
  const auto& held = mini->GetPanes();
  const int target = static_cast<int>(std::find(held.begin(), held.end(), pTarget) - held.begin());
  if (!mini->AddPane(pPane, bBefore ? target : target + 1, bSideBySide)) {
    // The pane has lost its old place by now, so it is docked at its last edge rather than left
    // without one.
    DockPane(pPane, pPane->m_nLastDockEdge);
    return FALSE;
  }
  pPane->ShowWindow(SW_SHOWNA);
  mini->ShowWindow(SW_SHOWNA);
  mini->AdjustLayout();
  RecalcLayout();
  return TRUE;
}

// Takes the pane out of whatever place it has and leaves it in state None without an edge. It does
// not lay out the frame; callers set the new place first and then do that.
void CDockingManager::Undock(CBasePane* pPane) {
  // A collapsed pane leaves its strip, shown if its tab was.
  if (auto* dockable = dynamic_cast<CDockablePane*>(pPane); dockable && dockable->m_pAutoHideBar) {
    const bool tabShown = dockable->m_pAutoHideBar->IsPaneButtonVisible(dockable) != FALSE;
    dockable->m_pAutoHideBar->RemovePaneButton(dockable);
    if (tabShown)
      dockable->ShowWindow(SW_SHOWNA);
  }
  if (CTabbedPane* tabbed = pPane->m_pTabbedPane)
    tabbed->RemoveTab(static_cast<CDockablePane*>(pPane));
  // ReleasePane first moves the pane out, then the empty frame is destroyed. Its object goes with
  // the window, so it is not touched afterwards.
  if (CPaneFrameWnd* mini = pPane->m_pMiniFrame) {
    mini->ReleasePane(pPane);
    if (mini->GetPaneCount() == 0)
      mini->DestroyWindow();
  }
  // RemoveTab and ReleasePane have already set None, so this holds for a docked pane only; one
  // that floated or was a tab keeps its older edge.
  if (pPane->m_state == CBasePane::DockState::Docked)
    pPane->m_nLastDockEdge = pPane->m_nDockEdge;
  pPane->m_state = CBasePane::DockState::None;
  pPane->m_nDockEdge = 0;
}

BOOL CDockingManager::DockPane(CBasePane* pPane, UINT nDockBarID, LPCRECT lpRect) {
  if (!m_pFrame || !m_pFrame->m_hWnd || !pPane || !pPane->m_hWnd)
    return FALSE;
  AddPane(pPane);
  // The dock bar ids form one range from top to bottom. A value outside it, such as 0, selects the
  // edge from the pane's style, and the top if that names none.
  UINT edge = nDockBarID;
  if (edge < AFX_IDW_DOCKBAR_TOP || edge > AFX_IDW_DOCKBAR_BOTTOM)
    edge = EdgeFromStyle(pPane->m_dwStyle & CBRS_ALIGN_ANY);
  // Has to come before the new state and edge are set, because it resets both.
  Undock(pPane);
  if (::GetParent(pPane->m_hWnd) != m_pFrame->m_hWnd)
    pPane->SetParent(m_pFrame);
  pPane->m_state = CBasePane::DockState::Docked;
  pPane->m_nDockEdge = edge;
  pPane->m_nLastDockEdge = edge;
  // Just the size of the rectangle counts; the position follows from the edge and the order of the
  // panes. An empty one leaves m_sizeDocked alone.
  if (lpRect) {
    const CRect rect(lpRect);
    if (rect.Width() > 0 && rect.Height() > 0)
      pPane->m_sizeDocked = rect.Size();
  }
  FrameChanged(pPane);
  RecalcLayout();
  return TRUE;
}

BOOL CDockingManager::FloatPane(CBasePane* pPane, CRect rect, bool bShow) {
  if (!m_pFrame || !pPane || !pPane->m_hWnd)
    return FALSE;
  AddPane(pPane);
  if (rect.IsRectEmpty())
    rect = pPane->m_rectFloat;
  // The rectangle is tried in this order: the given one, the last floating place, the pane's
  // present place on screen, and finally 200 by 100 at the origin.
  if (rect.IsRectEmpty()) {
    pPane->GetWindowRect(&rect);
    if (rect.IsRectEmpty())
      rect = CRect(0, 0, 200, 100);
  }
  // A pane alone in its mini frame moves it; one of a group leaves it.
  if (pPane->m_state == CBasePane::DockState::Floating && pPane->m_pMiniFrame &&
      pPane->m_pMiniFrame->GetPaneCount() == 1) {
    // Its mini frame is reused, so the pane does not change parents.
    pPane->m_pMiniFrame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
    pPane->m_rectFloat = rect;
  } else {
    Undock(pPane);
    CPaneFrameWnd* mini = (pPane->m_dwStyle & CBRS_FLOAT_MULTI) ? new CMultiPaneFrameWnd
                                                                : new CPaneFrameWnd;
    if (!mini->Create(pPane, rect, m_pFrame)) {
      // The mini frame has deleted itself; the pane goes back to its edge.
      DockPane(pPane, pPane->m_nLastDockEdge);
      return FALSE;
    }
  }
  pPane->ShowWindow(SW_SHOWNA);
  // With bShow false the frame alone is hidden while the pane keeps WS_VISIBLE; IsVisible tests
  // both and answers FALSE.
  pPane->m_pMiniFrame->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  pPane->m_pMiniFrame->AdjustLayout();
  RecalcLayout();
  return TRUE;
}

CTabbedPane* CDockingManager::AttachToTab(CDockablePane* pPane, CDockablePane* pTarget,
                                          BOOL bSetActive) {
  if (!m_pFrame || !pPane || !pTarget || !pPane->m_hWnd || !pTarget->m_hWnd)
    return nullptr;
  // Three cases: the target is a tab, so its tabbed pane is used; the target is a tabbed pane
  // itself; or a new one is made around the target.
  CTabbedPane* tabbed = pTarget->m_pTabbedPane;
  if (!tabbed) {
    tabbed = dynamic_cast<CTabbedPane*>(pTarget);
  }
  if (!tabbed) {
    // A new tabbed pane takes the target's place: its edge, size, order or
    // its floating frame.
    const CBasePane::DockState state = pTarget->m_state;
    // Edge, size and floating rectangle are read now, because Undock below resets the edge and may
    // destroy the mini frame.
    const UINT edge = pTarget->m_nDockEdge;
    const CSize size = pTarget->m_sizeDocked;
    CRect floatRect;
    if (state == CBasePane::DockState::Floating && pTarget->m_pMiniFrame)
      pTarget->m_pMiniFrame->GetWindowRect(&floatRect);
    CString title;
    pTarget->GetWindowText(title);
    tabbed = new CTabbedPane;
    // The new tabbed pane inherits the bits that decide where it may dock and whether it can float
    // with others.
    const DWORD align = pTarget->m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOAT_MULTI);
    if (!tabbed->Create(title, m_pFrame, CRect(CPoint(0, 0), size), TRUE, 0,
                        WS_CHILD | WS_VISIBLE | align, AFX_CBRS_REGULAR_TABS,
                        pTarget->m_dwControlBarStyle)) {
      return nullptr;  // a tabbed pane that failed has deleted itself
    }
    // Create raises small sides to 20; this sets the target's exact size again.
    tabbed->m_sizeDocked = size;
    // Into the target's place in the order.
    auto self = std::find(m_panes.begin(), m_panes.end(), tabbed);
    // Creation has put the new pane at the end of the list. It is taken out and inserted before
    // the target, so that the layout order does not change.
    if (self != m_panes.end())
      m_panes.erase(self);
    auto at = std::find(m_panes.begin(), m_panes.end(), pTarget);
    m_panes.insert(at, tabbed);
    // Out of its own place first: a mini frame or strip it had goes.
    Undock(pTarget);
    tabbed->AddTab(pTarget, TRUE);
    if (state == CBasePane::DockState::Floating)
      FloatPane(tabbed, floatRect);
    else
      DockPane(tabbed, edge ? edge : EdgeFromStyle(align));
  }
  // A pane that is a tab here already is left where it is.
  if (pPane->m_pTabbedPane != tabbed) {
    Undock(pPane);
    tabbed->AddTab(pPane, bSetActive);
  }
  RecalcLayout();
  return tabbed;
}

void CDockingManager::DissolveTabbedPane(CTabbedPane* pTabbed) {
  // The remaining tab, if there is one, gets the tabbed pane's place; an empty tabbed pane is
  // simply destroyed. Its place is read before the moves below change it.
  if (pTabbed->GetTabCount() == 1) {
    CDockablePane* last = pTabbed->GetTab(0);
    const CBasePane::DockState state = pTabbed->m_state;
    const UINT edge = pTabbed->m_nDockEdge;
    const CSize size = pTabbed->m_sizeDocked;
    CRect floatRect;
    if (state == CBasePane::DockState::Floating && pTabbed->m_pMiniFrame)
      pTabbed->m_pMiniFrame->GetWindowRect(&floatRect);
    // This leaves no tabs and so posts the dissolve message once more; the message is dropped when
    // the window is destroyed below.
    pTabbed->RemoveTab(last);
    // The last pane takes the tabbed pane's place in the order.
    auto self = std::find(m_panes.begin(), m_panes.end(), last);
    if (self != m_panes.end())
      m_panes.erase(self);
    // The last pane goes directly before the tabbed pane, which leaves the list when its window is
    // destroyed.
    m_panes.insert(std::find(m_panes.begin(), m_panes.end(), static_cast<CBasePane*>(pTabbed)), last);
    last->m_sizeDocked = size;
    if (state == CBasePane::DockState::Floating)
      FloatPane(last, floatRect);
    else
      DockPane(last, edge);
  }
  if (pTabbed->m_pMiniFrame) {
    // Copied first: DestroyWindow deletes the tabbed pane, and its members cannot be read
    // afterwards.
    CPaneFrameWnd* mini = pTabbed->m_pMiniFrame;
    pTabbed->DestroyWindow();
    if (mini->m_hWnd)
      mini->DestroyWindow();
  } else {
    pTabbed->DestroyWindow();
  }
  RecalcLayout();
}

void CDockingManager::RecalcLayout() {
  if (m_pFrame && m_pFrame->m_hWnd)
    m_pFrame->RecalcLayout();
}

void CDockingManager::LayoutPanes(CRect& rect) {
  // A ribbon bar stands above every other bar and pane and a status bar
  // below them, whenever they were made; the toolbars at the top follow,
  // then the caption bars across the frame, then the panes in their order.
  const auto rank = [](CBasePane* pane) {
    if (pane->IsKindOf(RUNTIME_CLASS(CMFCRibbonBar)) || pane->IsKindOf(RUNTIME_CLASS(CMFCRibbonStatusBar)))
      return 0;
    // A toolbar at another edge does not count here and keeps its turn among the ordinary panes.
    if (pane->IsKindOf(RUNTIME_CLASS(CMFCToolBar)) && pane->m_nDockEdge == AFX_IDW_DOCKBAR_TOP)
      return 1;
    if (pane->IsKindOf(RUNTIME_CLASS(CMFCCaptionBar)))
      return 2;
    // The auto-hide strips lie at the frame's edges, outside the panes.
    if (pane->IsKindOf(RUNTIME_CLASS(CMFCAutoHideBar)))
      return 3;
    return 4;
  };
  std::vector<CBasePane*> order(m_panes);
  // The sort must be stable, so that panes of equal rank keep the order of m_panes. It works on a
  // copy, leaving the manager's own order alone.
  std::stable_sort(order.begin(), order.end(),
                   [&rank](CBasePane* a, CBasePane* b) { return rank(a) < rank(b); });
  for (CBasePane* pane : order) {
    // Floating panes, tabs and hidden or collapsed panes take no room.
    if (pane->m_state != CBasePane::DockState::Docked || !HasStyle(pane, WS_VISIBLE))
      continue;
    const UINT edge = pane->m_nDockEdge;
    const bool horz = edge == AFX_IDW_DOCKBAR_TOP || edge == AFX_IDW_DOCKBAR_BOTTOM;
    const CSize size = pane->CalcFixedLayout(FALSE, horz);
    // Each pane takes the full length of what is left, and the rest shrinks for the next. From 800
    // by 600 a top pane 30 high takes (0, 0, 800, 30); a left pane 200 wide then takes (0, 30,
    // 200, 600), and (200, 30, 800, 600) remains for the caller.
    CRect place = rect;
    switch (edge) {
      case AFX_IDW_DOCKBAR_TOP:
        // Limited to what remains: with 10 pixels left, a pane 30 high gets 10 and the next one at
        // this edge 0, so the rectangle does not turn over.
        place.bottom = std::min(rect.bottom, rect.top + size.cy);
        rect.top = place.bottom;
        break;
      case AFX_IDW_DOCKBAR_BOTTOM:
        place.top = std::max(rect.top, rect.bottom - size.cy);
        rect.bottom = place.top;
        break;
      case AFX_IDW_DOCKBAR_LEFT:
        place.right = std::min(rect.right, rect.left + size.cx);
        rect.left = place.right;
        break;
      default:
        place.left = std::max(rect.left, rect.right - size.cx);
        rect.right = place.left;
        break;
    }
    ::SetWindowPos(pane->m_hWnd, nullptr, place.left, place.top, place.Width(), place.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Mini frames are top-level windows, so a pass over the frame's children does not reach their
// panes. Tabs of a floating tabbed pane get the message as its descendants.
void CDockingManager::SendToFloating(UINT message, WPARAM wParam, LPARAM lParam) {
  for (CBasePane* pane : m_panes) {
    if (pane->m_state == CBasePane::DockState::Floating && pane->m_hWnd) {
      pane->SendMessage(message, wParam, lParam);
      pane->SendMessageToDescendants(message, wParam, lParam, TRUE, TRUE);
    }
  }
}

BOOL CDockingManager::SaveState(LPCWSTR lpszSection) {
  CWinApp* app = AfxGetApp();
  HKEY appKey = app ? app->GetAppRegistryKey() : nullptr;
  if (!appKey)
    return FALSE;
  const CString section = lpszSection ? CString(lpszSection) : AfxGetWorkspaceSection();
  bool ok = true;
  for (CBasePane* pane : m_panes) {
    const UINT id = pane->m_hWnd ? static_cast<UINT>(pane->GetDlgCtrlID()) : 0;
    // Panes without an id cannot be found again. Tabbed panes and strips are not stored because
    // LoadState builds them anew from the panes they hold.
    if (id == 0 || dynamic_cast<CTabbedPane*>(pane) || dynamic_cast<CMFCAutoHideBar*>(pane))
      continue;
    // A tabbed pane keeps the place of its tabbed pane.
    const CBasePane* place = pane->m_pTabbedPane ? pane->m_pTabbedPane : pane;
    StateKey base(appKey, PaneKeyPath(section, L"BasePane-", id), true);
    StateKey detail(appKey, PaneKeyPath(section, L"Pane-", id), true);
    if (!base || !detail) {
      ok = false;
      continue;
    }
    // The present rectangle of the mini frame if there is one, else the last remembered one, so a
    // docked pane also keeps its floating place.
    CRect floatRect = place->m_rectFloat;
    if (place->m_pMiniFrame)
      place->m_pMiniFrame->GetWindowRect(&floatRect);
    DWORD state = kStoredDocked;
    if (pane->m_state == CBasePane::DockState::Tabbed)
      state = kStoredTabbed;
    else if (pane->m_state == CBasePane::DockState::Floating)
      state = kStoredFloating;
    // Results are collected, so one failed value does not stop the others from being written; the
    // function then returns FALSE.
    ok &= base.Write(L"IsVisible", pane->IsVisible() ? 1 : 0);
    ok &= detail.Write(L"DockState", state);
    ok &= detail.Write(L"PlaceFloating", place->m_state == CBasePane::DockState::Floating ? 1 : 0);
    // A floating pane has no edge, so the last one is stored and it can still be docked back there
    // after loading.
    ok &= detail.Write(L"DockEdge", place->m_nDockEdge ? place->m_nDockEdge : place->m_nLastDockEdge);
    ok &= detail.Write(L"DockedWidth", static_cast<DWORD>(place->m_sizeDocked.cx));
    ok &= detail.Write(L"DockedHeight", static_cast<DWORD>(place->m_sizeDocked.cy));
    ok &= detail.Write(L"FloatRect", floatRect);
    DWORD group = 0;
    DWORD index = 0;
    DWORD active = 0;
    if (CTabbedPane* tabbed = pane->m_pTabbedPane) {
      // The first tab's id names the group. For tabs with the ids 101 and 102 both store the group
      // 101, with the indices 0 and 1.
      group = static_cast<DWORD>(tabbed->GetTab(0)->GetDlgCtrlID());
      for (int i = 0; i < tabbed->GetTabCount(); ++i)
        if (tabbed->GetTab(i) == pane)
          index = static_cast<DWORD>(i);
      active = tabbed->GetActiveTab() == pane ? 1 : 0;
    }
    ok &= detail.Write(L"TabGroup", group);
    ok &= detail.Write(L"TabIndex", index);
    ok &= detail.Write(L"TabActive", active);
    // Panes floating together: the group is named by its first pane.
    DWORD floatGroup = 0;
    DWORD floatIndex = 0;
    DWORD sideBySide = 0;
    if (CPaneFrameWnd* mini = place->m_pMiniFrame; mini && mini->GetPaneCount() > 1 && mini->GetPane()->m_hWnd) {
      floatGroup = static_cast<DWORD>(mini->GetPane()->GetDlgCtrlID());
      const auto& held = mini->GetPanes();
      // Searches for the tabbed pane if the pane is a tab, since that is what the mini frame
      // holds.
      floatIndex = static_cast<DWORD>(std::find(held.begin(), held.end(), place) - held.begin());
      sideBySide = mini->m_bSideBySide ? 1 : 0;
    }
    ok &= detail.Write(L"FloatGroup", floatGroup);
    ok &= detail.Write(L"FloatIndex", floatIndex);
    ok &= detail.Write(L"FloatSideBySide", sideBySide);
    const auto* dockable = dynamic_cast<const CDockablePane*>(place);
    ok &= detail.Write(L"AutoHide", dockable && dockable->IsAutoHideMode() ? 1 : 0);
  }
  ::RegCloseKey(appKey);
  return ok ? TRUE : FALSE;
}

BOOL CDockingManager::LoadState(LPCWSTR lpszSection) {
  CWinApp* app = AfxGetApp();
  HKEY appKey = app ? app->GetAppRegistryKey() : nullptr;
  if (!appKey)
    return FALSE;
  const CString section = lpszSection ? CString(lpszSection) : AfxGetWorkspaceSection();

  // What is stored for one pane, read completely before anything moves. The two groups are control
  // ids of the leading pane, 0 meaning no group.
  struct Stored {
    CBasePane* pane;
    bool visible;
    DWORD state;
    bool placeFloating;
    UINT edge;
    CSize size;
    CRect floatRect;
    UINT group;
    DWORD index;
    bool active;
    UINT floatGroup;
    DWORD floatIndex;
    bool sideBySide;
    bool autoHide;
  };
  std::vector<Stored> stored;
  // Runs over a copy of the list, and the results are kept apart from it, because the moves below
  // reorder m_panes.
  for (CBasePane* pane : std::vector<CBasePane*>(m_panes)) {
    const UINT id = pane->m_hWnd ? static_cast<UINT>(pane->GetDlgCtrlID()) : 0;
    if (id == 0 || dynamic_cast<CTabbedPane*>(pane))
      continue;
    StateKey base(appKey, PaneKeyPath(section, L"BasePane-", id), false);
    StateKey detail(appKey, PaneKeyPath(section, L"Pane-", id), false);
    // A pane with nothing stored, perhaps a new one, keeps the place it has.
    if (!base || !detail)
      continue;
    // A missing value falls back to a visible, docked pane; edge 0 then makes DockPane use the
    // pane's own style.
    Stored s{pane,
             base.Read(L"IsVisible", 1) != 0,
             detail.Read(L"DockState", kStoredDocked),
             detail.Read(L"PlaceFloating", 0) != 0,
             detail.Read(L"DockEdge", 0),
             CSize(static_cast<int>(detail.Read(L"DockedWidth", 200)),
                   static_cast<int>(detail.Read(L"DockedHeight", 150))),
             detail.Read(L"FloatRect"),
             detail.Read(L"TabGroup", 0),
             detail.Read(L"TabIndex", 0),
             detail.Read(L"TabActive", 0) != 0,
             detail.Read(L"FloatGroup", 0),
             detail.Read(L"FloatIndex", 0),
             detail.Read(L"FloatSideBySide", 0) != 0,
             detail.Read(L"AutoHide", 0) != 0};
    stored.push_back(s);
  }
  ::RegCloseKey(appKey);

  // Until the end RemovePane posts no layout to the frame.
  m_bLoading = true;
  // Places first: docked, floating, and the first pane of each tab group
  // at its group's place; then the other tabs join their group in order,
  // and the other panes of a floating group join its first one's frame.
  const auto floatMember = [](const Stored& s) {
    // The pane that names the group is no member: it floats first and makes the mini frame the
    // members join.
    return s.state == kStoredFloating && s.floatGroup != 0 &&
           s.floatGroup != static_cast<UINT>(s.pane->GetDlgCtrlID());
  };
  for (const Stored& s : stored) {
    const bool leader = s.state == kStoredTabbed && s.group == static_cast<UINT>(s.pane->GetDlgCtrlID());
    if ((s.state == kStoredTabbed && !leader) || floatMember(s))
      continue;
    s.pane->m_sizeDocked = s.size;
    if (!s.floatRect.IsRectEmpty())
      s.pane->m_rectFloat = s.floatRect;
    // The leader of a floating tab group floats by itself first; AttachToTab then builds the
    // tabbed pane at that place.
    const bool floating = s.state == kStoredFloating || (leader && s.placeFloating);
    if (floating && !s.floatRect.IsRectEmpty())
      FloatPane(s.pane, s.floatRect, s.visible);
    else
      DockPane(s.pane, s.edge);
  }
  std::vector<const Stored*> tabs;
  for (const Stored& s : stored)
    if (s.state == kStoredTabbed)
      tabs.push_back(&s);
  // AddTab appends, so joining by ascending index restores the order: leader 101 at index 0, then
  // 102, then 103.
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const Stored* a, const Stored* b) { return a->index < b->index; });
  for (const Stored* s : tabs) {
    auto* pane = dynamic_cast<CDockablePane*>(s->pane);
    auto* leader = dynamic_cast<CDockablePane*>(FindPaneByID(s->group));
    if (pane && leader && leader != pane)
      AttachToTab(pane, leader, FALSE);
  }
  std::vector<const Stored*> members;
  for (const Stored& s : stored)
    if (floatMember(s))
      members.push_back(&s);
  std::stable_sort(members.begin(), members.end(),
                   [](const Stored* a, const Stored* b) { return a->floatIndex < b->floatIndex; });
  for (const Stored* s : members) {
    CBasePane* leader = FindPaneByID(s->floatGroup);
    CPaneFrameWnd* mini = leader ? leader->m_pMiniFrame : nullptr;
    s->pane->m_sizeDocked = s->size;
    if (!s->floatRect.IsRectEmpty())
      s->pane->m_rectFloat = s->floatRect;
    // Joins behind the last pane of the frame, which together with the sorting restores the stored
    // order.
    const bool joined = mini && FloatWith(s->pane, mini->GetPanes().back(), FALSE, s->sideBySide);
    // Without its group a pane floats alone, or docks without a rectangle.
    if (!joined && !s->floatRect.IsRectEmpty())
      FloatPane(s->pane, s->floatRect, s->visible);
    else if (!joined)
      DockPane(s->pane, s->edge);
  }
  for (const Stored& s : stored) {
    auto* dockable = dynamic_cast<CDockablePane*>(s.pane);
    // Collapsing needs a docked pane, so it waits until the panes have their places. Tabs are not
    // docked and are passed over.
    if (s.autoHide && dockable && dockable->IsDocked())
      dockable->SetAutoHideMode(TRUE, AlignmentOfEdge(dockable->GetDockEdge()));
  }
  for (const Stored& s : stored)
    s.pane->ShowPane(s.visible ? TRUE : FALSE, FALSE, FALSE);
  // Comes after the loop above, because ShowPane brings each tab it shows to the front and would
  // undo the choice.
  for (const Stored* s : tabs) {
    if (s->active && s->pane->m_pTabbedPane) {
      CTabbedPane* tabbed = s->pane->m_pTabbedPane;
      for (int i = 0; i < tabbed->GetTabCount(); ++i)
        if (tabbed->GetTab(i) == s->pane)
          tabbed->SetActiveTab(i);
    }
  }
  m_bLoading = false;
  RecalcLayout();
  // FALSE when nothing was stored for these panes, in which case none of them was moved.
  return stored.empty() ? FALSE : TRUE;
}

// ---------------------------------------------------------------------------
// Frames with docking panes

IMPLEMENT_DYNCREATE(CMDIFrameWndEx, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWndEx, CMDIFrameWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFrameWndEx, CFrameWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CMDIFrameWndEx::CMDIFrameWndEx() { m_dockManager.Create(this); }

BOOL CMDIFrameWndEx::EnableDocking(DWORD dwDockStyle) {
  m_dockManager.EnableDocking(dwDockStyle);
  return TRUE;
}

void CMDIFrameWndEx::DockPane(CBasePane* pBar, UINT nDockBarID, LPCRECT lpRect) {
  m_dockManager.DockPane(pBar, nDockBarID, lpRect);
}

BOOL CMDIFrameWndEx::AddPane(CBasePane* pControlBar, BOOL bTail) {
  return m_dockManager.AddPane(pControlBar, bTail);
}

BOOL CMDIFrameWndEx::OnShowPopupMenu(CMFCPopupMenu*) { return TRUE; }

// The tab strip takes its row from what the panes leave (MdiTabs.cpp).
void CMDIFrameWndEx::LayoutPanes(CRect& rectClient) {
  // Both calls narrow the same rectangle, so the order decides that the tab strip lies inside the
  // panes.
  m_dockManager.LayoutPanes(rectClient);
  LayoutMDITabs(rectClient);
}

LRESULT CMDIFrameWndEx::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  // Reaches floating panes alone; those docked in the frame are not served from here.
  m_dockManager.SendToFloating(WM_IDLEUPDATECMDUI, wParam, lParam);
  return 0;
}

CFrameWndEx::CFrameWndEx() { m_dockManager.Create(this); }

BOOL CFrameWndEx::EnableDocking(DWORD dwDockStyle) {
  m_dockManager.EnableDocking(dwDockStyle);
  return TRUE;
}

void CFrameWndEx::DockPane(CBasePane* pBar, UINT nDockBarID, LPCRECT lpRect) {
  m_dockManager.DockPane(pBar, nDockBarID, lpRect);
}

BOOL CFrameWndEx::AddPane(CBasePane* pControlBar, BOOL bTail) {
  return m_dockManager.AddPane(pControlBar, bTail);
}

void CFrameWndEx::LayoutPanes(CRect& rectClient) { m_dockManager.LayoutPanes(rectClient); }

LRESULT CFrameWndEx::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  m_dockManager.SendToFloating(WM_IDLEUPDATECMDUI, wParam, lParam);
  return 0;
}
