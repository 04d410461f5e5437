#include "hovrandi/Ratio.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace numeric {

namespace {

// Products and sums are formed in 64 bits and cut back to 32 bits, so a result that
// does not fit wraps around instead of being undefined; overflow() tells callers
// beforehand whether a product can need more than 31 bits.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

// floor(log2 |v|) + 1, i.e. the number of significant bits of |v|; 0 for v = 0.
int SignificantBits(int v) {
  std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  return static_cast<int>(std::bit_width(magnitude));
}

}  // namespace

CRatio::CRatio() : m_numerator(0), m_denominator(1), m_stale(false), m_value(0.0) {}

CRatio::CRatio(int numerator, int denominator)
    : m_numerator(numerator), m_denominator(denominator), m_stale(true), m_value(0.0) {}

// Approximates y by the fraction with at most 127 as denominator (or as numerator when
// |y| > 1), walking the denominators 1 ... 127 with the pair of numerators that enclose
// d·x. The cached value stays y itself, so r() returns exactly what was given.
CRatio::CRatio(double y) : m_numerator(0), m_denominator(1), m_stale(false), m_value(y) {
  if (y == 0.0)
    return;
  const double x = (-1.0 < y && y < 1.0) ? std::fabs(y) : std::fabs(1.0 / y);
  double bestError = 1.0;
  double chosen = 0.0;
  int chosenDen = 1;
  double upper = 1.0;
  for (int d = 1; d <= 127; ++d) {
    const double lower = upper < d * x ? upper : upper - 1.0;
    upper = lower + 1.0;
    // Strict comparisons: on equal errors the smaller denominator stays, and the lower
    // candidate is only tried when the upper one did not improve.
    if (upper / d - x < bestError) {
      bestError = upper / d - x;
      chosen = upper;
      chosenDen = d;
    } else if (x - lower / d < bestError) {
      bestError = x - lower / d;
      chosen = lower;
      chosenDen = d;
    }
  }
  if (std::fabs(y) > 1.0) {
    const double previousDen = chosenDen;
    chosenDen = static_cast<int>(chosen);
    chosen = previousDen;
  }
  m_numerator = static_cast<int>(y < 0.0 ? -chosen : chosen);
  m_denominator = chosenDen;
}

CRatio& CRatio::operator=(const std::pair<int, int>& fraction) {
  m_numerator = fraction.first;
  m_denominator = fraction.second;
  m_stale = true;
  return *this;
}

CRatio& CRatio::operator=(std::pair<int, int>&& fraction) {
  return *this = static_cast<const std::pair<int, int>&>(fraction);
}

int& CRatio::num() {
  m_stale = true;
  return m_numerator;
}

int& CRatio::den() {
  m_stale = true;
  return m_denominator;
}

// Division in double gives the infinities for n/0 and NaN for 0/0.
double CRatio::r() const {
  if (m_stale) {
    m_value = static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
    m_stale = false;
  }
  return m_value;
}

CRatio CRatio::operator*(const CRatio& other) const {
  return CRatio(Wrap(std::int64_t(m_numerator) * other.m_numerator),
                Wrap(std::int64_t(m_denominator) * other.m_denominator));
}

CRatio CRatio::operator/(const CRatio& other) const {
  return CRatio(Wrap(std::int64_t(m_numerator) * other.m_denominator),
                Wrap(std::int64_t(m_denominator) * other.m_numerator));
}

// a/b + c/d = (a·d + c·b)/(b·d), like the other operators without reducing the result.
CRatio CRatio::operator+(const CRatio& other) const {
  return CRatio(Wrap(std::int64_t(m_numerator) * other.m_denominator +
                     std::int64_t(other.m_numerator) * m_denominator),
                Wrap(std::int64_t(m_denominator) * other.m_denominator));
}

CRatio CRatio::operator-(const CRatio& other) const {
  return CRatio(Wrap(std::int64_t(m_numerator) * other.m_denominator -
                     std::int64_t(other.m_numerator) * m_denominator),
                Wrap(std::int64_t(m_denominator) * other.m_denominator));
}

// The compound forms keep the old cached value; the stale flag makes r() recompute it.
CRatio& CRatio::operator*=(const CRatio& other) {
  const CRatio product = *this * other;
  m_numerator = product.m_numerator;
  m_denominator = product.m_denominator;
  m_stale = true;
  return *this;
}

CRatio& CRatio::operator/=(const CRatio& other) {
  const CRatio quotient = *this / other;
  m_numerator = quotient.m_numerator;
  m_denominator = quotient.m_denominator;
  m_stale = true;
  return *this;
}

CRatio& CRatio::operator+=(const CRatio& other) {
  const CRatio sum = *this + other;
  m_numerator = sum.m_numerator;
  m_denominator = sum.m_denominator;
  m_stale = true;
  return *this;
}

CRatio& CRatio::operator-=(const CRatio& other) {
  const CRatio difference = *this - other;
  m_numerator = difference.m_numerator;
  m_denominator = difference.m_denominator;
  m_stale = true;
  return *this;
}

// A product p·q may need more than 31 bits when floor(log2|p|) + floor(log2|q|) + 2 > 31
// (floor(log2 0) counted as -1), which is the same as a combined bit width above 31.
// Without cross the pairs are those of operator*, with cross those of operator/.
bool CRatio::overflow(const CRatio& other, bool cross) const {
  auto pairOverflows = [](int p, int q) { return SignificantBits(p) + SignificantBits(q) > 31; };
  if (!cross)
    return pairOverflows(m_numerator, other.m_numerator) ||
           pairOverflows(m_denominator, other.m_denominator);
  return pairOverflows(m_denominator, other.m_numerator) ||
         pairOverflows(m_numerator, other.m_denominator);
}

}  // namespace numeric
