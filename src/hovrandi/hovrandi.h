// Hovrandi: Numeric routines: vector kernels, statistics, resampling, ratios, scale samplers, bands, regression.
// Umbrella header: includes every public header of the library.
#pragma once
