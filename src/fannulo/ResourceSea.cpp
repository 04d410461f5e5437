#include "fannulo/ResourceSea.h"

#include "fannulo/fannulo.h"

#include <cstring>
#include <cwchar>
#include <mutex>
#include <unordered_set>

#include "fannulo/ResSeaTableInterface.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/SeaAccessLog.h"
#include "fannulo/SeaTextScan.h"
#include "elsket/AtomicFile.h"
#include "elsket/UnicodeFile.h"

namespace {

constexpr wchar_t kSectionPrefix[] = L"::::: ";
constexpr std::size_t kSectionPrefixLength = 6;
// A value part that stands for no value: such entries are not transferred.
constexpr wchar_t kNoValue[] = L"$$<<<<<$$";

bool IsSectionLine(const wchar_t* line) { return wcsncmp(line, kSectionPrefix, kSectionPrefixLength) == 0; }

// Named entries are the ones in the index: no comments, no lines without
// identifier.
bool IsNamed(const CResourceEntry* entry) { return !entry->IsComment() && entry->Name()[0] != L'\0'; }

}  // namespace

// ------------------------------------------------------------ index

// The identifiers of a sea, hashed with open addressing: finding an entry
// takes the same time however many entries the sea holds. Each slot holds an
// entry with the top bits of its identifier's hash, so that a probe compares
// hashes without touching the entries; the table grows so that it stays at
// most half full. Both fit into 8 bytes (user addresses of x64 Windows lie
// below 2^47 and entries are 8-byte aligned, which leaves 20 bits of the
// hash): the index of a large sea is read at random once per line, and half
// the memory is half the pages those reads touch.
struct CSeaIndexSlot {
  static constexpr unsigned kAddressBits = 44;
  static constexpr std::uint64_t kAddressMask = (std::uint64_t(1) << kAddressBits) - 1;

  static CSeaIndexSlot Of(CResourceEntry* entry, std::uint32_t hash) {
    const auto address = reinterpret_cast<std::uintptr_t>(entry);
    if ((address & 7) || (address >> (kAddressBits + 3)))
      throw CResourceSeaException(L"Entry address outside the range of the sea's index", 0);
    return {static_cast<std::uint64_t>(address >> 3) | static_cast<std::uint64_t>(HashBits(hash)) << kAddressBits};
  }
  static std::uint32_t HashBits(std::uint32_t hash) { return hash >> (32 - (64 - kAddressBits)); }

  bool Empty() const { return bits == 0; }
  CResourceEntry* Entry() const { return reinterpret_cast<CResourceEntry*>((bits & kAddressMask) << 3); }
  bool MayHold(std::uint32_t hash) const { return (bits >> kAddressBits) == HashBits(hash); }

  std::uint64_t bits;
};

namespace {

// Large arrays of seas that ended (their index and their order of entries)
// wait here for the next sea, as the pools' blocks do: a sea read again, or
// the next project's seas, find their memory ready instead of having the
// system provide fresh pages, which costs several milliseconds a megabyte in
// virtual machines. Small arrays are not worth keeping.
template <class T>
class SpareArrays {
public:
  // Gives v a capacity of at least n elements, keeping its elements.
  void Reserve(std::vector<T>& v, std::size_t n) {
    if (v.capacity() >= n)
      return;
    std::vector<T> spare;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      std::size_t best = m_spares.size();
      for (std::size_t i = 0; i < m_spares.size(); ++i)
        if (m_spares[i].capacity() >= n &&
            (best == m_spares.size() || m_spares[i].capacity() < m_spares[best].capacity()))
          best = i;
      if (best < m_spares.size()) {
        spare.swap(m_spares[best]);
        m_spares.erase(m_spares.begin() + static_cast<std::ptrdiff_t>(best));
        m_bytes -= spare.capacity() * sizeof(T);
      }
    }
    if (spare.capacity() < n)
      spare.reserve(n);
    spare.assign(v.begin(), v.end());
    v.swap(spare);
    Give(spare);
  }

  // Takes what v holds; v is left empty.
  void Give(std::vector<T>& v) {
    const std::size_t bytes = v.capacity() * sizeof(T);
    if (bytes >= kKeepFrom) {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_bytes + bytes <= kKeepAtMost) {
        v.clear();
        m_bytes += bytes;
        m_spares.emplace_back();
        m_spares.back().swap(v);
        return;
      }
    }
    std::vector<T>().swap(v);
  }

