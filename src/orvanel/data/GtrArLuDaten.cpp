#include "orvanel/data/GtrArLuDaten.h"

#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuDaten, CGtrArLuSeite)

CGtrArLuDaten::CGtrArLuDaten(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_DATEN), m_dispatcher(dispatcher) {}

CGtrArLuDaten::~CGtrArLuDaten() = default;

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

void CGtrArLuDaten::OptionenFuerBoxZeigen(CDatenBox*) {}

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
