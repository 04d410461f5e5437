// Attached scaling: an axis of a scale grid that follows an axis of a
// partner module on the same page, and the scale commands grids exchange.
#include "zandrel/scale/ScaleGrid.h"

#include "fannulo/ResourceSea.h"
#include "zandrel/CommandNames.h"
#include "zandrel/scale/ScaleAttachPP.h"
#include "zandrel/scale/ScalePages.h"

namespace {

// CallUpdateAttachedScales sends this name to the top module and ProcessGMCommand matches it on
// arrival, so both must use the same text.
const wchar_t kUpdateAttachedScalings[] = L"UpdateAttachedScalings";

// The multi-value display may give its range to a y axis.
constexpr unsigned int kYPartnerSources = 0x2400;

// "x" matches no module: it stands for no partner.
const wchar_t kNoPartnerCode[] = L"x";

// One shared bit with the mask is enough. A null module fails the cast and gives null, so a failed
// search can be passed straight in.
CGraphMod* PartnerOfKind(CModule* found, unsigned int mask) {
  auto* module = dynamic_cast<CGraphMod*>(found);
  return module && (module->SupportedDataSource() & mask) != 0 ? module : nullptr;
}

}  // namespace

// Partners are stored as position codes inside the parent's module list.
void CGScaleGrid::LookupScaleAttachParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  CModule* parent = ContainerModule();
  // Both codes start as "x", so a missing parent, a missing partner or an empty position code goes
  // into the lookups as "no partner".
  CString xCode = kNoPartnerCode;
  CString yCode = kNoPartnerCode;
  if (parent) {
    if (m_xPartner) {
      const CString code = parent->SubModules().ModulePositionCode(m_xPartner);
      if (!code.IsEmpty())
        xCode = code;
    }
    if (m_yPartner) {
      const CString code = parent->SubModules().ModulePositionCode(m_yPartner);
      if (!code.IsEmpty())
        yCode = code;
    }
  }
  const auto how = static_cast<lookup::mode>(mode);
  const CString x = Key(L"-GetScaling_X");
  // The last argument numbers the fields of one entry: code, partner axis, factor, offset, auto
  // position. X and Y use the same order, and stored entries depend on it.
  sea->LookupString(how, x, xCode, 0);
  sea->LookupInt(how, x, m_xPartnerAxis, 1);
  sea->LookupFloat(how, x, m_xFactor, 2);
  sea->LookupFloat(how, x, m_xOffset, 3);
  sea->LookupInt(how, x, m_xAutoPosition, 4);
  const CString y = Key(L"-GetScaling_Y");
  sea->LookupString(how, y, yCode, 0);
  sea->LookupInt(how, y, m_yPartnerAxis, 1);
  sea->LookupFloat(how, y, m_yFactor, 2);
  sea->LookupFloat(how, y, m_yOffset, 3);
  sea->LookupInt(how, y, m_yAutoPosition, 4);
  // The codes become pointers after the lookups, which may have replaced them. The x side accepts
  // only scale grid sources, the y side also those of the wider mask.
  m_xPartner = parent ? PartnerOfKind(parent->SubModules().FindModuleByPositionCode(xCode), kScaleGridSource)
                      : nullptr;
  m_yPartner = parent ? PartnerOfKind(parent->SubModules().FindModuleByPositionCode(yCode), kYPartnerSources)
                      : nullptr;
  // A hidden axis with a partner follows it one to one, whatever factor and offset were looked up.
  if (m_xPartner && !m_xAxisVisible) {
    m_xFactor = 1.0f;
    m_xOffset = 0.0f;
  }
  if (m_yPartner && !m_yAxisVisible) {
    m_yFactor = 1.0f;
    m_yOffset = 0.0f;
  }
}

namespace {

// The partner named, searched from the page downward; a module of another
// class gives none.
CGraphMod* NamedScaleGrid(CGraphMod* self, const wchar_t* name) {
  CModule* page = self->TopGraphModule() ? static_cast<CModule*>(self->TopGraphModule()) : self;
  CModule* found = page->FindModuleByName(name);
  return dynamic_cast<CGScaleGrid*>(found);
}

}  // namespace

// A partner that has left the page is dropped before it is used: its
// pointer is compared with the page's modules, never followed.
bool CGScaleGrid::LivePartner(CGraphMod*& partner) {
  // The reference is to the grid's own member, so a stale partner is cleared there and later calls
  // find null.
  if (partner && !VerifyGraphMod(0, partner, 1))
    partner = nullptr;
  return partner != nullptr;
}

void CGScaleGrid::SetXAttachValues(float factor, float offset, const wchar_t* partnerName) {
  m_xFactor = factor;
  m_xOffset = offset;
  // LivePartner must be asked first, since InstanceName follows the pointer. A null name keeps the
  // current partner; an unknown name leaves none.
  if (partnerName && (!LivePartner(m_xPartner) || m_xPartner->InstanceName() != partnerName))
    m_xPartner = NamedScaleGrid(this, partnerName);
  m_attachPage->RefreshFromGrid();
  m_attachPage->ShowIfOpen();
}