private:
  static constexpr std::size_t kKeepFrom = 256 * 1024;
  static constexpr std::size_t kKeepAtMost = 64u << 20;
  std::mutex m_lock;
  std::vector<std::vector<T>> m_spares;
  std::size_t m_bytes = 0;
};

SpareArrays<CResourceEntry*>& SpareOrders() {
  static SpareArrays<CResourceEntry*> spares;
  return spares;
}

SpareArrays<CSeaIndexSlot>& SpareSlots() {
  static SpareArrays<CSeaIndexSlot> spares;
  return spares;
}

}  // namespace

class CSeaIndex {
public:
  explicit CSeaIndex(std::size_t expected) : m_initial(TableSize(expected)) { Allocate(m_initial); }
  ~CSeaIndex() { SpareSlots().Give(m_slots); }

  // The hash of a text, four characters a step: a step per character waited
  // for a multiplication at every character of every identifier read. The
  // last step takes the rest with the length; the end mixes the high bits
  // into the low ones, which choose the slot.
  static std::uint32_t Hash(const wchar_t* text, std::size_t length) {
    constexpr std::uint64_t kFactor = 0x9E3779B97F4A7C15ull;
    std::uint64_t state = 0x243F6A8885A308D3ull;
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
      std::uint64_t four;
      std::memcpy(&four, text + i, sizeof four);
      state = (state ^ four) * kFactor;
      state = state << 29 | state >> 35;
    }
    std::uint64_t rest = length;
    for (std::size_t k = 0; i + k < length; ++k)
      rest ^= static_cast<std::uint64_t>(static_cast<std::uint16_t>(text[i + k])) << (16 * k + 8);
    state = (state ^ rest) * kFactor;
    state ^= state >> 32;
    state *= 0xFF51AFD7ED558CCDull;
    state ^= state >> 29;
    return static_cast<std::uint32_t>(state);
  }
  static std::uint32_t Hash(const wchar_t* text) { return Hash(text, wcslen(text)); }

  // Asks the processor to fetch the first slot of a hash, so that a later
  // search does not wait for memory.
  void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & Mask()]); }

  CResourceEntry* Find(const wchar_t* name) const { return name ? Find(name, Hash(name)) : nullptr; }

  CResourceEntry* Find(const wchar_t* name, std::uint32_t hash) const {
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const CSeaIndexSlot slot = m_slots[i];
      if (slot.Empty())
        return nullptr;
      if (slot.MayHold(hash) && wcscmp(slot.Entry()->Name(), name) == 0)
        return slot.Entry();
    }
  }

  void Insert(CResourceEntry* entry) { Insert(entry, Hash(entry->Name())); }

  // The hash must be that of the entry's identifier.
  void Insert(CResourceEntry* entry, std::uint32_t hash) {
    if (2 * (m_used + 1) > m_slots.size())
      Resize(m_slots.size() * 2);
    entry->m_indexHash = hash;
    Place(CSeaIndexSlot::Of(entry, hash), hash);
    ++m_used;
  }

  // Room for this many entries without growing on the way.
  void Expect(std::size_t entries) {
    const std::size_t size = TableSize(2 * entries);
    if (size > m_slots.size())
      Resize(size);
  }

  // Removes by entry; the entries behind it move up so that no search stops
  // early at the gap.
  void Remove(const CResourceEntry* entry) {
    std::size_t i = Locate(entry);
    if (i == npos)
      return;
    m_slots[i] = {0};
    --m_used;
    for (std::size_t j = (i + 1) & Mask(); !m_slots[j].Empty(); j = (j + 1) & Mask()) {
      const CSeaIndexSlot moved = m_slots[j];
      m_slots[j] = {0};
      Place(moved, moved.Entry()->m_indexHash);
    }
  }

  // Back to the size the sea was made with.
  void Clear() {
    if (m_used == 0 && m_slots.size() == m_initial)
      return;
    SpareSlots().Give(m_slots);
    Allocate(m_initial);
    m_used = 0;
  }

  std::size_t Count() const { return m_used; }

