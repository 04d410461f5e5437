#include "framework/VSListBox.h"

#include "framework/framework.h"

#include "resource.h"

#include <algorithm>

namespace {

// The strip's buttons in their order from the left, with the symbols they
// show (the same in every language).
struct VsButton {
  UINT id;
  UINT flag;  // 0: Browse, shown by EnableBrowseButton
  const wchar_t* face;
  UINT tip;  // the framework's string
};
const VsButton kVsButtons[5] = {
    {AFX_VSLISTBOX_BTN_BROWSE_ID, 0, L"...", AFX_IDS_VSLISTBOX_BROWSE},
    {AFX_VSLISTBOX_BTN_NEW_ID, AFX_VSLISTBOX_BTN_NEW, L"+", AFX_IDS_VSLISTBOX_NEW},
    {AFX_VSLISTBOX_BTN_DELETE_ID, AFX_VSLISTBOX_BTN_DELETE, L"\x00D7", AFX_IDS_VSLISTBOX_DELETE},
    {AFX_VSLISTBOX_BTN_UP_ID, AFX_VSLISTBOX_BTN_UP, L"\x25B2", AFX_IDS_VSLISTBOX_UP},
    {AFX_VSLISTBOX_BTN_DOWN_ID, AFX_VSLISTBOX_BTN_DOWN, L"\x25BC", AFX_IDS_VSLISTBOX_DOWN},
};

// Height of the strip: a line of the control's font and room around it.
int VsStripHeight(HWND hWnd) {
  HDC dc = ::GetDC(hWnd);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(hWnd, dc);
  return std::max(18, static_cast<int>(metrics.tmHeight) + 6);
}

}  // namespace

IMPLEMENT_DYNAMIC(CVSListBox, CStatic)

BEGIN_MESSAGE_MAP(CVSListBox, CStatic)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
  ON_MESSAGE(WM_VKEYTOITEM, OnVKeyToItem)
END_MESSAGE_MAP()

CVSListBox::CVSListBox()
    : m_uiStandardButtons(AFX_VSLISTBOX_BTN_NEW | AFX_VSLISTBOX_BTN_DELETE | AFX_VSLISTBOX_BTN_UP |
                          AFX_VSLISTBOX_BTN_DOWN) {
  m_wndEdit.m_pOwner = this;
}

CVSListBox::~CVSListBox() = default;

// The children are made once the window is complete: at once for a control
// of a template, after the creation for one made here.
BOOL CVSListBox::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID) {
  m_bCreating = true;
  const BOOL created = CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID);
  m_bCreating = false;
  if (created)
    Init();
  return created;
}

void CVSListBox::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  if (!m_bCreating)
    Init();
}

// The list with its empty last line, the buttons and the strip. The control
// becomes a container the dialog's keyboard interface walks into.
void CVSListBox::Init() {
  if (m_wndList.m_hWnd)
    return;
  ModifyStyle(0, WS_CLIPCHILDREN);
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  CFont* font = GetFont();
  if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_CLIPCHILDREN |
                            LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT,
                        CRect(0, 0, 0, 0), this, AFX_VSLISTBOX_LIST_ID))
    return;
  if (font)
    m_wndList.SetFont(font, FALSE);
  m_wndList.AddString(L"");
  const bool tips = m_wndToolTip.Create(this, TTS_ALWAYSTIP) != FALSE;
  for (int i = 0; i < 5; ++i) {
    m_wndButtons[i].Create(kVsButtons[i].face, WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                           kVsButtons[i].id);
    if (font)
      m_wndButtons[i].SetFont(font, FALSE);
    if (tips)
      m_wndToolTip.AddTool(&m_wndButtons[i], AfxLoadFrameworkString(kVsButtons[i].tip));
  }
  if (tips)
    m_wndToolTip.Activate(TRUE);
  Layout();
}

void CVSListBox::SetStandardButtons(UINT uiBtns) {
  m_uiStandardButtons = uiBtns;
  Layout();
}

void CVSListBox::EnableBrowseButton(BOOL bEnable) {
  m_bBrowseButton = bEnable;
  Layout();
}

CRect CVSListBox::StripRect() const {
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  client.bottom = std::min(client.bottom, client.top + VsStripHeight(m_hWnd));
  return client;
}

