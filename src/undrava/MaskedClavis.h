// A key with an element mask: only the elements the mask selects count in
// comparisons and are stored in the configuration store ("mask e1 e2 ...").
#pragma once

#include <framework/FrameworkCore.h>

#include "undrava/Clavis.h"

class CResourceEntry;
class CResourceSea;

class UNDRAVA_API CMaskedClavis : public CClavis {
public:
  // Enumerators rather than static members: no symbol to import.
  enum : unsigned {
    N = 6,
    default_mask = 63,  // all six elements
  };

  CMaskedClavis() : m_mask(default_mask) {}
  explicit CMaskedClavis(unsigned mask) : m_mask(mask) {}
  CMaskedClavis(const CClavis& key, unsigned mask) : CClavis(key), m_mask(mask) {}
  CMaskedClavis(const CClavisPODOwnerInterface& key, unsigned mask) : CClavis(key), m_mask(mask) {}
  CMaskedClavis(const CMaskedClavis& other) = default;

  CMaskedClavis& operator=(const CMaskedClavis& other) = default;
  // Takes the elements, keeps the mask.
  CMaskedClavis& operator=(const CClavis& key);

  unsigned Mask() const { return m_mask; }
  void Mask(unsigned mask) { m_mask = mask; }
  bool Selected(unsigned element) const { return (m_mask >> element) & 1u; }
  CClavis& Base() { return *this; }
  const CClavis& Base() const { return *this; }

  // Equal masks and equal selected elements.
  bool operator==(const CMaskedClavis& other) const;
  bool operator!=(const CMaskedClavis& other) const { return !(*this == other); }
  // Over the elements the left mask selects, signed; masks are not compared.
  bool operator<(const CMaskedClavis& other) const;
  bool operator>(const CMaskedClavis& other) const { return other < *this; }
  bool operator<=(const CMaskedClavis& other) const { return !(other < *this); }
  bool operator>=(const CMaskedClavis& other) const { return !(*this < other); }

  // Field 0 the mask, then each selected element; the number of fields used.
  int Write(CResourceEntry& entry) const;
  int Write(const wchar_t* name, CResourceSea& sea) const;
  // Missing fields keep the current mask and elements.
  int Read(CResourceEntry& entry);
  int Read(const wchar_t* name, CResourceSea& sea);

private:
  unsigned m_mask;
};
