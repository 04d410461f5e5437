// One entry of the error list of a test step: the code, the value with the
// limit it violated and its learned average, where it was found and the
// entry's running number. A move copies: the source keeps its fields.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "tobrekk/values/LimitResults.h"
#include "undrava/MeasuringUnit.h"

class TOBREKK_API TobrekkStoreError {
public:
  TobrekkStoreError();
  TobrekkStoreError(std::int32_t code, const CMeasuringUnit& unit, float value, float limit, float average,
                    const MetricData::positions_t& position, std::int32_t id);
  // Position entry 0 is (positionValue, positionUnit, given); the rest default.
  TobrekkStoreError(std::int32_t code, const CMeasuringUnit& unit, float value, float limit, float average,
                    const CMeasuringUnitInterface& positionUnit, float positionValue, std::int32_t id);
  TobrekkStoreError(const TobrekkStoreError& other);
  TobrekkStoreError(TobrekkStoreError&& other) noexcept;
  ~TobrekkStoreError();
  TobrekkStoreError& operator=(const TobrekkStoreError& other);
  TobrekkStoreError& operator=(TobrekkStoreError&& other) noexcept;

  std::int32_t code() const { return m_code; }
  std::int32_t& code() { return m_code; }
  const CMeasuringUnitInterface& unit() const { return m_unit; }
  float value() const { return m_value; }
  float limit() const { return m_limit; }
  float average() const { return m_average; }
  const MetricData::positions_t& position() const { return m_position; }
  std::int32_t id() const { return m_id; }
  std::int32_t& id() { return m_id; }

private:
  std::int32_t m_code = 0;
  CMeasuringUnit m_unit;
  float m_value = 0.0f;
  float m_limit = 0.0f;
  float m_average = 0.0f;
  MetricData::positions_t m_position;
  std::int32_t m_id = -1;
};
