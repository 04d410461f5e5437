#include "hovrandi/ScaleSampler.h"

#include <math.h>

namespace numeric {

CScaleSampler::CScaleSampler(float x0, float x1, float y0, float y1)
    : m_x0(x0), m_x1(x1), m_y0(y0), m_y1(y1) {}

CScaleSampler::~CScaleSampler() = default;

// The base has nothing to recompute; derived samplers refresh their factors first.
void CScaleSampler::reset() { restart(); }

void CScaleSampler::restart() {}

// ---- linear ----

CLinScaleSampler::CLinScaleSampler(float x0, float x1, float y0, float y1)
    : CScaleSampler(x0, x1, y0, y1), m_step(_step()), m_current(y0 - m_step) {}

// The position is not copied: the copy starts again before the first value.
CLinScaleSampler::CLinScaleSampler(const CLinScaleSampler& other)
    : CScaleSampler(other), m_step(other.m_step), m_current(other.m_y0 - other.m_step) {}

CLinScaleSampler& CLinScaleSampler::operator=(const CLinScaleSampler& other) {
  CScaleSampler::operator=(other);
  m_step = other.m_step;
  m_current = m_y0 - m_step;
  return *this;
}

float CLinScaleSampler::_step() const { return (m_y1 - m_y0) / (m_x1 - m_x0); }

float CLinScaleSampler::y(float x) const { return (x - m_x0) * m_step + m_y0; }

// Counted from x0: x0 itself is not added back.
float CLinScaleSampler::x(float value) const { return (value - m_y0) / m_step; }

// The index of the value returned last.
float CLinScaleSampler::x_i() const { return x(m_current); }

void CLinScaleSampler::reset() {
  m_step = _step();
  restart();
}

// One step before y0, so the first operator++ returns y0.
void CLinScaleSampler::restart() { m_current = m_y0 - m_step; }

float CLinScaleSampler::operator++(int) {
  m_current += m_step;
  return m_current;
}

// ---- logarithmic ----

CLogScaleSampler::CLogScaleSampler(float x0, float x1, float y0, float y1)
    : CScaleSampler(x0, x1, y0, y1), m_a(_a()), m_counter(0) {}

CLogScaleSampler::CLogScaleSampler(const CLogScaleSampler& other)
    : CScaleSampler(other), m_a(other.m_a), m_counter(0) {}

CLogScaleSampler& CLogScaleSampler::operator=(const CLogScaleSampler& other) {
  CScaleSampler::operator=(other);
  m_a = other.m_a;
  m_counter = 0;
  return *this;
}

// y0^((x - x0)·a + 1) reaches y1 at x1 when a = (ln y1 / ln y0 - 1)/(x1 - x0). With y0 = 1
// (ln y0 = 0) or non-positive ends there is no finite factor and the values are not numbers.
float CLogScaleSampler::_a() const {
  return (logf(m_y1) / logf(m_y0) - 1.0f) * (1.0f / (m_x1 - m_x0));
}

float CLogScaleSampler::y(float x) const { return powf(m_y0, (x - m_x0) * m_a + 1.0f); }

float CLogScaleSampler::x(float value) const {
  return (logf(value) / logf(m_y0) - 1.0f) / m_a + m_x0;
}

// The value the next operator++ will return.
float CLogScaleSampler::x_i() const { return y(static_cast<float>(m_counter)); }

void CLogScaleSampler::reset() {
  m_a = _a();
  restart();
}

void CLogScaleSampler::restart() { m_counter = 0; }

float CLogScaleSampler::operator++(int) {
  const float value = y(static_cast<float>(m_counter));
  ++m_counter;
  return value;
}

}  // namespace numeric
