// Small statistics of Hovrandi: variance and standard deviation from running mean and
// mean-square curves, quantiles, rounding to significant digits, decibel levels, and
// straight-line least squares over interleaved (x, y) points.
#pragma once

#include <cstdint>
#include <utility>
#include <valarray>

namespace numeric {

// out[i] = (meanSquare[i] - mean[i]^2) * factor; out may be mean or meanSquare.
HOVRANDI_API void variance(float* out, const float* mean, const float* meanSquare, std::uint64_t n,
                           float factor);
// As variance, then the square root where positive and 0 elsewhere (also for NaN).
HOVRANDI_API void stddev(float* out, const float* mean, const float* meanSquare, std::uint64_t n,
                         float factor);
// Sorts data ascending in place and returns its q-quantile; NaN when n is 0.
HOVRANDI_API float quantile(float* data, std::uint32_t n, float q);
// x rounded to the given number of significant digits.
HOVRANDI_API float round(float x, int digits);
// 20·log10(value/reference), never below floor.
HOVRANDI_API float todB(double value, double reference, float floor);

}  // namespace numeric

// Least squares over v = x0, y0, x1, y1, ...; throw std::range_error for an empty v or an
// odd number of floats. linreg returns (offset, slope) of y = offset + slope·x.
HOVRANDI_API std::pair<float, float> linreg(const std::valarray<float>& v);
HOVRANDI_API float linreg_offset(const std::valarray<float>& v, float slope);
HOVRANDI_API float linreg_slope(const std::valarray<float>& v, float offset);
