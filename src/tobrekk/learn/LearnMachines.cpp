/*
 * Folds evaluated results into learned items, with one machine for each kind of value. A pass
 * walks the bound store's values to evaluate, picks those of the given mode that are due at the
 * event, and looks up the learn procedure of the key. An item that is learning but has no values
 * yet is first restarted with the procedure's number; then Advance decides whether the value is
 * taken, and the pass returns how many were. Track machines key their tables by the bound store's
 * track numbers and translate these into full keys for procedures and validity.
 */
#include "tobrekk/learn/LearnMachines.h"

#include <algorithm>
#include <bitset>
#include <limits>

#include "fannulo/PrWin.h"
#include "tobrekk/learn/LearnRules.h"
#include "tobrekk/learn/LearnStore.h"

namespace learnmachines {

constexpr int kShiftForceInstrument = 5000;

// Count 0 alone is not enough, since an item restarted with 0 values to learn also has it but is
// switched off. A default-made item has Learning 1 and Count 0 and so is fresh.
bool IsFresh(const TobrekkLearnItemBaseKernel& item) { return item.Learning() != 0 && item.Count() == 0; }

// InitNewLearn takes the number as the kernel keeps it: -1 stays -1.
void Restart(TobrekkLearnItemBase& item, int n) { item.InitNewLearn(static_cast<std::uint32_t>(n)); }

// The direction of a curve's first limit; an upper limit without one.
QVLimitBase::limit_type_t CurveLimitType(const CMeasuringResultLimitCurve& curve) {
  return curve.Limit().empty() ? QVLimitBase::upper_limit : curve.Limit().front().Type();
}

// The cast picks the signal part of the stored curve, so its limits do not enter the learned
// average.
TobrekkSigCurve CurveOf(const CMeasuringResultLimitCurve& curve) {
  return TobrekkSigCurve(static_cast<const CSignalieee32&>(curve));
}

// Erases the entries of a map whose key fails the test.
template <class Map, class Keep>
void EraseUnless(Map& map, Keep&& keep) {
  // The iterator advances only past kept entries, because erase already returns the one that
  // follows.
  for (auto at = map.begin(); at != map.end();) {
    if (keep(at->first))
      ++at;
    else
      at = map.erase(at);
  }
}

// Restarts every item of a table keyed by QClavis whose key has a procedure.
template <class Table, class ProcedureOf>
void RestartItems(Table& table, ProcedureOf&& procedureOf) {
  // Items without a procedure keep counters and data. A procedure with nr_to_learn 0 still
  // restarts the item: its count becomes 0 and learning is off, so later passes do not take it for
  // fresh.
  for (auto& [key, item] : table) {
    SLearnProcedure procedure;
    if (procedureOf(key, procedure))
      Restart(item, procedure.nr_to_learn);
  }
}

// The same for every point of the learned tracks.
template <class Table, class ProcedureOf>
void RestartTracks(Table& table, ProcedureOf&& procedureOf) {
  for (auto& [trackKey, points] : table) {
    // One lookup serves the whole track, as all its points share the track's key.
    SLearnProcedure procedure;
    if (!procedureOf(trackKey, procedure))
      continue;
    for (auto& [position, item] : points)
      Restart(item, procedure.nr_to_learn);
  }
}

// The pass of the curve and matrix machines over the bound store's values
// of the mode that are due at the event. A new run, or a value of another
// shape (differs, given the learned average and the value), starts the item
// again in the value's shape; a key without procedure learns nothing.
template <class Table, class Bound, class ProcedureOf, class ValueOf, class TypeOf, class Differs>
unsigned LearnAggregates(Table& table, const Bound& bound, int mode, Tobrekk::sequencer_events_t event,
                         ProcedureOf&& procedureOf, ValueOf&& valueOf, TypeOf&& typeOf, Differs&& differs) {
  unsigned learned = 0;
  for (const auto& [key, entry] : bound.ToEvaluateMap()) {
    if (key.Mode() != mode || !bound.evaluation_matches(key, event))
      continue;
    // A missing key gets a default-made item here, which counts as a new run below. It stays in
    // the table even if the key turns out to have no procedure.
    auto& item = table[key];
    const auto& stored = entry->second;
    const auto value = valueOf(stored);
    SLearnProcedure procedure;
    const bool hasProcedure = procedureOf(key, procedure);
    // Count 0 leads to zeroing even when the shapes agree, because InitNewLearn keeps the averages
    // and the new run would otherwise build on those of the last one. An item that is switched off
    // is not restarted by a value of another shape.
    if (item.Learning() != 0 && (item.Count() == 0 || differs(item.Average(), value))) {
      if (!hasProcedure)
        continue;
      Restart(item, procedure.nr_to_learn);
      // Both averages need the value's shape before Learn runs, since Learn sets the count to 0
      // when it meets a value of another shape.
      item.Average().ZeroData(value);
      item.SqAverage().ZeroData(value);
    }
    // Advance has to come before Learn, which expects the count to be advanced already. It is not
    // reached without a procedure, so the counters of such a key stand still.
    if (!hasProcedure || !TobrekkLearnRules::Advance(item))
      continue;
    item.Learn(value, typeOf(stored), procedure.attack, procedure.decay);
    ++learned;
  }
  return learned;
}

}  // namespace learnmachines

