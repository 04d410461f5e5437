#include "fannulo/ResourceEntry.h"

#include "fannulo/fannulo.h"

#include <emmintrin.h>

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <istream>
#include <mutex>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "fannulo/ResSeaTableInterface.h"
#include "fannulo/SeaTextScan.h"
#include "elsket/UnicodeFile.h"

IMPLEMENT_DYNAMIC(CResourceEntry, CObject)

namespace {

// Characters that stand in a line for what a line cannot carry.
constexpr wchar_t kQuoteSign = L'\x00A7';  // double quote
constexpr wchar_t kLineFeedSign = L'\x00B6';
constexpr wchar_t kReturnSign = L'\x00AC';

constexpr wchar_t kEndLinePrefix[] = L"} \t;-- ";
constexpr std::size_t kSelfTestLineLimit = 1000;

// The text of entries without identifier or line; never written to.
wchar_t kEmpty[1] = {L'\0'};

// The C library's white space; the ASCII cases without a call.
inline bool IsWhite(wchar_t c) {
  if (c < 0x80)
    return c == L' ' || (c >= L'\t' && c <= L'\r');
  return iswspace(c) != 0;
}

inline const wchar_t* SkipWhite(const wchar_t* p) {
  while (*p && IsWhite(*p))
    ++p;
  return p;
}

const wchar_t kUnterminatedText[] = L"String value not terminated ('\"' missing)";

// Set bits of a byte; the build targets processors without a bit-count
// instruction, where the compiler's own is a library call.
inline std::size_t BitCount8(unsigned bits) {
  bits = bits - ((bits >> 1) & 0x55u);
  bits = (bits & 0x33u) + ((bits >> 2) & 0x33u);
  return (bits + (bits >> 4)) & 0x0Fu;
}

// The number of values ZeileWerteZerlegen finds in [p, end) (or up to a zero
// character), without storing them; unterminated tells of a quoted value
// without its closing quote. Eight characters without quotes, zeros and
// characters outside ASCII are taken at once: the values that start among
// them are the non-white characters behind a white one (a count per token
// mispredicted a branch at every end of a value); so are eight characters
// inside quotes that hold no quote and no zero.
std::size_t CountValues(const wchar_t* p, const wchar_t* end, bool& unterminated) {
  enum class State { Between, Plain, Quoted, AfterQuote };
  State state = State::Between;
  std::size_t count = 0;
  const __m128i quote = _mm_set1_epi16(L'"');
  const __m128i blank = _mm_set1_epi16(L' ');
  const __m128i belowTab = _mm_set1_epi16(L'\t' - 1);
  const __m128i aboveReturn = _mm_set1_epi16(L'\r' + 1);
  const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (p < end) {
    if ((state == State::Between || state == State::Plain) && end - p >= 8) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i special = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi16(x, quote), _mm_cmpeq_epi16(x, zero)),
          _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(x, notAscii), zero), _mm_set1_epi16(-1)));
      if (!_mm_movemask_epi8(special)) {
        const __m128i white = _mm_or_si128(
            _mm_cmpeq_epi16(x, blank), _mm_and_si128(_mm_cmpgt_epi16(x, belowTab), _mm_cmplt_epi16(x, aboveReturn)));
        const unsigned solid = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(white, zero))) & 0xFFu;
        const unsigned before = solid << 1 | (state == State::Plain ? 1u : 0u);
        count += BitCount8(solid & ~before);
        state = (solid & 0x80u) ? State::Plain : State::Between;
        p += 8;
        continue;
      }
    } else if (state == State::Quoted && end - p >= 8) {
      // Inside quotes only the closing quote (or a zero) matters.
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (!_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(x, quote), _mm_cmpeq_epi16(x, zero)))) {
        p += 8;
        continue;
      }
    }
    const wchar_t c = *p++;
    if (!c)
      break;
    switch (state) {
      case State::Between:
        if (!IsWhite(c)) {
          ++count;
          state = c == L'"' ? State::Quoted : State::Plain;
        }
        break;
      case State::Plain:
        if (IsWhite(c))
          state = State::Between;
        break;
      case State::Quoted:
        if (c == L'"')
          state = State::AfterQuote;
        break;
      case State::AfterQuote:  // the one character behind a closing quote is skipped
        state = State::Between;
        break;
    }
  }
  unterminated = state == State::Quoted;
  return count;
}

// The text between first and last non-white character.
CString Trimmed(const wchar_t* text) {
  const wchar_t* begin = SkipWhite(text);
  const wchar_t* end = begin + wcslen(begin);
  while (end > begin && IsWhite(end[-1]))
    --end;
  return CString(begin, static_cast<int>(end - begin));
}

// Identifiers and lines of a few dozen characters are copied for every line
// a sea reads: inline, which costs less than the runtime's memmove call.
// Ranges that overlap go through wmemmove.
inline void CopyText(wchar_t* to, const wchar_t* from, std::size_t length) {
  if (!(to + length <= from || from + length <= to)) {
    wmemmove(to, from, length);
    return;
  }
  if (length >= 8) {
    for (std::size_t i = 0; i + 8 <= length; i += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + length - 8),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + length - 8)));
  } else if (length >= 4) {
    std::uint64_t head, tail;
    memcpy(&head, from, sizeof head);
    memcpy(&tail, from + length - 4, sizeof tail);
    memcpy(to, &head, sizeof head);
    memcpy(to + length - 4, &tail, sizeof tail);
  } else {
    if (length > 0)
      to[0] = from[0];
    if (length > 1)
      to[1] = from[1];
    if (length > 2)
      to[2] = from[2];
  }
}

bool NeedsQuotes(const wchar_t* text) {
  if (!*text)
    return true;
  for (; *text; ++text)
    if (*text == L' ' || *text == L'\t')
      return true;
  return false;
}

}  // namespace

