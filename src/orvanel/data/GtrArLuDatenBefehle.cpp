// The data page's page commands ("Daten:" and "Data:"): Rapports select a
// box by its key, type and subtype, test and show its data, open the
// graphic assignment for it, manage the assignments of the whole tree and
// set display options.
#include <fannulo/ResourceSea.h>
#include <sivrane/Dialog3d.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DarstellOptionenPSheet.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDaten.h"

namespace {

// Searches by name only: empty key texts match any key.
const CPalvornMFC& BefehlOhneSchluessel() {
  static const CPalvornMFC empty;
  return empty;
}

CPalvornMFC BefehlsSchluessel(const FernbedienClavis& keys) {
  return CPalvornMFC(keys.m_Mode, keys.m_Channel, keys.m_Location, keys.m_Instrument, keys.m_Parameter,
                     keys.m_Sensor);
}

// The answer of a box that could not be shown, as stored Rapports know it.
constexpr long kZeigenGescheitert = 0x20;

}  // namespace

bool CGtrArLuDaten::BoxAuswaehlen(const FernbedienClavis& keys, const FernbedienArgumente& arguments) {
  const int type = arguments.Int4();
  const int subtype = arguments.Int5();
  const CString& name = arguments.m_Arg1;
  const CPalvornMFC key = BefehlsSchluessel(keys);
  CDatenBox* box = nullptr;
  if (type == 1 || type == 2) {
    box = subtype < 1 ? m_wurzel.BoxFinden(&BefehlOhneSchluessel(), name, type, subtype)
                      : m_wurzel.BoxZuTyp(type, subtype);
  } else if (type == 3) {
    if (m_kurvenParameterSubtypen.count(subtype)) {
      box = m_spektrenContainer.BoxFinden(&key, L"", type, subtype);
      if (!box)
        box = m_kurvenContainer.BoxFinden(&key, L"", type, subtype);
    } else if (subtype == 6) {
      box = m_pWeitereInfos ? m_pWeitereInfos->BoxFinden(&BefehlOhneSchluessel(), name, type, subtype) : nullptr;
    } else if (subtype == 53) {
      box = m_pWeitereInfos ? m_pWeitereInfos->BoxFinden(&BefehlOhneSchluessel(), name, type, subtype)
                            : m_wurzel.BoxZuTyp(type, subtype);
    } else if (subtype == 55) {
      box = m_ergebnisBox.BoxFinden(&key, L"", type, subtype);
    } else if (subtype < 1) {
      box = m_allgDaten.BoxFinden(&BefehlOhneSchluessel(), name, type, subtype);
    } else {
      box = m_wurzel.BoxZuTyp(type, subtype);
    }
  } else if (type == 7) {
    if (CDatenBox* container = m_wurzel.BoxZuTyp(2, 24))
      box = container->BoxFinden(&key, L"", type, subtype);
  } else {
    const int containerSubtype = CDatenBox::ContainerSubtypFuer(type, subtype);
    if (containerSubtype < 1)
      box = m_wurzel.BoxFinden(&key, L"", type, subtype);
    else if (CDatenBox* container = m_wurzel.BoxZuTyp(2, containerSubtype))
      box = container->BoxFinden(&key, L"", type, subtype);
  }
  if (!BoxSelektieren(box))
    return false;
  CDialog3d::PumpPaintMessages(false);
  return true;
}

namespace {

// The words of the page in German and English.
bool IstBefehl(const CString& command, std::initializer_list<const wchar_t*> words) {
  for (const wchar_t* word : words)
    if (command == word)
      return true;
  return false;
}

}  // namespace

