#include "listcells/XCombo.h"

#include <framework/framework.h>

#include "listcells/listcells.h"

#include <algorithm>

namespace XListCtrl {

const wchar_t CXCombo::kClassName[] = L"SuperComboBox";

namespace {
const UINT kComboId = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CXCombo, CWnd)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CXCombo::CInnerCombo, CComboBox)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CXCombo::CXCombo(CWnd* pParent) : m_pParent(pParent) {}

// The class is registered on first use for the module that creates the
// window. The style's control bits (CBS_) belong to the combo box inside.
BOOL CXCombo::PreCreateWindow(CREATESTRUCTW& cs) {
  WNDCLASSW wc{};
  if (!::GetClassInfoW(cs.hInstance, kClassName, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = cs.hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc))
      return FALSE;
  }
  cs.lpszClass = kClassName;
  m_dwComboStyle = static_cast<DWORD>(cs.style) & 0xFFFF;
  cs.style &= ~0xFFFFL;
  return TRUE;
}

int CXCombo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  const CRect area(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
  if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | m_dwComboStyle, area, this, kComboId))
    return -1;
  if (m_pParent->GetSafeHwnd()) {
    const LRESULT font = m_pParent->SendMessage(WM_GETFONT);
    if (font)
      m_combo.SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  }
  FitCombo();
  return 0;
}

// The selection field fills the window; the open list below it has room for
// the extent's entries.
void CXCombo::FitCombo() {
  if (!m_combo.GetSafeHwnd())
    return;
  CRect client;
  GetClientRect(&client);
  m_combo.SetItemHeight(-1, static_cast<UINT>(std::max(client.Height() - 6, 8)));
  const int itemHeight = std::max(m_combo.GetItemHeight(0), 1);
  m_combo.SetMinVisibleItems(m_nExtent);
  m_combo.MoveWindow(0, 0, client.Width(), client.Height() + m_nExtent * itemHeight + 2);
}

void CXCombo::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  FitCombo();
}

void CXCombo::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (m_combo.GetSafeHwnd())
    m_combo.SetFocus();
}

// A choice made in the open list (by mouse or keys) is confirmed with
// CBN_SELENDOK and followed by CBN_CLOSEUP; a list closed otherwise sends
// CBN_SELENDCANCEL first.
BOOL CXCombo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == m_combo.GetSafeHwnd() && m_combo.GetSafeHwnd()) {
    switch (HIWORD(wParam)) {
      case CBN_DROPDOWN:
        m_bChoiceMade = false;
        break;
      case CBN_SELENDOK:
        m_bChoiceMade = true;
        break;
      case CBN_SELENDCANCEL:
        m_bChoiceMade = false;
        break;
      case CBN_CLOSEUP:
        if (m_bChoiceMade)
          Report(WM_XCOMBOLIST_COMPLETE);
        break;
      default:
        break;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

// Only the first end counts: the list destroys the combo after it, which
// takes the focus away once more.
void CXCombo::Report(UINT message) {
  if (m_bReported)
    return;
  m_bReported = true;
  HWND parent = m_pParent->GetSafeHwnd();
  if (parent && ::IsWindow(parent))
    ::PostMessageW(parent, message, static_cast<WPARAM>(GetDlgCtrlID()),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

int CXCombo::GetCount() const { return m_combo.GetCount(); }
int CXCombo::AddString(LPCWSTR lpszString) { return m_combo.AddString(lpszString); }
int CXCombo::SetItemData(int nIndex, DWORD_PTR dwItemData) { return m_combo.SetItemData(nIndex, dwItemData); }
DWORD_PTR CXCombo::GetItemData(int nIndex) const { return m_combo.GetItemData(nIndex); }

// Exact means the same characters, case included (the control's own exact
// search ignores case). The search starts after nIndexStart and wraps round.
int CXCombo::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
  const int count = m_combo.GetCount();
  if (!lpszFind || count <= 0)
    return CB_ERR;
  const int first = nIndexStart < 0 || nIndexStart >= count ? 0 : nIndexStart + 1;
  CString text;
  for (int i = 0; i < count; ++i) {
    const int index = (first + i) % count;
    m_combo.GetLBText(index, text);
    if (wcscmp(text, lpszFind) == 0)
      return index;
  }
  return CB_ERR;
}

int CXCombo::SetCurSel(int nSelect) { return m_combo.SetCurSel(nSelect); }
int CXCombo::GetCurSel() const { return m_combo.GetCurSel(); }
void CXCombo::GetLBText(int nIndex, CString& rString) const { m_combo.GetLBText(nIndex, rString); }

void CXCombo::SetExtent(int nExtent) {
  m_nExtent = std::max(nExtent, 1);
  FitCombo();
}

// ---- the combo box inside ----------------------------------------------------------

void CXCombo::CInnerCombo::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    m_owner.Report(WM_XCOMBOLIST_VK_ESCAPE);
    return;
  }
  if (nChar == VK_RETURN) {
    // An open list takes the highlighted entry first.
    if (GetDroppedState())
      Default();
    m_owner.Report(WM_XCOMBOLIST_COMPLETE);
    return;
  }
  CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXCombo::CInnerCombo::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN || nChar == VK_ESCAPE)
    return;
  CComboBox::OnChar(nChar, nRepCnt, nFlags);
}

// The focus may move to the combo's own list or to the window around it;
// anywhere else means the combo was left without a choice.
void CXCombo::CInnerCombo::OnKillFocus(CWnd* pNewWnd) {
  CComboBox::OnKillFocus(pNewWnd);
  HWND next = pNewWnd->GetSafeHwnd();
  COMBOBOXINFO info{};
  GetComboBoxInfo(&info);
  if (next && (next == m_owner.m_hWnd || next == info.hwndList || next == info.hwndItem))
    return;
  m_owner.Report(WM_XCOMBOLIST_VK_ESCAPE);
}

UINT CXCombo::CInnerCombo::OnGetDlgCode() { return CComboBox::OnGetDlgCode() | DLGC_WANTALLKEYS; }

}  // namespace XListCtrl
