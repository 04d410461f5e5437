/*
 * Decodes the timing words of a block into speed pulses or into position hops. PulseSuchen picks a
 * search by the mode; each search empties the list, adds entries at the accepted edges, completes
 * the list and computes its mean. Time and edges not yet turned into an entry stay in members, so
 * blocks have to come in order and without gaps until Restart. Encoder formats go through
 * CQuadratureDecoder first, whose events the position detector integrates into time-weighted
 * means.
 */
#include "undrava/DzPulsTisDetector.h"

#include <cmath>

namespace {

// Subsamples per sample of the encoder time stamps.
unsigned EncoderSubsamples(double sampleRate, bool highRes) {
  const unsigned base = sampleRate <= 50000.0 ? 512 : sampleRate <= 100000.0 ? 256 : 128;
  return highRes ? 4 * base : base;
}

// Seconds per timer tick of a standard TIS channel; 0 for an unsupported rate.
double TisTickSeconds(unsigned rate) {
  switch (rate) {
    case 12000:
    case 24000:
      return 1.6276e-7;  // timer 6.144 MHz
    case 12500:
    case 25000:
      return 1.5625e-7;  // 6.4 MHz
    case 48000:
    case 96000:
    case 192000:
      return 8.138021e-8;  // 12.288 MHz
    case 50000:
    case 100000:
    case 200000:
      return 7.8125e-8;  // 12.8 MHz
    default:
      return 0.0;
  }
}

bool IsTisEdge(std::uint16_t half) { return (half & 0xA0) == 0xA0; }

// An entry rounded up may reach past the end of the block; a negative rest would become a huge
// unsigned count.
std::size_t Remaining(std::int64_t samples) { return samples > 0 ? static_cast<std::size_t>(samples) : 0; }

}  // namespace

// ---- quadrature decoder

void CQuadratureDecoder::highres(const unsigned long* data, unsigned count, unsigned stride) {
  m_events.clear();
  m_events.reserve(count);
  Channel& channel = m_channels[0];
  const unsigned long* word = data;
  for (unsigned i = 0; i < count; ++i, word += stride) {
    const auto c = static_cast<std::uint16_t>(*word >> 16);
    // The first word after a clear only sets the reference; otherwise the counter's arbitrary
    // start would count as movement.
    if (!channel.valid) {
      channel.valid = true;
      channel.last = c;
      continue;
    }
    if (c == channel.last)
      continue;
    // The signed 16-bit difference carries the counter over its wrap: from 65535 to 1 is +2, from
    // 1 to 65535 is -2. It holds as long as fewer than 32768 steps lie between two words.
    m_position += static_cast<std::int16_t>(static_cast<std::uint16_t>(c - channel.last));
    const std::uint32_t stamp = (*word >> 1) & 0x7FF;
    m_events.emplace_back(stamp + i * m_subsamples, m_position);
    channel.last = c;
  }
}

void CQuadratureDecoder::standard(const unsigned long* data, unsigned count, unsigned stride) {
  m_events.clear();
  m_events.reserve(count);
  const unsigned long* word = data;
  for (unsigned i = 0; i < count; ++i, word += stride) {
    const std::uint16_t halves[2] = {static_cast<std::uint16_t>(*word & 0xFFFF), static_cast<std::uint16_t>(*word >> 16)};
    int d[2];
    for (int h = 0; h < 2; ++h) {
      const auto c = static_cast<std::uint16_t>(halves[h] & 0x7F);
      if (!m_channels[h].valid) {
        m_channels[h].valid = true;
        m_channels[h].last = c;
      }
      d[h] = static_cast<int>(c) - static_cast<int>(m_channels[h].last);
    }
    if (d[0] == 0 && d[1] == 0)
      continue;
    // The low half counts backward steps, the high half forward ones.
    for (int h = 0; h < 2; ++h) {
      if (d[h] == 0)
        continue;
      // The 7-bit counters are read as running upwards, so a drop is a wrap: from 126 to 1 gives
      // -125 + 128 = 3 steps.
      const int steps = d[h] < 0 ? d[h] + 128 : d[h];
      m_position += h == 0 ? -steps : steps;
      m_events.emplace_back((halves[h] >> 7) + i * m_subsamples, m_position);
      m_channels[h].last = static_cast<std::uint16_t>(halves[h] & 0x7F);
    }
  }
}

// Also invalidates the references, so the next word starts counting anew. The events stay, which
// lets a caller clear while walking through them.
void CQuadratureDecoder::clear() {
  m_position = 0;
  m_channels[0] = Channel();
  m_channels[1] = Channel();
}

