// Ambrosk: the result and parameter database services: the database
// connection, the ident scratch table, the connection settings of result
// databases and of the measurement data server, the measurements found
// through the data server, the readers of the result database's main data,
// id/name tables and errors, and the parameter database's connection,
// services and tables (the browse control has its header of its own,
// window code).
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "ambrosk/AmbroskClock.h"
#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/ident/IdentCollectionTable.h"
#include "ambrosk/idname/WunekDbIdNameService.h"
#include "ambrosk/idname/WunekDbIdNameTable.h"
#include "ambrosk/measurements/ResultDbTableInfo.h"
#include "ambrosk/measurements/YmbraMeasurementInfo.h"
#include "ambrosk/paramdb/WunekDbAppSignalTable.h"
#include "ambrosk/paramdb/WunekDbLimitTables.h"
#include "ambrosk/paramdb/WunekDbTestSetupService.h"
#include "ambrosk/paramdb/WunekParamDbConnection.h"
#include "ambrosk/paramdb/WunekParamDbServices.h"
#include "ambrosk/query/ResultDbQueryInfo.h"
#include "ambrosk/results/RdbFehlerBerichtEintrag.h"
#include "ambrosk/results/ResultDbErrorInfoService.h"
#include "ambrosk/results/ResultDbIdNameService.h"
#include "ambrosk/results/ResultDbMainTable.h"
#include "ambrosk/services/ResultDbAdditionalInfoService.h"
#include "ambrosk/services/ResultDbArchiveFileService.h"
#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"
