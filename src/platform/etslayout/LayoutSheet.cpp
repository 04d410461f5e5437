/*
 * Makes a property sheet resizable by recording its geometry once and deriving later layouts from
 * that record. OnInitDialog calls MakeResizable, which changes the frame, stores the client size
 * and the tab and button rectangles, and sets m_bLaidOut; from then on WM_SIZE leads to Relayout.
 * Offsets are taken from the recorded rectangles, not the current ones, so repeated resizing adds
 * up no rounding or drift. PlacePages fits the pages separately, as a page's window may appear
 * long after the sheet's. WM_NCDESTROY resets the state for a possible next window.
 */
#include "etslayout/LayoutSheet.h"

#include <commctrl.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(ETSLayoutPropertySheet, CPropertySheet)

namespace {

// The control's standard buttons, all of which keep their distance to the
// lower right edge.
const int kSheetButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH};

// Gives the child's window rectangle in the parent's client coordinates, which SetWindowPos
// expects for a child. The null source window stands for the screen, and the rectangle is
// converted as two points.
CRect ChildRect(HWND parent, HWND child) {
  CRect rect;
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

}  // namespace

ETSLayoutPropertySheet::ETSLayoutPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage,
                                               LPCWSTR pszLayoutName, bool bGripper)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage),
      m_strLayoutName(pszLayoutName ? pszLayoutName : L""),
      m_bGripper(bGripper) {}

ETSLayoutPropertySheet::ETSLayoutPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage,
                                               LPCWSTR pszLayoutName, bool bGripper)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage),
      m_strLayoutName(pszLayoutName ? pszLayoutName : L""),
      m_bGripper(bGripper) {}

ETSLayoutPropertySheet::~ETSLayoutPropertySheet() = default;

// The framework's modeless sheet drops its buttons unless it is a wizard;
// a kit sheet keeps them, so it passes as one for that call.
BOOL ETSLayoutPropertySheet::OnInitDialog() {
  const DWORD flags = m_psh.dwFlags;
  m_psh.dwFlags |= PSH_WIZARD;
  const BOOL result = CPropertySheet::OnInitDialog();
  // The whole value is put back, so a change the base call makes to the flags is dropped as well.
  m_psh.dwFlags = flags;
  MakeResizable();
  return result;
}

// A sizing frame around the same client area; what the sheet looks like now
// is its smallest size and the origin of every later layout.
void ETSLayoutPropertySheet::MakeResizable() {
  // Read before the style changes, because the new window size is computed around this client
  // area.
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  ModifyStyle(DS_MODALFRAME, WS_THICKFRAME);
  RECT window{0, 0, client.Width(), client.Height()};
  ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Both sizes are read back from the window instead of being taken from the calculation, since
  // the system may have adjusted the request.
  CRect actual;
  ::GetWindowRect(m_hWnd, &actual);
  m_minimum = CSize(actual.Width(), actual.Height());
  ::GetClientRect(m_hWnd, &client);
  m_firstClient = CSize(client.Width(), client.Height());

  HWND tab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  m_firstTab = tab ? ChildRect(m_hWnd, tab) : CRect();
  m_firstButtons.clear();
  // Buttons the sheet does not have are left out, so Relayout needs no check for them.
  for (int id : kSheetButtons)
    if (HWND button = ::GetDlgItem(m_hWnd, id))
      m_firstButtons.emplace_back(button, ChildRect(m_hWnd, button));

  if (m_bGripper && !m_hGrip) {
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    m_hGrip = ::CreateWindowExW(0, L"SCROLLBAR", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                client.right - cx, client.bottom - cy, cx, cy, m_hWnd, nullptr,
                                AfxGetInstanceHandle(), nullptr);
    if (m_hGrip)
      ::SetWindowPos(m_hGrip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Must be set before the call, as Relayout returns at once without it. The size is the recorded
  // one, so both offsets are 0 and the call serves to place the grip and the pages.
  m_bLaidOut = true;
  Relayout(client.Width(), client.Height(), false);
}

CRect ETSLayoutPropertySheet::PageRect() const {
  HWND tab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  if (!tab)
    return CRect();
  // TCM_ADJUSTRECT with FALSE turns the tab control's window rectangle into its display area,
  // still in the sheet's client coordinates.
  CRect rect = ChildRect(m_hWnd, tab);
  ::SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect)));
  return rect;
}

