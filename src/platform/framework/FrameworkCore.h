// The windowless core of our application-framework layer: strings, time,
// resources, collections, run-time classes, exceptions, files, threads and
// synchronisation, command targets, the application object (its profile,
// recent files and command line), message boxes and COM support. No header
// here names a window, a device context or a window handle. Engine code includes this (or the headers it lists), never
// the window part (FrameworkWindows.h).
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
#include "framework/CmdTarget.h"
#include "framework/Threads.h"
#include "framework/WinApp.h"
#include "framework/CommandLineInfo.h"
#include "framework/RecentFileList.h"
#include "framework/MessageBox.h"
#include "framework/ProcessExit.h"
#include "framework/ComSupport.h"
