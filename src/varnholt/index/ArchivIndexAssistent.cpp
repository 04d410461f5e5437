/*
 * Keeps an in-memory index from a clavis to the file positions of the chunks that hold its curves.
 * Indexing scans an archive through m_reader, turns the texts of each store into a clavis by
 * lookup or dialog, and adds one entry per filed store to m_index. The measurement records lie
 * beside it in m_verzeichnis and m_messungArchive and are joined to the entries by the measurement
 * key; m_archive gives the path for an archive id. Loading walks the index clavis by clavis under
 * the filter last set and reads only the chunks that pass. Both jobs share one reader, so each
 * sets its reading mode first.
 */
#include "varnholt/index/ArchivIndexAssistent.h"

#include <fannulo/PrWin.h>

#include <gervanti/FortschrittAnzeiger.h>

#include "ArchivIndexResource.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/index/ArchivIndexKurven.h"
#include "varnholt/index/AssignDialogs.h"
#include "varnholt/index/IndexTexts.h"
#include "varnholt/index/ObjektPool.h"

namespace {

constexpr int kIdxAssiTypeCategory = 6;
constexpr int kIdxAssiBenchCategory = 7;
// Progress appears on screen only for jobs of at least so many steps.
constexpr INT_PTR kIdxAssiProgressFromEntries = 10;
constexpr std::size_t kIdxAssiProgressFromCandidates = 100;

// Turns a storage error into one warning line. The callers then go on through their own return
// value or skip the entry, so the exception does not leave them.
void IdxAssiReportException(const CStorageException& error) {
  PrWin::OutputFormat(PrWin::General, PrWin::Warning, L"%s [%s]\n", error.Text().GetString(),
                      error.Where().GetString());
}

}  // namespace

// Both dialogs get the address of m_service, which works because the class declares the service
// ahead of them and members are built in that order.
CArchivIndexAssistent::CArchivIndexAssistent()
    : m_pool(std::make_unique<CObjektPool<CGtrChunkInfo>>(16)),
      m_typeBenchDialog(std::make_unique<CAssignTypeBenchIdDlg>(&m_service)),
      m_clavisDialog(std::make_unique<CAssignClavisIdsDlg>(&m_service)) {
  m_reader.Initialisieren(true);
  // From here on the reader may report storage errors by throwing, which is why the extraction
  // calls below stand in try blocks.
  m_reader.ExceptionsWerfen(true);
}

// The dialogs go before the service they are bound to.
CArchivIndexAssistent::~CArchivIndexAssistent() {
  m_clavisDialog.reset();
  m_typeBenchDialog.reset();
}

// ---- indexing

bool CArchivIndexAssistent::ArchivIndizieren(const CString& path) {
  const int known = ArchivId(path);
  if (known != -1) {
    CString question;
    AfxFormatString1(question, IDS_ARCHIVINDEX_RELOAD_QUESTION, path);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    // The old entries must go before the new scan: the archive gets a new id and its measurements
    // new keys, so every curve would otherwise stand in the index twice.
    ArchivVergessen(known);
  }
  if (!m_reader.ArchivOeffnen(path))
    return false;
  PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"Loading %s... ", path.GetString());
  m_reader.ArchivBesichtigen();
  const INT_PTR entries = m_reader.AnzahlEintraege();
  if (entries == 0) {
    m_reader.ArchivSchliessen();
    PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"does not contain valid measurements.\n");
    return false;
  }
  // Ids only count up. Forgetting archive 3 does not free the 3 for the next one; the count starts
  // again at 0 only in AlleMessungenVergessen.
  const int archiveId = m_naechsteArchivId++;
  m_archive[archiveId] = path;

  // Short jobs run without the indicator: it could not be seen, so nobody
  // could cancel through it either.
  std::unique_ptr<CFortschrittAnzeiger2> progress;
  if (entries >= kIdxAssiProgressFromEntries)
    progress = ArchivKurvenAufbau::IndexFortschritt(path, static_cast<int>(entries), true);

  int loaded = 0;
  for (POSITION p = m_reader.StartEintraege(); p;) {
    if (progress && progress->AbbruchGewuenscht())
      break;
    CGtrChunkInfo* source = m_reader.NaechsterEintrag(p);
    if (!source)
      continue;
    CGtrChunkInfo* entry = EintragAusPool(*source);
    // The number has to be set before indexing, because the index entries copy it as their
    // measurement key.
    entry->number = m_naechsterMessungKey;
    // Only a negative result ends the archive. With 0 the measurement is still recorded and
    // counted as loaded, but it has no index entries.
    if (EineMessungIndizieren(entry, archiveId) < 0) {
      EintragAufgeben(entry);
      break;
    }
    MessungAufnehmen(entry, archiveId);
    ++loaded;
    if (progress)
      ++*progress;
  }
  m_reader.ArchivSchliessen();
  // The index holds what was found; the curve stores would only wait.
  m_reader.KurvenSpeicherFreigeben();
  if (progress)
    progress->Verschwinden();
  PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"%d measurements loaded.\n", loaded);
  // Stopping early does not undo anything: measurements taken in before the stop stay, and one of
  // them is enough for true.
  return loaded > 0;
}

