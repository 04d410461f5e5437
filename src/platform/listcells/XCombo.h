// XListCtrl::CXCombo: the drop-down combo the extended list opens over a
// cell. It is a pop-up window of the class "SuperComboBox" (owned by the
// list) holding a combo box with the CBS_ styles it was created with. It
// tells the list once how it ended: WM_XCOMBOLIST_COMPLETE when an entry was
// picked from the open list or Return was pressed, WM_XCOMBOLIST_VK_ESCAPE
// for Escape or when the focus went elsewhere without a choice.
#pragma once

#include <framework/framework.h>

#include "listcells/CellMessages.h"

namespace XListCtrl {

class LISTCELLS_API CXCombo : public CWnd {
public:
  explicit CXCombo(CWnd* pParent);

  // The class name the window is created with.
  static const wchar_t kClassName[];

  // Entries of the combo box (indices and failures as CComboBox's).
  int GetCount() const;
  int AddString(LPCWSTR lpszString);
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
  int SetCurSel(int nSelect);
  int GetCurSel() const;
  void GetLBText(int nIndex, CString& rString) const;
  // The most entries the open list shows at once.
  void SetExtent(int nExtent);
  int GetExtent() const { return m_nExtent; }

  CComboBox& GetComboBox() { return m_combo; }
  // The end has been reported; nothing more is posted.
  bool Reported() const { return m_bReported; }

protected:
  // The combo box inside: it reports keys and the loss of the focus.
  class CInnerCombo : public CComboBox {
  public:
    explicit CInnerCombo(CXCombo& owner) : m_owner(owner) {}

  protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    UINT OnGetDlgCode();

    CXCombo& m_owner;
    DECLARE_MESSAGE_MAP()
  };

  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSetFocus(CWnd* pOldWnd);
  void OnSize(UINT nType, int cx, int cy);

  void Report(UINT message);
  void FitCombo();

  CWnd* m_pParent;
  CInnerCombo m_combo{*this};
  DWORD m_dwComboStyle = 0;
  int m_nExtent = 20;
  bool m_bChoiceMade = false;
  bool m_bReported = false;

  DECLARE_MESSAGE_MAP()
};

}  // namespace XListCtrl