// The shown buttons, square, at the right end of the strip; the list below.
void CVSListBox::Layout() {
  if (!m_hWnd || !m_wndList.m_hWnd)
    return;
  CRect client;
  GetClientRect(&client);
  const CRect strip = StripRect();
  int right = strip.right;
  for (int i = 4; i >= 0; --i) {
    const bool shown = kVsButtons[i].flag ? (m_uiStandardButtons & kVsButtons[i].flag) != 0
                                          : m_bBrowseButton != FALSE;
    if (shown) {
      const int side = strip.Height();
      m_wndButtons[i].SetWindowPos(nullptr, right - side, strip.top, side, side,
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      right -= side;
    } else {
      m_wndButtons[i].ShowWindow(SW_HIDE);
    }
  }
  m_wndList.SetWindowPos(nullptr, client.left, strip.bottom, client.Width(),
                         std::max(0, static_cast<int>(client.bottom - strip.bottom)),
                         SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void CVSListBox::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  Layout();
}

BOOL CVSListBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CVSListBox::OnPaint() {
  CPaintDC dc(this);
  Paint(&dc);
}

LRESULT CVSListBox::OnPrintClient(WPARAM wParam, LPARAM) {
  Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
  return 0;
}

// The strip in the colours the parent gives static controls, with the
// control's text at its left; the list and the buttons paint themselves.
void CVSListBox::Paint(CDC* pDC) {
  const CRect strip = StripRect();
  HBRUSH brush = nullptr;
  if (HWND parent = ::GetParent(m_hWnd))
    brush = reinterpret_cast<HBRUSH>(::SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                    reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                    reinterpret_cast<LPARAM>(m_hWnd)));
  ::FillRect(pDC->m_hDC, &strip, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
  CString text;
  GetWindowText(text);
  if (text.IsEmpty())
    return;
  CFont* font = GetFont();
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect place = strip;
  place.left += 2;
  pDC->DrawText(text, &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  if (oldFont)
    pDC->SelectObject(oldFont);
}

// ---- Entries ----------------------------------------------------------------------

int CVSListBox::GetCount() const {
  return m_wndList.m_hWnd ? std::max(0, m_wndList.GetCount() - 1) : 0;
}

CString CVSListBox::GetItemText(int iIndex) const {
  CString text;
  if (iIndex >= 0 && iIndex < GetCount())
    m_wndList.GetText(iIndex, text);
  return text;
}

// The list box has no text of its own to change: the entry is put anew in
// its place with its data and selection.
void CVSListBox::SetItemText(int iIndex, const CString& strText) {
  if (iIndex < 0 || iIndex >= GetCount())
    return;
  const DWORD_PTR data = m_wndList.GetItemData(iIndex);
  const bool selected = m_wndList.GetCurSel() == iIndex;
  m_wndList.DeleteString(static_cast<UINT>(iIndex));
  m_wndList.InsertString(iIndex, strText);
  m_wndList.SetItemData(iIndex, data);
  if (selected)
    m_wndList.SetCurSel(iIndex);
}

DWORD_PTR CVSListBox::GetItemData(int iIndex) const {
  return iIndex >= 0 && iIndex < GetCount() ? m_wndList.GetItemData(iIndex) : 0;
}

void CVSListBox::SetItemData(int iIndex, DWORD_PTR dwData) {
  if (iIndex >= 0 && iIndex < GetCount())
    m_wndList.SetItemData(iIndex, dwData);
}

int CVSListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex) {
  if (!m_wndList.m_hWnd)
    return -1;
  if (iIndex < 0 || iIndex > GetCount())
    iIndex = GetCount();
  const int index = m_wndList.InsertString(iIndex, strText);
  if (index >= 0)
    m_wndList.SetItemData(index, dwData);
  return index;
}

BOOL CVSListBox::RemoveItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount())
    return FALSE;
  if (IsEditing())
    EndEdit(false);
  return m_wndList.DeleteString(static_cast<UINT>(iIndex)) != LB_ERR;
}

void CVSListBox::RemoveAll() {
  if (IsEditing())
    EndEdit(false);
  while (GetCount() > 0)
    m_wndList.DeleteString(0);
}

int CVSListBox::GetSelItem() const { return m_wndList.m_hWnd ? m_wndList.GetCurSel() : -1; }

BOOL CVSListBox::SelectItem(int iItem) {
  if (!m_wndList.m_hWnd || iItem < -1 || iItem > GetCount())
    return FALSE;
  m_wndList.SetCurSel(iItem);
  return TRUE;
}

// ---- Editing ----------------------------------------------------------------------

