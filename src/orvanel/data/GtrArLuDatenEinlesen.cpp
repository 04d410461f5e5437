// Reading a measurement's content from its archive into the data tree: its
// general information, reports and per-mode results, single and protocol
// values, and every spectrum, track and spectrogram under a node of its key.
// Nodes are made on demand and kept; only keys and descriptions are read.
#include "orvanel/data/GtrArLuDaten.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/MessageBox.h>
#include <undrava/TamrelStrings.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/ProtocolStore.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/format/StorageException.h>
#include <varnholt/format/TestRunInfo.h>
#include <varnholt/format/TrackStores.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxBerichte.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"

namespace {

// Only the presence of this entry counts, not its value. With it a measurement takes the newer
// report store and the node layout with an instrument level; without it the older reports and the
// shorter layouts for tracks and spectrograms.
const wchar_t kSoftwareVersion[] = L"{SoftwareVersion}";
// Its value is parsed as a decimal integer and takes precedence over the correction held in
// m_zeitzonenKorrektur.
const wchar_t kLocalTimeZone[] = L"{LocalTimeZone}";

// Null turns into empty text here, so the joins and key parts built from it need no null test of
// their own.
CString EinlesenText(const wchar_t* text) { return CString(text ? text : L""); }

// A key text with the name suffix joined, whole.
CString EinlesenMitSuffix(const wchar_t* text, const wchar_t* suffix) {
  CString joined = EinlesenText(text);
  if (suffix && *suffix)
    joined += suffix;
  return joined;
}

// "%g" keeps six significant digits and drops trailing zeros: 2.50 becomes "2.5" and 1234567
// becomes "1.23457e+06". Where the exact value matters, callers hand the number itself along with
// the text.
CString EinlesenZahl(float value) {
  CString text;
  text.Format(L"%g", static_cast<double>(value));
  return text;
}

// The six texts of a store's key.
CPalvornMFC EinlesenSchluessel(const CPalvornStore& store) {
  // Each of the six parts is overwritten below, so a part the store gives as null ends up empty
  // and not as the start key's text.
  CPalvornMFC key = CPalvornMFC::TheAsterisks();
  key.Mode(EinlesenText(store.Mode()));
  key.Channel(EinlesenText(store.Chan()));
  key.Location(EinlesenText(store.Location()));
  key.Instrument(EinlesenText(store.Instrument()));
  key.Parameter(EinlesenText(store.Parameter()));
  key.Sensor(EinlesenText(store.Sensor()));
  return key;
}

// A key's text against a store's, without the runtime's slow comparison.
bool EinlesenGleich(const CString& a, const wchar_t* b) {
  const wchar_t* at = a.GetString();
  const wchar_t* const end = at + a.GetLength();
  // A null store text equals an empty key text. That matches EinlesenSchluessel, which turns null
  // into empty, so a key built from an entry compares equal to that same entry later.
  if (!b)
    return at == end;
  while (at != end && *b && *at == *b) {
    ++at;
    ++b;
  }
  // Equal only if both texts ended together: "Max" against "Maxi" leaves the loop with b on "i"
  // and gives false, as does a text that differs midway.
  return at == end && !*b;
}

// All six parts have to match. The remembered places of spectra and tracks are checked with this,
// directly against the store's texts, so an unchanged entry needs no key built for it.
bool EinlesenGleicherSchluessel(const CPalvornMFC& key, const CPalvornStore& store) {
  return EinlesenGleich(key.Mode(), store.Mode()) && EinlesenGleich(key.Channel(), store.Chan()) &&
         EinlesenGleich(key.Location(), store.Location()) && EinlesenGleich(key.Instrument(), store.Instrument()) &&
         EinlesenGleich(key.Parameter(), store.Parameter()) && EinlesenGleich(key.Sensor(), store.Sensor());
}

// A box found again keeps its key: setting it anew would count as a change
// of the tree.
void InstrumentSetzen(CDatenBox* box, const CString& instrument) {
  if (box->Schluessel().Instrument() == instrument)
    return;
  // Working on a copy of the whole key keeps the other parts as they were; only the instrument
  // differs when the key is set back.
  CPalvornMFC key = box->Schluessel();
  key.Instrument(instrument);
  box->SchluesselSetzen(key);
}

// Reading walks the places of the measurement before, whose boxes lie all
// over the heap: the box of a place some steps ahead is asked for, and what
// giving it a reference reads of it and of its reference box, in steps as
// each arrives. boxAt(i) is the box of place i while it is one of this
// tree's, else null.
constexpr std::size_t kBoxVoraus = 16;

// With 16 as the distance, the stages look 16, 12, 8, 6, 4 and 2 places ahead. Place 16 is thus
// touched at i = 0, 4, 8, 10, 12 and 14, each stage building on what an earlier one fetched.
// Nothing here checks i + 16 against the number of places, so boxAt itself must answer null past
// the end.
template <class BoxAt>
void BoxenVorholen(const BoxAt& boxAt, std::size_t i, const CMessungReferenz* measurement) {
  // The reference box is reached through the box, so it is first asked for 8 places ahead, when
  // both box stages have already run for that place.
  const auto references = [&](std::size_t at) -> const CDatenReferenzBox* {
    const auto* box = boxAt(at);
    return box ? box->DatenReferenzBox() : nullptr;
  };
  if (const auto* next = boxAt(i + kBoxVoraus))
    next->VorholenZumReferenzieren();
  if (const auto* next = boxAt(i + kBoxVoraus * 3 / 4))
    next->VorholenZumReferenzierenDanach();
  if (const CDatenReferenzBox* next = references(i + kBoxVoraus / 2))
    next->VorabrufZumAnlegen(measurement);
  if (const CDatenReferenzBox* next = references(i + kBoxVoraus * 3 / 8))
    next->VorabrufZumAnlegenPlatz();
  if (const CDatenReferenzBox* next = references(i + kBoxVoraus / 4))
    next->VorabrufZumAnlegenReferenz();
  if (const CDatenReferenzBox* next = references(i + kBoxVoraus / 8))
    next->VorabrufZumAnlegenText();
}

// The leaf of a curve place for BoxenVorholen, while the places are the
// measurement's (same) and the leaf is one of this tree's. No box goes while
// a measurement is read: a place that held at the start holds throughout.
template <class Places>
auto KurvenBlattBei(const Places& places, bool same) {
  // The tree state is taken once, when the function object is made, and the places are held by
  // reference. The object must therefore be made after the places were assigned anew and must not
  // outlive them.
  return [&places, same, stand = CDatenBox::BaumStand()](std::size_t at) -> const CDatenBoxZKT* {
    if (!same || at >= places.size())
      return nullptr;
    // A leaf noted under another tree state may be gone, so its pointer is not handed out, let
    // alone read.
    return places[at].stand == stand ? places[at].leaf : nullptr;
  };
}

}  // namespace

// ---------------------------------------------------------------- helpers

