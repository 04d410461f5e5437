// Helpers shared by the Tobrekk tests: the samples behind a pointer as a
// vector, for comparisons, and the bytes a write puts into a file in memory.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tobrekktest {

inline std::vector<float> Values(const float* p, std::size_t n) {
  return p ? std::vector<float>(p, p + n) : std::vector<float>();
}

// What was written into a memory file; the file is left empty.
inline std::vector<std::uint8_t> MemFileBytes(CMemFile& file) {
  const auto n = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  std::vector<std::uint8_t> out(bytes, bytes + n);
  std::free(bytes);
  return out;
}

// write(file) answers whether it wrote.
template <class Write>
std::vector<std::uint8_t> WrittenBytes(Write&& write, bool* answered = nullptr) {
  CMemFile file;
  const bool ok = write(static_cast<CFile&>(file));
  if (answered)
    *answered = ok;
  return MemFileBytes(file);
}

}  // namespace tobrekktest
