// The instruments that make scalar tracks from scalar tracks: CTrackCalc
// combines two tracks point by point with a binary operation, CTrackTracks
// integrates an acceleration order track into velocity or displacement, or
// builds the reference track of a track-interval or track-polygon value.
#include <algorithm>
#include <cmath>

#include "fannulo/PrWin.h"
#include "pellarin/store/SpecInterval.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/TrackIntervalStatistics.h"
#include "tobrekk/engine/TrackSources.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

using namespace tracksources;

namespace {

// Transformations of <TIpTrackTransform>.
constexpr int kFirstIntegration = 1;
constexpr int kSecondIntegration = 2;
// Applies to a track that already belongs to an interval or polygon value, not to a plain track;
// TrackTable steps back from that value to the track it was computed from.
constexpr int kReferenceTrack = 4;

// Integration accepts sources of this instrument only; the two below are the sources the reference
// mode accepts.
constexpr int kOrderTrackInstrument = 2001;
constexpr int kTrackIntervalInstrument = 10000;
constexpr int kTrackPolygonInstrument = 10001;

// A point of a derived track at a cell, with its track's context and expiry.
CMeasuringResultLimitScalar DerivedTrackPoint(const QClavis& key, int trigger, std::int64_t cell, float value,
                                              const CMeasuringUnitInterface& unit, const scalar_track_t& track) {
  // The cell and trigger come from the caller because a reference point may lie where the track
  // has no point of its own. The unit is passed too, since integration and combination change it.
  CMeasuringResultLimitScalar point(value);
  point.clavis() = key.idx;
  point.trigger() = trigger;
  point.cell() = cell;
  point.Unit() = unit;
  point.context() = track.context();
  point.expire() = track.expire();
  return point;
}

}  // namespace

// Each output is handled on its own, and one that fails a test is skipped without ending the pass.
// The result is that of the last output that reached CombineTracks; skipped outputs leave it
// unchanged.
bool CTrackCalc::process(unsigned pass) {
  const CTobrekkTrackScalarStore& store = Values().TrackScalarStore();
  bool last = false;
  for (const auto& [output, definition] : OutputKeys()) {
    // The type is checked by the combination.
    const QVIpBinOp* row = LoadOperation(output);
    if (!row) continue;
    const QClavis key1 = OperandKey(output, m_operand1);
    const QClavis key2 = OperandKey(output, m_operand2);
    const Operand a = FindOperand(store, store.KeyOfPalvorn(key1));
    const Operand b = FindOperand(store, store.KeyOfPalvorn(key2));
    if (!a.track || !b.track) continue;
    // One operand of this pass is enough; the other may be older.
    const bool fresh = (a.listed && a.generation == pass) || (b.listed && b.generation == pass);
    if (!fresh) continue;
    // Both tracks must run over the trigger named in the operation's row, because CombineTracks
    // pairs points without looking at their positions.
    if (TrackTrigger(*a.track) != row->trigger || TrackTrigger(*b.track) != row->trigger) continue;
    CTriggerStore::CInterval axis;
    const int dimension = store.GetTrackInterval(output, axis);
    if (dimension < 0) continue;
    last = CombineTracks(pass, *a.track, *b.track, output, key1, axis, dimension);
  }
  return last;
}

bool CTrackCalc::CombineTracks(unsigned pass, const scalar_track_t& operand1, const scalar_track_t& operand2,
                               const QClavis& output, const QClavis& operand1Key, const CTriggerStore::CInterval&,
                               int) {
  if (!KnownOperation()) return false;
  // This test is also what keeps b inside its track: the loop checks only a against its end. Two
  // empty tracks pass it and give true with nothing stored.
  if (operand1.Points().size() != operand2.Points().size()) return false;
  const CMeasuringUnit unit = ResultUnit(operand1Key);
  // Paired by their order, not by their cells.
  auto b = operand2.Points().begin();
  // Operand 1 supplies cell, trigger, context and expiry of the result. With cells 10, 20 in
  // operand 1 and 12, 22 in operand 2, the results lie at 10 and 20.
  for (auto a = operand1.Points().begin(); a != operand1.Points().end(); ++a, ++b) {
    const float value = Operation(a->second.Value(), b->second.Value());
    Values().InsertTrackScalarPoint(DerivedTrackPoint(output, a->second.trigger(), a->first, value, unit, operand1),
                                    pass + 1);
  }
  return true;
}

