#include "etslayout/LayoutPage.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(ETSLayoutPropertyPage, CPropertyPage)

ETSLayoutPropertyPage::ETSLayoutPropertyPage() = default;

ETSLayoutPropertyPage::ETSLayoutPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption) {}

ETSLayoutPropertyPage::ETSLayoutPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption) {}

ETSLayoutPropertyPage::~ETSLayoutPropertyPage() = default;

ETSLayout::CLayoutPane::Units ETSLayoutPropertyPage::DialogUnits() const {
  RECT units{0, 0, 4, 8};
  ETSLayout::CLayoutPane::Units result;
  if (m_hWnd && MapDialogRect(&units)) {
    result.x4 = units.right;
    result.y8 = units.bottom;
  }
  return result;
}

void ETSLayoutPropertyPage::SetLayout(const ETSLayout::CLayoutPane& root) {
  m_root = root;
  m_sizes.clear();
  for (UINT id : root.ControlIds()) {
    SIZE size{0, 0};
    RECT rect{};
    if (HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id)); control && ::GetWindowRect(control, &rect))
      size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    m_sizes.emplace_back(id, size);
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  m_minimum = CSize(client.right, client.bottom);
  Relayout(client.right, client.bottom);
}

void ETSLayoutPropertyPage::UpdateLayout() {
  RECT client{};
  if (m_root && m_hWnd && ::GetClientRect(m_hWnd, &client))
    Relayout(client.right, client.bottom);
}

void ETSLayoutPropertyPage::Relayout(int cx, int cy) {
  if (!m_root || !m_hWnd)
    return;
  const ETSLayout::CLayoutPane::Units units = DialogUnits();
  const auto sizeOf = [this](UINT id) {
    for (const auto& [controlId, size] : m_sizes)
      if (controlId == id)
        return size;
    return SIZE{0, 0};
  };
  const RECT room{units.X(ETSLayout::kMargin), units.Y(ETSLayout::kMargin),
                  std::max<int>(cx, m_minimum.cx) - units.X(ETSLayout::kMargin),
                  std::max<int>(cy, m_minimum.cy) - units.Y(ETSLayout::kMargin)};
  const auto placements = m_root->Arrange(room, units, sizeOf);

  HDWP batch = ::BeginDeferWindowPos(static_cast<int>(placements.size()));
  for (const auto& placement : placements) {
    HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(placement.id));
    if (!control)
      continue;
    const RECT& r = placement.rect;
    if (batch)
      batch = ::DeferWindowPos(batch, control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (batch)
    ::EndDeferWindowPos(batch);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT ETSLayoutPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO:
      if (m_minimum.cx > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        RECT window{0, 0, m_minimum.cx, m_minimum.cy};
        ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, window.right - window.left);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, window.bottom - window.top);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      // A child gets no minimum from the system: the page refuses less itself.
      if (m_minimum.cx > 0) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(pos->flags & SWP_NOSIZE)) {
          RECT window{0, 0, m_minimum.cx, m_minimum.cy};
          ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
          pos->cx = std::max<int>(pos->cx, window.right - window.left);
          pos->cy = std::max<int>(pos->cy, window.bottom - window.top);
        }
      }
      break;
    default:
      break;
  }
  const LRESULT result = CPropertyPage::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && wParam != SIZE_MINIMIZED)
    Relayout(LOWORD(lParam), HIWORD(lParam));
  return result;
}
