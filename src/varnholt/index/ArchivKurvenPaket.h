// Curve packets: the curves of one data reference in display form (vectors,
// polygons, vector arrays and grids with curve copies) for the measurement,
// its limit and a reference; a list holds the packets of one data-reference
// box, and the container owns every packet and list, reads missing curves
// from the archives and colours them by focus, marking and group.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <list>
#include <memory>

#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

class CDatenReferenz;
class CDatenReferenzBox;
class CArchivKurvenContainer;
class CSigCurve;
class CSigCurveArray;
class CStoreModule;
template <class T>
class CObjektPool;

// What the packets need of an archive reader: open an archive unless it is
// open, the work store of a data type (4 track, 5 end spectrum, 6
// spectrogram), read the chunk at a position into it, close.
class VARNHOLT_API IKurvenArchivLeser {
public:
  virtual ~IKurvenArchivLeser();
  virtual bool ArchivOeffnenWennNichtOffen(const CString& path) = 0;
  virtual CStoreModule* EinzelDatenChunk(int dataType) = 0;
  // May throw CStorageException.
  virtual bool DatenChunkExtrahieren(CStoreModule* store, std::uint64_t position) = 0;
  virtual void ArchivSchliessen() = 0;
};

class VARNHOLT_API CArchivKurvenPaket : public CObject {
  DECLARE_DYNAMIC(CArchivKurvenPaket)
public:
  static constexpr std::uint32_t kVordergrund = 16;  // the display-mode bit of the focused curves
  static constexpr std::int32_t kSpiegelInstrument = 5000;

  CArchivKurvenPaket();
  CArchivKurvenPaket(const CArchivKurvenPaket&) = delete;
  CArchivKurvenPaket& operator=(const CArchivKurvenPaket&) = delete;
  ~CArchivKurvenPaket() override;

  void Reset(CDatenReferenz* reference);
  void VektorDatenEinfüllen(const CSigCurve* measurement, const CSigCurve* limit, const CSigCurve* reference);
  void PolygonDatenEinfüllen(const CSigPairs* measurement, const CSigPairs* limit, const CSigPairs* reference);
  void ArchivDatenEinfüllen(const CSigCurve* measurement, const CSigCurve* limit, const CSigCurve* reference,
                            const CSigPairs* measurementPairs, const CSigPairs* limitPairs,
                            const CSigPairs* referencePairs);
  void ArrayDatenEinfüllen(const CSigCurveArray* measurement, const CSigCurveArray* limit);
  bool ArchivDatenLaden(IKurvenArchivLeser* reader);
  void KurvenCaptionSetzen(const CString& text);
  void KurvenFarbenSetzen(std::int32_t measurement, std::int32_t limit, std::int32_t reference);
  // Colours and the foreground bit of every curve but the reference ones.
  void FarbenUndModusSetzen(std::int32_t measurement, std::int32_t limit, bool focus);

  CDatenReferenz* DieDRef() const { return m_reference; }
  bool DatenGeladen() const { return m_loaded; }
  bool InBenutzung() const { return m_inUse; }
  void InBenutzung(bool on) { m_inUse = on; }
  bool HatFokus() const;
  bool IstMarkiert() const;

  CVisDataVector& VektorMessung() { return m_vectors[0]; }
  CVisDataVector& VektorGrenze() { return m_vectors[1]; }
  CVisDataVector& VektorReferenz() { return m_vectors[2]; }
  CSigCurveExt& SpektrumMessung() { return m_spectra[0]; }
  CSigCurveExt& SpektrumGrenze() { return m_spectra[1]; }
  CSigCurveExt& SpektrumReferenz() { return m_spectra[2]; }
  CVisDataPolygon& PolygonMessung() { return m_polygons[0]; }
  CVisDataPolygon& PolygonGrenze() { return m_polygons[1]; }
  CVisDataPolygon& PolygonReferenz() { return m_polygons[2]; }
  CSigPairs& TrackMessung() { return m_tracks[0]; }
  CSigPairs& TrackGrenze() { return m_tracks[1]; }
  CSigPairs& TrackReferenz() { return m_tracks[2]; }
  CVisDataArray& ArrayMessung() { return m_arrays[0]; }
  CVisDataArray& ArrayGrenze() { return m_arrays[1]; }
  CVisDataGrid& GridMessung() { return m_grids[0]; }
  CVisDataGrid& GridGrenze() { return m_grids[1]; }
  // The extra items the packet colours with the measurement and destroys.
  std::list<std::unique_ptr<CVisDataVector>>& ZusatzVektoren() { return m_extraVectors; }
  std::list<std::unique_ptr<CVisDataPolygon>>& ZusatzPolygone() { return m_extraPolygons; }
  std::uint32_t ZusatzVektorAnzahl() const { return m_extraVectorCount; }
  std::uint32_t ZusatzPolygonAnzahl() const { return m_extraPolygonCount; }

private:
  friend class CArchivKurvenContainer;
  CDatenReferenz* m_reference = nullptr;
  std::size_t m_slot = 0;  // place in the container's pool, kept by the container
  bool m_loaded = false;
  bool m_inUse = false;
  CVisDataVector m_vectors[3];
  CSigCurveExt m_spectra[3];
  std::list<std::unique_ptr<CVisDataVector>> m_extraVectors;
  std::uint32_t m_extraVectorCount = 0;
  CVisDataPolygon m_polygons[3];
  CSigPairs m_tracks[3];
  std::list<std::unique_ptr<CVisDataPolygon>> m_extraPolygons;
  std::uint32_t m_extraPolygonCount = 0;
  CVisDataArray m_arrays[2];
  CVisDataGrid m_grids[2];
};

