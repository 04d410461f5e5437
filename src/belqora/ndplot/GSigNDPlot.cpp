/*
 * Binds a curve array to a scaled grid: time runs along one axis, the position within a curve
 * along the other, and the sample values give the z range. New data enters through
 * NeueDatenAnmelden, which settles who owns the array and then autoscales; commands, the Home key
 * and the special menu entry run the same autoscaling again. Informieren moves the settings
 * between the members and the resource store, and the two property pages are refilled from the
 * members when these change behind their back. A title box elsewhere in the module tree is held by
 * name and by a pointer that is verified before use.
 */
#include "belqora/ndplot/GSigNDPlot.h"

#include <algorithm>
#include <cwchar>

#include "belqora/LibResources.h"
#include "belqora/ndplot/GSigNDPlotPages.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNCREATE(CGSigNDPlot, CGScaleGrid)

namespace {

constexpr unsigned int kNDPlotSource = 0x3004;
// The page framework's "Autoscale" for the special entry of the context menu.
constexpr unsigned int kAutoscaleMenuText = 11;

// Suffixes to the instance name under which the settings are stored. Changing one makes settings
// already saved under it unreachable.
const wchar_t kKeyColourScale[] = L"_CGSigNDPlot_demoSkala";
const wchar_t kKeyDimensions[] = L"_CGSigNDPlot_Dimensionen";
const wchar_t kKeyShapeColour[] = L"_CGSigNDPlot_FeldFormFarbe";
const wchar_t kKeyCellSize[] = L"_CGSigNDPlot_Feldgroesse";
const wchar_t kKeyTCell[] = L"_CGSigNDPlot_xFeldGroesse";
const wchar_t kKeyPointCell[] = L"_CGSigNDPlot_yFeldGroesse";
const wchar_t kKeyZScaling[] = L"_CGSigNDPlot_zSkalierung";
const wchar_t kKeyTitleBox[] = L"_CGSigNDPlot_TitelBox";

// Spacing of the points in the first curve: an x range of 0 to 10 with 5 points gives 2. Without a
// curve or points it gives 0 and so avoids the division by zero.
float FirstCurveDx(const CSigCurveArray& array) {
  const CSigCurveExt* first = array.ALen() > 0 ? array.Kurve(0) : nullptr;
  if (!first || first->DLen() == 0)
    return 0.0f;
  return (first->XMax() - first->XMin()) / static_cast<float>(first->DLen());
}

}  // namespace

CGSigNDPlot::CGSigNDPlot() : m_displayPage(new CGSigNDPlotPP), m_stylePage(new CGSigNDStylePP) {
  m_specialMenuTextId = kAutoscaleMenuText;
}

// The pages leave the module's page list before they are deleted, so the list keeps no pointer to
// a freed page. The array is deleted only if it is the plot's own copy; a borrowed one belongs to
// the caller.
CGSigNDPlot::~CGSigNDPlot() {
  RemovePropPage(m_displayPage);
  RemovePropPage(m_stylePage);
  delete m_displayPage;
  delete m_stylePage;
  if (m_ownCopy)
    delete m_data;
  delete m_ramp;
}

// The settings are read after the base has been given the instance name, because each key starts
// with it, and before the stored z range is passed on below.
void CGSigNDPlot::Create(const CString& instanceName, CModule* parent) {
  CGScaleGrid::Create(instanceName, parent);
  EnableAutoscaleCheckboxes(true);
  Informieren(1);
  m_displayPage->Connect(this);
  AddPropPage(m_displayPage);
  m_stylePage->Connect(this);
  AddPropPage(m_stylePage);
  if (m_colourScaleMode)
    DemoDatenAnpassen(m_zMin, m_zMax);
}

// The box is searched by name through the module tree, so this waits until after Create, when the
// box may not exist yet.
void CGSigNDPlot::PostCreate() {
  CGScaleGrid::PostCreate();
  TitelBoxFinden();
}

CString CGSigNDPlot::ModuleName() { return L"CGSigNDPlot"; }

unsigned int CGSigNDPlot::SupportedDataSource() { return kNDPlotSource; }

