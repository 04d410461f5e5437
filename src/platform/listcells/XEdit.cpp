#include "listcells/XEdit.h"

#include <framework/framework.h>

#include "listcells/listcells.h"

namespace XListCtrl {

BEGIN_MESSAGE_MAP(CXEdit, CEdit)
  ON_WM_CREATE()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CXEdit::CXEdit(CWnd* pParent, LPCWSTR lpszInitialText)
    : m_pParent(pParent), m_strInitialText(lpszInitialText) {}

// The box shows the cell's text in the list's font, all of it selected, so
// that typing replaces it.
int CXEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CEdit::OnCreate(lpCreateStruct) == -1)
    return -1;
  if (m_pParent->GetSafeHwnd()) {
    const LRESULT font = m_pParent->SendMessage(WM_GETFONT);
    if (font)
      SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  }
  SetWindowText(m_strInitialText);
  SetSel(0, -1);
  return 0;
}

// Only the first end counts: after Return or Escape the list destroys the
// box, which takes the focus away once more.
void CXEdit::Report(UINT message) {
  if (m_bReported)
    return;
  m_bReported = true;
  HWND parent = m_pParent->GetSafeHwnd();
  if (parent && ::IsWindow(parent))
    ::PostMessageW(parent, message, static_cast<WPARAM>(GetDlgCtrlID()),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CXEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  Report(WM_XEDIT_KILL_FOCUS);
}

void CXEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN) {
    Report(WM_XEDIT_KILL_FOCUS);
    return;
  }
  if (nChar == VK_ESCAPE) {
    Report(WM_XEDIT_VK_ESCAPE);
    return;
  }
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Return and Escape were handled as keys; their characters would only beep.
void CXEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN || nChar == VK_ESCAPE)
    return;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// Inside a dialog the box keeps Return, Escape and Tab for itself.
UINT CXEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS; }

}  // namespace XListCtrl
