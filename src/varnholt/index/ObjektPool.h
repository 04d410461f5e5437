// Internal: only this library's own files include it.
// The pooled pointer array of the archive index: owned objects in slots that
// start at a given capacity and double when full; a removed object is
// exchanged with the last used one and parked behind the count, and the next
// request reuses it. The pool deletes every object, parked ones included.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class CObjektPool {
public:
  explicit CObjektPool(std::size_t capacity) : m_slots(capacity, nullptr), m_capacity(capacity) {}
  // A pool that has the capacity but makes its slots as they are used
  // (from the given number on): thousands of pools of a few objects each
  // need not hold a full array each.
  CObjektPool(std::size_t capacity, std::size_t madeSlots)
      : m_slots(std::min(capacity, madeSlots), nullptr), m_capacity(capacity) {}
  CObjektPool(const CObjektPool&) = delete;
  CObjektPool& operator=(const CObjektPool&) = delete;
  ~CObjektPool() {
    for (T* object : m_slots)
      delete object;
  }

  std::size_t Count() const { return m_count; }
  std::size_t Capacity() const { return std::max(m_capacity, m_slots.size()); }
  // The slots made so far (Data() holds these); At gives null behind them.
  std::size_t Slots() const { return m_slots.size(); }
  T* At(std::size_t i) const { return i < m_slots.size() ? m_slots[i] : nullptr; }
  T** Data() { return m_slots.data(); }
  T* const* Data() const { return m_slots.data(); }

  // The slot at the count, a parked object or one made by make(); the count
  // grows by one. Whether it was reused tells the caller which fields to set.
  template <class Make>
  T* Take(Make make, bool* reused = nullptr) {
    if (m_count == m_slots.size()) {
      const std::size_t doubled = m_slots.empty() ? 16 : m_slots.size() * 2;
      m_slots.resize(m_slots.size() < m_capacity ? std::min(doubled, m_capacity) : doubled, nullptr);
    }
    T*& slot = m_slots[m_count];
    if (reused)
      *reused = slot != nullptr;
    if (!slot)
      slot = make();
    ++m_count;
    return slot;
  }

  // Parks the object at i: exchanged with the last used one.
  void ParkAt(std::size_t i) {
    std::swap(m_slots[i], m_slots[m_count - 1]);
    --m_count;
  }
  // The same for the object known to be at i: its slot is written, not
  // read, so that a removal from a large pool does not wait for it.
  void ParkAt(std::size_t i, T* object) {
    m_slots[i] = m_slots[m_count - 1];
    m_slots[m_count - 1] = object;
    --m_count;
  }

  // The index of the object among the used ones, or -1.
  std::ptrdiff_t IndexOf(const T* object) const {
    for (std::size_t i = 0; i < m_count; ++i)
      if (m_slots[i] == object)
        return static_cast<std::ptrdiff_t>(i);
    return -1;
  }

  bool Park(const T* object) {
    const std::ptrdiff_t i = IndexOf(object);
    if (i < 0)
      return false;
    ParkAt(static_cast<std::size_t>(i));
    return true;
  }

  // Every object parked.
  void ParkAll() { m_count = 0; }

private:
  std::vector<T*> m_slots;
  // The capacity given; below it slots are made as needed.
  std::size_t m_capacity = 0;
  std::size_t m_count = 0;
};
