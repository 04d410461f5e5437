// Objects that travel as flat bytes: CSerializable is the interface every
// wagon object of a train implements, CPODOwner makes a fixed-size record
// serializable as its own bytes, CPODHolder is a view of a record that lies
// elsewhere. Header-only, so that libraries which do not link Yrvenne can
// define their records with it.
#pragma once

#include <cstring>
#include <type_traits>

class CSerializable {
public:
  virtual ~CSerializable() = default;
  // Size of the flat image in bytes.
  virtual unsigned __int64 length() const = 0;
  // Restores the object from its flat image; the bytes consumed.
  virtual unsigned __int64 read(const void* source) = 0;
  // Writes the flat image (room for length() bytes); the bytes written.
  virtual unsigned __int64 write(void* destination) const = 0;
};

// Points at a record it does not own (inside an owner, a larger record or a
// received buffer). Assigning a view writes through: the bytes of the record
// it points at change, the pointer never does. Views of records with defaults
// of their own override _construct.
template <class TPOD>
class CPODHolder {
  static_assert(std::is_trivially_copyable_v<TPOD>, "a flat record must be trivially copyable");

public:
  virtual ~CPODHolder() = default;

  // keep false writes the record's defaults (here: zero bytes); keep true
  // leaves the record as it is.
  virtual void _construct(bool keep) {
    if (!keep)
      std::memset(m_podptr, 0, sizeof(TPOD));
  }

  TPOD* pod_ptr() { return m_podptr; }
  const TPOD* pod_ptr() const { return m_podptr; }

protected:
  explicit CPODHolder(TPOD& pod) : m_podptr(&pod) {}
  CPODHolder(CPODHolder&& other) noexcept : m_podptr(other.m_podptr) { other.m_podptr = nullptr; }

  CPODHolder& operator=(const TPOD& pod) {
    if (m_podptr != &pod)
      std::memmove(m_podptr, &pod, sizeof(TPOD));
    return *this;
  }
  CPODHolder& operator=(const CPODHolder& other) {
    if (m_podptr != other.m_podptr)
      std::memmove(m_podptr, other.m_podptr, sizeof(TPOD));
    return *this;
  }

  TPOD* m_podptr;  // named apart from the owner's record, for classes that derive from both
};

// Owns one record by value; the flat image is the record's bytes as they lie
// in memory, padding included.
template <class TPOD>
class CPODOwner : public CSerializable {
  static_assert(std::is_trivially_copyable_v<TPOD>, "a flat record must be trivially copyable");

public:
  ~CPODOwner() override = default;

  CPODOwner& operator=(const CPODOwner& other) {
    if (this != &other)
      std::memcpy(&m_pod, &other.m_pod, sizeof(TPOD));
    return *this;
  }

  unsigned __int64 length() const override { return sizeof(TPOD); }
  unsigned __int64 read(const void* source) override {
    std::memcpy(&m_pod, source, sizeof(TPOD));
    return sizeof(TPOD);
  }
  unsigned __int64 write(void* destination) const override {
    std::memcpy(destination, &m_pod, sizeof(TPOD));
    return sizeof(TPOD);
  }

  TPOD& pod() { return m_pod; }
  const TPOD& pod() const { return m_pod; }

protected:
  CPODOwner() { std::memset(&m_pod, 0, sizeof(TPOD)); }
  explicit CPODOwner(const TPOD& pod) { std::memcpy(&m_pod, &pod, sizeof(TPOD)); }
  CPODOwner(const CPODOwner& other) : CSerializable() {
    std::memcpy(&m_pod, &other.m_pod, sizeof(TPOD));
  }
  // Copies the record the view points at.
  explicit CPODOwner(const CPODHolder<TPOD>& view) { std::memcpy(&m_pod, view.pod_ptr(), sizeof(TPOD)); }

  CPODOwner& operator=(const CPODHolder<TPOD>& view) {
    if (view.pod_ptr() != &m_pod)
      std::memmove(&m_pod, view.pod_ptr(), sizeof(TPOD));
    return *this;
  }

  TPOD m_pod;
};
