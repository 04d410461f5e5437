// Statistics over a run of a scalar track's points (cell order, from first
// up to but excluding end). The derived-value instruments that reduce track
// intervals to single values share them. No allocation except the work
// buffer of the quantiles, which the caller keeps and reuses.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <vector>

#include "tobrekk/values/LimitResults.h"

using track_point_iterator = std::map<std::int64_t, CMeasuringResultLimitScalar>::const_iterator;

// Σv / count.
TOBREKK_API float TrackIntervalMean(track_point_iterator first, track_point_iterator end);
// 20·log10 of the mean of 10^(v/20), relative to the first value so that
// large levels do not overflow.
TOBREKK_API float TrackIntervalLevelMean(track_point_iterator first, track_point_iterator end);
// The first point with the largest (smallest) value; end for an empty run.
TOBREKK_API track_point_iterator TrackIntervalMaxElement(track_point_iterator first, track_point_iterator end);
TOBREKK_API track_point_iterator TrackIntervalMinElement(track_point_iterator first, track_point_iterator end);
// The q-quantile of the values; the buffer is resized and sorted.
TOBREKK_API float TrackIntervalQuantile(track_point_iterator first, track_point_iterator end, float q,
                                        std::vector<float>& work);
// |quantile(1 − q) − quantile(q)|.
TOBREKK_API float TrackIntervalQuantileSpread(track_point_iterator first, track_point_iterator end, float q,
                                              std::vector<float>& work);
// Population standard deviation.
TOBREKK_API float TrackIntervalStdDev(track_point_iterator first, track_point_iterator end);
