#include "pellarin/store/SpecInterval.h"

#include "pellarin/store/ParamInstance.h"

#include <cmath>
#include <limits>

namespace specinterval {

// The nearest line of a quotient, ties to even; a quotient that is not a
// number or lies beyond every line gives the largest index, so that it is
// beyond the spectrum or clamped to its end.
unsigned LineIndex(float quotient) {
  if (std::isnan(quotient) || quotient >= 4294967295.5f)
    return std::numeric_limits<unsigned>::max();
  if (quotient <= 0.0f)
    return 0;
  return static_cast<unsigned>(std::llrintf(quotient));
}

}  // namespace specinterval

void CQtSpecInterval::LoadTransformParams(int mode, int speedSourceRotor, int rotor) {
  const int base = m_instance->VirtMode2BaseMode(mode);
  if (base == m_mode && speedSourceRotor == m_speedSourceRotor && rotor == m_rotor)
    return;
  m_mode = base;
  m_speedSourceRotor = speedSourceRotor;
  m_rotor = rotor;
  m_ratio = std::fabs(m_instance->FrequencyRatioToGeneratingRotor(base, speedSourceRotor, rotor));
  m_baseOrder = m_instance->BaseOrder(base, rotor);
}

// Two order edges give a range in orders; mixed edges are turned into
// frequencies by the speed-source frequency. A value that is not a number
// counts as given and passes the final check.
CQtSpecInterval::index_range_result_t CQtSpecInterval::FrequencyRange(const QVSpecIntervalEntry& entry, float resolution,
                                                                      float sourceFrequency, float& lo,
                                                                      float& hi) const {
  using D = QVSpecIntervalEntry::Definition;
  const D& l = entry.lower;
  const D& u = entry.upper;
  if (l.harmonic() != 0.0f || u.harmonic() != 0.0f) {
    if (m_baseOrder == 0.0f)
      return index_range_no_base_order;
    if (m_ratio == 0.0)
      return index_range_no_ratio;
  } else if ((l.modulation() != 0.0f || u.modulation() != 0.0f) && m_ratio == 0.0) {
    return index_range_no_ratio;
  }
  if ((l.order() != 0.0f || u.order() != 0.0f) && (l.frequency() != 0.0f || u.frequency() != 0.0f) && m_ratio == 0.0)
    return index_range_no_ratio_mixed;
  const double k =
      l.domain() == u.domain() && l.domain() != QVSpecIntervalEntry::domain_mixed ? 1.0 : double(sourceFrequency);
  auto edge = [&](const D& d) {
    const float rotorOrders = d.harmonic() * m_baseOrder + d.modulation();
    const float lineWidth = static_cast<float>(d.lines()) * resolution;
    return static_cast<float>((double(rotorOrders) * m_ratio + double(d.order())) * k + double(d.frequency()) +
                              double(lineWidth));
  };
  lo = edge(l);
  hi = edge(u);
  if (lo < 0.0f || hi < 0.0f || lo > hi)
    return index_range_invalid;
  return index_range_ok;
}

// Without lines every band is beyond the spectrum.
CQtSpecInterval::index_range_result_t CQtSpecInterval::IndexRange(const QVSpecIntervalEntry& entry, IndexInterval& out,
                                                                  unsigned lineCount, float resolution,
                                                                  float sourceFrequency) const {
  if (resolution <= 0.0f)
    return index_range_bad_resolution;
  float lo = 0.0f;
  float hi = 0.0f;
  const index_range_result_t result = FrequencyRange(entry, resolution, sourceFrequency, lo, hi);
  if (result != index_range_ok)
    return result;
  const unsigned first = specinterval::LineIndex(lo / resolution);
  unsigned last = specinterval::LineIndex(hi / resolution);
  if (lineCount == 0 || first > lineCount - 1)
    return index_range_beyond_spectrum;
  if (last > lineCount - 1) {
    last = lineCount - 1;
    hi = static_cast<float>(lineCount - 1) * resolution;
  }
  out = {lo, hi, first, last};
  return index_range_ok;
}

// The pieces go over the front of the collection. A cut band that starts at
// line 0 leaves nothing below it: its line before would wrap to the whole
// spectrum.
std::size_t CQtSpecInterval::InvertIndexIntervalCollection(std::vector<IndexInterval>& intervals) {
  if (intervals.size() <= 1)
    return intervals.size();
  IndexInterval current = intervals[0];
  bool left = true;  // something of the enclosing band is still open
  std::size_t pieces = 0;
  for (std::size_t i = 1; i < intervals.size() && left; ++i) {
    const IndexInterval c = intervals[i];
    if (current.index_lo <= c.index_lo && current.index_hi > c.index_hi) {
      IndexInterval upper = current;
      upper.index_lo = c.index_hi + 1;
      upper.freq_lo = c.freq_hi;
      if (c.index_lo != 0) {
        current.index_hi = c.index_lo - 1;
        current.freq_hi = c.freq_lo;
        intervals[pieces++] = current;
      }
      current = upper;
    } else if (current.index_lo <= c.index_lo && current.index_hi <= c.index_hi) {
      if (c.index_lo == 0) {
        left = false;
      } else {
        current.index_hi = c.index_lo - 1;
        current.freq_hi = c.freq_lo;
      }
    } else if (current.index_lo > c.index_lo && current.index_hi > c.index_hi) {
      current.index_lo = c.index_hi + 1;
      current.freq_lo = c.freq_hi;
    }
  }
  if (left)
    intervals[pieces++] = current;
  intervals.resize(pieces);
  return pieces;
}
