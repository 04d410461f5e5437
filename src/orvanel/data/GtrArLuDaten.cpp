#include "orvanel/data/GtrArLuDaten.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <undrava/TamrelStrings.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cwchar>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DarstellOptionenPSheet.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxBerichte.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDatenAuflistung.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuDaten, CGtrArLuSeite)

namespace {

constexpr int kSeeHashGroesse = 4001;
// The longest path of the association file the page opens.
constexpr int kMaxPfad = 260;

}  // namespace

// The sheet's words follow its pages' defaults from the start, so the boxes
// read sound options even before the settings are read.
CGtrArLuDaten::CGtrArLuDaten(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_DATEN),
      m_auflistungsDialog(std::make_unique<CGtrArLuDatenAuflistung>(&m_auflistungsListe)),
      m_arbeitsClavis(CPalvornMFC::TheAsterisks()),
      m_kurvenParameterSubtypen{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 48, 49, 50, 51, 52},
      m_optionenSheet(std::make_unique<CDarstellOptionenPSheet>(IDS_DATENBOX_DARSTELLOPTIONEN, this, 0)),
      m_dispatcher(dispatcher) {
  m_auflistungsDialog->DatenSeiteSetzen(this);
  m_optionenSheet->OptionenUebernehmen();
  if (m_dispatcher)
    m_dispatcher->AddClient(CFernbedienung::kFernbedienen, this, &CGtrArLuDaten::SeitenBefehl, L"");
}

// No graph module may keep a deleted box among its users, and no box may
// outlive the seas its assignments came from.
CGtrArLuDaten::~CGtrArLuDaten() {
  if (m_dispatcher)
    m_dispatcher->RemoveClient(CFernbedienung::kFernbedienen, this);
  delete m_pStartSee;
  m_pStartSee = nullptr;
  if (m_pSeeInBenutzung != m_pZuordnungsSee)
    m_pSeeInBenutzung = m_pZuordnungsSee;
  m_wurzel.AlleGraphZuordnungenLoesen();
  m_auflistungsListe.RemoveAll();
  m_wurzel.AlleBoxenLoeschen();
  m_graphikDialog.reset();
  if (m_auflistungsDialog)
    m_auflistungsDialog->Schliessen();
  m_auflistungsDialog.reset();
  m_optionenSheet.reset();
  if (m_pZuordnungsSee != m_pApplicationSea)
    delete m_pZuordnungsSee;
  m_pZuordnungsSee = nullptr;
  m_pSeeInBenutzung = nullptr;
}

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuDaten::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_DATEN_BAUM, ETSLayout::GrowBoth));
  return result;
}

BOOL CGtrArLuDaten::OnSetActive() {
  m_seiteAktiv = 1;
  return CGtrArLuSeite::OnSetActive();
}

BOOL CGtrArLuDaten::OnKillActive() {
  m_seiteAktiv = 0;
  return CGtrArLuSeite::OnKillActive();
}

void CGtrArLuDaten::OnOK() { CGtrArLuSeite::OnOK(); }

BOOL CGtrArLuDaten::PreTranslateMessage(MSG* pMsg) { return CGtrArLuSeite::PreTranslateMessage(pMsg); }

CDatenBox* CGtrArLuDaten::SelektierteBox() const {
  if (!m_baum.GetSafeHwnd())
    return nullptr;
  HTREEITEM item = m_baum.GetSelectedItem();
  return item ? reinterpret_cast<CDatenBox*>(m_baum.GetItemData(item)) : nullptr;
}

void CGtrArLuDaten::BaumNeuAufbauenFallsOffen() {}

void CGtrArLuDaten::FesteBoxAnlegen(CDatenBox* box, int type, int subtype, UINT nameId, CDatenBox* parent,
                                    bool connect, bool heap) {
  box->Init(type, subtype);
  if (nameId)
    box->NameSetzen(LoadDllString(nameId));
  (parent ? parent : &m_wurzel)->KindEinfuegen(box);
  if (m_pModul)
    box->DatenReferenzBoxZuordnen(&m_pModul->Messungen(), connect);
  if (heap)
    m_wurzel.BoxAnmelden(box);
}

