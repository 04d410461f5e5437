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
