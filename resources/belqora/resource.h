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


// The N-dimensional plot's pages "Display" and "Style", their icons and
// texts. Both pages use 1010, 1011 and 1113 for controls of their own.
#define IDS_BQ_ND_NO_DATA 25
#define IDS_BQ_ND_DATA_INFO 26
#define IDS_BQ_ND_SHOW_COLOR_SCALE 28
#define IDD_ND_DISPLAY_PP 157
#define IDD_ND_STYLE_PP 160
#define IDI_ND_SHAPE0 161
#define IDI_ND_SHAPE2 162
#define IDI_ND_SHAPE1 163
#define IDI_ND_SHAPE3 164
#define IDI_ND_SCALE_X 165
#define IDI_ND_SCALE_Y 166
#define IDC_ND_SCALE_X 1010
#define IDC_ND_SCALE_Y 1011
#define IDC_ND_X_DIM 1102
#define IDC_ND_Y_DIM 1103
#define IDC_ND_Z_DIM 1104
#define IDC_ND_COLOR_SCHEME 1110
#define IDC_ND_TITLE_BOX 1113
#define IDC_ND_Z_AUTO 1126
#define IDC_ND_Z_FIXED 1127
#define IDC_ND_Z_MIN 1128
#define IDC_ND_Z_MAX 1129
#define IDC_ND_INFO 1130
#define IDC_NS_BY_VALUE 1010
#define IDC_NS_SMALL_FRONT 1011
#define IDC_NS_SHAPE0 1111
#define IDC_NS_SHAPE1 1112
#define IDC_NS_SHAPE2 1113
#define IDC_NS_X_FIXED 1114
#define IDC_NS_X_MEAN 1115
#define IDC_NS_X_INDIVIDUAL 1116
#define IDC_NS_X_SIZE 1117
#define IDC_NS_X_FACTOR 1118
#define IDC_NS_Y_FIXED 1119
#define IDC_NS_Y_MEAN 1120
#define IDC_NS_Y_INDIVIDUAL 1121
#define IDC_NS_Y_SIZE 1122
#define IDC_NS_Y_FACTOR 1123
#define IDC_NS_SQUARE 1124
#define IDC_NS_SHAPE3 1125
