// The local time the library stamps with (the ident tables' names and the
// cut-off of their sweep): the system clock unless a test sets another.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

namespace Ambrosk {

AMBROSK_API CTime Now();
// An empty function restores the system clock.
AMBROSK_API void SetClock(std::function<SYSTEMTIME()> clock);

}  // namespace Ambrosk