// A leaf gets its data's key once, with the subtype of its kind, and then
// its own data-reference box.
void CGtrArLuDaten::BlattBinden(CDatenBoxZKT* leaf, const CPalvornMFC& key, int subtype) {
  // The first data to reach a leaf decides its key and subtype; later measurements that share the
  // leaf leave both alone and merely add references.
  if (!leaf || leaf->SchluesselGebunden())
    return;
  leaf->SchluesselSetzen(key);
  // This also turns an instrument node, made with subtype 11, into a curve leaf of subtype 7, 8 or
  // 9 when the curve needs no level of its own below it.
  leaf->SubtypSetzen(subtype);
  leaf->SchluesselGebundenSetzen(true);
  leaf->DatenReferenzBoxZuordnen(&m_pModul->Messungen(), true);
}

// The info box below the parent with the measurement's reference to the
// entry's data, its text and (when a number is given) its common value.
CDatenBox* CGtrArLuDaten::InfoEintragen(CDatenBox* parent, const CString& name, int subtype,
                                        CMessungReferenz* measurement, std::uint64_t data, const CString& text,
                                        const float* number) {
  CDatenBox* box = parent->InfoBoxAnlegen(name, subtype, nullptr);
  if (!box)
    return nullptr;
  // A missing reference skips just the text; the number below is still reported to the box.
  if (CDatenReferenz* reference = box->NeueReferenz(measurement, data))
    reference->TextWertSetzen(text);
  // The number comes as a pointer so that "no number" differs from the value 0. The class test has
  // to precede the static cast, since the parent hands back a plain CDatenBox.
  if (number && box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
    static_cast<CDatenBoxInfo*>(box)->ZahlenwertMelden(*number);
  return box;
}

void CGtrArLuDaten::IdNamenEintragen(CGtrChunkStore* main) {
  if (!main || !m_pModul)
    return;
  CPalvornTabBaseStore& tables = main->PalvornTabStore();
  // Each table is paired with the part of the key its ids belong to, so that equal ids of
  // different tables, say mode 3 and channel 3, are entered under separate orders.
  const std::pair<Clavis::qOrder, const CIdNameDoubleMap*> orders[] = {
      {Clavis::qMode, &tables.ModeNames()},           {Clavis::qInstrument, &tables.InstrumentNames()},
      {Clavis::qChannel, &tables.ChannelNames()},     {Clavis::qLocation, &tables.LocationNames()},
      {Clavis::qParameter, &tables.ParameterNames()}, {Clavis::qSensor, &tables.SensorNames()}};
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  for (const auto& [order, table] : orders)
    for (auto it = table->begin(); it != table->end(); ++it)
      collection.NamenEintragenClavis(order, table->get_name(it), table->get_id(it));
}

// ------------------------------------------------------------ the reading

int CGtrArLuDaten::DatenInhaltEinlesen(CMessungReferenz* measurement, const wchar_t* archive, const wchar_t* suffix) {
  // The reader knows its archive; the text is kept only as the callers give it.
  const CString archiveText = EinlesenText(archive);
  (void)archiveText;
  CGtrExtraktor* reader = m_pModul ? m_pModul->Extraktor() : nullptr;
  // The result is 0 for a missing module, reader or measurement and for a failed extraction, and 1
  // once the content has been filed.
  if (!measurement || !reader)
    return 0;
  m_arbeitsClavis = CPalvornMFC::TheAsterisks();
  // The main chunk is emptied before the extraction fills it again. Should the cast give null, the
  // later steps cope: no id names are entered and the kind of measurement counts as 0.
  auto* main = dynamic_cast<CGtrChunkStore*>(reader->MainChunk());
  if (main)
    main->ResetContent();
  // What is to be read has to be settled before ChunkExtrahieren runs, so this switch and the one
  // for spectrograms come first.
  reader->KurvendatenSollenGelesenWerden(false, true, true);
  if (CGtrValMonStore* tracks = reader->ValMonChunk())
    tracks->SpektrogrammeAuslesen(false);

  // Step 2: the main chunk with all its subchunks.
  const bool switchBefore = reader->ExceptionsWerfen(m_pModul->ExtraktorExceptions());
  bool read = false;
  try {
    CGtrChunkInfo entry;
    // The extraction gets a local entry filled from the measurement, not the measurement reference
    // itself.
    entry = *measurement;
    read = reader->ChunkExtrahieren(&entry);
  } catch (const CStorageException& error) {
    // A storage error is shown to the user and written to the output, then takes the same way out
    // as an extraction that returned false.
    CString text;
    text.Format(L"%s\n%s", error.Text().GetString(), error.Where().GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    PrWin::Output(PrWin::General, L"%s [%s]\n", error.Text(), error.Where());
    read = false;
  }
  // The reader is shared through the module, so its former exception setting is put back after
  // success and after a caught storage error alike, before the result is looked at.
  reader->ExceptionsWerfen(switchBefore);
  // Up to here no box has received a reference, so a failed reading adds nothing to the tree.
  if (!read)
    return 0;

  // Step 3: the general information takes its texts from the measurement.
  m_wurzel.NeueReferenz(measurement, 0);
  // Any of these fixed boxes may be null. The time box is left out on purpose: its reference
  // follows further down, once the time zone is set.
  for (CDatenBox* info : {m_feste[InfoSeriennummer], m_feste[InfoTyp], m_feste[InfoBasistyp], m_feste[InfoBewertung], m_feste[InfoPruefstand], m_feste[InfoProjekt],
                          m_feste[InfoDateiname], m_feste[InfoMessArt], m_feste[InfoMessEigenschaften]})
    if (info)
      info->NeueReferenz(measurement, 0);

  // The tables belong to the main chunk, so they can be passed on to the collection only after the
  // extraction.
  IdNamenEintragen(main);
  CGtrInfoStore* info = reader->InfoChunk();
  // A measurement without an info chunk, or with an empty one, has no software version either and
  // is filed as old format from here on.
  const bool infos = info && info->HasData();
  if (infos)
    ZusatzInfosEinlesen(measurement, info);
  const bool softwareVersion = infos && info->HatZusatzInfo(kSoftwareVersion);
  if (!softwareVersion)
    measurement->SetzeVostrelMessung(true);

  // Step 7: the time zone, before the time box reads its text.
  int zone = m_zeitzonenKorrektur;
  CString zoneText;
  // The archive's entry replaces the default only if it starts with an integer: "2 h" gives 2,
  // while "abc" or a missing entry leaves m_zeitzonenKorrektur in force.
  if (infos && info->ZusatzInfoZu(kLocalTimeZone, zoneText)) {
    int value = 0;
    if (std::swscanf(zoneText.GetString(), L"%d", &value) == 1)
      zone = value;
  }
  // -1 stands for "no correction", whether it came from the default or from the archive's text.
  if (zone != -1)
    measurement->ZeitzonenKorrekturSetzen(zone);
  if (CDatenBox* time = m_feste[InfoZeitpunkt])
    time->NeueReferenz(measurement, 0);

  BerichteEinlesen(measurement, softwareVersion);

  // Step 10: the settings of this reading.
  CResourceSea* application = m_pModul->ApplicationSea();
  m_maxImmerZeigen = application && application->LookupGetBool(L"KurvenParameterMaxImmerZeigen", 0, false);
  CResourceSea* messages = CSeaBase::MessagesSea();
  const bool flatSetting = messages && messages->LookupGetBool(L"MwArchiveKeineInhaltsknoten", 0, false);
  // Filing without content nodes needs both the setting and a kind of 5 or 10. With kind 7, or
  // with no main chunk and thus kind 0, the tree is built even if the setting is on.
  const std::uint32_t kind = main ? main->MessungArt() : 0;
  const bool flat = flatSetting && (kind == 5 || kind == 10);

  // Places found under another suffix or setting lead elsewhere.
  const CString suffixText = EinlesenText(suffix);
  // Each of the three decides where a value or curve ends up: the suffix is part of node keys, the
  // Max setting decides on an extra level, and the format picks the layout. A change in one of
  // them drops all remembered places. m_plaetzeAlt holds the negated softwareVersion, hence the
  // negation in the comparison.
  if (suffixText != m_plaetzeSuffix || m_plaetzeMaxImmer != m_maxImmerZeigen || m_plaetzeAlt != !softwareVersion) {
    m_einzelwertPlaetze.clear();
    m_spektrenPlaetze.clear();
    m_trackPlaetze.clear();
    m_spektrogrammPlaetze.clear();
    m_plaetzeSuffix = suffixText;
    m_plaetzeMaxImmer = m_maxImmerZeigen;
    m_plaetzeAlt = !softwareVersion;
  }
  ProtokollwerteEinlesen(measurement, reader->ProtokollChunk(), suffix);
  EinzahlwerteEinlesen(measurement, reader->EzakeweChunk(), flat, suffix);
  // The spectra have to come before the tracks: this call sets m_spektrenWieZuvor, which
  // TracksEinlesen uses to decide whether its own places still hold.
  SpektrenEinlesen(measurement, reader->CurveChunk(), flat, suffix);
  TracksEinlesen(measurement, reader->ValMonChunk(), reader->CurveChunk(), flat, softwareVersion, suffix);
  SpektrogrammeEinlesen(measurement, reader->ValMonChunk(), flat, softwareVersion, suffix);
  return 1;
}

// Step 8: an old-format measurement files the older store's reports, one
// with software version the newer store's and its per-mode results.
void CGtrArLuDaten::BerichteEinlesen(CMessungReferenz* measurement, bool softwareVersion) {
  CGtrExtraktor* reader = m_pModul->Extraktor();
  CGtrReportStore* older = reader->BerichtsChunk();
  CReportStore* current = reader->ReportChunk();
  // The start of the chosen report store in the file; every reference made for the reports carries
  // it to find its data again.
  std::uint64_t data = 0;
  int topError = 0;
  if (!softwareVersion && older && older->HasData()) {
    data = older->StartImFile();
    // The top error is the code of the first entry, or 0 if the store lists none. The newer store
    // below is treated the same way.
    topError = older->FehlerAnzahl() > 0 ? older->Fehlercode(0) : 0;
  } else if (softwareVersion && current && current->HasData()) {
    data = current->StartImFile();
    topError = current->Anzahl() > 0 ? current->EintragCode(0) : 0;
  } else {
    // Without reports in the store that fits the format, the measurement gets no references in the
    // report and result boxes and its top error is not set.
    return;
  }
  if (CDatenBoxBerichte* all = m_pAlleBerichte) {
    all->NeueReferenz(measurement, data);
    all->FehlerBerichteEinlesen(reader, measurement);
  }
  if (CDatenBox* report = m_pMessbericht)
    report->NeueReferenz(measurement, data);
  if (CDatenBox* defects = m_pFehlerberichte)
    defects->NeueReferenz(measurement, data);
  if (CDatenReferenz* result = m_ergebnisBox.NeueReferenz(measurement, data)) {
    result->FWertSetzen(static_cast<float>(measurement->BewertungCode()));
    result->TextWertSetzen(measurement->BewertungText());
  }
  measurement->TopErrorSetzen(topError);
  // Here current is known to be present and to hold data, because with a software version only the
  // second branch above gets past the return.
  if (softwareVersion)
    ModeErgebnisseEinlesen(measurement, current, data);
}

void CGtrArLuDaten::ModeErgebnisseEinlesen(CMessungReferenz* measurement, CReportStore* store, std::uint64_t data) {
  CGtrExtraktor* reader = m_pModul->Extraktor();
  // An ordered map, so new mode boxes are made in ascending order of the mode id, whatever order
  // the reports have.
  std::map<int, int> results;
  store->GenerateModeResultMap(results);
  if (CEzakeweStore* values = reader->EzakeweChunk())
    values->ModeListeFiltern(results);
  auto* main = dynamic_cast<CGtrChunkStore*>(reader->MainChunk());
  for (const auto& [modeId, result] : results) {
    // Modes with result 2 get neither a box nor a reference.
    if (result == 2)
      continue;
    // Ids become names through the main chunk's table; without a main chunk the mode is empty
    // text.
    const CString mode = main ? main->PalvornTabStore().ModeName(modeId) : CString();
    ModeErgebnisEintragen(measurement, mode, result, data);
  }
}

// The mode's result box below the result box, made on first use.
void CGtrArLuDaten::ModeErgebnisEintragen(CMessungReferenz* measurement, const CString& mode, int result,
                                          std::uint64_t data) {
  CDatenBox& parent = m_ergebnisBox;
  // The search goes by mode, kind 3 and subtype 55; name and the other key parts are left open
  // with null.
  CDatenBox* box = parent.BoxZuNameUndSchluessel(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, mode, 3, 55);
  if (!box) {
    box = parent.InfoBoxAnlegen(mode, 55, nullptr);
    CPalvornMFC key = box->Schluessel();
    // The mode must go into the new box's key, because the search above looks for it there.
    // Without it the next measurement would not find this box by its mode.
    key.Mode(mode);
    key.Instrument(TamrelStrings::ResultName(-1));
    box->SchluesselSetzen(key);
  }
  if (CDatenReferenz* reference = box->NeueReferenz(measurement, data)) {
    reference->FWertSetzen(static_cast<float>(result));
    reference->TextWertSetzen(m_pModul->Messungen().BewertungName(result));
  }
  // The reference keeps the result of this one measurement, while the box is told the number as
  // well, for its common value.
  if (box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
    static_cast<CDatenBoxInfo*>(box)->ZahlenwertMelden(static_cast<float>(result));
}

// ------------------------------------------------------------ infos

void CGtrArLuDaten::ZusatzInfosEinlesen(CMessungReferenz* measurement, CGtrInfoStore* store) {
  if (!measurement || !store)
    return;
  CDatenBox* further = m_pWeitereInfos;
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  const CMapStringToString& infos = store->ZusatzInfos();
  // Without a container for further infos the loop does not start, but the components below are
  // still read.
  for (POSITION pos = infos.GetStartPosition(); pos && further;) {
    CString name;
    CString value;
    infos.GetNextAssoc(pos, name, value);
    // The subtype is part of the search, so the same value must serve for finding a box and for
    // making it; otherwise a new box would be made for each measurement.
    const int subtype = name == L"WaveFileName" ? 53 : 6;
    CDatenBox* box = further->InfoKindSuchen(name, subtype);
    if (!box)
      box = ZusatzInfoBoxAnlegen(further, name, subtype, 0);
    CDatenReferenz* reference = box->NeueReferenz(measurement, store->StartImFile());
    // The box takes the entry's value from the store itself, which is why the value fetched by
    // GetNextAssoc is not used here.
    if (box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
      static_cast<CDatenBoxInfo*>(box)->ZusatzInfoLesen(store, reference);
  }

  const CComponentInfoChunk* components = store->ComponentInfoChunk();
  CDatenBox* container = m_pKomponentenInfos;
  if (!components || !container)
    return;
  for (unsigned i = 0; i < components->Count(); ++i) {
    const ComponentEntry_s& entry = components->Entry(i);
    CString name;
    // Name and description joined are what a component is found by, for example "Sensor Front".
    // Two entries with the same pair share one box.
    name.Format(L"%s %s", entry.name, entry.description);
    CDatenBox* box = container->InfoKindSuchen(name, 6);
    if (!box)
      box = ZusatzInfoBoxAnlegen(container, name, 6, 6);
    // The serial goes into the reference and not into the box name, so measurements with different
    // serials still meet in the same box.
    if (CDatenReferenz* reference = box->NeueReferenz(measurement, components->StartImFile()))
      reference->TextWertSetzen(CString(entry.serial));
  }
  (void)collection;
}

// A new info box of the further-information or component container: its
// place and summary flag from "AdditionalInfoOrder" (the place found among
// the further infos counts only in their container).
CDatenBox* CGtrArLuDaten::ZusatzInfoBoxAnlegen(CDatenBox* container, const CString& name, int subtype, int infoKind) {
  auto* box = new CDatenBoxInfo;
  box->Init(3, subtype);
  box->NameSetzen(name);
  m_wurzel.BoxAnmelden(box);
  box->DatenReferenzBoxZuordnen(&m_pModul->Messungen(), true);
  // An infoKind of 0 means that the kind is worked out from name and subtype; the component
  // container passes 6 and skips that.
  if (box->DatenReferenzBox())
    box->DatenReferenzBox()->InfoTypSetzen(infoKind ? infoKind : CDatenBoxInfo::InfoArt(name, subtype));
  bool flag = false;
  // This is called for components too, although their position is dropped below: it also delivers
  // the summary flag and enters names the list does not have yet.
  CDatenBox* position = ZusatzInfoPosition(name, flag);
  box->InZusammenfassungSetzen(flag);
  container->KindEinfuegen(box, container == m_pWeitereInfos ? position : nullptr);
  return box;
}

// Returns the existing box the new one should stand before, or null if there is none, and sets the
// summary flag. A name missing from the list is added to it, so the call can change the
// application's settings list.
CDatenBox* CGtrArLuDaten::ZusatzInfoPosition(const CString& name, bool& flag) {
  flag = false;
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  if (!sea)
    return nullptr;
  CDatenBox* further = m_pWeitereInfos;
  // Only boxes of subtype 6 directly wanted by name are considered as neighbours.
  const auto existing = [&](const CString& info) -> CDatenBox* {
    return further ? further->InfoKindSuchen(info, 6) : nullptr;
  };
  CResourceList list(sea, L"AdditionalInfoOrder");
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line || line->GetString(0) != name)
      continue;
    flag = line->GetBool(1);
    // The search goes on from the line after the match to the first info that already has a box.
    // With A, B, C, D listed and boxes for A and D, a new B gets D as its neighbour, since C has
    // no box.
    for (valid = list.GotoNext(); valid; valid = list.GotoNext())
      if (CResourceEntry* next = list.GetCurrentLine())
        if (CDatenBox* box = existing(next->GetString(0)))
          return box;
    return nullptr;
  }
  // The name is not listed yet, so its flag comes from this fixed set of names; any other name
  // starts with false.
  flag = name == L"Standard-Rapport" || name == kSoftwareVersion || name == L"CandidateDbVersion" ||
         name == L"GeneralDbVersion" || name == L"WaveFileName";
  CString before;
  bool found = false;
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    // The first listed name greater than the new one marks the place, so a sorted list stays
    // sorted. With "Alpha" and "Delta" listed, "Beta" stops at "Delta". The comparison is
    // case-sensitive: capitals sort before small letters.
    if (line && line->GetString(0) > name) {
      // The neighbour's name is copied before the list changes; the break leaves the list standing
      // on that line for InsertLine.
      before = line->GetString(0);
      found = true;
      break;
    }
  }
  CResourceEntry* added = found ? list.InsertLine() : list.AddLineTail();
  if (added) {
    // Column 0 holds the name and column 1 the flag, just as the first loop reads them, so the
    // next search finds this line.
    added->SetString(name, 0);
    added->SetBool(flag, 1);
  }
  // Only the direct neighbour is tried here, unlike the first loop, which walks on to later lines.
  // If that neighbour has no box, the result is null.
  return found ? existing(before) : nullptr;
}

// ------------------------------------------------------------ values

void CGtrArLuDaten::EinzahlwerteEinlesen(CMessungReferenz* measurement, CEzakeweStore* store, bool flat,
                                         const wchar_t* suffix) {
  // An empty store returns before the tables are compared, so the remembered places and revisions
  // remain for the next measurement.
  if (!measurement || !store || store->Anzahl() == 0)
    return;
  CDatenBox& container = m_einzelwertContainer;
  const std::uint64_t data = store->StartImFile();
  // The places hold while the ids name what they named before.
  const CPalvornTabBaseStore* tables = store->BaseTables();
  // Places are compared by id, and an id means the same name only while it comes from the same
  // tables in the same revision. Without tables nothing can be confirmed and the places are
  // dropped.
  bool sameTables = tables && m_tabellenVon == tables;
  if (tables) {
    const CIdNameDoubleMap* maps[7] = {&tables->ModeNames(),     &tables->InstrumentNames(), &tables->ChannelNames(),
                                       &tables->LocationNames(), &tables->ParameterNames(),  &tables->SensorNames(),
                                       &tables->UnitNames()};
    for (int k = 0; k < 7; ++k) {
      // The comparison comes before the old revision is overwritten. All seven maps are walked
      // even after a mismatch, so that each new revision is noted for next time.
      sameTables = sameTables && maps[k]->revision() == m_tabellenRevisionen[k];
      m_tabellenRevisionen[k] = maps[k]->revision();
    }
  }
  m_tabellenVon = tables;
  // A flat reading neither uses nor fills places, so it leaves none behind.
  if (!sameTables || flat)
    m_einzelwertPlaetze.clear();
  // The list only grows here. After 100 values, a measurement with 80 uses the first 80 places and
  // keeps the other 20 for a longer one; each place is checked on its own before use.
  if (!flat && m_einzelwertPlaetze.size() < store->Anzahl())
    m_einzelwertPlaetze.resize(static_cast<std::size_t>(store->Anzahl()));
  CPalvornMFC& key = m_arbeitsClavis;
  // No box goes while values are entered: a place that held at the start
  // holds throughout.
  const std::size_t known = flat ? 0 : std::min<std::size_t>(m_einzelwertPlaetze.size(), store->Anzahl());
  const std::uint64_t stand = CDatenBox::BaumStand();
  const auto boxAt = [&, stand](std::size_t at) -> const CDatenBoxEzakewe* {
    if (at >= known)
      return nullptr;
    const SEinzelwertPlatz& p = m_einzelwertPlaetze[at];
    return p.stand == stand ? p.box : nullptr;
  };
  for (std::uint64_t i = 0; i < store->Anzahl(); ++i) {
    BoxenVorholen(boxAt, static_cast<std::size_t>(i), measurement);
    const CEzakeweStore::CEintrag& entry = store->Eintrag(i);
    // The order of the ids has to be the one in which they are copied into the place below, as the
    // two arrays are compared element by element.
    const std::int32_t ids[6] = {entry.mode, entry.instrument, entry.channel, entry.location, entry.parameter,
                                 entry.sensor};
    SEinzelwertPlatz* place = flat ? nullptr : &m_einzelwertPlaetze[static_cast<std::size_t>(i)];
    CDatenBoxEzakewe* box = nullptr;
    // The box pointer counts only under an unchanged tree state. The unit is compared as well,
    // because its text is taken from the place and would otherwise belong to another unit.
    if (place && place->box && place->stand == CDatenBox::BaumStand() && place->unit == entry.unit &&
        std::equal(ids, ids + 6, place->ids)) {
      box = place->box;
    } else {
      // The names are looked up only when the place does not fit; a repeated measurement layout
      // skips this and the node search altogether.
      const CString mode = store->EintragMode(i);
      const CString channel = store->EintragChannel(i);
      const CString location = store->EintragLocation(i);
      const CString instrument = store->EintragInstrument(i);
      const CString parameter = store->EintragParameter(i);
      const CString sensor = store->EintragSensor(i);
      if (flat) {
        // A flat value joins an existing box of its full key that already holds data. If there is
        // none, the value is passed over and no box is made.
        CDatenBox* found = container.BoxZuSchluessel(mode, channel, location, instrument, parameter, sensor, 5, 0);
        if (!found || !found->IsKindOf(RUNTIME_CLASS(CDatenBoxEzakewe)) || !found->HatDaten(false))
          continue;
        box = static_cast<CDatenBoxEzakewe*>(found);
        box->WertEintragen(box->NeueReferenz(measurement, data), entry.value, entry.limit, entry.position,
                           entry.learnedMean, store->EintragEinheit(i), CString());
        continue;
      }
      // The key grows from level to level: first the mode, then channel with location and sensor,
      // then the instrument. Parts not yet set keep their start value, so each node's key says
      // only what its level fixes.
      key = CPalvornMFC::TheAsterisks();
      key.Mode(mode);
      CDatenBox* node = container.KurvenBoxAnlegen(key, 11, nullptr);
      key.Channel(channel);
      key.Location(location);
      key.Sensor(sensor);
      // The suffix is handed over at this level alone. Archives loaded under different suffixes
      // share the mode node and part at the channel.
      node = node->KurvenBoxAnlegen(key, 11, suffix);
      key.Instrument(instrument);
      node = node->KurvenBoxAnlegen(key, 11, nullptr);
      CPalvornMFC full = key;
      full.Parameter(parameter);
      box = node->EzakeweBoxAnlegen(full, 0);
      std::copy(ids, ids + 6, place->ids);
      place->unit = entry.unit;
      // Kept as text so that later measurements with the same unit id need no lookup.
      place->unitText = store->EintragEinheit(i);
      place->box = box;
      // Noted once the box exists. Later readings use the pointer only while BaumStand still
      // returns this value.
      place->stand = CDatenBox::BaumStand();
    }
    if (box)
      box->WertEintragen(box->NeueReferenz(measurement, data), entry.value, entry.limit, entry.position,
                         entry.learnedMean, place->unitText, CString());
  }
}

void CGtrArLuDaten::ProtokollwertEintragen(CMessungReferenz* measurement, CDatenBox& channelNode,
                                           const CProtocolItem& item, std::uint64_t data, const CString& channel) {
  const CPalvornMFC& itemKey = item.Palvorn();
  CDatenBox* parent = &channelNode;
  // Items with a real parameter go below an extra instrument node; an empty parameter or "-" puts
  // the box directly below the channel node.
  if (!itemKey.Parameter().IsEmpty() && itemKey.Parameter() != L"-") {
    CPalvornMFC key = CPalvornMFC::TheAsterisks();
    key.Mode(itemKey.Mode());
    key.Channel(channel);
    key.Instrument(itemKey.Instrument());
    parent = channelNode.KurvenBoxAnlegen(key, 11, nullptr);
  }
  // The item's full key identifies its box. The 1 sets protocol values apart from single values,
  // which pass 0, though both live in the same container.
  CDatenBoxEzakewe* box = parent->EzakeweBoxAnlegen(itemKey, 1);
  if (box)
    box->WertEintragen(box->NeueReferenz(measurement, data), item.Value(), item.Limit(), item.Position(),
                       item.Average(), item.Unit(), item.Specification());
}

void CGtrArLuDaten::ProtokollwerteEinlesen(CMessungReferenz* measurement, CGtrProtocolStore* store,
                                           const wchar_t* suffix) {
  if (!measurement || !store)
    return;
  CDatenBox& container = m_einzelwertContainer;
  const std::uint64_t data = store->StartImFile();
  const auto modeNode = [&](const CString& mode) {
    CPalvornMFC key = CPalvornMFC::TheAsterisks();
    key.Mode(mode);
    return container.KurvenBoxAnlegen(key, 11, nullptr);
  };
  // Unlike the channel nodes of single values, this key names neither location nor sensor.
  const auto channelNode = [&](CDatenBox* node2, const CString& mode, const CString& channel) {
    CPalvornMFC key = CPalvornMFC::TheAsterisks();
    key.Mode(mode);
    key.Channel(channel);
    return node2->KurvenBoxAnlegen(key, 11, nullptr);
  };

  // Tree form: groups of modes holding groups of channels holding the items.
  CObList& groups = store->ZustandGruppen();
  // If the store has groups they are used alone; the list form further down serves stores without
  // them.
  if (!groups.IsEmpty()) {
    for (POSITION m = groups.GetHeadPosition(); m;) {
      auto* modeGroup = static_cast<CGtrProtocolGroup*>(groups.GetNext(m));
      const CString mode(modeGroup->FirstName());
      CDatenBox* node2 = modeNode(mode);
      for (POSITION c = modeGroup->Members().GetHeadPosition(); c;) {
        auto* channelGroup = static_cast<CGtrProtocolGroup*>(modeGroup->Members().GetNext(c));
        const CString channel = EinlesenMitSuffix(channelGroup->SecondName(), suffix);
        CDatenBox* node3 = channelNode(node2, mode, channel);
        for (POSITION i = channelGroup->Members().GetHeadPosition(); i;) {
          auto* item = static_cast<CProtocolItem*>(channelGroup->Members().GetNext(i));
          // The item belongs to the store, so the channel with suffix goes into a copy. Changing
          // the item itself would join the suffix again if the store were read a second time.
          CProtocolItem keyed = *item;
          if (suffix && *suffix) {
            CPalvornMFC key = item->Palvorn();
            key.Channel(channel);
            keyed.Palvorn(key);
          }
          ProtokollwertEintragen(measurement, *node3, keyed, data, channel);
        }
      }
    }
    return;
  }

  // List form: every mode with every channel the store names.
  if (!store->HasData())
    return;
  // Modes and channels come as two separate lists, so each pair is tried. A pair without items
  // still gets its channel node, with nothing below it.
  CStringList modes;
  CStringList channels;
  store->NenneAlleModes(modes);
  store->NenneAlleKanaele(channels);
  CObList items;
  for (POSITION m = modes.GetHeadPosition(); m;) {
    const CString mode = modes.GetNext(m);
    CDatenBox* node2 = modeNode(mode);
    for (POSITION c = channels.GetHeadPosition(); c;) {
      const CString plain = channels.GetNext(c);
      const CString channel = EinlesenMitSuffix(plain, suffix);
      CDatenBox* node3 = channelNode(node2, mode, channel);
      // The store knows its channels without the suffix, so the plain name is asked for here; the
      // joined one is for the tree.
      store->BildeTempProtListe(mode, plain, &items);
      for (POSITION i = items.GetHeadPosition(); i;) {
        auto* item = static_cast<CProtocolItem*>(items.GetNext(i));
        // These items come from the temporary list built just above, so their keys are changed in
        // place, without the copy made in the tree form.
        if (suffix && *suffix) {
          CPalvornMFC key = item->Palvorn();
          key.Channel(channel);
          item->Palvorn(key);
        }
        ProtokollwertEintragen(measurement, *node3, *item, data, channel);
      }
      // The same list serves every pair of mode and channel and has to be emptied before the next
      // one is built.
      store->LeereTempProtListe(items);
    }
  }
}

// ------------------------------------------------------------ curves

// Flat measurements only join boxes of their complete key that hold data.
CDatenBoxZKT* CGtrArLuDaten::FlacheBox(CDatenBox& container, const CPalvornMFC& key) {
  // The search uses the plain key without a suffix, and kind 4 for curves where single values ask
  // for 5.
  CDatenBox* box = container.BoxZuSchluessel(key.Mode(), key.Channel(), key.Location(), key.Instrument(),
                                             key.Parameter(), key.Sensor(), 4, 0);
  // A null result tells the caller to skip the curve, since a flat measurement adds no nodes.
  if (!box || !box->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT)) || !box->HatDaten(false))
    return nullptr;
  return static_cast<CDatenBoxZKT*>(box);
}

