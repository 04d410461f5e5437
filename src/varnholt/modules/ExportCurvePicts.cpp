/*
 * Exports the curves measured in a test, item by item, into files in a configured folder. Three
 * commands drive it: inserting a candidate prepares and trims the folder, the end of the test
 * starts the export, and removing the candidate starts it instead if the settings ask for that.
 * Export puts the current value store in m_running, branches on the format and clears m_running
 * again, so helpers that read test data find it only in between. For pictures and HTML, ExportItem
 * turns an item's open mode and sensor into concrete keys, LoadCurves fills the member curves and
 * registers them with the display, and a callback writes the output.
 */
#include "varnholt/modules/ExportCurvePicts.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/TestState.h>
#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>
#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Menu.h>
#include <scope/CnScope.h>
#include <scope/ScopeHosts.h>
#include <tobrekk/engine/ResultShop.h>
#include <tobrekk/stores/StoreServer.h>
#include <tobrekk/stores/ValueStore.h>
#include <tobrekk/windows/LibResources.h>
#include <undrava/ClavisNames.h>

#include <algorithm>

#include "CurvePictsResource.h"
#include "varnholt/format/StoreModule.h"
#include "varnholt/modules/ExportCurvePictsDlg.h"

namespace {

constexpr unsigned kCurvePictsMeasuredColour = 3;
constexpr unsigned kCurvePictsLimitColour = 2;
constexpr int kCurvePictsMaxPath = 259;

CString CurvePictsText(UINT id) { return LoadStorageString(id); }

// The stores are searched by QClavis, so the six elements must go in as mode, instrument, channel,
// location, parameter, sensor. WriteSingleValues relies on the same order when it turns idx[0] to
// idx[5] back into a CClavis.
QClavis CurvePictsQKey(const CClavis& key) {
  return QClavis(key.Mode(), key.Instrument(), key.Channel(), key.Location(), key.Parameter(), key.Sensor());
}

// Folder and name, limited to the longest path the file calls take.
CString CurvePictsPath(const CString& folder, CString name) {
  // Sanitising is limited to the name because the folder's own separators must survive. The two
  // are joined as they stand, so the folder has to end in a separator already. The name is a copy,
  // which leaves the caller's text unchanged.
  FileIO::sanitizeFileName(name);
  CString path = folder + name;
  return path.GetLength() > kCurvePictsMaxPath ? path.Left(kCurvePictsMaxPath) : path;
}

}  // namespace

IMPLEMENT_DYNCREATE(CExportCurvePicts, CSpecialModeClient)

CExportCurvePicts::CExportCurvePicts() : m_items(16) {}

// The dispatcher was given this object's address in Create, so the registrations have to go before
// the object does; otherwise a later command would reach a destroyed client.
CExportCurvePicts::~CExportCurvePicts() {
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    for (const wchar_t* command : {mcInsertCandidate, mcEndOfTest, mcRemoveCandidate})
      dispatcher->RemoveClient(command, this);
  // A stored pointer does not prove that the window still exists, hence the extra question to
  // FrameLebt before the frame is touched.
  if (m_frame && FrameLebt()) {
    m_frame->BitteUmNachricht(nullptr);
    m_frame->DestroyWindow();
  }
}

// Registers the three commands, names the curves and creates the dialog. Until this has run
// m_dialog is null, which is why Lookup and Export test it before use.
void CExportCurvePicts::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    const CString& info = UserIfName();
    dispatcher->AddClient(mcInsertCandidate, this, &CExportCurvePicts::OnInsertCandidate, info);
    dispatcher->AddClient(mcEndOfTest, this, &CExportCurvePicts::OnEndOfTest, info);
    dispatcher->AddClient(mcRemoveCandidate, this, &CExportCurvePicts::OnRemoveCandidate, info);
  }
  const CString measurement = CurvePictsText(IDS_CURVEPICTS_MEASUREMENT);
  const CString limit = CurvePictsText(IDS_CURVEPICTS_LIMIT_CURVE);
  // All measured curve holders share one caption because LoadCurves picks the holder by the shape
  // of the data. The user sees the same name whether a vector, polygon, array or grid is shown.
  m_measuredVector.SetName(measurement);
  m_measuredPolygon.SetName(measurement);
  m_measuredArray.SetName(measurement);
  m_grid.SetName(measurement);
  m_limitVector.SetName(limit);
  m_limitPolygon.SetName(limit);
  m_dialog = std::make_unique<CExportCurvePictsDlg>(this);
}

void CExportCurvePicts::PostCreate() {
  CSpecialModeClient::PostCreate();
  // Kept as a fallback: Export asks the server again and uses this store when that request yields
  // nothing.
  m_store = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
}

// ---- items

CExportCurvePicts::CExportItem_t& CExportCurvePicts::AddItem(const CExportItem_t& values) {
  // The pool doubles when full: with 16 slots in use, the 17th item grows it to 32. The slots hold
  // pointers, so growth does not move the items and references returned earlier stay valid.
  if (m_itemCount == m_items.size())
    m_items.resize(m_items.empty() ? 16 : m_items.size() * 2);
  std::unique_ptr<CExportItem_t>& slot = m_items[m_itemCount++];
  // A slot behind the count may still own an object left by DeleteItem or Lookup. It is reused and
  // fully overwritten by the assignment.
  if (!slot)
    slot = std::make_unique<CExportItem_t>();
  *slot = values;
  return *slot;
}

