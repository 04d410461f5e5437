/*
 * Runs a modeless dialog for the contents of learn-data archives and writes extra archives during
 * the test run. Its state is a set of arrays indexed by slot (name, active flag, period,
 * countdown, collected modes), which the list, the settings and the run all share. UpdateSlotNames
 * matches the slots with the learn stores and then loads the counters; after that the two
 * WriteExtraLearnArchives methods decide which slots are due. A due slot goes through
 * WriteExtraArchive and AppendEntry, which has the entry written to a temporary file and appends
 * it to the target. Settings are stored on Apply, counters after each edit or completed pass.
 */
#include "varnholt/modules/ArchivInhaltDialog.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <iterator>

#include "StorageDialogsResource.h"
#include "cadrimo/TestState.h"
#include "resource.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/ModeCounter.h"
#include "varnholt/format/ArchivAnhaengen.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

// Prefix of all setting and counter keys; changing it cuts the dialog off from values already
// stored.
const wchar_t kArchivInhaltSettings[] = L"StoreAdditionalLearning";
const wchar_t kArchivInhaltNoStore[] = L"\u2014";
const COLORREF kArchivInhaltInactive = RGB(128, 128, 128);

// One pointer for the whole process, shared by all dialogs, since SlotNameOf reads it without an
// object.
CArchivInhaltDialog::LanguageSource archivInhaltLanguage = &::GetThreadUILanguage;

struct ArchivInhaltFormat {
  const wchar_t* text;
  int value;
};
// The value, not the row, is what the combo box holds as item data and what ends up in
// archiveFormatVersion; rows may be reordered, values may not.
const ArchivInhaltFormat kArchivInhaltFormats[] = {
    {L"Legacy (2018)", 0},
    {L"Parameter polygones (2019)", 1},
    {L"Mode results (2022)", 2},
};

// The writers divide by the period: whatever a setting or an attack time
// says, a slot writes at most once per test run.
int ArchivInhaltPeriod(int period) { return period < 1 ? 1 : period; }

// Passes two arguments whatever the format: "%s-List" ignores the second and gives
// "StoreAdditionalLearning-List", while "%s-CountdownFor-%s" uses both.
CString ArchivInhaltKey(const wchar_t* format, const wchar_t* argument) {
  CString key;
  key.Format(format, kArchivInhaltSettings, argument);
  return key;
}

}  // namespace

BEGIN_MESSAGE_MAP(CArchivInhaltDialog, CDialog3d)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_ARCHIVINHALT_HISTORY, OnHistory)
ON_BN_CLICKED(IDC_ARCHIVINHALT_EXPORT, OnExport)
ON_BN_CLICKED(IDC_ARCHIVINHALT_APPLY, OnApply)
END_MESSAGE_MAP()

CArchivInhaltDialog::CArchivInhaltDialog(CStorageModule& module)
    : CDialog3d(VarnholtDLL, IDD_ARCHIVINHALT, nullptr), m_module(module) {
  // The same 100 is the fallback when LookupSettings finds a line without a period.
  std::fill(std::begin(m_period), std::end(m_period), 100);
  // A countdown of 1 makes a slot due on the next run, as the run counts down before it tests: 1
  // becomes 0.
  std::fill(std::begin(m_countdown), std::end(m_countdown), 1);
  // Both default functions capture this, so they must not outlive the dialog; either can be
  // replaced by one that writes or names differently.
  m_entryWriter = [this](const CString& path, const wchar_t* type, const wchar_t* serial, const std::set<int>* modes,
                         std::uint64_t& entryStart) { return DefaultEntryWriter(path, type, serial, modes, entryStart); };
  m_extraFileNamer = [this](const CString& base, const CString& slot) {
    return m_module.BuildExtraFileName(base, slot);
  };
}

// The window goes while this class's members and message handlers still exist; left to the base
// destructor, closing messages would meet a half-destroyed object.
CArchivInhaltDialog::~CArchivInhaltDialog() {
  if (::IsWindow(m_hWnd))
    DestroyWindow();
}

void CArchivInhaltDialog::SetLanguageSource(LanguageSource source) {
  archivInhaltLanguage = source ? source : &::GetThreadUILanguage;
}

