/*
 * Runs the life of the result window, its refreshes and its error list. The frame is created on
 * demand, and the pointers to it and its views count only while FrameLebt() holds, so handlers
 * test both. Commands from the dispatcher normally just note the kind of refresh in m_pending and
 * arm one shared callback, which later calls Refresh. A full refresh sets up columns, tree,
 * selection, list and tiles anew; an incremental one keeps the columns and is timed. The list rows
 * carry error ids, which lead from a row back to the shop's entry and on to the tree.
 */
#include "tobrekk/windows/DiggerWindow.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Menu.h>
#include <gervanti/DiggerFrame.h>
#include <gervanti/XListView.h>
#include <gervanti/XTreeView.h>
#include <sivrane/FensterManager.h>
#include <undrava/ClavisNames.h>
#include <yrvenne/CentralMessageService.h>

#include <algorithm>
#include <cwchar>

#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/DiggerWindowTexts.h"
#include "tobrekk/windows/LibResources.h"
#include "tobrekk/windows/Report.h"

using namespace diggerwindow;

namespace {

const wchar_t kReportTexts[] = L"ReportTextStrings";

// Restores the list's normal inserting also when a row throws.
class CBatchInsert {
public:
  // Keeps a reference, so the list must outlive this object. The destructor sets the mode to false
  // and not to its earlier state, so two of these on one list do not nest: the end of the inner
  // one would switch batching off for the outer one.
  explicit CBatchInsert(CXListCtrl& list) : m_list(list) { m_list.SetBatchInsertMode(true); }
  ~CBatchInsert() { m_list.SetBatchInsertMode(false); }
  CBatchInsert(const CBatchInsert&) = delete;
  CBatchInsert& operator=(const CBatchInsert&) = delete;

private:
  CXListCtrl& m_list;
};

}  // namespace

IMPLEMENT_DYNCREATE(CDiggerWindowModule, CSpecialModeClient)

CDiggerWindowModule::CDiggerWindowModule() {
  // Each set starts with the single entry -1; Lookup puts it back when a read leaves a set empty.
  for (std::set<int>& selection : m_selections)
    selection.insert(-1);
  m_treeImages.Create(15, 15, ILC_COLOR8 | ILC_MASK, 30, 10);
  {
    CSwitchResourceDefault source(TobrekkInstanceHandle());
    CBitmap strip;
    // The strip is cut into images 15 pixels wide, so a bitmap of 300 pixels, for example, gives
    // the indexes 0 to 19. Black is the mask colour and lets the background through.
    if (strip.LoadBitmap(kTreeBitmap))
      m_treeImages.Add(&strip, RGB(0, 0, 0));
  }
  m_treeImages.SetBkColor(::GetSysColor(COLOR_WINDOW));
  // The dialog keeps plain pointers to this module and its selection sets. m_dialog is the last
  // member declared and is therefore destroyed first, while the sets and the image list still
  // exist; keep it last.
  m_dialog = std::make_unique<CDiggerWindowDialog>(this, m_selections);
}

// The callback and the frame must not outlive the module: both call into it.
CDiggerWindowModule::~CDiggerWindowModule() {
  // A module taken out of a running tree must not be called again.
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    for (const wchar_t* command : {mcInsertCandidate, mcRefreshReport, mcPreferencesChanging})
      dispatcher->RemoveClient(command, this);
  // Zero stands for no callback. OnSpecialShutdown resets it too, so after a regular shutdown
  // nothing is unregistered a second time here.
  if (m_callback)
    CCentralMessageService::UnRegisterRegularCallback(m_callback);
  m_callback = 0;
  if (m_frame && FrameLebt()) {
    // The frame and the mosaic both hold links back into this module. They are cut before
    // DestroyWindow, because events sent during the teardown could otherwise reach an object that
    // is half destroyed.
    m_frame->BitteUmNachricht(nullptr);
    if (m_mosaic)
      m_mosaic->MosaikEventHandlerSetzen(nullptr);
    if (m_frame->GetSafeHwnd())
      m_frame->DestroyWindow();
  }
}

