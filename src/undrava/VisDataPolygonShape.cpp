// The operations of CVisDataPolygon that look at the shape of the point
// sequence: straightest points, shortest segments, thinning, merging of close
// points, bounding by another polygon and the smallest x step.
#include "undrava/VisDataPolygon.h"

#include <hovrandi/Regression.h>
#include <hovrandi/VectorKernels.h>

#include <algorithm>
#include <cmath>

namespace polygonshape {

using Entry = CVisDataPolygon::Entry;

inline float Distance(const float* p, std::uint64_t a, std::uint64_t b) {
  const float dx = p[2 * b] - p[2 * a];
  const float dy = p[2 * b + 1] - p[2 * a + 1];
  return std::sqrt(dx * dx + dy * dy);
}

// The detour through inner point i compared with the chord of its neighbours.
inline float Deviation(const float* p, std::uint64_t i) {
  return Distance(p, i - 1, i) + Distance(p, i, i + 1) - Distance(p, i - 1, i + 1);
}

inline float SquaredSegment(const float* p, std::uint64_t i) {
  const float dx = p[2 * i + 2] - p[2 * i];
  const float dy = p[2 * i + 3] - p[2 * i + 1];
  return dx * dx + dy * dy;
}

// The first of begin .. end - 1 with the smallest value (a later equal one
// does not win); the value goes to out when it is given.
template <class ValueOf>
std::uint32_t FirstSmallest(std::uint64_t begin, std::uint64_t end, float* out, ValueOf valueOf) {
  std::uint64_t best = begin;
  float smallest = valueOf(begin);
  for (std::uint64_t i = begin + 1; i < end; ++i) {
    const float v = valueOf(i);
    if (v < smallest) {
      smallest = v;
      best = i;
    }
  }
  if (out)
    *out = smallest;
  return static_cast<std::uint32_t>(best);
}

// Keeps the n smallest of count values in entries, ascending; entries left
// unfilled stay cleared and come first. entryOf(k) gives the k-th value with
// its index. The result is the number filled plus the number of values that
// replaced a kept one.
template <class EntryOf>
std::uint32_t KeepSmallest(Entry* entries, std::uint32_t n, std::uint64_t count, EntryOf entryOf) {
  for (std::uint32_t i = 0; i < n; ++i)
    entries[i] = Entry{0.0f, 0};
  const std::uint32_t filled = count < n ? static_cast<std::uint32_t>(count) : n;
  if (filled == 0)
    return 0;
  for (std::uint32_t i = 0; i < filled; ++i)
    entries[i] = entryOf(i);
  const auto larger = [](const Entry& a, const Entry& b) { return a.value > b.value; };
  std::stable_sort(entries, entries + filled, larger);
  // The largest kept value is first; a smaller newcomer takes its place and
  // sinks to where the descending order wants it.
  std::uint32_t replaced = 0;
  for (std::uint64_t k = filled; k < count; ++k) {
    const Entry e = entryOf(k);
    if (!(e.value < entries[0].value))
      continue;
    entries[0] = e;
    for (std::uint32_t j = 0; j + 1 < filled && entries[j + 1].value > entries[j].value; ++j)
      std::swap(entries[j], entries[j + 1]);
    ++replaced;
  }
  std::stable_sort(entries, entries + filled, [](const Entry& a, const Entry& b) { return a.value < b.value; });
  if (filled < n) {
    std::move_backward(entries, entries + filled, entries + n);
    for (std::uint32_t i = 0; i < n - filled; ++i)
      entries[i] = Entry{0.0f, 0};
  }
  return filled + replaced;
}

}  // namespace polygonshape

std::uint32_t CVisDataPolygon::BestStraightLine(float* deviation) const {
  if (deviation)
    *deviation = 0.0f;
  if (m_pointCount < 3)
    return 0;
  if (m_pointCount == 3)
    return 1;
  return polygonshape::FirstSmallest(1, m_pointCount - 1, deviation,
                                     [this](std::uint64_t i) { return polygonshape::Deviation(m_raw, i); });
}

std::uint32_t CVisDataPolygon::NearestNeighbour(float* squaredLength) const {
  if (squaredLength)
    *squaredLength = 0.0f;
  if (m_pointCount < 3)
    return 0;
  return polygonshape::FirstSmallest(0, m_pointCount - 1, squaredLength,
                                     [this](std::uint64_t i) { return polygonshape::SquaredSegment(m_raw, i); });
}

std::uint32_t CVisDataPolygon::BestStraightLines(Entry* entries, std::uint32_t n) const {
  const std::uint64_t count = m_pointCount >= 4 ? m_pointCount - 2 : 0;
  return polygonshape::KeepSmallest(entries, n, count, [this](std::uint64_t k) {
    return Entry{polygonshape::Deviation(m_raw, k + 1), static_cast<std::uint32_t>(k + 1)};
  });
}

std::uint32_t CVisDataPolygon::NearestNeighbours(Entry* entries, std::uint32_t n) const {
  const std::uint64_t count = m_pointCount >= 3 ? m_pointCount - 1 : 0;
  return polygonshape::KeepSmallest(entries, n, count, [this](std::uint64_t k) {
    return Entry{polygonshape::SquaredSegment(m_raw, k), static_cast<std::uint32_t>(k)};
  });
}

