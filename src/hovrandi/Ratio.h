// A ratio of two 32-bit integers with a cached floating-point value, as the parameter
// database keeps the speed ratios of rotors. Fractions are never reduced and signs stay
// where they were put; a denominator of 0 marks the infinite (n/0) and undefined (0/0) values.
#pragma once

#include <utility>

namespace numeric {

class HOVRANDI_API CRatio {
public:
  CRatio();
  CRatio(int numerator, int denominator);
  explicit CRatio(double y);

  CRatio(const CRatio&) = default;
  CRatio(CRatio&&) = default;
  CRatio& operator=(const CRatio&) = default;
  CRatio& operator=(CRatio&&) = default;
  CRatio& operator=(const std::pair<int, int>& fraction);
  CRatio& operator=(std::pair<int, int>&& fraction);

  int num() const { return m_numerator; }
  int den() const { return m_denominator; }
  int& num();
  int& den();

  double r() const;

  bool is_finite() const { return m_denominator != 0; }
  bool is_inf() const { return m_denominator == 0 && m_numerator != 0; }
  bool is_nan() const { return m_denominator == 0 && m_numerator == 0; }
  bool is_zero() const { return m_denominator != 0 && m_numerator == 0; }

  CRatio operator*(const CRatio& other) const;
  CRatio operator/(const CRatio& other) const;
  CRatio operator+(const CRatio& other) const;
  CRatio operator-(const CRatio& other) const;
  CRatio& operator*=(const CRatio& other);
  CRatio& operator/=(const CRatio& other);
  CRatio& operator+=(const CRatio& other);
  CRatio& operator-=(const CRatio& other);

private:
  friend struct CRatioTestAccess;  // lets the unit tests reach overflow()

  bool overflow(const CRatio& other, bool cross) const;

  int m_numerator;
  int m_denominator;
  mutable bool m_stale;    // numerator or denominator may have changed since m_value
  mutable double m_value;  // numerator / denominator when not stale
};

}  // namespace numeric
