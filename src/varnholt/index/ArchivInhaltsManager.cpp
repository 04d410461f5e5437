/*
 * Files the measurements of archives as references in the boxes of a collection, and later reads
 * the curves behind those references back from the archives. Indexing extracts a measurement
 * without its curve data and files its reports, infos, single values and curves in boxes found by
 * six name ids, with their positions in the archive. Loading picks boxes by the load filter, sorts
 * the references by archive and extracts the curves at the stored positions. Both paths share one
 * reader and set its curve switch before they read, so they must not be interleaved. The service
 * and its dialog match service ids with the collection's names.
 */
#include "varnholt/index/ArchivInhaltsManager.h"

#include <fannulo/PrWin.h>

#include <gervanti/FortschrittAnzeiger.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ArchivIndexResource.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/index/ArchivFehlerberichte.h"
#include "varnholt/index/ArchivIdNameService.h"
#include "varnholt/index/ArchivIndexKurven.h"
#include "varnholt/index/AssignDialogs.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/IndexTexts.h"
#include "varnholt/index/MessungReferenzSammlung.h"
#include "varnholt/index/MessungReferenzPlaetze.h"
#include "varnholt/index/StringClavis.h"

namespace {

constexpr int kInhaltProgressFromEntries = 10;
constexpr std::size_t kInhaltProgressFromCandidates = 100;
// With a small maximum per box few curves are read: no progress for them.
constexpr unsigned kInhaltProgressMaxPerBox = 10;
// The parameter's place in the order mode, instrument, channel, location, parameter, sensor,
// counted from 0. RefIdÜbersetzung treats this element apart from the other five.
constexpr int kInhaltParameterOrder = 4;

// The callers catch a storage exception, print it here as a warning and turn it into a failed
// return value, so a damaged chunk costs one measurement or one curve and not the whole run.
void InhaltReportException(const CStorageException& error) {
  PrWin::OutputFormat(PrWin::General, PrWin::Warning, L"%s [%s]\n", error.Text().GetString(),
                      error.Where().GetString());
}

// Filing walks the places of the measurement before, whose boxes lie all
// over the heap: the box of a place some steps ahead is asked for, and what
// filing reads of it in steps as each arrives.
constexpr std::size_t kInhaltBoxVoraus = 16;

// Works for the places of curves and of single values alike, as it needs no more of a place than
// its box. With i = 100 the box of place 116 is asked for, place 108 is prepared for the reference
// and place 104 has its slot fetched; by the time i gets there the three steps have followed each
// other.
template <class Place>
void BoxenVorabrufen(const std::vector<Place>& places, std::size_t i, const CMessungReferenz* reference) {
  // The distance is added to i and not taken from the size: both are unsigned, and a list shorter
  // than 16 would wrap around to a huge limit.
  if (i + kInhaltBoxVoraus < places.size() && places[i + kInhaltBoxVoraus].box)
    Vorabrufen(places[i + kInhaltBoxVoraus].box);
  if (i + kInhaltBoxVoraus / 2 < places.size())
    if (const CDatenReferenzBox* box = places[i + kInhaltBoxVoraus / 2].box)
      box->VorabrufZumAnlegen(reference);
  if (i + kInhaltBoxVoraus / 4 < places.size())
    if (const CDatenReferenzBox* box = places[i + kInhaltBoxVoraus / 4].box)
      box->VorabrufZumAnlegenPlatz();
}

// Setting a unit from its text parses it, and most values of a measurement
// name one unit. A text of ASCII letters and digits only cannot fail to
// parse and is one name: when it gave exactly the unit the unit list holds
// for it whole, setting it again gives that unit again and reports nothing
// (names are only ever added to the list), so its unit is taken over.
bool InhaltSchlichteEinheit(const CString& text, const CMeasuringUnitInterface& unit) {
  // One character outside these three ranges, such as a blank, a slash or a percent sign, sends
  // the text down the ordinary way of being parsed for each box.
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')))
      return false;
  }
  // Letters and digits may still parse to a scaled or raised unit, so the result must have
  // exponent 0, power 1, a logref of 1 and no flags, and its number must be the one under which
  // the list finds the entire text. An empty text passes the loop above and is refused here.
  const SMeasuringUnitPOD& pod = *unit.pod_ptr();
  return !text.IsEmpty() && pod.unit != cuNone && pod.exponent == 0 && pod.power == 1 && pod.logref == 1.0f &&
         pod.flags == ufNone && static_cast<int>(pod.unit) == CMeasuringUnit::UnitStrings().Find(text);
}

// The decimal number a text begins with, 0 when it begins with none.
int InhaltLeadingNumber(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

}  // namespace

// The stores that loading extracts curves into, one for each data type that can be loaded.
// LadenVorbereiten makes them once and later loads use them again, so a store's content lasts
// until the next curve of its type is read.
struct CArchivInhaltsManager::Ziele {
  Ziele() {
    spectrum.Create(L"MCC", nullptr);
    track.Create(L"VMC", nullptr);
    spectrogram.Create(L"VMS", nullptr);
    // With exceptions switched on, a failed extraction can reach KandidatLesen as a
    // CStorageException, which is reported there and skips that one candidate.
    for (CStoreModule* store : {static_cast<CStoreModule*>(&spectrum), static_cast<CStoreModule*>(&track),
                                static_cast<CStoreModule*>(&spectrogram)})
      store->ExceptionsWerfen(true);
    spectrogram.SollKurvenAuslesen(true);
  }
  CGtrMCCStore spectrum;
  CGtrVMCStore track;
  CGtrVMSStore spectrogram;
};

