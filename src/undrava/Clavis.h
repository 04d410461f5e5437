// Keys of measured quantities: the 24-byte key record of six ids (test step,
// instrument, channel, location, parameter, sensor; -1 is "any"), the key
// value CClavis, the key view handed out by records that hold a key, the key
// owner, and the stream and configuration-store forms.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "yrvenne/Serializable.h"

class CResourceSea;

struct SClavis {
  std::int32_t element[6];  // in the order of Clavis::qOrder
};
static_assert(sizeof(SClavis) == 24, "the key record has 24 bytes");

namespace Clavis {

// Elements of a key; Type and Bench name further key words (names only).
enum qOrder : int {
  qMode = 0,
  qInstrument = 1,
  qChannel = 2,
  qLocation = 3,
  qParameter = 4,
  qSensor = 5,
  qType = 6,
  qBench = 7,
};

constexpr int KeySize = 6;
constexpr std::int32_t Any = -1;
inline constexpr SClavis SClavisClear{{-1, -1, -1, -1, -1, -1}};

// "m i c l p s": six decimal ids, one blank apart. Reading takes all six or
// leaves the key unchanged.
UNDRAVA_API std::wostream& operator<<(std::wostream& out, const SClavis& key);
UNDRAVA_API std::wistream& operator>>(std::wistream& in, SClavis& key);

}  // namespace Clavis

extern template class UNDRAVA_API CPODHolder<SClavis>;
extern template class UNDRAVA_API CPODOwner<SClavis>;

// The key view: the key inside a record held elsewhere.
class UNDRAVA_API CClavisPODOwnerInterface : public CPODHolder<SClavis> {
public:
  explicit CClavisPODOwnerInterface(SClavis& pod) : CPODHolder(pod) {}
  CClavisPODOwnerInterface(CClavisPODOwnerInterface&& other) noexcept : CPODHolder(std::move(other)) {}
  ~CClavisPODOwnerInterface() override;

  // All copy the 24 bytes into the viewed record.
  CClavisPODOwnerInterface& operator=(const CClavisPODOwnerInterface& other);
  CClavisPODOwnerInterface& operator=(const SClavis& key);
  CClavisPODOwnerInterface& operator=(const int (&ids)[6]);

  // keep false: every element -1.
  void _construct(bool keep) override;

  int Mode() const { return m_podptr->element[Clavis::qMode]; }
  void Mode(int id) { m_podptr->element[Clavis::qMode] = id; }
  int Instrument() const { return m_podptr->element[Clavis::qInstrument]; }
  void Instrument(int id) { m_podptr->element[Clavis::qInstrument] = id; }
  int Channel() const { return m_podptr->element[Clavis::qChannel]; }
  void Channel(int id) { m_podptr->element[Clavis::qChannel] = id; }
  int Location() const { return m_podptr->element[Clavis::qLocation]; }
  void Location(int id) { m_podptr->element[Clavis::qLocation] = id; }
  int InstrParam() const { return m_podptr->element[Clavis::qParameter]; }
  void InstrParam(int id) { m_podptr->element[Clavis::qParameter] = id; }
  int ApplicationSignal() const { return m_podptr->element[Clavis::qSensor]; }
  void ApplicationSignal(int id) { m_podptr->element[Clavis::qSensor] = id; }

  std::int32_t& operator[](Clavis::qOrder index) { return m_podptr->element[index]; }
  std::int32_t operator[](Clavis::qOrder index) const { return m_podptr->element[index]; }

  bool operator<(const CClavisPODOwnerInterface& other) const;
  bool operator<=(const CClavisPODOwnerInterface& other) const { return !(other < *this); }
  bool operator>(const CClavisPODOwnerInterface& other) const { return other < *this; }
  bool operator>=(const CClavisPODOwnerInterface& other) const { return !(*this < other); }
};

// A key that owns its record; a cleared one has every element -1.
class UNDRAVA_API CClavisPODOwner : public CPODOwner<SClavis>, public CClavisPODOwnerInterface {
public:
  CClavisPODOwner();
  CClavisPODOwner(const SClavis& key);
  CClavisPODOwner(const CClavisPODOwner& other);
  CClavisPODOwner(const CClavisPODOwnerInterface& view);
  ~CClavisPODOwner() override;

