// The instruments on curve tracks (spectrograms): the hose tool, which
// reduces the lines of each spectrum inside a band between two polygons to
// one point of a scalar track, and two instruments that only look their
// rows up.
#include <algorithm>
#include <climits>
#include <cmath>

#include "fannulo/PrWin.h"
#include "hovrandi/VectorStatistics.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/SpecRange.h"
#include "tobrekk/engine/TrackSources.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"
#include "tobrekk/values/LimitResults.h"

using namespace tracksources;

namespace {

// Calculations of the enumeration "Calculation"; every other one gives the
// largest line.
enum class HoseCalculation : int {
  Minimum = 1,
  Average = 3,
  LogAverage = 4,
  LogSum = 6,
};

float HoseBandValue(int calculation, const float* lines, std::uint64_t count, bool db) {
  switch (static_cast<HoseCalculation>(calculation)) {
    case HoseCalculation::Minimum: return *std::min_element(lines, lines + count);
    case HoseCalculation::Average: return DVL::VectorMean(lines, count, 1);
    case HoseCalculation::LogAverage: return db ? DVL::VectorLogMean(lines, count, 1) : DVL::VectorMean(lines, count, 1);
    case HoseCalculation::LogSum: return db ? DVL::VectorLogSum(lines, count, 1) : DVL::VectorRMS(lines, count, 1);
    default: return *std::max_element(lines, lines + count);
  }
}

CString FullClavisText(const CQtParamInstance& params, const QClavis& key) {
  return params.FormatClavisText(key, std::bitset<6>(63));
}

}  // namespace

