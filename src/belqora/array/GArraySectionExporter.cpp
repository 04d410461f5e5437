#include "belqora/array/GArraySectionExporter.h"

#include "belqora/LibResources.h"
#include "belqora/array/GArraySectionSettings.h"
#include "dovrane/DateTimeFormat.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNCREATE(CGArraySectionExporter, CGArrayManager)

namespace {

// "%s (%g %s)": a section's name, its position and the unit.
CString PositionTitle(const wchar_t* name, float position, const CString& unit) {
  CString title;
  title.Format(L"%s (%g %s)", name ? name : L"", static_cast<double>(position), unit.GetString());
  return title;
}

CString Formatted(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

}  // namespace

CGArraySectionExporter::CGArraySectionExporter() { m_specialMenuTextId = IDS_BQ_EXTERNAL_SECTION; }

// The arrays shown are not the exporter's; only the list of them, the pair
// pool and the two pair sections are (members).
CGArraySectionExporter::~CGArraySectionExporter() = default;

CString CGArraySectionExporter::ModuleName() { return L"ArraySectionExporter"; }

void CGArraySectionExporter::PostCreate() {
  CGArrayManager::PostCreate();
  SetUserName(InstanceName());
  LookupSectionParams(1);
}

void CGArraySectionExporter::LoadSettings(CResourceSea* sea) {
  CGArrayManager::LoadSettings(sea);
  LookupSectionParams(1);
}

void CGArraySectionExporter::Save() {
  CGArrayManager::Save();
  LookupSectionParams(2);
}

// Only plots still on the page are told; a deleted one has already said so
// (OnGraphModDestruction), but the check keeps a plot deleted behind the
// page's back from being touched.
void CGArraySectionExporter::PreDestroy() {
  for (CGSigCurvePlot* plot : {m_xPlot, m_zPlot}) {
    if (plot && VerifyGraphMod(0, plot, 1)) {
      int data = plot == m_xPlot ? m_xDataSource : m_zDataSource;
      int limits = plot == m_xPlot ? m_xLimitSource : m_zLimitSource;
      plot->CancelSource(data);
      plot->CancelSource(limits);
      plot->UnRegisterGraphModUser(this);
    }
  }
  m_xPlot = nullptr;
  m_zPlot = nullptr;
  m_xDataSource = m_xLimitSource = m_zDataSource = m_zLimitSource = 0;
  CGRectangle::PreDestroy();
}

void CGArraySectionExporter::OnGraphModDestruction(CGraphMod* module) {
  if (module == m_xPlot) {
    m_xPlot = nullptr;
    m_xDataSource = m_xLimitSource = 0;
  }
  if (module == m_zPlot) {
    m_zPlot = nullptr;
    m_zDataSource = m_zLimitSource = 0;
  }
  if (module == m_valueBox)
    m_valueBox = nullptr;
}

void CGArraySectionExporter::DrawMe(CDC* dc) {
  if (RedrawNeeded(dc))
    CGFrame::DrawMe(dc);
}

// ---------------------------------------------------------------------------
// Parameters

CModule* CGArraySectionExporter::ModuleAtCode(const CString& code) const {
  CModule* parent = ContainerModule();
  return parent ? parent->SubModules().FindModuleByPositionCode(code) : nullptr;
}

CString CGArraySectionExporter::CodeOf(const CGraphMod* module) const {
  CModule* parent = ContainerModule();
  const CString code = (module && parent) ? parent->SubModules().ModulePositionCode(module) : CString();
  return code.IsEmpty() ? CString(L"x") : code;
}

void CGArraySectionExporter::LookupSectionParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString name = InstanceName();
  CString codes[3] = {CodeOf(m_xPlot), CodeOf(m_zPlot), CodeOf(m_valueBox)};
  const CString externals = name + L"-Externe";
  for (std::size_t i = 0; i < 3; ++i)
    sea->LookupString(lookupMode, externals, codes[i], i);
  const CString sections = name + L"-Schnitte";
  sea->LookupFloat(lookupMode, sections, m_xPosition, 0);
  sea->LookupFloat(lookupMode, sections, m_zPosition, 1);
  sea->LookupInt(lookupMode, sections, m_zCurveIndex, 2);
  sea->LookupBool(lookupMode, sections, m_xShown, 3);
  sea->LookupBool(lookupMode, sections, m_zShown, 4);

