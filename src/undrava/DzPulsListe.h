// Speed-pulse lists: one entry per detected pulse of a speed sensor, each
// covering the samples since the previous pulse and holding the revolution
// period in samples measured at that pulse. A list covers its block exactly;
// the samples after the last pulse are covered by a filler entry. The array
// keeps one list per pulse signal.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "undrava/FueGroeListe.h"

class CVisDataPolygon;

// One pulse; its layout is also its record in the list's flat image.
struct UNDRAVA_API PulsEntry {
  static constexpr unsigned __int64 RecordSize = 32;

  PulsEntry(std::uint64_t nrSamples = 0, float value = 0.0f) : m_nrSamples(nrSamples), m_value(value) {}

  void Reset() { *this = PulsEntry(); }
  std::uint64_t NrSamples() const { return m_nrSamples; }
  void SetNrSamples(std::uint64_t n) { m_nrSamples = n; }
  float Value() const { return m_value; }
  void SetValue(float value) { m_value = value; }
  std::uint64_t SamplePos() const { return m_samplePos; }
  bool IsFiller() const { return m_filler != 0; }
  bool IsHiFlank() const { return m_hiFlank != 0; }
  bool IsLoFlank() const { return m_hiFlank == 0; }
  bool IsGapCorrected() const { return m_gap != 0; }

  void ToRecord(unsigned char* out) const;
  void FromRecord(const unsigned char* in);

  std::uint64_t m_nrSamples = 0;
  float m_value = 0.0f;
  std::uint32_t m_reserved1 = 0;
  std::uint64_t m_samplePos = 0;
  std::uint8_t m_filler = 0;
  std::uint8_t m_hiFlank = 1;
  std::uint8_t m_gap = 0;
  std::uint8_t m_reserved2[5] = {};
};

extern template class UNDRAVA_API CFueGroeListe<PulsEntry>;

class UNDRAVA_API CDzPulsListe : public CFueGroeListe<PulsEntry> {
public:
  using iterator = std::vector<PulsEntry>::iterator;
  using const_iterator = std::vector<PulsEntry>::const_iterator;

  // What the filler entry at the end of the list waits for.
  enum FillerState : std::uint32_t { LastIsPulse = 0, FillerPending = 1, Closed = 2 };
  // Filler state, associated list id, average period, direction factor.
  static constexpr unsigned __int64 TrailerLength = 16;

  CDzPulsListe() = default;
  CDzPulsListe(const CDzPulsListe& other) = default;
  CDzPulsListe& operator=(const CDzPulsListe& other);
  ~CDzPulsListe() override;

  unsigned __int64 length() const override;
  unsigned __int64 read(const void* source) override;
  unsigned __int64 write(void* destination) const override;
  // As read, for a source of size bytes: 0 and the list unchanged when the
  // image the header announces does not fit.
  unsigned __int64 read(const void* source, unsigned __int64 size);

  void Reset() override;
  // A negative factor reverses the direction; periods shrink by |factor|.
  void Scale(float factor) override;
  PulsEntry& AddEntry(size_t nrSamples, float value) override;

  // ---- fields
  float InputFs() const { return m_inputFs; }
  void InputFs(float fs) { m_inputFs = fs; }
  float PulseProUmdrehung() const { return m_pulsesPerRev; }
  void SetPulseProUmdr(float pulses) { m_pulsesPerRev = pulses; }
  float MinRpmSpeed() const { return m_minRpm; }
  void SetMinRpmSpeed(float rpm) { m_minRpm = rpm; }
  std::uint64_t BlockLength() const { return m_blockLength; }
  float AverPulsT() const { return m_averPeriod; }
  float LastPulsValue() const { return m_lastPulsValue; }
  int AssociatedListId() const { return m_associatedId; }
  void SetAssociatedList(int id) { m_associatedId = id; }
  float ReverseFactor() const { return m_reverse; }
  void ReverseFactor(float f) { m_reverse = f < 0.0f ? -1.0f : 1.0f; }
  float AverSpeed() const { return m_speedFactor * m_mean; }
  bool IsRealSpeedList() const { return m_speedFactor == 60.0f; }
  std::uint32_t FillerStatus() const { return m_fillerState; }
  bool LastPulsUsable() const { return m_fillerState == LastIsPulse; }
  std::uint32_t StandstillLimit() const { return m_standstillLimit; }
  float BlockTime() const { return static_cast<float>(m_blockLength) / m_inputFs; }
  float PulseGapCorrection() const { return m_gapActive ? m_gapFactor : 0.0f; }
  // length > 0 corrects gaps of that many periods; 0 learns the gap.
  void ActivatePulsGapCorrection(bool on, float length);
  PulsEntry& entry(size_t i) { return m_entries[i]; }
  const PulsEntry& entry(size_t i) const { return m_entries[i]; }
  void SetEmpty();

