// The texts of the Scope library, loaded from its own string table whatever
// resource module the framework has current.
#pragma once

#include <framework/FrameworkCore.h>

// The text of the string id; empty when the table has none.
SCOPE_API CString ScopeStringLaden(UINT id);
// The string id's text with its "%1" replaced by the argument.
SCOPE_API void ScopeStringFormatieren(CString& text, UINT id, LPCWSTR argument);
