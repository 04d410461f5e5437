// Starting another program through the shell's verbs (the wave editor, Excel
// for the exported lists). Tests put a seam in the shell's place and see
// what would have been started.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

// verb, program or file, parameters (may be null), owner window (may be null);
// true when the shell started it.
using ShellOeffnenFunktion = std::function<bool(const wchar_t*, const wchar_t*, const wchar_t*, HWND)>;

// Runs the verb with no working folder, shown normal.
ORVANEL_API bool ShellOeffnen(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, HWND owner);
// Puts the seam in the shell's place (an empty one gives the shell back);
// the previous seam comes back.
ORVANEL_API ShellOeffnenFunktion ShellOeffnenSeamSetzen(ShellOeffnenFunktion seam);
