#include "yrvenne/Train.h"

#include <framework/FrameworkCore.h>

#include <cstring>

#include "yrvenne/ThreadPaternoster.h"

const char CTrain::idTag[4] = {'M', 'T', 'R', 'N'};
const unsigned __int64 CTrain::lenlen = 8;
const unsigned __int64 CTrain::headlen = 12;
const unsigned __int64 CTrain::std_train_len = 5;

namespace {

unsigned __int64 ReadLength(const unsigned char* p) {
  unsigned __int64 value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

void WriteLength(unsigned char* p, unsigned __int64 value) { std::memcpy(p, &value, sizeof value); }

bool HasTrainTag(const unsigned char* p) { return std::memcmp(p, CTrain::idTag, 4) == 0; }

}  // namespace

CTrain::CTrain() = default;

// Shares the objects and bytes of the other train; only the list is copied.
CTrain::CTrain(const CTrain& other) = default;

CTrain& CTrain::operator=(const CTrain& other) = default;

CTrain::~CTrain() = default;

unsigned __int64 CTrain::count(unsigned long id) const {
  unsigned __int64 n = 0;
  for (const SWagon& w : m_wagons)
    if (w.id == id)
      ++n;
  return n;
}

// The cursor moves past every wagon looked at, so calling again with the same
// cursor finds the next match.
CTrain::SWagon* CTrain::find_id(unsigned long id, SWagon*& cursor) {
  SWagon* const last = end();
  if (cursor < begin() || cursor > last)
    cursor = last;
  while (cursor != last) {
    SWagon* w = cursor++;
    if (w->id == id)
      return w;
  }
  return last;
}

const CTrain::SWagon* CTrain::find_id(unsigned long id, const SWagon*& cursor) const {
  const SWagon* const last = end();
  if (cursor < begin() || cursor > last)
    cursor = last;
  while (cursor != last) {
    const SWagon* w = cursor++;
    if (w->id == id)
      return w;
  }
  return last;
}

// The first wagon gets room for a usual train at once; after that the array
// doubles when it is full.
void CTrain::append(const SWagon* wagon) {
  if (m_wagons.empty() && m_wagons.capacity() < std_train_len)
    m_wagons.reserve(std_train_len);
  m_wagons.push_back(*wagon);
}

void CTrain::append(const void* flatWagon) {
  const unsigned char* p = static_cast<const unsigned char*>(flatWagon);
  SWagon w;
  w.id = MarshalingYard::TagToId(reinterpret_cast<const char*>(p));
  w.length = ReadLength(p + 4);
  w.object = nullptr;
  w.data = p + headlen;
  append(&w);
}

void CTrain::uncouple(const SWagon* wagon) {
  if (wagon < begin() || wagon >= end())
    return;
  m_wagons.erase(begin() + (wagon - begin()));
}

unsigned __int64 CTrain::uncouple_id(unsigned long id) {
  unsigned __int64 removed = 0;
  for (SWagon* w = begin(); w != end();) {
    if (w->id == id) {
      w = m_wagons.erase(w);
      ++removed;
    } else {
      ++w;
    }
  }
  return removed;
}

void CTrain::uncouple_all() { m_wagons.clear(); }

void CTrain::shipout() { m_wagons.clear(); }

// A wagon record without object whose length is below the header size counts
// as a bare header, so that len() and write() always agree.
unsigned __int64 CTrain::wagon_len(const SWagon* wagon) {
  if (wagon->object)
    return wagon->object->length() + headlen;
  return wagon->length < headlen ? headlen : wagon->length;
}

unsigned __int64 CTrain::len() const {
  unsigned __int64 total = headlen;
  for (const SWagon& w : m_wagons)
    total += wagon_len(&w);
  return total;
}

// The caller provides len() bytes at the destination (in a ring: one
// reservation of that size).
unsigned __int64 CTrain::write(void* destination) const {
  unsigned char* p = static_cast<unsigned char*>(destination);
  const unsigned __int64 total = len();
  std::memcpy(p, idTag, 4);
  WriteLength(p + 4, total);
  unsigned __int64 offset = headlen;
  for (const SWagon& w : m_wagons)
    offset += write(&w, p + offset);
  return total;
}

unsigned __int64 CTrain::write(const SWagon* wagon, void* destination) {
  unsigned char* p = static_cast<unsigned char*>(destination);
  const unsigned __int64 length = wagon_len(wagon);
  std::memcpy(p, &wagon->id, 4);
  WriteLength(p + 4, length);
  if (wagon->object)
    wagon->object->write(p + headlen);
  else if (length > headlen)
    std::memcpy(p + headlen, wagon->data, length - headlen);
  return length;
}

// Appends wagons that point into the flat train; false when a wagon's header
// or body would reach past the total (the walk stops there, never looking
// beyond the train's end) or its length is shorter than its header.
bool CTrain::Walk(const unsigned char* train, unsigned __int64 total) {
  unsigned __int64 offset = headlen;
  while (offset < total) {
    if (total - offset < headlen)
      return false;
    const unsigned __int64 length = ReadLength(train + offset + 4);
    if (length < headlen || length > total - offset)
      return false;
    append(static_cast<const void*>(train + offset));
    offset += length;
  }
  return true;
}

// A flat train whose header is not "MTRN", whose total is shorter than its
// header or that holds a damaged wagon is refused: no wagons, result 0.
unsigned __int64 CTrain::read(const void* source) {
  m_wagons.clear();
  const unsigned char* p = static_cast<const unsigned char*>(source);
  if (!HasTrainTag(p))
    return 0;
  const unsigned __int64 total = ReadLength(p + 4);
  if (total < headlen || !Walk(p, total)) {
    m_wagons.clear();
    return 0;
  }
  return total;
}

// As read(source), for a buffer of known size: a train whose total runs past
// the buffer is refused as truncated.
unsigned __int64 CTrain::read(const void* source, unsigned __int64 size) {
  m_wagons.clear();
  if (size < headlen)
    return 0;
  const unsigned char* p = static_cast<const unsigned char*>(source);
  if (!HasTrainTag(p) || ReadLength(p + 4) > size)
    return 0;
  return read(source);
}

// Reads one flat train in place. The header is consumed even when it is
// refused; the whole train is taken from the ring before its wagons are
// walked, so the walk only sees bytes the ring has handed out. The caller
// releases the entry with the ring's commit_read after using the train.
template <class TRing>
const void* CTrain::ReadFromRing(TRing& ring) {
  m_wagons.clear();
  const unsigned __int64 readable = ring.to_read();
  if (readable < headlen)
    return nullptr;
  const unsigned char* head = reinterpret_cast<const unsigned char*>(ring.read(headlen));
  if (!head || !HasTrainTag(head))
    return nullptr;
  const unsigned __int64 total = ReadLength(head + 4);
  if (total < headlen || readable < total)
    return nullptr;
  if (total > headlen) {
    const unsigned char* rest = reinterpret_cast<const unsigned char*>(ring.read(total - headlen));
    if (rest != head + headlen)
      return nullptr;
  }
  if (!Walk(head, total)) {
    m_wagons.clear();
    return nullptr;
  }
  return head;
}

const void* CTrain::read(CThreadPaternoster& ring) { return ReadFromRing(ring); }

const void* CTrain::read(CGrowableThreadPaternoster& ring) { return ReadFromRing(ring); }
