#include "framework/ribbon/RibbonControls.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/ControlsInternal.h"
#include "framework/Dc.h"
#include "framework/ribbon/RibbonBar.h"
#include "framework/ribbon/RibbonLook.h"

IMPLEMENT_DYNAMIC(CMFCRibbonEdit, CMFCRibbonButton)
IMPLEMENT_DYNAMIC(CMFCRibbonComboBox, CMFCRibbonEdit)

namespace {

constexpr int kRibbonSpinWidth = 16;
constexpr int kRibbonControlHeight = 20;
constexpr int kRibbonDropHeight = 200;  // the open list of a combo box
constexpr int kRibbonLabelGap = 4;

CString RibbonWindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  CString text;
  if (length > 0) {
    ::GetWindowTextW(window, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// CMFCRibbonEdit

CMFCRibbonEdit::CMFCRibbonEdit(UINT nID, int nWidth, LPCWSTR lpszLabel, int nImage)
    : CMFCRibbonButton(nID, lpszLabel, nImage) {
  m_nWidth = nWidth;
}

CMFCRibbonEdit::~CMFCRibbonEdit() { DestroyControls(); }

void CMFCRibbonEdit::DestroyControls() {
  if (m_hWndControl) {
    m_strEdit = GetEditText();
    ::DestroyWindow(m_hWndControl);
  }
  if (m_hWndSpin)
    ::DestroyWindow(m_hWndSpin);
  m_hWndControl = nullptr;
  m_hWndSpin = nullptr;
}

void CMFCRibbonEdit::SetEditText(CString strText) {
  m_strEdit = strText;
  if (m_hWndControl)
    ::SetWindowTextW(m_hWndControl, m_strEdit);
}

CString CMFCRibbonEdit::GetEditText() const {
  return m_hWndControl ? RibbonWindowText(m_hWndControl) : m_strEdit;
}

void CMFCRibbonEdit::EnableSpinButtons(int nMin, int nMax) {
  m_bHasSpinButtons = TRUE;
  m_nMin = std::min(nMin, nMax);
  m_nMax = std::max(nMin, nMax);
  if (m_hWndSpin)
    ::SendMessageW(m_hWndSpin, UDM_SETRANGE32, static_cast<WPARAM>(m_nMin), static_cast<LPARAM>(m_nMax));
}

int CMFCRibbonEdit::LabelWidth(CDC* pDC) const {
  if (m_strText.IsEmpty())
    return 0;
  int width = RibbonLook::TextSize(pDC->m_hDC, m_strText).cx + kRibbonLabelGap;
  if (m_nSmallImageIndex >= 0)
    width += RibbonLook::kSmallImage + 4;
  return width + 3;
}

CSize CMFCRibbonEdit::GetRegularSize(CDC* pDC) {
  m_nLabelWidth = LabelWidth(pDC);
  const int field = std::max(m_nWidth, 40) + (m_bHasSpinButtons ? kRibbonSpinWidth : 0);
  return CSize(m_nLabelWidth + field + 2, RibbonLook::kRowHeight);
}

CRect CMFCRibbonEdit::ControlRect() const {
  const int top = m_rect.top + (m_rect.Height() - kRibbonControlHeight) / 2;
  const int field = std::max(m_nWidth, 40) + (m_bHasSpinButtons ? kRibbonSpinWidth : 0);
  const int left = std::max(static_cast<int>(m_rect.left) + m_nLabelWidth, static_cast<int>(m_rect.right) - 2 - field);
  return CRect(left, top, left + field, top + kRibbonControlHeight);
}

BOOL CMFCRibbonEdit::CreateControl(HWND hWndParent) {
  m_hWndControl = ::CreateWindowExW(0, L"EDIT", m_strEdit, WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                                    10, kRibbonControlHeight, hWndParent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_nID)), nullptr, nullptr);
  if (!m_hWndControl)
    return FALSE;
  if (m_bHasSpinButtons) {
    AfxEnsureCommonControls(ICC_UPDOWN_CLASS);
    m_hWndSpin = ::CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                   WS_CHILD | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0,
                                   kRibbonSpinWidth, kRibbonControlHeight, hWndParent, nullptr, nullptr, nullptr);
    if (m_hWndSpin) {
      ::SendMessageW(m_hWndSpin, UDM_SETRANGE32, static_cast<WPARAM>(m_nMin), static_cast<LPARAM>(m_nMax));
      ::SendMessageW(m_hWndSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_hWndControl), 0);
    }
  }
  return TRUE;
}

