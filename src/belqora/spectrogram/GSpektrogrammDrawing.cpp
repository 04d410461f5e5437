// The spectrogram module on the page: the window placed over the image
// rectangle (or its image drawn there when printing), the colour-scale
// strip with its labels, the section areas, and the order, frequency and
// section marker lines.
#include <sivrane/Dialog3d.h>
#include <undrava/SigCurveArray.h>
#include <undrava/SigCurveExt.h>
#include <zandrel/scale/ScaleGrid.h>

#include <algorithm>

#include "belqora/dib/DibArea.h"
#include "belqora/spectrogram/GSpektroLinienPP.h"
#include "belqora/spectrogram/GSpektrogramm.h"
#include "belqora/spectrogram/SpectrogramWnd.h"
#include "belqora/spectrogram/SpektrogrammGeometrie.h"

// Stores the five rectangles that the rest of the drawing reads, so it must run before any of them
// is used. DrawMe calls it on each pass that has a window, which also takes back the growth
// SkalaBeschriften gave m_scaleLabelRect on the pass before.
void CGSpektrogramm::LayoutBerechnen(CRect r) {
  const SpektrogrammGeometrie::SLayout layout =
      SpektrogrammGeometrie::LayoutBerechnen(r, P(m_scaleDistance), P(m_hDistance), P(m_vDistance));
  m_imageRect = layout.image;
  m_scaleRect = layout.scale;
  m_scaleLabelRect = layout.scaleLabels;
  m_hSectionRect = layout.hSection;
  m_vSectionRect = layout.vSection;
}