// ---- TIS detector

CDzPulsTisDetector::CDzPulsTisDetector(ETisMode mode) : m_mode(mode) {}

CDzPulsTisDetector::~CDzPulsTisDetector() = default;

void CDzPulsTisDetector::SetMinPulsTime(float seconds) {
  m_minTime = seconds;
  m_minSamples = static_cast<unsigned>(static_cast<float>(m_sampleRate) * seconds);
}

void CDzPulsTisDetector::SetMinPulsSamples(unsigned samples) {
  m_minSamples = samples;
  m_minTime = m_sampleRate ? static_cast<float>(samples) / static_cast<float>(m_sampleRate) : 0.0f;
}

// Drops the time and edges carried over from earlier blocks and allows one more message. tmNone
// keeps the mode in use.
void CDzPulsTisDetector::Restart(unsigned sampleRate, unsigned pulsesPerRevolution, bool lowHalf, ETisMode mode) {
  m_sampleRate = sampleRate;
  m_pulsesPerRev = pulsesPerRevolution;
  m_lowHalf = lowHalf;
  if (mode != CYChannelDescriptionInterface::tmNone)
    m_mode = mode;
  m_accumulated = 0.0f;
  m_merged = 0;
  m_dividerCountdown = 0;
  m_errors = 0;
  m_lastEventTime = 0;
  m_lastEventPosition = 0;
  m_encoderStarted = false;
  m_encoderCounts = 0;
  m_highRes[0] = HighResChannel();
  m_highRes[1] = HighResChannel();
  m_messageShown = false;
  m_minSamples = static_cast<unsigned>(static_cast<float>(m_sampleRate) * m_minTime);
  if (m_divider == 0)
    m_divider = 1;
}

