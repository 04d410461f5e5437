/*
 * Edits the display windows, steps, units, locks, value prefix and title of an array visualizer.
 * The values travel from the module into m_rows through FillFromModule and on to the controls
 * through DoDataExchange; the buttons and the prefix box change only these copies, and OnApply
 * alone writes them back. The value row is held multiplied by the prefix factor, so OnApply has to
 * divide it again. While the page writes to its own controls, m_filling keeps OnChanged from
 * taking that for input.
 */
#include "belqora/array/GArrayAreaPP.h"

#include "belqora/LibResources.h"
#include "belqora/array/GArrayVisualizer.h"
#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNAMIC(CGArrayAreaPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGArrayAreaPP, CPropertyPage)
  ON_EN_CHANGE(IDC_AA_TITLE, OnChanged)
  ON_EN_CHANGE(IDC_AA_X_MIN, OnChanged)
  ON_EN_CHANGE(IDC_AA_X_MAX, OnChanged)
  ON_EN_CHANGE(IDC_AA_X_STEP, OnChanged)
  ON_EN_CHANGE(IDC_AA_X_UNIT, OnChanged)
  ON_EN_CHANGE(IDC_AA_Y_MIN, OnChanged)
  ON_EN_CHANGE(IDC_AA_Y_MAX, OnChanged)
  ON_EN_CHANGE(IDC_AA_Y_STEP, OnChanged)
  ON_EN_CHANGE(IDC_AA_Y_UNIT, OnChanged)
  ON_EN_CHANGE(IDC_AA_Z_MIN, OnChanged)
  ON_EN_CHANGE(IDC_AA_Z_MAX, OnChanged)
  ON_EN_CHANGE(IDC_AA_Z_STEP, OnChanged)
  ON_EN_CHANGE(IDC_AA_Z_UNIT, OnChanged)
  ON_BN_CLICKED(IDC_AA_LOCK_X_AREA, OnChanged)
  ON_BN_CLICKED(IDC_AA_LOCK_Y_AREA, OnChanged)
  ON_BN_CLICKED(IDC_AA_LOCK_Z_AREA, OnChanged)
  ON_BN_CLICKED(IDC_AA_LOCK_X_TICKS, OnChanged)
  ON_BN_CLICKED(IDC_AA_LOCK_Y_TICKS, OnChanged)
  ON_BN_CLICKED(IDC_AA_LOCK_Z_TICKS, OnChanged)
  ON_CBN_SELCHANGE(IDC_AA_TITLE_BOX, OnChanged)
  ON_CBN_SELCHANGE(IDC_AA_PREFIX, OnPrefix)
  ON_BN_CLICKED(IDC_AA_MAXIMIZE, OnMaximize)
  ON_BN_CLICKED(IDC_AA_AUTO_TICKS, OnAutoTicks)
END_MESSAGE_MAP()

namespace {

struct SRowControls {
  int min, max, step, unit, windowLock, stepLock;
};
// The order follows RowIndex, and kRowAxis below uses it too; all three must change together.
const SRowControls kRowControls[3] = {
    {IDC_AA_X_MIN, IDC_AA_X_MAX, IDC_AA_X_STEP, IDC_AA_X_UNIT, IDC_AA_LOCK_X_AREA, IDC_AA_LOCK_X_TICKS},
    {IDC_AA_Y_MIN, IDC_AA_Y_MAX, IDC_AA_Y_STEP, IDC_AA_Y_UNIT, IDC_AA_LOCK_Y_AREA, IDC_AA_LOCK_Y_TICKS},
    {IDC_AA_Z_MIN, IDC_AA_Z_MAX, IDC_AA_Z_STEP, IDC_AA_Z_UNIT, IDC_AA_LOCK_Z_AREA, IDC_AA_LOCK_Z_TICKS}};
// The module's axis that each row edits.
const int kRowAxis[3] = {CGArrayVisualizer::kAxisZ, CGArrayVisualizer::kAxisX, CGArrayVisualizer::kAxisY};
// The position is the prefix index that OnPrefix hands to SiInvFaktor. The blank at 2 means no
// prefix and matches the initial m_prefix.
const wchar_t* const kPrefixTexts[5] = {L"\x00B5", L"m", L" ", L"k", L"M"};

}  // namespace