// The first of the words with a line counts; without one the box keeps the
// default.
void CGtrArLuDaten::InZusammenfassungLesen(CDatenBoxInfo* box, std::initializer_list<const wchar_t*> words,
                                           bool defaultOn) {
  box->InZusammenfassungSetzen(defaultOn);
  if (!m_pApplicationSea)
    return;
  CResourceList list(m_pApplicationSea, L"AdditionalInfoOrder");
  if (list.Status() < 0)
    return;
  for (const wchar_t* word : words) {
    if (CResourceEntry* line = list.GetLineByKey(word)) {
      box->InZusammenfassungSetzen(line->GetBoolFb(1, defaultOn));
      return;
    }
  }
}

void CGtrArLuDaten::DatenbaumAnlegen(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pExtraktor = module ? module->Extraktor() : nullptr;
  m_pApplicationSea = module ? module->ApplicationSea() : nullptr;
  CMessungReferenzSammlung* collection = module ? &module->Messungen() : nullptr;

  // The association file lies in the project folder; a path too long for
  // the system is treated like a file that cannot be opened.
  m_pZuordnungsSee = nullptr;
  if (m_pApplicationSea) {
    const CString name = m_pApplicationSea->LookupGetString(L"GraphAssociateSeaFile", 0, L"Associate.sea");
    CString folder = module && !module->ProjectPath().IsEmpty() ? module->ProjectPath() : CSeaBase::DefaultPath();
    if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/")
      folder += L"\\";
    const CString path = folder + name;
    if (!name.IsEmpty() && path.GetLength() < kMaxPfad) {
      auto* sea = new CResourceSea(kSeeHashGroesse);
      if (sea->Create(path, false))
        m_pZuordnungsSee = sea;
      else
        delete sea;
    }
    if (!m_pZuordnungsSee) {
      m_pZuordnungsSee = m_pApplicationSea;
      PrWin::Output(PrWin::General, L"%s",
                    L"Eintrag 'GraphAssociateSeaFile' im Applikationssee ungültig oder defekt!\n");
    }
  }
  m_pSeeInBenutzung = m_pZuordnungsSee;
  m_pStartSee = new CResourceSea(kSeeHashGroesse);
  m_pStartSee->Create();

  m_optionenSheet->SeitenAnlegen(m_pApplicationSea);
  m_graphikDialog = std::make_unique<CGraphikZuordnenDialog>();
  if (module)
    m_graphikDialog->LayoutWurzelSetzen(module->LayoutWurzel());
  m_graphikDialog->Vorgabe(&m_wurzel);

  static constexpr UINT kParameterIds[ParameterNamenAnzahl] = {
      IDS_DATEN_ROTOR,   IDS_DATEN_ORDNUNGSGEBER,  IDS_DATEN_BASISORDNUNG,  0,
      IDS_DATEN_ORDNUNGSDEF, IDS_DATEN_ORDNUNGEN, IDS_DATEN_ORDNUNGEN_ZUS, IDS_DATEN_ABTASTRATE,
      IDS_DATEN_TRIGGER_START, IDS_DATEN_TRIGGER_ENDE, IDS_DATEN_PROJEKT};
  for (int i = 0; i < ParameterNamenAnzahl; ++i)
    if (kParameterIds[i])
      m_parameterNamen[i] = LoadDllString(kParameterIds[i]);
  m_parameterNamen[NameBasisordnungAbs].Format(L"%s (abs.)", m_parameterNamen[NameBasisordnung].GetString());

  m_wurzel.Init(1, 0);
  m_wurzel.NameSetzen(LoadDllString(IDS_DATEN_INHALT));
  m_wurzel.ModulSetzen(module, module ? module->LayoutWurzel() : nullptr);
  m_wurzel.DatenReferenzBoxZuordnen(collection, false);
  m_wurzel.BaumNeuAufbauenSetzen(
      CVoidDelegate(new CClientVoidDelegate_Imp<CGtrArLuDaten>(this, &CGtrArLuDaten::BaumNeuAufbauenFallsOffen)));

  FesteBoxAnlegen(&m_allgDaten, 2, 16, IDS_DATEN_ALLGEMEINE_DATEN, nullptr, false, false);
  const auto info = [&](FesteInfo which, int subtype, UINT nameId, CDatenBox* parent) {
    auto* box = new CDatenBoxInfo;
    m_feste[which] = box;
    FesteBoxAnlegen(box, 3, subtype, nameId, parent, true, true);
    if (box->DatenReferenzBox())
      box->DatenReferenzBox()->InfoTypSetzen(which == InfoProjekt ? 1 : 0);
    return box;
  };
  info(InfoZeitpunkt, 1, IDS_SPALTE_ZEITPUNKT, &m_allgDaten);
  info(InfoSeriennummer, 2, IDS_SPALTE_SERIENNUMMER, &m_allgDaten);
  info(InfoTyp, 3, IDS_SPALTE_TYP, &m_allgDaten);
  info(InfoPruefstand, 5, IDS_SPALTE_PRUEFSTAND, &m_allgDaten);
  info(InfoBewertung, 4, IDS_RAPPORT_PRUEFERGEBNIS, &m_allgDaten);
  InZusammenfassungLesen(m_feste[InfoZeitpunkt], {L"$Zeitpunkt", L"$Time"}, true);
  InZusammenfassungLesen(m_feste[InfoSeriennummer], {L"$Seriennummer", L"$Serial"}, true);
  InZusammenfassungLesen(m_feste[InfoTyp], {L"$Typ", L"$Type"}, true);
  InZusammenfassungLesen(m_feste[InfoPruefstand], {L"$Prüfstand", L"$Bench", L"$Line"}, true);
  InZusammenfassungLesen(m_feste[InfoBewertung], {L"$Bewertung", L"$Result"}, true);

  m_pWeitereInfos = new CDatenBox;
  FesteBoxAnlegen(m_pWeitereInfos, 2, 17, IDS_EZAKEWE_SPEZIFIK, &m_allgDaten, false, true);
  m_pKomponentenInfos = new CDatenBox;
  FesteBoxAnlegen(m_pKomponentenInfos, 2, 56, IDS_DATEN_KOMPONENTEN, &m_allgDaten, false, true);
  info(InfoBasistyp, 44, IDS_BERICHT_BASISTYP, m_pWeitereInfos);
  info(InfoProjekt, 47, IDS_DATEN_PROJEKT, m_pWeitereInfos);
  info(InfoDateiname, 15, IDS_DATEN_DATEINAME, m_pWeitereInfos);
  CDatenBoxInfo* kind = info(InfoMessArt, 30, 0, m_pWeitereInfos);
  kind->NameSetzen(CGtrChunkInfo::MessArtName(-1));
  CDatenBoxInfo* flags = info(InfoMessEigenschaften, 46, 0, m_pWeitereInfos);
  flags->NameSetzen(L"Test Property Flags");
  InZusammenfassungLesen(m_feste[InfoBasistyp], {L"$Basistyp", L"$BaseType"}, false);
  InZusammenfassungLesen(m_feste[InfoDateiname], {L"$Dateiname", L"$FileName"}, false);
  InZusammenfassungLesen(m_feste[InfoProjekt], {L"$Projekt", L"$Project"}, false);
  InZusammenfassungLesen(m_feste[InfoMessArt], {L"$ArtDerMessung", L"$TestKind"}, false);
  InZusammenfassungLesen(m_feste[InfoMessEigenschaften], {L"$MessungEigenschaften", L"$TestProperties"}, false);

  FesteBoxAnlegen(&m_berichtsContainer, 2, 18, IDS_DATEN_BERICHTSTEXTE, nullptr, false, false);
  const auto report = [&](int subtype, UINT nameId) {
    auto* box = new CDatenBoxBerichte;
    FesteBoxAnlegen(box, 6, subtype, nameId, &m_berichtsContainer, true, true);
    return box;
  };
  m_pAlleBerichte = report(31, IDS_DATEN_ALLE_BERICHTE);
  m_pMessbericht = report(12, IDS_DATEN_MESSBERICHT);
  if (m_pMessbericht->DatenReferenzBox())
    m_pMessbericht->DatenReferenzBox()->TypSetzen(1, 2);
  m_pFehlerberichte = report(14, IDS_DATEN_FEHLERBERICHTE);
  m_pMessbericht->SummenBoxSetzen(m_pAlleBerichte);
  m_pFehlerberichte->SummenBoxSetzen(m_pAlleBerichte);
  FesteBoxAnlegen(&m_ergebnisBox, 3, 54, 0, &m_berichtsContainer, true, false);
  m_ergebnisBox.NameSetzen(TamrelStrings::ResultName(-1));
  if (m_ergebnisBox.DatenReferenzBox())
    m_ergebnisBox.DatenReferenzBox()->InfoTypSetzen(0);

  FesteBoxAnlegen(&m_einzelwertContainer, 2, 19, IDS_DATEN_EINZAHLKENNWERTE, nullptr, false, false);
  FesteBoxAnlegen(&m_nichtGeladenContainer, 2, 19, IDS_DATEN_NICHT_GELADEN, &m_einzelwertContainer, false, false);
  FesteBoxAnlegen(&m_spektrenContainer, 2, 20, IDS_ZKT_SPEKTREN, nullptr, false, false);
  FesteBoxAnlegen(&m_kurvenContainer, 2, 21, IDS_DATEN_MESSKURVEN, nullptr, false, false);
  FesteBoxAnlegen(&m_spektrogrammContainer, 2, 22, IDS_ZKT_SPEKTROGRAMME, nullptr, false, false);
  FesteBoxAnlegen(&m_extraktionsContainer, 2, 24, IDS_ZKT_EXTRAKTIONEN, nullptr, false, false);
}

