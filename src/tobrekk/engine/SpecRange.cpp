/*
 * Resolves the frequency or order bands configured for a single value into line ranges of a
 * spectrum, then reads or writes those lines. Each public method first loads the transform
 * parameters through Prepare(), then walks the interval entries stored under the value's parameter
 * number. IndexRange() turns an entry into line indices and Lines() clips them to the buffer
 * before a kernel touches it. A band lying beyond the spectrum is skipped silently everywhere,
 * while other failures produce a warning and are handled differently by each method.
 */
#include "tobrekk/engine/SpecRange.h"

#include <bitset>
#include <cmath>
#include <limits>

#include "hovrandi/VectorKernels.h"
#include "hovrandi/VectorStatistics.h"
#include "pellarin/store/SpecIntervalStore.h"

namespace {

constexpr int kBandValueInstrument = 1001;
constexpr float kLargest = 3.4028235e38f;
constexpr float kDbFactor = 0.23025851f;  // ln(10) / 10

using domain_t = QVSpecIntervalEntry::domain_t;

bool SameDomain(const QVSpecIntervalEntry& entry) { return entry.lower.domain() == entry.upper.domain(); }

// Mixed terms have no common axis to lay a band on.
bool UsableForSpectrum(const QVSpecIntervalEntry& entry) {
  return SameDomain(entry) && entry.lower.domain() != QVSpecIntervalEntry::domain_mixed;
}

// Narrower than UsableForSpectrum(): only frequency and order bands may place error codes.
bool UsableForCodes(const QVSpecIntervalEntry& entry) {
  return SameDomain(entry) && (entry.lower.domain() == QVSpecIntervalEntry::domain_frequency ||
                               entry.lower.domain() == QVSpecIntervalEntry::domain_order);
}

// The band's lines inside [0, count); false for an empty band.
bool Lines(const CQtSpecInterval::IndexInterval& band, std::uint64_t count, std::uint64_t& first,
           std::uint64_t& n) {
  // The upper end is clipped, a start outside the buffer is refused. With count 16, band 10 to 20
  // gives first 10, last 15 and n 6. Testing count for zero first also keeps count - 1 from
  // wrapping.
  if (count == 0 || band.index_lo > band.index_hi || band.index_lo >= count)
    return false;
  first = band.index_lo;
  const std::uint64_t last = band.index_hi < count ? band.index_hi : count - 1;
  n = last - first + 1;
  return true;
}

}  // namespace

CTobrekkSpecRange::CTobrekkSpecRange(CQtParamInstance& instance) : m_instance(instance), m_interval(instance) {}

// Must run before IndexRange() is used for this pair of keys, because m_interval is shared by all
// methods and would otherwise still hold the parameters of the previous pair.
void CTobrekkSpecRange::Prepare(const QClavis& spectrumKey, const QClavis& valueKey) {
  m_interval.LoadTransformParams(valueKey.Mode(), spectrumKey.Location(), valueKey.Location());
}

CString CTobrekkSpecRange::KeyText(const QClavis& key) const {
  // 63 sets all six bits of the mask.
  return m_instance.FormatClavisText(key, std::bitset<6>(63));
}

CString CTobrekkSpecRange::LocationText(const QClavis& spectrumKey) const {
  const wchar_t* name = m_instance.LocationName(spectrumKey.Location());
  return CString(name ? name : L"");
}

void CTobrekkSpecRange::Warn(const wchar_t* head, const QClavis& valueKey, const wchar_t* middle,
                             const QClavis& spectrumKey) const {
  PrWin::Output(CString(head) + KeyText(valueKey) + middle + LocationText(spectrumKey) + L"'.\n", PrWin::Detail,
                PrWin::Warning);
}

