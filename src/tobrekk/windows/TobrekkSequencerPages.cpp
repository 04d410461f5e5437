/*
 * Runs the five pages of the sequencer sheet: they show its settings, mark themselves modified on
 * edits and leave the apply to the sheet. Their public members are the exchange buffer, which the
 * sheet fills and reads and DoDataExchange moves to and from the controls. Machine rows and check
 * lists bypass that buffer: ApplyMachines and StoreList write straight into the sequencer's own
 * containers and find the entry of a row by its item data. List and combo members are attached in
 * the base OnInitDialog, so they can be used only after it.
 */
#include <set>

#include "SettingsSheetIds.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/engine/TobrekkSequencer.h"
#include "tobrekk/windows/LibResources.h"
#include "tobrekk/windows/TobrekkSequencerDlg.h"

namespace {

const wchar_t kDash[] = L"\x2014";
constexpr int kMovingAverage = 2;  // the average mode whose width is edited
// Index of "not OK" in the items CEvalPP::OnInitDialog adds; the not-OK error code can be chosen
// with that entry alone.
constexpr int kNotEvalAsFailed = 2;

void Enable(CWnd& page, int id, bool on) {
  if (CWnd* control = page.GetDlgItem(id))
    control->EnableWindow(on ? TRUE : FALSE);
}

}  // namespace

// ---- history of measurements

IMPLEMENT_DYNAMIC(CHistoryPP, CTobrekkSequencerPage)

BEGIN_MESSAGE_MAP(CHistoryPP, CTobrekkSequencerPage)
  ON_BN_CLICKED(IDC_SEQ_CLEAR_NOW, OnClearNow)
  ON_BN_CLICKED(IDC_SEQ_ADD, OnAdd)
  ON_BN_CLICKED(IDC_SEQ_REMOVE, OnRemove)
  ON_CBN_SELCHANGE(IDC_SEQ_AVERAGE_MODE, OnAverageMode)
  ON_BN_CLICKED(IDC_SEQ_CLEAR_ON_INSERT, OnCheckChanged)
  ON_BN_CLICKED(IDC_SEQ_AVERAGE_ON_REMOVE, OnCheckChanged)
  ON_BN_CLICKED(IDC_SEQ_LEARN_SPECTROGRAMS, OnCheckChanged)
  ON_EN_CHANGE(IDC_SEQ_DEPTH_SCALAR, OnCheckChanged)
  ON_EN_CHANGE(IDC_SEQ_DEPTH_CURVE, OnCheckChanged)
  ON_EN_CHANGE(IDC_SEQ_DEPTH_SCALAR_TRACK, OnCheckChanged)
  ON_EN_CHANGE(IDC_SEQ_DEPTH_CURVE_TRACK, OnCheckChanged)
  ON_EN_CHANGE(IDC_SEQ_MOVING_WIDTH, OnCheckChanged)
  ON_NOTIFY(LVN_KEYDOWN, IDC_SEQ_MACHINES, OnListKey)
  ON_NOTIFY(NM_CLICK, IDC_SEQ_MACHINES, OnListClick)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_COMBO_SELECTION, OnCellChanged)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, OnCellChanged)
END_MESSAGE_MAP()

CHistoryPP::CHistoryPP(CTobrekkSequencerDlg* sheet) : CTobrekkSequencerPage(sheet, IDD_SEQ_HISTORY, IDS_SEQ_HISTORY) {}
CHistoryPP::~CHistoryPP() = default;

