// The elements of a ribbon panel: CMFCRibbonBaseElement is what every one
// has (command id, text, place, state), CMFCRibbonButton a small or large
// button, CMFCRibbonCheckBox a check box, CMFCRibbonLabel a text,
// CMFCRibbonSeparator a line between columns (or between the entries of a
// menu) and CMFCRibbonButtonsGroup a row of buttons side by side. The bar
// owns them through their panels.
#pragma once

#include <windows.h>

#include "framework/Collections.h"
#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CDC;
class CMFCRibbonBar;
class CMFCRibbonCategory;
class CMFCRibbonPanel;
class CMFCRibbonButtonsGroup;
class CMFCToolBarImages;

class FRAMEWORK_API CMFCRibbonBaseElement : public CObject {
  DECLARE_DYNAMIC(CMFCRibbonBaseElement)
public:
  CMFCRibbonBaseElement() = default;
  ~CMFCRibbonBaseElement() override = default;
  CMFCRibbonBaseElement(const CMFCRibbonBaseElement&) = delete;
  CMFCRibbonBaseElement& operator=(const CMFCRibbonBaseElement&) = delete;

  UINT GetID() const { return m_nID; }
  void SetID(UINT nID) { m_nID = nID; }
  LPCWSTR GetText() const { return m_strText; }
  virtual void SetText(LPCWSTR lpszText);
  // The key tip is kept for the description's shape; it is not shown.
  LPCWSTR GetKeys() const { return m_strKeys; }
  void SetKeys(LPCWSTR lpszKeys) { m_strKeys = lpszKeys ? lpszKeys : L""; }
  // At least this wide (0: as the content needs).
  void SetWidth(int nWidth) { m_nWidth = nWidth; }
  int GetWidth() const { return m_nWidth; }

  // The tooltip: the string of the id split at its first line break, the
  // title after it, the description before it.
  virtual CString GetToolTipText() const;
  virtual CString GetDescription() const;

  // Where the element is drawn, in the coordinates of the window that
  // shows it (the bar, or the popup of a collapsed panel); empty while it
  // is not shown.
  const CRect& GetRect() const { return m_rect; }
  virtual void SetRect(const CRect& rect) { m_rect = rect; }
  BOOL IsVisible() const { return !m_rect.IsRectEmpty(); }

  BOOL IsDisabled() const { return m_bIsDisabled; }
  BOOL IsChecked() const { return m_bIsChecked; }
  BOOL IsHighlighted() const { return m_bIsHighlighted; }
  BOOL IsPressed() const { return m_bIsPressed; }

  // A column of its own (large buttons, separators) or a row of a column.
  virtual BOOL IsLarge() const { return FALSE; }
  // Whether the element sends a command and takes part in updates.
  virtual BOOL HasCommand() const { return m_nID != 0 && m_nID != static_cast<UINT>(-1); }
  // The size the element needs in its panel; the device context has the
  // bar's font selected.
  virtual CSize GetRegularSize(CDC* pDC);
  virtual void OnDraw(CDC* pDC);
  // Repaints the element where it is shown (and lays the bar out again
  // when its size changed).
  virtual void Redraw();

  // This element or the one inside it at the point (a group's button).
  virtual CMFCRibbonBaseElement* HitTest(CPoint point);
  // This element or one inside it with the id.
  virtual CMFCRibbonBaseElement* FindByID(UINT uiCmdID);
  virtual void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements);
  // The elements inside this one (a group's buttons), appended in order.
  virtual void GetSubElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>&) {}
  // The window that shows the element (a collapsed panel's popup) is
  // about to go; elements with windows of their own take them back.
  virtual void OnHostClosing() {}

  CMFCRibbonPanel* GetParentPanel() const;
  CMFCRibbonCategory* GetParentCategory() const;
  CMFCRibbonBar* GetParentRibbonBar() const;
  CMFCRibbonButtonsGroup* GetParentGroup() const { return m_pParentGroup; }

  // State set by the bar's update handlers and mouse; each repaints the
  // element when it changed.
  virtual void SetDisabled(BOOL bDisabled);
  void SetChecked(BOOL bChecked);
  void SetHighlighted(BOOL bHighlighted);
  void SetPressed(BOOL bPressed);

protected:
  friend class CMFCRibbonPanel;
  friend class CMFCRibbonButtonsGroup;
  friend class CMFCRibbonBar;

  // The window the element is shown in, or null.
  HWND ShownIn() const;
  // The pictures of the element's category (small or large), or null.
  CMFCToolBarImages* CategoryImages(BOOL bLarge) const;
  void InvalidateShown();
  // Set by SetText and the like: the bar lays itself out again at Redraw.
  bool m_bSizeChanged = false;

  UINT m_nID = 0;
  CString m_strText;
  CString m_strKeys;
  int m_nWidth = 0;
  CRect m_rect;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsChecked = FALSE;
  BOOL m_bIsHighlighted = FALSE;
  BOOL m_bIsPressed = FALSE;
  CMFCRibbonPanel* m_pParent = nullptr;
  CMFCRibbonButtonsGroup* m_pParentGroup = nullptr;
  // The bar of an element outside the panels (the application button, the
  // quick-access toolbar, the button beside the tabs).
  CMFCRibbonBar* m_pRibbonBar = nullptr;
};

