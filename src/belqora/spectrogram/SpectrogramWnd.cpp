/*
 * Turns an array of curves into an image of colour indexes and handles the mouse, menu and dialogs
 * that change the view. Here t is the position along the array, x the abscissa within a curve and
 * z the value; orientation 1 puts t to the right and x upward, otherwise x runs right and t
 * upward. DatenUebernehmen takes units and ranges from m_data, and ComputeImage resamples one
 * curve per pixel line and writes it into m_bits. When a user object is attached, changes of
 * range, orientation or section by mouse or menu are handed to it; without one the window
 * recomputes by itself. m_zSpan and the X window points are derived values and have to be
 * refreshed whenever their ranges change.
 */
#include "belqora/spectrogram/SpectrogramWnd.h"

#include <fannulo/ResourceSea.h>
#include <zandrel/curves/ResampleTool4SigCurve.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "belqora/LibResources.h"
#include "dovrane/LibMgr.h"
#include "belqora/spectrogram/SimpleCurveArea.h"
#include "belqora/spectrogram/SpectrogramWndUser.h"
#include "belqora/spectrogram/SpektrogrammSchnittDialog.h"
#include "belqora/spectrogram/SpektrogrammWDialog.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CSpectrogramWnd, CDibWindow)
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// ColorIndex yields 0 to 31, so index 32 marks pixels that hold no data.
constexpr BYTE kBackground = 32;
constexpr std::size_t kTestCurves = 10;
constexpr std::size_t kTestPoints = 10;
// The rubber band counts only between these sizes (pixels).
constexpr int kRubberMin = 10;
constexpr int kRubberMax = 5000;

// Halves go upward for both signs: 2.5 becomes 3 and -2.5 becomes -2.
int RoundSpectro(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// A pixel coordinate from a fraction of the image, kept in int's range.
int TruncPixel(double v) {
  // Converting a double outside int's range is undefined, so it is cut off here. The negated
  // comparison also catches NaN, which becomes 0.
  if (!(v > -1e9))
    return v != v ? 0 : -1000000000;
  if (v > 1e9)
    return 1000000000;
  return static_cast<int>(v);
}

void OrderPair(float& min, float& max) {
  if (min > max)
    std::swap(min, max);
}

// The position of the submenu that holds the command, -1 when none does.
CMenu* SubMenuWith(CMenu& menu, UINT command, int& position) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    CMenu* sub = menu.GetSubMenu(i);
    if (!sub)
      continue;
    for (int k = 0; k < sub->GetMenuItemCount(); ++k)
      if (sub->GetMenuItemID(k) == command) {
        position = i;
        return sub;
      }
  }
  position = -1;
  return nullptr;
}

}  // namespace

CSpectrogramWnd::CSpectrogramWnd() : m_testArray(0), m_resampleCurve(400), m_crossSection(600) {
  // The window starts on its own test array, so m_data points to something before real data is
  // attached. The pattern must exist before its minimum and maximum are taken.
  MakeTestPattern(kTestCurves, kTestPoints);
  m_data = &m_testArray;
  m_testArray.GlobalesMinMax(m_dataMin, m_dataMax);
  m_zMin = m_dataMin;
  m_zMax = m_dataMax;
  TakeZSpan();
}

// Destroying the window here, while this class still exists, lets messages sent during destruction
// reach its own handlers.
CSpectrogramWnd::~CSpectrogramWnd() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CSpectrogramWnd::Create(CWnd* parent, const CRect& rect, DWORD style, UINT id) {
  const BOOL created = CDibWindow::Create(parent, rect, style, id);
  ComputeImage(0);
  return created;
}

// Vouches for curve 0 alone; later entries can still be null, so loops over the array test each
// curve themselves.
bool CSpectrogramWnd::HasData() const { return m_data && m_data->ALen() > 0 && m_data->Kurve(0); }

// Curve i holds sin(phase + k * step) with the phase growing by a tenth of
// a turn and the step by 0.3 % per curve; point n/3 marks the curve's place.
void CSpectrogramWnd::MakeTestPattern(std::size_t curves, std::size_t points) {
  // Both counts must be at least 1, since the point count is a divisor and curve 0 is used below.
  m_testArray.Expandieren(curves);
  m_testArray.AlleKurvenAusstatten(points);
  const float n = static_cast<float>(points);
  float phase = 0;
  float step = 2.0f / n;
  for (std::size_t i = 0; i < curves; ++i) {
    CSigCurveExt* curve = m_testArray.Kurve(i);
    curve->SetXMinMax(0, n);
    curve->ResetVMinMax();
    // The Date equals the curve's index, in step with the range 0 to curves - 1 that TBereich sets
    // at the end.
    curve->Date(static_cast<float>(i));
    float* samples = curve->FData();
    for (std::size_t k = 0; k < points; ++k)
      samples[k] = std::sin(phase + static_cast<float>(k) * step);
    // With ten curves of ten points, sample 3 climbs from -1 in curve 0 to 0.8 in curve 9 and so
    // shows as a ramp across the array.
    samples[points / 3] = 2.0f * static_cast<float>(i) / 10.0f - 1.0f;
    phase += 6.283f / 10.0f;
    step *= 1.003f;
  }
  CSigCurveExt* first = m_testArray.Kurve(0);
  first->SetXUnit(CString(L"x"));
  first->SetYUnit(CString(L"z"));
  m_testArray.TBereich(0, static_cast<float>(curves - 1), 1);
}

