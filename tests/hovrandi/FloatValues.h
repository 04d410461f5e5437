// Float values that the tests of the numeric kernels feed in and expect,
// shared by the test files (one definition for the whole test program).
#pragma once

#include <limits>

namespace hovrandi_test {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace hovrandi_test