bool CArchivIndexAssistent::MessungIndizieren(const CString& path, std::uint64_t position) {
  if (!m_reader.ArchivOeffnen(path))
    return false;
  int archiveId = ArchivId(path);
  // A path that is already known keeps its id, so the measurement joins those indexed from the
  // same archive before.
  if (archiveId == -1) {
    archiveId = m_naechsteArchivId++;
    m_archive[archiveId] = path;
  }
  // The entries are those of this reader's last scan: this call does not scan.
  if (m_reader.AnzahlEintraege() == 0) {
    m_reader.ArchivSchliessen();
    return false;
  }
  for (POSITION p = m_reader.StartEintraege(); p;) {
    CGtrChunkInfo* source = m_reader.NaechsterEintrag(p);
    // The position of the chunk in the file identifies the measurement; entries at other positions
    // are passed over.
    if (!source || source->position != position)
      continue;
    CGtrChunkInfo* entry = EintragAusPool(*source);
    entry->number = m_naechsterMessungKey;
    if (EineMessungIndizieren(entry, archiveId) == 0) {
      EintragAufgeben(entry);
      return false;
    }
    MessungAufnehmen(entry, archiveId);
    return true;
  }
  return false;
}

// Reads one measurement's chunk and files each of its stores that holds curves. The type and bench
// ids are settled first, since every entry made afterwards carries them. The three data types
// follow in the order end spectra, tracks, spectrograms.
int CArchivIndexAssistent::EineMessungIndizieren(CGtrChunkInfo* entry, int archiveId) {
  // The reader's stores are used again for each measurement. They are emptied first so that a
  // store the next chunk does not fill cannot hand curves of the previous measurement to the loops
  // below.
  if (CStoreModule* store = m_reader.CurveChunk())
    store->ResetContent();
  if (CStoreModule* store = m_reader.TracksChunk())
    store->ResetContent();
  if (CStoreModule* store = m_reader.MainChunk())
    store->ResetContent();
  m_reader.KurvendatenSollenGelesenWerden(false, true, true);
  bool read = false;
  try {
    read = m_reader.ChunkExtrahieren(entry);
  } catch (const CStorageException& error) {
    IdxAssiReportException(error);
  }
  if (!read)
    return -1;

  // Archives without the version info come from the test system, whose
  // clavis texts are looked up among its own assignments.
  const CGtrInfoStore* info = m_reader.InfoChunk();
  const bool tamrel = !(info && info->HasData() && info->HatZusatzInfo(L"{SoftwareVersion}"));

  int typeId = m_service.GetId(kIdxAssiTypeCategory, entry->type.GetString());
  int benchId = m_service.GetId(kIdxAssiBenchCategory, entry->bench.GetString());
  // A negative id means the text has no assignment yet. The dialog comes back until both ids are
  // there; leaving it other than by OK gives up the measurement before any entry is made.
  while (typeId < 0 || benchId < 0) {
    m_typeBenchDialog->Set(entry->type.GetString(), typeId, entry->bench.GetString(), benchId);
    if (m_typeBenchDialog->DoModal() != IDOK)
      return 0;
    typeId = m_typeBenchDialog->TypeId();
    benchId = m_typeBenchDialog->BenchId();
  }
  m_typeBenchDialog->Store();
  m_clavisSet.insertTypeBench(typeId, benchId, false);

  int made = 0;
  // Files one store under its clavis. False means the whole archive is to end; a store that is
  // merely skipped gives true, so the loops below go on.
  const auto file = [&](CPalvornStore* store, int dataType, bool& skipType) -> bool {
    if (skipType)
      return true;
    // The order here must agree with the values of the Clavis::q constants, because ClavisZuordnen
    // picks the texts by those constants.
    const wchar_t* const texts[6] = {store->ClavisElement(Clavis::qMode),    store->ClavisElement(Clavis::qInstrument),
                                     store->ClavisElement(Clavis::qChannel), store->ClavisElement(Clavis::qLocation),
                                     store->ClavisElement(Clavis::qParameter), store->ClavisElement(Clavis::qSensor)};
    CClavis clavis;
    bool cancelled = false;
    if (!ClavisZuordnen(texts, tamrel, dataType, clavis, skipType, cancelled))
      return !cancelled;
    m_clavisSet += clavis;
    // StartImFile is the position that loading later hands to DatenChunkExtrahieren, so a curve
    // can be read without a new scan.
    ArchivIdxEintrag item(entry->number, archiveId, store->StartImFile());
    item.datenTyp = dataType;
    item.SetTypeBench(typeId, benchId);
    // Entries of equal clavis keep the order in which they were added, so a maximum per clavis
    // later favours those indexed first.
    m_index.emplace(clavis, item);
    ++made;
    return true;
  };

  bool skipType = false;
  if (const CGtrCurveStore* spectra = m_reader.CurveChunk())
    for (POSITION p = spectra->StartKurven(); p;) {
      CCurveStore* store = spectra->NaechsteKurve(p);
      if (store && store->KurveVorhanden(0) && !file(store, kEndspektrum, skipType))
        return -1;
    }
  // Skipping covers one data type only: a user who skips the end spectra is still asked about the
  // tracks, and after those about the spectrograms.
  skipType = false;
  if (const CGtrValMonStore* tracks = m_reader.TracksChunk()) {
    for (POSITION p = tracks->StartKurven(); p;) {
      CCurveStore* store = tracks->NaechsteKurve(p);
      if (store && store->KurveVorhanden(0) && !file(store, kTrack, skipType))
        return -1;
    }
    skipType = false;
    for (std::size_t i = 0; i < tracks->VmsAnzahl(); ++i) {
      CGtrVMSStore* store = tracks->VmsAt(i);
      if (store && store->HaeltKurven() && !file(store, kSpektrogramm, skipType))
        return -1;
    }
  }
  return made;
}

