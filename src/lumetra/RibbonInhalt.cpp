#include "lumetra/RibbonInhalt.h"

#include "resource.h"

namespace RibbonInhalt {

namespace {

using RK = RibbonElementKind;

// ---- the application menu

constexpr RibbonMenuItemDesc kMenu[] = {
    {.id = IDC_PROJEKT_WECHSELN, .text = L"Open Project", .smallImage = kProjektOeffnen},
    {.id = ID_LUMETRA_FILE_OPEN, .text = L"Load Archive", .smallImage = kArchivLaden},
    {.id = IDC_DATENBANK_ZEIGEN, .text = L"Load from server", .smallImage = kServer},
    {.id = ID_LUMETRA_FILE_NEW, .text = L"Unload all", .smallImage = kAllesEntladen},
    {.id = ID_DATEI_WORKSPACE_LADEN, .text = L"Load Workspace", .smallImage = kWorkspaceLaden},
    {.id = IDC_OPEN_ARLU_DIALOG, .text = L"Extended Controls", .smallImage = kErweiterteSteuerung},
    {.id = ID_LUMETRA_FILE_PRINT, .text = L"Print active page", .smallImage = kDrucken},
    {.id = ID_PRINT_ALL_PAGES, .text = L"Print all pages", .smallImage = kAlleDrucken},
    {.id = ID_LUMETRA_FILE_PRINT_PREVIEW, .text = L"Print preview", .smallImage = kDruckvorschau},
    {.id = ID_LUMETRA_FILE_PRINT_SETUP, .text = L"Print setup", .smallImage = kDruckereinrichtung},
    {.id = ID_LUMETRA_APP_ABOUT, .text = L"Version Info", .smallImage = kVersion, .largeImage = kVersion},
    // Its pictures follow the project's modified state.
    {.id = ID_LUMETRA_FILE_SAVE, .text = L"Save project", .smallImage = kSpeichern},
    {.id = ID_DATEI_AUTOSPEICHERN, .text = L"Autosave at exit", .smallImage = kAutoSpeichern},
    {.id = IDC_NOT_AUS, .text = L"Emergency Exit", .smallImage = kNotAus},
};
constexpr RibbonMenuItemDesc kMenuUnten[] = {
    {.id = ID_LUMETRA_APP_EXIT, .text = L"Close", .smallImage = kSchliessen},
};
constexpr RibbonApplicationDesc kAnwendung{.id = ID_APPLICATION_BUTTON,
                                           .pictureId = IDB_ANWENDUNGSKNOPF,
                                           .smallImagesId = IDB_MENU_KLEIN,
                                           .largeImagesId = IDB_MENU_GROSS,
                                           .items = kMenu,
                                           .bottomItems = kMenuUnten,
                                           .recentTitle = L"Recent Documents",
                                           .recentWidth = 300};

// ---- Start

constexpr RibbonElementDesc kMessungen[] = {
    {.kind = RK::LargeButton, .id = IDC_OPEN_ARLU_DIALOG, .text = L"Extended Controls",
     .smallImage = kErweiterteSteuerung, .largeImage = kErweiterteSteuerung},
    {.kind = RK::Button, .id = ID_LUMETRA_FILE_OPEN, .text = L"Load Archives", .smallImage = kArchivLaden},
    {.kind = RK::Button, .id = IDC_ORDNER_LADEN, .text = L"Load Folder", .smallImage = kOrdnerLaden},
    {.kind = RK::Button, .id = IDC_DATENBANK_ZEIGEN, .text = L"Load from Server", .smallImage = kServer},
    {.kind = RK::Button, .id = ID_DATENBANK_SCHNELLABFRAGE, .text = L"Simple Query", .smallImage = kSchnellabfrage},
    {.kind = RK::LargeButton, .id = ID_LUMETRA_FILE_NEW, .text = L"Unload all", .smallImage = kAllesEntladen,
     .largeImage = kAllesEntladen},
};
constexpr RibbonMenuItemDesc kWerkzeugfensterMenu[] = {
    {.id = ID_MESSUNGEN_LISTE_PANE, .text = L"List of Measurements", .smallImage = kListenFenster},
    {.id = ID_INHALTSBAUM_PANE, .text = L"Data content tree", .smallImage = kBaumFenster},
    {.id = ID_MESSUNGS_INFO_PANE, .text = L"Measurement info", .smallImage = kInfoFenster},
    {.separator = true},
    {.id = ID_VIEW_MESSAGEBAR, .text = L"Message Bar", .smallImage = kMeldungsleiste},
    {.id = ID_AUSGABEFENSTER_ZEIGEN, .text = L"Output window", .smallImage = kAusgabefenster},
};
constexpr RibbonElementDesc kAnzeige[] = {
    {.kind = RK::Button, .id = ID_REFRESH_CURVEDISPLAY, .text = L"Refresh Display", .smallImage = kAktualisieren},
    {.kind = RK::Label, .text = L"Show limit curves:"},
    {.kind = RK::Button, .id = ID_GRENZENZEIGEN_KEINE, .text = L"No limits", .group = 1},
    {.kind = RK::Button, .id = ID_GRENZENZEIGEN_LETZTE, .text = L"Last limit", .group = 1},
    {.kind = RK::Button, .id = ID_GRENZENZEIGEN_ALLE, .text = L"All limits", .group = 1},
    {.kind = RK::Button, .id = ID_DATA_PREVIEW, .text = L"Quick Data View", .smallImage = kSchnellansicht},
    {.kind = RK::Button, .id = ID_LUMETRA_WINDOW_CASCADE, .text = L"Arrange Windows", .smallImage = kUeberlappend},
    {.kind = RK::Button, .id = ID_LUMETRA_WINDOW_TILE_HORZ, .text = L"Tile Windows", .smallImage = kNebeneinander},
    {.kind = RK::MenuButton, .id = IDC_TOOL_WINDOWS, .text = L"Tool Windows", .smallImage = kWerkzeugfenster,
     .items = kWerkzeugfensterMenu},
};
constexpr RibbonElementDesc kLayoutSeiten[] = {
    {.kind = RK::Label, .text = L"Layout Pages:"},
    {.kind = RK::ComboBox, .id = ID_RBBON_LAYOUTS_COMBO, .width = 115},
    {.kind = RK::Button, .id = IDC_LAYOUT_OEFFNEN, .text = L"Open selected page", .smallImage = kSeiteOeffnen},
    {.kind = RK::Button, .id = IDC_ALLE_WISCHEN, .text = L"Clean all pages", .smallImage = kAlleWischen},
    {.kind = RK::Button, .id = IDC_LAYOUT_WISCHEN, .text = L"Clean selected page", .smallImage = kSeiteWischen},
    {.kind = RK::Button, .id = IDC_ALLE_SCHLIESSEN, .text = L"Close all pages", .smallImage = kSeitenSchliessen},
    {.kind = RK::Button, .id = IDC_LAYOUT_ZOOM_IN, .text = L"Zoom in", .smallImage = kZoomGroesser,
     .separatorBefore = true},
    {.kind = RK::Button, .id = IDC_LAYOUT_ZOOM_AUTO, .text = L"Zoom auto", .smallImage = kZoomAuto},
    {.kind = RK::Button, .id = IDC_LAYOUT_ZOOM_OUT, .text = L"Zoom out", .smallImage = kZoomKleiner},
};
constexpr RibbonElementDesc kRapports[] = {
    {.kind = RK::Label, .text = L"Select Rapport:"},
    {.kind = RK::ComboBox, .id = ID_RIBBON_RAPPRTS_COMBO, .width = 108},
    {.kind = RK::Button, .id = ID_WERKZEUGE_RAPPORTEDITOR, .text = L"Rapport Editor", .smallImage = kRapportEditor},
    {.kind = RK::LargeButton, .id = IDC_RAPPORT_STARTEN, .text = L"Start Rapport", .smallImage = kRapportStarten,
     .largeImage = kRapportStarten},
};
constexpr RibbonPanelDesc kStart[] = {
    {L"Measurements", kMessungen},
    {L"Display", kAnzeige},
    {L"Layout Pages", kLayoutSeiten},
    {L"Rapports", kRapports},
};

// ---- Tools

constexpr RibbonElementDesc kWerkzeuge[] = {
    {.kind = RK::Button, .id = IDC_ARCHIVSTRUKTUR_ZEIGEN, .text = L"Show Archive Structure",
     .smallImage = kArchivStruktur},
    {.kind = RK::Button, .id = IDC_GRAPHMOD_BAUM_ZEIGEN, .text = L"Graphics Module Tree", .smallImage = kModulBaum},
    {.kind = RK::Button, .id = IDC_CALL_ARCHIVVERGLEICH, .text = L"Archive Content Comparison",
     .smallImage = kVergleich},
    {.kind = RK::Button, .id = IDC_RESET_COLORTABLE, .text = L"Manage curve colors", .smallImage = kFarben},
    {.kind = RK::Button, .id = IDC_SEDIMENTFILTER, .text = L"Project file cleanup", .smallImage = kBereinigen},
};
constexpr RibbonElementDesc kMessliste[] = {
    {.kind = RK::Button, .id = ID_TOOLS_LISTE_CLIPBOARD, .text = L"Copy to clipboard", .smallImage = kZwischenablage},
    {.kind = RK::Button, .id = ID_TOOLS_LISTE_HTML, .text = L"Save list to file", .smallImage = kListeSpeichern},
    {.kind = RK::Button, .id = ID_TOOLS_ARCHIV_EXPORT, .text = L"Export rdt file", .smallImage = kRdtExport,
     .separatorBefore = true},
    {.kind = RK::Button, .id = ID_TOOLS_LISTE_EXPORT_RDC, .text = L"Save Workspace",
     .smallImage = kWorkspaceSpeichern},
    {.kind = RK::Button, .id = ID_DATEI_WORKSPACE_LADEN, .text = L"Load Workspace", .smallImage = kWorkspaceLaden},
    {.kind = RK::Button, .id = ID_TOOLS_MARKED_TO_TOP, .text = L"Marked to top of list", .smallImage = kMarkierteOben,
     .separatorBefore = true},
    {.kind = RK::Button, .id = ID_TOOLS_FILTER_AND_MARK, .text = L"Filter and mark", .smallImage = kFiltern},
    {.kind = RK::Button, .id = ID_TOOLS_GROUP_ADMIN, .text = L"Group administration", .smallImage = kGruppen},
};
constexpr RibbonPanelDesc kTools[] = {
    {L"Toolbox", kWerkzeuge},
    {L"List of Measurements", kMessliste},
};

// ---- Setup

constexpr RibbonElementDesc kProjekt[] = {
    {.kind = RK::Button, .id = IDC_PROJEKT_OPTIONEN, .text = L"Project Settings", .smallImage = kProjektOptionen},
    {.kind = RK::Button, .id = ID_PROJEKT_VERZEICHNIS, .text = L"Project Folder", .smallImage = kProjektOrdner},
    // Its picture follows the write protection.
    {.kind = RK::Button, .id = IDC_SPERRUNGEN, .text = L"Write protection", .smallImage = kOffen},
    {.kind = RK::Button, .id = ID_PROJEKT_WAVE_SETTINGS, .text = L"Wave File Settings", .smallImage = kWave},
    {.kind = RK::Button, .id = ID_ANSICHT_SPRACHE, .text = L"Change language", .smallImage = kSprache},
};
constexpr RibbonElementDesc kServerEinrichtung[] = {
    {.kind = RK::Label, .text = L"Connect to server using:"},
    {.kind = RK::Button, .id = ID_PREFERRED_YMBRA, .text = L"Ostrel", .group = 1},
    {.kind = RK::Button, .id = ID_PREFERRED_SQL, .text = L"SQL Server", .group = 1},
    {.kind = RK::Button, .id = IDC_OSTREL_CONNECTION, .text = L"Korvan Ostrel", .smallImage = kOstrel,
     .separatorBefore = true},
    {.kind = RK::Button, .id = IDC_DATENBANK_VERBINDUNG, .text = L"SQL Server Connection",
     .smallImage = kSqlVerbindung},
    {.kind = RK::Button, .id = IDC_DATENBANK_SUCHPFADE, .text = L"Archive Search Paths", .smallImage = kSuchpfade},
};
constexpr RibbonElementDesc kMerkmale[] = {
    {.kind = RK::CheckBox, .id = IDC_DISPLAY_TABBED_WINDOWS, .text = L"Use tabbed window style"},
    {.kind = RK::CheckBox, .id = ID_ANSICHT_NUR_EIN_MONITOR, .text = L"Use only main monitor"},
    {.kind = RK::CheckBox, .id = ID_TOOLS_DEBUGMODUS, .text = L"Archive Reader debug mode"},
    {.kind = RK::CheckBox, .id = ID_ANSICHT_DATENBANK, .text = L"(currently unused)"},
};
constexpr RibbonElementDesc kProjektwechsel[] = {
    {.kind = RK::ComboBoxEdit, .id = ID_PROJEKT_FAVORITEN_COMBO, .text = L"Favorites:", .width = 108},
    {.kind = RK::Button, .id = IDC_PROJEKT_FAVORIT_WECHSELN, .text = L"Switch to selected project",
     .smallImage = kProjektWechseln},
    {.kind = RK::Button, .id = IDC_PROJEKT_FAVORITEN, .text = L"Project Favorites Admin", .smallImage = kFavoriten},
};
constexpr RibbonPanelDesc kSetup[] = {
    {L"Project Settings", kProjekt},
    {L"Server Setup", kServerEinrichtung},
    {L"Features", kMerkmale},
    {L"Project Switching", kProjektwechsel},
};

constexpr RibbonCategoryDesc kKategorien[] = {
    {L"Start", IDB_RIBBON_KLEIN, IDB_RIBBON_GROSS, RGB(255, 0, 255), kStart},
    {L"Tools", IDB_RIBBON_KLEIN, IDB_RIBBON_GROSS, RGB(255, 0, 255), kTools},
    {L"Setup", IDB_RIBBON_KLEIN, IDB_RIBBON_GROSS, RGB(255, 0, 255), kSetup},
};

// ---- the data views' context

constexpr RibbonElementDesc kAllgemein[] = {
    {.kind = RK::CheckBox, .id = ID_DATAVIEW_REUSE_CHECK, .text = L"Reuse Data View Windows"},
    {.kind = RK::SpinEdit, .id = ID_DATAVIEW_MAX_WINDOWS_SPIN, .text = L"Max. number of windows:", .width = 70,
     .spinMin = 1, .spinMax = 100},
    {.kind = RK::Button, .id = ID_DATAVIEW_CLOSE_ALL, .text = L"Close all data views",
     .smallImage = kAnsichtenSchliessen},
};
constexpr RibbonElementDesc kEinzelwerte[] = {
    {.kind = RK::CheckBox, .id = ID_SCHNELLANSICHT_EZAKEWE_MIT_GRENZE, .text = L"Show limits in graphs"},
    {.kind = RK::CheckBox, .id = ID_DATAVIEW_SVEVAL_IN_GROUPS, .text = L"Use groups in evaluation"},
    {.kind = RK::CheckBox, .id = ID_DATAVIEW_SEVAL_MARK_UPPERLIM, .text = L"Mark values above limit"},
    {.kind = RK::CheckBox, .id = ID_DATAVIEW_SEVAL_AUTO_INTERVAL, .text = L"Distribution: auto interval",
     .separatorBefore = true},
    {.kind = RK::Edit, .id = ID_DATAVIEW_SEVAL_XMIN, .text = L"x min:", .width = 71},
    {.kind = RK::Edit, .id = ID_DATAVIEW_SEVAL_XMAX, .text = L"x max:", .width = 70},
    {.kind = RK::CheckBox, .id = ID_DATAVIEW_SEVAL_AUTO_DELTA, .text = L"Distribution: auto resolution"},
    {.kind = RK::Edit, .id = ID_DATAVIEW_SEVAL_BIN_WIDTH, .text = L"x bin width:", .width = 70},
    {.kind = RK::Button, .id = ID_DATAVIEW_SEVAL_REFRESH, .text = L"Recalculate Distribution",
     .smallImage = kNeuBerechnen},
};
constexpr RibbonElementDesc kKurven[] = {
    {.kind = RK::CheckBox, .id = IDC_DATAVIEW_KURVEN_MIT_GRENZEN, .text = L"Show limit curves"},
    {.kind = RK::CheckBox, .id = IDC_DATAVIEW_KURVEN_FOKUS_DICK, .text = L"Draw Focus in bold"},
    {.kind = RK::CheckBox, .id = IDC_DATAVIEW_KURVEN_MARKEN_DICK, .text = L"Draw marked in bold"},
    {.kind = RK::Button, .id = ID_DATAVIEW_KURVEN_SKALA_MERKEN, .text = L"Store scaling", .smallImage = kSkalaMerken},
    {.kind = RK::Button, .id = ID_DATAVIEW_KURVEN_TRANSFER_SCALING, .text = L"Transfer scaling",
     .smallImage = kSkalaUebertragen},
    {.kind = RK::CheckBox, .id = ID_DATAVIEW_KURVEN_FIXED_SCALING, .text = L"Use stored scaling"},
};
constexpr RibbonPanelDesc kDatenfenster[] = {
    {L"General", kAllgemein},
    {L"Single Value Statistics", kEinzelwerte},
    {L"Curve Display", kKurven},
};
constexpr RibbonCategoryDesc kDatenKategorien[] = {
    {L"Data Window Options", IDB_RIBBON_KLEIN, IDB_RIBBON_GROSS, RGB(255, 0, 255), kDatenfenster},
};
constexpr RibbonContextDesc kKontexte[] = {
    {kDatenansichtKontext, L"Data View", AFX_CategoryColor_Blue, kDatenKategorien},
};

constexpr UINT kSchnellzugriff[] = {ID_LUMETRA_FILE_SAVE, IDC_PROJEKT_FAVORITEN, IDC_SPERRUNGEN,
                                    ID_LUMETRA_APP_ABOUT};

constexpr RibbonBarDesc kRibbon{.categories = kKategorien,
                                .application = &kAnwendung,
                                .quickAccess = kSchnellzugriff,
                                .tabsButton = ID_LUMETRA_APP_ABOUT,
                                .contexts = kKontexte};

}  // namespace

const RibbonBarDesc& Beschreibung() {
  return kRibbon;
}

}  // namespace RibbonInhalt
