// Four colours of the scope palette, taken when the library loads and kept
// for the learn-file dialog.
#pragma once

#include <framework/FrameworkCore.h>

namespace StorageColours {
inline constexpr int kCount = 4;
// The scope colour indices of the four, in order.
inline constexpr int kScopeIndices[kCount] = {0, 21, 2, 32};
extern VARNHOLT_API const COLORREF kScope[kCount];
}  // namespace StorageColours