// An empty or non-numeric depth makes UpdateData(TRUE) fail, and ApplyPage then stops before
// anything reaches the sequencer. The machine rows are not exchanged here; ApplyMachines reads
// them.
void CHistoryPP::DoDataExchange(CDataExchange* pDX) {
  CTobrekkSequencerPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SEQ_MACHINES, m_machines);
  DDX_Text(pDX, IDC_SEQ_DEPTH_SCALAR, depthScalar);
  DDX_Text(pDX, IDC_SEQ_DEPTH_CURVE, depthCurve);
  DDX_Text(pDX, IDC_SEQ_DEPTH_SCALAR_TRACK, depthScalarTrack);
  DDX_Text(pDX, IDC_SEQ_DEPTH_CURVE_TRACK, depthCurveTrack);
  DDX_Check(pDX, IDC_SEQ_CLEAR_ON_INSERT, clearOnInsert);
  DDX_CBIndex(pDX, IDC_SEQ_AVERAGE_MODE, averageMode);
  DDX_Text(pDX, IDC_SEQ_MOVING_WIDTH, movingAverageWidth);
  DDX_Check(pDX, IDC_SEQ_AVERAGE_ON_REMOVE, averageOnRemove);
  DDX_Check(pDX, IDC_SEQ_LEARN_SPECTROGRAMS, learnSpectrograms);
}

BOOL CHistoryPP::OnInitDialog() {
  CTobrekkSequencerPage::OnInitDialog();
  m_machines.SetFullRowSelect();
  m_machines.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  m_machines.InsertColumn(1, L"Procedure", LVCFMT_LEFT, 100);
  if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_SEQ_AVERAGE_MODE))) {
    modes->ResetContent();
    for (const wchar_t* item : {L"None", L"Mean", L"Moving average", L"Drop partials", L"Max"})
      modes->AddString(item);
    // The items come after the base call's data exchange, and ResetContent drops any selection, so
    // averageMode has to be selected here by hand.
    modes->SetCurSel(averageMode);
  }
  Enable(*this, IDC_SEQ_MOVING_WIDTH, averageMode == kMovingAverage);
  UpdateEnableStates();
  FillMachineList();
  return TRUE;
}

// Runs from OnInitDialog and again through the sheet when the sequencer asks for it, so it
// tolerates a page without a window. The machine list is open only with an initialized parameter
// database, the source of its procedure names.
void CHistoryPP::UpdateEnableStates() {
  if (!GetSafeHwnd() || !m_sheet)
    return;
  Enable(*this, IDC_SEQ_CLEAR_NOW, m_sheet->Sequencer().CandidateInserted());
  Enable(*this, IDC_SEQ_MACHINES, CQtParamInstance().Initialized());
}

// index is the machine's place in Sequencer().Machines(), or -1 for a row not applied yet;
// ApplyMachines relies on it to tell the two apart. A procedure missing from the names shows as
// the dash.
void CHistoryPP::AddMachineRow(const CString& name, int procedure, int index) {
  std::map<int, CString>& procedures = SequencerLearnProcedureNames();
  const int row = m_machines.InsertItem(m_machines.GetItemCount(), name);
  m_machines.SetItemData(row, index);
  m_machines.SetEdit(row, 0, true);
  m_machines.SetComboBox(row, 1, &procedures, procedures.count(procedure) ? procedure : -1, -1);
}

void CHistoryPP::FillMachineList() {
  if (!GetSafeHwnd() || !m_sheet)
    return;
  std::map<int, CString>& procedures = SequencerLearnProcedureNames();
  procedures.clear();
  procedures.emplace(-1, kDash);
  for (const auto& [id, record] : CQtParamInstance().LearnProcedures())
    procedures.emplace(id.idx[0], record.name);
  m_machines.DeleteAllItems();
  const auto& machines = m_sheet->Sequencer().Machines();
  for (std::size_t i = 0; i < machines.size(); ++i)
    AddMachineRow(machines[i].name, machines[i].learnProcId, static_cast<int>(i));
}

// Acts on the value store at once, so there is nothing to apply and Changed() is not called.
void CHistoryPP::OnClearNow() {
  if (m_sheet)
    m_sheet->Sequencer().ValueStore().DismissHistory();
}

void CHistoryPP::OnAdd() {
  // As long as -2 is no procedure id, the cell falls back to -1, and the next line blanks its
  // text. A named row applied in that state is refused with text 3034.
  AddMachineRow(CString(), -2, -1);  // no procedure chosen yet
  m_machines.SetComboSelection(m_machines.GetItemCount() - 1, 1, CString());
  Changed();
}