  CClavisPODOwner& operator=(const CClavisPODOwner& other);
};

// A key value: exactly the six ids.
class UNDRAVA_API CClavis {
public:
  CClavis() : m_key(Clavis::SClavisClear) {}
  CClavis(int mode, int instrument, int channel, int location, int parameter, int sensor)
      : m_key{{mode, instrument, channel, location, parameter, sensor}} {}
  explicit CClavis(const int (&ids)[6]);
  CClavis(const SClavis& key) : m_key(key) {}
  CClavis(const CClavisPODOwner& owner) : m_key(owner.pod()) {}
  CClavis(const CClavisPODOwnerInterface& view) : m_key(*view.pod_ptr()) {}

  CClavis& operator=(const CClavisPODOwner& owner);
  CClavis& operator=(const int (&ids)[6]);

  int Mode() const { return m_key.element[Clavis::qMode]; }
  CClavis& Mode(int id) { return setElement(Clavis::qMode, id); }
  int Instrument() const { return m_key.element[Clavis::qInstrument]; }
  CClavis& Instrument(int id) { return setElement(Clavis::qInstrument, id); }
  int Channel() const { return m_key.element[Clavis::qChannel]; }
  CClavis& Channel(int id) { return setElement(Clavis::qChannel, id); }
  int Location() const { return m_key.element[Clavis::qLocation]; }
  CClavis& Location(int id) { return setElement(Clavis::qLocation, id); }
  int Parameter() const { return m_key.element[Clavis::qParameter]; }
  CClavis& Parameter(int id) { return setElement(Clavis::qParameter, id); }
  int InstrParam() const { return Parameter(); }
  CClavis& InstrParam(int id) { return Parameter(id); }
  int Sensor() const { return m_key.element[Clavis::qSensor]; }
  CClavis& Sensor(int id) { return setElement(Clavis::qSensor, id); }
  int ApplicationSignal() const { return Sensor(); }
  CClavis& ApplicationSignal(int id) { return Sensor(id); }

  // Indices 0..5, not checked.
  std::int32_t& operator[](unsigned index) { return m_key.element[index]; }
  std::int32_t operator[](unsigned index) const { return m_key.element[index]; }
  std::int32_t* Field() { return m_key.element; }
  const std::int32_t* Field() const { return m_key.element; }
  SClavis& Base() { return m_key; }
  const SClavis& Base() const { return m_key; }
  void clear() { m_key = Clavis::SClavisClear; }

  // No element is -1 / every element is -1.
  bool IsValid() const;
  bool IsEmpty() const;

  bool operator==(const CClavis& other) const;
  bool operator!=(const CClavis& other) const { return !(*this == other); }
  // Element by element, signed: -1 sorts before every set id.
  bool operator<(const CClavis& other) const;
  bool operator<=(const CClavis& other) const { return !(other < *this); }
  bool operator>(const CClavis& other) const { return other < *this; }
  bool operator>=(const CClavis& other) const { return !(*this < other); }

  // Match: each element equal or -1 on either side.
  bool operator&(const CClavis& other) const;
  // Fill: this key's -1 elements take the other's.
  CClavis& operator+=(const CClavis& other);
  // Overlay: the other's set elements replace this key's.
  CClavis& operator*=(const CClavis& other);

  // The Application sea entry of that name, fields 0..5. A missing entry
  // leaves the key as it is; a missing field reads 0.
  void ReadSea(const wchar_t* name);
  void WriteSea(const wchar_t* name) const;
  // Reads or writes each element at its field by the lookup mode (1 read and
  // create, 2 write, 3 read only, 7 delete); no sea is the Application sea.
  void SeaLookup(int mode, const wchar_t* name, CResourceSea* sea = nullptr);

private:
  CClavis& setElement(int index, int id) {
    m_key.element[index] = id;
    return *this;
  }

  SClavis m_key;
};
static_assert(sizeof(CClavis) == 24, "a key value is its six ids");
