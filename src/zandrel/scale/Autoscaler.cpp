#include "zandrel/scale/Autoscaler.h"

#include <climits>
#include <cmath>

namespace {

// The range's width, or 0 when there is nothing to scale: an infinite or
// undefined width would keep the decade loops below running for ever.
float ScalableSpan(float a, float b) {
  const float d = b > a ? b - a : a - b;
  return std::isfinite(d) ? d : 0.0f;
}

// trunc(value / step) as a 32-bit integer, clamped to that range: a huge
// range over a small step must not overflow the quotient.
float WholeSteps(float value, float step) {
  const double quotient = static_cast<double>(value / step);
  if (quotient >= static_cast<double>(INT_MAX))
    return static_cast<float>(INT_MAX);
  if (quotient <= static_cast<double>(INT_MIN))
    return static_cast<float>(INT_MIN);
  return static_cast<float>(static_cast<int>(quotient));
}

}  // namespace

void CGAutoscaler::SetScaling(float a, float b, float& step) {
  float d = ScalableSpan(a, b);
  if (d == 0)
    return;
  float m = 1.0f;
  while (d >= 50) {
    d /= 10.0f;
    m *= 10.0f;
  }
  while (d < 5) {
    d *= 10.0f;
    m /= 10.0f;
  }
  if (d >= 20)
    step = 5 * m;
  else if (d >= 10)
    step = 2 * m;
  else
    step = 1 * m;
}

void CGAutoscaler::SetFinerScaling(float a, float b, float& step) {
  float d = ScalableSpan(a, b);
  if (d == 0)
    return;
  float m = 1.0f;
  while (d >= 80) {
    d /= 10.0f;
    m *= 10.0f;
  }
  while (d < 8) {
    d *= 10.0f;
    m /= 10.0f;
  }
  if (d > 50)
    step = 8 * m;
  else if (d >= 30)
    step = 5 * m;
  else if (d >= 20)
    step = 3 * m;
  else if (d >= 15)
    step = 2 * m;
  else if (d >= 10)
    step = 1.5f * m;
  else
    step = 1 * m;
}

// A step that is not positive and finite, or a bound that is not finite,
// leaves the range as it is.
void CGAutoscaler::SetArea(float a, float b, float step, float& lo, float& hi) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(a) || !std::isfinite(b))
    return;
  const float mn = a < b ? a : b;
  const float mx = a < b ? b : a;
  lo = WholeSteps(mn, step) * step;
  if (mn < 0)
    lo -= step;
  hi = WholeSteps(mx, step) * step;
  if (mx >= 0)
    hi += step;
}

void CGAutoscaler::SetAreaAndScaling(float a, float b, float& step, float& lo, float& hi) {
  SetScaling(a, b, step);
  SetArea(a, b, step, lo, hi);
}

void CGAutoscaler::SetFinerAreaAndScaling(float a, float b, float& step, float& lo, float& hi) {
  SetFinerScaling(a, b, step);
  SetArea(a, b, step, lo, hi);
}

float CGAutoscaler::DivideInterval(float& lo, float& hi, unsigned long long n) {
  if (n == 0 || !(lo < hi))
    return 1.0f;
  float x = (hi - lo) / static_cast<float>(n);
  if (!std::isfinite(x) || x == 0)
    return 1.0f;
  float m = 1.0f;
  while (x > 10) {
    x /= 10.0f;
    m *= 10.0f;
  }
  while (x <= 1) {
    x *= 10.0f;
    m /= 10.0f;
  }
  // A decade beyond single precision has no round step to offer.
  if (m == 0 || !std::isfinite(m))
    return 1.0f;
  const float c = static_cast<float>(std::ceil(static_cast<double>(x)));
  float low = lo / m;
  float high = hi / m;
  low = static_cast<float>(std::floor(static_cast<double>(low / c))) * c;
  high = static_cast<float>(n) * c + low;
  lo = m * low;
  hi = m * high;
  return m * c;
}