  // The links follow the codes; a plot the exporter is linked with again
  // gets it as user once (registering twice keeps one entry).
  auto plotAt = [this](const CString& code) -> CGSigCurvePlot* {
    CModule* module = ModuleAtCode(code);
    return (module && module->IsKindOf(RUNTIME_CLASS(CGSigCurvePlot))) ? static_cast<CGSigCurvePlot*>(module)
                                                                       : nullptr;
  };
  Relink(m_xPlot, plotAt(codes[0]), m_xDataSource, m_xLimitSource);
  Relink(m_zPlot, plotAt(codes[1]), m_zDataSource, m_zLimitSource);
  CModule* box = ModuleAtCode(codes[2]);
  m_valueBox = (box && box->IsKindOf(RUNTIME_CLASS(CGTextBox))) ? static_cast<CGTextBox*>(box) : nullptr;
}

// A plot the exporter leaves loses the exporter's curves and, unless it
// still shows the other section, the exporter as user; the new plot gets it.
void CGArraySectionExporter::Relink(CGSigCurvePlot*& current, CGSigCurvePlot* given, int& dataSource,
                                    int& limitSource) {
  if (current == given) {
    if (given)
      given->RegisterGraphModUser(this);
    return;
  }
  CGSigCurvePlot* old = current;
  current = given;
  if (old && LivePlot(old)) {
    old->CancelSource(dataSource);
    old->CancelSource(limitSource);
    old->Invalidate(1);
    if (old != m_xPlot && old != m_zPlot)
      old->UnRegisterGraphModUser(this);
  }
  dataSource = 0;
  limitSource = 0;
  if (given)
    given->RegisterGraphModUser(this);
}

bool CGArraySectionExporter::LivePlot(CGSigCurvePlot* plot) { return plot && VerifyGraphMod(0, plot, 1); }

// ---------------------------------------------------------------------------
// Sections

// The last sample's cell counts: a position up to one x step beyond x max
// still shows a section.
bool CGArraySectionExporter::ShowSchnittX() const {
  const float step = m_curveLength == 0 ? 0.0f : (m_xMax - m_xMin) / static_cast<float>(m_curveLength);
  return m_xShown && m_xMin <= m_xPosition && m_xPosition < m_xMax + step;
}

bool CGArraySectionExporter::ShowSchnittZ() const {
  return m_zShown && m_tMin <= m_zPosition && m_zPosition < m_tMax + DZ();
}

void CGArraySectionExporter::SchnittFarbenSetzen(int data, int limits, int third) {
  m_dataColour = data;
  m_limitColour = limits;
  m_thirdColour = third;
}

void CGArraySectionExporter::NeueSchnitte(unsigned what) { NeueSchnitte(m_xPlot, m_zPlot, what); }

void CGArraySectionExporter::AfterSchnittUpdate(unsigned) {}

void CGArraySectionExporter::ClearX() {
  m_xPlot->CancelSource(m_xDataSource);
  m_xPlot->CancelSource(m_xLimitSource);
  m_dataXSection.Neustart();
  m_limitXSection.Neustart();
  m_xPlot->Invalidate(1);
}

void CGArraySectionExporter::ClearZ() {
  m_zPlot->CancelSource(m_zDataSource);
  m_zPlot->CancelSource(m_zLimitSource);
  m_zPlot->Invalidate(1);
  m_zDataCurve = nullptr;
  m_zLimitCurve = nullptr;
}

