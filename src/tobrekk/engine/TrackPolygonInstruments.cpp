// The track-polygon instrument: a scalar track against a polygon drawn over
// its trigger axis, with the evaluation functions of QSvTrackEval.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "fannulo/PrWin.h"
#include "tobrekk/engine/DerivedValue.h"
#include "tobrekk/engine/TrackPolygonEval.h"
#include "tobrekk/engine/TrackSources.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"

using namespace tracksources;

namespace {

// Calculations of the enumeration "Area interpretation".
enum class TrackArea : int {
  // Minimum and Maximum give the largest deviation below or above the polygon. The track's own
  // extremes are MinimumValue and MaximumValue.
  Minimum = 1,
  Maximum = 2,
  SumAbove = 3,
  SumBelow = 4,
  Deviation = 5,
  RmsAbove = 6,
  RmsBelow = 7,
  MinimumValue = 8,
  MaximumValue = 9,
  AreaAbove = 10,
  AreaBelow = 11,
  LossIntegral = 12,
  MeanAbove = 13,
  MeanBelow = 14,
  // Handled before any sums are formed. 15 has no entry, so it ends in the default branch of
  // EvalTrackPolygon like other unknown numbers.
  Learned = 16,
};

// The sums of one evaluation, fed cell by cell.
struct PolygonDeviations {
  // For the four calculations below the polygon the sign is -1, so Add can look for positive
  // deviations in both directions. The extreme starts at the far end of the float range, so the
  // first cell replaces it.
  explicit PolygonDeviations(TrackArea c)
      : sign(c == TrackArea::Minimum || c == TrackArea::SumBelow || c == TrackArea::AreaBelow || c == TrackArea::MeanBelow ? -1.0f : 1.0f),
        lowest(c == TrackArea::MinimumValue),
        highest(c == TrackArea::MaximumValue),
        extreme(c == TrackArea::MinimumValue ? FLT_MAX : -FLT_MAX) {}

  void Add(std::int64_t cell, float y, float polygon) {
    if ((lowest && y < extreme) || (highest && y > extreme)) {
      extreme = y;
      extremeCell = cell;
    }
    const float d = y - polygon;
    squares += d * d;
    (d >= 0.0f ? above : below) += d * d;
    // Deviations on the side not asked for become 0. With y = 3 and polygon = 5, d is -2: SumBelow
    // adds 2, SumAbove adds 0.
    const float signedDeviation = std::max(sign * d, 0.0f);
    // The strict comparison keeps the first cell of equal deviations. If no cell deviates to the
    // asked side, hasLargest stays false and largestCell means nothing.
    if (signedDeviation > largest) {
      largest = signedDeviation;
      largestCell = cell;
      hasLargest = true;
    }
    signedSum += signedDeviation;
  }

  const float sign;
  const bool lowest;
  const bool highest;
  float extreme;
  std::int64_t extremeCell = 0;
  float squares = 0.0f;
  float above = 0.0f;
  float below = 0.0f;
  float largest = 0.0f;
  std::int64_t largestCell = 0;
  bool hasLargest = false;
  float signedSum = 0.0f;
};

}  // namespace

