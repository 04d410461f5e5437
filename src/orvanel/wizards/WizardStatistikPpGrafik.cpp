// The statistics wizard's graphic-module dialog.
#include "orvanel/wizards/WizardStatistikPpGrafik.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/wizards/WizardStatistikPS.h"

CWizardStatistikPpGrafik::CWizardStatistikPpGrafik(CWizardStatistikPS* sheet)
    : CDialog3d(OrvanelDLL, 3010), m_pSheet(sheet) {}

CWizardStatistikPpGrafik::~CWizardStatistikPpGrafik() = default;

void CWizardStatistikPpGrafik::GrafikAuswaehlen(CDatenBox&) {}

void CWizardStatistikPpGrafik::TexteAktualisieren() {}

bool CWizardStatistikPpGrafik::IrgendeineGrafik() const { return false; }
