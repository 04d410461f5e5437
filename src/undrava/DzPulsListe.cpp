/*
 * Holds the speed pulses of one block as entries of sample count and revolution period, and
 * derives speeds, curves and flat images from them. A detector empties the list, adds pulses, then
 * calls CompletePulsList for the filler and CalcAverPulsF for the mean. The filler state tells
 * whether the last entry is a pulse, so it has to change together with the entries. The last pulse
 * value outlives SetEmpty and bridges blocks without pulses. AdjustLastPulse and ShiftPulses tie
 * neighbouring blocks together, and the array pairs lists by signal id.
 */
#include "undrava/DzPulsListe.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "fannulo/PrWin.h"
#include "undrava/VisDataPolygon.h"

// ---- the entry record

// The record of the image is the entry as it lies in memory.
static_assert(sizeof(PulsEntry) == PulsEntry::RecordSize);
static_assert(offsetof(PulsEntry, m_samplePos) == 16 && offsetof(PulsEntry, m_filler) == 24);

// Bytes 12 to 15 and 27 to 31 are written as zeros instead of the reserved members, so equal
// entries give equal images.
void PulsEntry::ToRecord(unsigned char* out) const {
  std::memcpy(out, &m_nrSamples, 8);
  std::memcpy(out + 8, &m_value, 4);
  std::memset(out + 12, 0, 4);
  std::memcpy(out + 16, &m_samplePos, 8);
  out[24] = m_filler;
  out[25] = m_hiFlank;
  out[26] = m_gap;
  std::memset(out + 27, 0, 5);
}

void PulsEntry::FromRecord(const unsigned char* in) {
  *this = PulsEntry();
  std::memcpy(&m_nrSamples, in, 8);
  std::memcpy(&m_value, in + 8, 4);
  std::memcpy(&m_samplePos, in + 16, 8);
  m_filler = in[24];
  m_hiFlank = in[25];
  m_gap = in[26];
}

template class CFueGroeListe<PulsEntry>;

// ---- the list: image and fields

CDzPulsListe& CDzPulsListe::operator=(const CDzPulsListe& other) {
  if (this == &other)
    return *this;
  // The base part carries the entries; a field added to this class has to be added below too, or
  // assignment drops it while the defaulted copy constructor keeps it.
  CFueGroeListe<PulsEntry>::operator=(other);
  m_averPeriod = other.m_averPeriod;
  m_lastPulsValue = other.m_lastPulsValue;
  m_pulsesPerRev = other.m_pulsesPerRev;
  m_blockLength = other.m_blockLength;
  m_fillerState = other.m_fillerState;
  m_emptyBlocks = other.m_emptyBlocks;
  m_standstillLimit = other.m_standstillLimit;
  m_minRpm = other.m_minRpm;
  m_inputFs = other.m_inputFs;
  m_gapActive = other.m_gapActive;
  m_gapFactor = other.m_gapFactor;
  m_associatedId = other.m_associatedId;
  m_reverse = other.m_reverse;
  m_speedFactor = other.m_speedFactor;
  return *this;
}

CDzPulsListe::~CDzPulsListe() = default;

unsigned __int64 CDzPulsListe::length() const { return CFueGroeListe<PulsEntry>::length() + TrailerLength; }

// The base image comes first and its returned length places the 16-byte trailer, so destination
// must hold length() bytes.
unsigned __int64 CDzPulsListe::write(void* destination) const {
  auto* out = static_cast<unsigned char*>(destination) + CFueGroeListe<PulsEntry>::write(destination);
  std::memcpy(out, &m_fillerState, 4);
  std::memcpy(out + 4, &m_associatedId, 4);
  std::memcpy(out + 8, &m_averPeriod, 4);
  std::memcpy(out + 12, &m_reverse, 4);
  return length();
}

unsigned __int64 CDzPulsListe::read(const void* source) {
  const unsigned __int64 used = CFueGroeListe<PulsEntry>::read(source);
  const auto* in = static_cast<const unsigned char*>(source) + used;
  std::uint32_t filler;
  std::memcpy(&filler, in, 4);
  // A non-zero state comes back as FillerPending, so a Closed list reads as pending and
  // AdjustLastPulse acts on it again.
  m_fillerState = filler ? FillerPending : LastIsPulse;
  std::memcpy(&m_associatedId, in + 4, 4);
  std::memcpy(&m_averPeriod, in + 8, 4);
  std::memcpy(&m_reverse, in + 12, 4);
  return used + TrailerLength;
}

