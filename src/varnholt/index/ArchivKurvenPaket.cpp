/*
 * Keeps curve data for display in packets, grouped in one list per reference box and recycled
 * through two pools of the container. DRefPaketAbgleich drives the loading: it matches a list's
 * packets to the box, has them read their chunks through the container's shared reader, closes the
 * archive, returns the packets no longer wanted and sets the colours. A packet skips the read once
 * its loaded flag is set, so Reset has to come before a reload. Lists hold bare pointers into the
 * packet pool, so packets go back through the container, not by delete.
 */
#include "varnholt/index/ArchivKurvenPaket.h"

#include <algorithm>
#include <unordered_map>

#include "fannulo/PrWin.h"
#include "undrava/SigCurveArray.h"
#include "undrava/VisDataHelper.h"
#include "varnholt/format/CurveStore.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/index/ArchivKurvenLeser.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/ObjektPool.h"

IMPLEMENT_DYNAMIC(CArchivKurvenPaket, CObject)

namespace {
constexpr std::size_t kAkpPaketStart = 1024;
constexpr std::size_t kAkpListenStart = 16;
// The same numbers as kTrack, kEndspektrum and kSpektrogramm in CArchivInhaltsManager; the two
// sets have to change together.
constexpr int kAkpTrack = 4, kAkpSpektrum = 5, kAkpSpektrogramm = 6;

void AkpModusSetzen(CVisDataItem& item, bool focus) {
  if (focus)
    item.SetDisplayMode(CArchivKurvenPaket::kVordergrund);
  else
    item.RemoveDisplayMode(CArchivKurvenPaket::kVordergrund);
}
}  // namespace

IKurvenArchivLeser::~IKurvenArchivLeser() = default;

// ------------------------------------------------------------ CArchivKurvenPaket

CArchivKurvenPaket::CArchivKurvenPaket() = default;
CArchivKurvenPaket::~CArchivKurvenPaket() = default;

// Binds the packet to a reference, or to none with null, and drops the loaded flag so that the
// next ArchivDatenLaden reads again. The in-use flag is left as it was.
void CArchivKurvenPaket::Reset(CDatenReferenz* reference) {
  m_reference = reference;
  m_extraVectorCount = 0;
  m_extraPolygonCount = 0;
  m_loaded = false;
  for (CVisDataVector& v : m_vectors)
    v.Reset();
  for (CVisDataPolygon& p : m_polygons)
    p.Reset();
  for (CVisDataArray& a : m_arrays)
    a.Reset();
  for (CVisDataGrid& g : m_grids)
    g.Reset();
}

// Index 0 is the measurement, 1 the limit and 2 the reference curve. A null curve leaves its slot
// untouched, and the packet counts as loaded even when all three are null, so a later
// ArchivDatenLaden returns at once.
void CArchivKurvenPaket::VektorDatenEinfüllen(const CSigCurve* measurement, const CSigCurve* limit,
                                              const CSigCurve* reference) {
  const CSigCurve* curves[3] = {measurement, limit, reference};
  for (int i = 0; i < 3; ++i)
    if (curves[i]) {
      CVisDataHelper::BuildFromSigCurve(*curves[i], &m_vectors[i], true);
      CVisDataHelper::TransferToSigCurve(&m_vectors[i], &m_spectra[i], true);
    }
  m_loaded = m_inUse = true;
}

void CArchivKurvenPaket::PolygonDatenEinfüllen(const CSigPairs* measurement, const CSigPairs* limit,
                                               const CSigPairs* reference) {
  const CSigPairs* pairs[3] = {measurement, limit, reference};
  for (int i = 0; i < 3; ++i)
    if (pairs[i]) {
      CVisDataHelper::BuildFromSigPairs(*pairs[i], &m_polygons[i], true);
      CVisDataHelper::TransferToSigPairs(&m_polygons[i], &m_tracks[i], true);
    }
  m_loaded = m_inUse = true;
}

