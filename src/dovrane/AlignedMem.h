// Element buffer aligned to a chosen boundary, for sample data. It either owns
// its block or refers to memory owned elsewhere (adopted memory or a read-only
// view into a flat image), and writes and reads a flat byte form.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <type_traits>

template <class T>
class CAlignedMem {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

public:
  explicit CAlignedMem(std::uint64_t count = 0, T* external = nullptr, std::uint64_t alignment = 32);
  CAlignedMem(const CAlignedMem& other);
  CAlignedMem(CAlignedMem&& other) noexcept;
  CAlignedMem& operator=(const CAlignedMem& other);
  CAlignedMem& operator=(CAlignedMem&& other) noexcept;
  ~CAlignedMem() { free(); }

  bool alloc(std::uint64_t count);
  void assign(std::uint64_t count, T* memory);
  void free();

  T* data() { return m_data; }
  const T* data() const { return m_cdata; }
  std::uint64_t size() const { return m_size; }
  std::uint64_t capacity() const { return m_capacity; }
  std::uint64_t alignment() const { return m_alignment; }

  bool dump(CAlignedMem& target) const;
  void dump(T* target) const;
  bool salvage(const T* source, std::uint64_t count);
  bool unhitch();

  std::uint64_t flat_len() const { return sizeof(std::uint64_t) + m_size * sizeof(T); }
  std::uint64_t write(unsigned char* image) const;
  std::uint64_t read(unsigned char* image);
  std::uint64_t read(const unsigned char* image);
  // The same for an image of known size; 0 when the flat form does not fit.
  std::uint64_t read(unsigned char* image, std::uint64_t available);
  std::uint64_t read(const unsigned char* image, std::uint64_t available);

private:
  static bool fits(const unsigned char* image, std::uint64_t available);
  bool alloc();
  void release();
  bool copy_from(const CAlignedMem& other);

  T* m_data = nullptr;         // null while the buffer is a read-only view
  const T* m_cdata = nullptr;  // the elements in every state
  std::uint64_t m_alignment = 32;
  std::uint64_t m_size = 0;
  std::uint64_t m_capacity = 0;  // 0: the buffer owns no block
};

template <class T>
CAlignedMem<T>::CAlignedMem(std::uint64_t count, T* external, std::uint64_t alignment)
    : m_alignment(alignment) {
  if (external) {
    assign(count, external);
  } else if (count) {
    // A failed allocation leaves the buffer empty.
    m_size = count;
    if (!alloc())
      m_size = 0;
  }
}

template <class T>
CAlignedMem<T>::CAlignedMem(const CAlignedMem& other) : m_alignment(other.m_alignment) {
  copy_from(other);
}

template <class T>
CAlignedMem<T>::CAlignedMem(CAlignedMem&& other) noexcept
    : m_data(other.m_data), m_cdata(other.m_cdata), m_alignment(other.m_alignment),
      m_size(other.m_size), m_capacity(other.m_capacity) {
  other.m_capacity = 0;
}

template <class T>
CAlignedMem<T>& CAlignedMem<T>::operator=(const CAlignedMem& other) {
  if (this != &other) {
    free();
    m_alignment = other.m_alignment;
    copy_from(other);
  }
  return *this;
}

template <class T>
CAlignedMem<T>& CAlignedMem<T>::operator=(CAlignedMem&& other) noexcept {
  if (this != &other) {
    release();
    m_data = other.m_data;
    m_cdata = other.m_cdata;
    m_alignment = other.m_alignment;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    other.m_capacity = 0;
  }
  return *this;
}

// Copies always own their elements; on a failed allocation the copy is empty.
template <class T>
bool CAlignedMem<T>::copy_from(const CAlignedMem& other) {
  if (!other.m_size)
    return true;
  m_size = other.m_size;
  if (!alloc()) {
    m_size = 0;
    return false;
  }
  std::memcpy(m_data, other.m_cdata, m_size * sizeof(T));
  return true;
}

template <class T>
void CAlignedMem<T>::release() {
  if (m_capacity)
    _aligned_free(m_data);
  m_data = nullptr;
  m_cdata = nullptr;
  m_size = 0;
  m_capacity = 0;
}

template <class T>
void CAlignedMem<T>::free() {
  release();
}