void CDzPulsTisDetector::ShowOnce(const CString& text) {
  if (m_messageShown)
    return;
  m_messageShown = true;
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// The result is the number of error-marked edges in this block; the encoder searches return 0, and
// so does a mode without a search, which leaves the list as it was.
unsigned CDzPulsTisDetector::PulseSuchen(const unsigned long* data, size_t count, unsigned stride, CDzPulsListe& list) {
  CString text;
  switch (m_mode) {
    case CYChannelDescriptionInterface::tmTis24:
      return SearchStandardTis(data, count, stride, list);
    case CYChannelDescriptionInterface::tmTis24Option64:
      return SearchHighResTis(data, count, stride, list);
    case CYChannelDescriptionInterface::tmRieOption32:
      return SearchEncoder(data, count, stride, list, true, false);
    case CYChannelDescriptionInterface::tmRie:
      return SearchEncoder(data, count, stride, list, false, false);
    case CYChannelDescriptionInterface::tmRieBothOptions:
      return SearchEncoder(data, count, stride, list, true, true);
    case CYChannelDescriptionInterface::tmRieOption64:
      return SearchEncoder(data, count, stride, list, false, true);
    case CYChannelDescriptionInterface::tmNone:
      text.Format(L"Tis Datastream Decoder: data format not set for signal id %d.", list.SignalId());
      break;
    default:
      text.Format(L"Tis Datastream Decoder: data format ETisMode::%d for signal id %d not implemented.",
                  static_cast<int>(m_mode), list.SignalId());
      break;
  }
  ShowOnce(text);
  return 0;
}

// Measures twice: m_accumulated holds the exact time since the last entry, across blocks, and sets
// the period, while distance holds whole samples within this block and sets the entry's count.
// Edges 100 samples apart with 60 pulses per revolution and divider 1 give a period of 6000.
unsigned CDzPulsTisDetector::SearchStandardTis(const unsigned long* data, size_t count, unsigned stride,
                                               CDzPulsListe& list) {
  const double tickSeconds = TisTickSeconds(m_sampleRate);
  if (tickSeconds == 0.0) {
    CString text;
    text.Format(L"CDzPulsTisDetector::PulseSuchenStandardTis(): unsupported sampling rate %u for signal id %d.",
                m_sampleRate, list.SignalId());
    ShowOnce(text);
    return 0;
  }
  // One tick in samples: at 48000 it is 1/256, so a stamp of 128 lies half a sample into its word.
  const float tick = static_cast<float>(m_sampleRate * tickSeconds);
  list.SetEmpty();
  list.SetPulseProUmdr(static_cast<float>(m_pulsesPerRev));
  if (m_dividerCountdown == 0)
    m_dividerCountdown = m_divider;
  const float perRevolution = static_cast<float>(m_pulsesPerRev);
  const float divider = static_cast<float>(m_divider);
  float lastTime = 0.0f;
  std::int64_t lastSample = 0;
  std::int64_t distance = 0;
  unsigned errors = 0;
  const unsigned long* word = data;
  for (size_t i = 0; i < count; ++i, word += stride) {
    const std::uint16_t half = Half(*word);
    if (!IsTisEdge(half))
      continue;
    if (half & 0x40)
      ++errors;
    const float t = static_cast<float>(half >> 8) * tick + static_cast<float>(i);
    const auto sample = static_cast<std::int64_t>(t);
    m_accumulated += t - lastTime;
    distance += sample - lastSample;
    lastTime = t;
    lastSample = sample;
    if (--m_dividerCountdown != 0)
      continue;
    m_dividerCountdown = m_divider;
    ++m_merged;
    // Too short a distance adds no entry: time and distance keep growing and m_merged counts the
    // groups, by which the period is later divided.
    if ((distance != 0 || m_allowZeroLength) && distance >= static_cast<std::int64_t>(m_minSamples)) {
      list.CDzPulsListe::AddEntry(static_cast<size_t>(distance),
                                  m_accumulated * perRevolution / (divider * static_cast<float>(m_merged)));
      m_merged = 0;
      m_accumulated = 0.0f;
      distance = 0;
    }
  }
  // Samples since the last entry: with count 100, an entry at 60 and a skipped edge at 80,
  // distance is 20 and the rest 20 - 80 + 100 = 40.
  list.CompletePulsList(Remaining(distance - lastSample + static_cast<std::int64_t>(count)));
  list.CalcAverPulsF(static_cast<float>(m_sampleRate));
  // The next block's times start at 0 again, so the stretch after the last edge is added here; an
  // edge at 90.5 of 100 leaves 9.5.
  m_accumulated += static_cast<float>(count) - lastTime;
  m_errors += errors;
  return errors;
}

unsigned CDzPulsTisDetector::SearchHighResTis(const unsigned long* data, size_t count, unsigned stride,
                                              CDzPulsListe& list) {
  const float s = m_sampleRate <= 50000 ? 1.0f / 2048 : m_sampleRate <= 100000 ? 1.0f / 1024 : 1.0f / 512;
  // Each half keeps its own channel across blocks, so the first event of a block is still measured
  // from the last one of the block before.
  HighResChannel& channel = m_highRes[m_lowHalf ? 0 : 1];
  list.SetEmpty();
  const float perRevolution = static_cast<float>(m_pulsesPerRev);
  const float divider = static_cast<float>(m_divider);
  std::int64_t entered = 0;
  unsigned errors = 0;
  const unsigned long* word = data;
  for (size_t i = 0; i < count; ++i, word += stride) {
    const std::uint16_t half = Half(*word);
    ++channel.sinceEvent;
    const unsigned edges = half >> 12;
    if (edges == 15)
      ++errors;
    if (edges == 0)
      continue;
    const std::uint32_t c = channel.sinceEvent;
    channel.sinceEvent = 0;
    const std::uint32_t stamp = (half >> 1) & 0x7FF;
    const float d = static_cast<float>(static_cast<std::int32_t>(stamp) - static_cast<std::int32_t>(channel.lastStamp));
    channel.lastStamp = stamp;
    if (!channel.started) {
      channel.started = true;
      continue;
    }
    m_merged += edges;
    // Words since the last event plus the difference of the stamps, which may be negative: stamps
    // 1536 and 512, 5 words apart at 1/2048, give 5 - 0.5 = 4.5 samples.
    m_accumulated += d * s + static_cast<float>(c);
    const auto index = static_cast<std::int64_t>(i);
    if (index - entered >= static_cast<std::int64_t>(m_minSamples)) {
      // Rounded up, so the sample the edge falls into belongs to the entry: index 9 with stamp
      // 1024 at 1/2048 is 9.5 and gives 10.
      const auto n = static_cast<std::int64_t>(std::ceil(static_cast<float>(stamp) * s + static_cast<float>(index - entered)));
      if (n > 0) {
        list.CDzPulsListe::AddEntry(static_cast<size_t>(n),
                                    perRevolution * m_accumulated * divider / static_cast<float>(m_merged));
        entered += n;
      }
      m_accumulated = 0.0f;
      m_merged = 0;
    }
  }
  list.CompletePulsList(Remaining(static_cast<std::int64_t>(count) - entered));
  list.CalcAverPulsF(static_cast<float>(m_sampleRate));
  m_errors += errors;
  return errors;
}

// Turns the decoder's net steps into periods: 51200 subsamples at 512 per sample are 100 samples;
// with 4 steps, 400 edges per revolution and divider 1 the period is 10000. Steps forward and back
// cancel, and while the net count is 0 no entry is made and time runs on.
unsigned CDzPulsTisDetector::SearchEncoder(const unsigned long* data, size_t count, unsigned stride,
                                           CDzPulsListe& list, bool fourEdges, bool highRes) {
  const unsigned u = EncoderSubsamples(m_sampleRate, highRes);
  const float edgesPerRevolution = static_cast<float>((fourEdges ? 4 : 1) * m_pulsesPerRev);
  const float divider = static_cast<float>(m_divider);
  list.SetEmpty();
  m_decoder.subsamples(u);
  if (highRes)
    m_decoder.highres(data, static_cast<unsigned>(count), stride);
  else
    m_decoder.standard(data, static_cast<unsigned>(count), stride);

  float lastEntryTime = -1.0f;
  std::int64_t entered = 0;
  // The extra 1 pairs with the start value -1 of lastEntryTime: with no minimum set, an edge at
  // time 0 passes, and later entries lie at least one sample apart.
  const float minimum = static_cast<float>(m_minSamples) + 1.0f;
  for (const CQuadratureDecoder::Event& event : m_decoder.event_container()) {
    if (m_encoderStarted) {
      m_encoderCounts += event.second - m_lastEventPosition;
      // The previous call moved the last time back by its block length: an event at 511000 of
      // 512000 becomes -1000, so an event at 500 counts as 1500 later.
      m_accumulated += static_cast<float>(event.first - m_lastEventTime);
      const float t = static_cast<float>(event.first) / static_cast<float>(u);
      if (m_encoderCounts != 0 && t - lastEntryTime >= minimum) {
        const auto n = static_cast<std::int64_t>(std::ceil(t - static_cast<float>(entered)));
        list.CDzPulsListe::AddEntry(Remaining(n), m_accumulated / static_cast<float>(u) * edgesPerRevolution * divider /
                                                      static_cast<float>(m_encoderCounts));
        lastEntryTime = t;
        entered += n;
        m_accumulated = 0.0f;
        m_encoderCounts = 0;
      }
    }
    m_lastEventTime = event.first;
    m_lastEventPosition = event.second;
    m_encoderStarted = true;
  }
  list.CompletePulsList(Remaining(static_cast<std::int64_t>(count) - entered));
  list.CalcAverPulsF(static_cast<float>(m_sampleRate));
  // The next block's times start at its own first word.
  if (m_encoderStarted)
    m_lastEventTime -= u * static_cast<std::uint32_t>(count);
  return 0;
}

unsigned CDzPulsTisDetector::Downsampling(const unsigned long* src, unsigned count, unsigned long* dst,
                                          unsigned dstStride, float ratio, float& carry) const {
  if (ratio <= 0.0f)
    return 0;
  if (ratio >= 1.0f) {
    for (unsigned i = 0; i < count; ++i)
      dst[static_cast<size_t>(i) * dstStride] = src[i];
    return count;
  }
  // The fraction of a word left over goes to the next call: 5 words at ratio 0.5 give 2 and carry
  // 0.5, the next 5 then give 3.
  const float out = static_cast<float>(count) * ratio + carry;
  const auto m = static_cast<unsigned>(out);
  for (unsigned j = 0; j < m; ++j)
    dst[static_cast<size_t>(j) * dstStride] = 0;
  const float sourceTick = m_sampleRate <= 50000 ? 1.0f / 256 : m_sampleRate <= 100000 ? 1.0f / 128 : 1.0f / 64;
  const double destinationRate = static_cast<double>(m_sampleRate) * ratio;
  const float resolution = destinationRate <= 50000.0 ? 256.0f : destinationRate <= 100000.0 ? 128.0f : 64.0f;
  const float shift = 1.0f - carry;
  for (unsigned i = 0; i < count; ++i) {
    for (unsigned h = 0; h < 2; ++h) {
      const unsigned bits = 16 * h;
      const auto half = static_cast<std::uint16_t>(src[i] >> bits);
      if (!IsTisEdge(half) || (half & 0x40))
        continue;
      const float p = (static_cast<float>(half >> 8) * sourceTick + static_cast<float>(i)) * ratio + shift;
      const auto j = static_cast<unsigned>(p);
      if (j >= m)
        continue;  // beyond the words of this call
      unsigned long& target = dst[static_cast<size_t>(j) * dstStride];
      const auto existing = static_cast<std::uint16_t>(target >> bits);
      unsigned long value;
      // The first edge keeps its stamp and gains the mark that SearchStandardTis counts as an
      // error. For a new edge, a fraction of 0.25 at 256 ticks puts 64 into the upper byte, above
      // the two bits IsTisEdge tests.
      if (existing & 0x80)
        value = 0x40;  // a second edge in one word and half
      else
        value = ((static_cast<unsigned long>((p - static_cast<float>(j)) * resolution) << 8) & 0xFFFF) + 0xA0;
      target |= value << bits;
    }
  }
  carry = out - static_cast<float>(m);
  return m;
}

// ---- position detector

void CPositionPulseDetector::reset() {
  m_position = 0;
  m_accumulatedTime = 0;
  m_accumulatedProduct = 0;
  m_zero = 0;
  m_decoder.clear();
}

// Weights the position held so far with the time it lasted, so it has to run before m_position
// changes.
void CPositionPulseDetector::Accumulate(std::uint32_t until) {
  const std::uint32_t span = until - m_lastEventTime;
  m_accumulatedTime += span;
  m_accumulatedProduct += static_cast<std::int64_t>(m_position) * span;
  m_lastEventTime = until;
}

// Writes whole samples only: 1280 subsamples at 512 are 2.5, so the hop gets 2 and 0.5 goes into
// m_carry. As m_carry stays below 1, a hop of at least one sample has accumulated time to divide
// by.
void CPositionPulseDetector::Emit(CFueGroeHopListe& hops, float scale, float offset) {
  const float x = static_cast<float>(m_accumulatedTime) * (1.0f / static_cast<float>(m_subsamples)) + m_carry;
  const float n = std::floor(x);
  if (n <= 0.0f)
    return;  // shorter than a sample: the hop goes on
  const double mean = static_cast<double>(m_accumulatedProduct) / (static_cast<double>(m_accumulatedTime) * scale);
  hops.AddEntry(static_cast<size_t>(n), static_cast<float>(mean + offset));
  m_accumulatedTime = 0;
  m_accumulatedProduct = 0;
  m_carry = x - n;
}

// Averages the position over time into hops that close once maxSamples are reached, at a passed
// reference pulse or at the last event. A passed pulse also sets the position back to 0; without
// reference pulses it runs on.
void CPositionPulseDetector::process(const unsigned long* data, unsigned count, unsigned stride, float sampleRate,
                                     bool highRes, CFueGroeHopListe& hops, unsigned maxSamples,
                                     const CDzPulsListe* referencePulses, float scale, float offset) {
  m_subsamples = EncoderSubsamples(sampleRate, highRes);
  const std::uint32_t u = m_subsamples;
  m_decoder.subsamples(u);
  if (highRes)
    m_decoder.highres(data, count, stride);
  else
    m_decoder.standard(data, count, stride);
  hops.Reset();
  m_lastEventTime = 0;
  m_carry = 0.0f;

  // The decoder's count of the position that is 0 now. After a clear the
  // decoder counts from 0 again at the next block's start, where the
  // position stands at its value at the end of this block.
  std::int32_t& zero = m_zero;
  bool cleared = false;
  size_t pulse = 0;
  const auto& events = m_decoder.event_container();
  for (size_t e = 0; e < events.size(); ++e) {
    const auto [time, position] = events[e];
    if (referencePulses) {
      bool passed = false;
      std::uint32_t passedAt = 0;
      // Looks for entries that begin before this event. Of several, the last one counts, and
      // fillers do not.
      for (; pulse < referencePulses->size() && referencePulses->entry(pulse).SamplePos() * u < time; ++pulse) {
        if (!referencePulses->entry(pulse).IsFiller()) {
          passed = true;
          passedAt = static_cast<std::uint32_t>(referencePulses->entry(pulse).SamplePos() * u);
        }
      }
      if (passed) {
        // The time up to the pulse still belongs to the old position, so the hop closes before the
        // restart.
        Accumulate(passedAt);
        Emit(hops, scale, offset);
        m_decoder.clear();
        cleared = true;
        // Moves the origin to the present count: at count 37 zero becomes 37, and the next step to
        // 38 gives position 1.
        zero += m_position;
        m_position = 0;
      }
    }
    Accumulate(time);
    m_position = position - zero;
    const bool last = e + 1 == events.size();
    if (last || static_cast<std::uint64_t>(u) * maxSamples <=
                    static_cast<std::uint64_t>(static_cast<float>(u) * m_carry) + m_accumulatedTime)
      Emit(hops, scale, offset);
  }
  // Position 5 at the end gives -5, so the first count of 1 in the next block reads as 1 + 5 = 6.
  if (cleared)
    zero = -m_position;
  hops.ListeAbschliessen(count);
}
