// The evaluation of a scalar track against a polygon over its trigger axis:
// sums, areas, means and root-mean-squares of the deviations above or below
// the polygon, the largest deviation, the track's extremes inside the
// polygon's range, and the deviation from the learned track weighted by the
// polygon. Cells missing between two track points count with linearly
// interpolated values, so a sparse track counts like a dense one.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "pellarin/store/GrexInfo.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/values/FileTables.h"
#include "tobrekk/values/LimitResults.h"

class CTobrekkLearnStore;
class CTobrekkValueStore;

// The value and the number of pairs of LearnedTrackPolygonDeviation.
struct LearnedPolygonDeviation {
  float value = 0.0f;
  std::int64_t count = 0;
};

// √(Σ w·g² / count) over the points paired with a learned entry of their
// cell whose x lies on a polygon segment: g = max(value - learned mean, 0),
// w the polygon at that x.
TOBREKK_API LearnedPolygonDeviation LearnedTrackPolygonDeviation(
    const scalar_track_t::points_t& points, const TobrekkLearnTrackTable::track_t& learned,
    const CTriggerStore::CInterval& interval, int dimension, std::vector<CVPoint>::const_iterator first,
    std::vector<CVPoint>::const_iterator end);

class TOBREKK_API QSvTrackEval {
public:
  // A polygon segment at a cell: the polygon's value there and its change
  // per cell.
  struct Segment {
    std::int64_t cell;
    float value;
    float slope;
  };

  QSvTrackEval(CQtParamInstance& params, CTobrekkValueStore& values, const CTobrekkLearnStore& learn);

  // Evaluates the track of this pass and stores the value under the output key.
  bool EvaluateSvOfInterval(unsigned pass, int calculation, int polygon, const QClavis& output, const QClavis& source,
                            const QIdx1& trackKey);
  // -1 for a polygon of fewer than two points, else the number of cells
  // evaluated (0: nothing to store). Fills value and position of the result.
  std::int64_t EvalTrackPolygon(int calculation, int polygon, const scalar_track_t& track, const QIdx1& trackKey,
                                int dimension, const CTriggerStore::CInterval& interval,
                                CMeasuringResultLimitScalar& result);

private:
  const Segment& SegmentAt(std::int64_t cell, bool ascending) const;

  CQtParamInstance* m_params;
  CTobrekkValueStore* m_values;
  const CTobrekkLearnStore* m_learn;
  std::vector<Segment> m_segments;  // the segment records of one evaluation
};