bool CTobrekkSpecRange::SingleValueOfSpectrum(const QClavis& spectrumKey, const QClavis& valueKey,
                                              int interpretation, const CMeasuringResultLimitCurve& spectrum,
                                              float& value, float& position) {
  const float dx = spectrum.description().X(0).Delta();
  const bool minimum = interpretation == 1 || interpretation == 5;
  const bool maximum = interpretation == 2 || interpretation == 6;
  const bool levelSum = interpretation == 4 || interpretation == 8;
  if (!minimum && !maximum && !levelSum) {
    PrWin::Output(PrWin::Detail, PrWin::Warning,
                  L"Interval interpretation %d not yet implemented in CTobrekkSpecRange::SingleValueOfSpectrum\n",
                  interpretation);
    value = 0.0f;
    // A position of -dx, one line before the start, stands for "no line"; the normal exit uses the
    // same mark.
    position = -dx;
    return false;
  }

  const float* samples = spectrum.begin();
  const std::uint64_t count = samples ? SampleCount(spectrum) : 0;
  const bool db = levelSum && spectrum.description().Y(0).Unit().is_db();
  // The first sample serves as a scale for the dB sum and cancels out again: each term is divided
  // by u and the final logarithm multiplies it back. Two lines of 10 dB give u = 10, a sum of 1 +
  // 1 = 2 and 10 * log10(20), about 13 dB.
  const float u = db && count > 0 ? std::exp(kDbFactor * samples[0]) : 1.0f;

  // The start value is the worst possible one, so the first ordinary sample replaces it.
  float extreme = minimum ? kLargest : -kLargest;  // the level sum's position is its largest sample
  float sum = 0.0f;
  std::int64_t line = -1;
  bool found = false;

  Prepare(spectrumKey, valueKey);
  const auto [entry, last] = m_instance.SpecIntervalRange(static_cast<unsigned>(valueKey.Parameter()));
  for (auto e = entry; e != last; ++e) {
    CQtSpecInterval::IndexInterval band;
    // An entry with unusable terms is given the invalid result without calling IndexRange(), so it
    // takes the same failure path as a band that cannot be calculated.
    const int result = UsableForSpectrum(e->second)
                           ? m_interval.IndexRange(e->second, band, static_cast<unsigned>(count), dx, 0.0f)
                           : CQtSpecInterval::index_range_invalid;
    if (result == CQtSpecInterval::index_range_beyond_spectrum)
      continue;
    if (result != CQtSpecInterval::index_range_ok) {
      Warn(L"CTobrekkSpecRange::SingleValueOfSpectrum(): unable to calculate band width for Spectral Value '",
           valueKey, L"' and signal location '", spectrumKey);
      return false;
    }
    std::uint64_t first = 0, n = 0;
    if (!Lines(band, count, first, n))
      continue;
    // Set only once a band has lines inside the buffer. If none does, the method returns false
    // although value and position are still written below.
    found = true;
    float bandExtreme = 0.0f;
    std::uint32_t offset = 0;
    // The level sum takes the maximum branch too, because its position is that of the largest
    // sample.
    if (minimum)
      DVL::VectorMinIdx(samples + first, n, 1, bandExtreme, offset);
    else
      DVL::VectorMaxIdx(samples + first, n, 1, bandExtreme, offset);
    // The comparison is strict, so among equal extremes the band met first keeps the position.
    if (minimum ? bandExtreme < extreme : bandExtreme > extreme) {
      extreme = bandExtreme;
      line = static_cast<std::int64_t>(first + offset);
    }
    // Bands add up independently: a line covered by two bands enters the sum twice. dB samples are
    // converted to linear values first, others are squared.
    if (levelSum) {
      if (db)
        for (std::uint64_t i = first; i < first + n; ++i)
          sum += std::exp(kDbFactor * samples[i]) / u;
      else
        sum += DVL::VectorSqrSum(samples + first, n, 1);
    }
  }

  if (levelSum)
    value = db ? std::log(u * sum) / kDbFactor : sum;
  else
    value = extreme;
  position = line >= 0 ? static_cast<float>(line) * dx : -dx;
  return found;
}