// Must follow each change of m_zMin or m_zMax, because ColorIndex divides by the span. For
// constant data the span becomes 1, and all values get colour 0.
void CSpectrogramWnd::TakeZSpan() {
  m_zSpan = m_zMax - m_zMin;
  if (m_zSpan == 0)
    m_zSpan = 1;
}

// Without a usable first curve or X window there are no window points; the
// span checks keep every division defined.
void CSpectrogramWnd::ComputeXWindowPoints() {
  m_xWindowPoints = 0;
  m_xWindowStart = m_xWindowEnd = 0;
  if (!HasData())
    return;
  const CSigCurveExt* c = m_data->Kurve(0);
  const float span = c->XMax() - c->XMin();
  // The window's share of the samples: a curve of 1000 samples over a span of 10 with a window of
  // 2 gives 200 points.
  if (span != 0)
    m_xWindowPoints = static_cast<float>(c->ILen()) * (m_xMax - m_xMin) / span;
  m_xWindowStart = c->GetIndexA(m_xMin);
  m_xWindowEnd = c->GetIndexA(m_xMax);
}

// The pair 0, 0 asks for the full range of the data, and limits in the wrong order are exchanged.
// Nothing is redrawn here; that is left to the caller, as EndRubberBand does through
// AfterRangeChange.
void CSpectrogramWnd::TBereichSetzen(float min, float max) {
  if (min == 0 && max == 0 && HasData()) {
    min = m_data->TMin();
    max = m_data->TMax();
  }
  OrderPair(min, max);
  m_tMin = min;
  m_tMax = max;
}

void CSpectrogramWnd::XBereichSetzen(float min, float max) {
  if (min == 0 && max == 0 && HasData()) {
    min = m_data->Kurve(0)->VMin();
    max = m_data->Kurve(0)->VMax();
  }
  OrderPair(min, max);
  m_xMin = min;
  m_xMax = max;
  ComputeXWindowPoints();
}

void CSpectrogramWnd::ZBereichSetzen(float min, float max) {
  // The full range comes from the stored data limits, so this works without asking the array
  // again.
  if (min == 0 && max == 0) {
    min = m_dataMin;
    max = m_dataMax;
  }
  OrderPair(min, max);
  m_zMin = min;
  m_zMax = max;
  TakeZSpan();
}

