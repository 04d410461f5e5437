/*
 * Places a spectrogram window on a layout page and keeps it in step with the array visualizer
 * behind it. Data, visible ranges and section positions go from the module to the window; ranges,
 * orientation, sections and hit points chosen in the window come back through its calls. Settings
 * are spread over the module, the window, the scale area and the lines page, and Informieren
 * passes one lookup mode through all of them. Until CreateSpecWnd has made the window, calls that
 * need it skip that work, and the data held by then is handed over at creation.
 */
#include "belqora/spectrogram/GSpektrogramm.h"

#include <dovrane/DateTimeFormat.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <fannulo/SeaLookup.h>
#include <sivrane/Dialog3d.h>
#include <undrava/SigCurveArray.h>
#include <undrava/SigCurveExt.h>
#include <zandrel/scale/Autoscaler.h>
#include <zandrel/scale/ScaleGrid.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/view/LayoutView.h>
#include <zandrel/view/LayoutViewContainer.h>

#include "belqora/dib/DibArea.h"
#include "belqora/spectrogram/GSpektroLinienPP.h"
#include "belqora/spectrogram/GSpektrogrammPP.h"
#include "belqora/spectrogram/SpectrogramWnd.h"
#include "belqora/spectrogram/SpektrogrammGeometrie.h"

IMPLEMENT_DYNCREATE(CGSpektrogramm, CGArrayVisualizer)

CGSpektrogramm::CGSpektrogramm() : m_page(new CGSpektrogrammPP), m_linesPage(new CGSpektroLinienPP) {
  m_hArea.m_orientation = 0;
  m_hArea.m_divisionsAlong = 10;
  m_hArea.m_divisionsAcross = 4;
  m_vArea.m_orientation = 1;
  m_vArea.m_divisionsAlong = 10;
  m_vArea.m_divisionsAcross = 4;
}

// The window first: while it goes it may still call this module.
CGSpektrogramm::~CGSpektrogramm() {
  if (m_window) {
    m_window->m_user = nullptr;
    if (m_window->GetSafeHwnd())
      m_window->DestroyWindow();
  }
  // The window holds pointers to the scale area and to the two section areas, so it has to go
  // before them.
  delete m_window;
  delete m_scaleArea;
  // The pages are taken out of the module's page list before they are deleted, so the list is not
  // left with dangling pointers.
  RemovePropPage(m_page);
  RemovePropPage(m_linesPage);
  delete m_page;
  delete m_linesPage;
}

CString CGSpektrogramm::ModuleName() { return L"CGSpektrogramm"; }

bool CGSpektrogramm::HasWindow() const { return m_window && m_window->GetSafeHwnd(); }

// ---- Life --------------------------------------------------------------------------------

void CGSpektrogramm::Create(const CString& instanceName, CModule* parent) {
  CGArrayVisualizer::Create(instanceName, parent);
  SetTransparent(1);
  EnableTransparent(0);
  // Only the objects are made here; the window gets its handle in CreateSpecWnd. They have to
  // exist before PostCreate reads the settings, because Informieren passes over a missing window
  // or scale area and their stored values would not arrive.
  m_window = new CSpectrogramWnd;
  m_window->m_user = this;
  m_scaleArea = new CDibArea(true);
  AddPropPage(m_page);
  AddPropPage(m_linesPage);
}

void CGSpektrogramm::PostCreate() {
  CGArrayVisualizer::PostCreate();
  // Reading comes first: the grid and the pages are filled from the members that it sets.
  Informieren(lookup::read);
  PassTicksToGrid();
  FillPages();
  if (PageWindow())
    CreateSpecWnd();
}

void CGSpektrogramm::InitialUpdate() { CreateSpecWnd(); }

void CGSpektrogramm::LoadSettings(CResourceSea* sea) {
  Informieren(lookup::read);
  CGArrayVisualizer::LoadSettings(sea);
  PassTicksToGrid();
}

void CGSpektrogramm::Save() {
  CGArrayVisualizer::Save();
  Informieren(lookup::write);
}

// "_IstOrdnungen" and the window's "-S" keys stay.
void CGSpektrogramm::RemoveParams() {
  CGArrayVisualizer::RemoveParams();
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const CString name = InstanceName();
  for (const wchar_t* suffix : {L"_SkalaAnAus", L"_SchnitteAnAus", L"_TickMarks", L"_Farbindex"}) {
    int unused = 0;
    sea->LookupInt(lookup::erase, name + suffix, unused, 0);
  }
  m_linesPage->Informieren(sea, name, lookup::erase);
}

