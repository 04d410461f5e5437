/*
 * Keeps a band of points with half-widths, converts it between value units, logical units and per
 * mille, draws it, and hands it to the data module for summing. m_points and m_halfWidths are
 * parallel lists: index i in both is one band point, so an edit must touch both. Mouse and menu
 * edits change the lists, then ErgebnisBerechnen renews m_result and Invalidate asks for a redraw.
 * Stored areas pass through a curve sea that KurvenSeeOeffnen opens and KurvenSeeSchliessen writes
 * and deletes, so the two calls belong in pairs. Create must run Informieren before the first
 * TypDatenLaden, since it supplies the file and area names.
 */
#include "belqora/cover/GCoverSpektro.h"

#include <cmath>

#include "belqora/LibResources.h"
#include "belqora/array/GArrayVisualizer.h"
#include "belqora/cover/AreaFile.h"
#include "belqora/cover/CoverWindow.h"
#include "belqora/cover/GCoverSpektroPages.h"
#include "dovrane/LibMgr.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "undrava/SigCurveArray.h"
#include "zandrel/scale/ScaleGrid.h"

IMPLEMENT_DYNCREATE(CGCoverSpektro, CGCoverWindow)

namespace {

// Room the point lists start with.
constexpr std::size_t kPointRoom = 20;
// Lengths of the texts the keys and commands hold.
constexpr std::size_t kFileChars = 300;
// Area names are cut to one less than this, 199 characters, in TypDatenLaden and in the header's
// SetCurrentArea, which spells the number out. Change them together.
constexpr std::size_t kAreaChars = 200;
constexpr std::size_t kCommandTextChars = 1000;
// The special entry's text: the graphic-module library's "End 'Mirage'".
constexpr unsigned kEndMirageText = 31;

// v + 0.5 truncated toward zero.
int RoundHalf(float v) { return static_cast<int>(v + 0.5f); }

// The list's first line whose field 0 is the text; false when none.
bool GotoText(CResourceList& list, const CString& text) {
  // A hit leaves the list standing on the found line, and the callers rely on that when they
  // follow with RemoveCurrent.
  for (bool at = list.GotoHead(); at; at = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (line && line->GetString(0) == text)
      return true;
  }
  return false;
}

// The separator is added only where the path lacks one; an empty default path gives the bare file
// name.
CString DefaultCurveSea() {
  CString path = CSeaBase::DefaultPath();
  if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
    path += L'\\';
  return path + L"SpectroSection.sea";
}

// Flood fill from a logical point. Wine takes the point of ExtFloodFill as
// device coordinates; with the mapping made the identity for the call both
// agree.
void FloodFillAt(CDC* dc, POINT point, COLORREF border) {
  // The conversion has to come first, while the caller's mapping is still in force; after
  // SetMapMode it would give the wrong pixel.
  dc->LPtoDP(&point, 1);
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(0, 0);
  ::ExtFloodFill(dc->GetSafeHdc(), point.x, point.y, border, FLOODFILLBORDER);
  // Brings back the caller's mapping, which DrawMe still needs for the next seed point.
  dc->RestoreDC(saved);
}

}  // namespace

// The pages exist from here on but know their cover only after Create connects them. The default
// file name set below is the value Informieren starts from when it looks up the stored one.
CGCoverSpektro::CGCoverSpektro()
    : m_points(kPointRoom),
      m_halfWidths(kPointRoom),
      m_areaPage(new CGCoverSpektroPP),
      m_rangePage(new CGCoverSpekBereichPP),
      m_pointsPage(new CGCoverPointsPP) {
  m_curveSeaFile = DefaultCurveSea();
  m_specialMenuTextId = kEndMirageText;
}

CGCoverSpektro::~CGCoverSpektro() {
  delete m_pointsPage;
  delete m_rangePage;
  delete m_areaPage;
}

CString CGCoverSpektro::ModuleName() { return L"CGCoverSpektro"; }