// Removes in constant time by moving the last item into the gap, so the order changes: deleting
// index 1 of A, B, C, D leaves A, D, C. B's object is parked behind the count for AddItem to
// reuse. An index at or past the count is ignored, which also keeps an empty list from counting
// below zero.
void CExportCurvePicts::DeleteItem(std::size_t i) {
  if (i >= m_itemCount)
    return;
  std::swap(m_items[i], m_items[m_itemCount - 1]);
  --m_itemCount;
}

// Swaps the owning pointers, not the contents, so a reference to an item follows that item to its
// new position. Nothing happens if either index lies outside the used part of the pool.
void CExportCurvePicts::SwapItems(std::size_t i, std::size_t j) {
  if (i < m_itemCount && j < m_itemCount)
    std::swap(m_items[i], m_items[j]);
}

// An element of -1 is unset. A single value instrument is enough on its own, while others also
// need channel, location and parameter. Mode and sensor are not asked for, since ModesOf and
// SensorsOf expand them when open. The flag is derived, so it must be computed again whenever the
// key changes.
void CExportCurvePicts::ComputeCompleteness(CExportItem_t& item) const {
  const CClavis& k = item.clavis;
  item.complete = k.Instrument() != -1 && (m_params.IsSingleValueInstrument(k.Instrument()) ||
                                           (k.Channel() != -1 && k.Location() != -1 && k.Parameter() != -1));
}

// Builds the item's list text as mode, instrument with parameter, location with channel, and
// sensor. An open mode or sensor appears as (*), and the text is cut at 499 characters.
CString CExportCurvePicts::ItemText(const CExportItem_t& item) const {
  const CClavis& k = item.clavis;
  CString instrument;
  CString location;
  m_params.FormatInstrParamText(instrument, k.Instrument(), k.Parameter());
  m_params.FormatLocaChanText(location, k.Location(), k.Channel(), m_mixedLocations);
  CString text;
  text += k.Mode() == -1 ? CString(L"(*)") : CString(m_params.ModeName(k.Mode()));
  text += L", " + instrument + L", " + location + L", ";
  text += k.Sensor() == -1 ? CString(L"(*)") : CString(m_params.ApplicationSignalName(k.Sensor()));
  return text.GetLength() > 499 ? text.Left(499) : text;
}

// For pictures this is the axis scaling; for other formats scaling plays no part and the text
// gives the item's state or kind of data. An incomplete key is reported before missing data,
// because Exported skips such an item and its noData flag then says nothing current.
CString CExportCurvePicts::ScalingText(const CExportItem_t& item) const {
  CString text;
  if (m_settings.format == format_png) {
    if (item.autoScale)
      return L"(autoscale)";
    const double* r = item.range;
    text.Format(L"x(%g, %g) / y(%g, %g) / z(%g, %g)", r[0], r[1], r[2], r[3], r[4], r[5]);
    return text;
  }
  if (!item.complete)
    return L"specification incomplete";
  if (item.noData)
    return L"no data found";
  switch (CQtParamInstance::ResultType(item.clavis.Instrument())) {
  case 1:
    return L"single value";
  case 2:
  case 5:
    return L"track";
  case 4:
  case 6:
    return L"2d data";
  default:
    return L"vector";
  }
}

// ---- settings

void CExportCurvePicts::Lookup(lookup::mode mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  // The settings store plain values, so on writing the used part of the pool is copied out and
  // parked objects behind the count are left behind. In the other modes the list starts empty and
  // the settings fill it.
  std::vector<CExportItem_t> items;
  if (mode == lookup::write)
    for (std::size_t i = 0; i < m_itemCount; ++i)
      items.push_back(*m_items[i]);
  m_settings.Lookup(*sea, Name(), mode, items);
  if (mode == lookup::write)
    return;
  // Resetting the count discards the old items but keeps their objects for AddItem to reuse.
  // Completeness is worked out for each loaded item before it is added, and the dialog is told
  // last, when the list is whole.
  m_itemCount = 0;
  for (CExportItem_t& item : items) {
    ComputeCompleteness(item);
    AddItem(item);
  }
  if (m_dialog)
    m_dialog->SettingsChanged();
}

// ---- module operations

void CExportCurvePicts::CompleteFolder() { FileIO::ensureLimitedPath(m_settings.folder); }

// The mixed location flag is refreshed before the dialog opens because ItemText formats locations
// with it. Needs the dialog made in Create.
void CExportCurvePicts::OnPopupDialog() {
  CompleteFolder();
  m_mixedLocations = m_params.IpMultipleMixLocs();
  m_dialog->Open();
}

// Each notification from the dialog stores the settings with the completed folder; neither the
// sender nor the code is looked at.
void CExportCurvePicts::OnDialogNotify(CDialog*, int) {
  CompleteFolder();
  Lookup(lookup::write);
}

// Expects a menu that already has one entry. Its ID is the base: the entry is overwritten with
// base + 1, and two more follow as base + 2 and base + 3. ProcessContextMenu receives these
// offsets as 1 to 3, so both methods must change together, along with the returned count.
int CExportCurvePicts::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, CurvePictsText(IDS_CURVEPICTS_SETTINGS));
  menu->AppendMenu(MF_STRING | (m_settings.record ? MF_CHECKED : MF_UNCHECKED), base + 2,
                   CurvePictsText(IDS_CURVEPICTS_RECORD));
  menu->AppendMenu(MF_STRING | (m_debug ? MF_CHECKED : MF_UNCHECKED), base + 3,
                   CurvePictsText(IDS_CURVEPICTS_DEBUG_MODE));
  return 3;
}

