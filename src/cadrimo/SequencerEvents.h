// The events of a test run that the sequencer command server announces to
// its receivers: a candidate inserted or removed, test steps and
// measurements begun and ended, milestones. The same codes name the
// evaluation context given to stores, learn stores and instruments.
#pragma once

#include <cstdint>

namespace Tobrekk {

enum sequencer_events_t : std::int32_t {
  no_event = 0,  // no particular event
  evaluate = 1,
  error_added = 2,
  reserved = 3,
  end_ratiotest = 4,
  end_shiftlane = 5,
  begin_measurement = 6,
  end_measurement = 7,
  cancel_measurement = 8,
  begin_mode = 9,
  end_mode = 10,
  purge_results = 11,
  begin_manual_insert = 12,
  end_manual_insert = 13,
  insert_candidate = 14,
  remove_candidate = 15,
  remove_candidate_unevaluated = 16,
  begin_milestone = 17,
  end_milestone = 18,
  init_begin_mode = 19,
};

}  // namespace Tobrekk