private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  static std::size_t TableSize(std::size_t expected) {
    std::size_t size = 16;
    while (size < expected)
      size *= 2;
    return size;
  }

  // Empty slots, in memory from the spares when there is some.
  void Allocate(std::size_t size) {
    SpareSlots().Reserve(m_slots, size);
    m_slots.assign(size, CSeaIndexSlot{0});
  }

  std::size_t Mask() const { return m_slots.size() - 1; }

  // The hash is the whole hash of the slot's entry (its m_indexHash).
  void Place(CSeaIndexSlot slot, std::uint32_t hash) {
    std::size_t i = hash & Mask();
    while (!m_slots[i].Empty())
      i = (i + 1) & Mask();
    m_slots[i] = slot;
  }

  // By its hash first; an entry whose name was changed behind the index's
  // back is still found by a walk over all slots.
  std::size_t Locate(const CResourceEntry* entry) const {
    for (std::size_t i = entry->m_indexHash & Mask(); !m_slots[i].Empty(); i = (i + 1) & Mask())
      if (m_slots[i].Entry() == entry)
        return i;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
      if (m_slots[i].Entry() == entry)
        return i;
    return npos;
  }

  void Resize(std::size_t size) {
    std::vector<CSeaIndexSlot> old;
    old.swap(m_slots);
    Allocate(size);
    for (const CSeaIndexSlot slot : old)
      if (!slot.Empty())
        Place(slot, slot.Entry()->m_indexHash);
    SpareSlots().Give(old);
  }

  std::size_t m_initial;
  std::vector<CSeaIndexSlot> m_slots;
  std::size_t m_used = 0;
};

// ------------------------------------------------------------ construction

CResourceSea::CResourceSea(unsigned hashSize)
    : m_index(std::make_unique<CSeaIndex>(hashSize)), m_pool(std::make_unique<CResValueReservoir>(hashSize / 2)) {}

// The entries go before their pool.
CResourceSea::~CResourceSea() {
  for (CResourceEntry* entry : m_order)
    delete entry;
  SpareOrders().Give(m_order);
  m_index.reset();
  m_pool.reset();
}

CResourceEntry* CResourceSea::NewEntry() {
  CResValueReservoir* pool = m_pool.get();
  return new (pool) CResourceEntry(pool);
}

void CResourceSea::Append(CResourceEntry* entry, bool indexed) {
  m_order.push_back(entry);
  if (indexed)
    m_index->Insert(entry);
}

// A copy of the other entry's content; whether the entry was read by someone
// stays as it was, so that a filtered write still keeps it.
void CResourceSea::TakeContent(CResourceEntry* target, const CResourceEntry& source) {
  const std::uint32_t accessed = target->m_flags & CResourceEntry::flagAccessed;
  *target = source;
  target->m_flags |= accessed;
}

// ------------------------------------------------------------ opening

bool CResourceSea::Create(const wchar_t* path, bool readOnly) {
  PurgeDataBase();
  m_readOnly = readOnly;
  return OpenFileBase(path, !readOnly);
}

bool CResourceSea::Create(CUnicodeFile* file, bool readOnly) {
  PurgeDataBase();
  m_readOnly = readOnly;
  if (!file)
    return false;
  m_filename = file->GetFilePath();
  if (!SeeInhaltEinlesen(*file, false, false))
    return false;
  m_fileBased = true;
  return true;
}

bool CResourceSea::Create() {
  PurgeDataBase();
  m_fileBased = false;
  return true;
}

bool CResourceSea::OpenFileBase(const wchar_t* path, bool createIfMissing) {
  if (!path || !*path) {
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"Could not find sea file: \n%s\n", L"");
    return false;
  }
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    if (!createIfMissing) {
      PrWin::Output(PrWin::Configuration, PrWin::Warning, L"Could not find sea file: \n%s\n", path);
      return false;
    }
    FileIO::CAtomicTextFile created(m_unicode ? CUnicodeFile::CodePageUtf8 : CUnicodeFile::CodePage1252);
    if (!created.Open(path) || !created.Commit()) {
      PrWin::Output(PrWin::Configuration, PrWin::Warning, L"Could not create sea file: \n%s\n", path);
      return false;
    }
    m_fileBased = true;
    m_filename = path;
    return true;
  }
  CUnicodeFile file;
  if (!file.OpenForRead(path)) {
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"Could not open '%s' for reading sea file\n", path);
    return false;
  }
  m_fileBased = true;
  m_filename = path;
  return SeeInhaltEinlesen(file, false, false);
}

