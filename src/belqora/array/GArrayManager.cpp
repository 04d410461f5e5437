/*
 * Manages a curve array and an optional limit array for its graph sub-modules and derives the
 * common ranges, length, units and title. In mode 0 a caller supplies whole arrays:
 * PlotSigCurveArray keeps the pointers, RecomputeDimensions measures the curves and brings them to
 * one x range and length, and the sub-modules are then notified. In mode 1 the module owns both
 * arrays and EnterCurves fills them slot by slot. m_owned records which case holds and decides
 * what is deleted, so AlignArraysWithMode must follow a change of m_dataMode before the arrays are
 * used.
 */
#include "belqora/array/GArrayManager.h"

#include <algorithm>
#include <cwchar>

#include "belqora/array/GArraySettingsPP.h"
#include "fannulo/ResourceSea.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "zandrel/curves/ResampleTool4SigCurve.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNCREATE(CGArrayManager, CGFrame)

namespace {

// Data modes and the data sources they serve.
constexpr int kWholeArray = 0;
constexpr int kSingleCurves = 1;
constexpr unsigned int kSourceWholeArray = 4;
constexpr unsigned int kSourceSingleCurves = 8;
constexpr std::size_t kTitleBoxChars = 81;  // 80 characters and the end

bool NonEmpty(const CSigCurveExt* curve) { return curve && curve->DLen() > 0; }

}  // namespace

CGArrayManager::CGArrayManager() : m_settingsPage(new CGArraySettingsPP), m_placeholder(new CSigCurveExt) {
  ResetArrayParams();
}

CGArrayManager::~CGArrayManager() {
  // Only arrays the module made are its own; a caller's arrays stay alive.
  if (m_owned) {
    delete m_data;
    delete m_limits;
  }
  // The page is taken off the module's list before it is deleted, so that no pointer to it stays
  // behind there.
  RemovePropPage(m_settingsPage);
  delete m_settingsPage;
  delete m_placeholder;
}

void CGArrayManager::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  m_settingsPage->Connect(this);
  m_settingsPage->FillFromModule();
}

CString CGArrayManager::ModuleName() { return L"CGArrayManager"; }

unsigned int CGArrayManager::SupportedDataSource() { return m_supportedDataSource; }

void CGArrayManager::LoadSettings(CResourceSea* sea) {
  LookupArrayParams(1);
  CGFrame::LoadSettings(sea);
}

void CGArrayManager::Save() {
  CGFrame::Save();
  LookupArrayParams(2);
}

void CGArrayManager::PostCreate() {
  CGraphMod::PostCreate();
  LookupArrayParams(1);
  // m_pageAdded keeps a repeated PostCreate from adding the same page twice.
  if (m_pageEnabled && !m_pageAdded) {
    AddPropPage(m_settingsPage);
    m_pageAdded = 1;
  }
  // The box is looked up on the whole page; SetPlotTitle keeps it only while
  // it is one of this module's own sub-modules.
  if (m_titleBoxName[0] != L'\0' && m_titleBoxName[0] != L'-') {
    CGraphMod* top = TopGraphModule() ? TopGraphModule() : this;
    CModule* found = top->FindModuleByName(m_titleBoxName);
    // A module of another class may bear the stored name; the cast is made only after the class is
    // confirmed.
    if (found && found->IsKindOf(RUNTIME_CLASS(CGTextBox)))
      m_titleBox = static_cast<CGTextBox*>(found);
  }
  // Needs the data mode just read. In mode 1 it creates the arrays but leaves m_dataCurves alone,
  // so the stored count can size them next.
  AlignArraysWithMode();
  if (m_dataMode == kSingleCurves)
    SizeOwnedArrays(m_dataCurves);
}

