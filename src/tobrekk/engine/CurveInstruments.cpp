// The curve instruments: deviations of a curve from a polygon and extremes
// and means inside its x range (CCurveDeviation), the fundamental of a
// harmonic series (CCurveFirstMax) and the band values of spectra
// (CCurveIntervals). CCurveTrend is registered but computes nothing.
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "fannulo/PrWin.h"
#include "hovrandi/Extremes.h"
#include "pellarin/store/GrexInfo.h"
#include "tobrekk/engine/DerivedValue.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/SpecRange.h"
#include "tobrekk/engine/TrackSources.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"
#include "tobrekk/values/LimitResults.h"

using tracksources::kFoundAt;
using tracksources::PolygonPoints;

namespace {

using curve_source_t = std::pair<QClavis, const CMeasuringResultLimitCurve*>;

// The curves stored in this pass. Scalar insertions leave the curve map
// alone, so the pointers stay valid while the instrument stores its values.
std::vector<curve_source_t> CurvesOfPass(const CTobrekkValueStore& values, unsigned pass) {
  // The keys are copied out and the list is complete before the first value is stored, so results
  // inserted later cannot change the set a pass works on.
  std::vector<curve_source_t> sources;
  for (const auto& [key, item] : values.FinalCurveStore().ToValidateMap())
    if (item.tag == pass) sources.emplace_back(key, &item.entry->second);
  return sources;
}

// An x step the walks can divide by.
bool UsableStep(float dx) { return std::isfinite(dx) && dx != 0.0f; }

// The numbers are compared directly with a row's area_interpretation, so they cannot be
// renumbered. The gaps at 6, 7 and 12 have no calculation here and ProcessSource turns them away.
enum Area : int {
  kSumAbove = 3,
  kSumBelow = 4,
  kDeviation = 5,
  kMinimum = 8,
  kMaximum = 9,
  kAreaAbove = 10,
  kAreaBelow = 11,
  kMeanAbove = 13,
  kMeanBelow = 14,
  kMeanOverall = 15,
  kLearnedMean = 16,
};

// A result and the x it belongs to. The zero defaults matter: they are what gets stored when a
// calculation is left before it fills them.
struct Found {
  float value = 0.0f;
  float x = 0.0f;
};

}  // namespace

// Calls visit(i, x, polygon value) for the samples inside the polygon's x
// range, from x = 0 at the earliest; the polygon is a line through its
// points. Leading points left of 0 are dropped, the last of them starts the
// first segment. The number of samples visited.
template <class Visit>
static std::int64_t WalkPolygon(const std::vector<CVPoint>& polygon, std::int64_t n, float dx, Visit&& visit) {
  // Example: points at x = -20, -10 and 30 give first = 1, so the segment from -10 to 30 is the
  // one that covers x = 0.
  std::size_t first = 0;
  while (first + 1 < polygon.size() && polygon[first + 1].x < 0.0f) ++first;
  // A line needs a start and an end; with fewer than two points left there is nothing to
  // interpolate and no sample is visited.
  if (polygon.size() < first + 2) return 0;
  std::size_t seg = first;
  std::int64_t count = 0;
  // Rounding up keeps the first sample inside the range: a polygon starting at x = 100 with dx =
  // 30 gives i = 4, which is x = 120.
  for (auto i = static_cast<std::int64_t>(std::ceil(std::fmax(polygon[first].x, 0.0f) / dx)); i < n; ++i) {
    const float x = static_cast<float>(i) * dx;
    while (seg + 1 < polygon.size() && polygon[seg + 1].x < x) ++seg;
    // No segment is left once x has passed the last point. A sample exactly on the last point is
    // still visited, because the loop above advances only past points strictly left of x.
    if (seg + 1 >= polygon.size()) break;
    const CVPoint& a = polygon[seg];
    const CVPoint& b = polygon[seg + 1];
    // A vertical step has no slope of its own; its lower end holds there.
    const float slope = b.x != a.x ? (b.y - a.y) / (b.x - a.x) : 0.0f;
    visit(i, x, a.y + (x - a.x) * slope);
    ++count;
  }
  return count;
}