// The measurements of one archive mostly name the same texts and boxes in
// the same order. While it is indexed, names keep their ids in the
// collection (names are only added) and boxes stay where they are (until a
// measurement is taken out again): a text's id, and the box of an item
// named as the one at its place in the measurement before, are taken over
// instead of looked up.
struct CArchivInhaltsManager::SAblage {
  // Together with std::equal_to<> this lets the id maps be searched by a string view, without
  // building a std::wstring for each lookup.
  struct SHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
  };
  // A curve store's six texts, each with its zero.
  struct SKurve {
    // The zeros keep the borders between the texts: "ab" followed by "c" would otherwise join to
    // the same string as "a" followed by "bc".
    std::wstring texts;
    std::int32_t dataType = -1;
    // Not owned: the box belongs to the collection's container. Null marks a place that has not
    // been filled yet, so it has to be tested before the place is compared.
    CDatenReferenzBox* box = nullptr;
  };
  // A single value's six table ids; they name the same as before only
  // while the base tables are as they were.
  struct SWert {
    std::int32_t ids[Clavis::KeySize] = {};
    CDatenReferenzBox* box = nullptr;
  };
  // One map for each clavis element, because the same text may have one id as a mode and another
  // as a channel.
  std::unordered_map<std::wstring, std::int32_t, SHash, std::equal_to<>> ids[Clavis::KeySize];
  // Indexed by the running number of the curve within its measurement, counted through spectra,
  // tracks and spectrograms together.
  std::vector<SKurve> kurven;
  // Indexed by the number of the value in the measurement's single-value store.
  std::vector<SWert> werte;
  // Working buffer for the joined texts of the curve being filed. It is swapped with a place's
  // string rather than copied, so both buffers keep getting used again.
  std::wstring texts;
  // The tables that the ids in the single-value places refer to, with the content and revisions
  // seen last. The pointer alone would not do, since the same table object can be filled anew.
  const CPalvornTabBaseStore* tabellenVon = nullptr;
  CIdNameDoubleMap::IdNameMap tabellen[Clavis::KeySize];
  std::uint64_t revisionen[Clavis::KeySize] = {};

  // Whether the six texts, one after the other with their zeros, are the
  // joined ones (compared as they are walked, without measuring them first).
  static bool GleicheTexte(const std::wstring& joined, const wchar_t* const (&texts)[Clavis::KeySize]) {
    const wchar_t* at = joined.c_str();
    const wchar_t* const end = at + joined.size();
    for (const wchar_t* text : texts) {
      while (*text && at != end && *at == *text) {
        ++at;
        ++text;
      }
      // A text matches when both sides end together. Against a joined "abc" the text "ab" stops at
      // its own zero while the joined side still shows c, which is a mismatch. A place not filled
      // yet has an empty string and fails at the first text, as even an empty text needs its zero.
      if (*text || at == end || *at)
        return false;
      ++at;
    }
    return at == end;
  }

  // Whether the tables give every id the name they gave it at the last
  // call; they are taken as they are now.
  bool TabellenWieZuvor(const CPalvornTabBaseStore* tables) {
    // Without tables the ids cannot be vouched for. Forgetting the old tables makes the next call
    // with tables count as a change too.
    if (!tables) {
      tabellenVon = nullptr;
      return false;
    }
    // The order has to be that of the ids in a single-value record, since the ids of a place are
    // compared element by element under these tables.
    const CIdNameDoubleMap* const now[Clavis::KeySize] = {&tables->ModeNames(),     &tables->InstrumentNames(),
                                                          &tables->ChannelNames(),  &tables->LocationNames(),
                                                          &tables->ParameterNames(), &tables->SensorNames()};
    // On the first call no tables are remembered yet, so the answer is false and the content is
    // taken over below.
    bool same = tabellenVon == tables;
    for (int k = 0; same && k < Clavis::KeySize; ++k) {
      // A table of the same revision is unchanged: thousands of entries not
      // walked for every measurement.
      same = now[k]->revision() == revisionen[k] || now[k]->TheIdNameMap() == tabellen[k];
      // A table that was read again with equal content has a new revision. Remembering it spares
      // the next call the full comparison.
      if (same)
        revisionen[k] = now[k]->revision();
    }
    // The loop stops at the first table that differs, so the ones behind it have not been looked
    // at; that is why all six are taken over and not just that one.
    if (!same) {
      tabellenVon = tables;
      for (int k = 0; k < Clavis::KeySize; ++k) {
        tabellen[k] = now[k]->TheIdNameMap();
        revisionen[k] = now[k]->revision();
      }
    }
    return same;
  }
};

// Gives the collection's id for a name and enters the name if need be. Each text goes to the
// collection once per clavis element while an archive is indexed; without the cache, as when a
// single measurement is indexed, it goes there each time.
std::int32_t CArchivInhaltsManager::ClavisId(Clavis::qOrder k, std::wstring_view text) {
  if (!m_ablage)
    return m_collection.NamenEintragenClavis(k, CString(text.data(), static_cast<int>(text.size())));
  auto& ids = m_ablage->ids[k];
  if (const auto known = ids.find(text); known != ids.end())
    return known->second;
  const std::int32_t id = m_collection.NamenEintragenClavis(k, CString(text.data(), static_cast<int>(text.size())));
  // Stored only after the collection has answered, so an id found in the map is one the collection
  // has given out.
  ids.emplace(text, id);
  return id;
}

CArchivInhaltsManager::CArchivInhaltsManager(CMessungReferenzSammlung& collection, bool nonStatic)
    : m_collection(collection), m_nonStatic(nonStatic) {
  // Without this step there is neither service nor dialog. Neustart, RefIdÜbersetzung and
  // ReferenzIdsAbgleichen therefore test for them, and indexing shows no progress.
  if (nonStatic)
    NichtStatischInstanzieren();
}

// The dialog goes before the service it is bound to.
CArchivInhaltsManager::~CArchivInhaltsManager() {
  m_dialog.reset();
  m_service.reset();
}

// A second call replaces the service and the dialog; the old ones are freed
// with it rather than left behind.
void CArchivInhaltsManager::NichtStatischInstanzieren() {
  // The reader is set up once, however often this is called; m_full remembers it.
  if (!m_full) {
    m_reader.Initialisieren(true);
    m_reader.ExceptionsWerfen(true);
  }
  // Assigning the new service below frees the old one, so the dialog holding a pointer to it must
  // be gone by then.
  m_dialog.reset();
  m_service = std::make_unique<CArchivIdNameService>();
  m_dialog = std::make_unique<CAssignClavisIdsDlg>(m_service.get());
  m_full = true;
}

// The two switches work independently of each other. The loaded reference ids are dropped in any
// case, as they come from matching the collection with the service and hold for neither once one
// of them starts anew.
void CArchivInhaltsManager::Neustart(bool service, bool collection) {
  if (service && m_service)
    m_service->Neustart();
  if (collection)
    m_collection.Neustart(true);
  m_geladeneRefIds.clear();
}

// ---- indexing

void CArchivInhaltsManager::ReferenzFuellen(CMessungReferenz* reference, const CGtrChunkInfo& entry,
                                            int archiveId) const {
  reference->EigenschaftenSetzen(entry.time, entry.serial, entry.type, entry.baseType, entry.bench, entry.line);
  reference->ErgebnisSetzen(static_cast<int>(entry.result), static_cast<int>(entry.kind),
                            static_cast<int>(entry.testProperties));
  // Archive id and position lead back to the measurement: InhaltAblegen builds the chunk info it
  // reads by from this reference, and loading finds the archive to open through the id.
  reference->HerkunftSetzen(-1, -1, archiveId, entry.position);
}

// Returns true when at least one entry was worked on and none failed. With 12 entries and a cancel
// after 5 good ones it is true; with one damaged entry among the 12 it is false, although the
// other 11 stay in the collection.
bool CArchivInhaltsManager::ArchivIndizieren(const CString& path) {
  if (!m_reader.ArchivOeffnen(path))
    return false;
  m_reader.ArchivBesichtigen();
  const INT_PTR entries = m_reader.AnzahlEintraege();
  if (entries == 0) {
    m_reader.ArchivSchliessen();
    PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"'%s' does not contain valid measurements.\n",
                        path.GetString());
    return false;
  }
  // Entered after the count is known, so that an archive without entries leaves no name in the
  // collection.
  const int archiveId = m_collection.ArchivEintragen(path);

  std::unique_ptr<CFortschrittAnzeiger2> progress;
  if (m_nonStatic)
    progress = ArchivKurvenAufbau::IndexFortschritt(path, static_cast<int>(entries),
                                                    entries >= kInhaltProgressFromEntries);

  int done = 0;
  // Counts the measurements taken out again. They are counted in done as well, so done alone does
  // not tell success.
  int failed = 0;
  // The cache lives for this one archive. Other ways of indexing run without it and look names and
  // boxes up in the collection.
  m_ablage = std::make_unique<SAblage>();
  // Null when scanning is switched off or the reader has no curve store; the curves are then taken
  // from the stores the reader fills.
  CGtrCurveStore* const spectra = m_kurvenScannen ? m_reader.CurveChunk() : nullptr;
  if (spectra)
    spectra->IndexScanSetzen(&m_scan);
  // Undoes the set-up on every way out, an exception included. It holds a reference to the member
  // pointer and not the cache itself, so it also frees a cache put in place after a failed
  // measurement. The curve store is detached from the scan before the scan's memory goes.
  struct AblageEnde {
    std::unique_ptr<SAblage>& ablage;
    CGtrCurveStore* spectra;
    CKurvenIndexScan& scan;
    ~AblageEnde() {
      ablage.reset();
      if (spectra)
        spectra->IndexScanSetzen(nullptr);
      scan.Freigeben();
    }
  } ablageEnde{m_ablage, spectra, m_scan};
  for (POSITION p = m_reader.StartEintraege(); p;) {
    // Asked between two measurements, so a cancel leaves no half-filed one behind; those already
    // filed stay.
    if (progress && progress->AbbruchGewuenscht())
      break;
    const CGtrChunkInfo* entry = m_reader.NaechsterEintrag(p);
    if (!entry)
      continue;
    // The reference has to be in the collection before its content is read, because the boxes file
    // their entries under it. If the read fails it is taken out again.
    CMessungReferenz* reference = m_collection.NeueMessung();
    ReferenzFuellen(reference, *entry, archiveId);
    if (!EineMessungIndizieren(reference)) {
      m_collection.MessungEntfernen(reference);
      // Its boxes may have gone with it.
      m_ablage = std::make_unique<SAblage>();
      ++failed;
    }
    m_collection.NameEintragenBasistyp(entry->baseType);
    m_collection.NameEintragenLinie(entry->line);
    ++done;
    if (progress)
      ++*progress;
  }
  // Closed after a cancel as well, as the break above leads here.
  m_reader.ArchivSchliessen();
  // What is filed lives in the collection; the reader's curve stores would
  // only wait for the next archive.
  m_reader.KurvenSpeicherFreigeben();
  if (progress)
    progress->Verschwinden();
  return done > 0 && failed == 0;
}

