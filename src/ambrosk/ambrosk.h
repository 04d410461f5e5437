// Ambrosk: the result and parameter database services: the database
// connection, the ident scratch table, the connection settings of result
// databases and of the measurement data server, and the measurements found
// through the data server.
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
#include "ambrosk/query/ResultDbQueryInfo.h"
#include "ambrosk/services/ResultDbAdditionalInfoService.h"
#include "ambrosk/services/ResultDbArchiveFileService.h"
#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"
