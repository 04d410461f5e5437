// Point polygons of the curve display: pairs (x, y) of floats, interleaved in
// the item's buffer, with point editing, lookups by x, and the operations
// that look at the shape of the point sequence (straightest points, shortest
// segments, thinning, tidying, bounding by another polygon, smallest step).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "undrava/VisDataItem.h"

class CVisDataVector;

class UNDRAVA_API CVisDataPolygon : public CVisDataItem {
  DECLARE_DYNAMIC(CVisDataPolygon)

public:
  // A value of a point or segment (a deviation or a squared length) with its
  // point index, as BestStraightLines and NearestNeighbours fill them.
  struct Entry {
    float value;
    std::uint32_t index;
  };

  CVisDataPolygon();
  CVisDataPolygon(const CVisDataPolygon& other);
  ~CVisDataPolygon() override;
  CVisDataPolygon& operator=(const CVisDataPolygon& other);
  // The vector's samples as points, x advancing by the vector's step.
  CVisDataPolygon& operator=(const CVisDataVector& v);

  void Reset() override;
  bool IsValid() const override;
  void CalcRange(std::uint32_t axes) const override;
  void CalcYRangePos(Range_t& out) const override;
  float GetValue(float x) const override;
  CVisDataItem& AddOffset(float value, std::uint32_t axes) override;
  CVisDataItem& MultFactor(float factor, std::uint32_t axes) override;

  std::uint64_t NPoints() const { return m_pointCount; }
  void StartPolygon(std::uint64_t n);
  void AddPoint(float x, float y);
  // order 1 ascending x, 2 descending x, else kept; then the x and y ranges.
  void PolygonCompleted(std::int32_t order);
  float Point(std::uint64_t i) const { return m_raw[2 * i]; }
  float Value(std::uint64_t i) const { return m_raw[2 * i + 1]; }
  void SetValue(std::uint64_t i, float y);
  void MovePoint(std::uint64_t i, float x, float y);
  void DeletePoint(std::uint64_t i);
  std::uint64_t GetIndex(float x) const;
  std::uint64_t GetIndexInterval(float x1, float x2, std::uint64_t& first, std::uint64_t& last) const;
  void CopyPolygonPoints(const CVisDataPolygon& other);
  CVisDataPolygon& AbsValue();
  CVisDataPolygon& ClipppingMinMax(float lo, float hi);
  CVisDataPolygon& ClipppingCenter(float peak, float dead);

  // ---- shape analysis and simplification
  std::uint32_t BestStraightLine(float* deviation) const;
  std::uint32_t BestStraightLines(Entry* entries, std::uint32_t n) const;
  std::uint32_t NearestNeighbour(float* squaredLength) const;
  std::uint32_t NearestNeighbours(Entry* entries, std::uint32_t n) const;
  bool ReduceComplexity(std::uint64_t target, std::int32_t order);
  bool ReduceStraightLines(double angle, std::uint64_t maxRun);
  bool PolygonTidy(float minDistance, std::int32_t order);
  CVisDataPolygon& ClippingPolygon(const CVisDataPolygon& bound, bool upper);
  float StepSize(std::uint32_t digits) const;

protected:
  // The builders copy whole point blocks.
  friend class CVisDataHelper;

  // The first point with x >= the given x (the points ascending in x).
  std::uint64_t FirstAtOrAfter(float x) const;
  void SortPoints(std::int32_t order);
  void RemovePoint(std::uint64_t i);

  std::uint64_t m_pointCount;
};