void CGSigNDPlot::LoadSettings(CResourceSea* sea) {
  Informieren(1);
  CGScaleGrid::LoadSettings(sea);
}

void CGSigNDPlot::Save() {
  CGScaleGrid::Save();
  Informieren(2);
}

void CGSigNDPlot::SetDialogData() {
  CGScaleGrid::SetDialogData();
  RefreshPages();
}

void CGSigNDPlot::RemoveParams() {
  CGScaleGrid::RemoveParams();
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // The same eight keys as in Informieren; a key added there has to be added here too, or it stays
  // behind in the store.
  for (const wchar_t* suffix : {kKeyColourScale, kKeyDimensions, kKeyShapeColour, kKeyCellSize, kKeyTCell,
                                kKeyPointCell, kKeyZScaling, kKeyTitleBox})
    sea->Delete(InstanceName() + suffix);
}

void CGSigNDPlot::RefreshPages() {
  m_displayPage->FillFromPlot();
  m_stylePage->FillFromPlot();
}

// One list of lookups serves both directions, 1 to read and 2 to write, so the two cannot drift
// apart. The last number of a call is the place of the value within its key: the three dimensions
// share one key at places 0, 1 and 2. Moving a place would make stored settings land in the wrong
// member.
void CGSigNDPlot::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea || (mode != 1 && mode != 2))
    return;
  const auto how = static_cast<lookup::mode>(mode);
  if (mode == 2) {
    // The box still attached names itself; a vanished one is forgotten.
    if (m_titleBox && VerifyGraphMod(0, m_titleBox, 1))
      SetTitleBoxName(m_titleBox->InstanceName());
    else {
      m_titleBox = nullptr;
      SetTitleBoxName(L"-");
    }
  }
  const CString name = InstanceName();
  sea->LookupInt(how, name + kKeyColourScale, m_colourScaleMode, 0);
  const CString dimensions = name + kKeyDimensions;
  sea->LookupInt(how, dimensions, m_xDimension, 0);
  sea->LookupInt(how, dimensions, m_yDimension, 1);
  sea->LookupInt(how, dimensions, m_zDimension, 2);
  const CString shapeColour = name + kKeyShapeColour;
  sea->LookupInt(how, shapeColour, m_cellShape, 0);
  sea->LookupInt(how, shapeColour, m_colourScheme, 1);
  sea->LookupInt(how, shapeColour, m_smallCellsInFront, 2);
  const CString cellSize = name + kKeyCellSize;
  sea->LookupFloat(how, cellSize, m_cellValue, 0);
  sea->LookupInt(how, cellSize, m_squareCells, 1);
  sea->LookupInt(how, cellSize, m_sizeByValue, 2);
  const CString tCell = name + kKeyTCell;
  sea->LookupInt(how, tCell, m_tCellMode, 0);
  sea->LookupFloat(how, tCell, m_tCellFixed, 1);
  sea->LookupFloat(how, tCell, m_tCellFactor, 2);
  const CString pointCell = name + kKeyPointCell;
  sea->LookupInt(how, pointCell, m_pointCellMode, 0);
  sea->LookupFloat(how, pointCell, m_pointCellFixed, 1);
  sea->LookupFloat(how, pointCell, m_pointCellFactor, 2);
  const CString zScaling = name + kKeyZScaling;
  sea->LookupInt(how, zScaling, m_zFixed, 0);
  sea->LookupFloat(how, zScaling, m_zMin, 1);
  sea->LookupFloat(how, zScaling, m_zMax, 2);
  sea->LookupText(how, name + kKeyTitleBox, m_titleBoxName, kTitleBoxChars, 0);
  // Ends the text inside the buffer whatever the lookup put there, since later string calls rely
  // on the terminator.
  m_titleBoxName[kTitleBoxChars - 1] = L'\0';
}

void CGSigNDPlot::SetTitleBoxName(const CString& name) {
  // The field holds 79 characters: a longer name is cut, never written past.
  wcsncpy(m_titleBoxName, name.GetString(), kTitleBoxChars - 1);
  m_titleBoxName[kTitleBoxChars - 1] = L'\0';
  // "-" stands for no title box, so an empty name is never stored as such.
  if (m_titleBoxName[0] == L'\0')
    wcscpy(m_titleBoxName, L"-");
}