// Walks points, learned entries and polygon segments side by side. No cursor ever goes back, so
// all three must rise along the axis; a polygon running back in x would lose pairs.
LearnedPolygonDeviation LearnedTrackPolygonDeviation(const scalar_track_t::points_t& points,
                                                     const TobrekkLearnTrackTable::track_t& learned,
                                                     const CTriggerStore::CInterval& interval, int dimension,
                                                     std::vector<CVPoint>::const_iterator first,
                                                     std::vector<CVPoint>::const_iterator end) {
  LearnedPolygonDeviation result;
  float sum = 0.0f;
  auto point = points.begin();
  auto entry = learned.begin();
  auto segment = first;
  while (point != points.end() && entry != learned.end() && segment != end && std::next(segment) != end) {
    if (entry->first < point->first) {
      ++entry;
      continue;
    }
    if (point->first < entry->first) {
      ++point;
      continue;
    }
    const float f = CellPosition(interval, dimension, point->first);
    const CVPoint& a = *segment;
    const CVPoint& b = *std::next(segment);
    if (f > b.x) {
      ++segment;  // the same pair against the next segment
      continue;
    }
    // A pair before the start of the segment is dropped without being counted.
    if (f >= a.x) {
      // A vertical segment weighs with its first point instead of 0 / 0.
      const float weight = b.x == a.x ? a.y : a.y + (b.y - a.y) / (b.x - a.x) * (f - a.x);
      // Values at or below the learned mean add 0 but still raise the count. With weight 2, a
      // value of 5 against a mean of 3 adds 8; a second pair below its mean leaves √(8 / 2) = 2.
      const float g = std::max(point->second.Value() - entry->second.Mean(), 0.0f);
      sum += weight * g * g;
      ++result.count;
    }
    ++point;
    ++entry;
  }
  // Without a pair this is 0 / 0 and the value is not a number, so callers have to look at the
  // count first, as EvaluateSvOfInterval does.
  result.value = std::sqrt(sum / static_cast<float>(result.count));
  return result;
}

QSvTrackEval::QSvTrackEval(CQtParamInstance& params, CTobrekkValueStore& values, const CTobrekkLearnStore& learn)
    : m_params(&params), m_values(&values), m_learn(&learn) {}

bool QSvTrackEval::EvaluateSvOfInterval(unsigned pass, int calculation, int polygon, const QClavis& output,
                                        const QClavis& source, const QIdx1& trackKey) {
  const CTobrekkTrackScalarStore& store = m_values->TrackScalarStore();
  CTriggerStore::CInterval axis;
  const int dimension = store.GetTrackInterval(source, axis);
  if (dimension < 0) return false;
  // Only a track stored in this very pass is evaluated; one left from an earlier pass yields no
  // result.
  const track_t* track = TrackOfPass(store, trackKey, pass);
  if (!track) return false;

  CMeasuringResultLimitScalar found;
  const std::int64_t count = EvalTrackPolygon(calculation, polygon, *track, trackKey, dimension, axis, found);
  // A negative count means the polygon itself is missing or too short and is reported. A count of
  // 0 only means that nothing could be evaluated, and passes silently.
  if (count < 0) {
    const CString message =
        FormatClavisMessage(*m_params, L"QSvTrackEval::EvaluateSvOfInterval(): No polygon defined for", output);
    PrWin::Output(message.GetString(), PrWin::Detail, PrWin::Warning);
    return false;
  }
  if (count == 0) return false;
  CMeasuringResultLimitScalar result = DerivedValue(output, found.Value(), track->ValueUnit(), *track);
  result.Position()[0] = found.Position()[0];
  // The track had to carry the tag pass; the result derived from it is inserted with pass + 1.
  m_values->Insert(result, pass + 1);
  return true;
}