unsigned __int64 CDzPulsListe::read(const void* source, unsigned __int64 size) {
  // The size test comes first: it keeps the subtraction from wrapping and StoredCount from reading
  // a header that is not there. Dividing the room by the record size cannot overflow as
  // multiplying the stored count could; 70 bytes allow 2 records.
  if (size < HeaderLength + TrailerLength ||
      StoredCount(source) > (size - HeaderLength - TrailerLength) / PulsEntry::RecordSize)
    return 0;
  return read(source);
}

// A gap factor of 0 makes PulsGapCorrection learn the gap anew. Sample rate, pulses per
// revolution, block length and standstill limit stay as set.
void CDzPulsListe::Reset() {
  m_entries.clear();
  m_mean = 0.0f;
  m_averPeriod = 0.0f;
  m_lastPulsValue = 0.0f;
  m_gapFactor = 0.0f;
  m_fillerState = Closed;
  m_emptyBlocks = 0;
  m_reverse = 1.0f;
}

void CDzPulsListe::Scale(float factor) {
  if (factor < 0.0f)
    m_reverse = -m_reverse;
  // Periods are divided and the mean speed multiplied to keep both in step: factor -2 turns a
  // period of 100 into 50 and doubles the mean. The factor must not be 0.
  const float a = std::fabs(factor);
  for (PulsEntry& e : m_entries)
    e.m_value /= a;
  m_averPeriod /= a;
  m_lastPulsValue /= a;
  m_mean *= a;
}

// Remembers the period so that a filler or a later block without pulses can continue with it. The
// returned reference lasts until the entries next grow.
PulsEntry& CDzPulsListe::AddEntry(size_t nrSamples, float value) {
  m_lastPulsValue = value;
  return CFueGroeListe<PulsEntry>::AddEntry(nrSamples, value);
}

PulsEntry& CDzPulsListe::AddFiller(size_t nrSamples, float value) {
  PulsEntry& filler = AddEntry(nrSamples, value);
  filler.m_filler = 1;
  return filler;
}

void CDzPulsListe::ActivatePulsGapCorrection(bool on, float length) {
  m_gapActive = on;
  m_gapFactor = length > 0.0f ? 1.0f / length : 0.0f;
}

void CDzPulsListe::SetEmpty() {
  m_entries.clear();
  m_mean = 0.0f;
}

// A position is the sum of the counts before it, so a changed count or order calls for a new run:
// counts 10, 20, 5 give positions 0, 10, 30.
void CDzPulsListe::RecomputePositions() {
  std::uint64_t position = 0;
  for (PulsEntry& e : m_entries) {
    e.m_samplePos = position;
    position += e.m_nrSamples;
  }
}

// ---- completing a block

void CDzPulsListe::CountEmptyBlock() {
  if (m_entries.empty()) {
    if (++m_emptyBlocks > m_standstillLimit)
      m_lastPulsValue = 0.0f;
  } else {
    m_emptyBlocks = 0;
  }
}

// Counting has to come before the filler is added, since the filler would make a block without
// pulses look filled; it may also set the last period to 0, which the filler then takes.
void CDzPulsListe::CompletePulsList(size_t restSamples) {
  CountEmptyBlock();
  m_fillerState = restSamples > 0 ? FillerPending : LastIsPulse;
  if (restSamples > 0)
    AddFiller(restSamples, m_lastPulsValue);
  RecomputePositions();
}