void CGArraySectionExporter::NeueSchnitte(CGSigCurvePlot* xPlot, CGSigCurvePlot* zPlot, unsigned what) {
  // Plots that left the page count as none (and are not touched).
  if (m_xPlot && !LivePlot(m_xPlot)) {
    m_xPlot = nullptr;
    m_xDataSource = m_xLimitSource = 0;
  }
  if (m_zPlot && !LivePlot(m_zPlot)) {
    m_zPlot = nullptr;
    m_zDataSource = m_zLimitSource = 0;
  }
  if (!LivePlot(xPlot))
    xPlot = nullptr;
  if (!LivePlot(zPlot))
    zPlot = nullptr;

  const bool samePlots = xPlot == zPlot;
  if (m_xPlot && (samePlots || what != kSectionZ))
    ClearX();
  Relink(m_xPlot, xPlot, m_xDataSource, m_xLimitSource);
  if (m_zPlot && (samePlots || what != kSectionX))
    ClearZ();
  Relink(m_zPlot, zPlot, m_zDataSource, m_zLimitSource);

  if ((what & (kSectionX | kSectionsAll)) && m_xPlot && ShowSchnittX())
    FillX();
  if ((what & (kSectionZ | kSectionsAll)) && m_zPlot && ShowSchnittZ())
    FillZ();
  UpdateValueBox();
  AfterSchnittUpdate(what);
  LookupSectionParams(2);
}

void CGArraySectionExporter::NeuerSchnittX() {
  if (!LivePlot(m_xPlot)) {
    m_xPlot = nullptr;
    return;
  }
  ClearX();
  if (ShowSchnittX())
    FillX();
}

void CGArraySectionExporter::NeuerSchnittZ() {
  if (!LivePlot(m_zPlot)) {
    m_zPlot = nullptr;
    return;
  }
  ClearZ();
  if (ShowSchnittZ())
    FillZ();
}

void CGArraySectionExporter::FillX() {
  CGSigCurvePlot& plot = *m_xPlot;
  m_xDataSource = plot.RegisterSource();
  m_pairPool.AllesInDenVorrat();
  for (CSigCurveArray* array : m_additional) {
    if (!array || array->ALen() == 0 || !array->Kurve(0))
      continue;
    CSigPairs* pairs = m_pairPool.NeuesObjekt(static_cast<std::size_t>(0));
    array->Querschnitt(m_xPosition, pairs);
    pairs->SetColor(array->Kurve(0)->Color());
    plot.EnterCurveDirect(pairs, m_xDataSource);
  }
  CString title;
  if (HatGrenzen() && m_limits->Kurve(0)) {
    m_xLimitSource = plot.RegisterSource();
    m_limits->Querschnitt(m_xPosition, &m_limitXSection);
    m_limitXSection.SetColor(m_limitColour);
    plot.EnterCurveDirect(&m_limitXSection, m_xLimitSource);
    const CSigCurveExt& first = *m_limits->Kurve(0);
    title = PositionTitle(m_limitXSection.Name(),
                          first.GetPoint(static_cast<std::int64_t>(first.GetIndex(m_xPosition))), m_xUnitText);
  }
  if (HatDaten() && m_data->Kurve(0)) {
    m_data->Querschnitt(m_xPosition, &m_dataXSection);
    m_dataXSection.SetColor(m_dataColour);
    plot.EnterCurveDirect(&m_dataXSection, m_xDataSource);
    const CSigCurveExt& first = *m_data->Kurve(0);
    title = PositionTitle(m_dataXSection.Name(),
                          first.GetPoint(static_cast<std::int64_t>(first.GetIndex(m_xPosition))), m_xUnitText);
  }
  if (HatDaten() && m_data->IstZeitreihe())
    plot.SetXZeitskala(m_data->ZeitSkala());
  else
    plot.ResetXZeitskala();
  m_xTitle = title;
  plot.SetPlotTitle(title, false);
  plot.LegendeAktualisieren();
  plot.Invalidate(1);
}

