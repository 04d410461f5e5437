// The bytes of a file a target wrote, for targets that check that what a
// reader read writes back to the same bytes.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace FuzzSupport {

inline std::vector<std::uint8_t> FileBytes(const wchar_t* path) {
  CFile file(path, CFile::modeRead | CFile::shareDenyNone);
  std::vector<std::uint8_t> bytes(static_cast<size_t>(file.GetLength()));
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// What was written into a memory file; the file is left empty.
inline std::vector<std::uint8_t> FileBytes(CMemFile& file) {
  const auto n = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  std::vector<std::uint8_t> out(bytes, bytes + n);
  std::free(bytes);
  return out;
}

}  // namespace FuzzSupport
