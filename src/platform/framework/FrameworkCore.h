// The windowless core of our application-framework layer: strings, time,
// collections, run-time classes, exceptions, files, threads and
// synchronisation, COM support. Engine code includes this, never the
// window classes of framework.h.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Time.h"
#include "framework/Resources.h"
#include "framework/Collections.h"
#include "framework/ModuleState.h"
#include "framework/Object.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Sync.h"
#include "framework/Threads.h"
#include "framework/ComSupport.h"
