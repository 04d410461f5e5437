// Internal: only this library's own files include it.
// White space as the C runtime's iswspace sees it. Every character of a lake
// line and of a table row is classed here: the characters below 256 are
// answered from a table that asks the runtime once, the rest by the runtime.
#pragma once

#include <array>
#include <cwctype>

namespace TextSpace {

inline const std::array<bool, 256>& Latin1Spaces() {
  static const std::array<bool, 256> spaces = [] {
    std::array<bool, 256> table{};
    for (unsigned c = 0; c < table.size(); ++c)
      table[c] = std::iswspace(static_cast<wint_t>(c)) != 0;
    return table;
  }();
  return spaces;
}

inline bool IsSpace(unsigned char c) { return Latin1Spaces()[c]; }

inline bool IsSpace(wchar_t c) {
  const auto code = static_cast<unsigned>(c);
  return code < 256 ? Latin1Spaces()[code] : std::iswspace(static_cast<wint_t>(c)) != 0;
}

}  // namespace TextSpace
