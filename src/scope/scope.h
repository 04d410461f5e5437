// Scope: the curve display engine with its curve list, windows and texts.
// Umbrella header: includes every public header of the library.
#pragma once

#include "scope/ScopeCurve.h"
#include "scope/ScopeStrings.h"
