#include "framework/MFCColorButton.h"

#include <algorithm>

#include "framework/ColorNames.h"
#include "framework/CommonDialogs.h"
#include "framework/ControlsInternal.h"
#include "framework/Dc.h"

namespace {

const int kColorCell = 18;         // a cell of the grid: the swatch and its frame
const int kColorMargin = 4;        // around and between the parts of the grid
const int kColorChoiceHeight = 22;  // the automatic and other-colour choices

void FrameSwatch(CDC& dc, const CRect& rect, COLORREF colour) {
  dc.FillSolidRect(&rect, colour);
  dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace

// ---------------------------------------------------------------------------
// CMFCColorPopupMenu

IMPLEMENT_DYNAMIC(CMFCColorPopupMenu, CWnd)

BEGIN_MESSAGE_MAP(CMFCColorPopupMenu, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_ACTIVATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMFCColorPopupMenu::CMFCColorPopupMenu(CMFCColorButton* pButton)
    : m_pButton(pButton), m_colors(pButton->m_colors), m_columns(std::max(1, pButton->m_columns)) {}

int CMFCColorPopupMenu::GetRows() const {
  return (GetColorCount() + m_columns - 1) / m_columns;
}

CRect CMFCColorPopupMenu::GetCellRect(int index) const {
  if (index < 0 || index >= GetColorCount())
    return CRect(0, 0, 0, 0);
  const int row = index / m_columns;
  const int column = index % m_columns;
  const CPoint topLeft(m_rectCells.left + column * kColorCell, m_rectCells.top + row * kColorCell);
  return CRect(topLeft, CSize(kColorCell, kColorCell));
}

// The grid is as wide as its columns, or as the choices' labels need.
void CMFCColorPopupMenu::Layout() {
  int width = m_columns * kColorCell;
  {
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    for (const CString* label : {&m_pButton->m_strAutomatic, &m_pButton->m_strOther}) {
      SIZE extent{};
      ::GetTextExtentPoint32W(screen, label->GetString(), label->GetLength(), &extent);
      width = std::max<int>(width, extent.cx + kColorChoiceHeight + 2 * kColorMargin);
    }
    ::SelectObject(screen, oldFont);
    ::ReleaseDC(nullptr, screen);
  }
  int y = kColorMargin;
  m_rectAutomatic.SetRectEmpty();
  m_rectOther.SetRectEmpty();
  if (m_pButton->m_bAutomaticEnabled) {
    m_rectAutomatic.SetRect(kColorMargin, y, kColorMargin + width, y + kColorChoiceHeight);
    y = m_rectAutomatic.bottom + kColorMargin;
  }
  m_rectCells.SetRect(kColorMargin, y, kColorMargin + m_columns * kColorCell, y + GetRows() * kColorCell);
  y = m_rectCells.bottom + kColorMargin;
  if (m_pButton->m_bOtherEnabled) {
    m_rectOther.SetRect(kColorMargin, y, kColorMargin + width, y + kColorChoiceHeight);
    y = m_rectOther.bottom + kColorMargin;
  }
  CRect window(0, 0, width + 2 * kColorMargin, y);
  ::AdjustWindowRectEx(&window, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Below the button, or above it when the screen ends first.
BOOL CMFCColorPopupMenu::Open(CPoint topLeft) {
  HWND owner = ::GetAncestor(m_pButton->m_hWnd, GA_ROOT);
  if (!CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                      reinterpret_cast<HBRUSH>(COLOR_MENU + 1)),
                nullptr, WS_POPUP | WS_BORDER, topLeft.x, topLeft.y, 10, 10, owner, nullptr))
    return FALSE;
  Layout();
  CRect window;
  GetWindowRect(&window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromPoint(topLeft, MONITOR_DEFAULTTONEAREST), &monitor);
  if (window.bottom > monitor.rcWork.bottom) {
    CRect button;
    m_pButton->GetWindowRect(&button);
    window.OffsetRect(0, button.top - window.Height() - window.top);
  }
  if (window.right > monitor.rcWork.right)
    window.OffsetRect(monitor.rcWork.right - window.right, 0);
  SetWindowPos(&wndTop, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetActiveWindow();
  SetFocus();
  EnableToolTips(TRUE);
  return TRUE;
}

void CMFCColorPopupMenu::PostNcDestroy() {
  if (m_pButton && m_pButton->m_pPopup == this)
    m_pButton->m_pPopup = nullptr;
  delete this;
}

int CMFCColorPopupMenu::HitTest(CPoint point) const {
  if (m_rectAutomatic.PtInRect(point))
    return kAutomatic;
  if (m_rectOther.PtInRect(point))
    return kOther;
  if (m_rectCells.PtInRect(point)) {
    const int index = (point.y - m_rectCells.top) / kColorCell * m_columns +
                      (point.x - m_rectCells.left) / kColorCell;
    return index < GetColorCount() ? index : kNothing;
  }
  return kNothing;
}

void CMFCColorPopupMenu::OnPaint() {
  CPaintDC dc(this);
  CFont* oldFont = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_MENUTEXT));
  const COLORREF current = m_pButton ? m_pButton->GetColor() : static_cast<COLORREF>(-1);
  const auto drawChoice = [&](const CRect& rect, int choice, const CString& label, const COLORREF* swatch) {
    if (rect.IsRectEmpty())
      return;
    const bool selected = choice == kAutomatic && current == static_cast<COLORREF>(-1);
    if (m_hot == choice || selected)
      dc.Draw3dRect(&rect, ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
    CRect text = rect;
    if (swatch) {
      CRect box(rect.left + 3, rect.top + 3, rect.left + rect.Height() - 3, rect.bottom - 3);
      FrameSwatch(dc, box, *swatch);
      text.left = box.right + kColorMargin;
    }
    dc.DrawText(label, &text, DT_SINGLELINE | DT_VCENTER | (swatch ? DT_LEFT : DT_CENTER));
  };
  if (m_pButton) {
    drawChoice(m_rectAutomatic, kAutomatic, m_pButton->m_strAutomatic, &m_pButton->m_colorAutomatic);
    drawChoice(m_rectOther, kOther, m_pButton->m_strOther, nullptr);
  }
  for (int i = 0; i < GetColorCount(); ++i) {
    CRect cell = GetCellRect(i);
    if (i == m_hot || m_colors[static_cast<size_t>(i)] == current)
      dc.Draw3dRect(&cell, ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
    cell.DeflateRect(2, 2);
    FrameSwatch(dc, cell, m_colors[static_cast<size_t>(i)]);
  }
  dc.SelectObject(oldFont);
}

void CMFCColorPopupMenu::OnMouseMove(UINT, CPoint point) {
  const int hot = HitTest(point);
  if (hot != m_hot) {
    m_hot = hot;
    Invalidate(FALSE);
  }
}

void CMFCColorPopupMenu::OnLButtonUp(UINT, CPoint point) {
  const int choice = HitTest(point);
  if (choice != kNothing)
    Pick(choice);
}

void CMFCColorPopupMenu::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_ESCAPE) {
    m_bClosing = true;
    DestroyWindow();
  }
}

// Another window took the activation: the grid closes, after the
// activation has been handled.
void CMFCColorPopupMenu::OnActivate(UINT nState, CWnd*, BOOL) {
  if (nState == WA_INACTIVE && !m_bClosing) {
    m_bClosing = true;
    PostMessage(WM_CLOSE);
  }
}

void CMFCColorPopupMenu::OnDestroy() {
  CancelToolTips();
  CWnd::OnDestroy();
}

// The window (and with it this object) goes first; the button hears of the
// choice afterwards, so that a colour dialog it opens has the focus.
void CMFCColorPopupMenu::Pick(int choice) {
  CMFCColorButton* button = m_pButton;
  const COLORREF colour = choice >= 0 ? m_colors[static_cast<size_t>(choice)] : 0;
  m_bClosing = true;
  DestroyWindow();
  if (button)
    button->OnPicked(choice == kAutomatic, choice == kOther, colour);
}

INT_PTR CMFCColorPopupMenu::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
  const int index = HitTest(point);
  if (index < 0)
    return -1;
  if (!CMFCColorBar::GetColorName(m_colors[static_cast<size_t>(index)], m_tipText))
    return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(index) + 1;
    pTI->rect = GetCellRect(index);
    pTI->lpszText = const_cast<LPWSTR>(m_tipText.GetString());  // the control copies it
  }
  return index + 1;
}

