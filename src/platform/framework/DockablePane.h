// Panes of a frame: CBasePane and CPane are the bars a frame arranges at its
// edges (toolbars derive from them), CDockablePane a captioned pane that is
// docked at an edge, tabbed together with others, floated in a mini frame
// (CPaneFrameWnd; several CBRS_FLOAT_MULTI panes share a
// CMultiPaneFrameWnd) or collapsed to a tab on the auto-hide strip of its
// edge (CMFCAutoHideBar). The frame's CDockingManager lays them out and keeps
// their state in the registry ("<base>\BasePane-<id>", "<base>\Pane-<id>"
// below the application's key, the base being "Workspace" by default).
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Frame.h"
#include "framework/Mdi.h"
#include "framework/MdiTabs.h"
#include "framework/Wnd.h"

// Bar styles, kept in the pane's own style (GetPaneStyle), not the window's.
#define CBRS_FLOATING 0x0001L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// What a docking pane allows (its control-bar style).
#define AFX_CBRS_FLOAT 0x0001
#define AFX_CBRS_AUTOHIDE 0x0002
#define AFX_CBRS_RESIZE 0x0004
#define AFX_CBRS_CLOSE 0x0008
#define AFX_CBRS_AUTO_ROLLUP 0x0010
#define AFX_CBRS_REGULAR_TABS 0x0020
#define AFX_CBRS_OUTLOOK_TABS 0x0040
#define AFX_DEFAULT_DOCKING_PANE_STYLE (AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE)

// How a pane came to be docked or floated (kept for the callers' shape).
enum AFX_DOCK_METHOD { DM_UNKNOWN, DM_MOUSE, DM_DBL_CLICK, DM_SHOW, DM_RECT, DM_STANDARD };

// How the user docks panes by dragging. Accepted and kept: our panes dock by
// the program's calls, a double click and the caption's pin, never by dragging.
enum AFX_DOCK_TYPE { DT_UNDEFINED = 0, DT_IMMEDIATE = 1, DT_STANDARD = 2, DT_SMART = 0x80 };
enum AFX_SMARTDOCK_THEME { AFX_SDT_DEFAULT = 0, AFX_SDT_VS2005 = 1, AFX_SDT_VS2008 = 2 };

// The window ids of the auto-hide strips at the frame's edges (the block
// 0xF180-0xF18F belongs to the docking).
#define AFX_IDW_AUTOHIDE_LEFT 0xF180
#define AFX_IDW_AUTOHIDE_RIGHT 0xF181
#define AFX_IDW_AUTOHIDE_TOP 0xF182
#define AFX_IDW_AUTOHIDE_BOTTOM 0xF183

class CDockingManager;
class CMFCAutoHideBar;
class CPaneFrameWnd;
class CTabbedPane;

class FRAMEWORK_API CBasePane : public CWnd {
  DECLARE_DYNAMIC(CBasePane)
public:
  CBasePane() = default;
  ~CBasePane() override;

  enum class DockState { None, Docked, Floating, Tabbed };

  DWORD GetPaneStyle() const { return m_dwStyle; }
  void SetPaneStyle(DWORD dwNewStyle) { m_dwStyle = dwNewStyle; }
  DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
  // The edges the pane may dock at (CBRS_ALIGN_ bits).
  DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
  void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment & CBRS_ALIGN_ANY; }

  BOOL IsDocked() const { return m_state == DockState::Docked; }
  BOOL IsFloating() const { return m_state == DockState::Floating; }
  BOOL IsTabbed() const { return m_state == DockState::Tabbed; }
  DockState GetDockState() const { return m_state; }
  // The dock bar id of the edge (AFX_IDW_DOCKBAR_...), 0 when not docked.
  UINT GetDockEdge() const { return m_nDockEdge; }
  // Shown: the pane and, when it floats, its mini frame.
  virtual BOOL IsVisible() const;
  virtual void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate);

  // The width (left, right) or height (top, bottom) the pane takes when docked.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  CSize GetDockedSize() const { return m_sizeDocked; }
  void SetDockedSize(CSize size) { m_sizeDocked = size; }

  CPaneFrameWnd* GetParentMiniFrame() const { return m_pMiniFrame; }
  CTabbedPane* GetParentTabbedPane() const { return m_pTabbedPane; }
  CFrameWnd* GetDockSiteFrameWnd() const { return m_pDockSite; }
  CDockingManager* GetDockingManager() const;

  // Whether the pane appears in lists of the frame's panes.
  virtual BOOL AllowShowOnList() const { return TRUE; }
  virtual BOOL IsResizable() const { return FALSE; }
  virtual BOOL CanFloat() const { return FALSE; }
  // Places the pane's own children after a size change.
  virtual void AdjustLayout() {}