void CDiggerWindowModule::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  m_dialog->SetDialogTitle(UserIfName());
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    const CString& info = UserIfName();
    dispatcher->AddClient(mcInsertCandidate, this, &CDiggerWindowModule::OnInsertCandidate, info);
    dispatcher->AddClient(mcRefreshReport, this, &CDiggerWindowModule::OnRefreshReport, info);
    dispatcher->AddClient(mcPreferencesChanging, this, &CDiggerWindowModule::OnPreferencesChanging, info);
  }
  m_measuredCurve.SetName(LoadLibString(kMeasurement));
  m_limitCurve.SetName(LoadLibString(kLimit));
  m_trackValues.SetName(LoadLibString(kMeasurement));
  m_trackLimits.SetName(LoadLibString(kLimit));
  // Registered once and then only rescheduled by Arm. OnRefreshTimer returns at once while nothing
  // is pending, so a call before the first command has no effect. The lambda captures this, hence
  // the unregistering at shutdown and in the destructor.
  m_callback = CCentralMessageService::RegisterRegularCallback([this] { OnRefreshTimer(); }, 0, false);
}

void CDiggerWindowModule::PostCreate() {
  CSpecialModeClient::PostCreate();
  // Until this runs m_values is null, and UnitText answers with an empty text.
  m_values = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
}

long CDiggerWindowModule::OnSpecialCreate() {
  const long result = CSpecialModeClient::OnSpecialCreate();
  // Stays false when there is no preference store, and the window then stays closed.
  bool open = false;
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->LookupBool(lookup::read_only, Name() + L"-BeimStartOffen", open, 0);
  if (open)
    OnPopupDialog();
  return result;
}

long CDiggerWindowModule::OnSpecialShutdown() {
  // Stopped before the base class shuts down, so that a refresh still waiting cannot run in the
  // middle of it.
  if (m_callback)
    CCentralMessageService::UnRegisterRegularCallback(m_callback);
  m_callback = 0;
  return CSpecialModeClient::OnSpecialShutdown();
}

void CDiggerWindowModule::Lookup(lookup::mode mode) {
  // The same calls serve reading and writing, with the mode giving the direction, so a new setting
  // needs one line and not two. The instance name starts each key and keeps several instances of
  // the module apart.
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    std::size_t count = kLevels;
    application->LookupIntVector(mode, Name() + L"-Ebenen", m_levels, count);
    application->LookupInt(mode, Name() + L"-EbenenVerwendet", m_levelCount, 0);
    application->LookupIntSet(mode, Name() + L"-ModeAuswahl", m_selections[0]);
    application->LookupIntSet(mode, Name() + L"-InstrumentAuswahl", m_selections[1]);
    application->LookupIntSet(mode, Name() + L"-LocationAuswahl", m_selections[2]);
    application->LookupInt(mode, Name() + L"-WarningTimeout", m_warningTimeout, 0);
  }
  m_dialog->LookupSettings(Name(), mode);
  // A hand-edited count beyond the list would read past it.
  m_levelCount = std::min(m_levelCount, kLevels);
  if (mode != lookup::write)
    for (std::set<int>& selection : m_selections)
      if (selection.empty())
        selection.insert(-1);
}

// ---------------------------------------------------------------------------
// The window

void CDiggerWindowModule::OnPopupDialog() {
  if (FrameLebt() && m_frame) {
    m_frame->BringWindowToTop();
    return;
  }
  auto* frame = new CDiggerFrameWnd;
  m_frame = frame;
  // Registered before Erzeugen, so notices sent while the window is being created can already
  // reach this module.
  frame->BitteUmNachricht(this);
  if (!frame->Erzeugen(UserIfName(), 0, 0)) {
    // The failed frame has deleted itself; the next call starts anew.
    m_frame = nullptr;
    m_mosaic = nullptr;
    m_tree = nullptr;
    m_list = nullptr;
    FrameLebtSetzen(false);
    return;
  }
  m_tree = frame->GetTreeView();
  m_mosaic = frame->GetMoasicView();
  m_list = frame->GetListView();
  if (m_tree)
    ::SendMessageW(m_tree->m_hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL,
                   reinterpret_cast<LPARAM>(m_treeImages.GetSafeHandle()));
  if (m_mosaic) {
    // This handler holds the module's address; the destructor takes it out again for that reason.
    m_mosaic->MosaikEventHandlerSetzen(
        [this](CMosaicView::Mosaikstein* tile, unsigned event, unsigned flags) { OnMosaiksteinEvent(tile, event, flags); });
    // Names longer than 99 characters are cut, so two instances that differ only after that point
    // would get the same resource name.
    m_mosaic->SetScopePrefResName(Name().Left(99));
  }
  // A newly opened window may give the slow-refresh warning once more.
  m_timingWarned = false;
  if (FrameLebt() && m_tree && m_mosaic && m_list)
    FillWindow();
}

