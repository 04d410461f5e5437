// Resource ids of Sivrane.
#pragma once

// Colour tables, digit displays and colour controls.
// Strings 100-132: names of the scope colours (100 + scope index).
// Strings 200-208: names of the spectrogram maps (200 + map number); 250: undefined map.
// ---- Tree, combo and list boxes, edit-browse control, id/name selection ----
#define IDS_IDNAME_SELECT_ALL 9
#define IDS_IDNAME_SELECT_NONE 10
#define IDS_IDNAME_OK 11
#define IDS_IDNAME_CANCEL 12
#define IDS_EDITBROWSE_ALL 13
#define IDS_IDNAME_NO_ENTRIES 14
#define IDI_IDNAME_SELECT_ALL 126
#define IDI_IDNAME_SELECT_NONE 127
#define IDI_IDNAME_OK 128
#define IDI_IDNAME_CANCEL 129
#define IDD_IDNAME_MULTISELECT 130
#define IDI_EDITBROWSE_FILE 131
#define IDC_IDNAME_MULTISELECT 1016
// Dialog bases, popup menus, menus and the language dialog.
#define IDR_SIVRANE_POPUP 120
#define IDI_SIVRANE_STANDARD 121
#define IDI_SIVRANE_CURVE 123
#define IDI_SIVRANE_TABLE 124
#define IDI_SIVRANE_SETTINGS 125
#define IDD_SPRACHAUSWAHL 340
#define IDC_SPRACHAUSWAHL_COMBO 1044
#define ID_SIVRANE_POPUP_PLACEHOLDER 1001
// ---- Extended list control (strings keep the numbers the list uses) ----
#define IDS_XLIST_EMPTY_LIST 8