// ------------------------------------------------------------ value pool

namespace {

constexpr std::size_t kBlockCharacters = 32 * 1024;
constexpr std::size_t kCachedBlocksLimit = 1024;  // 64 MB

// Blocks of pools that ended wait here for the next pool: a sea that is read
// again (or the next project's seas) then finds its memory ready instead of
// having the system provide fresh pages.
struct BlockCache {
  std::mutex lock;
  std::vector<wchar_t*> blocks;
  ~BlockCache() {
    for (wchar_t* block : blocks)
      delete[] block;
  }
};

BlockCache& Cache() {
  static BlockCache cache;
  return cache;
}

wchar_t* NewBlock() {
  BlockCache& cache = Cache();
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.blocks.empty()) {
      wchar_t* block = cache.blocks.back();
      cache.blocks.pop_back();
      return block;
    }
  }
  return new wchar_t[kBlockCharacters];
}

void ReleaseBlock(wchar_t* block) {
  BlockCache& cache = Cache();
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.blocks.size() < kCachedBlocksLimit) {
      cache.blocks.push_back(block);
      return;
    }
  }
  delete[] block;
}

// Standard blocks come from the cache; a larger one was made for one buffer.
// The first character of each recorded block slot tells them apart.
constexpr std::size_t kOwnBlockMark = 1;

}  // namespace

CResValueReservoir::CResValueReservoir(std::size_t smallBuffers) {
  for (std::size_t i = 0; i < smallBuffers; ++i)
    Give(Carve(Granularity), Granularity);
}

CResValueReservoir::~CResValueReservoir() {
  for (std::size_t i = 0; i < m_blockCount; ++i) {
    wchar_t* block = m_blocks[i];
    if (reinterpret_cast<std::uintptr_t>(block) & kOwnBlockMark)
      delete[] reinterpret_cast<wchar_t*>(reinterpret_cast<std::uintptr_t>(block) & ~kOwnBlockMark);
    else
      ReleaseBlock(block);
  }
  delete[] m_blocks;
}

// Buffers are cut from blocks and never freed one by one: a given-back buffer
// waits in its pool for the next request.
wchar_t* CResValueReservoir::Carve(std::size_t characters) {
  auto record = [this](wchar_t* block) {
    if (m_blockCount == m_blockCapacity) {
      std::size_t grown = m_blockCapacity ? 2 * m_blockCapacity : 64;
      auto** blocks = new wchar_t*[grown];
      if (m_blockCount)
        memcpy(blocks, m_blocks, m_blockCount * sizeof(wchar_t*));
      delete[] m_blocks;
      m_blocks = blocks;
      m_blockCapacity = grown;
    }
    m_blocks[m_blockCount++] = block;
  };
  if (characters > kBlockCharacters / 4) {
    auto* own = new wchar_t[characters];
    record(reinterpret_cast<wchar_t*>(reinterpret_cast<std::uintptr_t>(own) | kOwnBlockMark));
    return own;
  }
  if (characters > m_left) {
    m_next = NewBlock();
    m_left = kBlockCharacters;
    record(m_next);
  }
  wchar_t* buffer = m_next;
  m_next += characters;
  m_left -= characters;
  return buffer;
}

// Up to 16 characters a small buffer; larger requests are rounded up to a
// multiple of 16 and served by a pooled buffer of that size, else by the
// smallest larger one, else by a new one.
wchar_t* CResValueReservoir::Take(std::size_t characters, std::size_t& capacity) {
  if (characters <= Granularity) {
    capacity = Granularity;
    if (m_small) {
      FreeBuffer* buffer = m_small;
      m_small = buffer->next;
      return reinterpret_cast<wchar_t*>(buffer);
    }
    return Carve(Granularity);
  }
  std::size_t rounded = (characters + Granularity - 1) / Granularity * Granularity;
  // While a sea is read nothing has been given back yet: no search then.
  if (m_freeLarge == 0) {
    capacity = rounded;
    return Carve(rounded);
  }
  std::size_t wanted = rounded / Granularity;
  if (wanted < kClasses) {
    // The first size class from the wanted one on that holds a buffer.
    for (std::size_t word = wanted / 64; word < kClasses / 64; ++word) {
      std::uint64_t bits = m_occupied[word];
      if (word == wanted / 64)
        bits &= ~std::uint64_t(0) << (wanted % 64);
      if (!bits)
        continue;
      std::size_t cls = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
      FreeBuffer* buffer = m_large[cls];
      m_large[cls] = buffer->next;
      if (!m_large[cls])
        m_occupied[cls / 64] &= ~(std::uint64_t(1) << (cls % 64));
      capacity = cls * Granularity;
      --m_freeLarge;
      return reinterpret_cast<wchar_t*>(buffer);
    }
  }
  auto found = m_huge.lower_bound(rounded);
  if (found != m_huge.end()) {
    capacity = found->first;
    wchar_t* buffer = found->second;
    m_huge.erase(found);
    --m_freeLarge;
    return buffer;
  }
  capacity = rounded;
  return Carve(rounded);
}

void CResValueReservoir::Give(wchar_t* buffer, std::size_t capacity) {
  if (!buffer)
    return;
  auto* free = reinterpret_cast<FreeBuffer*>(buffer);
  if (capacity <= Granularity) {
    free->next = m_small;
    m_small = free;
    return;
  }
  std::size_t cls = capacity / Granularity;
  ++m_freeLarge;
  if (cls < kClasses) {
    free->next = m_large[cls];
    m_large[cls] = free;
    m_occupied[cls / 64] |= std::uint64_t(1) << (cls % 64);
  } else {
    m_huge.emplace(capacity, buffer);
  }
}

