#include "zandrel/elements/GWmfPP.h"

#include <clocale>

#include "dovrane/LibMgr.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/elements/GWmf.h"

IMPLEMENT_DYNAMIC(CGWmfPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGWmfPP, CPropertyPage)
  ON_EN_CHANGE(IDC_WMF_FILE, OnChanged)
  ON_EN_CHANGE(IDC_WMF_RATIO, OnChanged)
  ON_BN_CLICKED(IDC_WMF_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_WMF_FREE, OnAspect)
  ON_BN_CLICKED(IDC_WMF_AUTOMATIC, OnAspect)
  ON_BN_CLICKED(IDC_WMF_FIXED, OnAspect)
END_MESSAGE_MAP()

// The template is taken from this library, whichever library's resources
// are current when a metafile element is made.
CGWmfPP::CGWmfPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GWMF_PP);
}

CGWmfPP::~CGWmfPP() = default;

void CGWmfPP::RefreshFromModule() {
  if (!m_module)
    return;
  m_fileName = m_module->FileName();
  m_aspect = m_module->Aspect();
  m_ratio = m_module->Ratio();
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    EnableRatio();
  }
}

void CGWmfPP::EnableRatio() {
  if (m_ratioEdit.GetSafeHwnd())
    m_ratioEdit.EnableWindow(m_aspect == CGWmf::AspectFixed);
}

BOOL CGWmfPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  EnableRatio();
  return TRUE;
}

void CGWmfPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_WMF_RATIO, m_ratioEdit);
  DDX_Text(exchange, IDC_WMF_FILE, m_fileName);
  DDX_Radio(exchange, IDC_WMF_FREE, m_aspect);
  DDX_Text(exchange, IDC_WMF_RATIO, m_ratio);
}

void CGWmfPP::OnChanged() { SetModified(TRUE); }

void CGWmfPP::OnAspect() {
  SetModified(TRUE);
  UpdateData(TRUE);
  EnableRatio();
}

// The dialog may leave the process's numeric locale changed; numbers of
// the system are read and written in "C".
void CGWmfPP::OnBrowse() {
  CFileDialog dialog(TRUE, L"*.wmf", L"*.wmf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"Windows Metafiles (*.wmf)|*.wmf|All Files (*.*)|*.*||", this);
  const CString folder = CSeaBase::DefaultPath();
  dialog.m_ofn.lpstrInitialDir = folder;
  const INT_PTR answer = dialog.DoModal();
  std::setlocale(LC_NUMERIC, "C");
  if (answer != IDOK)
    return;
  SetModified(TRUE);
  m_fileName = dialog.GetPathName();
  SetDlgItemText(IDC_WMF_FILE, m_fileName);
}

BOOL CGWmfPP::OnApply() {
  if (m_module) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    const bool differs = m_fileName != m_module->FileName() || m_aspect != m_module->Aspect() ||
                         m_ratio != m_module->Ratio();
    m_module->SetAspect(m_aspect, m_ratio);
    m_module->SetFileName(m_fileName);
    m_module->Invalidate(1);
    m_module->LookupParams(2);
    if (differs)
      m_module->SetLayoutModified();
  }
  return CPropertyPage::OnApply();
}

void CGWmfPP::OnCancel() {
  RefreshFromModule();
  CPropertyPage::OnCancel();
}
