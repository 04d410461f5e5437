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
