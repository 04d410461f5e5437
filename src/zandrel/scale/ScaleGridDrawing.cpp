// How a scale grid draws itself: frame, ticks or grid lines, extra lines,
// tick labels with unit prefixes, axis names, title, user labels and the
// marker lines of marks and harmonic series.
#include "zandrel/scale/ScaleGrid.h"

#include <cmath>
#include <ctime>
#include <cstdint>
#include <cwchar>

#include "zandrel/scale/ScalePages.h"

namespace {

// The multiples of the step within [lo, hi] (lo itself left out when
// strict), in ascending order. The first one comes from a division rather
// than from adding steps to 0, which an axis far from 0 could not afford,
// and the count is capped (the plot's extent in logical units), so that a
// tiny step cannot draw without end.
template <class Visit>
void ForEachMultiple(double lo, double hi, double step, bool strictLo, long long cap, Visit visit) {
  // The negated comparisons also turn away NaN, for which a plain step <= 0 would be false.
  if (!(step > 0) || !(hi >= lo) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step))
    return;
  const double tolerance = step * 1e-9;
  // The small subtraction keeps a multiple that rounding has put just below lo:
  // 0.30000000000000004 / 0.1 comes out slightly above 3 and would otherwise round up to 4.
  const double first = std::ceil(lo / step - 1e-9);
  if (!std::isfinite(first))
    return;
  long long drawn = 0;
  // The index is bounded as well as the number drawn, so the loop ends even where values are so
  // large that adding i no longer changes v. Computing v from the index keeps rounding errors from
  // adding up.
  for (long long i = 0; drawn < cap && i <= cap; ++i) {
    const double v = (first + static_cast<double>(i)) * step;
    if (v > hi + tolerance)
      break;
    // For 0..10 with step 2, strict gives 2, 4, 6, 8, 10 and otherwise 0 comes first. A lower
    // bound that is no multiple is not affected.
    if (strictLo ? v <= lo + tolerance : v < lo - tolerance)
      continue;
    visit(v);
    ++drawn;
  }
}

// Every position counts; thinning keeps every second (1) or fourth (2).
int ThinningStride(int thinning) { return thinning == 1 ? 2 : thinning == 2 ? 4 : 1; }

// The text goes in front of the axis name and the factor is applied to the value before
// formatting, so the two must be used together.
struct Prefix {
  const wchar_t* text;
  double factor;
};

// The factor is the inverse of what the prefix means: setting 1 shows 1500 as 1.5 with "k" in the
// name. Settings outside -3..3, and 0, change nothing.
Prefix UnitPrefix(int setting) {
  switch (setting) {
  case -3:
    return {L"n", 1e9};
  case -2:
    return {L"\x00B5", 1e6};
  case -1:
    return {L"m", 1000};
  case 1:
    return {L"k", 0.001};
  case 2:
    return {L"M", 1e-6};
  case 3:
    return {L"G", 1e-9};
  default:
    return {L"", 1};
  }
}

// The extent of a text as DrawText measures it.
CSize TextExtent(CDC* dc, const CString& text) {
  CRect measured(0, 0, 0, 0);
  // DT_CALCRECT measures without drawing. DT_NOPREFIX matches the drawing calls, so an ampersand
  // takes up the same room in both.
  dc->DrawText(text, &measured, DT_CALCRECT | DT_NOCLIP | DT_NOPREFIX | DT_CENTER);
  return measured.Size();
}

CRect CentredBelow(CSize extent, int centreX, int top) {
  // The right edge is counted from the left one, so an odd width is not lost to the halving: 15
  // wide around 100 gives 93 to 108.
  return CRect(centreX - extent.cx / 2, top, centreX - extent.cx / 2 + extent.cx, top + extent.cy);
}

// An empty rectangle overlaps nothing, so an axis without a name suppresses no tick label.
// Rectangles that merely touch do not count either.
bool Overlaps(const CRect& a, const CRect& b) {
  CRect common;
  return !a.IsRectEmpty() && !b.IsRectEmpty() && common.IntersectRect(&a, &b);
}

// Label fonts come from the layout file: a size beyond some centimetres is
// no label, and rendering glyphs thousands of units high would hold the
// window for seconds. Height and width are kept within that.
constexpr LONG kMaxFontUnits = 1000;

LONG WithinFontLimit(double units) {
  // Written as a negation so that NaN ends here too. Both limits are applied before the cast,
  // since converting a double beyond the range of LONG is undefined.
  if (!(units >= -kMaxFontUnits))
    return -kMaxFontUnits;
  if (units > kMaxFontUnits)
    return kMaxFontUnits;
  return static_cast<LONG>(units);
}

// The label decimals come from the layout file: kept within what a number
// can show, so that they never make the format string itself.
int LabelDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 20 ? 20 : decimals; }

}  // namespace

CRect CGScaleGrid::PlotRect() {
  CRect rect(ScalePoint(m_xMin, m_yMin, true), ScalePoint(m_xMax, m_yMax, true));
  // The two corners need not come out as top left and bottom right, while clipping and Rectangle
  // want an ordered rectangle.
  rect.NormalizeRect();
  return rect;
}

