/*
 * Keeps a linear X and Y range, converts between axis values and logical plot coordinates, and
 * stores the settings of the grid. A range changes through the setters, the arrow keys, the wheel,
 * or DoAutoscale, which turns the data bounds gathered by WidenBounds into round limits. The
 * changed range is then copied to the scaling page by RefreshFromGrid. Loading and saving run
 * through the same lookup methods, with mode 1 to load and mode 2 to save. The plot size and
 * m_bounds are caches shared by point conversion, hit testing and invalidation, so their order of
 * update matters.
 */
#include "zandrel/scale/ScaleGrid.h"

#include <cmath>

#include "fannulo/ResourceSea.h"
#include "zandrel/GFramePP.h"
#include "zandrel/GModPropSheet.h"
#include "zandrel/GRectanglePP.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/scale/ScaleAttachPP.h"
#include "zandrel/scale/ScalePages.h"

// Dynamic creation uses the default constructor, so that one sets up just the pages and defaults;
// name, parent and stored settings arrive later in Create.
IMPLEMENT_DYNCREATE(CGScaleGrid, CGFrame)

// The label font is a size in points ("Arial", 9 points), converted to
// logical units whenever a font is made from it.
CGScaleGrid::CGScaleGrid()
    : m_marks(new CUserLabel*[16]()), m_timeOrigin(1995, 1, 1, 0, 0, 0) {
  // A negative lfHeight is matched against the character height instead of the cell height, which
  // is what a point size means.
  m_labelFont.lfHeight = -9;
  m_labelFont.lfWeight = FW_NORMAL;
  m_labelFont.lfPitchAndFamily = 5;
  lstrcpynW(m_labelFont.lfFaceName, L"Arial", LF_FACESIZE);
  m_scalePage = new CGScalePP;
  m_attachPage = new CGScaleAttachPP;
  m_gridPage = new CGGridPP;
  m_ticksPage = new CGTicksNLabelsPP;
}

// The pages are taken off the sheet before they are deleted, so the sheet is not left with
// pointers to freed pages.
CGScaleGrid::~CGScaleGrid() {
  RemovePropPage(m_scalePage);
  RemovePropPage(m_attachPage);
  RemovePropPage(m_gridPage);
  RemovePropPage(m_ticksPage);
  delete m_scalePage;
  delete m_attachPage;
  delete m_gridPage;
  delete m_ticksPage;
  ClearLabelList(m_userXLabels);
  ClearLabelList(m_userYLabels);
  ClearLabelList(m_alternateXLabels);
  ClearLabelList(m_alternateYLabels);
  // Runs over the capacity, not the used count, because removed marks stay in the pool. Slots that
  // were never filled are null, which delete accepts.
  for (unsigned i = 0; i < m_markCapacity; ++i)
    delete m_marks[i];
  delete[] m_marks;
}

// Prefixes the suffix with the instance name, so two grids in one sea keep separate values: a grid
// named Plot1 stores its axis colour under Plot1_CGScaleGrid_Axis_RGB.
CString CGScaleGrid::Key(const wchar_t* suffix) const {
  CString key = Name();
  key += suffix;
  return key;
}

// The sheet begins with scaling and attach scaling, then the rectangle's
// and frame's pages, then axis and labelling.
void CGScaleGrid::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  EnableTransparent(1);
  // The stored values must be in the members before RefreshFromGrid copies them to the grid and
  // labelling pages further down.
  LookupParams(1);
  m_scalePage->Connect(this);
  m_attachPage->Connect(this, m_scalePage);
  // Each of these two goes to the front, so the page added last, scaling, ends up ahead of attach
  // scaling.
  AddPropPageFront(m_attachPage);
  AddPropPageFront(m_scalePage);
  m_gridPage->Connect(this);
  m_gridPage->RefreshFromGrid();
  AddPropPage(m_gridPage);
  m_ticksPage->Connect(this);
  m_ticksPage->RefreshFromGrid();
  AddPropPage(m_ticksPage);
  // From here on the pages are on the grid's own sheet. These flags let the export methods take
  // them off once and let RemoveProps do its work.
  m_ticksPageOut = 0;
  m_scalePageOut = 0;
  m_pagesNotSetUp = 0;
  // Without a project sea the limit keeps its initial value of 10.
  if (CResourceSea* project = TheProjectSea())
    project->LookupInt(lookup::read, L"CurvePlot-MaxOrderMarkerLines", m_maxOrderMarkerLines, 0);
}

// Partners are sibling modules: they can be resolved only once all exist.
void CGScaleGrid::PostCreate() {
  CGraphMod::PostCreate();
  LookupScaleAttachParams(1);
  m_attachPage->RefreshFromGrid();
}

CString CGScaleGrid::ModuleName() { return L"CGScaleGrid"; }

unsigned int CGScaleGrid::SupportedDataSource() { return kScaleGridSource; }