// Informieren comes before TypDatenLaden because it fetches the curve file and area names that the
// load uses.
void CGCoverSpektro::Create(const CString& instanceName, CModule* parent) {
  CGCoverWindow::Create(instanceName, parent);
  Informieren(1);
  m_areaPage->Connect(this);
  AddPropPage(m_areaPage);
  m_rangePage->Connect(this);
  AddPropPage(m_rangePage);
  m_pointsPage->Connect(this);
  AddPropPage(m_pointsPage);
  // Made once so that a missing file exists from now on.
  if (CResourceSea* sea = KurvenSeeOeffnen())
    KurvenSeeSchliessen(sea);
  TypDatenLaden(m_currentArea, false);
}

// Only the data module is found here: the window comes with the initial
// update, and the cover's sub-modules are not post-created.
void CGCoverSpektro::PostCreate() {
  // With another kind of container m_dataModule stays null, so its users test it first.
  CModule* parent = ContainerModule();
  if (parent && parent->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer)))
    m_dataModule = static_cast<CGArrayVisualizer*>(parent);
}

// One routine serves both directions: each value is handed to the lookup by way of its present
// content, and the mode decides whether it is read or written. File and area names live in the
// application sea, appearance and value range in TheSea(). A new setting needs a line here and, if
// it has a new key, one in RemoveParams.
void CGCoverSpektro::Informieren(int mode) {
  const auto how = static_cast<lookup::mode>(mode);
  const CString name = InstanceName();
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    wchar_t file[kFileChars] = {};
    // Copying one character less than the zeroed buffer holds keeps the closing zero even for a
    // name that is too long.
    wcsncpy(file, m_curveSeaFile.GetString(), kFileChars - 1);
    application->LookupText(how, name + L"-KurvenSeeName", file, kFileChars, 0);
    m_curveSeaFile = file;
    wchar_t area[kAreaChars] = {};
    wcsncpy(area, m_currentArea.GetString(), kAreaChars - 1);
    application->LookupText(how, name + L"-AktuellerTyp", area, kAreaChars, 0);
    m_currentArea = area;
  }
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // One key holds a colour as three numbers in fields 0 to 2. The masks keep each part within a
  // byte, so a stored red of 300 becomes 44 instead of spilling into green.
  auto colour = [sea, how](const CString& key, COLORREF& value) {
    int red = GetRValue(value);
    int green = GetGValue(value);
    int blue = GetBValue(value);
    sea->LookupInt(how, key, red, 0);
    sea->LookupInt(how, key, green, 1);
    sea->LookupInt(how, key, blue, 2);
    value = static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
  };
  colour(name + L"_Linienfarbe_RGB", m_lineColour);
  colour(name + L"_Flaechenfarbe_RGB", m_fillColour);
  // RemoveParams deletes the key by this exact spelling, and stored settings are found by it, so
  // the text must stay the same in both places.
  const CString marks = name + L"_PunktdUndLinien";
  sea->LookupFloat(how, marks, m_pointSize, 0);
  sea->LookupFloat(how, marks, m_lineWidth, 1);
  sea->LookupInt(how, marks, m_fill, 2);
  sea->LookupInt(how, marks, m_pointShape, 3);
  const CString range = name + L"-Wertebereich";
  sea->LookupFloat(how, range, m_xMin, 0);
  sea->LookupFloat(how, range, m_xMax, 1);
  sea->LookupFloat(how, range, m_yMin, 2);
  sea->LookupFloat(how, range, m_yMax, 3);
  sea->LookupInt(how, range, m_dB, 4);
}

// The sea passed in goes to the base class only; the cover's own keys come through Informieren
// from TheSea() and the application sea.
void CGCoverSpektro::LoadSettings(CResourceSea* sea) {
  Informieren(1);
  CGCoverWindow::LoadSettings(sea);
}

// Stores both the keys and the points. A curve file that can't be written is reported inside
// TypDatenSpeichern.
void CGCoverSpektro::Save() {
  CGCoverWindow::Save();
  Informieren(2);
  TypDatenSpeichern();
}