// Text rectangles are in plot coordinates; the cache is kept in the
// module's own while the plot area is entered.
void CGScaleGrid::WidenCache(const CRect& textRect, bool left, bool top, bool right, bool bottom) {
  // Grows the cached bounds on the sides the caller allows and never shrinks them; DrawMe starts
  // them afresh at each drawing.
  CRect rect = textRect;
  rect.OffsetRect(m_plotOrigin);
  if (left && rect.left < m_bounds.left)
    m_bounds.left = rect.left;
  if (top && rect.top < m_bounds.top)
    m_bounds.top = rect.top;
  if (right && rect.right > m_bounds.right)
    m_bounds.right = rect.right;
  if (bottom && rect.bottom > m_bounds.bottom)
    m_bounds.bottom = rect.bottom;
}

// Narrows the clip region of the DC, so the callers bracket it with SaveDC and RestoreDC. With an
// axis hidden, the module's whole area is open unless plotRectOnly is set.
void CGScaleGrid::ClipToPlot(CDC* dc, bool plotRectOnly) {
  if (plotRectOnly || (m_xAxisVisible && m_yAxisVisible))
    dc->IntersectClipRect(PlotRect());
  else
    dc->IntersectClipRect(0, 0, P(Width()), P(Height()));
}

void CGScaleGrid::DrawMe(CDC* dc) {
  // Starts from the frame without texts, plus one unit around it. The label drawing below then
  // widens this by the texts that reach outside.
  m_bounds = CGFrame::BoundingRect(false);
  m_bounds.InflateRect(1, 1);
  m_plotSizeStale = true;
  // A grid beyond the left or top edge, or next to no size, stops here: it is neither scaled nor
  // does it exchange scales with its partners.
  if (m_bounds.left < 0 || m_bounds.top < 0 || m_bounds.Width() < 2 || m_bounds.Height() < 2)
    return;
  CGFrame::DrawMe(dc);
  // Autoscaling comes before the partners, whose scale then replaces its result on an attached
  // axis.
  DoAutoscale();
  FollowPartner(m_xPartner, 0, m_xPartnerAxis, m_xFactor, m_xOffset, m_xAutoPosition, true);
  FollowPartner(m_yPartner, 1, m_yPartnerAxis, m_yFactor, m_yOffset, m_yAutoPosition, false);
  // Cleared only after both axes have been followed, so a change made on the scale page holds back
  // the partner's scale on x and y alike.
  m_scalePage->m_changed = 0;

  LOGFONTW logical = m_labelFont;
  logical.lfHeight = WithinFontLimit(Pt(m_labelFont.lfHeight));
  logical.lfWidth = WithinFontLimit(m_labelFont.lfWidth);
  CFont font;
  font.CreateFontIndirect(&logical);
  CFont* oldFont = dc->SelectObject(&font);
  // From here to LeavePlotArea the drawing works in plot coordinates. The order decides what lies
  // on top: grid or ticks, extra lines, marks, frame, and the texts last.
  EnterPlotArea(dc);
  if (m_showGrid)
    DrawGridlines(dc);
  else
    DrawTickmarks(dc);
  DrawExtraGridlines(dc);
  DrawMarks(dc, 1.0, 0.0);
  DrawFrame(dc);
  // The formats must be built before DrawLabels, which formats the tick values with them.
  m_xFormat = ConstructFormatString(m_xLabelStyle, m_xDecimals);
  m_yFormat = ConstructFormatString(m_yLabelStyle, m_yDecimals);
  DrawLabels(dc);
  DrawUserLabels(dc);
  LeavePlotArea(dc);
  // The font has to leave the DC before the local object is destroyed, as GDI does not delete an
  // object that is still selected.
  dc->SelectObject(oldFont);
}

void CGScaleGrid::DrawFrame(CDC* dc) {
  CPen pen(PS_INSIDEFRAME, P(m_axisLineWidth), m_axisColour);
  CPen* oldPen = dc->SelectObject(&pen);
  // Without the null brush, Rectangle would fill the plot and cover the grid lines and marks drawn
  // before it.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  if (m_xAxisVisible && m_yAxisVisible) {
    dc->Rectangle(PlotRect());
  } else if (m_xAxisVisible) {
    dc->MoveTo(0, P(Height() / 2));
    dc->LineTo(P(Width()), P(Height() / 2));
  } else {
    dc->MoveTo(P(Width() / 2), 0);
    dc->LineTo(P(Width() / 2), P(Height()));
  }
  dc->SelectObject(oldPen);
  if (oldBrush)
    dc->SelectObject(oldBrush);
}

