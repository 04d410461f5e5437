/*
 * The plot collects pointers to curves in numbered sources and derives a merged list, axis ranges,
 * colours and a legend from them. Callers obtain a source number, enter curves and markers under
 * it and cancel it when done; source 0 is reserved by the constructor. Entering, clearing or
 * cancelling curves requests autoscaling, which can draw on the merged ranges. Settings and the
 * names of the title, legend and cursor boxes travel through LookupParams, and PostCreate turns
 * the names into pointers. Those pointers are verified before the boxes are used, since the boxes
 * are separate modules.
 */
#include "zandrel/plot/SigCurvePlot.h"

#include <algorithm>

#include "fannulo/ResourceSea.h"
#include "fannulo/SeaLookup.h"
#include "resource.h"
#include "undrava/SigCurve.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "undrava/SigPairsList.h"
#include "zandrel/plot/SigCurvePlotPages.h"
#include "zandrel/text/GKeysTextBox.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNCREATE(CGSigCurvePlot, CGScaleGrid)

namespace {

// Data-source bits of text boxes and of boxes that take keys.
constexpr unsigned kCpTextBoxBit = 0x1;
// A box whose SupportedDataSource has this bit is cast to CGKeysTextBox on the strength of the bit
// alone.
constexpr unsigned kCpKeysBit = 0x2;

bool CpValidSource(int source) { return source >= 0 && source < CGSigCurvePlot::kSources; }

// At most 120 characters and the terminator are copied. Taking the array by reference ties the
// limit to the array's size at compile time.
void CpCopyName(wchar_t (&target)[121], const CString& name) { lstrcpynW(target, name, 121); }

}  // namespace

CGSigCurvePlot::CGSigCurvePlot() {
  m_specialMenuTextId = IDS_CP_AUTOSCALE;
  SetZweidimensional(1);
  m_curvePage = new CGSigCurvePlotPP;
  m_legendPage = new CGLegendePP;
  m_cursorPage = new CGPlotCursorPP;
  // Width index 1 selects the first line width in GetCurveColor, so colours have a usable width
  // before the table is read.
  for (int i = 0; i < 64; ++i)
    m_widthIndices[i] = 1;
  m_merged.reserve(16);
  ResetFieldOfCurveLists();
  // This follows the reset, which clears the flag of every source. RegisterSource never hands out
  // 0, so the flag has to be set here.
  m_inUse[0] = 1;
}

// The pages are taken out of the property list before they are deleted, so the list holds no
// dangling pointers. The curves are not deleted, as the lists hold only pointers to them.
CGSigCurvePlot::~CGSigCurvePlot() {
  DestroyFieldOfCurveLists();
  RemovePropPage(m_curvePage);
  RemovePropPage(m_legendPage);
  RemovePropPage(m_cursorPage);
  delete m_curvePage;
  delete m_legendPage;
  delete m_cursorPage;
}

// Source 0 is closed along with the others; a caller that wants to go on using it must set its
// flag again.
void CGSigCurvePlot::ResetFieldOfCurveLists() {
  for (int i = 0; i < kSources; ++i) {
    m_curves[i].clear();
    m_markers[i].clear();
    m_specialPoints[i] = nullptr;
    m_inUse[i] = 0;
  }
  RemoveAllMarks();
  m_areaFirst = m_areaSecond = nullptr;
}

void CGSigCurvePlot::DestroyFieldOfCurveLists() {
  for (int i = 0; i < kSources; ++i) {
    m_curves[i].clear();
    m_markers[i].clear();
  }
}

// The stored settings are read before the pages are connected. LookupParams builds its keys from
// the instance name, so it runs after the base class has been given that name.
void CGSigCurvePlot::Create(const CString& instanceName, CModule* parent) {
  CGScaleGrid::Create(instanceName, parent);
  EnableAutoscaleCheckboxes(true);
  LookupParams(1);
  ReadColoursAndWidths();
  m_curvePage->Connect(this);
  m_legendPage->Connect(this);
  m_cursorPage->Connect(this);
  AddPropPage(m_curvePage);
  AddPropPage(m_legendPage);
  AddPropPage(m_cursorPage);
}