// ---- texts

CString CArchivInhaltDialog::SlotNameOf(unsigned slot) {
  // Slot 0 has no store name of its own but one by thread language (1031 is German). Names
  // identify slots, so after a language switch slot 0 counts as renamed until UpdateSlotNames has
  // run.
  if (slot == 0)
    return archivInhaltLanguage() == 1031 ? L"Grenzen lernen" : L"Limit learning";
  return CEvStoreServer<CTobrekkLearnStore>::Object().StoreName(static_cast<int>(slot));
}

CString CArchivInhaltDialog::StrategyText(unsigned strategy) {
  CString text;
  // Left-aligned to four characters with a 0x prefix: 255 gives "0xff", 5 gives "0x5 ". Zero gets
  // no prefix, and ParseStrategy reads it as decimal 0.
  text.Format(L"%-#4x", strategy);
  return text;
}

bool CArchivInhaltDialog::ParseStrategy(const CString& text, unsigned& strategy) {
  // "0x10" is read as 16, "10" as 10. Text behind the number is ignored, and without a number the
  // caller's strategy stays untouched.
  const bool hex = text.Find(L"0x") >= 0;
  unsigned value = 0;
  if (swscanf(text.GetString(), hex ? L"%x" : L"%u", &value) != 1)
    return false;
  strategy = value;
  return true;
}

// ---- the window

void CArchivInhaltDialog::DoDataExchange(CDataExchange* pDX) {
  // The option fields are bound straight to Optionen(), so each UpdateData(TRUE) changes the live
  // options, even before OnApply stores the settings.
  CArchivInhaltOptionen& options = Optionen();
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARCHIVINHALT_FORMAT, m_formatCombo);
  DDX_Control(pDX, IDC_ARCHIVINHALT_SLOT_LIST, m_slotList);
  DDX_Check(pDX, IDC_ARCHIVINHALT_MEASURED_STEPS, m_onlyMeasuredModes);
  DDX_Check(pDX, IDC_ARCHIVINHALT_ALL_DATA, options.storeAllMeasuredData);
  DDX_Check(pDX, IDC_ARCHIVINHALT_HISTORY, options.history);
  DDX_Text(pDX, IDC_ARCHIVINHALT_HISTORY_DEPTH, options.historyDepth);
  DDX_Check(pDX, IDC_ARCHIVINHALT_SPECTROGRAM_HISTORY, options.spectrogramHistory);
  DDX_Check(pDX, IDC_ARCHIVINHALT_INTERNAL_INDEX, options.internalHistoryIndex);
  DDX_Text(pDX, IDC_ARCHIVINHALT_BASE_NAME, m_baseName);
  DDX_Text(pDX, IDC_ARCHIVINHALT_STRATEGY, m_strategyText);
  DDX_Check(pDX, IDC_ARCHIVINHALT_NAN_WARNINGS, options.nanWarnings);
}