// Expects a completed list. An empty one falls back on the last period, a single entry speaks for
// itself, and several are averaged, filler included, after the gap correction has changed their
// periods.
float CDzPulsListe::CalcAverPulsF(float sampleRate) {
  m_averPeriod = m_lastPulsValue;
  m_inputFs = sampleRate;
  m_mean = 0.0f;
  if (m_entries.empty()) {
    m_mean = PeriodSpeed(m_averPeriod);
  } else if (m_entries.size() == 1) {
    PulsEntry& only = m_entries.front();
    m_blockLength = only.m_nrSamples;
    m_averPeriod = only.m_value;
    m_mean = PeriodSpeed(only.m_value);
    // Below 0.01667 revolutions per second, about one per minute, the block counts as standing. A
    // period of FLT_MAX instead of 0 lets the exports divide by it and get nearly 0.
    if (std::fabs(m_mean) < 0.01667f) {
      m_mean = 0.0f;
      only.m_value = FLT_MAX;
      m_averPeriod = FLT_MAX;
    }
    // Blocks that fit into one pulse distance at the minimum speed, plus
    // one; kept as it is where that has no divisor.
    if (only.m_nrSamples != 0 && m_pulsesPerRev != 0.0f && m_minRpm != 0.0f) {
      // At 48000 samples per second, 6 revolutions per minute, one pulse per revolution and 4096
      // samples this gives 480000 / 4096 = 117.2, so the limit becomes 118. The range test below
      // keeps the integer conversion defined and rejects NaN.
      const float blocks = sampleRate / (m_minRpm * 0.016667f) / m_pulsesPerRev / static_cast<float>(only.m_nrSamples);
      if (blocks >= 0.0f && blocks < 4.0e9f)
        m_standstillLimit = static_cast<std::uint32_t>(blocks) + 1;
    }
  } else {
    PulsGapCorrection();
    double sum = 0.0;
    std::uint64_t samples = 0;
    for (const PulsEntry& e : m_entries) {
      sum += e.m_value;
      samples += e.m_nrSamples;
    }
    m_averPeriod = static_cast<float>(sum / static_cast<double>(m_entries.size()));
    m_blockLength = samples;
    m_mean = PeriodSpeed(m_averPeriod);
  }
  return m_mean;
}

// Scales down the periods measured across a gap, found as those over 1.2 times the shortest one.
// Needs at least 4 pulses besides the filler; a factor of 1 means there is nothing to correct.
bool CDzPulsListe::PulsGapCorrection() {
  if (!m_gapActive || m_gapFactor == 1.0f || m_entries.empty())
    return false;
  const size_t n = m_entries.size() - (m_fillerState != LastIsPulse ? 1 : 0);
  if (n <= 3)
    return false;
  float smallest = m_entries[0].m_value;
  for (size_t i = 1; i < n; ++i)
    smallest = std::min(smallest, m_entries[i].m_value);
  // Without a positive shortest period there is no gap to measure.
  if (!(smallest > 0.0f))
    return false;
  bool corrected = false;
  for (size_t i = 0; i < n; ++i) {
    PulsEntry& e = m_entries[i];
    if (!(e.m_value > 1.2f * smallest))
      continue;
    if (m_gapFactor == 0.0f) {
      // Rounds the gap to half periods: with a shortest period of 100, a value of 300 gives q = 6
      // and a factor of 0.333, a value of 150 gives q = 3 and 0.667; both come back to 100. The
      // factor then serves later blocks until Reset or a new setting.
      const double q = std::round(2.0 * e.m_value / smallest);
      m_gapFactor = static_cast<float>(2.0 / q);
      PrWin::Output(PrWin::General, PrWin::Plain, L"Speed detection for signal [%d] calculated puls gap rel. lenght %5.2f\n",
                    m_signalId, 1.0 / m_gapFactor);
    }
    e.m_value *= m_gapFactor;
    e.m_gap = 1;
    corrected = true;
  }
  if (m_fillerState != LastIsPulse && n < m_entries.size() && m_entries[n - 1].m_gap)
    m_entries.back().m_value = m_entries[n - 1].m_value;
  return corrected;
}

// ---- carrying pulses across blocks

void CDzPulsListe::AdjustLastPulse(const CDzPulsListe& next) {
  // The interval a pending filler begins ends at the first pulse of the next block, so that
  // pulse's period and edge replace the estimate. The state turns to Closed even when either list
  // is empty, which makes a second call do nothing.
  if (m_fillerState != FillerPending)
    return;
  if (!m_entries.empty() && !next.m_entries.empty()) {
    m_entries.back().m_value = next.m_entries.front().m_value;
    m_entries.back().m_hiFlank = next.m_entries.front().m_hiFlank;
  }
  m_fillerState = Closed;
}

