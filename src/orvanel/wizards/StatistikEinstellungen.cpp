// The statistics wizard's settings: the default set and the named parameter
// sets in the Application sea, the boxes' graph-module assignments and the
// names of the stored sets.
#include "orvanel/wizards/WizardStatistikPS.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <fannulo/SeaLookup.h>

#include <string_view>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/wizards/WizardStatistikPpDarstellung.h"
#include "orvanel/wizards/WizardStatistikPpDaten.h"
#include "orvanel/wizards/WizardStatistikPpGrafik.h"
#include "orvanel/wizards/WizardStatistikPpTabelle.h"

namespace {

// Holds the names of the sets only; the values of a set lie under keys formed with its suffix.
const wchar_t kParametersaetze[] = L"StatistikWizard-Parametersätze";
// The order is that of m_boxen: EinstellungenLookup pairs the two by index, so a changed order
// would give a box the assignments of another.
const wchar_t* const kBoxSchluessel[CWizardStatistikPS::kBoxen] = {
    L"StatistikWizardZeitreiheGM", L"StatistikWizardVerteilungGM", L"StatistikWizardSummenvertGM",
    L"StatistikWizardTabelleGM", L"StatistikWizardLegendeGM"};

// A stored key has at most this many characters.
constexpr int kSchluesselZeichen = 500;

// "Zeitreihe" with an empty suffix gives "StatistikWizard-Zeitreihe", a key of the default set.
CString Schluessel(const wchar_t* name, const CString& suffix) {
  CString key;
  key.Format(L"StatistikWizard-%s%s", name, suffix.GetString());
  return key;
}

// The replacement is not undone on loading: an empty type or test bench comes back as the
// asterisk.
CString OderStern(const CString& text) { return text.IsEmpty() ? CPalvornMFC::Asterisk() : text; }

// A key text parses when it holds the six parts the writer joins.
bool SchluesselLesen(const wchar_t* text, CPalvornMFC& key) {
  if (!text)
    return false;
  const std::wstring_view all(text);
  if (all.size() > static_cast<std::size_t>(kSchluesselZeichen))
    return false;
  std::size_t separators = 0;
  for (wchar_t c : all)
    if (c == CPalvornMFC::kSeparator)
      ++separators;
  // Six parts have five separators between them. Counting first keeps text with too few or too
  // many parts from reaching the parser.
  return separators == 5 && key.ReadIdentificationString(text);
}

}  // namespace

// The wizard's own sea goes first, then the module's, then the global one. The result can still be
// null, which the callers check.
CResourceSea* CWizardStatistikPS::Einstellungen() const {
  if (m_pSea)
    return m_pSea;
  return m_pModul && m_pModul->ApplicationSea() ? m_pModul->ApplicationSea() : CSeaBase::ApplicationSea();
}

