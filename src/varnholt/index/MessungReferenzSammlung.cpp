#include "varnholt/index/MessungReferenzSammlung.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "IndexResource.h"

#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "varnholt/index/IndexTexts.h"
#include "varnholt/index/MessungReferenzPlaetze.h"
#include "varnholt/index/ObjektPool.h"
#include "varnholt/index/StringClavis.h"

namespace {

int MrsSystemBias() {
  TIME_ZONE_INFORMATION info{};
  const DWORD state = GetTimeZoneInformation(&info);
  if (state == TIME_ZONE_ID_DAYLIGHT)
    return static_cast<int>(info.Bias + info.DaylightBias);
  if (state == TIME_ZONE_ID_STANDARD)
    return static_cast<int>(info.Bias + info.StandardBias);
  return static_cast<int>(info.Bias);
}

CMessungReferenzSammlung::ZeitzonenQuelle g_mrsZeitzonenQuelle = MrsSystemBias;

constexpr std::size_t kMrsGruppenStart = 16;

using IndexTexts::TextVergleich;

template <class T>
int MrsZahlVergleich(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The tie-break of every column: earlier first.
int MrsT(const CMessungReferenz* a, const CMessungReferenz* b) {
  return MrsZahlVergleich(a->Zeitpunkt(), b->Zeitpunkt());
}

// Smaller first (ascending) or larger first, then T.
template <class T>
int MrsRichtungDannT(T va, T vb, bool ascending, const CMessungReferenz* a, const CMessungReferenz* b) {
  const int c = MrsZahlVergleich(va, vb);
  if (c != 0)
    return ascending ? c : -c;
  return MrsT(a, b);
}

int MrsTextDannT(const CString& ta, const CString& tb, bool ascending, const CMessungReferenz* a,
                 const CMessungReferenz* b) {
  const int c = TextVergleich(ta, tb);
  if (c != 0)
    return ascending ? c : -c;
  return MrsT(a, b);
}

}  // namespace

// The finders' index: every key of every record in use, each kept with the
// record; equal keys are resolved to the record first in array order. Each
// key kind is an open-addressed table of (hash, record number) pairs of eight
// bytes: a look-up touches one cache line of the table (a table of a million
// records stays small enough for the processor's cache) and the records
// under the key, rather than a bucket, a node and a text of its own per entry.
namespace {

std::uint64_t MrsMix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

}  // namespace

struct CMessungReferenzSammlung::Verzeichnis {
  using Register = CPlatzRegister<CMessungReferenz>;

  class FlachIndex {
  public:
    // The slot index comes from the same 32 bits the slot keeps, so a rehash
    // needs nothing but the table. A folded hash folds to itself: it may be
    // given wherever a hash is asked for.
    static std::uint32_t Fold(std::uint64_t hash) { return static_cast<std::uint32_t>(hash ^ (hash >> 32)); }

    void Insert(std::uint64_t hash, const CMessungReferenz* m) {
      if ((m_used + 1) * 10 > m_slots.size() * 7)
        Rehash();
      InsertNumber(Fold(hash), m->m_nummer);
    }

    void Erase(std::uint64_t hash, const CMessungReferenz* m) {
      if (m_slots.empty())
        return;
      const std::uint32_t h = Fold(hash);
      for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
        Slot& slot = m_slots[i];
        if (slot.number == Register::kKeine && slot.hash == kFrei)
          return;
        if (slot.number == m->m_nummer && slot.hash == h) {
          slot = {kGrab, Register::kKeine};
          --m_live;
          return;
        }
      }
    }

    // The record first in array order among those whose key matches.
    template <class Match>
    CMessungReferenz* First(std::uint64_t hash, Match match, const Register& records) const {
      if (m_slots.empty())
        return nullptr;
      const std::uint32_t h = Fold(hash);
      CMessungReferenz* best = nullptr;
      std::size_t bestPlace = 0;
      for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
        const Slot& slot = m_slots[i];
        if (slot.number == Register::kKeine) {
          if (slot.hash == kFrei)
            return best;
          continue;
        }
        if (slot.hash != h)
          continue;
        CMessungReferenz* record = records.Objekt(slot.number);
        if (!match(record))
          continue;
        const std::size_t place = records.PlatzNr(slot.number);
        if (!best || place < bestPlace) {
          best = record;
          bestPlace = place;
        }
      }
    }

    void Clear() {
      m_slots.clear();
      m_used = 0;
      m_live = 0;
    }

    std::size_t Anzahl() const { return m_live; }

    // Asks for the key's first slot ahead of an Erase or a look-up.
    void Vorabruf(std::uint64_t hash) const {
      if (!m_slots.empty())
        Vorabrufen(&m_slots[Fold(hash) & Mask()]);
    }

    // Past the processor's cache every look-up waits for its slot from
    // memory.
    bool Gross() const { return m_slots.size() * sizeof(Slot) >= kGross; }

  private:
    // A slot without a record is free (hash 0) or a tombstone (hash 1); a
    // slot with one may hold any hash.
    static constexpr std::uint32_t kFrei = 0;
    static constexpr std::uint32_t kGrab = 1;
    static constexpr std::size_t kGross = std::size_t(1) << 20;
    struct Slot {
      std::uint32_t hash = kFrei;
      std::uint32_t number = Register::kKeine;
    };

    std::size_t Mask() const { return m_slots.size() - 1; }

    void InsertNumber(std::uint32_t h, std::uint32_t number) {
      std::size_t i = h & Mask();
      while (m_slots[i].number != Register::kKeine)
        i = (i + 1) & Mask();
      // A tombstone is taken over; only a free slot adds to the probe lengths.
      if (m_slots[i].hash != kGrab)
        ++m_used;
      m_slots[i] = {h, number};
      ++m_live;
    }

    // At most 70% of the slots are in use (records and tombstones); a rehash
    // leaves at most half in use, so it comes again only after a fifth of
    // the table has been filled. Tombstones go with every rehash.
    void Rehash() {
      std::size_t size = 16;
      while (size < 2 * (m_live + 1))
        size *= 2;
      std::vector<Slot> old(size);
      old.swap(m_slots);
      m_used = 0;
      m_live = 0;
      for (const Slot& slot : old)
        if (slot.number != Register::kKeine)
          InsertNumber(slot.hash, slot.number);
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;  // live records and tombstones
    std::size_t m_live = 0;
  };

  FlachIndex pkIdent;  // idents >= 0 only
  FlachIndex refId;
  FlachIndex origin;
  FlachIndex timeSerial;
  // The time of every record in the index, by its number: sorting by time
  // reads it here, one after the other, instead of from each record.
  std::vector<std::int64_t> times;
  // The result code and test-property flags of every record in the index,
  // by its number, for the sort by result, which reads nothing else of the
  // record.
  std::vector<std::int32_t> results;
  std::vector<std::uint32_t> flags;

  static std::uint64_t Hash(std::int32_t key) { return MrsMix(static_cast<std::uint32_t>(key)); }
  static std::uint64_t Hash(std::int32_t archiveId, std::uint64_t position) {
    return MrsMix(position ^ (MrsMix(static_cast<std::uint32_t>(archiveId)) << 1));
  }
  static std::uint64_t Hash(std::int64_t time, const CString& serial) {
    const std::wstring_view text(serial.GetString(), static_cast<std::size_t>(serial.GetLength()));
    return MrsMix(static_cast<std::uint64_t>(time) ^ std::hash<std::wstring_view>()(text));
  }
  static std::uint64_t TimeSerialHash(const CMessungReferenz* m) { return Hash(m->Zeitpunkt(), m->Seriennummer()); }
  static bool SameSerial(const CMessungReferenz* m, std::int64_t time, const CString& serial) {
    const CString& own = m->Seriennummer();
    return m->Zeitpunkt() == time && own.GetLength() == serial.GetLength() &&
           std::wmemcmp(own.GetString(), serial.GetString(), static_cast<std::size_t>(own.GetLength())) == 0;
  }