BOOL CArchivInhaltDialog::OnInitDialog() {
  // Must precede the base call, which runs DoDataExchange and puts this text into its field. The
  // same call attaches m_slotList and m_formatCombo, so neither can be used earlier.
  m_strategyText = StrategyText(McGetSpeicherstrategie());
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_ARCHIVINHALT_SLOT_GROUP, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_ARCHIVINHALT_SLOT_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (const UINT id : {IDC_ARCHIVINHALT_BASE_NAME_LABEL, IDC_ARCHIVINHALT_EXPORT, IDC_ARCHIVINHALT_OPTIONS_GROUP,
                        IDC_ARCHIVINHALT_STRATEGY_LABEL, IDC_ARCHIVINHALT_STRATEGY, IDC_ARCHIVINHALT_FORMAT_LABEL,
                        IDC_ARCHIVINHALT_FORMAT, IDC_ARCHIVINHALT_ALL_DATA, IDC_ARCHIVINHALT_MEASURED_STEPS,
                        IDC_ARCHIVINHALT_HISTORY, IDC_ARCHIVINHALT_DEPTH_LABEL, IDC_ARCHIVINHALT_HISTORY_DEPTH,
                        IDC_ARCHIVINHALT_SPECTROGRAM_HISTORY, IDC_ARCHIVINHALT_INTERNAL_INDEX,
                        IDC_ARCHIVINHALT_NAN_WARNINGS})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_ARCHIVINHALT_BASE_NAME, CEdges::BOTTOM_LEFT());
  for (const UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDC_ARCHIVINHALT_APPLY)})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  EnableHistoryControls();
  EnableExport();
  m_formatCombo.ResetContent();
  for (const ArchivInhaltFormat& format : kArchivInhaltFormats)
    m_formatCombo.AddItem(format.text, format.value);
  m_formatCombo.SelectItemData(Optionen().archiveFormatVersion);

  m_slotList.InsertColumn(0, L"Type", LVCFMT_LEFT, 100);
  m_slotList.InsertColumn(1, L"Cycles", LVCFMT_LEFT, 50);
  m_slotList.InsertColumn(2, L"Countdown", LVCFMT_LEFT, 50);
  // The column is created just when the filter is on at opening; ticking the box later does not
  // add it, which is why RefreshSlotRow checks the column count too.
  if (m_onlyMeasuredModes)
    m_slotList.InsertColumn(3, L"Test step", LVCFMT_LEFT, 100);
  m_slotList.SetExtendedStyle(m_slotList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_slotList.m_fnOnItemStateChange = [this](int row, int column) { OnSlotEdited(row, column); };
  FitSlotColumns();
  FillSlotList();
  UpdateData(FALSE);
  return TRUE;
}

void CArchivInhaltDialog::Show() {
  // Creates the window on the first call and after a close; otherwise the open one is refreshed
  // and raised. The flag is set before DisplayDialog and taken back if that fails.
  if (!m_shown || !IsOpen()) {
    m_shown = true;
    if (!DisplayDialog()) {
      m_shown = false;
      return;
    }
    ShowWindow(SW_SHOW);
  } else {
    Refresh();
    BringWindowToTop();
  }
}

void CArchivInhaltDialog::Refresh() {
  if (!m_shown || !IsOpen())
    return;
  // Updates existing rows without adding or removing any; after a change of m_slotCount,
  // FillSlotList is needed.
  for (int row = 0; row < m_slotList.GetItemCount(); ++row)
    RefreshSlotRow(row);
  m_strategyText = StrategyText(McGetSpeicherstrategie());
  // Writes the members back into the controls, so text typed but not yet applied is replaced.
  UpdateData(FALSE);
  EnableExport();
}

void CArchivInhaltDialog::OnApply() {
  // A field that fails its conversion stops here, before anything is stored. Without a window the
  // members are stored as they are.
  if (IsOpen() && !UpdateData(TRUE))
    return;
  Optionen().archiveFormatVersion = IsOpen() ? m_formatCombo.GetSelectedItemData(1) : Optionen().archiveFormatVersion;
  // Starts from the current strategy; a text that cannot be read leaves it in force.
  unsigned strategy = McGetSpeicherstrategie();
  if (ParseStrategy(m_strategyText, strategy))
    McSetSpeicherstrategie(strategy);
  LookupSettings(lookup::write);
}

void CArchivInhaltDialog::OnOK() {
  OnApply();
  m_shown = false;
  // The dialog is modeless, so it is closed with DestroyWindow; the base OnOK would call
  // EndDialog, which merely hides such a window.
  DestroyWindow();
}

void CArchivInhaltDialog::OnCancel() {
  m_shown = false;
  DestroyWindow();
}

void CArchivInhaltDialog::OnHistory() {
  // Brings the new tick into Optionen().history first, which EnableHistoryControls reads.
  UpdateData(TRUE);
  EnableHistoryControls();
}

void CArchivInhaltDialog::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  FitSlotColumns();
}

void CArchivInhaltDialog::EnableHistoryControls() {
  const BOOL on = Optionen().history != 0;
  for (const int id : {IDC_ARCHIVINHALT_HISTORY_DEPTH, IDC_ARCHIVINHALT_DEPTH_LABEL,
                       IDC_ARCHIVINHALT_SPECTROGRAM_HISTORY, IDC_ARCHIVINHALT_INTERNAL_INDEX})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), on);
}

