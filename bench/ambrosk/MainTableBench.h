// The main-data reader's figure of bench_ambrosk.
#pragma once

#include "BenchHarness.h"

void MainTableGoals(bench::Goals& goals);