void CHistoryPP::OnRemove() {
  bool removed = false;
  // From the bottom up, as deleting a row shifts those below it. The machine itself stays until
  // ApplyMachines runs.
  for (int row = m_machines.GetItemCount() - 1; row >= 0; --row) {
    if (m_machines.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) {
      m_machines.DeleteItem(row);
      removed = true;
    }
  }
  if (removed)
    Changed();
}

void CHistoryPP::OnAverageMode() {
  if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_SEQ_AVERAGE_MODE)))
    Enable(*this, IDC_SEQ_MOVING_WIDTH, modes->GetCurSel() == kMovingAverage);
  Changed();
}

void CHistoryPP::OnListKey(NMHDR* header, LRESULT* result) {
  if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE)
    OnRemove();
  *result = 0;
}

// Only the clicked row's name is edited in place.
void CHistoryPP::OnListClick(NMHDR* header, LRESULT* result) {
  // A click beside the rows gives -1, which locks the names of all rows.
  const int clicked = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
  for (int row = 0; row < m_machines.GetItemCount(); ++row)
    m_machines.SetEdit(row, 0, row == clicked);
  *result = 0;
}

LRESULT CHistoryPP::OnCellChanged(WPARAM, LPARAM) {
  Changed();
  return 0;
}

// Rebuilds the sequencer's machine vector from the rows: existing machines are updated in place,
// new ones are collected in added, and both are then moved into a fresh vector. A refused row
// makes the result false but does not undo the others. Without a window there were no edits, which
// counts as success.
bool CHistoryPP::ApplyMachines() {
  if (!GetSafeHwnd() || !m_sheet)
    return true;
  CTobrekkSequencer& sequencer = m_sheet->Sequencer();
  auto& machines = sequencer.Machines();
  const bool databaseLoaded = CQtParamInstance().Initialized();
  const CQtParamInstance params;
  bool ok = true;
  std::set<CString> seen;
  std::vector<bool> keep(machines.size(), false);
  std::vector<int> order;  // indices of the existing machines in row order
  CTobrekkSequencer::machines_t added;
  std::vector<int> addedRows;
  for (int row = 0; row < m_machines.GetItemCount(); ++row) {
    const CString name = m_machines.GetItemText(row, 0);
    const int index = static_cast<int>(static_cast<__int64>(m_machines.GetItemData64(row)));
    if (index >= 0 && index < static_cast<int>(machines.size())) {
      keep[index] = true;  // a skipped row leaves its machine as it was
      order.push_back(index);
    }
    if (name.IsEmpty()) {
      AfxMessageBox(LoadLibString(3018), MB_ICONINFORMATION);
      ok = false;
      continue;
    }
    if (!seen.insert(name).second) {
      AfxMessageBox(LoadLibString(3033));
      ok = false;
      continue;
    }
    const CString procedureName = m_machines.GetComboText(row, 1);
    // The cell yields text, so the id is looked up by name; a blank cell or the dash normally
    // finds nothing and stays -1.
    int procedure = -1;
    for (const auto& [id, record] : params.LearnProcedures())
      if (procedureName == record.name) {
        procedure = id.idx[0];
        break;
      }
    if (index < 0 || index >= static_cast<int>(machines.size())) {
      if (procedure < 0) {
        AfxMessageBox(LoadLibString(3034));
        ok = false;
        continue;
      }
      CTobrekkSequencer::SMAMachine& machine = added.emplace_back(name, procedure);
      machine.CreateLearnStore(&sequencer, sequencer.ValueStore());
      if (machine.store)
        machine.store->LearnSpectrograms(learnSpectrograms != 0);
      addedRows.push_back(row);
      continue;
    }
    CTobrekkSequencer::SMAMachine& machine = machines[index];
    machine.name = name;
    // Without the database no id can be looked up, so the machine keeps the procedure it has
    // instead of being given -1.
    if (databaseLoaded && !machine.SetDefaultLearnProc(procedure))
      ok = false;
    if (machine.store)
      machine.store->LearnSpectrograms(learnSpectrograms != 0);
  }
  // The kept machines in row order, then the new ones; the deleted ones
  // give their learn stores back as they go.
  CTobrekkSequencer::machines_t result;
  result.reserve(order.size() + added.size());
  for (int index : order)
    result.push_back(std::move(machines[index]));
  for (auto& machine : added)
    result.push_back(std::move(machine));
  machines = std::move(result);
  // The rows must point at the new places before the next apply. With machines 0, 1 and 2, row 1
  // deleted and one row added, order is {0, 2}: the row of machine 2 now gets 1, and the added row
  // gets 2 + 0 = 2 in the loop below. Refused new rows keep -1 and are tried again.
  for (int row = 0; row < m_machines.GetItemCount(); ++row) {
    const int index = static_cast<int>(static_cast<__int64>(m_machines.GetItemData64(row)));
    for (std::size_t k = 0; k < order.size(); ++k)
      if (order[k] == index) {
        m_machines.SetItemData(row, static_cast<int>(k));
        break;
      }
  }
  for (std::size_t k = 0; k < addedRows.size(); ++k)
    m_machines.SetItemData(addedRows[k], static_cast<int>(order.size() + k));
  return ok;
}

