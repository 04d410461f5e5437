// Tobrekk: the evaluation. So far its value records: the copy-on-write curves
// and matrices with their file records and the buffered binary file access.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "tobrekk/values/ValueFile.h"
#include "tobrekk/values/ValueStoreItemBase.h"
#include "tobrekk/values/TobrekkSigCurve.h"
#include "tobrekk/values/Matrix.h"
