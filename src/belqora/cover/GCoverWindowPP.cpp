/*
 * Edits a cover window's attach and mirage flags on a property page. Connect copies both from the
 * module into the page, and OnApply hands them back, has them stored and then attaches or releases
 * the module; a click on a box just marks the page as changed.
 */
#include "belqora/cover/GCoverWindowPP.h"

#include "belqora/LibResources.h"
#include "belqora/cover/GCoverWindow.h"
#include "dovrane/LibMgr.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGCoverWindowPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGCoverWindowPP, CPropertyPage)
  ON_BN_CLICKED(IDC_CW_ATTACH, OnChanged)
  ON_BN_CLICKED(IDC_CW_MIRAGE, OnChanged)
END_MESSAGE_MAP()

// The template comes from this library, whichever library's resources are
// current when a module is made.
CGCoverWindowPP::CGCoverWindowPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_COVER_WINDOW_PP);
}

CGCoverWindowPP::~CGCoverWindowPP() = default;

void CGCoverWindowPP::Connect(CGCoverWindow* module) {
  m_module = module;
  CopyFromModule();
}

void CGCoverWindowPP::CopyFromModule() {
  if (!m_module)
    return;
  m_attach = m_module->Attach() ? 1 : 0;
  m_mirage = m_module->Mirage() ? 1 : 0;
}

void CGCoverWindowPP::Refresh() {
  if (!m_module)
    return;
  m_mirage = m_module->Mirage() ? 1 : 0;
  // Just the mirage box is set, so an attach tick not yet applied stays.
  if (GetSafeHwnd())
    CheckDlgButton(IDC_CW_MIRAGE, m_mirage ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CGCoverWindowPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  return TRUE;
}

void CGCoverWindowPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_CW_ATTACH, m_attach);
  DDX_Check(exchange, IDC_CW_MIRAGE, m_mirage);
}

void CGCoverWindowPP::OnChanged() { SetModified(TRUE); }

BOOL CGCoverWindowPP::OnApply() {
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  if (m_module) {
    m_module->SetAttach(m_attach ? 1 : 0);
    // DoMirage calls back into Refresh, which leaves m_attach alone, so the test below still sees
    // the user's choice. Informieren stores both flags and therefore follows both setters.
    m_module->DoMirage(m_mirage != 0);
    m_module->Informieren(2);
    if (m_attach)
      m_module->DoAttachToParent();
    else
      m_module->DoUnattachFromParent();
  }
  return CPropertyPage::OnApply();
}

void CGCoverWindowPP::OnCancel() {
  // Drops ticks that were not applied; the controls themselves are not touched.
  CopyFromModule();
  CPropertyPage::OnCancel();
}