// ---- test results

IMPLEMENT_DYNAMIC(CEvalPP, CTobrekkSequencerPage)

BEGIN_MESSAGE_MAP(CEvalPP, CTobrekkSequencerPage)
  ON_CBN_SELCHANGE(IDC_SEQ_NOT_EVAL, OnNotEvalChanged)
  ON_BN_CLICKED(IDC_SEQ_SIGNAL_CRITICAL, OnCriticalClicked)
  ON_CBN_SELCHANGE(IDC_SEQ_NOT_OK_CODE, OnChanged)
  ON_CBN_DROPDOWN(IDC_SEQ_NOT_OK_CODE, OnCodeDropDown)
  ON_BN_CLICKED(IDC_SEQ_REQUEST_ENDS_MODE, OnChanged)
  ON_BN_CLICKED(IDC_SEQ_STOP_ON_CRITICAL, OnChanged)
  ON_BN_CLICKED(IDC_SEQ_SYSERROR_FAILED, OnChanged)
  ON_BN_CLICKED(IDC_SEQ_FUNCTION_FIRST, OnChanged)
  ON_BN_CLICKED(IDC_SEQ_REPEAT_CLEARS, OnChanged)
  ON_BN_CLICKED(IDC_SEQ_MODE_CHANGE_CLEARS, OnChanged)
  ON_EN_CHANGE(IDC_SEQ_MAX_ERRORS, OnChanged)
  ON_EN_CHANGE(IDC_SEQ_MIN_ERRORS, OnChanged)
  ON_EN_CHANGE(IDC_SEQ_SEVERITY_FROM, OnChanged)
  ON_EN_CHANGE(IDC_SEQ_SEVERITY_TO, OnChanged)
END_MESSAGE_MAP()

CEvalPP::CEvalPP(CTobrekkSequencerDlg* sheet) : CTobrekkSequencerPage(sheet, IDD_SEQ_EVAL, IDS_SEQ_RESULTS) {}
CEvalPP::~CEvalPP() = default;