// Deletes the keys that Informieren makes. The curve file and the areas in it are left alone,
// since other covers may use them.
void CGCoverSpektro::RemoveParams() {
  CGCoverWindow::RemoveParams();
  const CString name = InstanceName();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(name + L"_Linienfarbe_RGB");
    sea->Delete(name + L"_Flaechenfarbe_RGB");
    sea->Delete(name + L"_PunktdUndLinien");
    sea->Delete(name + L"-Wertebereich");
  }
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    application->Delete(name + L"-KurvenSeeName");
    application->Delete(name + L"-AktuellerTyp");
  }
}

// ---- Points ---------------------------------------------------------------

void CGCoverSpektro::ClearPoints() {
  // Both lists are emptied together to stay parallel, and the sum goes with them because it
  // belonged to the old points.
  m_points.Neustart();
  m_halfWidths.Neustart();
  m_result = 0;
}

// Changes the lists only. The caller follows with ErgebnisBerechnen and Invalidate, as MenueAufruf
// does.
void CGCoverSpektro::NeuerPunkt(float x, float y, float d) { CoverAreas::InsertPoint(m_points, m_halfWidths, x, y, d); }

// The x value is written to both lists, so that sorting each by itself brings them into the same
// order. After the sort the index may name a different point: moving point 0 from x 10 to x 50
// past a point at 30 makes it point 1.
bool CGCoverSpektro::PunktAendern(int index, float x, float y, float d) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_points.NPaare())
    return false;
  const auto i = static_cast<std::size_t>(index);
  m_points.Aendern(i, x, y);
  m_halfWidths.Aendern(i, x, d);
  m_points.DatenSortieren(false);
  m_halfWidths.DatenSortieren(false);
  return true;
}

// The same index leaves both lists; otherwise the later points would take on their neighbours'
// half-widths.
bool CGCoverSpektro::PunktLoeschen(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_points.NPaare())
    return false;
  m_points.PunktEntfernen(static_cast<std::size_t>(index));
  m_halfWidths.PunktEntfernen(static_cast<std::size_t>(index));
  return true;
}

// Compares in value units. The mark size is scaled by the axis range: size 0.2 on a cover 10 wide
// with x from 0 to 1000 gives a reach of 20 to either side. The absolute values keep this working
// for an axis that runs downwards, and a cover of zero width or height accepts exact hits only.
int CGCoverSpektro::IndexZuPunkt(CPoint perMille) const {
  const std::size_t n = m_points.NPaare();
  if (n == 0)
    return -1;
  const float width = Width();
  const float height = Height();
  const float tx = width != 0 ? m_pointSize / width * (m_xMax - m_xMin) : 0.0f;
  const float ty = height != 0 ? m_pointSize / height * (m_yMax - m_yMin) : 0.0f;
  const float xv = PunktXRueckrechnen(perMille.x);
  const float yv = PunktYRueckrechnen(perMille.y);
  for (std::size_t i = 0; i < n; ++i)
    if (std::fabs(xv - m_points.Punkt(i)) <= std::fabs(tx) && std::fabs(yv - m_points.Wert(i)) <= std::fabs(ty))
      return static_cast<int>(i);
  return -1;
}

// With a logical width of 500 and a range of 0 to 1000, x 250 lands on column 125. An empty range
// skips the division, which would otherwise be by zero.
int CGCoverSpektro::PunktUmrechnen(float x) const {
  const int w = P(Width());
  if (m_xMax == m_xMin)
    return RoundHalf(x - m_xMin);
  return RoundHalf((x - m_xMin) * static_cast<float>(w) / (m_xMax - m_xMin));
}

// Values grow upwards but rows grow downwards, hence the subtraction from the height. With height
// 200 and a range of 0 to 1000, y 250 gives 200 - 50 = row 150.
int CGCoverSpektro::EdgeRow(float y) const {
  const int h = P(Height());
  if (m_yMax == m_yMin)
    return h - RoundHalf(y - m_yMin);
  return h - RoundHalf((y - m_yMin) * static_cast<float>(h) / (m_yMax - m_yMin));
}

int CGCoverSpektro::WertUmrechnen(float y) const { return EdgeRow(y); }

