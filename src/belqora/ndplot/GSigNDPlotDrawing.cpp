// Drawing of the N-dimensional plot: the cells of the data or of the colour
// ramp inside the scale grid's plot area.
#include <algorithm>
#include <cmath>

#include "belqora/ndplot/GSigNDPlot.h"
#include "belqora/ndplot/GSigNDPlotPages.h"
#include "sivrane/Farbtabellen.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"

namespace {

// Samples at or below this share of the colour range are not drawn.
constexpr float kLowestDrawn = 0.03f;
constexpr int kMinHalfSize = 2;
constexpr int kRampCells = 32;

// Paints cells of one shape and colour table with one brush (and, for the
// outlined shapes, one pen) per colour, made on first use: a field of many
// cells selects ready objects instead of making two per cell.
class CCellPainter {
public:
  CCellPainter(CDC* dc, const COLORREF* table, int shape) : m_dc(dc), m_table(table), m_shape(shape) {
    m_oldBrush = ::GetCurrentObject(dc->GetSafeHdc(), OBJ_BRUSH);
    m_oldPen = ::GetCurrentObject(dc->GetSafeHdc(), OBJ_PEN);
  }
  ~CCellPainter() {
    ::SelectObject(m_dc->GetSafeHdc(), m_oldBrush);
    ::SelectObject(m_dc->GetSafeHdc(), m_oldPen);
    for (HBRUSH brush : m_brushes)
      if (brush)
        ::DeleteObject(brush);
    for (HPEN pen : m_pens)
      if (pen)
        ::DeleteObject(pen);
  }
  CCellPainter(const CCellPainter&) = delete;
  CCellPainter& operator=(const CCellPainter&) = delete;

  void Paint(CPoint centre, int w, int h, int k) {
    const HDC dc = m_dc->GetSafeHdc();
    if (!m_brushes[k])
      m_brushes[k] = ::CreateSolidBrush(m_table[k]);
    ::SelectObject(dc, m_brushes[k]);
    if (m_shape == 2 || m_shape == 3) {
      if (!m_pens[k])
        m_pens[k] = ::CreatePen(PS_SOLID, 0, m_table[k]);
      ::SelectObject(dc, m_pens[k]);
    }
    const int left = centre.x - w;
    const int top = centre.y - h;
    const int right = centre.x + w + 1;
    const int bottom = centre.y + h + 1;
    if (m_shape == 1 || m_shape == 3)
      ::Ellipse(dc, left, top, right, bottom);
    else
      ::Rectangle(dc, left, top, right, bottom);
  }

private:
  CDC* m_dc;
  const COLORREF* m_table;
  int m_shape;
  HGDIOBJ m_oldBrush;
  HGDIOBJ m_oldPen;
  HBRUSH m_brushes[Farbtabellen::kAnzahlFarben] = {};
  HPEN m_pens[Farbtabellen::kAnzahlFarben] = {};
};

// High values take the small indices: 1 for z 1, 31 just above 0.03.
int ColourIndex(float z) { return 32 - static_cast<int>(31.0f * z + 0.5f); }

}  // namespace

const COLORREF* CGSigNDPlot::ColourTable(int scheme) {
  switch (scheme) {
    case 1:
      return Farbtabellen::FarbenGoldRGB;
    case 2:
      return Farbtabellen::FarbenOceanRGB;
    case 3:
      return Farbtabellen::FarbenEarthRGB;
    case 4:
      return Farbtabellen::FarbenTemperaturRGB;
    case 5:
      return Farbtabellen::FarbenGreyLdRGB;
    case 6:
      return Farbtabellen::FarbenGreyDlRGB;
    default:
      return Farbtabellen::FarbenStandardRGB;
  }
}