// Reads or writes the settings with one list of calls, so both directions agree on the layout. The
// last argument is a value's place within its entry: m_xMin is number 2 of "-ArrayParamsData".
// Renumbering would make existing settings load into the wrong members. Without a sea the members
// keep their values.
void CGArrayManager::LookupArrayParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString name = InstanceName();
  if (mode == 2) {
    if (m_titleBox)
      wcsncpy(m_titleBoxName, m_titleBox->InstanceName().Left(80).GetString(), kTitleBoxChars - 1);
    else
      wcscpy(m_titleBoxName, L"-");
    // wcsncpy writes no terminator when the name fills all 80 places.
    m_titleBoxName[kTitleBoxChars - 1] = L'\0';
  }
  const CString control = name + L"-ArrayParamsCtrl";
  sea->LookupInt(lookupMode, control, m_dataMode, 0);
  sea->LookupInt(lookupMode, control, m_autoExtents, 1);
  sea->LookupInt(lookupMode, control, m_autoLength, 2);
  const CString data = name + L"-ArrayParamsData";
  sea->LookupInt(lookupMode, data, m_curveLength, 0);
  sea->LookupInt(lookupMode, data, m_dataCurves, 1);
  sea->LookupFloat(lookupMode, data, m_xMin, 2);
  sea->LookupFloat(lookupMode, data, m_xMax, 3);
  sea->LookupFloat(lookupMode, data, m_tMin, 4);
  sea->LookupFloat(lookupMode, data, m_tMax, 5);
  sea->LookupInt(lookupMode, name + L"-EnablePropPage", m_pageEnabled, 0);
  sea->LookupText(lookupMode, name + L"-TitelBox", m_titleBoxName, kTitleBoxChars, 0);
}

// Clears what is derived from the arrays; the arrays themselves, the mode and the automatic
// options stay.
void CGArrayManager::ResetArrayParams() {
  m_tMin = m_tMax = 0;
  m_dataMin = m_dataMax = 0;
  m_limitMin = m_limitMax = 0;
  m_xMin = m_xMax = 0;
  m_curveLength = 0;
  m_dataCurves = 0;
  m_limitCurves = 0;
  m_firstCurveAttribute = 0;
  m_xUnitText.Empty();
  m_valueUnitText.Empty();
  m_tUnitText.Empty();
  m_title.Empty();
}

// Brings ownership in line with m_dataMode and changes no array when they already agree, so it can
// be called at any time. Entering mode 1 creates two empty arrays; leaving it deletes them.
void CGArrayManager::AlignArraysWithMode() {
  if (m_dataMode == kSingleCurves) {
    m_supportedDataSource = kSourceSingleCurves;
    if (!m_owned) {
      // A caller's arrays shown in mode 0 are let go, never deleted.
      m_data = new CSigCurveArray(0);
      m_limits = new CSigCurveArray(0);
      m_owned = 1;
      // No curve has been entered into the new arrays yet.
      m_currentCurve = -1;
    }
  } else {
    m_supportedDataSource = kSourceWholeArray;
    if (m_owned) {
      delete m_data;
      delete m_limits;
      // The pointers are cleared together with m_owned; otherwise a later call could pass on or
      // measure deleted arrays.
      m_data = nullptr;
      m_limits = nullptr;
      m_owned = 0;
      ResetArrayParams();
    }
  }
}

// Gives both arrays the same number of slots and puts the placeholder into those without a curve.
// Curves found in their slots are kept. Does nothing for a caller's arrays.
void CGArrayManager::SizeOwnedArrays(std::uint64_t count) {
  if (!m_owned || !m_data || !m_limits)
    return;
  const auto n = static_cast<std::size_t>(count);
  m_data->Expandieren(n);
  m_limits->Expandieren(n);
  m_dataCurves = count;
  m_limitCurves = count;
  for (std::size_t i = 0; i < n; ++i) {
    if (!m_data->Kurve(i))
      m_data->KurveSetzen(i, m_placeholder);
    if (!m_limits->Kurve(i))
      m_limits->KurveSetzen(i, m_placeholder);
  }
}

