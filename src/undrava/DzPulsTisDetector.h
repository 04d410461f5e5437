// Digital pulse streams: one 32-bit word per sample whose halves describe
// the edges that fell into it, stamped finer than the sample period. The TIS
// detector turns timer-stamped pulse inputs and encoder words into speed-pulse
// lists, the quadrature decoder turns encoder words into (time, position)
// events, and the position detector turns those into hops of mean positions.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "undrava/Description.h"
#include "undrava/DzPulsListe.h"

class UNDRAVA_API CQuadratureDecoder {
public:
  // Time in subsamples from the start of the block, position in steps.
  using Event = std::pair<std::uint32_t, std::int32_t>;

  CQuadratureDecoder() = default;
  CQuadratureDecoder(const CQuadratureDecoder& other) = default;
  CQuadratureDecoder(CQuadratureDecoder&& other) noexcept = default;
  CQuadratureDecoder& operator=(const CQuadratureDecoder& other) = default;
  CQuadratureDecoder& operator=(CQuadratureDecoder&& other) noexcept = default;

  void subsamples(unsigned count) { m_subsamples = count; }
  // Decode count words, every stride-th, into a fresh event vector: the
  // high-resolution form (a 16-bit up/down counter in the high half) or the
  // standard one (7-bit backward and forward counters in the two halves).
  void highres(const unsigned long* data, unsigned count, unsigned stride);
  void standard(const unsigned long* data, unsigned count, unsigned stride);
  const std::vector<Event>& event_container() const { return m_events; }
  // Position 0 and fresh channels; the events stay.
  void clear();

private:
  struct Channel {
    bool valid = false;
    std::uint16_t last = 0;
  };

  unsigned m_subsamples = 0;
  std::int32_t m_position = 0;
  Channel m_channels[2];
  std::vector<Event> m_events;
};

class UNDRAVA_API CDzPulsTisDetector {
public:
  using ETisMode = CYChannelDescriptionInterface::ETisMode;

  explicit CDzPulsTisDetector(ETisMode mode = CYChannelDescriptionInterface::tmNone);
  CDzPulsTisDetector(const CDzPulsTisDetector& other) = default;
  CDzPulsTisDetector& operator=(const CDzPulsTisDetector& other) = default;
  ~CDzPulsTisDetector();

  void SetSampleRate(unsigned rate) { m_sampleRate = rate; }
  void SetMode(ETisMode mode) { m_mode = mode; }
  void SetPulsteiler(unsigned divider) { m_divider = divider ? divider : 1; }
  void SetMinPulsTime(float seconds);
  void SetMinPulsSamples(unsigned samples);
  void SetAllowZeroLenPulses(bool allow) { m_allowZeroLength = allow; }
  unsigned NumFehlerbits() const { return m_errors; }
  ETisMode Mode() const { return m_mode; }
  unsigned MinPulsSamples() const { return m_minSamples; }

  // A new measurement; a mode of 0 keeps the mode set.
  void Restart(unsigned sampleRate, unsigned pulsesPerRevolution, bool lowHalf, ETisMode mode);
  // One block into the list by the mode; the block's error words.
  unsigned PulseSuchen(const unsigned long* data, size_t count, unsigned stride, CDzPulsListe& list);
  // A standard stream at ratio times its rate, into dst; the words written.
  unsigned Downsampling(const unsigned long* src, unsigned count, unsigned long* dst, unsigned dstStride, float ratio,
                        float& carry) const;

private:
  struct HighResChannel {
    bool started = false;
    std::uint32_t sinceEvent = 0;
    std::uint32_t lastStamp = 0;
  };

  unsigned SearchStandardTis(const unsigned long* data, size_t count, unsigned stride, CDzPulsListe& list);
  unsigned SearchHighResTis(const unsigned long* data, size_t count, unsigned stride, CDzPulsListe& list);
  unsigned SearchEncoder(const unsigned long* data, size_t count, unsigned stride, CDzPulsListe& list, bool fourEdges,
                         bool highRes);
  void ShowOnce(const CString& text);
  std::uint16_t Half(unsigned long word) const {
    return static_cast<std::uint16_t>(m_lowHalf ? word & 0xFFFF : word >> 16);
  }

  unsigned m_sampleRate = 50000;
  unsigned m_pulsesPerRev = 1;
  bool m_lowHalf = false;
  ETisMode m_mode;
  unsigned m_divider = 1;
  float m_accumulated = 0.0f;
  float m_minTime = 0.001f;
  unsigned m_minSamples = 0;
  bool m_allowZeroLength = false;
  unsigned m_merged = 0;
  unsigned m_dividerCountdown = 0;
  unsigned m_errors = 0;
  std::uint32_t m_reserved = 0;
  CQuadratureDecoder m_decoder;
  std::uint32_t m_lastEventTime = 0;
  std::int32_t m_lastEventPosition = 0;
  bool m_encoderStarted = false;
  std::int32_t m_encoderCounts = 0;  // steps since the last entry
  HighResChannel m_highRes[2];
  bool m_messageShown = false;
};

class UNDRAVA_API CPositionPulseDetector {
public:
  CPositionPulseDetector() = default;

  void reset();
  // One block of encoder words into hops of the time-weighted mean position
  // (scaled and offset into the caller's unit), each at most maxSamples
  // long; a real pulse of referencePulses makes the position start from 0.
  void process(const unsigned long* data, unsigned count, unsigned stride, float sampleRate, bool highRes,
               CFueGroeHopListe& hops, unsigned maxSamples, const CDzPulsListe* referencePulses, float scale,
               float offset);

private:
  void Accumulate(std::uint32_t until);
  void Emit(CFueGroeHopListe& hops, float scale, float offset);

  CQuadratureDecoder m_decoder;
  std::int32_t m_position = 0;
  std::uint32_t m_lastEventTime = 0;
  float m_carry = 0.0f;
  std::uint32_t m_accumulatedTime = 0;
  std::int64_t m_accumulatedProduct = 0;  // signed: positions below the zero count negative
  unsigned m_subsamples = 512;
  std::int32_t m_zero = 0;  // the decoder's count at the last reference pulse
};
