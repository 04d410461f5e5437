/*
 * Keeps large numbers of single test values in condensed records, replacing their texts by ids
 * from one name table per kind. Filing turns the texts into ids, looks for a record with the same
 * five key ids and overwrites or appends it. The record array has a sorted front part and an
 * unsorted tail indexed by a hash map; the two are merged before records are listed or written.
 * Reading accepts full item records (version 0), which are filed one by one, or condensed records
 * (version 1), whose ids are translated to those of this store. Items built from records circulate
 * between lists and a pool, and a separate part arranges items into groups by mode and channel.
 */
#include "varnholt/format/ProtocolStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "fannulo/PrWin.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CGtrProtocolStore, CStoreModule)

namespace ProtocolStoreFile {

const wchar_t kUnexpectedEof[] = L"Unexpected EOF in ReadChunkData";

// The target must hold max_chars characters; a longer name is cut to max_chars - 1 so that the
// terminator fits. Null gives an empty name, and the copy is then skipped because there is no
// source to read.
void CopyName(wchar_t* target, const wchar_t* source) {
  const std::size_t n = source ? std::min<std::size_t>(std::wcslen(source), CGtrProtocolGroup::max_chars - 1) : 0;
  if (n)
    std::wmemcpy(target, source, n);
  target[n] = 0;
}

// The record fields of each name-table kind.
std::uint16_t* Field(CGtrProtocolStore::SKondensProtokoll& r, int kind) {
  switch (kind) {
    case CGtrProtocolStore::kModes: return reinterpret_cast<std::uint16_t*>(&r.mode);
    case CGtrProtocolStore::kChannels: return reinterpret_cast<std::uint16_t*>(&r.channel);
    case CGtrProtocolStore::kLocations: return reinterpret_cast<std::uint16_t*>(&r.location);
    case CGtrProtocolStore::kInstruments: return reinterpret_cast<std::uint16_t*>(&r.instrument);
    case CGtrProtocolStore::kParameters: return reinterpret_cast<std::uint16_t*>(&r.parameter);
    case CGtrProtocolStore::kUnits: return &r.unit;
    case CGtrProtocolStore::kLabels: return &r.label;
    default: return &r.specification;
  }
}

}  // namespace ProtocolStoreFile

using RecordIo::Have;

// ------------------------------------------------------------ CGtrProtocolGroup

void CGtrProtocolGroup::Neubeginn(const wchar_t* first, const wchar_t* second) {
  // Drops the pointers only; the members belong to others, as the group object is reused.
  m_members.RemoveAll();
  ProtocolStoreFile::CopyName(m_first, first);
  ProtocolStoreFile::CopyName(m_second, second);
}

// ------------------------------------------------------------ CProtocolNameTable

int CProtocolNameTable::Id(const CString& text) const {
  if (text.IsEmpty())
    return 0;
  const auto found = m_ids.find(std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength())));
  return found == m_ids.end() ? -1 : found->second;
}

// Into an empty table, "A" gets id 1 and "B" id 2; entering "A" again returns 1. The empty text
// returns 0 without using a place. A full table still finds its known texts and gives -1 only for
// new ones.
int CProtocolNameTable::Enter(const CString& text) {
  const int id = Id(text);
  if (id >= 0)
    return id;
  if (Count() >= kMaxId)
    return -1;
  m_texts.push_back(text);
  // The count after the insertion is the id, so id n stands at index n - 1; Text relies on this.
  const int created = Count();
  m_ids.emplace(std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength())), created);
  return created;
}

const CString& CProtocolNameTable::Text(int id) const {
  static const CString empty;
  return id >= 1 && id <= Count() ? m_texts[static_cast<std::size_t>(id) - 1] : empty;
}

// ------------------------------------------------------------ CGtrProtocolStore

bool CGtrProtocolStore::Key::operator==(const Key& o) const { return std::memcmp(id, o.id, sizeof id) == 0; }

