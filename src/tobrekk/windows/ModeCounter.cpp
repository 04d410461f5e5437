/*
 * Counts measured test steps per mode number in a map, stores that map in the status sea and shows
 * it in a modeless dialog. The module passes its create, lookup, save and shutdown calls to one
 * shared counter, which registers with the command dispatcher and loads the stored counts. Refresh
 * reports then raise the counts, while remove and milestone commands and a special file save write
 * them back. The dialog works directly on the counter's members, so applied settings and a reset
 * take effect at once.
 */
#include "tobrekk/windows/ModeCounter.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <dovrane/DateTimeFormat.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <atomic>

#include "tobrekk/TobrekkModule.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/SeaEntries.h"

namespace {

const wchar_t kValues[] = L"ModeCounterValues";
const wchar_t kLastReset[] = L"ModeCounter-LastResetAt";
const wchar_t kCounting[] = L"ModeCounter-ModesZaehlen";
const wchar_t kResultKey[] = L"ModeCounter-ModeZaehlerClavis";

// The second integer of a data record that marks a measured test step.
constexpr int kMeasuredMark = 5;

enum : int {
  kCounterActive = 10076,
  kCounterSince = 10111,
  kCounterReset = 10056,
  kCounterIntro = 10008,
  kCounterKeyLabel = 10099,
  kCounterKeyList = 10107,
  kCounterListLabel = 10109,
  kCounterList = 10108,
  kCounterApply = 10009,
};

const wchar_t* CounterName(const wchar_t* text) { return text ? text : L""; }

// Set while the process-wide counter exists.
std::atomic<CModeCounter*> g_counter{nullptr};

}  // namespace

// ---- the counter

CModeCounter& CModeCounter::instance() {
  static CModeCounter counter;
  return counter;
}

// The dialog object exists from here on but has no window until it is shown. Setting g_counter
// lets AtLibraryDetach see whether a counter was made.
CModeCounter::CModeCounter() : m_dialog(std::make_unique<CAmpelModeCountDlg>(this)) { g_counter = this; }

// Reads g_counter instead of calling instance(), which would create a counter just to find nothing
// to close.
void CModeCounter::AtLibraryDetach() {
  if (CModeCounter* counter = g_counter.load())
    counter->DialogFensterSchliessen();
}

// At process end the framework may be gone: a window still open then is
// left to the system rather than destroyed through it.
CModeCounter::~CModeCounter() {
  g_counter = nullptr;
  if (m_dialog && m_dialog->m_hWnd)
    m_dialog.release();
}

void CModeCounter::DialogFensterSchliessen() {
  // The dialog object survives and m_open is cleared, so Show can open a new window later. A
  // second call finds no window handle and does nothing.
  if (m_dialog && m_dialog->m_hWnd) {
    m_dialog->DestroyWindow();
    m_dialog->m_open = false;
  }
}

int CModeCounter::ModeZaehlerStand(int mode) const {
  const auto found = m_counts.find(mode);
  return found == m_counts.end() ? 0 : found->second;
}

// Sets m_created even without a dispatcher, so the dialog can be opened then too. Loading clears
// the map first, so what it held before this call is replaced.
void CModeCounter::Create(CCommandDispatcher*& dispatcher, const CString& name) {
  m_created = true;
  if (dispatcher) {
    dispatcher->AddClient(mcRefreshReport, this, &CModeCounter::OnRefreshReport, name);
    dispatcher->AddClient(mcRemoveCandidate, this, &CModeCounter::OnRemove, name);
    dispatcher->AddClient(mcMilestone, this, &CModeCounter::OnMilestone, name);
  }
  ZaehlerLaden();
}

void CModeCounter::Lookup(lookup::mode mode) {
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->LookupBool(mode, kCounting, m_counting, 0);
  m_resultKey.SeaLookup(static_cast<int>(mode), kResultKey);
}

