#include "undrava/Signalieee32.h"

#include <cfloat>
#include <cstring>

#include <hovrandi/SampleFormats.h>
#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>

#include "undrava/SignalCopy.h"

namespace Signalieee32Range {

// The samples of a range: its start, count and step.
struct Span {
  const float* data;
  std::uint64_t n;
  std::uint32_t step;
};

inline Span Of(CSignalieee32::const_iterator first, CSignalieee32::const_iterator last) {
  const std::uint32_t step = first.step();
  if (step == 0 || !(first < last))
    return {first.get(), 0, step};
  return {first.get(), static_cast<std::uint64_t>(last.get() - first.get()) / step, step};
}

// One statistics routine over the samples of a range.
template <class TStride>
float Over(float (*routine)(const float*, std::uint64_t, TStride), CSignalieee32::const_iterator first,
           CSignalieee32::const_iterator last) {
  const Span s = Of(first, last);
  return routine(s.data, s.n, s.step);
}

}  // namespace Signalieee32Range

CSignalieee32::CSignalieee32() = default;

CSignalieee32::CSignalieee32(const CDescriptionInterface& description) : CTypedSignal(description) {}

CSignalieee32::CSignalieee32(const CSignalieee32& other, std::uint32_t mask) : CTypedSignal(other, mask) {}

CSignalieee32::CSignalieee32(const CTypedSignal<float>& other) : CTypedSignal(other) {}

CSignalieee32::~CSignalieee32() = default;

CSignalieee32& CSignalieee32::operator=(const CSignalieee32& other) {
  CTypedSignal::operator=(other);
  return *this;
}

// The samples to write, made the signal's own when they were taken by read;
// null when there are none.
float* CSignalieee32::samples() { return writable() ? m_block.data() : nullptr; }

std::uint64_t CSignalieee32::common(const CSignalieee32& other) const {
  return count() < other.count() ? count() : other.count();
}

// ---- in place -----------------------------------------------------------------

CSignalieee32& CSignalieee32::operator=(float value) {
  if (float* p = samples())
    DVL::SetConstant(p, count(), 1, value);
  return *this;
}

CSignalieee32& CSignalieee32::operator*=(float factor) {
  if (float* p = samples())
    DVL::MulFloat(p, count(), factor);
  return *this;
}

CSignalieee32& CSignalieee32::operator/=(float divisor) {
  if (divisor == 0.0f)
    return *this;
  if (float* p = samples())
    DVL::MulFloat(p, count(), static_cast<float>(1.0 / divisor));
  return *this;
}

CSignalieee32& CSignalieee32::operator+=(const CSignalieee32& other) {
  if (float* p = samples())
    DVL::VectorAddVector(p, 1, other.begin(), 1, common(other), 1.0f);
  return *this;
}

CSignalieee32& CSignalieee32::operator-=(const CSignalieee32& other) {
  if (float* p = samples())
    DVL::VectorAddVector(p, 1, other.begin(), 1, common(other), -1.0f);
  return *this;
}

CSignalieee32& CSignalieee32::WeightedSum(const CSignalieee32& other, float a, float b) {
  if (float* p = samples())
    DVL::VectorWeightedSum(p, other.begin(), common(other), a, b);
  return *this;
}

CSignalieee32& CSignalieee32::Maximize(const CSignalieee32& other) {
  if (float* p = samples())
    DVL::MaximizeVectors(p, other.begin(), common(other));
  return *this;
}

CSignalieee32& CSignalieee32::Minimize(const CSignalieee32& other) {
  if (float* p = samples())
    DVL::MinimizeVectors(p, other.begin(), common(other));
  return *this;
}

CSignalieee32& CSignalieee32::AbsoluteVal() {
  if (float* p = samples())
    DVL::VectorAbsVal(p, count(), 1);
  return *this;
}

CSignalieee32& CSignalieee32::Square() {
  if (float* p = samples())
    DVL::Square(p, count(), 1);
  return *this;
}

CSignalieee32& CSignalieee32::SquareRoot() {
  if (float* p = samples())
    DVL::SquareRoot(p, count(), 1);
  return *this;
}

