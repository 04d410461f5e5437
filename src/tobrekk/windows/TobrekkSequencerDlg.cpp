/*
 * Moves the evaluation settings between a CTobrekkSequencer and the five pages of its property
 * sheet, and gives the sequencer that sheet through a factory. LoadFromSequencer copies the
 * settings into the pages' members and refreshes the pages that have a window. An apply runs the
 * other way, through ApplyPage, ApplyToSequencer, WriteParams and ApplySettings. Binding tables
 * drive both directions for the plain integer fields, while flags and error codes are copied by
 * hand. Loading has to come before applying.
 */
#include "tobrekk/windows/TobrekkSequencerDlg.h"

#include <memory>

#include "SettingsSheetIds.h"
#include "pellarin/store/ParamInstance.h"
#include "sivrane/Farbtabellen.h"
#include "tobrekk/engine/TobrekkSequencer.h"
#include "tobrekk/TobrekkModule.h"
#include "tobrekk/windows/LibResources.h"

namespace {
constexpr int kInvalidCodeColour = 21;  // scope colour behind an invalid code
}  // namespace

// The machine list's combo cells are handed this map's address in AddMachineRow, so it must
// outlive them and stay in place; a function static does both.
std::map<int, CString>& SequencerLearnProcedureNames() {
  static std::map<int, CString> names;
  return names;
}

// ---- error-code combos

BEGIN_MESSAGE_MAP(CErrorCodeCombo, CComboBoxX)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HBRUSH CErrorCodeCombo::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
  if (type == CTLCOLOR_EDIT && GetCount() > 0 && GetCurSel() < 0) {
    dc->SetBkColor(Farbtabellen::ScopeFarbe(kInvalidCodeColour));
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  }
  return CComboBoxX::OnCtlColor(dc, control, type);
}

void CErrorCodeCombo::Fill() {
  ResetContent();
  const CQtParamInstance params;
  for (const auto& [code, record] : params.ErrorCode()) {
    CString text;
    text.Format(L"%d: %s", code.idx[0], record.text);
    AddItem(text, code.idx[0]);
  }
  AutoComplete(true);
}

// Code 12 gives "12: " plus the library's text 10048, while -1 stands for no code and leaves the
// field blank.
CString CErrorCodeCombo::InvalidCodeText(int code) {
  if (code == -1)
    return CString();
  CString text;
  text.Format(L"%d: ", code);
  return text + LoadLibString(10048);
}

void CErrorCodeCombo::ShowCode(int code) {
  if (FindItemData(code) >= 0) {
    SelectItemData(code);
    return;
  }
  // Clearing the selection also clears the edit part, so the text has to be set afterwards. With
  // an empty error-code table the field stays blank; otherwise every code would look invalid.
  SetCurSel(-1);
  if (GetCount() > 0)
    SetWindowText(InvalidCodeText(code));
}

int CErrorCodeCombo::SelectedCode(int fallback) const { return GetSelectedItemData(fallback); }

// With items "5: a" and "7: b" and a current code of 7, the typed text "5: a" selects 5, but "5"
// alone matches no whole item and brings back 7. A choice not yet applied survives, since the edit
// part then holds its item's full text.
void CErrorCodeCombo::OnDropDown(int currentCode) {
  CString typed;
  GetWindowText(typed);
  const int exact = FindStringExact(-1, typed);
  if (exact >= 0 && !typed.IsEmpty())
    SetCurSel(exact);
  else
    ShowCode(currentCode);
}

// ---- the pages' common part

IMPLEMENT_DYNAMIC(CTobrekkSequencerPage, CPropertyPage3d)

CTobrekkSequencerPage::CTobrekkSequencerPage(CTobrekkSequencerDlg* sheet, UINT templateId, UINT titleId)
    : CPropertyPage3d(TobrekkDLL, templateId, LoadLibString(titleId).GetString()), m_sheet(sheet) {}

CTobrekkSequencerPage::~CTobrekkSequencerPage() = default;

BOOL CTobrekkSequencerPage::OnApply() { return m_sheet ? m_sheet->ApplyPage(*this) : BaseApply(); }

// ---- the sheet

