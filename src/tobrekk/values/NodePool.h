// Nodes of the learned tables: a learn image brings tens of thousands of
// small tree nodes at once, and the system heap costs far more per block
// than the record it holds. Blocks of one size class are cut from large
// chunks and go back to a free list of their class; the chunks stay with
// the process, so the pool holds as much as the tables held at their largest.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <limits>
#include <new>

// A block of at least bytes (at most kTobrekkLargestNode), 16-byte aligned.
TOBREKK_API void* TobrekkNodeAllocate(std::size_t bytes);
// Gives back a block of TobrekkNodeAllocate with the same size.
TOBREKK_API void TobrekkNodeFree(void* block, std::size_t bytes) noexcept;

inline constexpr std::size_t kTobrekkLargestNode = 1024;

// Stateless, so trees with it swap their nodes freely. Single objects of a
// small type come from the pool, anything else from the heap.
template <class T>
struct TobrekkNodeAllocator {
  using value_type = T;

  TobrekkNodeAllocator() noexcept = default;
  template <class U>
  TobrekkNodeAllocator(const TobrekkNodeAllocator<U>&) noexcept {}

  static constexpr bool pooled = sizeof(T) <= kTobrekkLargestNode && alignof(T) <= 16;

  T* allocate(std::size_t n) {
    if (pooled && n == 1)
      return static_cast<T*>(TobrekkNodeAllocate(sizeof(T)));
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
      throw std::bad_array_new_length();
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (pooled && n == 1)
      TobrekkNodeFree(p, sizeof(T));
    else
      ::operator delete(p);
  }

  template <class U>
  bool operator==(const TobrekkNodeAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const TobrekkNodeAllocator<U>&) const noexcept {
    return false;
  }
};