void CArchivInhaltDialog::EnableExport() {
  // Export and the test run fill the same value store of the module, so the button is off between
  // CandidateInserted and CandidateDone.
  if (IsOpen())
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ARCHIVINHALT_EXPORT), !m_candidateInProgress);
}

// The columns share the list's width; the first takes what is left.
void CArchivInhaltDialog::FitSlotColumns() {
  // OnSize can arrive before the list is attached or has columns.
  if (!m_slotList.m_hWnd || m_slotList.GetColumnCount() == 0)
    return;
  CRect area;
  m_slotList.GetClientRect(&area);
  int others = 0;
  for (int column = 1; column < m_slotList.GetColumnCount(); ++column)
    others += m_slotList.GetColumnWidth(column);
  // With 300 pixels and other columns of 50, 50 and 100 the first gets 100; with 220 it would get
  // 20 and is held at 60.
  m_slotList.SetColumnWidth(0, std::max(60, area.Width() - others));
}

void CArchivInhaltDialog::FillSlotList() {
  if (!IsOpen() || !m_slotList.m_hWnd)
    return;
  m_slotList.DeleteAllItems();
  for (unsigned slot = 0; slot < m_slotCount; ++slot) {
    const int row = m_slotList.InsertItem(static_cast<int>(slot), m_slotNames[slot]);
    // The slot number travels as item data; reading it back, rather than using the row, keeps rows
    // and slots independent.
    m_slotList.SetItemData(row, static_cast<int>(slot));
    RefreshSlotRow(row);
  }
}

void CArchivInhaltDialog::RefreshSlotRow(int row) {
  const unsigned slot = m_slotList.GetItemData(row);
  if (slot >= m_slotCount)
    return;
  const COLORREF text = m_active[slot] ? RGB(0, 0, 0) : kArchivInhaltInactive;
  const COLORREF back = RGB(255, 255, 255);
  CString cell;
  m_slotList.SetItemText(row, 0, m_slotNames[slot], text, back);
  m_slotList.SetCheckbox(row, 0, m_active[slot] ? 1 : 0);
  cell.Format(L"%u", static_cast<unsigned>(m_period[slot]));
  m_slotList.SetItemText(row, 1, cell, text, back);
  cell.Format(L"%d", m_countdown[slot]);
  m_slotList.SetItemText(row, 2, cell, text, back);
  // Period and countdown can be edited just while the slot is active.
  m_slotList.SetEdit(row, 1, m_active[slot]);
  m_slotList.SetEdit(row, 2, m_active[slot]);
  if (m_onlyMeasuredModes && m_slotList.GetColumnCount() > 3) {
    CString names;
    for (const int mode : m_slotModes[slot]) {
      if (!names.IsEmpty())
        names += L",";
      const wchar_t* name = m_params.ModeName(mode);
      names += name ? name : L"";
    }
    // Long mode lists are cut at 249 characters for display; m_slotModes keeps the full set.
    if (names.GetLength() > 249)
      names = names.Left(249);
    m_slotList.SetItemText(row, 3, names.IsEmpty() ? CString(kArchivInhaltNoStore) : names, text, back);
  }
}

void CArchivInhaltDialog::OnSlotEdited(int row, int column) {
  // Column 3 is display alone, filled from m_slotModes.
  if (row < 0 || column == 3 || !m_slotList.m_hWnd)
    return;
  const unsigned slot = m_slotList.GetItemData(row);
  if (slot >= m_slotCount)
    return;
  if (column == 0) {
    m_active[slot] = m_slotList.GetCheckbox(row, 0) == 1;
  } else if (column == 1 || column == 2) {
    const CString text = m_slotList.GetItemText(row, column);
    wchar_t* end = nullptr;
    // Leading digits are enough: "12x" gives 12. With no digits end stays at the start of the
    // text, which tells "nothing read" from a real 0.
    const long value = std::wcstol(text.GetString(), &end, 10);
    // A value below 1 (or none at all) keeps the old one.
    if (end != text.GetString() && value >= 1 && value <= INT_MAX) {
      if (column == 1) {
        m_period[slot] = static_cast<int>(value);
        // A shorter period pulls the countdown along: with 80 runs left, a new period of 10 leaves
        // 10. A longer period does not change it.
        m_countdown[slot] = std::min(m_countdown[slot], m_period[slot]);
      } else {
        m_countdown[slot] = static_cast<int>(value);
      }
    }
  }
  // Redraws from the arrays, so a rejected input is replaced by the value that was kept.
  RefreshSlotRow(row);
  // Saves countdowns and modes; the active flag and the period wait for LookupSettings in OnApply.
  LookupCounters(lookup::write);
}