void CSpectrogramWnd::DatenUebernehmen(int resampleMode) {
  m_tUnit.Empty();
  m_xUnit.Empty();
  m_zUnit.Empty();
  if (!HasData()) {
    std::memset(m_bits, kBackground, static_cast<std::size_t>(m_stride) * m_size.cy);
    ClearSectionAreas();
    RepaintParent();
    if (GetSafeHwnd())
      Invalidate(FALSE);
    return;
  }
  const CSigCurveExt* c = m_data->Kurve(0);
  m_dataTMin = m_data->TMin();
  m_dataTMax = m_data->TMax();
  m_dataXMin = c->VMin();
  m_dataXMax = c->VMax();
  m_zUnit = c->YUnit().prefixunit(false);
  m_xUnit = c->XUnit().prefixunit(false);
  m_tUnit = m_data->TEinheit();
  // The section index and the cross-section belong to the previous data, so they are dropped
  // before UpdateSectionAreas could hand them to the areas.
  m_sectionCurveIndex = -1;
  m_crossSectionValid = 0;
  m_resampleCurve.SetXMinMax(c->XMin(), c->XMax());
  m_resampleCurve.SetXUnit(c->XUnit());
  m_resampleCurve.SetYUnit(c->YUnit());
  // The windows are held only if both flags are set. Otherwise the active flag falls to 0 and all
  // ranges follow the new data; Informieren sets it again from m_holdRange.
  if (!m_rangeHeldActive || !m_holdRange) {
    m_rangeHeldActive = 0;
    m_tMin = m_dataTMin;
    m_tMax = m_dataTMax;
    m_xMin = m_dataXMin;
    m_xMax = m_dataXMax;
    ComputeXWindowPoints();
    m_data->GlobalesMinMax(m_dataMin, m_dataMax);
    m_zMin = m_dataMin;
    m_zMax = m_dataMax;
    TakeZSpan();
    UpdateSectionAreas();
    ComputeImage(resampleMode);
  } else {
    // The held windows stay; the image changes only when the new data
    // resolves in the held X window.
    m_data->GlobalesMinMax(m_dataMin, m_dataMax);
    ComputeXWindowPoints();
    TakeZSpan();
    const float xSpan = m_xMax - m_xMin;
    const float curveSpan = c->XMax() - c->XMin();
    const float spacing = c->DLen() ? curveSpan / static_cast<float>(c->DLen()) : 0.0f;
    const int pAbscissa = m_orientation == 1 ? m_size.cy : m_size.cx;
    // These are the tests ComputeImage would make: with a sample spacing of 0.3 the X window must
    // span at least 0.2, and the curve must cover at least one pixel. Checking them here leaves
    // the old image standing instead of clearing it.
    if (xSpan > 0 && pAbscissa > 0 && 2 * spacing <= 3 * xSpan && curveSpan / (xSpan / pAbscissa) >= 1) {
      ComputeImage(resampleMode);
      RepaintParent();
    }
  }
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

void CSpectrogramWnd::FillImage() { ComputeImage(0); }

int CSpectrogramWnd::ColorIndex(float value, float zMin, float zSpan) {
  // For zMin -1 and span 2 the value 0 gives 1 * 32 / 2 + 0.5 = 16.5 and so index 16, while 1
  // gives 32.5 and is held at 31. The cast is reached only between 1 and 31, so it cannot
  // overflow.
  const float index = (value - zMin) * 32.0f / zSpan + 0.5f;
  // Also NaN lands on 0: only a comparison that holds gives a colour above it.
  if (!(index >= 1.0f))
    return 0;
  if (index >= 31.0f)
    return 31;
  return static_cast<int>(index);
}

// Clears the buffer, refreshes the section areas and drops the selection before any test can
// return, so an image that cannot be computed shows plain background and the areas still follow
// the current ranges.
void CSpectrogramWnd::ComputeImage(int resampleMode) {
  ++m_recomputes;
  if (m_bits)
    std::memset(m_bits, kBackground, static_cast<std::size_t>(m_stride) * m_size.cy);
  UpdateSectionAreas();
  SetSelection(CRect(), false);
  if (!HasData() || !m_bits)
    return;
  const CSigCurveExt* c = m_data->Kurve(0);
  const float curveSpan = c->XMax() - c->XMin();
  const float spacing = c->DLen() ? curveSpan / static_cast<float>(c->DLen()) : 0.0f;
  const float xSpan = m_xMax - m_xMin;
  // An empty X window, or one narrower than two thirds of a sample spacing,
  // shows nothing; so does an image without pixels along an axis.
  if (!(xSpan > 0) || 2 * spacing > 3 * xSpan)
    return;
  const int pAbscissa = m_orientation == 1 ? m_size.cy : m_size.cx;
  const int pArray = m_orientation == 1 ? m_size.cx : m_size.cy;
  if (pAbscissa <= 0 || pArray <= 0)
    return;
  // Samples over the whole valid curve at one per window pixel. A curve from 0 to 10 with a window
  // from 2 to 4 on 400 pixels has a pixel step of 0.005 and gets 2000 samples, 400 of which are
  // shown.
  const double resampleCount = std::trunc((c->VMax() - c->VMin()) / (xSpan / pAbscissa) + 0.5);
  // The negated test also stops NaN; the upper limit keeps a tiny window from asking for a huge
  // buffer.
  if (!(resampleCount >= 1) || resampleCount > 1e8)
    return;
  m_resampleCurve.Resize(static_cast<std::size_t>(resampleCount));

  // The t distance between two pixel lines; a window of a single t would give 0 and is given step
  // 1, so the division below is defined.
  float tStep = (m_tMax - m_tMin) / static_cast<float>(pArray);
  if (tStep == 0)
    tStep = 1;
  const float dataTStart = m_data->TMin();
  const float dataTEnd = m_data->TMax();
  float s = std::max(dataTStart, m_tMin);
  int line = 0;
  if (m_tMin <= dataTStart) {
    const double first = (dataTStart - m_tMin) / tStep;
    if (first >= pArray)
      return;
    line = RoundSpectro(first);
  }
  std::int64_t i = m_data->FindeKurveZu(s, 0);
  const std::int64_t j = m_data->FindeKurveZu(dataTEnd, 0);
  const std::int64_t firstIndex = m_data->FindeKurveZu(dataTStart, 0);
  // The mean distance between curves. The loop runs on until s is more than this past the last
  // curve, so with curves at 0 to 9 lines are still drawn up to t = 10.
  const float g = j != firstIndex ? (dataTEnd - dataTStart) / static_cast<float>(j - firstIndex) : 1.0f;
  CResampleTool4SigCurve resampler;
  const float validMin = c->VMin();
  const float validMax = c->VMax();
  while (i >= 0 && i <= j && line < pArray) {
    // Each line takes the curve found for its own t, so curves repeat when there are more lines
    // than curves and are passed over when there are fewer.
    CSigCurveExt* curve = m_data->Kurve(static_cast<std::size_t>(i));
    if (curve) {
      // The sample count was derived from curve 0, so every drawn curve is given that valid range.
      // This changes the curves in m_data themselves.
      curve->SetVMinMax(validMin, validMax);
      DrawCurveLine(resampler, curve, m_reversed ? pArray - line - 1 : line, pAbscissa, resampleMode);
    }
    s += tStep;
    ++line;
    i = m_data->FindeKurveZu(s, static_cast<std::size_t>(i));
    if (!(s <= dataTEnd + g))
      break;
  }
  // The marker stays where it is while the data under it may have changed, so its values are
  // reported anew.
  if (m_cursorFixed)
    ReportDataPoint(MarkerPoint());
}

// Resamples the curve into the shared m_resampleCurve, which ComputeImage must have sized, and
// writes one row or column of colour indexes. The line must lie within the image, because it is
// not tested here.
void CSpectrogramWnd::DrawCurveLine(CResampleTool4SigCurve& resampler, const CSigCurveExt* curve, int line,
                                    int pAbscissa, int resampleMode) {
  resampler.Resample1d(curve, &m_resampleCurve, static_cast<CResampleTool::InterpOpts>(resampleMode));
  const float step = (m_xMax - m_xMin) / static_cast<float>(pAbscissa);
  const float xStart = curve->VMin();
  double firstPixel = 0;
  double firstSample = 0;
  // At most one of the two offsets is above 0. With a window from 2 to 4 and step 0.005, a curve
  // starting at 0 skips its first 400 samples, and one starting at 3 leaves the first 200 pixels
  // as background.
  if (xStart >= m_xMin)
    firstPixel = std::floor((xStart - m_xMin) / step + 0.5);
  else
    firstSample = std::floor((m_xMin - xStart) / step + 0.5);
  const std::int64_t samples = static_cast<std::int64_t>(m_resampleCurve.DLen());
  // The comparison is made in double, before the conversion to integers, so far-off starts cannot
  // overflow.
  if (firstPixel >= pAbscissa || firstSample >= static_cast<double>(samples))
    return;
  std::int64_t k = static_cast<std::int64_t>(firstSample);
  int p = static_cast<int>(firstPixel);
  const float* values = m_resampleCurve.FData();
  const float zMin = m_zMin;
  const float zSpan = m_zSpan;
  if (m_orientation == 1) {
    // Up the column: buffer rows run bottom-up.
    BYTE* at = m_bits + static_cast<std::size_t>(p) * m_stride + line;
    for (; k < samples && p < pAbscissa; ++k, ++p, at += m_stride)
      *at = static_cast<BYTE>(ColorIndex(values[k], zMin, zSpan));
  } else {
    BYTE* row = m_bits + static_cast<std::size_t>(line) * m_stride;
    for (; k < samples && p < pAbscissa; ++k, ++p)
      row[p] = static_cast<BYTE>(ColorIndex(values[k], zMin, zSpan));
  }
}

// Points outside the window are not refused; they give pixels outside the image, which suits lines
// that leave it. False comes back only when the T or X window has no extent, and pixel is then
// left as it was. In an image of 200 by 100 with x upright lines, x 0 to 10 and t 0 to 50,
// orientation 0 puts t = 25, x = 5 at (100, 50).
bool CSpectrogramWnd::PunktAusDaten(float t, float x, CPoint& pixel) const {
  const float tSpan = m_tMax - m_tMin;
  const float xSpan = m_xMax - m_xMin;
  if (tSpan == 0 || xSpan == 0)
    return false;
  const double u = (t - m_tMin) / tSpan;
  const double v = (x - m_xMin) / xSpan;
  const double w = m_size.cx;
  const double h = m_size.cy;
  if (m_orientation == 1)
    pixel = CPoint(TruncPixel(w * u), TruncPixel(h * (1 - v)));
  else
    pixel = CPoint(TruncPixel(w * v), TruncPixel(h * (1 - u)));
  return true;
}

// Gives t, x and the curve index under a pixel, or false where no curve or sample lies. On false t
// and x may already have been overwritten, so they count only after true; curveIndex is written
// last.
bool CSpectrogramWnd::DatenAusPunkt(CPoint pixel, float& t, float& x, std::int64_t& curveIndex) const {
  if (!HasData() || m_size.cx <= 0 || m_size.cy <= 0 || m_xMax == m_xMin)
    return false;
  const int px = pixel.x - 1;
  const int py = pixel.y + 1;
  if (px < 0 || px > m_size.cx || py < 0 || py > m_size.cy)
    return false;
  // Pixel rows run downward while the data axis runs upward, hence the fraction is turned over.
  const float fy = 1.0f - static_cast<float>(py) / static_cast<float>(m_size.cy);
  const float fx = static_cast<float>(px) / static_cast<float>(m_size.cx);
  t = m_tMin + (m_tMax - m_tMin) * (m_orientation == 1 ? fx : fy);
  const std::int64_t index = m_data->FindeKurveZu(t, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= m_data->ALen() || !m_data->Kurve(static_cast<std::size_t>(index)))
    return false;
  x = m_xMin + (m_xMax - m_xMin) * (m_orientation == 1 ? fy : fx);
  const CSigCurveExt* curve = m_data->Kurve(static_cast<std::size_t>(index));
  if (curve->DLen() == 0 || curve->GetIndexA(x) >= static_cast<std::int64_t>(curve->DLen()))
    return false;
  curveIndex = index;
  return true;
}

void CSpectrogramWnd::ReportDataPoint(CPoint point) {
  if (!m_user)
    return;
  float t = 0;
  float x = 0;
  std::int64_t index = 0;
  if (!DatenAusPunkt(point, t, x, index)) {
    // Zeros with index 65535 tell the user that no data lies under the point.
    m_user->NeuerDatenpunkt(0, 0, 0, 65535);
    return;
  }
  const CSigCurveExt* curve = m_data->Kurve(static_cast<std::size_t>(index));
  const std::int64_t k = static_cast<std::int64_t>(curve->GetIndex(x));
  // What is reported is the curve's own Date and the position of the sample found, not the t and x
  // computed from the pixel.
  m_user->NeuerDatenpunkt(curve->Date(), curve->GetPoint(k), (*curve)[k], static_cast<unsigned>(index));
}

// An abscissa section fixes x and cuts across all curves; an array section fixes t and picks one
// curve. Which of them is the vertical line depends on the orientation: with orientation 0 a fixed
// x stands upright.
void CSpectrogramWnd::SchnitteSetzen(float x, float t, bool abscissaSection, bool arraySection) {
  m_sectionX = x;
  m_sectionT = t;
  const bool vertical = m_orientation == 1 ? arraySection : abscissaSection;
  const bool horizontal = m_orientation == 1 ? abscissaSection : arraySection;
  m_verticalShown = vertical ? 1 : 0;
  m_horizontalShown = horizontal ? 1 : 0;
  CPoint cross;
  if (!PunktAusDaten(t, x, cross))
    cross = CPoint(0, 0);
  // Both results have to be in place before UpdateSectionAreas reads them; -1 and 0 mean that
  // there is no section.
  m_sectionCurveIndex = arraySection && HasData() ? m_data->FindeKurveZu(t, 0) : -1;
  m_crossSectionValid = abscissaSection && HasData() && m_data->Querschnitt(x, &m_crossSection) ? 1 : 0;
  SetCrossHair(cross, vertical, horizontal);
  UpdateSectionAreas();
  if (!m_user) {
    ComputeImage(0);
    RepaintParent();
  }
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

// The curve at t runs along the abscissa, the cross-section along the
// array axis; an area whose curve is missing is left empty.
void CSpectrogramWnd::UpdateSectionAreas() {
  CSimpleCurveArea* abscissaArea = m_orientation == 1 ? m_verticalArea : m_horizontalArea;
  CSimpleCurveArea* arrayArea = m_orientation == 1 ? m_horizontalArea : m_verticalArea;
  if (abscissaArea) {
    // The area borrows its curve from m_data or from m_crossSection and owns nothing, so the
    // pointer is cleared and set anew each time the data, ranges or sections change.
    abscissaArea->m_curve = nullptr;
    if (HasData() && m_sectionCurveIndex >= 0 && static_cast<std::size_t>(m_sectionCurveIndex) < m_data->ALen()) {
      abscissaArea->m_curve = m_data->Kurve(static_cast<std::size_t>(m_sectionCurveIndex));
      abscissaArea->m_xFrom = m_xMin;
      abscissaArea->m_xTo = m_xMax;
      abscissaArea->m_valueMin = m_zMin;
      abscissaArea->m_valueMax = m_zMax;
    }
  }
  if (arrayArea) {
    arrayArea->m_curve = nullptr;
    if (HasData() && m_crossSectionValid) {
      arrayArea->m_curve = &m_crossSection;
      arrayArea->m_xFrom = m_tMin;
      arrayArea->m_xTo = m_tMax;
      arrayArea->m_valueMin = m_zMin;
      arrayArea->m_valueMax = m_zMax;
    }
  }
}

// Takes the borrowed curves away when the data is gone, so that a later Draw of an area shows its
// outline.
void CSpectrogramWnd::ClearSectionAreas() {
  if (m_horizontalArea)
    m_horizontalArea->m_curve = nullptr;
  if (m_verticalArea)
    m_verticalArea->m_curve = nullptr;
}

void CSpectrogramWnd::RepaintParent() {
  if (!GetSafeHwnd())
    return;
  if (CWnd* parent = GetParent())
    parent->Invalidate(FALSE);
}

void CSpectrogramWnd::Informieren(CResourceSea* sea, const wchar_t* prefix, int mode) {
  if (!sea || !prefix)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString base(prefix);
  const CString hold = base + L"-BereichFesthalten";
  const CString tRange = base + L"-TBereich";
  const CString xRange = base + L"-XBereich";
  const CString zRange = base + L"-ZBereich";
  const CString orientation = base + L"-Orientierung";
  const CString autoscale = base + L"-z-Autoscale-Optionen";
  sea->LookupInt(lookupMode, hold, m_holdRange, 0);
  // A range key holds its values under the indexes 0 and 1, the autoscale key under 0 to 2.
  // Erasing needs one call per key, the other modes one per value.
  if (mode != lookup::erase) {
    sea->LookupFloat(lookupMode, tRange, m_tMin, 0);
    sea->LookupFloat(lookupMode, tRange, m_tMax, 1);
    sea->LookupFloat(lookupMode, xRange, m_xMin, 0);
    sea->LookupFloat(lookupMode, xRange, m_xMax, 1);
    sea->LookupFloat(lookupMode, zRange, m_zMin, 0);
    sea->LookupFloat(lookupMode, zRange, m_zMax, 1);
    sea->LookupInt(lookupMode, orientation, m_orientation, 0);
    sea->LookupInt(lookupMode, autoscale, m_zAutoscaleMode, 0);
    sea->LookupFloat(lookupMode, autoscale, m_zAutoscaleRange, 1);
    sea->LookupInt(lookupMode, autoscale, m_zAutoscalePercent, 2);
  } else {
    sea->LookupFloat(lookupMode, tRange, m_tMin, 0);
    sea->LookupFloat(lookupMode, xRange, m_xMin, 0);
    sea->LookupFloat(lookupMode, zRange, m_zMin, 0);
    sea->LookupInt(lookupMode, orientation, m_orientation, 0);
    sea->LookupInt(lookupMode, autoscale, m_zAutoscaleMode, 0);
  }
  // Anything but writing may have changed the members, so the derived values are computed again,
  // and the active flag is set so that ranges just read survive the next DatenUebernehmen.
  if (mode != lookup::write) {
    m_rangeHeldActive = m_holdRange;
    TakeZSpan();
    ComputeXWindowPoints();
  }
}

CString CSpectrogramWnd::DataInfoText() const {
  if (!HasData())
    return L"No data attached.";
  CString text;
  text.Format(L"%s Info:\n%d x %d\n[%5.2f ... %5.2f]", m_data->Name().GetString(), static_cast<int>(m_data->ALen()),
              static_cast<int>(m_data->Kurve(0)->DLen()), static_cast<double>(m_zMin), static_cast<double>(m_zMax));
  return text;
}

void CSpectrogramWnd::ShowDataInfo() { AfxMessageBox(DataInfoText(), MB_ICONINFORMATION); }

// The buffer holds indexes, not colours, so a new map needs only a repaint and no ComputeImage.
void CSpectrogramWnd::SetColorMapEverywhere(int map) {
  SetColorMap(map);
  if (m_scaleArea)
    m_scaleArea->SetColorMap(map);
  RepaintParent();
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

void CSpectrogramWnd::NewOrientation(int orientation) {
  if (orientation == m_orientation)
    return;
  m_orientation = orientation;
  // With a user attached, recomputing is left to it; m_orientation is already changed when it is
  // called.
  if (m_user) {
    m_user->NeueOrientierung(0);
    return;
  }
  ComputeImage(0);
  RepaintParent();
}

void CSpectrogramWnd::AfterRangeChange() {
  if (m_user) {
    m_user->NeuerBereich(0);
    return;
  }
  ComputeImage(0);
  RepaintParent();
}

// Mode 1 the horizontal line, 2 the vertical line, 3 both; which section a
// line shows depends on the orientation.
void CSpectrogramWnd::SectionAtContextPoint(unsigned mode) {
  // Turns line numbers into section bits: afterwards bit 1 asks for the section at fixed x and bit
  // 2 for the one at fixed t. With orientation 0 a horizontal line lies at a fixed t, so mode 1
  // becomes 2; mode 3 needs no exchange.
  if (m_orientation == 0 && (mode == 1 || mode == 2))
    mode = 3 - mode;
  float t = 0;
  float x = 0;
  std::int64_t index = 0;
  if (!DatenAusPunkt(m_contextPoint, t, x, index))
    return;
  if (m_user) {
    m_user->NeuerSchnitt(t, x, static_cast<int>(index), mode);
    return;
  }
  SchnitteSetzen(x, t, (mode & 1) != 0, (mode & 2) != 0);
}

void CSpectrogramWnd::SectionsOff() {
  if (m_user) {
    m_user->NeuerSchnitt(0, 0, 0, 0);
    return;
  }
  // The positions are put outside the windows as well: an X window from 10 to 30 gives 10 - 20 - 1
  // = -11.
  SchnitteSetzen(m_xMin - (m_xMax - m_xMin) - 1, m_tMin - (m_tMax - m_tMin) - 1, false, false);
}

void CSpectrogramWnd::SectionDialog() {
  if (m_user) {
    m_user->SchnitteDialogAufruf(m_contextPoint);
    return;
  }
  CSpektrogrammSchnittDialog dialog(this);
  dialog.m_firstMin = m_tMin;
  dialog.m_firstMax = m_tMax;
  dialog.m_firstUnit = m_tUnit;
  dialog.m_secondMin = m_xMin;
  dialog.m_secondMax = m_xMax;
  dialog.m_secondUnit = m_xUnit;
  if (dialog.DoModal() != IDOK)
    return;
  const float t = dialog.m_firstValue;
  const float x = dialog.m_secondValue;
  // A value outside its window switches that section off, so the dialog can set one section, both
  // or none.
  const bool tActive = t >= m_tMin && t <= m_tMax;
  const bool xActive = x >= m_xMin && x <= m_xMax;
  SchnitteSetzen(x, t, xActive, tActive);
}

bool CSpectrogramWnd::ValueDialogFuellen(CSpektrogrammWDialog& dialog) {
  if (!HasData())
    return false;
  // The stored limits are brought up to date, so the dialog offers the current range of the data.
  m_data->GlobalesMinMax(m_dataMin, m_dataMax);
  const CSigCurveExt* c = m_data->Kurve(0);
  dialog.m_zDataMin = m_dataMin;
  dialog.m_zDataMax = m_dataMax;
  dialog.m_zMin = m_zMin;
  dialog.m_zMax = m_zMax;
  dialog.m_zUnit = m_zUnit;
  // Orientation 1 puts the array axis in the row "horizontal".
  float* arrayRow[4] = {&dialog.m_hDataMin, &dialog.m_hDataMax, &dialog.m_hMin, &dialog.m_hMax};
  float* abscissaRow[4] = {&dialog.m_vDataMin, &dialog.m_vDataMax, &dialog.m_vMin, &dialog.m_vMax};
  CString* arrayUnit = &dialog.m_hUnit;
  CString* abscissaUnit = &dialog.m_vUnit;
  // The pointers are exchanged rather than the values, so the assignments below can be written
  // once for both orientations. The entries are data minimum, data maximum, window minimum and
  // window maximum.
  if (m_orientation != 1) {
    std::swap(arrayRow, abscissaRow);
    std::swap(arrayUnit, abscissaUnit);
  }
  *arrayRow[0] = m_data->TMin();
  *arrayRow[1] = m_data->TMax();
  *arrayRow[2] = m_tMin;
  *arrayRow[3] = m_tMax;
  *arrayUnit = m_tUnit;
  *abscissaRow[0] = c->XMin();
  *abscissaRow[1] = c->XMax();
  *abscissaRow[2] = m_xMin;
  *abscissaRow[3] = m_xMax;
  *abscissaUnit = m_xUnit;
  dialog.m_mode = m_zAutoscaleMode;
  dialog.m_range = m_zAutoscaleRange;
  dialog.m_percent = static_cast<int>(m_zAutoscalePercent);
  dialog.m_siIndex = m_siIndex;
  dialog.m_window = this;
  return true;
}

void CSpectrogramWnd::ValueDialogUebernehmen(const CSpektrogrammWDialog& dialog) {
  float tMin = dialog.m_hMin, tMax = dialog.m_hMax, xMin = dialog.m_vMin, xMax = dialog.m_vMax;
  // Undoes the exchange made in ValueDialogFuellen; both must test the orientation the same way.
  if (m_orientation != 1) {
    std::swap(tMin, xMin);
    std::swap(tMax, xMax);
  }
  m_tMin = tMin;
  m_tMax = tMax;
  m_xMin = xMin;
  m_xMax = xMax;
  m_zMin = dialog.m_zMin * dialog.SiFactor();
  m_zMax = dialog.m_zMax * dialog.SiFactor();
  ComputeXWindowPoints();
  TakeZSpan();
  m_zAutoscaleMode = dialog.m_mode;
  m_zAutoscaleRange = dialog.m_range;
  // A negative percentage would wrap to a huge unsigned number, so it is raised to 0.
  m_zAutoscalePercent = static_cast<unsigned>(std::max(dialog.m_percent, 0));
  m_rangeHeldActive = 0;
  AfterRangeChange();
}

void CSpectrogramWnd::ValueDialog() {
  if (!HasData()) {
    AfxMessageBox(LoadModuleString(IDS_BQ_NO_DATA_AVAILABLE), MB_ICONSTOP);
    return;
  }
  CSpektrogrammWDialog dialog(this);
  ValueDialogFuellen(dialog);
  if (dialog.DoModal() == IDOK)
    ValueDialogUebernehmen(dialog);
}

void CSpectrogramWnd::PreparePopup(CMenu& popup) const {
  int position = -1;
  // The colour submenu is found by a command it holds, so its place in the popup may change.
  if (CMenu* colours = SubMenuWith(popup, ID_SPW_STANDARD, position)) {
    const int mode = ColorMode();
    // Turns the colour mode into a menu position: modes 1 to 5 stand at 0 to 4, mode 0 at 5, and 6
    // and 7 at their own number. The order of the submenu's items has to match this.
    const int checked = mode >= 1 && mode <= 5 ? mode - 1 : mode == 0 ? 5 : mode;
    for (int i = 0; i < colours->GetMenuItemCount(); ++i)
      colours->CheckMenuItem(i, MF_BYPOSITION | (i == checked ? MF_CHECKED : MF_UNCHECKED));
  }
  popup.CheckMenuItem(ID_SPW_LEFT_RIGHT, MF_BYCOMMAND | (m_orientation == 1 ? MF_CHECKED : MF_UNCHECKED));
  popup.CheckMenuItem(ID_SPW_DOWN_UP, MF_BYCOMMAND | (m_orientation == 0 ? MF_CHECKED : MF_UNCHECKED));
  popup.EnableMenuItem(ID_SPW_CURSOR_SET, MF_BYCOMMAND | (m_cursorFixed ? MF_GRAYED : MF_ENABLED));
  popup.EnableMenuItem(ID_SPW_CURSOR_REMOVE, MF_BYCOMMAND | (m_cursorFixed ? MF_ENABLED : MF_GRAYED));
}

BOOL CSpectrogramWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case ID_SPW_STANDARD: SetColorMapEverywhere(1); return TRUE;
    case ID_SPW_GOLD: SetColorMapEverywhere(2); return TRUE;
    case ID_SPW_OCEAN: SetColorMapEverywhere(3); return TRUE;
    case ID_SPW_EARTH: SetColorMapEverywhere(4); return TRUE;
    case ID_SPW_RED_BLUE: SetColorMapEverywhere(5); return TRUE;
    case ID_SPW_GREY: SetColorMapEverywhere(0); return TRUE;
    case ID_SPW_GREY_INVERTED: SetColorMapEverywhere(6); return TRUE;
    case ID_SPW_USER_DEFINED: SetColorMapEverywhere(7); return TRUE;
    case ID_SPW_LOAD_DEFINITION:
      // The user-defined map is switched on only after a table was chosen; cancelling leaves the
      // colours as they are.
      if (ChooseUserColorTable())
        SetColorMapEverywhere(7);
      return TRUE;
    case ID_SPW_VALUE_INTERVALS: ValueDialog(); return TRUE;
    case ID_SPW_LEFT_RIGHT: NewOrientation(1); return TRUE;
    case ID_SPW_DOWN_UP: NewOrientation(0); return TRUE;
    case ID_SPW_CURSOR_SET:
    case ID_SPW_CURSOR_REMOVE:
      m_cursorFixed = id == ID_SPW_CURSOR_SET;
      SetMarkerPoint(MarkerPoint(), m_cursorFixed);
      Invalidate(FALSE);
      return TRUE;
    case ID_SPW_SECTION_HORIZONTAL: SectionAtContextPoint(1); return TRUE;
    case ID_SPW_SECTION_VERTICAL: SectionAtContextPoint(2); return TRUE;
    case ID_SPW_SECTION_BOTH: SectionAtContextPoint(3); return TRUE;
    case ID_SPW_SECTION_NONE: SectionsOff(); return TRUE;
    case ID_SPW_SECTION_AT: SectionDialog(); return TRUE;
    case ID_SPW_PROPERTIES:
      if (m_user)
        m_user->EigenschaftenAufruf();
      return TRUE;
    case ID_SPW_EDIT_LAYOUT:
      if (m_user) {
        // The context point is kept in client coordinates, while the user object expects a place
        // on the screen.
        CPoint screen = m_contextPoint;
        ClientToScreen(&screen);
        m_user->ContextAufruf(0, screen);
      }
      return TRUE;
    case ID_SPW_DATA_INFO: ShowDataInfo(); return TRUE;
    default: return CDibWindow::OnCommand(wParam, lParam);
  }
}

void CSpectrogramWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (m_user)
    m_user->TasteGedrueckt(key, repeat, flags);
}

