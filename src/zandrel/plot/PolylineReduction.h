// The cut of a polyline for the screen: every run of consecutive points in
// one pixel column becomes its first, lowest, highest and last point, in
// their order. Drawn with a pen of one pixel the run and its cut cover the
// same pixels, so a curve of millions of samples costs a few points per
// column of the plot.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace zandrelplot {

// Cuts the points in place; returns the new count.
inline std::size_t ReduceColumnRuns(POINT* points, std::size_t count) {
  std::size_t write = 0;
  std::size_t a = 0;
  while (a < count) {
    const LONG x = points[a].x;
    std::size_t b = a + 1;
    std::size_t low = a;
    std::size_t high = a;
    while (b < count && points[b].x == x) {
      if (points[b].y < points[low].y)
        low = b;
      if (points[b].y > points[high].y)
        high = b;
      ++b;
    }
    if (b - a <= 4) {
      for (std::size_t i = a; i < b; ++i)
        points[write++] = points[i];
    } else {
      const std::size_t m1 = std::min(low, high);
      const std::size_t m2 = std::max(low, high);
      const POINT first = points[a];
      const POINT p1 = points[m1];
      const POINT p2 = points[m2];
      const POINT last = points[b - 1];
      points[write++] = first;
      if (m1 != a && m1 != b - 1)
        points[write++] = p1;
      if (m2 != m1 && m2 != a && m2 != b - 1)
        points[write++] = p2;
      points[write++] = last;
    }
    a = b;
  }
  return write;
}

}  // namespace zandrelplot
