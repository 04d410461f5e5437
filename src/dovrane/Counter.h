// An integer counter that steps inside the half-open range [minimum, maximum)
// and wraps around at its ends.
#pragma once

class DOVRANE_API CCounter {
public:
  CCounter() = default;
  CCounter(int a, int b);
  CCounter(const CCounter&) = default;
  CCounter& operator=(const CCounter&) = default;

  void set_range(int a, int b);
  void set_step(int step) { m_step = step; }
  void set_count(int value);

  int count() const { return m_value; }
  int operator()() const { return m_value; }

  int step(bool up);
  int operator++() { return step(true); }
  int operator--() { return step(false); }
  int operator++(int);
  int operator--(int);

private:
  void wrap();

  int m_minimum = 0;
  int m_maximum = 0;
  int m_value = 0;
  int m_step = 1;
};
