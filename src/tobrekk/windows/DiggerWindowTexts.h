// The string-table ids and small text helpers that the result browser's
// module, mosaic and options dialog share.
#pragma once

#include <framework/FrameworkCore.h>

namespace diggerwindow {

enum : UINT {
  kControlValue = 3017,
  kUnit = 3035,
  kValue = 10001,
  kLimit = 10002,
  kPosition = 10003,
  kLearnedMean = 10004,
  kOptions = 10007,
  kInstrumentName = 10017,
  kModeName = 10024,
  kUndefinedCode = 10027,
  kMeasuredValues = 10028,
  kSensorName = 10032,
  kRotorName = 10033,
  kPhysModeName = 10034,
  kDefectCode = 10035,
  kDescription = 10036,
  kDetails = 10037,
  kMeasurement = 10038,
  kPriority = 10039,
  kNotFound = 10040,
};

inline constexpr wchar_t kInspector[] = L"HalloInspektorQ";

// Name lookups answer null for an unknown id.
inline const wchar_t* Text(const wchar_t* name) { return name ? name : L""; }

}  // namespace diggerwindow