// ---- the test run

void CArchivInhaltDialog::CandidateInserted() {
  m_candidateInProgress = true;
  EnableExport();
}

void CArchivInhaltDialog::CandidateDone() {
  m_candidateInProgress = false;
  // Shows the new countdowns and releases the export button. With the window closed this does
  // nothing, and OnInitDialog sets the button on the next opening.
  Refresh();
}

unsigned CArchivInhaltDialog::LearnStoreCount() const {
  // Limited to kMaxSlots, the size the slot arrays are indexed by; stores beyond that get no slot.
  return std::min<unsigned>(CEvStoreServer<CTobrekkLearnStore>::Object().MaxIndex(), kMaxSlots);
}

CTobrekkLearnStore* CArchivInhaltDialog::LearnStore(unsigned slot) const {
  auto& server = CEvStoreServer<CTobrekkLearnStore>::Object();
  // Null for an index past the server's end, and callers also check for null within the range.
  return slot < server.MaxIndex() ? server.Store(static_cast<int>(slot)) : nullptr;
}

bool CArchivInhaltDialog::AttackTime(const CTobrekkLearnStore& store, int& number) const {
  const auto& procedures = m_params.LearnProcedures();
  const auto found = procedures.find(QIdx1(store.get_default_learn_proc_id()));
  // On false the number is left as it was; WriteExtraLearnArchives relies on that.
  if (store.get_default_learn_proc_id() == -1 || found == procedures.end())
    return false;
  number = static_cast<int>(found->second.attack_time);
  return true;
}

void CArchivInhaltDialog::UpdateSlotNames() {
  const unsigned count = LearnStoreCount();
  for (unsigned slot = 0; slot < count; ++slot) {
    const CTobrekkLearnStore* store = LearnStore(slot);
    if (!store) {
      // The dash also serves as a name: when a store appears in this slot later, its name differs
      // and the slot is set up as new.
      m_slotNames[slot] = kArchivInhaltNoStore;
      m_active[slot] = false;
      continue;
    }
    const CString name = SlotNameOf(slot);
    // An unchanged name keeps the slot's flag and period, including those LookupSettings has read;
    // a new name switches the slot off and takes its period from the attack time, so another store
    // does not inherit the old choice.
    if (name != m_slotNames[slot]) {
      m_slotNames[slot] = name;
      m_active[slot] = false;
      int attack = 0;
      if (AttackTime(*store, attack))
        m_period[slot] = ArchivInhaltPeriod(attack);
      m_countdown[slot] = 1;
    }
  }
  m_slotCount = count;
  // Needs the names and m_slotCount set above. A counter saved under the slot's name replaces the
  // 1 set in the loop.
  LookupCounters(lookup::read_only);
}

void CArchivInhaltDialog::WriteExtraLearnArchives() {
  m_slotCount = LearnStoreCount();
  const std::set<int> measured = m_module.MeasuredModes();
  // Modes add up over the runs, for inactive slots too, until the slot is written: runs with {1,2}
  // and {2,3} leave {1,2,3}.
  for (unsigned slot = 0; slot < m_slotCount; ++slot)
    m_slotModes[slot].insert(measured.begin(), measured.end());
  int number = 0;  // a store without default procedure takes the number of the slot before
  for (unsigned slot = 0; slot < m_slotCount; ++slot) {
    CTobrekkLearnStore* store = LearnStore(slot);
    if (!store || !m_active[slot])
      continue;
    // With a period of 3 the countdown goes 3, 2, 1, 0 and the third run writes. If the write
    // fails it stays below 1, so the next run tries again.
    --m_countdown[slot];
    if (m_countdown[slot] >= 1 || SlotNameOf(slot) != m_slotNames[slot])
      continue;
    AttackTime(*store, number);
    const std::set<int> modes = m_slotModes[slot];
    // Null passes no mode filter. The countdown restarts and the modes are cleared just after a
    // successful write, so a failed one loses neither.
    if (WriteExtraArchive(slot, *store, number, m_onlyMeasuredModes ? &modes : nullptr)) {
      m_countdown[slot] = ArchivInhaltPeriod(m_period[slot]);
      m_slotModes[slot].clear();
    }
  }
  LookupCounters(lookup::write);
  FillSlotList();
}