// Mode, channel with location and sensor (suffix joined), instrument.
CDatenBoxZKT* CGtrArLuDaten::InstrumentKnoten(CDatenBox& container, const CPalvornMFC& data, const wchar_t* suffix) {
  // The shared work key is left filled up to the instrument. Callers rely on this: they copy it
  // right after the call and add only the parameter, so nothing may reset it in between.
  CPalvornMFC& key = m_arbeitsClavis;
  key = CPalvornMFC::TheAsterisks();
  key.Mode(data.Mode());
  CDatenBoxZKT* node = container.KurvenBoxAnlegen(key, 11, nullptr);
  key.Channel(data.Channel());
  key.Location(data.Location());
  key.Sensor(data.Sensor());
  node = node->KurvenBoxAnlegen(key, 11, suffix);
  key.Instrument(data.Instrument());
  return node->KurvenBoxAnlegen(key, 11, nullptr);
}

void CGtrArLuDaten::SpektrenEinlesen(CMessungReferenz* measurement, CGtrCurveStore* store, bool flat,
                                     const wchar_t* suffix) {
  // Cleared first, so that a missing store also keeps the tracks from relying on spectra that were
  // not compared.
  m_spektrenWieZuvor = false;
  if (!store)
    return;
  CDatenBox& container = m_spektrenContainer;
  // The references name the container's position, not the curve's: the
  // curve boxes read the whole container there and take their key's curve.
  // Entries of the keys, in order, of the places: what they count among
  // themselves is what it was.
  std::size_t n = 0;
  bool same = !flat;
  for (POSITION pos = store->StartMCCs(); pos;) {
    CGtrMCCStore* entry = store->NaechstesMCC(pos);
    // Both passes must skip the same entries. If the filters differed, the index i of the second
    // pass would no longer match the places counted here.
    if (!entry || !entry->KurveVorhanden(1))
      continue;
    // The bound is tested before the place is read, and after the first mismatch the keys are no
    // longer compared. Counting goes on regardless, because n also sizes the new list.
    same = same && n < m_spektrenPlaetze.size() && EinlesenGleicherSchluessel(m_spektrenPlaetze[n].key, *entry);
    ++n;
  }
  // Catches a shorter measurement: with five places and four matching entries the loop alone would
  // still say "same".
  same = same && n == m_spektrenPlaetze.size();
  m_spektrenWieZuvor = same;
  // One difference drops all places, not just the differing one, because the number of curves
  // sharing a key also decides where a leaf lies.
  if (!same && !flat)
    m_spektrenPlaetze.assign(n, SKurvenPlatz());
  const auto boxAt = KurvenBlattBei(m_spektrenPlaetze, same);
  std::size_t i = 0;
  for (POSITION pos = store->StartMCCs(); pos;) {
    CGtrMCCStore* entry = store->NaechstesMCC(pos);
    if (!entry || !entry->KurveVorhanden(1))
      continue;
    if (!flat)
      BoxenVorholen(boxAt, i, measurement);
    SKurvenPlatz* place = flat ? nullptr : &m_spektrenPlaetze[i++];
    CDatenBoxZKT* leaf = nullptr;
    // Matching keys are not enough: the tree may have lost boxes since the last reading, so the
    // state is checked for each place too.
    if (place && same && place->leaf && place->stand == CDatenBox::BaumStand()) {
      leaf = place->leaf;
    } else {
      const CPalvornMFC data = EinlesenSchluessel(*entry);
      if (flat) {
        // Flat curves that find a box get a reference and nothing more; their channel infos are
        // not entered.
        leaf = FlacheBox(container, data);
        if (leaf)
          leaf->NeueReferenz(measurement, store->StartImFile());
        continue;
      }
      CDatenBoxZKT* node4 = InstrumentKnoten(container, data, suffix);
      // A missing parameter is treated as "Max" for placing the curve, while the bound key keeps
      // it empty as the store has it.
      const CString parameter = data.Parameter().IsEmpty() ? CString(L"Max") : data.Parameter();
      leaf = node4;
      // A single "Max" curve needs no level of its own: the instrument node becomes its leaf. With
      // "Max" and "Avg" under one key the count is 2, so each gets a child. The setting forces the
      // child even for a lone "Max".
      if (m_maxImmerZeigen || parameter != L"Max" ||
          store->KurvenZaehlen(entry->Mode(), entry->Chan(), entry->Location(), entry->Instrument(), nullptr,
                               entry->Sensor()) >= 2) {
        CPalvornMFC key = m_arbeitsClavis;
        key.Parameter(parameter);
        leaf = node4->KurvenBoxAnlegen(key, 7, nullptr);
      }
      // The leaf is bound to the entry's own key, without suffix or substituted "Max", since this
      // is the key by which the curve is found in its container.
      BlattBinden(leaf, data, 7);
      place->key = data;
      place->leaf = leaf;
      place->stand = CDatenBox::BaumStand();
    }
    leaf->NeueReferenz(measurement, store->StartImFile());
    if (entry->HatChannelInfo())
      KurvenParameterEinlesen(entry, leaf, measurement);
  }
}