// The mode name of a curve of an order array is the text it carries beside
// its name.
CString CGArraySectionExporter::CurveTitle(const CSigCurveExt& curve) const {
  CString title;
  if (m_modes) {
    title.Format(L"%s (%s)", curve.Name(), curve.ExtName().GetString());
  } else if (m_data && m_data->IstZeitreihe()) {
    title.Format(L"%s (%s)", curve.Name(), m_data->ZeitSkala().GetTimePositionText(m_zPosition).GetString());
  } else {
    title = PositionTitle(curve.Name(), curve.Date(), m_tUnitText);
  }
  return title;
}

void CGArraySectionExporter::FillZ() {
  CGSigCurvePlot& plot = *m_zPlot;
  m_zDataSource = plot.RegisterSource();
  for (CSigCurveArray* array : m_additional) {
    if (!array)
      continue;
    const std::int64_t index = array->FindeKurveZu(m_zPosition, 0);
    if (index >= 0 && array->Kurve(static_cast<std::size_t>(index)))
      plot.EnterCurveDirect(array->Kurve(static_cast<std::size_t>(index)), m_zDataSource);
  }
  CString title;
  if (HatGrenzen()) {
    const std::int64_t index = m_limits->FindeKurveZu(m_zPosition, 0);
    CSigCurveExt* curve = index >= 0 ? m_limits->Kurve(static_cast<std::size_t>(index)) : nullptr;
    if (curve) {
      m_zLimitCurve = curve;
      m_zLimitSource = plot.RegisterSource();
      curve->SetColor(m_limitColour);
      plot.EnterCurveDirect(curve, m_zLimitSource);
      title = PositionTitle(curve->Name(), curve->Date(), m_tUnitText);
    }
  }
  if (HatDaten()) {
    const std::int64_t index = m_data->FindeKurveZu(m_zPosition, 0);
    CSigCurveExt* curve = index >= 0 ? m_data->Kurve(static_cast<std::size_t>(index)) : nullptr;
    if (curve) {
      m_zDataCurve = curve;
      m_zCurveIndex = static_cast<int>(index);
      title = CurveTitle(*curve);
      curve->SetColor(m_dataColour);
      plot.EnterCurveDirect(curve, m_zDataSource);
    }
  }
  m_zTitle = title;
  plot.SetPlotTitle(title, false);
  plot.LegendeAktualisieren();
  plot.Invalidate(1);
  if (m_modes)
    SchnittInfoAnUserSenden();
}

void CGArraySectionExporter::UpdateValueBox() {
  if (m_valueBox && !VerifyGraphMod(0, m_valueBox, 1))
    m_valueBox = nullptr;
  if (!m_valueBox)
    return;
  CString text = L"-";
  if (m_zDataCurve && m_dataXSection.NPaare() > 0) {
    const std::int64_t index = m_zDataCurve->GetIndexA(m_xPosition);
    if (index >= 0 && static_cast<std::uint64_t>(index) < m_zDataCurve->DLen())
      text = DatenpunktWertText(m_zPosition, m_xPosition, (*m_zDataCurve)[index]);
    else
      text.Format(L"(%4.2f, %4.2f): \x2014", static_cast<double>(m_zPosition), static_cast<double>(m_xPosition));
  }
  m_valueBox->SetTextStr(text);
}

CString CGArraySectionExporter::DatenpunktWertText(float t, float x, float value) const {
  CString result;
  if (!m_data) {
    result.Format(L"(%4.1f, %5.0f): %5g", static_cast<double>(t), static_cast<double>(x), static_cast<double>(value));
    return result;
  }
  const std::int64_t index = m_data->FindeKurveZu(t, 0);
  const CSigCurveExt* curve = index >= 0 ? m_data->Kurve(static_cast<std::size_t>(index)) : nullptr;
  const bool empty = !curve || curve->DLen() == 0;
  const double xStep = empty ? 0.0 : (curve->XMax() - curve->XMin()) / static_cast<double>(curve->DLen());
  CString tText;
  if (m_data->IstZeitreihe() && curve)
    tText = DateTimeFormat::FormatDateTime(m_data->ZeitPos(static_cast<std::size_t>(index)), 3);
  else if (m_modes && curve)
    tText = curve->ExtName();
  else if (m_data->TDelta() >= 1.0f)
    tText = Formatted(L"%5.0f", t);
  else
    tText = Formatted(xStep >= 0.5 ? L"%4.1f" : L"%4.2f", t);
  CString xText;
  if (empty)
    xText = Formatted(L"%4.2f", x);
  else if (xStep >= 1.0)
    xText = Formatted(L"%5.0f", x);
  else
    xText = Formatted(xStep >= 0.5 ? L"%4.1f" : L"%4.2f", x);
  result.Format(L"(%s, %s): %5g", tText.GetString(), xText.GetString(), static_cast<double>(value));
  return result;
}