// Runs the lookups used for loading in mode 2, so one list of keys and indices serves both
// directions and they cannot drift apart.
void CGScaleGrid::Save() {
  CGFrame::Save();
  LookupParams(2);
  LookupScaleAttachParams(2);
}

void CGScaleGrid::RemoveParams() {
  CGFrame::RemoveParams();
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // These suffixes have to match the keys used by LookupParams and LookupFontParams. A setting
  // stored under a new key needs its suffix here too, or its entry outlives the module.
  static const wchar_t* const suffixes[] = {
      L"_CGScaleGrid_Axis_RGB", L"_CGScaleGrid_Grid_RGB", L"_CGScaleGrid_Label_RGB", L"_CGScaleGrid_Pens",
      L"_CGScaleGrid_Label_Format", L"_CGScaleGrid_Grid", L"_CGScaleGrid_Tickmarks",
      L"_CGScaleGrid_TickmarkBeschriftung", L"_CGScaleGrid_Axis", L"_CGScaleGrid_XScale", L"_CGScaleGrid_YScale",
      L"_CGScaleGrid_VisibleAxes", L"-GetScaling_X", L"-GetScaling_Y", L"_CGScaleGrid_Label_Font_Sizes",
      L"_CGScaleGrid_Label_Font_Attrib", L"_CGScaleGrid_Label_Font_Param", L"_CGScaleGrid_Label_Font_Name"};
  for (const wchar_t* suffix : suffixes)
    sea->Delete(Key(suffix));
}

void CGScaleGrid::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  LookupScaleAttachParams(1);
  CGFrame::LoadSettings(sea);
}

// The pages hold copies of the values, so each one must be refreshed before it is shown.
// UpdatePropPages comes last and puts the current axis visibility into the labelling page.
void CGScaleGrid::SetDialogData() {
  CGFrame::SetDialogData();
  m_scalePage->RefreshFromGrid();
  m_attachPage->RefreshFromGrid();
  m_gridPage->RefreshFromGrid();
  m_ticksPage->RefreshFromGrid();
  UpdatePropPages();
}

void CGScaleGrid::UpdatePropPages() {
  m_ticksPage->m_xAxisVisible = m_xAxisVisible;
  m_ticksPage->m_yAxisVisible = m_yAxisVisible;
}

// Reads or writes the settings according to the mode. Several values share one key and are told
// apart by the index in the last argument, so renumbering an index would make existing layouts
// load into the wrong members. Without a sea the members stay as they are.
void CGScaleGrid::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupRgbColor(how, Key(L"_CGScaleGrid_Axis_RGB"), m_axisColour, 0);
  sea->LookupRgbColor(how, Key(L"_CGScaleGrid_Grid_RGB"), m_gridColour, 0);
  sea->LookupRgbColor(how, Key(L"_CGScaleGrid_Label_RGB"), m_labelColour, 0);
  const CString pens = Key(L"_CGScaleGrid_Pens");
  sea->LookupFloat(how, pens, m_axisLineWidth, 0);
  sea->LookupFloat(how, pens, m_gridLineWidth, 1);
  LookupFontParams(mode);
  const CString format = Key(L"_CGScaleGrid_Label_Format");
  sea->LookupInt(how, format, m_xLabelStyle, 0);
  sea->LookupInt(how, format, m_xDecimals, 1);
  sea->LookupInt(how, format, m_yLabelStyle, 2);
  sea->LookupInt(how, format, m_yDecimals, 3);
  const CString grid = Key(L"_CGScaleGrid_Grid");
  sea->LookupInt(how, grid, m_gridInFront, 0);
  sea->LookupInt(how, grid, m_extraXOn, 1);
  sea->LookupInt(how, grid, m_extraYOn, 2);
  sea->LookupInt(how, grid, m_ticksOutward, 3);
  const CString visible = Key(L"_CGScaleGrid_VisibleAxes");
  sea->LookupInt(how, visible, m_xAxisVisible, 0);
  sea->LookupInt(how, visible, m_yAxisVisible, 1);
  const CString ticks = Key(L"_CGScaleGrid_Tickmarks");
  sea->LookupFloat(how, ticks, m_tickLength, 0);
  sea->LookupDouble(how, ticks, m_extraX, 1);
  sea->LookupDouble(how, ticks, m_extraY, 2);
  const CString thinning = Key(L"_CGScaleGrid_TickmarkBeschriftung");
  sea->LookupInt(how, thinning, m_xThinning, 0);
  sea->LookupInt(how, thinning, m_yThinning, 1);
  const CString axis = Key(L"_CGScaleGrid_Axis");
  sea->LookupInt(how, axis, m_xLabelsBelow, 0);
  sea->LookupInt(how, axis, m_xLabelsAbove, 1);
  sea->LookupInt(how, axis, m_yLabelsLeft, 2);
  sea->LookupInt(how, axis, m_yLabelsRight, 3);
  sea->LookupInt(how, axis, m_showGrid, 4);
  // The ranges take part only if SaveScalingSettings agrees; otherwise loading leaves the current
  // limits alone and saving does not write them. The X entry holds the reversal at index 4, which
  // Y does not have, so the prefix is at index 5 for X and 4 for Y.
  if (SaveScalingSettings()) {
    const CString x = Key(L"_CGScaleGrid_XScale");
    sea->LookupDouble(how, x, m_xMin, 0);
    sea->LookupDouble(how, x, m_xMax, 1);
    sea->LookupDouble(how, x, m_xStep, 2);
    sea->LookupInt(how, x, m_xAutoscale, 3);
    sea->LookupInt(how, x, m_xReversed, 4);
    sea->LookupInt(how, x, m_xPrefix, 5);
    const CString y = Key(L"_CGScaleGrid_YScale");
    sea->LookupDouble(how, y, m_yMin, 0);
    sea->LookupDouble(how, y, m_yMax, 1);
    sea->LookupDouble(how, y, m_yStep, 2);
    sea->LookupInt(how, y, m_yAutoscale, 3);
    sea->LookupInt(how, y, m_yPrefix, 4);
  }
  // Loading may have changed the visibility flags, of which the labelling page has its own copy.
  UpdatePropPages();
}

