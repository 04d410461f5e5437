// The two track stores of an evaluation: scalar tracks (one value per
// trigger cell) and curve tracks (one spectrum per cell), and the display
// data both build from a track or one of its history entries.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "tobrekk/stores/TrackStore.h"

class CVisDataArray;
class CVisDataItem;
class CVisDataGrid;
class CVisDataPolygon;
class CVisDataVector;

class TOBREKK_API CTobrekkTrackScalarStore : public CTobrekkTrackStore<CMeasuringResultLimitScalar> {
public:
  static const std::uint32_t s_version;

  CTobrekkTrackScalarStore();
  ~CTobrekkTrackScalarStore();

  // The facade inserts, having refused non-finite values; the point stored.
  CMeasuringResultLimitScalar& InsertValue(const CMeasuringResultLimitScalar& value, std::uint32_t tag);

  // Selector 0 the points' values, 1 and 2 their standard limits.
  bool FindMaximum(const QClavis& key, int selector, float& value, float* position = nullptr,
                   CMeasuringResultLimitScalar* point = nullptr) const;
  int GenerateArrayData(const QClavis& key, int selector, CVisDataGrid& grid) const;
  int GeneratePolygonData(const QClavis& key, int selector, CVisDataPolygon& polygon) const;
  int GeneratePolygonHistory(const QClavis& key, int index, CVisDataPolygon& polygon) const;
  bool SetTrackPolygonUnits(const QClavis& key, CVisDataItem& item) const;
};

class TOBREKK_API CTobrekkTrackCurveStore : public CTobrekkTrackStore<CMeasuringResultLimitCurve> {
public:
  CTobrekkTrackCurveStore();
  ~CTobrekkTrackCurveStore();

  CMeasuringResultLimitCurve& InsertValue(const CMeasuringResultLimitCurve& value, std::uint32_t tag);
  // The number of points the removed track had; 0 without a track.
  unsigned DeleteSpectrogram(const QClavis& key);

  int GenerateCurveArray(const QClavis& key, CVisDataArray& array, CVisDataArray* limits = nullptr) const;
  int GenerateCurveArrayHistory(const QClavis& key, int index, CVisDataArray& array) const;
  bool GetCurve(const QClavis& key, std::int64_t cell, CVisDataVector& curve, float& position) const;

private:
  int CurveArray(const QClavis& key, const track_t::points_t& points, CVisDataArray& array,
                 CVisDataArray* limits) const;
};
