#include "belqora/array/ScaleAttachPP.h"

#include "belqora/LibResources.h"
#include "belqora/array/GArrayVisualizer.h"
#include "dovrane/LibMgr.h"
#include "resource.h"

namespace Belqora {

IMPLEMENT_DYNAMIC(CGScaleAttachPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGScaleAttachPP, CPropertyPage)
  ON_CBN_SELENDOK(IDC_BA_X_MODULE, OnXModule)
  ON_CBN_SELENDOK(IDC_BA_Y_MODULE, OnYModule)
  ON_CBN_SELENDOK(IDC_BA_Z_MODULE, OnZModule)
  ON_BN_CLICKED(IDC_BA_X_AXIS_X, OnRadio)
  ON_BN_CLICKED(IDC_BA_X_AXIS_Y, OnRadio)
  ON_BN_CLICKED(IDC_BA_X_AXIS_Z, OnRadio)
  ON_BN_CLICKED(IDC_BA_Y_AXIS_X, OnRadio)
  ON_BN_CLICKED(IDC_BA_Y_AXIS_Y, OnRadio)
  ON_BN_CLICKED(IDC_BA_Y_AXIS_Z, OnRadio)
  ON_BN_CLICKED(IDC_BA_Z_AXIS_X, OnRadio)
  ON_BN_CLICKED(IDC_BA_Z_AXIS_Y, OnRadio)
  ON_BN_CLICKED(IDC_BA_Z_AXIS_Z, OnRadio)
  ON_EN_CHANGE(IDC_BA_X_SHIFT, OnEdit)
  ON_EN_CHANGE(IDC_BA_X_FACTOR, OnEdit)
  ON_EN_CHANGE(IDC_BA_Y_SHIFT, OnEdit)
  ON_EN_CHANGE(IDC_BA_Y_FACTOR, OnEdit)
  ON_EN_CHANGE(IDC_BA_Z_SHIFT, OnEdit)
  ON_EN_CHANGE(IDC_BA_Z_FACTOR, OnEdit)
END_MESSAGE_MAP()

namespace {

// Modules with an axis scaling of their own carry the scale-grid bit.
constexpr unsigned kScaleGridBit = 0x2000;

struct SAxisControls {
  int combo, radioX, radioY, radioZ, factor, shift;
};
const SAxisControls kAxisControls[3] = {
    {IDC_BA_X_MODULE, IDC_BA_X_AXIS_X, IDC_BA_X_AXIS_Y, IDC_BA_X_AXIS_Z, IDC_BA_X_FACTOR, IDC_BA_X_SHIFT},
    {IDC_BA_Y_MODULE, IDC_BA_Y_AXIS_X, IDC_BA_Y_AXIS_Y, IDC_BA_Y_AXIS_Z, IDC_BA_Y_FACTOR, IDC_BA_Y_SHIFT},
    {IDC_BA_Z_MODULE, IDC_BA_Z_AXIS_X, IDC_BA_Z_AXIS_Y, IDC_BA_Z_AXIS_Z, IDC_BA_Z_FACTOR, IDC_BA_Z_SHIFT}};

}  // namespace

// Dialog 195 of this library: Zandrel's 195 is the scale grid's own page.
CGScaleAttachPP::CGScaleAttachPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_BQ_SCALE_ATTACH_PP);
}

CGScaleAttachPP::~CGScaleAttachPP() = default;

void CGScaleAttachPP::SetOwner(CGArrayVisualizer* owner) {
  m_owner = owner;
  ReadFromOwner();
}

void CGScaleAttachPP::ReadFromOwner() {
  if (!m_owner)
    return;
  for (int axis = 0; axis < 3; ++axis) {
    m_module[axis] = m_owner->ScalingSource(axis);
    m_axis[axis] = m_owner->ScalingSourceAxis(axis);
    m_shift[axis] = m_owner->ScalingOffset(axis);
    m_factor[axis] = m_owner->ScalingFactor(axis);
  }
  if (!GetSafeHwnd())
    return;
  m_filling = true;
  UpdateData(FALSE);
  for (int axis = 0; axis < 3; ++axis)
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kAxisControls[axis].combo)))
      FillAxisModuleCombo(*combo, m_module[axis]);
  m_filling = false;
}

// "(no plot)" first, then the page's modules with a scaling of their own,
// never the owner.
void CGScaleAttachPP::FillAxisModuleCombo(CComboBox& combo, CGraphMod* current) {
  if (!combo.GetSafeHwnd() || !m_owner)
    return;
  combo.ResetContent();
  const int none = combo.AddString(LoadModuleString(IDS_BQ_NO_PLOT));
  combo.SetItemDataPtr(none, nullptr);
  CObList modules;
  m_owner->FindGraphMods(kScaleGridBit, &modules, 1, m_owner);
  combo.SetCurSel(CGraphMod::FillCombo(combo, &modules, current));
}

void CGScaleAttachPP::EnableControls() {
  if (!GetSafeHwnd())
    return;
  for (int axis = 0; axis < 3; ++axis) {
    const SAxisControls& ids = kAxisControls[axis];
    for (int id : {ids.radioX, ids.radioY, ids.radioZ, ids.factor, ids.shift})
      if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(m_module[axis] != nullptr);
  }
}

void CGScaleAttachPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  for (int axis = 0; axis < 3; ++axis) {
    const SAxisControls& ids = kAxisControls[axis];
    DDX_Radio(exchange, ids.radioX, m_axis[axis]);
    DDX_Text(exchange, ids.shift, m_shift[axis]);
    DDX_Text(exchange, ids.factor, m_factor[axis]);
  }
}

BOOL CGScaleAttachPP::OnInitDialog() {
  m_filling = true;
  CPropertyPage::OnInitDialog();
  m_filling = false;
  ReadFromOwner();
  EnableControls();
  return TRUE;
}

BOOL CGScaleAttachPP::OnSetActive() {
  ReadFromOwner();
  EnableControls();
  return CPropertyPage::OnSetActive();
}

void CGScaleAttachPP::OnModuleChosen(int axis) {
  UpdateData(TRUE);
  SetModified(TRUE);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kAxisControls[axis].combo));
  const int index = combo ? combo->GetCurSel() : 0;
  m_module[axis] = index > 0 ? static_cast<CGraphMod*>(combo->GetItemDataPtr(index)) : nullptr;
  EnableControls();
}

void CGScaleAttachPP::OnXModule() { OnModuleChosen(CGArrayVisualizer::kAxisX); }
void CGScaleAttachPP::OnYModule() { OnModuleChosen(CGArrayVisualizer::kAxisY); }
void CGScaleAttachPP::OnZModule() { OnModuleChosen(CGArrayVisualizer::kAxisZ); }

void CGScaleAttachPP::OnRadio() {
  if (m_filling)
    return;
  UpdateData(TRUE);
  SetModified(TRUE);
}

void CGScaleAttachPP::OnEdit() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CGScaleAttachPP::OnApply() {
  if (!m_owner)
    return CPropertyPage::OnApply();
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  for (int axis = 0; axis < 3; ++axis) {
    if (m_factor[axis] == 0)
      m_factor[axis] = 1.0f;
    m_owner->SetScalingSource(axis, m_module[axis], m_axis[axis], m_shift[axis], m_factor[axis]);
  }
  m_owner->Invalidate(1);
  m_owner->CGFrame::LookupParams(2);
  if (GetSafeHwnd()) {
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
  return CPropertyPage::OnApply();
}

void CGScaleAttachPP::OnCancel() {
  ReadFromOwner();
  CPropertyPage::OnCancel();
}

}  // namespace Belqora
