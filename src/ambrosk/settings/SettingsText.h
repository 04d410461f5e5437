// Text helpers of the connection settings' persistent forms: the scrambler
// over texts of any length, the values of a list line, and the members of a
// connection-info file, taken only when they hold the format's JSON type.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <dovrane/Formatting.h>
#include <elsket/JsonData.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/SeaLookup.h>

#include <vector>

namespace SettingsText {

// Scrambled without a fixed buffer, so long texts are neither cut nor
// overrun; an empty text stays empty.
inline CString Scramble(const CString& text) {
  if (text.IsEmpty())
    return CString();
  std::vector<wchar_t> out(static_cast<std::size_t>(text.GetLength()) + 64);
  if (!Formatting::obfuscate_text(text, out.data(), out.size()))
    return CString();
  return CString(out.data());
}

inline CString Unscramble(const CString& text) {
  if (text.IsEmpty())
    return CString();
  std::vector<wchar_t> out(static_cast<std::size_t>(text.GetLength()) + 1);
  if (!Formatting::obfuscate_back(text, out.data(), out.size()))
    return CString();
  return CString(out.data());
}

// A value of a list line: mode read appends a missing value (the line's
// next index) with the current one; other modes leave the line alone.
inline CString LineString(CResourceEntry* line, lookup::mode mode, std::size_t index, const CString& current) {
  if (mode == lookup::read)
    return line->GetStringFb(index, current);
  return index < line->NValues() ? line->GetString(index) : current;
}
inline int LineInt(CResourceEntry* line, lookup::mode mode, std::size_t index, int current) {
  if (mode == lookup::read)
    return line->GetIntFb(index, current);
  return index < line->NValues() ? line->GetInt(index) : current;
}
inline bool LineBool(CResourceEntry* line, lookup::mode mode, std::size_t index, bool current) {
  if (mode == lookup::read)
    return line->GetBoolFb(index, current);
  return index < line->NValues() ? line->GetBool(index) : current;
}

// A member of another JSON type than the format's counts as missing.
inline const CJsonDataItem* JsonMember(const CJsonDataItem* map, const wchar_t* name, int type) {
  const CJsonDataItem* item = map->GetValueFromMap(name);
  return item && item->DataType() == type ? item : nullptr;
}

// A text ends at a zero character, as everywhere the settings go.
inline CString JsonText(const CJsonDataItem* item) { return CString(item->ValueString().GetString()); }

}  // namespace SettingsText
