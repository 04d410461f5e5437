// Resource ids of the sequencer's settings sheet and the parameter
// archivator's page.
#pragma once

#define IDD_ARCHIVATOR_RATIOS 106
#define IDC_ARCHIVATOR_ROTORS 10026
#define IDC_ARCHIVATOR_RECIPROCAL 10076
#define IDC_ARCHIVATOR_KEY 10105
