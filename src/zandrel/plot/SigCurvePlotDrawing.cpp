// The curve plot's drawing: the full drawing, the incremental one, and the
// primitives behind them. Long curves go through one mapping loop into a
// kept point buffer and one Polyline: no virtual call and no allocation per
// sample.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "undrava/SigCurve.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "zandrel/plot/PolylineReduction.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/plot/SigCurvePlotPages.h"

namespace {

// As the scale grid's points: truncated toward zero within the 16-bit range
// of logical coordinates, an undefined value at 0.
inline int CpLogical(double value) {
  // NaN has to be caught first: both range tests below are false for it, and converting it to int
  // is undefined. Of the other values, 40000.7 becomes 32767 and -3.9 becomes -3.
  if (value != value)
    return 0;
  if (value < -32768.0)
    value = -32768.0;
  if (value > 32767.0)
    value = 32767.0;
  return static_cast<int>(value);
}

// Compares with the room left before the limit instead of adding first, because signed overflow is
// undefined. With a at the smallest value and b = -1, the second test finds a below the minimum
// plus one and returns the minimum.
std::int64_t CpSaturatedAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
    return std::numeric_limits<std::int64_t>::max();
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
    return std::numeric_limits<std::int64_t>::min();
  return a + b;
}

// Printers and metafiles get every sample; only the screen may take the
// reduced run of a pixel column.
bool CpIsScreen(CDC* dc) {
  if (dc->IsPrinting())
    return false;
  const DWORD type = ::GetObjectType(dc->GetSafeHdc());
  return type != OBJ_ENHMETADC && type != OBJ_METADC;
}

// A solid pen and, when asked, a solid brush of one colour, selected for the
// lifetime of the object.
class CpPenAndBrush {
public:
  CpPenAndBrush(CDC* dc, int style, int width, COLORREF colour, bool brush) : m_dc(dc) {
    m_pen.CreatePen(style, width, colour);
    m_oldPen = dc->SelectObject(&m_pen);
    if (brush) {
      m_brush.CreateSolidBrush(colour);
      m_oldBrush = dc->SelectObject(&m_brush);
    }
  }
  // The old objects go back into the context before the members are destroyed, since a GDI pen or
  // brush must not be deleted while it is selected.
  ~CpPenAndBrush() {
    m_dc->SelectObject(m_oldPen);
    if (m_oldBrush)
      m_dc->SelectObject(m_oldBrush);
  }
  CpPenAndBrush(const CpPenAndBrush&) = delete;
  CpPenAndBrush& operator=(const CpPenAndBrush&) = delete;

private:
  CDC* m_dc;
  CPen m_pen;
  CBrush m_brush;
  CPen* m_oldPen = nullptr;
  CBrush* m_oldBrush = nullptr;
};

// The rectangle between a grid's points of its minima and maxima.
CRect CpGridRect(CGScaleGrid* grid) {
  // Plot values grow upward and the points' y downward, so the corner of the minima can lie below
  // that of the maxima; the corners are put in order before the rectangle is used for clipping.
  CRect rect(grid->ScalePoint(grid->XMin(), grid->YMin(), true), grid->ScalePoint(grid->XMax(), grid->YMax(), true));
  rect.NormalizeRect();
  return rect;
}

}  // namespace

// Plot values to points of the plot-area grid: the axis mapping between the
// two grids, then the area grid's own scaling, as its ScalePoint does.
struct CGSigCurvePlot::Mapping {
  double ax = 1, bx = 0, ay = 1, by = 0;
  double sx = 0, gx0 = 0, sy = 0, gy0 = 0;
  bool xVisible = true, yVisible = true, reversed = false;
  int fixedX = 0, fixedY = 0;
  long cx = 0, cy = 0;

  // Truncation comes before the mirroring and the flip of y. With a width of 1000 for the range 0
  // … 10, sx is 100: x = 2.5 gives 250, or 750 when reversed. With a height of 500 and sy = 100
  // from 0, y = 2 gives 300, counted from the top. A disabled axis ignores its value and uses the
  // fixed middle.
  POINT operator()(double x, double y) const {
    const int ix0 = xVisible ? CpLogical(sx * (ax * x + bx - gx0)) : fixedX;
    const int iy = yVisible ? CpLogical(sy * (ay * y + by - gy0)) : fixedY;
    return POINT{reversed ? cx - ix0 : ix0, cy - iy};
  }
};

