/*
 * Gives the Scope property pages a shared life cycle in which change notifications count as edits
 * only while m_fuellen is clear.
 */
#include "scope/ScopeProps.h"

#include "scope/ScopeModule.h"

IMPLEMENT_DYNAMIC(CnScopePropsSeite, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CnScopePropsSeite, CPropertyPage3d)
END_MESSAGE_MAP()

CnScopePropsSeite::CnScopePropsSeite(UINT templateId) : CPropertyPage3d(ScopeDLL, templateId) {}

BOOL CnScopePropsSeite::OnInitDialog() {
  // Raised around the control setup, because notifications sent meanwhile would otherwise mark the
  // page as modified.
  m_fuellen = true;
  CPropertyPage3d::OnInitDialog();
  SteuerelementeEinrichten();
  m_fuellen = false;
  Refresh();
  return TRUE;
}

// Cancel discards the edits: the controls show the scope's values again.
void CnScopePropsSeite::OnCancel() {
  Refresh();
  CPropertyPage3d::OnCancel();
}

void CnScopePropsSeite::OnGeaendert() {
  if (!m_fuellen)
    SetModified();
}