void CGSigCurvePlot::ReadColoursAndWidths() {
  UINT count = 0;
  LookupColorTable(TheProjectSea(), m_colours, m_widthIndices, count, 64, 3);
  // The count is limited to the 64 entries of the arrays because ColourForIndex and GetCurveColor
  // use it as their bound.
  m_colourCount = std::min<UINT>(count, 64);
  LookupLinewidthValues(TheProjectSea(), m_lineWidths, &m_pointThreshold, 3);
}

// The boxes are searched by name below the top graph module, or below this plot when there is
// none. A name that is not found, or that belongs to something other than a text box, leaves the
// pointer unchanged.
void CGSigCurvePlot::PostCreate() {
  CGScaleGrid::PostCreate();
  CGraphMod* top = TopGraphModule() ? TopGraphModule() : this;
  auto find = [&](const wchar_t* name) -> CGTextBox* {
    // LookupParams stores "-" when there is no box, so such a name is not searched for.
    if (!name[0] || name[0] == L'-')
      return nullptr;
    CModule* module = top->FindModuleByName(name);
    return module && module->IsKindOf(RUNTIME_CLASS(CGTextBox)) ? static_cast<CGTextBox*>(module) : nullptr;
  };
  if (CGTextBox* box = find(m_titleBoxName))
    m_titleBox = box;
  if (CGTextBox* box = find(m_legendBoxName))
    m_legendBox = box;
  if (CGTextBox* box = find(m_cursorBoxName))
    m_cursorBox = box;
}

CString CGSigCurvePlot::ModuleName() { return L"CGSigCurvePlot"; }

unsigned int CGSigCurvePlot::SupportedDataSource() { return kCurvePlotSources; }

void CGSigCurvePlot::Save() {
  CGScaleGrid::Save();
  LookupParams(2);
}

void CGSigCurvePlot::RemoveParams() {
  CGScaleGrid::RemoveParams();
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // The list covers the keys LookupParams uses. A key added there has to be added here, or it
  // stays behind in the sea.
  for (const wchar_t* suffix : {L"_CGSigCurvePlot_PenWidth", L"_CGSigCurvePlot_2ndPenWidth", L"_CGSigCurvePlot_PlotStyle",
                                L"_CGSigCurvePlot_Legende", L"_CGSigCurvePlot_Legende2"})
    sea->Delete(InstanceName() + suffix);
}

void CGSigCurvePlot::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGScaleGrid::LoadSettings(sea);
}

void CGSigCurvePlot::SetDialogData() {
  CGScaleGrid::SetDialogData();
  m_legendPage->RefreshFromPlot();
  m_curvePage->RefreshFromPlot();
}

// BoxOfPage and BoxOfPlot differ only in the last argument to VerifyGraphMod. Null gives false,
// and callers make no call on a box that fails the test.
bool CGSigCurvePlot::BoxOfPage(CGTextBox* box, unsigned mask) {
  return box && VerifyGraphMod(mask, box, 1) != 0;
}

bool CGSigCurvePlot::BoxOfPlot(CGTextBox* box, unsigned mask) {
  return box && VerifyGraphMod(mask, box, 0) != 0;
}

