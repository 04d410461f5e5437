// Numeric fields of configuration entries as the evaluation reads and
// writes them: a field's text read as a number with a wide stream's default
// rules, and an integer stored as its decimal text.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>

class CResourceEntry;
class CResourceSea;

// 0 when the field has no text or the text starts with no number.
TOBREKK_API int SeaEntryInt(CResourceEntry& entry, std::size_t field);
// Read in numeric form: "1" is true; "0", "true" and "2" are false.
TOBREKK_API bool SeaEntryBool(CResourceEntry& entry, std::size_t field);
// Stores the value into field n of the entry of that name, creating the
// entry; 1 when it existed, 2 when it was created.
TOBREKK_API int SeaSetEntryInt(CResourceSea& sea, const wchar_t* name, int value, std::size_t field);