// ---------------------------------------------------------------------------
// CMFCColorButton

IMPLEMENT_DYNAMIC(CMFCColorButton, CMFCButton)

BEGIN_MESSAGE_MAP(CMFCColorButton, CMFCButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMFCColorButton::CMFCColorButton() = default;

CMFCColorButton::~CMFCColorButton() {
  if (m_pPopup) {
    m_pPopup->m_pButton = nullptr;
    if (m_pPopup->m_hWnd)
      m_pPopup->DestroyWindow();
  }
}

void CMFCColorButton::SetPalette(CPalette* pPalette) {
  m_colors.clear();
  const int count = pPalette && pPalette->m_hObject ? pPalette->GetEntryCount() : 0;
  if (count <= 0)
    return;
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
  pPalette->GetPaletteEntries(0, static_cast<UINT>(count), entries.data());
  for (const PALETTEENTRY& entry : entries)
    m_colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
}

void CMFCColorButton::SetColumnsNumber(int nColumns) { m_columns = std::max(1, nColumns); }

void CMFCColorButton::SetColor(COLORREF color) {
  m_bAutomatic = color == static_cast<COLORREF>(-1);
  if (!m_bAutomatic)
    m_color = color;
  if (m_hWnd)
    Invalidate();
}

void CMFCColorButton::EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_strAutomatic = lpszLabel ? lpszLabel : L"";
  m_colorAutomatic = colorAutomatic;
  m_bAutomaticEnabled = bEnable;
  if (m_hWnd)
    Invalidate();
}