void CGSigNDPlot::FeldgroessenFinden(float& sx, float& sy) {
  sx = (m_tCellMode == 1 || m_tCellMode == 2) ? MittlererAbstand(m_xDimension) * m_tCellFactor : m_tCellFixed / 2;
  sy = (m_pointCellMode == 1 || m_pointCellMode == 2) ? MittlererAbstand(m_yDimension) * m_pointCellFactor
                                                      : m_pointCellFixed / 2;
  if (m_squareCells) {
    const float mean = (sx + sy) / 2;
    sx = sy = mean;
  }
}

void CGSigNDPlot::EinFeldMalen(CDC* dc, float x, float y, float sx, float sy, float z) {
  CCellPainter painter(dc, ColourTable(m_colourScheme), m_cellShape);
  const CPoint centre = ScalePoint(x, y, true);
  const CSize half = m_sizeByValue ? ScaleSize(sx * z, sy * z) : ScaleSize(sx, sy);
  painter.Paint(centre, std::max<int>(kMinHalfSize, half.cx), std::max<int>(kMinHalfSize, half.cy), ColourIndex(z));
}

void CGSigNDPlot::DatenMalen(CDC* dc, const CSigCurveArray* array) {
  if (!array || array->ALen() == 0 || !array->Kurve(0))
    return;
  float tHalf = 0;
  float pointHalf = 0;
  FeldgroessenFinden(tHalf, pointHalf);
  if (!m_zFixed) {
    ZRangeOf(*array, m_zMin, m_zMax);
    m_displayPage->FillFromPlot();
  }
  const float zs = m_zMax - m_zMin > 0 ? 1.0f / (m_zMax - m_zMin) : 1.0f;
  const CSigCurveExt* first = array->Kurve(0);
  const std::size_t firstLength = first->DLen();
  const float dx = firstLength ? (first->XMax() - first->XMin()) / static_cast<float>(firstLength) : 0.0f;
  const float xStart = first->XMin();
  const bool tAlongY = m_xDimension != 0;
  // The cell half sizes in logical units are the same for every cell of a
  // field unless they follow the value.
  const CSize fixedHalf = tAlongY ? ScaleSize(pointHalf, tHalf) : ScaleSize(tHalf, pointHalf);
  const float halfX = tAlongY ? pointHalf : tHalf;
  const float halfY = tAlongY ? tHalf : pointHalf;
  CCellPainter painter(dc, ColourTable(m_colourScheme), m_cellShape);
  for (std::size_t c = 0; c < array->ALen(); ++c) {
    const CSigCurveExt* curve = array->Kurve(c);
    if (!curve)
      continue;
    const float t = curve->Date();
    const std::size_t n = std::min(firstLength, curve->DLen());
    const float* samples = curve->FData();
    for (std::size_t j = 0; j < n; ++j) {
      float v = (samples[j] - m_zMin) * zs;
      if (!(v >= 0))
        continue;
      v = std::min(1.0f, v);
      if (!(v > kLowestDrawn))
        continue;
      const float xj = xStart + static_cast<float>(j) * dx;
      const CPoint centre = tAlongY ? ScalePoint(xj, t, true) : ScalePoint(t, xj, true);
      const CSize half = m_sizeByValue ? ScaleSize(halfX * v, halfY * v) : fixedHalf;
      painter.Paint(centre, std::max<int>(kMinHalfSize, half.cx), std::max<int>(kMinHalfSize, half.cy),
                    ColourIndex(v));
    }
  }
}

void CGSigNDPlot::DemoDatenAnpassen(float from, float to) {
  if (!m_ramp) {
    m_ramp = new CSigCurveArray(1);
    m_ramp->AlleKurvenAusstatten(kRampCells);
  }
  CSigCurveExt* curve = m_ramp->Kurve(0);
  if (!curve)
    return;
  const float step = (to - from) / static_cast<float>(kRampCells - 1);
  for (int i = 0; i < kRampCells; ++i)
    curve->SetAt(static_cast<std::size_t>(i), from + static_cast<float>(i) * step);
  // Sample i lies at its own value along the curve, so the ramp covers the
  // axis it is drawn along.
  curve->SetXMinMax(from, from + static_cast<float>(kRampCells) * step);
  curve->ResetVMinMax();
  m_xDimension = 0;
  m_yDimension = 1;
  m_zDimension = 2;
}

