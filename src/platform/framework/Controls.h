// The standard controls of the system bound to C++ objects: static texts and
// pictures, buttons, edit boxes, scroll bars, combo boxes and list boxes.
// Owner-drawn controls draw themselves: the parent's WM_DRAWITEM (and
// WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM) comes back to the control's
// DrawItem (MeasureItem, CompareItem, DeleteItem).
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/Wnd.h"

// Wraps the system's standard controls in CWnd-derived classes that declare no data members, so
// text, entries and selection live in the control window and the object contributes little more
// than its handle. An object gets that handle from Create, from DDX_Control, which subclasses a
// dialog's control, or from a view that lends its own, as CEditView does with a CEdit. Owner-draw
// messages take the opposite way: the parent passes them back, OnChildNotify receives them, and
// the virtual DrawItem, MeasureItem, CompareItem and DeleteItem are what a derived class
// overrides.
class FRAMEWORK_API CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
public:
  CStatic() = default;

  // Statics created with the default identifier share it, so one that GetDlgItem or a DDX_
  // function must find needs an identifier of its own.
  virtual BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID = 0xFFFF);

  // A static control does not destroy an icon the program sets on it. The program keeps the icon
  // alive while it is shown and frees it afterwards.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HCURSOR SetCursor(HCURSOR hCursor);
  HCURSOR GetCursor();
  HENHMETAFILE SetEnhMetaFile(HENHMETAFILE hMetaFile);
  HENHMETAFILE GetEnhMetaFile() const;

  // SS_OWNERDRAW: draws the control. The base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  // CStatic declares DrawItem but none of the other three handlers, so AfxOwnerDrawNotify, given a
  // CStatic, takes WM_DRAWITEM and returns FALSE for the measure, compare and delete messages.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class FRAMEWORK_API CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
public:
  CButton() = default;

  virtual BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID);

  // A button's state is a set of BST_ bits, to be masked rather than compared: a checked button
  // that has the focus gives 1 | 8 = 9.
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  int GetCheck() const;
  // Checking one radio button with BM_SETCHECK does not clear its neighbours, which is why
  // DDX_Radio sends a state to each button of the group.
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HCURSOR SetCursor(HCURSOR hCursor);
  HCURSOR GetCursor();
  BOOL GetIdealSize(LPSIZE psize) const;

  // BS_OWNERDRAW: draws the button. The base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class FRAMEWORK_API CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
public:
  CEdit() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL CanUndo() const;
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  void GetRect(LPRECT lpRect) const;
  // The packed form has 16 bits for each end: a selection from 3 to 10 is 0x000A0003. Positions
  // above 65535 do not fit, so long texts need the overload with two integers.
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  // The line's text; nMaxLength characters at most.
  int GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const;
  CString GetLine(int nIndex) const;
  void LimitText(int nChars = 0);
  // The limit holds for what the user types or pastes; text the program sets may be longer.
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  int LineFromChar(int nIndex = -1) const;
  void LineScroll(int nLines, int nChars = 0);
  int GetFirstVisibleLine() const;
  // With nothing selected the text is inserted at the caret, so selecting the end of the text
  // first appends. With bCanUndo FALSE the user cannot undo the replacement.
  void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
  void SetPasswordChar(wchar_t ch);
  wchar_t GetPasswordChar() const;
  void SetRect(LPCRECT lpRect);
  // The type of the first argument picks the overload: SetSel(3, 10) selects characters 3 to 9,
  // but with a DWORD in front the second argument is bNoScroll.
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL SetTabStops(int nTabStops, const INT* rgTabStops);
  void SetMargins(UINT nLeft, UINT nRight);
  DWORD GetMargins() const;
  BOOL SetCueBanner(LPCWSTR lpszText, BOOL fDrawWhenFocused = FALSE);
  CPoint PosFromChar(UINT nChar) const;
  int CharFromPos(CPoint pt) const;
  void EmptyUndoBuffer();
  BOOL Undo();
  void Clear();
  void Copy();
  void Cut();
  void Paste();
};