std::int64_t QSvTrackEval::EvalTrackPolygon(int calculation, int polygon, const scalar_track_t& track,
                                            const QIdx1& trackKey, int dimension,
                                            const CTriggerStore::CInterval& interval,
                                            CMeasuringResultLimitScalar& result) {
  const std::vector<CVPoint> shape = PolygonPoints(*m_params, polygon);
  if (shape.size() < 2) return -1;
  const points_t& points = track.Points();

  const auto area = static_cast<TrackArea>(calculation);
  // The learned comparison pairs existing cells only. It neither fills gaps nor uses the sums
  // below, and it is the one calculation that needs the track key.
  if (area == TrackArea::Learned) {
    const auto& learned = m_learn->LearnedScalarTrack();
    const auto entries = learned.find(trackKey);
    if (entries == learned.end()) return 0;
    const LearnedPolygonDeviation deviation =
        LearnedTrackPolygonDeviation(points, entries->second, interval, dimension, shape.begin(), shape.end());
    result.Value() = deviation.value;
    return deviation.count;
  }

  result.ClearPosition();
  PolygonDeviations sums(area);
  // Cells are packed keys, so differences are divided by the stride to get a number of cells: 1
  // for dimension 0, 65536 for dimension 1.
  const std::int64_t stride = CellStride(dimension);
  std::int64_t cells = 0;  // K: the points and the cells filled between them
  bool handled = false;
  std::int64_t lastCell = 0;
  float lastValue = 0.0f;
  // One evaluator serves several output keys in turn, so records of the previous polygon must go
  // before SegmentAt searches them.
  m_segments.clear();
  bool ascending = true;  // the records' cells, as a polygon rising in x gives them

  for (std::size_t s = 0; s + 1 < shape.size(); ++s) {
    const CVPoint& a = shape[s];
    const CVPoint& b = shape[s + 1];
    const std::int64_t aCell = CellOfPosition(interval, dimension, a.x);
    const std::int64_t bCell = CellOfPosition(interval, dimension, b.x);
    const float cellX = interval.start() + interval.step() * static_cast<float>(aCell / stride);
    // Both ends in one cell would give a division by zero or a meaningless steepness, so such a
    // segment is flat at its first point's value.
    const float slope = aCell == bCell ? 0.0f : (b.y - a.y) / (b.x - a.x);
    const float perCell = interval.step() * slope;
    // The corner need not lie exactly on its cell's x, so the polygon value is moved to that x. If
    // a = (1.2, 10) falls in the cell at x = 1.0, a slope of 4 gives 10 - 0.2 * 4 = 9.2.
    const float atCell = a.y + (cellX - a.x) * slope;
    // Once a corner falls back to a lower cell the flag stays false for the rest of the polygon,
    // because the binary search in SegmentAt needs sorted records.
    ascending = ascending && (m_segments.empty() || m_segments.back().cell <= aCell);
    // Stored before the points are visited, since gap cells filled below may already belong to
    // this segment.
    m_segments.push_back({aCell, atCell, perCell});

    // A point on the border of two segments belongs to the first.
    const CellRun run = PointsInCells(points, handled ? aCell + stride : aCell, bCell);
    for (auto point = run.begin; point != run.end; ++point) {
      const std::int64_t cell = point->first;
      const float y = point->second.Value();
      sums.Add(cell, y, atCell + static_cast<float>((cell - aCell) / stride) * perCell);
      std::int64_t gap = 1;
      // The gap may reach back over several segments, also ones without any point, so each filled
      // cell looks up its own record. From value 2 at cell 10 to value 6 at cell 14 the gap is 4:
      // cells 11 to 13 are added as 3, 4 and 5, and the count grows by 4.
      if (handled && cell > lastCell + stride) {
        gap = (cell - lastCell) / stride;
        for (std::int64_t k = 1; k < gap; ++k) {
          const std::int64_t filled = lastCell + k * stride;
          const float value = lastValue + (y - lastValue) / static_cast<float>(gap) * static_cast<float>(k);
          const Segment& record = SegmentAt(filled, ascending);
          sums.Add(filled, value, record.value + static_cast<float>((filled - record.cell) / stride) * record.slope);
        }
      }
      cells += gap;
      handled = true;
      lastCell = cell;
      lastValue = y;
    }
  }
  // Leaving here keeps the divisions by the cell count below from dividing by zero.
  if (cells == 0) return 0;

  // C: the cells from the first to the last point inside the polygon.
  std::int64_t span = 0;
  const auto first = points.lower_bound(CellOfPosition(interval, dimension, shape.front().x));
  const auto afterLast = points.upper_bound(CellOfPosition(interval, dimension, shape.back().x));
  // The second test protects std::prev, which must not step back from the beginning. If no point
  // lies between the outer corners, lastInside falls before first and the span stays 0.
  if (first != points.end() && afterLast != points.begin()) {
    const std::int64_t lastInside = std::prev(afterLast)->first;
    if (lastInside >= first->first) span = (lastInside - first->first) / stride + 1;
  }
  // For a polygon rising in x along dimension 0, c and d are equal and the factor c / d is 1. They
  // can differ when the polygon runs back and cells are visited more than once or not at all.
  const float c = static_cast<float>(span);
  const float d = static_cast<float>(cells);
  const auto position = [&](std::int64_t cell) {
    result.Position()[0] =
        MetricData::position_dim(CellPosition(interval, dimension, cell), track.PositionUnit(), kFoundAt);
  };

  switch (area) {
    case TrackArea::Minimum:
    case TrackArea::Maximum:
      result.Value() = sums.largest;
      // Without a deviation to the asked side the value is 0 and no position is set.
      if (sums.hasLargest) position(sums.largestCell);
      break;
    case TrackArea::SumAbove:
    case TrackArea::SumBelow: result.Value() = c * sums.signedSum / d; break;
    case TrackArea::Deviation: result.Value() = std::sqrt((sums.above + sums.below) / d); break;
    case TrackArea::RmsAbove: result.Value() = std::sqrt(sums.above / d); break;
    case TrackArea::RmsBelow: result.Value() = std::sqrt(sums.below / d); break;
    case TrackArea::MinimumValue:
    case TrackArea::MaximumValue:
      result.Value() = sums.extreme;
      position(sums.extremeCell);
      break;
    // The sum of SumAbove or SumBelow times the cell width: with a step of 0.5, a sum of 8 becomes
    // an area of 4.
    case TrackArea::AreaAbove:
    case TrackArea::AreaBelow: result.Value() = interval.step() * sums.signedSum * c / d; break;
    // The mean square over both sides, without the root that Deviation takes.
    case TrackArea::LossIntegral: result.Value() = sums.squares / d; break;
    case TrackArea::MeanAbove:
    case TrackArea::MeanBelow: result.Value() = sums.signedSum / d; break;
    default:
      // Reported; the default value is stored all the same.
      PrWin::Output(L"QSvTrackEval::EvalTrackPolygon() -- unknown calculation requested\n", PrWin::Detail,
                    PrWin::Warning);
      break;
  }
  return cells;
}

