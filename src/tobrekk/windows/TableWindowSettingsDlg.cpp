/*
 * Lets the user edit the filter sets, column flags and options of the measured value list and
 * start its HTML export. The filter sets come in by pointer and are edited in place, while the
 * flags are held here. LookupParams moves both between members and store, DoDataExchange ties the
 * flags to check boxes, and the lists are loaded by Fill and read back by Retrieve. OnOK collects
 * everything, closes the window, and then has the module save and rebuild its view. The export
 * asks for a path and lets the module write into an atomic file that is committed at the end.
 */
#include "tobrekk/windows/TableWindowSettingsDlg.h"

#include <cwchar>

#include "TableWindowIds.h"
#include "cadrimo/TestState.h"
#include "elsket/AtomicFile.h"
#include "elsket/FileErrorText.h"
#include "elsket/FilePaths.h"
#include "fannulo/SeaBase.h"
#include "tobrekk/TobrekkModule.h"
#include "tobrekk/windows/LibResources.h"
#include "tobrekk/windows/TableWindow.h"

// OK and Cancel have no entry because MFC already routes them to the virtual OnOK and OnCancel.
BEGIN_MESSAGE_MAP(CTableWindowSettingsDlg, CDialog3d)
  ON_BN_CLICKED(IDC_TW_CURRENT_STEP, OnCurrentStep)
  ON_BN_CLICKED(IDC_TW_WITH_PARAMETERS, OnWithParameters)
  ON_BN_CLICKED(IDC_TW_COLUMN_PARAMETER, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_STEP, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_INSTRUMENT, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_CHANNEL, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_SENSOR, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_VALUE, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_LIMIT, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_POSITION, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_COLUMN_MEAN, OnColumnClicked)
  ON_BN_CLICKED(IDC_TW_EXPORT, OnExport)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace tablewindowsettings {

using Module = CTableWindowModule;

constexpr UINT kFilterText = 10023;
constexpr UINT kExportTitle = 10022;
const wchar_t kDefaultFolder[] = L"C:\\Korvan";

// The lists in the order of the members, with the filter each edits (the
// second list edits instruments or parameters).
const UINT kListIds[5] = {IDC_TW_MODES, IDC_TW_INSTRUMENTS, IDC_TW_LOCATIONS, IDC_TW_CHANNELS, IDC_TW_SENSORS};
// Parallel to kListIds. Entry 1 depends on an option, so FillParameterList chooses the kind of
// that list.
const Clavis::qOrder kListKinds[5] = {Clavis::qMode, Clavis::qInstrument, Clavis::qLocation, Clavis::qChannel,
                                      Clavis::qSensor};
// This order differs from filter_t, where channel precedes location, so a list index must go
// through this table before it is used on m_sets.
const Module::filter_t kListSets[5] = {Module::filter_mode, Module::filter_instrument, Module::filter_location,
                                       Module::filter_channel, Module::filter_sensor};
// Shares of the resizable width and height, in 1/10000: left, top, right, bottom.
const CRect kListShares[5] = {CRect(0, 0, 1700, 10000), CRect(1700, 0, 6000, 10000), CRect(6000, 0, 8000, 10000),
                              CRect(8000, 0, 10000, 5000), CRect(8000, 5000, 10000, 10000)};

// Index i must match the column enum: DoDataExchange ties box i to m_columns[i], and LookupParams
// stores the flag under the same index.
const UINT kColumnIds[CTableWindowSettingsDlg::column_count] = {
    IDC_TW_COLUMN_STEP, IDC_TW_COLUMN_INSTRUMENT, IDC_TW_COLUMN_PARAMETER, IDC_TW_COLUMN_CHANNEL,
    IDC_TW_COLUMN_SENSOR, IDC_TW_COLUMN_VALUE, IDC_TW_COLUMN_LIMIT, IDC_TW_COLUMN_POSITION,
    IDC_TW_COLUMN_MEAN, IDC_TW_EVALUATION};
const UINT kOptionIds[CTableWindowSettingsDlg::option_count] = {IDC_TW_ONLY_MEASURED, IDC_TW_KIND_COLOURS,
                                                               IDC_TW_CURRENT_STEP, IDC_TW_WITH_PARAMETERS};

constexpr int kKeyColumns = 5;  // the first five of "-Spalten"

// One chooser is shared by all dialogs. It starts empty, and AskForExportPath then uses the file
// dialog.
CTableWindowSettingsDlg::path_chooser_t& PathChooser() {
  static CTableWindowSettingsDlg::path_chooser_t chooser;
  return chooser;
}

// The entry's name for the instance; formed at any length.
CString Key(const CString& instance, const wchar_t* suffix) {
  CString key;
  key.Format(L"%s%s", instance.GetString(), suffix);
  return key;
}

}  // namespace tablewindowsettings

