// The track instruments that reduce a scalar track to a single value: a
// statistic of the points inside an x interval (CTrackIntervals) and the
// offset or slope of a straight line through the whole track
// (CTrackRegression).
#include <cmath>
#include <cstring>
#include <vector>

#include "fannulo/PrWin.h"
#include "hovrandi/VectorStatistics.h"
#include "pellarin/store/SpecInterval.h"
#include "tobrekk/engine/DerivedValue.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/TrackIntervalStatistics.h"
#include "tobrekk/engine/TrackSources.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

using namespace tracksources;

namespace {

// The single-precision values stored for 0.05 and 0.1.
const float kQuantile5 = [] {
  // Given as a bit pattern because the literal 0.05f is three float steps lower, which can shift
  // an interpolated quantile slightly. memcpy reads the pattern without breaking the aliasing
  // rules.
  const std::uint32_t bits = 0x3D4CCCD0u;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}();
const float kQuantile10 = [] {
  const std::uint32_t bits = 0x3DCCCCD0u;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}();

}  // namespace

// Resolves each output to its interval row and source track, then leaves the evaluation to
// EvaluateSvOfInterval. A missing row is reported and skips that output only. True means that at
// least one value was stored.
bool CTrackIntervals::process(unsigned pass) {
  const auto& rows = Params().IpTrackInterval();
  const auto& transforms = Params().IpTrackTransform();
  bool stored = false;
  for (const auto& [output, definition] : OutputKeys()) {
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row == rows.end()) {
      ReportFor(L"CTrackIntervals::ExtractSingleValuesFromTrackIntervals(): Missing calc parameters for", output);
      continue;
    }
    QVIpTrackInterval interval = row->second;
    // The source shares the output's key except for instrument and parameter, so both refer to the
    // same mode and location.
    QClavis source = output;
    source.Instrument(interval.src_instrument);
    source.Parameter(interval.src_instrument_param);
    // An unknown special ends this instrument's pass.
    if (interval.calc_special < 0 || interval.calc_special > 7) return stored;
    // Specials 4 and 5 expect a track made by a transform: the parameter in the interval row is
    // looked up as a transform row, whose own source parameter names the spectral band.
    // m_reference is set here, just before the evaluation reads it, and keeps its old value for
    // the other specials.
    if (interval.calc_special == 4 || interval.calc_special == 5) {
      const auto transform = transforms.find(QIdx1(interval.src_instrument_param));
      const int band = transform == transforms.end() ? -1 : transform->second.src_instrument_param;
      m_reference = BandCentreOrder(source, band);
    }
    const QIdx1 trackKey = Values().TrackScalarStore().KeyOfPalvorn(source);
    if (EvaluateSvOfInterval(pass, interval, output, source, trackKey)) stored = true;
  }
  return stored;
}

// Pure order edges give a range in orders, so neither the line width nor the
// speed-source frequency takes part: both are passed as 0.
float CTrackIntervals::BandCentreOrder(const QClavis& source, int specInterval) const {
  // 0 stands for no usable order: no band, an edge that is not in orders, or no definition for the
  // source's instrument.
  if (specInterval < 0) return 0.0f;
  // Only the first entry of the band's range is looked at.
  const auto [entry, last] = Params().SpecIntervalRange(static_cast<unsigned>(specInterval));
  if (entry == last || entry->second.lower.domain() != QVSpecIntervalEntry::domain_order ||
      entry->second.upper.domain() != QVSpecIntervalEntry::domain_order)
    return 0.0f;
  const auto& tables = Params().IpSvOfSpec();
  const auto table = tables.find(QIdx1(source.Instrument()));
  if (table == tables.end()) return 0.0f;
  const auto definition = table->second.find(QIdx1(specInterval));
  if (definition == table->second.end()) return 0.0f;
  const int orderSource =
      definition->second.base_order_ref == -1 ? source.Location() : definition->second.base_order_ref;
  CQtSpecInterval interval(Params());
  interval.LoadTransformParams(source.Mode(), source.Location(), orderSource);
  float low = 0.0f;
  float high = 0.0f;
  interval.FrequencyRange(entry->second, 0.0f, 0.0f, low, high);
  // Edges at orders 1.5 and 2.5 give 2.
  return (low + high) * 0.5f;
}

