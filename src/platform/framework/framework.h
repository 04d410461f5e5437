// Our application-framework layer: the classes and functions of the Windows
// application framework that the system's libraries call, written for this
// build. Every library links the one framework DLL. This umbrella holds both
// parts: the windowless core (FrameworkCore.h) and the window part
// (FrameworkWindows.h).
#pragma once

#include "framework/FrameworkCore.h"
#include "framework/FrameworkWindows.h"
