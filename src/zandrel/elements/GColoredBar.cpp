/*
 * Turns a value within a range into a filled bar or a pointer stripe, with marker lines cut out of
 * it. Settings come from the layout store through LookupParams, and commands arrive by name in
 * ProcessGMCommand, which passes them to the setters. The four DrawMe methods share one frame:
 * BeginDrawing prepares the device context and the markers, Fill paints the parts, and EndDrawing
 * restores the context. Drawing reads the value, range and colour members, so a setter that does
 * not invalidate shows its effect at the next redraw.
 */
#include "zandrel/elements/GColoredBar.h"

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "zandrel/elements/GColoredBarPP.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CGColoredBar, CGFrame)
IMPLEMENT_DYNCREATE(CGColoredHBar, CGColoredBar)
IMPLEMENT_DYNCREATE(CGColoredLRBar, CGColoredBar)
IMPLEMENT_DYNCREATE(CGColoredUDBar, CGColoredBar)

namespace {

// The failure flag is the second 32-bit half of the command's reserved field.
void SetFailureFlag(CGraphModCommand* command, bool failed) {
  // The low half is kept and the high half replaced: 5 with a failure becomes 0x100000005, and a
  // success clears an earlier flag. The cast comes before the shift because shifting a 32-bit int
  // by 32 is undefined.
  command->Reserved = (command->Reserved & 0xFFFFFFFFull) | (static_cast<unsigned long long>(failed ? 1 : 0) << 32);
}

}  // namespace

// "<name>_CGColoredBar_RGB_<index>".
CString CGColoredBar::ColourKey(int index) const {
  CString suffix;
  suffix.Format(L"CGColoredBar_RGB_%d", index);
  return Key(suffix);
}

CGColoredBar::CGColoredBar() : m_barPage(new CGColoredBarPP) {}

CGColoredBar::~CGColoredBar() {
  RemovePropPage(m_barPage);
  delete m_barPage;
}

void CGColoredBar::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  EnableTransparent(0);
  SetTransparent(1);
  // The settings are read before the page is filled, and the page is connected before
  // RefreshFromBar, which does nothing without a bar.
  LookupParams(1);
  m_barPage->Connect(this);
  m_barPage->RefreshFromBar();
  AddPropPage(m_barPage);
}

CString CGColoredBar::ModuleName() { return L"CGColoredBar"; }

unsigned int CGColoredBar::SupportedDataSource() { return 0x100; }

void CGColoredBar::Save() {
  CGFrame::Save();
  LookupParams(2);
}

void CGColoredBar::RemoveParams() {
  CGFrame::RemoveParams();
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  sea->Delete(Key(L"CGColoredBar_Range"));
  sea->Delete(Key(L"CGColoredBar_Marker"));
  sea->Delete(Key(L"CGColoredBar_Marker_Values"));
  for (int i = 0; i < kStateColours; ++i) {
    sea->Delete(ColourKey(i));
  }
}

void CGColoredBar::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGFrame::LoadSettings(sea);
}

// The value and the bar colour are not stored: every pass resets them.
void CGColoredBar::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  for (int i = 0; i < kStateColours; ++i) {
    const CString key = ColourKey(i);
    int red = GetRValue(m_stateColours[i]);
    int green = GetGValue(m_stateColours[i]);
    int blue = GetBValue(m_stateColours[i]);
    sea->LookupInt(how, key, red, 0);
    sea->LookupInt(how, key, green, 1);
    sea->LookupInt(how, key, blue, 2);
    // The mask keeps each component within a byte by dropping higher bits: a stored 300 becomes
    // 44, not 255.
    m_stateColours[i] = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
  }
  m_barColor = m_stateColours[0];
  const CString range = Key(L"CGColoredBar_Range");
  sea->LookupDouble(how, range, m_minimum, 0);
  sea->LookupDouble(how, range, m_maximum, 1);
  m_value = m_minimum;
  sea->LookupFloat(how, Key(L"CGColoredBar_Marker"), m_markerWidth, 0);

  CResourceList list(sea, Key(L"CGColoredBar_Marker_Values"));
  // Mode 2 rewrites the whole list from memory. Mode 1 does the same when markers are already set,
  // so those win over the stored ones; the list is read only when there are none. RemoveAll keeps
  // old lines from staying beside the new ones.
  if (mode == 2 || (mode == 1 && m_markerCount > 0)) {
    list.RemoveAll();
    for (int i = 0; i < m_markerCount; ++i) {
      if (CResourceEntry* line = list.AddLineTail())
        line->SetDouble(m_markers[i], 0);
    }
    return;
  }
  m_markerCount = 0;
  // Lines after the sixteenth are ignored, which keeps the index inside m_markers.
  for (bool more = list.GotoHead(); more && m_markerCount < kMaxMarkers; more = list.GotoNext()) {
    if (CResourceEntry* line = list.GetCurrentLine())
      m_markers[m_markerCount++] = line->GetDouble(0);
  }
}