  // Every record of the list is in the index, which then holds their times,
  // results and flags (a record changes them only through it).
  bool HaeltAlle(std::size_t count) const { return refId.Anzahl() == count; }

  void Clear() {
    pkIdent.Clear();
    refId.Clear();
    origin.Clear();
    timeSerial.Clear();
  }

  // A loader looks records up in the order they were made (their
  // archive's order). After finding the record numbered so in a large
  // table, a look-up asks for what the look-ups after it will wait for, in
  // three steps: the record made kVoraus later; the texts of its key for
  // the record two thirds as far ahead, which is there by then; and the key's
  // slot for the one a third as far ahead, whose texts are there by then.
  // texts(record) asks for the texts key(record) reads (none for numbers),
  // lines(record) for the lines of the record with its number and the
  // fields of the key (a record starts anywhere in a line: fields far apart
  // may lie in a third line).
  template <class Key, class Texts, class Lines>
  static void VorausSuchen(const FlachIndex& table, const Register& records, std::uint32_t number, Key key,
                           Texts texts, Lines lines) {
    constexpr std::size_t kVoraus = 24;
    if (!table.Gross())
      return;
    const std::size_t made = records.Gemacht();
    if (number + kVoraus < made)
      lines(records.Objekt(number + kVoraus));
    if (number + kVoraus * 2 / 3 < made)
      texts(records.Objekt(number + kVoraus * 2 / 3));
    if (number + kVoraus / 3 < made)
      table.Vorabruf(key(records.Objekt(number + kVoraus / 3)));
  }

  // Removals from a large list often follow the order the records were
  // made (the records of one archive, or every so many of them): from the
  // step between the last two removals, what the removals after them will
  // wait for is asked for ahead, as for the look-ups: the record three
  // steps on, and the slots and places of the one two steps on, whose
  // record is there by then.
  std::uint32_t lastRemoved = Register::kKeine;
  void VorausEntfernen(const CMessungReferenzSammlung& c, std::uint32_t number) {
    constexpr std::uint32_t kSchrittMax = 64;
    const std::uint32_t last = lastRemoved;
    lastRemoved = number;
    if (!refId.Gross() || last == Register::kKeine || number <= last || number - last > kSchrittMax)
      return;
    const std::size_t step = number - last;
    const Register& records = *c.m_places;
    const std::size_t made = records.Gemacht();
    if (number + 3 * step < made) {
      const CMessungReferenz* r = records.Objekt(static_cast<std::uint32_t>(number + 3 * step));
      Vorabrufen(&r->m_refId);
      Vorabrufen(&r->m_zeitSerieHash);
      Vorabrufen(&r->m_indexedIn);
    }
    if (number + 2 * step < made) {
      const std::uint32_t ahead = static_cast<std::uint32_t>(number + 2 * step);
      const CMessungReferenz* r = records.Objekt(ahead);
      const std::size_t slot = records.PlatzNr(ahead);
      if (slot == Register::kKeine)
        return;
      Vorabrufen(c.m_records->Data() + slot);
      records.VorabrufZumParken(slot, c.m_records->Count() - 1);
      if (r->m_indexedIn == &c)
        VorabrufZumAustragen(r);
      c.m_boxes.VorabrufZumEntfernenVoraus(r);
    }
  }

  void VorabrufZumAustragen(const CMessungReferenz* m) const {
    if (m->PkIdent() >= 0)
      pkIdent.Vorabruf(Hash(m->PkIdent()));
    refId.Vorabruf(Hash(m->MRefId()));
    origin.Vorabruf(Hash(m->ArchivId(), m->StartImFile()));
    timeSerial.Vorabruf(m->m_zeitSerieHash);
  }
};

void CMessungReferenzSammlung::SetzeZeitzonenQuelle(ZeitzonenQuelle source) {
  g_mrsZeitzonenQuelle = source ? source : MrsSystemBias;
}

// ------------------------------------------------------------ construction

CMessungReferenzSammlung::CMessungReferenzSammlung()
    : m_records(std::make_unique<CObjektPool<CMessungReferenz>>(kStartKapazitaet)),
      m_places(std::make_unique<CPlatzRegister<CMessungReferenz>>()),
      m_groups(std::make_unique<CObjektPool<CMessungGruppenInfo>>(kMrsGruppenStart)),
      m_index(std::make_unique<Verzeichnis>()) {
  BeiSprachenwechsel();
  m_pcBias = g_mrsZeitzonenQuelle();
  m_boxes.MrsAnbinden(this);
}

CMessungReferenzSammlung::~CMessungReferenzSammlung() {
  // The records' index entries point into the records: drop them first.
  m_index->Clear();
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    m_records->At(i)->m_indexedIn = nullptr;
}

// ------------------------------------------------------------ index

void CMessungReferenzSammlung::Eintragen(CMessungReferenz* m) {
  if (m->m_indexedIn)
    return;
  if (m_index->times.size() <= m->m_nummer) {
    m_index->times.resize(m_places->Gemacht());
    m_index->results.resize(m_places->Gemacht());
    m_index->flags.resize(m_places->Gemacht());
  }
  m_index->times[m->m_nummer] = m->m_time;
  m_index->results[m->m_nummer] = m->m_result;
  m_index->flags[m->m_nummer] = m->m_testProps;
  m->m_indexedIn = this;
  if (m->PkIdent() >= 0)
    m_index->pkIdent.Insert(Verzeichnis::Hash(m->PkIdent()), m);
  m_index->refId.Insert(Verzeichnis::Hash(m->MRefId()), m);
  m_index->origin.Insert(Verzeichnis::Hash(m->ArchivId(), m->StartImFile()), m);
  m->m_zeitSerieHash = Verzeichnis::FlachIndex::Fold(Verzeichnis::TimeSerialHash(m));
  m_index->timeSerial.Insert(m->m_zeitSerieHash, m);
}

void CMessungReferenzSammlung::ErgebnisVermerken(const CMessungReferenz* m) {
  m_index->results[m->m_nummer] = m->m_result;
  m_index->flags[m->m_nummer] = m->m_testProps;
}

void CMessungReferenzSammlung::Austragen(CMessungReferenz* m) {
  if (m->m_indexedIn != this)
    return;
  if (m->PkIdent() >= 0)
    m_index->pkIdent.Erase(Verzeichnis::Hash(m->PkIdent()), m);
  m_index->refId.Erase(Verzeichnis::Hash(m->MRefId()), m);
  m_index->origin.Erase(Verzeichnis::Hash(m->ArchivId(), m->StartImFile()), m);
  m_index->timeSerial.Erase(m->m_zeitSerieHash, m);
  m->m_indexedIn = nullptr;
}

// ------------------------------------------------------------ records

CMessungReferenz* CMessungReferenzSammlung::NeueMessung() {
  CMessungReferenz* m = m_records->Take([this] {
    auto made = std::make_unique<CMessungReferenz>(this);
    m_places->Aufnehmen(made.get());
    return made.release();
  });
  m->Reset(this);
  m->m_refId = static_cast<std::int32_t>(m_nextRefId++);
  m_places->PlatzSetzen(m, m_records->Count() - 1);
  Eintragen(m);
  m_sortValid = false;
  if (m_records->Count() == 1)
    m_focus = m;
  return m;
}