// ------------------------------------------------------------ construction

namespace {

// Every entry block starts with where it came from, so that delete finds its
// way back whichever way the entry was made.
struct alignas(16) EntryBlock {
  CResValueReservoir* pool;
  std::size_t capacity;  // characters of the pool buffer
};

}  // namespace

void* CResourceEntry::operator new(std::size_t size) {
  auto* block = static_cast<EntryBlock*>(::operator new(sizeof(EntryBlock) + size));
  block->pool = nullptr;
  block->capacity = 0;
  return block + 1;
}

void* CResourceEntry::operator new(std::size_t size, CResValueReservoir* reservoir) {
  if (!reservoir)
    return operator new(size);
  std::size_t capacity = 0;
  std::size_t characters = (sizeof(EntryBlock) + size + sizeof(wchar_t) - 1) / sizeof(wchar_t);
  auto* block = reinterpret_cast<EntryBlock*>(reservoir->Take(characters, capacity));
  block->pool = reservoir;
  block->capacity = capacity;
  return block + 1;
}

void CResourceEntry::operator delete(void* p) {
  if (!p)
    return;
  EntryBlock* block = static_cast<EntryBlock*>(p) - 1;
  if (block->pool)
    block->pool->Give(reinterpret_cast<wchar_t*>(block), block->capacity);
  else
    ::operator delete(block);
}

void CResourceEntry::operator delete(void* p, CResValueReservoir* /*reservoir*/) { operator delete(p); }

CResourceEntry::CResourceEntry(CResValueReservoir* reservoir, std::uint32_t flags, const wchar_t* name)
    : m_name(kEmpty), m_line(kEmpty), m_flags(flags), m_reservoir(reservoir) {
  if (name && *name)
    SetName(name, wcslen(name));
  if (m_flags & flagList)
    ResetEndLine();
}

CResourceEntry::CResourceEntry(const CResourceEntry& other)
    : CObject(), m_name(kEmpty), m_line(kEmpty), m_reservoir(nullptr) {
  *this = other;
}

CResourceEntry::~CResourceEntry() {
  ReleaseValues();
  GiveBuffer(reinterpret_cast<wchar_t*>(m_values), m_valueCapacity * sizeof(Value) / sizeof(wchar_t));
  DropList();
  if (m_line != kEmpty)
    GiveBuffer(m_line, m_lineCapacity);
  if (m_name != kEmpty)
    GiveBuffer(m_name, m_nameCapacity);
}

// A deep copy into this entry's own pool; a copied list counts as changed.
// Values not split yet are copied as the line they come from.
CResourceEntry& CResourceEntry::operator=(const CResourceEntry& other) {
  if (this == &other)
    return *this;
  Clear();
  SetName(other.m_name, wcslen(other.m_name));
  m_flags = other.m_flags;
  SetLineText(other.m_line, wcslen(other.m_line));
  m_valuePos = other.m_valuePos;
  m_stale = other.m_stale;
  if (other.m_unsplit) {
    m_unsplit = true;
    m_valueCount = other.m_valueCount;
  } else {
    for (std::size_t i = 0; i < other.m_valueCount; ++i)
      PushValue(other.m_values[i].text, wcslen(other.m_values[i].text));
  }
  if (m_flags & flagList) {
    CopyListFrom(other);
    m_flags |= flagAccessed | flagModified;
  }
  return *this;
}

void CResourceEntry::CopyListFrom(const CResourceEntry& other) {
  for (const CResourceEntry* source = other.m_list ? other.m_list->first : nullptr; source;
       source = source->m_next) {
    CResourceEntry* line = NewLine(flagListLine);
    *line = *source;
    line->m_flags |= flagListLine;
    LinkLine(line, List().last);
  }
  ResetEndLine();
}

CResourceEntry& CResourceEntry::operator=(const wchar_t* line) {
  if (!line)
    line = L"";
  AssignLine(line, wcslen(line));
  return *this;
}

void CResourceEntry::AssignLine(const wchar_t* line, std::size_t length) {
  Clear();
  SetLineText(line, length);
  m_stale = false;
  ZeileZerlegen(length);
}

// Narrow lines are code page 1252; the conversion space is this call's own.
CResourceEntry& CResourceEntry::operator=(const char* line) {
  if (!line)
    return *this = static_cast<const wchar_t*>(nullptr);
  int length = static_cast<int>(strlen(line));
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  int n = length ? MultiByteToWideChar(1252, 0, line, length, wide.data(), length) : 0;
  wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return *this = wide.c_str();
}

bool CResourceEntry::operator==(const CResourceEntry& other) const {
  const std::uint32_t kinds = flagList | flagListLine | flagListEnd | flagListContinued;
  if (wcscmp(m_name, other.m_name) != 0 || m_valueCount != other.m_valueCount ||
      (m_flags & kinds) != (other.m_flags & kinds))
    return false;
  const_cast<CResourceEntry*>(this)->EnsureSplit();
  const_cast<CResourceEntry&>(other).EnsureSplit();
  for (std::size_t i = 0; i < m_valueCount; ++i)
    if (wcscmp(m_values[i].text, other.m_values[i].text) != 0)
      return false;
  return true;
}

CResourceEntry& CResourceEntry::operator+=(const CResourceEntry& other) {
  if (!IsListEntry() || !other.IsListEntry())
    Raise(2, L"Illegal list concatenation");
  for (const CResourceEntry* source = other.m_list ? other.m_list->first : nullptr; source;
       source = source->m_next) {
    CResourceEntry* line = NewLine(flagListLine);
    *line = *source;
    line->m_flags |= flagListLine;
    LinkLine(line, List().last);
  }
  m_flags |= flagAccessed;
  return *this;
}