// Places or paints the image, then the strip, the section areas and last the lines, because the
// lines lie on top of the image. The window origin is moved to the module's position for all of
// this and put back at the end.
void CGSpektrogramm::DrawMe(CDC* dc) {
  const CPoint previousOrigin = dc->GetWindowOrg();
  CGArrayVisualizer::DrawMe(dc);
  if (!HasWindow())
    return;
  const CRect usable = GetUsableRect();
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  LayoutBerechnen(usable);
  if (CGScaleGrid* grid = ScaleGrid())
    m_window->SetReversed(grid->XReversed() == 1);

  // A metafile DC does not count as printing, yet it cannot hold a child window either, so both
  // metafile kinds take the same path as paper.
  const int kind = ::GetObjectType(dc->GetSafeHdc());
  const bool onScreen = !dc->IsPrinting() && kind != OBJ_ENHMETADC && kind != OBJ_METADC;
  if (onScreen) {
    // SetWindowPos needs device pixels while the layout is in logical units. A mapping mode with y
    // upward turns the rectangle over, hence NormalizeRect before width and height are read.
    CRect device = m_imageRect;
    dc->LPtoDP(&device);
    device.NormalizeRect();
    m_window->SetWindowPos(nullptr, device.left, device.top, device.Width(), device.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    // The window stays where it is; the page gets its image.
    m_window->PaintStretched(dc, m_imageRect, true);
  }

  if (m_scaleShown) {
    m_scaleArea->Resize(m_scaleRect.Size(), true);
    m_scaleArea->PaintStretched(dc, m_scaleRect, true);
    SkalaBeschriften(dc);
  }
  if (m_hSectionShown)
    m_hArea.Draw(dc, m_hSectionRect);
  if (m_vSectionShown)
    m_vArea.Draw(dc, m_vSectionRect);
  // On screen the lines go straight into the window's DC, so waiting paint messages have to be
  // handled before that; a later paint of the window would cover the lines.
  CDialog3d::PumpPaintMessages(false);

  const int saved = dc->SaveDC();
  dc->IntersectClipRect(0, 0, P(Width()), P(Height()));
  if (onScreen) {
    m_lineTarget.SetRectEmpty();
    if (CDC* windowDc = m_window->GetDC()) {
      DrawOrderLines(windowDc);
      m_window->ReleaseDC(windowDc);
    }
  } else {
    // On paper and in pictures the lines go over the drawn image.
    m_lineTarget = m_imageRect;
    DrawOrderLines(dc);
    // An empty target makes LinePoint return window pixels again. Left set, it would scale lines
    // meant for the window into page coordinates.
    m_lineTarget.SetRectEmpty();
  }
  dc->RestoreDC(saved);
  dc->SetWindowOrg(previousOrigin);
}

void CGSpektrogramm::DrawOrderLines(CDC* dc) {
  const CGSpektroLinienPP& page = *m_linesPage;
  if (page.m_showLines) {
    // HilfslinieEinzeichnen reads m_orders, so it is set before the first line. With the lines
    // hidden it keeps its last value, and the markers below are placed with that.
    m_orders = page.m_kind == CGSpektroLinienPP::kOrders;
    const CSpektroLinienListe& lines = page.Linien();
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (const SSpektroLinie* line = lines.Line(i))
        HilfslinieEinzeichnen(dc, line->value, line->colour, line->isOrder);
  }
  for (unsigned i = 0; i < MarkerCount(); ++i)
    if (const SMarker* marker = Marker(i))
      HilfslinieEinzeichnen(dc, marker->value, marker->colour, marker->vertical);
}

// Scales a window pixel to the target rectangle. With an image 600 pixels wide and a target from
// 1000 with width 3000, pixel 200 lands at 1000 + 200 * 3000 / 600 = 2000. MulDiv keeps the
// product in 64 bits, so large printer coordinates do not overflow.
CPoint CGSpektrogramm::LinePoint(CPoint pixel) const {
  if (m_lineTarget.IsRectEmpty())
    return pixel;
  const CSize size = m_window->ImageSize();
  if (size.cx <= 0 || size.cy <= 0)
    return m_lineTarget.TopLeft();
  return CPoint(m_lineTarget.left + MulDiv(pixel.x, m_lineTarget.Width(), size.cx),
                m_lineTarget.top + MulDiv(pixel.y, m_lineTarget.Height(), size.cy));
}

// Draws one line as a chain of points, one for each curve that exists: the curve's Date gives the
// place on the array axis, HilfslinienPosition the place on the abscissa. The upper x limit comes
// from curve 0 and serves all curves.
void CGSpektrogramm::HilfslinieEinzeichnen(CDC* dc, float value, COLORREF colour, bool isOrder) {
  CSigCurveArray* data = DieDaten();
  if (!dc || !m_window || !data || data->ALen() == 0 || !data->Kurve(0))
    return;
  float xFrom = 0;
  float xTo = 0;
  data->Kurve(0)->GetXRange(xFrom, xTo);
  CPen pen(PS_INSIDEFRAME, static_cast<int>(m_linesPage->m_lineWidth), colour);
  CPen* oldPen = dc->SelectObject(&pen);
  bool first = true;
  for (std::size_t i = 0; i < data->ALen(); ++i) {
    const CSigCurveExt* curve = data->Kurve(i);
    if (!curve)
      continue;
    const float speed = curve->Date();
    const float y =
        static_cast<float>(SpektrogrammGeometrie::HilfslinienPosition(m_orders, isOrder, value, speed, xTo));
    CPoint pixel;
    // The conversion fails when the T or X window has no extent; the point then falls on the
    // image's corner.
    if (!m_window->PunktAusDaten(speed, y, pixel))
      pixel = CPoint(0, 0);
    const CPoint point = LinePoint(pixel);
    if (first)
      dc->MoveTo(point);
    else
      dc->LineTo(point);
    first = false;
  }
  // The pen must leave the DC before its destructor deletes it.
  dc->SelectObject(oldPen);
}

void CGSpektrogramm::SchnittLinienEinzeichnen(CDC* dc) {
  CGScaleGrid* grid = ScaleGrid();
  if (!dc || !grid || Kurvenzahl() == 0 || (!XShown() && !ZShown()))
    return;
  CPen pen(PS_INSIDEFRAME, m_lineWidth, m_lineColour);
  CPen* oldPen = dc->SelectObject(&pen);
  // Abscissa as x and array axis as y, exchanged for a left-right window.
  auto point = [&](double abscissa, double array) {
    // With the array axis running to the right the two arguments change places, so the code below
    // can state both lines in data terms.
    return m_leftRight ? grid->ScalePoint(array, abscissa, true) : grid->ScalePoint(abscissa, array, true);
  };
  if (ShowSchnittX()) {
    dc->MoveTo(point(XPosition(), ZWndMin()));
    dc->LineTo(point(XPosition(), ZWndMax()));
  }
  if (ShowSchnittZ()) {
    dc->MoveTo(point(XWndMin(), ZPosition()));
    dc->LineTo(point(XWndMax(), ZPosition()));
  }
  dc->SelectObject(oldPen);
}

void CGSpektrogramm::SkalaBeschriften(CDC* dc) {
  CGScaleGrid* grid = ScaleGrid();
  if (!dc || !grid || !m_window)
    return;
  CString lower;
  CString upper;
  SpektrogrammGeometrie::SkalaTexte(m_window->ZMin(), m_window->ZMax(), SiPrefixIndex(), SiInvFaktorY(),
                                    m_window->ZUnitText(), lower, upper);
  LOGFONTW logical = grid->GetLabelFont();
  logical.lfHeight = Pt(logical.lfHeight);
  CFont font;
  font.CreateFontIndirect(&logical);
  CFont* oldFont = dc->SelectObject(&font);
  const COLORREF oldColour = dc->SetTextColor(grid->GetLabelColor());
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);

  const CSize below = dc->GetTextExtent(lower);
  const CSize above = dc->GetTextExtent(upper);
  // Both texts are centred on the strip: for a strip from 100 to 140 the centre is 120, and a text
  // 50 wide starts at 95.
  const int centre = (m_scaleRect.left + m_scaleRect.right) / 2;
  const int belowTop = m_scaleRect.bottom + 1;
  const int aboveTop = m_scaleRect.top - 1 - above.cy;
  dc->TextOut(centre - below.cx / 2, belowTop, lower);
  dc->TextOut(centre - above.cx / 2, aboveTop, upper);

  // The label rectangle grows to take in the wider text plus one unit a side; min and max keep it
  // from shrinking when the strip is wider than the texts.
  const int half = std::max(below.cx, above.cx) / 2 + 1;
  m_scaleLabelRect.left = std::min<int>(m_scaleLabelRect.left, centre - half);
  m_scaleLabelRect.right = std::max<int>(m_scaleLabelRect.right, centre + half);
  m_scaleLabelRect.top -= above.cy + 1;
  m_scaleLabelRect.bottom += below.cy + 1;

  dc->SetTextAlign(oldAlign);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColour);
  dc->SelectObject(oldFont);
}