// Tries the stored assignments first and shows the dialog only when they have no match. The three
// ways to skip are tested from the widest to the narrowest: archive, data type, single entry.
bool CArchivIndexAssistent::ClavisZuordnen(const wchar_t* const (&texts)[6], bool tamrel, int dataType,
                                           CClavis& clavis, bool& skipType, bool& cancelled) {
  CAssignClavisIdsDlg& dialog = *m_clavisDialog;
  dialog.SetDataType(dataType);
  // LookUp takes the location before the channel, the reverse of their order in the array, so the
  // texts are named by constant and not passed on in sequence.
  const bool found = dialog.LookUp(texts[Clavis::qMode], texts[Clavis::qInstrument], texts[Clavis::qLocation],
                                         texts[Clavis::qChannel], texts[Clavis::qParameter], texts[Clavis::qSensor],
                                         tamrel);
  if (!found) {
    INT_PTR answer = IDOK;
    // OK with an invalid clavis shows the dialog again; any other answer ends the loop even
    // without a valid one.
    do
      answer = dialog.DoModal();
    while (!dialog.Clavis().IsValid() && answer == IDOK);
  }
  if (dialog.CancelArchive()) {
    cancelled = true;
    return false;
  }
  if (dialog.SkipDataType()) {
    skipType = true;
    return false;
  }
  if (dialog.SkipEntry())
    return false;
  dialog.StoreAssignment();
  clavis = dialog.Clavis();
  return clavis.IsValid();
}

