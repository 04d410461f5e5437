/*
 * Keeps a visible window, a step and two locks for each of the x, value (y) and T (z) axes, and
 * lays the x and T windows on the two screen axes of a child scale grid. New data runs through the
 * autoscaler where no lock forbids it, then reaches the area page, the sections and the grid.
 * Drawing pulls windows from linked modules, while wheel and keys read the grid back and store the
 * result. SetScaleParams is the common end of these paths: after a change to an x or T window it
 * must run, or the grid shows the old one.
 */
#include "belqora/array/GArrayVisualizer.h"

#include <algorithm>

#include "belqora/array/GArrayAreaPP.h"
#include "belqora/array/ScaleAttachPP.h"
#include "cadrimo/ModuleMaker.h"
#include "fannulo/ResourceSea.h"
#include "undrava/SigCurveArray.h"
#include "zandrel/CommandNames.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/scale/ScaleGrid.h"
#include "zandrel/scale/ScalePages.h"

IMPLEMENT_DYNCREATE(CGArrayVisualizer, CGArraySectionExporter)

const wchar_t CGArrayVisualizer::m_siEinheitPraefix[6] = L"\x00B5m kM";

namespace {

constexpr unsigned kScaleGridBit = 0x2000;
constexpr int kScaleGridBitmap = 62;
// An empty source is written as the axis letter: no module has such a code.
const wchar_t* const kNoSourceCode[3] = {L"x", L"y", L"z"};
const wchar_t* const kSourceKeys[3] = {L"-GetScaling_X", L"-GetScaling_Y", L"-GetScaling_Z"};

}  // namespace

CGArrayVisualizer::CGArrayVisualizer()
    : m_areaPage(new CGArrayAreaPP), m_attachPage(new Belqora::CGScaleAttachPP), m_markers(new SMarker*[16]) {
  // The array has 16 slots and the loop runs to m_markerCapacity, so the two numbers must agree.
  // Every slot up to the capacity holds an object, used or not; SetMarker and the destructor count
  // on that.
  for (unsigned i = 0; i < m_markerCapacity; ++i)
    m_markers[i] = new SMarker;
}

CGArrayVisualizer::~CGArrayVisualizer() {
  RemovePropPage(m_areaPage);
  RemovePropPage(m_attachPage);
  // The ticks page came from the scale grid, so it is only taken off the sheet here and not
  // deleted like the two pages made in the constructor.
  if (m_ticksPage)
    RemovePropPage(m_ticksPage);
  delete m_areaPage;
  delete m_attachPage;
  for (unsigned i = 0; i < m_markerCapacity; ++i)
    delete m_markers[i];
  delete[] m_markers;
}

CString CGArrayVisualizer::ModuleName() { return L"CGArrayVisualizer"; }

unsigned int CGArrayVisualizer::SupportedDataSource() { return CGArrayManager::SupportedDataSource() | kScaleGridBit; }

// Hands out a writable pointer from a const method, hence the const_cast. An axis that is neither
// X nor Y gets the z lock.
int* CGArrayVisualizer::WindowLock(int axis) const {
  auto* self = const_cast<CGArrayVisualizer*>(this);
  return axis == kAxisX ? &self->m_xLocked : axis == kAxisY ? &self->m_yLocked : &self->m_zLocked;
}

int* CGArrayVisualizer::StepLock(int axis) const {
  auto* self = const_cast<CGArrayVisualizer*>(this);
  return axis == kAxisX ? &self->m_xStepLocked : axis == kAxisY ? &self->m_yStepLocked : &self->m_zStepLocked;
}

void CGArrayVisualizer::Create(const CString& instanceName, CModule* parent) {
  CGArrayManager::Create(instanceName, parent);
  // Both pages get their module before they join the sheet. The area page is added last so that it
  // stands in front of the attach page.
  m_areaPage->Connect(this);
  m_attachPage->SetOwner(this);
  AddPropPageFront(m_attachPage);
  AddPropPageFront(m_areaPage);
}

