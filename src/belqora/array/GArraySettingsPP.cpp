/*
 * Moves the array settings between the module and the page's own members, and greys out the fields
 * that the chosen mode does not use. The handlers ask the check boxes and radio buttons in the
 * window directly, so a click needs no data exchange. Apply reads the controls into the members
 * and then calls the module; Cancel fills the members from the module again.
 */
#include "belqora/array/GArraySettingsPP.h"

#include "belqora/LibResources.h"
#include "belqora/array/GArrayManager.h"
#include "dovrane/LibMgr.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGArraySettingsPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGArraySettingsPP, CPropertyPage)
  ON_BN_CLICKED(IDC_AS_WHOLE_ARRAY, OnWholeArray)
  ON_BN_CLICKED(IDC_AS_SINGLE_CURVES, OnSingleCurves)
  ON_BN_CLICKED(IDC_AS_AUTO_EXTENTS, OnAutoExtents)
  ON_BN_CLICKED(IDC_AS_AUTO_LENGTH, OnAutoLength)
  ON_EN_CHANGE(IDC_AS_CURVE_LENGTH, OnChanged)
  ON_EN_CHANGE(IDC_AS_CURVE_COUNT, OnChanged)
  ON_EN_CHANGE(IDC_AS_X_MIN, OnChanged)
  ON_EN_CHANGE(IDC_AS_X_MAX, OnChanged)
  ON_EN_CHANGE(IDC_AS_T_MIN, OnChanged)
  ON_EN_CHANGE(IDC_AS_T_MAX, OnChanged)
END_MESSAGE_MAP()

namespace {

// Every control but the two radio buttons.
const int kDataControls[] = {IDC_AS_CURVE_COUNT, IDC_AS_AUTO_LENGTH, IDC_AS_CURVE_LENGTH, IDC_AS_AUTO_EXTENTS,
                             IDC_AS_X_MIN,       IDC_AS_X_MAX,       IDC_AS_T_MIN,        IDC_AS_T_MAX};
const int kRangeEdits[] = {IDC_AS_X_MIN, IDC_AS_X_MAX, IDC_AS_T_MIN, IDC_AS_T_MAX};

}  // namespace

// The template comes from this library, whichever library's resources are
// current when a module is made.
CGArraySettingsPP::CGArraySettingsPP() {
  // The switch object has to live while Construct runs, which is why the template is set in the
  // body and not through the base constructor.
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_ARRAY_SETTINGS_PP);
}

CGArraySettingsPP::~CGArraySettingsPP() = default;

void CGArraySettingsPP::FillFromModule() {
  if (!m_module)
    return;
  m_curveLength = m_module->CurveLength();
  m_curveCount = m_module->Kurvenzahl();
  m_xMax = m_module->XMax();
  m_xMin = m_module->XMin();
  m_tMin = m_module->TMin();
  m_tMax = m_module->TMax();
  m_dataMode = m_module->DataMode();
  m_autoExtents = m_module->AutoExtents();
  m_autoLength = m_module->AutoLength();
  // Without a window only the members are set; OnInitDialog fills the page again once its controls
  // exist.
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    EnableControls();
  }
}

BOOL CGArraySettingsPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  FillFromModule();
  // Needed for a page with no module, where FillFromModule returns before it touches the controls.
  EnableControls();
  return TRUE;
}

void CGArraySettingsPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Radio(exchange, IDC_AS_WHOLE_ARRAY, m_dataMode);
  DDX_Text(exchange, IDC_AS_CURVE_COUNT, m_curveCount);
  DDX_Check(exchange, IDC_AS_AUTO_LENGTH, m_autoLength);
  DDX_Text(exchange, IDC_AS_CURVE_LENGTH, m_curveLength);
  DDX_Check(exchange, IDC_AS_AUTO_EXTENTS, m_autoExtents);
  DDX_Text(exchange, IDC_AS_X_MIN, m_xMin);
  DDX_Text(exchange, IDC_AS_X_MAX, m_xMax);
  DDX_Text(exchange, IDC_AS_T_MIN, m_tMin);
  DDX_Text(exchange, IDC_AS_T_MAX, m_tMax);
}

void CGArraySettingsPP::Enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id))
    control->EnableWindow(on ? TRUE : FALSE);
}

bool CGArraySettingsPP::Checked(int id) const {
  return GetSafeHwnd() && ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED;
}

// Whole array: only the radio buttons. Single curves: the count and the two
// check boxes, the length while its check box is clear, the four extents
// while theirs is.
void CGArraySettingsPP::EnableControls() {
  if (!GetSafeHwnd())
    return;
  // With data mode -1 neither radio button is checked, and the page is treated like whole array.
  if (!Checked(IDC_AS_SINGLE_CURVES)) {
    for (int id : kDataControls)
      Enable(id, false);
    return;
  }
  Enable(IDC_AS_AUTO_LENGTH, true);
  Enable(IDC_AS_AUTO_EXTENTS, true);
  Enable(IDC_AS_CURVE_COUNT, true);
  Enable(IDC_AS_CURVE_LENGTH, !Checked(IDC_AS_AUTO_LENGTH));
  const bool ranges = !Checked(IDC_AS_AUTO_EXTENTS);
  for (int id : kRangeEdits)
    Enable(id, ranges);
}

// Greys the fields directly, without asking the radio buttons: the click has already settled the
// mode.
void CGArraySettingsPP::OnWholeArray() {
  for (int id : kDataControls)
    Enable(id, false);
  SetModified(TRUE);
}

void CGArraySettingsPP::OnSingleCurves() {
  EnableControls();
  SetModified(TRUE);
}

void CGArraySettingsPP::OnAutoExtents() {
  const bool ranges = !Checked(IDC_AS_AUTO_EXTENTS);
  for (int id : kRangeEdits)
    Enable(id, ranges);
  SetModified(TRUE);
}

void CGArraySettingsPP::OnAutoLength() {
  Enable(IDC_AS_CURVE_LENGTH, !Checked(IDC_AS_AUTO_LENGTH));
  SetModified(TRUE);
}

void CGArraySettingsPP::OnChanged() { SetModified(TRUE); }

BOOL CGArraySettingsPP::OnApply() {
  // SetArrayParams takes no arguments, so the input must be in the members first. A number that
  // cannot be parsed returns FALSE here and leaves the module alone.
  if (!UpdateData(TRUE))
    return FALSE;
  if (m_module)
    m_module->SetArrayParams();
  return CPropertyPage::OnApply();
}

void CGArraySettingsPP::OnCancel() {
  // Edits that were not applied are overwritten, so the page does not offer them when it is shown
  // again.
  FillFromModule();
  CPropertyPage::OnCancel();
}
