// Internal: only this library's own files include it.
// Where each pooled record or reference sits in its array, kept apart from
// the objects: a sort then reads the objects in the order they were made
// (close together in memory) and writes the new places into this compact
// array, instead of visiting objects spread over the heap in sorted order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "varnholt/format/Vorabruf.h"

// Memory for one sort's keys. A fresh block of tens of megabytes costs a
// page fault per page on every sort of a large list (more than building the
// keys), so the process keeps one block of up to kBehalten bytes for the
// next sort; a sort while another thread holds it takes a block of its own.
// Only the key sorts borrow it, and they call out to nothing that sorts, so
// a thread never asks for it twice.
class CSortierPuffer {
public:
  static constexpr std::size_t kBehalten = std::size_t(64) << 20;

  explicit CSortierPuffer(std::size_t bytes);
  CSortierPuffer(const CSortierPuffer&) = delete;
  CSortierPuffer& operator=(const CSortierPuffer&) = delete;
  ~CSortierPuffer();

  void* Daten() const { return m_data; }

private:
  void* m_data = nullptr;
  bool m_kept = false;  // the process's block, given back at the end
};

// Sorts count values by their upper 32 bits, stably (equal upper halves keep
// their order), in linear time; spare holds count values. Values whose lower
// halves ascend through the input come out as std::sort would order them.
void SortiereNachOberenBits(std::uint64_t* values, std::uint64_t* spare, std::size_t count);
// The same by the bits bits from bit shift up (bits above them must be
// equal in all values); count is below 2^32.
void SortiereNachBits(std::uint64_t* values, std::uint64_t* spare, std::size_t count, int shift, int bits);

// T has a member std::uint32_t m_nummer (its number here, kKeine in none)
// and names this class a friend.
template <class T>
class CPlatzRegister {
public:
  static constexpr std::uint32_t kKeine = UINT32_MAX;
  static constexpr std::size_t kKeinPlatz = static_cast<std::size_t>(-1);
  // How far the walks over all objects ask ahead.
  static constexpr std::size_t kVoraus = 16;
  // Putting objects in order does little for each: it asks further ahead
  // to have as many of its lines on their way from memory.
  static constexpr std::size_t kEinordnenVoraus = 48;

  // Numbers a newly made object (parked until it is given a place). All
  // memory is taken here, so that a failure leaves the register as it was
  // and giving places later cannot fail.
  void Aufnehmen(T* object) {
    const std::size_t n = m_entries.size();
    if (n >= kKeine)
      throw std::bad_alloc();
    m_numbers.resize(n + 1, kKeine);
    m_entries.push_back({object, kKeine});
    object->m_nummer = static_cast<std::uint32_t>(n);
  }

  // The object's place, or kKeinPlatz when it is parked or not one of ours.
  std::size_t Platz(const T* object) const {
    if (!object || object->m_nummer >= m_entries.size() || m_entries[object->m_nummer].object != object)
      return kKeinPlatz;
    const std::uint32_t place = m_entries[object->m_nummer].place;
    return place == kKeine ? kKeinPlatz : place;
  }
  // Of an object known to be ours.
  std::size_t PlatzNr(std::uint32_t number) const { return m_entries[number].place; }
  T* Objekt(std::uint32_t number) const { return m_entries[number].object; }
  // Objects numbered so far.
  std::size_t Gemacht() const { return m_entries.size(); }

  void PlatzSetzen(const T* object, std::size_t place) {
    m_entries[object->m_nummer].place = static_cast<std::uint32_t>(place);
    m_numbers[place] = object->m_nummer;
  }
  // As the pool parks the object at slot: the one at last takes its place.
  // The moved object is known from here, not read where it lies.
  void GeparktAn(std::size_t slot, std::size_t last) { GeparktAn(slot, last, m_numbers[slot]); }
  // The same with the parked object's number given: its entry at slot is
  // then only written.
  void GeparktAn(std::size_t slot, std::size_t last, std::uint32_t parked) {
    const std::uint32_t moved = m_numbers[last];
    m_entries[parked].place = kKeine;
    if (slot != last) {
      m_entries[moved].place = static_cast<std::uint32_t>(slot);
      m_numbers[slot] = moved;
    }
  }
  // Asks for what PlatzSetzen(object, place) changes.
  void VorabrufZumSetzen(const T* object, std::size_t place) const {
    if (object->m_nummer < m_entries.size())
      Vorabrufen(&m_entries[object->m_nummer]);
    if (place < m_numbers.size())
      Vorabrufen(&m_numbers[place]);
  }
  // Asks for what GeparktAn(slot, last) changes.
  void VorabrufZumParken(std::size_t slot, std::size_t last) const {
    Vorabrufen(&m_numbers[slot]);
    Vorabrufen(&m_entries[m_numbers[last]]);
  }
  void AllesParken() {
    for (Eintrag& entry : m_entries)
      entry.place = kKeine;
  }

  // Every object with a place, in the order they were made:
  // visit(object, number, place). ahead(place) is told the place of the
  // object visited kVoraus later, so that what visit writes at a place
  // can be asked for in time; lines(object) asks for the parts of that
  // object visit reads (by default its start).
  template <class Visit, class Ahead, class Lines>
  void InMachfolge(Visit visit, Ahead ahead, Lines lines) const {
    const std::size_t made = m_entries.size();
    for (std::size_t n = 0; n < made; ++n) {
      if (n + kVoraus < made) {
        lines(m_entries[n + kVoraus].object);
        if (m_entries[n + kVoraus].place != kKeine)
          ahead(static_cast<std::size_t>(m_entries[n + kVoraus].place));
      }
      const std::uint32_t place = m_entries[n].place;
      if (place != kKeine)
        visit(m_entries[n].object, static_cast<std::uint32_t>(n), static_cast<std::size_t>(place));
    }
  }
  template <class Visit, class Ahead>
  void InMachfolge(Visit visit, Ahead ahead) const {
    InMachfolge(visit, ahead, [](const T* object) { Vorabrufen(object); });
  }
  template <class Visit>
  void InMachfolge(Visit visit) const {
    InMachfolge(visit, [](std::size_t) {});
  }

  // Puts the objects in the sorted order after a sort: number(i) is the
  // number of the object for place i. Those numbers come in no order, so
  // the entries of the objects they name are asked for kEinordnenVoraus
  // places ahead.
  template <class Number>
  void Einordnen(T** slots, std::size_t count, Number number) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kEinordnenVoraus < count)
        Vorabrufen(&m_entries[number(i + kEinordnenVoraus)]);
      const std::uint32_t n = number(i);
      Eintrag& entry = m_entries[n];
      slots[i] = entry.object;
      entry.place = static_cast<std::uint32_t>(i);
      m_numbers[i] = n;
    }
  }

  // After a sort that moved the pointers themselves.
  void Erneuern(T* const* slots, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      m_entries[slots[i]->m_nummer].place = static_cast<std::uint32_t>(i);
      m_numbers[i] = slots[i]->m_nummer;
    }
  }

private:
  // An object and its place side by side: putting objects in order reads
  // the one and writes the other at a number that comes in no order, and
  // finders read both.
  struct alignas(16) Eintrag {
    T* object;  // the pool owns it
    std::uint32_t place;
  };
  std::vector<Eintrag> m_entries;  // by number
  // At least as long as m_entries (longer after a failed Aufnehmen).
  std::vector<std::uint32_t> m_numbers;  // by place, valid below the pool's count
};
