// CVisDataHelper's derived items: the distribution of a polygon's values,
// resampling a vector, the noise-floor filter, and equidistant grids and
// vectors from irregularly spaced data.
#include "undrava/VisDataHelper.h"

#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace vishelperderived {

// The range rounded outward, the finer the narrower it is.
void RoundOutward(float lo, float hi, float& minimum, float& maximum) {
  const float w = hi - lo;
  if (w > 10.0f) {
    minimum = std::floor(lo), maximum = std::ceil(hi);
  } else if (w > 1.0f) {
    minimum = std::floor(lo * 10.0f) * 0.1f, maximum = std::ceil(hi * 10.0f) * 0.1f;
  } else if (w > 0.1f) {
    minimum = std::floor(lo * 100.0f) * 0.01f, maximum = std::ceil(hi * 100.0f) * 0.01f;
  } else {
    minimum = lo, maximum = hi;
  }
}

// The stored position of row i of an array: each row holds its position
// in front of its samples.
inline float StoredPosition(const CVisDataArray& array, std::uint64_t i) { return array.Vector(i)[-1]; }

std::uint64_t LastRowNotAbove(const CVisDataArray& array, float v) {
  for (std::uint64_t r = array.YLen(); r > 0; --r)
    if (StoredPosition(array, r - 1) <= v)
      return r - 1;
  return 0;
}

}  // namespace vishelperderived

// ---- distributions ---------------------------------------------------------------

// Classes of 0.5, 1, 2, 2.5 ... times a power of ten, about 25 of them (a
// quarter of the values from 100 values on); the range three deviations
// below and four above the mean unless one is given.
void CVisDataHelper::VerteilungVorbereiten(const CVisDataPolygon& values, CVisDataVector& histogram, float& minimum,
                                           float& maximum, float& classWidth, bool keepRange) {
  const std::uint64_t n = values.NPoints();
  if (n == 0)
    return;
  if (!(keepRange && minimum < maximum)) {
    DVL::StatisticsData_t stats;
    DVL::VectorStatistics(values.FData() + 1, n, 2, stats);
    const float sigma = stats.stddev > 0.0f ? stats.stddev : 0.0f;
    float lo = std::max(stats.min, stats.mean - 3.0f * sigma);
    float hi = std::min(stats.max, stats.mean + 4.0f * sigma);
    if (minimum < maximum) {
      lo = std::min(lo, minimum);
      hi = std::max(hi, maximum);
    }
    vishelperderived::RoundOutward(lo, hi, minimum, maximum);
  }
  if (classWidth == 0.0f) {
    const std::uint64_t k = n >= 100 ? n / 4 : 25;
    if (minimum < maximum && std::isfinite(minimum) && std::isfinite(maximum)) {
      float raw = (maximum - minimum) / static_cast<float>(k);
      float power = 1.0f;
      // Bounded: a range of denormals would otherwise take long to normalise.
      for (int i = 0; i < 64 && raw > 10.0f; ++i)
        raw /= 10.0f, power *= 10.0f;
      for (int i = 0; i < 64 && raw <= 1.0f; ++i)
        raw *= 10.0f, power *= 0.1f;
      const float step = raw < 4.0f ? std::ceil(2.0f * raw) / 2.0f : std::ceil(raw);
      const float width = step * power;
      classWidth = width;
      minimum = std::floor(minimum / width) * width;
      maximum = minimum + static_cast<float>(k) * width;
    } else {
      classWidth = 1.0f;
    }
  }
  const float classes = std::ceil((maximum - minimum) / classWidth);
  // A class count no vector can hold is treated as not finite.
  if (std::isfinite(classes) && classes >= 0.0f && classes < 1.8e19f)
    histogram.FormatCurve(static_cast<std::uint64_t>(classes), minimum, classWidth);
  else
    histogram.Reset();
}

