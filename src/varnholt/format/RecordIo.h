// Little-endian fields of the archive's records read from and written to a
// file: exact reads that report a short file instead of throwing, and the
// counted UTF-8 text of the protocol entry record.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <algorithm>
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

// The bytes of a file from its position up to end (at most Room of them),
// parsed in place: a memory file lends its buffer, any other file is read
// into the window's own room. A record of many small fields then costs a few
// calls instead of a virtual read per field. Done() leaves the file behind
// the bytes taken (the window may have looked further).
class Window {
public:
  // The widest record read through a window: five label fields in the long
  // form.
  static constexpr std::size_t kRoom = 5 * 257;

  Window(CFile& file, std::uint64_t end, std::size_t most = kRoom);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::size_t Left() const { return static_cast<std::size_t>(m_limit - m_at); }
  // The next n bytes, or null (nothing taken) when fewer are left.
  const std::uint8_t* Take(std::size_t n) {
    if (n > Left())
      return nullptr;
    const std::uint8_t* at = m_at;
    m_at += n;
    return at;
  }
  // The bytes taken so far; Back moves to an earlier count.
  std::size_t Taken() const { return static_cast<std::size_t>(m_at - m_begin); }
  void Back(std::size_t taken) { m_at = m_begin + std::min(taken, Taken()); }
  void Done();

private:
  CFile& m_file;
  std::uint64_t m_start;
  const std::uint8_t* m_begin = nullptr;
  const std::uint8_t* m_at = nullptr;
  const std::uint8_t* m_limit = nullptr;
  std::uint8_t m_room[kRoom];
};

// Bytes of an 8-bit code page cut to at most n at a character boundary.
std::string EncodeCut(const CString& text, unsigned codePage, std::size_t n);

// Whether n bytes at a and b are equal, compared eight at a time: the
// runtime's memcmp goes byte by byte, and the readers compare what they
// read with what they kept by the kilobyte per measurement.
inline bool GleicheBytes(const void* a, const void* b, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(a);
  const auto* q = static_cast<const std::uint8_t*>(b);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y)
      return false;
  }
  for (; i < n; ++i)
    if (p[i] != q[i])
      return false;
  return true;
}

// Whether the file holds the n bytes from its position on, compared where
// the file lends them (window by window), not copied; false on a file
// error. The file stands behind what was compared.
inline bool GleicheDateiBytes(CFile& file, const std::uint8_t* bytes, std::size_t n) {
  try {
    for (std::size_t done = 0; done < n;) {
      const std::size_t piece = std::min(n - done, Window::kRoom);
      Window window(file, file.GetPosition() + piece, piece);
      const std::uint8_t* at = window.Take(piece);
      if (!at || !GleicheBytes(at, bytes + done, piece))
        return false;
      window.Done();
      done += piece;
    }
  } catch (CFileException* e) {
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace RecordIo
