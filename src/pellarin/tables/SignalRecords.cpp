/*
 * Generates the code of the signal, sensor, trigger and auto-mode tables in a single translation
 * unit. Each pairing of map, key and record is instantiated twice, as a plain typed table and in
 * its Sea form. Units that include the header see extern declarations and link to this code, so a
 * line dropped here while its declaration stays can leave them with unresolved symbols.
 */
#include "pellarin/tables/SignalRecords.h"

// The attribute of the declarations in the header exports these.

template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVTrigger>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVTrigger>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVAppSignalProperty>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAppSignalProperty>>;
// The map is part of the table's type: with CDbUniqueMap here, the class declared in the header
// would stay undefined.
template class CQParamTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParamOrder>>;
template class CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParamOrder>>;
template class CQParamTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParams>>;
template class CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QVAutoModeParams>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVAutoModeSequence>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAutoModeSequence>>;
// Keys repeat in this table, so its rows need a multimap.
template class CQParamTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>;
template class CQParamSeaTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx3, QVSensorConfiguration>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVSensorConfiguration>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVSignalDispatch>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVSignalDispatch>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx2, QVResampling>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVResampling>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, CVTEMeasurement>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEMeasurement>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, CVTEOperation>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEOperation>>;
