// CStorable: base of objects that store themselves in a binary file. The
// file begins with the object's version as a 32-bit little-endian number;
// derived classes write their own data behind it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class ELSKET_API CStorable {
public:
  explicit CStorable(std::uint32_t version);
  CStorable(const CStorable& other) = default;
  CStorable& operator=(const CStorable& other) = default;
  virtual ~CStorable();

  std::uint32_t Version() const { return m_version; }

  // False when the file's write throws.
  virtual bool WriteToFile(CFile& file) const;
  // False (the version unchanged) when fewer than 4 bytes could be read.
  virtual bool ReadFromFile(CFile& file);

private:
  std::uint32_t m_version;
};
