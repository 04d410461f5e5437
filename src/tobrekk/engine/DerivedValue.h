// A final single value derived from a source result: it carries the
// source's context and expiry, so the store drops it with its source.
#pragma once

#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/values/LimitResults.h"

inline CMeasuringResultLimitScalar DerivedValue(const QClavis& key, float value, const CMeasuringUnitInterface& unit,
                                               const CMeasuringResultBaseInterface& source) {
  CMeasuringResultLimitScalar result;
  result.Value() = value;
  result.clavis() = key.idx;
  result.Unit() = unit;
  result.context() = source.context();
  result.expire() = source.expire();
  return result;
}
