#include "undrava/SigRaw.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

IMPLEMENT_DYNAMIC(CSigRaw, CObject)

namespace {

constexpr size_t kSigRawAlignment = 128;

// Blocks of 1 MiB and more come from the system's virtual memory rather than
// the heap: committed pages are zero, so a new large block needs no zeroing,
// and pages nobody writes are never touched. Fresh pages are what a large
// block costs (on virtual machines far more than copying), so a block that
// grows reserves address space for sixteen times its size, and at least
// 256 MiB (plentiful in a 64-bit process), and grows there, committing pages
// as it goes, instead of moving to a new block whose pages would all be
// touched again: curves of usual sizes never move.
constexpr size_t kLargeBlockBytes = size_t(1) << 20;
constexpr size_t kGrowthRoom = 16;
constexpr size_t kLeastGrowthRoomBytes = size_t(256) << 20;

// Sits in the 128 bytes before every block.
struct BlockHeader {
  void* base;       // what the heap or the system returned
  size_t reserved;  // bytes of address space reserved from base; 0 for a heap block
};

BlockHeader& HeaderOf(unsigned long* block) {
  return reinterpret_cast<BlockHeader*>(block)[-1];
}

// A large block: kSigRawAlignment bytes in front of the words, committed up
// to the words, reserved for room more.
unsigned long* AllocLarge(size_t bytes, size_t room) {
  const size_t granule = 64u << 10;
  const size_t needed = kSigRawAlignment + bytes;
  void* base = nullptr;
  size_t reserved = 0;
  if (room > 1 && bytes <= (std::numeric_limits<size_t>::max() - granule) / room - kSigRawAlignment) {
    reserved = (kSigRawAlignment + std::max(bytes * room, kLeastGrowthRoomBytes) + granule - 1) / granule * granule;
    base = VirtualAlloc(nullptr, reserved, MEM_RESERVE, PAGE_READWRITE);
  }
  if (!base) {  // no room for growth: just the block
    reserved = (needed + granule - 1) / granule * granule;
    base = VirtualAlloc(nullptr, reserved, MEM_RESERVE, PAGE_READWRITE);
  }
  if (!base)
    return nullptr;
  if (!VirtualAlloc(base, needed, MEM_COMMIT, PAGE_READWRITE)) {
    VirtualFree(base, 0, MEM_RELEASE);
    return nullptr;
  }
  auto* block = reinterpret_cast<unsigned long*>(static_cast<char*>(base) + kSigRawAlignment);
  HeaderOf(block) = {base, reserved};
  return block;
}

bool IsLarge(unsigned long* block) { return HeaderOf(block).reserved != 0; }

// Commits a large block up to n words where it lies; the new pages are zero.
bool GrowInPlace(unsigned long* block, size_t n) {
  const BlockHeader& header = HeaderOf(block);
  if (header.reserved == 0 || n > (header.reserved - kSigRawAlignment) / sizeof(unsigned long))
    return false;
  return VirtualAlloc(header.base, kSigRawAlignment + n * sizeof(unsigned long), MEM_COMMIT,
                      PAGE_READWRITE) != nullptr;
}

unsigned long* AllocBlockWithRoom(size_t n, size_t room) {
  if (n == 0 || n > (std::numeric_limits<size_t>::max() - 2 * kSigRawAlignment) / sizeof(unsigned long))
    return nullptr;
  const size_t bytes = n * sizeof(unsigned long);
  if (bytes >= kLargeBlockBytes)
    return AllocLarge(bytes, room);
  void* base = std::malloc(bytes + kSigRawAlignment + sizeof(BlockHeader));
  if (!base)
    return nullptr;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(base) + sizeof(BlockHeader);
  auto* block = reinterpret_cast<unsigned long*>((first + kSigRawAlignment - 1) & ~(kSigRawAlignment - 1));
  HeaderOf(block) = {base, 0};
  return block;
}

void SigRawZeroWords(unsigned long* words, size_t n) {
  if (n)
    std::memset(words, 0, n * sizeof(unsigned long));
}

}  // namespace

unsigned long* CSigRaw::AllocBlock(size_t n) { return AllocBlockWithRoom(n, 1); }

void CSigRaw::FreeBlock(unsigned long* block) {
  if (!block)
    return;
  const BlockHeader header = HeaderOf(block);
  if (header.reserved)
    VirtualFree(header.base, 0, MEM_RELEASE);
  else
    std::free(header.base);
}

CSigRaw::CSigRaw()
    : m_SigId(skRaw), m_DLen(0), m_Attribute(1), m_Data(nullptr), m_Block(nullptr), m_Capacity(0),
      m_OwnsData(0), m_DoCopyData(1) {}

CSigRaw::CSigRaw(size_t n) : CSigRaw() { Malloc(n); }

// Copies always own their samples.
CSigRaw::CSigRaw(const CSigRaw& source) : CSigRaw() {
  m_Attribute = source.m_Attribute;
  if (Malloc(source.m_DLen) && source.m_DLen)
    std::memcpy(m_Data, source.m_Data, source.m_DLen * sizeof(unsigned long));
}

CSigRaw& CSigRaw::operator=(const CSigRaw& source) {
  AssignRaw(source);
  return *this;
}

