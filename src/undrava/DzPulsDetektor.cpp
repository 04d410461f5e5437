/*
 * Turns the threshold crossings of a sampled signal into pulse periods, measured in samples per
 * revolution. PulseSuchen tracks a high or low state through the block and hands the edges that
 * complete the divider to EnterPulse, which places the crossing between two samples, applies the
 * minimum length and the noise filter and adds the entry. The sample counter and m_carry together
 * hold the distance since the last entered pulse, also across block ends. Neustart loads its
 * countdowns from the configuration, so it has to follow CopyConfiguration. The statistics
 * gathered on the way can supply the thresholds through AutoSchrankenSetzen.
 */
#include "undrava/DzPulsDetektor.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstdlib>
#include <string>

CDzPulsDetektor::CDzPulsDetektor(const CDzPulsDetektor& other) {
  CopyConfiguration(other);
  Neustart();
}

CDzPulsDetektor& CDzPulsDetektor::operator=(const CDzPulsDetektor& other) {
  if (this != &other) {
    CopyConfiguration(other);
    Neustart();
  }
  return *this;
}

// A new configuration field has to be added here and in operator==, or copies would lose it and
// comparisons would miss it.
void CDzPulsDetektor::CopyConfiguration(const CDzPulsDetektor& other) {
  m_upper = other.m_upper;
  m_lower = other.m_lower;
  m_sourcePulses = other.m_sourcePulses;
  m_sourcePulsesF = other.m_sourcePulsesF;
  m_divider = other.m_divider;
  m_dividerReciprocal = other.m_dividerReciprocal;
  m_minLength = other.m_minLength;
  m_noiseFilter = other.m_noiseFilter;
  m_noiseThreshold = other.m_noiseThreshold;
  m_runIn = other.m_runIn;
  m_deadTime = other.m_deadTime;
  m_ttl = other.m_ttl;
  m_falling = other.m_falling;
  m_both = other.m_both;
  m_gapCorrection = other.m_gapCorrection;
  m_gapFactor = other.m_gapFactor;
}

bool CDzPulsDetektor::operator==(const CDzPulsDetektor& other) const {
  return m_upper == other.m_upper && m_lower == other.m_lower && m_sourcePulses == other.m_sourcePulses &&
         m_sourcePulsesF == other.m_sourcePulsesF && m_minLength == other.m_minLength && m_falling == other.m_falling &&
         m_both == other.m_both && m_ttl == other.m_ttl && m_noiseFilter == other.m_noiseFilter &&
         m_noiseThreshold == other.m_noiseThreshold && m_runIn == other.m_runIn && m_deadTime == other.m_deadTime &&
         m_divider == other.m_divider && m_dividerReciprocal == other.m_dividerReciprocal &&
         m_gapCorrection == other.m_gapCorrection && m_gapFactor == other.m_gapFactor;
}

void CDzPulsDetektor::PulsTeilerSetzen(unsigned n) {
  m_divider = n;
  m_dividerReciprocal = n < 2 ? 1.0f : 1.0f / static_cast<float>(n);
}

void CDzPulsDetektor::StoerpulsFilterAktivieren(bool on, float threshold, unsigned runIn, unsigned deadTime) {
  m_noiseFilter = on;
  m_noiseThreshold = threshold;
  m_runIn = runIn;
  m_deadTime = deadTime;
}

void CDzPulsDetektor::Neustart() {
  m_firstBlock = true;
  m_high = false;
  m_carry = 0.0f;
  m_lastPeriod = 0.0f;
  // 0 means not loaded yet; PulseSuchen fills in the divider. m_previous needs no reset, because
  // m_firstBlock makes the next block with samples overwrite it.
  m_dividerCountdown = 0;
  m_merged = 0;
  m_suspect = 0;
  m_runInCounter = m_runIn;
  m_deadCountdown = static_cast<int>(m_deadTime);
  m_statistics = SampleSatistikInfo();
}

// ---- the search