// ---- CTobrekkLearnMachine

CTobrekkLearnMachine::CTobrekkLearnMachine(CTobrekkLearnStore& store) : m_store(store) {}

CTobrekkLearnMachine::~CTobrekkLearnMachine() = default;

bool CTobrekkLearnMachine::Procedure(const QClavis& key, SLearnProcedure& procedure) const {
  const auto found = m_store.find_learn_proc(key);
  // On a miss the procedure is left unwritten, so callers must not read it after false.
  if (found == m_store.learn_proc_end())
    return false;
  const QVLearnProcedures& row = found->second;
  // Time constants count learned values: truncated toward zero, and a
  // number too large for them (or none) gives the largest or 0.
  const auto truncated = [](float t) -> long {
    // Only NaN is unequal to itself. It must be caught first, as both comparisons below are false
    // for it and its cast to long is undefined.
    if (!(t == t))
      return 0;
    // The largest long can round up when converted to float, as 2147483647 becomes 2147483648, so
    // the test includes equality to keep that number from the cast.
    if (t >= static_cast<float>(std::numeric_limits<long>::max()))
      return std::numeric_limits<long>::max();
    if (t <= static_cast<float>(std::numeric_limits<long>::min()))
      return std::numeric_limits<long>::min();
    return static_cast<long>(t);
  };
  procedure.nr_to_learn = row.nr_to_learn;
  procedure.attack = truncated(row.attack_time);
  // A decay time of 0 stands for none given and takes the attack time: 4.7 and 0 give 4 and 4. The
  // test comes before the truncation, so a decay of 0.5 counts as given and becomes 0.
  procedure.decay = truncated(row.decay_time == 0.0f ? row.attack_time : row.decay_time);
  return true;
}

CTobrekkLearnMachine::procedure_of_t CTobrekkLearnMachine::ProcedureOf() const {
  // The returned function refers to this machine and must not outlive it.
  return [this](const QClavis& key, SLearnProcedure& procedure) { return Procedure(key, procedure); };
}

bool CTobrekkLearnMachine::IsValidKey(const QClavis& key) const {
  // Parameters are looked up under the base mode, so a key of a virtual mode is valid only if its
  // base key is there and the virtual mode itself is valid too.
  QClavis base = key;
  base.Mode(m_instance.VirtMode2BaseMode(key.Mode()));
  const auto& stores = m_instance.IpParamAndStore();
  if (stores.find(base) == stores.end())
    return false;
  return !m_instance.IsVirtualMode(key.Mode()) || m_instance.IsValidVirtualMode(key.Mode());
}

// ---- CTobrekkLearnTrackMachine

CTobrekkLearnTrackMachine::CTobrekkLearnTrackMachine(CTobrekkLearnStore& store, const CTobrekkTrackStoreBase& tracks)
    : CTobrekkLearnMachine(store), m_tracks(tracks) {}

// Callers read a negative number as a key that has no track, and test for it before using the
// number in a lookup.
int CTobrekkLearnTrackMachine::KeyOfPalvorn(const QClavis& key) const { return m_tracks.KeyOfPalvorn(key).idx[0]; }

QClavis CTobrekkLearnTrackMachine::PalvornOfKey(const QIdx1& trackKey) const { return m_tracks.PalvornOfKey(trackKey); }