// ---------------------------------------------------------------------------
// Data

int CGSigNDPlot::NeueDatenAnmelden(const CSigCurveArray* array, bool ownCopy) {
  // Taken before anything changes: the result tells the caller whether data was present before
  // this call.
  const int hadData = m_data ? 1 : 0;
  // The new data first: the array handed in may be the plot's own copy.
  const CSigCurveArray* previous = m_ownCopy ? m_data : nullptr;
  if (!array) {
    m_data = nullptr;
    m_ownCopy = false;
  } else if (ownCopy) {
    m_data = new CSigCurveArray(*array, true);
    m_ownCopy = true;
  } else if (array != previous) {
    // Only the pointer is kept, so the caller's array must stay alive until other data is given or
    // DatenAbmelden is called.
    m_data = array;
    m_ownCopy = false;
  }
  // (The own copy handed in by reference stays the plot's own.)
  if (previous && previous != m_data)
    delete previous;
  // Only an arrangement with z off its place is reset. Swapped axes, with x at 1, y at 0 and z at
  // 2, stay as they are.
  if (m_zDimension != 2) {
    m_xDimension = 0;
    m_yDimension = 1;
    m_zDimension = 2;
  }
  // A fixed z range survives new data; otherwise it is computed again from the samples.
  PerformAutoscale(XAutoscale(), YAutoscale(), m_zFixed ? 0 : 1);
  return hadData;
}

int CGSigNDPlot::NeueDatenAnmelden(const CSigND* /*data*/, bool /*ownCopy*/) {
  DatenAbmelden();
  return 0;
}

// The ownership flag must still be valid at the delete, so it is cleared afterwards. A borrowed
// array is merely forgotten.
void CGSigNDPlot::DatenAbmelden() {
  if (m_ownCopy)
    delete m_data;
  m_ownCopy = false;
  m_data = nullptr;
}

void CGSigNDPlot::DarstellungAktualisieren() { UpdateGraphMod(this); }

int CGSigNDPlot::NDim() const { return m_data ? 3 : 0; }

CString CGSigNDPlot::DimName(std::uint64_t d) {
  switch (d) {
    case 0:
      return L"t";
    case 1:
      return L"x";
    case 2:
      return L"z";
    default:
      return L"-";
  }
}

// The array's y unit belongs to dimension 2: what a curve calls y is the plot's z.
CString CGSigNDPlot::DimEinheit(std::uint64_t d) const {
  if (!m_data)
    return L"-";
  switch (d) {
    case 0:
      return m_data->TUnit().prefixunit(false);
    case 1:
      return m_data->XUnit().prefixunit(false);
    case 2:
      return m_data->YUnit().prefixunit(false);
    default:
      return L"-";
  }
}

float CGSigNDPlot::MittlererAbstand(std::uint64_t dimension) const {
  if (!m_data)
    return 1.0f;
  if (dimension == m_xDimension)
    return m_data->TDelta();
  if (dimension == m_yDimension && m_data->ALen() > 0)
    return FirstCurveDx(*m_data);
  return 1.0f;
}

// Maps a value to 0..1, with scale as the reciprocal of the range. With min 2 and scale 0.1, 7
// gives 0.5, while 15 gives 1.3 and is cut to 1.
float CGSigNDPlot::ZWertSkalieren(float v, float min, float scale) {
  return std::min(1.0f, std::max(0.0f, (v - min) * scale));
}

// ---------------------------------------------------------------------------
// Scaling

