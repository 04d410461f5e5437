// The library's extension-module record, for the library's own code: its
// dialogs and pages pass it, so that templates and texts come from this DLL.
// Other libraries ask OrvanelInstanceHandle.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

extern AFX_EXTENSION_MODULE OrvanelDLL;