// The variant for ended modes: it goes by the use counter of one mode and leaves the countdowns
// alone.
void CArchivInhaltDialog::WriteExtraLearnArchivesForModes(const std::set<int>& endedModes, int milestoneCode) {
  m_slotCount = LearnStoreCount();
  const std::set<int> measured = m_module.MeasuredModes();
  int largest = 0;
  bool any = false;
  for (const int mode : measured)
    if (endedModes.count(mode)) {
      // Of the modes both measured and ended the largest counts: measured {2,5,7} and ended
      // {5,7,9} give 7. The flag any marks the first match, so the starting 0 is not taken for a
      // mode.
      largest = any ? std::max(largest, mode) : mode;
      any = true;
    }
  if (!any)
    return;
  for (unsigned slot = 0; slot < m_slotCount; ++slot)
    m_slotModes[slot] = {largest};
  const int uses = CModeCounter::instance().ModeZaehlerStand(largest);
  if (uses == 0)
    return;
  int number = 0;
  for (unsigned slot = 0; slot < m_slotCount; ++slot) {
    CTobrekkLearnStore* store = LearnStore(slot);
    if (!store || !m_active[slot] || milestoneCode < 1)
      continue;
    // Writes during the first milestoneCode uses of each period: with period 10 and code 2, uses
    // 20 and 21 leave 0 and 1 and are written, 22 leaves 2 and is not. A period no larger than the
    // code writes at each call.
    if (uses % ArchivInhaltPeriod(m_period[slot]) >= milestoneCode || SlotNameOf(slot) != m_slotNames[slot])
      continue;
    AttackTime(*store, number);
    if (WriteExtraArchive(slot, *store, number, &endedModes))
      m_slotModes[slot].clear();
  }
  LookupCounters(lookup::write);
  FillSlotList();
}

// ---- writing

bool CArchivInhaltDialog::FillOwnValues(const CTobrekkLearnStore& store) {
  CTobrekkValueStore* own = m_module.OwnValueStore();
  if (!own)
    return false;
  // Old values go first, so those of the slot written before do not mix with this store's.
  own->DismissValues();
  store.FillValueStore(*own);
  return true;
}

// The entry is written as an archive of its own beside the target and then
// appended: the target's bytes stay as they are whatever fails, and its
// earlier entries are never rewritten.
bool CArchivInhaltDialog::WriteExtraArchive(unsigned slot, CTobrekkLearnStore& store, int number,
                                            const std::set<int>* modes) {
  const CString file = m_extraFileNamer(m_baseName, m_slotNames[slot]);
  CArchivAnhaengen target;
  if (file.IsEmpty() || !target.Oeffnen(file)) {
    PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"Failed to open '%s'\n", file.GetString());
    return false;
  }
  PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"Writing extra learn archive '%s'\n", file.GetString());
  // The values have to be in the module's store before AppendEntry starts the entry writer.
  FillOwnValues(store);
  CString serial;
  // The attack time stands in the serial field: 12 becomes "<12>".
  serial.Format(L"<%d>", number);
  const bool appended = AppendEntry(target, serial, modes);
  target.Schliessen();
  if (!appended)
    PrWin::OutputFormat(PrWin::General, PrWin::Warning, L"Failed to write '%s'\n", file.GetString());
  return appended;
}

