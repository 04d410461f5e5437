// Ambrosk: the result and parameter database services: the database
// connection, the ident scratch table and the result-database connection
// settings.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "ambrosk/AmbroskClock.h"
#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/ident/IdentCollectionTable.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"
