// The library's extension-module record, for the library's own code: the name
// tables, the unit texts and the resource switches of Undrava take their
// module handle from it. Not exported.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

extern AFX_EXTENSION_MODULE UndravaDLL;
