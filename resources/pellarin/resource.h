// Resource ids of Pellarin.
#pragma once

// Calculation parameters: the word for one without a name, the names of
// parameters 0 to 51 (100 + n), and the first texts of the enumerations of
// their values (base + value).
#define IDS_CALC_PARAMETER 99
#define IDS_CALC_PARAM_NAME_FIRST 100
#define IDS_CALCULATION_BASE 200
#define IDS_GUARD_CALCULATION_BASE 220
#define IDS_SPECIAL_CALCULATION_BASE 250
#define IDS_SHIFTING_EVALUATION_BASE 290
#define IDS_INTERPRETATION_BASE 300
#define IDS_BINARY_OPERATION_BASE 400
#define IDS_POLYGON_MODE_BASE 490
#define IDS_AREA_INTERPRETATION_BASE 500

// The key-selection controls and the settings display: the text of an
// unassigned id, the label of time-domain accumulation, the column headers of
// the check list (11 + element kind, kinds 0 to 6), the text of accumulation
// code 0 (code t from 1 on shows text t - 1), the text of the current
// measurement, and the first texts of the spectral-deviation methods and of
// the trend modes (base + value).
#define IDS_NOT_ASSIGNED 9
#define IDS_TIME_DOMAIN_ACCUMULATION 10
#define IDS_ALL_ELEMENTS_FIRST 11
#define IDS_ACCUMULATION_NOT_DEFINED 18
#define IDS_CURRENT_MEASUREMENT 22
#define IDS_DEVIATION_METHOD_BASE 30
#define IDS_TREND_MODE_BASE 550

// The key-edit list: its column headers.
#define IDS_PALVORN_SECTION 7
#define IDS_PALVORN_VALUE 8

// The dialog around the key-edit list and its list.
#define IDD_PALVORN_DIALOG 3002
#define IDC_PALVORN_LIST 3000