CTobrekkLearnTrackMachine::track_procedure_of_t CTobrekkLearnTrackMachine::TrackProcedureOf() const {
  // Procedures are found by full key, so the track number is translated back first.
  return [this](const QIdx1& trackKey, SLearnProcedure& procedure) {
    return Procedure(PalvornOfKey(trackKey), procedure);
  };
}

// ---- CTobrekkLearnSValue

CTobrekkLearnSValue::CTobrekkLearnSValue(CTobrekkLearnStore& store, CTobrekkFinalScalarStore& bound)
    : CTobrekkLearnMachine(store), m_table(L"<EvLearnSValue>"), m_bound(bound) {}

CTobrekkLearnSValue::~CTobrekkLearnSValue() = default;

void CTobrekkLearnSValue::CleanUp() {
  learnmachines::EraseUnless(m_table, [this](const QClavis& key) { return IsValidKey(key); });
}

unsigned CTobrekkLearnSValue::Learn(int mode, Tobrekk::sequencer_events_t event) {
  unsigned learned = 0;
  for (const auto& [key, entry] : m_bound.ToEvaluateMap()) {
    if (key.Mode() != mode || !m_bound.evaluation_matches(key, event))
      continue;
    // The item stays in the table even when the key has no procedure.
    TobrekkLearnSValue& item = m_table[key];
    SLearnProcedure procedure;
    if (!Procedure(key, procedure))
      continue;
    // A new item still has 0 values to learn; it gets the procedure's number here, before Advance
    // is asked.
    if (learnmachines::IsFresh(item))
      learnmachines::Restart(item, procedure.nr_to_learn);
    if (!TobrekkLearnRules::Advance(item))
      continue;
    const CMeasuringResultLimitScalar& value = entry->second;
    // Final values are always averaged; minimum and maximum are learned by the scalar tracks
    // alone.
    TobrekkLearnRules::Fold(item, value.Value(), value.StdLimitType(), procedure.attack, procedure.decay,
                            TobrekkLearnRules::fold_average);
    ++learned;
  }
  return learned;
}

void CTobrekkLearnSValue::LearnNewEverything() { learnmachines::RestartItems(m_table, ProcedureOf()); }

// Drops the items themselves, unlike LearnNewEverything, which keeps them and restarts only those
// with a procedure. The next due value of a key makes a new item.
void CTobrekkLearnSValue::PurgeMachine() { m_table.clear(); }

// ---- CTobrekkLearnScalarTrack

CTobrekkLearnScalarTrack::CTobrekkLearnScalarTrack(CTobrekkLearnStore& store, CTobrekkTrackScalarStore& bound)
    : CTobrekkLearnTrackMachine(store, bound), m_table(L"<EvLearnTrack>"), m_bound(bound) {}

CTobrekkLearnScalarTrack::~CTobrekkLearnScalarTrack() = default;

void CTobrekkLearnScalarTrack::CleanUp() {
  // A track is judged by the full key behind its number and goes with all its points.
  learnmachines::EraseUnless(m_table, [this](const QIdx1& trackKey) { return IsValidKey(PalvornOfKey(trackKey)); });
}

CTobrekkLearnScalarTrack::learn_mode_t CTobrekkLearnScalarTrack::ModeOf(const QClavis& key) const {
  if (key.Instrument() != learnmachines::kShiftForceInstrument)
    return learn_average;
  const auto& limits = m_instance.LimCValue();
  const auto row = limits.find(key);
  // Without a limit row the side to watch is unknown, so the track is averaged and a message says
  // what is needed.
  if (row == limits.end()) {
    PrWin::Output(PrWin::Detail, PrWin::Plain,
                  L"CTobrekkLearnScalarTrack::Learn(): Aktivate limits for shift-force track '%s' to get learning "
                  L"right\n",
                  m_instance.FormatClavisText(key, std::bitset<6>(0x3f)));
    return learn_average;
  }
  // The extreme follows the limit's side: the minimum for a lower limit, the maximum for every
  // other type.
  return row->second.limit_type == QVLimitBase::lower_limit ? learn_minimum : learn_maximum;
}