void CSpectrogramWnd::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (m_user)
    m_user->TasteLosgelassen(key, repeat, flags);
}

// A size change grows the own test array to one curve a pixel line and one
// point a pixel along the abscissa (it never shrinks), then recomputes.
void CSpectrogramWnd::OnSize(UINT, int cx, int cy) {
  // A size without area gives nothing to compute, so the old image and test array stay.
  if (cx <= 0 || cy <= 0)
    return;
  if (m_data == &m_testArray) {
    const std::size_t pAbscissa = static_cast<std::size_t>(m_orientation == 1 ? cy : cx);
    const std::size_t pArray = static_cast<std::size_t>(m_orientation == 1 ? cx : cy);
    const std::size_t curves = std::max(m_testArray.ALen(), pArray);
    const std::size_t points = std::max(m_testArray.Kurve(0)->DLen(), pAbscissa);
    if (curves != m_testArray.ALen() || points != m_testArray.Kurve(0)->DLen())
      MakeTestPattern(curves, points);
  }
  const CSize size(cx, cy);
  // Has to be compared before Resize, which takes over the new size. Only an unchanged size is
  // recomputed here; a real change is left to Resize.
  const bool changes = size != ImageSize();
  Resize(size, true);
  if (!changes)
    ComputeImage(0);
}

