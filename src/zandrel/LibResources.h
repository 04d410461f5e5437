// The graphic modules' own resources: the library's instance handle and the
// texts of its string table.
#pragma once

#include <framework/FrameworkCore.h>

// The module handle of the library's extension-module record: the one
// handle for every resource of the library.
ZANDREL_API HINSTANCE ZandrelInstanceHandle();

// The text of the library's string-table entry; "" for an id it lacks.
ZANDREL_API CString LoadZandrelString(UINT id);
// The same text with "%1" replaced by the argument.
ZANDREL_API CString FormatZandrelString(UINT id, const wchar_t* argument);
