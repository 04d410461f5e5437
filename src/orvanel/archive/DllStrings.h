// The library's texts: every text of Orvanel comes from its own string
// table, with the framework's current resource handle switched to Orvanel
// for the call and restored afterwards.
#pragma once

#include <framework/FrameworkCore.h>

// The module handle of the library: the one handle for all its resources.
ORVANEL_API HINSTANCE OrvanelInstanceHandle();

// The text of the id; empty when the table lacks it.
ORVANEL_API CString LoadDllString(UINT id);
// The text with "%1" replaced by the argument (empty when the id is missing).
ORVANEL_API void FormatDllString1(CString& target, UINT id, const wchar_t* argument);
ORVANEL_API CString FormatDllString1(UINT id, const wchar_t* argument);
// The text with "%1" and "%2" replaced.
ORVANEL_API void FormatDllString2(CString& target, UINT id, const wchar_t* argument1, const wchar_t* argument2);
ORVANEL_API CString FormatDllString2(UINT id, const wchar_t* argument1, const wchar_t* argument2);
