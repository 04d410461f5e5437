#include "pellarin/tables/PolygonRecords.h"

// The attribute of the declarations in the header exports these.

template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVClassIdName>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVClassIdName>>;
template class CQParamTypedTable<CDbUniqueMap<QIdxIF, QVIpY>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdxIF, QVIpY>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVIpPolygonProperty>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpPolygonProperty>>;
