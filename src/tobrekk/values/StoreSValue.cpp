#include "tobrekk/values/StoreSValue.h"

TobrekkStoreSValue::~TobrekkStoreSValue() = default;

bool TobrekkStoreSValue::_description_eq(const CMeasuringResultBaseInterface& other) const {
  return dynamic_cast<const TobrekkStoreSValue*>(&other) != nullptr;
}