// The control follows the element: made in the window that shows it,
// moved there when that window changes, hidden while the element is not
// shown.
void CMFCRibbonEdit::SetRect(const CRect& rect) {
  CMFCRibbonBaseElement::SetRect(rect);
  HWND host = ShownIn();
  if (rect.IsRectEmpty() || !host) {
    if (m_hWndControl)
      ::ShowWindow(m_hWndControl, SW_HIDE);
    if (m_hWndSpin)
      ::ShowWindow(m_hWndSpin, SW_HIDE);
    return;
  }
  if (!m_hWndControl) {
    if (!CreateControl(host))
      return;
    if (CMFCRibbonBar* bar = GetParentRibbonBar())
      if (bar->GetFont())
        ::SendMessageW(m_hWndControl, WM_SETFONT, reinterpret_cast<WPARAM>(bar->GetFont()), FALSE);
  }
  if (::GetParent(m_hWndControl) != host) {
    ::SetParent(m_hWndControl, host);
    if (m_hWndSpin)
      ::SetParent(m_hWndSpin, host);
  }
  const CRect place = ControlRect();
  const int editWidth = place.Width() - (m_hWndSpin ? kRibbonSpinWidth : 0);
  ::SetWindowPos(m_hWndControl, nullptr, place.left, place.top, editWidth, ControlWindowHeight(place.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::EnableWindow(m_hWndControl, !m_bIsDisabled);
  ::ShowWindow(m_hWndControl, SW_SHOWNA);
  if (m_hWndSpin) {
    // The spin buttons take their place beside the field again.
    ::SendMessageW(m_hWndSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_hWndControl), 0);
    ::EnableWindow(m_hWndSpin, !m_bIsDisabled);
    ::ShowWindow(m_hWndSpin, SW_SHOWNA);
  }
}

void CMFCRibbonEdit::OnHostClosing() {
  CMFCRibbonBar* bar = GetParentRibbonBar();
  for (HWND control : {m_hWndControl, m_hWndSpin}) {
    if (!control)
      continue;
    ::ShowWindow(control, SW_HIDE);
    if (bar && bar->GetSafeHwnd())
      ::SetParent(control, bar->GetSafeHwnd());
  }
  if (!bar || !bar->GetSafeHwnd())
    DestroyControls();
}

void CMFCRibbonEdit::SetDisabled(BOOL bDisabled) {
  CMFCRibbonButton::SetDisabled(bDisabled);
  for (HWND control : {m_hWndControl, m_hWndSpin})
    if (control && (::IsWindowEnabled(control) != FALSE) == (bDisabled != FALSE))
      ::EnableWindow(control, !bDisabled);
}

// The label with its picture; the control draws itself.
void CMFCRibbonEdit::OnDraw(CDC* pDC) {
  if (!IsVisible() || m_strText.IsEmpty())
    return;
  HDC dc = pDC->m_hDC;
  int left = m_rect.left + 3;
  if (m_nSmallImageIndex >= 0) {
    if (CMFCToolBarImages* images = CategoryImages(FALSE))
      images->Draw(pDC, left, m_rect.top + (m_rect.Height() - RibbonLook::kSmallImage) / 2, m_nSmallImageIndex, FALSE,
                   m_bIsDisabled);
    left += RibbonLook::kSmallImage + 4;
  }
  CRect text(left, m_rect.top, ControlRect().left - 1, m_rect.bottom);
  RibbonLook::Text(dc, m_strText, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                   m_bIsDisabled ? RibbonLook::kDisabledText : RibbonLook::kText);
}

BOOL CMFCRibbonEdit::OnControlNotify(UINT nCode) {
  if (nCode == EN_CHANGE && m_hWndControl)
    m_strEdit = RibbonWindowText(m_hWndControl);
  return FALSE;
}

// ---------------------------------------------------------------------------
// CMFCRibbonComboBox

CMFCRibbonComboBox::CMFCRibbonComboBox(UINT nID, BOOL bHasEditBox, int nWidth, LPCWSTR lpszLabel, int nImage)
    : CMFCRibbonEdit(nID, nWidth < 0 ? 108 : nWidth, lpszLabel, nImage), m_bHasEditBox(bHasEditBox) {}

INT_PTR CMFCRibbonComboBox::AddItem(LPCWSTR lpszItem, DWORD_PTR dwData) {
  m_items.push_back({lpszItem ? lpszItem : L"", dwData});
  if (m_hWndControl) {
    const LRESULT at = ::SendMessageW(m_hWndControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_items.back().text.GetString()));
    if (at >= 0)
      ::SendMessageW(m_hWndControl, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(dwData));
  }
  return static_cast<INT_PTR>(m_items.size()) - 1;
}

