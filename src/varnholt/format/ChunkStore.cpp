#include "varnholt/format/ChunkStore.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "fannulo/PrWin.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/KurvenIndexScan.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/Palvorn.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNAMIC(CChunkStore, CStoreModule)

bool CChunkStore::StorageDebugVerbose = false;

namespace {

using CurveIo::Empty;
using CurveIo::Same;
using CurveIo::kBitmapStore;

// The narrowest form of each label field: 12, 12, 40, 40, 40 bytes.
constexpr std::uint64_t kFieldBytes[5] = {12, 12, 40, 40, 40};

std::uint64_t LeastLabelBytes(int fields) {
  std::uint64_t n = 0;
  for (int i = 0; i < std::min(fields, 5); ++i)
    n += kFieldBytes[i];
  return n;
}

// Equal where the wanted text is neither null nor empty.
bool SameWhereGiven(const wchar_t* own, const wchar_t* wanted) { return Empty(wanted) || Same(own, wanted); }

bool MatchesKey(const CCurveStore& store, const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  return Same(store.Mode(), mode) && Same(store.Chan(), channel) && SameWhereGiven(store.Location(), location) &&
         SameWhereGiven(store.Instrument(), instrument) && SameWhereGiven(store.Parameter(), parameter) &&
         SameWhereGiven(store.Sensor(), sensor);
}

bool SameKey(const CCurveStore& a, const CCurveStore& b) {
  return Same(a.Mode(), b.Mode()) && Same(a.Chan(), b.Chan()) && Same(a.Location(), b.Location()) &&
         Same(a.Instrument(), b.Instrument()) && Same(a.Parameter(), b.Parameter()) && Same(a.Sensor(), b.Sensor());
}

// A hash of the whole key, equal for stores SameKey calls equal.
std::size_t WholeKeyHash(const CCurveStore& store) {
  const std::hash<std::wstring_view> hash;
  std::size_t h = 0;
  for (const wchar_t* text : {store.Mode(), store.Chan(), store.Location(), store.Instrument(), store.Parameter(),
                              store.Sensor()})
    h = h * 1000003u ^ hash(std::wstring_view(text ? text : L""));
  return h;
}

std::size_t KeyHash(const wchar_t* mode, const wchar_t* channel) {
  const std::hash<std::wstring_view> hash;
  return hash(std::wstring_view(mode ? mode : L"")) * 31u ^ hash(std::wstring_view(channel ? channel : L""));
}

}  // namespace

// The stores of the list by the hash of mode and channel: sorted once per
// read (stably, so that equal hashes keep the list order); stores attached
// while reading are chained by hash in the order attached (a first read
// attaches them all, without a block of its own for each).
struct CChunkStore::SIndex {
  using Entry = std::pair<std::size_t, CCurveStore*>;
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct SAttached {
    CCurveStore* store;
    std::uint32_t next;
  };
  // An open-addressed slot per hash: its first and last attached store.
  struct SChain {
    std::size_t hash = 0;
    std::uint32_t first = kNone;
    std::uint32_t last = kNone;
  };
  std::vector<Entry> sorted;
  std::vector<SAttached> attached;
  std::vector<SChain> chains;
  std::size_t chainCount = 0;

