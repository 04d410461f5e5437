// The built-in unit table and the alias table, shared by the unit operations
// and the list of unit texts inside the library. Not exported.
#pragma once

#include <cstdint>

namespace UnitTable {

struct Row {
  const wchar_t* text;
  std::uint32_t inverse;  // 0: none
  float inverseFactor;
  std::uint32_t standard;
  float standardFactor;
};

// Indexed by unit id, 0..30.
extern const Row kRows[31];

struct Alias {
  const wchar_t* text;
  std::uint32_t id;
};

// Searched in order; ends before the closing row "-".
extern const Alias kAliases[];
extern const int kAliasCount;

}  // namespace UnitTable