void CExportCurvePicts::ProcessContextMenu(int item) {
  if (item == 1)
    OnPopupDialog();
  else if (item == 2)
    m_settings.record = !m_settings.record;
  else if (item == 3)
    m_debug = !m_debug;
}

// Once the frame is gone, both pointers must be dropped, as the view belongs to the frame. The
// next EnsureDisplay then builds a new pair.
void CExportCurvePicts::BeiFrameAbleben() {
  CStandaloneFrameUser::BeiFrameAbleben();
  m_frame = nullptr;
  m_view = nullptr;
}

// ---- commands: they may arrive on the sequencer's thread, the display and
// the value store belong to the GUI thread.

long CExportCurvePicts::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  // The result is 0 on each path, failure included, so a folder problem is not passed back through
  // the command. Clearing active instead makes the end and remove commands return early.
  return CallOnGuiThread([this] {
    if (!m_settings.active)
      return 0L;
    CompleteFolder();
    if (!FileIO::CreateFolder(m_settings.folder)) {
      m_settings.active = 0;
      return 0L;
    }
    // A limit of 0 switches the clean-up off. The pattern follows the current format, so files
    // written earlier in another format are neither matched nor deleted.
    if (m_settings.maxSizeMb != 0) {
      const wchar_t* pattern = m_settings.format == format_png    ? L"*.png"
                               : m_settings.format == format_html ? L"*.htm"
                                                                  : L"*.json";
      FileIO::DeleteOldFilesSize(m_settings.folder + pattern, m_settings.maxSizeMb);
    }
    return 0L;
  });
}

// Returns true if the folder can be used. On failure it clears active, so later commands do
// nothing until the setting is turned on again; the change is made in memory and not stored here.
bool CExportCurvePicts::CreateFolderOrSuspend(bool warn) {
  CompleteFolder();
  if (FileIO::CreateFolder(m_settings.folder))
    return true;
  if (warn)
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s: could not create export folder '%s'. Export suspended.\n",
                  UserIfName().GetString(), m_settings.folder.GetString());
  m_settings.active = 0;
  return false;
}

long CExportCurvePicts::OnEndOfTest(std::uint32_t, const void*, const wchar_t*, const void*) {
  return CallOnGuiThread([this] {
    if (!m_settings.active || m_itemCount == 0)
      return 0L;
    // The folder and the location flag are prepared even when the export waits for removal,
    // because OnRemoveCandidate goes straight to Export and relies on both.
    if (!CreateFolderOrSuspend(true))
      return 0L;
    m_mixedLocations = m_params.IpMultipleMixLocs();
    if (!m_settings.onRemove)
      Export();
    return 0L;
  });
}

long CExportCurvePicts::OnRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  // Tests onRemove from the opposite side to OnEndOfTest, so with an unchanged setting a candidate
  // is exported by one of the two commands and not by both.
  return CallOnGuiThread([this] {
    if (m_settings.onRemove && m_settings.active && m_itemCount != 0)
      Export();
    return 0L;
  });
}

// ---- file names

CString CExportCurvePicts::TestStepsText() const {
  // The set drops duplicates and sorts by mode number: curves with modes 3, 1, 3 give the names of
  // 1 and 3. Up to four modes are listed, and five or more give "(multiple)". Just the signal
  // curve map is consulted, and outside Export m_running is null, which leads to "(no test
  // steps)".
  std::set<int> modes;
  if (m_running)
    for (const auto& entry : m_running->SigCurveLimitMap())
      modes.insert(entry.first.Mode());
  if (modes.empty())
    return L"(no test steps)";
  if (modes.size() > 4)
    return L"(multiple)";
  CString text;
  for (int mode : modes) {
    if (!text.IsEmpty())
      text += L" ";
    text += m_params.ModeName(mode);
  }
  return text;
}

// Joins the chosen parts in the fixed order of the tests below, whatever the order in the
// settings. With type, serial and result chosen, type T1, serial 42 and result 1 give "T1 42 OK".
// The callers add their own suffix or extension.
CString CExportCurvePicts::BaseName() const {
  const std::set<int>& names = m_settings.names;
  CString name;
  // Empty parts are skipped before the separator is added, so a missing value leaves no double or
  // leading space.
  const auto append = [&name](const CString& part) {
    if (part.IsEmpty())
      return;
    if (!name.IsEmpty())
      name += L" ";
    name += part;
  };
  const CString serial = McGetSerial();
  const CString time = McGetInsertCandidateTime();
  if (names.count(name_bench))
    append(McGetPlatformName());
  if (names.count(name_base_type))
    append(McGetBaseType());
  if (names.count(name_type))
    append(McGetType());
  if (names.count(name_serial))
    append(serial);
  if (names.count(name_time))
    append(time);
  if (names.count(name_test_steps))
    append(TestStepsText());
  // The result codes are the same as those indexed by kResults in WriteTestProperties. Code 0
  // reads NG or NOK depending on the settings, and a code outside 0 to 3 adds nothing.
  if (names.count(name_result)) {
    switch (McGetGlobalResult()) {
    case 0:
      append(m_settings.writeNg ? L"NG" : L"NOK");
      break;
    case 1:
      append(L"OK");
      break;
    case 2:
      append(L"NEV");
      break;
    case 3:
      append(L"SYE");
      break;
    default:
      break;
    }
  }
  // Nothing chosen, or nothing but empty parts, would leave a file without a name, so serial and
  // time stand in.
  if (name.IsEmpty())
    name = serial + L" " + time;
  if (name.GetLength() > kCurvePictsMaxPath)
    name = name.Left(kCurvePictsMaxPath);
  FileIO::sanitizeFileName(name);
  return name;
}

