// Trains: an ordered list of wagons, each carrying one typed object or the
// flat bytes of one. A train crosses threads in its flat "MTRN" form, written
// straight into a ring buffer and read back there in place.
#pragma once

#include <dovrane/ThreadHeap.h>

#include "yrvenne/FastVector.h"
#include "yrvenne/MarshalingYard.h"
#include "yrvenne/Serializable.h"

class CThreadPaternoster;
class CGrowableThreadPaternoster;

class YRVENNE_API CTrain {
public:
  // One wagon: a live object (object set) or flat bytes (object null, data set).
  // The train owns neither.
  struct SWagon {
    unsigned __int32 id;      // type id: the four tag bytes as a number
    unsigned __int64 length;  // flat length with the 12-byte header; used when there is no object
    CSerializable* object;
    const void* data;  // the flat payload, the bytes after the wagon header
  };

  static const char idTag[4];                 // "MTRN"
  static const unsigned __int64 lenlen;       // width of a length field
  static const unsigned __int64 headlen;      // train header and wagon header
  static const unsigned __int64 std_train_len;  // capacity allocated for the first wagon

  CTrain();
  CTrain(const CTrain& other);
  CTrain& operator=(const CTrain& other);
  ~CTrain();

  SWagon* begin() { return m_wagons.begin(); }
  SWagon* end() { return m_wagons.end(); }
  const SWagon* begin() const { return m_wagons.begin(); }
  const SWagon* end() const { return m_wagons.end(); }
  const SWagon* cbegin() const { return m_wagons.begin(); }
  const SWagon* cend() const { return m_wagons.end(); }

  unsigned __int64 count() const { return m_wagons.size(); }
  unsigned __int64 count(unsigned long id) const;
  bool empty() const { return m_wagons.empty(); }
  // Wagons the array holds before it must grow.
  unsigned __int64 capacity() const { return m_wagons.capacity(); }

  SWagon* find_id(unsigned long id, SWagon*& cursor);
  const SWagon* find_id(unsigned long id, const SWagon*& cursor) const;

  void append(const SWagon* wagon);
  void append(const void* flatWagon);
  void uncouple(const SWagon* wagon);
  unsigned __int64 uncouple_id(unsigned long id);
  void uncouple_all();
  void shipout();

  unsigned __int64 len() const;
  unsigned __int64 write(void* destination) const;
  static unsigned __int64 write(const SWagon* wagon, void* destination);

  unsigned __int64 read(const void* source);
  unsigned __int64 read(const void* source, unsigned __int64 size);
  const void* read(CThreadPaternoster& ring);
  const void* read(CGrowableThreadPaternoster& ring);

private:
  static unsigned __int64 wagon_len(const SWagon* wagon);
  bool Walk(const unsigned char* train, unsigned __int64 total);
  template <class TRing>
  const void* ReadFromRing(TRing& ring);

  FastVector<SWagon, tl_allocator<SWagon>> m_wagons;
};
