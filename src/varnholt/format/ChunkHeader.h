// The 16-byte header in front of every chunk of an archive file, the 20-byte
// header of the analyser format's chunks found between them, and the instance
// code that ties a chunk to the store that reads it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

// Four characters in reading order, the first one in the lowest byte.
VARNHOLT_API std::uint32_t DTypeFromText(const char dtype[4]);
// The four characters of a D-type as text (non-printable bytes as they are).
VARNHOLT_API CString DTypeText(std::uint32_t dtype);
// A blank, '-', '.', '/', a digit or an ASCII letter.
VARNHOLT_API bool IsDTypeChar(std::uint8_t c);
VARNHOLT_API bool IsPlausibleDType(std::uint32_t dtype);

// Hash of an instance name: h = 2h XOR c over its UTF-8 bytes, each byte
// taken as a signed value. Only the last 32 bytes of an ASCII name count.
VARNHOLT_API std::uint32_t TextToMagic(const char* utf8);
VARNHOLT_API std::uint32_t TextToMagic(const wchar_t* name);

struct VARNHOLT_API CChunkHeader {
  static constexpr unsigned kSize = 16;
  // The code of the shortest instance name in use ("VMC").
  static constexpr std::uint32_t kMinMagic = 385;

  std::uint32_t length = 0;
  std::uint32_t subchunkOffset = 0;
  std::uint32_t magic = 0;
  std::uint32_t dtype = 0;

  static CChunkHeader FromBytes(const std::uint8_t bytes[kSize]);
  void ToBytes(std::uint8_t bytes[kSize]) const;

  bool IsWellFormed() const;
  // Well-formed, and the D-type passes the character test.
  bool IsPlausible() const;
};

struct VARNHOLT_API CWunekHeader {
  static constexpr unsigned kSize = 20;

  std::uint32_t dtype = 0;
  std::uint32_t subtype = 0;
  std::uint32_t reserved = 0;
  std::uint32_t subchunkStart = 0;
  std::uint32_t length = 0;

  static CWunekHeader FromBytes(const std::uint8_t bytes[kSize]);
  bool IsRecognised() const;
};

// Little-endian u32 at p.
inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
  p[2] = std::uint8_t(v >> 16);
  p[3] = std::uint8_t(v >> 24);
}