void ETSLayoutPropertySheet::PlacePages() {
  const CRect page = PageRect();
  if (page.IsRectEmpty())
    return;
  for (CPropertyPage* each : m_pages) {
    // A page that has not been shown yet has no window.
    if (!each->m_hWnd)
      continue;
    CRect now = ChildRect(m_hWnd, each->m_hWnd);
    // This runs after every WM_NOTIFY, so a page already in place is not moved again.
    if (now != page)
      ::SetWindowPos(each->m_hWnd, nullptr, page.left, page.top, page.Width(), page.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void ETSLayoutPropertySheet::Relayout(int cx, int cy, bool maximised) {
  if (!m_bLaidOut)
    return;
  // Growth since the recorded size, never negative. From a first client area of 300x200 to
  // 400x260, dx is 100 and dy 60: the tab control gains both at its right and bottom edges, and
  // the buttons shift by both.
  const int dx = std::max(0, cx - static_cast<int>(m_firstClient.cx));
  const int dy = std::max(0, cy - static_cast<int>(m_firstClient.cy));
  HWND tab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));

  // Room for the buttons, the tab control and the grip.
  HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_firstButtons.size()) + 2);
  const auto move = [&batch](HWND window, const CRect& r) {
    // The handle is taken anew from each call, because the system may return a different one.
    if (batch)
      batch = ::DeferWindowPos(batch, window, nullptr, r.left, r.top, r.Width(), r.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ::SetWindowPos(window, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  if (tab)
    move(tab, CRect(m_firstTab.left, m_firstTab.top, m_firstTab.right + dx, m_firstTab.bottom + dy));
  for (const auto& [button, first] : m_firstButtons) {
    CRect moved = first;
    moved.OffsetRect(dx, dy);
    move(button, moved);
  }
  if (m_hGrip) {
    const int gx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int gy = ::GetSystemMetrics(SM_CYHSCROLL);
    move(m_hGrip, CRect(cx - gx, cy - gy, cx, cy));
  }
  if (batch)
    ::EndDeferWindowPos(batch);
  if (m_hGrip)
    ::ShowWindow(m_hGrip, maximised ? SW_HIDE : SW_SHOWNA);
  // Has to follow the end of the batch: PageRect reads the tab control's real rectangle, which is
  // still the old one until then.
  PlacePages();
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT ETSLayoutPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Applies only once a minimum has been recorded; a larger minimum already in the structure is
  // kept.
  if (message == WM_GETMINMAXINFO && m_minimum.cx > 0) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, m_minimum.cx);
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, m_minimum.cy);
  }
  // Cleared before the base handler runs; after it, this message touches no member.
  if (message == WM_NCDESTROY) {  // the window may be made again later
    m_bLaidOut = false;
    m_hGrip = nullptr;
    m_minimum = CSize(0, 0);
  }
  const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      // A minimised window reports an empty client area, which is no size to lay out for.
      if (wParam != SIZE_MINIMIZED)
        Relayout(LOWORD(lParam), HIWORD(lParam), wParam == SIZE_MAXIMIZED);
      break;
    // The control makes a page when it is first shown, at the size the sheet
    // had when it was created.
    case PSM_SETCURSEL:
    case PSM_SETCURSELID:
    case PSM_ISDIALOGMESSAGE:
    case WM_NOTIFY:
      if (m_bLaidOut && m_hWnd)
        PlacePages();
      break;
    default:
      break;
  }
  return result;
}
