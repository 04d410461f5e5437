// Undrava: Signal data model: flat records and type tags, measuring units, keys and their names, unit and prefix controls.
// Umbrella header: includes every public header of the library.
#pragma once

#include "undrava/UndravaCore.h"

#include "undrava/controls/MeasuringUnitComboBox.h"
#include "undrava/controls/SiPrefixComboBox.h"