// The full refresh: a new tree, its mosaic and the error list.
void CDiggerWindowModule::FillWindow() {
  // Cleared first, since an earlier incremental refresh may have left it set.
  m_modeRestricted = false;
  // The columns come before the rows, because AddErrorRow writes through the column indexes set
  // here. The tree must likewise stand before its selection is shown.
  SetupListColumns();
  BuildTree(true);
  ShowTreeSelection();
  FillErrorList();
  UpdateMosaicTiles();
}

void CDiggerWindowModule::OnUserIfCommand(int) {
  if (FrameLebt() && m_frame)
    m_frame->DestroyWindow();
  else
    OnPopupDialog();
}

void CDiggerWindowModule::OnUpdateUserIfCommand(int, CCmdUI* commandUi) {
  if (commandUi)
    commandUi->SetCheck(FrameLebt() ? 1 : 0);
}

int CDiggerWindowModule::BuildContextMenu(CMenu* menu) {
  if (!menu || CModule::CurrentUserLevel() <= 0)
    return 0;
  // The menu arrives with a first entry whose id is the base for the new ones. If that id is 500,
  // the entry is replaced by 501 and 502 is appended, which correspond to the items 1 and 2 in
  // ProcessContextMenu. The base has to be read before ModifyMenu changes the id.
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadLibString(kMeasuredValues));
  menu->AppendMenu(MF_STRING, base + 2, LoadLibString(kOptions));
  return 2;
}

void CDiggerWindowModule::ProcessContextMenu(int item) {
  if (item == 1)
    OnPopupDialog();
  else if (item == 2)
    m_dialog->Show();
}

void CDiggerWindowModule::BeiFrameAbleben() {
  CStandaloneFrameUser::BeiFrameAbleben();
  // The views go down with the frame, so all pointers are cleared together with the flag. A stale
  // one would pass the null tests in Refresh and the event handlers.
  FrameLebtSetzen(false);
  m_frame = nullptr;
  m_mosaic = nullptr;
  m_tree = nullptr;
  m_list = nullptr;
  // Open at the next start only when the program ended with the window open.
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->LookupSetBool(Name() + L"-BeimStartOffen", CFensterManager::NowExit(), 0);
}

void CDiggerWindowModule::MenueKommando(int command, int) {
  if (command == 0) {
    if (!FrameLebt() || !m_tree)
      return;
    SelectTreeItem(nullptr);
    ShowTreeSelection();
    UpdateMosaicTiles();
  } else if (command == 1) {
    m_dialog->Show();
  }
}

void CDiggerWindowModule::FrameEreignis(int code, unsigned long value, const void*, const wchar_t*) {
  if (!FrameLebt() || !m_tree || !m_mosaic || !m_list)
    return;
  if (code == 0) {
    ShowTreeSelection();
    UpdateMosaicTiles();
  } else if (code == 1) {
    CXListCtrl& list = m_list->GetListCtrl();
    // The value is unsigned, and 0xFFFFFFFF becomes -1 by the cast; the range test then turns it
    // away like a row past the end.
    const int row = static_cast<int>(value);
    if (row < 0 || row >= list.GetItemCount())
      return;
    // The item data is the error id stored by AddErrorRow. The entry is looked up afresh, so a row
    // whose error has meanwhile left the shop finds nothing and the event ends here.
    const auto id = static_cast<int>(list.GetItemData64(row));
    const CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1);
    const auto* entry = shop ? shop->FindErrorEntry(id) : nullptr;
    if (!entry)
      return;
    // An error whose key has no item in the present tree leads to the top instead of leaving an
    // unrelated selection.
    if (HTREEITEM item = FindTreeItem(level_separator, entry->first))
      SelectTreeItem(item);
    else
      ResetToTop();
  }
}