void CArchivKurvenPaket::ArchivDatenEinfüllen(const CSigCurve* measurement, const CSigCurve* limit,
                                              const CSigCurve* reference, const CSigPairs* measurementPairs,
                                              const CSigPairs* limitPairs, const CSigPairs* referencePairs) {
  VektorDatenEinfüllen(measurement, limit, reference);
  PolygonDatenEinfüllen(measurementPairs, limitPairs, referencePairs);
}

void CArchivKurvenPaket::ArrayDatenEinfüllen(const CSigCurveArray* measurement, const CSigCurveArray* limit) {
  if (measurement)
    CVisDataHelper::BuildFromSigCurveArray(*measurement, &m_arrays[0]);
  if (limit)
    CVisDataHelper::BuildFromSigCurveArray(*limit, &m_arrays[1]);
  m_loaded = m_inUse = true;
}

// True means the packet holds data, from this call or an earlier one. After false it is still
// unloaded, so a later call tries again. The archive stays open for the next packet, and closing
// it is left to the caller.
bool CArchivKurvenPaket::ArchivDatenLaden(IKurvenArchivLeser* reader) {
  if (m_loaded)
    return true;
  CMessungReferenz* m = m_reference ? m_reference->Messung() : nullptr;
  CString archive;
  if (!reader || !m || !m->ArchivNamenNennen(archive) || !reader->ArchivOeffnenWennNichtOffen(archive))
    return false;
  const int dataType = m_reference->DatenTyp();
  CStoreModule* store = reader->EinzelDatenChunk(dataType);
  if (!store)
    return false;
  try {
    if (!reader->DatenChunkExtrahieren(store, m_reference->StartImFile()))
      return false;
  } catch (const CStorageException& error) {
    PrWin::OutputFormat(PrWin::General, PrWin::Warning, L"%s [%s]\n", error.Text().GetString(),
                        error.Where().GetString());
    return false;
  }
  const CClavis& clavis = m_reference->Clavis();
  const bool mirrored = clavis.Instrument() == kSpiegelInstrument;
  if (dataType == kAkpTrack) {
    auto* track = dynamic_cast<CCurveStore*>(store);
    if (!track)
      return false;
    // Set only after the cast has succeeded, so a store of an unexpected type leaves the packet
    // unloaded.
    m_loaded = true;
    CVisDataHelper::BuildFromSigPairs(*track->DieDaten(), &m_polygons[0], true);
    // For the mirror instrument just the odd locations are flipped: location 5 gives 5 & 1 = 1 and
    // is mirrored, location 4 gives 0 and is kept.
    if (mirrored && (clavis.Location() & 1) != 0)
      CVisDataHelper::MirrorValues(&m_polygons[0]);
    const CSigPairs& limit = *track->GrenzPolygon();
    if (limit.NPaare() >= 1) {
      CVisDataHelper::BuildFromSigPairs(limit, &m_polygons[1], true);
      float largest = limit.Wert(0);
      for (std::size_t i = 1; i < limit.NPaare(); ++i)
        largest = std::max(largest, limit.Wert(i));
      // The limit is mirrored by its sign, not by the location: values -8 and -3 have the largest
      // -3 and are flipped, while -8 and 2 have the largest 2 and stay. An all-zero limit is
      // flipped too.
      if (mirrored && !(largest > 0))
        CVisDataHelper::MirrorValues(&m_polygons[1]);
    }
  } else if (dataType == kAkpSpektrum) {
    auto* spectrum = dynamic_cast<CCurveStore*>(store);
    if (!spectrum)
      return false;
    m_loaded = true;
    CVisDataHelper::BuildFromSigCurve(*spectrum->Kurve(), &m_vectors[0], true);
    if (spectrum->Grenze()->XLen() >= 1)
      CVisDataHelper::BuildFromSigCurve(*spectrum->Grenze(), &m_vectors[1], true);
  } else if (dataType == kAkpSpektrogramm) {
    auto* spectrogram = dynamic_cast<CGtrVMSStore*>(store);
    if (!spectrogram)
      return false;
    m_loaded = true;
    CVisDataHelper::BuildFromSigCurveArray(*spectrogram->Kurven(), &m_arrays[0]);
    // Array and grid come from the same curves, but only the grid is transposed.
    CVisDataHelper::BuildFromSigCurveArray(*spectrogram->Kurven(), &m_grids[0]);
    m_grids[0].Transpose();
  }
  return m_loaded;
}

