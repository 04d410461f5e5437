/*
 * Exchanges a scope's axis scaling settings with the page. The continuous scaling box decides
 * whether the interval and time fields can be edited, both when Refresh fills the page and when
 * the user clicks it. The time is in seconds here and in whole milliseconds in the scope, so
 * Refresh and OnApply convert in opposite directions.
 */
#include "scope/ScopeProps.h"

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CnScopePropsScaling, CnScopePropsSeite)

BEGIN_MESSAGE_MAP(CnScopePropsScaling, CnScopePropsSeite)
  ON_BN_CLICKED(IDC_SPS_ABS_X, OnGeaendert)
  ON_BN_CLICKED(IDC_SPS_MIT_NULL, OnGeaendert)
  ON_BN_CLICKED(IDC_SPS_ZENTRIERT, OnGeaendert)
  ON_BN_CLICKED(IDC_SPS_GLOBAL_Y, OnGeaendert)
  ON_BN_CLICKED(IDC_SPS_KONTINUIERLICH, OnKontinuierlich)
  ON_EN_CHANGE(IDC_SPS_MIN_INTERVALL, OnGeaendert)
  ON_EN_CHANGE(IDC_SPS_ZEITKONSTANTE, OnGeaendert)
END_MESSAGE_MAP()

CnScopePropsScaling::CnScopePropsScaling() : CnScopePropsSeite(IDD_SCOPE_PROPS_SCALING) {}

void CnScopePropsScaling::DoDataExchange(CDataExchange* pDX) {
  CnScopePropsSeite::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SPS_ABS_X, m_absX);
  DDX_Check(pDX, IDC_SPS_MIT_NULL, m_mitNull);
  DDX_Check(pDX, IDC_SPS_ZENTRIERT, m_zentriert);
  DDX_Check(pDX, IDC_SPS_GLOBAL_Y, m_globalY);
  DDX_Check(pDX, IDC_SPS_KONTINUIERLICH, m_kontinuierlich);
  DDX_Text(pDX, IDC_SPS_MIN_INTERVALL, m_minIntervall);
  DDX_Text(pDX, IDC_SPS_ZEITKONSTANTE, m_zeitSekunden);
}

void CnScopePropsScaling::Refresh() {
  if (!m_scope)
    return;
  const CnScope& s = *m_scope;
  m_absX = s.m_absX ? 1 : 0;
  m_mitNull = s.YAutoscaleImmerMitNull() ? 1 : 0;
  m_zentriert = s.m_yZoomZentriert ? 1 : 0;
  m_globalY = s.m_globaleY ? 1 : 0;
  m_kontinuierlich = s.m_kontinuierlichY ? 1 : 0;
  m_minIntervall = static_cast<float>(s.m_kontinuierlichMinSpanne);
  // Dividing by 1000.0 keeps the fraction: 1500 ms is shown as 1.5 seconds.
  m_zeitSekunden = static_cast<float>(s.m_kontinuierlichMs / 1000.0);
  if (!GetSafeHwnd())
    return;
  m_fuellen = true;
  UpdateData(FALSE);
  // Disabling the box does not clear it; its check is still read by UpdateData and compared in
  // OnApply.
  if (CWnd* abs = GetDlgItem(IDC_SPS_ABS_X))
    abs->EnableWindow(s.m_absXMoeglich);
  EditsFreigeben(m_kontinuierlich != 0);
  m_fuellen = false;
}

void CnScopePropsScaling::EditsFreigeben(bool an) {
  for (int id : {IDC_SPS_MIN_INTERVALL, IDC_SPS_ZEITKONSTANTE})
    if (CWnd* edit = GetDlgItem(id))
      edit->EnableWindow(an);
}

void CnScopePropsScaling::OnKontinuierlich() {
  // The state is read from the control because m_kontinuierlich keeps its old value until the next
  // UpdateData(TRUE).
  EditsFreigeben(IsDlgButtonChecked(IDC_SPS_KONTINUIERLICH) == BST_CHECKED);
  OnGeaendert();
}

BOOL CnScopePropsScaling::OnApply() {
  if (!m_scope || !UpdateData(TRUE))
    return FALSE;
  CnScope& s = *m_scope;
  s.SetzeYAutoscaleImmerMitNull(m_mitNull != 0);
  s.m_yZoomZentriert = m_zentriert != 0;
  s.m_kontinuierlichY = m_kontinuierlich != 0;
  s.m_kontinuierlichMinSpanne = m_minIntervall;
  // Rounded to whole milliseconds (the edit's float holds 0.7 as 0.69999..,
  // which truncated would be 699 ms); a negative time counts as none.
  const double ms = static_cast<double>(m_zeitSekunden) * 1000.0;
  // The sign is tested before the cast because a negative number turned into unsigned would become
  // a very long time. An entry of -2 gives 0, and 0.0004 seconds also rounds to 0.
  s.m_kontinuierlichMs = ms > 0.0 ? static_cast<unsigned>(std::lround(ms)) : 0u;
  s.GlobaleYAchseSetzen(m_globalY != 0);
  // The curves are repainted here only when the setting really changes; the int is turned into a
  // bool first so that the two compare alike.
  if ((m_absX != 0) != s.m_absX) {
    s.m_absX = m_absX != 0;
    s.KurvenNeuMalen();
  }
  return CnScopePropsSeite::OnApply();
}