bool CResourceSea::ChangeFileBase(const wchar_t* path, bool writeBackFirst) {
  if (writeBackFirst)
    UpdateIfPossible();
  PurgeDataBase();
  return OpenFileBase(path, false);
}

bool CResourceSea::ReadFile(const wchar_t* path, bool merge, bool synchronise, const wchar_t* failureFormat) {
  CUnicodeFile file;
  if (!path || !file.OpenForRead(path)) {
    PrWin::Output(PrWin::Configuration, PrWin::Warning, failureFormat, path ? path : L"");
    return false;
  }
  return SeeInhaltEinlesen(file, merge, synchronise);
}

// Without overwrite every entry already here counts as changed, so that the
// file only adds identifiers that are new.
bool CResourceSea::MergeFile(const wchar_t* path, bool overwrite) {
  CUnicodeFile file;
  if (!path || !file.OpenForRead(path)) {
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"Could not open '%s' for reading (merge) sea file\n",
                  path ? path : L"");
    return false;
  }
  if (!overwrite)
    for (CResourceEntry* entry : m_order)
      entry->SetModified();
  if (!m_fileBased) {
    m_fileBased = true;
    m_filename = path;
  }
  return SeeInhaltEinlesen(file, true, !overwrite);
}

bool CResourceSea::ReloadFileBase(bool full) {
  if (!m_fileBased)
    return true;
  if (full)
    PurgeDataBase();
  return ReadFile(m_filename, !full, !full, L"Could not open '%s' for reloding sea file.\n");
}

// ------------------------------------------------------------ reading