// Delays the pulses by shift samples within a block of fixed length. What moves past the end goes
// to carry, which the caller hands in again with the next block. With blocks of 100, shift 30 and
// counts 40, 40 and a filler of 20, the first count grows to 70, the second pulse lands at 110 and
// is carried with count 10, and a filler of 30 closes the block.
void CDzPulsListe::ShiftPulses(unsigned shift, unsigned blockLength, CDzPulsListe& carry) {
  if (shift == 0)
    return;
  if (m_fillerState != LastIsPulse && !m_entries.empty()) {
    if (m_entries.size() == 1 && carry.m_entries.empty())
      return;
    m_entries.pop_back();
  }
  const bool hadOwn = !m_entries.empty();
  std::uint64_t carried = 0;
  for (const PulsEntry& e : carry.m_entries)
    carried += e.m_nrSamples;
  m_entries.insert(m_entries.begin(), carry.m_entries.begin(), carry.m_entries.end());
  if (hadOwn) {
    // The delay less what the carry already covers, never below nothing.
    PulsEntry& first = m_entries[carry.m_entries.size()];
    // Following the example into the next block, a first count of 20 becomes 20 + 30 - 10 = 40,
    // which puts its pulse at 10 + 40 = 50.
    const __int64 grown = static_cast<__int64>(first.m_nrSamples) + shift - static_cast<__int64>(carried);
    first.m_nrSamples = grown > 0 ? static_cast<std::uint64_t>(grown) : 0;
  }
  RecomputePositions();

  size_t kept = 0;
  while (kept < m_entries.size() && m_entries[kept].m_samplePos + m_entries[kept].m_nrSamples <= blockLength)
    ++kept;
  carry.m_entries.assign(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
  if (!carry.m_entries.empty()) {
    PulsEntry& first = carry.m_entries.front();
    first.m_nrSamples = first.m_samplePos + first.m_nrSamples - blockLength;
  }
  m_entries.resize(kept);

  if (!m_entries.empty()) {
    const std::uint64_t end = m_entries.back().m_samplePos + m_entries.back().m_nrSamples;
    if (end < blockLength) {
      AddFiller(static_cast<size_t>(blockLength - end), m_lastPulsValue).m_samplePos = end;
      m_fillerState = FillerPending;
    } else {
      m_fillerState = LastIsPulse;
    }
  } else {
    AddFiller(blockLength, m_lastPulsValue);
    m_fillerState = FillerPending;
  }
}

// Condenses the pulses to one entry per revolution, ending at the gap-corrected pulse, with the
// period weighted by sample count. Counts 10, 10, 30 with periods 100, 100, 110 become one entry
// of 50 samples and period 5300 / 50 = 106. src has to be another list, as the entries are cleared
// first.
void CDzPulsListe::ReduceToPostGap(const CDzPulsListe& src) {
  SetEmpty();
  m_pulsesPerRev = 1.0f;
  m_blockLength = src.m_blockLength;
  m_reverse = src.m_reverse;
  m_associatedId = src.m_associatedId;
  m_inputFs = src.m_inputFs;
  const size_t real = src.NrRealPulses();
  if (real == 0) {
    AddFiller(static_cast<size_t>(src.m_blockLength), src.m_lastPulsValue);
    m_fillerState = FillerPending;
    return;
  }
  std::uint64_t added = 0;
  std::uint64_t count = 0;
  double weighted = 0.0;
  for (size_t i = 0; i < real; ++i) {
    const PulsEntry& e = src.m_entries[i];
    count += e.m_nrSamples;
    weighted += static_cast<double>(e.m_nrSamples) * e.m_value;
    if (e.m_gap) {
      const float mean = count ? static_cast<float>(weighted / static_cast<double>(count)) : e.m_value;
      PulsEntry& revolution = AddEntry(static_cast<size_t>(count), mean);
      revolution.m_gap = 1;
      revolution.m_hiFlank = e.m_hiFlank;
      added += count;
      count = 0;
      weighted = 0.0;
    }
  }
  if (count > 0)
    m_lastPulsValue = static_cast<float>(weighted / static_cast<double>(count));
  CompletePulsList(m_blockLength > added ? static_cast<size_t>(m_blockLength - added) : 0);
}

// Leaves the target its own signal id, gap setting and standstill state, where operator= would
// replace the latter two.
void CDzPulsListe::CopyPulsList(const CDzPulsListe& src) {
  if (this == &src)
    return;
  m_entries = src.m_entries;
  m_averPeriod = src.m_averPeriod;
  m_fillerState = src.m_fillerState;
  m_reverse = src.m_reverse;
  m_pulsesPerRev = src.m_pulsesPerRev;
  m_blockLength = src.m_blockLength;
  m_associatedId = src.m_associatedId;
  m_inputFs = src.m_inputFs;
}

void CDzPulsListe::CopyFueGroeHopList(const CFueGroeHopListe& hops) {
  CFueGroeListeBasis::operator=(hops);
  m_entries.reserve(hops.size());
  for (const CFueGroeHop& hop : hops.entries())
    CFueGroeListe<PulsEntry>::AddEntry(static_cast<size_t>(hop.NrSamples()), hop.Value());
  m_lastPulsValue = m_entries.empty() ? 0.0f : m_entries.back().m_value;
  m_pulsesPerRev = 1.0f;
  m_reverse = 1.0f;
  m_speedFactor = 1.0f;
  CountEmptyBlock();
  m_fillerState = LastIsPulse;
  RecomputePositions();
}

// ---- queries

size_t CDzPulsListe::NrRealPulses() const {
  if (m_entries.empty())
    return 0;
  return m_fillerState != LastIsPulse ? m_entries.size() - 1 : m_entries.size();
}

CDzPulsListe::iterator CDzPulsListe::FindPulsForSample(size_t sample, size_t* index, size_t* rest) {
  const auto found = std::as_const(*this).FindPulsForSample(sample, index, rest);
  return m_entries.begin() + (found - m_entries.cbegin());
}

CDzPulsListe::const_iterator CDzPulsListe::FindPulsForSample(size_t sample, size_t* index, size_t* rest) const {
  if (m_entries.empty())
    return m_entries.end();
  // Entry i covers the samples from its start up to, but not including, end. With counts 10 and
  // 20, sample 9 gives index 0 and rest 1, sample 10 gives index 1 and rest 20. Past the last
  // entry rest is not written; an empty list writes neither.
  std::uint64_t end = 0;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    end += m_entries[i].m_nrSamples;
    if (end > sample) {
      if (index)
        *index = i;
      if (rest)
        *rest = static_cast<size_t>(end - sample);
      return m_entries.begin() + static_cast<std::ptrdiff_t>(i);
    }
  }
  if (index)
    *index = m_entries.size();
  return m_entries.end();
}

