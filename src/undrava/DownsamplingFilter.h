// Block-wise reduction of sample streams to lower rates: the polyphase
// anti-aliasing decimator for single and interleaved signals, driven by one
// low-pass prototype, and the simple block reductions (mean, maximum,
// minimum and maximum, sum and decibel sum) with linear interpolation for
// ratios at or below 1. All stream state is the caller's carry and partials.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

class UNDRAVA_API CDownsamplingInfo {
public:
  struct coefs_t {
    const float* coefs;
    std::uint32_t count;
    float maxRatio;
  };

  // The 4440-tap prototype for 200 phases that a null description selects.
  static const coefs_t s_builtInPrototype;

  // A null pointer selects the built-in prototype, which must (like any
  // other) outlive the object.
  explicit CDownsamplingInfo(const coefs_t* prototype = nullptr);

  const float* FilterCoefficients() const { return m_coefs; }
  std::uint32_t DownscaleFactor() const { return m_downscale; }
  float MaxRatio() const { return m_maxRatio; }
  float FilterNorm() const { return m_filterNorm; }
  std::uint32_t FilterLen() const { return m_count / m_downscale; }
  bool SetDownscale(unsigned n);

private:
  void FilterNormBerechnen();

  const float* m_coefs;
  std::uint32_t m_count;
  float m_baseMaxRatio;
  float m_maxRatio;
  float m_filterNorm = 0.0f;
  std::uint32_t m_downscale = 1;
};

// What both decimators hold: one prototype description and its accessors.
class UNDRAVA_API CDownsamplingFilterInfo {
public:
  explicit CDownsamplingFilterInfo(const CDownsamplingInfo::coefs_t* prototype = nullptr) : m_info(prototype) {}
  explicit CDownsamplingFilterInfo(const CDownsamplingInfo& info) : m_info(info) {}

  const float* FilterCoefficients() const { return m_info.FilterCoefficients(); }
  std::uint32_t DownscaleFactor() const { return m_info.DownscaleFactor(); }
  float MaxRatio() const { return m_info.MaxRatio(); }
  float FilterNorm() const { return m_info.FilterNorm(); }
  std::uint32_t FilterLen() const { return m_info.FilterLen(); }
  bool SetDownscale(unsigned n) { return m_info.SetDownscale(n); }
  bool SetInfo(const CDownsamplingInfo& info) {
    m_info = info;
    return true;
  }

protected:
  CDownsamplingInfo m_info;
};

class UNDRAVA_API CDownsamplingFilter : public CDownsamplingFilterInfo {
public:
  using CDownsamplingFilterInfo::CDownsamplingFilterInfo;

  // The polyphase decimator: src needs T/2 samples of history before it and
  // the samples the last output reaches behind the block. Returns the number
  // of outputs (0 when the ratio leaves the filter no taps).
  size_t Downsampling(float* dst, unsigned dstStride, const float* src, size_t n, float ratio, float& carry,
                      float gain) const;
  size_t Downsampling(float* dst, const float* src, size_t n, float ratio, float& carry, float gain) const;
  size_t DownsamplingCpp(float* dst, const float* src, size_t n, float ratio, float& carry, float gain) const;

  // Linear interpolation at the output positions; with lastBlock the outputs
  // from the last sample on hold src[n - 1].
  static size_t DummDownsampling(float* dst, unsigned dstStride, const float* src, size_t n, float ratio,
                                 float& carry, float gain, bool lastBlock);
  static size_t DummDownsampling(float* dst, const float* src, size_t n, float ratio, float& carry, float gain,
                                 bool lastBlock);
  static size_t KeinDownsampling(float* dst, const float* src, size_t n, float ratio, float& carry, float gain);

  static size_t SimpleDownsamplingMean(float* dst, unsigned dstStride, const float* src, size_t n,
                                       unsigned srcStride, float ratio, float& carry, float& partial, float gain,
                                       bool lastBlock);
  static size_t SimpleDownsamplingMean(float* dst, const float* src, size_t n, unsigned srcStride, float ratio,
                                       float& carry, float& partial, float gain, bool lastBlock);
  static size_t SimpleDownsamplingMax(float* dst, unsigned dstStride, const float* src, size_t n,
                                      unsigned srcStride, float ratio, float& carry, float& partial, float gain,
                                      bool lastBlock);
  // Writes the minimum and then the maximum of each block of 2 * ratio
  // samples and returns twice the number of blocks.
  static size_t SimpleDownsamplingMinMax(float* dst, unsigned dstStride, const float* src, size_t n,
                                         unsigned srcStride, float ratio, float& carry, float& partialMin,
                                         float& partialMax, float gain, bool lastBlock);
  static size_t SimpleDownsamplingSum(float* dst, unsigned dstStride, const float* src, size_t n,
                                      unsigned srcStride, float ratio, float& carry, float& partial, bool decibel,
                                      float gain, bool lastBlock);
};

// The same for frames of c interleaved channels.
class UNDRAVA_API CMuxDownsamplingFilter : public CDownsamplingFilterInfo {
public:
  using CDownsamplingFilterInfo::CDownsamplingFilterInfo;

  // Returns the number of output frames.
  unsigned Downsampling(float* dst, const float* src, unsigned frames, unsigned c, float ratio, float& carry,
                        float gain) const;
  static unsigned NoResampling(float* dst, const float* src, unsigned frames, unsigned c, float gain);
  // One partial sum per channel in partials[0 .. c).
  static unsigned SimpleDownsamplingMean(float* dst, const float* src, unsigned frames, unsigned c, float ratio,
                                         float& carry, float* partials, float gain);
};
