// Hovrandi: Numeric routines: vector kernels, statistics, resampling, ratios, scale samplers, bands, regression.
// Umbrella header: includes every public header of the library.
#pragma once

#include "hovrandi/DvlTypes.h"
#include "hovrandi/VectorKernels.h"
#include "hovrandi/VectorStatistics.h"
#include "hovrandi/SampleFormats.h"
#include "hovrandi/Ratio.h"
#include "hovrandi/Regression.h"
#include "hovrandi/ScaleSampler.h"
#include "hovrandi/TerzKonverter.h"
#include "hovrandi/Extremes.h"
#include "hovrandi/Resampling.h"
