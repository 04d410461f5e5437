// The statistics wizard's data page.
#include "orvanel/wizards/WizardStatistikPpDaten.h"

#include "orvanel/wizards/WizardStatistikPS.h"

CWizardStatistikPpDaten::CWizardStatistikPpDaten(CWizardStatistikPS* sheet) : m_pSheet(sheet) {}

CWizardStatistikPpDaten::~CWizardStatistikPpDaten() = default;

void CWizardStatistikPpDaten::ListeFuellen() {}