// The not-OK code is no part of the exchange: m_notOkCode is only attached, and its code travels
// through ShowCode and SelectedCode.
void CEvalPP::DoDataExchange(CDataExchange* pDX) {
  CTobrekkSequencerPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SEQ_NOT_OK_CODE, m_notOkCode);
  DDX_Control(pDX, IDC_SEQ_SEVERITY_FROM_SPIN, m_spinFrom);
  DDX_Control(pDX, IDC_SEQ_SEVERITY_TO_SPIN, m_spinTo);
  DDX_Text(pDX, IDC_SEQ_MAX_ERRORS, maxErrors);
  DDX_Text(pDX, IDC_SEQ_MIN_ERRORS, minErrorsPerMode);
  DDX_CBIndex(pDX, IDC_SEQ_NOT_EVAL, notEvalInterpretation);
  DDX_Check(pDX, IDC_SEQ_REQUEST_ENDS_MODE, resultRequestEndsMode);
  DDX_Check(pDX, IDC_SEQ_SIGNAL_CRITICAL, signalCriticalFault);
  DDX_Text(pDX, IDC_SEQ_SEVERITY_FROM, lowestSeverity);
  // Each range check has to follow the exchange of its own field directly, since MFC puts the
  // focus on the control exchanged last when a check fails.
  DDV_MinMaxInt(pDX, lowestSeverity, 0, 10);
  DDX_Text(pDX, IDC_SEQ_SEVERITY_TO, highestSeverity);
  DDV_MinMaxInt(pDX, highestSeverity, 0, 10);
  DDX_Check(pDX, IDC_SEQ_STOP_ON_CRITICAL, stopTesting);
  DDX_Check(pDX, IDC_SEQ_SYSERROR_FAILED, sysErrorAsFailed);
  DDX_Check(pDX, IDC_SEQ_FUNCTION_FIRST, functionModesFirst);
  DDX_Check(pDX, IDC_SEQ_REPEAT_CLEARS, repetitionClearsErrors);
  DDX_Check(pDX, IDC_SEQ_MODE_CHANGE_CLEARS, modeChangeClearsErrors);
}

BOOL CEvalPP::OnInitDialog() {
  // The items must be there before the base call, whose data exchange selects
  // notEvalInterpretation by index; in an empty list that selection would find nothing.
  if (auto* notEval = static_cast<CComboBox*>(GetDlgItem(IDC_SEQ_NOT_EVAL))) {
    notEval->ResetContent();
    for (const wchar_t* item : {L"not evaluated", L"OK", L"not OK"})
      notEval->AddString(item);
  }
  CTobrekkSequencerPage::OnInitDialog();
  m_notOkCode.Fill();
  m_notOkCode.ShowCode(notOkCode);
  Enable(*this, IDC_SEQ_NOT_OK_CODE, notEvalInterpretation == kNotEvalAsFailed);
  m_spinFrom.SetRange(0, 10);
  m_spinTo.SetRange(0, 10);
  EnableCriticalRange();
  return TRUE;
}

// Reads the button rather than signalCriticalFault, so the state is right even when a failed data
// exchange left the member as it was.
void CEvalPP::EnableCriticalRange() {
  const bool on = IsDlgButtonChecked(IDC_SEQ_SIGNAL_CRITICAL) == BST_CHECKED;
  for (int id : {IDC_SEQ_SEVERITY_FROM_SPIN, IDC_SEQ_SEVERITY_FROM, IDC_SEQ_SEVERITY_TO_SPIN, IDC_SEQ_SEVERITY_TO,
                 IDC_SEQ_STOP_ON_CRITICAL})
    Enable(*this, id, on);
}

// Fetches this one field instead of calling UpdateData, so a half-typed number elsewhere on the
// page raises no message here.
void CEvalPP::OnNotEvalChanged() {
  if (auto* notEval = static_cast<CComboBox*>(GetDlgItem(IDC_SEQ_NOT_EVAL)))
    notEvalInterpretation = notEval->GetCurSel();
  Enable(*this, IDC_SEQ_NOT_OK_CODE, notEvalInterpretation == kNotEvalAsFailed);
  Changed();
}

void CEvalPP::OnCriticalClicked() {
  UpdateData(TRUE);
  EnableCriticalRange();
  Changed();
}

// ---- completeness

IMPLEMENT_DYNAMIC(CCompletenessPP, CTobrekkSequencerPage)