// How far the curve lies above (below) the polygon.
static float PolygonDeviation(const std::vector<CVPoint>& polygon, const float* y, std::int64_t n, float dx, int c) {
  // Without this return the area and mean cases would divide by a count of zero.
  if (polygon.size() < 2) return 0.0f;
  const bool above = c == kSumAbove || c == kAreaAbove || c == kMeanAbove;
  float sum = 0.0f;
  const std::int64_t count = WalkPolygon(polygon, n, dx, [&](std::int64_t i, float, float p) {
    const float deviation = y[i] - p;
    // Each sample is clamped at 0 on its own, so stretches on the other side do not cancel out.
    // Deviations of 3, -2 and 1 sum to 4 above and 2 below.
    sum += above ? std::fmax(deviation, 0.0f) : std::fmax(-deviation, 0.0f);
  });
  // With a sum of 4 over 3 samples and dx = 0.5, the area codes give 4 / 1.5 = 2.67, the mean
  // codes 1.33 and the sum codes 4. The divisor counts all visited samples, also those that do not
  // deviate.
  switch (c) {
    case kAreaAbove:
    case kAreaBelow: return sum / (static_cast<float>(count) * dx);
    case kMeanAbove:
    case kMeanBelow: return sum / static_cast<float>(count);
    default: return sum;
  }
}

// The largest excess over the learned band, weighted by the polygon, and
// where it lies; the value is the root (c = 5, dB curves) or the mean over
// the whole curve (c = 16) of the weighted excesses.
static Found LearnedDeviation(const std::vector<CVPoint>& polygon, const float* y, std::int64_t n, float dx, int c,
                              const float* mean, const float* square, float k, float offset, float logref) {
  Found found;
  float best = 0.0f;
  float sum = 0.0f;
  WalkPolygon(polygon, n, dx, [&](std::int64_t i, float x, float weight) {
    // Mean of the squares minus square of the mean. Rounding can push it slightly below 0, hence
    // the test before the root.
    const float variance = square[i] - mean[i] * mean[i];
    // Example: mean 50, square 2504, k = 3 and offset 1 give a variance of 4 and a band of 3 * 2 +
    // 1 = 7, so 43 to 57 is accepted. With k = 0 the offset alone is the band.
    const float band = (k != 0.0f && variance > 0.0f ? k * std::sqrt(variance) : 0.0f) + offset;
    const float upper = mean[i] + band;
    const float lower = mean[i] - band;
    float g = 0.0f;
    if (c == kDeviation) {
      // The comparison is made in dB, the difference is taken in linear amplitude. 0 marks a bound
      // that was not crossed, and the level is computed only when one was.
      const float high = y[i] > upper ? std::pow(10.0f, upper / 20.0f) : 0.0f;
      const float low = y[i] < lower ? std::pow(10.0f, lower / 20.0f) : 0.0f;
      const float level = high != 0.0f || low != 0.0f ? std::pow(10.0f, y[i] / 20.0f) : 0.0f;
      if (high != 0.0f) g += ((level - high) * logref) * ((level - high) * logref);
      if (low != 0.0f) g += ((low - level) * logref) * ((low - level) * logref);
    } else {
      // Unlike the dB case, this one counts only excess above the band; samples below it add
      // nothing.
      g = std::fmax(y[i] - upper, 0.0f);
    }
    g *= weight;
    // The largest weighted excess decides only the position, not the value. If no sample exceeds
    // the band, x stays 0.
    if (g > best) {
      best = g;
      found.x = x;
    }
    sum += g;
  });
  // The divisor is n, not the number of visited samples: a sum of 50 from 100 samples inside the
  // polygon of a 1000-sample curve gives 0.05.
  found.value = c == kDeviation ? std::sqrt(sum) : sum / static_cast<float>(n);
  return found;
}

// The first sample inside the polygon's x range that is strictly below
// (above) all before it, with its x.
static Found ExtremeInPolygon(const std::vector<CVPoint>& polygon, const float* y, std::int64_t n, float dx,
                              bool maximum) {
  // The start value is the float limit of the opposite end, so the first ordinary sample replaces
  // it. It is returned unchanged, with x = 0, when the polygon is empty or no sample lies in its
  // range.
  Found found{maximum ? -3.4028235e38f : 3.4028235e38f, 0.0f};
  if (polygon.empty()) return found;
  std::size_t p = 0;
  // A polygon starting left of 0 starts at the first sample, not before it.
  for (auto i = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(polygon.front().x / dx)), 0); i < n; ++i) {
    const float x = static_cast<float>(i) * dx;
    while (p < polygon.size() && x > polygon[p].x) ++p;
    // The points serve only to find the end of the range; their y values play no part in the
    // extreme.
    if (p == polygon.size()) break;
    if (maximum ? y[i] > found.value : y[i] < found.value) found = {y[i], x};
  }
  return found;
}

// Plain mean of the samples from the polygon's first x to its last x, both included. The polygon's
// y values are ignored, and an empty polygon yields NaN.
static float MeanInPolygon(const std::vector<CVPoint>& polygon, const float* y, std::int64_t n, float dx) {
  float sum = 0.0f;
  std::int64_t count = 0;
  if (polygon.empty()) return std::nanf("");
  const float last = polygon.back().x;
  for (auto i = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(polygon.front().x / dx)), 0); i < n; ++i) {
    if (static_cast<float>(i) * dx > last) break;
    sum += y[i];
    ++count;
  }
  return sum / static_cast<float>(count);
}