size_t CDzPulsListe::FindSampleForPuls(size_t i) const {
  if (m_entries.empty())
    return 0;
  return FindSampleForPuls(&m_entries[std::min(i, m_entries.size() - 1)]);
}

size_t CDzPulsListe::FindSampleForPuls(const PulsEntry* entry) const {
  return static_cast<size_t>(entry->m_samplePos + entry->m_nrSamples - 1);
}

float CDzPulsListe::PulsSpeed(unsigned i) const {
  return PeriodSpeed(m_entries.empty() ? m_averPeriod : m_entries[i].m_value);
}

float CDzPulsListe::PulsSpeed(const_iterator it) const {
  return PeriodSpeed(m_entries.empty() ? m_averPeriod : it->m_value);
}

// The entries of [start, start + length): the first whose end reaches start
// and each following one while the entry before ends inside the range.
// False when no entry reaches start.
template <class Visit>
bool CDzPulsListe::ForEntriesOfRange(size_t start, size_t length, Visit visit) const {
  // An entry that ends exactly at start is visited too: with counts 10, 20, 30 and the range from
  // 10 of length 15, the first two entries are visited, and the second ends at 30, past 25, which
  // stops the walk.
  std::uint64_t end = 0;
  size_t first = 0;
  for (; first < m_entries.size(); ++first) {
    end += m_entries[first].m_nrSamples;
    if (end >= start)
      break;
  }
  if (first == m_entries.size())
    return false;
  visit(m_entries[first]);
  const std::uint64_t stop = static_cast<std::uint64_t>(start) + length;
  for (size_t j = first + 1; j < m_entries.size() && end < stop; ++j) {
    visit(m_entries[j]);
    end += m_entries[j].m_nrSamples;
  }
  return true;
}

float CDzPulsListe::LocalRevTime(size_t start, size_t length) const {
  double sum = 0.0;
  size_t n = 0;
  const bool reached = ForEntriesOfRange(start, length, [&](const PulsEntry& e) {
    sum += e.m_value;
    ++n;
  });
  return reached ? static_cast<float>(sum / static_cast<double>(n)) : m_averPeriod;
}

float CDzPulsListe::LocalSpeed(size_t start, size_t length) const {
  if (m_entries.empty())
    return 0.0f;
  return PeriodSpeed(LocalRevTime(start, length));
}

float CDzPulsListe::LocalMaxSpeed(size_t start, size_t length) const {
  if (m_entries.empty())
    return 0.0f;
  float longest = -FLT_MAX;
  const bool reached =
      ForEntriesOfRange(start, length, [&](const PulsEntry& e) { longest = std::max(longest, e.m_value); });
  return PeriodSpeed(reached ? longest : m_averPeriod);
}

