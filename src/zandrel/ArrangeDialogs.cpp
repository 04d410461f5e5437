// The dialogs that pick a module of the page, change the drawing order or
// parent of a module, and set a rectangle's position and size in numbers.
#include <algorithm>

#include "resource.h"
#include "zandrel/EditDialogs.h"
#include "zandrel/GRectangle.h"
#include "zandrel/GraphMod.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageNumbers.h"
#include "ZandrelModule.h"

namespace {
// The graphic sub-modules from the last to the first, as the page lists
// them: the one drawn last (on top) comes first.
std::vector<CGraphMod*> GraphSubModulesLastFirst(CGraphMod* module) {
  std::vector<CGraphMod*> subs;
  for (POSITION position = module->SubModules().GetTailPosition(); position;) {
    CObject* object = module->SubModules().GetPrev(position);
    if (object && object->IsKindOf(RUNTIME_CLASS(CGraphMod)))
      subs.push_back(static_cast<CGraphMod*>(object));
  }
  return subs;
}

bool LiesInside(CModule* candidate, CModule* root) {
  for (CModule* module = candidate; module; module = module->ContainerModule()) {
    if (module == root)
      return true;
    if (module->ContainerModule() == module)
      break;
  }
  return false;
}
}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelectGraphmodDialog, CDialog3d)
  ON_LBN_DBLCLK(IDC_SG_LIST, OnDoubleClick)
END_MESSAGE_MAP()

CSelectGraphmodDialog::CSelectGraphmodDialog(CGraphMod* page, CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_SELECT_GRAPHMOD, parent), m_page(page) {}

void CSelectGraphmodDialog::AddTree(CListBox& list, CGraphMod* module, int level) {
  for (CGraphMod* sub : GraphSubModulesLastFirst(module)) {
    CString text;
    for (int i = 0; i < level; ++i)
      text += L'\t';
    text += sub->UserIfName();
    list.SetItemDataPtr(list.AddString(text), sub);
    AddTree(list, sub, level + 1);
  }
}

BOOL CSelectGraphmodDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SG_LIST));
  const INT tabStop = 10;
  list->SetTabStops(1, &tabStop);
  if (m_page) {
    list->SetItemDataPtr(list->AddString(m_page->UserIfName()), m_page);
    AddTree(*list, m_page, 0);
  }
  return TRUE;
}

void CSelectGraphmodDialog::OnOK() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SG_LIST));
  const int index = list->GetCurSel();
  if (index < 0) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  m_module = static_cast<CGraphMod*>(list->GetItemDataPtr(index));
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CReihenfolgeGMDialog, CDialog3d)
END_MESSAGE_MAP()

CReihenfolgeGMDialog::CReihenfolgeGMDialog(CObList* candidates, CGraphMod* page, CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_REIHENFOLGE_GM, parent), m_candidates(candidates), m_page(page) {}

void CReihenfolgeGMDialog::AddTree(CGraphMod* module, int level) {
  for (CGraphMod* sub : GraphSubModulesLastFirst(module)) {
    CString text = L" ";
    for (int i = 1; i < level; ++i)
      text += L"->";
    text += sub->UserIfName();
    m_comboB.AddString(text);
    m_modulesB.push_back(sub);
    AddTree(sub, level + 1);
  }
}

BOOL CReihenfolgeGMDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_comboA.SubclassDlgItem(IDC_RF_A, this);
  m_comboB.SubclassDlgItem(IDC_RF_B, this);
  if (m_candidates) {
    for (POSITION position = m_candidates->GetHeadPosition(); position;) {
      CObject* object = m_candidates->GetNext(position);
      if (!object || !object->IsKindOf(RUNTIME_CLASS(CGraphMod)))
        continue;
      auto* module = static_cast<CGraphMod*>(object);
      m_comboA.AddString(module->UserIfName());
      m_modulesA.push_back(module);
    }
  }
  if (m_page) {
    m_comboB.AddString(m_page->UserIfName());
    m_modulesB.push_back(m_page);
    AddTree(m_page, 1);
  }
  m_comboA.SetCurSel(0);
  m_comboB.SetCurSel(0);
  CheckRadioButton(IDC_RF_NO_CHANGE, IDC_RF_BACKGROUND, IDC_RF_NO_CHANGE + m_operation);
  return TRUE;
}

// A module cannot become a sub-module of itself or of its own sub-tree, nor
// stand beside the page in the page's own list.
bool CReihenfolgeGMDialog::Possible(int operation, CGraphMod* a, CGraphMod* b, CGraphMod* page) {
  const bool relative = operation == kSubModuleOf || operation == kInFrontOf || operation == kBehind;
  if (relative && (!a || !b || a == b || LiesInside(b, a)))
    return false;
  if ((operation == kInFrontOf || operation == kBehind) && b == page)
    return false;
  return true;
}

