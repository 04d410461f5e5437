#include "tobrekk/values/NodePool.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace nodepool {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kTobrekkLargestNode / kGrain;
constexpr std::size_t kChunk = 64 * 1024;

struct SFree {
  SFree* next;
};

// One lock for all classes: tables are filled on one thread, and a free list
// operation is a few instructions, so the lock is almost never contended.
class CPool {
public:
  void* Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    Lock();
    SFree* block = m_free[c];
    if (!block)
      block = Refill(c);
    if (block)
      m_free[c] = block->next;
    Unlock();
    if (!block)
      throw std::bad_alloc();
    return block;
  }

  void Free(void* block, std::size_t bytes) noexcept {
    const std::size_t c = ClassOf(bytes);
    auto* node = static_cast<SFree*>(block);
    Lock();
    node->next = m_free[c];
    m_free[c] = node;
    Unlock();
  }

private:
  static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

  void Lock() noexcept {
    while (m_lock.test_and_set(std::memory_order_acquire))
      std::this_thread::yield();
  }
  void Unlock() noexcept { m_lock.clear(std::memory_order_release); }

  // A new chunk cut into blocks of the class, linked in address order.
  SFree* Refill(std::size_t c) noexcept {
    const std::size_t size = (c + 1) * kGrain;
    auto* chunk = static_cast<unsigned char*>(::operator new(kChunk, std::align_val_t{kGrain}, std::nothrow));
    if (!chunk)
      return nullptr;
    const std::size_t count = kChunk / size;
    for (std::size_t i = 0; i < count; ++i)
      reinterpret_cast<SFree*>(chunk + i * size)->next =
          i + 1 < count ? reinterpret_cast<SFree*>(chunk + (i + 1) * size) : nullptr;
    return reinterpret_cast<SFree*>(chunk);
  }

  std::atomic_flag m_lock = ATOMIC_FLAG_INIT;
  SFree* m_free[kClasses] = {};
};

// Built before any code runs and never torn down (it has nothing to tear
// down): nodes of static tables may be freed at any time.
constinit CPool g_pool;

}  // namespace nodepool

void* TobrekkNodeAllocate(std::size_t bytes) { return nodepool::g_pool.Allocate(bytes); }

void TobrekkNodeFree(void* block, std::size_t bytes) noexcept { nodepool::g_pool.Free(block, bytes); }