// Reads the sea's lines from an open file. Every problem is reported with
// the file name and the line number and the reading goes on; merge and
// synchronising modes take no comments and let the file's content replace
// existing entries (synchronising: only entries not modified here).
bool CResourceSea::SeeInhaltEinlesen(CUnicodeFile& file, bool merge, bool synchronise) {
  const CString name = file.GetFilePath();
  if (file.GetLength() < 4)
    return true;
  {
    unsigned char head[4] = {1, 1, 1, 1};
    ULONGLONG position = file.GetPosition();
    file.SeekToBegin();
    file.Read(head, sizeof head);
    file.Seek(static_cast<LONGLONG>(position), CFile::begin);
    if (!head[0] && !head[1] && !head[2] && !head[3]) {
      PrWin::Output(PrWin::Configuration, PrWin::Warning,
                    L"%s\nInput file corrupted. (Try finding and restoring a backup copy.)\n", name);
      return false;
    }
  }

  unsigned lineNumber = 0;
  CString raw;
  if (m_fileSection) {
    bool found = false;
    while (!found && file.ReadNextLine(raw)) {
      ++lineNumber;
      found = IsSectionLine(raw) && m_seaName == raw.GetString() + kSectionPrefixLength;
    }
    if (!found)
      return true;
  }

  // Room for about as many entries as a file of this length holds, so that
  // neither the order nor the index grows on the way (a section is only a
  // part of its file).
  if (!m_fileSection) {
    const std::size_t expected = m_order.size() + static_cast<std::size_t>(file.GetLength() / 48);
    SpareOrders().Reserve(m_order, expected);
    m_index->Expect(expected);
  }

  // Lists whose content this reading took over; a continuation further down
  // the file adds to them.
  std::unordered_set<CResourceEntry*> taken;
  const bool normal = !merge && !synchronise;

  // In a plain reading, comments and single-line entries wait for a few
  // lines before they are taken into the order and the index: meanwhile the
  // processor fetches their slots in the index from memory. They are taken
  // in file order exactly as they would have been at once, and before
  // anything that could tell the difference: a list, a message, the end of
  // a section or of the file.
  // The first entry of an identifier stays; reading it for the message
  // does not count as an access.
  auto reportDuplicate = [&](CResourceEntry* existing, unsigned line, const wchar_t* text) {
    CString existingLine;
    const std::uint32_t flags = existing->m_flags;
    existing->GetLine(existingLine);
    existing->m_flags = flags;
    PrWin::Output(PrWin::Configuration, PrWin::Warning,
                  L"%s\nDuplicate identifier in line %d (second will be deleted):\n%s\n%s\n", name,
                  static_cast<int>(line), existingLine, text);
  };

  constexpr std::size_t kWaiting = 16;
  struct Waiting {
    CResourceEntry* entry;
    std::uint32_t hash;
    unsigned line;
  };
  Waiting waiting[kWaiting];
  std::size_t waitingCount = 0;
  auto settle = [&]() {
    for (std::size_t i = 0; i < waitingCount; ++i) {
      CResourceEntry* item = waiting[i].entry;
      if (item->IsComment()) {
        Append(item, false);
        continue;
      }
      CResourceEntry* existing = m_index->Find(item->Name(), waiting[i].hash);
      if (!existing) {
        m_order.push_back(item);
        m_index->Insert(item, waiting[i].hash);
        continue;
      }
      reportDuplicate(existing, waiting[i].line, item->m_line);
      item->SetToComment();
      Append(item, false);
    }
    waitingCount = 0;
  };

  CResourceEntry* entry = nullptr;
  try {
    while (file.ReadNextLine(raw)) {
      ++lineNumber;
      if (IsSectionLine(raw)) {
        settle();
        return true;
      }
      const unsigned headerLine = lineNumber;
      // An identifier stands before the first colon. When the line starts
      // with one (after blanks), its hash is taken here and its slot in the
      // index fetched from memory.
      std::uint32_t early = 0;
      bool haveEarly = false;
      {
        const wchar_t* start = raw.GetString();
        while (*start == L' ' || *start == L'\t')
          ++start;
        if (*start > L' ' && *start < 0x80 && *start != L';' && *start != L':') {
          const wchar_t* colon = SeaTextScan::FindColon(start, raw.GetString() + raw.GetLength());
          if (colon) {
            early = CSeaIndex::Hash(start, static_cast<std::size_t>(colon - start));
            haveEarly = true;
            m_index->Prefetch(early);
          }
        }
      }
      entry = NewEntry();
      try {
        entry->AssignLine(raw.GetString(), static_cast<std::size_t>(raw.GetLength()));
      } catch (const CResourceSeaException& error) {
        settle();
        PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s\nSyntax error in line %d: %s\n%s\n", name,
                      static_cast<int>(lineNumber), error.Text(), raw);
      }
      if (entry->IsComment() && !normal) {
        delete entry;
        entry = nullptr;
        continue;
      }
      // A named entry's identifier is what stood before the colon.
      const std::uint32_t hash = entry->IsComment() ? 0 : haveEarly ? early : CSeaIndex::Hash(entry->Name());
      if (normal && !entry->IsListEntry()) {
        waiting[waitingCount++] = {entry, hash, headerLine};
        entry = nullptr;
        if (waitingCount == kWaiting)
          settle();
        continue;
      }
      settle();

      CResourceEntry* existing = m_index->Find(entry->Name(), hash);
      if (entry->IsListEntry()) {
        // A continuation of a list here adds its lines to it (in a
        // synchronising reading only when this reading filled the list).
        const bool continuation = entry->IsListContinued() && existing && existing->IsListEntry();
        CResourceEntry* target = entry;
        if (continuation && (!synchronise || taken.count(existing)))
          target = existing;
        unsigned consumed = 0;
        CString last;
        try {
          target->ReadListLines(file, target != entry, &consumed, &last);
        } catch (const CResourceSeaException& error) {
          if (existing && !continuation)
            PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s\nSyntax error in line %d: %s\n%s\n", name,
                          static_cast<int>(lineNumber + consumed), error.Text(), last);
          else
            PrWin::Output(PrWin::Configuration, PrWin::Warning,
                          L"%s\nSyntax error in resource list starting at line %d: %s\n%s\n", name,
                          static_cast<int>(headerLine), entry->Name(), error.Text());
        }
        lineNumber += consumed;
        if (continuation) {
          delete entry;
          entry = nullptr;
          continue;
        }
      }

      if (!existing) {
        m_order.push_back(entry);
        m_index->Insert(entry, hash);
      } else if (synchronise) {
        if (!existing->Modified()) {
          TakeContent(existing, *entry);
          existing->ResetModified();
          taken.insert(existing);
        }
        delete entry;
      } else if (merge) {
        TakeContent(existing, *entry);
        taken.insert(existing);
        delete entry;
      } else {
        reportDuplicate(existing, headerLine, raw.GetString());
        delete entry;  // a list: single-line entries waited above
      }
      entry = nullptr;
    }
    settle();
  } catch (const CResourceSeaException& error) {
    settle();
    delete entry;
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s\nInput data error in line %d: %s\n%s\n", name,
                  static_cast<int>(lineNumber), error.Text(), raw);
  } catch (CException* error) {
    settle();
    delete entry;
    wchar_t reason[512] = L"";
    error->GetErrorMessage(reason, 512);
    error->Delete();
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s\nInput data error in line %d: %s\n%s\n", name,
                  static_cast<int>(lineNumber), reason, raw);
  }
  return true;
}