void CSpectrogramWnd::OnMouseMove(UINT flags, int x, int y) {
  // The user object sees the movement before the window does and can claim it by returning 0.
  if (m_user && m_user->Mausbewegung(flags, x, y) == 0)
    return;
  if (!HasData() || (flags & (MK_SHIFT | MK_CONTROL)))
    return;
  const CPoint point(x, y);
  if (flags & MK_LBUTTON) {
    if (m_rubberOpen) {
      SetSelection(CRect(m_rubberStart, point), true);
      if (GetSafeHwnd())
        Invalidate(FALSE);
    }
    return;
  }
  // A band that is open while the button is up means that the release did not arrive here, for
  // instance because it happened outside the window. The band then ends at its last drawn size.
  if (m_rubberOpen) {
    EndRubberBand(flags);
    return;
  }
  if (!m_cursorFixed) {
    SetMarkerPoint(point, false);
    ReportDataPoint(point);
  }
}

void CSpectrogramWnd::OnLeftDown(UINT flags, CPoint point) {
  // With Control held the click belongs to the user object, which gets it in screen coordinates,
  // and no rubber band is started.
  if ((flags & MK_CONTROL) && m_user) {
    CPoint screen = point;
    if (GetSafeHwnd())
      ClientToScreen(&screen);
    m_user->MoveAufruf(flags, screen);
    return;
  }
  CDibWindow::OnLeftDown(flags, point);
  if (flags & (MK_SHIFT | MK_CONTROL))
    return;
  m_rubberStart = point;
  m_rubberOpen = true;
  SetSelection(CRect(point, point), true);
}

