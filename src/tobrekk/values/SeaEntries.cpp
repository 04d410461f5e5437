#include "tobrekk/values/SeaEntries.h"

#include <sstream>
#include <string>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"

namespace {

// A failed extraction gives the type's zero, whatever the stream left.
template <class T>
T FieldValue(CResourceEntry& entry, std::size_t field) {
  const wchar_t* text = entry.EintragText(field);
  if (!text)
    return T();
  std::wistringstream in{std::wstring(text)};
  T value{};
  if (!(in >> value))
    return T();
  return value;
}

}  // namespace

int SeaEntryInt(CResourceEntry& entry, std::size_t field) { return FieldValue<int>(entry, field); }

bool SeaEntryBool(CResourceEntry& entry, std::size_t field) { return FieldValue<bool>(entry, field); }

int SeaSetEntryInt(CResourceSea& sea, const wchar_t* name, int value, std::size_t field) {
  CResourceEntry* entry = sea.FindEntry(name);
  const bool existed = entry != nullptr;
  if (!existed)
    entry = sea.CreateEntry(name);
  if (entry)
    entry->WertNeuSetzen(std::to_wstring(value).c_str(), field);
  return existed ? 1 : 2;
}