// Success means that something was filed: a failed read gives -1 and a measurement with nothing to
// file gives 0, and both count as failure here. With the additional infos switched on the sum is
// at least 1.
bool CArchivInhaltsManager::EineMessungIndizieren(CMessungReferenz* reference) {
  return InhaltAblegen(reference, m_addInfos) > 0;
}

// Reads the measurement's content into the reader's stores and files from them. Returns the number
// of items filed, or -1 if the read failed. The filing steps take everything from these stores, so
// no other read may come in between.
int CArchivInhaltsManager::InhaltAblegen(CMessungReferenz* reference, bool addInfos) {
  CGtrChunkInfo entry;
  entry = *reference;
  if (!InhaltLesen(entry))
    return -1;

  // Names are taken over only while the list is short: the first few
  // measurements name what a folder holds.
  if (m_collection.Anzahl() < 5)
    NamenAusBasistabellen();
  const CGtrInfoStore* info = m_reader.InfoChunk();
  // This info decides in ZusatzInfosAblegen which of the two report stores is used. HasData has to
  // be asked first, because the info store may still hold the content of an earlier measurement.
  const bool softwareVersion = info && info->HasData() && info->HatZusatzInfo(L"{SoftwareVersion}");

  int made = 0;
  if (addInfos)
    made += ZusatzInfosAblegen(reference, softwareVersion);
  if (m_ezakewe)
    made += EinzelwerteAblegen(reference);
  if (m_kurvenInfos)
    made += KurvenAblegen(reference);
  return made;
}

// The measurement's whole main chunk, curve data skipped; a damaged chunk
// is reported.
bool CArchivInhaltsManager::InhaltLesen(CGtrChunkInfo& entry) {
  if (CStoreModule* main = m_reader.MainChunk())
    main->ResetContent();
  // Loading sets this switch the other way round. As both use the same reader, it is set before
  // each read and not once at the start.
  m_reader.KurvendatenSollenGelesenWerden(false, true, true);
  // KurvenAblegen prefers a valid scan to the reader's stores, so the scan must start anew here or
  // the curves of the measurement before could be filed under this one.
  m_scan.Neu();
  try {
    // A read can fail in two ways, by returning false or by throwing; both arrive at the caller as
    // false.
    return m_reader.ChunkExtrahieren(&entry);
  } catch (const CStorageException& error) {
    InhaltReportException(error);
    return false;
  }
}

void CArchivInhaltsManager::NamenAusBasistabellen() {
  // The name tables belong to this particular kind of main chunk. With another kind, or with none,
  // no names are taken over and nothing is reported.
  auto* main = dynamic_cast<CMainChunkStore*>(m_reader.MainChunk());
  if (!main)
    return;
  const CPalvornTabBaseStore& tables = main->PalvornTabStore();
  // The parameter names are not among them; a parameter gets into the collection when a value or a
  // curve that uses it is filed.
  const std::pair<Clavis::qOrder, const CIdNameDoubleMap*> orders[] = {
      {Clavis::qMode, &tables.ModeNames()},         {Clavis::qInstrument, &tables.InstrumentNames()},
      {Clavis::qChannel, &tables.ChannelNames()},   {Clavis::qLocation, &tables.LocationNames()},
      {Clavis::qSensor, &tables.SensorNames()}};
  for (const auto& [order, table] : orders)
    for (auto it = table->begin(); it != table->end(); ++it)
      m_collection.NamenEintragenClavis(order, table->get_name(it), table->get_id(it));
}

// Reports, per-mode results and additional infos; always counts as one.
int CArchivInhaltsManager::ZusatzInfosAblegen(CMessungReferenz* reference, bool softwareVersion) {
  CDatenReferenzBoxContainer& boxes = m_collection.DRefBoxenContainer();
  CGtrReportStore* older = m_reader.BerichtsChunk();
  CReportStore* current = m_reader.ReportChunk();
  const bool olderHasData = older && older->HasData();
  // The instrument element is overwritten with a fixed code for the kind of content, which keeps
  // reports, mode results and infos in boxes apart from each other.
  CClavis clavis(-1, -1, -1, -1, 0, -1);
  // With the software version present, the current store is filed if it has data, and the older
  // one is passed over. Without it the older store is filed if it has data. If neither applies no
  // report is filed, and the infos below still are.
  if (softwareVersion || !olderHasData) {
    if (softwareVersion && current && current->HasData()) {
      clavis.Instrument(kInstrBerichte);
      CDatenReferenz* text = boxes.LiefereBox(kBoxInfo, kFehlerbericht, clavis)->NeueReferenzEindeutig(reference);
      text->TextWertSetzen(current->Berichtstext());
      text->StartImFile(current->StartImFile());
      FehlerberichteSpeichern(reference);
      std::map<int, int> results;
      current->GenerateModeResultMap(results);
      auto* main = dynamic_cast<CMainChunkStore*>(m_reader.MainChunk());
      // Each mode gets a box of its own. The mode id in the result map belongs to the archive's
      // table, so it is turned into a name and then into the collection's id; filed unchanged it
      // could name another mode in the collection.
      for (const auto& [modeId, result] : results) {
        const CString name = main ? main->PalvornTabStore().ModeName(modeId) : CString();
        CClavis modeClavis = clavis;
        modeClavis.Mode(m_collection.NamenEintragenClavis(Clavis::qMode, name));
        modeClavis.Instrument(kInstrModeErgebnis);
        CDatenReferenz* value = boxes.LiefereBox(kBoxInfo, kWert, modeClavis)->NeueReferenzEindeutig(reference);
        value->FWertSetzen(static_cast<float>(result));
        value->StartImFile(current->StartImFile());
      }
    }
  } else {
    clavis.Instrument(kInstrAlteBerichte);
    // Of an older report just the position in the file is kept, not its text.
    CDatenReferenz* text = boxes.LiefereBox(kBoxInfo, kFehlerbericht, clavis)->NeueReferenzEindeutig(reference);
    text->StartImFile(older->StartImFile());
  }

  // Stores this measurement does not hold keep the content of an earlier
  // one: only what was read now is filed.
  if (const CGtrInfoStore* info = m_reader.InfoChunk(); info && info->HasData()) {
    const CClavis infoClavis(-1, kInstrZusatzInfo, -1, -1, 0, -1);
    const CMapStringToString& infos = info->ZusatzInfos();
    for (POSITION p = infos.GetStartPosition(); p;) {
      CString key;
      CString value;
      infos.GetNextAssoc(p, key, value);
      // The key takes part in choosing the box, so the values of one info from many measurements
      // come together in one box.
      CDatenReferenz* item = boxes.LiefereBox(kBoxInfo, kZusatzInfo, infoClavis, key)->NeueReferenzEindeutig(reference);
      item->TextWertSetzen(value);
      item->StartImFile(info->StartImFile());
    }
  }
  return 1;
}

