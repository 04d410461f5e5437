// The statistics wizard's values page.
#include "orvanel/wizards/WizardStatistikPpWerte.h"

#include "orvanel/wizards/WizardStatistikPS.h"

CWizardStatistikPpWerte::CWizardStatistikPpWerte(CWizardStatistikPS* sheet) : m_pSheet(sheet) {}

CWizardStatistikPpWerte::~CWizardStatistikPpWerte() = default;

void CWizardStatistikPpWerte::ListeFuellen() {}