bool CSigRaw::AssignRaw(const CSigRaw& source) {
  if (this == &source)
    return true;
  const size_t n = source.m_DLen;
  if (!MallocForCopy(n) && n)
    return false;
  m_Attribute = source.m_Attribute;
  if (n)
    std::memcpy(m_Data, source.m_Data, n * sizeof(unsigned long));
  return true;
}

CSigRaw::~CSigRaw() { ReleaseBlock(); }

void CSigRaw::ReleaseBlock() {
  FreeBlock(m_Block);
  m_Block = nullptr;
  m_Capacity = 0;
  if (m_OwnsData)
    m_Data = nullptr;
  m_OwnsData = 0;
}

unsigned long* CSigRaw::Malloc(size_t n) { return Claim(n, true); }

unsigned long* CSigRaw::MallocForCopy(size_t n) { return Claim(n, false); }

unsigned long* CSigRaw::Claim(size_t n, bool zero) {
  bool fresh = false;
  if (n > m_Capacity) {
    ReleaseBlock();
    m_Block = AllocBlock(n);
    if (!m_Block) {
      m_Data = nullptr;
      m_DLen = 0;
      return nullptr;
    }
    m_Capacity = n;
    fresh = IsLarge(m_Block);  // committed pages are zero
  }
  // An attached buffer gives way to the own block (or to nothing for n = 0).
  m_Data = m_Block;
  m_OwnsData = m_Block ? 1 : 0;
  m_DLen = n;
  if (zero && !fresh)
    SigRawZeroWords(m_Data, n);
  return m_Data;
}

bool CSigRaw::Resize(size_t n) {
  if (m_DLen == 0)
    return Malloc(n) != nullptr;
  if (n <= m_DLen) {
    m_DLen = n;
    return true;
  }
  if (!m_OwnsData)
    return false;
  if (n <= m_Capacity) {
    SigRawZeroWords(m_Data + m_DLen, n - m_DLen);
    m_DLen = n;
    return true;
  }
  // Words past m_DLen up to the capacity may hold old values; pages
  // committed or allocated fresh from the system are zero.
  if (GrowInPlace(m_Block, n)) {
    SigRawZeroWords(m_Data + m_DLen, m_Capacity - m_DLen);
    m_Capacity = n;
    m_DLen = n;
    return true;
  }
  unsigned long* block = AllocBlockWithRoom(n, kGrowthRoom);
  if (!block)
    return false;
  std::memcpy(block, m_Data, m_DLen * sizeof(unsigned long));
  if (!IsLarge(block))
    SigRawZeroWords(block + m_DLen, n - m_DLen);
  AdoptBlock(block, n, n);
  return true;
}

void CSigRaw::AdoptBlock(unsigned long* block, size_t capacity, size_t n) {
  if (block != m_Block) {
    ReleaseBlock();
    m_Block = block;
    m_Capacity = capacity;
  }
  m_Data = m_Block;
  m_OwnsData = m_Block ? 1 : 0;
  m_DLen = n;
}

void CSigRaw::Free() {
  ReleaseBlock();
  m_Data = nullptr;
  m_DLen = 0;
}

void CSigRaw::SetBuffer(unsigned long* buffer, long n) {
  if (n < 0)
    return;
  ReleaseBlock();
  m_Data = buffer;
  m_DLen = static_cast<size_t>(n);
}

void CSigRaw::CopyToRealData() {
  const unsigned long* previous = m_Data;
  const size_t n = m_DLen;
  if (m_OwnsData || n == 0)
    return;
  unsigned long* block = AllocBlock(n);
  if (!block) {
    // As Malloc: a failed allocation leaves an empty block.
    m_Data = nullptr;
    m_DLen = 0;
    return;
  }
  std::memcpy(block, previous, n * sizeof(unsigned long));
  AdoptBlock(block, n, n);
}

// Hands samples from one signal to another without a copy (a reader's
// freshly read block to a list, the list's spare block back to the reader).
// Headers, ids and flags stay with their objects.
void CSigRaw::BloeckeTauschen(CSigRaw& other) {
  if (&other == this)
    return;
  std::swap(m_Data, other.m_Data);
  std::swap(m_Block, other.m_Block);
  std::swap(m_Capacity, other.m_Capacity);
  std::swap(m_DLen, other.m_DLen);
  std::swap(m_OwnsData, other.m_OwnsData);
}

void CSigRaw::ShiftData(int k) {
  if (k == 0 || m_DLen == 0)
    return;
  const long long shift = k;
  const size_t distance = static_cast<size_t>(shift < 0 ? -shift : shift);
  if (distance >= m_DLen) {
    Nullsetzen();
    return;
  }
  const size_t kept = m_DLen - distance;
  if (shift > 0) {
    std::memmove(m_Data + distance, m_Data, kept * sizeof(unsigned long));
    SigRawZeroWords(m_Data, distance);
  } else {
    std::memmove(m_Data, m_Data + distance, kept * sizeof(unsigned long));
    SigRawZeroWords(m_Data + kept, distance);
  }
}

void CSigRaw::Nullsetzen() { SigRawZeroWords(m_Data, m_DLen); }