bool CSchlauchTool::process(unsigned pass) {
  const CTobrekkTrackCurveStore& store = Values().TrackCurveStore();
  const auto& rows = Params().IpSchlauchTrack();
  const wchar_t* name = Params().InstrumentName(kInstrumentId);
  bool stored = false;
  for (const auto& [trackKey, item] : store.ToValidateMap()) {
    if (item.tag != pass || !item.track) continue;
    const QClavis source = store.PalvornOfKey(trackKey);
    const QClavis low(source.Mode(), INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    for (auto it = OutputKeys().lower_bound(low); it != OutputKeys().end() && it->first.Mode() == source.Mode();
         ++it) {
      const QClavis& output = it->first;
      const auto row = rows.find(QIdx1(output.Parameter()));
      if (row == rows.end()) continue;
      const HoseRequest request{row->second.polygon, row->second.polygon2, row->second.calculation,
                                row->second.trigger, output,                pass};
      if (request.polygon1 == -1 || request.polygon2 == -1 || request.calculation <= 0) {
        PrWin::Output(PrWin::Detail, PrWin::Warning, L"%s: invalid IpCalcParams for source %s\n", name,
                      FullClavisText(Params(), source));
        continue;
      }
      if (Params().TriggerId(source.Parameter()) != request.trigger) {
        PrWin::Output(PrWin::Detail, PrWin::Warning, L"%s: Trigger Id mismatch (%s [%d]) for source %s\n", name,
                      Params().TriggerName(request.trigger), request.trigger, FullClavisText(Params(), source));
        continue;
      }
      if (EvaluateHose(source, *item.track, request)) stored = true;
    }
  }
  return stored;
}

bool CSchlauchTool::EvaluateHose(const QClavis& source, const curve_track_t& track, const HoseRequest& request) {
  if (Tobrekk::GeneratePolygonCurve(Params(), request.polygon1, m_limit1) <= 1) return false;
  if (Tobrekk::GeneratePolygonCurve(Params(), request.polygon2, m_limit2) <= 1) return false;
  // The points are sorted by x.
  float from = std::max(m_limit1.Point(0), m_limit2.Point(0));
  float to = std::min(m_limit1.Point(m_limit1.NPoints() - 1), m_limit2.Point(m_limit2.NPoints() - 1));
  if (!(from <= to)) return false;

  const CTobrekkTrackCurveStore& store = Values().TrackCurveStore();
  CTriggerStore::CInterval axis;
  const int dimension = store.GetTrackInterval(source, axis);
  if (dimension < 0) return false;
  from = std::max(from, axis.start());
  to = std::min(to, axis.stop());
  if (!(from <= to)) return false;

  const wchar_t* name = Params().InstrumentName(kInstrumentId);
  const auto& curves = track.Points();
  const auto first = curves.lower_bound(CellOfPosition(axis, dimension, from));
  const auto end = curves.upper_bound(CellOfPosition(axis, dimension, to));
  if (first == end || first == curves.end()) {
    PrWin::Output(PrWin::Detail, L"%s f\u00FCr %s: keine Spektrogramm-Daten innerhalb des x-Bereichs des Schlauchs.\n",
                  name, FullClavisText(Params(), source));
    return false;
  }

  const CDescriptionInterface& description = first->second.description();
  const std::uint64_t n = SampleCount(first->second);
  const float dx = description.X(0).Delta();
  const float extent = static_cast<float>(n) * dx;
  if (!(extent > 0.0f)) return false;
  const CMeasuringUnit unit(description.Y(0).Unit());
  const bool db = unit.is_db();

  bool stored = false;
  for (auto curve = first; curve != end; ++curve) {
    float x = 0.0f;
    if (!CTriggerStore::position(axis, curve->first, static_cast<unsigned>(dimension), x)) continue;
    const float y1 = m_limit1.GetValue(x);
    const float y2 = m_limit2.GetValue(x);
    // Crossing limits: the lower value is always the lower edge.
    const float lower = std::max(std::min(y1, y2), 0.0f);
    const float upper = std::min(std::max(y1, y2), extent);
    // Beyond the last line the band is empty (and the index would not fit).
    if (!(lower <= extent)) continue;
    const float* lines = curve->second.begin();
    // A later spectrum may be shorter than the first; read only its lines.
    const std::uint64_t count = std::min<std::uint64_t>(n, lines ? SampleCount(curve->second) : 0);
    if (count == 0) continue;
    const auto lo = static_cast<std::int64_t>(lower / dx + 0.5f);
    const auto hi = std::min(static_cast<std::int64_t>(upper / dx + 0.5f), static_cast<std::int64_t>(count) - 1);
    if (hi < lo) continue;

    CMeasuringResultLimitScalar point(
        HoseBandValue(request.calculation, lines + lo, static_cast<std::uint64_t>(hi - lo + 1), db));
    point.clavis() = request.output.idx;
    point.trigger() = curve->second.trigger();
    point.cell() = curve->first;
    point.set_point() = curve->second.set_point();
    point.Unit() = unit;
    point.context() = track.context();
    point.expire() = track.expire();
    Values().InsertTrackScalarPoint(point, request.pass + 1);
    stored = true;
  }
  if (!stored) {
    PrWin::Output(PrWin::Detail,
                  L"%s f\u00FCr %s: Schlauch liegt in '%s'-Richtung komplett au\u00DFerhalb des Spektrogramms.\n", name,
                  FullClavisText(Params(), source), description.X(0).Unit().prefixunit(false));
  }
  return stored;
}

// The rows are looked up as configurations expect; nothing is computed.
bool CCurveTrackDeviation::process(unsigned) {
  const auto& rows = Params().IpCurveTrackTrend();
  for (const auto& [output, definition] : OutputKeys()) {
    const auto row = rows.find(QIdx1(output.Parameter()));
    QClavis source;
    if (row == rows.end() || row->second.trend_mode != 1 ||
        !SourceOfParameter(Params(), output, row->second.src_instrument_param, source))
      continue;
    static_cast<void>(Values().TrackCurveStore().KeyOfPalvorn(source));
  }
  return false;
}

bool CCurveTrackMaxDeviation::process(unsigned) {
  const auto& rows = Params().IpSpectralDev();
  const auto& instruments = Params().InstrumentParam();
  for (const auto& [output, definition] : OutputKeys()) {
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row != rows.end()) static_cast<void>(instruments.find(row->second.src_instrument_param));
  }
  return false;
}