class FRAMEWORK_API CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
public:
  CScrollBar() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(BOOL bShow = TRUE);
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  // A scroll bar with a page size stops short of its maximum: with the range 0 to 99 and a page of
  // 10 the last position the user reaches is 99 - (10 - 1) = 90.
  int GetScrollLimit();
};

class FRAMEWORK_API CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
public:
  CComboBox() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Entries. Indices are zero-based; failures return CB_ERR (-1).
  int GetCount() const;
  int GetCurSel() const;
  // Selecting -1 clears the selection, and the control answers CB_ERR to that although nothing
  // failed.
  int SetCurSel(int nSelect);
  // With CBS_SORT the entry lands at its sorted place and moves later ones down, so item data must
  // be set through the returned index, not through the count.
  int AddString(LPCWSTR lpszString);
  int InsertString(int nIndex, LPCWSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  // Matches the beginning of an entry without regard to case, so "Red" also finds "Reddish". The
  // search starts after nStartAfter and wraps round; -1 starts at the top.
  int FindString(int nStartAfter, LPCWSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCWSTR lpszString);
  // No buffer size is passed, so the caller must provide GetLBTextLen plus one character for the
  // terminating null.
  int GetLBText(int nIndex, LPWSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);

  // The edit field and the drop-down list.
  DWORD GetEditSel() const;
  BOOL SetEditSel(int nStartChar, int nEndChar);
  BOOL LimitText(int nMaxChars);
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT lprect) const;
  int GetDroppedWidth() const;
  int SetDroppedWidth(UINT nWidth);
  void ShowDropDown(BOOL bShowIt = TRUE);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int SetExtendedUI(BOOL bExtended = TRUE);
  BOOL GetExtendedUI() const;
  UINT GetHorizontalExtent() const;
  void SetHorizontalExtent(UINT nExtent);
  BOOL SetMinVisibleItems(int iMinVisible);
  BOOL SetCueBanner(LPCWSTR lpszText);
  BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;
  void Clear();
  void Copy();
  void Cut();
  void Paste();

  // Owner-drawn combo boxes. The bases draw nothing, measure nothing,
  // compare equal and delete nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // A fixed-height owner-drawn combo box asks for its measure while it is being created, before
  // DDX_Control can bind an object to it.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // The result is negative, zero or positive by sort order. AfxOwnerDrawNotify passes it on as the
  // message result, where the other three messages answer TRUE.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class FRAMEWORK_API CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
public:
  CListBox() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Entries. Indices are zero-based; failures return LB_ERR (-1).
  int GetCount() const;
  int AddString(LPCWSTR lpszItem);
  int InsertString(int nIndex, LPCWSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int FindString(int nStartAfter, LPCWSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCWSTR lpszItem);
  int GetText(int nIndex, LPWSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);

  // Selection: single-selection lists use the current selection, the
  // others the selection state of each entry.
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  // GetSelCount tells how large rgIndex must be. Both report LB_ERR for a single-selection list.
  int GetSelItems(int nMaxItems, LPINT rgIndex) const;
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
  int GetCaretIndex() const;
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
  int GetAnchorIndex() const;
  void SetAnchorIndex(int nIndex);

  // Layout.
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetItemRect(int nIndex, LPRECT lpRect) const;
  // The entry nearest to the client point; bOutside says whether the point
  // lies outside every entry's rectangle.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetHorizontalExtent() const;
  // A list box does not derive this width from its entries, so the program must set it to the
  // widest one before a horizontal scroll bar can reach the cut-off text.
  void SetHorizontalExtent(int cxExtent);
  void SetColumnWidth(int cxWidth);
  BOOL SetTabStops(int nTabStops, const INT* rgTabStops);
  DWORD GetListBoxInfo() const;

  // Owner-drawn list boxes. The bases draw nothing, measure nothing,
  // compare equal and delete nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
