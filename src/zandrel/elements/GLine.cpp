/*
 * Draws any combination of a rectangle's four edges and two diagonals over the base class's
 * rectangle. Width, line set and colour are read and written by LookupParams under keys that all
 * lines of a layout share, so saving one line sets what the others read next. The setters pass a
 * new width or colour on to the page but neither store it nor redraw.
 */
#include "zandrel/elements/GLine.h"

#include "fannulo/ResourceSea.h"
#include "zandrel/elements/GLinePP.h"

IMPLEMENT_DYNCREATE(CGLine, CGRectangle)

namespace {

// Shared by every line of a layout: no instance name in front.
constexpr const wchar_t* kLineWidthKey = L"_LineWidth";
constexpr const wchar_t* kLineColourKey = L"_CGLine_RGB";

}  // namespace

// The base class's own size is handed back to it, so only the default colour is changed here.
CGLine::CGLine() : m_linePage(new CGLinePP) { SetDefaultGeometry(Width(), Height(), RGB(200, 200, 192)); }

CGLine::~CGLine() {
  RemovePropPage(m_linePage);
  delete m_linePage;
}

void CGLine::Create(const CString& instanceName, CModule* parent) {
  CGRectangle::Create(instanceName, parent);
  EnableTransparent(1);
  LookupParams(1);
  m_linePage->Connect(this);
  m_linePage->RefreshFromLine();
  AddPropPage(m_linePage);
}

CString CGLine::ModuleName() { return L"CGLine"; }

void CGLine::Save() {
  CGRectangle::Save();
  LookupParams(2);
}

// The shared keys stay: other lines of the layout read them. The two
// per-instance names deleted here are the ones older layouts were
// cleaned of.
void CGLine::RemoveParams() {
  CGRectangle::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(Key(L"LineWidth"));
    sea->Delete(Key(L"CGLine_RGB"));
  }
}

void CGLine::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGRectangle::LoadSettings(sea);
}

void CGLine::SetDialogData() {
  CGRectangle::SetDialogData();
  m_linePage->RefreshFromLine();
}

void CGLine::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupFloat(how, kLineWidthKey, m_lineWidth, 0);
  // The width key holds two values: the width in slot 0 and the bits of the lines to draw in slot
  // 1.
  sea->LookupInt(how, kLineWidthKey, m_lineSet, 1);
  int red = GetRValue(m_lineColor);
  int green = GetGValue(m_lineColor);
  int blue = GetBValue(m_lineColor);
  sea->LookupInt(how, kLineColourKey, red, 0);
  sea->LookupInt(how, kLineColourKey, green, 1);
  sea->LookupInt(how, kLineColourKey, blue, 2);
  m_lineColor = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

void CGLine::SetLineColor(COLORREF color) {
  // An unchanged colour leaves the page alone as well.
  if (color == m_lineColor)
    return;
  m_lineColor = color;
  m_linePage->SetColorValue(color);
}

void CGLine::SetLineWidth(float width) {
  m_lineWidth = width;
  m_linePage->SetWidthValue(width);
}

// A wide inside-frame pen on a diagonal reaches past the rectangle's right
// and bottom edge by a unit or two.
void CGLine::Invalidate(int erase) {
  CGraphMod* top = TopGraphModule();
  if (!top)
    return;
  // The area is built at the origin and then moved to the module's place, in the coordinates of
  // the top module that does the invalidating.
  CRect area(0, 0, P(Width()) + 2, P(Height()) + 2);
  area.OffsetRect(P(XPos()), P(YPos()));
  top->InvalidateRect(&area, erase);
}

void CGLine::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  CGRectangle::DrawMe(dc);
  // Puts the module's upper left corner at 0,0, where the coordinates in the table start.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  const int w = P(Width());
  const int h = P(Height());
  // Each row pairs a bit of m_lineSet with its end points; with TopEdge and RisingDiagonal set,
  // just those two lines are drawn. Vertical coordinates grow downwards, so the rising diagonal
  // starts at h and ends at 0.
  const struct {
    unsigned int bit;
    int x0, y0, x1, y1;
  } lines[] = {
      {TopEdge, 0, 0, w, 0},         {BottomEdge, 0, h, w, h},      {LeftEdge, 0, 0, 0, h},
      {RightEdge, w, 0, w, h},       {FallingDiagonal, 0, 0, w, h}, {RisingDiagonal, 0, h, w, 0},
  };
  // A width that comes out as 0 still gives a pen one pixel wide.
  CPen pen(PS_INSIDEFRAME, P(m_lineWidth), m_lineColor);
  CPen* oldPen = dc->SelectObject(&pen);
  for (const auto& line : lines) {
    if (m_lineSet & line.bit) {
      dc->MoveTo(line.x0, line.y0);
      dc->LineTo(line.x1, line.y1);
    }
  }
  // The pen must be out of the device context before its destructor runs, since GDI does not
  // delete a selected pen.
  dc->SelectObject(oldPen);
}
