// The ribbon elements that are real controls: CMFCRibbonEdit, an edit field
// (optionally with spin buttons) after its text, and CMFCRibbonComboBox, a
// drop-down list or a combo box with an edit field. The control is a child
// of the window that shows the element (the bar, or the popup of a collapsed
// panel) and is hidden while the element is not shown; the element keeps
// the text, the items and the selection, so it answers whether or not its
// panel is shown. A choice in a combo box posts the element's command to
// the frame; update handlers enable and disable the control.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/ribbon/RibbonElements.h"

class FRAMEWORK_API CMFCRibbonEdit : public CMFCRibbonButton {
  DECLARE_DYNAMIC(CMFCRibbonEdit)
public:
  // The field is nWidth pixels wide; the label stands before it.
  CMFCRibbonEdit(UINT nID, int nWidth, LPCWSTR lpszLabel = nullptr, int nImage = -1);
  ~CMFCRibbonEdit() override;

  void SetEditText(CString strText);
  // The field's text, the control's own while it exists.
  CString GetEditText() const;
  // Spin buttons keep the value between the two numbers.
  void EnableSpinButtons(int nMin, int nMax);
  BOOL HasSpinButtons() const { return m_bHasSpinButtons; }
  int GetRangeMin() const { return m_nMin; }
  int GetRangeMax() const { return m_nMax; }

  // The control window (null until the element was first shown) and the
  // spin buttons beside it.
  HWND GetControlWindow() const { return m_hWndControl; }
  HWND GetSpinWindow() const { return m_hWndSpin; }

  BOOL IsLarge() const override { return FALSE; }
  CSize GetRegularSize(CDC* pDC) override;
  void SetRect(const CRect& rect) override;
  void OnDraw(CDC* pDC) override;
  void SetDisabled(BOOL bDisabled) override;
  // A notification of the control (its WM_COMMAND code); TRUE when the
  // element's command is to be sent.
  virtual BOOL OnControlNotify(UINT nCode);
  // The window that showed the control goes away: the control moves to
  // the bar, hidden.
  void OnHostClosing() override;

protected:
  // Creates the control in the window; FALSE when it cannot be made.
  virtual BOOL CreateControl(HWND hWndParent);
  // The control's place in the element's rectangle, and the height of its
  // window there.
  CRect ControlRect() const;
  virtual int ControlWindowHeight(int fieldHeight) const { return fieldHeight; }
  int LabelWidth(CDC* pDC) const;
  void DestroyControls();

  HWND m_hWndControl = nullptr;
  HWND m_hWndSpin = nullptr;
  CString m_strEdit;
  BOOL m_bHasSpinButtons = FALSE;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_nLabelWidth = 0;  // at the last GetRegularSize
};

class FRAMEWORK_API CMFCRibbonComboBox : public CMFCRibbonEdit {
  DECLARE_DYNAMIC(CMFCRibbonComboBox)
public:
  // bHasEditBox: the user may type a text besides choosing one.
  CMFCRibbonComboBox(UINT nID, BOOL bHasEditBox = TRUE, int nWidth = -1, LPCWSTR lpszLabel = nullptr,
                     int nImage = -1);

  // The new item's index.
  INT_PTR AddItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_items.size()); }
  // The text and data of an item; empty and 0 beyond the count.
  LPCWSTR GetItem(int iIndex) const;
  DWORD_PTR GetItemData(int iIndex) const;
  void RemoveAllItems();
  // Selects the item (-1: none); FALSE for an index beyond the count.
  BOOL SelectItem(int iIndex);
  int GetCurSel() const { return m_iSelIndex; }
  BOOL HasEditBox() const { return m_bHasEditBox; }

  BOOL OnControlNotify(UINT nCode) override;

protected:
  BOOL CreateControl(HWND hWndParent) override;
  int ControlWindowHeight(int fieldHeight) const override;

private:
  struct Item {
    CString text;
    DWORD_PTR data;
  };
  std::vector<Item> m_items;
  int m_iSelIndex = -1;
  BOOL m_bHasEditBox;
};
