// CVSListBox: an editable list of texts (folders, names) with a strip of
// buttons above it: Browse, New, Remove, Up and Down. An entry is edited in
// place (Enter takes the edit, Escape drops it); an empty line after the
// last entry stands for "a new entry here", so the selection index may equal
// the count. It takes the place of a static control of a dialog template
// (DDX_Control) or is created over a rectangle. The buttons' tooltips name
// them in the interface language.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/CommonControls.h"
#include "framework/Controls.h"

// The buttons SetStandardButtons shows (Browse comes with EnableBrowseButton).
#define AFX_VSLISTBOX_BTN_NEW 0x0001
#define AFX_VSLISTBOX_BTN_DELETE 0x0002
#define AFX_VSLISTBOX_BTN_UP 0x0004
#define AFX_VSLISTBOX_BTN_DOWN 0x0008

// Control ids of the control's own children.
#define AFX_VSLISTBOX_LIST_ID 1
#define AFX_VSLISTBOX_EDIT_ID 2
#define AFX_VSLISTBOX_BTN_BROWSE_ID 3
#define AFX_VSLISTBOX_BTN_NEW_ID 4
#define AFX_VSLISTBOX_BTN_DELETE_ID 5
#define AFX_VSLISTBOX_BTN_UP_ID 6
#define AFX_VSLISTBOX_BTN_DOWN_ID 7

class FRAMEWORK_API CVSListBox : public CStatic {
  DECLARE_DYNAMIC(CVSListBox)
public:
  CVSListBox();
  ~CVSListBox() override;

  BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID = 0xFFFF) override;

  // Which of New, Remove, Up and Down the strip shows (all at first).
  void SetStandardButtons(UINT uiBtns = AFX_VSLISTBOX_BTN_NEW | AFX_VSLISTBOX_BTN_DELETE |
                                        AFX_VSLISTBOX_BTN_UP | AFX_VSLISTBOX_BTN_DOWN);
  // Shows the Browse button (not shown at first), which calls OnBrowse.
  void EnableBrowseButton(BOOL bEnable = TRUE);

  // Entries, not counting the empty line after the last one.
  int GetCount() const;
  CString GetItemText(int iIndex) const;
  void SetItemText(int iIndex, const CString& strText);
  DWORD_PTR GetItemData(int iIndex) const;
  void SetItemData(int iIndex, DWORD_PTR dwData);
  // Inserts before iIndex (-1: after the last entry); returns its index, -1
  // when the control has no window.
  int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1);
  BOOL RemoveItem(int iIndex);
  void RemoveAll();

  // The selected line: an entry, GetCount() for the empty line, -1 for none.
  int GetSelItem() const;
  BOOL SelectItem(int iItem);

  // Edits the entry in place (GetCount(): a new entry at the end); the edit
  // ends with Enter or when it loses the focus (taken) or Escape (dropped).
  BOOL EditItem(int iIndex);
  BOOL IsEditing() const { return m_iEditItem >= 0; }
  // The edit field while an entry is edited, else null.
  CEdit* GetEditCtrl();
  // The tooltips of the strip's buttons.
  CToolTipCtrl& GetToolTip() { return m_wndToolTip; }

  // The Browse button was pressed; the selection says for which line (it
  // may be the empty line). The base does nothing.
  virtual void OnBrowse();

protected:
  void PreSubclassWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnPaint();
  void OnSize(UINT nType, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  LRESULT OnVKeyToItem(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  // The field of the edit in place: Enter and Escape end it, also inside a
  // dialog, and so does the loss of the focus.
  class CItemEdit : public CEdit {
  public:
    CVSListBox* m_pOwner = nullptr;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  void Init();
  void Layout();
  void Paint(CDC* pDC);
  CRect StripRect() const;
  void EndEdit(bool take);
  void MoveSelected(int offset);
  void RemoveSelected();

  CListBox m_wndList;
  CItemEdit m_wndEdit;
  CButton m_wndButtons[5];  // Browse, New, Remove, Up, Down
  CToolTipCtrl m_wndToolTip;
  UINT m_uiStandardButtons;
  BOOL m_bBrowseButton = FALSE;
  bool m_bCreating = false;
  int m_iEditItem = -1;
  bool m_bEditingNew = false;
  bool m_bEnding = false;
};