// ---- the display

CnScope* CExportCurvePicts::Scope() const { return m_view && FrameLebt() ? m_view->DasScope() : nullptr; }

// Returns true once a frame with a working scope exists. A live frame is reused, so the scope's
// settings are loaded just when it is created. If the view or its scope is missing, the frame is
// destroyed and both pointers are cleared, so that the next call starts afresh instead of finding
// half a display.
bool CExportCurvePicts::EnsureDisplay() {
  if (!FrameLebt() || !m_frame) {
    m_frame = FrameErzeugen(UserIfName(), RUNTIME_CLASS(CnScopeView));
    if (!m_frame)
      return false;
    m_view = dynamic_cast<CnScopeView*>(m_frame->GetActiveView());
    if (!m_view || !m_view->DasScope()) {
      m_frame->DestroyWindow();
      m_frame = nullptr;
      m_view = nullptr;
      return false;
    }
    CnScope* scope = m_view->DasScope();
    scope->EinstellungenLaden(CSeaBase::PreferenceSea(), Name());
    scope->BesitzerAbsXAchseMoeglich(true);
  }
  // The choice applies to the whole condition: either debug or record shows the window. Otherwise
  // it stays hidden but still exists, because the curves are rendered through its scope.
  m_frame->ShowWindow(m_debug || m_settings.record ? SW_SHOW : SW_HIDE);
  return true;
}

// Debug mode leaves the window open after an export. With record alone it is visible while the
// export runs and hidden here.
void CExportCurvePicts::HideDisplay() {
  if (!m_debug && m_frame && FrameLebt())
    m_frame->ShowWindow(SW_HIDE);
}

// A fixed mode gives a list of one; -1 gives each mode known to the parameters. If none are known
// the list is empty, and ExportItem then tries no key for this item.
std::vector<int> CExportCurvePicts::ModesOf(const CExportItem_t& item) const {
  if (item.clavis.Mode() != -1)
    return {item.clavis.Mode()};
  std::vector<int> modes;
  for (const auto& entry : m_params.Mode())
    modes.push_back(entry.first.idx[0]);
  return modes;
}

// The counterpart of ModesOf for the sensor. ExportItem combines both lists, so 3 modes and 2
// sensors mean six keys to try.
std::vector<int> CExportCurvePicts::SensorsOf(const CExportItem_t& item) const {
  if (item.clavis.Sensor() != -1)
    return {item.clavis.Sensor()};
  std::vector<int> sensors;
  for (const auto& entry : m_params.ApplicationSignal())
    sensors.push_back(entry.first.idx[0]);
  return sensors;
}

