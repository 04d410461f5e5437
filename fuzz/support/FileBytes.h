// The bytes of a file a target wrote, for targets that check that what a
// reader read writes back to the same bytes.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

namespace FuzzSupport {

inline std::vector<std::uint8_t> FileBytes(const wchar_t* path) {
  CFile file(path, CFile::modeRead | CFile::shareDenyNone);
  std::vector<std::uint8_t> bytes(static_cast<size_t>(file.GetLength()));
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

}  // namespace FuzzSupport
