// What the curve, container and info chunks share: bitmap ids of the
// module-tree view, the message of a short payload and text comparisons.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "varnholt/format/StoreModule.h"

namespace CurveIo {

constexpr int kBitmapStore = 54;
constexpr int kBitmapEmpty = 39;
constexpr int kBitmapInfo = 66;

inline constexpr wchar_t kShortPayload[] = L"Unexpected End of File in ReadChunk";
inline constexpr wchar_t kUnknownVersion[] = L"Unbekannte Daten-Version";

inline bool Empty(const wchar_t* text) { return !text || !*text; }

// Null counts as empty. Compared here rather than by the runtime's wcscmp:
// every label read compares six texts, and the call costs more than the
// few characters of each.
inline bool Same(const wchar_t* a, const wchar_t* b) {
  a = a ? a : L"";
  b = b ? b : L"";
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The length of a text, without the runtime's call.
inline std::size_t Length(const wchar_t* text) {
  const wchar_t* end = text;
  while (*end)
    ++end;
  return static_cast<std::size_t>(end - text);
}

// The owner's info child of the class, created when it has none yet: named
// after the owner with the suffixes.
template <class Info>
Info* InfoChild(CStoreModule& owner, const wchar_t* userIfSuffix, const wchar_t* instanceSuffix) {
  CModuleList& children = owner.SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    if (auto* info = dynamic_cast<Info*>(children.GetNextModule(p)))
      return info;
  auto* info = new Info;
  info->SetUserIfName(owner.UserIfName() + userIfSuffix);
  info->SetBitmapId(kBitmapInfo);
  info->Create(owner.InstanceName() + instanceSuffix, &owner);
  owner.AddModule(info);
  return info;
}

// Positions over a list of stores are the index plus one, so that the end
// is null.
template <class T>
POSITION FirstOf(const std::vector<T*>& list) {
  return list.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

template <class T>
T* NextOf(const std::vector<T*>& list, POSITION& position) {
  const std::size_t i = reinterpret_cast<std::uintptr_t>(position) - 1;
  if (!position || i >= list.size()) {
    position = nullptr;
    return nullptr;
  }
  position = i + 1 < list.size() ? reinterpret_cast<POSITION>(std::uintptr_t{i + 2}) : nullptr;
  return list[i];
}

}  // namespace CurveIo