// Old layouts held one size class instead of a font: it is turned into the
// font once and the key replaced by the four font keys.
void CGScaleGrid::LookupFontParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const CString legacy = Key(L"_CGScaleGrid_Label_FontDim");
  if (sea->HasEntry(legacy)) {
    int sizeClass = 0;
    sea->LookupInt(lookup::read_only, legacy, sizeClass, 0);
    m_legacyFontSize = sizeClass;
    LOGFONTW font{};
    // A negative class becomes 6 points, 0 becomes 9 and a positive one 24 in bold.
    font.lfHeight = sizeClass < 0 ? -6 : sizeClass > 0 ? -24 : -9;
    font.lfWeight = sizeClass > 0 ? FW_BOLD : FW_NORMAL;
    lstrcpynW(font.lfFaceName, L"Arial", LF_FACESIZE);
    // The old key must be gone before the call below: that call tests for it again and would
    // otherwise recurse without end.
    sea->Delete(legacy);
    m_labelFont = font;
    // Writes the converted font under the new keys at once, so that the lookup at the end, which
    // may be a read, finds these values.
    LookupFontParams(2);
  }
  CGRectangle::LookupFontParams(mode, m_labelFont, Key(L"_CGScaleGrid_Label_Font"));
}

// ---------------------------------------------------------------------------
// Axes and scaling

namespace {

// A non-positive step asks for the automatic one (in single precision); an
// empty range keeps the given step, so 0 stays 0 and the axis draws no
// ticks.
double StepFor(double from, double to, double step) {
  // A given positive step is used unchanged, even if it does not divide the range evenly.
  if (step > 0)
    return step;
  float s = static_cast<float>(step);
  CGAutoscaler::SetScaling(static_cast<float>(from), static_cast<float>(to), s);
  return s;
}

// The range of the data widened to whole multiples of a round step.
struct AutoscaledRange {
  float step = 2.0f;
  float lower = 0.0f;
  float upper = 10.0f;
  AutoscaledRange(double dataMin, double dataMax) {
    CGAutoscaler::SetAreaAndScaling(static_cast<float>(dataMin), static_cast<float>(dataMax), step, lower, upper);
  }
};

}  // namespace

// Stores the limits in ascending order and keeps the direction in m_xReversed: a call with 10, 0
// and 1 gives a minimum of 0, a maximum of 10 and the flag set. It refreshes the scaling page but
// does not redraw, which is left to the caller.
void CGScaleGrid::SetXScaling(double from, double to, double step) {
  m_xReversed = from > to ? 1 : 0;
  m_xMin = from > to ? to : from;
  m_xMax = from > to ? from : to;
  m_xStep = StepFor(from, to, step);
  RefreshScalePage();
}

// Y has no reversal flag, so the limits are stored in the order given.
void CGScaleGrid::SetYScaling(double min, double max, double step) {
  m_yMin = min;
  m_yMax = max;
  m_yStep = StepFor(min, max, step);
  RefreshScalePage();
}

// Sets both axes together. The steps are taken as given, without the automatic choice StepFor
// makes for a step of 0. Unlike the setters for one axis it also redraws and passes the change on
// to attached scales.
void CGScaleGrid::SetXYScaling(double x1, double x2, double xStep, double yMin, double yMax, double yStep) {
  m_xReversed = x1 > x2 ? 1 : 0;
  m_xMin = x1 > x2 ? x2 : x1;
  m_xMax = x1 > x2 ? x1 : x2;
  m_xStep = xStep;
  m_yMin = yMin;
  m_yMax = yMax;
  m_yStep = yStep;
  RefreshScalePage();
  Invalidate(1);
  CallUpdateAttachedScales();
}