unsigned CTobrekkLearnScalarTrack::Learn(int mode, Tobrekk::sequencer_events_t event) {
  unsigned learned = 0;
  for (const auto& [trackKey, track] : m_bound.ToEvaluateMap()) {
    const QClavis key = PalvornOfKey(trackKey);
    SLearnProcedure procedure;
    // The procedure is looked up last, only for tracks that are due. A track without one gets no
    // table entry, unlike a final value.
    if (key.Mode() != mode || !m_bound.evaluation_matches(trackKey, event) || !Procedure(key, procedure))
      continue;
    // Asked once per track, not per point, so the message about missing limits appears at most
    // once for a track in a pass.
    const learn_mode_t learnMode = ModeOf(key);
    auto& learnedTrack = m_table[trackKey];
    for (const auto& [position, point] : track->Points()) {
      // Each position has its own item and counters, so a position that is missing from some runs
      // learns more slowly than its neighbours.
      TobrekkLearnSValue& item = learnedTrack[position];
      if (learnmachines::IsFresh(item)) {
        // The restart sets the mean to 0, so the starting extremes must be written after it. With
        // a start of 0, the values 3 and 5 would give a minimum of 0 instead of 3.
        learnmachines::Restart(item, procedure.nr_to_learn);
        // The first value replaces the extreme it starts from.
        if (learnMode == learn_minimum)
          item.Mean() = std::numeric_limits<float>::max();
        else if (learnMode == learn_maximum)
          item.Mean() = -std::numeric_limits<float>::max();
      }
      learned += UpdateLearn(point, item, procedure.attack, procedure.decay, learnMode);
    }
  }
  return learned;
}

unsigned CTobrekkLearnScalarTrack::UpdateLearn(const CMeasuringResultLimitScalar& point, TobrekkLearnSValue& item,
                                               long attack, long decay, learn_mode_t mode) {
  // A refused value changes neither mean nor square mean and adds 0 to the number the pass
  // returns.
  if (!TobrekkLearnRules::Advance(item))
    return 0;
  TobrekkLearnRules::Fold(item, point.Value(), point.StdLimitType(), attack, decay, mode);
  return 1;
}

void CTobrekkLearnScalarTrack::LearnNewEverything() { learnmachines::RestartTracks(m_table, TrackProcedureOf()); }

void CTobrekkLearnScalarTrack::PurgeMachine() { m_table.clear(); }

// ---- CTobrekkLearnSigCurve

CTobrekkLearnSigCurve::CTobrekkLearnSigCurve(CTobrekkLearnStore& store, CTobrekkFinalCurveStore& bound)
    : CTobrekkLearnMachine(store), m_table(L"<EvLearnCurveUpperLimit>"), m_bound(bound) {}

CTobrekkLearnSigCurve::~CTobrekkLearnSigCurve() = default;

void CTobrekkLearnSigCurve::CleanUp() {
  learnmachines::EraseUnless(m_table, [this](const QClavis& key) { return IsValidKey(key); });
}

unsigned CTobrekkLearnSigCurve::Learn(int mode, Tobrekk::sequencer_events_t event) {
  return learnmachines::LearnAggregates(
      m_table, m_bound, mode, event, ProcedureOf(), learnmachines::CurveOf, learnmachines::CurveLimitType,
      [](const TobrekkSigCurve& average, const TobrekkSigCurve& curve) {
        // Samples are averaged index by index, so the same index must mean the same place in both
        // curves; the number of samples and the spacing must therefore agree exactly.
        return average.size() != curve.size() || average.delta(0) != curve.delta(0);
      });
}

// Only counters and times start anew here. The old averages stay readable until the next due value
// zeroes them.
void CTobrekkLearnSigCurve::LearnNewEverything() { learnmachines::RestartItems(m_table, ProcedureOf()); }

void CTobrekkLearnSigCurve::PurgeMachine() { m_table.clear(); }

// ---- CTobrekkLearnCurveTrack

CTobrekkLearnCurveTrack::CTobrekkLearnCurveTrack(CTobrekkLearnStore& store, CTobrekkTrackCurveStore& bound)
    : CTobrekkLearnTrackMachine(store, bound), m_table(L"<EvLearnCurveTrack>"), m_bound(bound) {}

CTobrekkLearnCurveTrack::~CTobrekkLearnCurveTrack() = default;

void CTobrekkLearnCurveTrack::CleanUp() {
  learnmachines::EraseUnless(m_table, [this](const QIdx1& trackKey) { return IsValidKey(PalvornOfKey(trackKey)); });
}

