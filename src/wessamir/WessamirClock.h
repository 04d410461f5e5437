// The local time the library stamps with (the last database error's time in
// the Status sea): the system clock unless a test sets another.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

namespace Wessamir {

WESSAMIR_API CTime Now();
// An empty function restores the system clock.
WESSAMIR_API void SetClock(std::function<SYSTEMTIME()> clock);

}  // namespace Wessamir