// ------------------------------------------------------------ transfers

void CResourceSea::TransferContent(const CResourceSea* other, bool addMissing) {
  if (!other || other == this)
    return;
  for (CResourceEntry* source : other->m_order) {
    if (!IsNamed(source))
      continue;
    CString part;
    const std::uint32_t flags = source->m_flags;
    source->GetLineValuePart(part);
    source->m_flags = flags;
    if (part == kNoValue)
      continue;
    if (CResourceEntry* existing = m_index->Find(source->Name())) {
      TakeContent(existing, *source);
    } else if (addMissing) {
      CResourceEntry* copy = NewEntry();
      *copy = *source;
      Append(copy, true);
    }
  }
}

void CResourceSea::MergeContent(const CResourceSea* other) { TransferContent(other, true); }

CResourceSea& CResourceSea::operator+=(const CResourceSea& other) {
  MergeContent(&other);
  return *this;
}

void CResourceSea::SynchContent(const CResourceSea* other) { TransferContent(other, false); }

bool CResourceSea::ReadFromTable(CResSeaTableInterface* table, bool merge) {
  PurgeDataBase();
  if (!table || !table->StartTableRead())
    return false;
  bool more = true;
  while (more) {
    CResourceEntry* entry = NewEntry();
    bool exhausted = false;
    const bool listRow = table->CurrentLineListCounter() != 0;
    const CString rowName = table->CurrentLineName();
    const CString rowValues = table->CurrentLineVals();
    const unsigned counter = table->CurrentLineListCounter();
    try {
      entry->ReadFromTable(table, &exhausted);
    } catch (const CResourceSeaException& error) {
      if (listRow)
        PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s Sea\nSyntax error in table line %s [%d]: %s\n%s\n",
                      m_seaName, rowName, static_cast<int>(counter), rowValues, error.Text());
      else
        PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s Sea\nSyntax error in table line %s: %s\n%s\n",
                      m_seaName, rowName, rowValues, error.Text());
    }
    if (entry->IsComment() && !entry->IsListEntry()) {
      if (merge)
        delete entry;
      else
        Append(entry, false);
    } else if (CResourceEntry* existing = m_index->Find(entry->Name())) {
      if (!merge) {
        CString existingLine;
        existing->GetLine(existingLine);
        PrWin::Output(PrWin::Configuration, PrWin::Warning,
                      L"%s Sea\nDuplicate identifier in line '%s' (second will be ignored):\n%s\n%s\n", m_seaName,
                      rowName, existingLine, rowValues);
      } else if (entry->IsListEntry() && existing->IsListEntry()) {
        try {
          *existing += *entry;
        } catch (const CResourceSeaException& error) {
          PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s Sea\nSyntax error in table line %s / %s:\n%s\n",
                        m_seaName, entry->Name(), existing->Name(), error.Text());
        }
      } else {
        TakeContent(existing, *entry);
      }
      delete entry;
    } else {
      Append(entry, true);
    }
    more = !exhausted && table->ReadNextLine();
  }
  table->FinishTableRead();
  return true;
}

bool CResourceSea::SaveToTable(CResSeaTableInterface* table) {
  if (!table || !table->StartTableSave())
    return false;
  for (CResourceEntry* entry : m_order)
    if (!m_sediment || entry->Accessed())
      entry->WriteToTable(table);
  table->FinishTableSave();
  m_sediment = false;
  return true;
}

// ------------------------------------------------------------ writing

bool CResourceSea::UpdateIfPossible() {
  if (!m_fileBased || m_readOnly)
    return true;
  if (!SeeInhaltSpeichern()) {
    PrWin::Output(PrWin::Configuration, PrWin::Error, L"Unable to write back sea file %s\n", m_filename);
    return false;
  }
  return true;
}

bool CResourceSea::UpdateFile() { return UpdateIfPossible(); }

bool CResourceSea::SaveAs(const wchar_t* path) {
  if (!path || !*path)
    return false;
  m_fileBased = true;
  m_filename = path;
  return UpdateFile();
}

