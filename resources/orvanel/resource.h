// Resource ids of the whole Orvanel library: strings, dialogs, controls and
// menus of every part of it share this one header, so no id is given twice.

// Strings
#define IDS_DATEI_OEFFNEN_FEHLER 10
#define IDS_ARCHIVE_LADEN 120
#define IDS_ARCHIV_ZU_KLEIN 293