// The limits give the count only when there is no data array.
std::uint64_t CGArrayManager::Kurvenzahl() const { return m_data ? m_dataCurves : m_limitCurves; }

// Without curves or samples there is no step: 0 rather than a division by 0.
float CGArrayManager::DX() const {
  // Divides by the number of samples, not of gaps: a range from 0 to 10 with 100 samples gives
  // 0.1.
  return m_curveLength == 0 ? 0.0f : (m_xMax - m_xMin) / static_cast<float>(m_curveLength);
}

float CGArrayManager::DZ() const {
  const std::uint64_t curves = Kurvenzahl();
  // Likewise one step for each curve: T from 0 to 20 with 5 curves gives 4.
  return curves == 0 ? 0.0f : (m_tMax - m_tMin) / static_cast<float>(curves);
}

// Without limits m_limitMin is only the 0 from the reset, and it would pull a data range of 5 to 9
// down to 0.
float CGArrayManager::YMin() const { return m_limits ? std::min(m_dataMin, m_limitMin) : m_dataMin; }

float CGArrayManager::YMax() const { return m_limits ? std::max(m_dataMax, m_limitMax) : m_dataMax; }

bool CGArrayManager::HatDaten() const { return m_data && m_data->ALen() > 0; }

bool CGArrayManager::HatGrenzen() const { return m_limits && m_limits->ALen() > 0; }

void CGArrayManager::EnterCurves(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) {
  if (!m_data || !m_limits)
    return;
  // A null pointer clears the slot by way of the placeholder, so a curve can be entered without a
  // limit and the other way round.
  if (!curve)
    curve = m_placeholder;
  if (!limit)
    limit = m_placeholder;
  // An index past the end goes to slot 0: with 10 curves, index 10 replaces the first. A negative
  // number from a command becomes a huge one in the cast to size_t and ends there too.
  if (index >= m_dataCurves)
    index = 0;
  m_currentCurve = static_cast<std::int64_t>(index);
  m_data->KurveSetzen(index, curve);
  m_limits->KurveSetzen(index, limit);
}

void CGArrayManager::EnterCurve(CSigCurve*, int) {}

void CGArrayManager::EnterCurve(CSignal*, int) {}

// In mode 1 the module shows only its own arrays: a caller's pointer (null
// included) is ignored, so that no array gets two owners.
void CGArrayManager::PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) {
  AlignArraysWithMode();
  if (m_dataMode != kSingleCurves) {
    m_data = data;
    m_limits = limits;
    // With two null arrays this leaves all derived values at zero.
    RecomputeDimensions();
  }
  m_settingsPage->FillFromModule();
  SetPlotTitle();
  // Sent last, so that sub-modules which ask for ranges or the title while handling it get the new
  // ones.
  CGraphModCommand command(L"ArrayManager:NeueArrayDaten");
  ForEachGraphSubModule([&command](CGraphMod* module) { module->ProcessGMCommand(&command, nullptr); });
}

void CGArrayManager::PlotLimitCurveArray(CSigCurveArray* limits) { PlotSigCurveArray(m_data, limits); }

void CGArrayManager::SetPlotTitle() {
  if (!m_titleBox)
    return;
  // The box may have been removed or may belong elsewhere by now. The pointer is checked before
  // use and dropped if it fails, so later calls return at once.
  if (!VerifyGraphMod(0, m_titleBox, 0)) {
    m_titleBox = nullptr;
    return;
  }
  CGraphModCommand command(L"SetTextStr");
  // Data points straight into m_title, so the text is only lent for the length of the call.
  command.Data = const_cast<wchar_t*>(m_title.GetString());
  command.IntValue = 0;
  command.Index = 1;
  m_titleBox->ProcessGMCommand(&command, nullptr);
}