protected:
  friend class CDockingManager;
  friend class CTabbedPane;
  friend class CPaneFrameWnd;
  friend class CMultiPaneFrameWnd;

  // Splits the style into window bits and bar bits, and registers the pane
  // with the docking manager of its frame once the window exists.
  BOOL CreatePane(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle);
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);

  DWORD m_dwStyle = 0;
  DWORD m_dwControlBarStyle = 0;
  DWORD m_dwEnabledAlignment = CBRS_ALIGN_ANY;
  DockState m_state = DockState::None;
  UINT m_nDockEdge = 0;
  UINT m_nLastDockEdge = 0;  // where a floating pane docks again
  CSize m_sizeDocked{200, 150};
  CRect m_rectFloat;  // last rectangle of the mini frame, screen coordinates
  CFrameWnd* m_pDockSite = nullptr;
  CPaneFrameWnd* m_pMiniFrame = nullptr;
  CTabbedPane* m_pTabbedPane = nullptr;

  DECLARE_MESSAGE_MAP()
};

class FRAMEWORK_API CPane : public CBasePane {
  DECLARE_DYNAMIC(CPane)
public:
  CPane() = default;

  // Floats the pane in a mini frame whose window rectangle (screen
  // coordinates) is rectFloat; an empty rectangle keeps the last one.
  virtual BOOL FloatPane(CRect rectFloat, AFX_DOCK_METHOD dockMethod = DM_UNKNOWN, bool bShow = true);
  // Docks the pane at the edge of its frame (AFX_IDW_DOCKBAR_..., 0: the
  // first edge its style and alignment allow).
  virtual BOOL DockToFrameWindow(DWORD dwAlignment);
};

class FRAMEWORK_API CDockablePane : public CPane {
  DECLARE_DYNCREATE(CDockablePane)
public:
  CDockablePane() = default;

  // dwStyle carries window styles and bar styles (CBRS_ALIGN_BOTTOM and so
  // on); the pane docks at that edge of the parent frame at first.
  virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                      UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = AFX_CBRS_REGULAR_TABS,
                      DWORD dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE,
                      CCreateContext* pContext = nullptr);

  // Puts this pane and pTabControlBarAttachTo into one tabbed pane at the
  // place of the latter; the tabbed pane is returned (and in *ppTabbedControlBar).
  CDockablePane* AttachToTabWnd(CDockablePane* pTabControlBarAttachTo, AFX_DOCK_METHOD dockMethod,
                                BOOL bSetActive = TRUE, CDockablePane** ppTabbedControlBar = nullptr);

  // Floats this pane together with pTargetWindow in the target's mini frame
  // when both have CBRS_FLOAT_MULTI and the target floats (above or left of
  // it for CBRS_ALIGN_TOP/LEFT, else below or right of it); docks it at
  // the target's edge when the target is docked.
  BOOL DockToWindow(CDockablePane* pTargetWindow, DWORD dwAlignment, LPCRECT lpRect = nullptr);

  BOOL IsResizable() const override { return (m_dwControlBarStyle & AFX_CBRS_RESIZE) != 0; }
  BOOL CanFloat() const override { return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0; }

  // Auto-hide: the pin of a docked pane's caption collapses it to a tab on
  // the strip at its edge (the frame's client takes its room); a click on
  // the tab docks it back. Offered where the frame enabled auto-hide for
  // the edge (EnableAutoHidePanes) and the pane's style has
  // AFX_CBRS_AUTOHIDE; tabbed groups keep no pin.
  virtual BOOL CanAutoHide() const;
  // bMode TRUE collapses the docked pane (dwAlignment is ignored: the
  // pane's edge decides), FALSE docks it back. The strip holding it, or null.
  CMFCAutoHideBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment = 0,
                                   CMFCAutoHideBar* pCurrAutoHideBar = nullptr, BOOL bUseTimer = TRUE);
  CMFCAutoHideBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
  BOOL IsAutoHideMode() const { return m_pAutoHideBar != nullptr; }
  // A collapsed pane is out of sight until its tab docks it back; it never
  // slides out over the client.
  BOOL IsHiding() const { return IsAutoHideMode(); }
  BOOL IsSliding() const { return FALSE; }
  // Collapsed, "visible" means its tab is on the strip.
  BOOL IsVisible() const override;
  void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
  // The layout may change unless the pane slides out of a hidden edge.
  virtual BOOL CanAdjustLayout() const { return !IsSliding() || !IsHiding(); }
  BOOL HasGripper() const { return m_bHasGripper; }
  int GetCaptionHeight() const;