// The colour legend: 32 cells side by side along the axis of the mode, each
// in the colour its value has in the range, the lowest included.
void CGSigNDPlot::DrawRamp(CDC* dc, int mode) {
  const CSigCurveExt* curve = m_ramp ? m_ramp->Kurve(0) : nullptr;
  if (!curve || curve->DLen() < static_cast<std::size_t>(kRampCells))
    return;
  const float* samples = curve->FData();
  const float from = samples[0];
  const float step = (samples[kRampCells - 1] - from) / static_cast<float>(kRampCells - 1);
  // One step below the first cell, so that it lies above the lowest 3 %.
  const float low = from - step;
  const float span = samples[kRampCells - 1] - low;
  const float zs = span > 0 ? 1.0f / span : 1.0f;
  CCellPainter painter(dc, ColourTable(m_colourScheme), m_cellShape);
  const double acrossX = (XMin() + XMax()) / 2;
  const double acrossY = (YMin() + YMax()) / 2;
  const CSize half = mode == 2 ? ScaleSize(std::fabs(XMax() - XMin()) * 0.4, step / 2)
                               : ScaleSize(step / 2, std::fabs(YMax() - YMin()) * 0.4);
  for (int i = 0; i < kRampCells; ++i) {
    const float v = ZWertSkalieren(samples[i], low, zs);
    if (!(v > kLowestDrawn))
      continue;
    const CPoint centre = mode == 2 ? ScalePoint(acrossX, samples[i], true) : ScalePoint(samples[i], acrossY, true);
    painter.Paint(centre, std::max<int>(kMinHalfSize, std::abs(half.cx)),
                  std::max<int>(kMinHalfSize, std::abs(half.cy)), ColourIndex(v));
  }
}

void CGSigNDPlot::DrawData(CDC* dc) {
  if (m_colourScaleMode) {
    if (XPartner()) {
      m_colourScaleMode = 1;
      m_zFixed = 0;
      DemoDatenAnpassen(static_cast<float>(XMin()), static_cast<float>(XMax()));
    } else if (YPartner()) {
      m_colourScaleMode = 2;
      m_zFixed = 0;
      DemoDatenAnpassen(static_cast<float>(YMin()), static_cast<float>(YMax()));
    } else if (!m_ramp) {
      DemoDatenAnpassen(m_zMin, m_zMax);
    }
    DrawRamp(dc, m_colourScaleMode);
  } else {
    DatenMalen(dc, m_data);
  }
}

// The data (or the ramp) inside the plot area, clipped to the module.
void CGSigNDPlot::DrawDataInPlotArea(CDC* dc) {
  EnterPlotArea(dc);
  dc->SaveDC();
  dc->IntersectClipRect(0, 0, P(Width()), P(Height()));
  DrawData(dc);
  dc->RestoreDC(-1);
  LeavePlotArea(dc);
}

void CGSigNDPlot::DrawMe(CDC* dc) {
  if (m_data) {
    if (m_xDimension != 0)
      SetXYName(m_data->XUnit().prefixunit(false), m_data->TUnit().prefixunit(false));
    else
      SetXYName(m_data->TUnit().prefixunit(false), m_data->XUnit().prefixunit(false));
  }
  CGScaleGrid::DrawMe(dc);
  if (!RedrawNeeded(dc))
    return;
  DrawDataInPlotArea(dc);
  if (ShowGrid() && GridInFront())
    DrawGridlines(dc);
}

// The fast update: the cells alone.
void CGSigNDPlot::DrawUpdate(CDC* dc) {
  if (RedrawNeeded(dc))
    DrawDataInPlotArea(dc);
}