  void Build(const std::vector<CCurveStore*>& stores) {
    sorted.clear();
    sorted.reserve(stores.size());
    for (CCurveStore* store : stores)
      sorted.emplace_back(KeyHash(store->Mode(), store->Chan()), store);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
  }
  void ClearAttached() {
    attached.clear();
    std::fill(chains.begin(), chains.end(), SChain{});
    chainCount = 0;
  }
  std::size_t Home(std::size_t hash) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32) &
           (chains.size() - 1);
  }
  // The slot of the hash, or the empty one where it would go.
  std::size_t Slot(std::size_t hash) const {
    std::size_t i = Home(hash);
    while (chains[i].first != kNone && chains[i].hash != hash)
      i = (i + 1) & (chains.size() - 1);
    return i;
  }
  void Add(CCurveStore* store) {
    // Grown at half full, so that a probe stays short.
    if (2 * (chainCount + 1) > chains.size()) {
      std::vector<SChain> old(chains.empty() ? 64 : 2 * chains.size());
      old.swap(chains);
      for (const SChain& chain : old)
        if (chain.first != kNone)
          chains[Slot(chain.hash)] = chain;
    }
    const std::size_t hash = KeyHash(store->Mode(), store->Chan());
    const auto at = static_cast<std::uint32_t>(attached.size());
    attached.push_back({store, kNone});
    SChain& chain = chains[Slot(hash)];
    if (chain.first == kNone) {
      chain = {hash, at, at};
      ++chainCount;
    } else {
      attached[chain.last].next = at;
      chain.last = at;
    }
  }
  // The first store of the list that the label names: those from before the
  // read stand before those attached during it.
  CCurveStore* Find(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
                    const wchar_t* parameter, const wchar_t* sensor) const {
    const std::size_t hash = KeyHash(mode, channel);
    auto at = std::lower_bound(sorted.begin(), sorted.end(), hash,
                               [](const Entry& e, std::size_t h) { return e.first < h; });
    for (; at != sorted.end() && at->first == hash; ++at)
      if (MatchesKey(*at->second, mode, channel, location, instrument, parameter, sensor))
        return at->second;
    if (chainCount == 0)
      return nullptr;
    for (std::uint32_t i = chains[Slot(hash)].first; i != kNone; i = attached[i].next)
      if (MatchesKey(*attached[i].store, mode, channel, location, instrument, parameter, sensor))
        return attached[i].store;
    return nullptr;
  }
};

CChunkStore::CChunkStore(const char dtype[4]) : CStoreModule(dtype) {}

CChunkStore::~CChunkStore() {
  for (CCurveStore* store : m_reuse)
    delete store;
  delete m_fillIndex;
}

CChunkStore::CIndexedFinding::CIndexedFinding(CChunkStore* chunk) {
  // A running read keeps its own index.
  if (!chunk || chunk->m_index)
    return;
  if (!chunk->m_fillIndex)
    chunk->m_fillIndex = new SIndex;
  chunk->m_fillIndex->ClearAttached();
  chunk->m_fillIndex->Build(chunk->m_stores);
  chunk->m_index = chunk->m_fillIndex;
  m_chunk = chunk;
}

CChunkStore::CIndexedFinding::~CIndexedFinding() {
  if (m_chunk && m_chunk->m_index == m_chunk->m_fillIndex)
    m_chunk->m_index = nullptr;
}

int CChunkStore::Short() {
  return Fail(CStorageException::UnexpectedEof, CurveIo::kShortPayload) ? 1 : 0;
}

bool CChunkStore::ReadLabels(CFile& file, CStoreLabel* label) {
  return CCurveStore::ReadLabelsStat(file, label, nullptr, m_unicodeLabels, ChunkEnd());
}

void CChunkStore::WriteLabels(CFile& file, CStoreLabel* label) { CCurveStore::WriteLabelsStat(file, label); }

bool CChunkStore::Marken(CFile& file, int bRead) {
  if (!bRead) {
    RecordIo::WriteU32(file, m_version);
    return true;
  }
  return RecordIo::Have(file, ChunkEnd(), 4) && RecordIo::ReadU32(file, m_version);
}

// ------------------------------------------------------------ the store list

CCurveStore* CChunkStore::AttachStore(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                      const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  CCurveStore* store;
  if (!m_reuse.empty()) {
    store = m_reuse.back();
    m_reuse.pop_back();
  } else {
    store = NewCurveStore();
    store->SetUserIfName(store->MeineKurvenSind());
    store->SetBitmapId(kBitmapStore);
    store->Create(store->MeineKurvenIntern(), this);
  }
  store->Zuordnen(mode, channel, location, instrument, parameter, sensor);
  store->SollKurvenAuslesen(m_readCurveData);
  AddModule(store);
  m_stores.push_back(store);
  if (m_index)
    m_index->Add(store);
  return store;
}

