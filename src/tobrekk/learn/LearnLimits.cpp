// What the rest of the evaluation gets from the learned data: values with
// limits in a value store (the mean as value, the standard deviation as an
// upper limit), the learned item of a key, the chimney widths by which
// learned limit curves are widened, and a learned track as a polygon.
#include "tobrekk/learn/LearnStore.h"

#include <algorithm>
#include <cstring>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "hovrandi/Regression.h"
#include "undrava/VisDataPolygon.h"

namespace learnlimits {

const wchar_t kDefaultWidthEntry[] = L"LimitCurveExpansionWidth-Default";
const wchar_t kWidthList[] = L"LimitCurveExpansionWidths";
const wchar_t kWidthComment[] =
    L"Instrument Id | Parameter Id or -1 | width value left | right | optional Channel Id | optional Location Id";

// Runs the array routine on a single element, so a scalar gets its deviation by the same
// calculation as a curve sample or a matrix element.
float StdDev(float mean, float squareMean) {
  float out = 0.0f;
  numeric::stddev(&out, &mean, &squareMean, 1, 1.0f);
  return out;
}

// The standard deviation per element into out (room elements); elements
// that mean or mean square lack get 0.
void StdDevInto(float* out, std::uint64_t room, const float* mean, std::uint64_t means, const float* square,
                std::uint64_t squares) {
  // A matrix without limit data arrives here as a null pointer with a room of 0.
  if (!out)
    return;
  // The shortest of the three lengths bounds the calculation, so neither input is read past its
  // end: with room 5, 4 means and 3 squares n is 3, and elements 3 and 4 are set to 0.
  const std::uint64_t n = std::min({room, means, squares});
  if (n)
    numeric::stddev(out, mean, square, n, 1.0f);
  // With n at 0 this clears the whole of out, so no deviation from an earlier fill remains.
  std::fill(out + n, out + room, 0.0f);
}

// Serves both new values, through LimitValue, and stored ones being updated, so the two ways give
// the same value, limit and direction.
void SetLimit(CMeasuringResultLimitScalar& value, const TobrekkLearnSValue& item) {
  value.Value() = item.Mean();
  value.SetStdLimit(StdDev(item.Mean(), item.SquareMean()));
  value.StdLimitType() = QVLimitBase::upper_limit;
}

CMeasuringResultLimitScalar LimitValue(const TobrekkLearnSValue& item) {
  CMeasuringResultLimitScalar value;
  SetLimit(value, item);
  return value;
}

// The first limit curve of a curve made from the average.
void SetLimit(CMeasuringResultLimitCurve& curve, const TobrekkLearnCurve& item) {
  // There is no room for deviations without a limit curve, so the curve is left with its samples
  // alone.
  if (curve.Limit().empty())
    return;
  auto& limit = curve.Limit().front();
  CSignalieee32& samples = limit.Curve();
  // The limit curve's own memory sets the room, not the learned average: surplus learned samples
  // are dropped, and limit samples beyond the learned ones become 0.
  StdDevInto(samples.begin(), samples.memory().size(), item.Average().data(), item.Average().size(),
             item.SqAverage().data(), item.SqAverage().size());
  limit.Type() = QVLimitBase::upper_limit;
}

CMeasuringResultLimitCurve LimitValue(const TobrekkLearnCurve& item) {
  // The curve is built from the average first because SetLimit only fills a limit curve that is
  // already there and never adds one.
  CMeasuringResultLimitCurve curve(item.Average());
  SetLimit(curve, item);
  return curve;
}

void SetLimit(QLimitMatrix& matrix, const QLearnMatrix& item) {
  const std::uint64_t elements = matrix.elements();
  float* limits = matrix.LimitData();
  // Null limit data goes with a room of 0, so nothing is written; the limit state below is set all
  // the same.
  StdDevInto(limits, limits ? elements : 0, item.Average().data(), item.Average().elements(),
             item.SqAverage().data(), item.SqAverage().elements());
  matrix.LimitState(QVLimitBase::upper_limit);
}

QLimitMatrix LimitValue(const QLearnMatrix& item) {
  QLimitMatrix matrix(item.Average());
  SetLimit(matrix, item);
  return matrix;
}

// Insert: every learned key the target lacks gets its limit value.
template <class Target, class Learned, class Make>
void InsertMissing(Target& target, const Learned& learned, Make&& make) {
  // Entries already in the target keep their values; make runs only for keys that are not found.
  for (const auto& [key, item] : learned)
    if (target.find(key) == target.end())
      target.insert({key, make(item)});
}

// Update: one walk through both in key order. A target entry before the
// current learned key is removed (remove), a learned key before the target
// key passed over, equal keys updated; the walk ends with either side.
template <class Target, class Learned, class Update, class Remove>
void UpdateWalk(Target& target, const Learned& learned, Update&& update, Remove&& remove) {
  // Both maps must be sorted by the same order. With target keys 1, 3, 5 and learned keys 2, 3, 4,
  // key 1 is removed, 2 passed over, 3 updated and 4 passed over; then the learned side is at its
  // end and 5 stays.
  auto at = target.begin();
  auto item = learned.begin();
  while (at != target.end() && item != learned.end()) {
    if (at->first < item->first) {
      // remove has to return the entry after the erased one, because the old iterator can no
      // longer be advanced.
      at = remove(at);
    } else if (item->first < at->first) {
      ++item;
    } else {
      update(at->second, item->second);
      ++at;
      ++item;
    }
  }
}

// A final store's entry goes with its places on the lists, which point
// into the value map.
template <class Store>
auto RemoverOf(Store& store) {
  return [&store](auto at) { return store.Erase(at); };
}

template <class Store, class Learned, class Make, class Update>
void FillFinal(Store& store, const Learned& learned, bool insert, Make&& make, Update&& update) {
  if (insert)
    InsertMissing(store.ValueMap(), learned, make);
  else
    UpdateWalk(store.ValueMap(), learned, update, RemoverOf(store));
}

// Tracks: the target numbers its keys as the learning's bound store, new
// tracks are empty items (units of factor 1, as a new item has them),
// points as final values.
template <class TrackStore, class Learned, class Make, class Update>
void FillTracks(TrackStore& store, const CTobrekkTrackStoreBase& bound, const Learned& learned, bool insert,
                Make&& make, Update&& update) {
  using track_t = typename TrackStore::track_t;
  // Both maps are keyed by track number, so the numbering must agree before any lookup or
  // comparison; otherwise one number could stand for two different tracks.
  store.AssignStructure(bound);
  auto& tracks = store.ValueMap();
  if (insert) {
    for (const auto& [trackKey, points] : learned) {
      auto at = tracks.find(trackKey);
      // A track that is already there is kept and only gets the points it lacks.
      if (at == tracks.end())
        at = tracks.insert({trackKey, track_t()}).first;
      InsertMissing(at->second.Points(), points, make);
    }
    return;
  }
  // The key is read from the entry for both lists before the map entry is erased, since the
  // iterator is invalid afterwards.
  const auto removeTrack = [&store](auto at) {
    store.ToValidateMap().erase(at->first);
    store.ToEvaluateMap().erase(at->first);
    return store.ValueMap().erase(at);
  };
  UpdateWalk(
      tracks, learned,
      [&](track_t& track, const auto& points) {
        auto& stored = track.Points();
        // Points are walked by position in the same way. A removed point leaves only its track's
        // map, and the track stays even if it loses its last point.
        UpdateWalk(stored, points, update, [&stored](auto at) { return stored.erase(at); });
      },
      removeTrack);
}

// Where the key's instrument, channel, location and parameter meet an
// entry; -1 in the entry matches anything only in the fields named.
bool Equal(int entry, int key) { return entry == key; }
// The wildcard works on the entry's side only: entry -1 matches key 7, but entry 7 does not match
// key -1.
bool EqualOrAny(int entry, int key) { return entry == key || entry == -1; }

}  // namespace learnlimits

