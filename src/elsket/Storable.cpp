/*
 * Converts the object's version to four bytes and back, reporting framework exceptions as a false
 * result instead of passing them on.
 */
#include "elsket/Storable.h"

#include "dovrane/dovrane.h"

CStorable::CStorable(std::uint32_t version) : m_version(version) {}

CStorable::~CStorable() = default;

// The byte order is fixed, whatever the machine's.
bool CStorable::WriteToFile(CFile& file) const {
  // Lowest byte first: version 0x0102 is stored as 02 01 00 00.
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(m_version), static_cast<unsigned char>(m_version >> 8),
      static_cast<unsigned char>(m_version >> 16), static_cast<unsigned char>(m_version >> 24)};
  try {
    file.Write(bytes, sizeof bytes);
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

bool CStorable::ReadFromFile(CFile& file) {
  unsigned char bytes[4] = {};
  try {
    // Reaching the end of the file doesn't throw; it only shows as a smaller count.
    if (file.Read(bytes, sizeof bytes) != sizeof bytes)
      return false;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  // Widened before shifting, since a byte of 0x80 or more shifted by 24 would overflow a signed
  // int.
  m_version = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
              static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return true;
}