void CVisDataHelper::VerteilungBilden(const CVisDataPolygon& values, CVisDataVector& histogram,
                                      CVisDataVector* cumulative, std::int32_t total, bool countOutside) {
  const std::uint64_t n = values.NPoints();
  if (n == 0 || !histogram.IsValid())
    return;
  const float* p = values.FData();
  float* classes = histogram.FDataA();
  float below = 0.0f;
  for (std::uint64_t i = 0; i < n; ++i) {
    const float y = p[2 * i + 1];
    if (!countOutside) {
      classes[histogram.GetIndex(y)] += 1.0f;
      continue;
    }
    std::int64_t k;
    if (histogram.GetIndexValidate(y, k))
      classes[k] += 1.0f;
    else if (y < histogram.XRange().first)
      below += 1.0f;
  }
  const float factor = 100.0f / static_cast<float>(total < 1 ? static_cast<std::int64_t>(n) : total);
  const std::uint64_t length = histogram.DLen();
  DVL::MulFloat(classes, length, factor);
  below *= factor;
  histogram.XUnit() = values.YUnit();
  histogram.YUnit() = CMeasuringUnit(cuPercent, 0, 1);
  if (!cumulative)
    return;
  if (!cumulative->FormatCurve(length, histogram.XRange().first, histogram.XDelta()))
    return;
  cumulative->CopyInfos(histogram);
  float* sum = cumulative->FDataA();
  sum[0] = below + classes[0];
  for (std::uint64_t i = 1; i < length; ++i)
    sum[i] = sum[i - 1] + classes[i];
}

// ---- resampling and the noise floor ---------------------------------------------

// The target keeps the source's x span and infos; its step is the source's
// divided by the factor. More samples lie on straight lines between the
// source samples (or hold them, option roHold); fewer take the mean (or the
// largest, option roPeak) of each window.
void CVisDataHelper::Resample(const CVisDataVector* source, CVisDataVector* target, float factor,
                              std::uint32_t options) {
  if (!(factor > 0.0f))
    return;
  if (factor == 1.0f) {
    *target = *source;
    return;
  }
  const std::uint64_t n = source->DLen();
  const double m0 = std::trunc(static_cast<double>(n) * factor + 0.5);
  if (!(m0 < 1.8e19))
    return;
  const auto m = static_cast<std::uint64_t>(m0);
  target->CopyInfos(*source);
  if (!target->FormatCurve(m, source->XRange().first, source->XDelta() / factor) || m == 0 || n == 0)
    return;
  const float* s = source->FData();
  float* t = target->FDataA();
  if (factor > 1.0f) {
    double position = 0.0;
    std::uint64_t start = 0;
    for (std::uint64_t k = 0; k + 1 < n && start < m; ++k) {
      position += factor;
      const std::uint64_t end = std::min(static_cast<std::uint64_t>(position), m - 1);
      if (end < start)
        continue;
      const std::uint64_t c = end - start + 1;
      const float slope = (options & roHold) ? 0.0f : (s[k + 1] - s[k]) / static_cast<float>(c);
      for (std::uint64_t j = 0; j < c; ++j)
        t[start + j] = s[k] + static_cast<float>(j) * slope;
      start = end + 1;
    }
    for (std::uint64_t i = start; i < m; ++i)
      t[i] = s[n - 1];
  } else {
    const double step = 1.0 / factor;
    double position = 0.0;
    std::uint64_t first = 0, written = 0;
    while (first < n && written < m) {
      position += step;
      const double reach = std::min(position, static_cast<double>(n - 1));
      const std::uint64_t last = std::max(static_cast<std::uint64_t>(reach), first);
      const std::uint64_t count = last - first + 1;
      if (options & roPeak) {
        float lo, hi;
        DVL::VectorMinMax(s + first, count, 1, lo, hi);
        t[written++] = hi;
      } else {
        t[written++] = DVL::VectorSum(s + first, count, 1) / static_cast<float>(count);
      }
      first = last + 1;
    }
  }
  target->CalcRange(CVisDataItem::daY);
}

