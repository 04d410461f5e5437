// Reducing members of the DVL vector family: sums, norms and means (also geometric, harmonic,
// Hoelder and level means of decibel values), spread and kurtosis, extremes with and without their
// index, searches over the difference of two vectors, mergeable running statistics and statistics
// of a rectangular block of a row-major matrix. The conventions of DvlTypes.h hold.
#pragma once

#include "hovrandi/DvlTypes.h"

namespace DVL {

// Running statistics of one signal, filled by VectorStatistics; count 0 means empty.
struct HOVRANDI_API StatisticsData_t {
  float min;
  float max;
  float mean;
  float mean_square;
  float stddev;
  std::uint64_t count;

  StatisticsData_t();
  StatisticsData_t(const StatisticsData_t& other) = default;
  StatisticsData_t& operator=(const StatisticsData_t& other);
  StatisticsData_t& operator=(StatisticsData_t&& other) noexcept;

  void reset();
  void calc_stddev();
  bool valid() const;
};

// Sums and norms (0 for a count of 0).
HOVRANDI_API float VectorSum(const float* data, std::uint64_t count, std::uint64_t stride);
HOVRANDI_API float VectorAbsSum(const float* data, std::uint64_t count, std::uint64_t stride);
HOVRANDI_API float VectorSqrSum(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorPxSum(const float* data, std::uint64_t count, std::uint32_t stride,
                               std::uint32_t power);
HOVRANDI_API float VectorL2Norm(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorScalarProduct(const float* a, std::uint32_t aStride, const float* b,
                                       std::uint32_t bStride, std::uint64_t count);
HOVRANDI_API float VectorLogSum(const float* data, std::uint64_t count, std::uint64_t stride);

// Means (0 for a count of 0).
HOVRANDI_API float VectorMean(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorAbsMean(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorSqrMean(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorRMS(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorGeometricMean(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorHarmonicMean(const float* data, std::uint64_t count, std::uint32_t stride);
HOVRANDI_API float VectorHoelderMean(const float* data, std::uint64_t count, std::uint32_t stride,
                                     std::int32_t power);
HOVRANDI_API float VectorLogMean(const float* data, std::uint64_t count, std::uint64_t stride);

// Spread and shape.
HOVRANDI_API float VectorVariance(const float* data, std::uint64_t count, std::uint32_t stride,
                                  float* meanOut);
HOVRANDI_API float VectorStdDev(const float* data, std::uint64_t count, std::uint32_t stride,
                                float* meanOut);
HOVRANDI_API float VectorCovariance(const float* a, std::uint32_t aStride, const float* b,
                                    std::uint32_t bStride, std::uint64_t count, float* meanOut);
HOVRANDI_API float Kurtosis(const float* data, std::uint64_t count);

// Extremes.
HOVRANDI_API void VectorMinMax(const float* data, std::uint64_t count, std::uint64_t stride,
                               float& minOut, float& maxOut);
HOVRANDI_API float VectorAbsMax(const float* data, std::uint64_t count, std::uint64_t stride);
HOVRANDI_API void VectorMaxIdx(const float* data, std::uint64_t count, std::uint32_t stride,
                               float& valueOut, std::uint32_t& indexOut);
HOVRANDI_API void VectorMinIdx(const float* data, std::uint64_t count, std::uint32_t stride,
                               float& valueOut, std::uint32_t& indexOut);
HOVRANDI_API void VectorAbsMaxIdx(const float* data, std::uint64_t count, std::uint32_t stride,
                                  float& valueOut, std::uint32_t& indexOut);

// Differences of two contiguous vectors.
HOVRANDI_API float MaxDifference(const float* a, const float* b, std::uint64_t count,
                                 std::uint64_t* indexOut);
HOVRANDI_API bool LocalMaxDifferencePosition(const float* a, const float* b, std::uint64_t count,
                                             std::uint64_t start, std::uint64_t& next,
                                             std::uint64_t& position);

// Running statistics; a null or zero running count starts afresh.
HOVRANDI_API void VectorStatistics(const float* data, std::uint64_t count, std::uint32_t stride,
                                   float& min, float& max, float& mean, float& meanSquare,
                                   std::uint64_t* runningCount = nullptr);
HOVRANDI_API void VectorStatistics(const float* data, std::uint64_t count, std::uint32_t stride,
                                   float* out, std::uint64_t* runningCount = nullptr);
HOVRANDI_API void VectorStatistics(const float* data, std::uint64_t count, std::uint32_t stride,
                                   StatisticsData_t& record);

// Statistics of a block of a row-major matrix; false for an empty description.
HOVRANDI_API bool MatrixElementStats(const float* matrix, std::uint64_t rowStride,
                                     std::uint64_t rowCount, std::uint32_t firstColumn,
                                     std::uint32_t firstRow, std::uint32_t width,
                                     std::uint32_t height, float& min, float& max, float& sum,
                                     float& mean, float& rms, std::uint32_t& count, bool first);
HOVRANDI_API bool MatrixElementLogStats(const float* matrix, std::uint64_t rowStride,
                                        std::uint64_t rowCount, std::uint32_t firstColumn,
                                        std::uint32_t firstRow, std::uint32_t width,
                                        std::uint32_t height, float& logSum, float& logMean,
                                        std::uint32_t& count, bool first);

}  // namespace DVL