bool CArchivInhaltDialog::AppendEntry(CArchivAnhaengen& target, const CString& serial, const std::set<int>* modes) {
  // The temporary file goes into the target's folder: "D:\data\x.rdt" gives "D:\data\", a bare
  // file name gives ".\".
  CString folder = target.Pfad();
  const int slash = folder.ReverseFind(L'\\');
  folder = slash >= 0 ? folder.Left(slash + 1) : CString(L".\\");
  wchar_t temp[MAX_PATH] = {};
  // With 0 as its third argument the call picks an unused name and creates the file, so from here
  // on each path must reach DeleteFileW.
  if (!GetTempFileNameW(folder, L"xla", 0, temp))
    return false;
  bool appended = false;
  std::uint64_t entryStart = 0;
  if (m_entryWriter(temp, nullptr, serial, modes, entryStart)) {
    CFile entry;
    if (entry.Open(temp, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
      try {
        // Copying starts at the entry's own chunk; what the temporary archive has in front of it
        // is not repeated in the target.
        entry.Seek(static_cast<LONGLONG>(entryStart), CFile::begin);
        // Counts as appended just when bytes were added and the commit succeeded; the commit is
        // not tried for an empty append.
        appended = target.DateiAnhaengen(entry) > 0 && target.Festschreiben();
      } catch (CFileException* error) {
        // MFC throws a pointer that the catcher must delete. appended is still false then, and
        // Close runs afterwards, since DeleteFileW fails while the file is open here.
        error->Delete();
      }
      entry.Close();
    }
  }
  DeleteFileW(temp);
  return appended;
}

bool CArchivInhaltDialog::DefaultEntryWriter(const CString& path, const wchar_t* type, const wchar_t* serial,
                                             const std::set<int>* modes, std::uint64_t& entryStart) {
  CGtrExtraktor* writer = m_module.Extraktor();
  if (!writer || !writer->ArchivOeffnenLS(path, true, true))
    return false;
  const bool written = m_module.AlleDatenArchivierenExtra(type, serial, modes);
  // A failed write is discarded first, but the archive is closed in both cases, so the writer is
  // not left open for the next entry.
  if (!written)
    writer->SchreibenVerwerfen();
  const bool committed = writer->ArchivSchliessen();
  // The entry's chunk begins where the writer put it.
  const CGtrChunkStore* root = m_module.RootStore();
  // Read after the close; without a root store the entry is taken to start at 0.
  entryStart = root ? root->StartImFile() : 0;
  return written && committed;
}

// ---- the export

void CArchivInhaltDialog::OnExport() {
  CString path;
  if (m_exportPathAsker) {
    // False from the asker means cancelled; it stands in for the whole file dialog.
    if (!m_exportPathAsker(path))
      return;
  } else {
    CSwitchResourceDefault source(VarnholtDLL.hModule);
    CString name;
    name.Format(L"%s %s.rdt", LoadStorageString(IDS_ARCHIVINHALT_LEARN_DATA).GetString(), McGetType().GetString());
    if (name.GetLength() > 259)
      name = name.Left(259);
    CFileDialog dialog(FALSE, L"rdt", name, 0x800E, LoadStorageString(IDS_ARCHIVE_FILTER), this);
    const CString title = LoadStorageString(IDS_LOCATE_ARCHIVE);
    // m_ofn keeps just the pointer, so title must live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = L"C:\\Korvan";
    const INT_PTR answer = dialog.DoModal();
    // Sets the number format to "C" (decimal point) after the dialog, before the answer is looked
    // at, so a cancel gets it too.
    _wsetlocale(LC_NUMERIC, L"C");
    if (answer != IDOK)
      return;
    path = dialog.GetPathName();
  }
  ExportLearnData(path);
}

bool CArchivInhaltDialog::ExportLearnData(const CString& path) {
  // Asks the server directly for store -1; LearnStore takes an unsigned slot and cannot reach it.
  CTobrekkLearnStore* store = CEvStoreServer<CTobrekkLearnStore>::Object().Store(-1);
  if (!store)
    return false;
  FillOwnValues(*store);
  // The user confirmed the overwrite: a new archive takes the file's place.
  std::uint64_t entryStart = 0;
  if (!m_entryWriter(path, McGetType(), LoadStorageString(IDS_ARCHIVINHALT_LEARN_DATA), nullptr, entryStart)) {
    PrWin::OutputFormat(PrWin::General, PrWin::Warning, L"Failed to open '%s'\n", path.GetString());
    return false;
  }
  return true;
}

// ---- settings

void CArchivInhaltDialog::LookupSettings(lookup::mode mode) {
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return;
  const CString listKey = ArchivInhaltKey(L"%s-List", L"");
  if (mode == lookup::write) {
    CResourceList list(application, listKey);
    // The list is rebuilt from slot 0 to m_slotCount - 1, so lines of slots that no longer exist
    // disappear.
    list.RemoveAll();
    for (unsigned slot = 0; slot < m_slotCount; ++slot) {
      CResourceEntry* line = list.AddLineTail();
      if (!line)
        break;
      CString number;
      number.Format(L"%u", slot);
      // Columns are slot, name, active flag and period; the reading branch below uses the same
      // numbers.
      line->WertNeuSetzen(number, 0);
      line->WertNeuSetzen(m_slotNames[slot], 1);
      line->WertNeuSetzen(m_active[slot] ? L"1" : L"0", 2);
      number.Format(L"%d", m_period[slot]);
      line->WertNeuSetzen(number, 3);
    }
  } else if (application->IsListEntry(listKey)) {
    CResourceList list(application, listKey);
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      if (!line || line->IsComment())
        continue;
      const int slot = line->GetInt(0);
      // Checked against kMaxSlots because the number comes from stored text and indexes the
      // arrays. Slots without a line keep their values.
      if (slot < 0 || slot >= static_cast<int>(kMaxSlots))
        continue;
      m_slotNames[slot] = line->GetString(1);
      m_active[slot] = line->GetBool(2);
      // A missing period becomes 100, a stored 0 becomes 1.
      m_period[slot] = ArchivInhaltPeriod(line->GetIntFb(3, 100));
    }
  }
  application->LookupString(mode, ArchivInhaltKey(L"%s-FileNameExt", L""), m_baseName);
  application->LookupInt(mode, ArchivInhaltKey(L"%s-UsedModesFilter", L""), m_onlyMeasuredModes);
}