std::size_t CGtrProtocolStore::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = 0;
  // The cast to unsigned keeps a negative id within 16 bits: -1 enters as 0xFFFF instead of
  // setting the upper bits through sign extension.
  for (const std::int16_t part : k.id)
    h = (h ^ static_cast<std::uint16_t>(part)) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

CGtrProtocolStore::Key CGtrProtocolStore::KeyOf(const SKondensProtokoll& r) {
  return Key{{r.mode, r.channel, r.location, r.instrument, r.parameter}};
}

// Orders by the numbers of the ids, mode first and parameter last. Ids are given in order of first
// entry, so this is not an alphabetical order of the texts.
bool CGtrProtocolStore::KeyLess(const SKondensProtokoll& a, const SKondensProtokoll& b) {
  const Key ka = KeyOf(a), kb = KeyOf(b);
  return std::lexicographical_compare(std::begin(ka.id), std::end(ka.id), std::begin(kb.id), std::end(kb.id));
}

CGtrProtocolStore::CGtrProtocolStore() : CStoreModule("GtPS") {}

// Items handed out in a caller's own list are not reached here; they return to the store only
// through LeereTempProtListe.
CGtrProtocolStore::~CGtrProtocolStore() {
  for (CObList* list : {&m_temporary, &m_pool})
    for (POSITION p = list->GetHeadPosition(); p;)
      delete list->GetNext(p);
}

// Grows ahead so that filing single records does not reallocate each time: the first record
// reserves 50 places, the 51st 100. A large request is met exactly: 1000 records into an empty
// table reserve 1000. Growth moves the records, so pointers to them become invalid.
void CGtrProtocolStore::MehrKondesProtokolle(std::size_t count) {
  if (count <= m_records.capacity())
    return;
  const std::size_t held = m_records.size();
  m_records.reserve(std::max(count, held < 50 ? std::size_t(50) : 2 * held));
}

// Enters the text when it is new, so calling it can change the table. A negative result means the
// table is full and has already been reported.
int CGtrProtocolStore::LookupId(Kind kind, const CString& text) {
  const int id = m_names[kind].Enter(text);
  if (id < 0)
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"Protocol store: table %d holds %d texts, \"%s\" finds no room; the value is not filed.\n",
                  static_cast<int>(kind), CProtocolNameTable::kMaxId, text);
  return id;
}

// Binary search in the sorted front part, then the hash map for the tail. The returned pointer
// holds only until a record is added or the table is sorted.
CGtrProtocolStore::SKondensProtokoll* CGtrProtocolStore::FindRecord(const Key& key) {
  SKondensProtokoll probe{};
  // Relies on the five key ids being the first fields of the record, without gaps and in the order
  // of KeyOf.
  std::memcpy(&probe, key.id, sizeof key.id);
  const auto sortedEnd = m_records.begin() + static_cast<std::ptrdiff_t>(m_sorted);
  const auto at = std::lower_bound(m_records.begin(), sortedEnd, probe, KeyLess);
  if (at != sortedEnd && KeyOf(*at) == key)
    return &*at;
  const auto recent = m_recent.find(key);
  return recent == m_recent.end() ? nullptr : &m_records[recent->second];
}

// There is one record per key: filing 1.5 and then 2.0 under the same key leaves a single record
// with 2.0. False means that a text found no room; the records are then unchanged, though texts
// that did fit stay in their tables.
bool CGtrProtocolStore::ProtItemEinsortieren(const CPalvornMFC& key, float value, float limit, float position,
                                             const CString& unit, const CString& label,
                                             const CString& specification) {
  // The results are later indexed by kind, so the order of this list has to follow the order of
  // the kinds.
  const int ids[] = {LookupId(kModes, key.Mode()),          LookupId(kChannels, key.Channel()),
                     LookupId(kLocations, key.Location()),  LookupId(kInstruments, key.Instrument()),
                     LookupId(kParameters, key.Parameter()), LookupId(kUnits, unit),
                     LookupId(kLabels, label),              LookupId(kSpecifications, specification)};
  if (std::any_of(std::begin(ids), std::end(ids), [](int id) { return id < 0; }))
    return false;
  Key k;
  for (int i = 0; i < 5; ++i)
    k.id[i] = static_cast<std::int16_t>(ids[i]);
  SKondensProtokoll* record = FindRecord(k);
  if (!record) {
    MehrKondesProtokolle(m_records.size() + 1);
    SKondensProtokoll fresh{};
    std::memcpy(&fresh, k.id, sizeof k.id);
    m_records.push_back(fresh);
    // The map keeps an index, not a pointer, because the array may move when it grows. For the
    // same reason the record's address is taken only after the insertion.
    m_recent.emplace(k, m_records.size() - 1);
    record = &m_records.back();
  }
  record->value = value;
  record->limit = limit;
  record->position = position;
  record->unit = static_cast<std::uint16_t>(ids[kUnits]);
  record->label = static_cast<std::uint16_t>(ids[kLabels]);
  record->specification = static_cast<std::uint16_t>(ids[kSpecifications]);
  return true;
}