// Fills the member curves for one concrete key and registers them with the scope. False means
// there is nothing to show, and the caller moves on to the next key. The curves are handed over by
// address, so the members must stay as they are until the caller has written its output.
bool CExportCurvePicts::LoadCurves(const CClavis& key) {
  CnScope* scope = m_view ? m_view->DasScope() : nullptr;
  if (!scope || !m_running)
    return false;
  // The previous key's curves are taken off the display before the same member buffers are filled
  // again. This also keeps them out of the next picture when the new key has fewer curves.
  scope->AlleKurvenAbmelden();
  const QClavis q = CurvePictsQKey(key);
  switch (CQtParamInstance::ResultType(key.Instrument())) {
  case 2: {
    const CTobrekkTrackScalarStore& tracks = m_running->TrackScalarStore();
    if (tracks.GetTrackLength(q) < 1)
      return false;
    // Two-dimensional tracks become one grid. Others give two polygons, index 0 as the measured
    // curve and index 1 as the limit.
    if (tracks.GetTrackDimension(q) == 2) {
      tracks.GenerateArrayData(q, 0, m_grid);
      scope->NeueKurveAnmelden(&m_grid, true, kCurvePictsMeasuredColour, 0, -1);
    } else {
      tracks.GeneratePolygonData(q, 0, m_measuredPolygon);
      tracks.GeneratePolygonData(q, 1, m_limitPolygon);
      scope->NeueKurveAnmelden(&m_measuredPolygon, true, kCurvePictsMeasuredColour, 0, -1);
      scope->NeueKurveAnmelden(&m_limitPolygon, true, kCurvePictsLimitColour, 0, -1);
    }
    return true;
  }
  case 5: {
    const CTobrekkTrackCurveStore& tracks = m_running->TrackCurveStore();
    if (tracks.GetTrackLength(q) < 1)
      return false;
    tracks.GenerateCurveArray(q, m_measuredArray);
    scope->NeueKurveAnmelden(&m_measuredArray, true, kCurvePictsMeasuredColour, 0, -1);
    return true;
  }
  case 3:
  case 4:
  case 6: {
    const auto& curves = m_running->SigCurveLimitMap();
    const auto entry = curves.find(q);
    if (entry == curves.end())
      return false;
    const CMeasuringResultLimitCurve& curve = entry->second;
    // A curve without a data pointer counts as having no samples, so the pointer is not read
    // further down.
    const std::uint64_t samples = curve.data() ? curve.elements() : 0;
    if (samples == 0)
      return false;
    const CDescriptionInterface& d = curve.description();
    const auto* values = static_cast<const float*>(curve.data());
    if (d.XDims() == 2) {
      // The product of both lengths is formed in 64 bits. In 32 bits, 65536 columns by 65536 rows
      // would wrap to 0, pass the comparison with the sample count and lead to reads past the end
      // of the curve.
      const std::uint32_t columns = d.X(0).Len();
      const std::uint32_t rows = d.X(1).Len();
      // A description that promises more samples than the curve holds shows nothing.
      if (static_cast<std::uint64_t>(columns) * rows > samples || !m_grid.SetGridData(values, columns, rows))
        return false;
      // Both axes start at 0 and span length times step: 200 columns with a step of 0.5 cover 0 to
      // 100.
      m_grid.SetXRange(0.0f, static_cast<float>(columns) * d.X(0).Delta());
      m_grid.SetYRange(0.0f, static_cast<float>(rows) * d.X(1).Delta());
      m_grid.XUnit() = d.X(0).Unit();
      m_grid.YUnit() = d.X(1).Unit();
      m_grid.ZUnit() = d.Y(0).Unit();
      scope->NeueKurveAnmelden(&m_grid, true, kCurvePictsMeasuredColour, 0, -1);
      return true;
    }
    m_measuredVector.CopyCurve(values, samples, 0.0f, d.X(0).Delta());
    m_measuredVector.XUnit() = d.X(0).Unit();
    m_measuredVector.YUnit() = d.Y(0).Unit();
    scope->NeueKurveAnmelden(&m_measuredVector, true, kCurvePictsMeasuredColour, 0, -1);
    // The limit is optional, and without it the measured curve still counts as loaded. Of several
    // limits the first is drawn. It brings its own step and units, so its sampling may differ from
    // that of the measurement.
    if (!curve.Limit().empty()) {
      const CSignalieee32& limit = curve.Limit().front().Curve();
      if (limit.data() && limit.elements() > 0) {
        const CDescriptionInterface& l = limit.description();
        m_limitVector.CopyCurve(static_cast<const float*>(limit.data()), limit.elements(), 0.0f, l.X(0).Delta());
        m_limitVector.XUnit() = l.X(0).Unit();
        m_limitVector.YUnit() = l.Y(0).Unit();
        scope->NeueKurveAnmelden(&m_limitVector, true, kCurvePictsLimitColour, 0, -1);
      }
    }
    return true;
  }
  default:
    return false;
  }
}

// The first line names mode and instrument, the second location and sensor. The key should be a
// concrete one from ExportItem, since open elements are not replaced by (*) here as they are in
// ItemText.
void CExportCurvePicts::SetSubtitles(const CClavis& key, CString& subtitle1, CString& subtitle2) const {
  CString instrument;
  CString location;
  m_params.FormatInstrParamText(instrument, key.Instrument(), key.Parameter());
  m_params.FormatLocaChanText(location, key.Location(), key.Channel(), m_mixedLocations);
  subtitle1.Format(L"%s %s", m_params.ModeName(key.Mode()), instrument.GetString());
  subtitle2.Format(L"%s %s", location.GetString(), m_params.ApplicationSignalName(key.Sensor()));
}

// A handler in m_askContinue takes the place of the message box, which lets an export run without
// user input. False travels back through ExportItem and ends the loop over the items, not just the
// current one.
bool CExportCurvePicts::AskContinue(const CString& question) {
  if (m_askContinue)
    return m_askContinue(question);
  return AfxMessageBox(question, MB_OKCANCEL) == IDOK;
}

// Runs as ExportItem's callback after LoadCurves has succeeded, which is what guarantees the view
// and its scope here. False means the picture was not written; the reason has then been reported.
bool CExportCurvePicts::SavePicture(const CExportItem_t& item, const CClavis& key) {
  CnScope* scope = m_view->DasScope();
  if (item.autoScale) {
    scope->AutoscaleAusfuehren(7, -1);
  } else {
    // The range holds three pairs in the order x, y, z, the same order in which ScalingText prints
    // them.
    scope->SkalierungSetzen(1, item.range[0], item.range[1]);
    scope->SkalierungSetzen(2, item.range[2], item.range[3]);
    scope->SkalierungSetzen(4, item.range[4], item.range[5]);
  }
  CString subtitle1;
  CString subtitle2;
  SetSubtitles(key, subtitle1, subtitle2);
  scope->DruckTexteSetzen(McGetSerial(), subtitle1, subtitle2);
  scope->DruckZeitstempelSetzen(McGetInsertCandidateTime());
  // The name carries the concrete key, not the item's own, so the pictures of an item with open
  // mode or sensor are told apart by the part in parentheses.
  const CString path = CurvePictsPath(
      m_settings.folder, BaseName() + L" (" + m_params.FormatClavisTextNice(key, m_mixedLocations, L",") + L").png");
  // The display's own export setting may ask for a metafile: a ".png" file
  // is always a PNG picture.
  if (scope->GrafikExportFormat() == 0)
    scope->GrafikExportFormatSetzen(1);
  CString error;
  if (!scope->GrafikExport(path, error, m_settings.pictureSize * 10)) {
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", error.GetString());
    return false;
  }
  if (m_settings.record)
    PrWin::Output(PrWin::General, L"Save curves as pictures: %s saved.\n", path.GetString());
  return true;
}

