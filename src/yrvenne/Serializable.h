// Objects that travel as flat bytes: CSerializable is the interface every
// wagon object of a train implements, CPODOwner makes a fixed-size record
// serializable as its own bytes. Header-only, so that libraries which do not
// link Yrvenne can define their records with it.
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

  TPOD m_pod;
};