void CGSigCurvePlot::SetUpMapping(Mapping& m, CGScaleGrid* area) {
  if (!area)
    area = this;
  if (area != this) {
    const double x0 = XMin(), x1 = XMax(), y0 = YMin(), y1 = YMax();
    const double gxSpan = area->XMax() - area->XMin();
    const double gySpan = area->YMax() - area->YMin();
    if (!IsYDisabled()) {
      // An own range of 5 … 10 over a partner's 0 … 100 gives ax = 20 and bx = -100, so 7.5
      // becomes 50. An own range without width counts as 1, which avoids a division by zero.
      m.ax = x1 != x0 ? gxSpan / (x1 - x0) : gxSpan;
      m.bx = area->XMin() - x0 * m.ax;
    }
    if (!IsXDisabled()) {
      m.ay = y1 != y0 ? gySpan / (y1 - y0) : gySpan;
      m.by = area->YMin() - y0 * m.ay;
    }
  }
  const CSize& size = area->PlotAreaSize();
  m.cx = size.cx;
  m.cy = size.cy;
  m.gx0 = area->XMin();
  m.gy0 = area->YMin();
  m.sx = size.cx / (area->XMax() - area->XMin());
  m.sy = size.cy / (area->YMax() - area->YMin());
  m.xVisible = !area->IsXDisabled();
  m.yVisible = !area->IsYDisabled();
  m.fixedX = P(area->Width() * 0.5f);
  m.fixedY = P(area->Height() * 0.5f);
  m.reversed = area->XReversed() != 0;
}

// The grid reads its data bounds only for an axis in autoscale mode (to
// scale it, or to hand the range to its partner), so the range of an axis
// that does not autoscale is not looked for: a y range scans every sample,
// also of a curve of which 1 % is in view.
CGScaleGrid* CGSigCurvePlot::AreaGrid() {
  // A null answer from MyPlotArea becomes this plot, so callers need no test and recognise a
  // partner by comparing the result with this.
  CGScaleGrid* area = nullptr;
  MyPlotArea(area);
  return area ? area : this;
}

// The configured width, or one unit for curves of more points than the
// threshold.
int CGSigCurvePlot::PenWidth(const CSignal* curve, std::size_t points, COLORREF& colour) const {
  float width = 0;
  GetCurveColor(curve, colour, width);
  // The caller decides what is counted: the samples in view for curves, the whole list for pair
  // curves. By default 4100 points keep the configured width and 4101 get one unit. The lower
  // limit of 0 keeps a negative threshold from turning into a huge unsigned number, which would
  // switch the thinning off.
  return points > static_cast<std::size_t>(std::max(m_pointThreshold, 0)) ? 1 : P(width);
}

void CGSigCurvePlot::DoAutomaticScale() {
  if (!m_autoscale)
    return;
  float lo = 0, hi = 0;
  // The order in the condition matters: the search for a range is skipped unless the axis
  // autoscales. When no range is found the bounds stay as they are. DrawMe calls this before the
  // grid draws itself, so axes and curves use the same bounds.
  if (XAutoscale() && FindeXBereich(lo, hi))
    SetXBounds(lo, hi);
  if (YAutoscale() && FindeYBereich(lo, hi))
    SetYBounds(lo, hi);
}

