/*
 * Edits a metafile element's file name, aspect mode and ratio on a property page with its own copy
 * of the three. RefreshFromModule fills the copy, and OnApply reads the controls and passes the
 * values to the module, which does the loading. The ratio edit is enabled only while the fixed
 * mode is chosen.
 */
#include "zandrel/elements/GWmfPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/elements/ElementFiles.h"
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
  // The edit has no window until the first data exchange attaches it.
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
  // The index counts from the first button of the group, so the buttons must keep the order of
  // AspectMode: free 0, automatic 1, fixed 2.
  DDX_Radio(exchange, IDC_WMF_FREE, m_aspect);
  DDX_Text(exchange, IDC_WMF_RATIO, m_ratio);
}

void CGWmfPP::OnChanged() { SetModified(TRUE); }

void CGWmfPP::OnAspect() {
  SetModified(TRUE);
  // Brings the clicked button into m_aspect, which EnableRatio tests.
  UpdateData(TRUE);
  EnableRatio();
}

void CGWmfPP::OnBrowse() {
  const CString chosen = ElementFiles::Browse(this, L"*.wmf", L"*.wmf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                              L"Windows Metafiles (*.wmf)|*.wmf|All Files (*.*)|*.*||");
  if (chosen.IsEmpty())
    return;
  SetModified(TRUE);
  m_fileName = chosen;
  // Writes this one edit, so a ratio typed but not yet applied stays as it is.
  SetDlgItemText(IDC_WMF_FILE, m_fileName);
}

BOOL CGWmfPP::OnApply() {
  if (m_module) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    // Compared before the setters run, since they overwrite the module's values and would hide the
    // difference.
    const bool differs = m_fileName != m_module->FileName() || m_aspect != m_module->Aspect() ||
                         m_ratio != m_module->Ratio();
    m_module->SetAspect(m_aspect, m_ratio);
    m_module->SetFileName(m_fileName);
    m_module->Invalidate(1);
    // Stored after SetFileName, so the name goes out as the module holds it: relative, or with "$"
    // after a failed load.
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