void CGSigNDPlot::PerformAutoscale(int x, int y, int z) {
  if (!m_data)
    return;
  float step = 1.0f;
  float lo = 0.0f;
  float hi = 0.0f;
  CGAutoscaler::SetAreaAndScaling(m_data->TMin(), m_data->TMax(), step, lo, hi);
  // The arguments x and y name axes of the grid, the dimension members say which data lies on
  // them. The time range goes to the X axis in the normal arrangement and to the Y axis when the
  // two are swapped.
  if (x && m_xDimension == 0) {
    SetXScaling(lo, hi, step);
    // The fixed cell size follows the new axis as a twentieth of its length: 0 to 100 gives 5.
    m_tCellFixed = static_cast<float>(XMax() - XMin()) / 20.0f;
  }
  if (y && m_xDimension == 1) {
    SetYScaling(lo, hi, step);
    m_pointCellFixed = static_cast<float>(YMax() - YMin()) / 20.0f;
  }
  // This range stands when there is no first curve. Otherwise the first curve alone decides, and a
  // wider later curve does not stretch the axis.
  float xFrom = 0.0f;
  float xTo = 10.0f;
  if (m_data->ALen() > 0 && m_data->Kurve(0))
    m_data->Kurve(0)->GetXRange(xFrom, xTo);
  // The first scaling call may have changed step through its reference, so it starts again from 1.
  step = 1.0f;
  CGAutoscaler::SetAreaAndScaling(xFrom, xTo, step, lo, hi);
  if (y && m_yDimension == 1) {
    SetYScaling(lo, hi, step);
    m_pointCellFixed = static_cast<float>(YMax() - YMin()) / 20.0f;
  }
  if (x && m_yDimension == 0) {
    SetXScaling(lo, hi, step);
    m_tCellFixed = static_cast<float>(XMax() - XMin()) / 20.0f;
  }
  if (z)
    PerformAutoscaleZAxis();
}

// The colour range of an array: from the smallest sample above the lowest
// 1 % (so that a mostly empty field still spreads its colours) to the
// maximum, rounded.
void CGSigNDPlot::ZRangeOf(const CSigCurveArray& array, float& zMin, float& zMax) {
  float min = 0.0f;
  float max = 0.0f;
  array.GlobalesMinMax(min, max);
  const float threshold = min + 0.01f * (max - min);
  const std::size_t firstLength = array.ALen() > 0 && array.Kurve(0) ? array.Kurve(0)->DLen() : 0;
  // Starting from the maximum gives a field in which no sample passes the threshold, such as a
  // constant one, a defined lower end.
  float smallest = max;
  for (std::size_t c = 0; c < array.ALen(); ++c) {
    const CSigCurveExt* curve = array.Kurve(c);
    if (!curve)
      continue;
    // Bounded by both lengths: a shorter curve is not read past its end, and in a longer one the
    // samples beyond the first curve's length are not searched.
    const std::size_t n = std::min(firstLength, curve->DLen());
    const float* samples = curve->FData();
    for (std::size_t j = 0; j < n; ++j)
      if (samples[j] > threshold && samples[j] < smallest)
        smallest = samples[j];
  }
  min = smallest;
  // Whole numbers for large values: 23.7 to 181.6 becomes 23 to 182. When the lower end is 1 or
  // less nothing is rounded, as whole numbers could flatten a range such as 0.2 to 0.7.
  if (min > 20.0f) {
    min = static_cast<float>(static_cast<int>(min));
    max = static_cast<float>(static_cast<int>(max + 0.5f));
  } else if (min > 1.0f) {
    min = static_cast<float>(static_cast<int>(10.0f * min)) / 10.0f;
    max = static_cast<float>(static_cast<int>(10.0f * max + 5.0f)) / 10.0f;
  }
  zMin = min;
  zMax = max;
}

void CGSigNDPlot::PerformAutoscaleZAxis() {
  if (m_data)
    ZRangeOf(*m_data, m_zMin, m_zMax);
}

// ---------------------------------------------------------------------------
// Title and data info

bool CGSigNDPlot::TitelBoxFinden() {
  // Only the first character is tested, so a name that begins with "-" also counts as none.
  if (m_titleBoxName[0] == L'\0' || m_titleBoxName[0] == L'-') {
    m_titleBox = nullptr;
    wcscpy(m_titleBoxName, L"-");
    return false;
  }
  // Searching from the top module finds a box anywhere in the tree, not just below this plot.
  CGraphMod* top = TopGraphModule() ? TopGraphModule() : this;
  CModule* found = top->FindModuleByName(m_titleBoxName);
  // A name that names no text box leaves the title box as it was.
  if (found && found->IsKindOf(RUNTIME_CLASS(CGTextBox)))
    m_titleBox = static_cast<CGraphMod*>(found);
  // Tells whether a box is attached now, which is also true when the name led nowhere and an
  // earlier box was kept.
  return m_titleBox != nullptr;
}