// Finds the window of samples to draw, both ends included, and the x distance dx between
// neighbours. The outputs are meant for use when the result is true; false means that fewer than
// two samples or no positive distance is left. Line, point, bar and band drawing all start here.
bool CGSigCurvePlot::DrawPreparation(const CSigCurve* curve, std::int64_t& first, std::int64_t& last, double& dx) {
  const std::int64_t n = static_cast<std::int64_t>(curve->DLen());
  if (curve->IsSigCurveExt()) {
    const auto* ext = static_cast<const CSigCurveExt*>(curve);
    first = ext->IMin();
    last = ext->IMax();
  } else {
    first = 0;
    last = n - 1;
  }
  // The sign of the scale factor is dropped and 0 counts as 1, so the divisions below are defined
  // and the factor cannot make dx negative.
  float f = std::fabs(curve->ScaleFactor());
  if (f == 0)
    f = 1;
  // One more sample on each side lets a line run up to the edge of the view, where the clip
  // rectangle cuts it. If GetIndexA answers 200 and 300, samples 199 … 301 are taken. The addition
  // saturates so that an index at the end of the 64-bit range cannot wrap round.
  first = std::max(first, CpSaturatedAdd(curve->GetIndexA(static_cast<float>(XMin()) / f), -1));
  last = std::min(last, CpSaturatedAdd(curve->GetIndexA(static_cast<float>(XMax()) / f), 1));
  // The samples the curve holds, whatever its valid range says.
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, n - 1);
  if (first >= last)
    return false;
  dx = n == 0 ? 0.0 : (static_cast<double>(curve->XMax()) - curve->XMin()) / static_cast<double>(n) * f;
  return dx > 0;
}

// Draws the first count points of m_points with the pen the caller has selected. The reduction
// works in place, so afterwards the buffer can no longer be used as the full set of mapped
// samples.
void CGSigCurvePlot::PolylineOfPoints(CDC* dc, std::size_t count) {
  if (count == 0)
    return;
  if (CpIsScreen(dc))
    count = zandrelplot::ReduceColumnRuns(m_points.data(), count);
  dc->Polyline(m_points.data(), static_cast<int>(count));
}

void CGSigCurvePlot::DrawXYPlot(CDC* dc, const CSigCurve* curve) {
  std::int64_t first = 0, last = 0;
  double dx = 0;
  if (!DrawPreparation(curve, first, last, dx))
    return;
  CGScaleGrid* area = AreaGrid();
  dc->SaveDC();
  area->EnterPlotArea(dc);
  Mapping map;
  SetUpMapping(map, area);
  // Both ends count: 199 … 301 makes 103 points. The buffer grows here but does not shrink, so its
  // size says nothing about the points in use and count has to be passed on.
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  if (m_points.size() < count)
    m_points.resize(count);
  const float* samples = curve->FData();
  const double x0 = curve->XMin();
  POINT* out = m_points.data();
  // x is computed from the index instead of adding up dx, so rounding errors do not build up along
  // a long curve. The index counts from the curve's first sample, also when the drawing starts
  // later.
  for (std::int64_t i = first; i <= last; ++i)
    *out++ = map(x0 + static_cast<double>(i) * dx, samples[i]);
  COLORREF colour = 0;
  const int width = PenWidth(curve, count, colour);
  dc->IntersectClipRect(CpGridRect(area));
  {
    // The inner block ends the pen's selection before LeavePlotArea and RestoreDC change the state
    // of the context.
    const CpPenAndBrush pen(dc, PS_SOLID, width, colour, false);
    PolylineOfPoints(dc, count);
  }
  area->LeavePlotArea(dc);
  dc->RestoreDC(-1);
}

// The symbol reaches half of m_pointSize to each side of the point and is drawn with the caller's
// pen. A symbol number other than 0, 1 or 2 draws nothing.
void CGSigCurvePlot::DrawXatPoint(CDC* dc, CPoint point) {
  const int h = P(m_pointSize * 0.5f);
  const int x = point.x;
  const int y = point.y;
  switch (m_pointSymbol) {
    case 0:
      dc->MoveTo(x - h, y - h);
      dc->LineTo(x + h, y + h);
      dc->MoveTo(x + h, y - h);
      dc->LineTo(x - h, y + h);
      break;
    case 1:
      // Equal start and end points make GDI draw the complete ellipse, here a circle.
      dc->Arc(x - h, y - h, x + h, y + h, x + h, y + h, x + h, y + h);
      break;
    case 2:
      dc->MoveTo(x - h, y - h);
      dc->LineTo(x + h, y - h);
      dc->LineTo(x + h, y + h);
      dc->LineTo(x - h, y + h);
      dc->LineTo(x - h, y - h);
      break;
    default:
      break;
  }
}

