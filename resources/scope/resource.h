// Resource ids of Scope.
#pragma once

#define IDS_SCOPE_OPTIONEN 19
#define IDS_SCOPE_FEHLER_OEFFNEN 34
#define IDS_SCOPE_NEU_OEFFNEN 89

// Mouse cursors of the panes: dragging a curve point, moving vertically
// (a curve with Shift, the horizontal cursor), moving horizontally (a data
// cursor).
#define IDC_SCOPE_PUNKT_ZIEHEN 176
#define IDC_SCOPE_SENKRECHT 177
#define IDC_SCOPE_WAAGERECHT 207
// Names of the value display kinds: 100 + display type.
#define IDS_WERTANZEIGER_DIGITAL 100
#define IDS_WERTANZEIGER_ZEIGER 101
#define IDS_WERTANZEIGER_BALKEN 102
#define IDS_WERTANZEIGER_AUGE 103
#define IDS_WERTANZEIGER_VERLAUF 104
#define IDS_WERTANZEIGER_SAEULE 105

// The settings dialog of a gauge.
#define IDD_ANALOGANZEIGER 181
#define IDC_AA_STIL 1086
#define IDC_AA_FARBSCHEMA 1087
#define IDC_AA_NAME_ZEIGEN 1088
#define IDC_AA_EINHEIT_ZEIGEN 1089
#define IDC_AA_WERT_ZEIGEN 1090
#define IDC_AA_MINIMUM 1019
#define IDC_AA_MAXIMUM 1020
#define IDC_AA_GRENZE 1021
#define IDC_AA_MARKE 1022
#define IDC_AA_GRENZE_AN 1092
#define IDC_AA_MARKE_AN 1093
#define IDC_AA_STELLEN 1094
#define IDC_AA_NACHKOMMA 1095
#define IDC_AA_NAME 1096
#define IDC_AA_HZ_AUS_RPM 1097
#define IDC_AA_DIREKT 1117
#define IDC_AA_DAEMPFUNG 1118
#define IDC_AA_SPITZENWERT 1119
#define IDC_AA_DIRECTDRAW 1120
#define IDC_AA_PREFIX 1122
#define IDC_AA_URSPRUNG 1150
#define IDC_AA_SCHLIESSEN 1003