void CGArrayManager::PostButton(UINT message, UINT flags, CPoint screenPoint) {
  CWnd* page = PageWindow();
  if (!page || !page->GetSafeHwnd())
    return;
  // Mouse messages carry client coordinates. If the page's client area starts at screen position
  // (100, 50), the point (500, 400) becomes (400, 350).
  POINT point = screenPoint;
  ::ScreenToClient(page->GetSafeHwnd(), &point);
  ::PostMessageW(page->GetSafeHwnd(), message, flags, MAKELPARAM(point.x, point.y));
}

void CGArrayManager::ContextMenu(UINT flags, CPoint screenPoint) { PostButton(WM_RBUTTONDOWN, flags, screenPoint); }

void CGArrayManager::MoveGraphMod(UINT flags, CPoint screenPoint) { PostButton(WM_LBUTTONDOWN, flags, screenPoint); }

// Handles a command according to the data mode. A command for the other mode is not an error; it
// goes on to the base class like an unknown one.
long CGArrayManager::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (!command)
    return 0;
  if (command->Is(L"SetPlotTitle")) {
    // The title is kept even without a title box, where SetPlotTitle has nothing to do.
    m_title = text ? text : L"";
    SetPlotTitle();
    return CGFrame::ProcessGMCommand(command, text);
  }
  if (m_dataMode == kSingleCurves) {
    if (command->Is(L"EnterCurveExt")) {
      EnterCurves(static_cast<std::size_t>(command->IntValue), static_cast<CSigCurveExt*>(command->Data),
                  m_placeholder);
      return CGFrame::ProcessGMCommand(command, text);
    }
    if (command->Is(L"EnterCurveAndLimitExt")) {
      // Data points to two pointers, the curve and its limit. If it is null, both count as null
      // and the slot gets placeholders.
      auto** pair = static_cast<CSigCurveExt**>(command->Data);
      EnterCurves(static_cast<std::size_t>(command->IntValue), pair ? pair[0] : nullptr, pair ? pair[1] : nullptr);
      return 0;
    }
    if (command->Is(L"EnterCurve")) {
      EnterCurve(static_cast<CSigCurve*>(command->Data), command->IntValue);
      return 0;
    }
  } else if (m_dataMode == kWholeArray) {
    if (command->Is(L"PlotArray")) {
      PlotSigCurveArray(static_cast<CSigCurveArray*>(command->Data), nullptr);
      return 0;
    }
    if (command->Is(L"PlotArrayAndLimits")) {
      // The same pair layout with whole arrays, data first; a null Data takes both arrays off the
      // display.
      auto** pair = static_cast<CSigCurveArray**>(command->Data);
      PlotSigCurveArray(pair ? pair[0] : nullptr, pair ? pair[1] : nullptr);
      return 0;
    }
    if (command->Is(L"TafelWischen")) {
      PlotSigCurveArray(nullptr, nullptr);
      CGFrame::ProcessGMCommand(command, text);
      return 0;
    }
  }
  return CGFrame::ProcessGMCommand(command, text);
}

// ---------------------------------------------------------------------------
// Dimensions

void CGArrayManager::TRangeFromCurves(CSigCurveArray* array) {
  if (array->ALen() == 0) {
    array->TBereich(0.0f, -1.0f, 1.0f);
    return;
  }
  bool any = false;
  float low = 0;
  float high = 0;
  for (std::size_t i = 0; i < array->ALen(); ++i) {
    const CSigCurveExt* curve = array->Kurve(i);
    if (!curve)
      continue;
    const float t = curve->Date();
    // The first curve sets both ends, so the initial 0 never counts: dates 5, 3 and 8 give 3 to 8,
    // not 0 to 8.
    low = any ? std::min(low, t) : t;
    high = any ? std::max(high, t) : t;
    any = true;
  }
  // If all slots are null, the array keeps the T range it had.
  if (any)
    array->TBereich(low, high, 1.0f);
}

// Visits the data curves, then the limit curves, and passes over missing arrays, null slots and
// curves without samples. The visitor also gets the array and the slot, so that it can replace the
// curve.
template <class Visit>
void CGArrayManager::ForEachCurve(Visit visit) {
  for (CSigCurveArray* array : {m_data, m_limits}) {
    if (!array)
      continue;
    for (std::size_t i = 0; i < array->ALen(); ++i)
      if (NonEmpty(array->Kurve(i)))
        visit(*array, i, *array->Kurve(i));
  }
}