// Sorts just the tail and merges it, so with 1000 sorted records and 3 new ones only the 3 are
// sorted. Equal keys do not occur in the two parts, since filing looks in both before it appends.
void CGtrProtocolStore::Sortieren() {
  if (m_sorted == m_records.size())
    return;
  const auto middle = m_records.begin() + static_cast<std::ptrdiff_t>(m_sorted);
  std::sort(middle, m_records.end(), KeyLess);
  std::inplace_merge(m_records.begin(), middle, m_records.end(), KeyLess);
  m_sorted = m_records.size();
  // The merge has moved the records, so the stored indices no longer fit; the binary search now
  // covers the whole table.
  m_recent.clear();
}

// The reference shows a sorted table only until the next filing, which may append out of order.
const std::vector<CGtrProtocolStore::SKondensProtokoll>& CGtrProtocolStore::Records() {
  Sortieren();
  return m_records;
}

// Files without a label: a record that already exists under the key gets the empty label in place
// of its own.
bool CGtrProtocolStore::ProtokollEintragEintragen(const CPalvornMFC& key, float value, float limit, float position,
                                                  const CString& unit, const CString& specification) {
  m_payloadVersion = kPayloadVersion;
  HabeDatenErhalten(true);
  return ProtItemEinsortieren(key, value, limit, position, unit, CString(), specification);
}

bool CGtrProtocolStore::ProtokollEintragEintragen(const CProtocolItem& item) {
  m_payloadVersion = kPayloadVersion;
  HabeDatenErhalten(true);
  return ProtItemEinsortieren(item.Palvorn(), item.Value(), item.Limit(), item.Position(), item.Unit(),
                              item.Label(), item.Specification());
}

bool CGtrProtocolStore::FindeProtokollEintrag(CProtocolItem& item) {
  // In payload version 0 the items are in the temporary list and are found by entry number, not by
  // key, and the whole item is assigned.
  if (m_payloadVersion == 0) {
    for (POSITION p = m_temporary.GetHeadPosition(); p;) {
      auto* candidate = static_cast<CProtocolItem*>(m_temporary.GetNext(p));
      if (candidate->EntryNumber() == item.EntryNumber()) {
        item = *candidate;
        return true;
      }
    }
    return false;
  }
  const CPalvornMFC& key = item.Palvorn();
  const int ids[] = {LookupId(kModes, key.Mode()), LookupId(kChannels, key.Channel()),
                     LookupId(kLocations, key.Location()), LookupId(kInstruments, key.Instrument()),
                     LookupId(kParameters, key.Parameter())};
  if (std::any_of(std::begin(ids), std::end(ids), [](int id) { return id < 0; }))
    return false;
  Key k;
  for (int i = 0; i < 5; ++i)
    k.id[i] = static_cast<std::int16_t>(ids[i]);
  const SKondensProtokoll* record = FindRecord(k);
  if (!record)
    return false;
  // A record holds just these three numbers and three texts. Average, type, evaluation mode and
  // defect values of the passed item stay as the caller set them.
  item.Value(record->value);
  item.Limit(record->limit);
  item.Position(record->position);
  item.Unit(m_names[kUnits].Text(record->unit));
  item.Label(m_names[kLabels].Text(record->label));
  item.Specification(m_names[kSpecifications].Text(record->specification));
  return true;
}