void CGArrayVisualizer::PostCreate() {
  CGArraySectionExporter::PostCreate();
  // The windows must be read before the grid is built, because FixGridAppearance ends by passing
  // them to it.
  LookupVisualizerParams(1);
  if (m_createScaleGrid) {
    CreateScaleGrid();
    ExportGridPages();
    FixGridAppearance();
  }
  m_attachPage->ReadFromOwner();
}

void CGArrayVisualizer::LoadSettings(CResourceSea* sea) {
  LookupVisualizerParams(1);
  CGArraySectionExporter::LoadSettings(sea);
}

void CGArrayVisualizer::Save() {
  // While a clone is being made, the grid is given the name under which CreateScaleGrid looks for
  // it.
  if (m_cloning && m_scaleGrid)
    m_scaleGrid->SaveAltName(InstanceName() + L".Scale");
  CGArraySectionExporter::Save();
  LookupVisualizerParams(2);
}

CGraphMod* CGArrayVisualizer::Klonen(CGraphMod* target) {
  // The flag covers just the base call; Save asks it to tell a clone from an ordinary save.
  m_cloning = 1;
  CGraphMod* copy = CGRectangle::Klonen(target);
  m_cloning = 0;
  return copy;
}

// "-AusschnittScale" and "-SiFaktor" stay, and "-Autoscale-Optionen" goes,
// though nothing writes it: older layouts may hold it.
void CGArrayVisualizer::RemoveParams() {
  CGFrame::RemoveParams();
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const CString name = InstanceName();
  for (const wchar_t* suffix : {L"-Ausschnitt", L"-BereichFix", L"-SkalierungFix", L"-Orientation",
                                L"-Autoscale-Optionen", L"-GetScaling_X", L"-GetScaling_Y", L"-GetScaling_Z"}) {
    CString unused;
    sea->LookupString(lookup::erase, name + suffix, unused);
  }
}

// One routine for both directions: mode 1 reads, mode 2 writes, and the same members are passed by
// reference either way. The last argument is the position of a value within its entry, so changing
// an order here would misread stored layouts.
void CGArrayVisualizer::LookupVisualizerParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString name = InstanceName();
  const bool reading = mode == 1 || mode == 3;
  // Older layouts kept all locks in one entry; it is only read.
  const CString older = name + L"-AusschnittFix";
  // Value 0 of this entry goes to all three window locks and value 1 to all three step locks. It
  // is read before the separate entries so that those have the last word.
  if (reading && sea->FindEntry(older)) {
    int windows = 0;
    int steps = 0;
    if (sea->LookupInt(lookup::read_only, older, windows, 0) == lookup::found)
      m_xLocked = m_yLocked = m_zLocked = windows;
    if (sea->LookupInt(lookup::read_only, older, steps, 1) == lookup::found)
      m_xStepLocked = m_yStepLocked = m_zStepLocked = steps;
  }
  const CString window = name + L"-Ausschnitt";
  float* windows[6] = {&m_xWndMin, &m_xWndMax, &m_yWndMin, &m_yWndMax, &m_zWndMin, &m_zWndMax};
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupFloat(lookupMode, window, *windows[i], i);
  const CString locks = name + L"-BereichFix";
  sea->LookupInt(lookupMode, locks, m_xLocked, 0);
  sea->LookupInt(lookupMode, locks, m_yLocked, 1);
  sea->LookupInt(lookupMode, locks, m_zLocked, 2);
  const CString stepLocks = name + L"-SkalierungFix";
  sea->LookupInt(lookupMode, stepLocks, m_xStepLocked, 0);
  sea->LookupInt(lookupMode, stepLocks, m_yStepLocked, 1);
  sea->LookupInt(lookupMode, stepLocks, m_zStepLocked, 2);
  const CString steps = name + L"-AusschnittScale";
  sea->LookupFloat(lookupMode, steps, m_xStep, 0);
  sea->LookupFloat(lookupMode, steps, m_yStep, 1);
  sea->LookupFloat(lookupMode, steps, m_zStep, 2);
  sea->LookupInt(lookupMode, name + L"-Orientation", m_orientation, 0);
  sea->LookupInt(lookupMode, name + L"-SiFaktor", m_siPrefix, 0);

  // Position codes are looked up among the children of the topmost module, or among this module's
  // own children when there is none above.
  CGraphMod* page = TopGraphModule() ? TopGraphModule() : this;
  for (int axis = 0; axis < 3; ++axis) {
    // The code is formed before the lookup since writing stores it, while reading replaces it.
    CString code = m_sources[axis] ? page->SubModules().ModulePositionCode(m_sources[axis]) : CString();
    if (code.IsEmpty())
      code = kNoSourceCode[axis];
    const CString key = name + kSourceKeys[axis];
    sea->LookupString(lookupMode, key, code, 0);
    sea->LookupInt(lookupMode, key, m_sourceAxis[axis], 1);
    sea->LookupFloat(lookupMode, key, m_sourceFactor[axis], 2);
    sea->LookupFloat(lookupMode, key, m_sourceOffset[axis], 3);
    // Only modules with a scaling of their own (the scale-grid bit) serve.
    CModule* module = page->SubModules().FindModuleByPositionCode(code);
    auto* graphMod = (module && module->IsKindOf(RUNTIME_CLASS(CGraphMod))) ? static_cast<CGraphMod*>(module)
                                                                            : nullptr;
    // This runs when writing too, so a save also drops a source that its code no longer finds.
    // Excluding this module keeps an axis from following itself.
    m_sources[axis] = (graphMod && graphMod != this && graphMod->SupportsDataSource(kScaleGridBit)) ? graphMod
                                                                                                   : nullptr;
  }
}

