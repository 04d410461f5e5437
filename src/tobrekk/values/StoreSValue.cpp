#include "tobrekk/values/StoreSValue.h"

#include "tobrekk/values/LimitResults.h"

// The other limits and positions are not kept.
TobrekkStoreSValue::TobrekkStoreSValue(const CMeasuringResultLimitScalar& scalar)
    : QValueStoreItemBase(scalar),
      m_value(scalar.Value()),
      m_position(scalar.StdPos()),
      m_limitType(scalar.StdLimitType()),
      m_limit(scalar.StdLimit()),
      m_average(scalar.Average()) {}

TobrekkStoreSValue::~TobrekkStoreSValue() = default;

bool TobrekkStoreSValue::_description_eq(const CMeasuringResultBaseInterface& other) const {
  return dynamic_cast<const TobrekkStoreSValue*>(&other) != nullptr;
}