void CMFCColorButton::EnableOtherButton(LPCWSTR lpszLabel, BOOL, BOOL bEnable) {
  m_strOther = lpszLabel ? lpszLabel : L"";
  m_bOtherEnabled = bEnable;
}

// The click that opens the grid is the button's own; only a pick reaches
// the parent (as the same notification, which passes through here again).
BOOL CMFCColorButton::OnClicked() {
  if (m_bNotifying)
    return FALSE;
  if (m_pPopup)
    return TRUE;
  auto* popup = new CMFCColorPopupMenu(this);
  m_pPopup = popup;
  CRect rect;
  GetWindowRect(&rect);
  if (!popup->Open(CPoint(rect.left, rect.bottom)))
    m_pPopup = nullptr;  // a failed creation deleted the object
  return TRUE;
}

void CMFCColorButton::OnPicked(bool automatic, bool other, COLORREF color) {
  if (other) {
    CColorDialog dialog(m_bAutomatic ? m_colorAutomatic : m_color, CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK)
      return;
    color = dialog.GetColor();
  }
  m_bAutomatic = automatic;
  if (!automatic)
    m_color = color;
  Invalidate();
  if (!m_hWnd)
    return;
  SetFocus();
  m_bNotifying = true;
  ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(m_hWnd));
  m_bNotifying = false;
}

void CMFCColorButton::OnDestroy() {
  if (m_pPopup) {
    m_pPopup->m_pButton = nullptr;
    if (m_pPopup->m_hWnd)
      m_pPopup->DestroyWindow();
    m_pPopup = nullptr;
  }
  CMFCButton::OnDestroy();
}

// The face of a button with a swatch of the colour (the automatic one while
// it is chosen) and a drop-down arrow.
void CMFCColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rect = lpDrawItemStruct->rcItem;
  const UINT state = lpDrawItemStruct->itemState;
  const bool pressed = (state & ODS_SELECTED) || m_pPopup;
  dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
  dc->DrawEdge(&rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

  CRect arrow(rect.right - kAfxDropDownMarkWidth, rect.top, rect.right, rect.bottom);
  AfxDrawDropDownMark(dc->m_hDC, arrow, (state & ODS_DISABLED) != 0);

  CRect swatch(rect.left + 2, rect.top + 2, arrow.left - 2, rect.bottom - 2);
  const COLORREF shown = m_bAutomatic || m_color == static_cast<COLORREF>(-1) ? m_colorAutomatic : m_color;
  if (!swatch.IsRectEmpty())
    FrameSwatch(*dc, swatch, shown);
  if (state & ODS_FOCUS) {
    CRect focus = rect;
    focus.DeflateRect(1, 1);
    dc->DrawFocusRect(&focus);
  }
}