void CMessungReferenzSammlung::MessungEntfernen(const CMessungReferenz* m) {
  // In a large list the removal changes every table and array at a random
  // place: all of them are asked for at once, to arrive while the boxes
  // are done, rather than one after the other.
  if (const std::size_t slot = m_places->Platz(m); slot != CPlatzRegister<CMessungReferenz>::kKeinPlatz) {
    Vorabrufen(m_records->Data() + slot);
    m_places->VorabrufZumParken(slot, m_records->Count() - 1);
    if (m->m_indexedIn == this)
      m_index->VorabrufZumAustragen(m);
    m_index->VorausEntfernen(*this, m->m_nummer);
  }
  m_boxes.VorabrufZumEntfernen(m);
  m_boxes.MessungEntfernen(m);
  const std::size_t slot = m_places->Platz(m);
  if (slot != CPlatzRegister<CMessungReferenz>::kKeinPlatz) {
    CMessungReferenz* record = m_records->At(slot);
    Austragen(record);
    const std::size_t last = m_records->Count() - 1;
    m_records->ParkAt(slot, record);
    m_places->GeparktAn(slot, last, record->m_nummer);
    if (m_focus == record)
      m_focus = m_records->Count() ? m_records->At(0) : nullptr;
  }
  m_sortValid = false;
}

void CMessungReferenzSammlung::Neustart(bool alsoTables) {
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    m_records->At(i)->m_indexedIn = nullptr;
  m_index->Clear();
  m_records->ParkAll();
  m_places->AllesParken();
  m_nextRefId = 0;
  m_focus = nullptr;
  m_groups->ParkAll();
  m_sortValid = false;
  m_boxes.Neustart();
  if (alsoTables) {
    m_types.reset();
    m_baseTypes.reset();
    m_benches.reset();
    m_lines.reset();
  }
}

std::uint64_t CMessungReferenzSammlung::Anzahl() const { return m_records->Count(); }
std::uint64_t CMessungReferenzSammlung::Kapazitaet() const { return m_records->Capacity(); }
CMessungReferenz* CMessungReferenzSammlung::Messung(std::uint64_t i) const { return m_records->At(i); }

std::uint32_t CMessungReferenzSammlung::AnzahlSichtbare() const {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    if (!m_records->At(i)->IstVerborgen())
      ++n;
  return n;
}

int CMessungReferenzSammlung::ErsterSichtbarerIndex() const {
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    if (!m_records->At(i)->IstVerborgen())
      return static_cast<int>(i);
  return -1;
}

CMessungReferenz* CMessungReferenzSammlung::NächsteSichtbareMessung(int& i) const {
  CMessungReferenz* m = m_records->At(static_cast<std::size_t>(i));
  int next = i + 1;
  while (next < static_cast<int>(m_records->Count()) && m_records->At(next)->IstVerborgen())
    ++next;
  i = next < static_cast<int>(m_records->Count()) ? next : -1;
  return m;
}

CMessungReferenz* CMessungReferenzSammlung::FindeMessung(int pkIdent) const {
  if (pkIdent >= 0)
    return m_index->pkIdent.First(Verzeichnis::Hash(pkIdent),
                                  [&](const CMessungReferenz* m) { return m->PkIdent() == pkIdent; }, *m_places);
  // Negative idents (archive records) are not indexed: the first record in
  // array order is nearly always one of them.
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    if (m_records->At(i)->PkIdent() == pkIdent)
      return m_records->At(i);
  return nullptr;
}

CMessungReferenz* CMessungReferenzSammlung::FindeMessungId(int refId) const {
  return m_index->refId.First(Verzeichnis::Hash(refId), [&](const CMessungReferenz* m) { return m->MRefId() == refId; }, *m_places);
}

CMessungReferenz* CMessungReferenzSammlung::FindeMessung(int archiveId, std::uint64_t filePosition) const {
  CMessungReferenz* found = m_index->origin.First(Verzeichnis::Hash(archiveId, filePosition), [&](const CMessungReferenz* m) {
    return m->ArchivId() == archiveId && m->StartImFile() == filePosition;
  }, *m_places);
  if (found)
    Verzeichnis::VorausSuchen(
        m_index->origin, *m_places, found->m_nummer,
        [](const CMessungReferenz* m) { return Verzeichnis::Hash(m->ArchivId(), m->StartImFile()); },
        [](const CMessungReferenz*) {},
        [](const CMessungReferenz* m) {
          Vorabrufen(&m->m_nummer);
          Vorabrufen(&m->m_archiveId);
          Vorabrufen(&m->m_filePosition);
        });
  return found;
}

CMessungReferenz* CMessungReferenzSammlung::FindeMessung(std::int64_t time, const CString& serial) const {
  CMessungReferenz* found = m_index->timeSerial.First(Verzeichnis::Hash(time, serial), [&](const CMessungReferenz* m) {
    return Verzeichnis::SameSerial(m, time, serial);
  }, *m_places);
  if (found)
    Verzeichnis::VorausSuchen(m_index->timeSerial, *m_places, found->m_nummer, Verzeichnis::TimeSerialHash,
                              [](const CMessungReferenz* m) { Vorabrufen(m->Seriennummer().GetString()); },
                              [](const CMessungReferenz* m) {
                                Vorabrufen(&m->m_nummer);
                                Vorabrufen(&m->m_time);
                                Vorabrufen(&m->m_serial);
                              });
  return found;
}

CMessungReferenz* CMessungReferenzSammlung::FindeMessung(std::int64_t time, const CString& serial,
                                                         const CString& type, const CString& bench,
                                                         int kind) const {
  return m_index->timeSerial.First(Verzeichnis::Hash(time, serial), [&](const CMessungReferenz* m) {
    return Verzeichnis::SameSerial(m, time, serial) && m->HatEigenschaften(time, serial, type, bench, kind);
  }, *m_places);
}

// ------------------------------------------------------------ focus

CMessungReferenz* CMessungReferenzSammlung::EchteFokusMessung() const {
  return m_focus && m_focus->HatFokus() ? m_focus : nullptr;
}

void CMessungReferenzSammlung::FokusMessungSetzen(CMessungReferenz* m) {
  if (m_focus)
    m_focus->FokusSetzen(false);
  if (!m) {
    m_focus = m_records->Count() ? m_records->At(0) : nullptr;
    return;
  }
  m->FokusSetzen(true);
  const bool inCollection = m_places->Platz(m) != CPlatzRegister<CMessungReferenz>::kKeinPlatz;
  m_focus = inCollection ? m : nullptr;
}

// ------------------------------------------------------------ names

int CMessungReferenzSammlung::NamenEintragenInfo(CIdNameDoubleMap& table, const CString& name, int id) {
  const int known = table.get_id(name);
  if (known >= 0)
    return known;
  if (id >= 0 && !table.knows_id(id)) {
    table.insert(id, name);
    return id;
  }
  return table.insert(name);
}

void CMessungReferenzSammlung::ClavisBilden(CClavis& clavis, const CStringClavis& texts) {
  for (int k = 0; k < Clavis::KeySize; ++k)
    clavis[k] = texts[k].IsEmpty() ? -1 : NamenEintragenInfo(m_clavisNames[k], texts[k], -1);
}

