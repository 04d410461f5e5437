// The clock of the archive module: the "now" of its default time intervals.
// Tests set a fixed time; the system clock otherwise.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

namespace OrvanelUhr {

using Quelle = std::int64_t (*)();

// Seconds since 1970-01-01 00:00:00 UTC.
ORVANEL_API std::int64_t Jetzt();
// Null restores the system clock.
ORVANEL_API void QuelleSetzen(Quelle source);

}  // namespace OrvanelUhr