// ---- the measurement records

CGtrChunkInfo* CArchivIndexAssistent::EintragAusPool(const CGtrChunkInfo& source) {
  // The whole record is assigned, so nothing depends on what the pool's object held before.
  CGtrChunkInfo* entry = m_pool->Take([] { return new CGtrChunkInfo; });
  *entry = source;
  return entry;
}

void CArchivIndexAssistent::EintragAufgeben(CGtrChunkInfo* entry) { m_pool->Park(entry); }

// From here the directory refers to the entry by a plain pointer while the pool keeps the object.
// The key moves on only here, once the measurement is really recorded.
void CArchivIndexAssistent::MessungAufnehmen(CGtrChunkInfo* entry, int archiveId) {
  m_verzeichnis[entry->number] = entry;
  m_messungArchive[entry->number] = archiveId;
  ++m_naechsterMessungKey;
}

void CArchivIndexAssistent::MessungVergessen(std::int64_t key) {
  // The index is ordered by clavis, not by measurement, so finding one measurement's entries takes
  // a walk over all of it.
  for (auto it = m_index.begin(); it != m_index.end();)
    it = it->second.messungKey == key ? m_index.erase(it) : std::next(it);
  MessungsEintraegeVergessen(key);
}

// A key that is not recorded changes nothing. The entry goes back to the pool before its directory
// node is erased, since the pointer is read from that node.
void CArchivIndexAssistent::MessungsEintraegeVergessen(std::int64_t key) {
  m_messungArchive.erase(key);
  const auto found = m_verzeichnis.find(key);
  if (found != m_verzeichnis.end()) {
    EintragAufgeben(found->second);
    m_verzeichnis.erase(found);
  }
}

// One pass over the index for all of the archive's measurements, not one per
// measurement: an archive of thousands would otherwise cost a quadratic walk.
void CArchivIndexAssistent::ArchivVergessen(int archiveId) {
  // The keys are gathered first because MessungsEintraegeVergessen erases from m_messungArchive,
  // which must not happen while that map is being walked.
  std::set<std::int64_t> keys;
  for (const auto& [key, archive] : m_messungArchive)
    if (archive == archiveId)
      keys.insert(key);
  for (auto it = m_index.begin(); it != m_index.end();)
    it = keys.count(it->second.messungKey) ? m_index.erase(it) : std::next(it);
  for (const std::int64_t key : keys)
    MessungsEintraegeVergessen(key);
  m_archive.erase(archiveId);
}

// Both counters can return to 0 because no record with an old key or id is left. Pointers taken
// from the directory earlier must not be used afterwards, as their objects are parked for new
// measurements.
void CArchivIndexAssistent::AlleMessungenVergessen() {
  m_index.clear();
  m_archive.clear();
  m_messungArchive.clear();
  m_verzeichnis.clear();
  m_clavisSet.clear();
  m_pool->ParkAll();
  m_naechsterMessungKey = 0;
  m_naechsteArchivId = 0;
}

void CArchivIndexAssistent::Neustart() {
  AlleMessungenVergessen();
  m_service.Neustart();
}

// Compares the path as written, including case: the same file under another spelling counts as
// another archive and gets its own id.
int CArchivIndexAssistent::ArchivId(const CString& path) const {
  for (const auto& [id, name] : m_archive)
    if (name == path)
      return id;
  return -1;
}

// When the id is unknown, path keeps its old value, so callers must look at the result.
bool CArchivIndexAssistent::ArchivNameNachschlagen(int archiveId, CString& path) const {
  const auto found = m_archive.find(archiveId);
  if (found == m_archive.end())
    return false;
  path = found->second;
  return true;
}

// Builds the set anew from the index. Forgetting a measurement or an archive leaves the set as it
// was, so it may name a clavis without data until this has run.
void CArchivIndexAssistent::RefreshClavisSet() {
  m_clavisSet.clear();
  for (auto it = m_index.begin(); it != m_index.end();) {
    const auto group = m_index.equal_range(it->first);
    m_clavisSet += it->first;
    for (auto e = group.first; e != group.second; ++e)
      m_clavisSet.insertTypeBench(e->second.typId, e->second.benchId, false);
    // Jumps to the next clavis, so each one is added once however many entries it has.
    it = group.second;
  }
}