// Linear between the range ends: 250 per mille of a range from 200 to 600 is 300.
float CGCoverSpektro::PunktXRueckrechnen(int perMille) const {
  return m_xMin + (m_xMax - m_xMin) * static_cast<float>(perMille) / 1000.0f;
}

// Per mille counts from the top edge, so it is turned round first: 250 in a range from 0 to 400
// gives 750 per mille of 400, which is 300.
float CGCoverSpektro::PunktYRueckrechnen(int perMille) const {
  return m_yMin + (m_yMax - m_yMin) * static_cast<float>(1000 - perMille) / 1000.0f;
}

// ---- Result and scaling -----------------------------------------------------

void CGCoverSpektro::ErgebnisBerechnen() {
  // Cleared first, so that a cover without a data module or with empty data shows 0 and not the
  // sum of earlier data.
  m_result = 0;
  CSigCurveArray* data = m_dataModule ? m_dataModule->DieDaten() : nullptr;
  if (data && data->ALen() > 0) {
    // FlaechenKurveBilden also fills a curve, which is dropped here; the total is what counts.
    CSigPairs scratch;
    float total = 0;
    data->FlaechenKurveBilden(&scratch, m_points, m_halfWidths, m_dB != 0, 0, total);
    m_result = total;
  }
  m_pointsPage->Refresh();
}

// Takes over the plot's axis range. With automatic range off, or no module or grid, the present
// range stays. The points keep their values; it is their place on the cover that shifts.
void CGCoverSpektro::SkalierungUebernehmen() {
  if (!m_autoRange || !m_dataModule || !m_dataModule->ScaleGrid())
    return;
  const CGScaleGrid& grid = *m_dataModule->ScaleGrid();
  m_xMin = static_cast<float>(grid.XMin());
  m_xMax = static_cast<float>(grid.XMax());
  m_yMin = static_cast<float>(grid.YMin());
  m_yMax = static_cast<float>(grid.YMax());
  m_rangePage->Refresh();
}

// ---- The curve sea ----------------------------------------------------------

CResourceSea* CGCoverSpektro::KurvenSeeOeffnen() {
  // The caller owns the returned sea and must hand it to KurvenSeeSchliessen. On failure the user
  // has already seen a message and the caller gets null.
  auto* sea = new CResourceSea(4001);
  if (!sea->Create(m_curveSeaFile.GetString(), false)) {
    delete sea;
    CString message;
    message.Format(LoadModuleString(IDS_BQ_COVER_SEA_ERROR).GetString(), m_curveSeaFile.GetString());
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    return nullptr;
  }
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    CResourceList loaded(messages, kLoadedFilesList);
    if (CResourceEntry* line = loaded.AddLineTail())
      line->SetText(m_curveSeaFile, 0);
  }
  return sea;
}

bool CGCoverSpektro::KurvenSeeSchliessen(CResourceSea* sea) {
  if (!sea)
    return false;
  // Copied now because the sea is gone by the time the name is looked up in the list.
  const CString file = sea->Filename();
  const bool written = sea->UpdateFile();
  delete sea;
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    // Removes one line, not every match: if two covers have the same file open, the other one's
    // entry remains.
    CResourceList loaded(messages, kLoadedFilesList);
    if (GotoText(loaded, file))
      loaded.RemoveCurrent();
  }
  return written;
}

// The name is cut to 299 characters to fit Informieren's buffer. Opening and closing at once shows
// whether the file can be used; loading an area from it is left to the caller.
bool CGCoverSpektro::KurvenSeeWechseln(const CString& file) {
  m_curveSeaFile = file.Left(static_cast<int>(kFileChars) - 1);
  CResourceSea* sea = KurvenSeeOeffnen();
  if (!sea)
    return false;
  KurvenSeeSchliessen(sea);
  return true;
}