void CGArrayManager::RecomputeDimensions() {
  // Comes first, so that the early returns below leave no values of earlier arrays behind.
  ResetArrayParams();
  if (m_data) {
    m_dataCurves = m_data->ALen();
    m_title = m_data->Name();
    TRangeFromCurves(m_data);
    m_tMin = m_data->TMin();
    m_tMax = m_data->TMax();
    m_tUnitText = m_data->TEinheit();
    m_modes = m_tUnitText == L"Mode";
    // Curve 0 supplies the units, colour and starting values for x range and length. If it is
    // missing, the method ends here and the limits are not measured either.
    const CSigCurveExt* first = m_data->ALen() > 0 ? m_data->Kurve(0) : nullptr;
    if (!first)
      return;
    m_curveLength = first->DLen();
    m_xUnitText = first->XUnit().prefixunit(false);
    m_xMin = first->XMin();
    m_xMax = first->XMax();
    m_data->GlobalesMinMax(m_dataMin, m_dataMax);
    m_firstCurveAttribute = first->Color();
    m_valueUnitText = first->YUnit().prefixunit(false);
  }
  const CSigCurveExt* firstLimit = m_limits && m_limits->ALen() > 0 ? m_limits->Kurve(0) : nullptr;
  if (firstLimit) {
    m_limitCurves = m_limits->ALen();
    m_limits->GlobalesMinMax(m_limitMin, m_limitMax);
    // Limits shown alone provide everything that otherwise comes from the data array; next to data
    // they add only their count and value range.
    if (!m_data) {
      m_firstCurveAttribute = firstLimit->Color();
      TRangeFromCurves(m_limits);
      m_tMin = m_limits->TMin();
      m_tMax = m_limits->TMax();
      m_tUnitText = m_limits->TEinheit();
      m_curveLength = firstLimit->DLen();
      m_xUnitText = firstLimit->XUnit().prefixunit(false);
      m_xMin = firstLimit->XMin();
      m_xMax = firstLimit->XMax();
    }
  } else if (!m_data) {
    return;
  }
  // The x range comes before the length, because fitting curves to a new range can change their
  // number of samples.
  bool differs = WidenXRangeToData();
  // The call stands on the left of the || so that it always runs; on the right it would be skipped
  // once differs is true, and m_curveLength would not be raised.
  differs = RaiseCurveLength() || differs;
  if (differs)
    ResampleToCurveLength();
}

// Can only widen the range: from 0 to 10, a curve reaching from -2 to 8 makes it -2 to 10. The
// result tells whether curves need resampling after a change of range, not whether the range
// changed.
bool CGArrayManager::WidenXRangeToData() {
  const float oldMin = m_xMin;
  const float oldMax = m_xMax;
  ForEachCurve([this](CSigCurveArray&, std::size_t, CSigCurveExt& curve) {
    m_xMin = std::min(m_xMin, curve.XMin());
    m_xMax = std::max(m_xMax, curve.XMax());
  });
  if (m_xMin == oldMin && m_xMax == oldMax)
    return false;
  BringCurvesToXRange();
  return AnyLengthDiffers();
}

bool CGArrayManager::AnyLengthDiffers() {
  bool differs = false;
  ForEachCurve([this, &differs](CSigCurveArray&, std::size_t, CSigCurveExt& curve) {
    differs = differs || curve.DLen() != m_curveLength;
  });
  return differs;
}