// Draws a pair of ticks, up from the bottom edge and down from the top one, with the pen the
// caller has selected. The length includes the axis line width, so the tick still shows beside the
// frame line.
void CGScaleGrid::DrawTickmarkAtX(CDC* dc, double x) {
  const int length = P(m_tickLength + m_axisLineWidth);
  const CPoint bottom = ScalePoint(x, m_yMin, true);
  dc->MoveTo(bottom);
  dc->LineTo(bottom.x, bottom.y - length);
  const CPoint top = ScalePoint(x, m_yMax, true);
  dc->MoveTo(top);
  dc->LineTo(top.x, top.y + length);
}

// The same for a y value: one tick to the right from the x minimum and one to the left from the x
// maximum.
void CGScaleGrid::DrawTickmarkAtY(CDC* dc, double y) {
  const int length = P(m_tickLength + m_axisLineWidth);
  const CPoint left = ScalePoint(m_xMin, y, true);
  dc->MoveTo(left);
  dc->LineTo(left.x + length, left.y);
  const CPoint right = ScalePoint(m_xMax, y, true);
  dc->MoveTo(right);
  dc->LineTo(right.x - length, right.y);
}

void CGScaleGrid::DrawTickmarks(CDC* dc) {
  dc->SaveDC();
  CPen pen(PS_INSIDEFRAME, P(m_axisLineWidth), m_axisColour);
  CPen* oldPen = dc->SelectObject(&pen);
  // Outward ticks lie outside the plot and would be cut off by this clip.
  if (!m_ticksOutward)
    ClipToPlot(dc, false);
  const CSize& size = PlotAreaSize();
  if (m_yMax > m_yMin && m_yStep > 0 && m_tickLength != 0) {
    // Strict below and a tenth of a step short above, so no tick falls on the frame: 0..10 with
    // step 2 stops at 9.8 and gives 2, 4, 6, 8.
    ForEachMultiple(m_yMin, m_yMax - 0.1 * m_yStep, m_yStep, true, size.cy,
                    [&](double y) { DrawTickmarkAtY(dc, y); });
    // With the x axis hidden there is no frame edge at the minimum, so it gets a tick of its own.
    if (!m_xAxisVisible)
      DrawTickmarkAtY(dc, m_yMin);
  }
  if (m_xMax > m_xMin && m_xStep > 0 && m_tickLength != 0) {
    ForEachMultiple(m_xMin, m_xMax - 0.1 * m_xStep, m_xStep, true, size.cx,
                    [&](double x) { DrawTickmarkAtX(dc, x); });
    if (!m_yAxisVisible)
      DrawTickmarkAtX(dc, m_xMin);
  }
  // The pen is taken out before it goes out of scope; RestoreDC then lifts the clip.
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

void CGScaleGrid::DrawGridlines(CDC* dc) {
  dc->SaveDC();
  CPen gridPen(PS_INSIDEFRAME, P(m_gridLineWidth), m_gridColour);
  CPen axisPen(PS_INSIDEFRAME, P(m_axisLineWidth), m_axisColour);
  CPen* oldPen = dc->SelectObject(&gridPen);
  ClipToPlot(dc, true);
  const CSize& size = PlotAreaSize();
  // Unlike ticks, grid lines need their own axis to be visible; a hidden one gets none.
  if (m_yMax > m_yMin && m_yStep > 0 && m_yAxisVisible) {
    ForEachMultiple(m_yMin, m_yMax - 0.1 * m_yStep, m_yStep, true, size.cy, [&](double y) {
      dc->MoveTo(ScalePoint(m_xMin, y, true));
      dc->LineTo(ScalePoint(m_xMax, y, true));
    });
  }
  // Strictly inside the range, since a line on the edge would coincide with the frame. The grid
  // pen is selected again afterwards because the x grid lines still follow.
  if (m_extraXOn && m_xMin < m_extraX && m_extraX < m_xMax && m_xAxisVisible) {
    dc->SelectObject(&axisPen);
    dc->MoveTo(ScalePoint(m_extraX, m_yMin, true));
    dc->LineTo(ScalePoint(m_extraX, m_yMax, true));
    dc->SelectObject(&gridPen);
  }
  if (m_xMax > m_xMin && m_xStep > 0 && m_xAxisVisible) {
    ForEachMultiple(m_xMin, m_xMax - 0.1 * m_xStep, m_xStep, true, size.cx, [&](double x) {
      dc->MoveTo(ScalePoint(x, m_yMin, true));
      dc->LineTo(ScalePoint(x, m_yMax, true));
    });
  }
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

void CGScaleGrid::DrawExtraGridlines(CDC* dc) {
  if (m_extraXOn)
    DrawExtraGridlineX(dc, m_extraX, m_axisColour, m_axisLineWidth);
  if (m_extraYOn)
    DrawExtraGridlineY(dc, m_extraY, m_axisColour, m_axisLineWidth);
}

// Draws a line over the full plot height, or a pair of ticks when the y axis is hidden and there
// is no height to cross. A value on or beyond the ends of the range draws nothing.
void CGScaleGrid::DrawExtraGridlineX(CDC* dc, double x, COLORREF colour, float width) {
  dc->SaveDC();
  CPen pen(PS_INSIDEFRAME, P(width), colour);
  CPen* oldPen = dc->SelectObject(&pen);
  ClipToPlot(dc, false);
  if (m_xMin < x && x < m_xMax) {
    if (m_yAxisVisible) {
      dc->MoveTo(ScalePoint(x, m_yMin, true));
      dc->LineTo(ScalePoint(x, m_yMax, true));
    } else {
      DrawTickmarkAtX(dc, x);
    }
  }
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

// The y counterpart: a line across the plot, or ticks when the x axis is hidden, again for values
// strictly within the range.
void CGScaleGrid::DrawExtraGridlineY(CDC* dc, double y, COLORREF colour, float width) {
  dc->SaveDC();
  CPen pen(PS_INSIDEFRAME, P(width), colour);
  CPen* oldPen = dc->SelectObject(&pen);
  ClipToPlot(dc, false);
  if (m_yMin < y && y < m_yMax) {
    if (m_xAxisVisible) {
      dc->MoveTo(ScalePoint(m_xMin, y, true));
      dc->LineTo(ScalePoint(m_xMax, y, true));
    } else {
      DrawTickmarkAtY(dc, y);
    }
  }
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

// ---------------------------------------------------------------------------
// Label texts

CString CGScaleGrid::ConstructFormatString(int style, int decimals) const {
  CString format;
  switch (style) {
  case 1:
    // The doubled percent signs survive one round of formatting: 2 decimals give "%.2f%%", which
    // then shows 12.5 as "12.50%".
    format.Format(L"%%.%df%%%%", LabelDecimals(decimals));
    break;
  case 2:
    format = m_timeFormat;
    break;
  // Style 3 takes its texts from the list of alternate labels and needs no format.
  case 3:
    break;
  default:
    format.Format(L"%%.%df", LabelDecimals(decimals));
    break;
  }
  return format;
}

// A time the run time cannot convert to local time gives an empty label.
CString CGScaleGrid::FormatLabelStr(double value, CString format, int style) const {
  // Styles other than 2 format the value itself. Style 2 takes it as a time counted from
  // m_timeOrigin in units of m_secondsPerUnit.
  CString text;
  if (style != 2) {
    text.Format(format, value);
    return text;
  }
  // The half second followed by the cut rounds a later time to the nearest second: 2.7 becomes 3.2
  // and then 3.
  const double seconds = value * m_secondsPerUnit + 0.5;
  // Beyond about 292 billion years there is no 64-bit time at all.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e18)
    return text;
  const __time64_t offset = static_cast<__time64_t>(std::trunc(seconds));
  const __time64_t origin = m_timeOrigin.GetTime();
  // The sum is tested before it is made, as signed overflow is undefined.
  if ((offset > 0 && origin > INT64_MAX - offset) || (offset < 0 && origin < INT64_MIN - offset))
    return text;
  const CTime when(origin + offset);
  struct tm parts {};
  if (!when.GetLocalTm(&parts))
    return text;
  wchar_t buffer[128];
  // wcsftime returns 0 when the text does not fit into the buffer, and the label then stays empty.
  const std::size_t written = std::wcsftime(buffer, 128, format, &parts);
  if (written > 0)
    text = CString(buffer, static_cast<int>(written));
  return text;
}

// Takes the nearest label strictly within the tolerance, the earlier one in the list on a tie, and
// an empty text when none is near enough. Callers pass a hundredth of the step: with step 5, a
// label at 10.04 belongs to the tick at 10, one at 10.06 does not.
CString CGScaleGrid::FindAlternateLabel(double value, CObList& list, double tolerance) const {
  const CUserLabel* best = nullptr;
  double bestDifference = 0;
  for (POSITION position = list.GetHeadPosition(); position;) {
    const auto* label = static_cast<const CUserLabel*>(list.GetNext(position));
    const double difference = std::fabs(label->m_value - value);
    if (difference < tolerance && (!best || difference < bestDifference)) {
      best = label;
      bestDifference = difference;
    }
  }
  return best ? best->m_text : CString();
}

// Alternate labels come before time scaling, and time scaling before plain formatting. DrawLabels
// relies on the same precedence when it decides whether a unit prefix applies.
CString CGScaleGrid::TheXLabelStr(double value) {
  if (m_xLabelStyle == 3)
    return FindAlternateLabel(value, m_alternateXLabels, m_xStep / 100);
  if (m_xTimeScaling.IsValid())
    return m_xTimeScaling.GetTimePositionText(static_cast<float>(value));
  return FormatLabelStr(value, m_xFormat, m_xLabelStyle);
}

CString CGScaleGrid::TheYLabelStr(double value) {
  if (m_yLabelStyle == 3)
    return FindAlternateLabel(value, m_alternateYLabels, m_yStep / 100);
  return FormatLabelStr(value, m_yFormat, m_yLabelStyle);
}

// ---------------------------------------------------------------------------
// Labels

void CGScaleGrid::DrawLabels(CDC* dc) {
  dc->SaveDC();
  const COLORREF oldColour = dc->SetTextColor(m_labelColour);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // The size of one "X" sets the gaps: half its height above or below the plot, its full width
  // beside it.
  const CSize character = dc->GetTextExtent(L"X", 1);
  const int cw = character.cx;
  const int ch = character.cy;
  const CSize& size = PlotAreaSize();
  // Alternate labels are looked up by value and time positions are converted from it, so a prefix
  // factor would lead to the wrong text.
  const bool xPrefixUsed = m_xLabelStyle != 3 && !m_xTimeScaling.IsValid();
  const Prefix xPrefix = xPrefixUsed ? UnitPrefix(m_xPrefix) : Prefix{L"", 1};
  const Prefix yPrefix = m_yLabelStyle != 3 ? UnitPrefix(m_yPrefix) : Prefix{L"", 1};

  // The x name at the end of the axis.
  CRect upperName;
  CRect lowerName;
  const CString xName = CString(xPrefix.text) + m_xName;
  const CSize xNameExtent = TextExtent(dc, xName);
  if (m_xLabelsAbove) {
    const CPoint at = ScalePoint(m_xMax, m_yMax, true);
    // The name is centred on the end of the axis and drawn before the tick labels, which are then
    // tested against its rectangle.
    upperName = CentredBelow(xNameExtent, at.x, at.y - ch / 2 - xNameExtent.cy);
    dc->DrawText(xName, &upperName, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
    WidenCache(upperName, false, true, true, false);
  }
  if (m_xLabelsBelow) {
    const CPoint at = ScalePoint(m_xMax, m_yMin, true);
    lowerName = CentredBelow(xNameExtent, at.x, at.y + ch / 2);
    dc->DrawText(xName, &lowerName, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
    WidenCache(lowerName, false, false, true, true);
  }

  // x tick labels; the name takes precedence over a label it overlaps.
  if (m_xMax > m_xMin && m_xStep > 0 && m_xAxisVisible) {
    const int stride = ThinningStride(m_xThinning);
    int index = 0;
    // Both ends of the axis count here, unlike for ticks and grid lines. Thinning goes by
    // position: with stride 2 the values 0, 1, 2, 3 leave 0 and 2.
    ForEachMultiple(m_xMin, m_xMax, m_xStep, false, size.cx, [&](double v) {
      if (index++ % stride != 0)
        return;
      // The prefix factor changes just the text; the label is placed by the unscaled value.
      const CString text = TheXLabelStr(v * xPrefix.factor);
      const CSize extent = TextExtent(dc, text);
      if (m_xLabelsAbove) {
        const CPoint at = ScalePoint(v, m_yMax, true);
        CRect rect = CentredBelow(extent, at.x, at.y - ch / 2 - extent.cy);
        if (!Overlaps(rect, upperName)) {
          dc->DrawText(text, &rect, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
          WidenCache(rect, false, true, false, false);
        }
      }
      if (m_xLabelsBelow) {
        const CPoint at = ScalePoint(v, m_yMin, true);
        CRect rect = CentredBelow(extent, at.x, at.y + ch / 2);
        if (!Overlaps(rect, lowerName)) {
          dc->DrawText(text, &rect, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
          WidenCache(rect, false, false, false, true);
        }
      }
    });
  }

  // The y name at the top end of the axis, whatever the x direction.
  CRect leftName;
  CRect rightName;
  const CString yName = CString(yPrefix.text) + m_yName;
  const CSize yNameExtent = TextExtent(dc, yName);
  // These edges are taken with false as the last argument, unlike the points for lines, so that
  // left and right do not change places with the x direction.
  const int leftEdge = ScalePoint(m_xMin, m_yMax, false).x;
  const int rightEdge = ScalePoint(m_xMax, m_yMax, false).x;
  const int topEdge = ScalePoint(m_xMin, m_yMax, false).y;
  if (m_yLabelsLeft) {
    // The rectangle ends one character width before the plot, and DT_RIGHT lines the texts up
    // along that edge.
    leftName = CRect(leftEdge - cw - yNameExtent.cx, topEdge - ch / 2, leftEdge - cw, topEdge - ch / 2 + yNameExtent.cy);
    dc->DrawText(yName, &leftName, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
    WidenCache(leftName, true, true, false, false);
  }
  if (m_yLabelsRight) {
    rightName =
        CRect(rightEdge + cw, topEdge - ch / 2, rightEdge + cw + yNameExtent.cx, topEdge - ch / 2 + yNameExtent.cy);
    dc->DrawText(yName, &rightName, DT_LEFT | DT_NOCLIP | DT_NOPREFIX);
    WidenCache(rightName, false, true, true, false);
  }

  if (m_yMax > m_yMin && m_yStep > 0 && m_yAxisVisible) {
    const int stride = ThinningStride(m_yThinning);
    int index = 0;
    ForEachMultiple(m_yMin, m_yMax, m_yStep, false, size.cy, [&](double v) {
      if (index++ % stride != 0)
        return;
      // The alternate label is searched with the unscaled value, since the list holds axis values;
      // only the number is multiplied by the prefix factor.
      const CString text = m_yLabelStyle == 3 ? FindAlternateLabel(v, m_alternateYLabels, m_yStep / 100)
                                              : FormatLabelStr(v * yPrefix.factor, m_yFormat, m_yLabelStyle);
      const CSize extent = TextExtent(dc, text);
      const int row = ScalePoint(m_xMin, v, false).y;
      if (m_yLabelsLeft) {
        CRect rect(leftEdge - cw - extent.cx, row - ch / 2, leftEdge - cw, row - ch / 2 + extent.cy);
        if (!Overlaps(rect, leftName)) {
          dc->DrawText(text, &rect, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
          // Tick labels widen the left and bottom sides; the top was covered by the name, which
          // sits at the upper end of the axis.
          WidenCache(rect, true, false, false, true);
        }
      }
      if (m_yLabelsRight) {
        CRect rect(rightEdge + cw, row - ch / 2, rightEdge + cw + extent.cx, row - ch / 2 + extent.cy);
        if (!Overlaps(rect, rightName)) {
          dc->DrawText(text, &rect, DT_LEFT | DT_NOCLIP | DT_NOPREFIX);
          WidenCache(rect, false, false, true, true);
        }
      }
    });
  }

  // The title across the usable width, inside the top or below the bottom;
  // placed from the plot's left edge whichever way the x axis runs.
  const int width = GetUsableRect().Width();
  // The two flags are independent, so a value of 3 draws the title in both places.
  if (m_titleFlags & 1) {
    const CPoint at = ScalePoint(m_xMin, m_yMax, false);
    CRect rect(at.x - m_leftMargin, at.y + m_topMargin, at.x - m_leftMargin + width, at.y + m_topMargin + ch);
    dc->DrawText(m_title, &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  }
  if (m_titleFlags & 2) {
    const CPoint at = ScalePoint(m_xMin, m_yMin, false);
    CRect rect(at.x - m_leftMargin, at.y - m_bottomMargin + ch, at.x - m_leftMargin + width,
               at.y - m_bottomMargin + 2 * ch);
    dc->DrawText(m_title, &rect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  }
  dc->RestoreDC(-1);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

// Draws labels at values of their own, apart from the step and without thinning or unit prefix.
void CGScaleGrid::DrawUserLabels(CDC* dc) {
  const COLORREF oldColour = dc->SetTextColor(m_labelColour);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CSize character = dc->GetTextExtent(L"X", 1);
  const int cw = character.cx;
  const int ch = character.cy;
  for (POSITION position = m_userXLabels.GetHeadPosition(); position;) {
    const auto* label = static_cast<const CUserLabel*>(m_userXLabels.GetNext(position));
    const double v = label->m_value;
    // A value at either end of the range keeps its text. Its line is left out there, because the
    // extra grid lines want a value strictly inside. NaN is skipped.
    if (!(v >= m_xMin && v <= m_xMax))
      continue;
    const CSize extent = TextExtent(dc, label->m_text);
    if (m_xLabelsAbove) {
      const CPoint at = ScalePoint(v, m_yMax, true);
      CRect rect = CentredBelow(extent, at.x, at.y - ch / 2 - extent.cy);
      dc->DrawText(label->m_text, &rect, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
    }
    if (m_xLabelsBelow) {
      const CPoint at = ScalePoint(v, m_yMin, true);
      CRect rect = CentredBelow(extent, at.x, at.y + ch / 2);
      dc->DrawText(label->m_text, &rect, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
    }
    // The line does not depend on which sides show labels, so it appears even when the text is
    // drawn on neither.
    if (label->m_drawLine)
      DrawExtraGridlineX(dc, v, m_axisColour, m_axisLineWidth);
  }
  for (POSITION position = m_userYLabels.GetHeadPosition(); position;) {
    const auto* label = static_cast<const CUserLabel*>(m_userYLabels.GetNext(position));
    const double v = label->m_value;
    // The same inclusive test as for x, applied to the y range.
    if (!(v >= m_yMin && v <= m_yMax))
      continue;
    const CSize extent = TextExtent(dc, label->m_text);
    if (m_yLabelsLeft) {
      const CPoint at = ScalePoint(m_xMin, v, true);
      CRect rect(at.x - cw - extent.cx, at.y - ch / 2, at.x - cw, at.y - ch / 2 + extent.cy);
      dc->DrawText(label->m_text, &rect, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
    }
    if (m_yLabelsRight) {
      const CPoint at = ScalePoint(m_xMax, v, true);
      CRect rect(at.x + cw, at.y - ch / 2, at.x + cw + extent.cx, at.y - ch / 2 + extent.cy);
      dc->DrawText(label->m_text, &rect, DT_LEFT | DT_NOCLIP | DT_NOPREFIX);
    }
    if (label->m_drawLine)
      DrawExtraGridlineY(dc, v, m_axisColour, m_axisLineWidth);
  }
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------
// Marks

void CGScaleGrid::DrawMarks(CDC* dc, double a, double b) {
  if (m_markCount == 0 || !m_yAxisVisible)
    return;
  LOGFONTW logical = m_labelFont;
  // Mark texts are set at 85 percent of the label size: a height of 100 becomes 85.5 and is cut to
  // 85.
  logical.lfHeight = WithinFontLimit(std::trunc(Pt(m_labelFont.lfHeight) * 0.85 + 0.5));
  logical.lfWidth = WithinFontLimit(m_labelFont.lfWidth);
  CFont font;
  font.CreateFontIndirect(&logical);
  CFont* oldFont = dc->SelectObject(&font);
  for (unsigned i = 0; i < m_markCount; ++i) {
    const CUserLabel* mark = m_marks[i];
    // A limit of 0 or less means a single line. A positive limit makes the mark a harmonic series,
    // which is left to DrawMultiMarks.
    if (mark->m_limit <= 0 && mark->m_value >= m_xMin && mark->m_value <= m_xMax)
      DrawMarkerLine(dc, *mark, CountMarkerSets(mark), a, b);
  }
  DrawMultiMarks(dc, a, b);
  dc->SelectObject(oldFont);
}

// The offset keeps marks apart: it moves the line that many units to the right and the text down
// by as many text heights. Offset 2 with texts 20 high puts the text 42 below the top.
void CGScaleGrid::DrawMarkerLine(CDC* dc, const CUserLabel& mark, unsigned offset, double a, double b) {
  dc->SaveDC();
  // GDI draws dotted pens only one pixel wide; width 0 gives that at whatever scaling.
  CPen pen(PS_DOT, 0, mark.m_colour);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->IntersectClipRect(PlotRect());
  const double x = a * mark.m_value + b;
  const int shift = static_cast<int>(offset);
  CPoint bottom = ScalePoint(x, m_yMin, true);
  CPoint top = ScalePoint(x, m_yMax, true);
  bottom.x += shift;
  top.x += shift;
  dc->MoveTo(bottom);
  dc->LineTo(top);
  if (!mark.m_text.IsEmpty()) {
    // Colour and background mode need no resetting here, as RestoreDC brings back the saved ones.
    dc->SetTextColor(mark.m_colour);
    dc->SetBkMode(TRANSPARENT);
    const CSize extent = TextExtent(dc, mark.m_text);
    const int textTop = top.y + 2 + shift * extent.cy;
    CRect rect(top.x + 2, textTop, top.x + 2 + extent.cx, textTop + extent.cy);
    dc->DrawText(mark.m_text, &rect, DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  }
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

// The plain form for one x value on this axis, without text or offset. There is no range test; the
// clip to the plot cuts away a line outside it.
void CGScaleGrid::DrawMarkerLine(CDC* dc, double x, COLORREF colour) {
  dc->SaveDC();
  CPen pen(PS_DOT, 0, colour);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->IntersectClipRect(PlotRect());
  dc->MoveTo(ScalePoint(x, m_yMin, true));
  dc->LineTo(ScalePoint(x, m_yMax, true));
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

// The same for a y value, drawn across the plot.
void CGScaleGrid::DrawMarkerLineY(CDC* dc, double y, COLORREF colour) {
  dc->SaveDC();
  CPen pen(PS_DOT, 0, colour);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->IntersectClipRect(PlotRect());
  dc->MoveTo(ScalePoint(m_xMin, y, true));
  dc->LineTo(ScalePoint(m_xMax, y, true));
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);
}

// Harmonic series: the first harmonic in range with its text, then, for the
// series whose lines stand far enough apart, further lines without text.
// Series with larger base values come first and get the most lines.
void CGScaleGrid::DrawMultiMarks(CDC* dc, double a, double b) {
  // One series that gets further lines, with the harmonic already drawn and the bound for the
  // rest.
  struct Series {
    const CUserLabel* mark;
    double first;  // the first harmonic at or above the x minimum
    double hi;
  };
  // Series beyond the 64th still get their first harmonic with its text, but no further lines.
  Series listed[64];
  unsigned listedCount = 0;
  CUserLabel label;
  for (unsigned i = 0; i < m_markCount; ++i) {
    const CUserLabel* mark = m_marks[i];
    const double v = mark->m_value;
    // Marks without a limit were drawn by DrawMarks. A base value of 0 or less would have no
    // harmonics to step through.
    if (!(mark->m_limit > 0) || !(v > 0))
      continue;
    const double hi = m_xMax < mark->m_limit ? m_xMax : mark->m_limit;
    if (m_xMin >= hi)
      continue;
    // The first harmonic from a division: adding the base value up to a far
    // x minimum could take for ever.
    double k = m_xMin > v ? std::ceil(m_xMin / v) : 1.0;
    if (!std::isfinite(k))
      continue;
    double h = k * v;
    // Rounding in the division can leave k * v just below the minimum; the next harmonic is then
    // the first one in range.
    if (h < m_xMin) {
      k += 1;
      h = k * v;
    }
    if (h > m_xMax)
      continue;
    label.m_colour = mark->m_colour;
    label.m_value = h;
    // With base value 50 and a minimum of 120, k is 3 and the line at 150 is marked "H3". The base
    // itself keeps its plain text. The bound on k keeps the conversion to int within range.
    if (k > 1)
      label.m_text.Format(L"%s H%d", mark->m_text.GetString(), static_cast<int>(k < 2147483647.0 ? k : 2147483647.0));
    else
      label.m_text = mark->m_text;
    // The index of the mark serves as offset, so that texts of neighbouring series are staggered
    // downward.
    DrawMarkerLine(dc, label, i, a, b);
    // Listed only if a second harmonic still lies below the bound. The insertion keeps the list in
    // descending order of base value, with equal values in the order of the marks.
    if (h + v < hi && listedCount < 64) {
      unsigned at = 0;
      while (at < listedCount && listed[at].mark->m_value >= v)
        ++at;
      for (unsigned j = listedCount; j > at; --j)
        listed[j] = listed[j - 1];
      listed[at] = {mark, h, hi};
      ++listedCount;
    }
  }
  int maxLines = m_maxOrderMarkerLines;
  int minSpacing = 8;
  const CSize& size = PlotAreaSize();
  // An emptied text makes DrawMarkerLine draw the bare line for the further harmonics.
  label.m_text.Empty();
  for (unsigned s = 0; s < listedCount; ++s) {
    const Series& series = listed[s];
    const double v = series.mark->m_value;
    // The distance between harmonics is worked out in logical units and then converted to device
    // pixels, where minSpacing applies. With a plot 1000 wide, an axis of 0..500 and a = 1, a base
    // of 50 gives 100 units.
    CSize spacing(static_cast<int>(std::trunc(size.cx / (m_xMax - m_xMin) * v * a)), 0);
    dc->LPtoDP(&spacing);
    if (spacing.cx < minSpacing)
      continue;
    label.m_colour = series.mark->m_colour;
    int lines = 0;
    // Starts one harmonic after the first, which is already drawn. The plot width is a further
    // limit, so a large line setting cannot make the loop run on.
    for (double h = series.first + v; h < series.hi && lines < maxLines && lines <= size.cx; h += v, ++lines) {
      label.m_value = h;
      DrawMarkerLine(dc, label, 0, a, b);
    }
    // Each series drawn makes it harder for the next: the spacing needed grows by 2 pixels and the
    // lines allowed shrink by 2 down to 3 or less. A setting of 10 gives 10, 8, 6, 4, 2 and then
    // stays at 2.
    minSpacing += 2;
    if (maxLines > 3)
      maxLines -= 2;
  }
}

// ---------------------------------------------------------------------------
// Margins from the texts outside the plot (no module of the system asks).

void CGScaleGrid::ResizePlotArea(CDC* dc) {
  // The margins are built up from 0, so repeated calls do not add to earlier results.
  m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = 0;
  const CSize xNameExtent = TextExtent(dc, m_xName);
  if (m_xLabelsAbove || m_xLabelsBelow) {
    // Texts centred on the ends of the x axis stick out by half their width: the first label on
    // the left, the name on the right.
    m_leftMargin += TextExtent(dc, TheXLabelStr(m_xMin)).cx / 2;
    m_rightMargin += xNameExtent.cx / 2;
    if (m_xLabelsAbove)
      m_topMargin += xNameExtent.cy;
    if (m_xLabelsBelow)
      m_bottomMargin += xNameExtent.cy;
  }
  int widest = 0;
  if (m_yMax > m_yMin && m_yStep > 0) {
    // The cap ends the measuring when the step is tiny compared with the range.
    const long long cap = 32768;
    long long n = 0;
    for (double v = m_yMin; v < m_yMax && n < cap; v += m_yStep, ++n) {
      const CString text = m_yLabelStyle == 3 ? FindAlternateLabel(v, m_alternateYLabels, m_yStep / 100)
                                              : FormatLabelStr(v, m_yFormat, m_yLabelStyle);
      const int w = TextExtent(dc, text).cx;
      if (w > widest)
        widest = w;
    }
  }
  const CSize yNameExtent = TextExtent(dc, m_yName);
  if (yNameExtent.cx > widest)
    widest = yNameExtent.cx;
  if (m_yLabelsLeft || m_yLabelsRight) {
    // The y texts sit around the ends of the axis, so half a text height is needed above and
    // below.
    m_topMargin += yNameExtent.cy / 2;
    m_bottomMargin += yNameExtent.cy / 2;
    // The widest y text and the half x label share the same margin, so the larger of the two
    // counts and not their sum.
    if (m_yLabelsLeft && widest > m_leftMargin)
      m_leftMargin = widest;
    if (m_yLabelsRight && widest > m_rightMargin)
      m_rightMargin = widest;
  }
  // A title adds one line of text at its side of the plot, measured by the height of the y name.
  if (m_titleFlags & 1)
    m_topMargin += yNameExtent.cy;
  if (m_titleFlags & 2)
    m_bottomMargin += yNameExtent.cy;
  // The plot size depends on the margins just changed, so it is marked for recalculation.
  m_plotSizeStale = true;
}
