// A table from pointer to pointer with open addressing: a box finds its
// reference to a measurement through it. A box holds one reference per
// measurement of the collection, and a collection has thousands of boxes: a
// node per entry (std::unordered_map) would cost the index more memory than
// the references themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Key, class Value>
class CZeigerVerzeichnis {
public:
  Value* Find(const Key* key) const {
    if (m_count == 0 || !key)
      return nullptr;
    for (std::size_t i = Home(key);; i = Next(i)) {
      if (m_slots[i].first == key)
        return m_slots[i].second;
      if (!m_slots[i].first)
        return nullptr;
    }
  }

  void Set(const Key* key, Value* value) {
    if (!key)
      return;
    // Grown at three quarters: a probe stays short and a slot costs 16 bytes.
    if (4 * (m_count + 1) > 3 * m_slots.size())
      Grow();
    std::size_t i = Home(key);
    for (; m_slots[i].first; i = Next(i))
      if (m_slots[i].first == key) {
        m_slots[i].second = value;
        return;
      }
    m_slots[i] = {key, value};
    ++m_count;
  }

  // Removes the key; the entries behind it move up so that no probe ends
  // early (no tombstones).
  void Erase(const Key* key) {
    if (m_count == 0 || !key)
      return;
    std::size_t i = Home(key);
    for (; m_slots[i].first != key; i = Next(i))
      if (!m_slots[i].first)
        return;
    m_slots[i] = {};
    --m_count;
    for (std::size_t j = Next(i); m_slots[j].first; j = Next(j)) {
      const std::size_t home = Home(m_slots[j].first);
      // The entry at j may fill the hole at i when its home does not lie
      // cyclically in (i, j].
      const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (!stays) {
        m_slots[i] = m_slots[j];
        m_slots[j] = {};
        i = j;
      }
    }
  }

  void Clear() {
    for (auto& slot : m_slots)
      slot = {};
    m_count = 0;
  }

  std::size_t Count() const { return m_count; }

  // Asks for the key's first slots ahead of a Find or Erase (written out:
  // GCC drops a function whose only effect is __builtin_prefetch). A key
  // not in a well-filled table is searched for over several slots: the line
  // after the first is asked for too.
  void Vorabruf(const Key* key) const {
    if (m_count != 0) {
      const std::size_t home = Home(key);
      asm volatile("prefetcht0 %0" : : "m"(*reinterpret_cast<const char*>(&m_slots[home])));
      asm volatile("prefetcht0 %0" : : "m"(*reinterpret_cast<const char*>(&m_slots[Next(home + 3)])));
    }
  }

private:
  std::size_t Home(const Key* key) const {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> 32) & (m_slots.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

  void Grow() {
    std::vector<std::pair<const Key*, Value*>> old(m_slots.empty() ? 8 : 2 * m_slots.size());
    old.swap(m_slots);
    m_count = 0;
    for (const auto& slot : old)
      if (slot.first)
        Set(slot.first, slot.second);
  }

  std::vector<std::pair<const Key*, Value*>> m_slots;
  std::size_t m_count = 0;
};