void CGtrArLuDaten::TracksEinlesen(CMessungReferenz* measurement, CGtrValMonStore* store, CGtrCurveStore* spectra,
                                   bool flat, bool softwareVersion, const wchar_t* suffix) {
  if (!store)
    return;
  CDatenBox& container = m_kurvenContainer;
  // The counts come from the spectra: the places hold while those did too.
  std::size_t n = 0;
  // The spectra's counts help decide whether a track gets its own level. If the spectra changed, a
  // track with an unchanged key may belong elsewhere, so its place does not hold.
  bool same = !flat && m_spektrenWieZuvor;
  for (POSITION pos = store->StartVMCs(); pos;) {
    CGtrVMCStore* entry = store->NaechstesVMC(pos);
    if (!entry || !entry->KurveVorhanden(1))
      continue;
    same = same && n < m_trackPlaetze.size() && EinlesenGleicherSchluessel(m_trackPlaetze[n].key, *entry);
    ++n;
  }
  same = same && n == m_trackPlaetze.size();
  if (!same && !flat)
    m_trackPlaetze.assign(n, SKurvenPlatz());
  const auto boxAt = KurvenBlattBei(m_trackPlaetze, same);
  std::size_t i = 0;
  for (POSITION pos = store->StartVMCs(); pos;) {
    CGtrVMCStore* entry = store->NaechstesVMC(pos);
    if (!entry || !entry->KurveVorhanden(1))
      continue;
    if (!flat)
      BoxenVorholen(boxAt, i, measurement);
    SKurvenPlatz* place = flat ? nullptr : &m_trackPlaetze[i++];
    CDatenBoxZKT* leaf = nullptr;
    if (place && same && place->leaf && place->stand == CDatenBox::BaumStand()) {
      leaf = place->leaf;
    } else {
      const CPalvornMFC data = EinlesenSchluessel(*entry);
      if (flat) {
        leaf = FlacheBox(container, data);
        if (leaf)
          leaf->NeueReferenz(measurement, store->StartImFile());
        continue;
      }
      if (softwareVersion) {
        CDatenBoxZKT* node4 = InstrumentKnoten(container, data, suffix);
        const CString parameter = data.Parameter().IsEmpty() ? CString(L"Max") : data.Parameter();
        leaf = node4;
        // The count of curves sharing the key comes from the spectra.
        if (m_maxImmerZeigen || parameter != L"Max" ||
            (spectra && spectra->KurvenZaehlen(entry->Mode(), entry->Chan(), entry->Location(), entry->Instrument(),
                                               nullptr, entry->Sensor()) >= 2)) {
          CPalvornMFC key = m_arbeitsClavis;
          key.Parameter(parameter);
          leaf = node4->KurvenBoxAnlegen(key, 8, nullptr);
        }
      } else {
        // Old tracks are filed by mode, channel and location; instrument, sensor and parameter do
        // not take part in the node keys.
        CPalvornMFC& key = m_arbeitsClavis;
        key = CPalvornMFC::TheAsterisks();
        key.Mode(data.Mode());
        CDatenBoxZKT* node = container.KurvenBoxAnlegen(key, 11, nullptr);
        key.Channel(data.Channel());
        node = node->KurvenBoxAnlegen(key, 11, nullptr);
        // The suffix is joined into the location text itself, so the leaf is made with a null
        // suffix to keep it from being joined twice.
        key.Location(EinlesenMitSuffix(data.Location(), suffix));
        leaf = node->KurvenBoxAnlegen(key, 8, nullptr);
      }
      // An old leaf keeps the suffix in its key: the same archive loaded
      // under two suffixes keeps two leaves.
      CPalvornMFC bound = data;
      if (!softwareVersion)
        bound.Location(EinlesenMitSuffix(data.Location(), suffix));
      BlattBinden(leaf, bound, 8);
      // The place keeps the plain key and not the bound one, because the next reading compares it
      // with the store's texts, which carry no suffix.
      place->key = data;
      place->leaf = leaf;
      place->stand = CDatenBox::BaumStand();
    }
    leaf->NeueReferenz(measurement, store->StartImFile());
    // Also done for a leaf taken from its place: the infos belong to the measurement, so each one
    // enters its own.
    TrackParameterEinlesen(entry, leaf, measurement);
  }
}