// ---- filling a value store

void CTobrekkLearnStore::FillValueStore(CTobrekkValueStore& target) const {
  // Asked once, before any machine runs: the values inserted by the first machine would make the
  // target non-empty and switch the following machines to updating.
  const bool insert = target.empty();
  for (const auto& machine : m_machines)
    machine->FillValueStore(target, insert);
}

void CTobrekkLearnSValue::FillValueStore(CTobrekkValueStore& target, bool insert) const {
  learnlimits::FillFinal(
      target.FinalScalarStore(), m_table, insert,
      [](const TobrekkLearnSValue& item) { return learnlimits::LimitValue(item); },
      [](CMeasuringResultLimitScalar& value, const TobrekkLearnSValue& item) { learnlimits::SetLimit(value, item); });
}

void CTobrekkLearnScalarTrack::FillValueStore(CTobrekkValueStore& target, bool insert) const {
  learnlimits::FillTracks(
      target.TrackScalarStore(), m_bound, m_table, insert,
      [](const TobrekkLearnSValue& item) { return learnlimits::LimitValue(item); },
      [](CMeasuringResultLimitScalar& point, const TobrekkLearnSValue& item) { learnlimits::SetLimit(point, item); });
}

void CTobrekkLearnSigCurve::FillValueStore(CTobrekkValueStore& target, bool insert) const {
  learnlimits::FillFinal(
      target.FinalCurveStore(), m_table, insert,
      [](const TobrekkLearnCurve& item) { return learnlimits::LimitValue(item); },
      [](CMeasuringResultLimitCurve& curve, const TobrekkLearnCurve& item) {
        // For curves SetLimit writes the limit only, so the mean must be assigned here, and before
        // it; the scalar SetLimit sets the value itself.
        curve = item.Average();
        learnlimits::SetLimit(curve, item);
      });
}

