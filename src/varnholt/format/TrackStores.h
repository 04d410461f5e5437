// Tracks and spectrograms: the container "GtVS" holds one track "GtVC" per
// key (a curve store with curves or polygons, an order table and a track
// info) and one spectrogram "GtVs" per mode and channel (a curve array with
// an optional limit array and a track info). "SNDC" stands for
// n-dimensional data, which this program does not read.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "undrava/SigCurveArray.h"
#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/InfoChunks.h"

// Declares the stores through which a monitoring measurement is read from and written to a chunked
// file. CGtrValMonStore is the container: its tracks sit in the curve list inherited from
// CChunkStore, while its spectrograms sit in a vector of its own, so the two kinds are searched
// and walked by separate methods. Track and spectrogram stores both point to a track info chunk
// and answer questions about it with defaults while the pointer is null. Switches for reading let
// spectrogram curves be left out. CSigNDChunkStore stands apart as a placeholder for data that is
// not interpreted.
class CSigCurve;

class VARNHOLT_API CGtrVMCStore : public CCurveStore {
  // MFC run-time creation uses the default constructor, which takes no arguments, so the instance
  // name and parent module arrive separately through Create.
  DECLARE_DYNCREATE(CGtrVMCStore)

public:
  static constexpr int kOrders = 24;
  // Curve kind flags stored with the label.
  enum KindFlag : std::uint32_t {
    // The values are bits that may be combined, and since they are stored, renumbering one would
    // change how existing files read. 0x10 is left unassigned here. For example, 0x05 means a
    // measurement polygon without a limit curve.
    kMeasurementPolygon = 0x01,
    // This bit and kNoLimitCurve record absence, unlike the polygon bits, which record presence. A
    // word of 0 therefore says that both curves are there and no polygon is.
    kNoMeasurementCurve = 0x02,
    kNoLimitCurve = 0x04,
    kLimitPolygon = 0x08,
    kReferencePolygon = 0x20,
  };

  CGtrVMCStore();

  void Create(const CString& instanceName, CModule* parent) override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  // The count follows the payload version: version 0 gives 4 labels, version 1 or higher gives 5.
  // m_dataVersion must be settled before the count is used, and ReadLabels and WriteLabels have to
  // agree with it.
  int NrLabels(int /*bRead*/) override { return m_dataVersion > 0 ? 5 : 4; }
  // Usable without a store, hence without a payload version; it matches NrLabels just for stores
  // whose m_dataVersion is not above 0.
  static int NrLabelsStat() { return 4; }
  bool ReadLabels(CFile& file, CStoreLabel* label) override;
  void WriteLabels(CFile& file, CStoreLabel* label) override;
  bool ReadCurveData(CFile& file) override;
  bool ReadOneCurve(CFile& file, CSigCurveExt* curve, const wchar_t* name, const CString& xUnit,
                    const CString& yUnit, CSigPairs* polygon) override;
  void WriteOneCurve(CFile& file, CSigCurveExt* curve, const CSigPairs* polygon) override;

  void FillDataContent(const CSigPairs* polygon, const CSigPairs* limitPolygon, const CSigPairs* refPolygon,
                       const CSigCurve* curve, const CSigCurve* limitCurve);
  // Both array parameters decay to pointers, so the compiler does not check their length; callers
  // must supply kOrders, that is 24, entries in each.
  void OrdnungenEingeben(int first, int second, const float orders[kOrders], const int ids[kOrders]);

  // The flags of a content mask in a payload version, and the mask of flags.
  static std::uint32_t KindFlags(std::uint32_t mask, std::uint32_t version);
  // The reverse direction of KindFlags, but without a version argument.
  static std::uint32_t MaskOfKindFlags(std::uint32_t flags);
  std::uint32_t KurvenArt() const { return m_kindFlags; }
  const float* Ordnungen() const { return m_orders; }
  const std::int32_t* OrdnungsIds() const { return m_orderIds; }
  int ErsterWert() const { return m_first; }
  int ZweiterWert() const { return m_second; }

