// The statistics wizard's display page.
#include "orvanel/wizards/WizardStatistikPpDarstellung.h"

#include "orvanel/wizards/WizardStatistikPS.h"

CWizardStatistikPpDarstellung::CWizardStatistikPpDarstellung(CWizardStatistikPS* sheet) : m_pSheet(sheet) {}

CWizardStatistikPpDarstellung::~CWizardStatistikPpDarstellung() = default;

void CWizardStatistikPpDarstellung::ZeitreiheAnzeigen(bool) {}

void CWizardStatistikPpDarstellung::ZeitreiheEintragen(CGSigCurvePlot*, int) {}

void CWizardStatistikPpDarstellung::VerteilungAnzeigen(bool) {}

BOOL CWizardStatistikPpDarstellung::OnWizardFinish() { return TRUE; }