void CGtrArLuDaten::DarstellungsOptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString key = instance + L"-DarstellungsOptionen";
  sea->LookupInt(lookupMode, key, m_zeigeauswahl, 0);
  sea->LookupInt(lookupMode, key, m_grenzen, 1);
  sea->LookupInt(lookupMode, key, m_rekursiv, 2);
  sea->LookupInt(lookupMode, key, m_nurLetzte, 3);
  sea->LookupInt(lookupMode, key, m_referenzen, 4);
  if (mode != lookup::write) {
    ZeitzonenKorrekturLesen();
    return;
  }
  if (m_pModul)
    m_optionenSheet->OptionenLookup(m_pModul->ApplicationSea(), lookup::write);
  m_wurzel.PositionsCodesErneuern(m_wurzel.GraphModWurzel());
  if (m_pSeeInBenutzung)
    m_wurzel.GraphZuordnungenLookup(m_pSeeInBenutzung, lookup::write, true);
  // The Application sea, standing in for a missing file, is saved with the
  // project.
  if (m_pZuordnungsSee && m_pZuordnungsSee != m_pApplicationSea) {
    m_pZuordnungsSee->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
    if (CSeaBase::GlobalWriteProtectionStatus() < 3)
      m_pZuordnungsSee->UpdateFile();
  }
}

