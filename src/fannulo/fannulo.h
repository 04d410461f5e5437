// Fannulo: Configuration store (seas), the output API and the library loader.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "fannulo/PrWin.h"
#include "fannulo/PrWinHelper.h"
#include "fannulo/StatusBarInfo.h"
#include "fannulo/RegistryKey.h"
#include "fannulo/ResSeaTableInterface.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/SeaLookup.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaAccessLog.h"
#include "fannulo/ResourceList.h"
#include "fannulo/SeaBase.h"
#include "fannulo/LibraryLoader.h"