// Results go in under pass + 1, one generation after the curves they come from. The return value
// says whether at least one was stored.
bool CCurveDeviation::process(unsigned pass) {
  bool stored = false;
  for (const auto& [key, curve] : CurvesOfPass(Values(), pass))
    if (ProcessSource(key, *curve, pass + 1)) stored = true;
  return stored;
}

// Goes through the output keys that fit the source curve and stores one scalar for each whose
// parameter row selects this curve. Keys are looked up under the base mode, but results are stored
// under the source's own mode.
bool CCurveDeviation::ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve,
                                    unsigned generation) {
  const int baseMode = Params().VirtMode2BaseMode(source.Mode());
  // INT_MIN in the last three elements makes this the smallest key of its mode, instrument and
  // channel. lower_bound therefore lands on the first candidate, and the loop can stop at the
  // first key that differs in one of the three.
  const QClavis low(baseMode, kInstrumentId, source.Channel(), INT_MIN, INT_MIN, INT_MIN);
  const auto& rows = Params().IpCurvePolygon();
  const CDescriptionInterface& d = curve.description();
  const float dx = d.X(0).Delta();
  const float* y = curve.begin();
  // A curve without data counts as zero samples, so the walks never read through the null pointer.
  const auto n = static_cast<std::int64_t>(y ? SampleCount(curve) : 0);
  bool stored = false;
  for (auto it = OutputKeys().lower_bound(low); it != OutputKeys().end(); ++it) {
    const QClavis& output = it->first;
    if (output.Mode() != baseMode || output.Instrument() != kInstrumentId || output.Channel() != source.Channel())
      break;
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row == rows.end()) {
      ReportFor(L"CCurveDeviation::process(): parameter error for", source);
      continue;
    }
    // A polygon number of -1 marks a row without a polygon, which is skipped without a report.
    if (row->second.src_instrument_param != source.Parameter() || row->second.polygon == -1 ||
        source.ApplicationSignal() != output.ApplicationSignal())
      continue;
    // With bit 0 of the resampling type set, the output's location must map to the source's
    // location through OrderSource2Rotor. Without that bit the location is not compared.
    if ((Params().ChannelResamplingType(output.Channel()) & 1u) != 0 &&
        Params().OrderSource2Rotor(output.Mode(), output.Location()) != source.Location())
      continue;
    const int c = row->second.area_interpretation;
    if (c < kSumAbove || c > kLearnedMean || c == 6 || c == 7 || c == 12) {
      PrWin::Output(L"CCurveDeviation::process() -- unknown calculation requested\n", PrWin::Detail, PrWin::Warning);
      continue;
    }
    // The walks divide by the step.
    if (!UsableStep(dx)) continue;
    const std::vector<CVPoint> polygon = PolygonPoints(Params(), row->second.polygon);
    Found found;
    bool withPosition = false;
    // Inside this switch, continue drops the output key without storing anything, while break goes
    // on to store what found holds.
    switch (c) {
      case kMinimum:
      case kMaximum:
        found = ExtremeInPolygon(polygon, y, n, dx, c == kMaximum);
        withPosition = true;
        break;
      case kMeanOverall: found.value = MeanInPolygon(polygon, y, n, dx); break;
      case kDeviation:
      case kLearnedMean: {
        if (c == kDeviation && !d.Y(0).Unit().is_db()) continue;
        const auto& learnedCurves = Learn().LearnedSigCurveMap();
        const auto learned = learnedCurves.find(source);
        if (learned == learnedCurves.end()) continue;
        // The pair holds the required number of learned curves and whether that number is usable.
        // With 10 required, a learned count of 9 still stores nothing.
        const auto base = Learn().NrOfBaseLearn(source);
        if (!base.second || learned->second.Count() < base.first) continue;
        // Set before the length check, so the zero result for a curve of another length also
        // carries its position.
        withPosition = true;
        const auto& mean = learned->second.Average();
        const auto& square = learned->second.SqAverage();
        // A learned curve of another length: 0 at position 0.
        if (!mean.begin() || !square.begin() || static_cast<std::int64_t>(mean.size()) != n ||
            static_cast<std::int64_t>(square.size()) != n)
          break;
        found = LearnedDeviation(polygon, y, n, dx, c, mean.begin(), square.begin(), row->second.std_deviation,
                                 row->second.offset, d.Y(0).Unit().logref());
        break;
      }
      default: found.value = PolygonDeviation(polygon, y, n, dx, c); break;
    }
    // The map key is constant and holds the base mode, so a copy takes the mode of the curve
    // actually measured.
    QClavis key = output;
    key.Mode(source.Mode());
    CMeasuringResultLimitScalar result = DerivedValue(key, found.value, d.Y(0).Unit(), curve);
    if (withPosition) result.Position()[0] = MetricData::position_dim(found.x, CMeasuringUnit(d.X(0).Unit()), kFoundAt);
    Values().Insert(result, generation);
    stored = true;
  }
  return stored;
}