void CMessungReferenzSammlung::ClavisBilden(CClavis& clavis, const CString& mode, const CString& instrument,
                                            const CString& channel, const CString& location,
                                            const CString& parameter, const CString& sensor) {
  CStringClavis texts;
  texts.Assign(mode, instrument, channel, location, parameter, sensor);
  ClavisBilden(clavis, texts);
}

bool CMessungReferenzSammlung::ClavisNamenBilden(CStringClavis& texts, const CClavis& clavis) const {
  bool all = true;
  for (int k = 0; k < Clavis::KeySize; ++k) {
    if (clavis[k] == -1) {
      texts[k] = IndexTexts::Symbol(IDS_MREF_SYM_NIL);
      all = false;
      continue;
    }
    texts[k] = m_clavisNames[k].get_name(clavis[k]);
    if (texts[k].IsEmpty()) {
      texts[k] = IndexTexts::Symbol(IDS_MREF_SYM_LOWLINE);
      all = false;
    }
  }
  return all;
}

int CMessungReferenzSammlung::ExtraInfoTitelSetzen(unsigned i, const CString& title) {
  if (i >= CMessungReferenz::kExtraInfos)
    return -1;
  m_titles.insert(static_cast<int>(15 + i), title);
  m_tableTitles.insert(static_cast<int>(15 + i), title);
  return static_cast<int>(i);
}

std::uint32_t CMessungReferenzSammlung::Standardspaltenbreite(int n) {
  // Unsigned as the list has always compared it: a negative column is wide.
  switch (static_cast<unsigned>(n)) {
    case 0:
    case 1: return 23;
    case 4: return 18;
    case 6:
    case 8:
    case 10:
    case 12: return 8;
    default: return 13;
  }
}

// ------------------------------------------------------------ sorting

int CMessungReferenzSammlung::Sortiervergleich(const CMessungReferenz* a, const CMessungReferenz* b, int n,
                                               bool ascending) const {
  switch (n) {
    case 0: return ascending ? MrsT(a, b) : -MrsT(a, b);
    case 1: return MrsTextDannT(a->Seriennummer(), b->Seriennummer(), ascending, a, b);
    case 2:
    case 3:
    case 4:
    case 5:
    case 15:
    case 16:
    case 17: return MrsTextDannT(a->InfoWert(n), b->InfoWert(n), ascending, a, b);
    case 6: {
      const int c = MrsZahlVergleich(a->BewertungCode(), b->BewertungCode());
      if (c != 0)
        return ascending ? c : -c;
      if (ascending) {
        const int flags = MrsZahlVergleich(b->TestPropsFlags(), a->TestPropsFlags());  // larger first
        if (flags != 0)
          return flags;
      }
      return MrsT(a, b);
    }
    case 7: return MrsRichtungDannT(a->MessArtCode(), b->MessArtCode(), ascending, a, b);
    case 8: return MrsRichtungDannT(a->TestPropsFlags(), b->TestPropsFlags(), ascending, a, b);
    case 9: {
      const CMessungGruppenInfo* ga = a->Gruppe();
      const CMessungGruppenInfo* gb = b->Gruppe();
      if (!ga || !gb) {
        if (!ga && !gb)
          return 0;
        const int withoutFirst = ga ? 1 : -1;
        return ascending ? withoutFirst : -withoutFirst;
      }
      return MrsRichtungDannT(ga->Ordnung(), gb->Ordnung(), ascending, a, b);
    }
    case 10: {
      if (a->HatFokus() != b->HatFokus()) {
        const int focusLast = a->HatFokus() ? 1 : -1;
        return ascending ? focusLast : -focusLast;
      }
      if (a->IstMarkiert() != b->IstMarkiert()) {
        const int markedLast = a->IstMarkiert() ? 1 : -1;
        return ascending ? markedLast : -markedLast;
      }
      return MrsT(a, b);
    }
    case 11: {
      const bool da = a->PkIdent() >= 0, db = b->PkIdent() >= 0;
      if (da != db) {
        const int archiveFirst = da ? 1 : -1;
        return ascending ? archiveFirst : -archiveFirst;
      }
      if (da)  // two database records: by ident only
        return ascending ? MrsZahlVergleich(a->PkIdent(), b->PkIdent())
                         : MrsZahlVergleich(b->PkIdent(), a->PkIdent());
      int c = MrsZahlVergleich(a->ArchivId(), b->ArchivId());
      if (c == 0)
        c = MrsZahlVergleich(a->StartImFile(), b->StartImFile());
      if (c != 0)
        return ascending ? c : -c;
      return MrsT(a, b);
    }
    case 12: return MrsRichtungDannT(a->Ordinal(), b->Ordinal(), ascending, a, b);
    case 13: return MrsRichtungDannT(a->ThisLast() ? 1 : 0, b->ThisLast() ? 1 : 0, ascending, a, b);
    case 14: return MrsRichtungDannT(a->TopErrorCode(), b->TopErrorCode(), ascending, a, b);
    default: return ascending ? MrsT(a, b) : -MrsT(a, b);
  }
}

template <class Compare>
void CMessungReferenzSammlung::SortiereSlots(Compare compare) {
  CMessungReferenz** first = m_records->Data();
  std::sort(first, first + m_records->Count(), compare);
  m_places->Erneuern(first, m_records->Count());
}

namespace {

// Sort keys: each record's comparison for one column and direction laid into
// a small record of numbers, so that the sort compares contiguous keys and
// builds no text. k0, k1 and then t (the time tie-break, 0 where the column
// has none) in ascending order give Sortiervergleich's order. The number is
// the record's in the place register.
struct MrsSortKey {
  std::uint64_t k0, k1, t;
  std::uint32_t number;
  bool operator<(const MrsSortKey& o) const {
    if (k0 != o.k0)
      return k0 < o.k0;
    if (k1 != o.k1)
      return k1 < o.k1;
    return t < o.t;
  }
};

// Signed values in unsigned order.
inline std::uint64_t MrsS(std::int64_t v) { return static_cast<std::uint64_t>(v) ^ 0x8000000000000000ULL; }
inline std::uint64_t MrsS32(std::int32_t v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; }
inline std::uint64_t MrsDir(std::uint64_t v, bool ascending) { return ascending ? v : ~v; }

// Texts: their first sixteen code units packed into four words (units past
// the end 0), and the time.
struct MrsTextKey {
  std::uint64_t w[4];
  std::uint64_t t;
  // Unit u of the words, 0 to 15.
  std::uint64_t Einheit(int u) const { return (w[u >> 2] >> (48 - 16 * (u & 3))) & 0xFFFF; }
};

// True when the words stand for the whole text (at most sixteen units, none
// of them 0): texts with equal words are then equal.
bool MrsPackText(const CString& text, bool ascending, std::uint64_t (&w)[4]) {
  static_assert(sizeof(wchar_t) == 2);
  const wchar_t* p = text.GetString();
  const int n = text.GetLength();
  const int k = n < 16 ? n : 16;
  // The units as they lie in memory, four to a word, 0 past the end.
  std::uint64_t units[4] = {};
  const int full = k / 4;
  for (int word = 0; word < full; ++word)
    std::memcpy(&units[word], p + 4 * word, 8);
  for (int i = 4 * full; i < k; ++i)
    units[full] |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(p[i])) << (16 * (i - 4 * full));
  // The first unit of 0: those past the end are.
  int firstZero = 16;
  for (int word = 3; word >= 0; --word) {
    constexpr std::uint64_t kLow = 0x7FFF7FFF7FFF7FFFULL;
    const std::uint64_t zeros = ~(((units[word] & kLow) + kLow) | units[word] | kLow);
    if (zeros)
      firstZero = 4 * word + __builtin_ctzll(zeros) / 16;
  }
  for (int word = 0; word < 4; ++word) {
    // The first unit in memory highest.
    std::uint64_t v = units[word] >> 32 | units[word] << 32;
    v = (v >> 16 & 0x0000FFFF0000FFFFULL) | (v & 0x0000FFFF0000FFFFULL) << 16;
    w[word] = MrsDir(v, ascending);
  }
  return n <= 16 && firstZero >= n;
}

