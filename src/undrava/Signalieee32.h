// The float signal ("Sf32") the evaluation computes with: whole-signal
// arithmetic and statistics, each one call of a vector routine, statistics
// over a strided range, transposition of a matrix signal and the split of
// all channels into single-channel signals.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>

#include "undrava/TypedSignal.h"
#include "yrvenne/MarshalingYard.h"

class UNDRAVA_API CSignalieee32 : public CTypedSignal<float> {
public:
  using Range_t = std::pair<float, float>;

  CSignalieee32();
  explicit CSignalieee32(const CDescriptionInterface& description);
  CSignalieee32(const CSignalieee32& other, std::uint32_t mask = AllChannels);
  CSignalieee32(const CTypedSignal<float>& other);
  ~CSignalieee32() override;

  CSignalieee32& operator=(const CSignalieee32& other);

  // ---- in place, over the samples of this signal; the other signal of a
  // two-signal operation gives as many samples as it holds
  CSignalieee32& operator=(float value);
  CSignalieee32& operator*=(float factor);
  // A divisor of 0 changes nothing.
  CSignalieee32& operator/=(float divisor);
  CSignalieee32& operator+=(const CSignalieee32& other);
  CSignalieee32& operator-=(const CSignalieee32& other);
  // sample = a * sample + b * other's sample
  CSignalieee32& WeightedSum(const CSignalieee32& other, float a, float b);
  CSignalieee32& Maximize(const CSignalieee32& other);
  CSignalieee32& Minimize(const CSignalieee32& other);
  CSignalieee32& AbsoluteVal();
  CSignalieee32& Square();
  CSignalieee32& SquareRoot();
  // A copy of src; with two axes the samples transposed and the axes swapped.
  CSignalieee32& MakeTransposedOf(const CTypedSignal<float>& src);

  // ---- statistics over all samples; 0 ((0, 0) for YRange) without samples
  float Sum() const;
  float SumSquares() const;
  float Mean() const;
  float MeanMagnitude() const;
  float MeanSquare() const;
  float RMS() const;
  float MaxMagnitude() const;
  Range_t YRange() const;

  // ---- statistics over first, first + step, ... before last; 0 for an
  // empty range, YRange (largest float, its negative)
  float Sum(const_iterator first, const_iterator last) const;
  float SumSquares(const_iterator first, const_iterator last) const;
  float Mean(const_iterator first, const_iterator last) const;
  float MeanMagnitude(const_iterator first, const_iterator last) const;
  float MeanSquare(const_iterator first, const_iterator last) const;
  float RMS(const_iterator first, const_iterator last) const;
  float MaxMagnitude(const_iterator first, const_iterator last) const;
  Range_t YRange(const_iterator first, const_iterator last) const;

  // Signal j of the array (YDims signals) receives channel j, the samples
  // read as multiplexed; false for a signal without channels.
  bool demux(CSignalieee32* targets, bool reshape) const;
  using CTypedSignal<float>::demux;

private:
  float* samples();
  std::uint64_t count() const { return m_block.size(); }
  std::uint64_t common(const CSignalieee32& other) const;
};

template <>
inline char MarshalingYard::ID<CSignalieee32>::m_id[4] = {'S', 'f', '3', '2'};