CString CExportCurvePicts::NoDataKeyText(const CExportItem_t& item) const {
  // Mode and sensor only when the item names a single one.
  std::bitset<6> mask;
  mask.set();
  if (item.clavis.Mode() == -1)
    mask.reset(Clavis::qMode);
  if (item.clavis.Sensor() == -1)
    mask.reset(Clavis::qSensor);
  return m_params.FormatClavisText(item.clavis, mask);
}

// ---- export

void CExportCurvePicts::Export() {
  // The server is asked anew for each export, so the data comes from the store that is current
  // now. If both this and the fallback are null, the readers of m_running treat it as no data.
  m_running = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
  if (!m_running)
    m_running = m_store;
  CompleteFolder();
  if (m_settings.format == format_png)
    ExportPictures();
  else if (m_settings.format == format_html)
    ExportHtml();
  else
    ExportJson();
  // Cleared so that nothing reads test data outside an export. The dialog's list is refilled
  // because ExportItem may have changed the items' noData flags, which ScalingText shows.
  m_running = nullptr;
  if (m_dialog)
    m_dialog->RefillItems();
}

// Runs the callback for each key of the item that has curves. The callback returns whether to go
// on and reports through its second argument whether it wrote something. With an open mode, 3
// known modes, a fixed sensor and data for 2 of them, it is called twice. The return value tells
// the caller's item loop whether to continue.
bool CExportCurvePicts::ExportItem(CExportItem_t& item, const wchar_t* kind,
                                   const std::function<bool(const CClavis&, bool&)>& work) {
  bool saved = false;
  bool go = true;
  for (int mode : ModesOf(item)) {
    for (int sensor : SensorsOf(item)) {
      // Mode and sensor are set on a copy, so the item keeps its open elements for the next
      // export.
      CClavis key = item.clavis;
      key.Mode(mode).Sensor(sensor);
      if (!LoadCurves(key))
        continue;
      bool written = false;
      go = work(key, written);
      saved = saved || written;
      if (!go)
        break;
    }
    if (!go)
      break;
  }
  // One written key is enough to clear the flag. Writing and going on are tracked apart, so a user
  // who cancels after the first output does not leave the item marked as empty.
  item.noData = !saved;
  if (!saved)
    PrWin::Output(PrWin::General, L"Save curves as %s: %s has no curve data.\n", kind, NoDataKeyText(item).GetString());
  return go;
}

// Selects the items drawn as curves. Single value instruments are left out even when active,
// because they have no curve; the HTML page lists them through WriteSingleValues.
bool CExportCurvePicts::Exported(const CExportItem_t& item) const {
  return item.active && item.complete && !m_params.IsSingleValueInstrument(item.clavis.Instrument());
}

void CExportCurvePicts::ExportPictures() {
  if (!EnsureDisplay())
    return;
  bool go = true;
  for (std::size_t i = 0; go && i < m_itemCount; ++i) {
    CExportItem_t& item = *m_items[i];
    if (!Exported(item))
      continue;
    go = ExportItem(item, L"pictures", [this, &item](const CClavis& key, bool& saved) {
      saved = SavePicture(item, key);
      // A picture that could not be written does not stop the export. The question comes up in
      // debug mode alone, and just after a successful save.
      if (!saved || !m_debug)
        return true;
      CString question;
      question.Format(L"Picture for %s saved.\r\nContinue?",
                      m_params.FormatClavisTextNice(key, m_mixedLocations, L",").GetString());
      return AskContinue(question);
    });
  }
  HideDisplay();
}