void CGScaleGrid::SetYAttachValues(float factor, float offset, const wchar_t* partnerName) {
  m_yFactor = factor;
  m_yOffset = offset;
  if (partnerName && (!LivePartner(m_yPartner) || m_yPartner->InstanceName() != partnerName))
    m_yPartner = NamedScaleGrid(this, partnerName);
  m_attachPage->RefreshFromGrid();
  m_attachPage->ShowIfOpen();
}

// Replaces the attachment of both axes in one go. The page is refreshed after the last member is
// set, so it does not meet a mixture of old and new values.
void CGScaleGrid::TakeAttachValues(CGraphMod* xPartner, int xAxis, float xFactor, float xOffset, int xAutoPos,
                                   CGraphMod* yPartner, int yAxis, float yFactor, float yOffset, int yAutoPos) {
  m_xPartner = xPartner;
  m_xPartnerAxis = xAxis;
  m_xFactor = xFactor;
  m_xOffset = xOffset;
  m_xAutoPosition = xAutoPos;
  m_yPartner = yPartner;
  m_yPartnerAxis = yAxis;
  m_yFactor = yFactor;
  m_yOffset = yOffset;
  m_yAutoPosition = yAutoPos;
  m_attachPage->RefreshFromGrid();
}

// Finds the grid whose plot area this one uses, going from partner to partner while an axis is
// hidden. The result is 1 only when that is this grid itself; otherwise the owner comes back
// through the reference and the result is 0.
int CGScaleGrid::MyPlotArea(CGScaleGrid*& owner) {
  if (!m_xAxisVisible) {
    if (auto* partner = dynamic_cast<CGScaleGrid*>(m_xPartner)) {
      partner->MyPlotArea(owner);
      return 0;
    }
  }
  if (!m_yAxisVisible) {
    if (auto* partner = dynamic_cast<CGScaleGrid*>(m_yPartner)) {
      partner->MyPlotArea(owner);
      return 0;
    }
  }
  owner = this;
  return 1;
}

// Gives a and b so that other = a * own + b on both axes. Own x 0..10 and other x 100..300 give ax
// = 20 and bx = 100, so 5 maps to 200. With no other grid the four outputs stay untouched.
void CGScaleGrid::CalculateTransformation(CGScaleGrid*& other, double& ax, double& bx, double& ay, double& by) {
  if (!other)
    return;
  const double xSpan = m_xMax - m_xMin;
  const double otherXSpan = other->m_xMax - other->m_xMin;
  // An own span of 0 would divide by zero; the other's span then serves as the factor, and the own
  // minimum still maps to the other's minimum.
  ax = xSpan != 0 ? otherXSpan / xSpan : otherXSpan;
  bx = other->m_xMin - ax * m_xMin;
  const double ySpan = m_yMax - m_yMin;
  const double otherYSpan = other->m_yMax - other->m_yMin;
  ay = ySpan != 0 ? otherYSpan / ySpan : otherYSpan;
  by = other->m_yMin - ay * m_yMin;
}

void CGScaleGrid::SetScaleAndBoundCmd(int axis, CGraphModCommand& get, CGraphModCommand& set) const {
  const CString* names[3][2] = {{&GraphModCommands::GetXScale, &GraphModCommands::SetXBounds},
                                {&GraphModCommands::GetYScale, &GraphModCommands::SetYBounds},
                                {&GraphModCommands::GetZScale, &GraphModCommands::SetZBounds}};
  // An axis outside 0..2 leaves both commands as they came in. FollowPartner passes empty ones and
  // tests the name before sending.
  if (axis < 0 || axis > 2)
    return;
  get = CGraphModCommand(*names[axis][0]);
  set = CGraphModCommand(*names[axis][1]);
}