// ---- curves and texts

bool CDzPulsListe::AnalogExport(float* dst, unsigned stride, bool rpm) const {
  const float factor = rpm ? m_inputFs * 60.0f : m_inputFs;
  if (m_entries.empty()) {
    if (m_blockLength == 0 || m_averPeriod == 0.0f)
      return false;
    const float speed = factor / m_averPeriod;
    for (std::uint64_t i = 0; i < m_blockLength; ++i)
      dst[i * stride] = speed;
    return true;
  }
  float* out = dst;
  for (const PulsEntry& e : m_entries) {
    const float speed = factor / e.m_value;
    for (std::uint64_t i = 0; i < e.m_nrSamples; ++i, out += stride)
      *out = speed;
  }
  return true;
}

// Draws a pulse as a high stretch beginning right after its entry. carry takes the samples that
// reach into the next block, so the same variable has to go through the calls block by block.
bool CDzPulsListe::AnalogPulsExport(float* dst, unsigned stride, unsigned& carry, float high, float low) const {
  const std::uint64_t n = m_blockLength;
  for (std::uint64_t i = 0; i < n; ++i)
    dst[i * stride] = low;
  for (std::uint64_t i = 0; i < std::min<std::uint64_t>(carry, n); ++i)
    dst[i * stride] = high;
  carry = 0;
  const float width = m_averPeriod * 0.05f / m_pulsesPerRev;
  // The width is 5 % of the mean pulse distance, held between 3 and 250 samples: period 4800 with
  // 60 pulses per revolution gives 4.
  const std::uint64_t w = width >= 250.0f ? 250 : width >= 3.0f ? static_cast<std::uint64_t>(width) : 3;
  for (const PulsEntry& e : m_entries) {
    if (e.IsFiller())
      break;
    const std::uint64_t from = e.m_samplePos + e.m_nrSamples;
    const std::uint64_t to = from + w;
    for (std::uint64_t i = from; i < std::min(to, n); ++i)
      dst[i * stride] = high;
    if (to > n)
      carry = static_cast<unsigned>(to - std::max(from, n));
  }
  return true;
}

void CDzPulsListe::GenerateVisCurve(CVisDataPolygon* poly, float a, float b, unsigned blockIndex,
                                    bool levelByEdge) const {
  const size_t n = m_entries.size();
  // Later blocks append to the same polygon. Neither drawing style adds more than 3 points per
  // entry, which the requested 3 * n + 4 covers.
  if (blockIndex == 0 || poly->NPoints() == 0)
    poly->StartPolygon(3 * static_cast<std::uint64_t>(n) + 4);
  float x = static_cast<float>(static_cast<double>(blockIndex) * static_cast<double>(m_blockLength));
  if (n == 0) {
    poly->AddPoint(x, a);
    poly->PolygonCompleted(0);
    return;
  }
  // Moves a pulse onto the last sample its entry covers: a count of 10 in block 0 puts it at 9.
  x -= 1.0f;
  if (levelByEdge) {
    float level = m_entries.front().IsHiFlank() ? a : b;
    poly->AddPoint(x + 1.0f, level);
    for (size_t i = 0; i + 1 < n; ++i) {
      x += static_cast<float>(m_entries[i].m_nrSamples);
      poly->AddPoint(x, level);
      level = m_entries[i].IsHiFlank() ? b : a;
      poly->AddPoint(x, level);
    }
    x += static_cast<float>(m_entries.back().m_nrSamples);
    poly->AddPoint(x, level);
  } else {
    poly->AddPoint(x + 1.0f, a);
    for (size_t i = 0; i + 1 < n; ++i) {
      x += static_cast<float>(m_entries[i].m_nrSamples);
      poly->AddPoint(x, a);
      poly->AddPoint(x, b);
      poly->AddPoint(x, a);
    }
    x += static_cast<float>(m_entries.back().m_nrSamples);
    poly->AddPoint(x, a);
    poly->AddPoint(x, m_entries.back().IsFiller() ? a - 0.5f * b : b);
  }
  poly->PolygonCompleted(0);
}