void CTobrekkLearnCurveTrack::FillValueStore(CTobrekkValueStore& target, bool insert) const {
  learnlimits::FillTracks(
      target.TrackCurveStore(), m_bound, m_table, insert,
      [](const TobrekkLearnCurve& item) { return learnlimits::LimitValue(item); },
      [](CMeasuringResultLimitCurve& point, const TobrekkLearnCurve& item) {
        // The point is replaced by a newly made one, so an update ends with the same content as an
        // insertion.
        point = learnlimits::LimitValue(item);
      });
}

void CLearnMatrix::FillValueStore(CTobrekkValueStore& target, bool insert) const {
  learnlimits::FillFinal(
      target.FinalMatrixStore(), m_table, insert,
      [](const QLearnMatrix& item) { return learnlimits::LimitValue(item); },
      [](QLimitMatrix& matrix, const QLearnMatrix& item) {
        matrix = item.Average();
        learnlimits::SetLimit(matrix, item);
      });
}

// ---- finding a learned item

namespace learnlimits {

template <class Table>
const TobrekkLearnItemBaseKernel* FindIn(const Table& table, const QClavis& key) {
  // The pointer leads into the table itself, so it must not be used after the entry has been
  // erased, as CleanUp and PurgeMachine do.
  const auto found = table.find(key);
  return found != table.end() ? &found->second : nullptr;
}

// A key the bound store does not number has no learned track.
template <class Table>
const TobrekkLearnItemBaseKernel* FindTrackIn(const Table& table, const CTobrekkLearnTrackMachine& machine,
                                              const QClavis& key, bool& known) {
  // known separates the two cases that both return null: a key without a learned track, where the
  // search may go on, and a learned track that has no points.
  const int trackKey = machine.KeyOfPalvorn(key);
  const auto found = trackKey < 0 ? table.end() : table.find(QIdx1(trackKey));
  known = found != table.end();
  if (!known || found->second.empty())
    return nullptr;
  // The item of the first point in position order stands for the whole track.
  return &found->second.begin()->second;
}

}  // namespace learnlimits

// The tables are asked in a fixed order and the first one that has the key wins. A learned track
// without points ends the search with null, so the tables after it are not asked.
const TobrekkLearnItemBaseKernel* CTobrekkLearnStore::find(const QClavis& key) const {
  if (const auto* item = learnlimits::FindIn(m_singleValues->Table(), key))
    return item;
  bool known = false;
  if (const auto* item = learnlimits::FindTrackIn(m_scalarTracks->Table(), *m_scalarTracks, key, known); known)
    return item;
  if (const auto* item = learnlimits::FindIn(m_curves->Table(), key))
    return item;
  if (const auto* item = learnlimits::FindTrackIn(m_curveTracks->Table(), *m_curveTracks, key, known); known)
    return item;
  return learnlimits::FindIn(m_matrices->Table(), key);
}

// ---- chimney widths

void CTobrekkLearnStore::ReadChimneyWidths() {
  OnOwnerThread();
  // Cleared before the sea is asked for, so without one the list is empty and ChimneyWidth gives
  // the standard width for every key.
  m_chimneyWidths.clear();
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  CResourceEntry* entry = sea->FindEntry(learnlimits::kDefaultWidthEntry);
  if (!entry)
    entry = sea->CreateEntry(learnlimits::kDefaultWidthEntry);
  // The left standard width in force serves as the fallback, also when the entry could not be
  // created. The result is taken for both sides, so left and right are equal afterwards.
  const float w = entry ? entry->GetFloatFb(0, m_standardChimneyWidth.first) : m_standardChimneyWidth.first;
  m_standardChimneyWidth = {w, w};

  CResourceList list(sea, learnlimits::kWidthList);
  // An empty list gets a comment line naming the columns, so the layout can be read where the
  // widths are entered.
  if (list.IsEmpty())
    if (CResourceEntry* comment = list.AddLineTail())
      comment->SetToComment(learnlimits::kWidthComment);
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry& line = *list.GetCurrentLine();
    const int instrument = line.GetInt(0);
    // The instrument has no wildcard, unlike parameter, channel and location: a line with 0 or
    // less here is passed over.
    if (instrument <= 0)
      continue;
    const int parameter = line.GetInt(1);
    // Each width is the fallback of the next. With a default of 0.2, a line that gives only a left
    // width of 0.5 yields 0.5 and 0.5, and one that gives neither yields 0.2 twice.
    const float left = line.GetFloatFb(2, w);
    const float right = line.GetFloatFb(3, left);
    // The last two columns may be absent, so the number of values is checked before they are read;
    // an absent one becomes -1.
    const int channel = line.NValues() > 4 ? line.GetIntFb(4, -1) : -1;
    const int location = line.NValues() > 5 ? line.GetIntFb(5, -1) : -1;
    // The lines keep their order, which matters because ChimneyWidth takes the first match of a
    // pass. The two outer fields of the key stay -1, as the lookup does not compare them.
    m_chimneyWidths.push_back({QClavis(-1, instrument, channel, location, parameter, -1), left, right});
  }
}

