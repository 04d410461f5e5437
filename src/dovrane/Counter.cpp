#include "dovrane/Counter.h"

#include "dovrane/dovrane.h"

#include <algorithm>

CCounter::CCounter(int a, int b) : m_value(a) { set_range(a, b); }

void CCounter::set_range(int a, int b) {
  m_minimum = std::min(a, b);
  m_maximum = std::max(a, b);
}

void CCounter::set_count(int value) {
  m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum - 1));
}

// Signed 32-bit steps that wrap like the machine's integers.
int CCounter::step(bool up) {
  unsigned value = static_cast<unsigned>(m_value), step = static_cast<unsigned>(m_step);
  m_value = static_cast<int>(up ? value + step : value - step);
  wrap();
  return m_value;
}

int CCounter::operator++(int) {
  int before = m_value;
  step(true);
  return before;
}

int CCounter::operator--(int) {
  int before = m_value;
  step(false);
  return before;
}

// One correction only: a step wider than the range can leave the value outside.
void CCounter::wrap() {
  unsigned span = static_cast<unsigned>(m_maximum) - static_cast<unsigned>(m_minimum);
  if (m_value < m_minimum)
    m_value = static_cast<int>(static_cast<unsigned>(m_value) + span);
  else if (m_value >= m_maximum)
    m_value = static_cast<int>(static_cast<unsigned>(m_value) - span);
}