// The item leaves the pool and belongs to the caller until it is put into a list that is emptied
// back into the pool.
CProtocolItem* CGtrProtocolStore::ItemFromPool() {
  return m_pool.IsEmpty() ? new CProtocolItem : static_cast<CProtocolItem*>(m_pool.RemoveTail());
}

CProtocolItem* CGtrProtocolStore::ItemOf(const SKondensProtokoll& r) {
  CProtocolItem* item = ItemFromPool();
  item->Palvorn(CPalvornMFC(m_names[kModes].Text(r.mode), m_names[kChannels].Text(r.channel),
                            m_names[kLocations].Text(r.location), m_names[kInstruments].Text(r.instrument),
                            m_names[kParameters].Text(r.parameter), CString()));
  item->Value(r.value);
  item->Limit(r.limit);
  item->Position(r.position);
  item->Unit(m_names[kUnits].Text(r.unit));
  item->Specification(m_names[kSpecifications].Text(r.specification));
  return item;
}

// Appends in key order to the caller's list, or to the store's own for null. Neither is emptied
// first, so a second call without LeereTempProtListe adds the items again.
int CGtrProtocolStore::BildeTempProtListe(CObList* target) {
  CObList& out = target ? *target : m_temporary;
  Sortieren();
  for (const SKondensProtokoll& r : m_records)
    out.AddTail(ItemOf(r));
  return static_cast<int>(m_records.size());
}

int CGtrProtocolStore::BildeTempProtListe(const CString& mode, const CString& channel, CObList* target) {
  // Uses Id rather than LookupId, so asking for an unknown name does not enter it. An unknown name
  // ends the call with 0, while an empty one has id 0 and selects the records without that text.
  const int modeId = m_names[kModes].Id(mode);
  const int channelId = m_names[kChannels].Id(channel);
  if (modeId < 0 || channelId < 0)
    return 0;
  CObList& out = target ? *target : m_temporary;
  Sortieren();
  int count = 0;
  for (const SKondensProtokoll& r : m_records) {
    if (r.mode != modeId || r.channel != channelId)
      continue;
    CProtocolItem* item = ItemOf(r);
    item->Palvorn(CPalvornMFC(mode, channel, m_names[kLocations].Text(r.location),
                              m_names[kInstruments].Text(r.instrument), m_names[kParameters].Text(r.parameter),
                              CString()));
    out.AddTail(item);
    ++count;
  }
  return count;
}

// Recycles the items instead of deleting them. Pointers kept from the list must not be used
// afterwards, as the same objects are filled with other values later.
void CGtrProtocolStore::LeereTempProtListe(CObList* list) {
  CObList& from = list ? *list : m_temporary;
  while (!from.IsEmpty())
    m_pool.AddTail(from.RemoveHead());
}

// Lists the names in order of first entry. A name stays listed even when no record uses it,
// because the tables are not shortened when records go.
int CGtrProtocolStore::NenneAlleModes(CStringList& out) const {
  for (int id = 1; id <= m_names[kModes].Count(); ++id)
    out.AddTail(m_names[kModes].Text(id));
  return m_names[kModes].Count();
}

int CGtrProtocolStore::NenneAlleKanaele(CStringList& out) const {
  for (int id = 1; id <= m_names[kChannels].Count(); ++id)
    out.AddTail(m_names[kChannels].Text(id));
  return m_names[kChannels].Count();
}

void CGtrProtocolStore::ChunkInfoSetzen(CGtrDataChunkInfo* info) const {
  StoreChunkInfoSetzen(info, StartImFile(), 5, HasData(), UserIfName());
}

// The name tables are kept, so ids given so far stay valid for records filed later. Sorted count
// and index map have to go together with the records, since both describe places in that array.
void CGtrProtocolStore::ResetContent() {
  CStoreModule::ResetContent();
  LeereTempProtListe();
  m_stateGroupList.RemoveAll();
  m_groupCount = 0;
  m_records.clear();
  m_sorted = 0;
  m_recent.clear();
}

