#include "dovrane/LifetimeAction.h"

#include "dovrane/dovrane.h"

namespace {

// The performance counter in nanoseconds, split so the product cannot overflow.
std::int64_t SteadyNow() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart / frequency * 1000000000 + c.QuadPart % frequency * 1000000000 / frequency;
}

}  // namespace

CLifetimeAction::CLifetimeAction(std::chrono::nanoseconds minimum, Callback callback)
    : m_start(SteadyNow()), m_minimum(minimum), m_callback(std::move(callback)) {}

// A minimum of 0 switches the report off; otherwise only lives of at least the
// minimum are reported, with their length.
CLifetimeAction::~CLifetimeAction() {
  if (m_minimum.count() != 0) {
    std::chrono::nanoseconds elapsed(SteadyNow() - m_start);
    if (elapsed >= m_minimum && m_callback)
      m_callback(elapsed);
  }
}