// The present points are dropped before the file is opened, so unsaved edits must be stored first.
// When the area isn't found, the lists may be empty and m_currentArea already holds the new name,
// which is why a caller who wants the old area back has to load it again.
bool CGCoverSpektro::TypDatenLaden(const CString& name, bool anlegen) {
  m_currentArea = name.Left(static_cast<int>(kAreaChars) - 1);
  ClearPoints();
  // The name "0" stands for no area: the lists stay empty and the file isn't touched.
  if (m_currentArea == L"0")
    return true;
  CResourceSea* sea = KurvenSeeOeffnen();
  if (!sea)
    return false;
  const bool found = CoverAreas::ReadArea(*sea, m_currentArea, anlegen, m_points, m_halfWidths);
  KurvenSeeSchliessen(sea);
  return found;
}

// Rewrites the whole point list of the current area, with x, y and half-width in fields 0 to 2 of
// a line.
bool CGCoverSpektro::TypDatenSpeichern() {
  if (m_currentArea == L"0") {
    ClearPoints();
    return true;
  }
  CResourceSea* sea = KurvenSeeOeffnen();
  if (!sea)
    return false;
  CResourceList list(sea, CoverAreas::PointsKey(m_currentArea));
  // Without emptying the list, points deleted on the cover would survive in the file and the rest
  // would be appended a second time.
  list.RemoveAll();
  for (std::size_t i = 0; i < m_points.NPaare(); ++i) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      continue;
    line->SetFloat(m_points.Punkt(i), 0);
    line->SetFloat(m_points.Wert(i), 1);
    line->SetFloat(i < m_halfWidths.NPaare() ? m_halfWidths.Wert(i) : 0.0f, 2);
  }
  // The name is added only if it isn't listed, so saving an area repeatedly doesn't fill the combo
  // box with copies.
  CResourceList areas(sea, CoverAreas::kAllAreasList);
  if (!GotoText(areas, m_currentArea)) {
    if (CResourceEntry* line = areas.AddLineTail())
      line->SetText(m_currentArea, 0);
  }
  // Fetched before closing, which deletes the sea, for the message below.
  const CString file = sea->Filename();
  if (KurvenSeeSchliessen(sea))
    return true;
  // The points stay in memory; the file keeps its old content.
  PrWin::OutputFormat(PrWin::Configuration, PrWin::Error, L"Area '%s' not saved into curve definition sea %s\n",
                      m_currentArea.GetString(), file.GetString());
  return false;
}

// The area "0" has nothing stored, so deleting it succeeds at once.
bool CGCoverSpektro::TypDatenLoeschen(const CString& name) {
  if (name == L"0")
    return true;
  // Switching the current area to "0" keeps a later Save from writing the deleted area back, since
  // TypDatenSpeichern stores nothing under that name.
  if (name == m_currentArea) {
    ClearPoints();
    m_currentArea = L"0";
  }
  CResourceSea* sea = KurvenSeeOeffnen();
  if (!sea)
    return false;
  sea->Delete(CoverAreas::PointsKey(name));
  CResourceList areas(sea, CoverAreas::kAllAreasList);
  if (GotoText(areas, name))
    areas.RemoveCurrent();
  return KurvenSeeSchliessen(sea);
}

// Returns how many names were added, leaving out comment lines. If the file can't be opened the
// box is left empty and the result is 0.
int CGCoverSpektro::ComboBoxFuellen(CComboBox& combo) {
  combo.ResetContent();
  CResourceSea* sea = KurvenSeeOeffnen();
  if (!sea)
    return 0;
  int count = 0;
  {
    // The inner block ends the list's life before the sea it works on is deleted.
    CResourceList areas(sea, CoverAreas::kAllAreasList);
    for (bool at = areas.GotoHead(); at; at = areas.GotoNext()) {
      CResourceEntry* line = areas.GetCurrentLine();
      if (!line || line->IsComment())
        continue;
      combo.AddString(line->GetString(0));
      ++count;
    }
  }
  KurvenSeeSchliessen(sea);
  return count;
}

// ---- Commands ---------------------------------------------------------------

