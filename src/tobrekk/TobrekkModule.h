// The library's extension-module record, for the library's own code: its
// dialogs pass it, so that templates and texts come from this DLL. Not
// exported; other libraries ask TobrekkInstanceHandle.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

extern AFX_EXTENSION_MODULE TobrekkDLL;