void CGtrArLuDaten::SpektrogrammeEinlesen(CMessungReferenz* measurement, CGtrValMonStore* store, bool flat,
                                          bool softwareVersion, const wchar_t* suffix) {
  if (!store)
    return;
  CDatenBox& container = m_spektrogrammContainer;
  for (POSITION pos = store->StartVMSs(); pos;) {
    CGtrVMSStore* entry = store->NaechstesVMS(pos);
    if (!entry || !entry->HaeltKurven())
      continue;
    // No places are consulted for spectrograms; each entry's box is searched for anew from the
    // container down.
    const CPalvornMFC data = EinlesenSchluessel(*entry);
    CDatenBoxZKT* leaf = nullptr;
    if (flat) {
      leaf = FlacheBox(container, data);
      if (leaf)
        leaf->NeueReferenz(measurement, store->StartImFile());
      continue;
    }
    if (softwareVersion) {
      CDatenBoxZKT* node4 = InstrumentKnoten(container, data, suffix);
      leaf = node4;
      // Other than for spectra and tracks, nothing is counted here and an empty parameter is not
      // replaced by "Max". Empty leaves the curve at the instrument node, and "Max" gets a child
      // only if the setting asks for it.
      if (!data.Parameter().IsEmpty() && (m_maxImmerZeigen || data.Parameter() != L"Max")) {
        CPalvornMFC key = m_arbeitsClavis;
        key.Parameter(data.Parameter());
        leaf = node4->KurvenBoxAnlegen(key, 9, nullptr);
      }
    } else {
      CPalvornMFC& key = m_arbeitsClavis;
      key = CPalvornMFC::TheAsterisks();
      key.Mode(data.Mode());
      CDatenBoxZKT* node = container.KurvenBoxAnlegen(key, 11, nullptr);
      // Old spectrograms end at the channel, so the suffix is joined there, where old tracks have
      // it at the location. The bound key below must follow the same choice.
      key.Channel(EinlesenMitSuffix(data.Channel(), suffix));
      leaf = node->KurvenBoxAnlegen(key, 9, nullptr);
    }
    CPalvornMFC bound = data;
    if (!softwareVersion)
      bound.Channel(EinlesenMitSuffix(data.Channel(), suffix));
    BlattBinden(leaf, bound, 9);
    leaf->NeueReferenz(measurement, store->StartImFile());
  }
}

