// Internal: only this library's own files include it.
// Texts of the archive index from the library's string table: the symbol
// texts loaded once, the language-dependent ones on every call.
#pragma once

#include <framework/FrameworkCore.h>

namespace IndexTexts {
// A fixed symbol text (IDS_MREF_SYM_*), loaded on first use.
const CString& Symbol(UINT id);
// A text in the current interface language.
CString Text(UINT id);
// -1, 0 or 1: texts compared code unit by code unit, as the lists sort them.
int TextVergleich(const CString& a, const CString& b);
}  // namespace IndexTexts