// Sizes the buffer and makes room; a block never shrinks. On failure nothing
// changes, so the buffer keeps claiming only the elements it had.
template <class T>
bool CAlignedMem<T>::alloc(std::uint64_t count) {
  std::uint64_t previous = m_size;
  m_size = count;
  if (alloc())
    return true;
  m_size = previous;
  return false;
}

template <class T>
bool CAlignedMem<T>::alloc() {
  if (m_capacity >= m_size)
    return true;
  if (m_size > std::numeric_limits<size_t>::max() / sizeof(T))
    return false;
  size_t bytes = static_cast<size_t>(m_size * sizeof(T));
  // Adopted memory or a view is left alone; its elements are not carried over.
  void* block = m_capacity ? _aligned_realloc(m_data, bytes, m_alignment)
                           : _aligned_malloc(bytes, m_alignment);
  if (!block)
    return false;
  m_data = static_cast<T*>(block);
  m_cdata = m_data;
  m_capacity = m_size;
  return true;
}

template <class T>
void CAlignedMem<T>::assign(std::uint64_t count, T* memory) {
  release();
  m_data = memory;
  m_cdata = memory;
  m_size = count;
}

template <class T>
bool CAlignedMem<T>::dump(CAlignedMem& target) const {
  if (&target == this)
    return true;
  if (!target.alloc(m_size))
    return false;
  if (m_size)
    std::memcpy(target.m_data, m_cdata, m_size * sizeof(T));
  return true;
}

template <class T>
void CAlignedMem<T>::dump(T* target) const {
  if (m_size)
    std::memcpy(target, m_cdata, m_size * sizeof(T));
}

template <class T>
bool CAlignedMem<T>::salvage(const T* source, std::uint64_t count) {
  if (!alloc(count))
    return false;
  if (count)
    std::memmove(m_data, source, count * sizeof(T));
  return true;
}

// Makes adopted or viewed elements the buffer's own. On failure the buffer
// still refers to the memory it had.
template <class T>
bool CAlignedMem<T>::unhitch() {
  if (m_capacity)
    return true;
  if (!m_size) {
    m_data = nullptr;
    m_cdata = nullptr;
    return true;
  }
  const T* source = m_cdata;
  if (!alloc())
    return false;
  std::memcpy(m_data, source, m_size * sizeof(T));
  return true;
}

template <class T>
std::uint64_t CAlignedMem<T>::write(unsigned char* image) const {
  std::uint64_t n = m_size;  // little-endian like the platform
  std::memcpy(image, &n, sizeof n);
  if (n)
    std::memcpy(image + sizeof n, m_cdata, n * sizeof(T));
  return flat_len();
}

template <class T>
std::uint64_t CAlignedMem<T>::read(unsigned char* image) {
  std::uint64_t n;
  std::memcpy(&n, image, sizeof n);
  assign(n, reinterpret_cast<T*>(image + sizeof n));
  return sizeof n + n * sizeof(T);
}

template <class T>
std::uint64_t CAlignedMem<T>::read(const unsigned char* image) {
  std::uint64_t n;
  std::memcpy(&n, image, sizeof n);
  release();
  m_cdata = reinterpret_cast<const T*>(image + sizeof n);
  m_size = n;
  return sizeof n + n * sizeof(T);
}

// An image from a file or a message may be cut short or carry any count:
// the count field and all the elements it claims must lie inside the bytes
// available (checked without overflow), or the read is refused and the
// buffer stays as it was.
template <class T>
bool CAlignedMem<T>::fits(const unsigned char* image, std::uint64_t available) {
  if (!image || available < sizeof(std::uint64_t))
    return false;
  std::uint64_t n;
  std::memcpy(&n, image, sizeof n);
  return n <= (available - sizeof n) / sizeof(T);
}

template <class T>
std::uint64_t CAlignedMem<T>::read(unsigned char* image, std::uint64_t available) {
  return fits(image, available) ? read(image) : 0;
}

template <class T>
std::uint64_t CAlignedMem<T>::read(const unsigned char* image, std::uint64_t available) {
  return fits(image, available) ? read(image) : 0;
}

// The instances the libraries use are built once, in this library.
extern template class DOVRANE_API CAlignedMem<unsigned char>;
extern template class DOVRANE_API CAlignedMem<short int>;
extern template class DOVRANE_API CAlignedMem<int>;
extern template class DOVRANE_API CAlignedMem<unsigned long int>;
extern template class DOVRANE_API CAlignedMem<float>;
extern template class DOVRANE_API CAlignedMem<float*>;
