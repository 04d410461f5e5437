#include "undrava/SigRaw.h"

#include <malloc.h>

#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CSigRaw, CObject)

namespace {

constexpr size_t kSigRawAlignment = 128;

void SigRawZeroWords(unsigned long* words, size_t n) {
  if (n)
    std::memset(words, 0, n * sizeof(unsigned long));
}

}  // namespace

unsigned long* CSigRaw::AllocBlock(size_t n) {
  if (n == 0 || n > std::numeric_limits<size_t>::max() / sizeof(unsigned long))
    return nullptr;
  return static_cast<unsigned long*>(_aligned_malloc(n * sizeof(unsigned long), kSigRawAlignment));
}

void CSigRaw::FreeBlock(unsigned long* block) {
  if (block)
    _aligned_free(block);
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
  if (!Malloc(n) && n)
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

unsigned long* CSigRaw::Malloc(size_t n) {
  if (n > m_Capacity) {
    ReleaseBlock();
    m_Block = AllocBlock(n);
    if (!m_Block) {
      m_Data = nullptr;
      m_DLen = 0;
      return nullptr;
    }
    m_Capacity = n;
  }
  // An attached buffer gives way to the own block (or to nothing for n = 0).
  m_Data = m_Block;
  m_OwnsData = m_Block ? 1 : 0;
  m_DLen = n;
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
  unsigned long* block = AllocBlock(n);
  if (!block)
    return false;
  std::memcpy(block, m_Data, m_DLen * sizeof(unsigned long));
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