// Files every record of the single-value store as a reference with its four numbers and returns
// how many there were. A record takes the box of the same place in the measurement before if its
// six table ids agree, and otherwise finds it through the translated ids.
int CArchivInhaltsManager::EinzelwerteAblegen(CMessungReferenz* reference) {
  const CEzakeweStore* store = m_reader.EzakeweChunk();
  if (!store || !store->HasData())
    return 0;
  // The base tables stay as read while the values are filed: each table id
  // is looked up by name in the collection once, not once per value. Table
  // ids are mostly small and dense: those find their translation by index.
  constexpr std::int32_t kUnknown = -2;
  // Ids from 0 to 65535 are found by index. Negative or larger ones go into the map, so that one
  // huge id cannot make a vector huge.
  constexpr std::int32_t kByIndex = 1 << 16;
  std::vector<std::int32_t> byIndex[Clavis::KeySize];
  std::unordered_map<std::uint64_t, std::int32_t> translated;
  // Translates a table id into the collection's id for clavis element k. The record i serves to
  // fetch the name when the id is met for the first time; later records with the same id get the
  // stored answer.
  const auto collectionId = [&](int k, std::int32_t tableId, std::uint64_t i) {
    std::int32_t* id = nullptr;
    if (tableId >= 0 && tableId < kByIndex) {
      std::vector<std::int32_t>& ids = byIndex[k];
      // Grows at least to the id and otherwise to double the size, so rising ids do not cause a
      // resize each. From 10 slots, id 12 leads to max(13, 20) = 20 and id 50 to max(51, 20) = 51.
      // New slots start as unknown.
      if (static_cast<std::size_t>(tableId) >= ids.size())
        ids.resize(std::max<std::size_t>(static_cast<std::size_t>(tableId) + 1, 2 * ids.size()), kUnknown);
      id = &ids[static_cast<std::size_t>(tableId)];
    } else {
      // The element goes into the upper 32 bits and the id into the lower ones. The cast to 32
      // bits unsigned matters for negative ids: element 2 with id -1 gives 0x2FFFFFFFF, whereas
      // sign extension would overwrite the element with ones.
      const std::uint64_t key = (static_cast<std::uint64_t>(k) << 32) | static_cast<std::uint32_t>(tableId);
      id = &translated.try_emplace(key, kUnknown).first->second;
    }
    if (*id == kUnknown) {
      const CString name = k == Clavis::qMode         ? store->EintragMode(i)
                           : k == Clavis::qInstrument ? store->EintragInstrument(i)
                           : k == Clavis::qChannel    ? store->EintragChannel(i)
                           : k == Clavis::qLocation   ? store->EintragLocation(i)
                           : k == Clavis::qParameter  ? store->EintragParameter(i)
                                                      : store->EintragSensor(i);
      const std::wstring_view text(name.GetString(), static_cast<std::size_t>(name.GetLength()));
      *id = name.IsEmpty() ? -1 : ClavisId(static_cast<Clavis::qOrder>(k), text);
    }
    return *id;
  };
  // Null unless an entire archive is being indexed; each use below tests it.
  SAblage* const ablage = m_ablage.get();
  // The places compare table ids and not names. Once the tables have changed, an equal id may mean
  // another name, so the places are forgotten.
  if (ablage && !ablage->TabellenWieZuvor(store->BaseTables()))
    ablage->werte.clear();
  // The list grows and does not shrink: after a measurement with few values, the places behind its
  // last one still serve the next longer one. It must have its full size before the loop, which
  // keeps pointers into it.
  if (ablage && ablage->werte.size() < store->Anzahl())
    ablage->werte.resize(static_cast<std::size_t>(store->Anzahl()));
  // The unit of the last table id whose text gave a unit that setting it
  // again gives too.
  std::int32_t plainUnitId = 0;
  SMeasuringUnitPOD plainUnit{};
  // A flag of its own is needed because 0, the starting value of the id, may be a real table id.
  bool plainUnitKnown = false;
  int made = 0;
  for (std::uint64_t i = 0; i < store->Anzahl(); ++i) {
    if (ablage)
      BoxenVorabrufen(ablage->werte, static_cast<std::size_t>(i), reference);
    const CEzakeweStore::CEintrag& record = store->Eintrag(i);
    const std::int32_t ids[Clavis::KeySize] = {record.mode,     record.instrument, record.channel,
                                               record.location, record.parameter,  record.sensor};
    SAblage::SWert* const place = ablage ? &ablage->werte[static_cast<std::size_t>(i)] : nullptr;
    CDatenReferenzBox* box = nullptr;
    // The shortcut needs a filled place and all six ids equal. It saves both the translation of
    // the ids and the search for the box.
    if (place && place->box && std::equal(ids, ids + Clavis::KeySize, place->ids)) {
      box = place->box;
    } else {
      CClavis clavis;
      for (int k = 0; k < Clavis::KeySize; ++k)
        clavis[k] = collectionId(k, ids[k], i);
      box = m_collection.DRefBoxenContainer().LiefereBox(kBoxWerte, kWert, clavis);
      if (place) {
        // The place now describes this measurement, so the next one is compared with its direct
        // predecessor.
        std::copy(ids, ids + Clavis::KeySize, place->ids);
        place->box = box;
      }
    }
    CDatenReferenz* value = box->NeueReferenzEindeutig(reference);
    value->FWerteSetzen(record.value, record.limit, record.position, record.learnedMean);
    value->StartImFile(store->StartImFile());
    // The first value filed in a box with a known unit sets the unit; later values leave it as it
    // is, and their unit texts are not even read.
    if (box->Einheit().empty()) {
      if (plainUnitKnown && record.unit == plainUnitId) {
        box->Einheit().set(plainUnit);
      } else {
        const CString text = store->EintragEinheit(i);
        box->Einheit().set(text.GetString());
        if (InhaltSchlichteEinheit(text, box->Einheit())) {
          plainUnitKnown = true;
          plainUnitId = record.unit;
          plainUnit = *box->Einheit().pod_ptr();
        }
      }
    }
    ++made;
  }
  return made;
}

