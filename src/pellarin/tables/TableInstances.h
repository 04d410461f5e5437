// The typed tables that this library compiles once and exports, so that
// other libraries use these instances instead of compiling their own.
#pragma once

#include "pellarin/tables/ParamTables.h"

// Id to name, and name to id.
extern template class PELLARIN_API CQParamTypedTable<CUniqueTreeMap<QIdx1, QIdxName>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdxName, QIdx1>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QIdx1>>;