void CGSigNDPlot::SetTitle(CString text) {
  if (!m_titleBox)
    return;
  // The box belongs to the module tree and can vanish while this pointer remains, so it is checked
  // before the call and dropped when it is gone.
  if (!VerifyGraphMod(0, m_titleBox, 1)) {
    m_titleBox = nullptr;
    return;
  }
  CGraphModCommand command(L"SetTextStr");
  command.IntValue = 0;
  // The pointer leads into the local text and is valid only until this method returns.
  command.Data = const_cast<wchar_t*>(text.GetString());
  command.Index = 1;
  m_titleBox->ProcessGMCommand(&command, text.GetString());
}

CString CGSigNDPlot::DatenInfoText() const {
  if (!m_data)
    return LoadModuleString(IDS_BQ_ND_NO_DATA);
  const CSigCurveExt* first = m_data->ALen() > 0 ? m_data->Kurve(0) : nullptr;
  CString text;
  // The first curve's length is given as the number of points for the whole array.
  text.Format(L"CSigCurveArray: %d \u00d7 %d Datenpunkte.\nDimensionen:\n", static_cast<int>(m_data->ALen()),
              first ? static_cast<int>(first->DLen()) : 0);
  CString line;
  line.Format(L"t: %5.2f \u2194 %5.2f %s\n", m_data->TMin(), m_data->TMax(), m_data->TEinheit().GetString());
  text += line;
  if (first) {
    line.Format(L"x: %5.2f \u2194 %5.2f %s\n", first->VMin(), first->VMax(),
                m_data->XUnit().prefixunit(false).GetString());
    text += line;
  }
  return text;
}

void CGSigNDPlot::DatenInfoAnzeigen() { AfxMessageBox(DatenInfoText(), MB_ICONINFORMATION); }

// ---------------------------------------------------------------------------
// Commands and keys

long CGSigNDPlot::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  // Wiping and autoscaling go on to the base class afterwards, so that it can act on them too. The
  // two z scale commands are answered here with 1 and end.
  if (command) {
    if (command->Is(L"TafelWischen")) {
      DatenAbmelden();
    } else if (command->Is(L"Autoscale")) {
      PerformAutoscale(1, 1, m_zFixed ? 0 : 1);
    } else if (command->Is(L"GetZScale")) {
      command->Values[0] = m_zMin;
      command->Values[1] = m_zMax;
      // The step is a tenth of the range: 0 to 50 gives 5.
      command->Values[2] = (m_zMax - m_zMin) / 10.0;
      return 1;
    } else if (command->Is(L"SetZScale")) {
      // An IntValue of 0 releases the range but leaves its present limits until the next
      // autoscale; any other value fixes it at the two limits given.
      m_zFixed = command->IntValue;
      if (m_zFixed) {
        m_zMin = static_cast<float>(command->Values[0]);
        m_zMax = static_cast<float>(command->Values[1]);
      }
      m_displayPage->FillFromPlot();
      return 1;
    }
  }
  return CGScaleGrid::ProcessGMCommand(command, text);
}

bool CGSigNDPlot::OnArrowKey(UINT key, UINT flags) {
  // Home scales both axes but respects a fixed z range, unlike OnSpecial.
  if (key == VK_HOME) {
    PerformAutoscale(1, 1, m_zFixed ? 0 : 1);
    Invalidate(1);
    return true;
  }
  return CGScaleGrid::OnArrowKey(key, flags);
}

void CGSigNDPlot::OnSpecial(CPoint /*point*/) {
  // The z range is computed again even when it is fixed, and the pages are then refilled because
  // they would otherwise show the old limits.
  PerformAutoscale(1, 1, 1);
  RefreshPages();
  Invalidate(1);
}
