// The track polygons: the points of every polygon numbered in ascending x,
// straight bands turned into two-point polygons of their own, and the
// wildcard keys of the track-polygon rows expanded to the stored keys, so
// that a stored key finds its polygon by exact lookup.
#pragma once

#include "pellarin/store/ParamStore.h"

#include <map>
#include <utility>

// What a stored key's track polygon says: fields 1 and 3 of its row and the
// polygon whose points the point map holds.
struct CVIpTrackPolygon {
  int area_interpretation = 0;
  int src_instrument_param = -1;
  int polygon = -1;
};

struct CVPoint {
  float x = 0.0f;
  float y = 0.0f;
};

class PELLARIN_API CGrexInfo {
public:
  using track_polygon_map_t = std::map<QClavis, CVIpTrackPolygon>;
  // (polygon id, point number) to the point.
  using polygon_value_map_t = std::map<std::pair<int, int>, CVPoint>;

  explicit CGrexInfo(const CQtParamStore& store) : m_store(&store) {}

  // Rebuilds both maps from the loaded tables.
  void Init();

  const track_polygon_map_t& TrackPolygons() const { return m_trackPolygons; }
  const polygon_value_map_t& PolygonValues() const { return m_polygonValues; }

  // Each element equal, or -1 on either side.
  static bool Matches(const QClavis& a, const QClavis& b);

private:
  const CQtParamStore* m_store;
  track_polygon_map_t m_trackPolygons;
  polygon_value_map_t m_polygonValues;
};