std::size_t CArchivIndexAssistent::HatDaten(const CClavis& clavis) const { return m_index.count(clavis); }

// The clavis must match exactly, while -1 as type or bench matches any. A key with type -1 and
// bench 2 counts the entries of bench 2 whatever their type.
std::size_t CArchivIndexAssistent::HatDaten(const QIdx8& key) const {
  const CClavis clavis(key.Clavis()[0], key.Clavis()[1], key.Clavis()[2], key.Clavis()[3], key.Clavis()[4],
                       key.Clavis()[5]);
  std::size_t count = 0;
  const auto group = m_index.equal_range(clavis);
  for (auto it = group.first; it != group.second; ++it)
    if ((key.Type() == -1 || key.Type() == it->second.typId) && (key.Bench() == -1 || key.Bench() == it->second.benchId))
      ++count;
  return count;
}

// ---- filters

void CArchivIndexAssistent::LadeFilterSetzen(const QIdx8& key, unsigned maximum) {
  m_setFilter = nullptr;
  m_filterKey = key;
  m_filterClavis = CClavis(key.Clavis()[0], key.Clavis()[1], key.Clavis()[2], key.Clavis()[3], key.Clavis()[4],
                           key.Clavis()[5]);
  m_alleTypen = key.Type() == -1;
  m_alleBenches = key.Bench() == -1;
  m_maxProClavis = maximum;
}

// Only the pointer is kept. A -1 among the types or benches of the set lets every type or bench
// pass, as it does in a single key.
void CArchivIndexAssistent::LadeFilterSetzen(const CQIdx8Set* set, unsigned maximum) {
  m_setFilter = set;
  m_filterKey = QIdx8();
  m_filterClavis = CClavis();
  m_alleTypen = set && set->TypeSet().count(-1) > 0;
  m_alleBenches = set && set->BenchSet().count(-1) > 0;
  m_maxProClavis = maximum;
}

bool CArchivIndexAssistent::LadeFilterClvTest(const CClavis& clavis) const {
  return m_setFilter ? *m_setFilter & clavis : clavis & m_filterClavis;
}

bool CArchivIndexAssistent::LadeFilterTypTest(int type, int bench) const {
  if (m_alleTypen && m_alleBenches)
    return true;
  if (m_setFilter)
    return (m_alleTypen || m_setFilter->TypeSet().count(type) > 0) &&
           (m_alleBenches || m_setFilter->BenchSet().count(bench) > 0);
  return (m_alleTypen || type == m_filterKey.Type()) && (m_alleBenches || bench == m_filterKey.Bench());
}

// ---- loading

// The archive of an entry open in the reader; false when it has no path or
// does not open (then no archive is open).
bool CArchivIndexAssistent::ArchivFuerEintragOeffnen(int archiveId, int& openArchive) {
  if (archiveId == openArchive)
    return true;
  // An openArchive of -1 stands for none open. It is set back before the new attempt, so after a
  // failure the next entry does not take a closed archive for its own.
  if (openArchive != -1)
    m_reader.ArchivSchliessen();
  openArchive = -1;
  CString path;
  if (!ArchivNameNachschlagen(archiveId, path))
    return false;
  try {
    if (!m_reader.ArchivOeffnen(path))
      return false;
  } catch (const CStorageException& error) {
    IdxAssiReportException(error);
    return false;
  }
  openArchive = archiveId;
  return true;
}