// Unlike DrawXYPlot this does not enter the plot area itself; it relies on DrawMe or DrawUpdate
// having done so. Each sample in the window gets a symbol, without the reduction by pixel columns.
void CGSigCurvePlot::DrawCurvePoints(CDC* dc, const CSigCurve* curve) {
  std::int64_t first = 0, last = 0;
  double dx = 0;
  if (!DrawPreparation(curve, first, last, dx))
    return;
  dc->SaveDC();
  dc->IntersectClipRect(CpGridRect(this));
  COLORREF colour = 0;
  const int width = PenWidth(curve, static_cast<std::size_t>(last - first + 1), colour);
  const CpPenAndBrush pen(dc, PS_SOLID, width, colour, false);
  Mapping map;
  SetUpMapping(map, this);
  const float* samples = curve->FData();
  const double x0 = curve->XMin();
  for (std::int64_t i = first; i <= last; ++i)
    DrawXatPoint(dc, map(x0 + static_cast<double>(i) * dx, samples[i]));
  dc->RestoreDC(-1);
}

void CGSigCurvePlot::DrawXYPairs(CDC* dc, const CSigPairs* pairs, bool lines, bool full) {
  const std::size_t n = pairs->NPaare();
  if (n == 0)
    return;
  CGScaleGrid* area = AreaGrid();
  dc->SaveDC();
  area->EnterPlotArea(dc);
  Mapping map;
  SetUpMapping(map, area);
  dc->IntersectClipRect(CpGridRect(area));
  COLORREF colour = 0;
  const int width = PenWidth(pairs, n, colour);
  {
    const CpPenAndBrush pen(dc, PS_SOLID, width, colour, false);
    const float* values = pairs->ValArray();
    // A single pair has no segment, so it is shown as a symbol even in the line style.
    if (n == 1) {
      DrawXatPoint(dc, map(values[0], values[1]));
    } else {
      std::size_t from = 0;
      std::size_t count = n;
      const std::int32_t k = pairs->NummerOH();
      bool draw = true;
      // In the incremental drawing NummerOH gives the end point of the segment to add: with 10
      // pairs and the number 9, points 8 and 9 are drawn from values[16] … values[19], as x and y
      // alternate in the array. The number 0 draws the whole list; a negative one, or one at or
      // beyond the pair count, draws nothing.
      if (!full && k != 0) {
        if (k < 0 || static_cast<std::size_t>(k) >= n) {
          draw = false;
        } else {
          from = static_cast<std::size_t>(k) - 1;
          count = 2;
        }
      }
      if (draw) {
        if (m_points.size() < count)
          m_points.resize(count);
        for (std::size_t i = 0; i < count; ++i)
          m_points[i] = map(values[2 * (from + i)], values[2 * (from + i) + 1]);
        if (lines) {
          PolylineOfPoints(dc, count);
        } else {
          for (std::size_t i = 0; i < count; ++i)
            DrawXatPoint(dc, m_points[i]);
        }
      }
    }
  }
  area->LeavePlotArea(dc);
  dc->RestoreDC(-1);
}

// Ordering the corners lets the bar hang from the base line as well as stand on it. It is centred
// on the point and then shifted: x = 100, width 10 and shift 4 give 99 … 109.
void CGSigCurvePlot::DrawBarAtPoint(CDC* dc, CPoint point, int baseLine, int width, int shift) {
  CRect bar(point.x, point.y, point.x + width, baseLine);
  bar.NormalizeRect();
  bar.OffsetRect(shift - width / 2, 0);
  dc->Rectangle(bar);
}