CCurveStore* CChunkStore::NeueKurve(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                    const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  return AttachStore(mode, channel, location, instrument, parameter, sensor);
}

CCurveStore* CChunkStore::FindeKurve(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                     const wchar_t* instrument, const wchar_t* parameter,
                                     const wchar_t* sensor) const {
  if (m_index && m_index == m_fillIndex)
    return m_index->Find(mode, channel, location, instrument, parameter, sensor);
  for (CCurveStore* store : m_stores)
    if (MatchesKey(*store, mode, channel, location, instrument, parameter, sensor))
      return store;
  return nullptr;
}

CCurveStore* CChunkStore::FindeKurve(const CGtrDataChunkInfo* info) const {
  if (!info)
    return nullptr;
  for (CCurveStore* store : m_stores) {
    if (info->position != 0 && store->StartImFile() != info->position)
      continue;
    if (MatchesKey(*store, info->texts[0], info->texts[1], info->texts[2], info->texts[3], info->texts[4], nullptr))
      return store;
  }
  return nullptr;
}

CCurveStore* CChunkStore::LiefereKurveZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                         const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  if (CCurveStore* store = FindeKurve(mode, channel, location, instrument, parameter, sensor))
    return store;
  return NeueKurve(mode, channel, location, instrument, parameter, sensor);
}

CCurveStore* CChunkStore::LiefereKurveZu(const CGtrDataChunkInfo* info) {
  if (!info)
    return nullptr;
  const CString* t = info->texts;
  for (CCurveStore* store : m_stores)
    if (MatchesKey(*store, t[0], t[1], t[2], t[3], t[4], nullptr))
      return store;
  return NeueKurve(t[0], t[1], t[2], t[3], t[4], nullptr);
}

CCurveStore* CChunkStore::LiefereKurveZu(const CPalvornMFC& key) {
  return LiefereKurveZu(key.Mode(), key.Channel(), key.Location(), key.Instrument(), key.Parameter(), key.Sensor());
}

unsigned CChunkStore::KurvenZaehlen(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                    const wchar_t* instrument, const wchar_t* parameter,
                                    const wchar_t* sensor) const {
  auto equal = [](const wchar_t* own, const wchar_t* wanted) { return !wanted || Same(own, wanted); };
  unsigned n = 0;
  for (const CCurveStore* s : m_stores)
    if (equal(s->Mode(), mode) && equal(s->Chan(), channel) && equal(s->Location(), location) &&
        equal(s->Instrument(), instrument) && equal(s->Parameter(), parameter) && equal(s->Sensor(), sensor))
      ++n;
  return n;
}

POSITION CChunkStore::StartKurven() const { return CurveIo::FirstOf(m_stores); }

CCurveStore* CChunkStore::NaechsteKurve(POSITION& position) const { return CurveIo::NextOf(m_stores, position); }

void CChunkStore::RemoveChildren(const std::function<bool(CModule*)>& gone) {
  CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    const POSITION here = p;
    if (gone(children.GetNextModule(p)))
      children.RemoveAt(here);
  }
}

bool CChunkStore::Marked(const CModule* module, std::uint64_t mark) {
  const auto* store = StoreCast<CCurveStore>(module);
  return store && store->m_namedInRead == mark;
}

std::uint64_t CChunkStore::RemoveFromChildren(const std::vector<CCurveStore*>& stores) {
  // The stores are marked, so that each removal is a look at the store.
  const std::uint64_t mark = ++m_reads;
  for (CCurveStore* store : stores)
    store->m_namedInRead = mark;
  RemoveChildren([mark](CModule* module) { return Marked(module, mark); });
  return mark;
}

void CChunkStore::Park(const std::vector<CCurveStore*>& stores) {
  if (stores.empty())
    return;
  // The list changes under the index of a fill.
  if (m_index && m_index == m_fillIndex)
    m_index = nullptr;
  const std::uint64_t mark = RemoveFromChildren(stores);
  m_stores.erase(std::remove_if(m_stores.begin(), m_stores.end(),
                                [mark](CCurveStore* store) { return Marked(store, mark); }),
                 m_stores.end());
  for (CCurveStore* store : stores) {
    store->ResetContent();
    m_reuse.push_back(store);
  }
}