void CGScaleGrid::GetXYScaling(double* xMin, double* xMax, double* xStep, double* yMin, double* yMax,
                               double* yStep) const {
  if (xMin)
    *xMin = m_xMin;
  if (xMax)
    *xMax = m_xMax;
  if (xStep)
    *xStep = m_xStep;
  if (yMin)
    *yMin = m_yMin;
  if (yMax)
    *yMax = m_yMax;
  if (yStep)
    *yStep = m_yStep;
}

// The page must copy the new values first, because ShowIfOpen shows what the page holds.
void CGScaleGrid::RefreshScalePage() {
  m_scalePage->RefreshFromGrid();
  m_scalePage->ShowIfOpen();
}

void CGScaleGrid::SetXAutoscale(int on) {
  m_xAutoscale = on;
  m_scalePage->m_xAutoscale = on;
  RefreshScalePage();
  if (on) {
    // Marks the bounds as unused even if they did not change, so that DoAutoscale computes a range
    // from data already entered. Without valid bounds the mark stays set until some arrive.
    m_xAutoscalePending = 1;
    DoAutoscale();
  }
}

void CGScaleGrid::SetYAutoscale(int on) {
  m_yAutoscale = on;
  m_scalePage->m_yAutoscale = on;
  if (on) {
    m_yAutoscalePending = 1;
    DoAutoscale();
  } else {
    RefreshScalePage();
  }
}

// Sets the flags and the state of the check boxes without computing a range. The limits stay until
// DoAutoscale runs with a pending change.
void CGScaleGrid::SetAutoscale(int boxesEnabled, int xOn, int yOn) {
  m_scalePage->m_autoscaleBoxesEnabled = boxesEnabled;
  m_xAutoscale = xOn;
  m_yAutoscale = yOn;
  RefreshScalePage();
}

void CGScaleGrid::EnableAutoscaleCheckboxes(bool enable) { m_scalePage->m_autoscaleBoxesEnabled = enable ? 1 : 0; }

void CGScaleGrid::SetLabelTimeScale(CTime origin, double secondsPerUnit) {
  m_timeOrigin = origin;
  m_secondsPerUnit = secondsPerUnit;
}

void CGScaleGrid::SetAxesVisible(int x, int y) {
  m_xAxisVisible = x;
  m_yAxisVisible = y;
  UpdatePropPages();
}

void CGScaleGrid::SetXYName(CString xName, CString yName) {
  m_xName = xName;
  m_yName = yName;
}

void CGScaleGrid::SetColors(COLORREF axis, COLORREF grid) {
  m_axisColour = axis;
  m_gridColour = grid;
  m_gridPage->ShowIfOpen();
  Invalidate(0);
}

void CGScaleGrid::SetAxisProperties(float axisLineWidth, float tickLength) {
  m_axisLineWidth = axisLineWidth;
  m_tickLength = tickLength;
  // The sign carries the direction: a length of -0.04 sets outward ticks, while 0 and positive
  // lengths clear the flag.
  m_ticksOutward = tickLength < 0 ? 1 : 0;
  m_gridPage->RefreshFromGrid();
  m_gridPage->ShowIfOpen();
  InvalidateMore();
}

void CGScaleGrid::SetGridProperties(int showGrid, int gridInFront, float gridLineWidth) {
  m_showGrid = showGrid;
  m_gridInFront = gridInFront;
  m_gridLineWidth = gridLineWidth;
  m_gridPage->RefreshFromGrid();
  m_gridPage->ShowIfOpen();
  InvalidateMore();
}

void CGScaleGrid::SetMarksProperties(int extraXOn, float extraXValue, int extraYOn, float extraYValue) {
  m_extraXOn = extraXOn;
  m_extraX = extraXValue;
  m_extraYOn = extraYOn;
  m_extraY = extraYValue;
  m_gridPage->RefreshFromGrid();
  m_gridPage->ShowIfOpen();
  InvalidateMore();
}

// The axes argument is a bit mask: 1 is X, 2 is Y and 3 is both. Style 3 is the one that keeps the
// alternate labels; changing to another style deletes those of the chosen axes.
void CGScaleGrid::SetAxisLabelStyle(int axes, int style) {
  if (axes & 1)
    m_xLabelStyle = style;
  if (axes & 2)
    m_yLabelStyle = style;
  if (style != 3)
    ClearAlternateLabels(axes);
}

void CGScaleGrid::SetLabelFormat(int xStyle, int xDecimals, int yStyle, int yDecimals) {
  m_xLabelStyle = xStyle;
  m_xDecimals = xDecimals;
  m_yLabelStyle = yStyle;
  m_yDecimals = yDecimals;
}

void CGScaleGrid::SetLabelPositions(int xBelow, int xAbove, int yLeft, int yRight) {
  m_xLabelsBelow = xBelow;
  m_xLabelsAbove = xAbove;
  m_yLabelsLeft = yLeft;
  m_yLabelsRight = yRight;
}

void CGScaleGrid::SetLabelThinning(int x, int y) {
  m_xThinning = x;
  m_yThinning = y;
}