// ------------------------------------------------------------ internals

wchar_t* CResourceEntry::TakeBuffer(std::size_t characters, std::size_t& capacity) {
  if (m_reservoir)
    return m_reservoir->Take(characters, capacity);
  // Heap buffers are rounded up the same way, so that they too hold a
  // pointer when they are free and keep 16-byte alignment.
  capacity = (characters + CResValueReservoir::Granularity - 1) / CResValueReservoir::Granularity *
             CResValueReservoir::Granularity;
  return new wchar_t[capacity];
}

void CResourceEntry::GiveBuffer(wchar_t* buffer, std::size_t capacity) {
  if (!buffer)
    return;
  if (m_reservoir)
    m_reservoir->Give(buffer, capacity);
  else
    delete[] buffer;
}

// A line of this list, in the list's pool.
CResourceEntry* CResourceEntry::NewLine(std::uint32_t flags) {
  return new (m_reservoir) CResourceEntry(m_reservoir, flags, nullptr);
}

CResourceEntry::ListPart& CResourceEntry::List() {
  if (!m_list) {
    std::size_t capacity = 0;
    m_list = reinterpret_cast<ListPart*>(TakeBuffer(sizeof(ListPart) / sizeof(wchar_t), capacity));
    *m_list = ListPart{nullptr, nullptr, 0, nullptr};
  }
  return *m_list;
}

void CResourceEntry::DropList() {
  if (!m_list)
    return;
  SubListeLoeschen();
  delete m_list->end;
  // The part fits a small buffer, which is what Take gave for it.
  static_assert(sizeof(ListPart) <= CResValueReservoir::Granularity * sizeof(wchar_t));
  GiveBuffer(reinterpret_cast<wchar_t*>(m_list), CResValueReservoir::Granularity);
  m_list = nullptr;
}

// Links a line behind another (at the head when after is null).
void CResourceEntry::LinkLine(CResourceEntry* line, CResourceEntry* after) {
  ListPart& list = List();
  CResourceEntry* before = after ? after->m_next : list.first;
  line->m_previous = after;
  line->m_next = before;
  (after ? after->m_next : list.first) = line;
  (before ? before->m_previous : list.last) = line;
  ++list.count;
}

void CResourceEntry::UnlinkLine(CResourceEntry* line) {
  ListPart& list = List();
  (line->m_previous ? line->m_previous->m_next : list.first) = line->m_next;
  (line->m_next ? line->m_next->m_previous : list.last) = line->m_previous;
  line->m_previous = line->m_next = nullptr;
  --list.count;
}

POSITION CResourceEntry::GetListenZeile() const { return ToPosition(m_list ? m_list->first : nullptr); }

POSITION CResourceEntry::GetLastListenZeile() const { return ToPosition(m_list ? m_list->last : nullptr); }

std::size_t CResourceEntry::ListLineCount() const { return m_list ? m_list->count : 0; }

CResourceEntry* CResourceEntry::NextListenZeile(POSITION& position) {
  CResourceEntry* line = FromPosition(position);
  position = line ? ToPosition(line->m_next) : nullptr;
  return line;
}

CResourceEntry* CResourceEntry::PrevListenZeile(POSITION& position) {
  CResourceEntry* line = FromPosition(position);
  position = line ? ToPosition(line->m_previous) : nullptr;
  return line;
}

void CResourceEntry::RemoveListLine(POSITION position) {
  CResourceEntry* line = FromPosition(position);
  if (!line || !m_list)
    return;
  UnlinkLine(line);
  delete line;
}

void CResourceEntry::SubListeLoeschen() {
  while (m_list && m_list->first) {
    CResourceEntry* line = m_list->first;
    UnlinkLine(line);
    delete line;
  }
}

void CResourceEntry::ReleaseValues() {
  if (m_unsplit) {
    m_unsplit = false;
  } else {
    for (std::size_t i = 0; i < m_valueCount; ++i)
      GiveBuffer(m_values[i].text, m_values[i].capacity);
  }
  m_valueCount = 0;
}

void CResourceEntry::DropLastValue() {
  --m_valueCount;
  GiveBuffer(m_values[m_valueCount].text, m_values[m_valueCount].capacity);
}

// A new value slot for a text of the given length; the array doubles its
// capacity from 1 when full.
CResourceEntry::Value& CResourceEntry::NewValue(std::size_t length) {
  if (m_valueCount == m_valueCapacity) {
    std::size_t grown = m_valueCapacity ? 2 * m_valueCapacity : 1;
    std::size_t characters = 0;
    auto* values = reinterpret_cast<Value*>(TakeBuffer(grown * sizeof(Value) / sizeof(wchar_t), characters));
    if (m_valueCount)
      memcpy(values, m_values, m_valueCount * sizeof(Value));
    GiveBuffer(reinterpret_cast<wchar_t*>(m_values), m_valueCapacity * sizeof(Value) / sizeof(wchar_t));
    m_values = values;
    m_valueCapacity = static_cast<std::uint32_t>(characters * sizeof(wchar_t) / sizeof(Value));
  }
  Value& value = m_values[m_valueCount++];
  value.text = TakeBuffer(length + 1, value.capacity);
  return value;
}

// Values back to the pool, lines and end line gone, no identifier, not
// accessed, not modified, no syntax error, to be built.
void CResourceEntry::Clear() {
  ReleaseValues();
  DropList();
  if (m_name != kEmpty)
    m_name[0] = L'\0';
  m_flags &= ~std::uint32_t(flagAccessed | flagModified | flagSyntaxError);
  if (m_line != kEmpty)
    m_line[0] = L'\0';
  m_valuePos = 0;
  m_stale = true;
}