bool CChunkStore::ParkHiddenTwins(const SIndex& index) {
  m_parking.clear();
  // Equal hashes of mode and channel stand together in list order: a twin
  // lies in its own run. A run can hold every store of a container (one
  // mode and channel, many instruments), so its stores are grouped by the
  // whole key's hash, in list order, and only equal hashes are compared.
  std::vector<std::pair<std::size_t, const CCurveStore*>> byWholeKey;
  std::unordered_set<const CCurveStore*> twins;
  for (auto run = index.sorted.begin(); run != index.sorted.end();) {
    auto end = run;
    while (end != index.sorted.end() && end->first == run->first)
      ++end;
    if (end - run > 1) {
      byWholeKey.clear();
      twins.clear();
      for (auto e = run; e != end; ++e)
        byWholeKey.emplace_back(WholeKeyHash(*e->second), e->second);
      std::stable_sort(byWholeKey.begin(), byWholeKey.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto group = byWholeKey.begin(); group != byWholeKey.end();) {
        auto groupEnd = group;
        while (groupEnd != byWholeKey.end() && groupEnd->first == group->first)
          ++groupEnd;
        for (auto later = group + 1; later < groupEnd; ++later) {
          const CCurveStore& store = *later->second;
          if (!store.HasData() &&
              std::any_of(group, later, [&](const auto& e) { return SameKey(*e.second, store); }))
            twins.insert(later->second);
        }
        group = groupEnd;
      }
      // Parked in list order, as they stand.
      for (auto e = run; e != end && !twins.empty(); ++e)
        if (twins.erase(e->second))
          m_parking.push_back(e->second);
    }
    run = end;
  }
  Park(m_parking);
  return !m_parking.empty();
}

void CChunkStore::InhaltBereinigen() {
  m_parking.clear();
  for (CCurveStore* store : m_stores)
    if (!store->HasData())
      m_parking.push_back(store);
  Park(m_parking);
}

void CChunkStore::ListeLeeren() {
  m_parking.assign(m_stores.rbegin(), m_stores.rend());
  Park(m_parking);
}

void CChunkStore::SpeicherFreigeben() {
  // The children own what they hold: the stores leave them before they go,
  // without being emptied first as parking would.
  RemoveFromChildren(m_stores);
  for (CCurveStore* store : m_stores)
    delete store;
  for (CCurveStore* store : m_reuse)
    delete store;
  // The lists' own blocks too: they were sized for the last measurement.
  std::vector<CCurveStore*>().swap(m_stores);
  std::vector<CCurveStore*>().swap(m_reuse);
  std::vector<CCurveStore*>().swap(m_parking);
  // A fill's index names the deleted stores: the next fill builds its own.
  if (m_index == m_fillIndex)
    m_index = nullptr;
  delete m_fillIndex;
  m_fillIndex = nullptr;
}

void CChunkStore::SollKurvenDatenLesen(bool read) {
  m_readCurveData = read;
  for (CCurveStore* store : m_stores)
    store->SollKurvenAuslesen(read);
}

void CChunkStore::ResetContent() {
  CStoreModule::ResetContent();
  for (CCurveStore* store : m_stores)
    store->ResetContent();
}

// ------------------------------------------------------------ reading

