#include "orvanel/data/GtrArLuDaten.h"

#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>

#include <cwchar>

#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DarstellOptionenPSheet.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuDaten, CGtrArLuSeite)

// The sheet's words follow its pages' defaults from the start, so the boxes
// read sound options even before the settings are read.
CGtrArLuDaten::CGtrArLuDaten(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_DATEN),
      m_dispatcher(dispatcher),
      m_optionenSheet(std::make_unique<CDarstellOptionenPSheet>(IDS_DATENBOX_DARSTELLOPTIONEN, this, 0)) {
  m_optionenSheet->OptionenUebernehmen();
  if (m_dispatcher)
    m_dispatcher->AddClient(CFernbedienung::kFernbedienen, this, &CGtrArLuDaten::SeitenBefehl, L"");
}

CGtrArLuDaten::~CGtrArLuDaten() {
  if (m_dispatcher)
    m_dispatcher->RemoveClient(CFernbedienung::kFernbedienen, this);
}

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuDaten::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_DATEN_BAUM, ETSLayout::GrowBoth));
  return result;
}

void CGtrArLuDaten::DatenbaumAnlegen(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_graphikDialog = std::make_unique<CGraphikZuordnenDialog>();
  if (module)
    m_graphikDialog->LayoutWurzelSetzen(module->LayoutWurzel());
  m_optionenSheet->SeitenAnlegen(module ? module->ApplicationSea() : nullptr);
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
  if (mode != lookup::write)
    ZeitzonenKorrekturLesen();
  else if (m_pModul)
    m_optionenSheet->OptionenLookup(m_pModul->ApplicationSea(), lookup::write);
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

int CGtrArLuDaten::DatenInhaltEinlesen(CMessungReferenz*, const wchar_t*, const wchar_t*) { return 1; }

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
