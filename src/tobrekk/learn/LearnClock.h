// The one clock the learned items read "now" from: seconds since 1970 UTC.
// Tests put a clock of their own in its place.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

using TobrekkClockFunction = std::int64_t (*)();

TOBREKK_API std::int64_t TobrekkLearnNow();
// Null puts the system clock back.
TOBREKK_API void TobrekkSetLearnClock(TobrekkClockFunction clock);
