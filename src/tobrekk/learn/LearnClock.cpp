/*
 * Reads the time through one atomic function pointer that starts at the system clock, so it can be
 * exchanged while other threads are reading it.
 */
#include "tobrekk/learn/LearnClock.h"

#include <atomic>
#include <ctime>

namespace learnclock {

std::int64_t SystemNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::atomic<TobrekkClockFunction>& Clock() {
  static std::atomic<TobrekkClockFunction> clock{&SystemNow};
  return clock;
}

}  // namespace learnclock

std::int64_t TobrekkLearnNow() { return learnclock::Clock().load()(); }

void TobrekkSetLearnClock(TobrekkClockFunction clock) {
  learnclock::Clock().store(clock ? clock : &learnclock::SystemNow);
}
