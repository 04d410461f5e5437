/*
 * Runs three modal dialogs that gather a choice about creating, copying or deleting graphic
 * modules and leave it in public members, to be read once the dialog has ended with IDOK.
 * ReadGraphModList supplies the module types to both creation dialogs. The type and title boxes
 * work by position: the selected index is looked up in a vector filled alongside the box, so the
 * two must keep the same order. Each OnOK checks the input, leaves the dialog open when it refuses
 * it, and otherwise ends the dialog itself. The module tree is only read here.
 */
#include "zandrel/EditDialogs.h"

#include "dovrane/LibMgr.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "ZandrelModule.h"

// Without a sea or without the list entry the result is empty, which callers treat as "no types to
// offer". The size is tested before a line is read, so with max 64 and 70 lines the last six are
// left out.
std::vector<GraphModType> ReadGraphModList(CResourceSea* sea, std::size_t max) {
  std::vector<GraphModType> types;
  if (!sea || !sea->IsListEntry(L"GraphModList"))
    return types;
  CResourceList list(sea, L"GraphModList");
  for (bool valid = list.GotoHead(); valid && types.size() < max; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    types.push_back({line->GetString(0), line->GetString(1), line->GetInt(2)});
  }
  return types;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewGraphModDlg2, CDialog3d)
  ON_CBN_SELCHANGE(IDC_NG_TYPE, OnTypeChanged)
END_MESSAGE_MAP()

CNewGraphModDlg2::CNewGraphModDlg2(CResourceSea* sea, CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_NEW_GRAPHMOD2, parent), m_types(ReadGraphModList(sea, 250)) {}

BOOL CNewGraphModDlg2::OnInitDialog() {
  CDialog3d::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NG_TYPE));
  for (const GraphModType& type : m_types)
    combo->AddString(type.shownName);
  if (!m_types.empty()) {
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand to fill in the bitmap id
    // and move the focus. Returning FALSE then keeps the framework from setting the focus
    // elsewhere.
    combo->SetCurSel(0);
    OnTypeChanged();
    return FALSE;  // the name edit has the focus
  }
  return TRUE;
}

void CNewGraphModDlg2::OnTypeChanged() {
  const int index = static_cast<CComboBox*>(GetDlgItem(IDC_NG_TYPE))->GetCurSel();
  // GetCurSel gives -1 when nothing is selected, and that must not reach the vector.
  if (index < 0 || index >= static_cast<int>(m_types.size()))
    return;
  SetDlgItemInt(IDC_NG_ICON, m_types[index].bitmapId);
  GetDlgItem(IDC_NG_NAME)->SetFocus();
}

void CNewGraphModDlg2::OnOK() {
  const int index = static_cast<CComboBox*>(GetDlgItem(IDC_NG_TYPE))->GetCurSel();
  CString name;
  GetDlgItemText(IDC_NG_NAME, name);
  if (index < 0 || index >= static_cast<int>(m_types.size())) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (name.IsEmpty()) {
    AfxMessageBox(LoadZandrelString(IDS_GM_NAME_NEEDED));
    return;
  }
  // The public members are written only after both checks, so a refused entry leaves them as they
  // were.
  m_name = name;
  m_className = m_types[index].className;
  m_bitmapId = m_types[index].bitmapId;
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

CCloneGraphmodDialog::CCloneGraphmodDialog(const CString& moduleName, bool optionsForbidden, CWnd* parent)
    : CDialog(IDD_CLONE_GRAPHMOD, parent), m_moduleName(moduleName), m_optionsForbidden(optionsForbidden) {}

// The template is looked up while this library's resources are current, so
// a dialog of the same number elsewhere is not taken.
INT_PTR CCloneGraphmodDialog::DoModal() {
  // The object stays in scope until the modal loop has returned, so it also covers the creation of
  // the dialog window.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  return CDialog::DoModal();
}

BOOL CCloneGraphmodDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // This German prompt is shown in every language.
  SetDlgItemText(IDC_CG_PROMPT, m_moduleName.IsEmpty() ? CString(L"Name f\u00fcr das neue Modul:")
                                                       : FormatZandrelString(IDS_GM_COPY_NAME_PROMPT, m_moduleName));
  // The name and the two options come from the public members, so values set before DoModal appear
  // as the defaults.
  SetDlgItemText(IDC_CG_NAME, m_name);
  CheckDlgButton(IDC_CG_AS_SUBMODULE, m_asSubModule ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CG_RECURSIVE, m_recursive ? BST_CHECKED : BST_UNCHECKED);
  // Disabling a box leaves its check mark alone. OnOK still reads it, so with the options
  // forbidden the preset values come back unchanged.
  GetDlgItem(IDC_CG_AS_SUBMODULE)->EnableWindow(!m_optionsForbidden);
  GetDlgItem(IDC_CG_RECURSIVE)->EnableWindow(!m_optionsForbidden);
  return TRUE;
}