long CGCoverSpektro::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  // Without a command there is no name to compare, so the base class decides.
  if (!command)
    return CGCoverWindow::ProcessGMCommand(command, text);
  if (command->Is(L"ArrayVisualizer:NeueSkalierung")) {
    SkalierungUebernehmen();
    return 1;
  }
  if (command->Is(L"ArrayManager:NeueArrayDaten")) {
    ErgebnisBerechnen();
    return 1;
  }
  // IntValue 0 empties the cover. Otherwise the text is file and area with a bar between:
  // "Curves.sea|Vowel" loads Vowel from Curves.sea, and "|Vowel" takes it from the present file. A
  // missing bar, an empty area or a file that can't be opened returns 0.
  if (command->Is(L"CoverSpektro:DatenLaden")) {
    if (command->IntValue == 0) {
      TypDatenLaden(L"0", true);
    } else {
      // A null text leaves the buffer empty and is refused below; a longer one is cut at 999
      // characters.
      wchar_t copy[kCommandTextChars] = {};
      if (text)
        wcsncpy(copy, text, kCommandTextChars - 1);
      const CString all = copy;
      const int bar = all.Find(L'|');
      if (all.IsEmpty() || bar < 0)
        return 0;
      const CString file = all.Left(bar);
      const CString area = all.Mid(bar + 1);
      if (area.IsEmpty())
        return 0;
      if (!file.IsEmpty() && file != m_curveSeaFile && !KurvenSeeWechseln(file))
        return 0;
      TypDatenLaden(area, false);
    }
    Invalidate(1);
    m_areaPage->Refresh();
    return 1;
  }
  if (command->Is(L"CoverSpektro:DatenSindLog")) {
    m_dB = command->IntValue == 1 ? 1 : 0;
    m_rangePage->Refresh();
    return 1;
  }
  if (command->Is(L"CoverSpektro:Sperren")) {
    m_locked = command->IntValue == 1;
    m_areaPage->SetLocked(m_locked);
    m_rangePage->SetLocked(m_locked);
    m_pointsPage->SetLocked(m_locked);
    return 1;
  }
  return CGCoverWindow::ProcessGMCommand(command, text);
}

// ---- Drawing ----------------------------------------------------------------

void CGCoverSpektro::DrawMark(HDC hdc, int cx, int cy, int s) const {
  // The half side s makes a mark 2s wide around its centre. Shape 1 and unknown numbers share the
  // default, a diagonal cross.
  switch (m_pointShape) {
    // Equal start and end points make Arc draw the full circle, and unlike Ellipse in shape 3 it
    // leaves the inside unfilled.
    case 0:
      ::Arc(hdc, cx - s, cy - s, cx + s, cy + s, cx + s, cy + s, cx + s, cy + s);
      break;
    case 2: {
      // The first corner is repeated because Polyline doesn't close the figure itself.
      const POINT box[5] = {{cx - s, cy - s}, {cx + s, cy - s}, {cx + s, cy + s}, {cx - s, cy + s}, {cx - s, cy - s}};
      ::Polyline(hdc, box, 5);
      break;
    }
    case 3:
      ::Ellipse(hdc, cx - s, cy - s, cx + s, cy + s);
      break;
    default:
      ::MoveToEx(hdc, cx - s, cy - s, nullptr);
      ::LineTo(hdc, cx + s, cy + s);
      ::MoveToEx(hdc, cx + s, cy - s, nullptr);
      ::LineTo(hdc, cx - s, cy + s);
      break;
  }
}

