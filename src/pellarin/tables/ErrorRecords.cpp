#include "pellarin/tables/ErrorRecords.h"

// The attribute of the declarations in the header exports these.

template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVErrorCode>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorCode>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVErrorGroup>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorGroup>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVExternalError>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalError>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVExternalName>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalName>>;
