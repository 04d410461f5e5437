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
