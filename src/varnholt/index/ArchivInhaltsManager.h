// The archive content manager: fills a reference collection from measurement
// archives (one measurement reference per measurement, one data reference
// per stored item, filed into the collection's boxes) and later reads the
// curves of the references that pass its load filter back from the archives.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/QIdx8Set.h"
#include "undrava/Clavis.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/KurvenIndexScan.h"
#include "varnholt/index/MessungReferenz.h"

class CArchivFehlerberichtsContainer;
class CArchivIdNameService;
class CAssignClavisIdsDlg;
class CDatenReferenz;
class CDatenReferenzBox;
class CMessungReferenzSammlung;
class CStringClavis;
class CVisDataArray;
class CVisDataGrid;
class CVisDataPolygon;
class CVisDataPolygonCollection;
class CVisDataVector;
class CVisDataVectorCollection;

class VARNHOLT_API CArchivInhaltsManager {
public:
  // Box kinds.
  static constexpr std::int32_t kBoxInfo = 1;
  static constexpr std::int32_t kBoxWerte = 2;
  static constexpr std::int32_t kBoxKurven = 3;
  // Data types.
  static constexpr std::int32_t kZusatzInfo = 1;
  static constexpr std::int32_t kFehlerbericht = 2;
  static constexpr std::int32_t kWert = 3;
  static constexpr std::int32_t kTrack = 4;
  static constexpr std::int32_t kEndspektrum = 5;
  static constexpr std::int32_t kSpektrogramm = 6;
  // Pseudo-instruments of the data that is neither curve nor single value.
  static constexpr std::int32_t kInstrAlteBerichte = 4;
  static constexpr std::int32_t kInstrBerichte = 6;
  static constexpr std::int32_t kInstrModeErgebnis = 9090;
  static constexpr std::int32_t kInstrZusatzInfo = 15;

  CArchivInhaltsManager(CMessungReferenzSammlung& collection, bool nonStatic);
  virtual ~CArchivInhaltsManager();
  CArchivInhaltsManager(const CArchivInhaltsManager&) = delete;
  CArchivInhaltsManager& operator=(const CArchivInhaltsManager&) = delete;

  void NichtStatischInstanzieren();
  void Neustart(bool service, bool collection);

  void KurvenInfosEinlesen(bool on) { m_kurvenInfos = on; }
  void EzakeweEinlesen(bool on) { m_ezakewe = on; }
  void AddInfosEinlesen(bool on) { m_addInfos = on; }
  // ArchivIndizieren takes the end spectra's texts by a scan of their
  // container instead of its curve stores (on by default; off, every
  // container is read by its stores: the two must file the same).
  void KurvenScannen(bool on) { m_kurvenScannen = on; }
  // The containers the scan took since the manager was made.
  std::uint64_t GescannteContainer() const { return m_scan.Gescannt(); }
  void FehlerberichteEinlesen(CArchivFehlerberichtsContainer* container) { m_fehlerberichte = container; }

  bool ArchivIndizieren(const CString& path);
  bool ArchivMessungIndizieren(const CString& path, std::uint64_t position);
  bool ArchivMessungIndizierenData(const CString& path, std::uint64_t position);
  CMessungReferenz ArchivMessungIndizierenExport(const CString& path, std::uint64_t position);
  bool MessungIndizieren(CMessungReferenz* reference);

  std::map<CString, CString> AddInfosAusgeben() const;
  bool InhaltsListeBekommen(std::vector<CClavis>& list) const;
  std::uint64_t HatDatenRefIds(const QIdx8& key) const;
  bool ReferenzIdsAbgleichen();
  CQIdx8Set GeladeneReferenzIds() const { return m_geladeneRefIds; }

  void LadeFilterLeeren();
  void LadeFilterMaxKurvenSetzen(unsigned maximum) { m_maxProBox = maximum; }
  void LadeFilterSetzen(const CStringClavis& texts);
  void LadeFilterSetzen(int elementKind, const CString& name);
  void LadeFilterSetzenMitReferenzIds(const CQIdx8Set& ids);
  const CQIdx8Set& LadeFilter() const { return m_ladeFilter; }

  int MesswertLaden(CVisDataPolygon* polygon, CVisDataVector* vector, CVisDataArray* array, CVisDataGrid* grid,
                    CVisDataPolygon* limitPolygon, CVisDataVector* limitVector);
  int MesskurvenLaden(CVisDataPolygonCollection* polygons, CVisDataPolygonCollection* limitPolygons,
                      CVisDataVectorCollection* vectors, CVisDataVectorCollection* limitVectors, CVisDataGrid* grid);