// Narrows the track to the points between the two ends, reduces them to one value as the row asks,
// and stores that value with an x position under pass + 1. Nothing is stored if there is no axis,
// no track for this pass, no point in the interval or no known calculation.
bool CTrackIntervals::EvaluateSvOfInterval(unsigned pass, const QVIpTrackInterval& row, const QClavis& output,
                                           const QClavis& source, const QIdx1& trackKey) {
  const CTobrekkTrackScalarStore& store = Values().TrackScalarStore();
  CTriggerStore::CInterval axis;
  const int dimension = store.GetTrackInterval(source, axis);
  if (dimension < 0) return false;
  const track_t* track = TrackOfPass(store, trackKey, pass);
  if (!track) return false;

  // The ends may be given either way round. Sorting them keeps c0 below c1 for the search and x1 -
  // x0 from turning negative in the sums.
  const float x0 = std::fmin(row.x_start, row.x_end);
  const float x1 = std::fmax(row.x_start, row.x_end);
  std::int64_t c0 = 0;
  std::int64_t c1 = 0;
  CTriggerStore::cell(axis, static_cast<unsigned>(dimension), x0, c0, true);
  CTriggerStore::cell(axis, static_cast<unsigned>(dimension), x1, c1, true);
  const auto& points = track->Points();
  // Both end cells belong to the interval. With points at cells 8, 10, 12 and 14, c0 = 10 and c1 =
  // 12 select 10 and 12.
  const track_point_iterator first = points.lower_bound(c0);
  const track_point_iterator end = points.upper_bound(c1);
  // The branches below rely on at least one point: they divide by the count or dereference the
  // smallest or largest element.
  if (first == end) return false;

  // The middle of the interval is the position for results that belong to no single point, such as
  // means; the branches that know a better one replace it.
  float position = (x0 + x1) * 0.5f;
  float value = 0.0f;
  bool positionUnit = false;
  const auto at = [&](track_point_iterator point) { return CellPosition(axis, dimension, point->first); };
  // calculation is fully evaluated only under special 0. Specials 2 and 3 use it just to choose a
  // side, and the rest ignore it.
  switch (row.calc_special) {
    case 0:
      switch (row.calculation) {
        case 1: {
          const auto low = TrackIntervalMinElement(first, end);
          value = low->second.Value();
          position = at(low);
          break;
        }
        case 2: {
          const auto high = TrackIntervalMaxElement(first, end);
          value = high->second.Value();
          position = at(high);
          break;
        }
        case 3: value = TrackIntervalMean(first, end); break;
        case 4: value = TrackIntervalLevelMean(first, end); break;
        case 5:
          ReportFor(L"CTrackIntervals::EvaluateSvOfInterval(): Recommendation - use calculation mode \u2018Sum\u2019 "
                    L"instead of \u2018Mean\u2019 for",
                    output, PrWin::Plain);
          // Mean times width approximates the area under the track: a mean of 2 over x from 10 to
          // 15 gives 10.
          value = TrackIntervalMean(first, end) * (x1 - x0);
          break;
        case 6:
          ReportFor(L"CTrackIntervals::EvaluateSvOfInterval(): Recommendation - use calculation mode \u2018LogSum\u2019 "
                    L"instead of \u2018DeLogMean\u2019 for",
                    output, PrWin::Plain);
          value = TrackIntervalLevelMean(first, end) * (x1 - x0);
          break;
        // "Position Maximum" is the position of the smallest point, "Position
        // Minimum" that of the largest, as configurations rely on.
        case 7:
          position = value = at(TrackIntervalMinElement(first, end));
          // The value is itself an x position here, so it must be stored in the unit of the axis
          // and not in that of the track.
          positionUnit = true;
          break;
        case 8:
          position = value = at(TrackIntervalMaxElement(first, end));
          positionUnit = true;
          break;
        default:
          ReportFor(L"CTrackIntervals::EvaluateSvOfInterval(): Unknown calculation mode for", output);
          return false;
      }
      break;
    case 1: value = TrackIntervalQuantile(first, end, 0.5f, m_work); break;
    case 2:
    case 3: {
      // Calculation 1 takes the lower quantile, any other number the upper one: 5 or 95 % for
      // special 2, 10 or 90 % for special 3. The position is that of the extreme point on the same
      // side, as an interpolated quantile need not match a point.
      const bool low = row.calculation == 1;
      const float q = row.calc_special == 2 ? (low ? kQuantile5 : 0.95f) : (low ? kQuantile10 : 0.9f);
      position = at(low ? TrackIntervalMinElement(first, end) : TrackIntervalMaxElement(first, end));
      value = TrackIntervalQuantile(first, end, q, m_work);
      break;
    }
    case 4:
      // The added level is constant, about 151.93, and the reference order moves only the
      // position: order 2 gives 1000 / 2 * 60 = 30000.
      value = TrackIntervalMean(first, end) + 40.0f * std::log10(6283.1855f);
      position = 1000.0f / m_reference * 60.0f;
      break;
    case 5:
      // The reverse of special 4: the position is fixed and the reference order moves the level.
      // Order 2 adds 40 * log10(628.32), about 111.93.
      value = TrackIntervalMaxElement(first, end)->second.Value() + 40.0f * std::log10(m_reference * 314.15927f);
      position = 3000.0f;
      break;
    case 6: value = TrackIntervalStdDev(first, end); break;
    // The distance between the 10 % and the 90 % quantile.
    case 7: value = TrackIntervalQuantileSpread(first, end, 0.9f, m_work); break;
    default: return false;
  }

  CMeasuringResultLimitScalar result =
      DerivedValue(output, value, positionUnit ? track->PositionUnit() : track->ValueUnit(), *track);
  result.Position()[0] = MetricData::position_dim(position, track->PositionUnit(), kFoundAt);
  Values().Insert(result, pass + 1);
  return true;
}

