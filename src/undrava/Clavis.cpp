/*
 * Orders, matches, merges and stores keys of six ids in which -1 stands for any. The view works
 * through a pointer into a record held elsewhere, the owner joins such a view to a record of its
 * own, and the plain key value keeps the ids directly. Views and values share one comparison
 * helper, so they sort alike. Streams and the configuration store handle a key element by element,
 * in index order 0 to 5.
 */
#include "undrava/Clavis.h"

#include <cstring>
#include <istream>
#include <ostream>

#include <fannulo/SeaLookup.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

template class CPODHolder<SClavis>;
template class CPODOwner<SClavis>;

namespace {

// Lexicographic: the first unequal element decides, so {1, -1, 9, ...} sorts before {1, 0, 2,
// ...}. Equal keys give false both ways, as ordered containers require.
bool ClavisLess(const SClavis& a, const SClavis& b) {
  for (int i = 0; i < Clavis::KeySize; ++i) {
    if (a.element[i] != b.element[i])
      return a.element[i] < b.element[i];
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Stream forms

std::wostream& Clavis::operator<<(std::wostream& out, const SClavis& key) {
  for (int i = 0; i < KeySize; ++i) {
    if (i > 0)
      out << L' ';
    out << key.element[i];
  }
  return out;
}

// All six or nothing: a short or malformed text leaves the key as it was
// (the stream reports the failure).
std::wistream& Clavis::operator>>(std::wistream& in, SClavis& key) {
  // A failed extraction can overwrite its target with 0, so the ids go into a copy; with "1 2 3"
  // the fourth read fails and the key is untouched.
  SClavis read = key;
  for (int i = 0; i < KeySize; ++i) {
    if (!(in >> read.element[i]))
      return in;
  }
  key = read;
  return in;
}

// ---------------------------------------------------------------------------
// CClavisPODOwnerInterface

CClavisPODOwnerInterface::~CClavisPODOwnerInterface() = default;

CClavisPODOwnerInterface& CClavisPODOwnerInterface::operator=(const CClavisPODOwnerInterface& other) {
  CPODHolder::operator=(other);
  return *this;
}

CClavisPODOwnerInterface& CClavisPODOwnerInterface::operator=(const SClavis& key) {
  CPODHolder::operator=(key);
  return *this;
}

CClavisPODOwnerInterface& CClavisPODOwnerInterface::operator=(const int (&ids)[6]) {
  // memmove, because the ids may be the viewed record's own array.
  std::memmove(m_podptr->element, ids, sizeof(SClavis));
  return *this;
}

void CClavisPODOwnerInterface::_construct(bool keep) {
  if (!keep)
    *m_podptr = Clavis::SClavisClear;
}

bool CClavisPODOwnerInterface::operator<(const CClavisPODOwnerInterface& other) const {
  return ClavisLess(*m_podptr, *other.m_podptr);
}

// ---------------------------------------------------------------------------
// CClavisPODOwner

CClavisPODOwner::CClavisPODOwner() : CPODOwner(), CClavisPODOwnerInterface(CPODOwner::m_pod) { _construct(false); }

// The owned record belongs to the first base and so exists before the view binds to it. The true
// keeps the copied key; false would reset it to -1 throughout.
CClavisPODOwner::CClavisPODOwner(const SClavis& key) : CPODOwner(key), CClavisPODOwnerInterface(CPODOwner::m_pod) {
  _construct(true);
}

CClavisPODOwner::CClavisPODOwner(const CClavisPODOwner& other)
    : CPODOwner(static_cast<const CPODOwner&>(other)), CClavisPODOwnerInterface(CPODOwner::m_pod) {
  _construct(true);
}

CClavisPODOwner::CClavisPODOwner(const CClavisPODOwnerInterface& view)
    : CPODOwner(static_cast<const CPODHolder<SClavis>&>(view)), CClavisPODOwnerInterface(CPODOwner::m_pod) {
  _construct(true);
}

CClavisPODOwner::~CClavisPODOwner() = default;

CClavisPODOwner& CClavisPODOwner::operator=(const CClavisPODOwner& other) {
  CPODOwner::operator=(static_cast<const CPODOwner&>(other));
  return *this;
}

// ---------------------------------------------------------------------------
// CClavis

CClavis::CClavis(const int (&ids)[6]) { std::memcpy(m_key.element, ids, sizeof(SClavis)); }

CClavis& CClavis::operator=(const CClavisPODOwner& owner) {
  m_key = owner.pod();
  return *this;
}

CClavis& CClavis::operator=(const int (&ids)[6]) {
  std::memmove(m_key.element, ids, sizeof(SClavis));
  return *this;
}

// A partly set key such as {3, -1, -1, -1, -1, -1} is neither valid nor empty.
bool CClavis::IsValid() const {
  for (std::int32_t id : m_key.element) {
    if (id == Clavis::Any)
      return false;
  }
  return true;
}

bool CClavis::IsEmpty() const {
  for (std::int32_t id : m_key.element) {
    if (id != Clavis::Any)
      return false;
  }
  return true;
}

bool CClavis::operator==(const CClavis& other) const {
  // Six 32-bit ids leave no padding, so the bytes decide. Here -1 equals only -1, unlike in
  // operator&.
  return std::memcmp(m_key.element, other.m_key.element, sizeof(SClavis)) == 0;
}

bool CClavis::operator<(const CClavis& other) const { return ClavisLess(m_key, other.m_key); }

// Not transitive: with the other elements equal, channel -1 matches both 2 and 3, though 2 and 3
// do not match each other, so this cannot stand in for equality.
bool CClavis::operator&(const CClavis& other) const {
  for (int i = 0; i < Clavis::KeySize; ++i) {
    const std::int32_t a = m_key.element[i];
    const std::int32_t b = other.m_key.element[i];
    if (a != b && a != Clavis::Any && b != Clavis::Any)
      return false;
  }
  return true;
}

// Ids already set here win: {5, -1, 2, ...} += {7, 8, -1, ...} gives {5, 8, 2, ...}, whereas *=
// gives {7, 8, 2, ...}.
CClavis& CClavis::operator+=(const CClavis& other) {
  for (int i = 0; i < Clavis::KeySize; ++i) {
    if (m_key.element[i] == Clavis::Any)
      m_key.element[i] = other.m_key.element[i];
  }
  return *this;
}

CClavis& CClavis::operator*=(const CClavis& other) {
  for (int i = 0; i < Clavis::KeySize; ++i) {
    if (other.m_key.element[i] != Clavis::Any)
      m_key.element[i] = other.m_key.element[i];
  }
  return *this;
}

void CClavis::ReadSea(const wchar_t* name) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  CResourceEntry* entry = sea ? sea->FindEntry(name) : nullptr;
  if (!entry)
    return;
  for (int i = 0; i < Clavis::KeySize; ++i)
    m_key.element[i] = entry->GetInt(static_cast<std::size_t>(i));
}

void CClavis::WriteSea(const wchar_t* name) const {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  for (int i = 0; i < Clavis::KeySize; ++i)
    sea->LookupSetInt(name, m_key.element[i], static_cast<std::size_t>(i));
}

void CClavis::SeaLookup(int mode, const wchar_t* name, CResourceSea* sea) {
  if (!sea)
    sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  for (int i = 0; i < Clavis::KeySize; ++i) {
    // The current id goes in and whatever the lookup leaves in value is stored back, so reading
    // and writing modes share this loop.
    int value = m_key.element[i];
    sea->LookupInt(static_cast<lookup::mode>(mode), name, value, static_cast<std::size_t>(i));
    m_key.element[i] = value;
  }
}
