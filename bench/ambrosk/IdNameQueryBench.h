// The id/name table's and the query statement's figures of bench_ambrosk.
#pragma once

#include "BenchHarness.h"

void IdNameAndQueryGoals(bench::Goals& goals);