// Null unlinks the axis. Offset comes before factor in the arguments. The module and the source
// axis are taken as given; FollowSource verifies the one and clamps the other to 0..2 when it uses
// them.
void CGArrayVisualizer::SetScalingSource(int axis, CGraphMod* module, int sourceAxis, float offset, float factor) {
  if (axis < 0 || axis > 2)
    return;
  m_sources[axis] = module;
  m_sourceAxis[axis] = sourceAxis;
  m_sourceOffset[axis] = offset;
  m_sourceFactor[axis] = factor;
}

// ---------------------------------------------------------------------------
// The scale grid

void CGArrayVisualizer::CreateScaleGrid() {
  const CString gridName = InstanceName() + L".Scale";
  for (POSITION position = SubModules().GetHeadPosition(); position;) {
    CObject* object = SubModules().GetNext(position);
    auto* module = dynamic_cast<CGScaleGrid*>(object);
    if (module && module->InstanceName() == gridName) {
      m_scaleGrid = module;
      break;
    }
  }
  if (!m_scaleGrid) {
    CModule* created = CModuleMaker::CreateModule(L"CGScaleGrid", gridName, L"Skalennetz", L"Scale Grid",
                                                  kScaleGridBitmap, this, nullptr);
    auto* grid = dynamic_cast<CGScaleGrid*>(created);
    if (!grid) {
      delete created;
      return;
    }
    AddModule(grid);
    // PostCreate comes last, when the grid has its parent and both seas.
    grid->TheSea(TheSea());
    grid->TheProjectSea(TheProjectSea());
    grid->PostCreate();
    m_scaleGrid = grid;
  }
  m_scaleGrid->Loeschbar(0);
}

// The grid's scaling page gives way to the area page; its labelling page
// joins this module's sheet; its rectangle, axis and frame pages go.
void CGArrayVisualizer::ExportGridPages() {
  // The flag lets this run once; a second pass would add the labelling page to the sheet again.
  if (!m_scaleGrid || m_gridPagesExported)
    return;
  m_ticksPage = m_scaleGrid->ExportTicksNLabelsPP();
  m_scaleGrid->RemoveProps();
  m_scaleGrid->ExportScalePP();
  if (m_ticksPage)
    AddPropPage(m_ticksPage);
  m_gridPagesExported = 1;
}

