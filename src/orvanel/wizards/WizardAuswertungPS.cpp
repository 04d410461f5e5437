#include "orvanel/wizards/WizardAuswertungPS.h"

IMPLEMENT_DYNAMIC(CWizardAuswertungPS, CPropertySheet)

CWizardAuswertungPS::CWizardAuswertungPS(CGtrArchivLumetra* module, const wchar_t* caption)
    : CPropertySheet(caption), m_pModul(module) {}

CWizardAuswertungPS::~CWizardAuswertungPS() = default;

bool CWizardAuswertungPS::Anzeigen() {
  m_anzeigen.push_back({m_pAuswerteWurzel, m_psh.dwFlags, m_nurMarkierte});
  return true;
}