void CSpectrogramWnd::OnLeftUp(UINT flags, CPoint point) {
  CDibWindow::OnLeftUp(flags, point);
  if (!m_rubberOpen)
    return;
  // Takes in the release point, because the last mouse move may have been somewhere else.
  SetSelection(CRect(m_rubberStart, point), true);
  EndRubberBand(flags);
}

void CSpectrogramWnd::EndRubberBand(UINT flags) {
  m_rubberOpen = false;
  // The band is read before the selection is cleared, and normalized because it may have been
  // dragged up or to the left.
  CRect band = Selection();
  band.NormalizeRect();
  SetSelection(CRect(), false);
  if (GetSafeHwnd())
    Invalidate(FALSE);
  if (band.Width() < kRubberMin || band.Width() > kRubberMax || band.Height() < kRubberMin ||
      band.Height() > kRubberMax)
    return;
  float t1 = 0, x1 = 0, t2 = 0, x2 = 0;
  std::int64_t i1 = 0, i2 = 0;
  // Both corners must lie on data, or the band is dropped. With orientation 0 the upper left
  // corner has the larger t, which is no trouble since the range setters order their pair.
  if (!DatenAusPunkt(band.TopLeft(), t1, x1, i1) || !DatenAusPunkt(band.BottomRight(), t2, x2, i2))
    return;
  if (flags & MK_SHIFT) {
    TBereichSetzen(t1, t2);
    XBereichSetzen(x1, x2);
  }
  AfterRangeChange();
}