void CGCoverSpektro::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  CGCoverWindow::DrawMe(dc);
  // The shorter list sets the limit, so that a point without a half-width is never read.
  const std::size_t n = std::min(m_points.NPaare(), m_halfWidths.NPaare());
  if (n == 0)
    return;
  const int saved = dc->SaveDC();
  // Moves the origin to the cover's own corner, which lets the conversions below count from 0. The
  // clip keeps points outside the value range from painting over the surroundings.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  const int w = P(Width());
  const int h = P(Height());
  dc->IntersectClipRect(0, 0, w, h);
  HDC hdc = dc->GetSafeHdc();
  HPEN pen = ::CreatePen(PS_INSIDEFRAME, P(m_lineWidth), m_lineColour);
  HBRUSH brush = ::CreateSolidBrush(m_fillColour);
  // The old objects are kept to be selected again at the end, since a pen or brush must not be
  // deleted while the device context holds it.
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
  const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
  const int s = P(m_pointSize);
  for (std::size_t i = 0; i < n; ++i)
    DrawMark(hdc, PunktUmrechnen(m_points.Punkt(i)), WertUmrechnen(m_points.Wert(i)), s);
  // The upper edge forwards, the lower edge back, and the first corner again.
  std::vector<POINT> outline(2 * n + 1);
  // Both edges share one array. With three points, slots 0 to 2 are the upper edge, 3 to 5 the
  // lower edge of points 2, 1 and 0, and slot 6 closes the line.
  for (std::size_t i = 0; i < n; ++i) {
    const int x = PunktUmrechnen(m_points.Punkt(i));
    outline[i] = {x, EdgeRow(m_points.Wert(i) + m_halfWidths.Wert(i))};
    outline[2 * n - 1 - i] = {x, EdgeRow(m_points.Wert(i) - m_halfWidths.Wert(i))};
  }
  outline[2 * n] = outline[0];
  ::Polyline(hdc, outline.data(), static_cast<int>(outline.size()));
  // The fill needs the outline already drawn, because the flood stops at the line colour. A single
  // point encloses no area.
  if (m_fill && n >= 2) {
    HBRUSH hatch = ::CreateHatchBrush(HS_CROSS, m_fillColour);
    ::SelectObject(hdc, hatch);
    // One seed per gap between points, as a half-width of 0 pinches the band and would stop a
    // single flood there. The seed is the middle of the diagonal from upper corner k to lower
    // corner k + 1: (100, 40) and (200, 80) give (150, 60).
    for (std::size_t k = 0; k + 1 < n; ++k) {
      const POINT upper = outline[k];
      const POINT lower = outline[2 * n - 1 - (k + 1)];
      FloodFillAt(dc, POINT{(upper.x + lower.x) / 2, (upper.y + lower.y) / 2}, m_lineColour);
    }
    ::SelectObject(hdc, brush);
    ::DeleteObject(hatch);
  }
  ::SetBkMode(hdc, oldMode);
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(brush);
  ::DeleteObject(pen);
  dc->RestoreDC(saved);
}

// ---- Mouse and menu ---------------------------------------------------------

void CGCoverSpektro::OnBtnDown(UINT flags, CPoint point) {
  m_dragged = IndexZuPunkt(point);
  if (m_dragged < 0)
    return;
  // Shift is read once, at the press, and settles for the whole drag whether the half-width or the
  // position changes.
  m_widthDrag = (flags & MK_SHIFT) != 0;
  if (CWCoverWindow* window = CoverWindow())
    window->CursorModusSetzen(m_widthDrag ? 2 : 1);
}

void CGCoverSpektro::OnMouseMove(UINT, CPoint point) {
  // Only a width drag is followed live; a moved point takes its new place in OnBtnUp.
  if (m_dragged < 0 || !m_widthDrag || static_cast<std::size_t>(m_dragged) >= m_halfWidths.NPaare())
    return;
  const auto i = static_cast<std::size_t>(m_dragged);
  // The half-width is the pointer's vertical distance from the point, so dragging above or below
  // has the same effect.
  m_halfWidths.Setzen(i, m_halfWidths.Punkt(i), std::fabs(PunktYRueckrechnen(point.y) - m_points.Wert(i)));
  Invalidate(1);
}

void CGCoverSpektro::OnBtnUp(UINT, CPoint point) {
  // Reset ahead of the test below, so the cursor returns to normal even if no point was held.
  if (CWCoverWindow* window = CoverWindow())
    window->CursorModusSetzen(0);
  if (m_dragged < 0)
    return;
  // A move keeps the point's half-width. A width drag has nothing left to store, because
  // OnMouseMove already did, but it still needs the new sum below.
  if (!m_widthDrag && static_cast<std::size_t>(m_dragged) < m_halfWidths.NPaare())
    PunktAendern(m_dragged, PunktXRueckrechnen(point.x), PunktYRueckrechnen(point.y),
                 m_halfWidths.Wert(static_cast<std::size_t>(m_dragged)));
  ErgebnisBerechnen();
  Invalidate(1);
  m_dragged = -1;
}

