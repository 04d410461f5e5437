// The result codes and colour indices that the result shop gives a test
// step or a whole test, the measure states of test steps and how a result
// "not evaluated" is read. All are plain 32-bit enums: result views, reports
// and archives take and store the numbers unchanged.
#pragma once

#include <cstdint>

namespace TamrelDefs {

enum result_t : std::int32_t {
  result_failed = 0,
  result_ok = 1,
  result_not_evaluated = 2,
  result_system_error = 3,
};

// The indices the result views paint in these colours.
enum result_color_t : std::int32_t {
  color_neutral = 0,
  color_green = 1,
  color_yellow = 2,
  color_orange = 3,
  color_red = 4,
  color_magenta = 5,
  color_blue = 6,
};

}  // namespace TamrelDefs

namespace Tobrekk {

enum measure_state_t : std::int32_t {
  state_not_measured = 0,  // also: a test step the shop does not know
  state_measured = 1,
  state_mode_begun = 2,
  state_measuring = 3,
  state_cancelled = 4,
};

enum not_eval_interpretation_t : std::int32_t {
  not_eval_stays = 0,
  not_eval_is_ok = 1,
  not_eval_is_failed = 2,  // and errors are recorded for the steps not evaluated
};

}  // namespace Tobrekk

// The severity of an error code that has no error-code record.
inline constexpr unsigned max_severity = 10;
// How many error codes the list for the external control system holds.
inline constexpr unsigned QuorvelcontrolFcListSize = 50;