class VARNHOLT_API CArchivKurvenListe : public CObject {
public:
  using PaketListe_t = CTypedPtrList<CObList, CArchivKurvenPaket*>;

  CArchivKurvenListe() = default;
  CArchivKurvenListe(const CArchivKurvenListe&) = delete;
  CArchivKurvenListe& operator=(const CArchivKurvenListe&) = delete;
  ~CArchivKurvenListe() override;

  void Reset(CArchivKurvenContainer* container, const CDatenReferenzBox* box);
  CArchivKurvenPaket* FindePaketZu(const CDatenReferenz* reference) const;
  CArchivKurvenPaket* LieferePaketZu(CDatenReferenz* reference);
  void DRefPaketAbgleich(bool force);
  void FokusMarkenAktualisieren();

  const CDatenReferenzBox* DieDRefBox() const { return m_box; }
  PaketListe_t& PaketListe() { return m_packets; }
  POSITION GetHeadPosition() const { return m_packets.GetHeadPosition(); }
  // A null position raises the framework's invalid-argument exception.
  CArchivKurvenPaket* GetNext(POSITION& pos);
  bool IsEmpty() const { return m_packets.IsEmpty() != FALSE; }
  bool IstAbgeglichen() const { return m_aligned; }
  void NichtAbgeglichen() { m_aligned = false; }

private:
  friend class CArchivKurvenContainer;
  void PaketeZurueck();

  CArchivKurvenContainer* m_container = nullptr;
  const CDatenReferenzBox* m_box = nullptr;
  PaketListe_t m_packets;
  bool m_aligned = false;
};

class VARNHOLT_API CArchivKurvenContainer {
public:
  // Measurement normal, focused, marked; limit normal, focused, marked.
  static constexpr int kFarben = 6;

  CArchivKurvenContainer();
  CArchivKurvenContainer(const CArchivKurvenContainer&) = delete;
  CArchivKurvenContainer& operator=(const CArchivKurvenContainer&) = delete;
  ~CArchivKurvenContainer();

  CArchivKurvenListe* LiefereListeZu(const CDatenReferenzBox* box);
  CArchivKurvenListe* FindeListeZu(const CDatenReferenzBox* box) const;
  void ListeEntfernenZu(const CDatenReferenzBox* box);
  CArchivKurvenPaket* NeuesPaket(CDatenReferenz* reference);
  void PaketZurückgeben(CArchivKurvenPaket* packet);
  void PaketeZurückgeben(CArchivKurvenListe::PaketListe_t& packets);
  void KomplettReset();
  void SetzeAufNichtAbgeglichen();
  void FokusMarkenAktualisieren();

  void FarbwerteSetzen(const int* colours);
  int Farbwert(int i) const { return m_colours[i]; }
  std::uint64_t NListen() const;
  CArchivKurvenListe* Liste(std::uint64_t i) const;
  std::uint64_t PaketAnzahl() const;
  std::uint64_t PaketKapazitaet() const;

  // The archive reader the packets are loaded with (owned); without one
  // every packet stays unloaded.
  // The archive reader of the packets; made on first use, unless one was set.
  IKurvenArchivLeser* Leser();
  void LeserSetzen(std::unique_ptr<IKurvenArchivLeser> reader) { m_reader = std::move(reader); }

private:
  std::unique_ptr<CObjektPool<CArchivKurvenPaket>> m_packets;
  std::unique_ptr<CObjektPool<CArchivKurvenListe>> m_lists;
  std::unique_ptr<IKurvenArchivLeser> m_reader;
  int m_colours[kFarben] = {0, 22, 3, 2, 15, 17};
};