// Files the measurement's curves with their positions in the archive and returns their number.
// Spectra come from the scan if it is valid and from the reader's store otherwise; tracks and
// spectrograms come from the track store in both cases.
int CArchivInhaltsManager::KurvenAblegen(CMessungReferenz* reference) {
  int made = 0;
  // The stores follow each other with mostly the same texts but the channel:
  // a text like the one before keeps its id without a lookup by name.
  std::wstring last[Clavis::KeySize];
  std::int32_t lastId[Clavis::KeySize] = {-1, -1, -1, -1, -1, -1};
  bool known[Clavis::KeySize] = {};
  // The scan gives the six texts joined already: a place's texts are then
  // compared whole.
  const auto file = [&](const wchar_t* const (&texts)[Clavis::KeySize], std::uint64_t start, std::int32_t dataType,
                        std::wstring_view joinedTexts = {}) {
    // Stays null when no archive cache exists; the curve is then filed by looking up its names and
    // its box.
    SAblage::SKurve* place = nullptr;
    if (m_ablage) {
      if (m_ablage->kurven.size() <= static_cast<std::size_t>(made))
        m_ablage->kurven.resize(static_cast<std::size_t>(made) + 1);
      BoxenVorabrufen(m_ablage->kurven, static_cast<std::size_t>(made), reference);
      // The texts a place is compared with lie on the heap, each by itself.
      if (static_cast<std::size_t>(made) + kInhaltBoxVoraus / 2 < m_ablage->kurven.size())
        Vorabrufen(m_ablage->kurven[static_cast<std::size_t>(made) + kInhaltBoxVoraus / 2].texts.data());
      // Taken after the resize above, which may move the places in memory.
      place = &m_ablage->kurven[static_cast<std::size_t>(made)];
      // Both comparisons decide the same question. A text list from the scan is compared as one
      // block of bytes once the lengths agree, and the separate texts of a store are walked one by
      // one.
      const bool same = joinedTexts.empty() ? SAblage::GleicheTexte(place->texts, texts)
                                            : place->texts.size() == joinedTexts.size() &&
                                                  RecordIo::GleicheBytes(place->texts.data(), joinedTexts.data(),
                                                                         joinedTexts.size() * sizeof(wchar_t));
      // The data type belongs to the comparison because places are numbered through all types. If
      // the measurement before had three spectra and a track and this one has two and a track, the
      // track lands on place 2, which still holds a spectrum, and must not get its box.
      if (place->box && place->dataType == dataType && same) {
        place->box->NeueReferenzEindeutig(reference)->StartImFile(start);
        ++made;
        // The texts remembered for the lookup are not touched on this way. They stay correct,
        // since each text is kept together with its own id and not with the curve before.
        return;
      }
      // Joined before the box is looked up, but handed to the place afterwards, when the box is
      // known.
      std::wstring& joined = m_ablage->texts;
      if (!joinedTexts.empty()) {
        joined.assign(joinedTexts);
      } else {
        joined.clear();
        for (const wchar_t* text : texts)
          joined.append(text).push_back(L'\0');
      }
    }
    CClavis clavis;
    for (int k = 0; k < Clavis::KeySize; ++k) {
      if (!known[k] || last[k] != texts[k]) {
        last[k] = texts[k];
        known[k] = true;
        // An empty text has no name to enter and gets -1, as in the single values.
        lastId[k] = last[k].empty() ? -1 : ClavisId(static_cast<Clavis::qOrder>(k), last[k]);
      }
      clavis[k] = lastId[k];
    }
    CDatenReferenzBox* box = m_collection.DRefBoxenContainer().LiefereBox(kBoxKurven, dataType, clavis);
    box->NeueReferenzEindeutig(reference)->StartImFile(start);
    if (place) {
      // The place receives the joined texts and the buffer receives the place's old string, which
      // the next call overwrites.
      place->texts.swap(m_ablage->texts);
      place->dataType = dataType;
      place->box = box;
    }
    ++made;
  };
  const auto fileStore = [&](const CPalvornStore& store, std::int32_t dataType) {
    const wchar_t* const texts[Clavis::KeySize] = {store.Mode(),     store.Instrument(), store.Chan(),
                                                   store.Location(), store.Parameter(),  store.Sensor()};
    file(texts, store.StartImFile(), dataType);
  };
  // A scanned container left its stores empty: what they would hold is the
  // scan's.
  if (m_scan.Gueltig()) {
    // Curves the scan does not report as present are left out without using up a place, so the
    // numbering of the places has no gaps.
    for (std::size_t i = 0; i < m_scan.Anzahl(); ++i)
      if (m_scan.KurveVorhanden(i)) {
        const wchar_t* const texts[Clavis::KeySize] = {m_scan.Text(i, 0), m_scan.Text(i, 1), m_scan.Text(i, 2),
                                                       m_scan.Text(i, 3), m_scan.Text(i, 4), m_scan.Text(i, 5)};
        file(texts, m_scan.Start(i), kEndspektrum, m_scan.Texte(i));
      }
  } else if (const CGtrCurveStore* spectra = m_reader.CurveChunk()) {
    for (POSITION p = spectra->StartKurven(); p;)
      if (const CCurveStore* store = spectra->NaechsteKurve(p); store && store->KurveVorhanden(0))
        fileStore(*store, kEndspektrum);
  }
  if (const CGtrValMonStore* tracks = m_reader.TracksChunk()) {
    for (POSITION p = tracks->StartKurven(); p;)
      if (const CCurveStore* store = tracks->NaechsteKurve(p); store && store->KurveVorhanden(0))
        fileStore(*store, kTrack);
    // Indexing skips the spectrograms' curve data: a store counts by the
    // curves its chunk says it stores.
    for (std::size_t i = 0; i < tracks->VmsAnzahl(); ++i)
      if (const CGtrVMSStore* store = tracks->VmsAt(i); store && store->HaeltKurven())
        fileStore(*store, kSpektrogramm);
  }
  return made;
}

// Copies the measurement's reports into the list of error reports, turning the archive's ids into
// names and those into the collection's ids. Does nothing if no such collection of reports is set.
void CArchivInhaltsManager::FehlerberichteSpeichern(CMessungReferenz* reference) {
  const CReportStore* store = m_reader.ReportChunk();
  if (!m_fehlerberichte || !store)
    return;
  auto* main = dynamic_cast<CMainChunkStore*>(m_reader.MainChunk());
  CArchivFehlerberichtsListe* list = m_fehlerberichte->LiefereFehlerlisteZu(reference);
  if (!list)
    return;
  for (int i = 0; i < store->Anzahl(); ++i) {
    const CReportStore::CEintrag& report = store->Eintrag(i);
    CArchivFehlerberichtsEintrag* entry = list->NeuerEintrag();
    if (!entry)
      continue;
    entry->WerteSetzen(report.code, report.extCode, report.value, report.limit, report.position, report.learnedMean);
    entry->unitId = report.unit;
    // Filled in the order of the clavis elements, since k is used as the element number in the
    // table. Without a main chunk of the right kind the names stay empty.
    CString names[6];
    if (main)
      for (int k = 0; k < 6; ++k)
        names[k] = main->PalvornTabStore().ElementName(k, report.ids[k]);
    m_collection.ClavisBilden(entry->clavis, names[Clavis::qMode], names[Clavis::qInstrument],
                              names[Clavis::qChannel], names[Clavis::qLocation], names[Clavis::qParameter],
                              names[Clavis::qSensor]);
    // The text itself is kept once in the shared report collection; the entry holds its id.
    entry->textId = m_fehlerberichte->FehlertextEintragen(report.text, report.code);
  }
}

// A damaged main chunk is reported like every failed read, not thrown at the
// caller.
bool CArchivInhaltsManager::HauptChunkLesen(std::uint64_t position, CGtrChunkInfo& entry) {
  try {
    return m_reader.MainChunkExtrahieren(position, &entry);
  } catch (const CStorageException& error) {
    InhaltReportException(error);
    return false;
  }
}

void CArchivInhaltsManager::ZeitzoneUebernehmen(CMessungReferenz* reference) const {
  // The sign is turned round: a zone text beginning with -60 gives a correction of 60. A text that
  // begins with no number gives 0, while a measurement without this info keeps the correction it
  // had.
  const CGtrInfoStore* info = m_reader.InfoChunk();
  CString zone;
  if (info && info->HasData() && info->ZusatzInfoZu(L"{LocalTimeZone}", zone))
    reference->ZeitzonenKorrekturSetzen(-InhaltLeadingNumber(zone));
}