// ------------------------------------------------------------ reading

int CGtrProtocolStore::ReadChunk(CFile& file) {
  // Cleared first, so a read that breaks off leaves the store marked as empty.
  HabeDatenErhalten(false);
  if (!ReadChunkInfo(file))
    return 0;
  std::uint32_t version = 0;
  if (!Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, version))
    return Fail(CStorageException::UnexpectedEof, ProtocolStoreFile::kUnexpectedEof);
  if (version >= 2)
    throw CStorageException(CStorageException::UnknownVersion, L"Unbekannte Daten-Version", Where());
  m_payloadVersion = version;
  LeereTempProtListe();
  std::uint32_t n = 0;
  if (!Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, n))
    return Fail(CStorageException::UnexpectedEof, ProtocolStoreFile::kUnexpectedEof);
  // With no items the store stays in version 0. An empty version 1 chunk takes the normal path
  // instead, because name tables still follow its record count.
  if (version == 0 && n == 0) {
    AdvanceToSubchunk(file);
    return ReadSubchunks(file);
  }
  if (!(version == 0 ? ReadRecordsV0(file, n) : ReadRecordsV1(file, n)))
    return Fail(CStorageException::UnexpectedEof, ProtocolStoreFile::kUnexpectedEof);
  // Whichever form was read, the values are now condensed records, so lookups go by key and a
  // later write uses the condensed form.
  m_payloadVersion = kPayloadVersion;
  HabeDatenErhalten(n > 0);
  // The name tables may have been left before their end, so the position is set to the subchunks
  // explicitly.
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

// The 100 bytes are nine text counts (36), entry number and type (8), the reserved block (16),
// measured flag and reserved word (8), four floats (16) and four defect values (16). The product
// is formed in 64 bits: 50,000,000 records need 5,000,000,000 bytes, which would wrap in 32.
// Checking before the vector is created keeps a wrong count from causing a huge allocation.
bool CGtrProtocolStore::ReadRecordsV0(CFile& file, std::uint32_t n) {
  // A form-0 record with empty texts takes 100 bytes; the records are filed
  // only when every one could be read.
  if (!Have(file, ChunkEnd(), std::uint64_t(n) * 100))
    return false;
  std::vector<CProtocolItem> items(n);
  for (CProtocolItem& item : items) {
    // Records with texts are longer than the minimum checked above, so each one is also tested
    // against the chunk's end.
    if (!item.AusDateiLesen(file, 0) || file.GetPosition() > ChunkEnd())
      return false;
    const float value = item.Value(), limit = item.Limit(), position = item.Position(), average = item.Average();
    if (std::isnan(value) || std::isnan(limit) || std::isnan(position) || std::isnan(average)) {
      PrWin::Output(PrWin::General, L"Single value %s has illegal numbers: %g / %g @ %g ^ %g\n",
                    item.IdentificationString(), static_cast<double>(value), static_cast<double>(limit),
                    static_cast<double>(position), static_cast<double>(average));
      // Only the NaN numbers become 0; the others of the same item are kept, so 3.5 with a NaN
      // limit is filed as 3.5 with limit 0.
      const auto zeroed = [](float v) { return std::isnan(v) ? 0.0f : v; };
      item.Value(zeroed(value));
      item.Limit(zeroed(limit));
      item.Position(zeroed(position));
      item.Average(zeroed(average));
    }
  }
  for (const CProtocolItem& item : items)
    ProtItemEinsortieren(item.Palvorn(), item.Value(), item.Limit(), item.Position(), item.Unit(), item.Label(),
                         item.Specification());
  return true;
}