int CChunkStore::ReadChunk(CFile& file) {
  if (m_indexScan && m_indexScan->Lesen(*this, file))
    return 1;
  if (!ReadChunkInfo(file))
    return 0;
  const auto* main = StoreCast<CMainChunkStore>(MainChunkStore());
  m_unicodeLabels = !main || main->UnicodeVersion();
  std::uint32_t n = 0;
  if (!RecordIo::Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, n) || !Marken(file, 1))
    return Short();
  if (m_maxVersion && m_version >= m_maxVersion)
    throw CStorageException(CStorageException::UnknownVersion, CurveIo::kUnknownVersion, Where());
  const int fields = NrLabels(1);
  // Every label takes at least its fields' narrow widths.
  const std::uint64_t least = LeastLabelBytes(fields);
  if (least && !RecordIo::Have(file, ChunkEnd(), least * n))
    return Short();

  // An empty store that carries the key of a store before it is found by no
  // label; left in the list, a chunk that names its store otherwise than the
  // label did would add one such store per read.
  SIndex index;
  index.Build(m_stores);
  if (!m_loadAllUnseen && ParkHiddenTwins(index))
    index.Build(m_stores);

  // The children from before, taken back in label order.
  CModuleList& children = SubModules();
  std::vector<CModule*> previous;
  previous.reserve(static_cast<std::size_t>(children.GetCount()));
  for (POSITION p = children.GetHeadPosition(); p;)
    previous.push_back(children.GetNextModule(p));
  children.RemoveAll();
  // A place left from an earlier read is harmless: it counts only where the
  // store stands there now.
  for (std::size_t i = 0; i < previous.size(); ++i)
    if (auto* store = StoreCast<CCurveStore>(previous[i]))
      store->m_previousPlace = i;
  const std::uint64_t read = ++m_reads;
  std::vector<CCurveStore*> inLabelOrder;
  inLabelOrder.reserve(m_stores.size() + n);
  struct Restore {
    CChunkStore& self;
    std::vector<CModule*>& previous;
    void Flush() {
      self.m_index = nullptr;
      for (CModule*& left : previous)
        if (left) {
          self.SubModules().AddTail(left);
          left = nullptr;
        }
    }
    ~Restore() { Flush(); }
  } restore{*this, previous};
  m_index = &index;

  if (StorageDebugVerbose)
    PrWin::Output(PrWin::Configuration, L"%s: Erwarte %d Kurven f\u00FCr %s...\n", UserIfName(),
                  static_cast<int>(n), UserIfName());
  constexpr unsigned kChars = CPalvornStore::kTextChars;
  wchar_t texts[6][kChars];
  bool complete = true;
  for (std::uint32_t i = 0; i < n; ++i) {
    // The labels mostly follow the list of the last read.
    if (i + 2 < m_stores.size())
      m_stores[i + 2]->PrefetchOwned(true);
    if (i + 4 < m_stores.size())
      m_stores[i + 4]->PrefetchState(true);
    for (auto& text : texts)
      text[0] = 0;
    wchar_t* const mode = texts[0];
    wchar_t* const channel = texts[1];
    wchar_t* const location = texts[2];
    wchar_t* const instrument = texts[3];
    wchar_t* const parameter = texts[4];
    wchar_t* const sensor = texts[5];
    CStoreLabel label(DType(), fields, mode, channel, location, instrument, parameter, sensor);
    if (!ReadLabels(file, &label)) {
      complete = false;
      break;
    }
    if (std::wcscmp(location, L"Track") == 0)
      std::swprintf(location, kChars, L"%u", i);
    if (!*parameter)
      std::wcscpy(parameter, L"Max");
    CCurveStore* store =
        m_loadAllUnseen ? nullptr : index.Find(mode, channel, location, instrument, parameter, sensor);
    if (!store) {
      store = AttachStore(mode, channel, location, instrument, parameter, sensor);
      store->m_previousPlace = SIZE_MAX;
    }
    store->ExceptionsWerfen(Exceptions());
    store->SetInUse(true);
    if (StorageDebugVerbose)
      PrWin::Output(PrWin::Configuration,
                    L"[#%d] Kurve zu %6s | %15s | %10s | %10s | %10s | %10s vorbereitet.\n", static_cast<int>(i),
                    mode, instrument, parameter, location, channel, sensor);
    const std::size_t place = store->m_previousPlace;
    if (place < previous.size() && previous[place] == store) {
      previous[place] = nullptr;
      children.AddTail(store);
    }
    if (store->m_namedInRead != read) {
      store->m_namedInRead = read;
      inLabelOrder.push_back(store);
    }
  }
  // The store list follows the labels; stores no label named stay behind.
  for (CCurveStore* store : m_stores)
    if (store->m_namedInRead != read)
      inLabelOrder.push_back(store);
  m_stores.swap(inLabelOrder);
  restore.Flush();
  if (!complete)
    return Short();
  if (StorageDebugVerbose)
    PrWin::Output(PrWin::Configuration, L"%s: Alle Kurven zum Einlesen vorbereitet.\n", UserIfName());
  if (!ReadExtraData(file))
    return Short();
  HabeDatenErhalten(true);
  struct Cursors {
    std::vector<SCursor>& cursors;
    ~Cursors() { cursors.clear(); }
  } cursors{m_cursors};
  m_cursors.clear();
  return ReadSubchunks(file);
}

