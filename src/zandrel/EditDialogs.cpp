#include "zandrel/EditDialogs.h"

#include "dovrane/LibMgr.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "ZandrelModule.h"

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
    combo->SetCurSel(0);
    OnTypeChanged();
    return FALSE;  // the name edit has the focus
  }
  return TRUE;
}

void CNewGraphModDlg2::OnTypeChanged() {
  const int index = static_cast<CComboBox*>(GetDlgItem(IDC_NG_TYPE))->GetCurSel();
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
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  return CDialog::DoModal();
}

BOOL CCloneGraphmodDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // This German prompt is shown in every language.
  SetDlgItemText(IDC_CG_PROMPT, m_moduleName.IsEmpty() ? CString(L"Name f\u00fcr das neue Modul:")
                                                       : FormatZandrelString(IDS_GM_COPY_NAME_PROMPT, m_moduleName));
  SetDlgItemText(IDC_CG_NAME, m_name);
  CheckDlgButton(IDC_CG_AS_SUBMODULE, m_asSubModule ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CG_RECURSIVE, m_recursive ? BST_CHECKED : BST_UNCHECKED);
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
