// The printf formats of the numeric text box: a format is applied to one
// double, so it must hold exactly one floating conversion among literal
// text; any other would make the formatter read arguments that are not there.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

namespace NumberFormat {

// True for literal text and "%%" around exactly one conversion
// %[-+ #0]*[width][.precision](e|E|f|F|g|G|a|A), width and precision of at
// most two digits each.
bool IsValid(const wchar_t* format);

// The value in the format; a format that is not valid gives an empty text.
CString Apply(const wchar_t* format, double value);

}  // namespace NumberFormat