// One axis follows its partner: placement first, then the partner's scale
// (unless the user has just set this grid's scaling on its page), then this
// axis's data range back to the partner when it autoscales.
void CGScaleGrid::FollowPartner(CGraphMod*& partner, int axis, int partnerAxis, float factor, float offset,
                                int autoPos, bool xSide) {
  if (!LivePartner(partner))
    return;
  if (autoPos) {
    const bool visible = xSide ? m_xAxisVisible != 0 : m_yAxisVisible != 0;
    // A visible x axis or a hidden y axis takes the partner's x position and width; a hidden x
    // axis or a visible y axis takes its y position and height.
    if (xSide == visible)
      AutoposRight(partner);
    else
      AutoposBelow(partner);
  }
  CGraphModCommand get;
  CGraphModCommand set;
  SetScaleAndBoundCmd(partnerAxis, get, set);
  if (!m_scalePage->m_changed && get.Name[0]) {
    // Bounds map as own = factor * partner + offset, the step by the factor alone. With factor 2
    // and offset 10, a partner at 0..5 step 1 gives 10..20 step 2.
    partner->ProcessGMCommand(&get, nullptr);
    const double a = factor;
    const double b = offset;
    if (axis == 0)
      SetXScaling(a * get.Values[0] + b, a * get.Values[1] + b, a * get.Values[2]);
    else
      SetYScaling(a * get.Values[0] + b, a * get.Values[1] + b, a * get.Values[2]);
  }
  const bool valid = axis == 0 ? m_xBoundsValid != 0 : m_yBoundsValid != 0;
  const bool autoscale = axis == 0 ? m_xAutoscale != 0 : m_yAutoscale != 0;
  // The way back divides by the factor, so 0 is ruled out. With factor 2 and offset 10, data of
  // 12..30 reach the partner as 1..10.
  if (factor != 0 && valid && autoscale && set.Name[0]) {
    const double lo = axis == 0 ? m_xDataMin : m_yDataMin;
    const double hi = axis == 0 ? m_xDataMax : m_yDataMax;
    set.Values[0] = (lo - offset) / factor;
    set.Values[1] = (hi - offset) / factor;
    partner->ProcessGMCommand(&set, nullptr);
  }
}

// Puts this grid at the partner's x plus width, at the same y and with the same height. With the x
// axis hidden the width becomes 1.5.
void CGScaleGrid::AutoposBelow(CGraphMod* partner) {
  if (!partner)
    return;
  CGraphModCommand horizontal(GraphModCommands::GetXPosWidth);
  partner->ProcessGMCommand(&horizontal, nullptr);
  CGraphModCommand vertical(GraphModCommands::GetYPosHeight);
  partner->ProcessGMCommand(&vertical, nullptr);
  const float px = static_cast<float>(horizontal.Values[0]);
  const float pw = static_cast<float>(horizontal.Values[1]);
  const float py = static_cast<float>(vertical.Values[0]);
  const float ph = static_cast<float>(vertical.Values[1]);
  // ShiftPos is given differences: with the partner at x 2 and 10 wide, a grid at x 5 moves by 7.
  ShiftPos(px + pw - XPos(), py - YPos(), false);
  SetSize(Width(), ph, false);
  if (!m_xAxisVisible)
    SetSize(1.5f, Height(), false);
}

// Counterpart of AutoposBelow: the partner's x and width are taken over and y becomes its y plus
// height. With the y axis hidden the height becomes 1.5.
void CGScaleGrid::AutoposRight(CGraphMod* partner) {
  if (!partner)
    return;
  CGraphModCommand vertical(GraphModCommands::GetYPosHeight);
  partner->ProcessGMCommand(&vertical, nullptr);
  CGraphModCommand horizontal(GraphModCommands::GetXPosWidth);
  partner->ProcessGMCommand(&horizontal, nullptr);
  const float px = static_cast<float>(horizontal.Values[0]);
  const float pw = static_cast<float>(horizontal.Values[1]);
  const float py = static_cast<float>(vertical.Values[0]);
  const float ph = static_cast<float>(vertical.Values[1]);
  ShiftPos(px - XPos(), py + ph - YPos(), false);
  SetSize(pw, Height(), false);
  if (!m_yAxisVisible)
    SetSize(Width(), 1.5f, false);
}

void CGScaleGrid::CallUpdateAttachedScales() {
  CGraphMod* page = TopGraphModule();
  if (!page || page == this)
    return;
  CGraphModCommand command(kUpdateAttachedScalings);
  // The instance name goes along as sender, because attached grids recognise their partner by it.
  page->ProcessGMCommand(&command, InstanceName());
}

long CGScaleGrid::ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) {
  if (!command)
    return 0;
  if (command->Is(GraphModCommands::GetXScale)) {
    // A reversed x axis reports its bounds swapped, so a follower receives the direction along
    // with the range.
    command->Values[0] = m_xReversed ? m_xMax : m_xMin;
    command->Values[1] = m_xReversed ? m_xMin : m_xMax;
    command->Values[2] = m_xStep;
    return 1;
  }
  if (command->Is(GraphModCommands::GetYScale)) {
    command->Values[0] = m_yMin;
    command->Values[1] = m_yMax;
    command->Values[2] = m_yStep;
    return 1;
  }
  if (command->Is(GraphModCommands::SetXBounds)) {
    SetXBounds(command->Values[0], command->Values[1]);
    return 1;
  }
  if (command->Is(GraphModCommands::SetYBounds)) {
    SetYBounds(command->Values[0], command->Values[1]);
    return 1;
  }
  // The update command does not return here but goes on to the base class as well. One Invalidate
  // is enough even when both partners bear the sender's name.
  if (command->Is(kUpdateAttachedScalings) && sender) {
    if (LivePartner(m_xPartner) && m_xPartner->InstanceName() == sender)
      Invalidate(1);
    else if (LivePartner(m_yPartner) && m_yPartner->InstanceName() == sender)
      Invalidate(1);
  }
  return CGFrame::ProcessGMCommand(command, sender);
}
