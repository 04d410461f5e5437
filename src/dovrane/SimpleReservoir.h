// The owning pool of objects that several libraries share (JSON items, the
// items of the display collections): slots 0 .. Count - 1 hold the objects
// in use, the slots behind them free objects for reuse or nothing yet.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Starts with 16 slots unless the owner asks for another number and doubles
// when full; a slot's object is made on its first use and kept when the
// count goes back, so that refilling builds nothing. The pool deletes every
// object, free ones included; a copy copies capacity, count and every
// object; a pool that was moved from has no slots and starts again with 16.
// The slot array itself is made on the first take: a JSON item carries a
// pool of its own that most items never use.
template <class T>
class CSimpleReservoir {
public:
  static constexpr std::uint64_t kInitialSlots = 16;

  explicit CSimpleReservoir(std::uint64_t capacity = kInitialSlots) : m_capacity(capacity) {}
  CSimpleReservoir(const CSimpleReservoir& other) { CopySlots(other); }
  CSimpleReservoir(CSimpleReservoir&& other) noexcept { Swap(other); }
  CSimpleReservoir& operator=(const CSimpleReservoir& other) {
    if (this != &other) {
      Destroy();
      CopySlots(other);
    }
    return *this;
  }
  CSimpleReservoir& operator=(CSimpleReservoir&& other) noexcept {
    if (this != &other) {
      Destroy();
      Swap(other);
    }
    return *this;
  }
  ~CSimpleReservoir() { Destroy(); }

  std::uint64_t Capacity() const { return m_capacity; }
  std::uint64_t Count() const { return m_count; }
  // No bounds check: slots behind the count may be null, and before the
  // first take there are none.
  T* operator[](std::uint64_t i) { return m_slots[i]; }
  const T* operator[](std::uint64_t i) const { return m_slots[i]; }

  // The next object as its slot left it, made when the slot is empty.
  T* Take() {
    if (m_count == m_slots.size()) {
      if (m_count == m_capacity)
        m_capacity = m_capacity ? 2 * m_capacity : kInitialSlots;
      m_slots.resize(m_capacity, nullptr);
    }
    T*& slot = m_slots[m_count++];
    if (!slot)
      slot = new T();
    return slot;
  }
  // The next object, assigned from the source or, without one, reset.
  T* NewObject(const T* source) {
    T* item = Take();
    if (source)
      *item = *source;
    else
      item->Reset();
    return item;
  }
  // The object goes back to the free ones: it changes places with the last
  // object in use, so that those in use stay together in front. An object
  // not in use is left alone.
  void ReturnObject(const T* item) {
    for (std::uint64_t i = m_count; i-- > 0;)
      if (m_slots[i] == item) {
        std::swap(m_slots[i], m_slots[m_count - 1]);
        --m_count;
        return;
      }
  }
  // Every object becomes free again; none is deleted.
  void Empty() { m_count = 0; }

private:
  void CopySlots(const CSimpleReservoir& other) {
    m_slots.assign(other.m_slots.size(), nullptr);
    m_capacity = other.m_capacity;
    m_count = other.m_count;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
      if (other.m_slots[i])
        m_slots[i] = new T(*other.m_slots[i]);
  }
  void Destroy() {
    for (T* item : m_slots)
      delete item;
    m_slots.clear();
    m_capacity = m_count = 0;
  }
  void Swap(CSimpleReservoir& other) noexcept {
    m_slots.swap(other.m_slots);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_count, other.m_count);
  }

  // Empty until the first take, then Capacity slots.
  std::vector<T*> m_slots;
  std::uint64_t m_capacity = 0;
  std::uint64_t m_count = 0;
};