void CGSpektrogramm::Invalidate(int erase) { CGraphMod::Invalidate(erase); }

void CGSpektrogramm::PassTicksToGrid() {
  if (CGScaleGrid* grid = ScaleGrid()) {
    grid->SetAxisProperties(m_tickWidth, -m_tickLength);
    grid->SetColors(Color(), RGB(0xC0, 0xC0, 0xC0));
  }
}

void CGSpektrogramm::FillPages() {
  CGSpektrogrammPP& page = *m_page;
  page.m_scale = m_scaleShown;
  page.m_hSection = m_hSectionShown;
  page.m_vSection = m_vSectionShown;
  page.m_hDistance = m_hDistance;
  page.m_vDistance = m_vDistance;
  page.m_scaleDistance = m_scaleDistance;
  page.m_tickLength = m_tickLength;
  page.m_tickWidth = m_tickWidth;
  page.m_lineWidth = m_lineWidth;
  page.SetLineColour(m_lineColour);
  page.Verbinden(this);
  // This replaces the kind the lines page has just read from its own settings with the one that
  // follows from m_orders.
  m_linesPage->Verbinden(this, m_orders);
}

// ---- Settings --------------------------------------------------------------------------------

void CGSpektrogramm::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // The mode goes into each lookup, so a value has the same key and index whether it is read or
  // written. A new value needs an index of its own under its key.
  const auto how = static_cast<lookup::mode>(mode);
  const bool reading = mode == lookup::read || mode == lookup::read_only;
  const CString name = InstanceName();
  const CString scale = name + L"_SkalaAnAus";
  const CString sections = name + L"_SchnitteAnAus";
  const CString ticks = name + L"_TickMarks";
  const CString colours = name + L"_Farbindex";
  sea->LookupInt(how, scale, m_scaleShown, 0);
  sea->LookupFloat(how, scale, m_scaleDistance, 1);
  sea->LookupInt(how, sections, m_hSectionShown, 0);
  sea->LookupInt(how, sections, m_vSectionShown, 1);
  sea->LookupFloat(how, sections, m_hDistance, 2);
  sea->LookupFloat(how, sections, m_vDistance, 3);
  sea->LookupFloat(how, ticks, m_tickLength, 0);
  sea->LookupFloat(how, ticks, m_tickWidth, 1);
  sea->LookupBool(how, name + L"_IstOrdnungen", m_orders, 0);
  // Colour map, line width and line colour pass through locals, because the map lives in other
  // objects and the other two have different types here. They are copied back only when reading.
  // Without a scale area the map starts as 1.
  int map = m_scaleArea ? m_scaleArea->ColorMode() : 1;
  sea->LookupInt(how, colours, map, 0);
  unsigned int width = static_cast<unsigned int>(m_lineWidth);
  sea->LookupInt(how, colours, width, 1);
  unsigned long colour = m_lineColour;
  sea->LookupInt(how, colours, colour, 2);
  if (reading) {
    m_lineWidth = static_cast<int>(width);
    m_lineColour = static_cast<COLORREF>(colour);
    // Scale and image get the same colour map; if only one were set, the scale would no longer
    // explain the colours of the image.
    if (m_scaleArea)
      m_scaleArea->SetColorMap(map);
    if (m_window)
      m_window->SetColorMap(map);
  }
  if (m_window) {
    // The window keeps its settings under a key of its own: an instance named A uses A-S. Its
    // autoscale values and orientation are then copied into the module, so for these the window
    // has the last word.
    m_window->Informieren(sea, name + L"-S", mode);
    TakeWindowSettings();
  }
  m_linesPage->Informieren(sea, name, mode);
}

void CGSpektrogramm::TakeWindowSettings() {
  m_zAutoscaleMode = m_window->ZAutoscaleMode();
  m_zAutoscaleRange = m_window->ZAutoscaleRange();
  m_zAutoscalePercent = m_window->ZAutoscalePercent();
  m_leftRight = m_window->Orientation() == 1;
}

// A nonzero set takes the caller's value, zero hands the current one back through the reference.
// SchnitteAnAus and Abstaende work alike. None of the three redraws, so a caller that changes
// something has to see to that.
void CGSpektrogramm::SkalaAnAus(int& on, int set) {
  if (set)
    m_scaleShown = on;
  else
    on = m_scaleShown;
}

void CGSpektrogramm::SchnitteAnAus(int& horizontal, int& vertical, int set) {
  if (set) {
    m_hSectionShown = horizontal;
    m_vSectionShown = vertical;
  } else {
    horizontal = m_hSectionShown;
    vertical = m_vSectionShown;
  }
}

