/*
 * Moves the spectrogram display settings between the scope and a property page. Refresh copies
 * them from the scope into members and on to the controls; OnApply goes the other way and touches
 * the scope only after UpdateData has accepted the input. Until then an edit lives in the controls
 * alone.
 */
#include "scope/ScopeProps.h"

#include <algorithm>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"

IMPLEMENT_DYNAMIC(CnScopePropsSpektrogramm, CnScopePropsSeite)

BEGIN_MESSAGE_MAP(CnScopePropsSpektrogramm, CnScopePropsSeite)
  ON_BN_CLICKED(IDC_SPG_HORIZONTAL, OnGeaendert)
  ON_BN_CLICKED(IDC_SPG_VERTIKAL, OnGeaendert)
  ON_EN_CHANGE(IDC_SPG_PIXEL, OnGeaendert)
END_MESSAGE_MAP()

CnScopePropsSpektrogramm::CnScopePropsSpektrogramm() : CnScopePropsSeite(IDD_SCOPE_PROPS_SPEKTROGRAMM) {}

void CnScopePropsSpektrogramm::DoDataExchange(CDataExchange* pDX) {
  CnScopePropsSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPG_SPIN_PIXEL, m_spinPixel);
  DDX_Check(pDX, IDC_SPG_GITTER_VORNE, m_gitterVorne);
  DDX_Radio(pDX, IDC_SPG_HORIZONTAL, m_richtung);
  DDX_Text(pDX, IDC_SPG_PIXEL, m_pixel);
}

void CnScopePropsSpektrogramm::SteuerelementeEinrichten() {
  m_spinPixel.SetRange(1, 10);
}

// Engine 1 (the running spectrogram's) cannot be chosen on the display
// page, so its group stays disabled.
void CnScopePropsSpektrogramm::Refresh() {
  if (!m_scope)
    return;
  const CnScope& s = *m_scope;
  m_gitterVorne = s.m_gitterVorSpektrogramm ? 1 : 0;
  // Direction 2 is radio index 1 and any other value index 0; OnApply maps these back to 2 and 1.
  m_richtung = s.m_durchlaufRichtung == 2 ? 1 : 0;
  m_pixel = s.m_pixelProSpektrum;
  // Without a window only the members are filled; the base class calls Refresh again from
  // OnInitDialog, when the controls exist.
  if (!GetSafeHwnd())
    return;
  m_fuellen = true;
  UpdateData(FALSE);
  m_spinPixel.SetPos(m_pixel);
  const int engine = s.m_renderEngine;
  const auto freigeben = [this](int id, bool an) {
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(an);
  };
  freigeben(IDC_SPG_ALLGEMEIN, engine == 2);
  freigeben(IDC_SPG_DURCHLAUF, engine == 1);
  freigeben(IDC_SPG_HORIZONTAL, engine == 1);
  freigeben(IDC_SPG_VERTIKAL, engine == 1);
  freigeben(IDC_SPG_PIXEL, engine == 0 || engine == 1);
  freigeben(IDC_SPG_SPIN_PIXEL, engine == 0 || engine == 1);
  m_fuellen = false;
}

BOOL CnScopePropsSpektrogramm::OnApply() {
  if (!m_scope || !UpdateData(TRUE))
    return FALSE;
  CnScope& s = *m_scope;
  s.m_gitterVorSpektrogramm = m_gitterVorne != 0;
  // An entry of 0 or -5 is stored as 1.
  s.m_pixelProSpektrum = std::max(m_pixel, 1);
  const int richtung = m_richtung == 1 ? 2 : 1;
  // The y scale is relabelled only when the direction really changes, after the new value is
  // stored.
  if (richtung != s.m_durchlaufRichtung) {
    s.m_durchlaufRichtung = richtung;
    s.m_ySkala->BeschriftungAktualisieren();
  }
  return CnScopePropsSeite::OnApply();
}