protected:
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
  void DrawNonClient(HDC dc);  // in window coordinates
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnCaptureChanged(CWnd* pWnd);

  // Caption and the sizing strip on the side that faces the frame's client.
  // Floating, a pane shows its caption when it shares its mini frame.
  bool ShowsCaption() const;
  CRect CaptionRect() const;     // window coordinates
  CRect CloseButtonRect() const;  // window coordinates
  CRect PinButtonRect() const;    // window coordinates, empty without auto-hide
  UINT SizingEdge() const;       // HTTOP, HTLEFT ... or HTNOWHERE
  CRect SizingRect() const;      // window coordinates

  friend class CMFCAutoHideBar;
  friend class CDockingManager;
  BOOL m_bHasGripper = FALSE;
  CMFCAutoHideBar* m_pAutoHideBar = nullptr;
  bool m_bSizing = false;
  CPoint m_ptSizeStart;
  CSize m_sizeAtStart;

  DECLARE_MESSAGE_MAP()
};

// Several docking panes sharing one place, one shown at a time, chosen by
// tabs at the bottom.
class FRAMEWORK_API CTabbedPane : public CDockablePane {
  DECLARE_DYNAMIC(CTabbedPane)
public:
  CTabbedPane() = default;

  BOOL AddTab(CDockablePane* pPane, BOOL bSetActive = TRUE);
  // Gives the pane back to the frame (its parent again).
  BOOL RemoveTab(CDockablePane* pPane);
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  CDockablePane* GetTab(int index) const;
  CDockablePane* GetActiveTab() const;
  BOOL SetActiveTab(int index);
  void AdjustLayout() override;
  void RenameTab(int index, LPCWSTR lpszText);

protected:
  friend class CDockingManager;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
  LRESULT OnDissolve(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;  // made by the docking manager, on the heap

  HWND m_hWndTab = nullptr;
  std::vector<CDockablePane*> m_tabs;

  DECLARE_MESSAGE_MAP()
};

// The small floating frame of a pane; closing it hides the pane.
class FRAMEWORK_API CPaneFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CPaneFrameWnd)
public:
  CPaneFrameWnd() = default;

  // Takes the pane into a new small frame owned by pOwner. Mini frames
  // live on the heap: on failure the object is gone.
  BOOL Create(CBasePane* pPane, const CRect& rect, CWnd* pOwner);
  // The first pane (the only one but in a CMultiPaneFrameWnd).
  CBasePane* GetPane() const { return m_panes.empty() ? nullptr : m_panes.front(); }
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  const std::vector<CBasePane*>& GetPanes() const { return m_panes; }
  // Gives the pane (null: the first) back to its frame; the frame stays.
  CBasePane* ReleasePane(CBasePane* pPane = nullptr);
  // Shares the client between the shown panes.
  virtual void AdjustLayout();

protected:
  friend class CDockingManager;
  void OnSize(UINT nType, int cx, int cy);
  void OnClose();
  LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
  void OnMove(int x, int y);
  void PostNcDestroy() override;
  void KeepFloatRect();

  std::vector<CBasePane*> m_panes;
  bool m_bSideBySide = false;  // panes left to right, else top to bottom

  DECLARE_MESSAGE_MAP()
};

// A mini frame that holds several CBRS_FLOAT_MULTI panes: one close hides
// them all, a double click on its caption docks them all back.
class FRAMEWORK_API CMultiPaneFrameWnd : public CPaneFrameWnd {
  DECLARE_DYNAMIC(CMultiPaneFrameWnd)
public:
  CMultiPaneFrameWnd() = default;

  // Takes a pane in at the position (-1: after the others); the first
  // join decides whether panes lie side by side. FALSE for a pane without
  // CBRS_FLOAT_MULTI.
  BOOL AddPane(CBasePane* pPane, int iInsertAt = -1, BOOL bSideBySide = FALSE);
  BOOL IsSideBySide() const { return m_bSideBySide; }
};

// The panes of one frame: their order, where they are docked, and their
// stored layout.
class FRAMEWORK_API CDockingManager {
public:
  CDockingManager() = default;
  ~CDockingManager();
  CDockingManager(const CDockingManager&) = delete;
  CDockingManager& operator=(const CDockingManager&) = delete;