void CGScaleGrid::SetUnitPrefixes(int x, int y) {
  m_xPrefix = x;
  m_yPrefix = y;
}

void CGScaleGrid::SetTitle(const CString& title, int flags) {
  m_title = title;
  m_titleFlags = flags;
}

// ---------------------------------------------------------------------------
// Data bounds and autoscaling

void CGScaleGrid::WidenBounds(AxisBounds bounds, double lo, double hi) {
  // Bounds that are not valid are replaced, not widened. With valid bounds of 0 to 10, entering 2
  // to 12 keeps the minimum at 0, raises the maximum to 12 and marks the change as pending.
  const bool wasValid = *bounds.valid != 0;
  if (!(wasValid && *bounds.dataMin <= lo)) {
    *bounds.dataMin = lo;
    *bounds.pending = 1;
  }
  if (!wasValid || hi > *bounds.dataMax) {
    *bounds.dataMax = hi;
    *bounds.pending = 1;
  }
  // A single value spans no range to scale. The bounds stay invalid, so the next call replaces
  // them: 5 to 5 followed by 7 to 9 gives 7 to 9. The pending mark remains for that later call.
  if (*bounds.dataMin == *bounds.dataMax) {
    *bounds.valid = 0;
    return;
  }
  *bounds.valid = 1;
  // The pending mark is set with autoscaling off as well, so switching it on later still finds the
  // change; a redraw is requested only when it is on.
  if (*bounds.pending && bounds.autoscale)
    Invalidate(1);
}

void CGScaleGrid::SetXBounds(double lo, double hi) {
  WidenBounds({&m_xDataMin, &m_xDataMax, &m_xBoundsValid, &m_xAutoscalePending, m_xAutoscale}, lo, hi);
}

void CGScaleGrid::SetYBounds(double lo, double hi) {
  WidenBounds({&m_yDataMin, &m_yDataMax, &m_yBoundsValid, &m_yAutoscalePending, m_yAutoscale}, lo, hi);
}

// Forgets the extent so that the next bounds can be narrower than the old ones; WidenBounds alone
// can only extend them. The axis range itself does not move.
void CGScaleGrid::InvalidateXBounds() {
  m_xDataMin = m_xDataMax = 0;
  m_xBoundsValid = 0;
}

void CGScaleGrid::InvalidateYBounds() {
  m_yDataMin = m_yDataMax = 0;
  m_yBoundsValid = 0;
}

// The ranges end on whole multiples of a round step and contain the data.
void CGScaleGrid::DoAutoscale() {
  // An axis needs all three conditions. The pending mark is cleared only after a range was
  // computed, so a change waits while bounds are missing, and repeated calls without new data
  // leave a range the user has moved alone.
  if (m_xAutoscale && m_xAutoscalePending && m_xBoundsValid) {
    const AutoscaledRange range(m_xDataMin, m_xDataMax);
    SetXScaling(range.lower, range.upper, range.step);
    m_xAutoscalePending = 0;
  }
  if (m_yAutoscale && m_yAutoscalePending && m_yBoundsValid) {
    const AutoscaledRange range(m_yDataMin, m_yDataMax);
    SetYScaling(range.lower, range.upper, range.step);
    m_yAutoscalePending = 0;
  }
}

// An empty or non-finite span has nothing to zoom: the rounding loop below
// would multiply a step of 0 by ten for ever. So does a step that rounds to
// nothing; the axis is then left as it was.
void CGScaleGrid::ZoomAxis(double& min, double& max, double& step, int zoomIn) {
  const double span = max - min;
  if (span == 0 || !std::isfinite(span))
    return;
  double lo = min;
  double hi = max;
  double s = step;
  // Starts from a tenth of the span if the step is missing or fewer than four steps fit the range.
  if (s == 0 || !std::isfinite(s) || (hi - lo) / s < 4)
    s = (hi - lo) / 10;
  // Zooming in takes one step off each end and halves the step if fewer than four remain: 3 to 7
  // with step 1 becomes 4 to 6 with step 0.5. Zooming out first doubles a step that fits more than
  // eight times: 20 to 30 with step 1 becomes 18 to 32 with step 2.
  if (zoomIn) {
    lo += s;
    hi -= s;
    if ((hi - lo) / s < 4)
      s = s / 2;
  } else {
    if ((hi - lo) / s > 8)
      s = 2 * s;
    lo -= s;
    hi += s;
  }
  // The scaling loops need a positive number, so the sign is set aside and put back when the step
  // is rebuilt.
  const double sign = s < 0 ? -1.0 : 1.0;
  double v = std::fabs(s);
  double m = 1.0;
  // Splits the step into v from 1 up to 10 and a power of ten m: 0.5 becomes 5 and 0.1. The tests
  // for zero and infinity make sure both loops end.
  while (v < 1 && v > 0) {
    v *= 10;
    m /= 10;
  }
  while (v >= 10 && std::isfinite(v)) {
    v *= 0.1;
    m *= 10;
  }
  // Rounds v up to a multiple of 0.5, ignoring an excess below 0.05. For v = 2.3, t is -46 and k
  // is 55 / 10 = 5 in integer division, which gives 2.5.
  const int t = static_cast<int>(std::trunc(-20 * v));
  const int k = (9 - t) / 10;
  s = k * 0.5 * sign * m;
  if (s == 0 || !std::isfinite(s) || !std::isfinite(lo) || !std::isfinite(hi))
    return;
  const double n = std::trunc(lo / s + 0.49);
  double newMin = n * s;
  if (n < 0)
    newMin -= s;
  // The maximum is counted from the new minimum in whole steps, so both ends of the range stay on
  // the same tick raster.
  const double newMax = std::trunc((hi - lo) / s + 0.5) * s + newMin;
  if (!std::isfinite(newMin) || !std::isfinite(newMax))
    return;
  // The three values are written together, after the checks, so a rejected zoom leaves the
  // caller's axis unchanged.
  min = newMin;
  max = newMax;
  step = s;
}