void CDzPulsListe::DebugOutput(const wchar_t* title, unsigned edge) const {
  if (title)
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%s\n", title);
  if (m_entries.empty()) {
    PrWin::Output(L"(keine Pulse)\n", PrWin::Configuration, PrWin::Plain);
    return;
  }
  const size_t n = m_entries.size();
  std::uint64_t cumulative = 0;
  for (size_t i = 0; i < n; ++i) {
    const PulsEntry& e = m_entries[i];
    cumulative += e.m_nrSamples;
    // Skips the middle of the list: with 10 entries and edge 2, entries 0, 1, 8 and 9 are printed.
    // The running sum is updated first so that it stays right after the jump.
    if (i >= edge && i + edge < n)
      continue;
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%3d [%4d]: %7.2f = %4.1f UpM, nrSmp: %4d   %c%c%c\n",
                  static_cast<int>(i), static_cast<int>(cumulative), e.m_value, m_inputFs * 60.0f / e.m_value,
                  static_cast<int>(e.m_nrSamples), e.IsHiFlank() ? L'\u2191' : L'\u2193',
                  e.IsGapCorrected() ? L'\u221F' : L' ', e.IsFiller() ? L'f' : L' ');
  }
}

// ---- the array

CDzPulsListArray::CDzPulsListArray(std::uint64_t count)
    : m_count(count), m_lists(count ? new CDzPulsListe[static_cast<size_t>(count)] : nullptr) {}

CDzPulsListArray::CDzPulsListArray(const CDzPulsListArray& other) : CDzPulsListArray(other.m_count) {
  for (std::uint64_t i = 0; i < m_count; ++i)
    m_lists[i] = other.m_lists[i];
}

CDzPulsListArray& CDzPulsListArray::operator=(const CDzPulsListArray& other) {
  if (this != &other) {
    // If copying throws, this array is still untouched; after the swap the old lists go with copy.
    CDzPulsListArray copy(other);
    std::swap(m_count, copy.m_count);
    std::swap(m_lists, copy.m_lists);
  }
  return *this;
}

CDzPulsListArray::~CDzPulsListArray() { delete[] m_lists; }

// A change of size drops the contents: the lists start as defaults, and pointers from Liste become
// invalid.
void CDzPulsListArray::GroesseAendern(std::uint64_t n) {
  if (n == m_count)
    return;
  CDzPulsListArray fresh(n);
  std::swap(m_count, fresh.m_count);
  std::swap(m_lists, fresh.m_lists);
}

CDzPulsListe* CDzPulsListArray::ListeZuAppSignal(int id) {
  if (id == -1)
    return nullptr;
  for (std::uint64_t i = 0; i < m_count; ++i)
    if (m_lists[i].SignalId() == id)
      return &m_lists[i];
  return nullptr;
}

CDzPulsListe* CDzPulsListArray::FirstFree() {
  for (std::uint64_t i = 0; i < m_count; ++i)
    if (m_lists[i].SignalId() < 1)
      return &m_lists[i];
  return nullptr;
}

void CDzPulsListArray::AllesAufAnfang() {
  for (std::uint64_t i = 0; i < m_count; ++i) {
    m_lists[i].Reset();
    m_lists[i].SetSignalId(-1);
  }
}

void CDzPulsListArray::ListeUebernehmen(const CDzPulsListe* src) {
  if (!src)
    return;
  // A known signal gets the new pulses and keeps its settings; an unknown one takes a free list
  // whole. With no free list the data is dropped.
  if (CDzPulsListe* same = ListeZuAppSignal(src->SignalId())) {
    same->CopyPulsList(*src);
  } else if (CDzPulsListe* free = FirstFree()) {
    *free = *src;
  }
}

void CDzPulsListArray::ListeUebernehmen(const CFueGroeHopListe* src) {
  if (!src)
    return;
  CDzPulsListe* target = ListeZuAppSignal(src->SignalId());
  if (!target)
    target = FirstFree();
  if (target) {
    target->SetSignalId(src->SignalId());
    target->CopyFueGroeHopList(*src);
  }
}

void CDzPulsListArray::LetztePulseNachbessern(const CDzPulsListArray* next) {
  if (!next)
    return;
  // Lists are paired by index and patched where both carry the same positive id, so the two arrays
  // have to keep the same order.
  for (std::uint64_t i = 0; i < std::min(m_count, next->m_count); ++i) {
    CDzPulsListe& list = m_lists[i];
    if (list.SignalId() > 0 && list.SignalId() == next->m_lists[i].SignalId() &&
        list.FillerStatus() == CDzPulsListe::FillerPending)
      list.AdjustLastPulse(next->m_lists[i]);
  }
}
