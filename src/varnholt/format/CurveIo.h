// What the curve, container and info chunks share: bitmap ids of the
// module-tree view, the message of a short payload and text comparisons.
// Internal: only this library's own files include it.
#pragma once

#include <cwchar>

namespace CurveIo {

constexpr int kBitmapStore = 54;
constexpr int kBitmapEmpty = 39;
constexpr int kBitmapInfo = 66;

inline constexpr wchar_t kShortPayload[] = L"Unexpected End of File in ReadChunk";
inline constexpr wchar_t kUnknownVersion[] = L"Unbekannte Daten-Version";

inline bool Empty(const wchar_t* text) { return !text || !*text; }

// Null counts as empty.
inline bool Same(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a ? a : L"", b ? b : L"") == 0; }

}  // namespace CurveIo
