// Helpers shared by the Tobrekk tests: the samples behind a pointer as a
// vector, for comparisons.
#pragma once

#include <cstddef>
#include <vector>

namespace tobrekktest {

inline std::vector<float> Values(const float* p, std::size_t n) {
  return p ? std::vector<float>(p, p + n) : std::vector<float>();
}

}  // namespace tobrekktest
