// The statistics wizard's settings: the default set and the named parameter
// sets in the Application sea.
#include "orvanel/wizards/WizardStatistikPS.h"

bool CWizardStatistikPS::SeaLookup(int, const CString&) { return false; }

void CWizardStatistikPS::EinstellungenLookup(int) {}