void CGSigCurvePlot::DrawHistogramm(CDC* dc, const CSignal* signal, std::uint64_t number) {
  const double total = static_cast<double>(std::max<std::uint64_t>(m_totalCurves, 1));
  Mapping map;
  SetUpMapping(map, this);
  COLORREF colour = 0;
  if (signal->IsSigCurveAny()) {
    const auto* curve = static_cast<const CSigCurve*>(signal);
    std::int64_t first = 0, last = 0;
    double dx = 0;
    if (!DrawPreparation(curve, first, last, dx))
      return;
    dc->SaveDC();
    dc->IntersectClipRect(CpGridRect(this));
    const int width = PenWidth(curve, static_cast<std::size_t>(last - first + 1), colour);
    {
      const CpPenAndBrush pen(dc, PS_SOLID, width, colour, true);
      // The difference of two scaled points converts the sample distance to logical units and
      // cancels the origin. p0.y also serves as the base line of the bars, at y = 0.
      const CPoint p0 = ScalePoint(0, 0, true);
      const CPoint p1 = ScalePoint(dx, 0, true);
      const int s = p1.x - p0.x;
      // Bars are half a sample distance wide and staggered by w per curve. With s = 60 and three
      // curves, b is 30 and w is 10: curves 0, 1 and 2 are shifted by 20, 10 and 0, so their bars
      // overlap. w stays at least 1 so that many curves do not fall onto one place.
      const int b = s / 2;
      const int w = std::max(1, static_cast<int>((s - b) / total));
      const int shift = static_cast<int>((total - static_cast<double>(number) - 1) * w);
      const float* samples = curve->FData();
      const double x0 = curve->XMin();
      for (std::int64_t i = first; i <= last; ++i)
        DrawBarAtPoint(dc, map(x0 + static_cast<double>(i) * dx, samples[i]), p0.y, b, shift);
    }
    dc->RestoreDC(-1);
  } else if (signal->IsSigPairs()) {
    const auto* pairs = static_cast<const CSigPairs*>(signal);
    const std::size_t n = pairs->NPaare();
    dc->SaveDC();
    dc->IntersectClipRect(CpGridRect(this));
    const int width = PenWidth(pairs, n, colour);
    {
      const CpPenAndBrush pen(dc, PS_SOLID, width, colour, true);
      const CPoint p0 = ScalePoint(0, 0, true);
      // Pairs have no fixed distance, so the bar width comes from the second line width. If that
      // is 3 units, b is 18 and three curves are staggered by 6.
      const int b = 6 * P(m_lineWidths[1]);
      const int w = std::max(1, static_cast<int>(b / total));
      const int shift = static_cast<int>((total - static_cast<double>(number) - 1) * w);
      const float* values = pairs->ValArray();
      for (std::size_t i = 0; i < n; ++i)
        DrawBarAtPoint(dc, map(values[2 * i], values[2 * i + 1]), p0.y, b, shift);
    }
    dc->RestoreDC(-1);
  }
}

// The seed of the fill lies between the two curves at B's middle sample;
// when A has no sample there, the outline is drawn and the fill left out
// (A[m] would lie beyond A's samples).
void CGSigCurvePlot::DrawArea(CDC* dc, const CSigCurve* a, const CSigCurve* b, COLORREF outline, COLORREF fill) {
  std::int64_t firstA = 0, lastA = 0, firstB = 0, lastB = 0;
  double dxA = 0, dxB = 0;
  if (!DrawPreparation(a, firstA, lastA, dxA) || !DrawPreparation(b, firstB, lastB, dxB))
    return;
  CGScaleGrid* area = AreaGrid();
  Mapping map;
  SetUpMapping(map, area);
  // Curve A forward, curve B backward and the first point again form a closed outline: 5 and 4
  // samples give 10 points.
  const std::size_t count = static_cast<std::size_t>((lastA - firstA + 1) + (lastB - firstB + 1) + 1);
  if (m_points.size() < count)
    m_points.resize(count);
  POINT* out = m_points.data();
  const float* sa = a->FData();
  const float* sb = b->FData();
  for (std::int64_t i = firstA; i <= lastA; ++i)
    *out++ = map(a->XMin() + static_cast<double>(i) * dxA, sa[i]);
  for (std::int64_t i = lastB; i >= firstB; --i)
    *out++ = map(b->XMin() + static_cast<double>(i) * dxB, sb[i]);
  *out++ = m_points[0];
  const std::int64_t m = (firstB + lastB) / 2;
  std::int64_t validFirst = 0;
  std::int64_t validLast = static_cast<std::int64_t>(a->DLen()) - 1;
  if (a->IsSigCurveExt()) {
    validFirst = std::max(validFirst, static_cast<const CSigCurveExt*>(a)->IMin());
    validLast = std::min(validLast, static_cast<const CSigCurveExt*>(a)->IMax());
  }
  const bool seedInA = m >= validFirst && m <= validLast;
  dc->SaveDC();
  dc->IntersectClipRect(CpGridRect(this));
  {
    CPen pen(PS_INSIDEFRAME, P(m_lineWidths[0]), outline);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polyline(m_points.data(), static_cast<int>(count));
    dc->SelectObject(oldPen);
  }
  if (seedInA) {
    const POINT seed = map(b->XMin() + static_cast<double>(m) * dxB, (sa[m] + sb[m]) * 0.5);
    CBrush brush(fill);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // FloodFill spreads from the seed until it meets the outline colour, so the outline has to be
    // drawn before this and in that same colour.
    dc->FloodFill(seed.x, seed.y, outline);
    dc->SelectObject(oldBrush);
  }
  dc->RestoreDC(-1);
}