void CGArraySectionExporter::WeiteresSpektrogramm(CSigCurveArray* array) { m_additional.push_back(array); }

void CGArraySectionExporter::WeitereSpektrogrammeNeustart() { m_additional.clear(); }

void CGArraySectionExporter::SendToUsers(void* data, const wchar_t* text) {
  std::vector<CGraphModUser*> users;
  for (POSITION position = GraphModUsers().GetHeadPosition(); position;)
    users.push_back(static_cast<CGraphModUser*>(GraphModUsers().GetNext(position)));
  unsigned long number = 0;
  for (CGraphModUser* user : users)
    user->OnMessageFromGraphMod(number++, data, text, this);
}

void CGArraySectionExporter::SchnittInfoAnUserSenden() {
  if (m_zDataCurve == m_announcedCurve)
    return;
  m_announcedCurve = m_zDataCurve;
  SendToUsers(m_zDataCurve, L"NeueArraySchnittKurve");
}

long CGArraySectionExporter::OnMessageFromGraphMod(unsigned long code, void* data, const wchar_t* text,
                                                   CGraphMod* sender) {
  if (!text)
    return 0;
  const CString message(text);
  if (message == L"BeginnKurvenPlotSelektion" || message == L"EndeKurvenPlotSelektion") {
    SendToUsers(data, text);
  } else if (message == L"KurvenPlotSelektion") {
    const bool fromX = sender && sender == m_xPlot && static_cast<long>(code) == m_xDataSource;
    const bool fromZ = sender && sender == m_zPlot && static_cast<long>(code) == m_zDataSource;
    if (fromX || fromZ)
      SendToUsers(data, L"SpektrogrammSchnittSelektion");
  }
  return 0;
}

long CGArraySectionExporter::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (command && command->Is(L"SetZSection")) {
    m_zPosition = static_cast<float>(command->Values[0]);
    NeueSchnitte(kSectionZ);
    return 1;
  }
  return CGArrayManager::ProcessGMCommand(command, text);
}

void CGArraySectionExporter::OnSpecial(CPoint) {
  CGArraySectionSettings dialog(this);
  dialog.m_xPlot = m_xPlot;
  dialog.m_zPlot = m_zPlot;
  dialog.m_textBox = m_valueBox;
  dialog.m_xShown = m_xShown ? 1 : 0;
  dialog.m_zShown = m_zShown ? 1 : 0;
  dialog.m_xPosition = m_xPosition;
  dialog.m_zPosition = m_zPosition;
  dialog.m_xMin = m_xMin;
  dialog.m_xMax = m_xMax;
  dialog.m_tMin = m_tMin;
  dialog.m_tMax = m_tMax;
  dialog.m_xUnit = m_xUnitText;
  dialog.m_tUnit = m_tUnitText;
  if (dialog.DoModal() != IDOK)
    return;
  m_xPosition = dialog.m_xPosition;
  m_zPosition = dialog.m_zPosition;
  m_xShown = dialog.m_xShown != 0;
  m_zShown = dialog.m_zShown != 0;
  m_valueBox = dialog.m_textBox;
  NeueSchnitte(dialog.m_xPlot, dialog.m_zPlot, kSectionX | kSectionZ);
}
