#include "zandrel/scale/ScalePages.h"

#include "zandrel/scale/ScaleAttachPP.h"
#include "zandrel/scale/ScaleGrid.h"

namespace {

CString PageNumber(double value) {
  CString text;
  text.Format(L"%g", value);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// CGScalePP

IMPLEMENT_DYNAMIC(CGScalePP, CPropertyPage3d)

CGScalePP::~CGScalePP() = default;

void CGScalePP::Connect(CGScaleGrid* grid) {
  m_grid = grid;
  RefreshFromGrid();
}

void CGScalePP::RefreshFromGrid() {
  if (!m_grid)
    return;
  const bool reversed = m_grid->XReversed() != 0;
  m_xStart = reversed ? m_grid->XMax() : m_grid->XMin();
  m_xEnd = reversed ? m_grid->XMin() : m_grid->XMax();
  m_xStep = m_grid->XStep();
  m_yStart = m_grid->YMin();
  m_yEnd = m_grid->YMax();
  m_yStep = m_grid->YStep();
  m_xPrefix = m_grid->XPrefix();
  m_yPrefix = m_grid->YPrefix();
  m_xAutoscale = m_grid->XAutoscale();
  m_yAutoscale = m_grid->YAutoscale();
  m_xStartText = PageNumber(m_xStart);
  m_xEndText = PageNumber(m_xEnd);
  m_xStepText = PageNumber(m_xStep);
  m_yStartText = PageNumber(m_yStart);
  m_yEndText = PageNumber(m_yEnd);
  m_yStepText = PageNumber(m_yStep);
}

void CGScalePP::ShowIfOpen() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------
// CGScaleAttachPP

IMPLEMENT_DYNAMIC(CGScaleAttachPP, CPropertyPage)

CGScaleAttachPP::~CGScaleAttachPP() = default;

void CGScaleAttachPP::Connect(CGScaleGrid* grid, CGScalePP* scalePage) {
  m_grid = grid;
  m_scalePage = scalePage;
  RefreshFromGrid();
}

void CGScaleAttachPP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_twoDimensional = m_grid->m_twoDimensional;
  m_xAxisDrawn = m_grid->m_xAxisVisible;
  m_yAxisDrawn = m_grid->m_yAxisVisible;
  m_xPartner = m_grid->m_xPartner;
  m_yPartner = m_grid->m_yPartner;
  m_xPartnerAxis = m_grid->m_xPartnerAxis;
  m_yPartnerAxis = m_grid->m_yPartnerAxis;
  m_xFactor = m_grid->m_xFactor;
  m_xOffset = m_grid->m_xOffset;
  m_yFactor = m_grid->m_yFactor;
  m_yOffset = m_grid->m_yOffset;
  m_xAutoPosition = m_grid->m_xAutoPosition;
  m_yAutoPosition = m_grid->m_yAutoPosition;
  SetLocks();
}

// An axis that follows a partner or is not drawn has no range of its own to
// edit.
void CGScaleAttachPP::SetLocks() {
  if (!m_scalePage)
    return;
  m_scalePage->m_xLocked = (m_xPartner || !m_xAxisDrawn) ? 1 : 0;
  m_scalePage->m_yLocked = (m_yPartner || !m_yAxisDrawn) ? 1 : 0;
}

void CGScaleAttachPP::ShowIfOpen() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------
// CGGridPP

IMPLEMENT_DYNAMIC(CGGridPP, CPropertyPage)

CGGridPP::~CGGridPP() = default;

void CGGridPP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_axisColour = m_grid->m_axisColour;
  m_gridColour = m_grid->m_gridColour;
  m_showGrid = m_grid->m_showGrid;
  m_gridLineWidth = m_grid->m_gridLineWidth;
  m_gridInFront = m_grid->m_gridInFront;
  m_axisLineWidth = m_grid->m_axisLineWidth;
  m_tickLength = m_grid->m_tickLength;
  m_extraXOn = m_grid->m_extraXOn;
  m_extraYOn = m_grid->m_extraYOn;
  m_extraXValue = static_cast<float>(m_grid->m_extraX);
  m_extraYValue = static_cast<float>(m_grid->m_extraY);
}

void CGGridPP::ShowIfOpen() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------
// CGTicksNLabelsPP

IMPLEMENT_DYNAMIC(CGTicksNLabelsPP, CPropertyPage)

// The font until the page is filled from its grid.
CGTicksNLabelsPP::CGTicksNLabelsPP() {
  m_font.lfHeight = -10;
  m_font.lfWeight = FW_NORMAL;
  lstrcpynW(m_font.lfFaceName, L"Courier New", LF_FACESIZE);
}

CGTicksNLabelsPP::~CGTicksNLabelsPP() = default;

void CGTicksNLabelsPP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_xLabelsBelow = m_grid->m_xLabelsBelow;
  m_xLabelsAbove = m_grid->m_xLabelsAbove;
  m_yLabelsLeft = m_grid->m_yLabelsLeft;
  m_yLabelsRight = m_grid->m_yLabelsRight;
  m_labelColour = m_grid->m_labelColour;
  m_font = m_grid->m_labelFont;
  m_xLabelStyle = m_grid->m_xLabelStyle;
  m_xDecimals = m_grid->m_xDecimals;
  m_yLabelStyle = m_grid->m_yLabelStyle;
  m_yDecimals = m_grid->m_yDecimals;
  m_xName = m_grid->m_xName;
  m_yName = m_grid->m_yName;
  m_xThinning = m_grid->m_xThinning;
  m_yThinning = m_grid->m_yThinning;
}