  CTrackInfoChunk* TrackInfo() { return m_trackInfo; }
  const CTrackInfoChunk* TrackInfo() const { return m_trackInfo; }
  // Stricter than a null test: a track info with an empty order definition counts as absent here,
  // though the TInfo getters below still return its values.
  bool HatTrackInfo() const { return m_trackInfo && !m_trackInfo->OrderDef().IsEmpty(); }
  // A trigger id of -1 means no trigger. Ask this before TInfoTriggerId, which returns 0 when
  // there is no track info at all, so 0 alone does not prove that a trigger exists.
  bool HatTriggerInfo() const { return m_trackInfo && m_trackInfo->TriggerId() != -1; }
  CString TInfoBaseOrderName() const { return m_trackInfo ? m_trackInfo->BaseOrderName() : CString(); }
  float TInfoBaseOrderValue() const { return m_trackInfo ? m_trackInfo->BaseOderValue() : 0.0f; }
  float TInfoBaseOderAbsolute() const { return m_trackInfo ? m_trackInfo->BaseOderAbsolute() : 0.0f; }
  CString TInfoOrderDef() const { return m_trackInfo ? m_trackInfo->OrderDef() : CString(); }
  CString TInfoOrdnungsWerte() const { return m_trackInfo ? m_trackInfo->OrderValues() : CString(); }
  CString TInfoOrdnungsWerteIK() const { return m_trackInfo ? m_trackInfo->OrderValuesIK() : CString(); }
  bool TInfoAlsIntervalle() const { return m_trackInfo && m_trackInfo->AlsIntervalle(); }
  CString TInfoDatenName() const { return m_trackInfo ? m_trackInfo->DataName() : CString(); }
  CString TInfoRefRotor() const { return m_trackInfo ? m_trackInfo->RefRotor() : CString(); }
  int TInfoTriggerId() const { return m_trackInfo ? m_trackInfo->TriggerId() : 0; }
  CString TInfoTriggerName() const { return m_trackInfo ? m_trackInfo->TriggerName() : CString(); }
  float TInfoTriggerStart() const { return m_trackInfo ? m_trackInfo->TriggerStart() : 0.0f; }
  float TInfoTriggerEnd() const { return m_trackInfo ? m_trackInfo->TriggerEnd() : 0.0f; }
  float TInfoTriggerDelta() const { return m_trackInfo ? m_trackInfo->TriggerStep() : 0.0f; }
  int TInfoTriggerSignal() const { return m_trackInfo ? m_trackInfo->TriggerSignal() : 0; }

private:
  // The initial 0 sets neither absence bit, so it must not be taken as a sign that the store is
  // empty.
  std::uint32_t m_kindFlags = 0;
  float m_orders[kOrders] = {};
  std::int32_t m_orderIds[kOrders] = {};
  std::int32_t m_first = 0;
  std::int32_t m_second = 0;
  // May be null, which the inline getters above test before each access; code using TrackInfo()
  // directly has to do the same.
  CTrackInfoChunk* m_trackInfo = nullptr;
};

class VARNHOLT_API CGtrVMSStore : public CPalvornStore {
  DECLARE_DYNCREATE(CGtrVMSStore)

public:
  static constexpr std::uint32_t kMarker = 0xFEDC;
  // The top bit of a byte, so it does not overlap small values such as the 2 that m_versionByte
  // starts with.
  static constexpr std::uint8_t kWithLimits = 0x80;
  static constexpr unsigned kTextField = 40;

  CGtrVMSStore();

  void Create(const CString& instanceName, CModule* parent) override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  void OnPopupDialog() override;

  void FillDataContent(const CSigCurveArray* curves, const CSigCurveArray* limits);
  void Zuordnen(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
                const wchar_t* parameter, const wchar_t* sensor);
  bool GehoertZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
                 const wchar_t* parameter, const wchar_t* sensor) const;
  void ChunkInfoSetzen(CGtrDataChunkInfo* info);
  // Whether the chunk at the position, read in the older layout, carries
  // this store's mode and channel; the position stays.
  int TestReadChunk(CFile& file);

  CSigCurveArray* Kurven() { return &m_curves; }
  CSigCurveArray* Grenzen() { return &m_limits; }
  const CSigCurveArray* Kurven() const { return &m_curves; }
  const CSigCurveArray* Grenzen() const { return &m_limits; }
  std::uint32_t KurvenVorhanden() const { return m_curvesStored; }
  // Whether the measurement read holds this spectrogram: its curves were
  // read, or its chunk was read without them and counts curves stored.
  bool HaeltKurven() const { return HasData() || (DatenErhalten() && m_curvesStored != 0); }
  bool SollKurvenAuslesen() const { return m_readCurves; }
  // Just stores the switch: nothing is read by this call, and curves already held are not dropped.
  void SollKurvenAuslesen(bool read) { m_readCurves = read; }
  bool VersionZuAlt() const { return m_versionTooOld; }
  std::uint8_t VersionByte() const { return m_versionByte; }
  CTrackInfoChunk* TrackInfo() { return m_trackInfo; }
  bool HatTriggerInfo() const { return m_trackInfo && m_trackInfo->TriggerId() != -1; }
  int TInfoTriggerId() const { return m_trackInfo ? m_trackInfo->TriggerId() : 0; }
  CString TInfoTriggerName() const { return m_trackInfo ? m_trackInfo->TriggerName() : CString(); }
  float TInfoTriggerStart() const { return m_trackInfo ? m_trackInfo->TriggerStart() : 0.0f; }
  float TInfoTriggerEnd() const { return m_trackInfo ? m_trackInfo->TriggerEnd() : 0.0f; }
  float TInfoTriggerDelta() const { return m_trackInfo ? m_trackInfo->TriggerStep() : 0.0f; }
  int TInfoTriggerSignal() const { return m_trackInfo ? m_trackInfo->TriggerSignal() : 0; }

  // The notice that some spectrograms were too old to read is written once
  // until another spectrogram was read.
  static bool& TooOldNoticeArmed();

