// The library's extension-module record, for the library's own code: string
// loads switch to this DLL's resources through it. Not exported.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

extern AFX_EXTENSION_MODULE AmbroskDLL;

// The module holding the library's resources, whatever module is current.
HMODULE AmbroskResourceModule();
// A text of the library's string table.
CString AmbroskString(UINT id);