void CTobrekkSpecRange::ApplyHatOnSpectralLimit(const QClavis& spectrumKey, const QClavis& valueKey,
                                                CMeasuringResultLimitCurve& limitCurve, float limit) {
  // Only the first limit curve is changed; without one there is nothing to write to.
  if (limitCurve.Limit().empty())
    return;
  CSignalieee32& hat = limitCurve.Limit().front().Curve();
  float* samples = hat.begin();
  const std::uint64_t count = samples ? SampleCount(hat) : 0;
  // The band is calculated from the described length, but Lines() clips it with the number of
  // samples really in the buffer, so the write stays inside even if the two differ.
  const unsigned length = limitCurve.description().X(0).Len();
  const float dx = limitCurve.description().X(0).Delta();

  Prepare(spectrumKey, valueKey);
  const auto [entry, last] = m_instance.SpecIntervalRange(static_cast<unsigned>(valueKey.Parameter()));
  for (auto e = entry; e != last; ++e) {
    CQtSpecInterval::IndexInterval band;
    const int result = UsableForSpectrum(e->second) ? m_interval.IndexRange(e->second, band, length, dx, 0.0f)
                                                    : CQtSpecInterval::index_range_invalid;
    if (result == CQtSpecInterval::index_range_beyond_spectrum)
      continue;
    if (result != CQtSpecInterval::index_range_ok) {
      Warn(L"CTobrekkSpecRange::ApplyHatOnSpectralLimit(): Unable to calculate band width for Spectral Value '",
           valueKey, L"' and signal location '", spectrumKey);
      return;
    }
    std::uint64_t first = 0, n = 0;
    if (Lines(band, count, first, n))
      DVL::SetConstant(samples + first, n, 1, limit);
  }
}

void CTobrekkSpecRange::ApplyECOnSpectralErcVector(const QClavis& spectrumKey, const QClavis& valueKey,
                                                   std::int32_t* codes, std::int32_t* sources,
                                                   std::uint32_t lineCount, float spacing, std::int32_t errorCode) {
  // Checked before anything is loaded, as the instrument number is also what gets written into
  // sources below.
  if (valueKey.Instrument() != kBandValueInstrument) {
    PrWin::Output(CString(L"Parameter error in CTobrekkSpecRange::ApplyECOnSpectralErcVector for ") +
                      KeyText(valueKey) + L"\n",
                  PrWin::Detail, PrWin::Warning);
    return;
  }
  // If either array is null the count becomes 0 and Lines() rejects every band. The entries are
  // still walked, so parameter errors are reported all the same.
  const std::uint64_t count = codes && sources ? lineCount : 0;

  Prepare(spectrumKey, valueKey);
  const auto [entry, last] = m_instance.SpecIntervalRange(static_cast<unsigned>(valueKey.Parameter()));
  for (auto e = entry; e != last; ++e) {
    if (!UsableForCodes(e->second)) {
      Warn(L"Parameter error in CTobrekkSpecRange::ApplyECOnSpectralErcVector:\nparametrization error for '",
           valueKey, L"' and location '", spectrumKey);
      continue;
    }
    CQtSpecInterval::IndexInterval band;
    const int result = m_interval.IndexRange(e->second, band, lineCount, spacing, 0.0f);
    if (result == CQtSpecInterval::index_range_beyond_spectrum)
      continue;
    if (result != CQtSpecInterval::index_range_ok) {
      Warn(L"CTobrekkSpecRange::ApplyECOnSpectralErcVector(): Unable to calculate band width for Spectral Value '",
           valueKey, L"' and location '", spectrumKey);
      continue;
    }
    std::uint64_t first = 0, n = 0;
    if (Lines(band, count, first, n)) {
      // Both arrays are filled over the same lines, so each code stays paired with the instrument
      // it came from. A later band or call overwrites what an earlier one left there.
      DVL::SetConstant(codes + first, n, 1, errorCode);
      DVL::SetConstant(sources + first, n, 1, valueKey.Instrument());
    }
  }
}