// The code is the mode number; 0xFFFFFFFF becomes -1 and is ignored. If data is not null it must
// hold at least two 32-bit integers, as the second one is compared.
long CModeCounter::OnRefreshReport(std::uint32_t code, const void* data, const wchar_t*, const void*) {
  const int mode = static_cast<int>(code);
  if (!m_counting || mode == -1)
    return 0;
  if (data && static_cast<const std::int32_t*>(data)[1] == kMeasuredMark) {
    // A mode not yet in the map starts at 0, so its first measured report gives 1.
    const int count = ++m_counts[mode];
    CClavis key = m_resultKey;
    // The key is a copy, so the mode set here does not reach m_resultKey.
    key.Mode(mode);
    if (key.IsValid()) {
      // Without a default value store the count is kept but not stored.
      if (CTobrekkValueStore* store = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1)) {
        CMeasuringResultLimitScalar value(static_cast<float>(count));
        value.clavis() = key.Base();
        value.Unit().set(1, 0, 1, 1.0f, static_cast<unitFlags>(0));
        store->Insert(value, 1);
      }
    }
  }
  // Also reached by reports that were not counted; FillCounterList returns at once while the
  // dialog is closed.
  if (m_dialog)
    m_dialog->FillCounterList();
  return 0;
}

long CModeCounter::OnRemove(std::uint32_t, const void*, const wchar_t*, const void*) {
  ZaehlerSpeichern();
  return 0;
}

long CModeCounter::OnMilestone(std::uint32_t, const void*, const wchar_t*, const void*) {
  ZaehlerSpeichern();
  return 0;
}

void CModeCounter::EinstellDialogAufDenShirm() {
  if (m_created && m_dialog)
    m_dialog->Show();
}

void CModeCounter::ZaehlerLaden() {
  m_counts.clear();
  if (CResourceSea* status = CSeaBase::StatusSea()) {
    CResourceList list(status, kValues);
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      if (CResourceEntry* line = list.GetCurrentLine())
        m_counts.emplace(SeaEntryInt(*line, 0), SeaEntryInt(*line, 1));  // the first line of a mode wins
    m_lastReset.Empty();
    status->LookupString(lookup::read_only, kLastReset, m_lastReset, 0);
  } else {
    m_lastReset.Empty();
  }
}

void CModeCounter::ZaehlerSpeichern() {
  CResourceSea* status = CSeaBase::StatusSea();
  if (!status)
    return;
  CResourceList list(status, kValues);
  // The old lines must go first: ZaehlerLaden keeps the first line of a mode, so with an old "7,
  // 3" left in front of a new "7, 5" it would load 3.
  list.RemoveAll();
  for (const auto& [mode, count] : m_counts) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      break;
    CString number;
    number.Format(L"%d", mode);
    // Fields 0 and 1 are read back by ZaehlerLaden; the name in field 2 is not.
    line->WertNeuSetzen(number, 0);
    number.Format(L"%d", count);
    line->WertNeuSetzen(number, 1);
    line->WertNeuSetzen(CounterName(m_params.ModeName(mode)), 2);
  }
  CSeaBase::UpdateStatusSea(lookup::write);
}

// Changes the map and the reset time in the sea at once; the stored count lines follow with the
// next ZaehlerSpeichern.
void CModeCounter::ZaehlerReset() {
  m_counts.clear();
  m_lastReset = DateTimeFormat::FormatDateTime(CTime::GetCurrentTime(), 3);
  PrWin::Output(PrWin::General, PrWin::Notice, L"Test step counter reset at %s\n", m_lastReset);
  if (CResourceSea* status = CSeaBase::StatusSea())
    status->LookupSetString(kLastReset, m_lastReset, 0);
}

// ---- the dialog

IMPLEMENT_DYNAMIC(CAmpelModeCountDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CAmpelModeCountDlg, CDialog3d)
  ON_BN_CLICKED(kCounterApply, OnApply)
  ON_BN_CLICKED(kCounterReset, OnResetCounter)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CAmpelModeCountDlg::CAmpelModeCountDlg(CModeCounter* counter)
    : CDialog3d(TobrekkDLL, kTemplate, nullptr), m_counter(counter) {}

CAmpelModeCountDlg::~CAmpelModeCountDlg() = default;

void CAmpelModeCountDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Check(pDX, kCounterActive, m_active);
  DDX_Text(pDX, kCounterSince, m_since);
  DDX_Control(pDX, kCounterKeyList, m_key);
  DDX_Control(pDX, kCounterList, m_list);
}