// The section line, then every entry: unchanged lines as read, changed ones
// built again. The sediment filter leaves out entries nobody read and lines
// with syntax errors.
bool CResourceSea::WriteSection(CUnicodeFile& out) {
  if (m_fileSection) {
    CString line;
    line.Format(L"%s%s", kSectionPrefix, m_seaName);
    out.WriteLine(line);
  }
  for (CResourceEntry* entry : m_order) {
    if (m_sediment && (!entry->Accessed() || entry->SyntaxError()))
      continue;
    entry->WriteToSeaFile(out);
  }
  return true;
}

namespace {

// Whether the last line of a file has its line end (empty files count as ended).
bool EndsWithLineEnd(const wchar_t* path, unsigned codePage) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
    return true;
  ULONGLONG length = file.GetLength();
  const unsigned unit = codePage == CUnicodeFile::CodePageUtf16 ? 2 : 1;
  const ULONGLONG mark = codePage == CUnicodeFile::CodePageUtf16 ? 2 : codePage == CUnicodeFile::CodePageUtf8 ? 3 : 0;
  if (length <= mark)
    return true;
  unsigned char last[2] = {};
  file.Seek(static_cast<LONGLONG>(length - unit), CFile::begin);
  file.Read(last, unit);
  file.Close();
  return last[0] == '\n' && (unit == 1 || last[1] == 0);
}

// The bytes of a file appended to another, as they are.
void CopyBytes(const wchar_t* path, CFile& out) {
  CFile in(path, CFile::modeRead | CFile::shareDenyWrite);
  BYTE block[16384];
  for (UINT n; (n = in.Read(block, sizeof block)) > 0;)
    out.Write(block, n);
}

}  // namespace

// Writes through an atomic file: a crash or a full disk on the way leaves
// the old file as it was. A section sea is appended to a copy of the
// existing file, in that file's encoding.
bool CResourceSea::SeeInhaltSpeichern() {
  // A write-protected file stays as it is (the replacing move would not ask).
  const DWORD attributes = GetFileAttributesW(m_filename);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  FileIO::CAtomicTextFile out(m_unicode ? CUnicodeFile::CodePageUtf8 : CUnicodeFile::CodePage1252);
  try {
    if (m_fileSection) {
      CUnicodeFile existing;
      if (!existing.OpenForRead(m_filename))
        return false;
      const unsigned codePage = existing.Coding();
      existing.Close();
      out.SetCoding(codePage == CUnicodeFile::CodePageAnsi ? CUnicodeFile::CodePage1252 : codePage);
      if (!out.Open(m_filename, false))
        return false;
      CopyBytes(m_filename, out.File());
      if (!EndsWithLineEnd(m_filename, codePage))
        out.WriteCrLf();
    } else if (!out.Open(m_filename)) {
      return false;
    }
    WriteSection(out);
  } catch (CException* error) {
    error->Delete();
    return false;
  }
  if (!out.Commit())
    return false;
  m_sediment = false;
  return true;
}

// ------------------------------------------------------------ entries

CResourceEntry* CResourceSea::CreateEntry(const wchar_t* identifier, int flags) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Write, identifier);
  if (!identifier)
    identifier = L"";
  if (CResourceEntry* existing = m_index->Find(identifier))
    return existing;
  CResValueReservoir* pool = m_pool.get();
  auto* entry = new (pool) CResourceEntry(pool, static_cast<std::uint32_t>(flags), identifier);
  entry->SetModified();
  Append(entry, true);
  return entry;
}

CResourceEntry* CResourceSea::FindEntry(const wchar_t* identifier) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Read, identifier);
  return m_index->Find(identifier);
}

const CResourceEntry* CResourceSea::FindEntry(const wchar_t* identifier) const {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Read, identifier);
  return m_index->Find(identifier);
}

const CResourceEntry* CResourceSea::GetEntry(const wchar_t* identifier) const {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Read, identifier);
  return m_index->Find(identifier);
}

bool CResourceSea::HasEntry(const wchar_t* identifier) const {
  const CResourceEntry* entry = GetEntry(identifier);
  return entry && !entry->IsComment();
}

bool CResourceSea::IsListEntry(const wchar_t* identifier) const {
  const CResourceEntry* entry = GetEntry(identifier);
  return entry && entry->IsListEntry();
}

