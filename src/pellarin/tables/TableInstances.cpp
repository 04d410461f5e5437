#include "pellarin/tables/TableInstances.h"

// The attribute of the declarations in the header exports these.

template class CQParamTypedTable<CUniqueTreeMap<QIdx1, QIdxName>>;
template class CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>>;
template class CQParamTypedTable<CDbUniqueMap<QIdxName, QIdx1>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QIdx1>>;