BOOL CVSListBox::EditItem(int iIndex) {
  if (!m_wndList.m_hWnd || iIndex < 0 || iIndex > GetCount())
    return FALSE;
  if (IsEditing())
    EndEdit(true);
  m_bEditingNew = iIndex == GetCount();
  if (m_bEditingNew)
    iIndex = AddItem(L"");
  m_iEditItem = iIndex;
  m_wndList.SetCurSel(iIndex);
  CRect item;
  m_wndList.GetItemRect(iIndex, &item);
  const int height = std::max(item.Height() + 4, VsStripHeight(m_hWnd) - 2);
  if (!m_wndEdit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                        CRect(item.left, item.top - 1, item.right, item.top - 1 + height), &m_wndList,
                        AFX_VSLISTBOX_EDIT_ID)) {
    m_iEditItem = -1;
    if (m_bEditingNew)
      m_wndList.DeleteString(static_cast<UINT>(iIndex));
    return FALSE;
  }
  if (CFont* font = GetFont())
    m_wndEdit.SetFont(font, FALSE);
  m_wndEdit.SetWindowText(GetItemText(iIndex));
  m_wndEdit.SetSel(0, -1);
  m_wndEdit.ShowWindow(SW_SHOW);
  m_wndEdit.SetFocus();
  return TRUE;
}

CEdit* CVSListBox::GetEditCtrl() { return IsEditing() && m_wndEdit.m_hWnd ? &m_wndEdit : nullptr; }

// Taken: the text replaces the entry's, and a new entry left empty goes
// again. Dropped: the entry keeps its text, a new entry goes.
void CVSListBox::EndEdit(bool take) {
  if (!IsEditing() || m_bEnding)
    return;
  m_bEnding = true;
  const int index = m_iEditItem;
  CString text;
  m_wndEdit.GetWindowText(text);
  const bool hadFocus = ::GetFocus() == m_wndEdit.m_hWnd;
  m_iEditItem = -1;
  m_wndEdit.DestroyWindow();
  if (m_bEditingNew && (!take || text.IsEmpty())) {
    m_wndList.DeleteString(static_cast<UINT>(index));
    m_wndList.SetCurSel(index);
  } else if (take) {
    SetItemText(index, text);
    m_wndList.SetCurSel(index);
  }
  m_bEditingNew = false;
  if (hadFocus)
    m_wndList.SetFocus();
  m_bEnding = false;
}

LRESULT CVSListBox::CItemEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Enter and Escape are the edit's, not the dialog's OK and Cancel.
      return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        m_pOwner->EndEdit(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == 0x1B)
        return 0;  // no beep for the keys that ended the edit
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      m_pOwner->EndEdit(true);
      return result;
    }
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- Buttons and keys -------------------------------------------------------------

void CVSListBox::MoveSelected(int offset) {
  const int from = GetSelItem();
  const int to = from + offset;
  if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount())
    return;
  const CString text = GetItemText(from);
  const DWORD_PTR data = GetItemData(from);
  m_wndList.DeleteString(static_cast<UINT>(from));
  m_wndList.InsertString(to, text);
  m_wndList.SetItemData(to, data);
  m_wndList.SetCurSel(to);
}

// The line after the removed entry is selected (the empty line after the last).
void CVSListBox::RemoveSelected() {
  const int index = GetSelItem();
  if (RemoveItem(index))
    m_wndList.SetCurSel(std::min(index, GetCount()));
}

void CVSListBox::OnBrowse() {}

// The buttons' clicks and the list's double click. An edit in progress is
// taken first, so that the action sees the entry as the user typed it.
BOOL CVSListBox::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (lParam && code == BN_CLICKED && id >= AFX_VSLISTBOX_BTN_BROWSE_ID && id <= AFX_VSLISTBOX_BTN_DOWN_ID) {
    EndEdit(true);
    switch (id) {
      case AFX_VSLISTBOX_BTN_BROWSE_ID:
        OnBrowse();
        break;
      case AFX_VSLISTBOX_BTN_NEW_ID:
        EditItem(GetCount());
        break;
      case AFX_VSLISTBOX_BTN_DELETE_ID:
        RemoveSelected();
        break;
      case AFX_VSLISTBOX_BTN_UP_ID:
        MoveSelected(-1);
        break;
      default:
        MoveSelected(1);
        break;
    }
    return TRUE;
  }
  if (lParam && id == AFX_VSLISTBOX_LIST_ID && code == LBN_DBLCLK) {
    if (GetSelItem() >= 0)
      EditItem(GetSelItem());
    return TRUE;
  }
  return CStatic::OnCommand(wParam, lParam);
}

// The list's keys: Insert adds, Delete removes, F2 edits the selection.
LRESULT CVSListBox::OnVKeyToItem(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != m_wndList.m_hWnd)
    return -1;
  switch (LOWORD(wParam)) {
    case VK_INSERT:
      EditItem(GetCount());
      return -2;
    case VK_DELETE:
      RemoveSelected();
      return -2;
    case VK_F2:
      if (GetSelItem() >= 0)
        EditItem(GetSelItem());
      return -2;
    default:
      return -1;
  }
}