void CResourceEntry::SetName(const wchar_t* name, std::size_t length) {
  if (length == 0) {
    if (m_name != kEmpty)
      m_name[0] = L'\0';
    return;
  }
  if (length + 1 > m_nameCapacity) {
    if (m_name != kEmpty)
      GiveBuffer(m_name, m_nameCapacity);
    std::size_t capacity = 0;
    m_name = TakeBuffer(length + 1, capacity);
    m_nameCapacity = static_cast<std::uint32_t>(capacity);
  }
  CopyText(m_name, name, length);
  m_name[length] = L'\0';
}

void CResourceEntry::SetLineText(const wchar_t* text, std::size_t length) {
  if (length + 1 > m_lineCapacity) {
    if (m_line != kEmpty)
      GiveBuffer(m_line, m_lineCapacity);
    std::size_t capacity = 0;
    m_line = TakeBuffer(length + 1, capacity);
    m_lineCapacity = static_cast<std::uint32_t>(capacity);
  }
  CopyText(m_line, text, length);
  m_line[length] = L'\0';
}

// A fresh closing line naming the list.
void CResourceEntry::ResetEndLine() {
  ListPart& list = List();
  if (!list.end)
    list.end = NewLine(flagListLine | flagListEnd);
  std::wstring text = kEndLinePrefix;
  text += m_name;
  list.end->SetLineText(text.c_str(), text.size());
  list.end->m_flags = flagListLine | flagListEnd;
  list.end->m_valuePos = 0;
  list.end->m_stale = false;
}

void CResourceEntry::Raise(std::uint32_t kind, const wchar_t* format, ...) const {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  throw CResourceSeaException(text, kind);
}

// ------------------------------------------------------------ parsing

// Sets the kind bits and the identifier from the line text (of the given
// length) and checks its values; they are split when first asked for.
// Returns the number of values.
std::size_t CResourceEntry::ZeileZerlegen(std::size_t length) {
  const wchar_t* const lineEnd = m_line + length;
  SetName(nullptr, 0);
  m_flags &= ~std::uint32_t(flagComment | flagList | flagListEnd | flagListContinued | flagSyntaxError);
  const wchar_t* start = SkipWhite(m_line);
  m_valuePos = static_cast<std::uint32_t>(start - m_line);

  if (!*start || *start == L';') {
    m_flags |= flagAccessed | flagComment;
    if (*start == L';')
      m_valuePos = static_cast<std::uint32_t>(SkipWhite(start + 1) - m_line);
    return 0;
  }
  if (*start == L':') {
    SetSyntaxError();
    Raise(2, L"Empty identifier (name before ':' missing)");
  }

  const wchar_t* values;
  if (m_flags & flagListLine) {
    if (*start == L'}') {
      m_flags |= flagListEnd;
      return 0;
    }
    values = start;
  } else {
    if (*start == L'}') {
      SetSyntaxError();
      Raise(2, L"Orphan list end ('}' with no matching '{')");
    }
    const wchar_t* colon = SeaTextScan::FindColon(start, lineEnd);
    if (!colon || colon[1] == L'\\') {
      SetSyntaxError();
      Raise(2, L"No identifier (':' missing)");
    }
    SetName(start, static_cast<std::size_t>(colon - start));
    values = SkipWhite(colon + 1);
  }
  m_valuePos = static_cast<std::uint32_t>(values - m_line);

  if (!(m_flags & flagListLine) && *values == L'{') {
    m_flags |= flagList;
    if (*SkipWhite(values + 1) == L'+')
      m_flags |= flagListContinued;
    ResetEndLine();
    return 0;
  }
  bool unterminated = false;
  m_valueCount = static_cast<std::uint32_t>(CountValues(values, lineEnd, unterminated));
  if (unterminated) {
    m_valueCount = 0;
    SetSyntaxError();
    Raise(2, kUnterminatedText);
  }
  m_unsplit = m_valueCount > 0;
  return m_valueCount;
}

// Walks the values of a value text, storing them or only counting them. A
// token that opens with a double quote runs to the next double quote and
// keeps its blanks; the one character after the closing quote is skipped, so
// ‹"abc"def› gives abc and then ef.
std::size_t CResourceEntry::ZeileWerteZerlegen(const wchar_t* text, bool store) {
  std::size_t count = 0;
  const wchar_t* p = text;
  while (*p) {
    const wchar_t* end;
    bool quoted = *p == L'"';
    if (quoted) {
      const wchar_t* close = wcschr(p + 1, L'"');
      if (!close)
        Raise(2, kUnterminatedText);
      end = close + 1;
    } else {
      end = p;
      while (*end && !IsWhite(*end))
        ++end;
    }
    if (store)
      AppendValue(p, static_cast<std::size_t>(end - p), quoted);
    ++count;
    if (!*end)
      break;
    p = SkipWhite(end + 1);
  }
  return count;
}

// Splits the values of a line that was checked when it was read.
void CResourceEntry::Split() {
  std::size_t expected = m_valueCount;
  m_unsplit = false;
  m_valueCount = 0;
  if (expected > m_valueCapacity) {
    std::size_t capacity = 1;
    while (capacity < expected)
      capacity *= 2;
    std::size_t characters = 0;
    GiveBuffer(reinterpret_cast<wchar_t*>(m_values), m_valueCapacity * sizeof(Value) / sizeof(wchar_t));
    m_values = reinterpret_cast<Value*>(TakeBuffer(capacity * sizeof(Value) / sizeof(wchar_t), characters));
    m_valueCapacity = static_cast<std::uint32_t>(characters * sizeof(wchar_t) / sizeof(Value));
  }
  ZeileWerteZerlegen(ValuePart(), true);
}

