// Measures how long an object lived and reports the duration to a callback
// when the object reached a minimum lifetime (duration logs are built on it).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class DOVRANE_API CLifetimeAction {
public:
  using Callback = std::function<void(std::chrono::nanoseconds)>;

  CLifetimeAction(std::chrono::nanoseconds minimum, Callback callback);
  CLifetimeAction(const CLifetimeAction& other) = default;
  ~CLifetimeAction();

  void SetCallback(Callback callback) { m_callback = std::move(callback); }
  std::chrono::nanoseconds get_lifetime() const { return m_minimum; }

private:
  std::int64_t m_start;  // steady clock at construction, ns
  std::chrono::nanoseconds m_minimum;
  Callback m_callback;
};
