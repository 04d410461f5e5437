// The trigger information that travels with triggered results: which trigger
// fired, in what state, at which cell, as a 32-byte flat record under the
// wagon tag "TrgI". The evaluation reads and prints it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "yrvenne/MarshalingYard.h"
#include "yrvenne/Serializable.h"

struct STriggerInfoPOD {
  enum state : std::int32_t {
    undef = 0,
    start = 1,
    enter = 2,
    leave = 3,
    inval = 4,
    stop = 5,
  };

  std::int32_t trigger;        // trigger id, -1 = none
  std::uint32_t word4;         // carried unchanged
  state trigger_state;
  std::uint32_t word12;        // carried unchanged
  std::int64_t cell;           // trigger cell
  std::uint64_t word24;        // carried unchanged
};
static_assert(sizeof(STriggerInfoPOD) == 32, "the trigger record has 32 bytes");
static_assert(offsetof(STriggerInfoPOD, trigger_state) == 8 && offsetof(STriggerInfoPOD, cell) == 16,
              "trigger record layout");

extern template class UNDRAVA_API CPODOwner<STriggerInfoPOD>;

class UNDRAVA_API CTriggerInfo : public CPODOwner<STriggerInfoPOD> {
public:
  // No trigger, every other field 0.
  CTriggerInfo();
  explicit CTriggerInfo(const STriggerInfoPOD& pod);
  CTriggerInfo(const CTriggerInfo& other);
  CTriggerInfo& operator=(const CTriggerInfo& other);
  ~CTriggerInfo() override;

  int Trigger() const { return m_pod.trigger; }
  STriggerInfoPOD::state State() const { return m_pod.trigger_state; }
  std::int64_t Cell() const { return m_pod.cell; }

  // "undef", "start", "enter", "leave", "inval", "stop"; "?" for any other state.
  static const wchar_t* StateName(STriggerInfoPOD::state state);
};

template <>
inline char MarshalingYard::ID<CTriggerInfo>::m_id[4] = {'T', 'r', 'g', 'I'};
