// The library's extension-module record, for the library's own code: its
// pages and dialogs pass it, so that templates and texts come from this DLL.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

extern AFX_EXTENSION_MODULE BelqoraDLL;
