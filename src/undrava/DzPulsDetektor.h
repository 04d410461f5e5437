// The analog pulse detector: finds the pulses of a sampled speed sensor
// signal block by block (a hysteresis band, edge kinds, a divider, a minimum
// length, a noise filter and a dead time) and enters them into a speed-pulse
// list, carrying its state and the signal statistics across blocks.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "undrava/DzPulsListe.h"

// Smoothed statistics of the samples, blended in at the end of every block.
struct SampleSatistikInfo {
  float minimum = 0.0f;
  float maximum = 0.0f;
  float mean = 0.0f;
  float meanSquare = 0.0f;
  float aboveMean = 0.0f;
  float belowMean = 0.0f;
};

class UNDRAVA_API CDzPulsDetektor {
public:
  CDzPulsDetektor() = default;
  // The configuration, not the settings text; the search starts afresh.
  CDzPulsDetektor(const CDzPulsDetektor& other);
  CDzPulsDetektor& operator=(const CDzPulsDetektor& other);
  // Compare the configuration.
  bool operator==(const CDzPulsDetektor& other) const;
  bool operator!=(const CDzPulsDetektor& other) const { return !(*this == other); }

  // ---- configuration
  void SchrankenSetzen(float upper, float lower) {
    m_upper = upper;
    m_lower = lower;
  }
  float ObereSchranke() const { return m_upper; }
  float UntereSchranke() const { return m_lower; }
  void QuellenPulseProUmdr(unsigned n) {
    m_sourcePulses = n;
    m_sourcePulsesF = static_cast<float>(n);
  }
  void QuellenPulseProUmdr(float f) { m_sourcePulsesF = f; }
  unsigned QuellenPulseProUmdr() const { return m_sourcePulses; }
  void PulsTeilerSetzen(unsigned n);
  unsigned PulsTeiler() const { return m_divider; }
  void PulsMinLenSetzen(unsigned n) { m_minLength = n; }
  unsigned PulsMinLen() const { return m_minLength; }
  void StoerpulsFilterAktivieren(bool on, float threshold, unsigned runIn, unsigned deadTime);
  bool StoerpulsFilter() const { return m_noiseFilter; }
  float StoerpulsSchwelle() const { return static_cast<float>(m_noiseThreshold); }
  unsigned PulsFilterRunin() const { return m_runIn; }
  unsigned PulsFilterTotzeit() const { return m_deadTime; }
  void TtlKorrekturAktivieren(bool on) { m_ttl = on; }
  bool TtlKorrektur() const { return m_ttl; }
  void FallendeFlankenSuchen(bool on) { m_falling = on; }
  bool FallendeFlankenSuchen() const { return m_falling; }
  void BeideFlankenSuchen(bool on) { m_both = on; }
  bool BeideFlankenSuchen() const { return m_both; }
  void PulsLueckenKorrigieren(bool on, float factor) {
    m_gapCorrection = on;
    m_gapFactor = factor;
  }
  bool PulsLueckenKorrektur() const { return m_gapCorrection; }
  float PulsLueckenFaktor() const { return m_gapFactor; }

  // ---- the search
  void Neustart();
  void NeustartLevels() { m_statistics = SampleSatistikInfo(); }
  // One block of count samples, every stride-th float, into the list.
  void PulseSuchen(const float* samples, size_t count, CDzPulsListe& list, unsigned stride);

  // ---- signal statistics
  const SampleSatistikInfo& SampleStatistik() const { return m_statistics; }
  SampleSatistikInfo& SampleStatistik() { return m_statistics; }
  float MinSample() const { return m_statistics.minimum; }
  float MaxSample() const { return m_statistics.maximum; }
  float AvgSample() const { return m_statistics.mean; }
  float SdvSample() const;
  float AvgAbove() const { return m_statistics.aboveMean; }
  float AvgBelow() const { return m_statistics.belowMean; }
  // Thresholds from the signal's range; true when it swings enough.
  bool AutoSchrankenSetzen(float min, float max, float mean, float sdv);
  // From minimum, maximum, mean and mean square; null: the own statistics.
  bool AutoSchrankenSetzen(const float* stats);

  // ---- settings text "[lower|upper|divider|...]"
  CString SettingsStringBilden();
  bool SettingsStringLesen(const wchar_t* text);

private:
  void CopyConfiguration(const CDzPulsDetektor& other);
  // True when the pulse was entered (the sample counter starts again).
  bool EnterPulse(size_t counter, float previous, float x, bool rising, CDzPulsListe& list);

  // configuration
  float m_upper = 0.75f;
  float m_lower = 0.25f;
  unsigned m_sourcePulses = 1;
  float m_sourcePulsesF = 1.0f;
  unsigned m_divider = 1;
  float m_dividerReciprocal = 1.0f;
  unsigned m_minLength = 20;
  bool m_noiseFilter = false;
  double m_noiseThreshold = 0.2f;
  unsigned m_runIn = 5;
  unsigned m_deadTime = 0;
  bool m_ttl = false;
  bool m_falling = false;
  bool m_both = false;
  bool m_gapCorrection = false;
  float m_gapFactor = 1.0f;
  CString m_settings;

  // state
  bool m_firstBlock = true;
  bool m_high = false;
  float m_carry = 0.0f;
  float m_previous = 0.0f;
  float m_lastPeriod = 0.0f;
  unsigned m_dividerCountdown = 0;
  unsigned m_merged = 0;
  unsigned m_runInCounter = 5;
  unsigned m_suspect = 0;
  int m_deadCountdown = 0;
  SampleSatistikInfo m_statistics;
};