void CGCoverSpektro::OnDlbClick(UINT, CPoint point) {
  // Opened first, because ShowPointOnPage does nothing without an open sheet.
  OnPopupDialog();
  if (CWCoverWindow* window = CoverWindow())
    window->InPromille(point);
  ShowPointOnPage(IndexZuPunkt(point));
}

void CGCoverSpektro::ShowPointOnPage(int index) {
  CPropertySheet* sheet = ExportPropSheetBase();
  if (index < 0 || !sheet || !sheet->GetSafeHwnd())
    return;
  sheet->SetActivePage(m_pointsPage);
  m_pointsPage->SelectPoint(index);
}

void CGCoverSpektro::OnSpecial(CPoint) {
  DoMirage(false);
  Invalidate(1);
}

HMENU CGCoverSpektro::LoadContextMenu(CPoint perMille, HMENU& popup) const {
  HMENU menu = ::LoadMenuW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(IDR_COVER_MENU));
  popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
  // The loaded menu is returned even without a sub-menu, so that the caller can destroy it.
  if (!popup)
    return menu;
  if (!m_dataModule) {
    ::EnableMenuItem(popup, CWCoverWindow::kCmdSpectrogram, MF_BYCOMMAND | MF_GRAYED);
    ::EnableMenuItem(popup, CWCoverWindow::kCmdSections, MF_BYCOMMAND | MF_GRAYED);
  }
  // Over a mark a new point is barred; elsewhere deleting and editing are.
  if (IndexZuPunkt(perMille) < 0) {
    ::EnableMenuItem(popup, CWCoverWindow::kCmdDeletePoint, MF_BYCOMMAND | MF_GRAYED);
    ::EnableMenuItem(popup, CWCoverWindow::kCmdEditPoint, MF_BYCOMMAND | MF_GRAYED);
  } else {
    ::EnableMenuItem(popup, CWCoverWindow::kCmdNewPoint, MF_BYCOMMAND | MF_GRAYED);
  }
  return menu;
}

void CGCoverSpektro::KontextAufruf(UINT, CPoint screenPoint) {
  CWCoverWindow* window = CoverWindow();
  if (!window || !window->GetSafeHwnd())
    return;
  CPoint point = screenPoint;
  // The hit test needs per mille, while TrackPopupMenu below takes the untouched screen point.
  window->ScreenToClient(&point);
  window->InPromille(point);
  // Remembered because the chosen command reaches MenueAufruf separately and without a position.
  m_menuPoint = point;
  HMENU popup = nullptr;
  HMENU menu = LoadContextMenu(m_menuPoint, popup);
  if (popup)
    ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, window->GetSafeHwnd(), nullptr);
  if (menu)
    ::DestroyMenu(menu);
}

void CGCoverSpektro::MenueAufruf(int command) {
  switch (command) {
    case 0:
      OnPopupDialog();
      break;
    case -1:
      if (m_dataModule)
        m_dataModule->OnPopupDialog();
      break;
    case -2:
      if (m_dataModule)
        m_dataModule->OnSpecial(m_menuPoint);
      break;
    // A new point starts with a hundredth of its y value as half-width: at y 500 that is 5.
    case 1: {
      const float yv = PunktYRueckrechnen(m_menuPoint.y);
      NeuerPunkt(PunktXRueckrechnen(m_menuPoint.x), yv, yv / 100.0f);
      ErgebnisBerechnen();
      Invalidate(1);
      break;
    }
    case 2: {
      // The hit is looked up again from the remembered point, and the command does nothing if no
      // mark lies there.
      const int index = IndexZuPunkt(m_menuPoint);
      if (index >= 0) {
        PunktLoeschen(index);
        ErgebnisBerechnen();
        Invalidate(1);
      }
      break;
    }
    case 3:
      if (IndexZuPunkt(m_menuPoint) >= 0)
        OnPopupDialog();
      break;
    default:
      break;
  }
}
