// Resource ids of Sivrane.
#pragma once

// Dialog bases, popup menus, menus and the language dialog.
#define IDR_SIVRANE_POPUP 120
#define IDI_SIVRANE_STANDARD 121
#define IDI_SIVRANE_CURVE 123
#define IDI_SIVRANE_TABLE 124
#define IDI_SIVRANE_SETTINGS 125
#define IDD_SPRACHAUSWAHL 340
#define IDC_SPRACHAUSWAHL_COMBO 1044
#define ID_SIVRANE_POPUP_PLACEHOLDER 1001