// The values one key field takes over a whole list. Bits every value shares
// at the bottom and the top carry no order: what lies between them, counted
// from the smallest value, orders the field's values exactly as they are.
struct MrsFeld {
  std::uint64_t low = ~0ULL, high = 0, ored = 0, anded = ~0ULL;
  void Add(std::uint64_t v) {
    low = std::min(low, v);
    high = std::max(high, v);
    ored |= v;
    anded &= v;
  }
  int Shift() const { return ored == anded ? 0 : __builtin_ctzll(ored ^ anded); }
  int Bits() const {
    const std::uint64_t span = (high - low) >> Shift();
    return span ? 64 - __builtin_clzll(span) : 0;
  }
  std::uint64_t Wert(std::uint64_t v) const { return (v - low) >> Shift(); }
  // The field of values whose bits were or-ed and and-ed so: the bits
  // between the lowest and the highest one that varies, which order the
  // values as they are (from the bits all share, at or below every value).
  static MrsFeld AusBits(std::uint64_t ored, std::uint64_t anded) {
    MrsFeld field;
    field.low = anded;
    field.high = ored;
    field.ored = ored;
    field.anded = anded;
    return field;
  }
};

// The keys laid side by side into one number each (first field highest)
// above the record's number, and sorted as such numbers in linear time
// instead of by comparisons. When all fields do not fit, the leading ones
// that do are sorted so, and records equal in those are put in order by
// less(number, number) after, as are records equal in all fields when the
// fields are not the whole key (whole false). get(number, f) gives field f
// of the key of each record with a place (fields every record shares are
// not asked for); values holds 2 * count numbers. False (nothing sorted)
// when not even the first field fits.
template <std::size_t N, class Get, class Less>
bool MrsGepacktSortieren(std::uint64_t* values, std::size_t count, const MrsFeld (&fields)[N], Get get,
                         Less less, CPlatzRegister<CMessungReferenz>& places, CMessungReferenz** slots,
                         bool whole = true) {
  const std::size_t made = places.Gemacht();
  const int numberBits = made > 1 ? 64 - __builtin_clzll(made - 1) : 1;
  int bits[N], shifts[N];
  std::uint64_t lows[N];
  std::size_t varying[N];
  std::size_t varyingCount = 0;
  int total = 0;
  std::size_t leading = 0;
  for (; leading < N; ++leading) {
    const int b = fields[leading].Bits();
    if (total + b > 64 - numberBits)
      break;
    total += b;
    if (b > 0) {
      bits[varyingCount] = b;
      shifts[varyingCount] = fields[leading].Shift();
      lows[varyingCount] = fields[leading].low;
      varying[varyingCount++] = leading;
    }
  }
  if (leading == 0)
    return false;
  std::size_t k = 0;
  for (std::uint32_t number = 0; number < made; ++number) {
    if (places.PlatzNr(number) == CPlatzRegister<CMessungReferenz>::kKeine)
      continue;
    std::uint64_t packed = 0;
    for (std::size_t v = 0; v < varyingCount; ++v)
      packed = packed << bits[v] | (get(number, varying[v]) - lows[v]) >> shifts[v];
    values[k++] = packed << numberBits | number;
  }
  SortiereNachBits(values, values + count, count, numberBits, total);
  const std::uint64_t numberMask = (std::uint64_t(1) << numberBits) - 1;
  if (leading < N || !whole) {
    for (std::size_t i = 0; i < count;) {
      std::size_t end = i + 1;
      while (end < count && (values[end] >> numberBits) == (values[i] >> numberBits))
        ++end;
      if (end - i > 1)
        std::sort(values + i, values + end, [&](std::uint64_t a, std::uint64_t b) {
          return less(static_cast<std::uint32_t>(a & numberMask), static_cast<std::uint32_t>(b & numberMask));
        });
      i = end;
    }
  }
  places.Einordnen(slots, count,
                   [values, numberMask](std::size_t i) { return static_cast<std::uint32_t>(values[i] & numberMask); });
  return true;
}

// The keys of the records with a place, moved together to the front in the
// order they were made.
template <class Key>
void MrsVerdichten(Key* keys, const CPlatzRegister<CMessungReferenz>& places) {
  std::size_t k = 0;
  for (std::uint32_t number = 0; number < places.Gemacht(); ++number)
    if (places.PlatzNr(number) != CPlatzRegister<CMessungReferenz>::kKeine)
      keys[k++] = keys[number];
}

}  // namespace