// Writes one page for the whole test: properties, defects, single values, then the curves. The
// writer and the scope both write to the same file, so the order of calls is the order on the
// page.
void CExportCurvePicts::ExportHtml() {
  if (m_itemCount == 0 && !m_settings.withInfos && !m_settings.withDefects)
    return;
  const CString path = CurvePictsPath(m_settings.folder, BaseName() + L".htm");
  FileIO::CAtomicTextFile file;
  if (!file.Open(path)) {
    CString text = CurvePictsText(IDS_CURVEPICTS_CANNOT_OPEN);
    text.Replace(L"%1", path);
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", text.GetString());
    return;
  }
  if (m_settings.record)
    PrWin::Output(PrWin::General, L"Save/export curves as %s: writing %s.\n", L"html", path.GetString());
  CExcelFileHelper writer(file);
  CString title;
  title.Format(L"%s %s", McGetSerial().GetString(), McGetInsertCandidateTime().GetString());
  writer.WriteStandardHeader(title);
  if (m_settings.withInfos)
    WriteTestProperties(writer);
  if (m_settings.withDefects)
    WriteDefects(writer);
  // Needs no setting of its own, since it writes nothing when no active single value item exists.
  WriteSingleValues(writer);

  bool display = false;
  bool go = true;
  for (std::size_t i = 0; go && i < m_itemCount; ++i) {
    CExportItem_t& item = *m_items[i];
    if (!Exported(item))
      continue;
    // The display is opened at the first item that needs it, so a page of tables alone opens no
    // window. The flag remembers success, which avoids repeated calls and decides at the end
    // whether there is a window to hide. If opening fails, the tables written so far are still
    // completed.
    if (!display && !(display = EnsureDisplay()))
      break;
    go = ExportItem(item, L"html", [this, &file](const CClavis& key, bool& saved) {
      CString subtitle1;
      CString subtitle2;
      SetSubtitles(key, subtitle1, subtitle2);
      CnScope* scope = m_view->DasScope();
      scope->DruckTexteSetzen(m_params.FormatClavisTextNice(key, m_mixedLocations, L","), subtitle1, subtitle2);
      scope->ExcelHtmlExport(file, -1, 1);
      saved = true;
      if (m_settings.record)
        PrWin::Output(PrWin::General, L"Save curves as html: %s %s saved.\n", subtitle1.GetString(),
                      subtitle2.GetString());
      if (!m_debug)
        return true;
      CString question;
      question.Format(L"%s saved.\r\nContinue?", subtitle1.GetString());
      return AskContinue(question);
    });
  }
  // Reached after a cancelled question or a missing display too, so the page is closed properly
  // and committed with the sections it has.
  writer.WriteStandardFooter();
  if (!file.Commit()) {
    CString text = CurvePictsText(IDS_CURVEPICTS_CANNOT_OPEN);
    text.Replace(L"%1", path);
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", text.GetString());
  }
  if (display)
    HideDisplay();
}

void CExportCurvePicts::WriteTestProperties(CExcelFileHelper& writer) {
  writer.WriteChapterHeader(CurvePictsText(IDS_CURVEPICTS_TEST_PROPERTIES), 2);
  writer.WriteTableStart();
  // Writes one row with a shaded title cell and a value cell. Widths are given on selected rows,
  // and a null colour leaves the value cell plain. With widths and colour #40ff40 the attributes
  // become width="250" bgcolor="#40ff40", the space being added just when both are present.
  const auto row = [&writer](const wchar_t* name, const CString& title, const CString& value, bool widths,
                             const wchar_t* colour) {
    CString line;
    line.Format(L"<tr name=\"%s\">", name);
    writer.WriteText(line);
    writer.WriteTableCell(title, widths ? L"bgcolor=\"#e8f0f0\" width=\"150\"" : L"bgcolor=\"#e8f0f0\"");
    CString attributes;
    if (widths)
      attributes = L"width=\"250\"";
    if (colour) {
      if (!attributes.IsEmpty())
        attributes += L" ";
      attributes += CString(L"bgcolor=\"") + colour + L"\"";
    }
    writer.WriteTableCell(value, attributes.IsEmpty() ? nullptr : attributes.GetString());
    writer.WriteLine(L"</tr>");
  };
  row(L"Serial", CurvePictsText(IDS_CURVEPICTS_SERIAL), McGetSerial(), true, nullptr);
  row(L"Timestamp", CurvePictsText(IDS_CURVEPICTS_TIMESTAMP), McGetInsertCandidateTime(), false, nullptr);
  row(L"Type", CurvePictsText(IDS_CURVEPICTS_TYPE), McGetType(), false, nullptr);
  row(L"Basetype", CurvePictsText(IDS_CURVEPICTS_BASE_TYPE), McGetBaseType(), false, nullptr);
  row(L"Teststand", CurvePictsText(IDS_CURVEPICTS_TEST_BENCH), McGetPlatformName(), false, nullptr);
  struct result_row_t {
    UINT text;
    const wchar_t* colour;
  };
  // Indexed by the global result code, so the order must stay NOK, OK, not evaluated, system
  // error. The check below keeps other codes from reading outside the table and shows them as not
  // set.
  static const result_row_t kResults[4] = {{IDS_CURVEPICTS_NOK, L"#ff4040"},
                                           {IDS_CURVEPICTS_OK, L"#40ff40"},
                                           {IDS_CURVEPICTS_NOT_EVALUATED, L"#ffff40"},
                                           {IDS_CURVEPICTS_SYSTEM_ERROR, L"#40ffff"}};
  const int result = McGetGlobalResult();
  if (result >= 0 && result < 4)
    row(L"Result", CurvePictsText(IDS_CURVEPICTS_RESULT), CurvePictsText(kResults[result].text), false,
        kResults[result].colour);
  else
    row(L"Result", CurvePictsText(IDS_CURVEPICTS_RESULT), CurvePictsText(IDS_CURVEPICTS_NOT_SET), false, nullptr);
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    CString comment;
    messages->LookupString(lookup::read_only, L"ArchiveInfosComment", comment, 0);
    if (!comment.IsEmpty())
      row(L"Comment", CurvePictsText(IDS_CURVEPICTS_COMMENT), comment, true, nullptr);
    const CResourceSea* readOnly = messages;
    CResourceList infos(readOnly, L"CollectedAdditionalArchiveInfos");
    for (bool more = infos.GotoHead(); more && infos.IsValid(); more = infos.GotoNext()) {
      CResourceEntry* line = infos.GetCurrentLine();
      if (!line)
        continue;
      // The first column serves as both row name and title, the second as value. Entries whose
      // name starts with a brace are left off the page; an empty name passes this test and gets a
      // row.
      const CString name = line->GetString(0);
      if (name.Left(1) == L"{")
        continue;
      row(name, name, line->GetString(1), false, nullptr);
    }
  }
  writer.WriteTableEnd();
  writer.WriteLine(L"<hr/><br/>");
}