  void Create(CFrameWnd* pFrame) { m_pFrame = pFrame; }
  CFrameWnd* GetDockSiteFrameWnd() const { return m_pFrame; }
  void EnableDocking(DWORD dwDockStyle) { m_dwEnabledAlignment = dwDockStyle & CBRS_ALIGN_ANY; }
  DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
  // The edges (CBRS_ALIGN_ bits) whose panes show the auto-hide pin.
  BOOL EnableAutoHidePanes(DWORD dwStyle);
  DWORD GetEnabledAutoHideAlignment() const { return m_dwAutoHideAlignment; }
  // The strip of an edge (AFX_IDW_DOCKBAR_...), made when bCreate asks.
  CMFCAutoHideBar* GetAutoHideBar(UINT nDockEdge, BOOL bCreate = FALSE);

  // Kept for every frame of the process; nothing depends on it (see
  // AFX_DOCK_TYPE).
  static void SetDockingMode(AFX_DOCK_TYPE dockMode, AFX_SMARTDOCK_THEME theme = AFX_SDT_DEFAULT);
  static AFX_DOCK_TYPE GetDockingMode();
  // The CBRS_ALIGN_ bit of an edge (AFX_IDW_DOCKBAR_...), 0 for none.
  static DWORD AlignmentOfEdge(UINT nDockEdge);

  // Registers a pane (CBasePane::OnCreate does it for panes of the frame).
  BOOL AddPane(CBasePane* pPane, BOOL bTail = TRUE);
  void RemovePane(CBasePane* pPane);
  const std::vector<CBasePane*>& GetPanes() const { return m_panes; }
  CBasePane* FindPaneByID(UINT nID) const;

