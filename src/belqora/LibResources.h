// The spectrogram library's own resources: the module that holds them and
// the texts of its string table, loaded with that module's resources current.
#pragma once

#include <framework/FrameworkCore.h>

// The module of the library's resources: the library itself, or a program
// built with the library's files and resources (the fuzz program).
BELQORA_API HINSTANCE BelqoraInstanceHandle();

// The text of the library's string-table entry; "" for an id it lacks.
BELQORA_API CString LoadModuleString(UINT id);
// The text of the entry with "%1" replaced by the argument, into target.
BELQORA_API void FormatModuleString1(CString& target, UINT id, const wchar_t* argument);