void CGSpektrogramm::Abstaende(float& horizontal, float& vertical, float& scale, int set) {
  if (set) {
    m_hDistance = horizontal;
    m_vDistance = vertical;
    m_scaleDistance = scale;
  } else {
    horizontal = m_hDistance;
    vertical = m_vDistance;
    scale = m_scaleDistance;
  }
}

void CGSpektrogramm::TickMarks(float& length, float& width, int set) {
  if (!set) {
    length = m_tickLength;
    width = m_tickWidth;
    return;
  }
  m_tickLength = length;
  m_tickWidth = width;
  // The grid holds its own copy of the tick marks, so new values have to be passed on at once.
  PassTicksToGrid();
}

// ---- The window --------------------------------------------------------------------------------

void CGSpektrogramm::CreateSpecWnd() {
  CWnd* page = PageWindow();
  if (!m_window || !page || !page->GetSafeHwnd() || m_window->GetSafeHwnd())
    return;  // no page to live in, or made already
  LayoutBerechnen(CRect(0, 0, 120, 80));
  if (!m_window->Create(page, m_imageRect, WS_CHILD | WS_VISIBLE, kWindowId))
    return;
  m_scaleArea->Resize(m_scaleRect.Size(), true);
  m_window->m_scaleArea = m_scaleArea;
  m_hArea.m_orientation = 0;
  m_hArea.m_divisionsAlong = 10;
  m_hArea.m_divisionsAcross = 4;
  m_vArea.m_orientation = 1;
  m_vArea.m_divisionsAlong = 10;
  m_vArea.m_divisionsAcross = 4;
  m_window->m_horizontalArea = &m_hArea;
  m_window->m_verticalArea = &m_vArea;
  m_window->SetHoldRange(1);
  m_window->SetRangeHeldActive(1);
  // Data may have arrived while there was no window; PlotSigCurveArray then left the window out,
  // so it is supplied here.
  if (HatDaten()) {
    m_window->DatenZuweisen(DieDaten());
    m_window->DatenUebernehmen(0);
  }
  m_window->ShowWindow(SW_HIDE);
}

void CGSpektrogramm::VerlaufsFarbenFuellen(int offset, int kind, int divisor) {
  if (!HasWindow())
    return;
  m_window->FillTestPattern(offset, kind, divisor);
  m_window->Invalidate(FALSE);
}

// ---- Data ------------------------------------------------------------------------------------

void CGSpektrogramm::EnterCurves(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) {
  CGArrayVisualizer::EnterCurves(index, curve, limit);
  // A single entered curve plots the whole array again, so the cost of each call grows with the
  // array and not with the curve.
  PlotSigCurveArray(DieDaten(), DieGrenzen());
}

void CGSpektrogramm::PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) {
  if (HasWindow()) {
    m_window->m_siIndex = SiPrefixIndex() - 2;
    // Without curves the window keeps showing its test pattern.
    m_window->DatenZuweisen(data && data->ALen() > 0 ? data : &m_window->TestArray());
    m_window->DatenUebernehmen(0);
  }
  CGArrayVisualizer::PlotSigCurveArray(data, limits);
  CGScaleGrid* grid = ScaleGrid();
  // The labels follow the array the visualizer holds after the base class call, not the parameter,
  // which may be null.
  CSigCurveArray* shown = DieDaten();
  if (!grid || !shown || shown->ALen() == 0)
    return;
  // Only a mode array gets curve names as labels; for another array the style is set back and the
  // function ends.
  if (!IsModeArray()) {
    grid->SetAxisLabelStyle(1, 0);
    return;
  }
  grid->SetAxisLabelStyle(1, 3);
  // Earlier names are cleared first, or a shorter array would keep some of them. Position i then
  // carries the name of curve i, so the third curve is labelled at 2; a null curve leaves its
  // position without a name.
  grid->ClearAlternateLabels(3);
  for (std::size_t i = 0; i < shown->ALen(); ++i)
    if (const CSigCurveExt* curve = shown->Kurve(i))
      grid->SetAlternateXLabel(static_cast<double>(i), CString(curve->Name()));
}

void CGSpektrogramm::NeueSchnitte(unsigned what) {
  // Tells Ausschnitt to leave the image alone, since AfterSchnittUpdate will compute it and clear
  // the mark; otherwise the image would be computed twice. It is set before the base class call so
  // that it already holds for whatever that call sets off.
  m_sectionsPending = true;
  CGArrayVisualizer::NeueSchnitte(what);
}

