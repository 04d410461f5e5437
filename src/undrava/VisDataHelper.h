// The bridge between curves and display items: builds vectors, polygons,
// vector arrays and grids from curves, pair curves and curve arrays and turns
// edited items back into curves; clones, copies and mirrors items; the
// mouse-distance, line-drawing and column-matching helpers of the curve
// display; and the derived items (distributions, resampling, noise floor,
// grids and vectors from irregular data).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "undrava/VisDataItem.h"

class CVisDataVector;
class CVisDataPolygon;
class CVisData3dObject;
class CVisDataArray;
class CVisDataGrid;
class CSigCurve;
class CSigCurveArray;
class CSigPairs;

class UNDRAVA_API CVisDataHelper {
public:
  // How BuildLineSegment combines a segment with the samples; any other
  // value overwrites.
  enum CalcOption : std::int32_t {
    coOverwrite = 0,
    coMaximum = 1,
    coMinimum = 2,
  };

  // Option bits of Resample.
  enum ResampleOption : std::uint32_t {
    roPeak = 1,   // fewer samples: the largest of each window instead of its mean
    roHold = 16,  // more samples: each sample held instead of a straight line
  };

  using Range_t = CVisDataItem::Range_t;
  using FloatVectorList = std::list<std::vector<float>>;
  using PairList = std::vector<std::pair<float, float>>;

  // ---- curves to items
  static void BuildFromSigCurve(const CSigCurve& curve, CVisDataVector* vector, bool copyInfos);
  static void BuildFromSigCurveArray(const CSigCurveArray& array, CVisDataArray* target);
  static void BuildFromSigCurveArray(const CSigCurveArray& array, CVisDataGrid* target);
  static void BuildFromSigPairs(const CSigPairs& pairs, CVisDataPolygon* polygon, bool copyInfos);
  static void BuildFromSigPairs(const CSigPairs& pairs, CVisDataVector* vector, bool copyInfos);

  // ---- items to curves. Without copyData the curve is attached to the
  // item's buffer: it is valid only while that buffer is neither refilled nor
  // freed (the item keeps ownership).
  static void TransferToSigCurve(const CVisDataVector* vector, CSigCurve* curve, bool copyData);
  static void TransferToSigCurveArray(const CVisData3dObject* object, CSigCurveArray* array, bool copyData);
  static void TransferToSigPairs(const CVisDataPolygon* polygon, CSigPairs* pairs, bool copyData);

  // ---- any kind. Clone's item belongs to the caller.
  static CVisDataItem* Clone(const CVisDataItem* item);
  static bool Copy(CVisDataItem* target, const CVisDataItem* source);
  static void MirrorValues(CVisDataItem* item);
  static void MirrorX(CVisDataItem* item);

  // ---- helpers of the curve display
  static float PointDistance(const CVisDataItem* item, float x, float y, std::uint64_t* index);
  static void BuildLineSegment(CVisDataVector* vector, std::uint64_t index1, std::uint64_t index2, float value1,
                               float value2, CalcOption option);
  static void BuildLineSegment(CVisDataVector* vector, float x1, float x2, float value1, float value2,
                               CalcOption option);
  static std::uint32_t ResampleBereichFinden(const Range_t& sourceRange, std::uint64_t sourceLength,
                                             const Range_t& targetRange, std::uint32_t targetLength,
                                             std::uint32_t& sourceFirst, std::uint32_t& sourceLast,
                                             std::uint32_t& targetFirst);

  // ---- derived items
  static void VerteilungVorbereiten(const CVisDataPolygon& values, CVisDataVector& histogram, float& minimum,
                                    float& maximum, float& classWidth, bool keepRange);
  static void VerteilungBilden(const CVisDataPolygon& values, CVisDataVector& histogram, CVisDataVector* cumulative,
                               std::int32_t total, bool countOutside);
  static void TiefseefilterAnwenden(CVisDataVector* vector, float floorLevel);
  static void BuildGridFromDataArray(const CVisDataArray& array, CVisDataGrid& grid, const std::uint64_t& rowCount,
                                     const float& firstRow, const float& rowStep);
  static void BuildStdGridFromDataArray(const FloatVectorList& input, FloatVectorList& output,
                                        const std::uint64_t& rowCount, const float& firstRow, const float& rowStep);
  static void BuildVectorFromTrack(const CVisDataPolygon& track, CVisDataVector& vector, const std::uint64_t& count,
                                   const float& firstX, const float& xStep);
  static void BuildStdVectorFromTrack(const PairList& pairs, std::vector<float>& output, const std::uint64_t& count,
                                      const float& firstX, const float& xStep);

protected:
  static void Resample(const CVisDataVector* source, CVisDataVector* target, float factor, std::uint32_t options);

private:
  static float PointDistanceVector(const CVisDataVector* vector, float x, float y, std::uint64_t* index);
  static float PointDistancePolygon(const CVisDataPolygon* polygon, float x, float y, std::uint64_t* index);
};