LPCWSTR CMFCRibbonComboBox::GetItem(int iIndex) const {
  return iIndex >= 0 && iIndex < static_cast<int>(m_items.size()) ? m_items[iIndex].text.GetString() : L"";
}

DWORD_PTR CMFCRibbonComboBox::GetItemData(int iIndex) const {
  return iIndex >= 0 && iIndex < static_cast<int>(m_items.size()) ? m_items[iIndex].data : 0;
}

void CMFCRibbonComboBox::RemoveAllItems() {
  m_items.clear();
  m_iSelIndex = -1;
  if (!m_bHasEditBox)
    m_strEdit.Empty();
  if (m_hWndControl)
    ::SendMessageW(m_hWndControl, CB_RESETCONTENT, 0, 0);
}

BOOL CMFCRibbonComboBox::SelectItem(int iIndex) {
  if (iIndex < -1 || iIndex >= static_cast<int>(m_items.size()))
    return FALSE;
  m_iSelIndex = iIndex;
  m_strEdit = iIndex >= 0 ? m_items[iIndex].text : CString();
  if (m_hWndControl) {
    ::SendMessageW(m_hWndControl, CB_SETCURSEL, static_cast<WPARAM>(iIndex), 0);
    if (m_bHasEditBox && iIndex < 0)
      ::SetWindowTextW(m_hWndControl, L"");
  }
  return TRUE;
}

// The list is filled in the element's order: the control never sorts.
BOOL CMFCRibbonComboBox::CreateControl(HWND hWndParent) {
  const DWORD kind = m_bHasEditBox ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
  m_hWndControl = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_TABSTOP | WS_VSCROLL | kind, 0, 0, 10,
                                    kRibbonDropHeight, hWndParent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_nID)), nullptr, nullptr);
  if (!m_hWndControl)
    return FALSE;
  for (const Item& item : m_items) {
    const LRESULT at = ::SendMessageW(m_hWndControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.GetString()));
    if (at >= 0)
      ::SendMessageW(m_hWndControl, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(item.data));
  }
  ::SendMessageW(m_hWndControl, CB_SETCURSEL, static_cast<WPARAM>(m_iSelIndex), 0);
  if (m_bHasEditBox)
    ::SetWindowTextW(m_hWndControl, m_strEdit);
  return TRUE;
}

// The window reaches down over the open list.
int CMFCRibbonComboBox::ControlWindowHeight(int) const { return kRibbonDropHeight; }

// A choice counts once, however many notifications the control sends for it.
BOOL CMFCRibbonComboBox::OnControlNotify(UINT nCode) {
  if (!m_hWndControl)
    return FALSE;
  if (nCode == CBN_EDITCHANGE) {
    m_strEdit = RibbonWindowText(m_hWndControl);
    return FALSE;
  }
  if (nCode != CBN_SELCHANGE && nCode != CBN_SELENDOK)
    return FALSE;
  const int selection = static_cast<int>(::SendMessageW(m_hWndControl, CB_GETCURSEL, 0, 0));
  if (selection == m_iSelIndex || selection < 0 || selection >= static_cast<int>(m_items.size()))
    return FALSE;
  m_iSelIndex = selection;
  m_strEdit = m_items[selection].text;
  return TRUE;
}