// ------------------------------------------------------------ curve infos

void CGtrArLuDaten::KurvenParameterEinlesen(CGtrMCCStore* entry, CDatenBoxZKT* box, CMessungReferenz* measurement) {
  // A channel without a rotor name, or with a ratio whose amount is below 0.0001, gets no infos at
  // all; a ratio of -0.5 passes.
  if (!entry || !box || entry->ChanRotorName().IsEmpty() || std::fabs(entry->ChanRatio()) < 0.0001f)
    return;
  const std::uint64_t data = entry->StartImFile();
  // Taken before infos are added, to tell later whether the tree control already showed this box.
  const bool hadItem = box->TreeItem() != nullptr;
  bool first = true;
  bool firstHadItem = false;
  const auto info = [&](CDatenBox* parent, const CString& name, int subtype, const CString& text,
                        const float* number) {
    CDatenBox* made = InfoEintragen(parent, name, subtype, measurement, data, text, number);
    // The first info box stands for all: if it already had an item, the control showed these infos
    // before and need not be given them again.
    if (first) {
      firstHadItem = made && made->TreeItem() != nullptr;
      first = false;
    }
    return made;
  };
  // Fx channels get the ratio as their sampling rate and nothing else; the rotor and order details
  // apply to synchronous and mixed channels.
  if (entry->ChanIsFx()) {
    const float ratio = entry->ChanRatio();
    info(box, m_parameterNamen[NameAbtastrate], 43, EinlesenZahl(ratio), &ratio);
  } else if (entry->ChanIsSync() || entry->ChanIsMix()) {
    const float ratio = entry->ChanRatio();
    const float inverse = entry->ChanInvRatio();
    info(box, m_parameterNamen[NameRotor], 32, entry->ChanRotorName(), nullptr);
    info(box, L"Ratio", 33, EinlesenZahl(ratio), &ratio);
    info(box, L"InvRatio", 34, EinlesenZahl(inverse), &inverse);
    // The boxes are numbered from 1 while the entry counts from 0, hence i - 1 in each access: the
    // first one reads index 0 and is named with "1".
    for (unsigned i = 1; i <= entry->ChanNumRaeder(); ++i) {
      const float h1 = entry->ChanRadH1(i - 1);
      CString name;
      name.Format(L"%s %d", m_parameterNamen[NameOrdnungsgeber].GetString(), static_cast<int>(i));
      CDatenBox* source = info(box, name, 35, CString(entry->ChanRadName(i - 1)), &h1);
      if (!source)
        continue;
      CString instrument;
      instrument.Format(L"OrderSrc%d", static_cast<int>(i));
      // The instrument carries the number too, so the second source has "OrderSrc2" in its key and
      // differs from the first by more than its name.
      InstrumentSetzen(source, instrument);
      name.Format(L"%s %d", m_parameterNamen[NameBasisordnung].GetString(), static_cast<int>(i));
      // Base order and location hang below their source, not below the curve, so each source keeps
      // its own details together.
      if (CDatenBox* base = info(source, name, 36, EinlesenZahl(h1), &h1)) {
        instrument.Format(L"BaseOrder%d", static_cast<int>(i));
        InstrumentSetzen(base, instrument);
      }
      const int locationId = entry->ChanRadLocId(i - 1);
      // A negative id means that no location is known, and the box is left out. Id 0 is valid.
      if (locationId >= 0) {
        name.Format(L"Location-Id #%d", locationId);
        if (CDatenBox* location = info(source, name, 52, CString(entry->ChanRadName(i - 1)), &h1)) {
          instrument.Format(L"LocationId#%d", locationId);
          InstrumentSetzen(location, instrument);
        }
      }
    }
    // Reached for synchronous and mixed channels only; the sampling rate of an Fx channel is not
    // set as a ratio.
    box->KanalVerhaeltnisSetzen(ratio);
  } else {
    // Channels of other types got no infos, so there is nothing to show in the control either.
    return;
  }
  // Needed only if the curve had an item beforehand and its infos did not. A curve without an item
  // gets its children together with its own entry later.
  if (hadItem && !firstHadItem)
    InfoKinderZeigen(box);
}