void CGArrayVisualizer::FixGridAppearance() {
  if (!m_scaleGrid)
    return;
  CGScaleGrid& grid = *m_scaleGrid;
  grid.SetTransparent(1);
  grid.SetPos(XPos(), YPos(), false);
  grid.SetSize(Width(), Height(), false);
  grid.SetMitverschieben(Mitverschieben());
  grid.SetBorder(0);
  grid.SetFrameWidth(0);
  grid.SetAxisProperties(0, 0);
  grid.SetGridProperties(0, 0, 0);
  grid.SetMarksProperties(0, 0, 0, 0);
  // Autoscaling is off because this module decides the ranges. The 0 to 1 scaling is only a start
  // value, which SetScaleParams replaces at the end.
  grid.SetXAutoscale(0);
  grid.SetYAutoscale(0);
  grid.SetXScaling(0, 1, 0);
  grid.SetYScaling(0, 1, 0);
  grid.SetHitAllowed(0);
  SetScaleParams();
}

// Orientation 1 puts T across and x upwards, any other value x across and T upwards. With an x
// window of 200 to 800 and a T window of 0 to 10, orientation 1 gives the grid 0 to 10
// horizontally and 200 to 800 vertically. The unit names swap along, and WindowsFromGrid has to
// mirror this mapping.
void CGArrayVisualizer::SetScaleParams() {
  if (!m_scaleGrid)
    return;
  if (m_orientation == 1) {
    m_scaleGrid->SetXScaling(m_zWndMin, ZMaxWnd(), m_zStep);
    m_scaleGrid->SetYScaling(m_xWndMin, XMaxWnd(), m_xStep);
    m_scaleGrid->SetXYName(m_tUnitText, m_xUnitText);
  } else {
    m_scaleGrid->SetXScaling(m_xWndMin, XMaxWnd(), m_xStep);
    m_scaleGrid->SetYScaling(m_zWndMin, ZMaxWnd(), m_zStep);
    m_scaleGrid->SetXYName(m_xUnitText, m_tUnitText);
  }
  // Every graphic child is told of the new scaling, even if the numbers are the same as before.
  CGraphModCommand command(L"ArrayVisualizer:NeueSkalierung");
  ForEachGraphSubModule([&command](CGraphMod* module) { module->ProcessGMCommand(&command, nullptr); });
}

// Without a grid the output arguments are left untouched, so a caller should give them values
// first.
void CGArrayVisualizer::GetXYScaling(double* xMin, double* xMax, double* xStep, double* yMin, double* yMax,
                                     double* yStep) {
  if (m_scaleGrid)
    m_scaleGrid->GetXYScaling(xMin, xMax, xStep, yMin, yMax, yStep);
}

void CGArrayVisualizer::SetXYScaling(double xMin, double xMax, double xStep, double yMin, double yMax,
                                     double yStep) {
  if (m_scaleGrid)
    m_scaleGrid->SetXYScaling(xMin, xMax, xStep, yMin, yMax, yStep);
}

// ---------------------------------------------------------------------------
// Windows

void CGArrayVisualizer::RefillAreaPage() { m_areaPage->FillFromModule(); }

// The full change of all three windows: store, show on the page, write to the settings, then pass
// to the grid. Setting the members alone would skip the last three.
void CGArrayVisualizer::Ausschnitt(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax) {
  m_xWndMin = xMin;
  m_xWndMax = xMax;
  m_yWndMin = yMin;
  m_yWndMax = yMax;
  m_zWndMin = zMin;
  m_zWndMax = zMax;
  RefillAreaPage();
  LookupVisualizerParams(2);
  Ausschnitt(1);
}

void CGArrayVisualizer::Ausschnitt(int) { SetScaleParams(); }

void CGArrayVisualizer::OrientLiRe(int orientation) {
  m_orientation = orientation;
  SetScaleParams();
}

// Sections first, then the grid, so each redraw of sections also sends the scaling command to the
// children.
void CGArrayVisualizer::NeueSchnitte(unsigned what) {
  CGArraySectionExporter::NeueSchnitte(what);
  Ausschnitt(0);
}