// Here the source is found through SourceOfParameter, not by exchanging key fields as
// CTrackIntervals does. Outputs without a row are skipped silently, those without a source are
// reported.
bool CTrackRegression::process(unsigned pass) {
  const auto& rows = Params().IpTrackRegression();
  bool stored = false;
  for (const auto& [output, definition] : OutputKeys()) {
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row == rows.end()) continue;
    QClavis source;
    if (!SourceOfParameter(Params(), output, row->second.src_instrument_param, source)) {
      ReportFor(L"CTrackRegression::process(): No Source-Instrument Parameters for", output);
      continue;
    }
    const QIdx1 trackKey = Values().TrackScalarStore().KeyOfPalvorn(source);
    // -1 marks a source without a track entry, so there is nothing to fit.
    if (trackKey.idx[0] == -1) continue;
    if (Regression(pass, row->second.reg_link, output, source, trackKey)) stored = true;
  }
  return stored;
}

bool CTrackRegression::Regression(unsigned pass, int mode, const QClavis& output, const QClavis& source,
                                  const QIdx1& trackKey) {
  const CTobrekkTrackScalarStore& store = Values().TrackScalarStore();
  CTriggerStore::CInterval axis;
  const int dimension = store.GetTrackInterval(source, axis);
  if (dimension < 0) return false;
  const track_t* track = TrackOfPass(store, trackKey, pass);
  // An empty track would leave the means below without a count to divide by.
  if (!track || track->Points().empty()) return false;

  // One track per call; the buffers are the regression's input, not per sample.
  const auto n = static_cast<std::uint32_t>(track->Points().size());
  std::vector<float> x;
  std::vector<float> y;
  x.reserve(n);
  y.reserve(n);
  // x is the position of the cell on the axis, not the cell number, so slope and offset refer to
  // axis units.
  for (const auto& [cell, point] : track->Points()) {
    x.push_back(CellPosition(axis, dimension, cell));
    y.push_back(point.Value());
  }
  const float meanX = DVL::VectorMean(x.data(), n, 1);
  const float meanY = DVL::VectorMean(y.data(), n, 1);
  // Least squares from plain sums. For x = 0, 1, 2 and y = 1, 3, 5 the means are 1 and 3, sxy is
  // 13 and sxx is 5; the slope is (13 - 9) / (5 - 3) = 2 and the offset 3 - 1 * 2 = 1.
  const float sxy = DVL::VectorScalarProduct(x.data(), 1, y.data(), 1, n);
  const float sxx = DVL::VectorScalarProduct(x.data(), 1, x.data(), 1, n);
  const float count = static_cast<float>(n);
  // A single x makes the denominator 0; the store drops the non-finite value.
  const float slope = (sxy - meanY * meanX * count) / (sxx - meanX * meanX * count);

  // Built with the default value first, so that context and unit are in place whichever branch of
  // the switch fills in the number.
  CMeasuringResultLimitScalar result =
      DerivedValue(output, CMeasuringResultLimitScalar().Value(), track->ValueUnit(), *track);
  switch (mode) {
    case 0: result.Value() = meanY - meanX * slope; break;
    case 1: result.Value() = slope; break;
    default:
      // Reported, and the default value is stored all the same.
      PrWin::Output(L"CTrackRegression::Regression -- unknown calculation requested\n", PrWin::Detail, PrWin::Warning);
      break;
  }
  Values().Insert(result, pass + 1);
  return true;
}
