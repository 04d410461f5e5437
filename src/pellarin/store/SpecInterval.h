// The spectral-interval calculator: turns a band of "<PiSpecIntervalStore>"
// into a frequency range and a range of spectral lines for the rotor it was
// loaded for, with the rotor's base order and its speed ratio to the
// speed-source rotor. A light value of its user, bound to a facade.
#pragma once

#include "pellarin/store/SpecIntervalStore.h"

#include <cstddef>
#include <vector>

class CQtParamInstance;

class PELLARIN_API CQtSpecInterval {
public:
  // First and last line of a band, both included.
  struct IndexInterval {
    float freq_lo = 0.0f;
    float freq_hi = 0.0f;
    unsigned index_lo = 0;
    unsigned index_hi = 0;
  };

  enum index_range_result_t : int {
    index_range_ok = 0,
    index_range_beyond_spectrum = 1,
    index_range_no_base_order = 2,
    index_range_no_ratio = 3,
    index_range_bad_resolution = 4,
    index_range_no_ratio_mixed = 5,
    index_range_invalid = 6,
  };

  explicit CQtSpecInterval(const CQtParamInstance& instance) : m_instance(&instance) {}

  // Base order and ratio of the rotor; nothing is looked up again for the
  // same (base mode, speed-source rotor, rotor).
  void LoadTransformParams(int mode, int speedSourceRotor, int rotor);
  double RatioAssembly2SpeedSrc() const { return m_ratio; }
  float BaseOrder() const { return m_baseOrder; }

  // Codes 2, 3 and 5 leave lo and hi as they were.
  index_range_result_t FrequencyRange(const QVSpecIntervalEntry& entry, float resolution, float sourceFrequency,
                                      float& lo, float& hi) const;
  index_range_result_t IndexRange(const QVSpecIntervalEntry& entry, IndexInterval& out, unsigned lineCount,
                                  float resolution, float sourceFrequency) const;
  // The first band with the following ones cut out of it, in ascending
  // order; the number of pieces left.
  static std::size_t InvertIndexIntervalCollection(std::vector<IndexInterval>& intervals);

private:
  const CQtParamInstance* m_instance;
  float m_baseOrder = 0.0f;
  double m_ratio = 0.0;
  int m_mode = -1;
  int m_speedSourceRotor = -1;
  int m_rotor = -1;
};
