// A ribbon category (one tab) and its panels. CMFCRibbonCategory holds the
// category's picture strips and panels; CMFCRibbonPanel holds its elements
// and lays them out in columns: a large button or separator takes a column
// of its own, the other elements are rows, three to a column. A panel
// without room is collapsed into one button that opens it in a popup.
#pragma once

#include <windows.h>

#include "framework/Collections.h"
#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/ToolBar.h"
#include "framework/ribbon/RibbonElements.h"

class CDC;
class CMFCRibbonBar;
class CMFCRibbonCategory;

class FRAMEWORK_API CMFCRibbonPanel : public CObject {
  DECLARE_DYNCREATE(CMFCRibbonPanel)
public:
  explicit CMFCRibbonPanel(LPCWSTR lpszName = nullptr, HICON hIcon = nullptr);
  ~CMFCRibbonPanel() override;
  CMFCRibbonPanel(const CMFCRibbonPanel&) = delete;
  CMFCRibbonPanel& operator=(const CMFCRibbonPanel&) = delete;

  // The panel takes the element and deletes it with itself.
  virtual void Add(CMFCRibbonBaseElement* pElem);
  void AddSeparator() { Add(new CMFCRibbonSeparator(FALSE)); }
  int GetCount() const { return static_cast<int>(m_arElements.GetSize()); }
  // The element at the index (a group counts as one), null beyond the count.
  CMFCRibbonBaseElement* GetElement(int nIndex) const;
  CMFCRibbonBaseElement* FindByID(UINT uiCmdID) const;
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const;
  // Every element with the ones inside groups, in order.
  void GetElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const;

  LPCWSTR GetName() const { return m_strName; }
  void SetName(LPCWSTR lpszName) { m_strName = lpszName ? lpszName : L""; }
  CMFCRibbonCategory* GetParentCategory() const { return m_pParent; }
  // The panel in the bar (the button it is reduced to when collapsed).
  const CRect& GetRect() const { return m_rect; }
  BOOL IsCollapsed() const { return m_bIsCollapsed; }
  // Whether its elements are shown in the popup of the collapsed panel.
  BOOL IsPopupOpen() const { return m_hWndPopup != nullptr; }
  HWND GetPopupWindow() const { return m_hWndPopup; }
  // Opens the popup of a collapsed panel below its button; FALSE when the
  // panel is not collapsed or the popup cannot be made.
  BOOL ShowPopup();
  void ClosePopup();

  // Layout, in the coordinates of the window that shows the panel: the
  // width the panel needs, its collapsed width, and the placing of its
  // elements in the rectangle (or of nothing when collapsed).
  int GetRegularWidth(CDC* pDC);
  int GetCollapsedWidth(CDC* pDC) const;
  void Reposition(CDC* pDC, const CRect& rect, BOOL bCollapsed);
  void OnDraw(CDC* pDC);
  // The element (or a group's button) at the point, null when none.
  CMFCRibbonBaseElement* HitTest(CPoint point) const;
  // The window the panel's elements are shown in.
  HWND ShownIn() const;

protected:
  friend class CMFCRibbonBar;
  friend class CMFCRibbonCategory;
  friend class CRibbonPanelPopup;
  // The popup that shows the elements goes: their own windows go back.
  void PopupClosing();
  // Places the elements in columns from the top-left corner; the width used.
  int PlaceElements(CDC* pDC, CPoint topLeft, bool place);
  void DrawElements(CDC* pDC);
  void DrawCollapsed(CDC* pDC);
  // The first small picture of the panel's buttons at the point; false when none.
  bool DrawFirstPicture(CDC* pDC, CPoint at) const;
  void PopupClosed();

  CString m_strName;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> m_arElements;
  CMFCRibbonCategory* m_pParent = nullptr;
  CRect m_rect;
  BOOL m_bIsCollapsed = FALSE;
  BOOL m_bIsHighlighted = FALSE;
  HWND m_hWndPopup = nullptr;
  CSize m_sizePopup;
};

class FRAMEWORK_API CMFCRibbonCategory : public CObject {
  DECLARE_DYNCREATE(CMFCRibbonCategory)
public:
  CMFCRibbonCategory() = default;
  // The strips are loaded through the resource chain (0: no pictures);
  // pixels of the transparent colour show the background.
  CMFCRibbonCategory(CMFCRibbonBar* pParentRibbonBar, LPCWSTR lpszName, UINT uiSmallImagesResID,
                     UINT uiLargeImagesResID, CSize sizeSmallImage = CSize(16, 16),
                     CSize sizeLargeImage = CSize(32, 32), COLORREF clrTransparent = RGB(255, 0, 255));
  ~CMFCRibbonCategory() override;
  CMFCRibbonCategory(const CMFCRibbonCategory&) = delete;
  CMFCRibbonCategory& operator=(const CMFCRibbonCategory&) = delete;

  CMFCRibbonPanel* AddPanel(LPCWSTR lpszPanelName, HICON hIcon = nullptr, CRuntimeClass* pRTI = nullptr);
  int GetPanelCount() const { return static_cast<int>(m_arPanels.GetSize()); }
  // The panel at the index, null at or beyond the count.
  CMFCRibbonPanel* GetPanel(int nIndex) const;
  int GetPanelIndex(const CMFCRibbonPanel* pPanel) const;

  LPCWSTR GetName() const { return m_strName; }
  void SetName(LPCWSTR lpszName) { m_strName = lpszName ? lpszName : L""; }
  CMFCRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
  CMFCToolBarImages& GetSmallImages() { return m_SmallImages; }
  CMFCToolBarImages& GetLargeImages() { return m_LargeImages; }
  // The category's tab in the bar.
  const CRect& GetTabRect() const { return m_rectTab; }
  BOOL IsActive() const;

  CMFCRibbonBaseElement* FindByID(UINT uiCmdID) const;
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const;

  // A context category (context id not 0) has its tab, in the context's
  // colour, only while the program shows its context.
  UINT GetContextID() const { return m_uiContextID; }
  LPCWSTR GetContextName() const { return m_strContextName; }
  int GetTabColor() const { return m_nContextColor; }
  BOOL IsVisible() const { return m_bIsVisible; }

  // Lays the panels out in the area, collapsing panels from the last one
  // on while they do not fit; hides every element when bShown is FALSE.
  void Reposition(CDC* pDC, const CRect& rectArea, BOOL bShown);
  void OnDraw(CDC* pDC);
  CMFCRibbonBaseElement* HitTest(CPoint point) const;
  CMFCRibbonPanel* PanelFromPoint(CPoint point) const;

protected:
  friend class CMFCRibbonBar;
  void LoadImages(UINT uiSmallImagesResID, UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage,
                  COLORREF clrTransparent);

  CMFCRibbonBar* m_pParentRibbonBar = nullptr;
  CString m_strName;
  CArray<CMFCRibbonPanel*, CMFCRibbonPanel*> m_arPanels;
  CMFCToolBarImages m_SmallImages;
  CMFCToolBarImages m_LargeImages;
  CRect m_rectTab;
  UINT m_uiContextID = 0;
  CString m_strContextName;
  int m_nContextColor = 0;
  BOOL m_bIsVisible = TRUE;
};
