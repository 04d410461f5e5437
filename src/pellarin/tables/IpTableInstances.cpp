#include "pellarin/tables/IpTableInstances.h"

// The attribute of the declarations in the header exports these.
#define PELLARIN_IP_TABLE_INSTANCE(K, R)              \
  template class CQParamTypedTable<CDbUniqueMap<K, R>>; \
  template class CQParamSeaTypedTable<CDbUniqueMap<K, R>>;
PELLARIN_IP_TABLE_TYPES(PELLARIN_IP_TABLE_INSTANCE)
#undef PELLARIN_IP_TABLE_INSTANCE