// The matrix of r rows (axis 1) of c values (axis 0) becomes c rows of r
// values; a block too small for the matrix stays an untransposed copy.
CSignalieee32& CSignalieee32::MakeTransposedOf(const CTypedSignal<float>& src) {
  if (this != &src)
    CTypedSignal::operator=(src);
  if (m_description.XDims() != 2)
    return *this;
  const std::uint64_t columns = m_description.X(0).Len();
  const std::uint64_t rows = m_description.X(1).Len();
  float* out = samples();
  if (!out || columns * rows > count())
    return *this;
  if (this == &src) {
    CAlignedMem<float> copy(m_block);
    DVL::MatrixTranspose(out, copy.data(), columns, rows);
  } else {
    if (columns * rows > src.memory().size())
      return *this;
    DVL::MatrixTranspose(out, src.begin(), columns, rows);
  }
  SDescriptionPOD& d = *m_description.pod_ptr();
  SXChannelDescriptionPOD axis0 = d.X[0];
  d.X[0] = d.X[1];
  d.X[1] = axis0;
  return *this;
}

// ---- statistics over all samples ------------------------------------------------

float CSignalieee32::Sum() const { return DVL::VectorSum(begin(), count(), 1); }

float CSignalieee32::SumSquares() const { return DVL::VectorSqrSum(begin(), count(), 1); }

float CSignalieee32::Mean() const { return DVL::VectorMean(begin(), count(), 1); }

float CSignalieee32::MeanMagnitude() const { return DVL::VectorAbsMean(begin(), count(), 1); }

float CSignalieee32::MeanSquare() const { return DVL::VectorSqrMean(begin(), count(), 1); }

float CSignalieee32::RMS() const { return DVL::VectorRMS(begin(), count(), 1); }

float CSignalieee32::MaxMagnitude() const { return DVL::VectorAbsMax(begin(), count(), 1); }

CSignalieee32::Range_t CSignalieee32::YRange() const {
  Range_t range(0.0f, 0.0f);
  DVL::VectorMinMax(begin(), count(), 1, range.first, range.second);
  return range;
}

// ---- statistics over a range -------------------------------------------------------

float CSignalieee32::Sum(const_iterator first, const_iterator last) const {
  return Signalieee32Range::Over(DVL::VectorSum, first, last);
}

float CSignalieee32::SumSquares(const_iterator first, const_iterator last) const {
  return Signalieee32Range::Over(DVL::VectorSqrSum, first, last);
}

float CSignalieee32::Mean(const_iterator first, const_iterator last) const {
  return Signalieee32Range::Over(DVL::VectorMean, first, last);
}

float CSignalieee32::MeanMagnitude(const_iterator first, const_iterator last) const {
  return Signalieee32Range::Over(DVL::VectorAbsMean, first, last);
}

// With step 1 the sum of squares over the count; with larger steps a running
// mean, which keeps its size over long ranges.
float CSignalieee32::MeanSquare(const_iterator first, const_iterator last) const {
  const Signalieee32Range::Span s = Signalieee32Range::Of(first, last);
  if (s.n == 0)
    return 0.0f;
  if (s.step == 1)
    return DVL::VectorSqrSum(s.data, s.n, 1) / static_cast<float>(s.n);
  float mean = 0.0f;
  const float* p = s.data;
  for (std::uint64_t i = 0; i < s.n; ++i, p += s.step) {
    const float w = static_cast<float>(static_cast<double>(i) / static_cast<double>(i + 1));
    mean = w * mean + (1.0f - w) * (*p * *p);
  }
  return mean;
}

float CSignalieee32::RMS(const_iterator first, const_iterator last) const {
  return Signalieee32Range::Over(DVL::VectorRMS, first, last);
}

float CSignalieee32::MaxMagnitude(const_iterator first, const_iterator last) const {
  return Signalieee32Range::Over(DVL::VectorAbsMax, first, last);
}

CSignalieee32::Range_t CSignalieee32::YRange(const_iterator first, const_iterator last) const {
  const Signalieee32Range::Span s = Signalieee32Range::Of(first, last);
  Range_t range(FLT_MAX, -FLT_MAX);
  DVL::VectorMinMax(s.data, s.n, s.step, range.first, range.second);
  return range;
}

// ---- split into channels ---------------------------------------------------------

bool CSignalieee32::demux(CSignalieee32* targets, bool reshape) const {
  const std::uint64_t channels = m_description.YDims();
  if (channels == 0)
    return false;
  const std::uint64_t perChannel = elements() / channels;
  const float* source = begin();
  for (std::uint32_t j = 0, n = m_description.YSlots(); j < n; ++j) {
    CSignalieee32& target = targets[j];
    if (reshape)
      target.reshape(*this, 1u << j);
    const std::uint64_t n_j = SignalCopy::Least(SignalCopy::Fitting(perChannel, j, channels, count()), target.count());
    if (float* out = n_j ? target.samples() : nullptr)
      DVL::Interleave(out, 1, source + j, channels, n_j);
  }
  return true;
}