// Names longer than the key's 99 characters allow are kept whole: the sea
// takes keys of any length.
void CGSigCurvePlot::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // Mode 2, used by Save, first renews the names from the pointers, so a replaced box is stored
  // under its current name and a vanished one as "-".
  if (mode == 2) {
    auto refresh = [](CGTextBox*& box, bool present, wchar_t (&name)[121]) {
      if (!present)
        box = nullptr;
      CpCopyName(name, box ? box->InstanceName() : CString(L"-"));
    };
    refresh(m_titleBox, BoxOfPlot(m_titleBox, 0), m_titleBoxName);
    refresh(m_legendBox, BoxOfPage(m_legendBox, 0), m_legendBoxName);
    refresh(m_cursorBox, BoxOfPage(m_cursorBox, 0), m_cursorBoxName);
  }
  // Several values share one key and are told apart by the last argument, their position. Changing
  // a position would make existing entries come back in the wrong member.
  const auto how = static_cast<lookup::mode>(mode);
  const CString style = InstanceName() + L"_CGSigCurvePlot_PlotStyle";
  const CString legend = InstanceName() + L"_CGSigCurvePlot_Legende";
  const CString legend2 = InstanceName() + L"_CGSigCurvePlot_Legende2";
  sea->LookupInt(how, style, m_plotStyle, 0);
  sea->LookupInt(how, style, m_pointSymbol, 1);
  sea->LookupFloat(how, style, m_pointSize, 2);
  sea->LookupInt(how, legend, m_titleEnabled, 0);
  sea->LookupInt(how, legend, m_legendEnabled, 1);
  CString title = m_titleBoxName;
  CString legendName = m_legendBoxName;
  sea->LookupString(how, legend, title, 2);
  sea->LookupString(how, legend, legendName, 3);
  CpCopyName(m_titleBoxName, title);
  CpCopyName(m_legendBoxName, legendName);
  // Position 2 of this key passes through a throwaway variable: no member receives it, and the
  // cursor box's name stays at position 3.
  float ignored = 0;
  sea->LookupInt(how, legend2, m_condensedLegend, 0);
  sea->LookupInt(how, legend2, m_cursorReadout, 1);
  sea->LookupFloat(how, legend2, ignored, 2);
  CString cursorName = m_cursorBoxName;
  sea->LookupString(how, legend2, cursorName, 3);
  CpCopyName(m_cursorBoxName, cursorName);
}

// ---------------------------------------------------------------------------
// Sources

int CGSigCurvePlot::RegisterSource() {
  // The lowest free number wins: with 0, 1 and 3 in use the result is 2. A result of 0 means that
  // no number was free.
  for (int i = 1; i < kSources; ++i) {
    if (!m_inUse[i]) {
      m_inUse[i] = 1;
      return i;
    }
  }
  return 0;
}

// A negative number cancels all sources but 0 and leaves the caller's variable as it is. Otherwise
// the variable is set to 0, so cancelling twice does nothing the second time.
void CGSigCurvePlot::CancelSource(int& source) {
  if (source == 0 || source >= kSources)
    return;
  if (source < 0) {
    for (int i = 1; i < kSources; ++i) {
      // The call sets its argument to 0. Passing i itself would throw the loop back to 1 again and
      // again.
      int s = i;
      CancelSource(s);
    }
    return;
  }
  // RemoveMarkers ignores sources that are not in use, so it has to run before the flag is
  // cleared.
  RemoveMarkers(source);
  m_curves[source].clear();
  m_specialPoints[source] = nullptr;
  m_inUse[source] = 0;
  source = 0;
  InvalidateXBounds();
  InvalidateYBounds();
  m_autoscale = 1;
}

void CGSigCurvePlot::CurvesChanged() {
  LegendeAktualisieren();
  m_cursorPage->MarkListOutdated();
  InvalidateXBounds();
  InvalidateYBounds();
  m_autoscale = 1;
}

// Curves and markers go, but the source stays registered and can be filled again, unlike after
// CancelSource. A negative number empties all sources, including 0.
void CGSigCurvePlot::ResetContent(int source) {
  if (source >= kSources)
    return;
  if (source < 0) {
    for (int i = 0; i < kSources; ++i)
      ResetContent(i);
  } else if (m_inUse[source]) {
    m_curves[source].clear();
    RemoveMarkers(source);
  }
  CurvesChanged();
}

// Only the pointer is stored, so the signal has to live as long as it is entered here.
void CGSigCurvePlot::EnterCurve(CSignal* curve, int source) {
  if (!CpValidSource(source) || !m_inUse[source])
    return;
  m_curves[source].push_back(curve);
  m_autoscale = 1;
  LegendeAktualisieren();
  m_cursorPage->MarkListOutdated();
}

// There is no test of the in-use flag, and legend, cursor page and autoscaling are left alone.
// Curves in a source not in use stay out of the merged list and the legend.
void CGSigCurvePlot::EnterCurveDirect(CSignal* curve, int source) {
  if (CpValidSource(source))
    m_curves[source].push_back(curve);
}