void CCloneGraphmodDialog::OnOK() {
  CString name;
  GetDlgItemText(IDC_CG_NAME, name);
  if (name.IsEmpty()) {
    AfxMessageBox(LoadZandrelString(IDS_GM_NAME_NEEDED));
    return;
  }
  m_name = name;
  m_asSubModule = IsDlgButtonChecked(IDC_CG_AS_SUBMODULE) == BST_CHECKED;
  m_recursive = IsDlgButtonChecked(IDC_CG_RECURSIVE) == BST_CHECKED;
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewGraphModDlg, CDialog3d)
  ON_CBN_SELCHANGE(IDC_NGM_MODE, OnModeChanged)
  ON_CBN_SELCHANGE(IDC_NGM_TYPE, OnTypeChanged)
  ON_CBN_SELCHANGE(IDC_NGM_TITLE, OnTitleChanged)
  ON_CBN_EDITCHANGE(IDC_NGM_TITLE, OnTitleTyped)
END_MESSAGE_MAP()

namespace {
constexpr int kMaxListedTypes = 64;
// Counted in characters; it limits typing in the title box and cuts the title that is finally
// taken.
constexpr int kMaxTitleLength = 60;
constexpr int kMaxBitmapId = 128;

CComboBox* DialogCombo(CWnd* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }
}  // namespace

CNewGraphModDlg::CNewGraphModDlg(CGraphMod* module, CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_NEW_GRAPHMOD, parent), m_module(module) {}

BOOL CNewGraphModDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  CComboBox* mode = DialogCombo(this, IDC_NGM_MODE);
  // The order of these two strings must match kCreate = 0 and kDelete = 1, because OnModeChanged
  // compares the selected index with those values.
  mode->AddString(LoadZandrelString(IDS_GM_MODE_CREATE));
  mode->AddString(LoadZandrelString(IDS_GM_MODE_DELETE));
  DialogCombo(this, IDC_NGM_TITLE)->LimitText(kMaxTitleLength);
  mode->SetCurSel(kDelete);
  OnModeChanged();
  return TRUE;
}

// Rebuilds the whole dialog for the selected mode. Everything the other mode left behind is
// cleared first, including the names OnOK tests, so a choice made in one mode cannot be confirmed
// in the other. An index other than kCreate, also -1 for no selection, counts as delete mode.
void CNewGraphModDlg::OnModeChanged() {
  m_mode = DialogCombo(this, IDC_NGM_MODE)->GetCurSel() == kCreate ? kCreate : kDelete;
  CComboBox* types = DialogCombo(this, IDC_NGM_TYPE);
  CComboBox* titles = DialogCombo(this, IDC_NGM_TITLE);
  types->ResetContent();
  titles->ResetContent();
  titles->SetWindowText(L"");
  m_deletable.clear();
  m_types.clear();
  m_instanceName.Empty();
  m_className.Empty();
  // The controls are enabled before the modes part, since an earlier pass may have disabled them
  // for an empty list.
  types->EnableWindow(TRUE);
  titles->EnableWindow(TRUE);
  GetDlgItem(IDOK)->EnableWindow(TRUE);
  if (m_mode == kDelete) {
    types->EnableWindow(FALSE);
    GetDlgItem(IDC_NGM_BITMAP)->EnableWindow(FALSE);
    SetDlgItemText(IDOK, LoadZandrelString(IDS_GM_DELETE));
    if (m_module) {
      for (POSITION position = m_module->SubModules().GetHeadPosition(); position;) {
        // GetNext moves the position on before the tests below, so each continue goes on to the
        // next sub-module.
        CObject* object = m_module->SubModules().GetNext(position);
        if (m_deletable.size() >= kMaxListedTypes || !object || !object->IsKindOf(RUNTIME_CLASS(CGraphMod)))
          continue;
        auto* sub = static_cast<CGraphMod*>(object);
        if (!sub->Loeschbar())
          continue;
        // The box shows the user-interface name while the vector keeps the instance name at the
        // same index. Both are added only after all the tests, so skipped sub-modules leave no gap
        // between them.
        titles->AddString(sub->UserIfName());
        m_deletable.push_back(sub->InstanceName());
      }
    }
    if (m_deletable.empty()) {
      titles->EnableWindow(FALSE);
      GetDlgItem(IDOK)->EnableWindow(FALSE);
      return;
    }
    SelectTitle(0);
    return;
  }
  GetDlgItem(IDC_NGM_BITMAP)->EnableWindow(TRUE);
  SetDlgItemText(IDOK, LoadZandrelString(IDS_GM_CREATE));
  // A missing module passes a null sea, which yields an empty list and so ends in the error
  // message below.
  m_types = ReadGraphModList(m_module ? m_module->TheProjectSea() : nullptr, kMaxListedTypes);
  for (const GraphModType& type : m_types)
    types->AddString(type.shownName);
  if (m_types.empty()) {
    types->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    // This configuration error is shown in German in every language.
    AfxMessageBox(L"KONFIGURATIONSFEHLER\nIm ApplicationSea konnte keine Liste g\u00fcltiger\n"
                  L"Graphik-Module gefunden werden.");
    return;
  }
  SelectType(0);
}

