// Resource ids of the test program's module dialogs.
#pragma once

#define IDD_MDT_PANEL 1950
