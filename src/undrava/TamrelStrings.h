// Names of test results, kinds of measurement and the property bits of a
// measurement in the interface language, and the fixed symbol characters of
// the property bits for compact lists.
#pragma once

#include <framework/FrameworkCore.h>

namespace TamrelStrings {

// Negative: the heading; past the table: the fall-back text "ウ".
UNDRAVA_API const CString& ResultName(int code);
UNDRAVA_API const CString& MessArtName(int kind);
// Bits 11 to 30 have empty names.
UNDRAVA_API const CString& TestPropBitName(int bit);
UNDRAVA_API wchar_t TestPropBitChar(unsigned bit);
// The symbols of the set bits, bit 0 first, in one shared buffer (valid
// until the next call).
UNDRAVA_API const wchar_t* TestPropsSymbolForm(unsigned bits);

// Loads all texts again, in the current resource language.
UNDRAVA_API void ReloadElementNames();

}  // namespace TamrelStrings
