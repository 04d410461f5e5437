// Text constants of the archive code: the placeholder for a missing name or
// unit and the initial result text, the one for an unknown key part, the
// name of the "no group" group and the missing extra-info text.
#pragma once

#include <framework/FrameworkCore.h>

namespace StorageTexts {
inline constexpr wchar_t kMissingName[] = L"-";
inline constexpr wchar_t kUnknownPart[] = L"?";
inline constexpr wchar_t kNoGroup[] = L"\u2014";
inline constexpr wchar_t kMissingExtraInfo[] = L"\u2014?\u2014";
}  // namespace StorageTexts
