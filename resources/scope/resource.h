// Resource ids of Scope.
#pragma once

#define IDS_SCOPE_AUTOSKALA_X 11
#define IDS_SCOPE_AUTOSKALA_Y 12
#define IDS_SCOPE_OPTIONEN 19
#define IDS_SCOPE_ZOOM_REIN 22
#define IDS_SCOPE_ZOOM_RAUS 23
#define IDS_SCOPE_FEHLER_OEFFNEN 34
#define IDS_SCOPE_KEINE_DATEN 35
#define IDS_SCOPE_SKALA_AB_NULL 43
#define IDS_SCOPE_ZUM_SKALENENDE 46
#define IDS_SCOPE_ABSOLUTE_X 62
#define IDS_SCOPE_ZENTRIERTER_Y_ZOOM 63
#define IDS_SCOPE_GLOBALE_Y 64
#define IDS_SCOPE_NEU_OEFFNEN 89

// Zoom buttons of the scale areas: in, out, autoscale, to zero (x, y) and
// to the top of the scale (z).
#define IDI_SCOPE_ZOOM_NULL_X 151
#define IDI_SCOPE_ZOOM_NULL_Y 152
#define IDI_SCOPE_ZOOM_REIN 154
#define IDI_SCOPE_ZOOM_RAUS 155
#define IDI_SCOPE_ZOOM_AUTO 158
#define IDI_SCOPE_ZOOM_OBEN 180

// The context menu of the scale areas.
#define IDR_SCOPE_SKALA_MENUE 163
#define ID_SCOPE_EINSTELLUNGEN 40002
#define ID_SCOPE_VARIANTE 40004
#define ID_SCOPE_TREPPE 40005
#define ID_SCOPE_PAPIER 40008
#define ID_SCOPE_GRAFIK_DATEI 40009
#define ID_SCOPE_GRAFIK_ABLAGE 40010
#define ID_SCOPE_OPTIONEN 40012
#define ID_SCOPE_KONTINUIERLICH_Y 40015
#define ID_SCOPE_EXCEL 40017
#define ID_SCOPE_MAUSPOSITION 40018
#define ID_SCOPE_BESITZER 40045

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