// Opens the archive and returns its id in the collection, or -1 if it cannot be opened. In that
// case no archive name is entered.
int CArchivInhaltsManager::OeffnenUndEintragen(const CString& path) {
  if (!m_reader.ArchivOeffnen(path))
    return -1;
  PrWin::OutputFormat(PrWin::General, PrWin::Plain,
                      L"ArchivInhaltsManager: Lade eine Messung aus %s in MessungReferenzSammlung...\n",
                      path.GetString());
  return m_collection.ArchivEintragen(path);
}

// Indexes the one measurement at the given position: its main chunk supplies the header values,
// then its content is read and filed. A non-null copy receives the reference as it stands after
// filing.
bool CArchivInhaltsManager::EinzelneMessungIndizieren(const CString& path, std::uint64_t position,
                                                      CMessungReferenz* copy) {
  const int archiveId = OeffnenUndEintragen(path);
  if (archiveId < 0)
    return false;
  CGtrChunkInfo entry;
  if (!HauptChunkLesen(position, entry)) {
    PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"ArchivInhaltsManager: Fehler beim Einlesen der Messung!\n");
    return false;
  }
  // Made after the main chunk could be read, so a position that leads nowhere adds no measurement
  // to the collection.
  CMessungReferenz* reference = m_collection.NeueMessung();
  ReferenzFuellen(reference, entry, archiveId);
  // The time zone is the info store's, which only the content read brings.
  const bool indexed = EineMessungIndizieren(reference);
  ZeitzoneUebernehmen(reference);
  // The copy is taken before a failed reference goes back to the pool.
  if (copy)
    *copy = *reference;
  // Base type and line are entered as names just for a measurement that stays.
  if (indexed) {
    m_collection.NameEintragenBasistyp(entry.baseType);
    m_collection.NameEintragenLinie(entry.line);
  } else {
    m_collection.MessungEntfernen(reference);
    PrWin::OutputFormat(PrWin::General, PrWin::Plain,
                        L"ArchivInhaltsManager: Fehler beim Einlesen des Inhalts der Messung!\n");
  }
  m_reader.ArchivSchliessen();
  return true;
}

bool CArchivInhaltsManager::ArchivMessungIndizieren(const CString& path, std::uint64_t position) {
  return EinzelneMessungIndizieren(path, position, nullptr);
}

// Returns a copy by value, because the reference in the collection may already have been removed.
// If the archive could not be opened or the main chunk not read, the copy is as its default
// constructor leaves it.
CMessungReferenz CArchivInhaltsManager::ArchivMessungIndizierenExport(const CString& path, std::uint64_t position) {
  CMessungReferenz copy;
  EinzelneMessungIndizieren(path, position, &copy);
  return copy;
}

bool CArchivInhaltsManager::ArchivMessungIndizierenData(const CString& path, std::uint64_t position) {
  const int archiveId = OeffnenUndEintragen(path);
  if (archiveId < 0)
    return false;
  // This reference gets its origin but no header values, and the additional infos are not filed. A
  // content read that files nothing still counts as success here, unlike in EineMessungIndizieren.
  CMessungReferenz* reference = m_collection.NeueMessung();
  reference->HerkunftSetzen(-1, -1, archiveId, position);
  // A failed read leaves the reference in the collection.
  if (InhaltAblegen(reference, false) < 0)
    return false;
  m_reader.ArchivSchliessen();
  return true;
}

// Reads a reference that is already in the collection from its own archive. If the content cannot
// be indexed the reference is removed, so the caller must not go on using the pointer; if the
// archive cannot be named or opened it stays where it is.
bool CArchivInhaltsManager::MessungIndizieren(CMessungReferenz* reference) {
  CString path;
  if (!reference || !reference->ArchivNamenNennen(path))
    return false;
  if (!m_reader.ArchivOeffnen(path))
    return false;
  const bool ok = EineMessungIndizieren(reference);
  m_reader.ArchivSchliessen();
  if (ok) {
    m_collection.NameEintragenBasistyp(reference->BasTypName());
    m_collection.NameEintragenLinie(reference->LinienName());
  } else {
    m_collection.MessungEntfernen(reference);
  }
  return ok;
}

// Copies the infos out of the reader's store, so what it returns belongs to the measurement read
// last and does not change with the next read. The map is empty if the store has no data.
std::map<CString, CString> CArchivInhaltsManager::AddInfosAusgeben() const {
  std::map<CString, CString> out;
  const CGtrInfoStore* info = m_reader.InfoChunk();
  if (!info || !info->HasData())
    return out;
  const CMapStringToString& infos = info->ZusatzInfos();
  for (POSITION p = infos.GetStartPosition(); p;) {
    CString key;
    CString value;
    infos.GetNextAssoc(p, key, value);
    out.emplace(key, value);
  }
  return out;
}

// Appends to the list without emptying it first. It adds one clavis for each box, so boxes that
// differ in something other than the clavis can add the same one twice.
bool CArchivInhaltsManager::InhaltsListeBekommen(std::vector<CClavis>& list) const {
  const CDatenReferenzBoxContainer& boxes = m_collection.DRefBoxenContainer();
  for (std::uint64_t i = 0; i < boxes.Anzahl(); ++i)
    if (const CDatenReferenzBox* box = boxes.Box(i); box && box->Clavis().IsValid())
      list.push_back(box->Clavis());
  return true;
}

// ---- service ids

std::size_t CArchivInhaltsManager::RefIdÜbersetzung(int order, int serviceId, std::set<int>& ids) const {
  // The return value is the size of the set, including what it held on entry, and not the number
  // of ids added. Without a service the set is left alone.
  if (!m_service)
    return ids.size();
  // Parameters are stored by the service with their owner, so the map is searched by parameter id
  // and the name taken from the owner entry.
  if (order == kInhaltParameterOrder) {
    for (const auto& [parameterId, owner] : m_service->InstParamMap())
      if (parameterId == serviceId)
        if (const int id = m_collection.ClavisNameId(Clavis::qParameter, owner.second); id >= 0)
          ids.insert(id);
    return ids.size();
  }
  // The way from one id numbering to the other leads over the name. Several names may share a
  // service id: if id 7 stands for two names and the collection knows one of them, as 3, then 3 is
  // added and the other name is dropped.
  for (const auto& [name, id] : m_service->NameIdMap(order))
    if (id == serviceId)
      if (const int collectionId = m_collection.ClavisNameId(static_cast<Clavis::qOrder>(order), name);
          collectionId >= 0)
        ids.insert(collectionId);
  return ids.size();
}

// Counts the data references filed under a key of service ids. If one of its six elements has no
// counterpart in the collection no box can match, and the answer is 0 without a search.
std::uint64_t CArchivInhaltsManager::HatDatenRefIds(const QIdx8& key) const {
  std::set<int> translated[6];
  for (int k = 0; k < 6; ++k)
    if (RefIdÜbersetzung(k, key.Clavis()[k], translated[k]) == 0)
      return 0;
  const CDatenReferenzBoxContainer& boxes = m_collection.DRefBoxenContainer();
  std::uint64_t count = 0;
  CDatenReferenzBoxContainer::BoxListe found;
  int ids[6];
  // Every combination of the translated ids, element by element.
  const auto walk = [&](auto&& self, int k) -> void {
    // At depth 6 an id is chosen for each element and the boxes of that clavis are counted. Two
    // ids for the mode, two for the sensor and one for each of the others make 2 x 2 = 4 searches.
    if (k == 6) {
      boxes.SammleBoxen(found, -1, -1, CClavis(ids), false);
      for (const CDatenReferenzBox* box : found)
        count += box->Anzahl();
      return;
    }
    for (const int id : translated[k]) {
      ids[k] = id;
      // The lambda is handed to itself as an argument, because it cannot call itself by its own
      // name while it is being defined.
      self(self, k + 1);
    }
  };
  walk(walk, 0);
  return count;
}