BEGIN_MESSAGE_MAP(CCompletenessPP, CTobrekkSequencerPage)
  ON_BN_CLICKED(IDC_SEQ_CHECK_APPLIED, OnAppliedClicked)
  ON_BN_CLICKED(IDC_SEQ_CHECK_MANUAL, OnChanged)
  ON_BN_CLICKED(IDC_SEQ_CHECK_EMPTY, OnChanged)
  ON_CBN_SELCHANGE(IDC_SEQ_INCOMPLETE_CODE, OnChanged)
  ON_CBN_DROPDOWN(IDC_SEQ_INCOMPLETE_CODE, OnCodeDropDown)
END_MESSAGE_MAP()

CCompletenessPP::CCompletenessPP(CTobrekkSequencerDlg* sheet)
    : CTobrekkSequencerPage(sheet, IDD_SEQ_COMPLETENESS, IDS_SEQ_COMPLETENESS) {}
CCompletenessPP::~CCompletenessPP() = default;

void CCompletenessPP::DoDataExchange(CDataExchange* pDX) {
  CTobrekkSequencerPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SEQ_INCOMPLETE_CODE, m_code);
  DDX_Check(pDX, IDC_SEQ_CHECK_MANUAL, checkManualCandidates);
  DDX_Check(pDX, IDC_SEQ_CHECK_EMPTY, checkEmptyCycles);
  DDX_Check(pDX, IDC_SEQ_CHECK_APPLIED, checkAppliedModes);
}

BOOL CCompletenessPP::OnInitDialog() {
  CTobrekkSequencerPage::OnInitDialog();
  m_code.Fill();
  m_code.ShowCode(incompleteCode);
  Enable(*this, IDC_SEQ_INCOMPLETE_CODE, checkAppliedModes != 0);
  return TRUE;
}

void CCompletenessPP::OnAppliedClicked() {
  // Brings checkAppliedModes up to date for the next line; this page exchanges check boxes only,
  // so no typed input can make it fail.
  UpdateData(TRUE);
  Enable(*this, IDC_SEQ_INCOMPLETE_CODE, checkAppliedModes != 0);
  Changed();
}

// ---- the check pages

IMPLEMENT_DYNAMIC(CCheckResultsBasePP, CTobrekkSequencerPage)

BEGIN_MESSAGE_MAP(CCheckResultsBasePP, CTobrekkSequencerPage)
  ON_CBN_SELCHANGE(IDC_SEQ_CHECK_CODE, OnCodeChanged)
  ON_CBN_DROPDOWN(IDC_SEQ_CHECK_CODE, OnCodeDropDown)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_CHECKBOX_CLICKED, OnCheckbox)
END_MESSAGE_MAP()

CCheckResultsBasePP::CCheckResultsBasePP(CTobrekkSequencerDlg* sheet, UINT titleId)
    : CTobrekkSequencerPage(sheet, IDD_SEQ_CHECKS, titleId) {}
CCheckResultsBasePP::~CCheckResultsBasePP() = default;

void CCheckResultsBasePP::DoDataExchange(CDataExchange* pDX) {
  CTobrekkSequencerPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SEQ_CHECK_LIST, m_list);
  DDX_Control(pDX, IDC_SEQ_CHECK_CODE, m_code);
}

BOOL CCheckResultsBasePP::OnInitDialog() {
  CTobrekkSequencerPage::OnInitDialog();
  m_list.SetFullRowSelect();
  m_code.Fill();
  m_code.ShowCode(CurrentErrorCode());
  ShowExternalNumber();
  // The columns must exist before LoadList, which puts a checkbox into column 1 of each row.
  AddColumns();
  m_list.SetHeaderAutoCheckbox(true);
  m_list.SetHeaderCheckedState(1, 3);
  LoadList();
  return TRUE;
}