void CArchivKurvenPaket::KurvenCaptionSetzen(const CString& text) {
  for (int i = 0; i < 2; ++i) {
    m_vectors[i].SetExtName(text);
    m_spectra[i].SetExtName(text);
    m_polygons[i].SetExtName(text);
    m_tracks[i].SetExtName(text);
  }
}

void CArchivKurvenPaket::KurvenFarbenSetzen(std::int32_t measurement, std::int32_t limit, std::int32_t reference) {
  const std::int32_t colours[3] = {measurement, limit, reference};
  for (int i = 0; i < 3; ++i) {
    m_vectors[i].SetColourCode(colours[i]);
    m_spectra[i].SetColor(colours[i]);
    m_polygons[i].SetColourCode(colours[i]);
    m_tracks[i].SetColor(colours[i]);
  }
}

// Unlike KurvenFarbenSetzen this also reaches the arrays, grids and extra curves, but not index 2
// or the spectra and tracks. Extra curves take the measurement's colour.
void CArchivKurvenPaket::FarbenUndModusSetzen(std::int32_t measurement, std::int32_t limit, bool focus) {
  for (int i = 0; i < 2; ++i) {
    const std::int32_t colour = i == 0 ? measurement : limit;
    m_vectors[i].SetColourCode(colour);
    AkpModusSetzen(m_vectors[i], focus);
    m_polygons[i].SetColourCode(colour);
    AkpModusSetzen(m_polygons[i], focus);
    m_arrays[i].SetColourCode(colour);
    m_grids[i].SetColourCode(colour);
  }
  for (auto& vector : m_extraVectors) {
    vector->SetColourCode(measurement);
    AkpModusSetzen(*vector, focus);
  }
  for (auto& polygon : m_extraPolygons) {
    polygon->SetColourCode(measurement);
    AkpModusSetzen(*polygon, focus);
  }
}

bool CArchivKurvenPaket::HatFokus() const { return m_reference && m_reference->HatFokus(); }
bool CArchivKurvenPaket::IstMarkiert() const { return m_reference && m_reference->IstMarkiert(); }

// ------------------------------------------------------------ CArchivKurvenListe

CArchivKurvenListe::~CArchivKurvenListe() = default;

void CArchivKurvenListe::PaketeZurueck() {
  if (m_container)
    m_container->PaketeZurückgeben(m_packets);
  else
    m_packets.RemoveAll();
}

void CArchivKurvenListe::Reset(CArchivKurvenContainer* container, const CDatenReferenzBox* box) {
  // Must run before m_container is replaced, since the packets belong to the pool of the old
  // container.
  PaketeZurueck();
  m_container = container;
  m_box = box;
  m_aligned = false;
}

CArchivKurvenPaket* CArchivKurvenListe::FindePaketZu(const CDatenReferenz* reference) const {
  for (POSITION pos = m_packets.GetHeadPosition(); pos;) {
    CArchivKurvenPaket* packet = m_packets.GetNext(pos);
    if (packet->DieDRef() == reference)
      return packet;
  }
  return nullptr;
}

// A packet already in the list is emptied before it is returned, so the caller has to fill it
// again. Without a match and without a container the result is null.
CArchivKurvenPaket* CArchivKurvenListe::LieferePaketZu(CDatenReferenz* reference) {
  if (CArchivKurvenPaket* packet = FindePaketZu(reference)) {
    packet->Reset(reference);
    return packet;
  }
  if (!m_container)
    return nullptr;
  CArchivKurvenPaket* packet = m_container->NeuesPaket(reference);
  m_packets.AddTail(packet);
  return packet;
}

CArchivKurvenPaket* CArchivKurvenListe::GetNext(POSITION& pos) {
  if (!pos)
    AfxThrowInvalidArgException();
  return m_packets.GetNext(pos);
}

