#include "wessamir/dialogs/NameDialog.h"

#include <dovrane/LibMgr.h>

#include "resource.h"
#include "wessamir/WessamirModule.h"

CNameDialog::CNameDialog(const CString& name, CWnd* parent)
    : CDialog(IDD_WESSAMIR_NAME, parent), m_prompt(WessamirString(IDS_WESSAMIR_NAME_PROMPT)), m_name(name) {}

// Another library may hold a template of the same id: this one's resources
// are searched first while the dialog is made.
INT_PTR CNameDialog::DoModal() {
  CSwitchResourceDefault resources(WessamirDLL.hResource);
  return CDialog::DoModal();
}

void CNameDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WESSAMIR_NAME_PROMPT, m_prompt);
  DDX_Text(pDX, IDC_WESSAMIR_NAME, m_name);
}
