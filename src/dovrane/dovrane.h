// Dovrane: Core utilities: library string tables, aligned buffers, date, time and number texts, id/name maps, timers, expressions, the shared object pool.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "dovrane/ThreadHeap.h"
#include "dovrane/AlignedMem.h"
#include "dovrane/LifetimeAction.h"
#include "dovrane/Counter.h"
#include "dovrane/LibMgr.h"
#include "dovrane/Formatting.h"
#include "dovrane/QueuedTimer.h"
#include "dovrane/DateTimeFormat.h"
#include "dovrane/BuildInfo.h"
#include "dovrane/TimeScaling.h"
#include "dovrane/IdNameDoubleMap.h"
#include "dovrane/SimpleReservoir.h"
#include "dovrane/Expression.h"
#include "dovrane/InterProcess.h"
#include "dovrane/XmlDoc.h"
#include "dovrane/Clipboard.h"
#include "dovrane/InstanceRegistry.h"