void CDzPulsDetektor::PulseSuchen(const float* samples, size_t count, CDzPulsListe& list, unsigned stride) {
  const unsigned divider = m_divider ? m_divider : 1;
  if (m_dividerCountdown == 0)
    m_dividerCountdown = divider;
  const bool countRising = m_both || !m_falling;
  const bool countFalling = m_both || m_falling;
  list.SetEmpty();
  if (count == 0) {
    list.CompletePulsList(0);
    list.SetPulseProUmdr(m_sourcePulsesF * m_dividerReciprocal);
    return;
  }
  // Starting in the state of the first sample keeps a signal that begins above the upper threshold
  // from counting as a rising edge.
  if (m_firstBlock) {
    m_previous = samples[0];
    m_high = samples[0] > m_upper;
    m_firstBlock = false;
  }

  // The block's running statistics, against the smoothed mean so far.
  float minimum = samples[0];
  float maximum = samples[0];
  double sum = 0.0;
  double sumSquares = 0.0;
  float above = m_statistics.aboveMean;
  float below = m_statistics.belowMean;
  const float mean = m_statistics.mean;

  const float upper = m_upper;
  const float lower = m_lower;
  const bool ttl = m_ttl;
  const int deadTime = static_cast<int>(m_deadTime);
  float previous = m_previous;
  bool high = m_high;
  int dead = m_deadCountdown;
  size_t counter = 0;
  const float* p = samples;
  for (size_t i = 0; i < count; ++i, p += stride) {
    float x = *p;
    ++counter;
    // Counting down stops at 0: "<= 0" is all that is asked of it.
    if (dead > 0)
      --dead;
    // previous holds the smoothed value, so the filter is recursive: a step from 0 to 1 gives
    // 0.85, then 0.9775.
    if (ttl)
      x = 0.15f * previous + 0.85f * x;
    minimum = std::min(minimum, x);
    maximum = std::max(maximum, x);
    sum += x;
    sumSquares += static_cast<double>(x) * x;
    if (x > mean)
      above = 0.995f * above + 0.005f * x;
    else
      below = 0.995f * below + 0.005f * x;

    bool edge = false;
    bool rising = false;
    // Between the thresholds the state holds. With 0.75 and 0.25 the samples 0.8, 0.5 and 0.2 go
    // high, stay high and go low.
    if (!high) {
      if (x > upper) {
        high = true;
        edge = countRising;
        rising = true;
      }
    } else if (x < lower) {
      high = false;
      edge = countFalling;
    }
    // An edge within the dead time has already switched the state, so it is dropped and not found
    // again later. With a dead time of 3 the next edge can count from the third sample after the
    // last counted one.
    if (edge && dead <= 0) {
      if (--m_dividerCountdown == 0) {
        if (EnterPulse(counter, previous, x, rising, list))
          counter = 0;
        m_dividerCountdown = divider;
      }
      dead = deadTime;
    }
    previous = x;
  }
  m_previous = previous;
  m_high = high;
  m_deadCountdown = dead;

  list.CompletePulsList(counter);
  list.SetPulseProUmdr(m_sourcePulsesF * m_dividerReciprocal);
  // The samples after the last entered pulse move into m_carry, since counter starts at 0 again in
  // the next block.
  m_carry += static_cast<float>(counter);
  const float n = static_cast<float>(count);
  m_statistics.minimum = 0.25f * minimum + 0.75f * m_statistics.minimum;
  m_statistics.maximum = 0.25f * maximum + 0.75f * m_statistics.maximum;
  m_statistics.mean = 0.25f * static_cast<float>(sum) / n + 0.75f * m_statistics.mean;
  m_statistics.meanSquare = 0.25f * static_cast<float>(sumSquares) / n + 0.75f * m_statistics.meanSquare;
  m_statistics.aboveMean = above;
  m_statistics.belowMean = below;
}

bool CDzPulsDetektor::EnterPulse(size_t counter, float previous, float x, bool rising, CDzPulsListe& list) {
  ++m_merged;
  const float c = static_cast<float>(counter);
  if (static_cast<float>(m_minLength) > c + m_carry)
    return false;  // too short: the next entered pulse spans both
  // f is the crossing's place between previous and x: with upper 0.75, previous 0.5 and x 1.0 it
  // is 0.5. For almost equal samples it stays 0, which avoids dividing by nearly nothing.
  float f = 0.0f;
  if (rising) {
    const float d = x - previous;
    if (d > 0.0001f)
      f = (m_upper - previous) / d;
  } else if (previous - x > 0.0001f) {
    f = (m_lower - previous) / (x - previous);
  }
  // The last entry left 1 - f in m_carry. After an f of 0.25, 10 samples and a new f of 0.5 give 9
  // + 0.75 + 0.5 = 10.25.
  const float distance = (c - 1.0f) + m_carry + f;
  // A distance of 40 samples with divider 4, one merged edge and 60 source pulses gives 40 / 4 *
  // 60 = 600 samples per revolution.
  float period = distance * m_dividerReciprocal / static_cast<float>(m_merged) * m_sourcePulsesF;

  if (m_noiseFilter) {
    const double r = std::fabs(static_cast<double>(m_lastPeriod) - period) / period;
    bool accept = r < m_noiseThreshold || m_runInCounter > 0;
    // This lets a lasting change of speed through: the first rejection sets m_suspect to m_runIn,
    // and with 5 the fifth pulse after it is accepted even if it still deviates. The extra 1 is
    // taken off again in the accept branch.
    if (m_suspect != 0 && --m_suspect == 0) {
      m_runInCounter = m_runIn + 1;
      accept = true;
    }
    if (accept) {
      m_suspect = 0;
      if (m_runInCounter > 0)
        --m_runInCounter;
      m_lastPeriod = period;
    } else {
      period = m_lastPeriod;
      if (m_suspect == 0)
        m_suspect = m_runIn;
    }
  } else {
    m_lastPeriod = period;
  }

  PulsEntry& entry = list.CDzPulsListe::AddEntry(counter, period);
  entry.m_hiFlank = rising ? 1 : 0;
  m_carry = 1.0f - f;
  m_merged = 0;
  return true;
}

