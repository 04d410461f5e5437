// Lists of a slowly changing quantity laid along the sample axis of a block:
// each entry holds one value for a run of consecutive samples. The template
// carries the common fields and the flat image (a 20-byte header, then the
// entries as fixed records); the hop list holds the hops of a reference
// quantity (a speed, a torque set point, a position), the speed-pulse list of
// DzPulsListe.h is the other instance.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "yrvenne/MarshalingYard.h"
#include "yrvenne/Serializable.h"

class UNDRAVA_API CFueGroeListeBasis : public CSerializable {
public:
  // Bytes of the image header: signal id, mean, last value, entry count.
  static constexpr unsigned __int64 HeaderLength = 20;

  CFueGroeListeBasis() = default;
  CFueGroeListeBasis(const CFueGroeListeBasis& other);
  ~CFueGroeListeBasis() override;
  // Resets this list (virtually) before it takes the three fields.
  CFueGroeListeBasis& operator=(const CFueGroeListeBasis& other);

  virtual void Reset();
  virtual void Scale(float factor);
  // Index of the entry whose run holds the sample; the last index (-1 for an
  // empty list) when none does.
  virtual __int64 Sample2Idx(size_t sample) const = 0;
  virtual bool empty() const = 0;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;

  float MeanValue() const { return m_mean; }
  void SetMeanValue(float value) { m_mean = value; }
  float LastValue() const { return m_last; }
  int SignalId() const { return m_signalId; }
  void SetSignalId(int id) { m_signalId = id; }

protected:
  // The header's fields; the count is an unaligned 64-bit number.
  void WriteHeader(unsigned char* out, std::uint64_t count) const;
  std::uint64_t ReadHeader(const unsigned char* in);
  static std::uint64_t StoredCount(const void* source);

  float m_mean = 0.0f;
  float m_last = 0.0f;
  int m_signalId = -1;
};

// T provides NrSamples, SetNrSamples, SetValue, SamplePos, RecordSize and the
// record conversions ToRecord and FromRecord (reserved bytes written as 0).
template <class T>
class CFueGroeListe : public CFueGroeListeBasis {
public:
  CFueGroeListe() = default;
  CFueGroeListe(const CFueGroeListe& other) : CFueGroeListeBasis(other), m_entries(other.m_entries) {}
  CFueGroeListe& operator=(const CFueGroeListe& other) {
    if (this != &other) {
      CFueGroeListeBasis::operator=(other);
      m_entries = other.m_entries;
    }
    return *this;
  }
  ~CFueGroeListe() override = default;

  unsigned __int64 length() const override { return HeaderLength + m_entries.size() * T::RecordSize; }
  unsigned __int64 write(void* destination) const override {
    auto* out = static_cast<unsigned char*>(destination);
    WriteHeader(out, m_entries.size());
    out += HeaderLength;
    for (const T& entry : m_entries) {
      entry.ToRecord(out);
      out += T::RecordSize;
    }
    return HeaderLength + m_entries.size() * T::RecordSize;
  }
  // Trusts the stored count: the source holds the whole image.
  unsigned __int64 read(const void* source) override {
    Reset();
    const auto* in = static_cast<const unsigned char*>(source);
    const std::uint64_t n = ReadHeader(in);
    m_entries.resize(static_cast<size_t>(n));
    in += HeaderLength;
    for (T& entry : m_entries) {
      entry.FromRecord(in);
      in += T::RecordSize;
    }
    return HeaderLength + n * T::RecordSize;
  }
  // As read, for a source of size bytes: 0 and the list unchanged when the
  // entries the header announces do not fit.
  unsigned __int64 read(const void* source, unsigned __int64 size) {
    if (size < HeaderLength || StoredCount(source) > (size - HeaderLength) / T::RecordSize)
      return 0;
    return read(source);
  }

  void Reset() override {
    m_entries.clear();
    m_mean = 0.0f;
  }
  __int64 Sample2Idx(size_t sample) const override {
    for (size_t i = 0; i < m_entries.size(); ++i) {
      const std::uint64_t first = m_entries[i].SamplePos();
      if (first <= sample && sample < first + m_entries[i].NrSamples())
        return static_cast<__int64>(i);
    }
    return static_cast<__int64>(m_entries.size()) - 1;
  }
  bool empty() const override { return m_entries.empty(); }
  size_t size() const override { return m_entries.size(); }
  void resize(size_t n) override { m_entries.resize(n); }

  virtual T& AddEntry(size_t nrSamples, float value) {
    T& entry = m_entries.emplace_back();
    entry.SetNrSamples(nrSamples);
    entry.SetValue(value);
    m_last = value;
    return entry;
  }