private:
  int Short();

  CSigCurveArray m_curves;
  CSigCurveArray m_limits;
  std::uint8_t m_versionByte = 2;
  // Kept apart from m_curves because it can be nonzero while that array is empty, when a chunk was
  // read without its curves; HaeltKurven relies on this.
  std::uint32_t m_curvesStored = 0;
  bool m_readCurves = true;
  bool m_versionTooOld = false;
  CTrackInfoChunk* m_trackInfo = nullptr;
};

class VARNHOLT_API CGtrValMonStore : public CChunkStore {
  DECLARE_DYNCREATE(CGtrValMonStore)

public:
  // Container word flags.
  static constexpr std::uint32_t kSpectrograms = 0x1;
  static constexpr std::uint32_t kWunek = 0x2;

  CGtrValMonStore();
  ~CGtrValMonStore() override;

  void Create(const CString& instanceName, CModule* parent) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // The spectrogram stores go with the tracks.
  void SpeicherFreigeben() override;
  // Makes the curve stores obtained through this virtual CGtrVMCStore objects, the type that the
  // track lookups and NaechstesVMC hand out.
  CCurveStore* NewCurveStore() override { return new CGtrVMCStore; }
  // The inherited m_version serves as the flag word here, so the label count depends on kWunek and
  // not on a rising version: 0x1 gives 3 labels, 0x3 gives 5.
  int NrLabels(int /*bRead*/) override { return (m_version & kWunek) ? 5 : 3; }
  bool ReadLabels(CFile& file, CStoreLabel* label) override;
  void WriteLabels(CFile& file, CStoreLabel* label) override;
  bool ReadExtraData(CFile& file) override;
  void WriteExtraData(CFile& file) override;

  bool IstWunekMessung() const { return (m_version & kWunek) != 0; }
  // Changes one bit and keeps the others: 0x1 becomes 0x3 when switched on and returns to 0x1 when
  // switched off. As NrLabels depends on the bit, set it before labels are written.
  void IstWunekMessung(bool on) { m_version = on ? m_version | kWunek : m_version & ~kWunek; }

  // The lookup is const yet returns a modifiable store, so a caller holding a const container can
  // still change the track.
  CGtrVMCStore* FindeVmc(const CGtrDataChunkInfo* info) const;
  CGtrVMCStore* FindeVmc(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter) const;
  CGtrVMCStore* FindeVmc(const wchar_t* mode, const wchar_t* channel, const wchar_t* location) const;
  CGtrVMCStore* LiefereVmcZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                             const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  CGtrVMCStore* LiefereVmcZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location);
  CGtrVMCStore* LiefereVmcZu(const CPalvornMFC& key);
  // Tracks are walked through the inherited curve list. Pass this position to NaechstesVMC and one
  // from StartVMSs to NaechstesVMS; both are plain POSITION values, so the compiler does not catch
  // a mix-up.
  POSITION StartVMCs() const { return StartKurven(); }
  CGtrVMCStore* NaechstesVMC(POSITION& position) const;

  CGtrVMSStore* FindeVms(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) const;
  CGtrVMSStore* FindeVms(const CGtrDataChunkInfo* info) const;
  CGtrVMSStore* LiefereVmsZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                             const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  POSITION StartVMSs() const;
  CGtrVMSStore* NaechstesVMS(POSITION& position) const;
  std::size_t VmsAnzahl() const { return m_spectrograms.size(); }
  // The index is not checked and must be below VmsAnzahl(). Parked stores are not reachable here,
  // as they are counted by VmsReuseCount.
  CGtrVMSStore* VmsAt(std::size_t i) const { return m_spectrograms[i]; }
  std::size_t VmsReuseCount() const { return m_spectrogramReuse.size(); }
  const CString& VmsName() const { return m_spectrogramCaption; }

  void VmsInhaltBereinigen();
  void VmsListeLeeren();
  void SpektrogrammeAuslesen(bool read);

private:
  CGtrVMSStore* NeuesVms(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  void ParkVms(const std::vector<CGtrVMSStore*>& stores);

  // Holds raw pointers, so clearing or shrinking the vector destroys no store by itself; that has
  // to be done explicitly or the store passed on to the reuse list.
  std::vector<CGtrVMSStore*> m_spectrograms;
  std::vector<CGtrVMSStore*> m_spectrogramReuse;
  CString m_spectrogramCaption;
  bool m_readSpectrograms = true;
};

// Derives straight from CStoreModule and has none of the label or curve overrides of the other
// stores, since its content is not interpreted.
class VARNHOLT_API CSigNDChunkStore : public CStoreModule {
  DECLARE_DYNCREATE(CSigNDChunkStore)

public:
  CSigNDChunkStore();

  int ReadChunk(CFile& file) override;
  // A bare header; nothing of n-dimensional data is written.
  int WriteChunk(CFile& file, int withSubchunks) override;
  // Returns a reference, so the text must outlive the call and cannot be a local string.
  const CString& InfoText() const override;
};
