#include "sivrane/ComboBoxX.h"

#include "sivrane/sivrane.h"

#include "sivrane/ItemDataEntries.h"

namespace {
// The tool record of the common controls of version 6.
static_assert(sizeof(TOOLINFOW) == 72, "tool record of 72 bytes");
constexpr UINT_PTR kTipTimer = 1;
constexpr UINT kTipTimerMs = 80;
}  // namespace

BEGIN_MESSAGE_MAP(CComboBoxX, CComboBox)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditupdate)
END_MESSAGE_MAP()

CComboBoxX::~CComboBoxX() {
  if (m_hToolTip && ::IsWindow(m_hToolTip))
    ::DestroyWindow(m_hToolTip);
}

// The tooltip goes with the control's window.
void CComboBoxX::OnDestroy() {
  if (m_hToolTip && ::IsWindow(m_hToolTip))
    ::DestroyWindow(m_hToolTip);
  m_hToolTip = nullptr;
  CComboBox::OnDestroy();
}

// ---- Entries ---------------------------------------------------------------------------

int CComboBoxX::AddItem(LPCWSTR text, int data) { return ItemDataEntries::AddItem(*this, text, data); }

void CComboBoxX::FillItems(const CStringList& texts, int firstData, bool reset) {
  ItemDataEntries::FillItems(*this, texts, firstData, reset);
}

void CComboBoxX::FillItems(const std::map<int, CString>& items, bool withNone) {
  ResetContent();
  if (withNone && items.find(-1) == items.end())
    AddItem(L"\u2014", -1);
  for (const auto& [data, text] : items)
    AddItem(text, data);
}

int CComboBoxX::FindItemData(int data) const { return ItemDataEntries::FindItemData(*this, data); }

int CComboBoxX::SelectItemData(int data) { return ItemDataEntries::SelectItemData(*this, data); }

int CComboBoxX::GetSelectedItemData(int defaultData) const {
  return ItemDataEntries::GetSelectedItemData(*this, defaultData);
}

// ---- Drop-down width ---------------------------------------------------------------------

// Room for the widest entry, a vertical scroll bar and the list's edges; the
// list is never narrowed.
bool CComboBoxX::FitToWidth() {
  int widest = 0;
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    CString text;
    GetLBText(i, text);
    widest = std::max(widest, TextWidth(text));
  }
  const int width = widest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
  if (GetDroppedWidth() >= width)
    return false;
  SetDroppedWidth(width);
  return true;
}

void CComboBoxX::FitToEditWidth() {
  CRect rect;
  GetWindowRect(&rect);
  SetDroppedWidth(rect.Width());
}

BOOL CComboBoxX::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && m_bAutoFit)
    FitToWidth();
  return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- Keys and completion ---------------------------------------------------------------------

BOOL CComboBoxX::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_RETURN && m_bEditable) {
      const int id = GetDlgCtrlID();
      NMHDR header{m_hWnd, static_cast<UINT_PTR>(id), static_cast<UINT>(NM_RETURN)};
      if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
      return TRUE;
    }
    if (m_bAutoComplete)
      m_bCompletionArmed = pMsg->wParam != VK_DELETE && pMsg->wParam != VK_BACK;
  }
  return CComboBox::PreTranslateMessage(pMsg);
}

// Completes the typed text with the first entry that begins with it (case
// ignored) and selects the completed part, so typing on replaces it. After
// Delete or Backspace nothing is completed, so those keys can shorten the text.
void CComboBoxX::OnEditupdate() {
  if (!m_bAutoComplete || !m_bCompletionArmed || m_bCompleting)
    return;
  m_bCompleting = true;
  CString typed;
  GetWindowText(typed);
  const int length = typed.GetLength();
  const DWORD selection = GetEditSel();
  const bool hadSelection = selection != static_cast<DWORD>(CB_ERR);
  const int start = LOWORD(selection);
  const int end = HIWORD(selection);
  if (SelectString(-1, typed) == CB_ERR) {
    SetWindowText(typed);
    if (hadSelection)
      SetEditSel(start, end);
  } else if (!hadSelection || end >= length) {
    SetEditSel(length, -1);
  } else {
    SetEditSel(start, end);
  }
  m_bCompleting = false;
}

// ---- Tooltip -------------------------------------------------------------------------------------

void CComboBoxX::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  if (m_hToolTip && ::IsWindow(m_hToolTip))
    ::DestroyWindow(m_hToolTip);
  m_hToolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd,
                                 nullptr, nullptr, nullptr);
  if (!m_hToolTip)
    return;
  ::SendMessageW(m_hToolTip, TTM_SETMAXTIPWIDTH, 0, 32767);
  m_toolInfo = TOOLINFOW{};
  m_toolInfo.cbSize = sizeof(TOOLINFOW);
  m_toolInfo.uFlags = TTF_TRACK | TTF_TRANSPARENT;
  m_toolInfo.hwnd = m_hWnd;
  m_toolInfo.lpszText = const_cast<LPWSTR>(L"");
  ::SendMessageW(m_hToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
  ::SendMessageW(m_hToolTip, TTM_SETTIPBKCOLOR, ::GetSysColor(COLOR_HIGHLIGHT), 0);
  ::SendMessageW(m_hToolTip, TTM_SETTIPTEXTCOLOR, ::GetSysColor(COLOR_HIGHLIGHTTEXT), 0);
  RECT margins{0, -1, 0, -1};
  ::SendMessageW(m_hToolTip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
  ::SendMessageW(m_hToolTip, WM_SETFONT, ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0), FALSE);
}

// The client area without the drop-down button.
CRect CComboBoxX::TextArea() const {
  CRect area;
  GetClientRect(&area);
  area.right -= ::GetSystemMetrics(SM_CXHTHUMB) + 2;
  return area;
}

int CComboBoxX::TextWidth(const CString& text) {
  return ItemDataEntries::TextWidth(m_hWnd, text, text.GetLength());
}

void CComboBoxX::HideTip() {
  if (m_hToolTip)
    ::SendMessageW(m_hToolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_toolInfo));
}

// Over a text that does not fit, the tooltip shows all of it just over the
// text; a timer hides it once the pointer has left.
void CComboBoxX::OnMouseMove(UINT nFlags, CPoint point) {
  const CRect area = TextArea();
  CString text;
  GetWindowText(text);
  if (m_hToolTip && area.PtInRect(point) && TextWidth(text) > area.Width() - 6) {
    HWND focus = ::GetFocus();
    const bool focused = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    ::SendMessageW(m_hToolTip, TTM_SETTIPBKCOLOR, ::GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW), 0);
    ::SendMessageW(m_hToolTip, TTM_SETTIPTEXTCOLOR,
                   ::GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT), 0);
    m_tipText = text;
    m_toolInfo.lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_tipText));
    ::SendMessageW(m_hToolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    CPoint corner = area.TopLeft();
    ClientToScreen(&corner);
    ::SendMessageW(m_hToolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(corner.x + 1, corner.y + 3));
    ::SendMessageW(m_hToolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_toolInfo));
    SetTimer(kTipTimer, kTipTimerMs);
  } else {
    HideTip();
  }
  CComboBox::OnMouseMove(nFlags, point);
}

void CComboBoxX::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTipTimer) {
    CComboBox::OnTimer(nIDEvent);
    return;
  }
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  if (!TextArea().PtInRect(cursor)) {
    KillTimer(kTipTimer);
    HideTip();
  }
}
