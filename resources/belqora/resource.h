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


// The section exporter, the array visualizer and their pages: texts, the
// section dialog (172), the scaling page (174) and the scale-attachment
// page (195).
#define IDS_BQ_NO_PLOT 3
#define IDS_BQ_NO_TEXT_BOX 4
#define IDS_BQ_EXTERNAL_SECTION 15
#define IDD_ARRAY_SECTION_SETTINGS 172
#define IDD_ARRAY_AREA_PP 174
#define IDD_BQ_SCALE_ATTACH_PP 195
// Scaling page: rows by screen direction (x edits Z, y edits X, z edits Y).
#define IDC_AA_Y_MIN 1008
#define IDC_AA_Z_MIN 1009
#define IDC_AA_X_MIN 1010
#define IDC_AA_Y_MAX 1017
#define IDC_AA_Z_MAX 1018
#define IDC_AA_X_MAX 1019
#define IDC_AA_Z_STEP 1020
#define IDC_AA_TITLE 1028
#define IDC_AA_LOCK_Z_AREA 1030
#define IDC_AA_LOCK_X_AREA 1031
#define IDC_AA_PREFIX 1136
#define IDC_AA_Y_STEP 1143
#define IDC_AA_X_STEP 1144
#define IDC_AA_Y_UNIT 1154
#define IDC_AA_Z_UNIT 1155
#define IDC_AA_X_UNIT 1156
#define IDC_AA_MAXIMIZE 1157
#define IDC_AA_AUTO_TICKS 1159
#define IDC_AA_LOCK_Z_TICKS 1162
#define IDC_AA_LOCK_X_TICKS 1163
#define IDC_AA_TITLE_BOX 1192
#define IDC_AA_LOCK_Y_AREA 1220
#define IDC_AA_LOCK_Y_TICKS 1221
// Section dialog.
#define IDC_SS_X_MIN 1008
#define IDC_SS_T_MIN 1010
#define IDC_SS_X_MAX 1017
#define IDC_SS_T_MAX 1019
#define IDC_SS_X_PLOT 1084
#define IDC_SS_TEXT_BOX 1086
#define IDC_SS_X_POSITION 1132
#define IDC_SS_Z_POSITION 1134
#define IDC_SS_Z_PLOT 1136
#define IDC_SS_OK 1143
#define IDC_SS_CANCEL 1144
#define IDC_SS_X_UNIT 1154
#define IDC_SS_T_UNIT 1156
#define IDC_SS_X_SHOWN 3138
#define IDC_SS_Z_SHOWN 3139
// Scale-attachment page.
#define IDC_BA_X_FACTOR 1015
#define IDC_BA_Y_FACTOR 1016
#define IDC_BA_X_MODULE 1242
#define IDC_BA_Y_MODULE 1243
#define IDC_BA_X_AXIS_X 1244
#define IDC_BA_X_AXIS_Y 1245
#define IDC_BA_X_AXIS_Z 1246
#define IDC_BA_Y_AXIS_X 1247
#define IDC_BA_Y_AXIS_Y 1248
#define IDC_BA_Y_AXIS_Z 1249
#define IDC_BA_X_SHIFT 1251
#define IDC_BA_Y_SHIFT 1253
#define IDC_BA_Z_MODULE 1256
#define IDC_BA_Z_AXIS_X 1257
#define IDC_BA_Z_AXIS_Y 1258
#define IDC_BA_Z_AXIS_Z 1259
#define IDC_BA_Z_FACTOR 1260
#define IDC_BA_Z_SHIFT 1261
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
