// CMFCRibbonBar: the ribbon a frame carries at its top, above every other
// bar and pane: a row of category tabs over the active category's panels,
// drawn with GDI in one light grey look. A click posts WM_COMMAND with the
// element's id to the frame; at idle every shown element asks its update
// handler through the frame's routing; hovering shows the element's title
// and description as a tooltip. Left of the tabs stands the application
// button with its menu, right of them one more button; a row above the
// tabs holds the quick-access toolbar and the captions of context
// categories. The application menu is no category here: category 0 is the
// first tab. Key tips are not shown.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "framework/CommonControls.h"
#include "framework/DockablePane.h"
#include "framework/ribbon/RibbonApplication.h"
#include "framework/ribbon/RibbonCategory.h"
#include "framework/ribbon/RibbonControls.h"
#include "framework/ribbon/RibbonDescription.h"
#include "framework/ribbon/RibbonElements.h"

class CFrameWnd;

// The window id of a frame's ribbon bar.
#define AFX_IDW_RIBBON_BAR 0xE806

// The colours of context categories.
enum AFX_RibbonCategoryColor {
  AFX_CategoryColor_None,
  AFX_CategoryColor_Red,
  AFX_CategoryColor_Orange,
  AFX_CategoryColor_Yellow,
  AFX_CategoryColor_Green,
  AFX_CategoryColor_Blue,
  AFX_CategoryColor_Indigo,
  AFX_CategoryColor_Violet,
};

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

  // The first element with the id in ribbon order (the application menu,
  // then the categories with their panels, elements, the buttons of groups
  // and the items of menu buttons, hidden context categories included, then
  // the button beside the tabs and the quick-access toolbar), null when
  // none. Every category counts here, so bVisibleOnly does not narrow the
  // search.
  CMFCRibbonBaseElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeQAT = FALSE) const;
  // Every element with the id, in that order (the array is emptied first).
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arButtons) const;

  // The application button (the bar does not own one set here) and the
  // category that holds the menu's pictures and its one panel.
  void SetApplicationButton(CMFCRibbonApplicationButton* pButton, CSize sizeButton);
  CMFCRibbonApplicationButton* GetApplicationButton() const { return m_pMainButton; }
  CMFCRibbonMainPanel* AddMainCategory(LPCWSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                       CSize sizeSmallImage = CSize(16, 16), CSize sizeLargeImage = CSize(32, 32),
                                       COLORREF clrTransparent = RGB(255, 0, 255));
  CMFCRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
  CMFCRibbonMainPanel* GetMainPanel() const;
  // The menus are popup menus of the system; the chosen entry's command is
  // posted to the frame. FALSE when there is nothing to open.
  BOOL ShowApplicationMenu();
  BOOL ShowElementMenu(CMFCRibbonButton* pButton);

  // The buttons of the quick-access toolbar, each with the picture and text
  // of the element of its id elsewhere in the ribbon.
  void SetQuickAccessCommands(std::span<const UINT> commands);
  int GetQuickAccessCount() const { return static_cast<int>(m_arQuickAccess.size()); }
  CMFCRibbonBaseElement* GetQuickAccessButton(int nIndex) const;
  // The element at the right end of the tabs; the bar owns it.
  void AddToTabs(CMFCRibbonBaseElement* pElement);
  CMFCRibbonBaseElement* GetTabsElement() const { return m_pTabsElement; }

  // A category whose tab appears only while its context is shown.
  CMFCRibbonCategory* AddContextCategory(LPCWSTR lpszName, LPCWSTR lpszContextName, UINT uiContextID,
                                         AFX_RibbonCategoryColor clrContext, UINT uiSmallImagesResID,
                                         UINT uiLargeImagesResID, CSize sizeSmallImage = CSize(16, 16),
                                         CSize sizeLargeImage = CSize(32, 32),
                                         COLORREF clrTransparent = RGB(255, 0, 255));
  // Shows or hides the context's tabs; hiding the active one makes the
  // first normal category active. The caller lays the bar out again.
  BOOL ShowContextCategories(UINT uiContextID, BOOL bShow = TRUE);
  BOOL HideAllContextCategories();
  // Makes the context's first category active; FALSE while it is hidden.
  BOOL ActivateContextCategory(UINT uiContextID);
  // The caption over the context's shown tabs; empty while it is hidden.
  CRect GetContextCaptionRect(UINT uiContextID) const;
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
  // The row above the tabs (quick-access toolbar, context captions), 0
  // when the bar has neither.
  int GetTopRowHeight() const;

protected:
  friend class CRibbonPanelPopup;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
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
  // The elements outside the categories that the bar shows and updates.
  void GetBarElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const;
  // Runs the update handler of the element against the frame.
  void UpdateElement(CMFCRibbonBaseElement* pElement, CFrameWnd* pTarget, BOOL bDisableIfNoHndler,
                     UINT nIndex = 0, UINT nIndexMax = 0);
  bool AppendMenuEntry(HMENU hMenu, CMFCRibbonBaseElement* pElement, CFrameWnd* pTarget);
  // Tracks the menu below the rectangle of the window and posts the chosen
  // command to the frame; the command, 0 for none.
  UINT TrackMenu(HMENU hMenu, HWND hWndShown, const CRect& rectBelow);
  void DrawTopRow(HDC dc, const CRect& client);
  // The first visible category that is not a context's.
  CMFCRibbonCategory* FirstNormalCategory() const;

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

  CMFCRibbonApplicationButton* m_pMainButton = nullptr;
  bool m_bOwnsMainButton = false;
  CMFCRibbonCategory* m_pMainCategory = nullptr;
  std::vector<CMFCRibbonButton*> m_arQuickAccess;  // owned
  CMFCRibbonBaseElement* m_pTabsElement = nullptr;  // owned
  // Menu pictures made for the open menu (deleted when it closes) and the
  // title of its list of recent documents.
  std::vector<HBITMAP> m_menuBitmaps;
  CString m_strMenuTitle;
  int m_nMenuTitleWidth = 0;

  DECLARE_MESSAGE_MAP()
};