namespace {

using S = CSequencerSettings;

// The "-Params" fields each page mirrors, by member.
template <class Page>
struct SParamBinding {
  S::params_field field;
  int Page::*member;
};

const SParamBinding<CHistoryPP> kHistoryFields[] = {
    {S::learn_spectrograms, &CHistoryPP::learnSpectrograms},
    {S::clear_on_insert, &CHistoryPP::clearOnInsert},
    {S::history_depth_scalar, &CHistoryPP::depthScalar},
    {S::history_depth_curve, &CHistoryPP::depthCurve},
    {S::history_depth_scalar_track, &CHistoryPP::depthScalarTrack},
    {S::history_depth_curve_track, &CHistoryPP::depthCurveTrack},
    {S::history_average_mode, &CHistoryPP::averageMode},
    {S::moving_average_depth, &CHistoryPP::movingAverageWidth},
    {S::average_on_remove, &CHistoryPP::averageOnRemove},
};
const SParamBinding<CEvalPP> kEvalFields[] = {
    {S::max_errors, &CEvalPP::maxErrors},
    {S::min_errors_per_mode, &CEvalPP::minErrorsPerMode},
    {S::result_request_ends_mode, &CEvalPP::resultRequestEndsMode},
    {S::function_modes_first, &CEvalPP::functionModesFirst},
    {S::repetition_clears_errors, &CEvalPP::repetitionClearsErrors},
    {S::mode_change_clears_errors, &CEvalPP::modeChangeClearsErrors},
};
const SParamBinding<CCompletenessPP> kCompletenessFields[] = {
    {S::check_manual_candidates, &CCompletenessPP::checkManualCandidates},
    {S::check_applied_modes, &CCompletenessPP::checkAppliedModes},
    {S::check_empty_cycles, &CCompletenessPP::checkEmptyCycles},
};

template <class Page, std::size_t N>
void Load(const SParamBinding<Page> (&fields)[N], const S& settings, Page& page) {
  for (const auto& f : fields)
    page.*f.member = settings.Param(f.field);
}

template <class Page, std::size_t N>
void Store(const SParamBinding<Page> (&fields)[N], const Page& page, S& settings) {
  for (const auto& f : fields)
    settings.params[f.field] = page.*f.member;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTobrekkSequencerDlg, CPropertySheet3d)

CTobrekkSequencerDlg::CTobrekkSequencerDlg(CTobrekkSequencer* sequencer)
    : CPropertySheet3d(sequencer ? sequencer->InstanceName().GetString() : L""),
      m_history(this),
      m_eval(this),
      m_completeness(this),
      m_checkResults(this),
      m_checkModes(this),
      m_sequencer(sequencer) {
  // m_sequencer is initialised after the pages, which are declared before it, so a page
  // constructor may keep the sheet pointer but must not call Sequencer().
  SetLook(PropSheetLook_List, kListWidth);
  AddPage(&m_history);
  AddPage(&m_eval);
  AddPage(&m_completeness);
  AddPage(&m_checkResults);
  AddPage(&m_checkModes);
}

CTobrekkSequencerDlg::~CTobrekkSequencerDlg() {
  // The pages are members that die after this body, so the window goes and the base lets go of
  // them while they still exist. Counting down keeps the remaining indices valid as pages are
  // removed.
  if (GetSafeHwnd())
    DestroyWindow();
  for (int i = GetPageCount() - 1; i >= 0; --i)
    RemovePage(i);
}

BOOL CTobrekkSequencerDlg::OnInitDialog() {
  const BOOL result = CPropertySheet3d::OnInitDialog();
  LoadFromSequencer();
  return result;
}

void CTobrekkSequencerDlg::LoadFromSequencer() {
  // terminalErrorCodes has a fixed slot per use: 0 for the instrument list, 1 for the test-step
  // list, 2 for incompleteCode and 3 for notOkCode. ApplyToSequencer writes the same slots.
  const CSequencerSettings& s = m_sequencer->Settings();
  Load(kHistoryFields, s, m_history);
  Load(kEvalFields, s, m_eval);
  m_eval.notEvalInterpretation = s.notEvalInterpretation;
  m_eval.sysErrorAsFailed = s.sysErrorAsFailed ? 1 : 0;
  m_eval.signalCriticalFault = s.crashPrevention.signalCriticalFault ? 1 : 0;
  m_eval.lowestSeverity = s.crashPrevention.lowestSeverity;
  m_eval.highestSeverity = s.crashPrevention.highestSeverity;
  m_eval.stopTesting = s.crashPrevention.stopTesting ? 1 : 0;
  m_eval.notOkCode = s.terminalErrorCodes[3];

  Load(kCompletenessFields, s, m_completeness);
  m_completeness.incompleteCode = s.terminalErrorCodes[2];

  m_checkResults.CurrentErrorCode() = s.terminalErrorCodes[0];
  m_checkModes.CurrentErrorCode() = s.terminalErrorCodes[1];

  // A page not yet created only gets its members set; its own OnInitDialog shows them later.
  for (CTobrekkSequencerPage* page : {static_cast<CTobrekkSequencerPage*>(&m_history),
                                      static_cast<CTobrekkSequencerPage*>(&m_eval),
                                      static_cast<CTobrekkSequencerPage*>(&m_completeness)})
    if (page->GetSafeHwnd())
      page->UpdateData(FALSE);
  if (m_eval.GetSafeHwnd())
    m_eval.NotOkCombo().ShowCode(m_eval.notOkCode);
  if (m_completeness.GetSafeHwnd())
    m_completeness.CodeCombo().ShowCode(m_completeness.incompleteCode);
  m_checkResults.LoadList();
  m_checkModes.LoadList();
}

void CTobrekkSequencerDlg::ReloadCheckLists() {
  // A page without a window is skipped because its OnInitDialog fills the list, and a modified
  // list is skipped because LoadList would discard the ticks.
  for (CCheckResultsBasePP* page : {static_cast<CCheckResultsBasePP*>(&m_checkResults),
                                    static_cast<CCheckResultsBasePP*>(&m_checkModes)})
    if (page->GetSafeHwnd() && !page->List().GetListModified())
      page->LoadList();
}

void CTobrekkSequencerDlg::UpdateEnableStates() { m_history.UpdateEnableStates(); }

bool CTobrekkSequencerDlg::ApplyToSequencer() {
  CSequencerSettings& s = m_sequencer->Settings();
  // Copied even when the history page has no window, so its members must have been loaded before;
  // otherwise defaults such as movingAverageWidth 1 would overwrite the settings.
  Store(kHistoryFields, m_history, s);
  const bool machinesOk = m_history.ApplyMachines();

  if (m_eval.GetSafeHwnd()) {
    Store(kEvalFields, m_eval, s);
    s.notEvalInterpretation = m_eval.notEvalInterpretation;
    s.sysErrorAsFailed = m_eval.sysErrorAsFailed != 0;
    // With nothing selected, as when the stored code is no longer in the table, SelectedCode
    // returns the old code, so an unknown code is kept instead of lost.
    m_eval.notOkCode = m_eval.NotOkCombo().SelectedCode(m_eval.notOkCode);
    s.terminalErrorCodes[3] = m_eval.notOkCode;
    s.crashPrevention.signalCriticalFault = m_eval.signalCriticalFault != 0;
    s.crashPrevention.lowestSeverity = m_eval.lowestSeverity;
    s.crashPrevention.highestSeverity = m_eval.highestSeverity;
    s.crashPrevention.stopTesting = m_eval.stopTesting != 0;
  }
  if (m_completeness.GetSafeHwnd()) {
    Store(kCompletenessFields, m_completeness, s);
    m_completeness.incompleteCode = m_completeness.CodeCombo().SelectedCode(m_completeness.incompleteCode);
    s.terminalErrorCodes[2] = m_completeness.incompleteCode;
  }
  // Each part runs before the results are combined at the end, so a refused machine row does not
  // keep the lists from being stored.
  const bool resultsOk = m_checkResults.StoreList();
  const bool modesOk = m_checkModes.StoreList();
  // Read only after StoreList, which first moves the combo's selection into CurrentErrorCode().
  s.terminalErrorCodes[0] = m_checkResults.CurrentErrorCode();
  s.terminalErrorCodes[1] = m_checkModes.CurrentErrorCode();
  return machinesOk && resultsOk && modesOk;
}

BOOL CTobrekkSequencerDlg::ApplyPage(CTobrekkSequencerPage& page) {
  if (page.GetSafeHwnd() && !page.UpdateData(TRUE))
    return FALSE;
  // Write and push run even when some machine rows were refused, since the accepted rows are
  // already in the sequencer by then.
  const bool applied = ApplyToSequencer();
  const bool written = m_sequencer->WriteParams();
  m_sequencer->ApplySettings();
  if (!applied || !written)
    return FALSE;  // the sheet stays open with the page modified
  // BaseApply and not OnApply, which would come straight back here.
  return page.BaseApply();
}

// ---- what the sequencer drives

namespace {

class CSequencerSheetLink : public ITobrekkSequencerSheet {
public:
  explicit CSequencerSheetLink(CTobrekkSequencer& sequencer) : m_dlg(&sequencer) {}
  void LoadFromSequencer() override { m_dlg.LoadFromSequencer(); }
  // A new candidate brings new terminal lists.
  void UpdateEnableStates() override {
    m_dlg.UpdateEnableStates();
    m_dlg.ReloadCheckLists();
  }
  void Display() override { m_dlg.Display(); }
  void ApplyToSequencer() override { m_dlg.ApplyToSequencer(); }
  CTobrekkSequencerDlg& Dlg() { return m_dlg; }

private:
  CTobrekkSequencerDlg m_dlg;
};

}  // namespace

void InstallSequencerSheet() {
  CTobrekkSequencer::SetSheetFactory(
      [](CTobrekkSequencer& sequencer) { return std::make_unique<CSequencerSheetLink>(sequencer); });
}

namespace {
// The library's windows give the sequencer its sheet when the library loads.
[[maybe_unused]] const bool s_sheetInstalled = (InstallSequencerSheet(), true);
}  // namespace

CTobrekkSequencerDlg* SequencerSheetOf(CTobrekkSequencer& sequencer) {
  // The cast gives null both when there is no sheet and when another factory made one of a
  // different type.
  auto* link = dynamic_cast<CSequencerSheetLink*>(sequencer.Sheet());
  return link ? &link->Dlg() : nullptr;
}