void CGSpektrogramm::AfterSchnittUpdate(unsigned) {
  if (!HasWindow())
    return;
  // Colour and positions go in before ComputeImage, so that the image is computed from the new
  // sections.
  m_window->SetCrossHairColor(m_lineColour, m_lineWidth);
  m_window->SchnitteSetzen(XPosition(), ZPosition(), ShowSchnittX(), ShowSchnittZ());
  m_window->ComputeImage(0);
  m_sectionsPending = false;
  m_window->Invalidate(FALSE);
  Invalidate(1);
}

void CGSpektrogramm::Ausschnitt(int unused) {
  CGArrayVisualizer::Ausschnitt(unused);
  if (!HasWindow())
    return;
  // The window names its axes differently: its t is the module's z, along the array, and its z is
  // the module's y, the value. NeuerBereich makes the same exchange on the way back, and the two
  // have to agree.
  m_window->TBereichSetzen(ZWndMin(), ZMaxWnd());
  m_window->XBereichSetzen(XWndMin(), XMaxWnd());
  m_window->ZBereichSetzen(YWndMin(), YMaxWnd());
  m_window->m_siIndex = SiPrefixIndex() - 2;
  // The coming section update draws the image.
  if (m_sectionsPending)
    return;
  m_window->ComputeImage(0);
  m_window->Invalidate(FALSE);
}

// ---- Keys, wheel and hits ------------------------------------------------------------------------

bool CGSpektrogramm::OnArrowKey(UINT key, UINT flags) {
  // A key the base class does not take moves no section, so the users are told nothing.
  if (!CGArrayVisualizer::OnArrowKey(key, flags))
    return false;
  SchnittInfoAnUserSenden();
  return true;
}

int CGSpektrogramm::OnMouseWheel(UINT flags, short delta, CPoint point) {
  CGArrayVisualizer::OnMouseWheel(flags, delta, point);
  if (HasWindow())
    m_window->Invalidate(FALSE);
  CGraphMod* top = TopGraphModule();
  if (m_scaleShown && top && top != this) {
    // The label rectangle is kept relative to the module and is shifted to the module's position
    // for the top module: a left edge of 300 with the module at 50 becomes 350.
    CRect labels = m_scaleLabelRect;
    labels.OffsetRect(P(XPos()), P(YPos()));
    top->InvalidateRect(&labels, 1);
  }
  return 1;
}

bool CGSpektrogramm::IsInside(float x, float y) const {
  if (CGScaleGrid* grid = ScaleGrid())
    return grid->IsInside(x, y);
  return CGRectangle::IsInside(x, y);
}

// The scale stands to the right of the frame, so it widens the result while it is shown: a frame
// 200 wide with a scale of 15 and a converted distance of 5 gives 220. The grid's bounds are
// joined in only when children are asked for.
CRect CGSpektrogramm::BoundingRect(bool withChildren) {
  CRect bounds = CGFrame::BoundingRect(withChildren);
  if (m_scaleShown)
    bounds.right += m_scaleRect.Width() + P(m_scaleDistance);
  if (withChildren)
    if (CGScaleGrid* grid = ScaleGrid()) {
      const CRect gridBounds = grid->BoundingRect(true);
      bounds.UnionRect(&bounds, &gridBounds);
    }
  return bounds;
}

// ---- The window's calls ----------------------------------------------------------------------------

void CGSpektrogramm::NeueOrientierung(unsigned) {
  if (!HasWindow())
    return;
  // The orientation is handed to the visualizer before the image is computed again, so both work
  // with the same one.
  m_leftRight = m_window->Orientation() == 1;
  OrientLiRe(m_leftRight ? 1 : 0);
  m_window->ComputeImage(0);
  m_window->Invalidate(FALSE);
}

void CGSpektrogramm::NeuerBereich(unsigned) {
  if (!HasWindow())
    return;
  // The window has already changed its ranges, so here the module follows. Its autoscale values
  // are taken over first, then the ranges.
  TakeWindowSettings();
  CGArrayVisualizer::Ausschnitt(m_window->XMin(), m_window->XMax(), m_window->ZMin(), m_window->ZMax(),
                                m_window->TMin(), m_window->TMax());
  // A locked step keeps its value; an unlocked one is worked out from the range just taken over.
  // All three have to be settled before SetScaleParams.
  if (!m_xStepLocked)
    CGAutoscaler::SetScaling(m_xMin, m_xMax, m_xStep);
  if (!m_yStepLocked)
    CGAutoscaler::SetScaling(YMin(), YMax(), m_yStep);
  if (!m_zStepLocked)
    CGAutoscaler::SetScaling(m_tMin, m_tMax, m_zStep);
  SetScaleParams();
  m_window->m_siIndex = SiPrefixIndex() - 2;
}

