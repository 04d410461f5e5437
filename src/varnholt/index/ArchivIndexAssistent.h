// The archive index assistant: for any number of archives, where every track,
// end spectrum and spectrogram of every measurement lies, under the stable
// service key of its data, so that curves of a key (or of a set of keys) are
// read again without scanning the archives a second time.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <map>
#include <memory>

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/QIdx8Set.h"
#include "undrava/Clavis.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/index/ArchivIdNameService.h"

class CAssignClavisIdsDlg;
class CAssignTypeBenchIdDlg;
class CVisDataGrid;
class CVisDataPolygonCollection;
class CVisDataVectorCollection;
template <class T>
class CObjektPool;

// Where one curve data chunk of an archive lies.
struct VARNHOLT_API ArchivIdxEintrag {
  ArchivIdxEintrag() = default;
  ArchivIdxEintrag(std::int64_t key, std::int32_t archive, std::uint64_t position)
      : messungKey(key), archivId(archive), filePosition(position) {}

  void Reset() { *this = ArchivIdxEintrag(); }
  void Set(std::int64_t key, std::int32_t archive, std::uint64_t position) {
    messungKey = key;
    archivId = archive;
    filePosition = position;
  }
  void SetTypeBench(std::int32_t type, std::int32_t bench) {
    typId = type;
    benchId = bench;
  }
  bool operator<(const ArchivIdxEintrag& other) const { return messungKey < other.messungKey; }

  std::int64_t messungKey = -1;
  std::int32_t archivId = -1;
  std::uint64_t filePosition = 0;
  // 4 track, 5 end spectrum, 6 spectrogram.
  std::int32_t datenTyp = 0;
  std::int32_t typId = -1;
  std::int32_t benchId = -1;
};

class VARNHOLT_API CArchivIndexAssistent {
public:
  using Index = std::multimap<CClavis, ArchivIdxEintrag>;
  using Verzeichnis = std::map<std::int64_t, CGtrChunkInfo*>;

  static constexpr std::int32_t kTrack = 4;
  static constexpr std::int32_t kEndspektrum = 5;
  static constexpr std::int32_t kSpektrogramm = 6;

  CArchivIndexAssistent();
  virtual ~CArchivIndexAssistent();
  CArchivIndexAssistent(const CArchivIndexAssistent&) = delete;
  CArchivIndexAssistent& operator=(const CArchivIndexAssistent&) = delete;

  bool ArchivIndizieren(const CString& path);
  bool MessungIndizieren(const CString& path, std::uint64_t position);

  void ArchivVergessen(int archiveId);
  void AlleMessungenVergessen();
  void Neustart();

  int ArchivId(const CString& path) const;
  bool ArchivNameNachschlagen(int archiveId, CString& path) const;
  std::size_t AnzahlMessungen() const { return m_verzeichnis.size(); }
  const Verzeichnis& MessungenVerzeichnis() const { return m_verzeichnis; }
  const Index& IndexEintraege() const { return m_index; }

  const CQIdx8Set& ClavisSet() const { return m_clavisSet; }
  void RefreshClavisSet();

  std::size_t HatDaten(const CClavis& clavis) const;
  std::size_t HatDaten(const QIdx8& key) const;

  void LadeFilterSetzen(const QIdx8& key, unsigned maximum);
  // The set must outlive the loading.
  void LadeFilterSetzen(const CQIdx8Set* set, unsigned maximum);

  int MesskurvenLaden(CVisDataPolygonCollection* polygons, CVisDataPolygonCollection* limitPolygons,
                      CVisDataVectorCollection* vectors, CVisDataVectorCollection* limitVectors);
  int SpektrogrammLaden(CVisDataGrid* grid);

  CArchivIdNameService& IdNameService() { return m_service; }
  const CArchivIdNameService& IdNameService() const { return m_service; }
  CAssignClavisIdsDlg* ClavisDialog() const { return m_clavisDialog.get(); }
  CAssignTypeBenchIdDlg* TypBenchDialog() const { return m_typeBenchDialog.get(); }
  void InitIdNameMap(int category, const CArchivIdNameService::id_name_map_t& names) { m_service.InitIdNameMap(category, names); }
  void InitInstParamMap(const CArchivIdNameService::inst_param_map_t& parameters) {
    m_service.InitInstParamMap(parameters);
  }

protected:
  // Entries made, 0 (type or bench not assigned) or -1 (the archive's reading
  // was cancelled or failed).
  int EineMessungIndizieren(CGtrChunkInfo* entry, int archiveId);
  void MessungVergessen(std::int64_t key);
  bool LadeFilterClvTest(const CClavis& clavis) const;
  bool LadeFilterTypTest(int type, int bench) const;

private:
  CGtrChunkInfo* EintragAusPool(const CGtrChunkInfo& source);
  void EintragAufgeben(CGtrChunkInfo* entry);
  // The measurement's records apart from its index entries.
  void MessungsEintraegeVergessen(std::int64_t key);
  void MessungAufnehmen(CGtrChunkInfo* entry, int archiveId);
  // Asks for the clavis of one chunk store's texts; false: skip this store.
  // cancelled: the archive's reading ends; skipType: the rest of the data
  // type is skipped.
  bool ClavisZuordnen(const wchar_t* const (&texts)[6], bool tamrel, int dataType, CClavis& clavis, bool& skipType,
                      bool& cancelled);
  bool ArchivFuerEintragOeffnen(int archiveId, int& openArchive);

  Index m_index;
  std::map<int, CString> m_archive;
  std::map<std::int64_t, int> m_messungArchive;
  Verzeichnis m_verzeichnis;
  std::unique_ptr<CObjektPool<CGtrChunkInfo>> m_pool;
  CQIdx8Set m_clavisSet;
  const CQIdx8Set* m_setFilter = nullptr;
  CClavis m_filterClavis;
  QIdx8 m_filterKey;
  bool m_alleTypen = true;
  bool m_alleBenches = true;
  unsigned m_maxProClavis = 0;
  std::int64_t m_naechsterMessungKey = 0;
  std::int32_t m_naechsteArchivId = 0;
  CGtrExtraktor m_reader;
  CArchivIdNameService m_service;
  std::unique_ptr<CAssignTypeBenchIdDlg> m_typeBenchDialog;
  std::unique_ptr<CAssignClavisIdsDlg> m_clavisDialog;
};
