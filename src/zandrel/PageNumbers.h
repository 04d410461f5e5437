// Numbers typed on the graphic modules' pages: "," and "." both accepted as
// the decimal separator, whatever the process's locale, shown with a point.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

namespace PageNumbers {

// The text as a number (",", "." both decimal separators); 0 for a text
// that is no number.
double Parse(const CString& text);
// "%g" with a point.
CString Format(double value);

}  // namespace PageNumbers
