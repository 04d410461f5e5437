#include "pellarin/tables/RecordContainers.h"

#include <windows.h>

namespace {

// The pool of the tree tables, behind one slim lock. The standard
// synchronized pool keeps a pool per thread behind a read-write lock and
// thread-specific data, whose calls (through the POSIX threads layer) cost
// more than the allocation itself on every node of every table read; the
// tables are filled by one thread at a time, so the lock is rarely contended.
class LockedTreePool final : public std::pmr::memory_resource {
public:
  LockedTreePool() : m_pool(std::pmr::pool_options{}, std::pmr::new_delete_resource()) {}

private:
  class Hold {
  public:
    explicit Hold(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { ReleaseSRWLockExclusive(&m_lock); }

  private:
    SRWLOCK& m_lock;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    const Hold hold(m_lock);
    return m_pool.allocate(bytes, alignment);
  }
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    const Hold hold(m_lock);
    m_pool.deallocate(block, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  SRWLOCK m_lock = SRWLOCK_INIT;
  std::pmr::unsynchronized_pool_resource m_pool;
};

}  // namespace

// Made on the first call, which the first tree table makes while it is
// constructed; so every table of this library or of a library loaded after
// it ends before the pool does.
std::pmr::memory_resource* heap_pool() {
  static LockedTreePool pool;
  return &pool;
}
