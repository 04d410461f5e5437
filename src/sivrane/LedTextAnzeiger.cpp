#include "sivrane/LedTextAnzeiger.h"

#include <algorithm>
#include <gdiplus.h>

using namespace DigiStatic;

// The array is made in the body: m_nCapacity is declared after m_ppChars, so
// in the initialiser list it would not hold its 20 yet.
CLedTextAnzeiger::CLedTextAnzeiger() { m_ppChars = new CDigiChar*[m_nCapacity]; }

CLedTextAnzeiger::~CLedTextAnzeiger() {
  FreeCharArray();
  delete[] m_ppChars;
}

void CLedTextAnzeiger::SetText(const CString& text) {
  if (text == m_strText)
    return;
  FreeCharArray();
  m_strText = text;
  BuildString(text);
}

void CLedTextAnzeiger::SetColors(COLORREF crOn, COLORREF crOff, COLORREF crBack) {
  m_crOn = crOn;
  m_crOff = crOff;
  m_crBack = crBack;
}

void CLedTextAnzeiger::SetTextAlign(unsigned align) {
  switch (align) {
    case 0: m_dwStyle &= ~DWORD{kStyleAlignLeft | kStyleAlignRight}; break;
    case kStyleAlignLeft: m_dwStyle = (m_dwStyle | kStyleAlignLeft) & ~DWORD{kStyleAlignRight}; break;
    case kStyleAlignRight: m_dwStyle = (m_dwStyle | kStyleAlignRight) & ~DWORD{kStyleAlignLeft}; break;
    default: break;
  }
}

void CLedTextAnzeiger::Always14Sement(bool bAlways) {
  m_dwStyle = bAlways ? m_dwStyle | kStyleAlways14 : m_dwStyle & ~DWORD{kStyleAlways14};
}

void CLedTextAnzeiger::ShowOffSegments(bool bShow) {
  m_dwStyle = bShow ? m_dwStyle & ~DWORD{kStyleHideOff} : m_dwStyle | kStyleHideOff;
}

void CLedTextAnzeiger::SetExtraSpacing(unsigned units) { m_nExtraSpacing = units; }

// One character per text character; the pointer array grows by the text's
// length when the text does not fit.
void CLedTextAnzeiger::BuildString(const CString& text) {
  const unsigned length = static_cast<unsigned>(text.GetLength());
  if (length > m_nCapacity) {
    delete[] m_ppChars;
    m_nCapacity += length;
    m_ppChars = new CDigiChar*[m_nCapacity];
  }
  unsigned width = 0;
  for (unsigned i = 0; i < length; ++i) {
    m_ppChars[i] = CreateDigiChar(text[static_cast<int>(i)], m_dwStyle);
    width += m_ppChars[i]->GetWidth() + m_nExtraSpacing;
  }
  m_nChars = length;
  m_nTextWidth = length ? width - m_nExtraSpacing : 0;
}

void CLedTextAnzeiger::FreeCharArray() {
  for (unsigned i = 0; i < m_nChars; ++i)
    delete m_ppChars[i];
  m_nChars = 0;
  m_nTextWidth = 0;
}

namespace {

Gdiplus::Color Opaque(COLORREF c) { return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// One scale for both directions, so the characters keep their shape; the
// text is centred vertically and placed by the alignment. Curve points are
// joined by straight lines: at the sizes of a value display the difference
// does not show.
void CLedTextAnzeiger::DrawTextW(Gdiplus::Graphics& graphics, const CRect& rect) {
  if (m_nChars == 0 || m_nTextWidth == 0)
    return;
  const float width = static_cast<float>(rect.Width());
  const float height = static_cast<float>(rect.Height());
  const float textWidth = static_cast<float>(m_nTextWidth);
  const float s = std::min(width / textWidth, height / kCellHeight);
  const float y0 = rect.top + (height - kCellHeight * s) / 2;
  float x0 = static_cast<float>(rect.left);
  if (m_dwStyle & kStyleAlignRight)
    x0 += width - s * textWidth;
  else if (!(m_dwStyle & kStyleAlignLeft))
    x0 += (width - s * textWidth) / 2;

  Gdiplus::Pen onPen(Opaque(m_crOn), 1.0f);
  Gdiplus::SolidBrush onBrush(Opaque(m_crOn));
  Gdiplus::SolidBrush offBrush(Opaque(m_crOff));
  for (unsigned c = 0; c < m_nChars; ++c) {
    const CDigiChar& digit = *m_ppChars[c];
    for (int seg = 0; seg < digit.GetSegmentCount(); ++seg) {
      const bool lit = digit.IsSegmentLit(seg);
      if (!lit && digit.OffSegmentsHidden())
        continue;
      const SegmentOutline& outline = digit.GetOutline(seg);
      Gdiplus::PointF points[kMaxOutlinePoints];
      for (int i = 0; i < outline.count; ++i)
        points[i] = Gdiplus::PointF(x0 + s * outline.points[i].x, y0 + s * outline.points[i].y);
      Gdiplus::GraphicsPath path;
      path.AddLines(points, outline.count);
      path.CloseFigure();
      if (lit) {
        graphics.FillPath(&onBrush, &path);
        graphics.DrawPath(&onPen, &path);
      } else {
        graphics.FillPath(&offBrush, &path);
      }
    }
    x0 += s * (digit.GetWidth() + m_nExtraSpacing);
  }
}