// With references B and C in the box and packets for A and B in the list, A goes back to the pool,
// B keeps its data and C gets a new packet. With force this runs even when m_aligned is set, which
// gives packets that failed to load another try.
void CArchivKurvenListe::DRefPaketAbgleich(bool force) {
  if (!force && m_aligned)
    return;
  // The packets by their reference, so that a box of many references is
  // aligned in one pass.
  std::unordered_map<const CDatenReferenz*, CArchivKurvenPaket*> byReference;
  for (POSITION pos = m_packets.GetHeadPosition(); pos;) {
    CArchivKurvenPaket* packet = m_packets.GetNext(pos);
    packet->InBenutzung(false);
    byReference.emplace(packet->DieDRef(), packet);
  }
  IKurvenArchivLeser* reader = m_container ? m_container->Leser() : nullptr;
  if (m_box && m_container) {
    for (std::uint64_t i = 0; i < m_box->Anzahl(); ++i) {
      CDatenReferenz* reference = m_box->DReferenz(i);
      auto it = byReference.find(reference);
      CArchivKurvenPaket* packet = it == byReference.end() ? nullptr : it->second;
      if (!packet) {
        packet = m_container->NeuesPaket(reference);
        m_packets.AddTail(packet);
        // Entered at once, so that a reference standing twice in the box gets one packet.
        byReference.emplace(reference, packet);
      }
      packet->InBenutzung(true);
      packet->ArchivDatenLaden(reader);
    }
  }
  if (reader)
    reader->ArchivSchliessen();
  for (POSITION pos = m_packets.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CArchivKurvenPaket* packet = m_packets.GetNext(pos);
    if (!packet->InBenutzung()) {
      m_packets.RemoveAt(at);
      if (m_container)
        m_container->PaketZurückgeben(packet);
    }
  }
  FokusMarkenAktualisieren();
  m_aligned = true;
}

// The colours of the measurement's group win. Without a group they come from the container's
// table: 0 to 2 for the measurement when plain, focused or marked, 3 to 5 for the limit in the
// same order. A marked measurement without focus gives pair 2, so Farbwert(2) and Farbwert(5).
// Focus beats marking.
void CArchivKurvenListe::FokusMarkenAktualisieren() {
  for (POSITION pos = m_packets.GetHeadPosition(); pos;) {
    CArchivKurvenPaket* packet = m_packets.GetNext(pos);
    if (!packet->DatenGeladen())
      continue;
    const CMessungReferenz* m = packet->DieDRef() ? packet->DieDRef()->Messung() : nullptr;
    const bool focus = m && m->HatFokus();
    std::int32_t measurement = 0, limit = 0;
    if (const CMessungGruppenInfo* group = m ? m->Gruppe() : nullptr) {
      measurement = group->Farbe();
      limit = group->Farbe2();
    } else if (m_container) {
      const int pair = focus ? 1 : (m && m->IstMarkiert() ? 2 : 0);
      measurement = m_container->Farbwert(pair);
      limit = m_container->Farbwert(3 + pair);
    }
    packet->FarbenUndModusSetzen(measurement, limit, focus);
  }
}

// ------------------------------------------------------------ CArchivKurvenContainer

CArchivKurvenContainer::CArchivKurvenContainer()
    : m_packets(std::make_unique<CObjektPool<CArchivKurvenPaket>>(kAkpPaketStart)),
      m_lists(std::make_unique<CObjektPool<CArchivKurvenListe>>(kAkpListenStart)) {}

IKurvenArchivLeser* CArchivKurvenContainer::Leser() {
  if (!m_reader)
    m_reader = std::make_unique<CGtrKurvenArchivLeser>();
  return m_reader.get();
}

// Runs over Capacity and not Count, so that parked lists are unbound too; a slot may be empty,
// hence the null test.
CArchivKurvenContainer::~CArchivKurvenContainer() {
  // The lists hold packets of the pool: unbind them before either is freed.
  for (std::size_t i = 0; i < m_lists->Capacity(); ++i)
    if (CArchivKurvenListe* list = m_lists->At(i)) {
      list->m_packets.RemoveAll();
      list->m_container = nullptr;
    }
}