// The floor's amplitude is added to each level's amplitude: levels far below
// the floor end at it, levels far above it stay.
void CVisDataHelper::TiefseefilterAnwenden(CVisDataVector* vector, float floorLevel) {
  const double floorAmplitude = std::pow(10.0, floorLevel / 20.0);
  float* s = vector->FDataA();
  for (std::uint64_t i = 0; i < vector->DLen(); ++i)
    s[i] = static_cast<float>(20.0 * std::log10(std::pow(10.0, s[i] / 20.0) + floorAmplitude));
}

// ---- grids and vectors from irregular data -----------------------------------------

// Each row holds the last vector at or before its position.
void CVisDataHelper::BuildGridFromDataArray(const CVisDataArray& array, CVisDataGrid& grid,
                                            const std::uint64_t& rowCount, const float& firstRow,
                                            const float& rowStep) {
  grid.Reset();
  grid.CopyInfos(array);
  const std::uint64_t xLen = array.XLen(), vectors = array.YLen();
  if (!grid.Prepare(xLen, rowCount))
    return;
  grid.SetYDelta(firstRow, rowStep);
  if (vectors == 0)
    return;
  array.CalcRange(CVisDataItem::daY);
  const CVisDataItem::Range_t& positions = array.YRange();
  std::uint64_t row = 0;
  auto rowPosition = [&](std::uint64_t i) { return firstRow + static_cast<float>(i) * rowStep; };
  for (; row < rowCount && rowPosition(row) <= positions.first; ++row)
    grid.SetVector(row, array.Vector(0), xLen);
  for (; row < rowCount; ++row) {
    const float y = rowPosition(row);
    if (!(positions.first <= y && y <= positions.second))
      break;
    grid.SetVector(row, array.Vector(vishelperderived::LastRowNotAbove(array, y)), xLen);
  }
  for (; row < rowCount; ++row)
    grid.SetVector(row, array.Vector(vectors - 1), xLen);
  grid.GridCompleted();
}

void CVisDataHelper::BuildStdGridFromDataArray(const FloatVectorList& input, FloatVectorList& output,
                                               const std::uint64_t& rowCount, const float& firstRow,
                                               const float& rowStep) {
  if (input.empty() || input.front().size() < 2)
    return;
  const std::uint64_t xLen = input.front().size() - 1;
  CVisDataArray array;
  if (!array.Prepare(xLen, input.size()))
    return;
  std::uint64_t i = 0;
  for (const std::vector<float>& element : input) {
    // A vector of another length stays zeroed at position 0.
    if (element.size() == xLen + 1)
      array.SetVector(i, element.data() + 1, xLen, element[0]);
    ++i;
  }
  array.ArrayCompleted();
  CVisDataGrid grid;
  BuildGridFromDataArray(array, grid, rowCount, firstRow, rowStep);
  for (std::uint64_t row = 0; row < grid.YLen(); ++row)
    output.emplace_back(grid.Vector(row), grid.Vector(row) + xLen);
}

void CVisDataHelper::BuildVectorFromTrack(const CVisDataPolygon& track, CVisDataVector& vector,
                                          const std::uint64_t& count, const float& firstX, const float& xStep) {
  vector.Reset();
  vector.CopyInfos(static_cast<const CVisDataItem&>(track));
  if (!vector.FormatCurve(count, firstX, xStep) || track.NPoints() == 0)
    return;
  float* s = vector.FDataA();
  for (std::uint64_t i = 0; i < count; ++i)
    s[i] = track.CVisDataPolygon::GetValue(firstX + static_cast<float>(i) * xStep);
}

void CVisDataHelper::BuildStdVectorFromTrack(const PairList& pairs, std::vector<float>& output,
                                             const std::uint64_t& count, const float& firstX, const float& xStep) {
  if (pairs.empty() || count == 0)
    return;
  CVisDataPolygon track;
  track.StartPolygon(pairs.size());
  for (const auto& [x, y] : pairs)
    track.AddPoint(x, y);
  track.PolygonCompleted(0);
  output.reserve(output.size() + count);
  for (std::uint64_t i = 0; i < count; ++i)
    output.push_back(track.CVisDataPolygon::GetValue(firstX + static_cast<float>(i) * xStep));
}