CTableWindowSettingsDlg::CTableWindowSettingsDlg(CTableWindowModule* module, std::set<int>* sets)
    : CDialog3d(TobrekkDLL, IDD_TABLE_WINDOW_SETTINGS, nullptr), m_sets(sets), m_module(module) {
  // wcsncpy writes no terminator when the source fills the count, so the last of the 260
  // characters is set separately.
  std::wcsncpy(m_exportFolder, tablewindowsettings::kDefaultFolder, 259);
  m_exportFolder[259] = L'\0';
}

CTableWindowSettingsDlg::~CTableWindowSettingsDlg() {
  // An open window is destroyed here, while the members bound to its controls still exist.
  if (m_hWnd)
    DestroyWindow();
}

// A set read empty stands for every id.
void CTableWindowSettingsDlg::LookupParams(const CString& instance, lookup::mode mode) {
  using namespace tablewindowsettings;
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  static const wchar_t* const kSetSuffixes[] = {L"-ModeAuswahl", L"-InstrumentAuswahl", L"-ParameterAuswahl",
                                                L"-LocationAuswahl", L"-ChannelAuswahl", L"-SensorAuswahl"};
  // Pairs with kSetSuffixes by position; reordering just one of the two would load one filter's
  // ids into another.
  static const Module::filter_t kSetOrder[] = {Module::filter_mode, Module::filter_instrument,
                                               Module::filter_parameter, Module::filter_location,
                                               Module::filter_channel, Module::filter_sensor};
  for (int i = 0; i < 6; ++i) {
    std::set<int>& set = m_sets[kSetOrder[i]];
    sea->LookupIntSet(mode, Key(instance, kSetSuffixes[i]), set);
    // On reading, an empty set becomes {-1}, the entry that lets everything pass. On writing, the
    // set stays as it is, so saving does not alter the filter in use.
    if (set.empty() && mode != lookup::write)
      set = {-1};
  }
  const CString columns = Key(instance, L"-Spalten");
  // All flags share one entry name and differ by index, so the enum order is part of the stored
  // format: inserting a column in the middle would shift the meaning of saved values.
  for (int i = 0; i < column_count; ++i)
    sea->LookupInt(mode, columns, m_columns[i], static_cast<std::size_t>(i));
  const CString options = Key(instance, L"-Optionen");
  for (int i = 0; i < option_count; ++i)
    sea->LookupInt(mode, options, m_options[i], static_cast<std::size_t>(i));
  sea->LookupText(mode, Key(instance, L"-ExportOrdner"), m_exportFolder, 260, 0);
}

int CTableWindowSettingsDlg::DisplayDialog() {
  const int result = CDialog3d::DisplayDialog();
  // A window that outlives the base call still has its handle here; one that was closed or never
  // created has none.
  m_open = m_hWnd != nullptr;
  return result;
}