// Appends a value holding the text as it is.
void CResourceEntry::PushValue(const wchar_t* text, std::size_t length) {
  Value& value = NewValue(length);
  wmemcpy(value.text, text, length);
  value.text[length] = L'\0';
}

// Stores one token as a value: quotes dropped, the stand-in for a double
// quote turned back, line feeds and carriage returns turned into their signs.
void CResourceEntry::AppendValue(const wchar_t* token, std::size_t length, bool quotedToken) {
  if (quotedToken) {
    if (length < 3) {
      length = 0;
    } else {
      ++token;
      length -= 2;
    }
  }
  Value& value = NewValue(length);
  for (std::size_t i = 0; i < length; ++i) {
    wchar_t c = token[i];
    if (c == kQuoteSign)
      c = L'"';
    else if (c == L'\n')
      c = kLineFeedSign;
    else if (c == L'\r')
      c = kReturnSign;
    value.text[i] = c;
  }
  value.text[length] = L'\0';
}

// ------------------------------------------------------------ building

// Builds the line text from identifier, kind and values. Line feeds and
// carriage returns in values become their signs for good; a double quote is
// written as its sign and stays a double quote in the value.
void CResourceEntry::SeeZeileErneuern() {
  EnsureSplit();
  std::wstring line;
  std::size_t valuePos;
  const bool comment = (m_flags & flagComment) != 0;
  const bool named = *m_name != L'\0';
  if (m_flags & flagListEnd) {
    line = kEndLinePrefix;
    valuePos = line.size();
  } else if (comment && (m_flags & flagListLine)) {
    line = L";\t";
    valuePos = line.size();
  } else if (comment) {
    line = L"; ";
    if (named) {
      line += m_name;
      line += L":\t";
    }
    valuePos = line.size();
  } else if (m_flags & flagList) {
    line = m_name;
    line += L": ";
    valuePos = line.size();
    line += L"{";
  } else if (m_flags & flagListLine) {
    line = L"\t";
    valuePos = line.size();
  } else {
    if (named) {
      line = m_name;
      line += L":\t";
    }
    valuePos = line.size();
  }

  if (!(m_flags & (flagList | flagListEnd))) {
    for (std::size_t i = 0; i < m_valueCount; ++i) {
      Value& value = m_values[i];
      if (comment) {
        line += value.text;
      } else {
        for (wchar_t* c = value.text; *c; ++c) {
          if (*c == L'\n')
            *c = kLineFeedSign;
          else if (*c == L'\r')
            *c = kReturnSign;
        }
        bool quote = NeedsQuotes(value.text);
        if (quote)
          line += L'"';
        for (const wchar_t* c = value.text; *c; ++c)
          line += *c == L'"' ? kQuoteSign : *c;
        if (quote)
          line += L'"';
      }
      line += L' ';
    }
  }
  if (comment && !line.empty() && *SkipWhite(line.c_str() + 1) == L'\0')
    line[0] = L' ';

  SetLineText(line.c_str(), line.size());
  m_valuePos = static_cast<std::uint32_t>(valuePos);
  m_stale = false;
}

// ------------------------------------------------------------ values

void CResourceEntry::WertNeuSetzen(const wchar_t* text, std::size_t index) {
  if (!text)
    text = L"";
  EnsureSplit();
  if (index > m_valueCount)
    Raise(3, L"%s: tried to set value %u of %u.", m_name, static_cast<unsigned>(index),
          static_cast<unsigned>(m_valueCount));
  std::size_t length = wcslen(text);
  if (index == m_valueCount) {
    PushValue(text, length);
  } else {
    Value& value = m_values[index];
    if (wcscmp(value.text, text) == 0) {
      m_flags |= flagAccessed;
      return;
    }
    if (length + 1 > value.capacity) {
      GiveBuffer(value.text, value.capacity);
      value.text = TakeBuffer(length + 1, value.capacity);
    }
    wmemcpy(value.text, text, length + 1);
  }
  m_stale = true;
  m_flags |= flagAccessed | flagModified;
}

const wchar_t* CResourceEntry::EintragText(std::size_t index) {
  m_flags |= flagAccessed;
  if (index >= m_valueCount)
    return nullptr;
  EnsureSplit();
  return m_values[index].text;
}

// ------------------------------------------------------------ line level

void CResourceEntry::GetLine(CString& line) {
  BuildIfStale();
  m_flags |= flagAccessed;
  line = Trimmed(m_line);
  if (!(m_flags & flagList))
    return;
  for (CResourceEntry* item = m_list ? m_list->first : nullptr; item; item = item->m_next) {
    item->BuildIfStale();
    line += L'\n';
    line += Trimmed(item->m_line);
  }
  line += L'\n';
  if (m_list && m_list->end)
    line += Trimmed(m_list->end->m_line);
}

void CResourceEntry::GetLineValuePart(CString& text) {
  BuildIfStale();
  m_flags |= flagAccessed;
  text = Trimmed(ValuePart());
  if (!(m_flags & flagList))
    return;
  for (CResourceEntry* item = m_list ? m_list->first : nullptr; item; item = item->m_next) {
    item->BuildIfStale();
    text += L'\n';
    text += Trimmed(item->m_line);
  }
  text += L'\n';
  if (m_list && m_list->end)
    text += Trimmed(m_list->end->m_line);
}

// The value part of the line itself, always terminated inside the buffer.
void CResourceEntry::GetLineValuePartC(wchar_t* buffer, std::size_t size) {
  if (!buffer || size == 0)
    return;
  BuildIfStale();
  m_flags |= flagAccessed;
  CString part = Trimmed(ValuePart());
  std::size_t n = static_cast<std::size_t>(part.GetLength());
  if (n > size - 1)
    n = size - 1;
  wmemcpy(buffer, part.GetString(), n);
  buffer[n] = L'\0';
}