// ---- statistics and thresholds

float CDzPulsDetektor::SdvSample() const {
  const float variance = m_statistics.meanSquare - m_statistics.mean * m_statistics.mean;
  return variance > 0.0f ? std::sqrt(variance) : 0.0f;
}

// The thresholds are set even when the result is false. For a range of 0 to 10 with mean 5 and sdv
// 1 they become 3 and 7; with a large sdv they are held at 2 and 8.
bool CDzPulsDetektor::AutoSchrankenSetzen(float min, float max, float mean, float sdv) {
  const float range = max - min;
  if (m_ttl) {
    m_upper = max - 0.33f * range;
    m_lower = min + 0.33f * range;
  } else {
    m_lower = std::max(mean - 2.0f * sdv, min + 0.2f * range);
    m_upper = std::min(mean + 2.0f * sdv, max - 0.2f * range);
  }
  return range > 3.0f * sdv;
}

bool CDzPulsDetektor::AutoSchrankenSetzen(const float* stats) {
  // Reading the own statistics through s relies on minimum, maximum, mean and meanSquare staying
  // the first four members, in this order.
  const float* s = stats ? stats : &m_statistics.minimum;
  const float variance = s[3] - s[2] * s[2];
  return AutoSchrankenSetzen(s[0], s[1], s[2], variance > 0.0f ? std::sqrt(variance) : 0.0f);
}

// ---- settings text

CString CDzPulsDetektor::SettingsStringBilden() {
  // SettingsStringLesen expects the fields in this order. %f keeps six decimals, so a threshold
  // can change slightly on its way through the text.
  m_settings.Format(L"[%f|%f|%u|%u|%d|%d|%d|%f|%u|%u|%d]", m_lower, m_upper, m_divider, m_minLength, m_both ? 1 : 0,
                    m_ttl ? 1 : 0, m_noiseFilter ? 1 : 0, m_noiseThreshold, m_runIn, m_deadTime, m_falling ? 1 : 0);
  return m_settings;
}

namespace {

// The fields of a settings text: the first ends at any of "[|]" (leading
// ones skipped), the others at "|" or "]".
class CSettingsFields {
public:
  explicit CSettingsFields(const wchar_t* text) : m_at(text) {}

  bool Next(std::wstring& field) {
    const wchar_t* stops = m_first ? L"[|]" : L"|]";
    m_first = false;
    // The test of *m_at has to come first: wcschr also finds the terminating zero, and the loop
    // would run past the end. Empty fields are skipped, so a returned field holds at least one
    // character, which flag in SettingsStringLesen relies on.
    while (*m_at && std::wcschr(stops, *m_at))
      ++m_at;
    if (!*m_at)
      return false;
    const wchar_t* begin = m_at;
    while (*m_at && !std::wcschr(stops, *m_at))
      ++m_at;
    field.assign(begin, m_at);
    return true;
  }

private:
  const wchar_t* m_at;
  bool m_first = true;
};

}  // namespace

bool CDzPulsDetektor::SettingsStringLesen(const wchar_t* text) {
  m_settings = text ? text : L"";
  CSettingsFields fields(m_settings.GetString());
  std::wstring field;
  const auto number = [&] { return std::wcstod(field.c_str(), nullptr); };
  const auto whole = [&] { return static_cast<unsigned>(std::wcstoul(field.c_str(), nullptr, 10)); };
  const auto flag = [&] { return field[0] == L'1'; };

  // A missing field ends the reading with false, and the fields before it stay set: "[0.2|0.8]"
  // sets both thresholds and no further setting.
  if (!fields.Next(field))
    return false;
  m_lower = static_cast<float>(number());
  if (!fields.Next(field))
    return false;
  m_upper = static_cast<float>(number());
  if (!fields.Next(field))
    return false;
  const unsigned divider = whole();
  PulsTeilerSetzen(divider ? divider : 1);
  if (!fields.Next(field))
    return false;
  m_minLength = whole();
  if (!fields.Next(field))
    return false;
  m_both = flag();
  if (!fields.Next(field))
    return false;
  m_ttl = flag();
  if (!fields.Next(field))
    return false;
  m_noiseFilter = flag();
  if (!fields.Next(field))
    return false;
  m_noiseThreshold = number();
  if (!fields.Next(field))
    return false;
  m_runIn = whole();
  if (!fields.Next(field))
    return false;
  m_deadTime = whole();
  if (!fields.Next(field))
    return false;
  m_falling = flag();
  return true;
}