void CExportCurvePicts::WriteDefects(CExcelFileHelper& writer) {
  CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1);
  writer.WriteChapterHeader(CurvePictsText(IDS_CURVEPICTS_DEFECT_REPORTS), 2);
  writer.WriteTableStart();
  // The head has six cells, the code and the five titles below. Each defect row further down must
  // write its six cells in the same order.
  writer.WriteText(L"<tr>");
  writer.WriteTableHeadCell(L"Code");
  for (UINT id : {IDS_CURVEPICTS_REPORT_TEXTS, IDS_CURVEPICTS_VALUE, IDS_CURVEPICTS_LIMIT, IDS_CURVEPICTS_POSITION,
                  IDS_CURVEPICTS_ITEM})
    writer.WriteTableHeadCell(CurvePictsText(id));
  writer.WriteLine(L"</tr>");
  // Without a result shop the list stays empty, and the page shows the table head with no rows.
  std::vector<CResultShop::error_entry_t> errors;
  if (shop)
    shop->GetErrors(errors, CResultShop::sort_map_order, -1);
  for (const CResultShop::error_entry_t& e : errors) {
    writer.WriteText(L"<tr>");
    writer.WriteTableCellInt(e.error.code());
    writer.WriteTableCell(e.code.text[0] ? e.code.text : L"(Defect code undefined)");
    writer.WriteTableCell(e.error.value());
    writer.WriteTableCell(e.error.limit());
    writer.WriteTableCell(e.error.position()[0].value);
    writer.WriteTableCell(m_params.FormatClavisTextNice(e.key, m_mixedLocations, L"/"));
    writer.WriteLine(L"</tr>");
  }
  writer.WriteTableEnd();
}

// Lists the stored single values that match an active item. The chapter is omitted if there is no
// such item, but appears with an empty table if items exist and no value matches.
void CExportCurvePicts::WriteSingleValues(CExcelFileHelper& writer) {
  std::vector<const CExportItem_t*> items;
  for (std::size_t i = 0; i < m_itemCount; ++i)
    if (m_items[i]->active && m_params.IsSingleValueInstrument(m_items[i]->clavis.Instrument()))
      items.push_back(m_items[i].get());
  if (items.empty())
    return;
  writer.WriteChapterHeader(CurvePictsText(IDS_CURVEPICTS_SINGLE_VALUES), 2);
  writer.WriteTableStart();
  writer.WriteText(L"<tr>");
  // The heads follow the element order 0 to 5: mode, instrument, channel, location, parameter,
  // sensor. The first six cells of each row must keep to it, followed by value, limit and
  // position.
  for (int element = 0; element < 6; ++element)
    writer.WriteTableHeadCell(Clavis::ElementName(static_cast<Clavis::qOrder>(element), 1));
  for (UINT id : {IDS_CURVEPICTS_VALUE, IDS_CURVEPICTS_LIMIT, IDS_CURVEPICTS_POSITION})
    writer.WriteTableHeadCell(CurvePictsText(id));
  writer.WriteLine(L"</tr>");
  if (m_running) {
    for (const auto& [key, value] : m_running->SingleValueMap()) {
      const CClavis clavis(key.idx[0], key.idx[1], key.idx[2], key.idx[3], key.idx[4], key.idx[5]);
      for (const CExportItem_t* item : items) {
        // The item's key acts as a filter on the stored key. The loop goes on after a match, so a
        // value covered by two items gets a row for each.
        if (!(item->clavis & clavis))
          continue;
        writer.WriteText(L"<tr>");
        writer.WriteTableCell(m_params.ModeName(clavis.Mode()));
        writer.WriteTableCell(m_params.InstrumentName(clavis.Instrument()));
        writer.WriteTableCell(m_params.ChannelName(clavis.Channel()));
        writer.WriteTableCell(m_params.LocationName(clavis.Location()));
        writer.WriteTableCell(m_params.InstrumentParamName(clavis.Parameter()));
        writer.WriteTableCell(m_params.ApplicationSignalName(clavis.Sensor()));
        writer.WriteTableCell(value.Value());
        writer.WriteTableCell(value.StdLimit());
        writer.WriteTableCell(value.Position()[0].value);
        writer.WriteLine(L"</tr>");
      }
    }
  }
  writer.WriteTableEnd();
}

void CExportCurvePicts::ExportJson() {
  const CString path = CurvePictsPath(m_settings.folder, BaseName() + L".json");
  FileIO::CAtomicTextFile file;
  // Opening and committing share one flag, so a failure of either ends in the same message with
  // the path filled in.
  bool written = file.Open(path);
  if (written) {
    file.WriteLine(L"{");
    file.WriteLine(L"}");
    written = file.Commit();
  }
  if (!written) {
    CString text = CurvePictsText(IDS_CURVEPICTS_CANNOT_OPEN);
    text.Replace(L"%1", path);
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", text.GetString());
  } else if (m_settings.record) {
    PrWin::Output(PrWin::General, L"Save/export curves as %s: writing %s.\n", L"json", path.GetString());
  }
  HideDisplay();
}
