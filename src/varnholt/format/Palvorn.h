// The text key of every archived value: six texts naming the test step
// (mode), channel, location, instrument, parameter and sensor, with its
// patterns, order and the identification string that users keep in saved
// selections; beside it the two plain five-number key records.
#pragma once

#include <framework/FrameworkCore.h>

#include <bitset>
#include <cstdint>

// Ordinal comparison of two texts, character code by character code; a
// prefix is smaller.
VARNHOLT_API int CompareOrdinal(const CString& a, const CString& b);

class VARNHOLT_API CPalvornMFC {
public:
  // Joins the parts of the identification string (BROKEN BAR).
  static constexpr wchar_t kSeparator = L'\u00A6';
  // The working buffer of the identification string, terminator included.
  static constexpr int kIdentificationChars = 1200;
  // The buffer of channel plus sensor, terminator included.
  static constexpr int kChanPlusSensorChars = 100;
  // Flag i for part i in the order mode, channel, location, instrument,
  // parameter, sensor.
  using Pattern = std::bitset<6>;

  CPalvornMFC() = default;
  CPalvornMFC(const CPalvornMFC& other) = default;
  CPalvornMFC& operator=(const CPalvornMFC& other);
  // An empty sensor splits the channel at its first comma.
  CPalvornMFC(const CString& mode, const CString& channel, const CString& location, const CString& instrument,
              const CString& parameter, const CString& sensor);
  CPalvornMFC(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
              const wchar_t* parameter, const wchar_t* sensor);

  // Exactly these texts, no splitting.
  void Assign(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
              const wchar_t* parameter, const wchar_t* sensor);
  void clear();

  static const CString& Asterisk();
  static const CPalvornMFC& TheAsterisks();

  const CString& Mode() const { return m_parts[kMode]; }
  void Mode(const CString& text) { m_parts[kMode] = text; }
  const CString& Channel() const { return m_parts[kChannel]; }
  void Channel(const CString& text) { m_parts[kChannel] = text; }
  const CString& Location() const { return m_parts[kLocation]; }
  void Location(const CString& text) { m_parts[kLocation] = text; }
  const CString& Instrument() const { return m_parts[kInstrument]; }
  void Instrument(const CString& text) { m_parts[kInstrument] = text; }
  const CString& Parameter() const { return m_parts[kParameter]; }
  void Parameter(const CString& text) { m_parts[kParameter] = text; }
  const CString& Sensor() const { return m_parts[kSensor]; }
  void Sensor(const CString& text) { m_parts[kSensor] = text; }

  void SetChanPlusSensor(const CString& text);
  // At most 99 characters.
  CString GetChanPlusSensor() const;

  bool IsEmpty() const;
  bool IsValid() const;
  bool isPattern() const;
  bool isTotalPattern() const;
  Pattern pattern() const;
  bool matchesPattern(const CPalvornMFC& pattern) const;
  // Compatible: in every part one side is empty or both are equal.
  bool operator&(const CPalvornMFC& other) const;
  // Fills this key's wildcards from other; true when a wildcard stays.
  bool Overlay(const CPalvornMFC& other);

  bool operator==(const CPalvornMFC& other) const;
  bool operator!=(const CPalvornMFC& other) const { return !(*this == other); }
  bool operator<(const CPalvornMFC& other) const;
  bool operator>(const CPalvornMFC& other) const { return other < *this; }
  bool operator<=(const CPalvornMFC& other) const { return !(other < *this); }
  bool operator>=(const CPalvornMFC& other) const { return !(*this < other); }

  // False, the buffer untouched, when the joined text and its terminator do
  // not fit into size characters or the text exceeds 1199 characters.
  bool BuildIdentificationString(wchar_t* buffer, int size) const;
  // Reads at most the first 1199 characters.
  bool ReadIdentificationString(const wchar_t* text);

private:
  enum Part { kMode, kChannel, kLocation, kInstrument, kParameter, kSensor, kParts };

  CString m_parts[kParts];
};

// Plain record of five numbers; all zero is empty.
struct SPalvorn {
  std::int32_t first;
  std::int32_t second;
  std::int32_t third;
  std::int32_t fourth;
  std::int32_t fifth;
};

// Plain record of five numbers, cleared to -1.
struct RPalvorn {
  std::int32_t first;
  std::int32_t second;
  std::int32_t third;
  std::int32_t fourth;
  std::int32_t fifth;
};

namespace Palvorn {
VARNHOLT_API void SPalvornClear(SPalvorn& key);
VARNHOLT_API void SPalvornCopy(SPalvorn& destination, const SPalvorn& source);
VARNHOLT_API bool SPalvornEquals(const SPalvorn& a, const SPalvorn& b);
VARNHOLT_API bool SPalvornIsEmpty(const SPalvorn& key);
// Signed, by the first, fourth, second, third and fifth element.
VARNHOLT_API bool SPalvornLessThan(const SPalvorn& a, const SPalvorn& b);
}  // namespace Palvorn

namespace Clavis {
VARNHOLT_API void RPalvornClear(RPalvorn& key);
}  // namespace Clavis