  // nDockBarID 0 docks at the first edge the pane's style allows.
  BOOL DockPane(CBasePane* pPane, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL FloatPane(CBasePane* pPane, CRect rect, bool bShow = true);
  CTabbedPane* AttachToTab(CDockablePane* pPane, CDockablePane* pTarget, BOOL bSetActive);
  // The pane joins the mini frame pTarget floats in (see DockToWindow).
  BOOL FloatWith(CBasePane* pPane, CBasePane* pTarget, BOOL bBefore, BOOL bSideBySide);

  // Takes the room of the docked, visible panes from the rectangle (in
  // their order) and places them.
  void LayoutPanes(CRect& rectClient);
  void RecalcLayout();

  // The registry: every pane with an id keeps "<base>\BasePane-<id>" and
  // "<base>\Pane-<id>" below the application's key. FALSE when there is no
  // registry key or, for LoadState, no pane had a stored state.
  BOOL SaveState(LPCWSTR lpszSection = nullptr);
  BOOL LoadState(LPCWSTR lpszSection = nullptr);

  // The floating frames, for the idle update.
  void SendToFloating(UINT message, WPARAM wParam, LPARAM lParam);

private:
  friend class CTabbedPane;
  friend class CPaneFrameWnd;
  friend class CMFCAutoHideBar;
  void Undock(CBasePane* pPane);
  void DissolveTabbedPane(CTabbedPane* pTabbed);
  static UINT EdgeFromStyle(DWORD dwAlignment);

  CFrameWnd* m_pFrame = nullptr;
  DWORD m_dwEnabledAlignment = CBRS_ALIGN_ANY;
  DWORD m_dwAutoHideAlignment = 0;
  CMFCAutoHideBar* m_autoHideBars[4] = {};  // left, right, top, bottom
  std::vector<CBasePane*> m_panes;
  bool m_bLoading = false;
};

// The registry base of the stored state: the application's registry base
// ("Workspace" unless the program set another).
FRAMEWORK_API CString AfxGetWorkspaceSection();

class FRAMEWORK_API CMDIFrameWndEx : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWndEx)
public:
  CMDIFrameWndEx();
  ~CMDIFrameWndEx() override;

  BOOL EnableDocking(DWORD dwDockStyle);
  BOOL EnableAutoHidePanes(DWORD dwDockStyle) { return m_dockManager.EnableAutoHidePanes(dwDockStyle); }
  void DockPane(CBasePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL AddPane(CBasePane* pControlBar, BOOL bTail = TRUE);
  CDockingManager* GetDockingManager() { return &m_dockManager; }
  // A popup menu of the framework is about to open; FALSE keeps it closed.
  virtual BOOL OnShowPopupMenu(class CMFCPopupMenu* pMenuPopup);

  // MDI tabs (MdiTabs.h): on, a strip of one tab per child above the MDI
  // client, the children filling the client under it; off, no strip and
  // the children as the MDI client places them.
  BOOL EnableMDITabbedGroups(BOOL bEnable, const CMDITabInfo& params);
  BOOL AreMDITabs() const { return m_pMDITabs != nullptr; }
  CMFCTabCtrl* GetMDITabs() const { return m_pMDITabs; }
  // The settings last given, kept as they were.
  const CMDITabInfo& GetMDITabParams() const { return m_mdiTabParams; }
  // The children in the order of their tabs (with tabs) or of their making.
  std::vector<CMDIChildWnd*> GetMDIChildren() const;

  // The window list: command uiMenuId opens a dialog of the children's
  // titles with Activate, Close and OK (and Help when asked). The text is
  // what a menu or ribbon shows for the command.
  BOOL EnableWindowsDialog(UINT uiMenuId, LPCWSTR lpszMenuText, BOOL bShowAllways = FALSE,
                           BOOL bShowHelpButton = FALSE);
  BOOL EnableWindowsDialog(UINT uiMenuId, UINT uiMenuTextResId, BOOL bShowAllways = FALSE,
                           BOOL bShowHelpButton = FALSE);
  void ShowWindowsDialog();
  UINT GetWindowsDialogCommand() const { return m_uiWindowsDlgMenuId; }
  const CString& GetWindowsDialogText() const { return m_strWindowsDlgMenuText; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnMDIChildChanged(CMDIChildWnd* pChild) override;

protected:
  void LayoutPanes(CRect& rectClient) override;
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  // The strip's row at the top of what the panes leave.
  void LayoutMDITabs(CRect& rectClient);
  // Children fill the client (with tabs) or get their frames back.
  void FitMDIChildren();
  void RestoreMDIChildren();
  CDockingManager m_dockManager;
  CMFCTabCtrl* m_pMDITabs = nullptr;
  CMDITabInfo m_mdiTabParams;
  bool m_bFrameGoing = false;
  std::vector<HWND> m_fittedChildren;
  UINT m_uiWindowsDlgMenuId = 0;
  CString m_strWindowsDlgMenuText;
  BOOL m_bShowWindowsDlgAlways = FALSE;
  BOOL m_bShowWindowsDlgHelpButton = FALSE;
  DECLARE_MESSAGE_MAP()
};

class FRAMEWORK_API CFrameWndEx : public CFrameWnd {
  DECLARE_DYNCREATE(CFrameWndEx)
public:
  CFrameWndEx();

  BOOL EnableDocking(DWORD dwDockStyle);
  BOOL EnableAutoHidePanes(DWORD dwDockStyle) { return m_dockManager.EnableAutoHidePanes(dwDockStyle); }
  void DockPane(CBasePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL AddPane(CBasePane* pControlBar, BOOL bTail = TRUE);
  CDockingManager* GetDockingManager() { return &m_dockManager; }

protected:
  void LayoutPanes(CRect& rectClient) override;
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  CDockingManager m_dockManager;
  DECLARE_MESSAGE_MAP()
};

// The strip at a frame's edge that holds the tabs of its collapsed panes
// (CDockablePane::SetAutoHideMode): a click on a tab docks its pane back.
// The docking manager makes one per edge and shows it while it has tabs.
class FRAMEWORK_API CMFCAutoHideBar : public CPane {
  DECLARE_DYNAMIC(CMFCAutoHideBar)
public:
  CMFCAutoHideBar() = default;

  BOOL Create(CFrameWnd* pFrame, UINT nDockEdge);
  // The pane's tab: added, removed, shown or hidden (ShowPane of the pane).
  void AddPaneButton(CDockablePane* pPane);
  void RemovePaneButton(CDockablePane* pPane);
  void ShowPaneButton(CDockablePane* pPane, BOOL bShow);
  BOOL IsPaneButtonVisible(const CDockablePane* pPane) const;
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  CDockablePane* GetButtonPane(int index) const;
  // The tab of the pane in the strip's client coordinates (empty when hidden).
  CRect GetButtonRect(const CDockablePane* pPane) const;
  // The pane whose tab is at the point (client coordinates), or null.
  CDockablePane* HitTest(CPoint point) const;
  UINT GetEdge() const { return m_nDockEdge; }
  BOOL IsVertical() const { return m_nDockEdge == AFX_IDW_DOCKBAR_LEFT || m_nDockEdge == AFX_IDW_DOCKBAR_RIGHT; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  BOOL AllowShowOnList() const override { return FALSE; }
  static int GetThickness();

protected:
  void OnPaint();
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void Draw(HDC dc);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnDestroy();
  void PostNcDestroy() override;  // made by the docking manager, on the heap
  void Relayout();

  struct Button {
    CDockablePane* pane;
    bool shown;
    CRect rect;
  };
  std::vector<Button> m_buttons;

  DECLARE_MESSAGE_MAP()
};

// The docking manager of the frame that holds the window (the frame itself
// or the nearest frame above), or null.
FRAMEWORK_API CDockingManager* AfxGetDockingManager(CWnd* pWnd);