// Reads the tracks and end spectra that pass the filter into the collections and returns how many
// were read. Two stores serve for all of them, each read replacing the data for the next curve.
int CArchivIndexAssistent::MesskurvenLaden(CVisDataPolygonCollection* polygons,
                                           CVisDataPolygonCollection* limitPolygons, CVisDataVectorCollection* vectors,
                                           CVisDataVectorCollection* limitVectors) {
  CGtrVMCStore track;
  track.Create(L"VMC", nullptr);
  CGtrMCCStore spectrum;
  spectrum.Create(L"MCC", nullptr);
  track.ExceptionsWerfen(true);
  spectrum.ExceptionsWerfen(true);

  std::unique_ptr<CFortschrittAnzeiger2> progress;
  if (m_index.size() >= kIdxAssiProgressFromCandidates) {
    progress = std::make_unique<CFortschrittAnzeiger2>(true);
    progress->Beschriftung(IndexTexts::Text(IDS_ARCHIVINDEX_READING));
    progress->BereichIst(static_cast<int>(m_index.size()));
    progress->AufDenSchirm();
  }
  // Indexing leaves the reader in another mode, so this must come before the first chunk is read.
  m_reader.KurvendatenSollenGelesenWerden(true, false, true);

  int count = 0;
  int openArchive = -1;
  for (auto it = m_index.begin(); it != m_index.end();) {
    if (progress && progress->AbbruchGewuenscht())
      break;
    const auto group = m_index.equal_range(it->first);
    const CClavis& clavis = it->first;
    const std::int32_t dataType = it->second.datenTyp;
    int steps = 0;
    if (LadeFilterClvTest(clavis) && (dataType == kTrack || dataType == kEndspektrum)) {
      unsigned inGroup = 0;
      for (auto e = group.first; e != group.second; ++e) {
        // Only curves actually read count towards the maximum. With a maximum of 2 and a second
        // entry that fails, the first and third are loaded and the loop stops at the fourth.
        if (m_maxProClavis != 0 && inGroup >= m_maxProClavis)
          break;
        const ArchivIdxEintrag& item = e->second;
        if (!LadeFilterTypTest(item.typId, item.benchId) || !ArchivFuerEintragOeffnen(item.archivId, openArchive))
          continue;
        CCurveStore* target = item.datenTyp == kTrack ? static_cast<CCurveStore*>(&track) : &spectrum;
        try {
          if (!m_reader.DatenChunkExtrahieren(target, item.filePosition))
            continue;
        } catch (const CStorageException& error) {
          IdxAssiReportException(error);
          continue;
        }
        if (item.datenTyp == kTrack)
          ArchivKurvenAufbau::TrackInSammlung(track, clavis, polygons, limitPolygons);
        else
          ArchivKurvenAufbau::SpektrumInSammlung(spectrum, clavis, vectors, limitVectors);
        ++count;
        ++inGroup;
      }
    }
    // The indicator's range is the size of the index, so a group advances it by all its entries,
    // including those filtered out or left over by the maximum.
    for (auto e = group.first; e != group.second; ++e)
      ++steps;
    if (progress)
      *progress += steps;
    it = group.second;
  }
  m_reader.ArchivSchliessen();
  if (progress)
    progress->Verschwinden();
  return count;
}

// Fills the grid with the first spectrogram that passes the filter and can be read, then stops:
// the result is 1 or 0, and the maximum per clavis plays no part. An entry that fails only passes
// the turn to the next.
int CArchivIndexAssistent::SpektrogrammLaden(CVisDataGrid* grid) {
  if (m_index.empty())
    return 0;
  CGtrVMSStore spectrogram;
  spectrogram.Create(L"VMS", nullptr);
  spectrogram.ExceptionsWerfen(true);
  spectrogram.SollKurvenAuslesen(true);
  m_reader.KurvendatenSollenGelesenWerden(true, false, true);
  int openArchive = -1;
  for (auto it = m_index.begin(); it != m_index.end();) {
    const auto group = m_index.equal_range(it->first);
    if (it->second.datenTyp == kSpektrogramm && LadeFilterClvTest(it->first)) {
      for (auto e = group.first; e != group.second; ++e) {
        const ArchivIdxEintrag& item = e->second;
        if (!LadeFilterTypTest(item.typId, item.benchId) || !ArchivFuerEintragOeffnen(item.archivId, openArchive))
          continue;
        try {
          if (!m_reader.DatenChunkExtrahieren(&spectrogram, item.filePosition))
            continue;
        } catch (const CStorageException& error) {
          IdxAssiReportException(error);
          continue;
        }
        ArchivKurvenAufbau::SpektrogrammInGitter(spectrogram, it->first, grid);
        m_reader.ArchivSchliessen();
        return 1;
      }
    }
    it = group.second;
  }
  m_reader.ArchivSchliessen();
  return 0;
}