// Multiplier from the base unit to the prefixed one, with the same index as m_siEinheitPraefix:
// index 1 is milli, so 0.002 becomes 2. Index 2 is the blank, and an index out of range also gives
// 1, which matches the blank SiPraefixY returns for it.
float CGArrayVisualizer::SiInvFaktor(int index) {
  switch (index) {
    case 0:
      return 1e6f;
    case 1:
      return 1000.0f;
    case 3:
      return 0.001f;
    case 4:
      return 1e-6f;
    default:
      return 1.0f;
  }
}

wchar_t CGArrayVisualizer::SiPraefixY() const {
  return (m_siPrefix >= 0 && m_siPrefix < 5) ? m_siEinheitPraefix[m_siPrefix] : L' ';
}

void CGArrayVisualizer::SetMarker(float value, bool vertical, DWORD colour) {
  // When full, the array doubles, say from 16 to 32. Only the pointers are copied, so existing
  // markers keep their addresses, and the new slots get objects at once to keep every slot filled.
  if (m_markerCount == m_markerCapacity) {
    const unsigned capacity = m_markerCapacity * 2;
    auto** grown = new SMarker*[capacity];
    std::copy(m_markers, m_markers + m_markerCapacity, grown);
    for (unsigned i = m_markerCapacity; i < capacity; ++i)
      grown[i] = new SMarker;
    delete[] m_markers;
    m_markers = grown;
    m_markerCapacity = capacity;
  }
  SMarker& marker = *m_markers[m_markerCount++];
  marker.vertical = vertical;
  marker.value = value;
  marker.colour = colour;
}

void CGArrayVisualizer::PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) {
  CGArrayManager::PlotSigCurveArray(data, limits);
  if (m_data || m_limits) {
    // Steps come before areas because SetArea takes the step. A locked step is still used for a
    // window that is free, and a locked window can still get a new step.
    if (!m_xStepLocked)
      CGAutoscaler::SetScaling(m_xMin, m_xMax, m_xStep);
    if (!m_yStepLocked)
      CGAutoscaler::SetScaling(YMin(), YMax(), m_yStep);
    if (!m_zStepLocked)
      CGAutoscaler::SetScaling(m_tMin, m_tMax, m_zStep);
    if (!m_xLocked)
      CGAutoscaler::SetArea(m_xMin, m_xMax, m_xStep, m_xWndMin, m_xWndMax);
    if (!m_zLocked)
      CGAutoscaler::SetArea(m_tMin, m_tMax, m_zStep, m_zWndMin, m_zWndMax);
    if (!m_yLocked) {
      float low = YMin();
      const float high = YMax();
      // Mode 1 cuts a percentage off the bottom: values 0 to 200 with 25 percent start at 50. Mode
      // 2 keeps a fixed span below the maximum: 200 with a span of 60 starts at 140.
      if (m_valueWindowMode == 1)
        low = low + static_cast<float>(m_cutPercent) * (high - low) / 100.0f;
      else if (m_valueWindowMode == 2)
        low = high - m_valueSpan;
      CGAutoscaler::SetArea(low, high, m_yStep, m_yWndMin, m_yWndMax);
    }
  }
  if (m_data && m_scaleGrid) {
    if (m_data->IstZeitreihe())
      m_scaleGrid->SetXZeitskala(m_data->ZeitSkala());
    else
      m_scaleGrid->ResetXZeitskala();
  }
  // Page and sections come after the autoscaling so that they see the final windows.
  RefillAreaPage();
  NeueSchnitte(kSectionsAll);
  SetPlotTitle();
}