BOOL CTableWindowSettingsDlg::OnInitDialog() {
  using namespace tablewindowsettings;
  // Must come first: MFC's dialog initialisation runs DoDataExchange, which binds m_lists to their
  // controls before Init and Fill use them.
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_TW_FILTER_GROUP, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  // If the dialog grows by 100 pixels in width, the first list gains 17, the second 43, the third
  // 20, and the last two, stacked in one column, 20 each.
  for (int i = 0; i < 5; ++i)
    D3dLayoutChild(kListIds[i], kListShares[i]);
  for (UINT id : {UINT{IDC_TW_COLUMN_GROUP}, UINT{IDC_TW_OPTION_GROUP}, UINT{IDC_TW_ONLY_MEASURED}, UINT{IDC_TW_KIND_COLOURS}})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  for (UINT id : kColumnIds)
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  for (UINT id : {static_cast<UINT>(IDC_TW_EXPORT), static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  for (int i = 0; i < 5; ++i) {
    if (i == 1)
      continue;
    m_lists[i].Init(kListKinds[i]);
    m_lists[i].Fill(m_sets[kListSets[i]], 0);
  }
  FillParameterList();
  EnableModeList();
  FitLists();
  m_open = true;
  return TRUE;
}

// Carries the flags only; the filter sets are not exchanged here, so UpdateData alone neither
// shows nor saves a list selection.
void CTableWindowSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  using namespace tablewindowsettings;
  CDialog3d::DoDataExchange(pDX);
  for (int i = 0; i < 5; ++i)
    DDX_Control(pDX, static_cast<int>(kListIds[i]), m_lists[i]);
  for (int i = 0; i < column_count; ++i)
    DDX_Check(pDX, static_cast<int>(kColumnIds[i]), m_columns[i]);
  for (int i = 0; i < option_count; ++i)
    DDX_Check(pDX, static_cast<int>(kOptionIds[i]), m_options[i]);
}

// Shows the members again after they changed elsewhere. Check marks not yet read into the members
// are overwritten; without a window there is nothing to do.
void CTableWindowSettingsDlg::UpdateControls() {
  if (!m_hWnd)
    return;
  UpdateData(FALSE);
  for (int i = 0; i < 5; ++i)
    if (i != 1)
      m_lists[i].Fill(m_sets[tablewindowsettings::kListSets[i]], 0);
  FillParameterList();
  EnableModeList();
}

// The second list edits parameters while "Instruments with parameters" is on.
void CTableWindowSettingsDlg::FillParameterList() {
  const bool parameters = m_options[option_with_parameters] != 0;
  // Kind and set switch on the same option; if they differed, instrument ids would be listed as
  // parameters or the reverse.
  m_lists[1].Init(parameters ? Clavis::qParameter : Clavis::qInstrument);
  m_lists[1].Fill(m_sets[parameters ? CTableWindowModule::filter_parameter : CTableWindowModule::filter_instrument],
                  0);
}

// The mode list can be used only while the current step option is off. The flag is taken from
// m_options, so callers must have read the check box first.
void CTableWindowSettingsDlg::EnableModeList() {
  m_lists[0].EnableWindow(m_options[option_current_step] == 0);
}

void CTableWindowSettingsDlg::FitLists() {
  // OnSize can arrive while the dialog is being created, before the lists are bound, hence the
  // handle check.
  for (CClavisListCtrl& list : m_lists)
    if (list.m_hWnd)
      list.AutosizeColumnWidth(-1);
}

void CTableWindowSettingsDlg::OnCurrentStep() {
  UpdateData(TRUE);
  EnableModeList();
}

// Stays set even if a second click restores the box; the cost is one extra column rebuild in OnOK.
void CTableWindowSettingsDlg::OnColumnClicked() { m_columnsChanged = true; }

// The other set lets everything pass: -1 goes in, and the list edits the
// chosen set, at once (a later Cancel keeps this).
void CTableWindowSettingsDlg::OnWithParameters() {
  UpdateData(TRUE);
  const bool parameters = m_options[option_with_parameters] != 0;
  std::set<int>& released = m_sets[parameters ? CTableWindowModule::filter_instrument : CTableWindowModule::filter_parameter];
  std::set<int>& edited = m_sets[parameters ? CTableWindowModule::filter_parameter : CTableWindowModule::filter_instrument];
  released.insert(-1);
  // With real ids present, -1 would still let everything pass, so {-1, 7} becomes {7}. A lone {-1}
  // is kept, so the set does not become empty here.
  if (edited.size() > 1)
    edited.erase(-1);
  FillParameterList();
  FitLists();
}

void CTableWindowSettingsDlg::OnOK() {
  using namespace tablewindowsettings;
  UpdateData(TRUE);
  bool anyKeyColumn = false;
  for (int i = 0; i < kKeyColumns; ++i)
    anyKeyColumn = anyKeyColumn || m_columns[i] != 0;
  // Without a key column the rows could not be told apart. If all five are off, the instrument
  // column is switched on, and the change is flagged by hand because no click reported it.
  if (!anyKeyColumn) {
    m_columns[column_instrument] = 1;
    m_columnsChanged = true;
  }
  for (int i = 0; i < 5; ++i) {
    Module::filter_t set = kListSets[i];
    if (i == 1 && m_options[option_with_parameters])
      set = Module::filter_parameter;
    // Retrieve has to run before DestroyWindow, while the list controls still hold the selection.
    // The second list goes to the same set FillParameterList loaded it from.
    m_lists[i].Retrieve(m_sets[set]);
  }
  m_open = false;
  DestroyWindow();
  if (!m_module)
    return;
  m_module->Lookup(lookup::write);
  if (m_module->View()) {
    // Columns are rebuilt before the refresh, so that the rows are filled into the new layout. The
    // refresh runs in either case, since filters or options may have changed.
    if (m_columnsChanged)
      m_module->BuildColumns();
    m_module->RefreshTable();
  }
  m_columnsChanged = false;
}

// Closes without Retrieve, so selections made in the lists do not reach the filter sets.
void CTableWindowSettingsDlg::OnCancel() {
  m_open = false;
  DestroyWindow();
}

void CTableWindowSettingsDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  FitLists();
}

