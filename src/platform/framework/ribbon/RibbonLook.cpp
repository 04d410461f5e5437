#include "framework/ribbon/RibbonLook.h"

#include <algorithm>

namespace RibbonLook {

void FillBox(HDC dc, const RECT& rect, COLORREF colour) {
  const COLORREF old = ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

void FrameBox(HDC dc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top)
    return;
  FillBox(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, colour);
  FillBox(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
  FillBox(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
  FillBox(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

void Text(HDC dc, LPCWSTR text, const RECT& rect, UINT format, COLORREF colour) {
  if (!text || !*text)
    return;
  RECT place = rect;
  const COLORREF oldColour = ::SetTextColor(dc, colour);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  ::DrawTextW(dc, text, -1, &place, format | DT_NOPREFIX);
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColour);
}

SIZE TextSize(HDC dc, LPCWSTR text) {
  SIZE size{0, 0};
  if (text && *text) {
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
  } else {
    // No text: no width, but the height of a line.
    ::GetTextExtentPoint32W(dc, L"Ag", 2, &size);
    size.cx = 0;
  }
  return size;
}

void ButtonFace(HDC dc, const RECT& rect, bool highlighted, bool pressed, bool checked) {
  if (!highlighted && !pressed && !checked)
    return;
  const COLORREF back = pressed ? kPressed : (checked && !highlighted ? kChecked : kHighlight);
  FillBox(dc, rect, back);
  FrameBox(dc, rect, kHighlightBorder);
}

BufferedPaint::BufferedPaint(HDC target, const RECT& client, HFONT font)
    : m_target(target), m_client(client), m_dc(::CreateCompatibleDC(target)),
      m_bitmap(::CreateCompatibleBitmap(target, std::max(1L, client.right - client.left),
                                        std::max(1L, client.bottom - client.top))),
      m_oldBitmap(::SelectObject(m_dc, m_bitmap)) {
  if (font)
    m_oldFont = ::SelectObject(m_dc, font);
}

BufferedPaint::~BufferedPaint() {
  ::BitBlt(m_target, m_client.left, m_client.top, m_client.right - m_client.left, m_client.bottom - m_client.top,
           m_dc, m_client.left, m_client.top, SRCCOPY);
  if (m_oldFont)
    ::SelectObject(m_dc, m_oldFont);
  ::SelectObject(m_dc, m_oldBitmap);
  ::DeleteObject(m_bitmap);
  ::DeleteDC(m_dc);
}

void PanelFrame(HDC dc, const RECT& rect, LPCWSTR name) {
  FillBox(dc, rect, kPanelBack);
  const RECT caption{rect.left + 1, rect.bottom - kCaptionHeight, rect.right - 1, rect.bottom - 1};
  FillBox(dc, caption, kCaptionBack);
  Text(dc, name, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, kText);
  FrameBox(dc, rect, kBorder);
}

}  // namespace RibbonLook