class FRAMEWORK_API CMFCRibbonButton : public CMFCRibbonBaseElement {
  DECLARE_DYNCREATE(CMFCRibbonButton)
public:
  CMFCRibbonButton() = default;
  CMFCRibbonButton(UINT nID, LPCWSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1);
  ~CMFCRibbonButton() override;

  // A button with sub-items opens them as a menu below itself; the button
  // owns them. Separators are CMFCRibbonSeparator(TRUE).
  void AddSubItem(CMFCRibbonBaseElement* pSubItem, int nIndex = -1);
  int GetSubItemsCount() const { return static_cast<int>(m_arSubItems.GetSize()); }
  CMFCRibbonBaseElement* GetSubItem(int nIndex) const;
  void RemoveAllSubItems();
  BOOL HasMenu() const { return m_arSubItems.GetSize() > 0; }
  CMFCRibbonBaseElement* FindByID(UINT uiCmdID) override;
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) override;

  // The picture's index in the category's small or large strip.
  void SetImageIndex(int nIndex, BOOL bLargeImage);
  int GetImageIndex(BOOL bLargeImage) const { return bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex; }
  // Large: a column of its own with the large picture above the text.
  void SetAlwaysLargeImage(BOOL bSet = TRUE);
  BOOL IsAlwaysLargeImage() const { return m_bIsAlwaysLarge; }

  BOOL IsLarge() const override { return m_bIsAlwaysLarge; }
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;

protected:
  // Small buttons inside a group show their picture alone when they have one.
  bool ShowsTextInGroup() const;
  void DrawFace(CDC* pDC, const CRect& rect) const;

  int m_nSmallImageIndex = -1;
  int m_nLargeImageIndex = -1;
  BOOL m_bIsAlwaysLarge = FALSE;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> m_arSubItems;
};

// A check box: its check mark follows the update handler (SetCheck).
class FRAMEWORK_API CMFCRibbonCheckBox : public CMFCRibbonButton {
  DECLARE_DYNCREATE(CMFCRibbonCheckBox)
public:
  CMFCRibbonCheckBox() = default;
  CMFCRibbonCheckBox(UINT nID, LPCWSTR lpszText);

  BOOL IsLarge() const override { return FALSE; }
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
};

class FRAMEWORK_API CMFCRibbonLabel : public CMFCRibbonBaseElement {
  DECLARE_DYNCREATE(CMFCRibbonLabel)
public:
  CMFCRibbonLabel() = default;
  explicit CMFCRibbonLabel(LPCWSTR lpszText, BOOL bIsMultiLine = FALSE);

  BOOL HasCommand() const override { return FALSE; }
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  CMFCRibbonBaseElement* HitTest(CPoint) override { return nullptr; }
};

class FRAMEWORK_API CMFCRibbonSeparator : public CMFCRibbonBaseElement {
  DECLARE_DYNCREATE(CMFCRibbonSeparator)
public:
  // Vertical separators stand between columns; horizontal ones between
  // the entries of a menu.
  explicit CMFCRibbonSeparator(BOOL bIsHoriz = FALSE) : m_bIsHoriz(bIsHoriz) {}
  BOOL IsHorizontal() const { return m_bIsHoriz; }

  BOOL IsLarge() const override { return TRUE; }
  BOOL HasCommand() const override { return FALSE; }
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  CMFCRibbonBaseElement* HitTest(CPoint) override { return nullptr; }

private:
  BOOL m_bIsHoriz;
};

// Buttons side by side in one row; the group owns them.
class FRAMEWORK_API CMFCRibbonButtonsGroup : public CMFCRibbonBaseElement {
  DECLARE_DYNCREATE(CMFCRibbonButtonsGroup)
public:
  CMFCRibbonButtonsGroup() = default;
  explicit CMFCRibbonButtonsGroup(CMFCRibbonBaseElement* pButton);
  ~CMFCRibbonButtonsGroup() override;

  void AddButton(CMFCRibbonBaseElement* pButton);
  int GetCount() const { return static_cast<int>(m_arButtons.GetSize()); }
  CMFCRibbonBaseElement* GetButton(int i) const;
  void RemoveAll();

  BOOL HasCommand() const override { return FALSE; }
  void SetRect(const CRect& rect) override;
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  CMFCRibbonBaseElement* HitTest(CPoint point) override;
  CMFCRibbonBaseElement* FindByID(UINT uiCmdID) override;
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) override;
  void GetSubElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) override;

private:
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> m_arButtons;
  CArray<int, int> m_arWidths;  // of the buttons at the last GetRegularSize
};