void CReihenfolgeGMDialog::OnOK() {
  const int indexA = m_comboA.GetCurSel();
  const int indexB = m_comboB.GetCurSel();
  CGraphMod* a = indexA >= 0 && indexA < static_cast<int>(m_modulesA.size()) ? m_modulesA[indexA] : nullptr;
  CGraphMod* b = indexB >= 0 && indexB < static_cast<int>(m_modulesB.size()) ? m_modulesB[indexB] : nullptr;
  const int operation = GetCheckedRadioButton(IDC_RF_NO_CHANGE, IDC_RF_BACKGROUND) - IDC_RF_NO_CHANGE;
  const int chosen = operation >= kNoChange && operation <= kBackground ? operation : kNoChange;
  if (!Possible(chosen, a, b, m_page)) {
    AfxMessageBox(LoadZandrelString(IDS_GM_NOT_POSSIBLE), MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_a = a;
  m_b = b;
  m_operation = chosen;
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAusrichtenDialog, CDialog3d)
  ON_BN_CLICKED(IDC_AL_APPLY, OnApplyButton)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_AL_ALIGN_RIGHT, IDC_AL_ALIGN_BOTTOM, OnActionRange)
END_MESSAGE_MAP()

CAusrichtenDialog::CAusrichtenDialog(CGRectangle* rectangle, CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_AUSRICHTEN, parent), m_rectangle(rectangle) {}

BOOL CAusrichtenDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  if (m_rectangle)
    ShowValues(m_rectangle->XPos(), m_rectangle->YPos(), m_rectangle->XPos() + m_rectangle->Width(),
               m_rectangle->YPos() + m_rectangle->Height());
  OnActionClicked();
  return TRUE;
}

void CAusrichtenDialog::ShowValues(float left, float top, float right, float bottom) {
  SetDlgItemText(IDC_AL_LEFT, PageNumbers::Format(left));
  SetDlgItemText(IDC_AL_TOP, PageNumbers::Format(top));
  SetDlgItemText(IDC_AL_RIGHT, PageNumbers::Format(right));
  SetDlgItemText(IDC_AL_BOTTOM, PageNumbers::Format(bottom));
  SetDlgItemText(IDC_AL_CENTER_X, PageNumbers::Format(left + (right - left) / 2));
  SetDlgItemText(IDC_AL_CENTER_Y, PageNumbers::Format(top + (bottom - top) / 2));
}

float CAusrichtenDialog::ReadValue(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return static_cast<float>(PageNumbers::Parse(text));
}

bool CAusrichtenDialog::Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

// An edit is open only while an action uses it.
void CAusrichtenDialog::OnActionClicked() {
  const bool right = Checked(IDC_AL_ALIGN_RIGHT);
  const bool bottom = Checked(IDC_AL_ALIGN_BOTTOM);
  const bool width = Checked(IDC_AL_ADJUST_WIDTH);
  const bool height = Checked(IDC_AL_ADJUST_HEIGHT);
  GetDlgItem(IDC_AL_TOP)->EnableWindow(height);
  GetDlgItem(IDC_AL_BOTTOM)->EnableWindow(bottom || height);
  GetDlgItem(IDC_AL_LEFT)->EnableWindow(width);
  GetDlgItem(IDC_AL_RIGHT)->EnableWindow(right || width);
  GetDlgItem(IDC_AL_CENTER_Y)->EnableWindow(Checked(IDC_AL_CENTER_V));
  GetDlgItem(IDC_AL_CENTER_X)->EnableWindow(Checked(IDC_AL_CENTER_H));
}

bool CAusrichtenDialog::Apply() {
  if (!m_rectangle)
    return false;
  const bool alignRight = Checked(IDC_AL_ALIGN_RIGHT);
  const bool alignBottom = Checked(IDC_AL_ALIGN_BOTTOM);
  const bool centerH = Checked(IDC_AL_CENTER_H);
  const bool centerV = Checked(IDC_AL_CENTER_V);
  const bool adjustWidth = Checked(IDC_AL_ADJUST_WIDTH);
  const bool adjustHeight = Checked(IDC_AL_ADJUST_HEIGHT);
  if ((alignRight && centerH) || (alignBottom && centerV) || (adjustWidth && centerH) || (adjustHeight && centerV)) {
    AfxMessageBox(LoadZandrelString(IDS_GM_NOT_POSSIBLE), MB_OK | MB_ICONERROR);
    return false;
  }
  float left = ReadValue(IDC_AL_LEFT);
  float top = ReadValue(IDC_AL_TOP);
  float right = ReadValue(IDC_AL_RIGHT);
  float bottom = ReadValue(IDC_AL_BOTTOM);
  const float centerX = ReadValue(IDC_AL_CENTER_X);
  const float centerY = ReadValue(IDC_AL_CENTER_Y);
  const float x = m_rectangle->XPos();
  const float y = m_rectangle->YPos();
  const float w = m_rectangle->Width();
  const float h = m_rectangle->Height();
  if (alignRight)
    left += right - (x + w);
  if (alignBottom)
    top += bottom - (y + h);
  if (centerH) {
    const float d = centerX - (x + w / 2);
    left += d;
    right += d;
  }
  if (centerV) {
    const float d = centerY - (y + h / 2);
    top += d;
    bottom += d;
  }
  if (!(left < right && top < bottom)) {
    AfxMessageBox(LoadZandrelString(IDS_GM_NOT_POSSIBLE), MB_OK | MB_ICONERROR);
    return false;
  }
  ShowValues(left, top, right, bottom);
  m_rectangle->ShiftPos(left - x, top - y, true);
  m_rectangle->SetSize(right - left, bottom - top, false);
  m_rectangle->LookupParams(2);
  return true;
}

void CAusrichtenDialog::OnOK() {
  if (Apply())
    EndDialog(IDOK);
}

void CAusrichtenDialog::OnApplyButton() {
  if (!Apply())
    return;
  for (int id = IDC_AL_ALIGN_RIGHT; id <= IDC_AL_ALIGN_BOTTOM; ++id)
    CheckDlgButton(id, BST_UNCHECKED);
  OnActionClicked();
  if (m_rectangle)
    ShowValues(m_rectangle->XPos(), m_rectangle->YPos(), m_rectangle->XPos() + m_rectangle->Width(),
               m_rectangle->YPos() + m_rectangle->Height());
}
