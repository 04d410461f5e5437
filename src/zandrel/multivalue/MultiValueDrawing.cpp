// The multi-value display's preparation and drawing: the automatic range,
// the vertical layout (bars side by side, texts below) and the horizontal
// ones (bars one above another, texts beside them).
#include <algorithm>
#include <cmath>

#include "zandrel/multivalue/MultiValueDisplay.h"

namespace {

// A float as a logical coordinate: truncated toward zero and kept within
// what GDI takes; an undefined value gives 0.
int MvLogical(float value) {
  if (!(value == value))
    return 0;
  // The limits are tested before the cast, because converting a float that does not fit into int
  // is undefined.
  if (value > 32767.0f)
    return 32767;
  if (value < -32768.0f)
    return -32768;
  return static_cast<int>(value);
}

// Shares and counts from the layout are percentages and small numbers; kept
// within the range in which the integer arithmetic cannot overflow.
int MvShare(int value) { return std::clamp(value, -100000, 100000); }

// A font so large that drawing its glyphs takes seconds is no use on a page.
int MvFontHeight(int height) { return std::clamp(height, -1000, 1000); }

// Any number but 0, 1 and 2, such as the initial 3, leaves the choice to the layout: centred in
// the vertical one, left in the horizontal ones.
UINT MvAlignment(int alignment, UINT otherwise) {
  switch (alignment) {
    case 0:
      return DT_LEFT;
    case 1:
      return DT_CENTER;
    case 2:
      return DT_RIGHT;
    default:
      return otherwise;
  }
}

}  // namespace

// Must run before DrawVertical or DrawHorizontal, which rely on the list, factor, offset and
// formats made here. It also changes the scaling members themselves: in modes 0 and 2 m_factor is
// overwritten, while mode 1 uses it as set.
void CGMultiValueDisplay::ZeichnenVorbereiten() {
  m_countInUse = 0;
  m_comparison = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (!m_sources[i].inUse)
      continue;
    // Packs the used slots without gaps, as indexes from 0: slots 2 and 5 give 1, 4 and then -1
    // for the rest.
    m_drawList[m_countInUse++] = i;
    // A single comparison source is enough to make all bars narrower, so that pairs and single
    // bars keep the same thickness.
    if ((m_sources[i].kinds & 7u) == kComparison)
      m_comparison = 1;
  }
  for (int i = m_countInUse; i < kSlots; ++i)
    m_drawList[i] = -1;

  m_offset = 0;
  if (m_scalingMode == 2 && m_rangeMin >= m_rangeMax)
    m_scalingMode = 0;  // an empty or reversed interval: automatic for good
  if (m_scalingMode == 2) {
    const float span = m_rangeMax - m_rangeMin;
    const float scale = span == 0 ? 1.0f : 1.0f / span;
    // The offset is the share of the bar area at which zero lies. For 20 to 120 the scale is 0.01
    // and the offset -0.2, so zero lies outside the area; a value of 70 has length 0.7 and ends at
    // 0.5, the middle.
    m_offset = -m_rangeMin * scale;
    m_factor = scale;
    RefreshDisplayPage();
  } else if (m_scalingMode == 0 && m_countInUse > 0) {
    // Without a source the last range stays: there is no value to start from.
    float lo = m_sources[m_drawList[0]].value;
    float hi = lo;
    for (int i = 0; i < m_countInUse; ++i) {
      const Source& source = m_sources[m_drawList[i]];
      hi = std::max(hi, source.value);
      lo = std::min(lo, source.value);
      // Only a comparison value widens the range. Deviations, limits, box ends and marker lines do
      // not, and may therefore be clipped.
      if ((source.kinds & 7u) == kComparison) {
        hi = std::max(hi, source.second);
        lo = std::min(lo, source.second);
      }
    }
    // Equal values would give no span. A single 5 becomes the range 5 to 6.
    if (lo >= hi)
      hi = lo + 1;
    m_rangeMin = lo;
    m_rangeMax = hi;
    float scale;
    // With no negative value the bars start at zero, whatever the minimum: 20 and 50 give a scale
    // of 1 / 50 and offset 0.
    if (lo >= 0) {
      scale = hi > 0 ? 1.0f / hi : 1.0f;
    } else if (hi < 0) {
      // With all values negative, zero lies at the far edge of the area and the bars grow back
      // from there: -50 and -20 give a scale of 1 / 50.
      scale = -1.0f / lo;
      m_offset = 1;
    } else {
      scale = hi == lo ? 1.0f : 1.0f / (hi - lo);
      // With both signs zero lies inside: -20 to 80 gives a scale of 0.01 and an offset of 0.2.
      m_offset = -lo * scale;
    }
    // Leaves some room beyond the longest bar. The offset is not shortened: for -20 to 80 the bar
    // of 80 is 0.76 long and ends at 0.96 of the area.
    m_factor = scale * 0.95f;
    RefreshDisplayPage();
  }

  // Decimals from the layout go into a printf format: kept to what a
  // number can show.
  m_valueFormat.Format(L"%%.%df", std::clamp(m_precision, 0, 20));
  // Appended as it is, so both signs stay in the format and print as one when a value is
  // formatted. The value is not multiplied: 12.5 with two decimals reads "12.50%".
  if (m_numberFormat == 1)
    m_valueFormat += L"%%";
  m_pairFormat = m_valueFormat + L" / " + m_valueFormat;
}

