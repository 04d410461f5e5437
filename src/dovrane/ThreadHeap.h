// Raw memory from a private heap of the calling thread: no lock on any call,
// and every block a thread still holds goes with its heap when the thread ends.
// A block belongs to the thread that allocated it; only that thread resizes or frees it.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

DOVRANE_API void* tl_malloc(size_t size);
DOVRANE_API void* tl_realloc(void* block, size_t size);
DOVRANE_API void tl_free(void* block);

// Stateless allocator over the thread heap, for containers that never leave
// the thread that filled them.
template <class T>
struct tl_allocator {
  using value_type = T;

  tl_allocator() noexcept = default;
  template <class U>
  tl_allocator(const tl_allocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T))
      throw std::bad_array_new_length();
    void* block = tl_malloc(n * sizeof(T));
    if (!block)
      throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, size_t) noexcept { tl_free(p); }

  template <class U>
  bool operator==(const tl_allocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const tl_allocator<U>&) const noexcept { return false; }
};