// ---------------------------------------------------------------------------
// Keyboard and wheel

void CGScaleGrid::AfterRangeMove() {
  m_scalePage->RefreshFromGrid();
  // The page has its new values either way; its controls are touched only while the sheet has a
  // window.
  if (ExportPropSheet() && ExportPropSheet()->GetSafeHwnd())
    m_scalePage->ShowIfOpen();
  Invalidate(1);
  CallUpdateAttachedScales();
}

// Moves both limits by one step, which keeps the span and the tick raster. A key that is not an
// arrow returns false before anything is refreshed or redrawn.
bool CGScaleGrid::OnArrowKey(UINT key, UINT /*flags*/) {
  switch (key) {
  case VK_LEFT:
    m_xMin -= m_xStep;
    m_xMax -= m_xStep;
    break;
  case VK_RIGHT:
    m_xMin += m_xStep;
    m_xMax += m_xStep;
    break;
  case VK_UP:
    m_yMin += m_yStep;
    m_yMax += m_yStep;
    break;
  case VK_DOWN:
    m_yMin -= m_yStep;
    m_yMax -= m_yStep;
    break;
  default:
    return false;
  }
  AfterRangeMove();
  return true;
}

// Ctrl zooms and no Ctrl moves; Shift selects X and no Shift selects Y. With Shift alone, one
// notch up moves 0 to 10 with step 1 to 1 to 11. The size of delta does not matter, and 0 counts
// as down.
int CGScaleGrid::OnMouseWheel(UINT flags, short delta, CPoint /*point*/) {
  const bool up = delta >= 1;
  if (flags & MK_CONTROL) {
    if (flags & MK_SHIFT)
      ZoomAxis(m_xMin, m_xMax, m_xStep, up);
    else
      ZoomAxis(m_yMin, m_yMax, m_yStep, up);
  } else if (flags & MK_SHIFT) {
    const double move = up ? m_xStep : -m_xStep;
    m_xMin += move;
    m_xMax += move;
  } else {
    const double move = up ? m_yStep : -m_yStep;
    m_yMin += move;
    m_yMax += move;
  }
  AfterRangeMove();
  return 1;
}

// ---------------------------------------------------------------------------
// Labels and marks

void CGScaleGrid::SetUserXLabel(double value, CString text) { m_userXLabels.AddTail(new CUserLabel(text, value)); }
void CGScaleGrid::SetUserYLabel(double value, CString text) { m_userYLabels.AddTail(new CUserLabel(text, value)); }
void CGScaleGrid::SetAlternateXLabel(double value, CString text) {
  m_alternateXLabels.AddTail(new CUserLabel(text, value));
}
void CGScaleGrid::SetAlternateYLabel(double value, CString text) {
  m_alternateYLabels.AddTail(new CUserLabel(text, value));
}

// GetNext advances the position before the label is deleted. The list does not own its objects, so
// RemoveAll afterwards drops the stale pointers.
void CGScaleGrid::ClearLabelList(CObList& list) {
  for (POSITION position = list.GetHeadPosition(); position;)
    delete list.GetNext(position);
  list.RemoveAll();
}

void CGScaleGrid::ClearAllUserLabels(int axes) {
  if (axes & 1)
    ClearLabelList(m_userXLabels);
  if (axes & 2)
    ClearLabelList(m_userYLabels);
}

void CGScaleGrid::ClearAlternateLabels(int axes) {
  if (axes & 1)
    ClearLabelList(m_alternateXLabels);
  if (axes & 2)
    ClearLabelList(m_alternateYLabels);
}