// ---------------------------------------------------------------------------
// Commands and the refresh

long CDiggerWindowModule::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  // The running mode is forgotten along with its base mode, as the two are kept in step: a mode of
  // -1 goes with a base mode of -1.
  m_mode = -1;
  m_baseMode = -1;
  m_timingWarned = false;
  m_pending = refresh_full;
  Arm(300);
  return 0;
}

long CDiggerWindowModule::OnRefreshReport(std::uint32_t code, const void* data, const wchar_t*, const void*) {
  // The mode is taken over even when no data comes with the command; only the refresh depends on
  // the data.
  m_mode = static_cast<int>(code);
  m_baseMode = m_mode == -1 ? -1 : m_params.VirtMode2BaseMode(m_mode);
  if (!data)
    return 0;
  // The data is read as an array of at least two 32-bit integers, of which the second is the event
  // number. A sender with a shorter block would cause a read past its end.
  const std::int32_t event = static_cast<const std::int32_t*>(data)[1];
  if (event == 5 || event == 14) {
    // With colouring at the end, events 5 and 14 renew just the error list, at once and without
    // the callback. Tree and tiles then wait for event 26 or another full refresh.
    if (m_colourAtEnd) {
      if (FrameLebt() && m_list)
        FillErrorList();
      return 0;
    }
    m_pending = refresh_incremental;
    Arm(150);
  } else if (event == 26) {
    m_pending = refresh_full;
    Arm(300);
  }
  return 0;
}

long CDiggerWindowModule::OnPreferencesChanging(std::uint32_t code, const void*, const wchar_t*, const void*) {
  CResourceSea* preference = CSeaBase::PreferenceSea();
  const CString key = Name() + L"-BeimStartOffen";
  const bool open = FrameLebt() && m_frame;
  // Code 0 stores whether the window is open, and its position; code 1 brings the window to the
  // stored state. In the second case a wanted window is moved or opened, an unwanted one is
  // closed, and nothing happens when it is neither wanted nor open.
  if (code == 0) {
    if (preference)
      preference->LookupSetBool(key, open, 0);
    if (open)
      m_frame->FensterpositionSpeichern();
  } else if (code == 1) {
    bool wanted = false;
    if (preference)
      preference->LookupBool(lookup::read_only, key, wanted, 0);
    if (wanted && open)
      m_frame->FensterpositionLaden();
    else if (wanted)
      OnPopupDialog();
    else if (open)
      m_frame->DestroyWindow();
  }
  return 0;
}

// The one-shot callback runs once after the delay; a new command moves it.
void CDiggerWindowModule::Arm(int milliseconds) {
  m_armedDelay = milliseconds;
  CCentralMessageService::UpdateRegularCallback(m_callback, milliseconds, false);
}

void CDiggerWindowModule::OnRefreshTimer() {
  if (m_pending == refresh_none)
    return;
  // The kind is copied and m_pending cleared before the work starts, so a command that arrives
  // during the refresh can set it again. Without a window the request is simply dropped, since
  // OnPopupDialog fills a new window completely.
  const bool full = m_pending == refresh_full;
  m_pending = refresh_none;
  if (FrameLebt())
    Refresh(full);
}

