// The order and frequency lines drawn over a spectrogram: the records, the
// list that keeps them, their text form (one line per record, typed by the
// user into the order-line page) and their settings list in a sea.
// Numbers are read and written in "C" conventions by a conversion of our
// own, whatever numeric locale the program runs in.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <memory>
#include <vector>

class CResourceSea;

// One line: an order of the speed (isOrder) or a fixed frequency.
struct BELQORA_API SSpektroLinie {
  bool isOrder = true;
  float value = 1.0f;
  COLORREF colour = 0;
};

// Records are created on first use of a slot and kept when the list is read
// again, so that the drawing code may hold on to them between readings.
class BELQORA_API CSpektroLinienListe {
public:
  static constexpr std::size_t kStartCapacity = 16;

  CSpektroLinienListe();
  ~CSpektroLinienListe();
  CSpektroLinienListe(const CSpektroLinienListe&) = delete;
  CSpektroLinienListe& operator=(const CSpektroLinienListe&) = delete;

  std::size_t Count() const { return m_count; }
  std::size_t Capacity() const { return m_slots.size(); }
  const SSpektroLinie* Line(std::size_t i) const { return i < m_count ? m_slots[i].get() : nullptr; }
  SSpektroLinie* Line(std::size_t i) { return i < m_count ? m_slots[i].get() : nullptr; }

  // Empties the list; the records stay for the next readings.
  void Reset() { m_count = 0; }
  SSpektroLinie& Add(bool isOrder, float value, COLORREF colour);

  // "O 2.5 \t       255 \t         0 \t         0\r\n" per record.
  CString ToText() const;
  // Replaces the list by the lines of the text; lines without a number
  // above 0 are dropped.
  void FromText(const CString& text);

  // The sea list under the given key: read (every mode but write and
  // erase), write (mode 2: replaces all lines) or erase (mode 7).
  void Informieren(CResourceSea* sea, const wchar_t* key, int mode);

private:
  std::vector<std::unique_ptr<SSpektroLinie>> m_slots;
  std::size_t m_count = 0;
};