void CGtrArLuDaten::ZeitzonenKorrekturLesen() {
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  if (sea)
    m_zeitzonenKorrektur = sea->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 1, m_zeitzonenKorrektur);
}

void CGtrArLuDaten::DarstellungAktualisieren(std::uint32_t flags) { m_darstellungen.push_back(flags); }

void CGtrArLuDaten::BaumAktualisieren(int code) { m_baumCodes.push_back(code); }

void CGtrArLuDaten::KomplettEntleeren() {
  ++m_entleeren;
  ZeitzonenKorrekturLesen();
}

void CGtrArLuDaten::MessungEntfernen(CMessungReferenz* measurement) {
  if (measurement)
    m_entfernte.push_back(measurement->MRefId());
}

void CGtrArLuDaten::ZusatzInfoSetzen(unsigned slot, const CString& title) {
  if (slot < 3)
    m_zusatzInfos[slot] = title;
}

// The containers are told by their kind; the "(not loaded)" container below
// the single values is of the same kind but opens on the first page.
void CGtrArLuDaten::OptionenFuerBoxZeigen(CDatenBox* box) {
  int page = CDarstellOptionenPSheet::Kurven;
  if (box && box->Typ() == 2) {
    const CDatenBox* parent = box->Eltern();
    const bool belowSameKind = parent && parent->IstTyp(2, box->Subtyp());
    switch (belowSameKind ? 0 : box->Subtyp()) {
    case 19:
      page = CDarstellOptionenPSheet::Einzelwerte;
      break;
    case 16:
      page = CDarstellOptionenPSheet::AllgDaten;
      break;
    case 18:
      page = CDarstellOptionenPSheet::Berichte;
      break;
    case 22:
      page = CDarstellOptionenPSheet::Spektrogramme;
      break;
    default:
      break;
    }
  }
  m_optionenSheet->StartSeiteSetzen(page);
  m_optionenSheet->DoModal();
}

