// The query dialog preview's figure of bench_ambrosk.
#pragma once

#include "BenchHarness.h"

void QueryPreviewGoals(bench::Goals& goals);