void CGtrArLuDaten::TrackParameterEinlesen(CGtrVMCStore* entry, CDatenBoxZKT* box, CMessungReferenz* measurement) {
  if (!entry || !box)
    return;
  const std::uint64_t data = entry->StartImFile();
  const bool hadItem = box->TreeItem() != nullptr;
  bool first = true;
  bool firstHadItem = false;
  const auto info = [&](CDatenBox* parent, const CString& name, int subtype, const CString& text,
                        const float* number) {
    CDatenBox* made = InfoEintragen(parent, name, subtype, measurement, data, text, number);
    if (first) {
      firstHadItem = made && made->TreeItem() != nullptr;
      first = false;
    }
    return made;
  };
  if (entry->HatTrackInfo()) {
    CDatenBox* source = info(box, m_parameterNamen[NameOrdnungsgeber], 35, entry->TInfoBaseOrderName(), nullptr);
    // A base order of 0 counts as not given, so no box is made for it.
    const float base = entry->TInfoBaseOrderValue();
    if (source && base != 0.0f)
      info(source, m_parameterNamen[NameBasisordnung], 36, EinlesenZahl(base), &base);
    if (CDatenBox* definition = info(box, m_parameterNamen[NameOrdnungsdefinition], 37, entry->TInfoOrderDef(), nullptr)) {
      info(definition, m_parameterNamen[NameOrdnungen], 38, entry->TInfoOrdnungsWerte(), nullptr);
      info(definition, m_parameterNamen[NameOrdnungenZusammen], 39, entry->TInfoOrdnungsWerteIK(), nullptr);
    }
  }
  if (entry->HatTriggerInfo()) {
    // Made directly and not through the helper above, because the reference is to be added only
    // after the check below. The note about the first box therefore has to be repeated here.
    CDatenBox* trigger = box->InfoBoxAnlegen(L"Trigger", 51, nullptr);
    if (first) {
      firstHadItem = trigger && trigger->TreeItem() != nullptr;
      first = false;
    }
    // A measurement already entered at the trigger box is not entered again, nor are its start,
    // end and delta.
    if (trigger && !trigger->HatMessung(measurement, true)) {
      if (CDatenReferenz* reference = trigger->NeueReferenz(measurement, data))
        reference->TextWertSetzen(entry->TInfoTriggerName());
      const float start = entry->TInfoTriggerStart();
      const float end = entry->TInfoTriggerEnd();
      const float delta = entry->TInfoTriggerDelta();
      info(trigger, m_parameterNamen[NameTriggerStart], 41, EinlesenZahl(start), &start);
      info(trigger, m_parameterNamen[NameTriggerEnde], 42, EinlesenZahl(end), &end);
      // A delta of 0 gets no box, whereas start and end are shown even when they are 0.
      if (delta != 0.0f)
        info(trigger, L"Trigger Delta", 50, EinlesenZahl(delta), &delta);
    }
  }
  // If first is still true, the entry had neither track nor trigger infos and nothing was added.
  if (!first && hadItem && !firstHadItem)
    InfoKinderZeigen(box);
}

// Infos found for a box whose item the tree control already shows appear
// at once, not only at the next rebuild.
void CGtrArLuDaten::InfoKinderZeigen(CDatenBoxZKT* box) {
  // Without an item there is nothing to insert below, and without a window the tree control cannot
  // take entries yet.
  if (!box || !box->TreeItem() || !m_baum.GetSafeHwnd())
    return;
  // Only the children the control does not show yet: the others keep
  // their items.
  const auto parent = static_cast<HTREEITEM>(box->TreeItem());
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(box->Kinder().GetNext(pos));
    // A child without data stays hidden here; one that already has an item would otherwise appear
    // twice.
    if (child->TreeItem() || !child->HatDaten(true))
      continue;
    // The child's entry must exist first, as the item it returns is the parent for the entries of
    // its own children.
    KinderEinfuegen(BoxEintragEinfuegen(parent, child), child);
  }
}