void CMessungReferenzSammlung::Sortieren(int column, int direction) {
  const int newColumn = column < 0 ? m_sortColumn : column;
  const bool newAscending = direction >= 0 ? direction == 1 : m_ascending;
  if (newColumn == m_sortColumn && newAscending == m_ascending && m_sortValid)
    return;
  m_sortColumn = newColumn;
  m_ascending = newAscending;
  m_sortValid = true;
  const std::size_t count = m_records->Count();
  CMessungReferenz** slots = m_records->Data();
  const int n = m_sortColumn;
  const bool up = m_ascending;

  if (n == 1 || (n >= 15 && n <= 17)) {
    // Each of the first sixteen code units is a key field, laid side by
    // side as the numbers of the other columns are (a serial's units vary
    // in a few bits each). When every text is whole in its words, the time
    // follows as a field; otherwise records equal in the units are put in
    // order by the whole comparison after.
    const std::size_t made = m_places->Gemacht();
    CSortierPuffer buffer(made * sizeof(MrsTextKey) + 2 * count * sizeof(std::uint64_t));
    MrsTextKey* const keys = static_cast<MrsTextKey*>(buffer.Daten());
    const std::int64_t* const times = m_index->HaeltAlle(count) ? m_index->times.data() : nullptr;
    std::uint64_t ored[4] = {}, anded[4] = {~0ULL, ~0ULL, ~0ULL, ~0ULL};
    MrsFeld timeField;
    bool whole = true;
    // Built by record number, in the order the records were made: each
    // record's text lies in a block of its own, asked for once the record's
    // line holding the text, asked for before, is there.
    const auto textOf = [n](const CMessungReferenz* m) -> const CString& {
      return n == 1 ? m->m_serial : m->m_extraInfo[n - 15];
    };
    constexpr std::uint32_t kVoraus = CPlatzRegister<CMessungReferenz>::kVoraus;
    for (std::uint32_t number = 0; number < made; ++number) {
      if (number + kVoraus < made) {
        const CString& ahead = textOf(m_places->Objekt(number + kVoraus));
        Vorabrufen(&ahead);
        Vorabrufen(reinterpret_cast<const char*>(&ahead + 1) - 1);
        if (!times)
          Vorabrufen(&m_places->Objekt(number + kVoraus)->m_time);
      }
      if (number + kVoraus / 2 < made) {
        const wchar_t* text = textOf(m_places->Objekt(number + kVoraus / 2)).GetString();
        Vorabrufen(text);
        Vorabrufen(reinterpret_cast<const char*>(text + 16) - 1);
      }
      if (m_places->PlatzNr(number) == CPlatzRegister<CMessungReferenz>::kKeine)
        continue;
      const CMessungReferenz* m = m_places->Objekt(number);
      MrsTextKey& key = keys[number];
      whole = MrsPackText(textOf(m), up, key.w) && whole;
      key.t = MrsS(times ? times[number] : m->Zeitpunkt());
      for (int w = 0; w < 4; ++w) {
        ored[w] |= key.w[w];
        anded[w] &= key.w[w];
      }
      timeField.Add(key.t);
    }
    MrsFeld fields[17];
    for (int u = 0; u < 16; ++u) {
      const int shift = 48 - 16 * (u & 3);
      fields[u] = MrsFeld::AusBits(ored[u >> 2] >> shift & 0xFFFF, anded[u >> 2] >> shift & 0xFFFF);
    }
    fields[16] = timeField;
    const auto get = [keys](std::uint32_t number, std::size_t f) {
      return f < 16 ? keys[number].Einheit(static_cast<int>(f)) : keys[number].t;
    };
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
      const MrsTextKey& ka = keys[a];
      const MrsTextKey& kb = keys[b];
      for (int w = 0; w < 4; ++w)
        if (ka.w[w] != kb.w[w])
          return ka.w[w] < kb.w[w];
      if (!whole) {
        const CString& ta = textOf(m_places->Objekt(a));
        const CString& tb = textOf(m_places->Objekt(b));
        if (ta.GetLength() != tb.GetLength() || ta.GetLength() > 16) {
          const int c = TextVergleich(ta, tb);
          if (c != 0)
            return up ? c < 0 : c > 0;
        }
      }
      return ka.t < kb.t;
    };
    // A unit takes at most 16 bits beside a number of at most 32: the first
    // field always fits.
    std::uint64_t* const values = reinterpret_cast<std::uint64_t*>(keys + made);
    if (whole) {
      MrsGepacktSortieren(values, count, fields, get, less, *m_places, slots);
    } else {
      MrsFeld units[16];
      std::copy(fields, fields + 16, units);
      MrsGepacktSortieren(values, count, units, get, less, *m_places, slots, false);
    }
    return;
  }

  if (n == 0 || n >= 18) {
    // Time alone: the same comparisons on a key of half the size, so a
    // large list's keys take half the memory the sort walks.
    struct MrsZeitKey {
      std::uint64_t t;
      std::uint32_t number;
    };
    // Each time at its record's number: written one after the other as the
    // records are read, which are read at their time alone.
    const std::size_t made = m_places->Gemacht();
    CSortierPuffer buffer(made * sizeof(std::uint64_t) + 2 * count * sizeof(std::uint64_t));
    std::uint64_t* const times = static_cast<std::uint64_t*>(buffer.Daten());
    std::uint64_t* const values = times + made;
    MrsFeld fields[1];
    if (m_index->HaeltAlle(count)) {
      const std::int64_t* const indexed = m_index->times.data();
      for (std::uint32_t number = 0; number < made; ++number)
        if (m_places->PlatzNr(number) != CPlatzRegister<CMessungReferenz>::kKeine) {
          times[number] = MrsDir(MrsS(indexed[number]), up);
          fields[0].Add(times[number]);
        }
    } else {
      m_places->InMachfolge([&](const CMessungReferenz* m, std::uint32_t number, std::size_t) {
        times[number] = MrsDir(MrsS(m->Zeitpunkt()), up);
        fields[0].Add(times[number]);
      }, [](std::size_t) {}, [](const CMessungReferenz* m) { Vorabrufen(&m->m_time); });
    }
    if (MrsGepacktSortieren(values, count, fields,
                            [times](std::uint32_t number, std::size_t) { return times[number]; },
                            [](std::uint32_t, std::uint32_t) { return false; }, *m_places, slots))
      return;
    // Times too far apart to be packed: sorted as pairs in the room for
    // the packed values.
    static_assert(sizeof(MrsZeitKey) <= 2 * sizeof(std::uint64_t));
    MrsZeitKey* const keys = reinterpret_cast<MrsZeitKey*>(values);
    std::size_t k = 0;
    for (std::uint32_t number = 0; number < made; ++number)
      if (m_places->PlatzNr(number) != CPlatzRegister<CMessungReferenz>::kKeine)
        keys[k++] = {times[number], number};
    std::sort(keys, keys + count, [](const MrsZeitKey& a, const MrsZeitKey& b) { return a.t < b.t; });
    m_places->Einordnen(slots, count, [keys](std::size_t i) { return keys[i].number; });
    return;
  }

  // Names of types, benches and lines: ranked once, compared as numbers.
  const CIdNameDoubleMap* names = n == 2   ? &m_types
                                  : n == 3 ? &m_baseTypes
                                  : n == 4 ? &m_benches
                                  : n == 5 ? &m_lines
                                           : nullptr;
  std::map<std::int32_t, std::uint64_t> rank;
  if (names) {
    static const CString emptyText;
    constexpr std::int32_t kUnnamed = INT32_MIN;  // an id without a name reads as an empty text
    std::vector<std::pair<const CString*, std::int32_t>> ordered;
    ordered.push_back({&emptyText, kUnnamed});
    ordered.push_back({&m_placeholder, -1});
    for (auto it = names->begin(); it != names->end(); ++it)
      ordered.push_back({&it->second, it->first});
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return TextVergleich(*a.first, *b.first) < 0; });
    std::uint64_t r = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      if (i > 0 && TextVergleich(*ordered[i - 1].first, *ordered[i].first) != 0)
        ++r;
      rank[ordered[i].second] = r;
    }
  }
  // Group orders by group id.
  std::map<std::int32_t, std::uint32_t> groupOrder;
  if (n == 9)
    for (std::size_t i = 0; i < m_groups->Count(); ++i)
      groupOrder.emplace(m_groups->At(i)->Id(), m_groups->At(i)->Ordnung());

  // Built in the order the records were made, each key at its record's
  // number: the records are read where they lie close together, and the
  // keys are written one after the other.
  const std::size_t made = m_places->Gemacht();
  CSortierPuffer buffer(made * sizeof(MrsSortKey) + 2 * count * sizeof(std::uint64_t));
  MrsSortKey* const keys = static_cast<MrsSortKey*>(buffer.Daten());
  MrsFeld fields[3];
  if (n == 6 && m_index->HaeltAlle(count)) {
    // No record is read.
    const std::int64_t* const times = m_index->times.data();
    const std::int32_t* const results = m_index->results.data();
    const std::uint32_t* const flags = m_index->flags.data();
    for (std::uint32_t number = 0; number < made; ++number)
      if (m_places->PlatzNr(number) != CPlatzRegister<CMessungReferenz>::kKeine) {
        MrsSortKey& key = *new (&keys[number])
            MrsSortKey{MrsDir(MrsS(results[number]), up), up ? ~static_cast<std::uint64_t>(flags[number]) : 0,
                       MrsS(times[number]), number};
        fields[0].Add(key.k0);
        fields[1].Add(key.k1);
        fields[2].Add(key.t);
      }
  } else {
    m_places->InMachfolge([&](const CMessungReferenz* m, std::uint32_t number, std::size_t) {
      MrsSortKey& key = *new (&keys[number]) MrsSortKey{0, 0, MrsS(m->Zeitpunkt()), number};
      switch (n) {
        case 2:
        case 3:
        case 4:
        case 5: {
          const std::int32_t id = n == 2   ? m->TypId()
                                  : n == 3 ? m->BasistypId()
                                  : n == 4 ? m->PrfstdId()
                                           : m->LinienId();
          auto it = rank.find(id);
          if (it == rank.end())
            it = rank.find(INT32_MIN);
          key.k0 = MrsDir(it->second, up);
          break;
        }
        case 6:
          key.k0 = MrsDir(MrsS(m->BewertungCode()), up);
          key.k1 = up ? ~static_cast<std::uint64_t>(m->TestPropsFlags()) : 0;
          break;
        case 7: key.k0 = MrsDir(MrsS(m->MessArtCode()), up); break;
        case 8: key.k0 = MrsDir(m->TestPropsFlags(), up); break;
        case 9: {
          const auto it = m->GruppenId() == -1 ? groupOrder.end() : groupOrder.find(m->GruppenId());
          if (it == groupOrder.end()) {
            // All without a group are equal: ordering them by their time
            // too gives one of the orders an unstable sort may, and keeps
            // the fields narrow enough to be packed.
            key.k0 = up ? 0 : std::uint64_t(1) << 32;
          } else {
            key.k0 = up ? 1 + static_cast<std::uint64_t>(it->second) : 0xFFFFFFFFULL - it->second;
          }
          break;
        }
        case 10:
          if (up)
            key.k0 = m->HatFokus() ? 2 : (m->IstMarkiert() ? 1 : 0);
          else
            key.k0 = m->HatFokus() ? 0 : (m->IstMarkiert() ? 1 : 2);
          break;
        case 11:
          // Archive records first (ascending), then by archive and position;
          // database records by ident alone. The kind above the 32-bit id.
          if (m->PkIdent() >= 0) {
            key.k0 = MrsDir(std::uint64_t(1) << 32 | MrsS32(m->PkIdent()), up);
            key.t = 0;
          } else {
            key.k0 = MrsDir(MrsS32(m->ArchivId()), up);
            key.k1 = MrsDir(m->StartImFile(), up);
          }
          break;
        case 12: key.k0 = MrsDir(m->Ordinal(), up); break;
        case 13: key.k0 = MrsDir(m->ThisLast() ? 1 : 0, up); break;
        case 14: key.k0 = MrsDir(MrsS(m->TopErrorCode()), up); break;
        default:  // time, and every column without a comparison of its own
          key.t = MrsDir(MrsS(m->Zeitpunkt()), up);
          break;
      }
      fields[0].Add(key.k0);
      fields[1].Add(key.k1);
      fields[2].Add(key.t);
    }, [](std::size_t) {}, [](const CMessungReferenz* m) {
      // The numbers a key is built from lie from m_time to m_hidden.
      Vorabrufen(&m->m_time);
      Vorabrufen(&m->m_hidden);
    });
  }
  if (MrsGepacktSortieren(reinterpret_cast<std::uint64_t*>(keys + made), count, fields,
                          [keys](std::uint32_t number, std::size_t f) {
                            return f == 0 ? keys[number].k0 : f == 1 ? keys[number].k1 : keys[number].t;
                          },
                          [keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; }, *m_places, slots))
    return;
  MrsVerdichten(keys, *m_places);
  std::sort(keys, keys + count);
  m_places->Einordnen(slots, count, [keys](std::size_t i) { return keys[i].number; });
}

