// Measuring units: the 16-byte unit record, its view with every unit
// operation (texts with SI prefixes, reading texts, conversion factors, the
// unit file record) and the self-contained unit value, plus the process-wide
// list of unit texts that gives every unit id its name.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "yrvenne/Serializable.h"

// The built-in unit ids 0..30; ids from 31 on are registered while the
// program runs.
enum commonUnits : std::uint32_t {
  cuNone = 0,
  cuNumber = 1,
  cuX = 2,
  cuY = 3,
  cuZ = 4,
  cuNewton = 5,
  cuPercent = 6,
  cuSecond = 7,
  cuHertz = 8,
  cuRpm = 9,
  cuRevolution = 10,
  cuOrder = 11,
  cuVolt = 12,
  cuPascal = 13,
  cuNewtonMetre = 14,
  cuCelsius = 15,
  cuMetrePerSecond2 = 16,
  cuGravity = 17,
  cuMetre = 18,
  cuDegree = 19,
  cuRadian = 20,
  cuKilometrePerHour = 21,
  cuMilesPerHour = 22,
  cuMetrePerSecond = 23,
  cuRadianPerSecond = 24,
  cuRadianPerSecond2 = 25,
  cuAmpere = 26,
  cuPerUnit = 27,
  cuBar = 28,
  cuTau = 29,
  cuWatt = 30,
  cuBuiltInCount = 31,
};

enum unitFlags : std::uint32_t {
  ufNone = 0,
  ufDb = 1,   // a level in decibels
  ufLog = 2,  // a logarithmic quantity
};

struct SMeasuringUnitPOD {
  std::uint32_t unit;      // unit id
  std::int16_t exponent;   // v means v x 10^exponent of the unit
  std::int16_t power;      // 1 plain, 2 squared, negative reciprocal, 0 no unit shown
  float logref;            // reference value of a level
  std::uint32_t flags;     // unitFlags
};
static_assert(sizeof(SMeasuringUnitPOD) == 16, "the unit record has 16 bytes");
static_assert(offsetof(SMeasuringUnitPOD, exponent) == 4 && offsetof(SMeasuringUnitPOD, power) == 6 &&
                  offsetof(SMeasuringUnitPOD, logref) == 8 && offsetof(SMeasuringUnitPOD, flags) == 12,
              "unit record layout");

extern template class UNDRAVA_API CPODHolder<SMeasuringUnitPOD>;
extern template class UNDRAVA_API CPODOwner<SMeasuringUnitPOD>;

class CFile;

// The unit operations on a record that lies elsewhere.
class UNDRAVA_API CMeasuringUnitInterface : public CPODHolder<SMeasuringUnitPOD> {
public:
  explicit CMeasuringUnitInterface(SMeasuringUnitPOD& pod) : CPODHolder(pod) {}
  CMeasuringUnitInterface(CMeasuringUnitInterface&& other) noexcept : CPODHolder(std::move(other)) {}
  ~CMeasuringUnitInterface() override;

  // Both copy the 16 bytes into the viewed record.
  CMeasuringUnitInterface& operator=(const CMeasuringUnitInterface& other);
  CMeasuringUnitInterface& operator=(const SMeasuringUnitPOD& pod);

  void _construct(bool keep) override;

  void set(std::uint32_t unit, std::int16_t exponent, std::int16_t power, float logref, unitFlags flags);
  void set(const SMeasuringUnitPOD& pod);
  // Reads a unit text; false only for an empty text or an empty base.
  bool set(const wchar_t* text);
  // The text in code page 1252 (through one shared buffer).
  bool setA(const char* text);
  void clear();
  void clearExponent() { m_podptr->exponent = 0; }
  void clearPower() { m_podptr->power = 0; }

  std::uint32_t unit() const { return m_podptr->unit; }
  void unit(std::uint32_t id) { m_podptr->unit = id; }
  std::int16_t exponent() const { return m_podptr->exponent; }
  CMeasuringUnitInterface& exponent(std::int16_t e) {
    m_podptr->exponent = e;
    return *this;
  }
  std::int16_t power() const { return m_podptr->power; }
  // Raises the unit to the power p.
  CMeasuringUnitInterface& power(std::int16_t p);
  float logref() const { return m_podptr->logref; }
  CMeasuringUnitInterface& logref(float value) {
    m_podptr->logref = value;
    return *this;
  }
  bool is_db() const { return (m_podptr->flags & ufDb) != 0; }
  void set_db(bool on);
  bool is_log() const { return (m_podptr->flags & ufLog) != 0; }
  void set_log(bool on);

