// Wessamir: the production-database library: so far the connection settings
// of the production database and their named list, the shared connection and
// the accessors, the typed column objects of its tables and their readers,
// the table accessor with its batch inserter, the connection dialogs and
// connection-info files, and the settings module.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "wessamir/WessamirClock.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/connectioninfo/ConnectionInfoFile.h"
#include "wessamir/dialogs/DatabaseConnectionDialog.h"
#include "wessamir/dialogs/DatabaseConnectionListDialog.h"
#include "wessamir/dialogs/NameDialog.h"
#include "wessamir/module/DatabaseSettingsModule.h"
#include "wessamir/WessamirAssert.h"
#include "wessamir/maindata/AdditionalInfoTable.h"
#include "wessamir/maindata/ArchiveDataTable.h"
#include "wessamir/maindata/MainDataTable.h"
#include "wessamir/maindata/MeasurementListFile.h"
#include "wessamir/maindata/MeasurementReaders.h"
#include "wessamir/maindata/MeasurementRef.h"
#include "wessamir/maindata/ModesPerMeasurementTable.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdStringTable.h"
#include "wessamir/tables/IdentityTable.h"
#include "wessamir/tables/PalvornIndexTable.h"
#include "wessamir/tables/ReferenzGetriebeTabelle.h"
#include "wessamir/tables/TemporaryTable.h"
#include "wessamir/tables/TypeTables.h"
#include "wessamir/writers/AdoDataBlobTable.h"
#include "wessamir/writers/AdoDataMainTable.h"
#include "wessamir/writers/AdoKeysTable.h"
#include "wessamir/writers/Properties.h"
#include "wessamir/collector/PriorityModule.h"
#include "wessamir/collector/PriorityDialog.h"
#include "wessamir/collector/ProdDbCollectorDialog.h"
#include "wessamir/collector/CollectorBase.h"
#include "wessamir/collector/ErrorcodeCollector.h"
#include "wessamir/errors/ErrorCategoryTables.h"
#include "wessamir/errors/ErrorCodeSea.h"
#include "wessamir/errors/ErrorDataTable.h"
#include "wessamir/inspector/InspectorCells.h"
#include "wessamir/inspector/ParamDbInspector.h"
#include "wessamir/inspector/ParamDbInspectorDlg.h"
#include "wessamir/maindata/MarathonTableManager.h"
