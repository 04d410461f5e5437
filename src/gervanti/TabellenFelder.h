// The fields of a table view's row text: separated by "|", split in place
// (each separator becomes a terminator), as the views' callers expect.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

namespace TabellenFelder {

// The position of the next "|" from text on, or of the terminator.
GERVANTI_API wchar_t* NaechstesElement(wchar_t* text);

// Splits the text in place and returns its fields in order; a text without
// "|" is one field, a null text none.
GERVANTI_API std::vector<wchar_t*> Zerlegen(wchar_t* text);

// The sort key of a name: its first four characters, one byte each, the
// first highest; missing characters count 0.
GERVANTI_API unsigned long SortierSchluessel(const wchar_t* name);

}  // namespace TabellenFelder