  std::vector<T>& entries() { return m_entries; }
  const std::vector<T>& entries() const { return m_entries; }
  T& operator[](size_t i) { return m_entries[i]; }
  const T& operator[](size_t i) const { return m_entries[i]; }

protected:
  std::vector<T> m_entries;
};

class CFueGroeHopListe;

// One hop of the quantity: its value from sample SamplePos on, for NrSamples.
class UNDRAVA_API CFueGroeHop {
public:
  static constexpr unsigned __int64 RecordSize = 24;

  CFueGroeHop(float value = 0.0f, std::uint64_t nrSamples = 0, std::uint64_t samplePos = 0)
      : m_value(value), m_samplePos(samplePos), m_nrSamples(nrSamples) {}

  void Set(float value, std::uint64_t nrSamples) {
    m_value = value;
    m_nrSamples = nrSamples;
  }
  void SetValue(float value) { m_value = value; }
  void SetNrSamples(std::uint64_t n) { m_nrSamples = n; }
  float Value() const { return m_value; }
  std::uint64_t NrSamples() const { return m_nrSamples; }
  std::uint64_t SamplePos() const { return m_samplePos; }

  CFueGroeHop& operator*=(float factor) {
    m_value *= factor;
    return *this;
  }
  // The count-weighted mean of both values over both counts; the position stays.
  CFueGroeHop& operator+=(const CFueGroeHop& other);

  void ToRecord(unsigned char* out) const;
  void FromRecord(const unsigned char* in);

protected:
  double Produkt() const { return static_cast<double>(m_nrSamples) * m_value; }

private:
  friend class CFueGroeHopListe;

  float m_value;
  std::uint64_t m_samplePos;
  std::uint64_t m_nrSamples;
};

extern template class UNDRAVA_API CFueGroeListe<CFueGroeHop>;

// Hops that follow each other without a gap, the first at sample 0.
class UNDRAVA_API CFueGroeHopListe : public CFueGroeListe<CFueGroeHop> {
public:
  CFueGroeHopListe() = default;
  CFueGroeHopListe(const CFueGroeHopListe& other) = default;
  CFueGroeHopListe(CFueGroeHopListe&& other) noexcept;
  CFueGroeHopListe& operator=(const CFueGroeHopListe& other);
  CFueGroeHopListe& operator=(CFueGroeHopListe&& other) noexcept;
  ~CFueGroeHopListe() override;

  // Continues the positions: the new hop starts where the last one ends.
  CFueGroeHop& AddEntry(size_t nrSamples, float value) override;
  void Scale(float factor) override;
  void InitLastValue(float value) { m_last = value; }

  CFueGroeHop& entry(size_t i) { return m_entries[i]; }
  const CFueGroeHop& entry(size_t i) const { return m_entries[i]; }

  CFueGroeHopListe& Anhaengen(const CFueGroeHopListe& other);
  CFueGroeHopListe& operator+=(const CFueGroeHopListe& other) { return Anhaengen(other); }

  // Sets the list's mean and fills it up to totalSamples with the last
  // value; true when a hop was added for that.
  bool ListeAbschliessen(unsigned int totalSamples);
  // The list's average over [start, start + count) as one hop.
  CFueGroeHop NewHopFromInterval(size_t start, size_t count) const;
  float WertBei(size_t sample) const;
};

template <>
inline char MarshalingYard::ID<CFueGroeHopListe>::m_id[4] = {'F', '\xFC', 'G', 'r'};

// Settings of a reference-quantity display: kept and copied, read by no code.
struct UNDRAVA_API FueGroeAnzeigeInfo {
  static const wchar_t* const Cd_QuerySettingsCallback;
  static const wchar_t* const Cd_QueryModeSettingsCallback;
  static const wchar_t* const Cd_CallSettingsDlgCallback;

  FueGroeAnzeigeInfo() = default;
  FueGroeAnzeigeInfo(const FueGroeAnzeigeInfo& other) = default;
  FueGroeAnzeigeInfo& operator=(const FueGroeAnzeigeInfo& other);
  FueGroeAnzeigeInfo& operator=(FueGroeAnzeigeInfo&& other) noexcept;

  std::int32_t id = -1;
  std::uint32_t options = 0;
  float factor1 = 1.0f;
  std::int32_t mode1 = 0;
  float factor2 = 1.0f;
  std::int32_t mode2 = 0;
  float factor3 = 1.0f;
  std::int32_t mode3 = 0;
  std::int32_t reserved = 0;
};
