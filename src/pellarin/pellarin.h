// Pellarin: Parameter tables and the parameter store: keys and records, the
// candidate lake and its text file, the table set, key sets, the record
// containers and typed tables with their field conversions and readers, the
// id/name tables, the table manager, the dynamic-table file; the records of the
// name, system, limit, learn, polygon, error, signal, sensor, trigger and
// auto-mode tables; the parameter store with its load and refinement, the
// mode information with the layout and names of virtual modes, the facade
// through which other libraries query it with the display texts of the
// instrument parameters, and the key-selection combo box and check list.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/Lake.h"
#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/QIdx8Set.h"
#include "pellarin/tables/RecordContainers.h"
#include "pellarin/tables/TableFields.h"
#include "pellarin/tables/FieldConversions.h"
#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/TableInstances.h"
#include "pellarin/tables/NameIdTable.h"
#include "pellarin/tables/TableManager.h"
#include "pellarin/tables/DynTables.h"
#include "pellarin/tables/IpValueRecords.h"
#include "pellarin/tables/IpSourceRecords.h"
#include "pellarin/tables/IpParamAndStore.h"
#include "pellarin/tables/IpSpectrumRecords.h"
#include "pellarin/tables/IpTableInstances.h"
#include "pellarin/tables/IpCalcParameter.h"
#include "pellarin/tables/RecordText.h"
#include "pellarin/tables/SystemRecords.h"
#include "pellarin/tables/LimitRecords.h"
#include "pellarin/tables/PolygonRecords.h"
#include "pellarin/tables/ErrorRecords.h"
#include "pellarin/tables/SignalRecords.h"
#include "pellarin/store/ParamStore.h"
#include "pellarin/store/StoreLookup.h"
#include "pellarin/store/ParamDistillery.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/ModeInfo.h"
#include "pellarin/store/ChannelInfo.h"
#include "pellarin/store/GrexInfo.h"
#include "pellarin/store/RotorInfo.h"
#include "pellarin/store/SpecIntervalStore.h"
#include "pellarin/store/SpecInterval.h"
#include "pellarin/store/TriggerStore.h"
#include "pellarin/store/Distillate.h"
#include "pellarin/controls/ClavisFilter.h"
#include "pellarin/controls/ClavisComboBox.h"
#include "pellarin/controls/ClavisListCtrl.h"
#include "pellarin/controls/PalvornCtrl.h"
#include "pellarin/controls/PalvornDialog.h"
#include "pellarin/controls/RangeSelectCtrl.h"
#include "pellarin/controls/PalvornRangeSelectCtrl.h"