void CGSpektrogramm::NeuerSchnitt(float t, float x, int, unsigned mode) {
  // Bit 1 of the mode stands for the abscissa section and bit 2 for the array section. Mode 3
  // moves both; mode 2 moves only the array position to t, leaves the x position as it was and
  // turns the abscissa section off through SetShown.
  const bool abscissa = (mode & 1) != 0;
  const bool array = (mode & 2) != 0;
  if (abscissa)
    SetXPosition(x);
  if (array)
    SetZPosition(t);
  SetShown(abscissa, array);
  NeueSchnitte(kSectionsAll);
  SchnittInfoAnUserSenden();
}

void CGSpektrogramm::SendDatapointToUsers(float a, float b, unsigned index, const CString& text) {
  // The info is a local and ends with this call, so a user has to copy what it wants to keep.
  SDatenpunktInfo info{a, b, index, text.GetString()};
  SendToUsers(&info, L"SpektrogrammDatenpunktInfo");
}

void CGSpektrogramm::NeuerDatenpunkt(float t, float x, float value, unsigned index) {
  CGTextBox* box = WertTextBox();
  if (!box)
    return;
  // The box is a module of its own and may have been deleted since it was set. If the check fails
  // the pointer is dropped, and later hits return at the test above.
  if (!VerifyGraphMod(0, box, 1)) {
    SetWertTextBox(nullptr);
    return;
  }
  // For this index the box shows only a dash, and the users are not informed.
  if (index == 65535) {
    box->SetTextStr(L"\x2014");
    return;
  }
  SpektrogrammGeometrie::SDatenpunkt point;
  // With the left-right orientation the axes are exchanged: t = 3 and x = 50 give a = 50 and b =
  // 3, otherwise a = 3 and b = 50.
  point.a = m_leftRight ? x : t;
  point.b = m_leftRight ? t : x;
  point.value = value;
  CSigCurveArray* data = DieDaten();
  // An index past the end of the array, or an empty slot, gives no curve; the text is then formed
  // from the position and the value alone.
  const CSigCurveExt* curve = data && index < data->ALen() ? data->Kurve(index) : nullptr;
  if (curve) {
    point.curveKnown = true;
    point.hasPoints = curve->DLen() > 0;
    // The average distance between points: a curve from 0 to 1000 with 500 points gives 2. A curve
    // without points gets 0, which avoids dividing by zero.
    point.resolution =
        point.hasPoints ? (curve->XMax() - curve->XMin()) / static_cast<float>(curve->DLen()) : 0.0f;
    point.timeAxis = data->IstZeitreihe();
    if (point.timeAxis)
      point.timeText = DateTimeFormat::FormatDateTime(data->ZeitPos(index), 3);
    point.modes = IsModeArray();
    point.curveName = curve->Name();
    point.axisStep = data->TDelta();
  }
  const CString text = SpektrogrammGeometrie::DatenpunktText(point);
  if (curve && point.modes)
    SendDatapointToUsers(point.a, point.b, index, text);
  // A user may have taken the box off the page meanwhile.
  if (VerifyGraphMod(0, box, 1))
    box->SetTextStr(text);
}

void CGSpektrogramm::EigenschaftenAufruf() { OnPopupDialog(); }

void CGSpektrogramm::SchnitteDialogAufruf(CPoint& point) { OnSpecial(point); }

void CGSpektrogramm::GrafikExportAufruf() {
  // Stays 0 when there is no application sea to ask.
  int format = 0;
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->LookupInt(lookup::read_only, L"GraphicsExportFormat", format, 0);
  ExportAlsGrafikDatei(format, false, nullptr);
  if (CLayoutViewContainer* container = LayoutViewContainer())
    if (CLayoutView* view = container->View())
      view->GraphmodMarkieren(this, true);
}

void CGSpektrogramm::ContextAufruf(unsigned flags, CPoint point) { ContextMenu(flags, point); }

void CGSpektrogramm::MoveAufruf(unsigned flags, CPoint point) { MoveGraphMod(flags, point); }

int CGSpektrogramm::Mausbewegung(unsigned flags, int x, int y) {
  if (!HasWindow())
    return 1;
  // The window reports client coordinates while the container gets screen coordinates: with the
  // client area starting at (200, 100), the point (10, 5) becomes (210, 105).
  CPoint point(x, y);
  m_window->ClientToScreen(&point);
  if (CLayoutViewContainer* container = LayoutViewContainer())
    container->Mausbewegung(flags, point);
  return 1;
}
