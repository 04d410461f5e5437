/*
 * Generates the code of the tables that describe the system under test, plus two derived tables,
 * for other units to link to. An explicit instantiation compiles the ordinary members of the class
 * template even if nobody calls them, so a record or key that does not suit one of them stops the
 * build here.
 */
#include "pellarin/tables/SystemRecords.h"

// The attribute of the declarations in the header exports these.

template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVModeProps>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVModeProps>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVChannelProperty>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVChannelProperty>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>>;
// The same record under a two-element key makes a class distinct from the one-element table above,
// so it needs its own pair.
template class CQParamTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVLocationProperty>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLocationProperty>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx2, QVRotorSpeeds>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRotorSpeeds>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVBaseOrder>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVBaseOrder>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVGearDiameter>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVGearDiameter>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVInstrumentParam>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVInstrumentParam>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVShadowGroupProperty>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVShadowGroupProperty>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx5, QVClavisUserNames>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx5, QVClavisUserNames>>;
template class CQParamTypedTable<CDbUniqueMap<QIdxName, QVAuxStrings>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QVAuxStrings>>;
// The derived tables get the plain form only, matching the header; a Sea form would need a
// declaration there as well as a line here.
template class CQParamTypedTable<CUniqueTreeMap<QIdx2, QVRefFlag>>;
template class CQParamTypedTable<CUniqueTreeMap<QIdx4, QVRefIdx>>;