void CGSigCurvePlot::EnterCurveArray(CSigCurveArray* array, int source) {
  if (!array || !CpValidSource(source) || !m_inUse[source] || array->ALen() == 0)
    return;
  // The pointers are taken once; curves added to the array afterwards do not appear in the plot.
  for (std::size_t i = 0; i < array->ALen(); ++i)
    m_curves[source].push_back(array->Kurve(i));
  m_autoscale = 1;
  LegendeAktualisieren();
  m_cursorPage->MarkListOutdated();
}

void CGSigCurvePlot::EnterCurveList(CSigPairsList* list, int source) {
  if (!list || !CpValidSource(source) || !m_inUse[source] || list->IstLeer())
    return;
  for (POSITION position = list->GetHeadPosition(); position;)
    m_curves[source].push_back(static_cast<CSigPairs*>(list->GetNext(position)));
  m_autoscale = 1;
  LegendeAktualisieren();
  m_cursorPage->MarkListOutdated();
}

// The area needs both curves. If either is null both are dropped, which is also the way to switch
// the area off.
void CGSigCurvePlot::EnterAreaCurves(CSigCurve* first, CSigCurve* second) {
  if (!first || !second)
    first = second = nullptr;
  m_areaFirst = first;
  m_areaSecond = second;
}

void CGSigCurvePlot::EnterMarker(int source, double x, const CString& text, int colourIndex) {
  EnterOrderMarker(source, x, 0.0, text, colourIndex);
}

void CGSigCurvePlot::EnterOrderMarker(int source, double x, double order, const CString& text, int colourIndex) {
  if (!CpValidSource(source) || !m_inUse[source])
    return;
  const COLORREF colour = ColourForIndex(static_cast<unsigned>(colourIndex));
  // The mark is kept under its source as well, so that RemoveMarkers can take away that source's
  // marks and leave the others.
  m_markers[source].push_back(SetNewMark(x, text, static_cast<int>(colour), order));
}

// One set of points is kept per source, and a new set replaces the old. Null or empty input leaves
// the existing set in place.
void CGSigCurvePlot::EnterSpecialPoints(CSigPairs* points, int source) {
  if (!points || !CpValidSource(source) || !m_inUse[source] || points->NPaare() == 0)
    return;
  m_specialPoints[source] = points;
}

void CGSigCurvePlot::RemoveMarkers(int source) {
  if (!CpValidSource(source) || !m_inUse[source])
    return;
  for (CUserLabel* mark : m_markers[source])
    RemoveMark(mark);
  m_markers[source].clear();
}

// The merged list runs by rising source number, so a higher number puts the curves later. With
// sources 0 to 3 in use, source 1 moves to 4, the caller's variable becomes 4 and number 1 is free
// again. Other copies of the old number are then out of date. If the last number is taken, nothing
// moves.
void CGSigCurvePlot::DrawLast(int& source) {
  if (source < 1 || source >= kSources)
    return;
  int highest = 0;
  for (int i = kSources - 1; i >= 1 && highest == 0; --i)
    if (m_inUse[i])
      highest = i;
  if (highest == kSources - 1 || source == highest + 1)
    return;
  const int target = highest + 1;
  auto& curves = m_curves[source];
  // The entries are appended because EnterCurveDirect can already have put curves into a source
  // that is not in use.
  m_curves[target].insert(m_curves[target].end(), curves.begin(), curves.end());
  curves.clear();
  auto& markers = m_markers[source];
  m_markers[target].insert(m_markers[target].end(), markers.begin(), markers.end());
  markers.clear();
  m_inUse[source] = 0;
  m_inUse[target] = 1;
  source = target;
}

COLORREF CGSigCurvePlot::ColourForIndex(unsigned index) const {
  // An index beyond the table gets the first colour. A negative index cast to unsigned becomes
  // very large and ends there too, whereas GetCurveColor wraps around.
  return index < m_colourCount ? m_colours[index] : m_colours[0];
}

// ---------------------------------------------------------------------------
// Merged list, colours and ranges

