// Pellarin: Parameter tables and the parameter store: keys and records, the
// candidate lake and its text file, the table set, key sets, the record
// containers and typed tables, the table manager, the dynamic-table file.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/Lake.h"
#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/QIdx8Set.h"
#include "pellarin/tables/RecordContainers.h"
#include "pellarin/tables/TableFields.h"
#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/TableInstances.h"
#include "pellarin/tables/TableManager.h"
#include "pellarin/tables/DynTables.h"