long CGArrayVisualizer::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (!command)
    return 0;
  struct GetEntry {
    const CString& name;
    float min, max, step;
  };
  // The table is built on each call and so holds the current windows. These answers go by data
  // axis whatever the orientation, unlike the set commands below.
  const GetEntry gets[] = {{GraphModCommands::GetXScale, m_xWndMin, m_xWndMax, m_xStep},
                           {GraphModCommands::GetYScale, m_yWndMin, m_yWndMax, m_yStep},
                           {GraphModCommands::GetZScale, m_zWndMin, m_zWndMax, m_zStep}};
  for (const GetEntry& entry : gets) {
    if (command->Is(entry.name)) {
      command->Values[0] = entry.min;
      command->Values[1] = entry.max;
      command->Values[2] = entry.step;
      return 1;
    }
  }
  // The set commands are named by screen direction for orientation 1:
  // x sets the Z window, y the X window, z the value window.
  if (command->Is(L"SetXScale") || command->Is(L"SetYScale")) {
    const bool zAxis = command->Is(L"SetXScale");
    int& locked = zAxis ? m_zLocked : m_xLocked;
    // IntValue becomes the lock. Zero only releases it and the passed numbers are ignored;
    // otherwise they become the window, and a step of 0 keeps the present one. SetXScale with 1
    // and the values 0, 50, 0 locks the Z window at 0 to 50.
    locked = command->IntValue;
    if (locked) {
      (zAxis ? m_zWndMin : m_xWndMin) = static_cast<float>(command->Values[0]);
      (zAxis ? m_zWndMax : m_xWndMax) = static_cast<float>(command->Values[1]);
      if (command->Values[2] != 0)
        (zAxis ? m_zStep : m_xStep) = static_cast<float>(command->Values[2]);
      SetScaleParams();
    }
    RefillAreaPage();
    return 1;
  }
  // The grid has no value axis, so it is not updated here; a step in the command is not used.
  if (command->Is(L"SetZScale")) {
    m_yLocked = command->IntValue;
    if (m_yLocked) {
      m_yWndMin = static_cast<float>(command->Values[0]);
      m_yWndMax = static_cast<float>(command->Values[1]);
    }
    RefillAreaPage();
    return 1;
  }
  return CGArraySectionExporter::ProcessGMCommand(command, text);
}

// ---------------------------------------------------------------------------
// Drawing, scaling sources, wheel and keys

bool CGArrayVisualizer::FollowSource(int axis) {
  // A reference, so that clearing it below really unlinks the axis. The window and step locks are
  // not consulted: a linked source overrides them.
  CGraphMod*& source = m_sources[axis];
  if (!source)
    return false;
  if (!VerifyGraphMod(0, source, 1)) {
    source = nullptr;
    return false;
  }
  const CString* getNames[3] = {&GraphModCommands::GetXScale, &GraphModCommands::GetYScale,
                                &GraphModCommands::GetZScale};
  const CString* setNames[3] = {&GraphModCommands::SetXBounds, &GraphModCommands::SetYBounds,
                                &GraphModCommands::SetZBounds};
  const int sourceAxis = std::clamp(m_sourceAxis[axis], 0, 2);
  CGraphModCommand get(*getNames[sourceAxis]);
  CGraphModCommand set(*setNames[sourceAxis]);
  source->ProcessGMCommand(&get, InstanceName());
  const float factor = m_sourceFactor[axis];
  const float offset = m_sourceOffset[axis];
  // Source units become own units by factor and offset, the step by the factor alone. With factor
  // 2 and offset 10, a source window of 0 to 5 with step 1 becomes 10 to 20 with step 2.
  const float min = static_cast<float>(get.Values[0]) * factor + offset;
  const float max = static_cast<float>(get.Values[1]) * factor + offset;
  const float step = static_cast<float>(get.Values[2]) * factor;
  // The source learns this module's data range in its own units.
  if (factor != 0) {
    float lo = axis == kAxisX ? m_xMin : axis == kAxisY ? YMin() : m_tMin;
    float hi = axis == kAxisX ? m_xMax : axis == kAxisY ? YMax() : m_tMax;
    set.Values[0] = (lo - offset) / factor;
    set.Values[1] = (hi - offset) / factor;
    source->ProcessGMCommand(&set, InstanceName());
  }
  float* windowMin = axis == kAxisX ? &m_xWndMin : axis == kAxisY ? &m_yWndMin : &m_zWndMin;
  float* windowMax = axis == kAxisX ? &m_xWndMax : axis == kAxisY ? &m_yWndMax : &m_zWndMax;
  float* windowStep = axis == kAxisX ? &m_xStep : axis == kAxisY ? &m_yStep : &m_zStep;
  // Compared before the assignment; the result tells DrawMe whether a refresh is needed.
  const bool changed = *windowMin != min || *windowMax != max || *windowStep != step;
  *windowMin = min;
  *windowMax = max;
  *windowStep = step;
  return changed;
}

