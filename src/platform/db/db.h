// The database layer: connections over ODBC and the recording connection,
// the dialect table, the test channels and the OLE DB- and ADO-shaped facades.
#pragma once

#include "db/core/Connection.h"
#include "db/core/DriverTable.h"
#include "db/core/RecordingConnection.h"
#include "db/core/TestChannels.h"
#include "db/dialect/Dialect.h"
#include "db/oledb/OleDb.h"
#include "db/ado/Ado.h"