void CGSigCurvePlot::DrawCursorMarks(CDC* dc, CGScaleGrid* area) {
  const COLORREF colour = GridColour();
  CGScaleGrid* other = area;
  double ax = 1, bx = 0, ay = 1, by = 0;
  if (area != this)
    CalculateTransformation(other, ax, bx, ay, by);
  const double x = m_cursorPage->m_cursorX;
  const double y = m_cursorPage->m_cursorY;
  area->DrawMarkerLine(dc, ax * x + bx, colour);
  area->DrawMarkerLineY(dc, ay * y + by, colour);
  const double span = XMax() - XMin();
  // Multiples of the cursor position are marked when they lie at least 4 units apart: at 1000
  // units for a span of 100, x = 0.4 just qualifies. The lines stop before XMax: with x = 10 and
  // XMax = 50 they stand at 20, 30 and 40.
  if (m_cursorPage->m_harmonics == 1 && x > 0 && span > 0 && PlotAreaSize().cx * x / span >= 4.0) {
    for (int k = 2; k <= 12 && k * x < XMax(); ++k)
      area->DrawMarkerLine(dc, ax * (k * x) + bx, colour);
  }
}

void CGSigCurvePlot::DrawBand(CDC* dc) {
  if (!m_areaFirst || !m_areaSecond || m_colourCount == 0)
    return;
  // The modulo wraps colour numbers beyond the table: with 12 colours, number 13 uses entry 1. The
  // check for an empty table above also prevents a modulo by zero.
  const COLORREF outline = m_colours[static_cast<unsigned>(m_areaFirst->Color()) % m_colourCount];
  const COLORREF fill = m_colours[static_cast<unsigned>(m_areaSecond->Color()) % m_colourCount];
  DrawArea(dc, m_areaFirst, m_areaSecond, outline, fill);
}

// One curve by the plot style; pair curves drawn whole or, for the
// incremental drawing, only their newest segment.
void CGSigCurvePlot::DrawByStyle(CDC* dc, CSignal* signal, std::uint64_t number, bool full) {
  // Both casts are made up front but just the one that matches is used. Whatever is not a curve is
  // treated as pairs, so callers must filter out other signals first.
  const bool curve = signal->IsSigCurveAny();
  auto* asCurve = static_cast<CSigCurve*>(signal);
  auto* asPairs = static_cast<CSigPairs*>(signal);
  switch (m_plotStyle) {
    case kLines:
      if (curve)
        DrawXYPlot(dc, asCurve);
      else
        DrawXYPairs(dc, asPairs, true, full);
      break;
    case kPoints:
      if (curve)
        DrawCurvePoints(dc, asCurve);
      else
        DrawXYPairs(dc, asPairs, false, full);
      break;
    case kLinesAndPoints:
      if (curve) {
        DrawXYPlot(dc, asCurve);
        DrawCurvePoints(dc, asCurve);
      } else {
        DrawXYPairs(dc, asPairs, true, full);
        DrawXYPairs(dc, asPairs, false, full);
      }
      break;
    case kHistogram:
      DrawHistogramm(dc, signal, number);
      break;
    default:
      break;
  }
}