// The marks are a pool: objects beyond the used count are kept and reused,
// so re-entering markers on every redraw does not allocate.
CGScaleGrid::CUserLabel* CGScaleGrid::SetNewMark(double value, const CString& text, int colour, double limit) {
  // Growing doubles the pointer array, from 16 to 32 and so on. Only the array moves, so mark
  // pointers handed out earlier remain valid. The new half starts as null, which is how the code
  // below knows that a slot has no object yet.
  if (m_markCount == m_markCapacity) {
    const unsigned capacity = m_markCapacity * 2;
    auto** grown = new CUserLabel*[capacity]();
    for (unsigned i = 0; i < m_markCapacity; ++i)
      grown[i] = m_marks[i];
    delete[] m_marks;
    m_marks = grown;
    m_markCapacity = capacity;
  }
  CUserLabel*& slot = m_marks[m_markCount];
  if (!slot)
    slot = new CUserLabel;
  // A reused object still holds its former values, so each field is set, including m_drawLine,
  // which has no parameter.
  slot->m_text = text;
  slot->m_value = value;
  slot->m_colour = static_cast<COLORREF>(colour);
  slot->m_limit = limit;
  slot->m_drawLine = 0;
  ++m_markCount;
  return slot;
}

// The last used mark takes the removed one's place.
void CGScaleGrid::RemoveMark(CUserLabel* mark) {
  if (m_markCount == 0 || !mark)
    return;
  --m_markCount;
  if (m_marks[m_markCount] == mark)
    return;
  for (unsigned i = 0; i < m_markCount; ++i) {
    if (m_marks[i] == mark) {
      m_marks[i] = m_marks[m_markCount];
      m_marks[m_markCount] = mark;
      return;
    }
  }
  // The mark was not among the used ones, so the count taken off above is restored.
  ++m_markCount;
}

// Counts the different colours among the labelled marks that precede the given one, leaving out
// its own colour. Two red marks and a blue one before a green one make 2. With null the loop runs
// over the used marks and no colour is left out.
unsigned CGScaleGrid::CountMarkerSets(const CUserLabel* mark) const {
  unsigned sets = 0;
  COLORREF seen[64];
  unsigned seenCount = 0;
  for (unsigned i = 0; i < m_markCount && m_marks[i] != mark; ++i) {
    const CUserLabel* other = m_marks[i];
    if (other->m_text.IsEmpty() || (mark && other->m_colour == mark->m_colour))
      continue;
    bool known = false;
    for (unsigned k = 0; k < seenCount && !known; ++k)
      known = seen[k] == other->m_colour;
    if (known)
      continue;
    // The test keeps the write inside the 64 entries of the array.
    if (seenCount < 64)
      seen[seenCount++] = other->m_colour;
    ++sets;
  }
  return sets;
}

// ---------------------------------------------------------------------------
// Geometry

const CSize& CGScaleGrid::PlotAreaSize() {
  if (m_plotSizeStale) {
    const CRect usable = GetUsableRect();
    m_plotSize = CSize(usable.Width() - m_leftMargin - m_rightMargin, usable.Height() - m_topMargin - m_bottomMargin);
    m_plotSizeStale = false;
  }
  return m_plotSize;
}

namespace {

// Truncated toward zero within the 16-bit range of logical coordinates; an
// undefined value (an empty range) lies at 0.
int LogicalCoordinate(double value) {
  if (std::isnan(value))
    return 0;
  // Limits the value before the cast, since converting a double outside the range of int is
  // undefined. Infinity from a division by an empty range ends up at the limit too.
  if (value < -32768.0)
    value = -32768.0;
  if (value > 32767.0)
    value = 32767.0;
  return static_cast<int>(value);
}

}  // namespace

// In a plot area of 1000 by 500 with both axes from 0 to 10, the point 2.5, 2.5 gives px = 250 and
// py = 125 and lands at 250, 375, because Y is counted from the bottom. With the reversal
// honoured, X becomes 750.
CPoint CGScaleGrid::ScalePoint(double x, double y, bool honourReversal) {
  const CSize& size = PlotAreaSize();
  double px;
  if (m_xAxisVisible)
    px = size.cx / (m_xMax - m_xMin) * (x - m_xMin);
  else
    px = P(Width() * 0.5f);
  double py;
  if (m_yAxisVisible)
    py = size.cy / (m_yMax - m_yMin) * (y - m_yMin);
  else
    py = P(Height() * 0.5f);
  int ix = LogicalCoordinate(px);
  const int iy = LogicalCoordinate(py);
  if (honourReversal && m_xReversed)
    ix = size.cx - ix;
  return CPoint(ix, size.cy - iy);
}

// Converts distances, so the axis minimum and the reversal play no part; a negative distance gives
// a negative size.
CSize CGScaleGrid::ScaleSize(double dx, double dy) {
  const CSize& size = PlotAreaSize();
  const double cx = size.cx / (m_xMax - m_xMin) * dx;
  const double cy = size.cy / (m_yMax - m_yMin) * dy;
  return CSize(LogicalCoordinate(cx), LogicalCoordinate(cy));
}

