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
}  // namespace IndexTexts
