#include "wessamir/WessamirClock.h"

namespace {

std::function<SYSTEMTIME()>& WessamirClockFunction() {
  static std::function<SYSTEMTIME()> clock;
  return clock;
}

}  // namespace

namespace Wessamir {

CTime Now() {
  const std::function<SYSTEMTIME()>& clock = WessamirClockFunction();
  if (!clock)
    return CTime::GetCurrentTime();
  SYSTEMTIME t = clock();
  t.wMilliseconds = 0;
  return CTime(t);
}

void SetClock(std::function<SYSTEMTIME()> clock) { WessamirClockFunction() = std::move(clock); }

}  // namespace Wessamir
