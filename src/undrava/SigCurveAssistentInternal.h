// Helpers shared by the curve assistant's files: the valid index range and
// extent of a curve by its kind, the x-window rule, and the energetic sum of
// levels in dB. Internal to the library.
#pragma once

#include <cmath>
#include <cstdint>

#include "undrava/SigCurveExt.h"

namespace SigCurveAssistentDetail {

// [lo, hi]: all samples of a plain curve, IMin ... IMax of an extended one
// (cut to the samples it holds); false when empty.
bool ValidRange(const CSigCurve* curve, std::int64_t& lo, std::int64_t& hi);
// The x extent: VMin ... VMax of an extended curve, else XMin ... XMax.
void Extent(const CSigCurve* curve, float& start, float& end);
// The x window of x1 ... x2 in the valid range (x1 > x2: all of it).
bool Window(const CSigCurve* curve, float x1, float x2, std::int64_t& first, std::int64_t& last);

// ln(Σ exp(c·L)) / c, summed relative to a reference level so that the
// powers stay in range: ln(r·S) / c with S = Σ exp(c·L) / r in double.
class LevelSum {
public:
  static constexpr double kC = 0.2302585;  // ln 10 / 10

  explicit LevelSum(float reference) : m_r(std::exp(kC * static_cast<double>(reference))) {}
  void Add(float level) { m_s += std::exp(kC * static_cast<double>(level)) / m_r; }
  float Result() const { return static_cast<float>(std::log(m_r * m_s) / kC); }

private:
  double m_r;
  double m_s = 0.0;
};

}  // namespace SigCurveAssistentDetail
