/*
 * Routes Now through one stored function, created on first use so that SetClock works even during
 * static initialisation.
 */
#include "ambrosk/AmbroskClock.h"

namespace {

std::function<SYSTEMTIME()>& AmbroskClockFunction() {
  static std::function<SYSTEMTIME()> clock;
  return clock;
}

}  // namespace

namespace Ambrosk {

CTime Now() {
  const std::function<SYSTEMTIME()>& clock = AmbroskClockFunction();
  if (!clock)
    return CTime::GetCurrentTime();
  SYSTEMTIME t = clock();
  // CTime counts whole seconds, so the fraction goes first.
  t.wMilliseconds = 0;
  return CTime(t);
}

void SetClock(std::function<SYSTEMTIME()> clock) { AmbroskClockFunction() = std::move(clock); }

}  // namespace Ambrosk
