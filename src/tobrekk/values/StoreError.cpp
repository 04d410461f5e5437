#include "tobrekk/values/StoreError.h"

TobrekkStoreError::TobrekkStoreError() : m_unit(cuNone) {}

TobrekkStoreError::TobrekkStoreError(std::int32_t code, const CMeasuringUnit& unit, float value, float limit,
                                     float average, const MetricData::positions_t& position, std::int32_t id)
    : m_code(code), m_unit(unit), m_value(value), m_limit(limit), m_average(average), m_position(position), m_id(id) {}

TobrekkStoreError::TobrekkStoreError(std::int32_t code, const CMeasuringUnit& unit, float value, float limit,
                                     float average, const CMeasuringUnitInterface& positionUnit, float positionValue,
                                     std::int32_t id)
    : m_code(code), m_unit(unit), m_value(value), m_limit(limit), m_average(average), m_id(id) {
  m_position[0] = MetricData::position_dim(positionValue, CMeasuringUnit(positionUnit), MetricData::position_dim::given);
}

TobrekkStoreError::TobrekkStoreError(const TobrekkStoreError& other) = default;

// The entries are small and the result shop keeps copies: a move is a copy.
TobrekkStoreError::TobrekkStoreError(TobrekkStoreError&& other) noexcept : TobrekkStoreError(other) {}

TobrekkStoreError::~TobrekkStoreError() = default;

TobrekkStoreError& TobrekkStoreError::operator=(const TobrekkStoreError& other) = default;

TobrekkStoreError& TobrekkStoreError::operator=(TobrekkStoreError&& other) noexcept { return *this = other; }