bool CCurveFirstMax::process(unsigned pass) {
  for (const auto& [key, curve] : CurvesOfPass(Values(), pass))
    if (key.Instrument() == 2500) ProcessSource(key, *curve, pass + 1);
  // Its values are stored, but it never asks for another pass itself.
  return false;
}

// Stores the x of the detected harmonic for each matching output key. The return value is false
// even then, and process() does not look at it.
bool CCurveFirstMax::ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve,
                                   unsigned generation) {
  const auto& rows = Params().IpCurveMax();
  const CDescriptionInterface& d = curve.description();
  const float dx = d.X(0).Delta();
  const float* y = curve.begin();
  if (!UsableStep(dx) || !y) return false;
  const auto n = static_cast<std::uint32_t>(SampleCount(curve));
  // Walks the whole output map and compares the source's mode as it is, without mapping it to a
  // base mode as the other two instruments do.
  for (const auto& [output, definition] : OutputKeys()) {
    if (output.Mode() != source.Mode() || output.Channel() != source.Channel() ||
        output.Location() != source.Location() || output.ApplicationSignal() != source.ApplicationSignal())
      continue;
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row == rows.end() || row->second.src_instrument_param != source.Parameter()) continue;
    // The first harmonic maximum searched from x = 31.
    const auto start = static_cast<std::uint32_t>(std::trunc(31.0f / dx));
    CMeasuringResultLimitScalar result;
    // The detector's index times dx is an x value, which is why the result gets the unit of the x
    // axis and not that of the curve's values.
    result.Value() = static_cast<float>(numeric::FirstHarmonicDetector(y, n, start, 5, 0.6)) * dx;
    result.clavis() = output.idx;
    result.Unit() = d.X(0).Unit();
    Values().Insert(result, generation);
  }
  return false;
}

bool CCurveIntervals::process(unsigned pass) {
  bool stored = false;
  for (const auto& [key, curve] : CurvesOfPass(Values(), pass))
    if ((key.Instrument() == 2500 || key.Instrument() == 2800) && ProcessSource(key, *curve, pass + 1))
      stored = true;
  return stored;
}

// Stores one band value for each output key whose row in the spectrum table matches the source. As
// in CCurveDeviation, keys are searched by base mode and results stored under the source's mode.
bool CCurveIntervals::ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve,
                                    unsigned generation) {
  const int baseMode = Params().VirtMode2BaseMode(source.Mode());
  const QClavis low(baseMode, kInstrumentId, source.Channel(), INT_MIN, INT_MIN, INT_MIN);
  const auto& tables = Params().IpSvOfSpec();
  const auto table = tables.find(QIdx1(kInstrumentId));
  if (table == tables.end()) return false;
  // One range object serves all output keys of this source.
  CTobrekkSpecRange range(MutableParams());
  const CDescriptionInterface& d = curve.description();
  bool stored = false;
  for (auto it = OutputKeys().lower_bound(low); it != OutputKeys().end(); ++it) {
    const QClavis& output = it->first;
    if (output.Mode() != baseMode || output.Instrument() != kInstrumentId || output.Channel() != source.Channel())
      break;
    if (table->second.find(QIdx1(output.Parameter())) == table->second.end()) continue;
    const Tobrekk::spectral_hat_t hat = Tobrekk::SpectralHatMatches(Params(), output, source);
    // Both parts are needed: the match verdict, and the row reference that the next line
    // dereferences.
    if (hat.first != Tobrekk::match || !hat.second) continue;
    const QVIpSvOfSpec& row = (*hat.second)->second;
    QClavis valueKey = output;
    // The replaced location is used only to compute the value; the result is still stored under
    // the output's own location.
    if (row.base_order_ref != -1) valueKey.Location(row.base_order_ref);
    float value = 0.0f;
    float position = 0.0f;
    // When no value can be formed, the key is skipped, so nothing is stored in its place.
    if (!range.SingleValueOfSpectrum(source, valueKey, row.interpretation, curve, value, position)) continue;
    QClavis key = output;
    key.Mode(source.Mode());
    CMeasuringResultLimitScalar result = DerivedValue(key, value, d.Y(0).Unit(), curve);
    result.Position()[0] = MetricData::position_dim(position, CMeasuringUnit(d.X(0).Unit()), kFoundAt);
    result.trigger() = row.trigger;
    Values().Insert(result, generation);
    stored = true;
  }
  return stored;
}

bool CCurveTrend::process(unsigned) { return false; }