void CResourceEntry::SetSeaLine(const wchar_t* valueText) {
  if (!valueText)
    valueText = L"";
  BuildIfStale();
  if (Trimmed(ValuePart()) == Trimmed(valueText))
    return;
  ReleaseValues();
  m_stale = true;
  m_flags |= flagAccessed | flagModified;
  ZeileWerteZerlegen(valueText, true);
}

void CResourceEntry::SetToComment(const wchar_t* text) {
  if (text) {
    Clear();
    m_flags &= ~std::uint32_t(flagList | flagListEnd | flagListContinued);
    PushValue(text, wcslen(text));
  }
  m_flags |= flagAccessed | flagComment;
  m_stale = true;
}

void CResourceEntry::Truncate(std::size_t n) {
  if (n >= m_valueCount)
    return;
  EnsureSplit();
  while (m_valueCount > n)
    DropLastValue();
  m_stale = true;
  m_flags |= flagAccessed | flagModified;
}

// ------------------------------------------------------------ list lines

CResourceEntry* CResourceEntry::AddListLine(int mode, POSITION position) {
  if (!IsListEntry())
    return nullptr;
  if (mode != addTail && mode != addHead && mode != addAfter && mode != addBefore)
    Raise(4, L"%s: tried to add list line with mode = %d.", m_name, mode);
  CResourceEntry* line = NewLine(flagListLine);
  CResourceEntry* at = FromPosition(position);
  switch (mode) {
    case addTail: LinkLine(line, List().last); break;
    case addHead: LinkLine(line, nullptr); break;
    case addAfter: LinkLine(line, at ? at : List().last); break;
    default: LinkLine(line, at ? at->m_previous : nullptr); break;
  }
  m_flags |= flagAccessed | flagModified;
  return line;
}

CResourceEntry* CResourceEntry::AddListLine(const CResourceEntry& source, POSITION position) {
  if (!IsListEntry())
    return nullptr;
  CResourceEntry* line = NewLine(flagListLine);
  *line = source;
  line->m_flags |= flagListLine;
  CResourceEntry* at = FromPosition(position);
  LinkLine(line, at ? at : List().last);
  m_flags |= flagAccessed | flagModified;
  return line;
}

CResourceEntry* CResourceEntry::AddListLine(const wchar_t* lineText, int mode) {
  if (!IsListEntry())
    return nullptr;
  CResourceEntry* line = NewLine(flagListLine);
  LinkLine(line, mode == addHead ? nullptr : List().last);
  m_flags |= flagAccessed | flagModified;
  *line = lineText;
  return line;
}

// ------------------------------------------------------------ file transfer

// A bad line does not end the list: it is kept as a comment with the syntax
// error mark, and every following line up to the closing "}" is kept as a
// comment of the list, so that the reading of the file goes on behind the
// list. The first error is raised afterwards for the caller to report.
unsigned CResourceEntry::ReadListLines(CUnicodeFile& file, bool append, unsigned* consumed,
                                       CString* lastLine) {
  if (!IsListEntry())
    Raise(4, L"trying to read list lines from non-list entry!");
  if (!append)
    SubListeLoeschen();
  unsigned count = 0;
  CString raw;
  auto readLine = [&]() {
    if (!file.ReadNextLine(raw))
      return false;
    ++count;
    if (consumed)
      *consumed = count;
    if (lastLine)
      *lastLine = raw;
    return true;
  };
  if (consumed)
    *consumed = 0;
  for (;;) {
    if (!readLine()) {
      ResetEndLine();
      Raise(2, L"List not terminated ('}' missing)");
    }
    CResourceEntry* line = NewLine(flagListLine);
    try {
      line->AssignLine(raw.GetString(), static_cast<std::size_t>(raw.GetLength()));
    } catch (CResourceSeaException& error) {
      LinkLine(line, List().last);
      CResourceSeaException first = error;
      for (;;) {
        if (!readLine())
          break;
        const wchar_t* start = SkipWhite(raw);
        if (*start == L'}')
          break;
        CResourceEntry* comment = NewLine(flagListLine);
        LinkLine(comment, List().last);
        // A blank line is a comment as it stands: wrapped, it would be
        // written back blank again and grow by a tab at every save.
        if (*start == L';' || *start == L'\0')
          *comment = raw.GetString();
        else
          comment->SetToComment(raw);
      }
      ResetEndLine();
      throw first;
    }
    if (line->IsListEnd()) {
      if (append) {
        delete line;
      } else {
        delete List().end;
        List().end = line;
      }
      return count;
    }
    LinkLine(line, List().last);
  }
}

// Unchanged lines go out as they were read; changed ones are built first.
void CResourceEntry::WriteToSeaFile(CUnicodeFile& file) {
  BuildIfStale();
  file.WriteLine(m_line);
  if (!(m_flags & flagList))
    return;
  for (CResourceEntry* line = List().first; line; line = line->m_next) {
    line->BuildIfStale();
    file.WriteLine(line->m_line);
  }
  if (!List().end)
    ResetEndLine();
  file.WriteLine(List().end->m_line);
}

// ------------------------------------------------------------ table transfer

