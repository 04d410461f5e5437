// The tabs of an MDI frame's children: CMDITabInfo holds the settings a
// program passes to CMDIFrameWndEx::EnableMDITabbedGroups, CMFCTabCtrl is
// the strip above the MDI client that shows one tab per child in the order
// they were made (the active one with a close button), a document-list
// button at its right end, and lets tabs be dragged to other places. The
// look is the framework's own; the styles are kept, not drawn.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/Wnd.h"

class CMDIChildWnd;
class CMDIFrameWnd;

// The window id of the strip among the frame's children.
#define AFX_IDW_MDI_TABS 0xE8F0

class FRAMEWORK_API CMFCTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCTabCtrl)
public:
  enum Style { STYLE_3D, STYLE_FLAT, STYLE_FLAT_SHARED_HORZ_SCROLL, STYLE_3D_SCROLLED,
               STYLE_3D_ONENOTE, STYLE_3D_VS2005, STYLE_3D_ROUNDED, STYLE_3D_ROUNDED_SCROLL };
  enum Location { LOCATION_BOTTOM, LOCATION_TOP };

  CMFCTabCtrl() = default;

  // The strip of the frame (a child window of it, hidden until laid out).
  BOOL Create(CMDIFrameWnd* pFrame);
  // Takes children made since the last call (at the end, in the order the
  // MDI client numbered them) and drops those that are gone or going.
  void SyncChildren();

  int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
  CMDIChildWnd* GetTabWnd(int nTab) const;
  // The child's tab, -1 when it has none.
  int GetTabIndex(const CMDIChildWnd* pChild) const;
  // The active child's tab, -1 when there is none.
  int GetActiveTab() const;
  CString GetTabLabel(int nTab) const;
  // Client coordinates of the strip; empty when there is no such tab.
  BOOL GetTabRect(int nTab, CRect& rect) const;
  CRect GetCloseButtonRect() const;  // on the active tab; empty without one
  CRect GetListButtonRect() const;
  // -1 outside every tab.
  int TabFromPoint(CPoint point) const;

  // What the strip's buttons do: the active tab's close button sends
  // WM_CLOSE to that child; the list offers every child's title and
  // activates the one chosen.
  void CloseActiveTab();
  void ShowDocumentList();

  static int StripHeight();

  BOOL m_bActiveTabCloseButton = TRUE;
  BOOL m_bDocumentMenu = TRUE;
  BOOL m_bEnableTabSwap = TRUE;

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnCaptureChanged(CWnd* pWnd);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override {}

  void Draw(HDC dc);
  // The tabs' rectangles from their labels, left to right.
  std::vector<CRect> TabRects() const;
  void Activate(int nTab);

  CMDIFrameWnd* m_pFrame = nullptr;
  std::vector<HWND> m_tabs;
  int m_nDragTab = -1;

  DECLARE_MESSAGE_MAP()
};

// The settings of the MDI tabs.
class FRAMEWORK_API CMDITabInfo {
public:
  CMDITabInfo() = default;

  CMFCTabCtrl::Location m_tabLocation = CMFCTabCtrl::LOCATION_TOP;
  CMFCTabCtrl::Style m_style = CMFCTabCtrl::STYLE_3D_SCROLLED;
  BOOL m_bTabCloseButton = TRUE;
  BOOL m_bTabIcons = FALSE;
  BOOL m_bTabCustomTooltips = FALSE;
  BOOL m_bAutoColor = FALSE;
  BOOL m_bDocumentMenu = FALSE;
  BOOL m_bEnableTabSwap = TRUE;
  BOOL m_bFlatFrame = TRUE;
  BOOL m_bActiveTabCloseButton = FALSE;
  int m_nTabBorderSize = 1;
};