CArchivKurvenListe* CArchivKurvenContainer::FindeListeZu(const CDatenReferenzBox* box) const {
  for (std::size_t i = 0; i < m_lists->Count(); ++i)
    if (m_lists->At(i)->DieDRefBox() == box)
      return m_lists->At(i);
  return nullptr;
}

CArchivKurvenListe* CArchivKurvenContainer::LiefereListeZu(const CDatenReferenzBox* box) {
  if (CArchivKurvenListe* list = FindeListeZu(box))
    return list;
  CArchivKurvenListe* list = m_lists->Take([] { return new CArchivKurvenListe; });
  list->Reset(this, box);
  return list;
}

void CArchivKurvenContainer::ListeEntfernenZu(const CDatenReferenzBox* box) {
  CArchivKurvenListe* list = FindeListeZu(box);
  if (!list)
    return;
  // Reset comes first: it returns the packets and clears the box, so the parked list holds
  // neither.
  list->Reset(this, nullptr);
  m_lists->Park(list);
}

CArchivKurvenPaket* CArchivKurvenContainer::NeuesPaket(CDatenReferenz* reference) {
  CArchivKurvenPaket* packet = m_packets->Take([] { return new CArchivKurvenPaket; });
  // Take leaves the new packet last among those in use, so with two in use before, Count() is now
  // 3 and the slot is 2.
  packet->m_slot = m_packets->Count() - 1;
  packet->Reset(reference);
  return packet;
}

void CArchivKurvenContainer::PaketZurückgeben(CArchivKurvenPaket* packet) {
  if (!packet)
    return;
  packet->Reset(nullptr);
  const std::size_t slot = packet->m_slot;
  // Catches a packet returned twice or to the wrong container: its slot then lies past the used
  // part or holds another packet.
  if (slot >= m_packets->Count() || m_packets->At(slot) != packet)
    return;  // not one of the packets in use
  m_packets->ParkAt(slot);
  // ParkAt can put another packet in the freed slot, and its m_slot must follow. With slots 0 to 2
  // in use, returning slot 0 gives the new occupant slot 0; returning slot 2 leaves Count() at 2
  // and nothing to correct.
  if (slot < m_packets->Count())
    m_packets->At(slot)->m_slot = slot;
}

void CArchivKurvenContainer::PaketeZurückgeben(CArchivKurvenListe::PaketListe_t& packets) {
  for (POSITION pos = packets.GetHeadPosition(); pos;)
    PaketZurückgeben(packets.GetNext(pos));
  packets.RemoveAll();
}

// The lists are reset before they are parked, because the loop reaches just the lists in use and
// their packets have to go back first.
void CArchivKurvenContainer::KomplettReset() {
  for (std::size_t i = 0; i < m_lists->Count(); ++i)
    m_lists->At(i)->Reset(this, nullptr);
  m_lists->ParkAll();
}

void CArchivKurvenContainer::SetzeAufNichtAbgeglichen() {
  for (std::size_t i = 0; i < m_lists->Count(); ++i)
    m_lists->At(i)->NichtAbgeglichen();
}

void CArchivKurvenContainer::FokusMarkenAktualisieren() {
  for (std::size_t i = 0; i < m_lists->Count(); ++i)
    m_lists->At(i)->FokusMarkenAktualisieren();
}

// Null keeps the present colours; otherwise the caller must supply kFarben values, in the order
// FokusMarkenAktualisieren reads them.
void CArchivKurvenContainer::FarbwerteSetzen(const int* colours) {
  if (colours)
    std::copy(colours, colours + kFarben, m_colours);
}

std::uint64_t CArchivKurvenContainer::NListen() const { return m_lists->Count(); }
CArchivKurvenListe* CArchivKurvenContainer::Liste(std::uint64_t i) const { return m_lists->At(i); }
std::uint64_t CArchivKurvenContainer::PaketAnzahl() const { return m_packets->Count(); }
std::uint64_t CArchivKurvenContainer::PaketKapazitaet() const { return m_packets->Capacity(); }
