// What the track instruments share when they read a scalar track: the track
// as a pass sees it, the x of a cell, cell runs, the points of a polygon and
// the track-polygon entry of a key.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "pellarin/store/GrexInfo.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/stores/TrackStores.h"
#include "tobrekk/values/LimitResults.h"

namespace tracksources {

using track_t = CTobrekkTrackScalarStore::track_t;
using points_t = track_t::points_t;

// Position dimension 0 of a derived value: where on the x axis it was found.
inline constexpr auto kFoundAt = static_cast<MetricData::position_dim::position_type>(4);

// The track of the key when it was stored in this pass; null otherwise.
template <class Store>
const typename Store::track_t* TrackOfPass(const Store& store, const QIdx1& trackKey, unsigned pass) {
  const auto listed = store.ToValidateMap().find(trackKey);
  if (listed == store.ToValidateMap().end() || listed->second.tag != pass || !listed->second.track) return nullptr;
  return listed->second.track;
}

// A track as an operand: from the index when it is listed there, else from
// the store's map of all tracks.
struct Operand {
  const track_t* track = nullptr;
  bool listed = false;
  std::uint32_t generation = 0;
};

inline Operand FindOperand(const CTobrekkTrackScalarStore& store, const QIdx1& trackKey) {
  const auto listed = store.ToValidateMap().find(trackKey);
  if (listed != store.ToValidateMap().end() && listed->second.track)
    return {listed->second.track, true, listed->second.tag};
  const auto all = store.ValueMap().find(trackKey);
  if (all != store.ValueMap().end()) return {&all->second, false, 0};
  return {};
}

// The trigger its points were recorded on; -1 for a track without points.
template <class Track>
int TrackTrigger(const Track& track) {
  return track.Points().empty() ? -1 : track.Points().begin()->second.trigger();
}

inline float CellPosition(const CTriggerStore::CInterval& interval, int dimension, std::int64_t cell) {
  float x = 0.0f;
  CTriggerStore::position(interval, cell, static_cast<unsigned>(dimension), x);
  return x;
}

inline std::int64_t CellOfPosition(const CTriggerStore::CInterval& interval, int dimension, float x) {
  std::int64_t cell = 0;
  CTriggerStore::cell(interval, static_cast<unsigned>(dimension), x, cell, true);
  return cell;
}

// Neighbouring cells of a dimension lie this far apart in the packed key.
inline std::int64_t CellStride(int dimension) { return std::int64_t(1) << (16 * dimension); }

// The points with cells from first to last, both included; none when last
// lies before first.
struct CellRun {
  points_t::const_iterator begin;
  points_t::const_iterator end;
  bool empty() const { return begin == end; }
};

inline CellRun PointsInCells(const points_t& points, std::int64_t first, std::int64_t last) {
  if (last < first) return {points.end(), points.end()};
  return {points.lower_bound(first), points.upper_bound(last)};
}

// The output key with the parameter and the instrument <TInstrumentParam>
// gives for it; false, the source unchanged, without an entry.
inline bool SourceOfParameter(const CQtParamInstance& params, const QClavis& output, int parameter, QClavis& source) {
  const auto& instruments = params.InstrumentParam();
  const auto instrument = instruments.find(parameter);
  if (instrument == instruments.end()) return false;
  source = output;
  source.Instrument(instrument->second.instrument);
  source.Parameter(parameter);
  return true;
}

// The points of a polygon in point order.
inline std::vector<CVPoint> PolygonPoints(const CQtParamInstance& params, int id) {
  std::vector<CVPoint> points;
  const auto& all = params.IpPolygonValues();
  for (auto it = all.lower_bound({id, INT_MIN}); it != all.end() && it->first.first == id; ++it)
    points.push_back(it->second);
  return points;
}

// The track-polygon entry of the key itself, else the first whose key
// matches it (each element equal, or -1 on either side); null for none.
inline const CVIpTrackPolygon* TrackPolygonEntry(const CQtParamInstance& params, const QClavis& key) {
  const auto& entries = params.IpTrackPolygon();
  const auto exact = entries.find(key);
  if (exact != entries.end()) return &exact->second;
  for (const auto& [pattern, entry] : entries)
    if (CGrexInfo::Matches(pattern, key)) return &entry;
  return nullptr;
}

}  // namespace tracksources
