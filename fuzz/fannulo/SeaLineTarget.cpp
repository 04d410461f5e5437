// The sea text format: one line read into an entry (identifier, values,
// quoted texts, comments, list heads and ends). A syntax error is reported
// with the sea's exception; a line read gives its values in every type and
// reads back from the line it builds to the same entry.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>
#include <map>
#include <set>

#include "fannulo/ResourceEntry.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzSeaLine {

void ReadValues(CResourceEntry& entry) {
  const std::size_t count = entry.NValues();
  for (std::size_t i = 0; i <= count; ++i) {
    entry.EintragText(i);
    entry.GetBool(i);
    entry.GetInt(i);
    entry.GetLong(i);
    entry.GetFloat(i);
    entry.GetDouble(i);
    entry.GetHex(i);
    entry.GetAddress(i);
    entry.GetInt64(i);
    entry.GetRgbColor(i);
    entry.GetString(i);
    wchar_t wide[6];
    entry.GetString(wide, 6, i);
    Fuzz::Check(wmemchr(wide, L'\0', 6) != nullptr, "a value ran past the caller's buffer");
    char narrow[6];
    entry.GetString(narrow, 6, i);
    Fuzz::Check(std::memchr(narrow, '\0', 6) != nullptr, "a narrow value ran past the caller's buffer");
  }
  int values[4] = {};
  Fuzz::Check(entry.GetIntVector(values, 4) <= 4, "more integers than asked for");
  std::set<int> set;
  entry.GetIntSet(set);
  std::map<int, int> map;
  entry.GetIntMap(map);
  CString text;
  int number = 0;
  double real = 0;
  void* const destinations[] = {&text, &number, &real};
  try {
    entry.GetVarArgP(0, L"%s %d %lf", destinations);
  } catch (const CResourceSeaException&) {
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the width of the text, so that both kinds of
  // character sets reach the reader.
  if (size == 0)
    return 0;
  const CString text = data[0] & 1 ? FuzzSupport::Utf16Text(data + 1, size - 1)
                                   : FuzzSupport::Latin1Text(data + 1, size - 1);
  CResValueReservoir pool(16);
  CResourceEntry* entry = new (&pool) CResourceEntry(&pool);
  try {
    *entry = text.GetString();
  } catch (const CResourceSeaException&) {
    delete entry;
    return 0;
  }
  ReadValues(*entry);
  if (!entry->IsComment()) {
    CString line;
    entry->GetLine(line);
    CResourceEntry again;
    try {
      again = line.GetString();
    } catch (const CResourceSeaException&) {
      Fuzz::Fail("the line an entry builds is refused");
    }
    Fuzz::Check(again == *entry, "the line an entry builds reads back to another entry");
  }
  delete entry;
  return 0;
}

const Fuzz::CRegistration registration("sealine", FuzzOne,
                                       {":", "\t", "\"", "{", "}", ";", ";--", "\\\"", "0x", "1e300", "-"}, 1024);

}  // namespace FuzzSeaLine