// Reads, writes or erases one set, the mode going straight into each LookupInt, so a single list
// of calls fixes the key and index of every option for all modes. False means that there is no sea
// or, with read_only, no stored list of entries.
bool CWizardStatistikPS::SeaLookup(int mode, const CString& suffix) {
  CResourceSea* sea = Einstellungen();
  if (!sea)
    return false;
  const auto m = static_cast<lookup::mode>(mode);
  const CString grafik = Schluessel(L"GrafikOptionen", suffix);
  sea->LookupInt(m, grafik, m_pGrafik->m_zeitreihe, 0);
  sea->LookupInt(m, grafik, m_pGrafik->m_verteilung, 1);
  sea->LookupInt(m, grafik, m_pGrafik->m_tabelle, 2);
  sea->LookupInt(m, grafik, m_pGrafik->m_legende, 3);
  const CString spalten = Schluessel(L"Tabellenspalten", suffix);
  sea->LookupInt(m, spalten, m_pTabelle->m_spaltenMaske, 0);
  sea->LookupInt(m, spalten, m_pTabelle->m_tabellenKopf, 1);
  sea->LookupInt(m, spalten, m_pTabelle->m_beschriftungsSpalte, 2);
  sea->LookupInt(m, Schluessel(L"Zeitreihe", suffix), m_pDarstellung->m_achsenModus, 0);
  const CString verteilung = Schluessel(L"Verteilung", suffix);
  sea->LookupInt(m, verteilung, m_pDarstellung->m_klassenAnzahl, 0);
  sea->LookupInt(m, verteilung, m_pDarstellung->m_summenhaeufigkeit, 1);
  sea->LookupInt(m, verteilung, m_pDarstellung->m_grenzVerteilung, 2);
  sea->LookupInt(m, verteilung, m_pDarstellung->m_ohneAussen, 3);
  sea->LookupInt(m, Schluessel(L"DatenOptionen", suffix), m_pDaten->m_abhaengigkeiten, 0);
  // After reading, the switches have to follow the column mask just loaded; writing and erasing
  // bring no new mask.
  if (m != lookup::write && m != lookup::erase)
    m_pTabelle->SchalterAusMaske();

  const CString daten = Schluessel(L"Daten", suffix);
  // Leaves before the current entries are dropped, so a read_only lookup of an unknown set keeps
  // them. The options above have already been looked up by then.
  if (m == lookup::read_only && !sea->IsListEntry(daten))
    return false;
  if (m == lookup::erase) {
    sea->Delete(daten);
    return true;
  }
  if (m == lookup::write) {
    // An entry of that name that is no list would take no lines.
    if (sea->HasEntry(daten) && !sea->IsListEntry(daten))
      sea->Delete(daten);
    CResourceList list(sea, daten);
    // The lines are rewritten from scratch; otherwise the new ones would be added behind those of
    // the last save.
    list.RemoveAll();
    for (const auto& entry : m_eintraege) {
      const CStatistikEintrag& item = *entry;
      CResourceEntry* line = list.AddLineTail();
      if (!line)
        continue;
      wchar_t key[kSchluesselZeichen + 1] = L"";
      // The buffer has room for 500 characters and the terminator, the same limit SchluesselLesen
      // applies. A key that can't be built is stored as empty text, and since that has no
      // separators, loading passes over the line.
      if (!item.m_schluessel.BuildIdentificationString(key, kSchluesselZeichen + 1))
        key[0] = L'\0';
      line->SetString(item.m_name, 0);
      line->SetString(CString(key), 1);
      line->SetString(OderStern(item.m_typ), 2);
      line->SetString(OderStern(item.m_pruefstand), 3);
      line->SetString(item.m_einheit.IsEmpty() ? CString(L"-") : item.m_einheit, 4);
      line->SetInt(item.m_wertFarbe, 5);
      line->SetInt(item.m_grenzFarbe, 6);
    }
    return true;
  }
  // Only the reading modes get this far, as write and erase have returned. The present entries
  // give way to the stored ones.
  GrafikenWischen();
  AlleEintraegeLoeschen();
  // Other than with read_only, a missing list counts as a set without entries and is a success.
  if (!sea->IsListEntry(daten))
    return true;
  CResourceList list(sea, daten);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    CPalvornMFC key;
    // A line whose key doesn't parse is skipped and the rest still load.
    if (!line || !SchluesselLesen(line->GetString(1), key))
      continue;
    // The entry is built from its key first, then the stored texts and colours are laid over it.
    // EintragAnhaengen receives the ownership, so item must not be used after that call.
    auto item = std::make_unique<CStatistikEintrag>(key);
    item->m_name = line->GetString(0);
    item->m_typ = line->GetString(2);
    item->m_pruefstand = line->GetString(3);
    item->m_wertFarbe = line->GetInt(5);
    item->m_grenzFarbe = line->GetInt(6);
    EintragAnhaengen(std::move(item));
  }
  return true;
}

// Handles what belongs to the wizard as a whole: the default set under the empty suffix, the
// assignments of the boxes and the list of set names.
void CWizardStatistikPS::EinstellungenLookup(int mode) {
  SeaLookup(mode, CString());
  CResourceSea* sea = Einstellungen();
  // The sea is asked for again instead of using SeaLookup's result, whose false can also mean a
  // missing entry list; boxes and names must still be handled then.
  if (!sea)
    return;
  for (int i = 0; i < kBoxen; ++i)
    m_boxen[i]->ZuordnungenLookup(sea, mode, kBoxSchluessel[i]);
  if (mode == lookup::write) {
    // As with the entries of a set, something else stored under this name has to go before a list
    // can take its place.
    if (sea->HasEntry(kParametersaetze) && !sea->IsListEntry(kParametersaetze))
      sea->Delete(kParametersaetze);
    CResourceList list(sea, kParametersaetze);
    list.RemoveAll();
    for (const CString& name : m_parametersaetze)
      if (CResourceEntry* line = list.AddLineTail())
        line->SetString(name, 0);
    return;
  }
  // Every mode but write comes here and takes the names from the sea; without a stored list none
  // remain.
  m_parametersaetze.clear();
  if (!sea->IsListEntry(kParametersaetze))
    return;
  CResourceList list(sea, kParametersaetze);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext())
    if (CResourceEntry* line = list.GetCurrentLine())
      m_parametersaetze.push_back(line->GetString(0));
}