  // ---- completing a block
  void CompletePulsList(size_t restSamples);
  float CalcAverPulsF(float sampleRate);

  // ---- carrying pulses across blocks
  void AdjustLastPulse(const CDzPulsListe& next);
  void ReduceToPostGap(const CDzPulsListe& src);
  void ShiftPulses(unsigned shift, unsigned blockLength, CDzPulsListe& carry);
  void CopyPulsList(const CDzPulsListe& src);
  void CopyFueGroeHopList(const CFueGroeHopListe& hops);

  // ---- queries
  size_t NrRealPulses() const;
  iterator FindPulsForSample(size_t sample, size_t* index = nullptr, size_t* rest = nullptr);
  const_iterator FindPulsForSample(size_t sample, size_t* index = nullptr, size_t* rest = nullptr) const;
  size_t FindSampleForPuls(size_t i) const;
  size_t FindSampleForPuls(const PulsEntry* entry) const;
  float PulsSpeed(unsigned i) const;
  float PulsSpeed(const_iterator it) const;
  float LocalRevTime(size_t start, size_t length) const;
  float LocalSpeed(size_t start, size_t length) const;
  float LocalMaxSpeed(size_t start, size_t length) const;

  // ---- curves and texts
  bool AnalogExport(float* dst, unsigned stride, bool rpm) const;
  bool AnalogPulsExport(float* dst, unsigned stride, unsigned& carry, float high, float low) const;
  void GenerateVisCurve(CVisDataPolygon* poly, float a, float b, unsigned blockIndex, bool levelByEdge) const;
  void DebugOutput(const wchar_t* title, unsigned edge) const;

protected:
  bool PulsGapCorrection();

private:
  PulsEntry& AddFiller(size_t nrSamples, float value);
  void RecomputePositions();
  float PeriodSpeed(float period) const { return period != 0.0f ? m_inputFs / period : 0.0f; }
  template <class Visit>
  bool ForEntriesOfRange(size_t start, size_t length, Visit visit) const;
  // Counts a block without pulses; past the standstill limit the last period is 0.
  void CountEmptyBlock();

  float m_averPeriod = 0.0f;
  float m_lastPulsValue = 0.0f;
  float m_pulsesPerRev = 1.0f;
  std::uint64_t m_blockLength = 0;
  std::uint32_t m_fillerState = Closed;
  std::uint32_t m_emptyBlocks = 0;
  std::uint32_t m_standstillLimit = 256;
  float m_minRpm = 6.0f;
  float m_inputFs = 1.0f;
  bool m_gapActive = false;
  float m_gapFactor = 1.0f;
  int m_associatedId = -1;
  float m_reverse = 1.0f;
  float m_speedFactor = 60.0f;
};

template <>
inline char MarshalingYard::ID<CDzPulsListe>::m_id[4] = {'D', 'z', 'P', 'L'};

// One speed-pulse list per pulse signal, matched by signal id; a list whose
// signal id is below 1 is free.
class UNDRAVA_API CDzPulsListArray {
public:
  explicit CDzPulsListArray(std::uint64_t count = 0);
  CDzPulsListArray(const CDzPulsListArray& other);
  CDzPulsListArray& operator=(const CDzPulsListArray& other);
  ~CDzPulsListArray();

  void GroesseAendern(std::uint64_t n);
  std::uint64_t Anzahl() const { return m_count; }
  CDzPulsListe* Liste(std::uint64_t i) { return &m_lists[i]; }
  const CDzPulsListe* Liste(std::uint64_t i) const { return &m_lists[i]; }

  CDzPulsListe* ListeZuAppSignal(int id);
  void AllesAufAnfang();
  void ListeUebernehmen(const CDzPulsListe* src);
  void ListeUebernehmen(const CFueGroeHopListe* src);
  void LetztePulseNachbessern(const CDzPulsListArray* next);

private:
  CDzPulsListe* FirstFree();

  std::uint64_t m_count = 0;
  CDzPulsListe* m_lists = nullptr;
};