  bool empty() const { return m_podptr->unit == cuNone; }
  bool operator!() const { return empty(); }
  bool operator==(commonUnits id) const { return m_podptr->unit == id; }
  bool operator==(const CMeasuringUnitInterface& other) const;
  bool operator!=(const CMeasuringUnitInterface& other) const { return !(*this == other); }
  // Against the display text without ten-power form, case-sensitive.
  bool operator==(const CString& text) const;
  bool operator!=(const CString& text) const { return !(*this == text); }

  bool matches(const CMeasuringUnitInterface& other) const;
  float scale_to(const CMeasuringUnitInterface& other) const;
  float invert();
  bool root(std::int16_t n);
  float normalize();
  std::int16_t engineering(float x);

  static wchar_t prefix(int q);
  std::pair<int, int> prefixidx() const;
  const CString& baseunit() const;
  CString prefixstring() const;
  CString prefixunit(bool tenPower) const;
  const char* prefixunitA(bool tenPower) const;

  bool ReadFromFile(CFile& file);
  bool WriteToFile(CFile& file) const;

  // Table columns of a unit id; 0 and 0.0 from id 31 on.
  static std::uint32_t standard(std::uint32_t id);
  static float std_fac(std::uint32_t id);
  static std::uint32_t inverse(std::uint32_t id);
  static float inv_fac(std::uint32_t id);
};

// A unit that owns its record.
class UNDRAVA_API CMeasuringUnit : public CPODOwner<SMeasuringUnitPOD>, public CMeasuringUnitInterface {
public:
  // The process-wide list of unit texts: the position of a text is its unit
  // id. Created on first use with the built-in texts; 9, 10 and 11 in the
  // interface language of that moment.
  class UNDRAVA_API CUnitStrings {
  public:
    // The id of a name: list, then aliases, then (when allowed) a new entry;
    // 0 for a name that is rejected. Warnings go to the output API.
    int Lookup(const CString& name);
    int Lookup(const CString& name, bool allowRegistering, bool warn);
    // List and aliases only; -1 for an unknown name.
    int Find(const CString& name) const;
    // The text of an id; the text of id 0 beyond the list.
    const CString& Text(std::uint32_t id) const;
    std::size_t Count() const;

    bool Registering() const { return m_registering; }
    void Registering(bool on) { m_registering = on; }
    bool Warnings() const { return m_warnings; }
    void Warnings(bool on) { m_warnings = on; }

  private:
    friend class CMeasuringUnit;
    CUnitStrings();
    int findLocked(const CString& name) const;

    mutable std::mutex m_lock;
    std::deque<CString> m_texts;  // references stay valid while it grows
    // Each text's first id: files may register many names, and a search
    // through the list for every unit read grew with each of them.
    std::unordered_map<std::wstring, int> m_ids;
    std::atomic<bool> m_registering{false};
    std::atomic<bool> m_warnings{true};
  };

  static CUnitStrings& UnitStrings();
  static const CString& UnitString(std::uint32_t id);

  // Whether a dB unit shows its base unit ("dB(Pa)") or only "dB".
  static bool m_showUnitWithDb;

  CMeasuringUnit();
  CMeasuringUnit(const SMeasuringUnitPOD& pod);
  CMeasuringUnit(const CMeasuringUnit& other);
  CMeasuringUnit(const CMeasuringUnitInterface& view);
  explicit CMeasuringUnit(const CString& text);
  CMeasuringUnit(commonUnits unit, std::int16_t exponent = 0, std::int16_t power = 1, float logref = 1.0f,
                 unitFlags flags = ufNone);
  ~CMeasuringUnit() override;

  CMeasuringUnit& operator=(const CMeasuringUnit& other);
  void copy(const CMeasuringUnit& other);

  using CMeasuringUnitInterface::operator==;
  using CMeasuringUnitInterface::operator!=;
};