// Finds the service's ids for the names of every box and collects them in m_geladeneRefIds, asking
// the user where the lookup fails. Returns false without a dialog, after a cancel of the archive,
// or if a dialog was left other than with OK.
bool CArchivInhaltsManager::ReferenzIdsAbgleichen() {
  m_geladeneRefIds.clear();
  if (!m_dialog)
    return false;
  CAssignClavisIdsDlg& dialog = *m_dialog;
  bool allOk = true;
  for (const auto& [instrument, list] : m_collection.DRefBoxenContainer().BoxListenIndex()) {
    for (const CDatenReferenzBox* box : *list) {
      if (dialog.LookUp(box->Mode(), box->Instrument(), box->Location(), box->Channel(), box->Parameter(),
                              box->Sensor(), false)) {
        m_geladeneRefIds += dialog.Clavis();
        continue;
      }
      dialog.SetDataType(box->DatenTyp());
      INT_PTR answer = IDOK;
      // Comes back as long as OK is pressed on an incomplete assignment; any other answer ends the
      // loop at once.
      do
        answer = dialog.DoModal();
      while (!dialog.Clavis().IsValid() && answer == IDOK);
      if (answer != IDOK)
        allOk = false;
      // Leaves at once; the ids collected up to here remain in m_geladeneRefIds.
      if (dialog.CancelArchive())
        return false;
      if (dialog.SkipEntry())
        continue;
      // The break ends this instrument's boxes; the outer loop goes on with the next instrument.
      if (dialog.SkipDataType())
        break;
      dialog.StoreAssignment();
      m_geladeneRefIds += dialog.Clavis();
    }
  }
  return allOk;
}

// ---- the load filter

void CArchivInhaltsManager::LadeFilterLeeren() {
  // Types and benches are unrestricted afterwards. The clavis elements are the opposite: with no
  // instrument in its set, Kandidaten finds no box until elements are added.
  m_ladeFilter.clear();
  m_alleTypen = true;
  m_alleBenches = true;
}

// Adds to the filter, so several calls widen it. Texts that do not give a valid clavis are passed
// over without a message.
void CArchivInhaltsManager::LadeFilterSetzen(const CStringClavis& texts) {
  CClavis clavis;
  m_collection.ClavisBilden(clavis, texts);
  if (clavis.IsValid())
    m_ladeFilter += clavis;
}

// Kinds 0 to 5 are the clavis elements, 6 is the type and 7 the bench; any other kind changes
// nothing. A name the collection does not know has no id and is left out as well.
void CArchivInhaltsManager::LadeFilterSetzen(int elementKind, const CString& name) {
  int id = -1;
  if (elementKind >= 0 && elementKind <= 5)
    id = m_collection.ClavisNameId(static_cast<Clavis::qOrder>(elementKind), name);
  else if (elementKind == 6)
    id = m_collection.TypNameId(name);
  else if (elementKind == 7)
    id = m_collection.PrfstdNameId(name);
  else
    return;
  if (id >= 0)
    m_ladeFilter.ElementSet(static_cast<unsigned>(elementKind)).insert(id);
}

// Replaces the filter by one given in service ids, translated into the collection's ids. An
// element without ids in the source stays empty, and so does one whose ids have no counterpart in
// the collection.
void CArchivInhaltsManager::LadeFilterSetzenMitReferenzIds(const CQIdx8Set& ids) {
  LadeFilterLeeren();
  for (unsigned k = 0; k < 6; ++k) {
    const CQIdx8Set::IdSet& source = ids.ElementSet(k);
    if (source.empty())
      continue;
    CQIdx8Set::IdSet& target = m_ladeFilter.ElementSet(k);
    // -1 stands for any id and has no name to translate, so it is carried over by itself. Further
    // ids beside it would add nothing and are dropped.
    if (source.count(-1)) {
      target = {-1};
      continue;
    }
    for (const int serviceId : source)
      RefIdÜbersetzung(static_cast<int>(k), serviceId, target);
  }
}

// Type and bench must both pass, each either through its switch or by being in its set.
bool CArchivInhaltsManager::LadeFilterTypTest(int type, int bench) const {
  return (m_alleTypen || m_ladeFilter.TypeSet().count(type) > 0) &&
         (m_alleBenches || m_ladeFilter.BenchSet().count(bench) > 0);
}

// ---- loading

void CArchivInhaltsManager::NachArchivIdSortieren(std::vector<std::pair<int, std::size_t>>& list) {
  if (list.size() < 2)
    return;
  // An element at least as large as every one before it stays behind them;
  // any other is moved before the first of its id.
  std::map<int, std::deque<std::pair<int, std::size_t>>> groups;
  // For the ids 2, 1, 1, 3, 2 at the indexes 0 to 4: index 0 goes to the back of group 2, indexes
  // 1 and 2 each to the front of group 1, index 3 raises the largest to 3, and index 4 goes to the
  // front of group 2. The indexes come out as 2, 1, 4, 0, 3, so equal ids do not keep their order.
  int largest = list.front().first;
  for (const auto& element : list) {
    std::deque<std::pair<int, std::size_t>>& group = groups[element.first];
    if (element.first >= largest) {
      group.push_back(element);
      largest = element.first;
    } else {
      group.push_front(element);
    }
  }
  std::size_t i = 0;
  for (const auto& [id, group] : groups)
    for (const auto& element : group)
      list[i++] = element;
}

// Brings the references of one archive together, so that loading opens an archive once and not at
// every change between references. References without a measurement get -1 and come before
// archives with ids from 0 up.
void CArchivInhaltsManager::DRefsNachArchivSortieren(std::vector<CDatenReferenz*>& list) {
  if (list.size() < 2)
    return;
  std::vector<std::pair<int, std::size_t>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    keyed.emplace_back(list[i]->Messung() ? list[i]->Messung()->ArchivId() : -1, i);
  NachArchivIdSortieren(keyed);
  std::vector<CDatenReferenz*> sorted;
  sorted.reserve(list.size());
  for (const auto& [id, index] : keyed)
    sorted.push_back(list[index]);
  list.swap(sorted);
}

// Collects the references the load filter lets through. Instruments are tested first, as the boxes
// are listed by instrument and a whole list can be skipped that way.
std::vector<CDatenReferenz*> CArchivInhaltsManager::Kandidaten() const {
  std::vector<CDatenReferenz*> candidates;
  const CQIdx8Set::IdSet& instruments = m_ladeFilter.ElementSet(Clavis::qInstrument);
  const bool anyInstrument = instruments.count(-1) > 0;
  for (const auto& [instrument, list] : m_collection.DRefBoxenContainer().BoxListenIndex()) {
    if (!anyInstrument && !instruments.count(instrument))
      continue;
    for (const CDatenReferenzBox* box : *list) {
      if (!(m_ladeFilter & box->Clavis()))
        continue;
      for (std::uint64_t i = 0; i < box->Anzahl(); ++i) {
        CDatenReferenz* reference = box->DReferenz(i);
        // References without a measurement are left out here, which is what allows KandidatLesen
        // to use the measurement without testing it.
        const CMessungReferenz* measurement = reference ? reference->Messung() : nullptr;
        if (measurement && LadeFilterTypTest(measurement->TypId(), measurement->PrfstdId()))
          candidates.push_back(reference);
      }
    }
  }
  DRefsNachArchivSortieren(candidates);
  return candidates;
}