// The record with the largest cell not above the cell; the last one of
// equal cells. Records in ascending order are searched, others walked.
const QSvTrackEval::Segment& QSvTrackEval::SegmentAt(std::int64_t cell, bool ascending) const {
  // Needs at least one record, which holds because EvalTrackPolygon adds the segment before
  // asking. With records at cells 0, 10, 10 and 20, cell 12 finds the second 10.
  if (ascending) {
    const auto after = std::upper_bound(m_segments.begin(), m_segments.end(), cell,
                                        [](std::int64_t c, const Segment& r) { return c < r.cell; });
    // A cell below every record gets the last record, the same fallback the walk below starts
    // with.
    return after == m_segments.begin() ? m_segments.back() : *std::prev(after);
  }
  const Segment* record = &m_segments.back();
  std::int64_t best = INT64_MIN;
  for (const Segment& r : m_segments) {
    // The >= lets the later of two records at the same cell win, matching the binary search.
    if (r.cell <= cell && r.cell >= best) {
      best = r.cell;
      record = &r;
    }
  }
  return *record;
}

bool CTrackPolygon::process(unsigned pass) {
  const auto& entries = Params().IpTrackPolygon();
  QSvTrackEval eval(MutableParams(), Values(), Learn());
  bool stored = false;
  for (const auto& [output, definition] : OutputKeys()) {
    const auto entry = entries.find(output);
    if (entry == entries.end()) {
      ReportFor(L"CTrackPolygon::process(): No IpSvTrackPolygon for", output);
      continue;
    }
    // The source key is the output key with instrument and parameter exchanged, so its other
    // elements select the matching track.
    QClavis source = output;
    source.Instrument(Params().InstrumentParameterToInstrument(entry->second.src_instrument_param));
    source.Parameter(entry->second.src_instrument_param);
    const QIdx1 trackKey = Values().TrackScalarStore().KeyOfPalvorn(source);
    // No track is numbered under this key, so the output is skipped without a report. The
    // remaining outputs are still evaluated, and one stored value is enough for a true result.
    if (trackKey.idx[0] == -1) continue;
    if (eval.EvaluateSvOfInterval(pass, entry->second.area_interpretation, entry->second.polygon, output, source,
                                  trackKey))
      stored = true;
  }
  return stored;
}