// Single precision, as the lengths have always been computed.
int CGMultiValueDisplay::Length(float value, int area) const {
  // The 0.5 rounds positive lengths. As MvLogical cuts toward zero, negative ones lose up to one
  // unit: factor 0.01 and area 200 give 100 for the value 50 and -99 for -50. The offset is not
  // included, so this also serves for distances such as a deviation.
  const float length = m_factor * value * static_cast<float>(area) + 0.5f;
  return MvLogical(length);
}

CString CGMultiValueDisplay::ValueText(const Source& source) const {
  CString text;
  if ((source.kinds & 7u) != 0)
    text.Format(m_pairFormat, static_cast<double>(source.value), static_cast<double>(source.second));
  else
    text.Format(m_valueFormat, static_cast<double>(source.value));
  return text;
}

// Filled whatever the order of the two corners.
void CGMultiValueDisplay::Fill(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  // Bars of negative values run the other way from the zero line, so the corners are sorted first.
  // A bar of length zero draws nothing.
  CRect area(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  if (area.IsRectEmpty())
    return;
  CBrush brush(colour);
  dc->FillRect(&area, &brush);
}

void CGMultiValueDisplay::Line(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

void CGMultiValueDisplay::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  CGFrame::DrawMe(dc);
  m_limitsShown = (m_showLimits == 1 && m_limitsEnabled) ? 1 : 0;
  ZeichnenVorbereiten();
  const int saved = dc->SaveDC();
  // Moves the origin to the display's corner, so both layouts draw from 0, 0 to w, h.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  // Needed for the part of a deviation band that lies on a bar of the same colour.
  m_background = Transparent() ? dc->GetBkColor() : Color();
  m_lineWidthLogical = std::max(1, P(m_lineWidth));
  // Works on a copy, because m_font keeps its height in points for the pages and the layout.
  LOGFONTW logical = m_font;
  logical.lfHeight = MvFontHeight(Pt(m_font.lfHeight));
  logical.lfWidth = MvFontHeight(logical.lfWidth);
  CFont font;
  if (font.CreateFontIndirect(&logical))
    dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  const int w = P(Width());
  const int h = P(Height());
  if (m_arrangement == 0)
    DrawVertical(dc, w, h);
  else
    DrawHorizontal(dc, w, h);
  // Also takes the font out of the device context before its destructor deletes it.
  dc->RestoreDC(saved);
}

void CGMultiValueDisplay::DrawVertical(CDC* dc, int w, int h) {
  // The bars occupy 0 to a, names a to y1, and values y1 to h. For h = 200 and shares of 70 and
  // 50, a is 140 and y1 is 170. The product is made in 64 bits because a large share would
  // overflow int.
  const int a = m_showBars ? static_cast<int>(static_cast<long long>(h) * MvShare(m_barAreaShare) / 100) : 0;
  int y1 = a + static_cast<int>(static_cast<long long>(h - a) * MvShare(m_nameShare) / 100);
  // If just one kind of text is shown, it gets the whole text area.
  if (!m_showNames && m_showValues)
    y1 = a;
  else if (m_showNames && !m_showValues)
    y1 = h;
  // Returning here also keeps n below from being 0 and p from dividing by it.
  if (m_countInUse == 0) {
    Line(dc, 0, a, w, a);
    return;
  }
  // A minimum number of bars keeps a few sources from becoming very wide: 3 sources with a minimum
  // of 10 in a width of 500 get 50 each, and the rest stays empty.
  const int n = std::max(m_countInUse, std::clamp(m_minNumBars, 0, 100000));
  const float p = static_cast<float>(w) / static_cast<float>(n);
  const int pitch = MvLogical(p);
  // Starts come from the unrounded pitch, so rounding does not add up: a width of 100 for three
  // bars gives 0, 33 and 67.
  auto start = [p](int i) { return MvLogical(static_cast<float>(i) * p + 0.5f); };
  // The thickness is a percentage of the pitch. With comparison bars 220 makes room for two: 70
  // percent of a pitch of 50 gives 35 alone and 15 in a pair.
  const int t = std::max(1, MvLogical(static_cast<float>(MvShare(m_barThickness)) * p / (m_comparison ? 220.0f : 100.0f)));
  const int lw = m_lineWidthLogical;
  const int hl = lw / 2 + 1;

  if (m_gridLines && a < y1 && y1 < h) {
    Line(dc, 0, y1, w, y1);
    for (int i = 1; i < m_countInUse; ++i)
      Line(dc, start(i), a, start(i), h);
  }
  if (m_showNames) {
    for (int i = 0; i < m_countInUse; ++i) {
      CRect area(start(i), a, start(i) + pitch, y1);
      dc->DrawText(m_sources[m_drawList[i]].name, &area, DT_WORDBREAK | DT_NOPREFIX | MvAlignment(m_namesAlignment, DT_CENTER));
    }
  }
  if (m_showValues) {
    for (int i = 0; i < m_countInUse; ++i) {
      CRect area(start(i), y1, start(i) + pitch, h);
      dc->DrawText(ValueText(m_sources[m_drawList[i]]), &area,
                   DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX | MvAlignment(m_valuesAlignment, DT_CENTER));
    }
  }
  if (!m_showBars || a < 1)
    return;
  // Keeps bars beyond the range off the texts, with a few units left for marks on the base line.
  dc->IntersectClipRect(0, 0, w, a + 5);
  // The y coordinate of the value zero. Since y grows downward, positive lengths are subtracted
  // from it.
  const int z = a - MvLogical(m_offset * static_cast<float>(a) + 0.5f);
  const int third = MvLogical(static_cast<float>(t) * 0.33333f + 0.5f);
  for (int i = 0; i < m_countInUse; ++i) {
    const Source& source = m_sources[m_drawList[i]];
    const unsigned kind = source.kinds & 7u;
    // Centres the bar in its pitch. With comparison bars it then moves left to make room for the
    // second one: pitch 50 and thickness 15 give 18, then 1, and the second bar starts at 14 and
    // covers the edge of the first.
    int x = MvLogical(static_cast<float>(i) * p + 0.5f + (p - static_cast<float>(t)) / 2.0f);
    if (m_comparison)
      x -= t + 2;
    const int end = z - Length(source.value, a);
    const int ls = Length(source.second, a);
    // Takes the sign of the value, so that end + e points toward zero and end - e away from it for
    // positive and negative values alike.
    const int e = source.value >= 0 ? ls : -ls;
    const int mx = x + third;
    const int mw = t / 3;
    if (kind != kBoxplot)
      Fill(dc, x, z, x + t, end, source.colour1);
    if (kind == kDeviation) {
      Fill(dc, mx, end, mx + mw, end - e, source.colour2);
      // The inner half lies on the bar. SetColour makes both colours equal, and then the
      // background colour keeps this half visible.
      Fill(dc, mx, end, mx + mw, end + e, source.colour2 == source.colour1 ? m_background : source.colour2);
    } else if (kind == kComparison) {
      const int cx = x + MvLogical(p * 0.25f + 0.5f);
      Fill(dc, cx, z, cx + t, z - ls, source.colour2);
    } else if (kind == kBarPart) {
      Fill(dc, x, end, x + t, end + e, source.colour2);
    } else if (kind == kLimit && m_limitsShown) {
      const int limit = z - ls;
      const int lx = x + t / 2 - lw / 2;
      Fill(dc, lx, end, lx + lw, limit, source.colour2);
      Fill(dc, x, limit - hl, x + t, limit - hl + lw, source.colour2);
    } else if (kind == kBoxplot) {
      // The value is the middle, and the second value reaches equally far to both sides of it.
      Fill(dc, x, end - ls, x + t, end - ls + 2 * ls, source.colour1);
      const int low = z - Length(source.boxLow, a);
      const int high = z - Length(source.boxHigh, a);
      const int wx = x + t / 2 - lw / 2;
      Fill(dc, wx, high, wx + lw, low, source.colour2);
      // In a low box the middle mark takes a third of the width, so that it does not cover the
      // box.
      if (2 * ls > 20)
        Fill(dc, x, end - 2, x + t, end + 3, source.colour2);
      else
        Fill(dc, mx, end - 2, mx + mw, end + 3, source.colour2);
      Fill(dc, mx, low - 2, mx + mw, low + 3, source.colour2);
      Fill(dc, mx, high - 2, mx + mw, high + 3, source.colour2);
    }
    // Tested apart from the second value's kind, so a marker can go with any of them. It is drawn
    // last to lie on top.
    if ((source.kinds & 0x38u) == kThirdMarker) {
      const int ty = z - Length(source.third, a) - hl;
      Fill(dc, x, ty, x + t, ty + lw, source.colour3);
    }
  }
  // With offset 0 the zero line would fall on the separator line's place.
  if (m_offset != 0)
    Line(dc, 0, z, w, z);
  if (m_separatorLine)
    Line(dc, 0, a, w, a);
}

void CGMultiValueDisplay::DrawHorizontal(CDC* dc, int w, int h) {
  const bool right = m_arrangement == 1;  // bars grow to the right
  const int textWidth =
      m_showBars ? static_cast<int>(static_cast<long long>(100 - MvShare(m_barAreaShare)) * w / 100) : w;
  // b is the border between texts and bars. For w = 400 and a bar share of 70 the texts take 120:
  // b is 120 with bars to its right, or 280 with bars to its left.
  int b = right ? textWidth : w - textWidth;
  if (!m_showBars)
    b = w;
  const int tl = right ? 0 : b + 1;
  const int tr = right ? b : w;
  const int gridLeft = right ? 0 : b;
  int names = static_cast<int>(static_cast<long long>(textWidth) * MvShare(m_nameShare) / 100);
  if (!m_showNames && m_showValues)
    names = 0;
  else if (m_showNames && !m_showValues)
    names = textWidth;
  if (m_countInUse == 0) {
    Line(dc, b, 0, b, h);
    return;
  }
  const int n = std::max(m_countInUse, std::clamp(m_minNumBars, 0, 100000));
  const float p = static_cast<float>(h) / static_cast<float>(n);
  const int pitch = MvLogical(p);
  auto start = [p](int i) { return MvLogical(static_cast<float>(i) * p + 0.5f); };
  const int t = std::max(1, MvLogical(static_cast<float>(MvShare(m_barThickness)) * p / (m_comparison ? 220.0f : 100.0f)));
  const int lw = m_lineWidthLogical;
  const int hl = lw / 2 + 1;

  if (m_gridLines && 0 < names && names < textWidth) {
    Line(dc, tl + names, 0, tl + names, h);
    for (int i = 1; i < m_countInUse; ++i)
      Line(dc, gridLeft, start(i), tr, start(i));
  }
  if (m_showBars && m_showNames && m_showValues && (names == 0 || names == b)) {
    const int half = MvLogical(p / 2 + 0.5f);
    const UINT align = m_valuesAlignment == 0 ? DT_LEFT : m_valuesAlignment == 1 ? DT_CENTER : DT_RIGHT;
    for (int i = 0; i < m_countInUse; ++i) {
      CRect area(tl, start(i) + half, tl + textWidth - 1, start(i) + 2 * half);
      dc->DrawText(ValueText(m_sources[m_drawList[i]]), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    }
    if (m_gridLines)
      for (int i = 1; i < m_countInUse; ++i)
        Line(dc, gridLeft, start(i), tr, start(i));
  } else {
    // Each text is measured first, then drawn vertically centred in its row.
    auto centred = [&](const CString& text, CRect area, int alignment) {
      const UINT flags = DT_WORDBREAK | DT_NOPREFIX | MvAlignment(alignment, DT_LEFT);
      CRect measured = area;
      // DT_CALCRECT draws nothing and sets the rectangle to the size of the wrapped text.
      dc->DrawText(text, &measured, flags | DT_CALCRECT);
      // A text of 20 in a pitch of 50 moves down by 15; one taller than its row moves up and
      // extends beyond it on both sides.
      area.top += MvLogical((p - static_cast<float>(measured.Height())) / 2);
      area.bottom = area.top + measured.Height();
      dc->DrawText(text, &area, flags);
    };
    for (int i = 0; i < m_countInUse; ++i) {
      const Source& source = m_sources[m_drawList[i]];
      if (m_showNames)
        centred(source.name, CRect(tl + 1, start(i), tl + names, start(i) + pitch), m_namesAlignment);
      if (m_showValues)
        centred(ValueText(source), CRect(tl + 1 + names, start(i), tr - 1, start(i) + pitch), m_valuesAlignment);
    }
  }
  if (m_showBars && textWidth < w) {
    if (right)
      dc->IntersectClipRect(b - 1, 0, w, h);
    else
      dc->IntersectClipRect(0, 0, b + 5, h);
    const int area = w - textWidth;
    const int zero = MvLogical(m_offset * static_cast<float>(area) + 0.5f);
    // Both directions share the code below: sign mirrors the lengths, and x0 is the place of zero.
    // An offset of 0.2 in an area of 280 is 56, added to b or taken from it.
    const int x0 = right ? b + zero : b - zero;
    const int sign = right ? 1 : -1;
    auto at = [&](float value) { return x0 + sign * Length(value, area); };
    const int third = MvLogical(static_cast<float>(t) * 0.33333f + 0.5f);
    for (int i = 0; i < m_countInUse; ++i) {
      const Source& source = m_sources[m_drawList[i]];
      const unsigned kind = source.kinds & 7u;
      int y = MvLogical(static_cast<float>(i) * p + 0.5f + (p - static_cast<float>(t)) / 2.0f);
      if (m_comparison)
        y -= t + 2;
      const int end = at(source.value);
      const int ls = Length(source.second, area);
      // Here end + e points away from zero, the reverse of DrawVertical, because x grows in the
      // direction of the bars. The factor sign keeps this true for bars to the left.
      const int e = (source.value >= 0 ? ls : -ls) * sign;
      const int my = y + third;
      const int mh = t / 3;
      Fill(dc, x0, y, end, y + t, source.colour1);
      if (kind == kDeviation) {
        Fill(dc, end, my, end + e, my + mh, source.colour2);
        Fill(dc, end, my, end - e, my + mh, source.colour2 == source.colour1 ? m_background : source.colour2);
      } else if (kind == kComparison) {
        const int cy = y + MvLogical(p * 0.25f + 0.5f);
        Fill(dc, x0, cy, at(source.second), cy + t, source.colour2);
      } else if (kind == kBarPart) {
        Fill(dc, end, y, end - e, y + t, source.colour2);
      } else if (kind == kLimit && m_limitsShown) {
        const int limit = at(source.second);
        const int ly = y + t / 2 - lw / 2;
        Fill(dc, end, ly, limit, ly + lw, source.colour2);
        Fill(dc, limit - hl, y, limit - hl + lw, y + t, source.colour2);
      } else if (kind == kBoxplot) {
        Fill(dc, end - ls, y, end - ls + 2 * ls, y + t, source.colour1);
        const int p1 = at(source.boxLow);
        const int p2 = at(source.boxHigh);
        // With bars to the left the larger value has the smaller x, so the ends are sorted before
        // the marks are placed.
        const int lo = std::min(p1, p2);
        const int hi = std::max(p1, p2);
        const int ly = y + t / 2 - lw / 2;
        Fill(dc, lo, ly, hi, ly + lw, source.colour2);
        if (2 * ls > 20)
          Fill(dc, end - 2, y, end + 3, y + t, source.colour2);
        else
          Fill(dc, end - 2, my, end + 3, my + mh, source.colour2);
        Fill(dc, lo, my, lo + 5, my + mh, source.colour2);
        Fill(dc, hi, my, hi + 5, my + mh, source.colour2);
      }
      if ((source.kinds & 0x38u) == kThirdMarker) {
        const int tx = at(source.third) - hl;
        Fill(dc, tx, y, tx + lw, y + t, source.colour3);
      }
    }
    if (m_offset != 0)
      Line(dc, x0, 0, x0, h);
  }
  // Without bars b equals w, and there is nothing to separate.
  if (b < w && m_separatorLine)
    Line(dc, b, 0, b, h);
}