// Makes one type the current choice: it fills the controls and sets the result members to match.
// The title and bitmap id are only proposals, which OnOK reads again from the controls; the class
// and instance names stay as set here.
void CNewGraphModDlg::SelectType(int index) {
  if (index < 0 || index >= static_cast<int>(m_types.size()))
    return;
  DialogCombo(this, IDC_NGM_TYPE)->SetCurSel(index);
  const GraphModType& type = m_types[index];
  SetDlgItemText(IDC_NGM_TITLE, type.shownName);
  SetDlgItemInt(IDC_NGM_BITMAP, type.bitmapId);
  m_className = type.className;
  // Drops the first letter, so "CGFrame" proposes "GFrame".
  m_instanceName = type.className.Mid(1);
  m_title = type.shownName;
  m_bitmapId = type.bitmapId;
  GetDlgItem(IDC_NGM_TITLE)->SetFocus();
}

void CNewGraphModDlg::SelectTitle(int index) {
  if (index < 0 || index >= static_cast<int>(m_deletable.size()))
    return;
  DialogCombo(this, IDC_NGM_TITLE)->SetCurSel(index);
  m_instanceName = m_deletable[index];
}

void CNewGraphModDlg::OnTypeChanged() {
  if (m_mode == kCreate)
    SelectType(DialogCombo(this, IDC_NGM_TYPE)->GetCurSel());
}

void CNewGraphModDlg::OnTitleChanged() {
  if (m_mode == kDelete)
    SelectTitle(DialogCombo(this, IDC_NGM_TITLE)->GetCurSel());
}

// In delete mode a typed text picks the first sub-module whose name begins
// with it, else the first one.
void CNewGraphModDlg::OnTitleTyped() {
  if (m_mode != kDelete || m_deletable.empty())
    return;
  CString typed;
  GetDlgItemText(IDC_NGM_TITLE, typed);
  // FindString only searches, from the top and ignoring case, and leaves the selection and the
  // edit text alone, so the user can go on typing. If the box lists "Axis" and "Frame", typing
  // "fr" gives index 1.
  const int found = DialogCombo(this, IDC_NGM_TITLE)->FindString(-1, typed);
  const int index = found >= 0 ? found : 0;
  m_instanceName = m_deletable[index];
}

void CNewGraphModDlg::OnOK() {
  if (m_mode == kDelete) {
    // The name is empty when no sub-module could be selected, so there is nothing to delete.
    if (m_instanceName.IsEmpty()) {
      MessageBeep(MB_ICONEXCLAMATION);
      return;
    }
    EndDialog(IDOK);
    return;
  }
  if (m_className.IsEmpty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  CString title;
  GetDlgItemText(IDC_NGM_TITLE, title);
  BOOL valid = FALSE;
  const int bitmap = static_cast<int>(GetDlgItemInt(IDC_NGM_BITMAP, &valid, FALSE));
  // The conversion is unsigned, so an empty field, letters or a minus sign leave valid FALSE. 128
  // is still accepted and 129 is refused; the dialog then stays open with the focus on the field.
  if (!valid || bitmap > kMaxBitmapId) {
    AfxMessageBox(L"Enter an integer between 0 and 128.");
    GetDlgItem(IDC_NGM_BITMAP)->SetFocus();
    return;
  }
  // LimitText restricts only what the user types. A longer shown name put into the box by
  // SelectType is cut here.
  m_title = title.Left(kMaxTitleLength);
  m_bitmapId = bitmap;
  EndDialog(IDOK);
}