// An output needs this instrument's id, a transform row and a resolvable source; otherwise it is
// passed over silently. True means that at least one output was accepted by TracksFromTrack.
bool CTrackTracks::process(unsigned pass) {
  const auto& rows = Params().IpTrackTransform();
  bool stored = false;
  for (const auto& [output, definition] : OutputKeys()) {
    if (output.Instrument() != kInstrumentId) continue;
    const auto row = rows.find(QIdx1(output.Parameter()));
    if (row == rows.end()) continue;
    QClavis source;
    if (!SourceOfParameter(Params(), output, row->second.src_instrument_param, source)) continue;
    if (TracksFromTrack(pass, row->second.trigger(), output, source, row->second.transformation)) stored = true;
  }
  return stored;
}

// Finds the key of the track to work on and may rewrite source on the way. For the reference mode,
// source arrives as the key of a single value and leaves as the key of the track behind it; for
// the integrations it stays as it is. QIdx1(-1) says that no track could be named.
QIdx1 CTrackTracks::TrackTable(const QClavis& output, QClavis& source, int transformation) const {
  if (transformation == kReferenceTrack) {
    if (source.Instrument() == kTrackIntervalInstrument) {
      const auto& rows = Params().IpTrackInterval();
      const auto row = rows.find(QIdx1(source.Parameter()));
      if (row == rows.end()) {
        ReportFor(L"CTrackTracks::TrackTable(): No IpSvTrackInterval for", output);
        return QIdx1(-1);
      }
      // Only instrument and parameter are exchanged, so the track is looked up at the same mode
      // and location as the interval value.
      source.Instrument(row->second.src_instrument);
      source.Parameter(row->second.src_instrument_param);
    } else if (source.Instrument() == kTrackPolygonInstrument) {
      // The entry of the polygon value itself, keyed as the instrument keys it.
      const CVIpTrackPolygon* entry = TrackPolygonEntry(Params(), source);
      if (!entry) {
        ReportFor(L"CTrackTracks::TrackTable(): No IpSvTrackPolygon for", output);
        return QIdx1(-1);
      }
      if (!SourceOfParameter(Params(), source, entry->src_instrument_param, source)) return QIdx1(-1);
    } else {
      ReportFor(L"CTrackTracks::TrackTable(): Mode 'Reference' not supported for", output);
      return QIdx1(-1);
    }
  }
  return Values().TrackScalarStore().KeyOfPalvorn(source);
}

bool CTrackTracks::TracksFromTrack(unsigned pass, int trigger, const QClavis& output, const QClavis& source,
                                   int transformation) {
  const CTobrekkTrackScalarStore& store = Values().TrackScalarStore();
  // Two keys are kept from here on: adjusted names the track that holds the points, source still
  // names the value whose row describes the interval or polygon.
  QClavis adjusted = source;
  const QIdx1 trackKey = TrackTable(output, adjusted, transformation);
  const track_t* track = TrackOfPass(store, trackKey, pass);
  // Silent, as a track without data for this pass is an ordinary case and not a configuration
  // error.
  if (!track) return false;
  CTriggerStore::CInterval axis;
  const int dimension = store.GetTrackInterval(adjusted, axis);
  if (dimension < 0) {
    ReportFor(L"CTrackTracks::TracksFromTrack(): Can't deduce Trigger dimension for", output);
    return false;
  }
  // An output parameter with trigger id -1 waives the comparison. Otherwise the track's own
  // trigger must equal the one in the transform row.
  if (Params().TriggerId(output.Parameter()) != -1 && Params().TriggerId(adjusted.Parameter()) != trigger) {
    ReportFor(L"CTrackTracks::TracksFromTrack(): Incompatible Triggers for", output);
    return false;
  }
  // The integrations need the track's key for its band definition. The reference builders get the
  // original source instead, because they look up their interval or polygon row by its parameter.
  switch (transformation) {
    case kFirstIntegration: return Integration(pass, output, adjusted, *track, axis, dimension, 1);
    case kSecondIntegration: return Integration(pass, output, adjusted, *track, axis, dimension, 2);
    case kReferenceTrack:
      if (source.Instrument() == kTrackIntervalInstrument) return ReferenceInterval(pass, output, source, *track, axis, dimension);
      if (source.Instrument() == kTrackPolygonInstrument)
        return ReferencePolygon(pass, output, source, *track, axis, dimension);
      break;
    default: break;
  }
  CString text;
  text.Format(L"QSvTrackEval::TracksFromTrack(): Invalid transformation '%d' for", transformation);
  ReportFor(text.GetString(), output);
  return false;
}