// Starts from the present length and so never lowers it. From 100, curves of 80 and 120 samples
// give 120 and true; if all curves have 120, the length still rises, but the result is false.
bool CGArrayManager::RaiseCurveLength() {
  std::uint64_t longest = m_curveLength;
  ForEachCurve([&longest](CSigCurveArray&, std::size_t, CSigCurveExt& curve) {
    longest = std::max<std::uint64_t>(longest, curve.DLen());
  });
  m_curveLength = longest;
  bool differs = false;
  ForEachCurve([&differs, longest](CSigCurveArray&, std::size_t, CSigCurveExt& curve) {
    differs = differs || curve.DLen() != longest;
  });
  return differs;
}

// Each curve keeps its own x range, units and T position; only its number
// of samples becomes the common one.
void CGArrayManager::ResampleToCurveLength() {
  if (m_curveLength == 0)
    return;
  CResampleTool4SigCurve tool;
  const auto length = static_cast<std::size_t>(m_curveLength);
  ForEachCurve([&tool, length](CSigCurveArray& array, std::size_t slot, CSigCurveExt& curve) {
    // Curves that already have the common length are left as they are, without a pass through the
    // resampler.
    if (curve.DLen() == length)
      return;
    CSigCurveExt resampled(curve, true);
    resampled.Resize(length);
    resampled.SetXMinMax(curve.XMin(), curve.XMax());
    tool.Resample1d(&curve, &resampled, CResampleTool::InterpMaxDownLinUp);
    // The date is the curve's T position, which TRangeFromCurves reads.
    resampled.Date(curve.Date());
    array.KurveSetzen(slot, &resampled);
  });
}

void CGArrayManager::BringCurvesToXRange() {
  ForEachCurve([this](CSigCurveArray&, std::size_t, CSigCurveExt& curve) {
    if (curve.XMin() != m_xMin || curve.XMax() != m_xMax) {
      // Each curve gets fresh copies, so the common range in the members stays the same whatever
      // Resize does with its arguments.
      float from = m_xMin;
      float to = m_xMax;
      curve.Resize(from, to);
    }
  });
}

// Takes over the values of the settings page. In mode 1 the range is settled first and the length
// second, and the curves are resampled at most once, at the end.
void CGArrayManager::SetArrayParams() {
  const int previousMode = m_dataMode;
  m_dataMode = m_settingsPage->DataModeValue() == kSingleCurves ? kSingleCurves : kWholeArray;
  // Must come before SizeOwnedArrays, which does nothing until the module has arrays of its own.
  AlignArraysWithMode();
  if (m_dataMode == kSingleCurves) {
    SizeOwnedArrays(m_settingsPage->CurveCountValue());
    m_autoExtents = m_settingsPage->AutoExtentsValue();
    bool differs = false;
    // With fixed extents the page's range applies even where it is narrower than the data; the
    // automatic case only widens.
    if (!m_autoExtents) {
      m_xMin = m_settingsPage->XMinValue();
      m_xMax = m_settingsPage->XMaxValue();
      m_tMin = m_settingsPage->TMinValue();
      m_tMax = m_settingsPage->TMaxValue();
      BringCurvesToXRange();
      m_data->TBereich(m_tMin, m_tMax, 0.0f);
      m_limits->TBereich(m_tMin, m_tMax, 0.0f);
      differs = AnyLengthDiffers();
    } else {
      differs = WidenXRangeToData();
    }
    m_autoLength = m_settingsPage->AutoLengthValue();
    if (!m_autoLength) {
      // A fixed length may also shorten curves: 50 on the page brings curves of 200 samples down
      // to 50.
      const std::uint64_t wanted = m_settingsPage->CurveLengthValue();
      differs = differs || wanted != m_curveLength;
      m_curveLength = wanted;
    } else {
      differs = RaiseCurveLength() || differs;
    }
    if (differs)
      ResampleToCurveLength();
  }
  m_settingsPage->FillFromModule();
  // A change of mode has replaced or dropped the arrays, so the sub-modules must be told. After a
  // change to mode 0 both pointers are null, and the display starts out empty until a caller
  // supplies arrays.
  if (m_dataMode != previousMode)
    PlotSigCurveArray(m_data, m_limits);
}