void CGArrayVisualizer::DrawMe(CDC* dc) {
  CGArraySectionExporter::DrawMe(dc);
  if (m_scaleGrid) {
    m_scaleGrid->SetPos(XPos(), YPos(), false);
    m_scaleGrid->SetSize(Width(), Height(), false);
  }
  bool changed = false;
  for (int axis = 0; axis < 3; ++axis)
    changed = FollowSource(axis) || changed;
  if (changed) {
    RefillAreaPage();
    Ausschnitt(1);
    NeueSchnitte(kSectionsAll);
  }
}

// Reads the x and T windows back from the grid, undoing the swap of SetScaleParams. The grid must
// exist; callers check that first.
void CGArrayVisualizer::WindowsFromGrid(float& xMin, float& xMax, float& zMin, float& zMax) const {
  const CGScaleGrid& grid = *m_scaleGrid;
  const bool standing = m_orientation == 1;
  xMin = static_cast<float>(standing ? grid.YMin() : grid.XMin());
  xMax = static_cast<float>(standing ? grid.YMax() : grid.XMax());
  zMin = static_cast<float>(standing ? grid.XMin() : grid.YMin());
  zMax = static_cast<float>(standing ? grid.XMax() : grid.YMax());
}

int CGArrayVisualizer::OnMouseWheel(UINT, short delta, CPoint) {
  if (!m_scaleGrid)
    return 0;
  float yMin = m_yWndMin;
  float yMax = m_yWndMax;
  // Each message moves the value window by one step, however large delta is, and keeps its width.
  // With a step of 10, a positive delta turns 0 to 100 into -10 to 90.
  if (delta > 0) {
    yMin -= m_yStep;
    yMax -= m_yStep;
  } else if (delta < 0) {
    yMin += m_yStep;
    yMax += m_yStep;
  }
  float xMin, xMax, zMin, zMax;
  // The x and T windows come from the grid, so a range changed there is kept and stored as well.
  WindowsFromGrid(xMin, xMax, zMin, zMax);
  Ausschnitt(xMin, xMax, yMin, yMax, zMin, zMax);
  return 1;
}

bool CGArrayVisualizer::OnArrowKey(UINT key, UINT flags) {
  if (!m_arrowKeysMoveSections) {
    if (!m_scaleGrid)
      return false;
    // The grid handles the key first and its ranges are then taken over, whether or not it used
    // the key.
    const bool handled = m_scaleGrid->OnArrowKey(key, flags);
    float xMin, xMax, zMin, zMax;
    WindowsFromGrid(xMin, xMax, zMin, zMax);
    Ausschnitt(xMin, xMax, m_yWndMin, m_yWndMax, zMin, zMax);
    return handled;
  }
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
    return false;
  // The T step divides by the number of gaps between the curves.
  const std::uint64_t curves = Kurvenzahl();
  // A single curve has no gap and would make the divisor 0. With 11 curves from T 0 to 50 the step
  // is 5.
  if (curves < 2)
    return false;
  const float xStep = DX();
  const float tStep = (m_tMax - m_tMin) / static_cast<float>(curves - 1);
  const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
  const bool forward = key == VK_RIGHT || key == VK_UP;
  // Horizontal keys move the x position in orientation 0, vertical keys in the others. In
  // orientation 1 the up key is not horizontal, so both sides are false and x moves forward.
  const bool movesX = (m_orientation == 0) == horizontal;
  if (movesX) {
    // Orientation 0 redraws the X section even when it is hidden.
    if (m_xShown)
      m_xPosition += forward ? xStep : -xStep;
    if (m_xShown || m_orientation == 0)
      NeueSchnitte(kSectionX);
  } else if (m_zShown) {
    m_zPosition += forward ? tStep : -tStep;
    NeueSchnitte(kSectionZ);
  }
  // The arrow key counts as handled even if its section is hidden and nothing moved.
  return true;
}
