// Resource ids of the test dialog of the selection controls.
#pragma once

#define IDD_UNDRAVA_CHOICE 9100
#define IDC_UNDRAVA_UNIT 9101
#define IDC_UNDRAVA_PREFIX 9102