const std::vector<CSignal*>& CGSigCurvePlot::GetMergedCurveList() {
  // The list is a member that is rebuilt on each call. A reference from an earlier call sees the
  // new content, so do not call this again while iterating over it.
  m_merged.clear();
  for (int i = 0; i < kSources; ++i)
    if (m_inUse[i])
      m_merged.insert(m_merged.end(), m_curves[i].begin(), m_curves[i].end());
  m_totalCurves = m_merged.size();
  return m_merged;
}

void CGSigCurvePlot::GetCurveColor(const CSignal* curve, COLORREF& colour, float& width) const {
  unsigned index = 0;
  if (curve && (curve->IsSigCurveAny() || curve->IsSigPairs()))
    index = static_cast<unsigned>(curve->Color());
  // This case also keeps the remainder below from dividing by zero.
  if (m_colourCount == 0) {
    colour = 0;
    width = m_lineWidths[0];
    return;
  }
  // Indices beyond the table wrap around: with 10 colours, index 12 takes colour 2.
  index %= m_colourCount;
  colour = m_colours[index];
  // Width indices count from 1 and repeat over the three widths, so 5 gives (5 - 1) % 3 = 1, the
  // second width. A negative remainder of -1 is raised to 2.
  int w = (m_widthIndices[index] - 1) % 3;
  if (w < 0)
    w += 3;
  width = m_lineWidths[w];
}

// The first curve sets min and max, later ones widen them.
template <class Range>
bool CGSigCurvePlot::MergedRange(float& min, float& max, Range range) {
  bool first = true;
  for (CSignal* curve : GetMergedCurveList()) {
    float lo = 0;
    float hi = 0;
    range(curve, lo, hi);
    if (first) {
      min = lo;
      max = hi;
      first = false;
    } else {
      min = std::min(min, lo);
      max = std::max(max, hi);
    }
  }
  // Ranges of 0 to 5 and -2 to 3 merge to -2 to 5. With no curves min and max stay untouched; with
  // a flat result such as 4 to 4 they are set, but the answer is still false.
  return !first && max > min;
}

// An extended curve's x range counts with its x scale factor.
bool CGSigCurvePlot::FindeXBereich(float& min, float& max) {
  return MergedRange(min, max, [](CSignal* curve, float& lo, float& hi) {
    curve->GetXRange(lo, hi);
    if (curve->IsSigCurveExt()) {
      // A factor of 0.001 turns a range of 0 to 5000 into 0 to 5. The type test above is what
      // permits the cast.
      const float f = static_cast<CSigCurveExt*>(curve)->ScaleFactor();
      lo *= f;
      hi *= f;
    }
  });
}

bool CGSigCurvePlot::FindeYBereich(float& min, float& max) {
  return MergedRange(min, max, [](CSignal* curve, float& lo, float& hi) { curve->GetYRange(lo, hi); });
}

// ---------------------------------------------------------------------------
// Legend and title

void CGSigCurvePlot::LegendeAktualisieren() {
  // A box that fails the test is forgotten before anything is called on it, even when the legend
  // is switched off.
  if (m_legendBox && !BoxOfPage(m_legendBox, 0))
    m_legendBox = nullptr;
  if (!m_legendEnabled || !m_legendBox)
    return;
  const bool keys = (m_legendBox->SupportedDataSource() & kCpKeysBit) != 0;
  auto* keysBox = keys ? static_cast<CGKeysTextBox*>(m_legendBox) : nullptr;
  // A keys box is cleared and filled with this plot as the owner argument; a plain text box has
  // its whole text replaced.
  if (keysBox)
    keysBox->ClearKeys(this);
  else
    m_legendBox->SetTextStr(L"");
  CString text;
  CString previous;
  int previousColour = 0;
  bool havePrevious = false;
  for (int s = 0; s < kSources; ++s) {
    if (!m_inUse[s])
      continue;
    for (CSignal* curve : m_curves[s]) {
      if (!curve || !(curve->IsSigCurveAny() || curve->IsSigPairs()))
        continue;
      const bool extended = curve->IsSigCurveExt() || curve->IsSigPairs();
      CString line = (extended && !curve->ExtName().IsEmpty()) ? curve->ExtName() : CString(curve->Name());
      line += L"\r\n";
      const int colour = curve->Color();
      // Only neighbours are compared, also across sources: entries A, A, B, A with equal colours
      // shrink to A, B, A.
      if (m_condensedLegend && havePrevious && line == previous && colour == previousColour)
        continue;
      previous = line;
      previousColour = colour;
      havePrevious = true;
      if (keysBox)
        keysBox->AddColorIndexKey(line, colour, this, false);
      else
        text += line;
    }
  }
  if (keysBox)
    keysBox->AddKeysCompleted();
  else
    m_legendBox->SetTextStr(text);
  m_legendBox->Invalidate(1);
}