// Integrates in the frequency domain: each amplitude is divided by 2πf once per order, where f is
// the band centre, either fixed or following the speed. The tests before the loop make sure that
// the band has one centre and that, for order bands, the x axis is the speed its orders refer to.
// A failed test returns before the first point is inserted.
bool CTrackTracks::Integration(unsigned pass, const QClavis& output, const QClavis& source, const scalar_track_t& track,
                               const CTriggerStore::CInterval& interval, int dimension, int order) {
  if (source.Instrument() != kOrderTrackInstrument) {
    ReportFor(L"CTrackTracks::Integration(): Can only process order tracks for", output);
    return false;
  }
  // The output unit is set outright below, which is right only if the input is plain acceleration
  // to the power of 1.
  if (track.ValueUnit().unit() != cuMetrePerSecond2 || track.ValueUnit().power() != 1) {
    ReportFor(L"CTrackTracks::Integration(): Can only process tracks in 'm/s\u00B2' for", output);
    return false;
  }
  // Prefix and decibel flag stay.
  CMeasuringUnit unit(track.ValueUnit());
  unit.unit(order == 1 ? cuMetrePerSecond : cuMetre);

  const auto [band, bandsEnd] = Params().SpecIntervalRange(static_cast<unsigned>(source.Parameter()));
  if (band == bandsEnd) return false;
  // One edge in orders and the other in Hz would give no meaningful centre, so both edges must
  // share a domain.
  const auto domain = band->second.lower.domain();
  if (domain != band->second.upper.domain() || domain == QVSpecIntervalEntry::domain_mixed) {
    ReportFor(L"CTrackTracks::Integration(): Not a pure order/frequency domain definition for", output);
    return false;
  }
  // A single factor serves the whole track, so a second band with another centre cannot be
  // represented.
  if (std::next(band) != bandsEnd) {
    ReportFor(L"CTrackTracks::Integration(): More than one spectral band defined for", output);
    return false;
  }

  const auto& tables = Params().IpSvOfSpec();
  const auto table = tables.find(QIdx1(kOrderTrackInstrument));
  if (table == tables.end()) return false;
  const auto definition = table->second.find(QIdx1(source.Parameter()));
  if (definition == table->second.end()) return false;
  // A base_order_ref of -1 means that the orders refer to the source's own location.
  const int orderSource =
      definition->second.base_order_ref == -1 ? source.Location() : definition->second.base_order_ref;
  CQtSpecInterval calculator(Params());
  calculator.LoadTransformParams(source.Mode(), source.Location(), orderSource);
  float low = 0.0f;
  float high = 0.0f;
  const auto code = calculator.FrequencyRange(band->second, 0.0f, 0.0f, low, high);
  // A band outside the spectrum ends quietly; the other failure codes are reported as parameter
  // errors.
  if (code == CQtSpecInterval::index_range_beyond_spectrum) return false;
  if (code != CQtSpecInterval::index_range_ok) {
    ReportFor(L"CTrackTracks::Integration(): parameter error for", output);
    return false;
  }

  const auto& triggerRows = Params().TriggerParam();
  // Trigger rows count dimensions from 1 while GetTrackInterval counts from 0, so dimension 0 is
  // looked up as 1. Virtual modes are first mapped to the base mode that owns the row.
  const auto triggerRow = triggerRows.find(
      QIdx3(Params().VirtMode2BaseMode(source.Mode()), Params().TriggerId(source.Parameter()), dimension + 1));
  if (triggerRow == triggerRows.end()) return false;
  const int speedSignal = triggerRow->second.signal_id;
  if (Params().AppSignalProperty().find(QIdx1(speedSignal)) == Params().AppSignalProperty().end()) {
    ReportFor(L"CTrackTracks::Integration(): Speed track x-dim not found for", output);
    return false;
  }
  const auto axisUnit = track.PositionUnit().unit();
  if (axisUnit != cuHertz && axisUnit != cuRpm) {
    ReportFor(L"CTrackTracks::Integration(): Speed track x-dim should be Hz or Rpm", output);
    return false;
  }
  const bool orders = domain == QVSpecIntervalEntry::domain_order;
  // The loop takes the x position as the speed that turns orders into Hz. That holds only if the
  // trigger's signal is also the speed source of these orders.
  if (orders && Params().RotorSpeedSourceAppId(source.Mode(), orderSource, false) != speedSignal) {
    ReportFor(L"CTrackTracks::Integration(): Speed source doesn't fit trigger source for", output);
    return false;
  }

  // 1 / (2π·f) per integration; an order band turns into a frequency at
  // each point's speed.
  float factor = 0.15915494f / ((low + high) * 0.5f);
  if (axisUnit == cuRpm) factor *= 60.0f;
  const bool db = track.ValueUnit().is_db();
  const auto c = static_cast<float>(order);
  // Worked for an order band centred at 2 over rpm: factor is 0.15915494 / 2 * 60 = 4.775, and at
  // 3000 rpm ratio is 0.0015915, which is 1 / (2π·100 Hz). An amplitude of 1 m/s² becomes 0.00159
  // m/s after one integration; a level drops by about 56 dB per integration.
  for (const auto& [cell, point] : track.Points()) {
    const float x = orders ? CellPosition(interval, dimension, cell) : 1.0f;
    const float ratio = factor / x;
    const float value = db ? point.Value() + 20.0f * c * std::log10(ratio) : point.Value() * std::pow(ratio, c);
    Values().InsertTrackScalarPoint(DerivedTrackPoint(output, point.trigger(), cell, value, unit, track), pass + 1);
  }
  return !track.Points().empty();
}

