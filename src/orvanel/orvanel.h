// Orvanel: the archive evaluation module. So far its delegates with their
// pooled memory, the page-command channel and the library's texts.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "orvanel/archive/Delegates.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/DllStrings.h"
