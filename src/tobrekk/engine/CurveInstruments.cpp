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
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"
#include "tobrekk/values/LimitResults.h"

namespace {

using curve_source_t = std::pair<QClavis, const CMeasuringResultLimitCurve*>;

// The curves stored in this pass. Scalar insertions leave the curve map
// alone, so the pointers stay valid while the instrument stores its values.
std::vector<curve_source_t> CurvesOfPass(const CTobrekkValueStore& values, unsigned pass) {
  std::vector<curve_source_t> sources;
  for (const auto& [key, item] : values.FinalCurveStore().ToValidateMap())
    if (item.tag == pass) sources.emplace_back(key, &item.entry->second);
  return sources;
}

constexpr auto kFoundAt = static_cast<MetricData::position_dim::position_type>(4);

// An x step the walks can divide by.
bool UsableStep(float dx) { return std::isfinite(dx) && dx != 0.0f; }

std::vector<CVPoint> PolygonPoints(const CQtParamInstance& params, int id) {
  std::vector<CVPoint> points;
  const auto& all = params.IpPolygonValues();
  for (auto it = all.lower_bound({id, INT_MIN}); it != all.end() && it->first.first == id; ++it)
    points.push_back(it->second);
  return points;
}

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

struct Found {
  float value = 0.0f;
  float x = 0.0f;
};

}  // namespace

// How far the curve lies above (below) the polygon, over the samples inside
// its x range; the polygon is a line through its points.
static float PolygonDeviation(const std::vector<CVPoint>& polygon, const float* y, std::int64_t n, float dx, int c) {
  // Leading points left of 0 are dropped, the last of them starts the first segment.
  std::size_t first = 0;
  while (first + 1 < polygon.size() && polygon[first + 1].x < 0.0f) ++first;
  if (polygon.size() - first < 2) return 0.0f;
  const bool above = c == kSumAbove || c == kAreaAbove || c == kMeanAbove;
  std::size_t seg = first;
  float sum = 0.0f;
  std::int64_t count = 0;
  for (auto i = static_cast<std::int64_t>(std::ceil(std::fmax(polygon[first].x, 0.0f) / dx)); i < n; ++i) {
    const float x = static_cast<float>(i) * dx;
    while (seg + 1 < polygon.size() && polygon[seg + 1].x < x) ++seg;
    if (seg + 1 >= polygon.size()) break;
    const CVPoint& a = polygon[seg];
    const CVPoint& b = polygon[seg + 1];
    // A vertical step has no slope of its own; its lower end holds there.
    const float slope = b.x != a.x ? (b.y - a.y) / (b.x - a.x) : 0.0f;
    const float deviation = y[i] - (a.y + (x - a.x) * slope);
    sum += above ? std::fmax(deviation, 0.0f) : std::fmax(-deviation, 0.0f);
    ++count;
  }
  switch (c) {
    case kAreaAbove:
    case kAreaBelow: return sum / (static_cast<float>(count) * dx);
    case kMeanAbove:
    case kMeanBelow: return sum / static_cast<float>(count);
    default: return sum;
  }
}

// The first sample inside the polygon's x range that is strictly below
// (above) all before it, with its x.
static Found ExtremeInPolygon(const std::vector<CVPoint>& polygon, const float* y, std::int64_t n, float dx,
                              bool maximum) {
  Found found{maximum ? -3.4028235e38f : 3.4028235e38f, 0.0f};
  if (polygon.empty()) return found;
  std::size_t p = 0;
  // A polygon starting left of 0 starts at the first sample, not before it.
  for (auto i = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(polygon.front().x / dx)), 0); i < n; ++i) {
    const float x = static_cast<float>(i) * dx;
    while (p < polygon.size() && x > polygon[p].x) ++p;
    if (p == polygon.size()) break;
    if (maximum ? y[i] > found.value : y[i] < found.value) found = {y[i], x};
  }
  return found;
}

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

bool CCurveDeviation::process(unsigned pass) {
  bool stored = false;
  for (const auto& [key, curve] : CurvesOfPass(Values(), pass))
    if (ProcessSource(key, *curve, pass + 1)) stored = true;
  return stored;
}

bool CCurveDeviation::ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve,
                                    unsigned generation) {
  const int baseMode = Params().VirtMode2BaseMode(source.Mode());
  const QClavis low(baseMode, kInstrumentId, source.Channel(), INT_MIN, INT_MIN, INT_MIN);
  const auto& rows = Params().IpCurvePolygon();
  const CDescriptionInterface& d = curve.description();
  const float dx = d.X(0).Delta();
  const float* y = curve.begin();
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
    if (row->second.src_instrument_param != source.Parameter() || row->second.polygon == -1 ||
        source.ApplicationSignal() != output.ApplicationSignal())
      continue;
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
    switch (c) {
      case kMinimum:
      case kMaximum:
        found = ExtremeInPolygon(polygon, y, n, dx, c == kMaximum);
        withPosition = true;
        break;
      case kMeanOverall: found.value = MeanInPolygon(polygon, y, n, dx); break;
      case kDeviation:
      case kLearnedMean:
        // The deviations from the learned band are not computed yet.
        continue;
      default: found.value = PolygonDeviation(polygon, y, n, dx, c); break;
    }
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

bool CCurveFirstMax::ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve,
                                   unsigned generation) {
  const auto& rows = Params().IpCurveMax();
  const CDescriptionInterface& d = curve.description();
  const float dx = d.X(0).Delta();
  const float* y = curve.begin();
  if (!UsableStep(dx) || !y) return false;
  const auto n = static_cast<std::uint32_t>(SampleCount(curve));
  for (const auto& [output, definition] : OutputKeys()) {
    if (output.Mode() != source.Mode() || output.Channel() != source.Channel() ||
        output.Location() != source.Location() || output.ApplicationSignal() != source.ApplicationSignal())
      continue;
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row == rows.end() || row->second.src_instrument_param != source.Parameter()) continue;
    // The first harmonic maximum searched from x = 31.
    const auto start = static_cast<std::uint32_t>(std::trunc(31.0f / dx));
    CMeasuringResultLimitScalar result;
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

bool CCurveIntervals::ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve,
                                    unsigned generation) {
  const int baseMode = Params().VirtMode2BaseMode(source.Mode());
  const QClavis low(baseMode, kInstrumentId, source.Channel(), INT_MIN, INT_MIN, INT_MIN);
  const auto& tables = Params().IpSvOfSpec();
  const auto table = tables.find(QIdx1(kInstrumentId));
  if (table == tables.end()) return false;
  CTobrekkSpecRange range(MutableParams());
  const CDescriptionInterface& d = curve.description();
  bool stored = false;
  for (auto it = OutputKeys().lower_bound(low); it != OutputKeys().end(); ++it) {
    const QClavis& output = it->first;
    if (output.Mode() != baseMode || output.Instrument() != kInstrumentId || output.Channel() != source.Channel())
      break;
    if (table->second.find(QIdx1(output.Parameter())) == table->second.end()) continue;
    const Tobrekk::spectral_hat_t hat = Tobrekk::SpectralHatMatches(Params(), output, source);
    if (hat.first != Tobrekk::match || !hat.second) continue;
    const QVIpSvOfSpec& row = (*hat.second)->second;
    QClavis valueKey = output;
    if (row.base_order_ref != -1) valueKey.Location(row.base_order_ref);
    float value = 0.0f;
    float position = 0.0f;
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