void CArchivInhaltDialog::LookupCounters(lookup::mode mode) {
  const CString baseType = McGetBaseType();
  CResourceSea* status = CSeaBase::StatusSea();
  // Counters are kept per base type; without one nothing is read or saved.
  if (baseType.IsEmpty() || !status)
    return;
  const CString listKey = ArchivInhaltKey(L"%s-CountdownFor-%s", baseType);
  if (mode == lookup::write) {
    CResourceList list(status, listKey);
    list.RemoveAll();
    if (CResourceEntry* comment = list.AddLineTail())
      comment->SetToComment(L"Average name | current counter");
    for (unsigned slot = 0; slot < m_slotCount; ++slot) {
      CResourceEntry* line = list.AddLineTail();
      if (!line)
        break;
      CString number;
      number.Format(L"%d", m_countdown[slot]);
      line->WertNeuSetzen(m_slotNames[slot], 0);
      line->WertNeuSetzen(number, 1);
    }
  } else {
    CResourceList list(static_cast<const CResourceSea*>(status), listKey);
    for (unsigned slot = 0; slot < m_slotCount; ++slot) {
      // Looked up by name, not by slot number, so a counter follows its store to another slot. A
      // name without a line starts at 1, due on the next run.
      CResourceEntry* line = list.Status() > 0 ? list.GetLineByKey(m_slotNames[slot]) : nullptr;
      m_countdown[slot] = line ? line->GetInt(1) : 1;
    }
  }
  for (unsigned slot = 0; slot < m_slotCount; ++slot) {
    // msvcrt's formatter knows no %zu: the slot number as unsigned.
    CString key;
    // The collected modes, unlike the countdowns, are stored by slot number and without the base
    // type.
    key.Format(L"%s-ModeCountdown-%u", kArchivInhaltSettings, slot);
    status->LookupIntSet(mode, key, m_slotModes[slot]);
  }
}
