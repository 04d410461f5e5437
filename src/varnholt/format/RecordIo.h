// Little-endian fields of the archive's records read from and written to a
// file: exact reads that report a short file instead of throwing, and the
// counted UTF-8 text of the protocol entry record.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "varnholt/format/ChunkHeader.h"

namespace RecordIo {

// Room for n more bytes before end.
inline bool Have(CFile& file, std::uint64_t end, std::uint64_t n) {
  const std::uint64_t pos = file.GetPosition();
  return pos <= end && n <= end - pos;
}

// n bytes or false (a file error counts as a short read).
inline bool ReadExact(CFile& file, void* bytes, std::uint32_t n) {
  if (n == 0)
    return true;
  try {
    return file.Read(bytes, n) == n;
  } catch (CFileException* e) {
    e->Delete();
    return false;
  }
}

inline bool ReadU32(CFile& file, std::uint32_t& v) {
  std::uint8_t bytes[4];
  if (!ReadExact(file, bytes, 4))
    return false;
  v = LoadU32(bytes);
  return true;
}

inline bool ReadI32(CFile& file, std::int32_t& v) {
  std::uint32_t u;
  if (!ReadU32(file, u))
    return false;
  v = static_cast<std::int32_t>(u);
  return true;
}

inline bool ReadF32(CFile& file, float& v) {
  std::uint32_t u;
  if (!ReadU32(file, u))
    return false;
  std::memcpy(&v, &u, 4);
  return true;
}

inline void WriteU32(CFile& file, std::uint32_t v) {
  std::uint8_t bytes[4];
  StoreU32(bytes, v);
  file.Write(bytes, 4);
}

inline void WriteF32(CFile& file, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  WriteU32(file, u);
}

// Bytes of an 8-bit code page cut to at most n at a character boundary.
std::string EncodeCut(const CString& text, unsigned codePage, std::size_t n);

}  // namespace RecordIo
