// Conversions of the curve index rules: float positions truncated toward zero
// into integers as the processor does it, without undefined behaviour for
// positions beyond the integer range. Internal to the library.
#pragma once

#include <cstdint>
#include <limits>

namespace SigCurveMath {

// Truncation toward zero; NaN gives 0, positions beyond the range saturate.
inline std::int64_t TruncateToInt64(float v) {
  if (!(v == v))
    return 0;
  if (v >= 9223372036854775808.0f)
    return std::numeric_limits<std::int64_t>::max();
  if (v < -9223372036854775808.0f)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

inline std::int32_t TruncateToInt32(float v) {
  if (!(v == v))
    return 0;
  if (v >= 2147483648.0f)
    return std::numeric_limits<std::int32_t>::max();
  if (v < -2147483648.0f)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace SigCurveMath