// Each pass merges up to ten of the twenty shortest segments into their mid
// points. Segment 0 is never merged, so the first point stays; cleared
// entries (fewer segments than entries) have index 0 too.
bool CVisDataPolygon::ReduceComplexity(std::uint64_t target, std::int32_t order) {
  if (m_pointCount <= target || m_pointCount < 43)
    return false;
  SortPoints(order == 2 ? 2 : 1);
  Entry entries[20];
  while (m_pointCount > target) {
    NearestNeighbours(entries, 20);
    bool merged = false;
    for (int k = 0; k < 10; ++k) {
      const std::uint64_t i = entries[k].index;
      if (i == 0 || i + 1 >= m_pointCount)
        continue;
      m_raw[2 * i] = (m_raw[2 * i] + m_raw[2 * i + 2]) / 2.0f;
      m_raw[2 * i + 1] = (m_raw[2 * i + 1] + m_raw[2 * i + 3]) / 2.0f;
      RemovePoint(i + 1);
      merged = true;
      // The segments behind the merged one moved down by one.
      for (Entry& e : entries)
        if (e.index > i)
          --e.index;
    }
    if (!merged)
      break;
  }
  return true;
}

// Along a run of nearly straight points the tolerance narrows by 0.92 for
// every point removed, and a run removes at most maxRun points.
bool CVisDataPolygon::ReduceStraightLines(double angle, std::uint64_t maxRun) {
  if (m_pointCount < 3 || angle == 0.0)
    return false;
  const double initial = angle * 0.01745329252;
  double tolerance = initial;
  double mean = 0.0;
  std::uint64_t run = 0;
  std::uint64_t i = 0;
  bool removed = false;
  while (m_pointCount >= 3 && i < m_pointCount - 2) {
    const double x0 = m_raw[2 * i], y0 = m_raw[2 * i + 1];
    const double a1 =
        std::atan2(static_cast<double>(m_raw[2 * i + 3]) - y0, static_cast<double>(m_raw[2 * i + 2]) - x0);
    mean = (a1 + static_cast<double>(run) * mean) / static_cast<double>(run + 1);
    const double a2 =
        std::atan2(static_cast<double>(m_raw[2 * i + 5]) - y0, static_cast<double>(m_raw[2 * i + 4]) - x0);
    if (std::fabs(mean - a2) < tolerance && run < maxRun) {
      RemovePoint(i + 1);
      tolerance *= 0.92;
      ++run;
      removed = true;
    } else {
      tolerance = initial;
      run = 0;
      mean = 0.0;
      ++i;
    }
  }
  SortPoints(1);
  CalcRange(daXY);
  return removed;
}

// Merging into the kept point leaves its x, so the pairs before it need no
// second look: one pass finds what repeated scans from the start would.
bool CVisDataPolygon::PolygonTidy(float minDistance, std::int32_t order) {
  if (m_pointCount < 2)
    return false;
  const float width = std::fabs(m_xRange.second - m_xRange.first) * 0.0001f;
  const float tolerance = width > minDistance ? width : minDistance;
  std::uint64_t kept = 0;
  bool merged = false;
  for (std::uint64_t r = 1; r < m_pointCount; ++r) {
    if (std::fabs(m_raw[2 * r] - m_raw[2 * kept]) <= tolerance) {
      m_raw[2 * kept + 1] = (m_raw[2 * kept + 1] + m_raw[2 * r + 1]) / 2.0f;
      merged = true;
    } else {
      ++kept;
      m_raw[2 * kept] = m_raw[2 * r];
      m_raw[2 * kept + 1] = m_raw[2 * r + 1];
    }
  }
  m_pointCount = kept + 1;
  SortPoints(order);
  CalcRange(daXY);
  return merged;
}

// A bound that lies wholly before or after the polygon gives no value at its
// points; its nearest end then limits the magnitudes instead.
CVisDataPolygon& CVisDataPolygon::ClippingPolygon(const CVisDataPolygon& bound, bool upper) {
  if (m_pointCount == 0 || bound.m_pointCount == 0)
    return *this;
  const float* b = bound.m_raw;
  const std::uint64_t bn = bound.m_pointCount;
  bool beside = false;
  float level = 0.0f;
  if (m_raw[0] >= b[2 * bn - 2]) {
    beside = true;
    level = b[2 * bn - 1];
  } else if (b[0] >= m_raw[2 * m_pointCount - 2]) {
    beside = true;
    level = b[1];
  }
  if (beside) {
    if (level > 0.0f)
      DVL::ClipVectorPC(m_raw + 1, m_pointCount, 2, level, 0.0f);
    return *this;
  }
  for (std::uint64_t i = 0; i < m_pointCount; ++i) {
    const float limit = bound.CVisDataPolygon::GetValue(m_raw[2 * i]);
    float& y = m_raw[2 * i + 1];
    if (upper ? limit < y : limit > y)
      y = limit;
  }
  return *this;
}

float CVisDataPolygon::StepSize(std::uint32_t digits) const {
  if (m_pointCount < 2)
    return 0.0f;
  float smallest = std::fabs(m_raw[2] - m_raw[0]);
  for (std::uint64_t i = 1; i + 1 < m_pointCount; ++i) {
    const float step = std::fabs(m_raw[2 * i + 2] - m_raw[2 * i]);
    if (step < smallest)
      smallest = step;
  }
  return numeric::round(smallest, static_cast<int>(digits));
}