// ---------------------------------------------------------------- export

void CTableWindowSettingsDlg::SetPathChooser(path_chooser_t chooser) {
  // Passing an empty chooser brings the file dialog back.
  tablewindowsettings::PathChooser() = std::move(chooser);
}

// Returns true with the chosen path, or false if the user cancels. An installed chooser replaces
// the dialog entirely, including its overwrite prompt.
bool CTableWindowSettingsDlg::AskForExportPath(const CString& proposedName, CString& path) {
  if (tablewindowsettings::PathChooser())
    return tablewindowsettings::PathChooser()(proposedName, m_exportFolder, path);
  const CString filter = LoadLibString(tablewindowsettings::kFilterText);
  const CString title = LoadLibString(tablewindowsettings::kExportTitle);
  CFileDialog dialog(FALSE, L"htm", proposedName,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_NOREADONLYRETURN, filter, this);
  // The structure keeps bare pointers, so title and m_exportFolder must stay alive and unchanged
  // until DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = m_exportFolder;
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}

// The file appears complete or not at all; a file that cannot be written is
// reported and nothing is left behind.
void CTableWindowSettingsDlg::OnExport() {
  if (!m_module)
    return;
  CString proposed;
  proposed.Format(L"%s %s.htm", m_module->UserIfName().GetString(), McGetSerial().GetString());
  // The module name and serial may contain characters that a file name cannot.
  FileIO::sanitizeFileName(proposed);
  CString path;
  if (!AskForExportPath(proposed, path))
    return;
  FileIO::CAtomicTextFile file;
  bool written = file.Open(path);
  if (written) {
    const int slash = path.ReverseFind(L'\\');
    // The folder is remembered only once the file could be opened: D:\Data\list.htm has its last
    // backslash at 7, and Left(7) gives D:\Data. A path without a backslash keeps the previous
    // folder.
    if (slash >= 0) {
      std::wcsncpy(m_exportFolder, path.Left(slash), 259);
      m_exportFolder[259] = L'\0';
    }
    try {
      m_module->ExportHtml(file);
      written = file.Commit();
    } catch (CException* error) {
      // MFC exceptions are caught by pointer and must be released with Delete. Discard then drops
      // the partly written content.
      error->Delete();
      file.Discard();
      written = false;
    }
  }
  // A failed Open, an exception during writing and a failed Commit all end here with the same
  // message; a cancelled choice returned earlier without one.
  if (!written) {
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreate, path), MB_OK | MB_ICONERROR);
  }
}
