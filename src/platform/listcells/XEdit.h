// XListCtrl::CXEdit: the edit box the extended list opens over a cell. It
// starts with the cell's text (all of it selected) in the list's font and
// tells the list once how it ended: WM_XEDIT_KILL_FOCUS when it lost the
// focus or Return was pressed, WM_XEDIT_VK_ESCAPE for Escape.
#pragma once

#include <framework/framework.h>

#include "listcells/CellMessages.h"

namespace XListCtrl {

class LISTCELLS_API CXEdit : public CEdit {
public:
  CXEdit(CWnd* pParent, LPCWSTR lpszInitialText);

  // The end has been reported; nothing more is posted.
  bool Reported() const { return m_bReported; }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnKillFocus(CWnd* pNewWnd);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  UINT OnGetDlgCode();

  void Report(UINT message);

  CWnd* m_pParent;
  CString m_strInitialText;
  bool m_bReported = false;

  DECLARE_MESSAGE_MAP()
};

}  // namespace XListCtrl
