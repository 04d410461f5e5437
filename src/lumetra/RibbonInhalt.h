// The ribbon of the main frame as a constant description: the application
// menu, the categories "Start", "Tools" and "Setup", the context category
// of the data views, the quick-access toolbar and the button beside the
// tabs. Element texts are English in every user-interface language; the
// tooltips and descriptions come from the string of each command's id.
#pragma once

#include <framework/framework.h>

namespace RibbonInhalt {

// Indexes into the picture strips (16 x 16 and 32 x 32, the same pictures
// in both sizes and in every category); make_images.py draws them in this
// order.
enum Bild : int {
  kProjektOeffnen = 0,
  kArchivLaden = 1,
  kSpeichern = 2,
  kServer = 3,
  kAllesEntladen = 4,
  kWorkspaceLaden = 5,
  kErweiterteSteuerung = 6,
  kDrucken = 7,
  kAlleDrucken = 8,
  kDruckvorschau = 9,
  kDruckereinrichtung = 10,
  kVersion = 11,
  kAutoSpeichern = 12,
  kNotAus = 13,
  kSchliessen = 14,
  kOrdnerLaden = 15,
  kSchnellabfrage = 16,
  kAktualisieren = 17,
  kRapportStarten = 18,
  kSchnellansicht = 19,
  kRapportAbbrechen = 20,
  kUeberlappend = 21,
  kOffen = 22,
  kGespeichertGeaendert = 23,
  kNebeneinander = 24,
  kWerkzeugfenster = 25,
  kGesperrt = 26,
  kSeiteOeffnen = 27,
  kAlleWischen = 28,
  kGeaendertKlein = 29,
  kSeiteWischen = 30,
  kSeitenSchliessen = 31,
  kZoomGroesser = 32,
  kZoomAuto = 33,
  kZoomKleiner = 34,
  kRapportEditor = 35,
  kArchivStruktur = 36,
  kModulBaum = 37,
  kVergleich = 38,
  kFarben = 39,
  kBereinigen = 40,
  kZwischenablage = 41,
  kListeSpeichern = 42,
  kRdtExport = 43,
  kWorkspaceSpeichern = 44,
  kMarkierteOben = 45,
  kFiltern = 46,
  kGruppen = 47,
  kProjektOptionen = 48,
  kProjektOrdner = 49,
  kWave = 50,
  kSprache = 51,
  kOstrel = 52,
  kSqlVerbindung = 53,
  kSuchpfade = 54,
  kProjektWechseln = 55,
  kFavoriten = 56,
  kAnsichtenSchliessen = 57,
  kNeuBerechnen = 58,
  kSkalaMerken = 59,
  kSkalaUebertragen = 60,
  kListenFenster = 61,
  kBaumFenster = 62,
  kInfoFenster = 63,
  kMeldungsleiste = 64,
  kAusgabefenster = 65,
  kGruppieren = 66,
  kBildAnzahl = 67,
};

// The context of the data views' category.
constexpr UINT kDatenansichtKontext = 3151;

// The whole ribbon, built by CMFCRibbonBar::LoadFromDescription.
const RibbonBarDesc& Beschreibung();

}  // namespace RibbonInhalt
