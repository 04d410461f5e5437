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

// The spectrogram window: its texts, its context menu 134 with the commands,
// the section dialog 131 and the value-interval dialog 132 with their controls.
#define IDS_BQ_NO_DATA_AVAILABLE 31
#define IDS_BQ_Z_INTERVAL_UNUSABLE 33
#define IDR_SPECTRO_MENU 134
#define ID_SPW_DATA_INFO 2775
#define ID_SPW_STANDARD 2776
#define ID_SPW_GOLD 2777
#define ID_SPW_RED_BLUE 2778
#define ID_SPW_GREY 2779
#define ID_SPW_VALUE_INTERVALS 2783
#define ID_SPW_LEFT_RIGHT 2784
#define ID_SPW_DOWN_UP 2785
#define ID_SPW_SECTION_BOTH 2786
#define ID_SPW_SECTION_NONE 2787
#define ID_SPW_SECTION_AT 2788
#define ID_SPW_SECTION_HORIZONTAL 2791
#define ID_SPW_SECTION_VERTICAL 2792
#define ID_SPW_EDIT_LAYOUT 2793
#define ID_SPW_OCEAN 2794
#define ID_SPW_EARTH 2796
#define ID_SPW_GREY_INVERTED 2797
#define ID_SPW_USER_DEFINED 2798
#define ID_SPW_LOAD_DEFINITION 2799
#define ID_SPW_CURSOR_SET 2800
#define ID_SPW_CURSOR_REMOVE 2801
#define ID_SPW_PROPERTIES 32771
#define IDD_SPECTRO_SECTION 131
#define IDC_SS_FIRST_TEXT 2008
#define IDC_SS_SECOND_TEXT 2010
#define IDC_SS_FIRST_MIN 2011
#define IDC_SS_FIRST_MAX 2012
#define IDC_SS_SECOND_MIN 2013
#define IDC_SS_SECOND_MAX 2014
#define IDC_SS_FIRST_UNIT 2015
#define IDC_SS_SECOND_UNIT 1154
#define IDD_SPECTRO_VALUES 132
#define IDC_SW_Z_MIN 2000
#define IDC_SW_Z_MAX 2001
#define IDC_SW_H_MIN 2002
#define IDC_SW_H_MAX 2003
#define IDC_SW_V_MIN 2004
#define IDC_SW_V_MAX 2005
#define IDC_SW_H_NICE 2006
#define IDC_SW_V_NICE 2007
#define IDC_SW_Z_NICE 2008
#define IDC_SW_H_DATA_MIN 2010
#define IDC_SW_H_DATA_MAX 2011
#define IDC_SW_V_DATA_MIN 2012
#define IDC_SW_V_DATA_MAX 2013
#define IDC_SW_Z_DATA_MIN 2014
#define IDC_SW_Z_DATA_MAX 2017
#define IDC_SW_H_UNIT 1154
#define IDC_SW_V_UNIT 2015
#define IDC_SW_Z_UNIT 1156
#define IDC_SW_MODE_FULL 2019
#define IDC_SW_MODE_PERCENT 2020
#define IDC_SW_MODE_BELOW 2021
#define IDC_SW_PERCENT 2022
#define IDC_SW_RANGE 2023
#define IDC_SW_APPLY 2024
#define IDD_BQ_OGL_VIEW_PP 140
#define IDC_OV_POS_X 1027
#define IDC_OV_POS_Y 1028
#define IDC_OV_POS_Z 1029
#define IDC_OV_ROT_X 1030
#define IDC_OV_ROT_Y 1031
#define IDC_OV_ROT_Z 1032
#define IDC_OV_DIST_X 1033
#define IDC_OV_DIST_Y 1034
#define IDC_OV_DIST_Z 1035
#define IDC_OV_RESET 1036
#define IDC_OV_STEP_FIRST 1048
#define IDC_OV_STEP_LAST 1065
#define IDC_OV_DOWN_TOP 1073
#define IDC_OV_LEFT_RIGHT 1074
#define IDC_OV_PLANE_X_BOTTOM 1076
#define IDC_OV_PLANE_X_TOP 1077
#define IDC_OV_PLANE_Y_BOTTOM 1078
#define IDC_OV_PLANE_Y_TOP 1082
#define IDC_OV_PLANE_Z_BOTTOM 1080
#define IDC_OV_PLANE_Z_TOP 1083
// The cover window: its two cursors, the cover's context menu (155) and the
// cover window's page (193).
#define IDC_BQ_COVER_CURSOR 144
#define IDC_BQ_COVER_MOVE_CURSOR 145
#define IDR_COVER_MENU 155
#define IDD_COVER_WINDOW_PP 193
#define IDC_CW_MIRAGE 1010
#define IDC_CW_ATTACH 1226
// The area cover's texts.
#define IDS_BQ_COVER_SEA_ERROR 2130
#define IDS_BQ_COVER_INVALID_RANGE 2131
#define IDS_BQ_COVER_AREA_NOT_FOUND 2132
#define IDS_BQ_COVER_SAVE_AS 2133
#define IDS_BQ_COVER_REALLY_DELETE 2134
#define IDS_BQ_COVER_TIP_NEW_POINT 2135
#define IDS_BQ_COVER_TIP_CHANGE_POINT 2136
#define IDS_BQ_COVER_TIP_DELETE_POINT 2137
#define IDS_BQ_COVER_TIP_POINT_SIZE 2138
#define IDS_BQ_COVER_TIP_LINE_WIDTH 2139
#define IDS_BQ_COVER_TIP_POINT_SHAPE 2140
#define IDS_BQ_COVER_TIP_LINE_COLOUR 2141
#define IDS_BQ_COVER_TIP_FILL_COLOUR 2142
#define IDS_BQ_COVER_SEA_WRITE_ERROR 2143
// German only, tagged neutral: a string block of their own (ids 2160-2175),
// since a block of the interface language would hide them.
#define IDS_BQ_COVER_LOCKED 2160
#define IDS_BQ_COVER_SEA_IN_USE 2161
// The area cover's pages: areas (149), points (150), value range (156), and
// their icons (151-157).
#define IDD_COVER_AREA_PP 149
#define IDD_COVER_POINTS_PP 150
#define IDD_COVER_RANGE_PP 156
#define IDI_CP_NEW_POINT 151
#define IDI_CP_DELETE_POINT 152
#define IDI_CP_CHANGE_POINT 153
#define IDI_CA_SHAPE_CIRCLE 154
#define IDI_CA_SHAPE_CROSS 155
#define IDI_CA_SHAPE_SQUARE 156
#define IDI_CA_SHAPE_DISC 157
#define IDC_CA_FILE 1084
#define IDC_CA_SAVE 1086
#define IDC_CA_LOAD 1087
#define IDC_CA_CHOOSE 1088
#define IDC_CA_DELETE 1089
#define IDC_CA_FILL 1010
#define IDC_CA_LINE_COLOUR 1093
#define IDC_CA_FILL_COLOUR 1094
#define IDC_CA_LINE_SAMPLE 1095
#define IDC_CA_FILL_SAMPLE 1096
#define IDC_CA_POINT_SIZE 1097
#define IDC_CA_LINE_WIDTH 1098
#define IDC_CA_SHAPE0 1099
#define IDC_CA_SHAPE1 1100
#define IDC_CA_SHAPE2 1101
#define IDC_CA_SHAPE3 1102
#define IDC_CA_AREA 1131
#define IDC_CP_LIST 1087
#define IDC_CP_X 1088
#define IDC_CP_Y 1089
#define IDC_CP_WIDTH 1090
#define IDC_CP_NEW 1091
#define IDC_CP_DELETE 1092
#define IDC_CP_CHANGE 1093
#define IDC_CP_SUM 1098
#define IDC_CR_X_MIN 1008
#define IDC_CR_Y_MIN 1009
#define IDC_CR_AUTO 1010
#define IDC_CR_X_MAX 1017
#define IDC_CR_Y_MAX 1018
#define IDC_CR_DB 1101

// The spectrogram's order-line page 166.
#define IDD_SPECTRO_LINES_PP 166
#define IDC_SL_SHOW 1010
#define IDC_SL_FREQUENCIES 1132
#define IDC_SL_ORDERS 1133
#define IDC_SL_TEXT 1134
#define IDC_SL_WIDTH 3139

// The spectrogram module's page 154 "Elements".
#define IDD_SPECTRO_ELEMENTS_PP 154
#define IDC_SE_COLOUR 1033
#define IDC_SE_SCALE 1064
#define IDC_SE_H_SECTION 1080
#define IDC_SE_V_SECTION 1081
#define IDC_SE_SCALE_DISTANCE 1082
#define IDC_SE_H_DISTANCE 1083
#define IDC_SE_V_DISTANCE 1084
#define IDC_SE_TICK_LENGTH 1085
#define IDC_SE_TICK_WIDTH 1086
#define IDC_SE_LINE_WIDTH 1087