void CGColoredBar::LookupPointerWidth(float& width) {
  if (CResourceSea* sea = TheSea())
    sea->LookupFloat(lookup::mode(1), Key(L"CGColoredBar_Bar"), width, 0);
}

void CGColoredBar::SetBarValue(double value) {
  // In a range of 0 to 100 a value of 130 is stored as 100. A following 150 is limited to the same
  // 100 and causes no redraw.
  const double limited = std::min(std::max(value, m_minimum), m_maximum);
  if (limited == m_value)
    return;
  m_value = limited;
  Invalidate(0);
}

int CGColoredBar::SetBarColor(int index) {
  // The cast lets one comparison refuse both ends: -1 becomes a huge unsigned number.
  if (static_cast<unsigned>(index) >= kStateColours)
    return 0;
  m_barColor = m_stateColours[index];
  return 1;
}

int CGColoredBar::SetRange(double minimum, double maximum) {
  // Written as a negation so that a limit that is not a number is refused too.
  if (!(maximum > minimum))
    return 0;
  m_minimum = minimum;
  m_maximum = maximum;
  return 1;
}

int CGColoredBar::SetMarkers(int count, const double* values) {
  // A count of 20 keeps the first 16 and returns 0; a negative count clears the markers and
  // returns 1. A null array gives markers at 0.
  m_markerCount = std::max(0, std::min(count, kMaxMarkers));
  for (int i = 0; i < m_markerCount; ++i)
    m_markers[i] = values ? values[i] : 0;
  return count <= kMaxMarkers ? 1 : 0;
}

// Nothing is checked here: the page refuses a bad range before it calls this, and colours must
// point to kStateColours entries.
void CGColoredBar::TakePageValues(double minimum, double maximum, const COLORREF* colours) {
  m_minimum = minimum;
  m_maximum = maximum;
  std::copy(colours, colours + kStateColours, m_stateColours);
}

// The commands handled here return 0 even when they are refused; a refusal shows only in the
// failure flag. SetBarValue cannot be refused and leaves the flag as it was.
long CGColoredBar::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (!command)
    return CGFrame::ProcessGMCommand(command, text);
  if (command->Is(L"SetBarColor")) {
    SetFailureFlag(command, SetBarColor(command->IntValue) == 0);
    return 0;
  }
  if (command->Is(L"SetBarValue")) {
    SetBarValue(command->Values[0]);
    return 0;
  }
  if (command->Is(L"SetRange")) {
    SetFailureFlag(command, SetRange(command->Values[0], command->Values[1]) == 0);
    return 0;
  }
  if (command->Is(L"SetMarkers")) {
    // Index carries the count, and Data must point to that many doubles, of which at most 16 are
    // read.
    SetFailureFlag(command, SetMarkers(command->Index, static_cast<const double*>(command->Data)) == 0);
    return 0;
  }
  return CGFrame::ProcessGMCommand(command, text);
}

double CGColoredBar::Fraction(double value, double minimum, double maximum) {
  const double span = maximum - minimum;
  if (span == 0)
    return 0;
  const double f = (value - minimum) / span;
  // The callers cast the result to int, which is undefined for infinity or a value that is not a
  // number, so those become 0. The result is not limited to 0 to 1.
  return std::isfinite(f) ? f : 0;
}

// A pointer at an end of the range leaves one part empty or turned over;
// such a part is no area, and GDI would paint a row of it all the same.
void CGColoredBar::Fill(CDC* dc, int left, int top, int right, int bottom, COLORREF colour) {
  if (right <= left || bottom <= top)
    return;
  CBrush brush(colour);
  const CRect area(left, top, right, bottom);
  dc->FillRect(&area, &brush);
}