// The template comes from this library, whichever library's resources are
// current when a module is made.
CGArrayAreaPP::CGArrayAreaPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_ARRAY_AREA_PP);
}

CGArrayAreaPP::~CGArrayAreaPP() = default;

void CGArrayAreaPP::FillFromModule() {
  if (!m_module)
    return;
  const CGArrayVisualizer& module = *m_module;
  const float factor = module.SiInvFaktorY();
  auto fill = [](SRow& row, float min, float max, float step, const CString& unit, float from, float to) {
    row.min = min;
    row.max = max;
    row.step = step;
    row.unit = unit;
    row.referenceMin = from;
    row.referenceMax = to;
  };
  fill(m_rows[kRowX], module.ZWndMin(), module.ZWndMax(), module.ZStep(), module.TUnitText(), module.TMin(),
       module.TMax());
  fill(m_rows[kRowY], module.XWndMin(), module.XWndMax(), module.XStep(), module.XUnitText(), module.XMin(),
       module.XMax());
  // The reference range is scaled like the window, so that OnMaximize and OnAutoTicks calculate in
  // the units shown. With a factor of 1000, a window from 0.002 to 0.005 appears as 2 to 5.
  fill(m_rows[kRowZ], module.YWndMin() * factor, module.YWndMax() * factor, module.YStep() * factor,
       module.ValueUnitText(), module.YMin() * factor, module.YMax() * factor);
  for (int row = 0; row < 3; ++row) {
    m_rows[row].windowLocked = module.WindowLocked(kRowAxis[row]);
    m_rows[row].stepLocked = module.StepLocked(kRowAxis[row]);
  }
  m_title = module.Title();
  m_prefix = module.SiPrefixIndex();
  // Connect may come before the page has a window. The values then wait in the members until
  // OnInitDialog calls this method again.
  if (GetSafeHwnd()) {
    m_filling = true;
    UpdateData(FALSE);
    FillTitleBoxes();
    m_filling = false;
  }
}

void CGArrayAreaPP::FillTitleBoxes() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_AA_TITLE_BOX));
  if (!combo || !m_module)
    return;
  combo->ResetContent();
  const int none = combo->AddString(LoadModuleString(IDS_BQ_NO_TEXT_BOX));
  combo->SetItemDataPtr(none, nullptr);
  CObList boxes;
  m_module->FindGraphMods(1, &boxes, 0, m_module);
  // The module's present title box is handed over so that its entry becomes the selected one.
  combo->SetCurSel(CGraphMod::FillCombo(*combo, &boxes, m_module->TitleBox()));
}

BOOL CGArrayAreaPP::OnInitDialog() {
  // The base class transfers the members to the controls, and the edit fields report that as
  // changes.
  m_filling = true;
  CPropertyPage::OnInitDialog();
  if (auto* prefix = static_cast<CComboBox*>(GetDlgItem(IDC_AA_PREFIX))) {
    prefix->ResetContent();
    for (const wchar_t* text : kPrefixTexts)
      prefix->AddString(text);
  }
  m_filling = false;
  // Comes after the prefix texts were added, because the transfer selects one of them by index.
  FillFromModule();
  return TRUE;
}

// Serves both directions. A field that does not hold a valid number makes UpdateData(TRUE) return
// FALSE, and the handlers then stop before they calculate or apply anything.
void CGArrayAreaPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_AA_TITLE, m_title);
  for (int row = 0; row < 3; ++row) {
    const SRowControls& ids = kRowControls[row];
    DDX_Text(exchange, ids.min, m_rows[row].min);
    DDX_Text(exchange, ids.max, m_rows[row].max);
    DDX_Text(exchange, ids.step, m_rows[row].step);
    DDX_Text(exchange, ids.unit, m_rows[row].unit);
    DDX_Check(exchange, ids.windowLock, m_rows[row].windowLocked);
    DDX_Check(exchange, ids.stepLock, m_rows[row].stepLocked);
  }
  DDX_CBIndex(exchange, IDC_AA_PREFIX, m_prefix);
}

void CGArrayAreaPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

// The page's own values shown; they differ from the module's now.
void CGArrayAreaPP::ShowEdited() {
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
  // OnChanged stayed silent during the transfer, so the page has to be marked as changed here.
  SetModified(TRUE);
}

void CGArrayAreaPP::OnMaximize() {
  // Reads the controls first, so that typed steps and freshly set locks count in the calculation.
  if (!UpdateData(TRUE))
    return;
  for (SRow& row : m_rows)
    if (!row.windowLocked)
      CGAutoscaler::SetArea(row.referenceMin, row.referenceMax, row.step, row.min, row.max);
  ShowEdited();
}

void CGArrayAreaPP::OnAutoTicks() {
  if (!UpdateData(TRUE))
    return;
  for (SRow& row : m_rows)
    if (!row.stepLocked)
      CGAutoscaler::SetScaling(row.referenceMin, row.referenceMax, row.step);
  ShowEdited();
}

// The values stay; only the prefix they are shown with changes.
void CGArrayAreaPP::OnPrefix() {
  // Has to be saved before UpdateData overwrites m_prefix with the new choice.
  const int previous = m_prefix;
  if (!UpdateData(TRUE))
    return;
  // The shown numbers already contain the old factor, so only the ratio is applied. If the factor
  // goes from 1 to 1000, a window from 0.5 to 2 becomes 500 to 2000.
  const float ratio = CGArrayVisualizer::SiInvFaktor(m_prefix) / CGArrayVisualizer::SiInvFaktor(previous);
  SRow& z = m_rows[kRowZ];
  z.referenceMin *= ratio;
  z.referenceMax *= ratio;
  z.min *= ratio;
  z.max *= ratio;
  z.step *= ratio;
  ShowEdited();
}

BOOL CGArrayAreaPP::OnApply() {
  if (!m_module)
    return CPropertyPage::OnApply();
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  CGArrayVisualizer& module = *m_module;
  for (int row = 0; row < 3; ++row)
    module.SetLocks(kRowAxis[row], m_rows[row].windowLocked, m_rows[row].stepLocked);
  module.SetSiPrefixIndex(m_prefix);
  // Read after the new prefix is set, so that the value row is divided by the factor it is shown
  // with: 500 at a factor of 1000 goes back as 0.5.
  const float factor = module.SiInvFaktorY();
  // The module takes its axes in the order X, value, Z, which are the page's rows y, z and x.
  module.SetSteps(m_rows[kRowY].step, m_rows[kRowZ].step / factor, m_rows[kRowX].step);
  module.SetUnitTexts(m_rows[kRowY].unit, m_rows[kRowZ].unit, m_rows[kRowX].unit);
  module.SetTitle(m_title);
  CGTextBox* box = nullptr;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_AA_TITLE_BOX))) {
    const int index = combo->GetCurSel();
    // Index 0 is the entry for no text box, and -1 means no selection; both lead to a null box.
    auto* chosen = index > 0 ? static_cast<CGraphMod*>(combo->GetItemDataPtr(index)) : nullptr;
    // The pointer was stored when the list was filled. The module has to confirm it before
    // dynamic_cast reads the object, as the box may be gone by now.
    if (chosen && module.VerifyGraphMod(1, chosen, 0))
      box = dynamic_cast<CGTextBox*>(chosen);
  } else {
    box = module.TitleBox();
  }
  module.SetTitleBox(box);
  module.Ausschnitt(m_rows[kRowY].min, m_rows[kRowY].max, m_rows[kRowZ].min / factor, m_rows[kRowZ].max / factor,
                    m_rows[kRowX].min, m_rows[kRowX].max);
  module.SetPlotTitle();
  return CPropertyPage::OnApply();
}

void CGArrayAreaPP::OnCancel() {
  // Brings back the applied values, so that discarded edits do not stay in the members.
  FillFromModule();
  CPropertyPage::OnCancel();
}