  void DebugDump(int category) const;

  CArchivIdNameService* IdNameService() const { return m_service.get(); }
  CAssignClavisIdsDlg* ClavisDialog() const { return m_dialog.get(); }
  CMessungReferenzSammlung& Sammlung() const { return m_collection; }
  // How often the loading of the last load call opened an archive.
  unsigned ArchivOeffnungen() const { return m_opens; }

  // The order of the literal rule in O(n log n): the archive ids come out
  // ascending, and within one id the elements of the literal insertion rule
  // keep its order.
  static void DRefsNachArchivSortieren(std::vector<CDatenReferenz*>& list);
  // The same rule on bare archive ids with a payload index, for tests and the
  // benchmark.
  static void NachArchivIdSortieren(std::vector<std::pair<int, std::size_t>>& list);

protected:
  bool EineMessungIndizieren(CMessungReferenz* reference);
  void FehlerberichteSpeichern(CMessungReferenz* reference);
  std::size_t RefIdÜbersetzung(int order, int serviceId, std::set<int>& ids) const;
  bool LadeFilterTypTest(int type, int bench) const;

private:
  // The measurement's fields from the index entry.
  void ReferenzFuellen(CMessungReferenz* reference, const CGtrChunkInfo& entry, int archiveId) const;
  void NamenAusBasistabellen();
  int ZusatzInfosAblegen(CMessungReferenz* reference, bool softwareVersion);
  int EinzelwerteAblegen(CMessungReferenz* reference);
  int KurvenAblegen(CMessungReferenz* reference);
  void ZeitzoneUebernehmen(CMessungReferenz* reference) const;
  bool HauptChunkLesen(std::uint64_t position, CGtrChunkInfo& entry);
  bool InhaltLesen(CGtrChunkInfo& entry);
  // Reads the measurement's content and files it: -1 when the read failed,
  // else the items filed (the additional infos, when filed, count as one).
  int InhaltAblegen(CMessungReferenz* reference, bool addInfos);
  // Opens the archive, says so and registers its path: the archive id, -1
  // when it does not open.
  int OeffnenUndEintragen(const CString& path);
  // One measurement by the position of its main chunk; copy (if given)
  // receives the new reference. False when the main chunk was not read.
  bool EinzelneMessungIndizieren(const CString& path, std::uint64_t position, CMessungReferenz* copy);
  // The candidates of a load call, sorted by archive; none: empty.
  std::vector<CDatenReferenz*> Kandidaten() const;
  // The candidates, the counts per box cleared, the targets made and the
  // reader set to read curve data.
  std::vector<CDatenReferenz*> LadenVorbereiten();
  // Loads one candidate into the target stores; the data type read, 0 when
  // skipped. attempted (if given) receives the data type whose read was
  // tried.
  int KandidatLesen(CDatenReferenz* reference, int& openArchive, int* attempted);

  CMessungReferenzSammlung& m_collection;
  bool m_kurvenInfos = true;
  bool m_ezakewe = true;
  bool m_addInfos = true;
  std::unique_ptr<CArchivIdNameService> m_service;
  std::unique_ptr<CAssignClavisIdsDlg> m_dialog;
  CQIdx8Set m_geladeneRefIds;
  CGtrExtraktor m_reader;
  bool m_kurvenScannen = true;
  // Set on the end-spectrum container while ArchivIndizieren runs.
  CKurvenIndexScan m_scan;
  CArchivFehlerberichtsContainer* m_fehlerberichte = nullptr;
  CQIdx8Set m_ladeFilter;
  unsigned m_maxProBox = 10;
  // Counted in 32 bits: a maximum above 65,535 must still be reached.
  std::map<const CDatenReferenzBox*, std::uint32_t> m_geladenProBox;
  bool m_alleTypen = true;
  bool m_alleBenches = true;
  bool m_nonStatic;
  bool m_full = false;
  unsigned m_opens = 0;
  // The reading targets of the loading, made on first use.
  struct Ziele;
  std::unique_ptr<Ziele> m_ziele;
  // What the measurements of the archive being indexed share: set only
  // while ArchivIndizieren runs.
  struct SAblage;
  std::unique_ptr<SAblage> m_ablage;
  std::int32_t ClavisId(Clavis::qOrder k, std::wstring_view text);
};
