#include "orvanel/archive/Delegates.h"

#include <cassert>
#include <new>

namespace DelegateMem {

namespace {

constexpr std::size_t kDelegateBlockSize = 64;
constexpr std::uint32_t kDelegateBlocksPerChunk = 128;

// Leaves the pool's critical section on every path, an allocation failure
// included.
class PoolLock {
public:
  explicit PoolLock(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
  PoolLock(const PoolLock&) = delete;
  PoolLock& operator=(const PoolLock&) = delete;
  ~PoolLock() { LeaveCriticalSection(&m_lock); }

private:
  CRITICAL_SECTION& m_lock;
};

}  // namespace

PooledMemObject::~PooledMemObject() = default;

void* PooledMemObject::operator new(std::size_t size) {
  if (size > kDelegateBlockSize)
    return ::operator new(size);
  return MemoryPool::Instance().Allocate();
}

void PooledMemObject::operator delete(void* block, std::size_t size) noexcept {
  if (!block)
    return;
  if (size > kDelegateBlockSize)
    ::operator delete(block);
  else
    MemoryPool::Instance().Release(block);
}

MemoryPool::MemoryPool(std::size_t objectSize, std::uint32_t minCount)
    : m_objectSize(objectSize), m_minCount(minCount) {
  assert(objectSize != 0 && minCount != 0);
  assert(objectSize >= sizeof(PoolEntry));
  InitializeCriticalSection(&m_lock);
}

MemoryPool::~MemoryPool() {
  for (void* chunk : m_chunks)
    ::operator delete(chunk);
  m_chunks.clear();
  m_freeList = nullptr;
  DeleteCriticalSection(&m_lock);
}

// A function-local static: the compiler's thread-safe one-time
// construction makes the pool the first time any thread needs it, and it
// lives until the library is unloaded at process exit.
MemoryPool& MemoryPool::Instance() {
  static MemoryPool pool(kDelegateBlockSize, kDelegateBlocksPerChunk);
  return pool;
}

void* MemoryPool::Allocate() {
  const PoolLock locked(m_lock);
  if (!m_freeList) {
    // A new chunk, its blocks linked in address order; the first is handed
    // out, the second becomes the head.
    auto* chunk = static_cast<unsigned char*>(::operator new(m_objectSize * m_minCount));
    try {
      m_chunks.push_back(chunk);
    } catch (...) {
      ::operator delete(chunk);
      throw;
    }
    for (std::uint32_t i = 0; i < m_minCount; ++i) {
      auto* entry = reinterpret_cast<PoolEntry*>(chunk + i * m_objectSize);
      entry->next = i + 1 < m_minCount ? reinterpret_cast<PoolEntry*>(chunk + (i + 1) * m_objectSize) : nullptr;
    }
    PoolEntry* first = reinterpret_cast<PoolEntry*>(chunk);
    m_freeList = first->next;
    return first;
  }
  PoolEntry* head = m_freeList;
  m_freeList = head->next;
  return head;
}

void MemoryPool::Release(void* block) noexcept {
  if (!block)
    return;
  const PoolLock locked(m_lock);
  auto* entry = static_cast<PoolEntry*>(block);
  entry->next = m_freeList;
  m_freeList = entry;
}

std::size_t MemoryPool::ChunkCount() const {
  const PoolLock locked(m_lock);
  return m_chunks.size();
}

const void* MemoryPool::FreeListHead() const {
  const PoolLock locked(m_lock);
  return m_freeList;
}

SharedCount* SharedReference::Create(PooledMemObject* implementation) {
  if (!implementation)
    return nullptr;
  try {
    auto* count = new SharedCount;
    count->implementation = implementation;
    return count;
  } catch (...) {
    delete implementation;  // the handle owned it from the call on
    throw;
  }
}

void SharedReference::AddReference(SharedCount* count) noexcept {
  if (count)
    count->use.fetch_add(1, std::memory_order_relaxed);
}

// The last use destroys the implementation; the acquire-release order makes
// every other thread's writes through its copy visible before that.
void SharedReference::Release(SharedCount* count) noexcept {
  if (!count)
    return;
  if (count->use.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete count->implementation;
    count->implementation = nullptr;
    if (count->weak.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete count;
  }
}

}  // namespace DelegateMem

CVoidDelegate_Base::~CVoidDelegate_Base() = default;

CStaticVoidDelegate_Imp::~CStaticVoidDelegate_Imp() = default;

void CStaticVoidDelegate_Imp::operator()() const {
  if (m_function)
    m_function();
}

CVoidDelegate_Base* CStaticVoidDelegate_Imp::Clone() const { return new CStaticVoidDelegate_Imp(m_function); }

CVoidDelegate::~CVoidDelegate() = default;

void CVoidDelegate::operator()() const {
  if (m_implementation)
    (*m_implementation)();
}

namespace VoidDelegate {

CVoidDelegate MakeStatic(void (*function)()) { return CVoidDelegate(new CStaticVoidDelegate_Imp(function)); }

}  // namespace VoidDelegate
