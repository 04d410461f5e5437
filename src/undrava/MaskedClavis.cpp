#include "undrava/MaskedClavis.h"

#include <fannulo/SeaLookup.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>

CMaskedClavis& CMaskedClavis::operator=(const CClavis& key) {
  CClavis::operator=(key);
  return *this;
}

bool CMaskedClavis::operator==(const CMaskedClavis& other) const {
  if (m_mask != other.m_mask)
    return false;
  for (unsigned i = 0; i < N; ++i) {
    if (Selected(i) && (*this)[i] != other[i])
      return false;
  }
  return true;
}

bool CMaskedClavis::operator<(const CMaskedClavis& other) const {
  for (unsigned i = 0; i < N; ++i) {
    if (Selected(i) && (*this)[i] != other[i])
      return (*this)[i] < other[i];
  }
  return false;
}

int CMaskedClavis::Write(CResourceEntry& entry) const {
  std::size_t field = 0;
  entry.SetInt(static_cast<int>(m_mask), field++);
  for (unsigned i = 0; i < N; ++i) {
    if (Selected(i))
      entry.SetInt((*this)[i], field++);
  }
  return static_cast<int>(field);
}

int CMaskedClavis::Write(const wchar_t* name, CResourceSea& sea) const {
  std::size_t field = 0;
  sea.LookupSetInt(name, static_cast<int>(m_mask), field++);
  for (unsigned i = 0; i < N; ++i) {
    if (Selected(i))
      sea.LookupSetInt(name, (*this)[i], field++);
  }
  return static_cast<int>(field);
}

// Fields are only read: a missing one keeps the current value and is not
// added to the entry.
int CMaskedClavis::Read(CResourceEntry& entry) {
  std::size_t field = 0;
  if (entry.EintragText(field))
    m_mask = static_cast<unsigned>(entry.GetInt(field)) & default_mask;
  ++field;
  for (unsigned i = 0; i < N; ++i) {
    if (!Selected(i))
      continue;
    if (entry.EintragText(field))
      (*this)[i] = entry.GetInt(field);
    ++field;
  }
  return static_cast<int>(field);
}

// A missing entry keeps the mask and the elements as they are.
int CMaskedClavis::Read(const wchar_t* name, CResourceSea& sea) {
  CResourceEntry* entry = sea.FindEntry(name);
  if (entry)
    return Read(*entry);
  int fields = 1;
  for (unsigned i = 0; i < N; ++i)
    fields += Selected(i) ? 1 : 0;
  return fields;
}