// The inverse of ScalePoint with the reversal honoured: in the example there, 250, 375 gives back
// 2.5, 2.5. The result is 1 if the position lies within both ranges, limits included, and 0 if
// not; x and y are filled in both cases.
int CGScaleGrid::GetPosition(CPoint point, float& x, float& y) {
  const CSize& size = PlotAreaSize();
  const int px = m_xReversed ? size.cx - point.x : point.x;
  // An area without width or height would divide by zero; the caller gets the raw coordinates and
  // 0.
  if (size.cx == 0 || size.cy == 0) {
    x = static_cast<float>(px);
    y = static_cast<float>(point.y);
    return 0;
  }
  x = static_cast<float>((m_xMax - m_xMin) / size.cx) * static_cast<float>(px) + static_cast<float>(m_xMin);
  y = static_cast<float>((m_yMax - m_yMin) / size.cy) * static_cast<float>(size.cy - point.y) +
      static_cast<float>(m_yMin);
  // The limits are narrowed to float like the results, so that rounding does not put a point
  // exactly on a limit outside.
  const bool inside = x >= static_cast<float>(m_xMin) && x <= static_cast<float>(m_xMax) &&
                      y >= static_cast<float>(m_yMin) && y <= static_cast<float>(m_yMax);
  return inside ? 1 : 0;
}

// A second call without LeavePlotArea does nothing; otherwise m_bounds would be shifted twice.
void CGScaleGrid::EnterPlotArea(CDC* dc) {
  if (m_inPlotArea)
    return;
  m_inPlotArea = true;
  CRect usable = GetUsableRect();
  m_plotOrigin = CPoint(usable.left + m_leftMargin, usable.top - m_bottomMargin);
  usable.OffsetRect(P(XPos()), P(YPos()));
  dc->SetWindowOrg(-(usable.left + m_leftMargin), m_bottomMargin - usable.top);
  // While the plot area is entered, m_bounds is relative to the module, like the coordinates being
  // drawn.
  m_bounds.OffsetRect(-P(XPos()), -P(YPos()));
}

void CGScaleGrid::LeavePlotArea(CDC* /*dc*/) {
  if (!m_inPlotArea)
    return;
  m_inPlotArea = false;
  // Undoes the shift made on entry, so the module's position must not change between the two
  // calls. The window origin of the device context is not reset here.
  m_bounds.OffsetRect(P(XPos()), P(YPos()));
}

// Labels drawn outside the frame belong to the module for selection.
bool CGScaleGrid::IsInside(float x, float y) const {
  if (m_bounds.IsRectEmpty())
    return CGFrame::IsInside(x, y);
  return m_bounds.PtInRect(Pp(x, y)) != FALSE;
}

// With children, starts from the cached bounds, which can reach beyond the frame, and joins the
// rectangles of the modules inside. Until the cache is filled, the plain rectangle stands in.
CRect CGScaleGrid::BoundingRect(bool withChildren) {
  if (!withChildren)
    return CGRectangle::BoundingRect(false);
  CRect bounds = m_bounds.IsRectEmpty() ? CGRectangle::BoundingRect(false) : m_bounds;
  ForEachSubRectangle([&bounds](CGRectangle* rectangle) {
    const CRect sub = rectangle->BoundingRect(true);
    bounds.UnionRect(&bounds, &sub);
  });
  return bounds;
}

void CGScaleGrid::Invalidate(int erase) {
  CGraphMod* top = TopGraphModule();
  // Without a different module on top, or before any bounds are cached, the base class repaints
  // the module, in that case with erasing whatever the argument says.
  if (!top || top == this || m_bounds.IsRectEmpty()) {
    CGRectangle::Invalidate(1);
    return;
  }
  top->InvalidateRect(&m_bounds, erase);
}

// For changes of line widths and ticks: m_bounds still describes the old look, so the area is
// enlarged by a margin before it is repainted.
void CGScaleGrid::InvalidateMore() {
  CGraphMod* top = TopGraphModule();
  if (!top || top == this || m_bounds.IsRectEmpty()) {
    CGraphMod::Invalidate(1);
    return;
  }
  CRect area = m_bounds;
  area.InflateRect(P(1.9f), P(1.7f));
  top->InvalidateRect(&area, 1);
}

// ---------------------------------------------------------------------------
// Property pages

CGScalePP* CGScaleGrid::ExportScalePP() {
  if (!m_scalePageOut) {
    RemovePropPage(m_scalePage);
    RemovePropPage(m_attachPage);
    m_scalePageOut = 1;
  }
  return m_scalePage;
}

CGTicksNLabelsPP* CGScaleGrid::ExportTicksNLabelsPP() {
  if (!m_ticksPageOut) {
    RemovePropPage(m_ticksPage);
    m_ticksPageOut = 1;
  }
  return m_ticksPage;
}

void CGScaleGrid::RemoveProps() {
  // Before Create has run, the grid's pages are not on a sheet yet and there is nothing to remove.
  if (m_pagesNotSetUp)
    return;
  RemovePropPage(RectanglePage());
  RemovePropPage(m_gridPage);
  RemovePropPage(FramePage());
}
