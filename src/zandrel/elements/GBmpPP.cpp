#include "zandrel/elements/GBmpPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/elements/ElementFiles.h"
#include "zandrel/elements/GBmp.h"

IMPLEMENT_DYNAMIC(CGBmpPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGBmpPP, CPropertyPage)
  ON_EN_CHANGE(IDC_BMP_FILE, OnChanged)
  ON_BN_CLICKED(IDC_BMP_BROWSE, OnBrowse)
END_MESSAGE_MAP()

// The template is taken from this library, whichever library's resources
// are current when a picture is made.
CGBmpPP::CGBmpPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GBMP_PP);
}

CGBmpPP::~CGBmpPP() = default;

void CGBmpPP::RefreshFromModule() {
  if (!m_module)
    return;
  m_fileName = m_module->FileName();
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

void CGBmpPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_BMP_FILE, m_fileName);
}

void CGBmpPP::OnChanged() { SetModified(TRUE); }

void CGBmpPP::OnBrowse() {
  const CString chosen =
      ElementFiles::Browse(this, nullptr, m_fileName, OFN_FILEMUSTEXIST, LoadZandrelString(IDS_BMP_FILTER));
  if (chosen.IsEmpty())
    return;
  SetModified(TRUE);
  m_fileName = chosen;
  SetDlgItemText(IDC_BMP_FILE, m_fileName);
}

// The page holds the chosen full path: choosing the stored file again
// still writes the key and marks the layout modified.
BOOL CGBmpPP::OnApply() {
  if (m_module) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    if (m_fileName != m_module->FileName()) {
      m_module->SetFileName(m_fileName);
      m_module->Invalidate(1);
      m_module->LookupParams(2);
      m_module->SetLayoutModified();
    }
  }
  return CPropertyPage::OnApply();
}

void CGBmpPP::OnCancel() {
  RefreshFromModule();
  CPropertyPage::OnCancel();
}
