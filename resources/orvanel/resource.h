// Resource ids of the whole Orvanel library: strings, dialogs, controls and
// menus of every part of it share this one header, so no id is given twice.

// Strings
#define IDS_DATEI_OEFFNEN_FEHLER 10
#define IDS_ARCHIVE_LADEN 120
#define IDS_ARCHIV_ZU_KLEIN 293
#define IDS_MW_STANDARDABW_MW 65
#define IDS_MW_STANDARDABW_SA 66
#define IDS_SQL_SEITE_ZEIGEN 64
#define IDS_MODULBAUM_ZEIGEN 70
#define IDS_ARCHIVSTRUKTUR_ZEIGEN 83
#define IDS_SCHLIESSEN 157
#define IDS_DATENBANK_ANBINDUNG 178
#define IDS_AUSW_MW_KURZ 198
#define IDS_AUSW_SA_KURZ 199
#define IDS_AUSW_MINIMUM 202
#define IDS_AUSW_MAXIMUM 203
#define IDS_AUSW_REGRESSION 204
#define IDS_AUSW_REGRESSION_FIX 205
#define IDS_AUSW_GLAETTUNG 206
#define IDS_AUSW_AUFWEITUNG 266
#define IDS_VERBINDUNG_ERGEBNISDB 328
#define IDS_ERWEITERTE_FUNKTIONEN 331

// Dialogs: the pages of the module's sheet and the dialogs the root module
// owns. Their controls come with the issues that fill each page.
#define IDD_GRAPHIK_ZUORDNEN 134
#define IDD_GTRARLU_LISTE 144
#define IDD_GTRARLU_DATEN 145
#define IDD_GTRARLU_ARCHIVE 146
#define IDD_GTRARLU_LAYOUTS 147
#define IDD_GTRARLU_SQL 156
#define IDD_GTRARLU_RAPPORT 161
#define IDD_FARBVERWALTUNG 342
#define IDD_GRUPPEN_VERWALTER 346
#define IDD_GTRARLU_GRUPPEN 3003

// Controls
#define IDC_LISTE 1024
#define IDC_LISTE_TITEL 1137
#define IDC_ARCHIVE_TITEL 1539
#define IDC_LAYOUT_LISTE 1049
#define IDC_RAPPORT_COMBO 1113
#define IDC_SQL_STATUS 1632
#define IDC_DATEN_BAUM 1026