// Rows: a single entry or comment is one row with counter 0; a list is one
// row per line with the counters 1, 2, ... and a closing row "}". Comment
// lines of a list travel with their ";" so that they come back as comments.
void CResourceEntry::ReadFromTable(CResSeaTableInterface* table, bool* exhausted) {
  if (exhausted)
    *exhausted = false;
  Clear();
  m_flags &= ~std::uint32_t(flagComment | flagList | flagListLine | flagListEnd | flagListContinued);
  CString name = Trimmed(table->CurrentLineName());
  if (table->CurrentLineListCounter() == 0) {
    const wchar_t* values = table->CurrentLineVals();
    if (name.IsEmpty() || name[0] == L';') {
      SetToComment(values);
      return;
    }
    SetName(name, static_cast<std::size_t>(name.GetLength()));
    try {
      ZeileWerteZerlegen(values, true);
    } catch (...) {
      SetSyntaxError();
      throw;
    }
    return;
  }

  SetName(name, static_cast<std::size_t>(name.GetLength()));
  m_flags |= flagList;
  bool failed = false;
  CResourceSeaException first(L"", 0);
  for (;;) {
    const wchar_t* values = SkipWhite(table->CurrentLineVals());
    if (*values == L'}') {
      ResetEndLine();
      break;
    }
    CResourceEntry* line = NewLine(flagListLine);
    LinkLine(line, List().last);
    if (*values == L';') {
      *line = values;
    } else {
      try {
        line->ZeileWerteZerlegen(values, true);
      } catch (CResourceSeaException& error) {
        if (!failed)
          first = error;
        failed = true;
        line->SetToComment(values);
        line->m_flags |= flagSyntaxError;
      }
    }
    if (!table->ReadNextLine()) {
      if (exhausted)
        *exhausted = true;
      ResetEndLine();
      if (failed)
        throw first;
      Raise(2, L"List not terminated ('}' missing)");
    }
  }
  if (failed)
    throw first;
}

void CResourceEntry::WriteToTable(CResSeaTableInterface* table) {
  BuildIfStale();
  if (m_flags & flagList) {
    std::uint32_t counter = 0;
    for (CResourceEntry* line = m_list ? m_list->first : nullptr; line; line = line->m_next) {
      line->BuildIfStale();
      CString values = Trimmed(line->IsComment() ? line->m_line : line->ValuePart());
      table->SaveNextLine(m_name, values, ++counter);
    }
    table->SaveNextLine(m_name, L"}", ++counter);
  } else if (m_flags & flagComment) {
    table->SaveNextLine(L";", Trimmed(ValuePart()), 0);
  } else {
    table->SaveNextLine(m_name, Trimmed(ValuePart()), 0);
  }
}

// ------------------------------------------------------------ self test

bool CResourceEntry::Selbsttest(bool reconstruct) {
  EnsureSplit();
  for (std::size_t i = 0; i < m_valueCount; ++i)
    if (wcslen(m_values[i].text) >= m_values[i].capacity)
      Raise(0, L"Selbsttest %s: Allozierungsfehler.", m_name);
  BuildIfStale();
  if (wcslen(m_line) > kSelfTestLineLimit)
    Raise(0, L"Selbsttest %s: Zeile länger als 1000 Zeichen.", m_name);
  // A comment keeps no values when it is read back, so only entries that are
  // no comments can be rebuilt from their line.
  if (reconstruct && !IsComment()) {
    CResourceEntry scratch(nullptr, m_flags & flagListLine, nullptr);
    try {
      scratch = m_line;
    } catch (const CResourceSeaException&) {
      Raise(0, L"Selbsttest %s: Rekonstruktion fehlgeschlagen.", m_name);
    }
    if (scratch != *this)
      Raise(0, L"Selbsttest %s: Rekonstruktion fehlgeschlagen.", m_name);
  }
  // A blank line is a comment too.
  bool kindShown = true;
  if (IsListEntry())
    kindShown = wcschr(m_line, L'{') != nullptr;
  else if (IsListEnd())
    kindShown = wcschr(m_line, L'}') != nullptr;
  else if (IsComment())
    kindShown = wcschr(m_line, L';') != nullptr || *SkipWhite(m_line) == L'\0';
  if (!kindShown)
    Raise(0, L"Selbsttest %s: Eintrags-Eigenschaft nicht zutreffend.", m_name);
  if (IsListEntry()) {
    auto testLine = [this](CResourceEntry* line) {
      try {
        line->Selbsttest(false);
      } catch (const CResourceSeaException& inner) {
        Raise(0, L"Selbsttest %s: Listen-Eintrag defekt:\n%s", m_name, inner.Text().GetString());
      }
    };
    for (CResourceEntry* line = m_list ? m_list->first : nullptr; line; line = line->m_next)
      testLine(line);
    if (m_list && m_list->end)
      testLine(m_list->end);
  }
  return true;
}

// ------------------------------------------------------------ stream tokens

namespace ResourceSea {

std::wistream& operator>>(std::wistream& in, CString& token) {
  using Traits = std::wistream::traits_type;
  token.Empty();
  std::wstring text;
  Traits::int_type next = in.peek();
  while (next != Traits::eof() && IsWhite(Traits::to_char_type(next))) {
    in.ignore();
    next = in.peek();
  }
  if (next == Traits::eof()) {
    in.setstate(std::ios::failbit);
    return in;
  }
  wchar_t c = Traits::to_char_type(in.get());
  if (c == L'"') {
    // Up to the closing quote or the end of the stream.
    for (next = in.get(); next != Traits::eof() && next != L'"'; next = in.get())
      text += Traits::to_char_type(next);
    in.clear(in.rdstate() & ~std::ios::failbit);
  } else {
    text += c;
    for (next = in.peek(); next != Traits::eof() && !IsWhite(Traits::to_char_type(next)); next = in.peek())
      text += Traits::to_char_type(in.get());
  }
  token = CString(text.c_str(), static_cast<int>(text.size()));
  return in;
}

std::wostream& operator<<(std::wostream& out, const CString& text) {
  if (text.IsEmpty())
    return out << L"\"\"";
  for (const wchar_t* c = text.GetString(); *c; ++c)
    if (IsWhite(*c))
      return out << L'"' << text.GetString() << L'"';
  return out << text.GetString();
}

}  // namespace ResourceSea
