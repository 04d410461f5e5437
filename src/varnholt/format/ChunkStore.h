// A curve container chunk: one curve store per key, announced by a label
// record each in the container's payload and stored as its child chunks in
// label order. Stores that received nothing wait on a reuse list for the
// next measurement.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "varnholt/format/CurveStore.h"

class CKurvenIndexScan;
class CPalvornMFC;

class VARNHOLT_API CChunkStore : public CStoreModule {
  DECLARE_DYNAMIC(CChunkStore)

public:
  // Writes what the containers prepare while reading to the output window.
  static bool StorageDebugVerbose;

  explicit CChunkStore(const char dtype[4]);
  ~CChunkStore() override;

  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // Hands each child chunk to the first unread child of its instance code
  // without searching the children from the start each time.
  int ScanSubModules(CFile& file, CModuleList& children, int* found) override;
  void OnPopupDialog() override;

  virtual CCurveStore* NewCurveStore() = 0;
  virtual int NrLabels(int /*bRead*/) { return 3; }
  virtual bool ReadLabels(CFile& file, CStoreLabel* label);
  virtual void WriteLabels(CFile& file, CStoreLabel* label);
  virtual bool Marken(CFile& file, int bRead);
  virtual bool ReadExtraData(CFile& /*file*/) { return true; }
  virtual void WriteExtraData(CFile& /*file*/) {}

  CCurveStore* NeueKurve(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  CCurveStore* FindeKurve(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                          const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) const;
  CCurveStore* FindeKurve(const CGtrDataChunkInfo* info) const;
  CCurveStore* LiefereKurveZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                              const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  CCurveStore* LiefereKurveZu(const CGtrDataChunkInfo* info);
  CCurveStore* LiefereKurveZu(const CPalvornMFC& key);
  unsigned KurvenZaehlen(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) const;

  POSITION StartKurven() const;
  CCurveStore* NaechsteKurve(POSITION& position) const;
  std::size_t KurvenAnzahl() const { return m_stores.size(); }
  CCurveStore* KurveAt(std::size_t i) const { return m_stores[i]; }
  std::size_t ReuseCount() const { return m_reuse.size(); }

  // While one lives, finding a store by its texts looks in an index of the
  // list by mode and channel instead of going through the whole list; for
  // filling many stores at once, while nothing renames them. Moving stores
  // to the reuse list ends it early.
  class VARNHOLT_API CIndexedFinding {
  public:
    explicit CIndexedFinding(CChunkStore* chunk);
    ~CIndexedFinding();
    CIndexedFinding(const CIndexedFinding&) = delete;
    CIndexedFinding& operator=(const CIndexedFinding&) = delete;

  private:
    CChunkStore* m_chunk = nullptr;
  };

  // Moves the stores without data to the reuse list / all stores.
  void InhaltBereinigen();
  void ListeLeeren();
  // Deletes every store, the waiting ones too: for a reader that is done
  // with an archive, so that the stores hold no memory until the next one.
  virtual void SpeicherFreigeben();
  void SollKurvenDatenLesen(bool read);
  void LadeAllesUnbesehen(bool on) { m_loadAllUnseen = on; }
  // While set, a read first offers the chunk to the scan, which takes what
  // the index needs of it without attaching stores; a chunk it does not take
  // is read as always. For indexing only: the stores stay empty.
  void IndexScanSetzen(CKurvenIndexScan* scan) { m_indexScan = scan; }
  bool UnicodeLabels() const { return m_unicodeLabels; }
  std::uint32_t Version() const { return m_version; }
  void SetVersion(std::uint32_t version) { m_version = version; }

protected:
  int Short();
  // Takes the last store of the reuse list or creates one, assigns the texts
  // and appends it to the store list and the children.
  CCurveStore* AttachStore(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                           const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  // Takes the stores out of the children and the store list, resets them and
  // appends them to the reuse list (in the order given).
  void Park(const std::vector<CCurveStore*>& stores);
  // Takes the stores out of the children in one pass; the mark they carry.
  std::uint64_t RemoveFromChildren(const std::vector<CCurveStore*>& stores);
  // The module is a curve store that carries the mark.
  static bool Marked(const CModule* module, std::uint64_t mark);
  // Removes the children the predicate names in one pass; nothing is
  // allocated.
  void RemoveChildren(const std::function<bool(CModule*)>& gone);
  // Asks the cache for the state of the two children behind the one being
  // read (see CCurveStore::PrefetchState).
  static void PrefetchAhead(const CModuleList& children, POSITION next);

  std::uint32_t m_version = 0;
  std::uint32_t m_maxVersion = 0;
  bool m_readCurveData = true;
  bool m_loadAllUnseen = false;
  bool m_unicodeLabels = true;

private:
  friend class CKurvenIndexScan;
  CKurvenIndexScan* m_indexScan = nullptr;
  struct SCursor {
    std::uint32_t magic;
    POSITION next;
  };
  std::vector<CCurveStore*> m_stores;
  std::vector<CCurveStore*> m_reuse;
  // The stores being parked, kept to be refilled without allocating.
  std::vector<CCurveStore*> m_parking;
  // The scan position per instance code while the children are read.
  std::vector<SCursor> m_cursors;
  // While reading: the stores by mode and channel, in list order.
  struct SIndex;
  SIndex* m_index = nullptr;
  // The index of CIndexedFinding, kept so that its room is reused.
  SIndex* m_fillIndex = nullptr;
  std::uint64_t m_reads = 0;

  // Parks the stores without data whose whole key a store before them in
  // the list carries (no search finds them); whether any went.
  bool ParkHiddenTwins(const SIndex& index);
};
