// CMFCRibbonBar: the ribbon a frame carries at its top, above every other
// bar and pane: a row of category tabs over the active category's panels,
// drawn with GDI in one light grey look. A click posts WM_COMMAND with the
// element's id to the frame; at idle every shown element asks its update
// handler through the frame's routing; hovering shows the element's title
// and description as a tooltip. The application menu is no category here:
// category 0 is the first tab. Key tips are not shown.
#pragma once

#include <windows.h>

#include "framework/CommonControls.h"
#include "framework/DockablePane.h"
#include "framework/ribbon/RibbonCategory.h"
#include "framework/ribbon/RibbonDescription.h"
#include "framework/ribbon/RibbonElements.h"

class CFrameWnd;

// The window id of a frame's ribbon bar.
#define AFX_IDW_RIBBON_BAR 0xE806

class FRAMEWORK_API CMFCRibbonBar : public CPane {
  DECLARE_DYNAMIC(CMFCRibbonBar)
public:
  explicit CMFCRibbonBar(BOOL bReplaceFrameCaption = FALSE);
  ~CMFCRibbonBar() override;

  // A child of a docking frame (CFrameWndEx, CMDIFrameWndEx), whose docking
  // manager places it at the top.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                      UINT nID = AFX_IDW_RIBBON_BAR);
  // The categories, panels and elements of the description, in its order,
  // after the ones the bar has; the first category becomes active.
  BOOL LoadFromDescription(const RibbonBarDesc& description);

  CMFCRibbonCategory* AddCategory(LPCWSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                  CSize sizeSmallImage = CSize(16, 16), CSize sizeLargeImage = CSize(32, 32),
                                  int nInsertAt = -1, CRuntimeClass* pRTI = nullptr,
                                  COLORREF clrTransparent = RGB(255, 0, 255));
  void RemoveAllCategories();
  int GetCategoryCount() const { return static_cast<int>(m_arCategories.GetSize()); }
  // The category at the index, null at or beyond the count.
  CMFCRibbonCategory* GetCategory(int nIndex) const;
  int GetCategoryIndex(const CMFCRibbonCategory* pCategory) const;
  CMFCRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
  BOOL SetActiveCategory(CMFCRibbonCategory* pCategory, BOOL bForceRestore = FALSE);

  // The first element with the id in ribbon order (categories, panels,
  // elements, the buttons of groups), null when none. Every category is
  // shown here, so bVisibleOnly does not narrow the search.
  CMFCRibbonBaseElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeQAT = FALSE) const;
  // Every element with the id, in ribbon order (the array is emptied first).
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arButtons) const;
  // The shown element at a point of the bar, null when none.
  CMFCRibbonBaseElement* HitTest(CPoint point, BOOL bCheckActiveCategory = FALSE,
                                 BOOL bCheckPanelCaption = FALSE) const;

  // Lays the bar out for its width and repaints it.
  virtual void RecalcLayout();
  int GetTabsHeight() const;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void AdjustLayout() override;
  BOOL AllowShowOnList() const override { return FALSE; }

  void EnableToolTips(BOOL bEnable = TRUE, BOOL bEnableDescr = TRUE);
  BOOL IsToolTipEnabled() const { return m_bToolTip; }
  BOOL IsToolTipDescrEnabled() const { return m_bToolTipDescr; }
  // The tooltip shown now: its element (null when none), title and description.
  CMFCRibbonBaseElement* GetToolTipElement() const { return m_pToolTipElement; }
  CString GetToolTipTitle() const { return m_strToolTipTitle; }
  CString GetToolTipDescription() const { return m_strToolTipDescription; }
  // The tooltip window that shows it: one with a title line for elements
  // with a description, one without for those with a title alone.
  CToolTipCtrl& GetToolTipCtrl() { return m_bPlainToolTip ? m_wndToolTipPlain : m_wndToolTip; }

  // Asks the target's update handlers for every shown element (enable,
  // check); with bDisableIfNoHndler an element no handler serves is
  // disabled.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  // Posts the element's command to the frame, unless it is disabled.
  virtual BOOL OnClickElement(CMFCRibbonBaseElement* pElement);
  // The frame that receives the commands and answers the updates.
  CFrameWnd* GetCommandTarget() const;

  // The bar's font and where the elements' pictures come from, for the
  // elements and panels.
  HFONT GetFont() const { return m_hFont; }
  // Called by elements whose size changed: the bar lays itself out again.
  void OnElementSizeChanged() { m_bLayoutDirty = true; }

protected:
  friend class CRibbonPanelPopup;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  void OnCaptureChanged(CWnd* pWnd);
  void OnTimer(UINT_PTR nIDEvent);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  void DrawBar(CDC* pDC);
  void SetHighlighted(CMFCRibbonBaseElement* pElement, CMFCRibbonPanel* pPanel);
  void ShowToolTip();
  void HideToolTip();
  void CreateToolTip(CToolTipCtrl& tip);
  CMFCRibbonPanel* CollapsedPanelFromPoint(CPoint point) const;
  void CloseOpenPopups();

  CArray<CMFCRibbonCategory*, CMFCRibbonCategory*> m_arCategories;
  CMFCRibbonCategory* m_pActiveCategory = nullptr;
  CMFCRibbonBaseElement* m_pHighlighted = nullptr;
  CMFCRibbonBaseElement* m_pPressed = nullptr;
  CMFCRibbonPanel* m_pHighlightedPanel = nullptr;
  HFONT m_hFont = nullptr;
  bool m_bLayoutDirty = false;
  bool m_bTrackingLeave = false;
  BOOL m_bToolTip = TRUE;
  BOOL m_bToolTipDescr = TRUE;
  CToolTipCtrl m_wndToolTip;
  CToolTipCtrl m_wndToolTipPlain;
  bool m_bPlainToolTip = false;
  CMFCRibbonBaseElement* m_pToolTipElement = nullptr;
  CMFCRibbonBaseElement* m_pToolTipCandidate = nullptr;
  CString m_strToolTipTitle;
  CString m_strToolTipDescription;

  DECLARE_MESSAGE_MAP()
};
