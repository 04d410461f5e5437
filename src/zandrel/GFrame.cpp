/*
 * Adds a frame line and an inner border to the rectangle module and keeps both in step with a
 * property page and the stored parameters. LookupParams moves the three values between the members
 * and the sea: mode 1 is used when creating and loading, mode 2 when saving. The setters change a
 * member, pass the value to the page and mark the layout modified. Drawing, usable area and
 * bounding area are then worked out from the members.
 */
#include "zandrel/GFrame.h"

#include "fannulo/ResourceSea.h"
#include "zandrel/GFramePP.h"
#include "zandrel/GRectanglePP.h"

IMPLEMENT_DYNCREATE(CGFrame, CGRectangle)

CGFrame::CGFrame() : m_framePage(new CGFramePP) {}

// The frame owns its page. The page is taken out of the sheet before it is deleted, so that the
// sheet keeps no pointer to it.
CGFrame::~CGFrame() {
  RemovePropPage(m_framePage);
  delete m_framePage;
}

void CGFrame::Create(const CString& instanceName, CModule* parent) {
  CGRectangle::Create(instanceName, parent);
  EnableTransparent(1);
  // The values are looked up before the page is connected and refreshed, so the page starts with
  // the stored ones.
  LookupParams(1);
  m_framePage->Connect(this);
  m_framePage->RefreshFromFrame();
  AddPropPage(m_framePage);
}

CString CGFrame::ModuleName() { return L"CGFrame"; }

void CGFrame::Save() {
  CGRectangle::Save();
  LookupParams(2);
}

void CGFrame::RemoveParams() {
  CGRectangle::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(Key(L"CGFrame_RGB"));
    sea->Delete(Key(L"CGFrame_Frame"));
  }
}

void CGFrame::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGRectangle::LoadSettings(sea);
}

void CGFrame::SetDialogData() {
  CGRectangle::SetDialogData();
  m_framePage->RefreshFromFrame();
}

void CGFrame::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupRgbColor(how, Key(L"CGFrame_RGB"), m_frameColor, 0);
  const CString frame = Key(L"CGFrame_Frame");
  // Width and border share one entry, at positions 0 and 1, so RemoveParams needs to delete only
  // two keys for three values.
  sea->LookupFloat(how, frame, m_frameWidth, 0);
  sea->LookupFloat(how, frame, m_border, 1);
}

void CGFrame::SetFrameWidth(float width) {
  m_frameWidth = width;
  m_framePage->SetFrameWidthValue(width);
  SetLayoutModified();
}

void CGFrame::SetBorder(float border) {
  m_border = border;
  m_framePage->SetBorderValue(border);
  SetLayoutModified();
}

void CGFrame::SetFrameColor(COLORREF color) {
  if (color == m_frameColor)
    return;
  m_frameColor = color;
  m_framePage->SetColorValue(color);
  SetLayoutModified();
}

// "TafelWischen" clears the content of data-bearing children; the frame
// itself has none to clear.
long CGFrame::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (command && command->Is(L"TafelWischen")) {
    ForEachGraphSubModule([command, text](CGraphMod* module) { module->ProcessGMCommand(command, text); });
    return 1;
  }
  return CGRectangle::ProcessGMCommand(command, text);
}

// The frame line lies inside the rectangle (an inside-frame pen), so the
// frame never draws beyond the module's area.
void CGFrame::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  CGRectangle::DrawMe(dc);
  // Moves the origin so that the module's upper left corner is (0, 0) for the drawing below.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  if (m_frameWidth > 0) {
    CPen pen(PS_INSIDEFRAME, P(m_frameWidth), m_frameColor);
    CPen* oldPen = dc->SelectObject(&pen);
    // The null brush keeps Rectangle from painting over the background the base class has drawn.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(0, 0, P(Width()), P(Height()));
    // The old pen goes back before the local pen is destroyed, because GDI cannot delete a pen
    // that is still selected.
    dc->SelectObject(oldPen);
    if (oldBrush)
      dc->SelectObject(oldBrush);
  }
}

CRect CGFrame::GetUsableRect() {
  const float w = Width();
  const float h = Height();
  const float f = m_frameWidth;
  const float b = m_border;
  if (f <= 0 || b < 0)
    return CGRectangle::GetUsableRect();
  // With width 100, height 60, frame 2 and border 3 the result runs from (5, 5) to (95, 55) before
  // P converts it. If frame and border add up to 30, twice that reaches the height and the
  // rectangle is empty.
  if (2 * (f + b) >= h || 2 * (f + b) >= w)
    return CRect(0, 0, 0, 0);
  return CRect(P(f + b), P(f + b), P(w - f - b), P(h - f - b));
}

// Widened by the inner border, not the frame width; a frame without inner
// border counts as none here.
CRect CGFrame::BoundingRect(bool withChildren) {
  if (m_frameWidth <= 0 || m_border <= 0)
    return CGRectangle::BoundingRect(withChildren);
  // The children are left out at first so that only the frame's own area is widened; they are
  // joined afterwards with their own bounds.
  CRect bounds = CGRectangle::BoundingRect(false);
  bounds.InflateRect(P(m_border), P(m_border));
  if (withChildren) {
    ForEachSubRectangle([&bounds](CGRectangle* rectangle) {
      const CRect sub = rectangle->BoundingRect(true);
      bounds.UnionRect(&bounds, &sub);
    });
  }
  return bounds;
}