// The common start of both ways of loading. With no candidates it returns before the reader or the
// counts for each box are touched, and the callers then return 0.
std::vector<CDatenReferenz*> CArchivInhaltsManager::LadenVorbereiten() {
  std::vector<CDatenReferenz*> candidates = Kandidaten();
  m_opens = 0;
  if (candidates.empty())
    return candidates;
  m_geladenProBox.clear();
  if (!m_ziele)
    m_ziele = std::make_unique<Ziele>();
  // Indexing leaves the curve data switched off, so it has to be switched on again before the
  // first extraction.
  m_reader.KurvendatenSollenGelesenWerden(true, false, true);
  return candidates;
}

// Reads one candidate's curve into the store of its type and returns that type, or 0 if nothing
// was read. The caller keeps openArchive between calls, starting at -1, and closes the reader
// after the last one.
int CArchivInhaltsManager::KandidatLesen(CDatenReferenz* reference, int& openArchive, int* attempted) {
  const CDatenReferenzBox* box = reference->DieBox();
  // A limit of 0 means no limit. Only curves that were read count towards it: with a limit of 2
  // and a failed first read, the second and third candidates of the box are still loaded and the
  // fourth is not.
  if (m_maxProBox != 0 && m_geladenProBox[box] >= m_maxProBox)
    return 0;
  const int archiveId = reference->Messung()->ArchivId();
  if (archiveId == -1)
    return 0;
  if (archiveId != openArchive) {
    m_reader.ArchivSchliessen();
    // Reset before the attempt to open, so that after a failure the next candidate of this archive
    // does not take it for open and read from a closed reader.
    openArchive = -1;
    const CString& path = m_collection.ArchivName(archiveId);
    if (path.IsEmpty())
      return 0;
    try {
      if (!m_reader.ArchivOeffnen(path))
        return 0;
    } catch (const CStorageException& error) {
      InhaltReportException(error);
      return 0;
    }
    openArchive = archiveId;
    ++m_opens;
  }
  const int dataType = box->DatenTyp();
  CStoreModule* target = nullptr;
  if (dataType == kTrack)
    target = &m_ziele->track;
  else if (dataType == kEndspektrum)
    target = &m_ziele->spectrum;
  else if (dataType == kSpektrogramm)
    target = &m_ziele->spectrogram;
  else
    return 0;
  // Set before the extraction, so the caller learns the type even if the read then fails.
  if (attempted)
    *attempted = dataType;
  try {
    if (!m_reader.DatenChunkExtrahieren(target, reference->StartImFile()))
      return 0;
  } catch (const CStorageException& error) {
    InhaltReportException(error);
    return 0;
  }
  // Counted after a successful read, which lets a later candidate take the place of a damaged one.
  ++m_geladenProBox[box];
  return dataType;
}

// Reads the candidates one after the other and adds each curve to the collection for its type.
// Returns the number of curves read, including spectrograms after the first, which do not reach
// the grid.
int CArchivInhaltsManager::MesskurvenLaden(CVisDataPolygonCollection* polygons,
                                           CVisDataPolygonCollection* limitPolygons, CVisDataVectorCollection* vectors,
                                           CVisDataVectorCollection* limitVectors, CVisDataGrid* grid) {
  const std::vector<CDatenReferenz*> candidates = LadenVorbereiten();
  if (candidates.empty())
    return 0;

  std::unique_ptr<CFortschrittAnzeiger2> progress;
  // Shown from 100 candidates on, and then only if the limit for each box is absent or above 10.
  if (candidates.size() >= kInhaltProgressFromCandidates &&
      (m_maxProBox == 0 || m_maxProBox > kInhaltProgressMaxPerBox)) {
    progress = std::make_unique<CFortschrittAnzeiger2>(true);
    progress->Beschriftung(IndexTexts::Text(IDS_ARCHIVINDEX_READING));
    progress->BereichIst(static_cast<int>(candidates.size()));
    progress->AufDenSchirm();
  }

  int loaded = 0;
  bool gridFilled = false;
  int openArchive = -1;
  for (CDatenReferenz* reference : candidates) {
    if (progress)
      ++*progress;
    // The curve lies in the store of its type until the next read of that type, so it is handed on
    // within the same pass of the loop.
    const int dataType = KandidatLesen(reference, openArchive, nullptr);
    if (dataType == 0)
      continue;
    const CClavis& clavis = reference->Clavis();
    if (dataType == kTrack) {
      ArchivKurvenAufbau::TrackInSammlung(m_ziele->track, clavis, polygons, limitPolygons);
    } else if (dataType == kEndspektrum) {
      ArchivKurvenAufbau::SpektrumInSammlung(m_ziele->spectrum, clavis, vectors, limitVectors);
    } else if (!gridFilled) {
      // One spectrogram a call: later ones are read but not shown.
      ArchivKurvenAufbau::SpektrogrammInGitter(m_ziele->spectrogram, clavis, grid);
      gridFilled = true;
    }
    ++loaded;
  }
  m_reader.ArchivSchliessen();
  if (progress)
    progress->Verschwinden();
  return loaded;
}

// Like MesskurvenLaden, but each curve goes to the single target object of its type. Returns a
// data type and not a number: that of the last candidate whose extraction was tried, even if it
// failed, or 0 if none was tried.
int CArchivInhaltsManager::MesswertLaden(CVisDataPolygon* polygon, CVisDataVector* vector, CVisDataArray* array,
                                         CVisDataGrid* /*grid*/, CVisDataPolygon* limitPolygon,
                                         CVisDataVector* limitVector) {
  const std::vector<CDatenReferenz*> candidates = LadenVorbereiten();
  if (candidates.empty())
    return 0;
  int last = 0;
  int openArchive = -1;
  for (CDatenReferenz* reference : candidates) {
    const int dataType = KandidatLesen(reference, openArchive, &last);
    if (dataType == 0)
      continue;
    const CClavis& clavis = reference->Clavis();
    if (dataType == kTrack)
      ArchivKurvenAufbau::TrackInPolygone(m_ziele->track, clavis, polygon, limitPolygon);
    else if (dataType == kEndspektrum)
      ArchivKurvenAufbau::SpektrumInVektoren(m_ziele->spectrum, clavis, vector, limitVector);
    else
      ArchivKurvenAufbau::SpektrogrammInArray(m_ziele->spectrogram, clavis, array);
  }
  m_reader.ArchivSchliessen();
  return last;
}

// ---- listing

void CArchivInhaltsManager::DebugDump(int category) const {
  // Prints the boxes grouped by instrument, each with the names and ids of its six clavis
  // elements.
  const auto out = static_cast<PrWin::Category>(category);
  PrWin::OutputFormat(out, PrWin::Plain, L"Vorhandene DatenReferenzen\n");
  for (const auto& [instrument, list] : m_collection.DRefBoxenContainer().BoxListenIndex()) {
    PrWin::OutputFormat(out, PrWin::Plain, L"%s [%d]: --------------------------\n",
                        m_collection.ClavisName(Clavis::qInstrument, instrument).GetString(), instrument);
    if (list->empty()) {
      // The hex escape ends at the g, the first character that is no hex digit. A letter from a to
      // f in its place would be read as part of the escape.
      PrWin::OutputFormat(out, PrWin::Plain, L"*** keine Eintr\x00E4ge ***\n");
      continue;
    }
    for (const CDatenReferenzBox* box : *list) {
      CString line;
      for (int k = 0; k < 6; ++k) {
        CString part;
        part.Format(L"%s [%d] / ", m_collection.ClavisName(static_cast<Clavis::qOrder>(k), box->Clavis()[k]).GetString(),
                    box->Clavis()[k]);
        line += part;
      }
      // Six long names can make a very long line; it is cut to 248 characters before it is
      // printed.
      if (line.GetLength() > 248)
        line = line.Left(248);
      PrWin::OutputFormat(out, PrWin::Plain, L"%s\n", line.GetString());
    }
  }
}