void CDiggerWindowModule::Refresh(bool full) {
  if (!FrameLebt() || !m_tree || !m_mosaic || !m_list)
    return;
  const ULONGLONG start = TickCount();
  if (full) {
    FillWindow();
    return;
  }
  // True when a mode is known and the mode level is first or second in the tree. With the default
  // order, 4 then 16, a current mode of 3 sets it; with the mode level in third place it stays
  // false.
  m_modeRestricted = m_mode != -1 && (m_levels[0] == level_mode || m_levels[1] == level_mode);
  if (BuildTree(false))
    ShowTreeSelection();
  FillErrorList();
  UpdateMosaicTiles();
  const ULONGLONG elapsed = TickCount() - start;
  // The limit is raised to at least 0 before the cast, because -1 as an unsigned number would be
  // huge and the warning would never come. With 350, a refresh of 350 ms passes and one of 351 ms
  // warns. The flag holds back repeats until the window is reopened or a candidate is inserted.
  if (elapsed > static_cast<ULONGLONG>(std::max(m_warningTimeout, 0)) && !m_timingWarned) {
    m_timingWarned = true;
    const CString mode = m_mode == -1 ? CString(L"$Nil") : CString(Text(m_params.ModeName(m_mode)));
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"Mosaic Window: content refresh in mode %s took %d ms. Consider reducing number of elements or "
                  L"activating 'update only at end of test' option.\n",
                  mode.GetString(), static_cast<int>(elapsed));
  }
}

// ---------------------------------------------------------------------------
// The error list

void CDiggerWindowModule::SetupListColumns() {
  if (!m_list)
    return;
  CXListCtrl& list = m_list->GetListCtrl();
  list.DeleteAllColumns();
  CString location;
  location.Format(L"%s / %s", Clavis::LocationName().GetString(), Clavis::ChannelName().GetString());
  struct column_t {
    CString heading;
    int width;
    int format;
  };
  std::vector<column_t> columns = {{LoadLibString(kDefectCode), 40, LVCFMT_LEFT},
                                   {LoadLibString(kDescription), 200, LVCFMT_LEFT},
                                   {Clavis::ModeName(), 55, LVCFMT_LEFT},
                                   {Clavis::InstrumentName(), 70, LVCFMT_LEFT},
                                   {location, 70, LVCFMT_LEFT}};
  // These indexes must match the order of the vector above. The value column follows the optional
  // sensor column: value, limit and unit are 5, 6 and 7 without it, and 6, 7 and 8 with it.
  m_modeColumn = 2;
  m_instrumentColumn = 3;
  m_locationColumn = 4;
  m_sensorColumn = -1;
  if (m_dialog->m_sensorColumn) {
    m_sensorColumn = 5;
    columns.push_back({Clavis::SensorName(), 40, LVCFMT_LEFT});
  }
  m_valueColumn = static_cast<int>(columns.size());
  columns.push_back({LoadLibString(kValue), 40, LVCFMT_RIGHT});
  columns.push_back({LoadLibString(kLimit), 40, LVCFMT_RIGHT});
  columns.push_back({LoadLibString(kUnit), 35, LVCFMT_RIGHT});
  // Each column is appended at the current count, which makes its index in the list equal to its
  // index in the vector.
  for (const column_t& c : columns)
    list.InsertColumn(list.GetColumnCount(), c.heading, c.format, c.width);
  list.AutosizeColumnWidth(-1);
}

