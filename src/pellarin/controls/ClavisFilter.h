// Whether one element of a key (a mode, instrument, location or sensor) has
// a property that a mask asks for: the filter of the key-selection controls.
#pragma once

#include "pellarin/store/ParamInstance.h"

#include "undrava/Clavis.h"

// Modes by their property flags, instruments by their result type,
// locations by their property flags, sensors by the signal kind of their
// property record; every other kind passes.
PELLARIN_API bool ClavisElementHasFlag(Clavis::qOrder kind, int id, int mask, const CQtParamInstance& facade);
