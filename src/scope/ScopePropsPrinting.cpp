/*
 * Carries the print and export settings between a scope and the page's controls. Refresh copies
 * them into the members and, if there is a window, on into the controls; OnApply goes the other
 * way once UpdateData has read every field.
 */
#include "scope/ScopeProps.h"

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"

IMPLEMENT_DYNAMIC(CnScopePropsPrinting, CnScopePropsSeite)

BEGIN_MESSAGE_MAP(CnScopePropsPrinting, CnScopePropsSeite)
  ON_EN_CHANGE(IDC_SPP_TITEL, OnGeaendert)
  ON_EN_CHANGE(IDC_SPP_UNTERTITEL1, OnGeaendert)
  ON_EN_CHANGE(IDC_SPP_UNTERTITEL2, OnGeaendert)
  ON_EN_CHANGE(IDC_SPP_LINIE, OnGeaendert)
  ON_BN_CLICKED(IDC_SPP_GRAU, OnGeaendert)
END_MESSAGE_MAP()

CnScopePropsPrinting::CnScopePropsPrinting() : CnScopePropsSeite(IDD_SCOPE_PROPS_PRINTING) {}

void CnScopePropsPrinting::DoDataExchange(CDataExchange* pDX) {
  CnScopePropsSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPP_SPIN_LINIE, m_spinLinie);
  DDX_Control(pDX, IDC_SPP_SCHRIFT, m_schriftRegler);
  DDX_Text(pDX, IDC_SPP_TITEL, m_titel);
  DDX_Text(pDX, IDC_SPP_UNTERTITEL1, m_untertitel1);
  DDX_Text(pDX, IDC_SPP_UNTERTITEL2, m_untertitel2);
  // DDX_Radio exchanges the zero-based position within the button group that starts at the given
  // id. The stored format is that position, so reordering the buttons would change what saved
  // numbers mean.
  DDX_Radio(pDX, IDC_SPP_AUTO, m_papierFormat);
  DDX_Radio(pDX, IDC_SPP_WMF, m_exportFormat);
  DDX_Text(pDX, IDC_SPP_LINIE, m_linie);
  DDX_Check(pDX, IDC_SPP_WEISS, m_weiss);
  DDX_Check(pDX, IDC_SPP_GRAU, m_grau);
  // The slider is read or set in the same pass as the other fields, so m_schrift is current
  // whenever UpdateData(TRUE) has succeeded.
  if (pDX->m_bSaveAndValidate)
    m_schrift = m_schriftRegler.GetPos();
  else
    m_schriftRegler.SetPos(m_schrift);
}

void CnScopePropsPrinting::SteuerelementeEinrichten() {
  m_spinLinie.SetRange(1, 10);
}

void CnScopePropsPrinting::Refresh() {
  if (!m_scope)
    return;
  const CnScope& s = *m_scope;
  m_titel = s.m_titel;
  m_untertitel1 = s.m_untertitel1;
  m_untertitel2 = s.m_untertitel2;
  m_papierFormat = s.m_papierFormat;
  m_exportFormat = s.m_exportFormat;
  m_linie = s.m_druckLinie;
  m_weiss = s.m_farbenFuerWeiss ? 1 : 0;
  m_grau = s.m_graustufen ? 1 : 0;
  m_schrift = s.m_schriftGroesse;
  if (!GetSafeHwnd())
    return;
  // Filling the edits sends EN_CHANGE to OnGeaendert; the flag marks these as the page's own
  // changes.
  m_fuellen = true;
  UpdateData(FALSE);
  m_spinLinie.SetPos(m_linie);
  m_fuellen = false;
}

BOOL CnScopePropsPrinting::OnApply() {
  // A field that does not convert ends the method before the first write, so the scope never takes
  // over half a page.
  if (!m_scope || !UpdateData(TRUE))
    return FALSE;
  CnScope& s = *m_scope;
  s.DruckTexteSetzen(m_titel, m_untertitel1, m_untertitel2);
  s.m_farbenFuerWeiss = m_weiss != 0;
  s.m_druckLinie = m_linie;
  s.m_papierFormat = m_papierFormat;
  s.m_exportFormat = m_exportFormat;
  s.m_schriftGroesse = m_schrift;
  s.m_graustufen = m_grau != 0;
  return CnScopePropsSeite::OnApply();
}
