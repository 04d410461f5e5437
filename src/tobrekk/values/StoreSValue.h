// A single value as the history of the final scalar store keeps it: the
// value, its standard position, limit type, limit and learned average. The
// history tables write exactly these six fields, in this order.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "pellarin/tables/LimitRecords.h"
#include "pellarin/tables/TableFields.h"
#include "tobrekk/values/ValueStoreItemBase.h"

class CMeasuringResultLimitScalar;

class TOBREKK_API TobrekkStoreSValue : public QValueStoreItemBase {
public:
  using limit_type_t = QVLimitBase::limit_type_t;

  TobrekkStoreSValue() = default;
  TobrekkStoreSValue(const TobrekkStoreSValue& other) = default;
  // A default header with the context and expiry of the scalar, its value,
  // standard position, standard limit and type, and its average.
  explicit TobrekkStoreSValue(const CMeasuringResultLimitScalar& scalar);
  TobrekkStoreSValue& operator=(const TobrekkStoreSValue& other) = default;
  ~TobrekkStoreSValue() override;

  std::uint64_t elements() const override { return 1; }
  // Any two stored single values describe the same thing.
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;

  float& Value() { return m_value; }
  float Value() const { return m_value; }
  float& Position() { return m_position; }
  float Position() const { return m_position; }
  limit_type_t& LimitType() { return m_limitType; }
  limit_type_t LimitType() const { return m_limitType; }
  std::int32_t Reserved() const { return m_reserved; }
  float& Limit() { return m_limit; }
  float Limit() const { return m_limit; }
  float& Average() { return m_average; }
  float Average() const { return m_average; }

private:
  friend struct TableType::Fields<TobrekkStoreSValue>;

  float m_value = 0.0f;
  float m_position = 0.0f;
  limit_type_t m_limitType = QVLimitBase::no_direction;
  std::int32_t m_reserved = 0;
  float m_limit = 0.0f;
  float m_average = 0.0f;
};
