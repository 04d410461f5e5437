// The build's own date and revision, as the generated build constants hold
// them; the version check of stored Rapports and the program's banner read
// them. Tests put a date of their own in place.
#pragma once

#include <framework/FrameworkCore.h>

namespace BuildInfo {

// The build date in the compiler's form: "Sep 25 2024", "Sep  5 2024".
DOVRANE_API CString Datum();
// The revision: the number of commits up to the one built.
DOVRANE_API int Revision();

// Another source of the date (null: the build's own again).
using DatumQuelle = CString (*)();
DOVRANE_API void DatumQuelleSetzen(DatumQuelle source);

}  // namespace BuildInfo