void CGSigCurvePlot::SetPlotTitle(CString title, bool force) {
  // The force argument overrides the switch for the title, but not the test of the box.
  if (!m_titleEnabled && !force)
    return;
  if (!BoxOfPlot(m_titleBox, 0)) {
    m_titleBox = nullptr;
    return;
  }
  // The command's data points into this call's own copy of the title, so the text is valid only
  // until the call returns.
  CGraphModCommand command(L"SetTextStr");
  // The text box reads the command's data as the text itself.
  command.Data = const_cast<wchar_t*>(title.GetString());
  command.Index = 1;
  m_titleBox->ProcessGMCommand(&command, nullptr);
}

// The keys of this plot are removed from the old box while its pointer is still at hand. The new
// box is filled by the next LegendeAktualisieren.
void CGSigCurvePlot::SetLegendenBox(CGTextBox* box) {
  if (BoxOfPage(m_legendBox, kCpTextBoxBit) && (m_legendBox->SupportedDataSource() & kCpKeysBit))
    static_cast<CGKeysTextBox*>(m_legendBox)->ClearKeys(this);
  m_legendBox = box;
}

void CGSigCurvePlot::SetCursorBox(CGTextBox* box) {
  if (m_cursorBox) {
    // If the previous box no longer passes the test, the cursor readout is switched off and the
    // box is not called.
    if (!BoxOfPage(m_cursorBox, kCpTextBoxBit))
      m_cursorReadout = 0;
    else if (m_cursorBox->SupportedDataSource() & kCpKeysBit)
      static_cast<CGKeysTextBox*>(m_cursorBox)->ClearKeys(this);
  }
  m_cursorBox = box;
}

// ---------------------------------------------------------------------------
// Commands and redraw test

long CGSigCurvePlot::ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) {
  if (!command)
    return 0;
  if (command->Is(L"EnterCurve")) {
    // The data is taken to be a CSignal pointer without a check of its type, so the sender has to
    // supply one.
    if (CpValidSource(command->Index) && m_inUse[command->Index])
      EnterCurve(static_cast<CSignal*>(command->Data), command->Index);
    return 0;
  }
  if (command->Is(L"TafelWischen")) {
    // The plot empties its sources first and then passes the command on, so that the base class
    // can act on it too.
    ResetContent(-1);
    CGScaleGrid::ProcessGMCommand(command, sender);
    return 0;
  }
  if (command->Is(L"SetPlotLineWidths")) {
    ReadColoursAndWidths();
    return 0;
  }
  return CGScaleGrid::ProcessGMCommand(command, sender);
}

int CGSigCurvePlot::RedrawNeeded(CDC* dc) {
  CGScaleGrid* area = nullptr;
  MyPlotArea(area);
  if (area && area != this) {
    // The test gets the device context between SaveDC and RestoreDC(-1), so its changes do not
    // leak out. The restore comes before the return to keep the pairs balanced.
    dc->SaveDC();
    const int needed = area->RedrawNeeded(dc);
    dc->RestoreDC(-1);
    if (needed)
      return needed;
  }
  dc->SaveDC();
  // This calls CGRectangle's test directly and bypasses the one in CGScaleGrid; the plot area, if
  // it is another grid, was asked above.
  const int needed = CGRectangle::RedrawNeeded(dc);
  dc->RestoreDC(-1);
  return needed;
}
