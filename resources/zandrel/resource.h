// Resource ids of the whole Zandrel library: strings, dialogs and controls of
// every graphic module share this one header, so no id is given twice.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Strings
// The sub-module commands and the module editing dialogs.
#define IDS_GM_DELETE_QUESTION 5
#define IDS_GM_DELETE 6
#define IDS_GM_CREATE 7
#define IDS_GM_NAME_NEEDED 8
#define IDS_GM_COPY_NAME_PROMPT 16
#define IDS_GM_NOT_POSSIBLE 18
// The two modes of the create/delete dialog.
#define IDS_GM_MODE_CREATE 900
#define IDS_GM_MODE_DELETE 901
#define IDS_GM_SETTINGS 9
#define IDS_GM_NEW_SUBMODULE 10
#define IDS_GM_DELETE_SUBMODULE 14
#define IDS_GM_UNDO_TOOLTIP 27
#define IDS_GM_MODULE_INSTANCE 29
#define IDS_GM_COPY_MODULE 32
#define IDS_GM_SAVE_GRAPHICS 44
#define IDS_GM_METAFILE_ERROR 45
#define IDS_GM_SHOW_DATA_SOURCES 60
#define IDS_GM_NO_DATA_SOURCES 61

// Dialogs
#define IDD_GRECTANGLE_PP 130
#define IDD_GFRAME_PP 131
#define IDD_NEW_GRAPHMOD2 168
#define IDD_CLONE_GRAPHMOD 180
// Controls of the module editing dialogs.
#define IDC_NG_TYPE 1046
#define IDC_NG_ICON 1037
#define IDC_NG_NAME 1125
#define IDC_CG_PROMPT 1036
#define IDC_CG_NAME 1184
#define IDC_CG_AS_SUBMODULE 1185
#define IDC_CG_RECURSIVE 1186
#define IDD_NEW_GRAPHMOD 145
#define IDC_NGM_MODE 1043
#define IDC_NGM_TYPE 1046
#define IDC_NGM_TITLE 1036
#define IDC_NGM_BITMAP 1037
#define IDD_REIHENFOLGE_GM 181
#define IDC_RF_A 1187
#define IDC_RF_B 1188
#define IDC_RF_NO_CHANGE 1189
#define IDC_RF_SUBMODULE 1190
#define IDC_RF_IN_FRONT 1191
#define IDC_RF_BEHIND 1192
#define IDC_RF_FOREGROUND 1193
#define IDC_RF_BACKGROUND 1194
#define IDD_SELECT_GRAPHMOD 187
#define IDC_SG_LIST 1191
#define IDD_AUSRICHTEN 194
#define IDC_AL_TOP 1228
#define IDC_AL_LEFT 1229
#define IDC_AL_CENTER_X 1230
#define IDC_AL_CENTER_Y 1231
#define IDC_AL_RIGHT 1232
#define IDC_AL_BOTTOM 1233
#define IDC_AL_ALIGN_RIGHT 1235
#define IDC_AL_CENTER_H 1236
#define IDC_AL_CENTER_V 1237
#define IDC_AL_ADJUST_WIDTH 1238
#define IDC_AL_ADJUST_HEIGHT 1239
#define IDC_AL_ALIGN_BOTTOM 1240
#define IDC_AL_APPLY 1241
#define IDD_GRAPHMOD_UEBERNEHMEN 197
#define IDB_GM_TREE_IMAGES 198
#define IDC_GU_TREE 1265

// The page's property pages.
#define IDD_PAGE_FORMAT_PP 160
#define IDD_CARBON_COPY_PP 214
#define IDI_CC_ADD 215
#define IDI_CC_REMOVE 216
#define IDC_PF_PAPER 1003
#define IDC_PF_COLOR 1017
#define IDC_PF_CHANGE_COLOR 1018
#define IDC_PF_UNIT 1023
#define IDC_PF_BORDERS 1054
#define IDC_PF_MULTIPAGE 1333
#define IDC_PF_SCALE 1359
#define IDC_PF_SPIN 1360
#define IDC_CC_COPIES 1312
#define IDC_CC_ADD 1313
#define IDC_CC_REMOVE 1314
#define IDC_CC_HIDE 1315
#define IDC_CC_AVAILABLE 1316

// Controls of the position/size page
#define IDC_GR_XPOS 1000
#define IDC_GR_YPOS 1001
#define IDC_GR_WIDTH 1005
#define IDC_GR_HEIGHT 1006
#define IDC_GR_COLOR 1017
#define IDC_GR_CHANGE_COLOR 1018
#define IDC_GR_TRANSPARENT 1020
#define IDC_GR_NO_BACKGROUND 1021
#define IDC_GR_MOVE_ALONG 1087
#define IDC_GR_UNDO 1217
#define IDC_GR_MODULE_INFO 1225
#define IDC_GR_ALIGN 1227

// Controls of the frame page
#define IDC_GF_COLOR 1017
#define IDC_GF_CHANGE_COLOR 1018
#define IDC_GF_WIDTH 1019
#define IDC_GF_DISTANCE 1020

// The scale grids and the autoscale dialog.
#define IDS_SG_INVALID_SCALING 2
#define IDS_SG_NO_PLOT 3
#define IDD_PLOT_AUTOSCALE 166
#define IDC_PA_PROPOSE_X 1083
#define IDC_PA_PROPOSE_Y 1084
#define IDC_PA_XMIN 1114
#define IDC_PA_XMAX 1115
#define IDC_PA_XDATA_MIN 1116
#define IDC_PA_XDATA_MAX 1117
#define IDC_PA_YMIN 1118
#define IDC_PA_YMAX 1119
#define IDC_PA_YDATA_MIN 1120
#define IDC_PA_YDATA_MAX 1121
