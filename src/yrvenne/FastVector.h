// A growable array of trivially copyable elements over a chosen allocator:
// elements move by plain byte copies, capacity doubles when the array is full.
// Trains keep their wagons in one over the per-thread heap.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

template <class T, class TAlloc = std::allocator<T>>
class FastVector {
  static_assert(std::is_trivially_copyable_v<T>, "FastVector copies its elements as bytes");

public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  FastVector() = default;
  FastVector(const FastVector& other) {
    if (other.m_size) {
      m_data = Allocate(other.m_size);
      m_capacity = other.m_size;
      std::memcpy(m_data, other.m_data, other.m_size * sizeof(T));
      m_size = other.m_size;
    }
  }
  FastVector& operator=(const FastVector& other) {
    if (this != &other) {
      clear();
      reserve(other.m_size);
      if (other.m_size)
        std::memcpy(m_data, other.m_data, other.m_size * sizeof(T));
      m_size = other.m_size;
    }
    return *this;
  }
  ~FastVector() { Release(); }

  size_t size() const { return m_size; }
  size_t capacity() const { return m_capacity; }
  bool empty() const { return m_size == 0; }

  T* begin() { return m_data; }
  T* end() { return m_data + m_size; }
  const T* begin() const { return m_data; }
  const T* end() const { return m_data + m_size; }
  T* data() { return m_data; }
  const T* data() const { return m_data; }
  T& operator[](size_t i) { return m_data[i]; }
  const T& operator[](size_t i) const { return m_data[i]; }
  T& back() { return m_data[m_size - 1]; }

  // Grows the array to hold at least n elements; never shrinks it.
  void reserve(size_t n) {
    if (n <= m_capacity)
      return;
    T* grown = Allocate(n);
    if (m_size)
      std::memcpy(grown, m_data, m_size * sizeof(T));
    Release();
    m_data = grown;
    m_capacity = n;
  }

  void push_back(const T& value) {
    if (m_size == m_capacity)
      reserve(m_capacity ? 2 * m_capacity : 1);
    m_data[m_size++] = value;
  }

  // Removes the element at pos, keeping the order of the rest.
  T* erase(T* pos) {
    const size_t index = static_cast<size_t>(pos - m_data);
    if (index + 1 < m_size)
      std::memmove(pos, pos + 1, (m_size - index - 1) * sizeof(T));
    --m_size;
    return m_data + index;
  }

  void pop_back() { --m_size; }
  // Empties the array and keeps its memory.
  void clear() { m_size = 0; }

private:
  T* Allocate(size_t n) { return TAlloc().allocate(n); }
  void Release() {
    if (m_data)
      TAlloc().deallocate(m_data, m_capacity);
    m_data = nullptr;
    m_capacity = 0;
  }

  T* m_data = nullptr;
  size_t m_size = 0;
  size_t m_capacity = 0;
};