CGtrArLuDaten::SDarstellOptionen CGtrArLuDaten::DarstellOptionen() const {
  SDarstellOptionen options;
  options.legendenWort = LegendenWort();
  options.legendenText = LegendenText();
  options.einzelwertTextWort = EinzelwertTextWort();
  options.beschriftungsWort = BeschriftungsWort();
  options.zahlenFormat = ZahlenFormat();
  options.zeitachse = Zeitachse();
  options.allgDatenWort = AllgDatenWort();
  options.berichtsFormatAktiv = BerichtsFormatAktiv();
  options.berichtsFormat = BerichtsFormat();
  options.alleMessungenLaden = AlleMessungenLaden();
  options.spektrenAufBezugswelle = SpektrenAufBezugswelle();
  return options;
}

// The pages take what the words say, so that the next rebuild keeps them;
// the words themselves are kept as given, bits the pages do not know too.
void CGtrArLuDaten::DarstellOptionenSetzen(const SDarstellOptionen& options) {
  CDarstellOptionenPSheet& sheet = *m_optionenSheet;
  const auto on = [](std::uint32_t word, std::uint32_t bit) { return (word & bit) ? 1 : 0; };
  CDarstellOptionenKurvenPP& k = sheet.KurvenSeite();
  const std::uint32_t legend = options.legendenWort;
  k.m_ursprung = on(legend, 0x1);
  k.m_seriennummer = on(legend, 0x2);
  k.m_zeitpunkt = on(legend, 0x4);
  k.m_typ = on(legend, 0x8);
  k.m_pruefstand = on(legend, 0x10);
  k.m_datenName = on(legend, 0x20);
  k.m_zusatzInfo = on(legend, 0x40);
  k.m_kurvenNameInTiteln = on(legend, 0x400);
  k.m_spektrenAufBezugswelle = options.spektrenAufBezugswelle ? 1 : 0;
  k.m_zusatzText = options.legendenText;

  CDarstellOptionenProtokollPP& p = sheet.EinzelwertSeite();
  const std::uint32_t text = options.einzelwertTextWort;
  p.m_werte = on(text, 0x1);
  p.m_grenzen = on(text, 0x2);
  p.m_positionen = on(text, 0x4);
  p.m_messungId = on(text, 0x8);
  p.m_tabellenkopf = on(text, 0x10);
  p.m_mwStdAbw = on(text, 0x20);
  const std::uint32_t label = options.beschriftungsWort;
  p.m_beschriftungMode = on(label, 0x1);
  p.m_beschriftungKanal = on(label, 0x2);
  p.m_beschriftungInstrument = on(label, 0x4);
  p.m_beschriftungSensor = on(label, 0x8);
  const CString& format = options.zahlenFormat;
  if (format.Left(3) == L"%5." && format.Right(1) == L"f")
    p.m_nachkommastellen = _wtoi(format.Mid(3).GetString());

  CDarstellOptionenAllgdatenPP& a = sheet.AllgDatenSeite();
  const auto general = static_cast<std::uint32_t>(options.allgDatenWort);
  a.m_bezeichnungVoran = on(general, 0x1);
  a.m_uebereinander = on(general, 0x2);
  a.m_tabellenSpalten = static_cast<int>((general >> 2) & 3);
  a.m_laufendeNummer = on(general, 0x10);
  a.m_zusammenfassung = static_cast<int>((general >> 7) & 3);

  sheet.BerichtSeite().m_projektFormat = options.berichtsFormatAktiv ? 1 : 0;
  sheet.BerichtSeite().m_format = options.berichtsFormat;
  sheet.SpektrogrammSeite().m_alleMessungenLaden = options.alleMessungenLaden ? 1 : 0;
  sheet.SpektrogrammSeite().m_zeitachse = options.zeitachse ? 1 : 0;
  sheet.WorteSetzen(legend, options.legendenText, text, label, format);
}

std::uint32_t CGtrArLuDaten::LegendenWort() const { return m_optionenSheet->LegendenWort(); }
const CString& CGtrArLuDaten::LegendenText() const { return m_optionenSheet->LegendenText(); }
std::uint32_t CGtrArLuDaten::BeschriftungsWort() const { return m_optionenSheet->BeschriftungsWort(); }
std::uint32_t CGtrArLuDaten::EinzelwertTextWort() const { return m_optionenSheet->EinzelwertTextWort(); }
const CString& CGtrArLuDaten::ZahlenFormat() const { return m_optionenSheet->ZahlenFormat(); }
bool CGtrArLuDaten::Zeitachse() const { return m_optionenSheet->SpektrogrammSeite().m_zeitachse == 1; }