long CGtrArLuDaten::SeitenBefehl(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  using namespace FernbedienErgebnis;
  const CString command(text ? text : L"");
  if (command.Find(L"Daten:") != 0 && command.Find(L"Data:") != 0)
    return NichtBehandelt;
  ++m_auflistungsSperre;
  if (m_pModul)
    m_pModul->ZeigeDatenSeite(false);
  const bool window = GetSafeHwnd() != nullptr;
  --m_auflistungsSperre;
  if (!window)
    return NichtAusfuehrbar;
  FernbedienArgumente arguments;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, arguments, keys);
  // The commands that address a box select it first.
  auto box = [&]() -> CDatenBox* { return BoxAuswaehlen(keys, arguments) ? SelektierteBox() : nullptr; };

  if (IstBefehl(command, {L"Daten:DatenVorhanden", L"Data:HasData"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    return b->HatDaten(false) ? Ausgefuehrt : KeineDaten;
  }
  if (IstBefehl(command, {L"Daten:DatenVorbereiten", L"Data:PrepareData"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    return b->DatenAufbereiten(m_pModul ? m_pModul->Extraktor() : m_pExtraktor, 0) > 0 ? Ausgefuehrt : KeineDaten;
  }
  if (IstBefehl(command, {L"Daten:DatenTextGleich", L"Daten:DataTextEquals", L"Data:DataTextEquals"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    CString extra;
    b->ZusatzText(extra);
    return extra == arguments.m_Arg2 ? Ausgefuehrt : NichtBehandelt;
  }
  if (IstBefehl(command, {L"Daten:DatenWertGleich", L"Daten:DataValueEquals", L"Data:DataValueEquals"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    const float wanted = static_cast<float>(arguments.Float(2, 0.0));
    if (const auto* info = dynamic_cast<const CDatenBoxInfo*>(b))
      return info->ZahlenwertGueltig() && info->Zahlenwert() == wanted ? Ausgefuehrt : NichtBehandelt;
    if (auto* single = dynamic_cast<CDatenBoxEzakewe*>(b))
      return single->Hauptbox()->AktuellerWert(0) == wanted ? Ausgefuehrt : KeineDaten;
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:IstWunekMessung", L"Data:IsWunekMeasurement"})) {
    const CMessungReferenz* focus = m_pModul ? m_pModul->Messungen().FokusMessung() : nullptr;
    if (!focus)
      return ZielNichtGefunden;
    return focus->IstVostrelMessung() ? KeineDaten : Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:DatenGrenzeNio", L"Data:DataLimitNOK"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    return b->FokusVerletztGrenze() ? Ausgefuehrt : KeineDaten;
  }
  if (IstBefehl(command, {L"Daten:OnDatenAnzeigen", L"Data:OnDisplayData"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    // A container is shown with what lies below it.
    if (!b->HatDaten(true))
      return KeineDaten;
    return SelektionDarstellen(static_cast<std::uint32_t>(arguments.Int(2, 0))) ? Ausgefuehrt : kZeigenGescheitert;
  }
  if (IstBefehl(command, {L"Daten:OnGraphAuswahl", L"Data:OnGraphSelect"})) {
    if (!box())
      return ZielNichtGefunden;
    if (m_graphikDialog)
      m_graphikDialog->RapportModus(true);
    OnGraphAuswahl();
    if (m_graphikDialog)
      m_graphikDialog->RapportModus(false);
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:OnTafelWischen", L"Data:OnWipeTable"})) {
    if (!box())
      return ZielNichtGefunden;
    OnTafelWischen();
    return Ausgefuehrt;
  }
  CModule* layoutRoot = m_pModul ? m_pModul->LayoutWurzel() : nullptr;
  if (IstBefehl(command, {L"Daten:OnAlleZuordnungenLoeschen", L"Data:OnRemoveAllAssignments"})) {
    m_wurzel.AlleGraphZuordnungenLoesen();
    if (m_pSeeInBenutzung)
      m_wurzel.GraphZuordnungenLookup(m_pSeeInBenutzung, 2, true);
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:OnAlleZuordnungenAufAnfang", L"Data:OnResetAllAssignments"})) {
    if (layoutRoot)
      m_wurzel.PositionsCodesErneuern(layoutRoot);
    if (m_pZuordnungsSee)
      m_wurzel.GraphZuordnungenLookup(m_pZuordnungsSee, 2, true);
    m_wurzel.AlleGraphZuordnungenLoesen();
    if (m_pStartSee) {
      m_pStartSee->PurgeDataBase();
      m_pSeeInBenutzung = m_pStartSee;
      m_wurzel.GraphZuordnungenLookup(m_pStartSee, 2, true);
    }
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:OnAlleZuordnungenWiederherstellen", L"Data:OnReloadAllAssignments"})) {
    m_wurzel.AlleGraphZuordnungenLoesen();
    m_pSeeInBenutzung = m_pZuordnungsSee;
    if (m_pZuordnungsSee)
      m_wurzel.GraphZuordnungenLookup(m_pZuordnungsSee, 3, true);
    if (m_pStartSee)
      m_pStartSee->PurgeDataBase();
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:OnAlleZuordnungenÜbertragen", L"Data:OnCopyAllAssignments"})) {
    m_pSeeInBenutzung = m_pZuordnungsSee;
    if (layoutRoot)
      m_wurzel.PositionsCodesErneuern(layoutRoot);
    if (m_pZuordnungsSee)
      m_wurzel.GraphZuordnungenLookup(m_pZuordnungsSee, 2, true);
    if (m_pStartSee)
      m_pStartSee->PurgeDataBase();
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:OnOptionen", L"Data:OnOptions"})) {
    const int a = arguments.Int4();
    const int b = arguments.Int5();
    m_extraFlag = (a >> 2) & 1;
    if (a == 0 && (b & 1)) {
      m_grenzen = (b >> 1) & 1;
      m_nurLetzte = (b >> 2) & 1;
      m_referenzen = (b >> 3) & 1;
      m_zeigeauswahl = (b >> 8) & 0xF;
    }
    UpdateData(FALSE);
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:OptionSetzen", L"Data:SetOption"})) {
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
    return Ausgefuehrt;
  }
  if (IstBefehl(command, {L"Daten:ExtraktionBilden", L"Data:GatherExtraction"})) {
    CDatenBox* b = box();
    if (!b)
      return ZielNichtGefunden;
    if (!b->HatDaten(false))
      return KeineDaten;
    if (auto* curves = dynamic_cast<CDatenBoxZKT*>(b))
      curves->ExtraktionAusfuehren(arguments.Int(3, 0));
    return Ausgefuehrt;
  }
  return NichtBehandelt;
}