int CChunkStore::ScanSubModules(CFile& file, CModuleList& children, int* found) {
  *found = 0;
  // One peek serves the instance code, the check and the child's length.
  std::uint8_t bytes[CWunekHeader::kSize] = {};
  const std::uint64_t at = file.GetPosition();
  UINT seen = 0;
  try {
    seen = PeekBytes(file, bytes, sizeof bytes);
  } catch (CFileException* e) {
    // A file error counts as a short header.
    e->Delete();
    file.Seek(static_cast<LONGLONG>(at), CFile::begin);
    return 1;
  }
  if (seen < CChunkHeader::kSize)
    return 1;
  const std::uint32_t magic = CChunkHeader::FromBytes(bytes).magic;
  auto cursor = std::find_if(m_cursors.begin(), m_cursors.end(), [&](const SCursor& c) { return c.magic == magic; });
  if (cursor == m_cursors.end()) {
    m_cursors.push_back({magic, children.GetHeadPosition()});
    cursor = m_cursors.end() - 1;
  }
  // Children passed over stay passed: read ones stay read during the scan,
  // and another instance code never matches this one.
  for (POSITION p = cursor->next; p;) {
    auto* child = StoreCast<CStoreModule>(children.GetNextModule(p));
    if (!child || child->DatenErhalten() || !child->InUse() || child->Magic() != magic) {
      cursor->next = p;
      continue;
    }
    if (!CheckAcceptPeeked(child, file, bytes, seen))
      return 1;
    cursor->next = p;
    PrefetchAhead(children, p);
    return ReadChildChunk(file, child, found, CChunkHeader::FromBytes(bytes).length);
  }
  cursor->next = nullptr;
  return 1;
}

void CChunkStore::PrefetchAhead(const CModuleList& children, POSITION next) {
  if (!next)
    return;
  if (const auto* first = StoreCast<CCurveStore>(children.GetNextModule(next)))
    first->PrefetchOwned(false);
  if (!next)
    return;
  if (const auto* second = StoreCast<CCurveStore>(children.GetNextModule(next)))
    second->PrefetchState(false);
}

// ------------------------------------------------------------ writing

int CChunkStore::WriteChunk(CFile& file, int withSubchunks) {
  CStoreModule::WriteChunk(file, 0);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_stores.size()));
  Marken(file, 0);
  const int fields = NrLabels(0);
  for (CCurveStore* store : m_stores) {
    CStoreLabel label(DType(), fields, const_cast<wchar_t*>(store->Mode()), const_cast<wchar_t*>(store->Chan()),
                      const_cast<wchar_t*>(store->Location()), const_cast<wchar_t*>(store->Instrument()),
                      const_cast<wchar_t*>(store->Parameter()), const_cast<wchar_t*>(store->Sensor()));
    WriteLabels(file, &label);
  }
  WriteExtraData(file);
  return withSubchunks ? WriteSubchunks(file) : 1;
}

void CChunkStore::OnPopupDialog() {
  CString text;
  text.Format(L"%s Info:\n\nInstanz-Name: %s\nChunkl\u00E4nge: %lu\nStart im File: %I64u\nAktive Kurven-Objekte: %d",
              UserIfName().GetString(), InstanceName().GetString(), static_cast<unsigned long>(ChunkLength()),
              static_cast<unsigned long long>(StartImFile()), static_cast<int>(m_stores.size()));
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
