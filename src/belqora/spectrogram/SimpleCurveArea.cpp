/*
 * Draws a framed grid and, inside it, one curve as a polyline in one of three orientations. Draw
 * takes the rectangle, derives its extents along and across the curve's direction, draws grid and
 * frame, and then draws either the curve or a simple peaked outline. The frame step shrinks m_rect
 * and the extents, so it must come before the curve step, which scales into what is left. The
 * curve is a borrowed pointer; the x and value ranges have to be set before Draw, by the owner or
 * with RangeFromCurve.
 */
#include "belqora/spectrogram/SimpleCurveArea.h"

#include <undrava/SigCurveExt.h>

#include <vector>

namespace {

constexpr COLORREF kGridGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kCurveGreen = RGB(0, 0x80, 0);

// A pen selected for the life of the object.
class CScopedAreaPen {
public:
  CScopedAreaPen(HDC dc, int width, COLORREF colour)
      : m_dc(dc), m_pen(::CreatePen(PS_SOLID, width, colour)), m_old(::SelectObject(dc, m_pen)) {}
  // GDI does not delete a pen that is still selected, so the old one goes back first. Copying is
  // barred because two objects would delete the same pen.
  ~CScopedAreaPen() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_pen);
  }
  CScopedAreaPen(const CScopedAreaPen&) = delete;
  CScopedAreaPen& operator=(const CScopedAreaPen&) = delete;

private:
  // The order of these members matters: m_pen must be created before the initializer of m_old
  // selects it.
  HDC m_dc;
  HPEN m_pen;
  HGDIOBJ m_old;
};

}  // namespace

void CSimpleCurveArea::RangeFromCurve() {
  if (!m_curve || m_curve->DLen() == 0)
    return;
  m_xFrom = m_curve->VMin();
  m_xTo = m_curve->VMax();
  m_curve->GetYRange(m_valueMin, m_valueMax);
}

void CSimpleCurveArea::TakeExtent() {
  const int width = m_rect.right - m_rect.left;
  const int height = m_rect.bottom - m_rect.top;
  m_along = m_orientation == 0 ? width : height;
  m_across = m_orientation == 0 ? height : width;
}

void CSimpleCurveArea::Draw(CDC* dc, RECT rect) {
  if (!dc)
    return;
  HDC hdc = dc->GetSafeHdc();
  // Starting from the caller's rectangle each time keeps the shrinking in DrawFrameAndGrid from
  // adding up over several calls.
  m_rect = rect;
  TakeExtent();
  DrawFrameAndGrid(hdc);
  if (!m_curve) {
    DrawEmpty(hdc);
    return;
  }
  DrawCurve(hdc);
}

void CSimpleCurveArea::DrawFrameAndGrid(HDC dc) {
  // Pen widths follow the size: an area of 400 by 200 gives w = 3, so a grey pen of 1, a black one
  // of 3 and an inset of 1 a side. Below a sum of 200 the width is 0, which GDI draws one pixel
  // wide.
  const int w = (m_along + m_across) / 200;
  {
    CScopedAreaPen grey(dc, w / 2, kGridGrey);
    ::Rectangle(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    // The "along" lines cross the curve's direction, the "across" lines run with it.
    auto lines = [&](int divisions, int extent, bool vertical) {
      if (divisions <= 1)
        return;
      // Each offset is cut from the exact product, so rounding does not add up: four divisions of
      // 402 put the lines at 100, 201 and 301.
      const double spacing = static_cast<double>(extent) / divisions;
      for (int i = 1; i < divisions; ++i) {
        const int offset = static_cast<int>(i * spacing);
        if (vertical) {
          ::MoveToEx(dc, m_rect.left + offset, m_rect.top, nullptr);
          ::LineTo(dc, m_rect.left + offset, m_rect.bottom);
        } else {
          ::MoveToEx(dc, m_rect.left, m_rect.top + offset, nullptr);
          ::LineTo(dc, m_rect.right, m_rect.top + offset);
        }
      }
    };
    lines(m_divisionsAlong, m_along, m_orientation == 0);
    lines(m_divisionsAcross, m_across, m_orientation != 0);
  }
  {
    CScopedAreaPen black(dc, w, RGB(0, 0, 0));
    ::MoveToEx(dc, m_rect.left, m_rect.top, nullptr);
    ::LineTo(dc, m_rect.right, m_rect.top);
    ::LineTo(dc, m_rect.right, m_rect.bottom);
    ::LineTo(dc, m_rect.left, m_rect.bottom);
    ::LineTo(dc, m_rect.left, m_rect.top);
  }
  const int half = w / 2;
  ::InflateRect(&m_rect, -half, -half);
  TakeExtent();
}

void CSimpleCurveArea::DrawEmpty(HDC dc) {
  CScopedAreaPen green(dc, (m_along + m_across) / 300, kCurveGreen);
  const RECT& r = m_rect;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  POINT points[3];
  switch (m_orientation) {
    case 0:
      points[0] = {r.left, r.bottom};
      points[1] = {r.left + width / 3, r.top};
      points[2] = {r.right, r.bottom};
      break;
    case 1:
      points[0] = {r.right, r.bottom};
      points[1] = {r.left, r.bottom - height / 3};
      points[2] = {r.right, r.top};
      break;
    default:
      points[0] = {r.left, r.bottom};
      points[1] = {r.right, r.bottom - height / 3};
      points[2] = {r.left, r.top};
      break;
  }
  ::Polyline(dc, points, 3);
}

void CSimpleCurveArea::DrawCurve(HDC dc) {
  if (m_curve->DLen() == 0)
    return;
  const std::int64_t i0 = static_cast<std::int64_t>(m_curve->GetIndex(m_xFrom));
  const std::int64_t i1 = static_cast<std::int64_t>(m_curve->GetIndex(m_xTo));
  // From here on n is at least 1, so the division by it below is defined.
  if (i0 >= i1)
    return;
  // A range without extent, or with NaN in it, cannot scale values, so the outline stands in for
  // the curve.
  if (!(m_valueMin < m_valueMax)) {
    DrawEmpty(dc);
    return;
  }
  const std::int64_t n = i1 - i0;
  const float valueSpan = m_valueMax - m_valueMin;
  const float* samples = m_curve->FData();
  // n steps need n + 1 points, and the last one lands exactly on the far edge: with m_along 300
  // and n = 3 they lie at 0, 100, 200 and 300. Values outside the range are not clamped and run
  // out of the frame.
  std::vector<POINT> points(static_cast<std::size_t>(n + 1));
  for (std::int64_t k = 0; k <= n; ++k) {
    const float v = samples[i0 + k];
    const int along = static_cast<int>(k * static_cast<double>(m_along) / static_cast<double>(n));
    const int across = static_cast<int>((v - m_valueMin) * static_cast<float>(m_across) / valueSpan);
    POINT& p = points[static_cast<std::size_t>(k)];
    switch (m_orientation) {
      case 0:
        p = {m_rect.left + along, m_rect.bottom - across};
        break;
      case 1:
        p = {m_rect.right - across, m_rect.bottom - along};
        break;
      default:
        p = {m_rect.left + across, m_rect.bottom - along};
        break;
    }
  }
  CScopedAreaPen green(dc, (m_along + m_across) / 300, kCurveGreen);
  ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}