// After true the caller must call EndDrawing once. False is returned before SaveDC, so there is
// then nothing to restore.
bool CGColoredBar::BeginDrawing(CDC* dc, CRect& area, bool clipToArea, bool vertical) {
  if (!RedrawNeeded(dc))
    return false;
  CGFrame::DrawMe(dc);
  dc->SaveDC();
  // The negative origin puts the module's upper left corner at logical 0,0, the system the usable
  // rectangle is drawn in.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  area = GetUsableRect();
  // FillRect leaves out the right and bottom edge, so one more unit makes the fills cover the last
  // column and row.
  area.right += 1;
  area.bottom += 1;
  if (clipToArea)
    dc->IntersectClipRect(&area);
  // Markers first, cut out of the clipping so the bar leaves them standing.
  const int thickness = P(m_markerWidth);
  const int half = P(m_markerWidth * 0.5f);
  for (int i = 0; i < m_markerCount; ++i) {
    const double m = m_markers[i];
    // Markers on or outside the limits are not drawn. Passing this test also means the maximum
    // exceeds the minimum, so the divisions below never have a zero divisor.
    if (!(m > m_minimum && m < m_maximum))
      continue;
    CRect stripe;
    if (vertical) {
      // Vertical positions count down from the maximum: for 0 to 100 on a height of 200, marker 75
      // lies 50 below the top, and half the thickness centres the stripe on it.
      const int top = area.top + static_cast<int>((m_maximum - m) / (m_maximum - m_minimum) * area.Height()) - half;
      stripe.SetRect(area.left, top, area.right, top + thickness);
    } else {
      const int left = area.left + static_cast<int>((m - m_minimum) / (m_maximum - m_minimum) * area.Width()) - half;
      stripe.SetRect(left, area.top, left + thickness, area.bottom);
    }
    Fill(dc, stripe.left, stripe.top, stripe.right, stripe.bottom, FrameColor());
    // The exclusion lasts until EndDrawing restores the saved context.
    dc->ExcludeClipRect(&stripe);
  }
  return true;
}

void CGColoredBar::DrawMe(CDC* dc) {
  CRect r;
  if (!BeginDrawing(dc, r, false, true))
    return;
  // With r from 0 to 200 and a fraction of 0.25, y is 150: the bar fills 150 to 200 and the
  // background 0 to 150, so no pixel is painted twice.
  const int y = r.bottom - static_cast<int>(CurrentFraction() * r.Height());
  Fill(dc, r.left, y, r.right, r.bottom, m_barColor);
  Fill(dc, r.left, r.top, r.right, y, Color());
  EndDrawing(dc);
}

void CGColoredHBar::DrawMe(CDC* dc) {
  CRect r;
  if (!BeginDrawing(dc, r, false, false))
    return;
  const int x = r.left + static_cast<int>(CurrentFraction() * r.Width());
  Fill(dc, r.left, r.top, x, r.bottom, BarColor());
  Fill(dc, x, r.top, r.right, r.bottom, Color());
  EndDrawing(dc);
}

void CGColoredLRBar::Create(const CString& instanceName, CModule* parent) {
  CGColoredBar::Create(instanceName, parent);
  LookupPointerWidth(m_pointerWidth);
}

void CGColoredLRBar::DrawMe(CDC* dc) {
  CRect r;
  if (!BeginDrawing(dc, r, true, false))
    return;
  const int width = P(m_pointerWidth);
  // The stripe is centred on the value: at half of a 200 wide area a pointer 10 wide covers 95 to
  // 105. At fraction 0 it starts at -5, and the clipping asked for above cuts off what lies
  // outside.
  const int left = r.left + static_cast<int>(CurrentFraction() * r.Width()) - P(m_pointerWidth * 0.5f);
  Fill(dc, r.left, r.top, left, r.bottom, Color());
  Fill(dc, left, r.top, left + width, r.bottom, BarColor());
  Fill(dc, left + width, r.top, r.right, r.bottom, Color());
  EndDrawing(dc);
}

void CGColoredUDBar::Create(const CString& instanceName, CModule* parent) {
  CGColoredBar::Create(instanceName, parent);
  LookupPointerWidth(m_pointerWidth);
}

void CGColoredUDBar::DrawMe(CDC* dc) {
  CRect r;
  if (!BeginDrawing(dc, r, true, true))
    return;
  const int width = P(m_pointerWidth);
  // This is the stripe's lower edge. With r.bottom 200, half a pointer of 5 and a fraction of 0.25
  // on a height of 200 it is 155, so a pointer 10 wide covers 145 to 155 around 150.
  const int bottom = r.bottom + P(m_pointerWidth * 0.5f) - static_cast<int>(CurrentFraction() * r.Height());
  Fill(dc, r.left, bottom, r.right, r.bottom, Color());
  Fill(dc, r.left, bottom - width, r.right, bottom, BarColor());
  Fill(dc, r.left, r.top, r.right, bottom - width, Color());
  EndDrawing(dc);
}
