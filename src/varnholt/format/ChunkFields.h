// Bounded fields of the chunk payloads: each read checks that the field lies
// wholly before the chunk's end, so no count read from a file reaches past
// it. Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <fannulo/PrWin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "varnholt/format/RecordIo.h"
#include "varnholt/format/StoreModule.h"

namespace ChunkFields {

// The least bytes of a text field: its count.
inline constexpr std::uint64_t kLeastText = 4;

inline bool ReadU16(CFile& file, std::uint64_t end, std::uint16_t& v) {
  std::uint8_t bytes[2];
  if (!RecordIo::Have(file, end, 2) || !RecordIo::ReadExact(file, bytes, 2))
    return false;
  v = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

inline void WriteU16(CFile& file, std::uint16_t v) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  file.Write(bytes, 2);
}

inline bool ReadU32(CFile& file, std::uint64_t end, std::uint32_t& v) {
  return RecordIo::Have(file, end, 4) && RecordIo::ReadU32(file, v);
}

inline bool ReadInt(CFile& file, std::uint64_t end, std::int32_t& v) {
  return RecordIo::Have(file, end, 4) && RecordIo::ReadI32(file, v);
}

// A NaN in the chunk is reported and read as 0.
inline bool ReadFloat(CFile& file, std::uint64_t end, float& v, const CStoreModule& where) {
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadF32(file, v))
    return false;
  if (std::isnan(v)) {
    PrWin::Output(PrWin::General, L"NaN in %s %s replaced by 0\n", where.ClassName(), where.InstanceName());
    v = 0.0f;
  }
  return true;
}

// Exactly n bytes before end, or false.
inline bool ReadBytes(CFile& file, std::uint64_t end, void* bytes, std::uint32_t n) {
  return RecordIo::Have(file, end, n) && RecordIo::ReadExact(file, bytes, n);
}

// Skips n bytes, which must lie before end.
inline bool Skip(CFile& file, std::uint64_t end, std::uint64_t n) {
  if (!RecordIo::Have(file, end, n))
    return false;
  file.Seek(static_cast<LONGLONG>(n), CFile::current);
  return true;
}

// A counted text wholly inside the chunk (a longer count than 16383 throws),
// cut to maxChars.
inline bool ReadText(CStoreModuleBase& store, CFile& file, std::uint64_t end, CString& out, unsigned maxChars,
                     unsigned codePage = CP_UTF8) {
  const std::uint64_t at = file.GetPosition();
  std::uint32_t count = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, count))
    return false;
  file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  if (count <= CStoreModuleBase::kMaxTextBytes && !RecordIo::Have(file, end, 4ull + count))
    return false;
  store.TextLesen(out, file, codePage);
  if (static_cast<unsigned>(out.GetLength()) > maxChars)
    out = out.Left(static_cast<int>(maxChars));
  return true;
}

// Little-endian fields of a record in memory.
inline std::int32_t I32At(const std::uint8_t* p) { return static_cast<std::int32_t>(LoadU32(p)); }
inline float F32At(const std::uint8_t* p) {
  const std::uint32_t u = LoadU32(p);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}
inline void PutI32(std::uint8_t* p, std::int32_t v) { StoreU32(p, static_cast<std::uint32_t>(v)); }
inline void PutF32(std::uint8_t* p, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  StoreU32(p, u);
}

// Copies at most n - 1 characters and a terminator into a fixed field.
inline void CopyFixed(wchar_t* field, std::size_t n, const wchar_t* text) {
  std::size_t i = 0;
  for (; text && text[i] && i + 1 < n; ++i)
    field[i] = text[i];
  field[i] = 0;
}

}  // namespace ChunkFields