int CResourceSea::GetLine(const wchar_t* identifier, CString& text) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Read, identifier);
  CResourceEntry* entry = FindEntry(identifier);
  if (!entry)
    return 0;
  entry->GetLineValuePart(text);
  return 1;
}

CResourceEntry* CResourceSea::SetLine(const wchar_t* identifier, const wchar_t* valueText) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Write, identifier);
  CResourceEntry* entry = CreateEntry(identifier);
  try {
    entry->SetSeaLine(valueText);
  } catch (const CResourceSeaException&) {
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"Syntax error in SetLine(%s): %s\n", identifier,
                  valueText ? valueText : L"");
  }
  return entry;
}

bool CResourceSea::AddListLine(const wchar_t* identifier, const wchar_t* lineText) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Write, identifier);
  CResourceEntry* entry = FindEntry(identifier);
  if (entry && !entry->IsListEntry())
    return false;
  if (!entry)
    entry = CreateEntry(identifier, CResourceEntry::flagList);
  entry->AddListLine(lineText, CResourceEntry::addTail);
  return true;
}

void CResourceSea::AppendCommentLine(const wchar_t* text) {
  CResourceEntry* entry = NewEntry();
  entry->SetToComment(text ? text : L"");
  Append(entry, false);
}

bool CResourceSea::Touch(const wchar_t* identifier) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Write, identifier);
  CResourceEntry* entry = FindEntry(identifier);
  if (!entry)
    return false;
  entry->SetModified();
  return true;
}

int CResourceSea::Delete(const wchar_t* identifier) {
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Erase, identifier);
  CResourceEntry* entry = FindEntry(identifier);
  if (!entry)
    return 0;
  DeleteSeaLine(entry);
  return 1;
}

void CResourceSea::DeleteSeaLine(CResourceEntry* entry) {
  if (!entry)
    return;
  m_index->Remove(entry);
  for (std::size_t i = m_order.size(); i-- > 0;) {
    if (m_order[i] == entry) {
      m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  delete entry;
}

void CResourceSea::PurgeDataBase() {
  for (CResourceEntry* entry : m_order)
    delete entry;
  m_order.clear();
  m_index->Clear();
}

// Positions count the entries of the order from 1.
POSITION CResourceSea::GetEntriesStartPosition() const {
  for (std::size_t i = 0; i < m_order.size(); ++i)
    if (IsNamed(m_order[i]))
      return reinterpret_cast<POSITION>(i + 1);
  return nullptr;
}

const CResourceEntry* CResourceSea::GetNextEntry(CString& identifier, POSITION& position) const {
  std::size_t i = reinterpret_cast<std::size_t>(position);
  if (i == 0 || i > m_order.size()) {
    position = nullptr;
    return nullptr;
  }
  const CResourceEntry* entry = m_order[i - 1];
  identifier = entry->Name();
  const SeaAccessLog::COperation reported(*this, SeaAccessLog::Access::Read, identifier.GetString());
  position = nullptr;
  for (std::size_t next = i; next < m_order.size(); ++next) {
    if (IsNamed(m_order[next])) {
      position = reinterpret_cast<POSITION>(next + 1);
      break;
    }
  }
  return entry;
}

CResourceEntry* CResourceSea::GetNextEntry(CString& identifier, POSITION& position) {
  return const_cast<CResourceEntry*>(static_cast<const CResourceSea*>(this)->GetNextEntry(identifier, position));
}

std::size_t CResourceSea::NrEntries() const { return m_index->Count(); }

bool CResourceSea::Modified() const {
  for (const CResourceEntry* entry : m_order)
    if (entry->Modified())
      return true;
  return false;
}

void CResourceSea::ResetModified() {
  for (CResourceEntry* entry : m_order)
    entry->ResetModified();
}

bool CResourceSea::Orphans() const {
  for (const CResourceEntry* entry : m_order)
    if (!entry->Accessed())
      return true;
  return false;
}

void CResourceSea::PrintEntries() {
  for (CResourceEntry* entry : m_order) {
    CString line;
    entry->GetLine(line);
    PrWin::Output(PrWin::Configuration, L"%s\n", line);
  }
}

bool CResourceSea::SelfTest() {
  bool passed = true;
  for (CResourceEntry* entry : m_order)
    passed = entry->Selbsttest(true) && passed;
  return passed;
}
