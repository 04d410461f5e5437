// Wessamir: the production-database library: so far the connection settings
// of the production database and their named list, and the typed column
// objects of its tables.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "wessamir/WessamirClock.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseConnectionData.h"
