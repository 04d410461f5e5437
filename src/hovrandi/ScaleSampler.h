// Scale samplers: map an index range [x0, x1] linearly or logarithmically onto a value
// range [y0, y1] and step through the values one index at a time (frequency axes of
// spectra, for instance). All arithmetic is in float.
#pragma once

#include <cstdint>

namespace numeric {

class HOVRANDI_API CScaleSampler {
public:
  CScaleSampler(float x0, float x1, float y0, float y1);
  virtual ~CScaleSampler();

  virtual float y(float x) const = 0;
  virtual float x(float value) const = 0;
  virtual float x_i() const = 0;
  virtual void reset();
  virtual void restart();
  virtual float operator++(int) = 0;

protected:
  CScaleSampler(const CScaleSampler&) = default;
  CScaleSampler& operator=(const CScaleSampler&) = default;

  float m_x0;
  float m_x1;
  float m_y0;
  float m_y1;
};

class HOVRANDI_API CLinScaleSampler : public CScaleSampler {
public:
  CLinScaleSampler(float x0, float x1, float y0, float y1);
  CLinScaleSampler(const CLinScaleSampler& other);
  CLinScaleSampler& operator=(const CLinScaleSampler& other);

  float y(float x) const override;
  float x(float value) const override;
  float x_i() const override;
  void reset() override;
  void restart() override;
  float operator++(int) override;

  float step() const { return m_step; }

private:
  float _step() const;

  float m_step;
  float m_current;
};

class HOVRANDI_API CLogScaleSampler : public CScaleSampler {
public:
  CLogScaleSampler(float x0, float x1, float y0, float y1);
  CLogScaleSampler(const CLogScaleSampler& other);
  CLogScaleSampler& operator=(const CLogScaleSampler& other);

  float y(float x) const override;
  float x(float value) const override;
  float x_i() const override;
  void reset() override;
  void restart() override;
  float operator++(int) override;

private:
  float _a() const;

  float m_a;                // exponent factor: y = y0^((x - x0)·a + 1)
  std::uint32_t m_counter;  // index of the value the next step returns
};

}  // namespace numeric
