// CSequencerSettings: the evaluation sequencer's settings as they are kept in
// the Application sea - the instance's "-Params" and "-CrashPrevention"
// entries and the shared "Terminal-ErrorCode" and
// "ResultCodeCompatibilityOptions" entries. The terminal lists and the
// machine list are read and written by their owners.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstddef>

class CResourceSea;

class TOBREKK_API CSequencerSettings {
public:
  static constexpr std::size_t kParamsFields = 21;
  // "-Params" by field number; fields 1 and 2 are unused and written as 0.
  static constexpr std::array<int, kParamsFields> kParamsDefaults = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                                                     50, 1, 0, 0, 0, 1, 0, 1, 0, 0};
  enum params_field : std::size_t {
    clear_on_insert = 0,
    learn_spectrograms = 3,
    history_depth_scalar = 4,
    history_depth_curve = 5,
    history_depth_scalar_track = 6,
    history_depth_curve_track = 7,
    history_average_mode = 8,
    moving_average_depth = 9,
    average_on_remove = 10,
    max_errors = 11,
    min_errors_per_mode = 12,
    check_manual_candidates = 13,
    check_applied_modes = 14,
    check_empty_cycles = 15,
    function_modes_first = 16,
    result_request_ends_mode = 17,
    repetition_clears_errors = 18,
    verbosity = 19,
    mode_change_clears_errors = 20,
  };

  struct crash_prevention_t {
    bool signalCriticalFault = false;
    int lowestSeverity = 0;
    int highestSeverity = 10;
    bool stopTesting = true;  // also post "Remove"
  };

  std::array<int, kParamsFields> params = kParamsDefaults;
  crash_prevention_t crashPrevention;
  // Missing value, terminal step without values, applied step not measured,
  // "not OK" when "not evaluated" counts as not OK; -1 none.
  std::array<int, 4> terminalErrorCodes = {-1, -1, -1, -1};
  int notEvalInterpretation = 0;
  bool sysErrorAsFailed = true;

  int Param(params_field field) const { return params[field]; }

  // A missing entry or field reads as its default; field 20 and the crash
  // prevention are read only when their entry exists.
  void Read(CResourceSea& sea, const CString& instance);
  // Writes every entry whole, creating missing ones.
  void Write(CResourceSea& sea, const CString& instance) const;
};