void CMessungReferenzSammlung::SortierenMarkierteOben() {
  const int n = m_sortColumn;
  const bool ascending = m_ascending;
  SortiereSlots([this, n, ascending](const CMessungReferenz* a, const CMessungReferenz* b) {
    if (a->HatFokus() != b->HatFokus())
      return a->HatFokus();
    if (a->IstMarkiert() != b->IstMarkiert())
      return a->IstMarkiert();
    return Sortiervergleich(a, b, n, ascending) < 0;
  });
  m_sortValid = true;
}

// ------------------------------------------------------------ groups

CMessungGruppenInfo* CMessungReferenzSammlung::GruppeAnlegen() {
  CMessungGruppenInfo* group = m_groups->Take([] { return new CMessungGruppenInfo; });
  std::int32_t maxId = -1;
  std::uint32_t maxOrder = 0;
  for (std::size_t i = 0; i < m_groups->Count(); ++i) {
    maxId = std::max(maxId, m_groups->At(i)->m_id);
    maxOrder = std::max(maxOrder, m_groups->At(i)->m_order);
  }
  group->m_name = L"(Neu)";
  group->m_id = maxId + 1;
  group->m_order = maxOrder + 1;
  return group;
}

bool CMessungReferenzSammlung::GruppeLoeschen(int id) {
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    if (m_records->At(i)->GruppenId() == id)
      m_records->At(i)->GruppeSetzen(-1);
  CMessungGruppenInfo* group = GruppeZu(id);
  return group && m_groups->Park(group);
}

CMessungGruppenInfo* CMessungReferenzSammlung::GruppeZu(const CString& name) {
  for (std::size_t i = 0; i < m_groups->Count(); ++i)
    if (m_groups->At(i)->Name() == name)
      return m_groups->At(i);
  return nullptr;
}

const CMessungGruppenInfo* CMessungReferenzSammlung::GruppeZu(const CString& name) const {
  return const_cast<CMessungReferenzSammlung*>(this)->GruppeZu(name);
}

CMessungGruppenInfo* CMessungReferenzSammlung::GruppeZu(int id) {
  for (std::size_t i = 0; i < m_groups->Count(); ++i)
    if (m_groups->At(i)->Id() == id)
      return m_groups->At(i);
  return nullptr;
}

const CMessungGruppenInfo* CMessungReferenzSammlung::GruppeZu(int id) const {
  return const_cast<CMessungReferenzSammlung*>(this)->GruppeZu(id);
}

int CMessungReferenzSammlung::GruppenId(const CString& name) const {
  const CMessungGruppenInfo* group = GruppeZu(name);
  return group ? group->Id() : -1;
}

int CMessungReferenzSammlung::GruppenIndex(const CMessungGruppenInfo* group) const {
  return static_cast<int>(m_groups->IndexOf(group));
}

const CString& CMessungReferenzSammlung::GruppenName(int id) const {
  const CMessungGruppenInfo* group = GruppeZu(id);
  return group ? group->Name() : CMessungReferenz::m_dashString;
}

CMessungGruppenInfo* CMessungReferenzSammlung::GruppeNr(unsigned i) const { return m_groups->At(i); }
std::uint64_t CMessungReferenzSammlung::GruppenAnzahl() const { return m_groups->Count(); }

CMessungGruppenInfo* CMessungReferenzSammlung::GruppeNachOrdnung(unsigned& order) const {
  CMessungGruppenInfo* best = nullptr;
  for (std::size_t i = 0; i < m_groups->Count(); ++i) {
    CMessungGruppenInfo* group = m_groups->At(i);
    if (group->m_order >= order && (!best || group->m_order < best->m_order))
      best = group;
  }
  if (best)
    order = best->m_order + 1;
  return best;
}

bool CMessungReferenzSammlung::GruppenOrdnungTauschen(int first, int second) {
  CMessungGruppenInfo* a = GruppeZu(first);
  CMessungGruppenInfo* b = GruppeZu(second);
  if (!a || !b)
    return false;
  std::swap(a->m_order, b->m_order);
  return true;
}

