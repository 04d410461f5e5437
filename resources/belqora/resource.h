// Resource ids of Belqora (the spectrogram and 3-D modules): one header for
// the whole library; every part of the library adds its ids here.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The data page of the array manager and its controls.
#define IDD_ARRAY_SETTINGS_PP 173
#define IDC_AS_X_MIN 1008
#define IDC_AS_T_MIN 1010
#define IDC_AS_X_MAX 1017
#define IDC_AS_T_MAX 1019
#define IDC_AS_WHOLE_ARRAY 1145
#define IDC_AS_SINGLE_CURVES 1146
#define IDC_AS_AUTO_LENGTH 1147
#define IDC_AS_CURVE_LENGTH 1148
#define IDC_AS_CURVE_COUNT 1149
#define IDC_AS_AUTO_EXTENTS 1150

// Texts of the colour-indexed images and their colour tables.
#define IDS_BQ_COLOR_TABLE_READ_ERROR 2000
#define IDS_BQ_COLOR_TABLE_TITLE 2001
#define IDS_BQ_COLOR_TABLE_FILTER 2002
#define IDS_BQ_DIBWINDOW_CLASS_ERROR 2003

// The OpenGL surfaces' pages ("Plotting" for the data, "Limit Surface" for
// the limit curves) and their controls. 135 and 137 are the axis box's and
// the font's page ids, which have no templates.
#define IDD_OGL_AXIS_PP 135
#define IDD_OGL_SURFACE_PP 136
#define IDD_OGL_FONT_PP 137
#define IDD_OGL_LIMIT_SURFACE_PP 142
#define IDC_OS_TRANSPARENCY 1006
#define IDC_OS_SURFACE 1007
#define IDC_OS_LINES 1008
#define IDC_OS_POINTS 1009
#define IDC_OS_NORMALS 1010
#define IDC_OS_COLOR_MAP 1044
#define IDC_OS_STEP 1075

