// The statistics wizard's table dialog.
#include "orvanel/wizards/WizardStatistikPpTabelle.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/wizards/WizardStatistikPS.h"

CWizardStatistikPpTabelle::CWizardStatistikPpTabelle(CWizardStatistikPS* sheet)
    : CDialog3d(OrvanelDLL, 3012), m_pSheet(sheet) {}

CWizardStatistikPpTabelle::~CWizardStatistikPpTabelle() = default;

void CWizardStatistikPpTabelle::SchalterAusMaske() {
  for (int i = 0; i < kSpalten; ++i)
    m_spalten[i] = (m_spaltenMaske >> i) & 1;
}

void CWizardStatistikPpTabelle::MaskeAusSchaltern() {
  int mask = 0;
  for (int i = 0; i < kSpalten; ++i)
    if (m_spalten[i])
      mask |= 1 << i;
  m_spaltenMaske = mask;
}

void CWizardStatistikPpTabelle::TabelleAnzeigen() {}

void CWizardStatistikPpTabelle::LegendeAnzeigen() {}

void CWizardStatistikPpTabelle::TabelleUndLegendeAnzeigen() {
  TabelleAnzeigen();
  LegendeAnzeigen();
}