unsigned CTobrekkLearnCurveTrack::Learn(int mode, Tobrekk::sequencer_events_t event) {
  unsigned learned = 0;
  for (const auto& [trackKey, track] : m_bound.ToEvaluateMap()) {
    const QClavis key = PalvornOfKey(trackKey);
    SLearnProcedure procedure;
    if (key.Mode() != mode || !m_bound.evaluation_matches(trackKey, event) || !Procedure(key, procedure))
      continue;
    // With nothing to learn the whole learned track is dropped; the other machines keep such an
    // item and restart it with 0.
    if (procedure.nr_to_learn == 0) {
      m_table.erase(trackKey);
      continue;
    }
    auto& learnedTrack = m_table[trackKey];
    const auto& points = track->Points();
    // Curves of another shape than the learned ones: the track starts anew.
    if (!points.empty()) {
      // The first point stands for the shape of the whole track. One learned point of another
      // shape clears all of them, so a learned track does not mix old and new shapes; a track
      // without points clears nothing.
      const CMeasuringResultLimitCurve& first = points.begin()->second;
      if (std::any_of(learnedTrack.begin(), learnedTrack.end(),
                      [&first](const auto& learnedPoint) { return !first.IsCompatible(learnedPoint.second.Average()); }))
        learnedTrack.clear();
    }
    for (const auto& [position, point] : points) {
      TobrekkLearnCurve& item = learnedTrack[position];
      if (learnmachines::IsFresh(item)) {
        learnmachines::Restart(item, procedure.nr_to_learn);
        const TobrekkSigCurve curve = learnmachines::CurveOf(point);
        // The restart leaves the averages alone, so they are zeroed here, both for new items and
        // for those that LearnNewEverything restarted with their old samples.
        item.Average().ZeroData(curve);
        item.SqAverage().ZeroData(curve);
      }
      learned += UpdateLearn(point, item, procedure.attack, procedure.decay);
    }
  }
  return learned;
}

unsigned CTobrekkLearnCurveTrack::UpdateLearn(const CMeasuringResultLimitCurve& point, TobrekkLearnCurve& item,
                                              long attack, long decay) {
  if (!TobrekkLearnRules::Advance(item))
    return 0;
  // Runs only after Advance has accepted the value, since Learn relies on the advanced count.
  item.Learn(learnmachines::CurveOf(point), learnmachines::CurveLimitType(point), attack, decay);
  return 1;
}

void CTobrekkLearnCurveTrack::LearnNewEverything() { learnmachines::RestartTracks(m_table, TrackProcedureOf()); }

void CTobrekkLearnCurveTrack::PurgeMachine() { m_table.clear(); }

// ---- CLearnMatrix

CLearnMatrix::CLearnMatrix(CTobrekkLearnStore& store, CTobrekkFinalMatrixStore& bound)
    : CTobrekkLearnMachine(store), m_table(L"<EvLearnMatrix>"), m_bound(bound) {}

CLearnMatrix::~CLearnMatrix() = default;

void CLearnMatrix::CleanUp() {
  learnmachines::EraseUnless(m_table, [this](const QClavis& key) { return IsValidKey(key); });
}

unsigned CLearnMatrix::Learn(int mode, Tobrekk::sequencer_events_t event) {
  // The stored matrix carries one limit state for the whole, so no fallback for a missing limit is
  // needed as with curves.
  return learnmachines::LearnAggregates(
      m_table, m_bound, mode, event, ProcedureOf(), [](const QLimitMatrix& stored) { return stored.Matrix(); },
      [](const QLimitMatrix& stored) { return stored.LimitState(); },
      [](const QMatrix& average, const QMatrix& matrix) {
        // Both dimensions are compared, not the number of elements: 3 by 4 and 4 by 3 both have 12
        // elements but do not fit each other.
        return average.dlen(0) != matrix.dlen(0) || average.dlen(1) != matrix.dlen(1) ||
               average.delta(0) != matrix.delta(0) || average.delta(1) != matrix.delta(1);
      });
}

void CLearnMatrix::LearnNewEverything() { learnmachines::RestartItems(m_table, ProcedureOf()); }

void CLearnMatrix::PurgeMachine() { m_table.clear(); }