// The records are read as raw memory, so the layout of SKondensProtokoll is the file format. Their
// ids still refer to the file's own name tables, which come after them, and mean nothing here
// until they are translated.
bool CGtrProtocolStore::ReadRecordsV1(CFile& file, std::uint32_t n) {
  // The table changes only when every record could be read.
  std::vector<SKondensProtokoll> read;
  if (!Have(file, ChunkEnd(), std::uint64_t(n) * sizeof(SKondensProtokoll)))
    return false;
  read.resize(n);
  if (!RecordIo::ReadExact(file, read.data(), n * static_cast<std::uint32_t>(sizeof(SKondensProtokoll))))
    return false;
  for (SKondensProtokoll& r : read)
    r.spare1 = r.spare2 = 0;
  m_recent.clear();
  m_records.clear();
  MehrKondesProtokolle(n);
  m_records.assign(read.begin(), read.end());
  // Nothing counts as sorted while the ids are being exchanged.
  m_sorted = 0;
  NamenstabelleAbgleichen(file);
  // The translated ids no longer follow the file's order; of two records
  // that meet on one key the later wins, as in filing.
  std::stable_sort(m_records.begin(), m_records.end(), KeyLess);
  // Closes the gaps in place. For the sorted keys A, A, B the second A overwrites the first and B
  // moves to index 1, leaving 2 records. The later one wins because the stable sort keeps the file
  // order among equal keys.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (kept > 0 && KeyOf(m_records[kept - 1]) == KeyOf(m_records[i]))
      m_records[kept - 1] = m_records[i];
    else
      m_records[kept++] = m_records[i];
  }
  m_records.resize(kept);
  m_sorted = kept;
  return true;
}

// Each entry is a 4-byte id, a length byte and the text. If the file calls a mode 3 that this
// store knows as 7, the mode fields with 3 become 7. Ids without an entry stay as they are, and
// what was collected before a break is still applied.
void CGtrProtocolStore::NamenstabelleAbgleichen(CFile& file) {
  // File id -> store id per kind, as 16-bit field values; a short read or an
  // oversized entry ends the reading of the tables.
  std::unordered_map<std::uint16_t, std::uint16_t> translation[kKinds];
  bool needed[kKinds] = {};
  bool reading = true;
  for (int kind = 0; kind < kKinds && reading; ++kind) {
    std::uint32_t m = 0;
    if (!Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, m))
      break;
    const bool signedIds = kind <= kParameters;
    for (std::uint32_t i = 0; i < m; ++i) {
      std::uint8_t head[5];
      if (!Have(file, ChunkEnd(), 5) || !RecordIo::ReadExact(file, head, 5) || head[4] > kMaxNameBytes ||
          !Have(file, ChunkEnd(), head[4])) {
        reading = false;
        break;
      }
      char bytes[kMaxNameBytes];
      if (!RecordIo::ReadExact(file, bytes, head[4])) {
        reading = false;
        break;
      }
      const std::uint32_t fileId = LoadU32(head);
      // A text that finds no room is mapped to 0, the id of the empty text.
      int storeId = LookupId(static_cast<Kind>(kind), DecodeText(bytes, head[4], CP_ACP));
      if (storeId < 0)
        storeId = 0;
      // Ids beyond the record fields' range name no record.
      const std::int64_t asField = signedIds ? std::int64_t(static_cast<std::int32_t>(fileId)) : std::int64_t(fileId);
      // An id of 0xFFFFFFFF is -1 for a signed kind and fits the field; for an unsigned kind it is
      // 4294967295 and is passed over.
      if (signedIds ? (asField < INT16_MIN || asField > INT16_MAX) : asField > UINT16_MAX)
        continue;
      const auto field = static_cast<std::uint16_t>(asField);
      translation[kind][field] = static_cast<std::uint16_t>(storeId);
      // When file and store agree on the ids of a kind, the walk over the records below is spared
      // for it.
      needed[kind] |= static_cast<int>(field) != storeId;
    }
  }
  for (int kind = 0; kind < kKinds; ++kind) {
    if (!needed[kind])
      continue;
    for (SKondensProtokoll& r : m_records) {
      std::uint16_t* field = ProtocolStoreFile::Field(r, kind);
      // Each field is looked up once with its original id. Replacing id by id over the whole table
      // could translate a value twice, for example 3 to 7 and then 7 to 9.
      const auto found = translation[kind].find(*field);
      if (found != translation[kind].end())
        *field = found->second;
    }
  }
}

