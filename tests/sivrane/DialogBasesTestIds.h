// Resource ids of the test program's dialogs for the dialog bases.
#pragma once

#define IDD_DBT_RESIZABLE 1900
#define IDD_DBT_FIXED 1901
#define IDD_DBT_EMPTY 1902
#define IDD_DBT_PAGE_ONE 1903
#define IDD_DBT_PAGE_TWO 1904
#define IDD_DBT_POPUP 1905
// The program's own dialog of the language dialog's id.
#define IDD_DBT_LANGUAGE_TWIN 340

#define IDC_DBT_LIST 1801
#define IDC_DBT_BUTTON 1802
#define IDC_DBT_EDIT 1803
#define IDC_DBT_COMBO 1804
#define IDC_DBT_LAST 1050
#define IDC_DBT_POPUP_BUTTON 1010