// Two lines count only with the identifier in front.
int CGtrArLuDaten::AllgDatenWort() const {
  const CDarstellOptionenAllgdatenPP& a = m_optionenSheet->AllgDatenSeite();
  int word = 0;
  if (a.m_bezeichnungVoran)
    word = a.m_uebereinander ? 3 : 1;
  word |= a.m_tabellenSpalten * 4;
  if (a.m_laufendeNummer > 0)
    word |= 16;
  word |= a.m_zusammenfassung << 7;
  return word;
}

bool CGtrArLuDaten::BerichtsFormatAktiv() const { return m_optionenSheet->BerichtSeite().m_projektFormat == 1; }
const CString& CGtrArLuDaten::BerichtsFormat() const { return m_optionenSheet->BerichtSeite().m_format; }
bool CGtrArLuDaten::AlleMessungenLaden() const {
  return m_optionenSheet->SpektrogrammSeite().m_alleMessungenLaden == 1;
}
bool CGtrArLuDaten::SpektrenAufBezugswelle() const {
  return m_optionenSheet->KurvenSeite().m_spektrenAufBezugswelle == 1;
}

// So far the page answers only "OptionSetzen"; every other command of the
// page is left unhandled.
long CGtrArLuDaten::SeitenBefehl(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  const CString command(text ? text : L"");
  if (command.Find(L"Daten:") != 0 && command.Find(L"Data:") != 0)
    return FernbedienErgebnis::NichtBehandelt;
  if (m_pModul)
    m_pModul->ZeigeDatenSeite(false);
  if (!GetSafeHwnd())
    return FernbedienErgebnis::NichtAusfuehrbar;
  FernbedienArgumente arguments;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, arguments, keys);
  if (command == L"Daten:OptionSetzen" || command == L"Data:SetOption") {
    const CString& option = arguments.m_Arg1;
    const CString& value = arguments.m_Arg2;
    if (option == L"GrenzenZeigen" || option == L"ShowLimits") {
      m_grenzen = value != L"0" ? 1 : 0;
      m_nurLetzte = value == L"2" ? 1 : 0;
      UpdateData(FALSE);
    } else if (option == L"ReferenzenZeigen" || option == L"ShowReferences") {
      m_referenzen = value != L"0" ? 1 : 0;
      UpdateData(FALSE);
    } else if (option == L"SpektrenAbsOrdnung" || option == L"SpectraAbsOrders") {
      m_optionenSheet->KurvenSeite().m_spektrenAufBezugswelle = value != L"0" ? 1 : 0;
      m_optionenSheet->OptionenUebernehmen();
    }
    return FernbedienErgebnis::Ausgefuehrt;
  }
  return FernbedienErgebnis::NichtBehandelt;
}

int CGtrArLuDaten::GrenzenZeigen() const {
  if (!m_grenzen)
    return 0;
  return m_nurLetzte ? 2 : 1;
}

void CGtrArLuDaten::GrenzenZeigen(int option) {
  m_grenzen = option > 0 ? 1 : 0;
  m_nurLetzte = option == 2 ? 1 : 0;
}

void CGtrArLuDaten::ProtokollLeeren() {
  m_darstellungen.clear();
  m_baumCodes.clear();
  m_entfernte.clear();
  m_entleeren = 0;
}

namespace {

// The first info box of that subtype below the box, depth first.
bool InfoBoxHaeltMessung(CDatenBox* box, int subtype, const CMessungReferenz* measurement, bool& found) {
  CDatenBox* info = box ? box->BoxZuTyp(3, subtype) : nullptr;
  found = info != nullptr;
  return info && info->HatMessung(measurement, true);
}

}  // namespace

bool CGtrArLuDaten::MessungHatRotorInfo(CDatenBoxZKT* box, const CMessungReferenz* measurement) const {
  bool found = false;
  const bool holds = InfoBoxHaeltMessung(box, 32, measurement, found);
  return found ? holds : InfoBoxHaeltMessung(box, 43, measurement, found);
}

bool CGtrArLuDaten::MessungHatOrdnungsgeber(CDatenBoxZKT* box, const CMessungReferenz* measurement) const {
  bool found = false;
  return InfoBoxHaeltMessung(box, 35, measurement, found);
}