BOOL CAmpelModeCountDlg::OnInitDialog() {
  // Must precede the base call, which copies the members into the controls and attaches m_key and
  // m_list. Layout, masks and columns need those controls and therefore follow it.
  m_active = m_counter->m_counting ? 1 : 0;
  m_since = m_counter->m_lastReset;
  CDialog3d::OnInitDialog();
  D3dLayoutChild(kCounterIntro, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(kCounterReset, CEdges::TOP_RIGHT());
  D3dLayoutChild(kCounterKeyList, CEdges::TOP_LEFT_BOTTOM());
  D3dLayoutChild(kCounterList, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (const UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(kCounterApply)})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  for (const UINT id : {kCounterActive, kCounterSince, kCounterKeyLabel, kCounterListLabel})
    D3dLayoutChild(static_cast<UINT>(id), CEdges::TOP_LEFT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  // As bits, 2 is bit 1 alone and 62 is bits 1 to 5. So bit 0 is left out of the visible mask, and
  // bit 1 is both visible and read-only.
  m_key.set_readonly_mask(std::bitset<6>(2));
  m_key.set_visible_mask(std::bitset<6>(62));
  m_key.fill(m_counter->m_resultKey);
  m_list.InsertColumn(0, L"Test step", LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, L"Counter", LVCFMT_LEFT, 100);
  FillCounterList();
  return TRUE;
}

void CAmpelModeCountDlg::FitColumns() {
  if (m_list.m_hWnd)
    for (int column = 0; column < 2; ++column)
      m_list.AutosizeColumnWidth(column);
}

void CAmpelModeCountDlg::FillCounterList() {
  if (!m_open || !m_hWnd || !m_list.m_hWnd)
    return;
  m_list.DeleteAllItems();
  m_list.SetBatchInsertMode(true);
  int row = 0;
  for (const auto& [mode, count] : m_counter->m_counts) {
    m_list.InsertItem(row, CounterName(m_counter->m_params.ModeName(mode)));
    m_list.SetItemData(row, mode);
    m_list.SetItemText(row, 1, count);
    ++row;
  }
  m_list.SetBatchInsertMode(false);
  FitColumns();
}

void CAmpelModeCountDlg::OnApply() {
  if (!UpdateData(TRUE))
    return;
  m_counter->m_counting = m_active == 1;
  m_counter->m_resultKey = m_key.retrieve();
}

// Does not call the base method, which would end the dialog as if it were modal and leave its
// window undestroyed.
void CAmpelModeCountDlg::OnOK() {
  OnApply();
  m_open = false;
  DestroyWindow();
}

void CAmpelModeCountDlg::OnCancel() {
  m_open = false;
  DestroyWindow();
}

void CAmpelModeCountDlg::OnResetCounter() {
  if (MessageBox(L"Really reset test step counters?", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_counter->ZaehlerReset();
  FillCounterList();
  m_since = m_counter->m_lastReset;
  // Writes this one field instead of using UpdateData(FALSE), which would also set the check box
  // back to m_active and drop a change not yet applied.
  SetDlgItemText(kCounterSince, m_since);
}

void CAmpelModeCountDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  FitColumns();
  // A size message can arrive before the controls are attached, so the handle is tested here as in
  // FitColumns.
  if (m_key.m_hWnd)
    for (int column = 0; column < m_key.GetColumnCount(); ++column)
      m_key.AutosizeColumnWidth(column);
}

void CAmpelModeCountDlg::Show() {
  if (m_open && m_hWnd) {
    BringWindowToTop();
  } else {
    // m_open is still false while DisplayDialog runs, so a fill call from OnInitDialog returns
    // early; the call at the end of Show fills the list.
    DisplayDialog();
    m_open = true;
  }
  FillCounterList();
}

// ---- the module

IMPLEMENT_DYNCREATE(CModeCounterModule, CSpecialModeClient)

CModeCounterModule::CModeCounterModule() = default;
CModeCounterModule::~CModeCounterModule() = default;

void CModeCounterModule::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  CCommandDispatcher* dispatcher = CommandDispatcher();
  CModeCounter::instance().Create(dispatcher, UserIfName());
}

void CModeCounterModule::Lookup(lookup::mode mode) { CModeCounter::instance().Lookup(mode); }

long CModeCounterModule::OnSpecialFileSave() {
  CModeCounter::instance().OnSpecialFileSave();
  return CSpecialModeClient::OnSpecialFileSave();
}

long CModeCounterModule::OnSpecialShutdown() {
  CModeCounter::instance().DialogFensterSchliessen();
  return CSpecialModeClient::OnSpecialShutdown();
}

// Does nothing unless the user level is above 0 and the counter's Create has run.
void CModeCounterModule::OnPopupDialog() {
  if (CModule::CurrentUserLevel() > 0 && CModeCounter::instance().Created())
    CModeCounter::instance().EinstellDialogAufDenShirm();
}