void CDiggerWindowModule::FillErrorList() {
  if (!m_list)
    return;
  CString info;
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    const std::int64_t handle = messages->LookupGetHex(kReportTexts, 0, 0);
    // A handle names a text of the living report window; one of a report
    // that has gone reads nothing.
    if (handle != 0 && !ReportTexts::Read(handle, info))
      info.Empty();
  }
  m_list->SetInfoText(info);

  CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1);
  TamrelDefs::result_color_t colour = TamrelDefs::color_neutral;
  // Without a shop the text field keeps the neutral colour.
  if (shop)
    shop->GetResultForMode(-1, nullptr, &colour, nullptr);
  m_list->SetTextFieldColor(static_cast<unsigned>(colour));

  CXListCtrl& list = m_list->GetListCtrl();
  // Emptied before the early return, so that the rows of a former test do not stay when there are
  // no errors.
  list.DeleteAllItems();
  if (!shop || !shop->HasErrors(-1))
    return;
  std::vector<CResultShop::error_entry_t> entries;
  // The shop sorts by priority itself. The other orders start from its map order, which then
  // decides between equal entries. An order outside 0 to 5 fetches nothing and leaves the list
  // empty.
  if (m_sortOrder == 2)
    shop->GetErrors(entries, CResultShop::sort_priority, -1);
  else if (m_sortOrder >= 0 && m_sortOrder <= 5)
    shop->GetErrors(entries, CResultShop::sort_map_order, -1);
  // Names compare by their code units; equal names keep the shop's order.
  auto byName = [&](auto name) {
    // The comparison by code units is case-sensitive and knows no language rules: "Z" comes before
    // "a".
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
      return std::wcscmp(Text(name(a.key)), Text(name(b.key))) < 0;
    });
  };
  // The case numbers are those the options dialog stores with its sort entries. Order 2 needs no
  // case, as the shop has already sorted it.
  switch (m_sortOrder) {
    case 0:
      byName([&](const QClavis& k) { return m_params.ModeName(k.Mode()); });
      break;
    case 1:
      byName([&](const QClavis& k) { return m_params.InstrumentName(k.Instrument()); });
      break;
    case 3:
      byName([&](const QClavis& k) { return m_params.LocationName(k.Location()); });
      break;
    case 4:
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.error.code() < b.error.code(); });
      break;
    case 5:
      byName([&](const QClavis& k) { return m_params.ApplicationSignalName(k.ApplicationSignal()); });
      break;
    default:
      break;
  }
  {
    // The inner block ends batch inserting as soon as the rows are in and the widths are set.
    CBatchInsert batch(list);
    for (const CResultShop::error_entry_t& entry : entries)
      AddErrorRow(entry.key, entry.error);
    list.AutosizeColumnWidth(-1);
  }
}

void CDiggerWindowModule::AddErrorRow(const QClavis& key, const TobrekkStoreError& error) {
  CXListCtrl& list = m_list->GetListCtrl();
  // The text is a placeholder that column 0 overwrites below. What matters is the error id, which
  // FrameEreignis reads back from the row to find the entry.
  const int row = list.InsertItem(list.GetItemCount(), L"(Platzhalter)", nullptr, error.id());
  if (row < 0)
    return;
  CString text;
  const auto& codes = m_params.ErrorCode();
  // A code found in the table shows its external number and text. An unknown one shows the
  // internal number in brackets, so 17 appears as (17), and cannot be mistaken for an external
  // number.
  const auto record = codes.find(QIdx1(error.code()));
  if (record != codes.end()) {
    text.Format(L"%d", record->second.ext_code);
    list.SetItemText(row, 0, text);
    list.SetItemText(row, 1, record->second.text);
  } else {
    text.Format(L"(%d)", error.code());
    list.SetItemText(row, 0, text);
    list.SetItemText(row, 1, LoadLibString(kUndefinedCode));
  }
  list.SetItemText(row, m_modeColumn, Text(m_params.ModeName(key.Mode())));
  text.Format(L"%s %s", Text(m_params.InstrumentName(key.Instrument())),
              Text(m_params.InstrumentParamName(key.Parameter())));
  list.SetItemText(row, m_instrumentColumn, text);
  text.Format(L"%s %s", Text(m_params.LocationName(key.Location())), Text(m_params.ChannelName(key.Channel())));
  list.SetItemText(row, m_locationColumn, text);
  if (m_sensorColumn >= 0)
    list.SetItemText(row, m_sensorColumn, Text(m_params.ApplicationSignalName(key.ApplicationSignal())));
  // Two decimals, padded to five characters: 3.14159 becomes " 3.14", while 1234.5 takes the room
  // it needs as "1234.50".
  text.Format(L"%5.2f", error.value());
  list.SetItemText(row, m_valueColumn, text);
  text.Format(L"%5.2f", error.limit());
  list.SetItemText(row, m_valueColumn + 1, text);
  list.SetItemText(row, m_valueColumn + 2, UnitText(key));
}

CString CDiggerWindowModule::UnitText(const QClavis& key) const {
  // The unit stays empty while no value store has been fetched.
  return m_values ? m_values->GetMeasuringUnit(key).prefixunit(false) : CString();
}
