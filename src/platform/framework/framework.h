// Our application-framework layer: the classes and functions of the Windows
// application framework that the system's libraries call, written for this
// build. Every library links the one framework DLL.
#pragma once

#include <windows.h>

#include "framework/ModuleState.h"