// ------------------------------------------------------------ writing

void CGtrProtocolStore::WriteNameTables(CFile& file) const {
  for (const CProtocolNameTable& table : m_names) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(table.Count()));
    for (int id = 1; id <= table.Count(); ++id) {
      const std::string bytes = RecordIo::EncodeCut(table.Text(id), CP_ACP, kMaxNameBytes);
      RecordIo::WriteU32(file, static_cast<std::uint32_t>(id));
      const auto length = static_cast<std::uint8_t>(bytes.size());
      file.Write(&length, 1);
      if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
  }
}

// The base class is called without subchunks, since they have to follow the payload written here.
int CGtrProtocolStore::WriteChunk(CFile& file, int withSubchunks) {
  const int result = CStoreModule::WriteChunk(file, 0);
  RecordIo::WriteU32(file, m_payloadVersion);
  if (m_payloadVersion >= 1) {
    // Puts the records into key order, so the file does not depend on the order of filing.
    Sortieren();
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_records.size()));
    if (!m_records.empty())
      file.Write(m_records.data(), static_cast<UINT>(m_records.size() * sizeof(SKondensProtokoll)));
    WriteNameTables(file);
  } else if (HasData() && !m_temporary.IsEmpty()) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_temporary.GetCount()));
    for (POSITION p = m_temporary.GetHeadPosition(); p;)
      static_cast<const CProtocolItem*>(m_temporary.GetNext(p))->InDateiSchreiben(file, 0);
  } else {
    RecordIo::WriteU32(file, 0);
  }
  // The bitwise & evaluates both sides, so the subchunks are written even when the first result is
  // 0.
  return withSubchunks ? result & WriteSubchunks(file) : result;
}

// ------------------------------------------------------------ state groups

CGtrProtocolGroup* CGtrProtocolStore::NeueGruppe(const wchar_t* first, const wchar_t* second) {
  if (m_groupCount == m_groups.size()) {
    const std::size_t grown = m_groups.empty() ? 16 : 2 * m_groups.size();
    while (m_groups.size() < grown)
      m_groups.push_back(std::make_unique<CGtrProtocolGroup>());
  }
  CGtrProtocolGroup* group = m_groups[m_groupCount++].get();
  group->Neubeginn(first, second);
  return group;
}

// Returns the first group that fits, so with empty search names the order of the list decides.
// Both names must be valid pointers, since their first character is read.
CGtrProtocolGroup* CGtrProtocolStore::FindeInListe(CObList& list, const wchar_t* first, const wchar_t* second) {
  // An empty search name matches any name.
  for (POSITION p = list.GetHeadPosition(); p;) {
    auto* group = static_cast<CGtrProtocolGroup*>(list.GetNext(p));
    if ((!*first || std::wcscmp(first, group->FirstName()) == 0) &&
        (!*second || std::wcscmp(second, group->SecondName()) == 0))
      return group;
  }
  return nullptr;
}

// Builds two levels: a state group per mode and channel, within it a member group, and the items
// in that. Groups appear in the order in which the items first bring their names. The lists hold
// the given item pointers without owning them, so the items must live as long as the groups are
// used.
void CGtrProtocolStore::GruppenSortieren(const std::vector<CProtocolItem*>& items) {
  m_stateGroupList.RemoveAll();
  // Releases the earlier groups for reuse, so pointers to them from a previous call will soon show
  // other names and members.
  m_groupCount = 0;
  for (CProtocolItem* item : items) {
    const wchar_t* mode = item->Palvorn().Mode();
    const wchar_t* channel = item->Palvorn().Channel();
    CGtrProtocolGroup* state = FindeInListe(m_stateGroupList, mode, channel);
    if (!state) {
      state = NeueGruppe(mode, channel);
      m_stateGroupList.AddTail(state);
    }
    CGtrProtocolGroup* member = FindeInListe(state->Members(), mode, channel);
    if (!member) {
      member = NeueGruppe(mode, channel);
      state->Members().AddTail(member);
    }
    member->Members().AddTail(item);
  }
}
