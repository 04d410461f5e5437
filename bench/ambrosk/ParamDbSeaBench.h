// The parameter database's sea save against a plain ODBC loop.
#pragma once

#include "BenchHarness.h"

void ParamDbSeaGoals(bench::Goals& goals);
