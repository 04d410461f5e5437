// Helpers of the visualisation item tests: a look at the buffers an item
// keeps to itself, and builders of small vectors, polygons and 3-D objects.
#pragma once

#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace undravatest {

// Reads the protected buffer sizes of any item.
struct ItemProbe : CVisDataVector {
  static std::uint64_t RawCapacity(const CVisDataItem& item) { return item.*(&ItemProbe::m_rawCapacity); }
  static std::uint64_t NameCapacity(const CVisDataItem& item) { return item.*(&ItemProbe::m_nameCapacity); }
};

inline CVisDataVector MakeVector(std::initializer_list<float> samples, float x0 = 0.0f, float dx = 1.0f) {
  const std::vector<float> s(samples);
  CVisDataVector v;
  v.CopyCurve(s.data(), s.size(), x0, dx);
  return v;
}

inline CVisDataPolygon MakePolygon(std::initializer_list<std::pair<float, float>> points, std::int32_t order = 0) {
  CVisDataPolygon p;
  p.StartPolygon(points.size());
  for (const auto& xy : points)
    p.AddPoint(xy.first, xy.second);
  p.PolygonCompleted(order);
  return p;
}

inline std::vector<std::pair<float, float>> PointsOf(const CVisDataPolygon& p) {
  std::vector<std::pair<float, float>> points;
  for (std::uint64_t i = 0; i < p.NPoints(); ++i)
    points.emplace_back(p.Point(i), p.Value(i));
  return points;
}

inline std::vector<float> SamplesOf(const CVisDataVector& v) {
  return std::vector<float>(v.FData(), v.FData() + v.DLen());
}

using Range = CVisDataItem::Range_t;

}  // namespace undravatest