void CGSigCurvePlot::DrawMe(CDC* dc) {
  CGScaleGrid* area = AreaGrid();
  DoAutomaticScale();
  const std::vector<CSignal*>& merged = GetMergedCurveList();
  if (!merged.empty() && merged.front()) {
    const CSignal* front = merged.front();
    SetXYName(front->XUnit().prefixunit(false), front->YUnit().prefixunit(false));
  }
  CGScaleGrid::DrawMe(dc);
  if (!RedrawNeeded(dc))
    return;
  EnterPlotArea(dc);
  // Read after EnterPlotArea, when the window origin holds the negated corner of the plot area.
  // With an origin of -300 and a module at 100, the corner is 200 inside the module. PlotValues
  // depends on this for the mouse.
  const CPoint origin = dc->GetWindowOrg();
  m_plotCorner = CPoint(-origin.x - P(XPos()), -origin.y - P(YPos()));
  DrawBand(dc);
  std::uint64_t number = 0;
  for (CSignal* signal : GetMergedCurveList()) {
    // The number also advances for entries that are skipped, so j stays the position in the merged
    // list.
    const std::uint64_t j = number++;
    if (!signal)
      continue;
    const bool curve = signal->IsSigCurveAny();
    const bool pairs = signal->IsSigPairs();
    if (!curve && !pairs)
      continue;
    DrawByStyle(dc, signal, j, true);
  }
  for (int s = 0; s < kSources; ++s)
    if (SourceInUse(s) && m_specialPoints[s])
      DrawXYPairs(dc, m_specialPoints[s], false, true);
  LeavePlotArea(dc);
  if (ShowGrid() && GridInFront())
    DrawGridlines(dc);
  double ax = 1, bx = 0, ay = 1, by = 0;
  CGScaleGrid* other = area;
  CalculateTransformation(other, ax, bx, ay, by);
  area->EnterPlotArea(dc);
  if (area != this) {
    if (ExtraXOn())
      area->DrawExtraGridlineX(dc, ax * ExtraX() + bx, AxisColour(), AxisLineWidth());
    if (ExtraYOn())
      area->DrawExtraGridlineY(dc, ay * ExtraY() + by, AxisColour(), AxisLineWidth());
  }
  if (m_cursorReadout || m_cursorPage->m_pageActive) {
    if (!IsYDisabled())
      DrawCursorMarks(dc, area);
    else if (m_cursorPage->m_xByHand)
      area->DrawMarkerLine(dc, ax * m_cursorPage->m_cursorX + bx, GridColour());
  }
  area->LeavePlotArea(dc);
  if (m_selecting) {
    dc->SaveDC();
    dc->SetWindowOrg(P(-XPos()), P(-YPos()));
    CRect band(m_selectionStart, m_selectionCurrent);
    band.NormalizeRect();
    // The corners are converted to device pixels under the old mapping and back under MM_TEXT,
    // which DrawFocusRect needs; the band thus keeps its place on the screen.
    CPoint corners[2] = {band.TopLeft(), band.BottomRight()};
    dc->LPtoDP(corners, 2);
    dc->SetMapMode(MM_TEXT);
    dc->DPtoLP(corners, 2);
    dc->DrawFocusRect(CRect(corners[0], corners[1]));
    dc->RestoreDC(-1);
  }
}

// Adds to the existing picture: extended curves with a nonzero CurveId are drawn again over their
// window, pair curves by their newest segment. Bounds, band and special points are left to DrawMe.
void CGSigCurvePlot::DrawUpdate(CDC* dc) {
  const std::vector<CSignal*>& merged = GetMergedCurveList();
  EnterPlotArea(dc);
  std::uint64_t number = 0;
  for (CSignal* signal : merged) {
    if (!signal)
      continue;
    const bool ext = signal->IsSigCurveExt() && static_cast<CSigCurveExt*>(signal)->CurveId() != 0;
    const bool pairs = signal->IsSigPairs();
    if (!ext && !pairs)
      continue;
    const std::uint64_t j = number++;
    DrawByStyle(dc, signal, j, false);
  }
  LeavePlotArea(dc);
  if (ShowGrid() && GridInFront())
    DrawGridlines(dc);
}