bool CMessungReferenzSammlung::GruppenOrdnungAendern(int id, bool up) {
  CMessungGruppenInfo* group = GruppeZu(id);
  if (!group || m_groups->Count() < 2)
    return false;
  CMessungGruppenInfo* other = nullptr;
  if (up) {
    if (group->m_order == 0)
      return false;
    for (std::size_t i = 0; i < m_groups->Count(); ++i) {
      CMessungGruppenInfo* g = m_groups->At(i);
      if (g != group && g->m_order < group->m_order && (!other || g->m_order > other->m_order))
        other = g;
    }
    if (!other) {
      group->m_order = 0;
      return false;
    }
    group->m_order = other->m_order;
    other->m_order = group->m_order + 1;
  } else {
    for (std::size_t i = 0; i < m_groups->Count(); ++i) {
      CMessungGruppenInfo* g = m_groups->At(i);
      if (g != group && g->m_order > group->m_order && (!other || g->m_order < other->m_order))
        other = g;
    }
    if (!other)
      return false;
    const std::uint32_t old = group->m_order;
    other->m_order = old;
    group->m_order = old + 1;
  }
  if (m_sortColumn == 9)
    m_sortValid = false;
  return true;
}

void CMessungReferenzSammlung::GruppeAusblenden(int id, bool hide) {
  CMessungGruppenInfo* group = GruppeZu(id);
  if (!group)
    return;
  group->Verbergen(hide);
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    if (m_records->At(i)->GruppenId() == id)
      m_records->At(i)->Verbergen(hide);
}

bool CMessungReferenzSammlung::GruppeIstAusgeblendet(int id) {
  CMessungGruppenInfo* group = GruppeZu(id);
  if (!group)
    return false;
  bool any = false, allHidden = true;
  for (std::size_t i = 0; i < m_records->Count(); ++i) {
    const CMessungReferenz* m = m_records->At(i);
    if (m->GruppenId() != id)
      continue;
    any = true;
    allHidden = allHidden && m->IstVerborgen();
  }
  group->Verbergen(any && allHidden);
  return group->IstVerborgen();
}

CMessungGruppenInfo* CMessungReferenzSammlung::GruppeDerMarkierten() const {
  for (std::size_t i = 0; i < m_groups->Count(); ++i)
    if (m_groups->At(i)->IstGruppeDerMarkierten())
      return m_groups->At(i);
  return nullptr;
}

// ------------------------------------------------------------ display and language

void CMessungReferenzSammlung::ZeitFormatSetzen(ZeitFormat_e format, Zeitzone_e zone) {
  m_timeFormat = format;
  m_zone = zone;
  for (std::size_t i = 0; i < m_records->Count(); ++i)
    m_records->At(i)->ZeitTextBilden();
}

void CMessungReferenzSammlung::BeiSprachenwechsel() {
  using IndexTexts::Symbol;
  using IndexTexts::Text;
  m_placeholder = Text(IDS_MREF_NOT_SET);

  static const struct {
    int column;
    UINT title;  // 0: the fixed text
    const wchar_t* fixed;
    UINT tableSymbol;  // 0: the table title is the title
  } columns[] = {
      {0, IDS_MREF_TIME, nullptr, 0},
      {1, IDS_MREF_SERIAL, nullptr, 0},
      {2, IDS_MREF_TYPE, nullptr, 0},
      {3, IDS_MREF_BASE_TYPE, nullptr, 0},
      {4, IDS_MREF_TEST_BENCH, nullptr, 0},
      {5, IDS_MREF_LINE, nullptr, 0},
      {6, IDS_MREF_TEST_RESULT, nullptr, IDS_MREF_SYM_RESULT},
      {7, IDS_MREF_KIND_CLASS, nullptr, IDS_MREF_SYM_KIND},
      {8, IDS_MREF_TEST_PROPERTIES, nullptr, IDS_MREF_SYM_PROPERTIES},
      {9, IDS_MREF_GROUP, nullptr, 0},
      {10, IDS_MREF_MARKING, nullptr, IDS_MREF_SYM_MARKING},
      {11, IDS_MREF_ORIGIN, nullptr, 0},
      {12, 0, L"Ordinal", IDS_MREF_SYM_ORDINAL},
      {13, 0, L"ThisLast", IDS_MREF_SYM_THISLAST},
      {14, IDS_MREF_TOP_DEFECT, nullptr, 0},
  };
  m_titles.reset();
  m_tableTitles.reset();
  for (const auto& c : columns) {
    const CString title = c.title ? Text(c.title) : CString(c.fixed);
    m_titles.insert(c.column, title);
    m_tableTitles.insert(c.column, c.tableSymbol ? Symbol(c.tableSymbol) : title);
  }

  static const UINT special[] = {IDS_MREF_MEASUREMENTS, IDS_MREF_VALUE, IDS_MREF_LIMIT, IDS_MREF_POSITION,
                                 IDS_MREF_UNIT};
  m_specialTexts.reset();
  for (int i = 0; i < 5; ++i)
    m_specialTexts.insert(i, Text(special[i]));

  static const struct {
    int code;
    UINT text;
  } results[] = {{1, IDS_MREF_OK}, {0, IDS_MREF_NOK}, {2, IDS_MREF_NOT_EVALUATED}, {3, IDS_MREF_SYS_ERR}};
  m_resultNames.reset();
  CResourceSea* sea = CSeaBase::ApplicationSea();
  for (std::size_t i = 0; i < 4; ++i) {
    CString name = sea ? sea->LookupGetString(L"LongResultNames", i, CString()) : CString();
    if (name.IsEmpty() || name == L"-")
      name = Text(results[i].text);
    m_resultNames.insert(results[i].code, name);
  }

  static const struct {
    int code;
    UINT text;
  } kinds[] = {{0, IDS_MREF_KIND_NOT_SET},   {1, IDS_MREF_KIND_NORMAL},  {2, IDS_MREF_KIND_REFERENCE},
               {3, IDS_MREF_KIND_SPECIAL},   {4, IDS_MREF_KIND_TEST},    {5, IDS_MREF_KIND_AVERAGE},
               {6, IDS_MREF_KIND_RETYPED},   {7, IDS_MREF_KIND_WAVE},    {10, IDS_MREF_KIND_EVALUATION}};
  m_kindNames.reset();
  for (const auto& k : kinds)
    m_kindNames.insert(k.code, Text(k.text));

  if (m_timeFormat != zfIso)
    for (std::size_t i = 0; i < m_records->Count(); ++i)
      m_records->At(i)->ZeitTextBilden();
}

void CMessungReferenzSammlung::DebugDump(const wchar_t* title, unsigned maxLines) const {
  if (title && title[0] && title[0] != L'0')
    PrWin::OutputFormat(PrWin::Configuration, PrWin::Plain, L"%s\n", title);
  const std::size_t count = m_records->Count();
  if (count == 0) {
    PrWin::Output(L"(Liste ist leer)\n", PrWin::Configuration, PrWin::Plain);
    return;
  }
  wchar_t buffer[CMessungReferenz::kDumpBuffer];
  PrWin::OutputFormat(PrWin::Configuration, PrWin::Plain, L"%s\n", m_records->At(0)->ToStringHeader(buffer));
  const std::size_t shown = std::min<std::size_t>(count, maxLines);
  for (std::size_t i = 0; i < shown; ++i)
    PrWin::OutputFormat(PrWin::Configuration, PrWin::Plain, L"%s\n", m_records->At(i)->ToString(buffer));
  if (shown < count)
    PrWin::Output(L"[...]\n", PrWin::Configuration, PrWin::Plain);
  PrWin::OutputFormat(PrWin::Configuration, PrWin::Plain, L"----- %d Eintr\u00e4ge -----\n",
                      static_cast<int>(count));
}