void CSpectrogramWnd::OnLeftDblClk(UINT flags, CPoint point) {
  if ((flags & MK_CONTROL) && m_user) {
    m_user->EigenschaftenAufruf();
    return;
  }
  CDibWindow::OnLeftDblClk(flags, point);
  // A plain double click opens the value dialog only while ranges are to be held.
  if (m_holdRange && !(flags & MK_SHIFT))
    ValueDialog();
}

void CSpectrogramWnd::OnRightDown(UINT flags, CPoint point) {
  // Kept before anything can return, because the menu commands for sections and layout run later
  // and read the point from here.
  m_contextPoint = point;
  CPoint screen = point;
  if (GetSafeHwnd())
    ClientToScreen(&screen);
  if (flags & MK_SHIFT) {
    if (m_user)
      m_user->GrafikExportAufruf();
    return;
  }
  if (flags & MK_CONTROL) {
    if (m_user)
      m_user->ContextAufruf(flags, screen);
    return;
  }
  CMenu menu;
  {
    // The library's resources are the default just for loading the menu; the block ends the switch
    // before the menu is shown and its commands run.
    CSwitchResourceDefault libraryResources(BelqoraInstanceHandle());
    if (!menu.LoadMenu(IDR_SPECTRO_MENU))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  // Check marks and greyed items depend on the current state, so they are set anew each time the
  // menu opens. The choice arrives at OnCommand, as this window is the menu's owner.
  PreparePopup(*popup);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}