// Rows follow the map's order and carry the id as item data, by which StoreList finds the entry
// again. Clearing the modified flag at the end lets ReloadCheckLists refill the page until the
// list is changed.
void CCheckResultsBasePP::LoadList() {
  if (!GetSafeHwnd())
    return;
  m_list.DeleteAllItems();
  for (const auto& [id, active] : Map()) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), EntryName(id));
    m_list.SetItemData(row, id);
    m_list.SetCheckbox(row, 1, active ? 1 : 0);
  }
  m_list.SetListModified(false);
  UpdateData(FALSE);
}

// Writes the ticks into the sequencer's own map. A row whose id has left the map since loading is
// ignored, and an entry without a row keeps its value, so a stale list neither adds nor removes
// entries.
bool CCheckResultsBasePP::StoreList() {
  if (!GetSafeHwnd())
    return true;
  auto& map = Map();
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const auto entry = map.find(static_cast<int>(m_list.GetItemData(row)));
    if (entry != map.end())
      entry->second = m_list.GetCheckbox(row, 1) == 1 ? 1 : 0;
  }
  CurrentErrorCode() = m_code.SelectedCode(CurrentErrorCode());
  m_list.SetListModified(false);
  return true;
}

// Uses the selected code, or the stored one when nothing is selected. A code without a record
// clears the text, so no number of an earlier choice remains.
void CCheckResultsBasePP::ShowExternalNumber() {
  const int code = m_code.SelectedCode(CurrentErrorCode());
  const CQtParamInstance params;
  const auto record = params.ErrorCode().find(QIdx1(code));
  CString text;
  if (record != params.ErrorCode().end()) {
    text.Format(L"%d ", record->second.ext_code);
    text += LoadLibString(10047);
  }
  SetDlgItemText(IDC_SEQ_CHECK_EXTERNAL, text);
}

void CCheckResultsBasePP::OnCodeChanged() {
  ShowExternalNumber();
  Changed();
}

LRESULT CCheckResultsBasePP::OnCheckbox(WPARAM, LPARAM) {
  Changed();
  return 0;
}

IMPLEMENT_DYNAMIC(CCheckResultsPP, CCheckResultsBasePP)

CCheckResultsPP::CCheckResultsPP(CTobrekkSequencerDlg* sheet) : CCheckResultsBasePP(sheet, 10028) {}

// Returned by reference because LoadFromSequencer and StoreList assign through it; the sheet then
// copies it to slot 0 of terminalErrorCodes.
int& CCheckResultsPP::CurrentErrorCode() {
  return m_errorCode;
}

// The sequencer's map by reference, not a copy, so StoreList changes it directly. Needs a sheet,
// as m_sheet is not tested here.
CSequencerCompleteness::terminal_map_t& CCheckResultsPP::Map() { return m_sheet->Sequencer().TerminalInstruments(); }

CString CCheckResultsPP::EntryName(int id) const { return CQtParamInstance().InstrumentName(id); }

// Column 1 has to be the checkbox column, since LoadList and StoreList address it by number.
void CCheckResultsPP::AddColumns() {
  m_list.InsertColumn(0, LoadLibString(10017), LVCFMT_LEFT, 315);
  m_list.InsertColumn(1, LoadLibString(10018), LVCFMT_LEFT, 80);
}

IMPLEMENT_DYNAMIC(CCheckModePP, CCheckResultsBasePP)

CCheckModePP::CCheckModePP(CTobrekkSequencerDlg* sheet) : CCheckResultsBasePP(sheet, IDS_SEQ_MODES) {}

int& CCheckModePP::CurrentErrorCode() {
  return m_errorCode;
}

// Same contract as in CCheckResultsPP, but with the test steps' map, so the base class code serves
// both pages.
CSequencerCompleteness::terminal_map_t& CCheckModePP::Map() { return m_sheet->Sequencer().TerminalModes(); }

CString CCheckModePP::EntryName(int id) const { return CQtParamInstance().ModeName(id); }

void CCheckModePP::AddColumns() {
  m_list.InsertColumn(0, LoadLibString(10024), LVCFMT_LEFT, 335);
  m_list.InsertColumn(1, LoadLibString(10018), LVCFMT_LEFT, 60);
}