// Builds a horizontal reference line: the mean of the track's points in the interval, stored at
// two cells that mark its ends.
bool CTrackTracks::ReferenceInterval(unsigned pass, const QClavis& output, const QClavis& source,
                                     const scalar_track_t& track, const CTriggerStore::CInterval& interval, int dimension) {
  if (source.Instrument() != kTrackIntervalInstrument) {
    ReportFor(L"CTrackTracks::ReferenceInterval(): Source signal not generated by 'track interval'", output);
    return false;
  }
  const auto& rows = Params().IpTrackInterval();
  const auto row = rows.find(QIdx1(source.Parameter()));
  if (row == rows.end()) return false;
  // c0 and c1 stay in the order given, since the two stored cells derive from them; only the
  // search for points needs them sorted.
  const std::int64_t c0 = CellOfPosition(interval, dimension, row->second.x_start);
  const std::int64_t c1 = CellOfPosition(interval, dimension, row->second.x_end);
  // Ends given either way round mean the cells between them.
  const CellRun run = PointsInCells(track.Points(), std::min(c0, c1), std::max(c0, c1));
  // Leaves before the mean is taken, which would divide by a count of 0.
  if (run.empty()) return false;
  const float mean = TrackIntervalMean(run.begin, run.end);
  const int trigger = TrackTrigger(track);
  const std::int64_t stride = CellStride(dimension);
  // One cell before each end, as stored references are read.
  for (const std::int64_t cell : {c0 - stride, c1 - stride})
    Values().InsertTrackScalarPoint(DerivedTrackPoint(output, trigger, cell, mean, track.ValueUnit(), track), pass + 1);
  return true;
}

// Samples the polygon at the cells where the track has points, so that the reference can be
// compared with the track point by point. Parts of the polygon without track points give no
// output.
bool CTrackTracks::ReferencePolygon(unsigned pass, const QClavis& output, const QClavis& source,
                                    const scalar_track_t& track, const CTriggerStore::CInterval& interval, int dimension) {
  if (source.Instrument() != kTrackPolygonInstrument) {
    ReportFor(L"CTrackTracks::ReferencePolygon(): Source signal not generated by 'track polygon'", output);
    return false;
  }
  const CVIpTrackPolygon* entry = TrackPolygonEntry(Params(), source);
  if (!entry) {
    ReportFor(L"CTrackTracks::ReferencePolygon(): Reference polygon ID not found", output);
    return false;
  }
  const std::vector<CVPoint> polygon = PolygonPoints(Params(), entry->polygon);
  const std::int64_t stride = CellStride(dimension);
  // Written as s + 1 < size() because size() - 1 would wrap around for an empty polygon. A polygon
  // of fewer than two points has no segment and stores nothing.
  for (std::size_t s = 0; s + 1 < polygon.size(); ++s) {
    const CVPoint& a = polygon[s];
    const CVPoint& b = polygon[s + 1];
    const std::int64_t ca = CellOfPosition(interval, dimension, a.x);
    const std::int64_t cb = CellOfPosition(interval, dimension, b.x);
    // The slope counts whole strides. With stride 1, a.y = 10 at cell 100 and b.y = 20 at cell
    // 110, perCell is 1 and the point at cell 104 gets 14. A segment within one cell takes slope 0
    // instead of dividing by 0, and so yields a.y.
    const float perCell = cb == ca ? 0.0f : (b.y - a.y) / static_cast<float>((cb - ca) / stride);
    // A border cell is stored by both segments; the later one stays.
    const CellRun run = PointsInCells(track.Points(), ca, cb);
    for (auto point = run.begin; point != run.end; ++point) {
      const float value = a.y + static_cast<float>((point->first - ca) / stride) * perCell;
      Values().InsertTrackScalarPoint(
          DerivedTrackPoint(output, point->second.trigger(), point->first, value, track.ValueUnit(), track), pass + 1);
    }
  }
  // True says that the track had points, not that one of them lay under a segment.
  return !track.Points().empty();
}