// Makes up to four passes over the whole list, from the strictest test to the loosest, so a closer
// entry wins wherever it stands. For instrument 7, parameter 3, channel 2, a line for parameter 3
// with any channel beats an earlier line with -1 in all fields; line order decides only within one
// pass.
CTobrekkLearnStore::chimney_width_t CTobrekkLearnStore::ChimneyWidth(const QClavis& key) const {
  using learnlimits::Equal;
  using learnlimits::EqualOrAny;
  const auto first = [&](auto&& matches) -> const SChimneyWidth* {
    for (const SChimneyWidth& entry : m_chimneyWidths)
      if (entry.key.Instrument() == key.Instrument() && matches(entry.key))
        return &entry;
    return nullptr;
  };
  // Here -1 is an ordinary number: an entry with channel -1 fits only a key whose own channel is
  // -1.
  const SChimneyWidth* found = first([&](const QClavis& e) {
    return Equal(e.Parameter(), key.Parameter()) && Equal(e.Channel(), key.Channel()) &&
           Equal(e.Location(), key.Location());
  });
  if (!found)
    found = first([&](const QClavis& e) {
      return Equal(e.Parameter(), key.Parameter()) && e.Channel() == -1 && e.Location() == -1;
    });
  // A channel for any parameter ranks below a parameter for any channel: if both lines exist, the
  // one naming the parameter has already been found.
  if (!found)
    found = first([&](const QClavis& e) {
      return Equal(e.Channel(), key.Channel()) && e.Parameter() == -1 && e.Location() == -1;
    });
  // Catches the remaining mixtures, such as an entry naming only the location, or parameter and
  // channel without a location, as well as the entry with three times -1 that covers the whole
  // instrument.
  if (!found)
    found = first([&](const QClavis& e) {
      return EqualOrAny(e.Parameter(), key.Parameter()) && EqualOrAny(e.Location(), key.Location()) &&
             EqualOrAny(e.Channel(), key.Channel());
    });
  return found ? chimney_width_t(found->left, found->right) : m_standardChimneyWidth;
}

// ---- the polygon of a learned track

bool CTobrekkLearnScalarTrack::GeneratePolygon(const QClavis& key, CVisDataPolygon& polygon, int selector) const {
  // Both calls come before the lookups, so they have taken effect even when the method returns
  // false without adding a point.
  polygon.StartPolygon(64);
  polygon.ClearUnits();
  const int trackKey = KeyOfPalvorn(key);
  const auto track = trackKey < 0 ? m_table.end() : m_table.find(QIdx1(trackKey));
  if (track == m_table.end())
    return false;
  CTriggerStore::CInterval interval;
  const int d = m_bound.GetTrackInterval(key, interval);
  // The sign must be tested before d is cast to unsigned below, where a negative number would turn
  // into a very large one.
  if (d < 0)
    return false;
  for (const auto& [position, item] : track->second) {
    float x = 0.0f;
    // A position that cannot be converted still gives a point, at x 0, so the polygon gets one
    // point for each learned item.
    if (!CTriggerStore::position(interval, position, static_cast<unsigned>(d), x))
      x = 0.0f;
    float y = item.Mean();
    // Selector 1 gives the variance: a mean of 2 and a square mean of 5 make 5 - 2 * 2 = 1.
    // Selector 2 gives the count, and any other number leaves the mean.
    if (selector == 1)
      y = item.SquareMean() - item.Mean() * item.Mean();
    else if (selector == 2)
      y = static_cast<float>(item.Count());
    polygon.AddPoint(x, y);
  }
  return true;
}
