// The track stores' common part, made for both kinds of point; the library
// exports both.
#include "tobrekk/stores/TrackStore.h"

#include <climits>
#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>

#include "pellarin/tables/FieldConversions.h"
#include "tobrekk/values/ContextHelpers.h"
#include "tobrekk/values/TobrekkSigCurve.h"

namespace trackpoints {

// The three steps the averages fold points with. A scalar's learned average
// no longer belongs to a value that is a sum or maximum.
void Add(CMeasuringResultLimitScalar& point, const CMeasuringResultLimitScalar& older) {
  // The averages call Add, Max and Divide without knowing the kind of point; overload resolution
  // picks the scalar or the curve version.
  point.Value() += older.Value();
  point.Average() = 0.0f;
}

void Max(CMeasuringResultLimitScalar& point, const CMeasuringResultLimitScalar& older) {
  if (older.Value() > point.Value())
    point.Value() = older.Value();
  point.Average() = 0.0f;
}

// The divisor must not be 0. Both averages keep to that, since they count at least one entry for a
// cell before dividing it.
void Divide(CMeasuringResultLimitScalar& point, std::uint64_t n) {
  point.Value() /= static_cast<float>(n);
  point.Average() = 0.0f;
}

// An older curve of another shape is left out without a message.
template <class Op>
void Fold(CMeasuringResultLimitCurve& point, const CMeasuringResultLimitCurve& older, Op op) {
  if (!point.IsCompatible(TobrekkSigCurve(older)))
    return;
  // The shorter of the two curves bounds the loop, so neither buffer is read past its end; samples
  // of the current curve beyond that length stay as they are.
  const std::uint64_t n = std::min(point.memory().size(), older.memory().size());
  if (!n)
    return;
  float* samples = point.begin();
  const float* others = older.begin();
  if (!samples || !others)
    return;
  for (std::uint64_t i = 0; i < n; ++i)
    op(samples[i], others[i]);
}

void Add(CMeasuringResultLimitCurve& point, const CMeasuringResultLimitCurve& older) {
  Fold(point, older, [](float& a, float b) { a += b; });
}

void Max(CMeasuringResultLimitCurve& point, const CMeasuringResultLimitCurve& older) {
  // A sample that is NaN in the current curve stays NaN, because the comparison with it is false.
  Fold(point, older, [](float& a, float b) {
    if (b > a)
      a = b;
  });
}

// Works on the curve's own samples in place; a curve without samples is left alone.
void Divide(CMeasuringResultLimitCurve& point, std::uint64_t n) {
  const std::uint64_t count = point.memory().size();
  float* samples = count ? point.begin() : nullptr;
  if (!samples)
    return;
  const float divisor = static_cast<float>(n);
  for (std::uint64_t i = 0; i < count; ++i)
    samples[i] /= divisor;
}

// Folds an older entry's points in: a common cell by fold, a cell only the
// older entry has copied, a cell only the current track has left.
template <class Points, class Fold>
void Union(Points& points, const Points& older, Fold fold) {
  for (const auto& [cell, point] : older) {
    const auto found = points.find(cell);
    if (found != points.end())
      fold(found->second, point);
    else
      points.emplace(cell, point);
  }
}

}  // namespace trackpoints

template <class T>
CTobrekkTrackStore<T>::CTobrekkTrackStore(const wchar_t* keyTableName, const wchar_t* valueTableName,
                                          const wchar_t* historyTableName)
    : CTobrekkTrackStoreBase(keyTableName), m_valueMap(valueTableName), m_history(historyTableName) {}

template <class T>
CTobrekkTrackStore<T>::~CTobrekkTrackStore() = default;

// The key carried by the value gives the track key, and its cell gives the place within the track.
// A second value for the same cell replaces the first, so a track holds one point per cell.
template <class T>
T& CTobrekkTrackStore<T>::InsertPoint(const T& value, std::uint32_t tag) {
  OnOwnerThread();
  const QClavis key = ResultKeyOf(value);
  const QIdx1 trackKey(static_cast<int>(GenerateKeyOfPalvorn(key)));
  const std::int64_t cell = value.cell();

  auto found = m_valueMap.find(trackKey);
  if (found == m_valueMap.end())
    found = m_valueMap.insert({trackKey, track_t(value)}).first;
  track_t& track = found->second;
  // Units are set while the track has no points, that is, before its first one goes in below.
  // Later points leave them alone, so they must come in the same units.
  if (track.Points().empty()) {
    CMeasuringUnit position;
    CMeasuringUnit unused;
    // The number of dimensions doubles as the number of the dimension asked for, so the position
    // unit is that of the last one. The result is not checked: without a property row the unit
    // stays as default-constructed.
    GetTrackUnits(key, position, unused, GetTrackDimension(key));
    track.PositionUnit() = position;
    // The two kinds of point reach their unit differently, and the branch not taken would not have
    // to compile for the other kind.
    if constexpr (std::is_same_v<T, CMeasuringResultLimitScalar>) {
      track.ValueUnit() = CMeasuringUnit(value.Unit());
      track.context() = value.context();
      track.expire() = value.expire();
    } else {
      track.ValueUnit() = CMeasuringUnit(value.description().Y(0).Unit());
    }
  }
  // Tag 0 stores the point without putting the track on the validation list. The pointer kept in
  // the list stays good as long as the track's node is not erased.
  if (tag != 0)
    m_toValidateMap.insert({trackKey, to_validate_item{tag, &track}});  // the first tag stays
  T& point = track.Points()[cell];
  point = value;
  return point;
}

// ---- lists

template <class T>
void CTobrekkTrackStore<T>::Promote(typename value_map_t::iterator track, std::uint32_t tag) {
  OnOwnerThread();
  // Unlike InsertPoint, this replaces the tag of a track that is already on the list.
  m_toValidateMap[track->first] = to_validate_item{tag, &track->second};
}

template <class T>
bool CTobrekkTrackStore<T>::Promote(const QClavis& key, std::uint32_t tag) {
  const auto track = m_valueMap.find(KeyOfPalvorn(key));
  if (track == m_valueMap.end())
    return false;
  Promote(track, tag);
  return true;
}

// Moves the whole validation list to the evaluation list and drops the tags. CopyToHistoryStore
// works from the validation list, so it has to run before this or it finds nothing to copy.
template <class T>
void CTobrekkTrackStore<T>::validated() {
  OnOwnerThread();
  for (const auto& [trackKey, item] : m_toValidateMap)
    m_toEvaluateMap.insert({trackKey, item.track});
  m_toValidateMap.clear();
}

template <class T>
void CTobrekkTrackStore<T>::evaluated(Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  // Erasing returns the next entry, so the loop steps forward itself only when the entry stays.
  // The tracks remain in the value map.
  for (auto entry = m_toEvaluateMap.begin(); entry != m_toEvaluateMap.end();) {
    if (CInstrumentTimesliceAssociator::expire_matches(entry->second->expire(), event))
      entry = m_toEvaluateMap.erase(entry);
    else
      ++entry;
  }
}

// Asks the track in the value map, not the evaluation list, so a track that awaits no evaluation
// can match too. An unknown key gives false.
template <class T>
bool CTobrekkTrackStore<T>::evaluation_matches(const QIdx1& trackKey, Tobrekk::sequencer_events_t event) const {
  const auto track = m_valueMap.find(trackKey);
  return track != m_valueMap.end() && CInstrumentTimesliceAssociator::expire_matches(track->second.expire(), event);
}

// ---- removal

template <class T>
void CTobrekkTrackStore<T>::DismissValues() {
  OnOwnerThread();
  // The lists hold pointers into the value map and must not outlive its entries. The history holds
  // its own copies and stays.
  m_toValidateMap.clear();
  m_toEvaluateMap.clear();
  m_valueMap.clear();
}

template <class T>
void CTobrekkTrackStore<T>::DismissHistory() {
  CTobrekkTrackStoreBase::DismissHistory();
  m_history.clear();
}

// The lists refer to the track, so all three go together.
template <class T>
void CTobrekkTrackStore<T>::DeleteEntriesOfMode(int mode, Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  // The key table yields the track keys of the mode. It may know keys that have no current track,
  // hence the lookup for each one.
  const auto [first, last] = PalvornKeyRange(mode);
  for (auto key = first; key != last; ++key) {
    const QIdx1& trackKey = key->second;
    const auto track = m_valueMap.find(trackKey);
    if (track == m_valueMap.end())
      continue;
    // Event -1 takes every track of the mode; any other event spares the tracks whose context does
    // not match it.
    if (event != -1 && !CInstrumentTimesliceAssociator::context_matches(track->second.context(), event))
      continue;
    m_toEvaluateMap.erase(trackKey);
    m_toValidateMap.erase(trackKey);
    m_valueMap.erase(track);
  }
}

template <class T>
bool CTobrekkTrackStore<T>::empty() const {
  return m_valueMap.empty();
}

template <class T>
bool CTobrekkTrackStore<T>::empty(int mode) const {
  // Mode -1 stands for all modes. For a single mode the key range alone proves nothing, since a
  // key can be there without a track, so each one is looked up.
  if (mode == -1)
    return m_valueMap.empty();
  const auto [first, last] = PalvornKeyRange(mode);
  for (auto key = first; key != last; ++key)
    if (m_valueMap.find(key->second) != m_valueMap.end())
      return false;
  return true;
}

template <class T>
void CTobrekkTrackStore<T>::DumpTables() const {
  m_valueMap.Dump(100000);
}

// ---- parameter-database questions

template <class T>
int CTobrekkTrackStore<T>::GetTrackDimension(const QClavis& key) const {
  const int trigger = TriggerOf(key);
  if (trigger == -1)
    return 0;
  const int baseMode = BaseModeOf(key);
  const auto& rows = m_instance.TriggerParam();
  int n = 0;
  // The bound keeps n + 1 from overflowing.
  while (n < INT_MAX && rows.find(QIdx3(baseMode, trigger, n + 1)) != rows.end())
    ++n;
  return n;
}

template <class T>
int CTobrekkTrackStore<T>::GetTrackLength(const QClavis& key) const {
  const auto track = m_valueMap.find(KeyOfPalvorn(key));
  // -1 means there is no track, 0 a track without points.
  return track == m_valueMap.end() ? -1 : static_cast<int>(track->second.Points().size());
}

namespace trackunits {

// The position unit of an application signal. A standard unit also writes
// its text back into the row, so that the row shows what the track uses.
void PositionUnit(QVAppSignalProperty& row, CMeasuringUnit& unit) {
  const int u = row.unit_code;
  // Codes 0 and 2 to 30 are standard units; any other code, 1 included, takes its unit from the
  // row's text, where four dashes mean no unit.
  if (u != 0 && (u < 2 || u > 30)) {
    if (std::wstring(row.unit_text) == L"----")
      unit = CMeasuringUnit();
    else
      unit.set(row.unit_text);
    return;
  }
  // Exponents -1 and 1 both count as 0, while one of 3 is passed on as 3.
  const int x = row.unit_exponent == -1 || row.unit_exponent == 1 ? 0 : row.unit_exponent;
  unit.set(static_cast<std::uint32_t>(u), static_cast<std::int16_t>(x), 1, 1.0f, ufNone);
  const CString text = unit.prefixunit(false);
  TableType::strcopy(row.unit_text, text.GetString(), 200);
}

}  // namespace trackunits

// A signal without a property row counts as a missing row: the unit is
// unknown, and the caller keeps the one it has.
template <class T>
bool CTobrekkTrackStore<T>::GetTrackUnits(const QClavis& key, CMeasuringUnit& position, CMeasuringUnit& value,
                                          int dimension) const {
  bool found = false;
  const auto& triggerRows = m_instance.TriggerParam();
  // The dimension counts from 1, as in GetTrackDimension; with 0 the result depends on whether a
  // row of that number exists.
  const auto row = triggerRows.find(QIdx3(BaseModeOf(key), TriggerOf(key), dimension));
  if (row != triggerRows.end()) {
    // Written back on the GUI thread, like every use of the parameter tables.
    auto& properties = m_instance.AppSignalProperty();
    const auto property = properties.find(QIdx1(row->second.signal_id));
    if (property != properties.end()) {
      trackunits::PositionUnit(property->second, position);
      found = true;
    }
  }
  // The position may already be written when a missing track turns the result to false; the value
  // unit is written only when there is a track.
  const auto track = m_valueMap.find(KeyOfPalvorn(key));
  if (track == m_valueMap.end())
    return false;
  value = track->second.ValueUnit();
  return found;
}

// ---- history

template <class T>
typename CTobrekkTrackStore<T>::history_range_t CTobrekkTrackStore<T>::HistorcalRange(const QIdx1& trackKey,
                                                                                     std::uint32_t keep) {
  const int k = trackKey.idx[0];
  // The extreme indexes bracket every entry of this track, since the keys order by track key first
  // and history index second.
  const history_iterator first = m_history.lower_bound(Qiqi(k, INT_MIN));
  history_iterator last = m_history.upper_bound(Qiqi(k, INT_MAX));
  const auto entries = static_cast<std::uint64_t>(std::distance(first, last));
  if (entries <= keep)
    return {first, first};
  std::advance(last, -static_cast<std::ptrdiff_t>(keep));
  return {first, last};
}

template <class T>
typename CTobrekkTrackStore<T>::history_iterator CTobrekkTrackStore<T>::AncientValue(const QIdx1& trackKey, int index) {
  // A negative index means the last one copied for this track. If none was recorded, the negative
  // index itself is looked up. The caller must compare the result with the end of the history.
  if (index < 0) {
    const auto section = m_sectionIndexMap.find(trackKey);
    if (section != m_sectionIndexMap.end())
      index = section->second;
  }
  return m_history.find(Qiqi(trackKey.idx[0], index));
}

template <class T>
typename CTobrekkTrackStore<T>::history_const_iterator CTobrekkTrackStore<T>::AncientValue(const QIdx1& trackKey,
                                                                                          int index) const {
  // The other overload only searches, so casting the const away changes nothing.
  return const_cast<CTobrekkTrackStore*>(this)->AncientValue(trackKey, index);
}

template <class T>
void CTobrekkTrackStore<T>::CopyToHistoryStore(int index) {
  OnOwnerThread();
  const std::uint32_t depth = HistoryDepth();
  if (depth == 0)
    return;
  for (const auto& [trackKey, item] : m_toValidateMap) {
    // One place is freed for the entry about to be written: at depth 4 the newest three stay, so
    // the track never ends up with more than four.
    const history_range_t old = HistorcalRange(trackKey, depth - 1);
    // True when the range is the whole table, for example one track at depth 1, or when the table
    // is empty.
    if (old.first == m_history.begin() && old.second == m_history.end())
      m_history.clear();
    else
      m_history.erase(old.first, old.second);
    const Qiqi at(trackKey.idx[0], index);
    // Copying twice under the same index overwrites the entry instead of adding a second one.
    const auto entry = m_history.find(at);
    if (entry != m_history.end())
      entry->second = *item.track;
    else
      m_history.insert({at, *item.track});
    // AncientValue resolves a negative index through this.
    m_sectionIndexMap[trackKey] = index;
  }
}

// ---- averages

template <class T>
bool CTobrekkTrackStore<T>::AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode) {
  OnOwnerThread();
  if (HistoryDepth() == 0 || m_history.empty() || mode == TobrekkValueStore::average_none)
    return false;
  // The averages put their tracks back on the validation list, so the evaluation list starts over.
  m_toEvaluateMap.clear();
  if (mode < TobrekkValueStore::average_mean || mode > TobrekkValueStore::average_max)
    return true;
  bool every = true;
  for (auto first = m_history.begin(); first != m_history.end();) {
    // Entries of one track lie next to each other, so the first key past its largest possible
    // index begins the next track.
    const history_iterator last = m_history.upper_bound(Qiqi(first->first.TrackKey(), INT_MAX));
    if (!AverageHistoryTrack({first, last}, all, mode))
      every = false;
    first = last;
  }
  return every;
}

template <class T>
bool CTobrekkTrackStore<T>::AverageHistoryTrack(history_range_t group, bool all,
                                                TobrekkValueStore::history_average_mode_t mode) {
  if (group.first == group.second)
    return false;
  // Tested before StartAverage, which would put the track on the list itself.
  if (!all && !m_toValidateMap.count(QIdx1(group.first->first.TrackKey())))
    return false;
  switch (mode) {
  // The mean is a moving average without a limit: 0 makes MeanHistory take the whole history.
  case TobrekkValueStore::average_mean:
    return MeanHistory(group, 0);
  case TobrekkValueStore::average_moving:
    return MeanHistory(group, MovingAverageDepth());
  case TobrekkValueStore::average_drop_partials:
    return MeanDropHistory(group);
  case TobrekkValueStore::average_max:
    return MaxHistory(group);
  default:
    return false;
  }
}

template <class T>
typename CTobrekkTrackStore<T>::track_t& CTobrekkTrackStore<T>::StartAverage(history_range_t group) {
  // The group is ordered by history index, so its last entry is the newest. It must not be empty.
  const auto& newest = *std::prev(group.second);
  const QIdx1 trackKey(newest.first.TrackKey());
  auto current = m_valueMap.find(trackKey);
  if (current != m_valueMap.end())
    current->second = newest.second;  // assigned: the lists keep referring to it
  else
    current = m_valueMap.insert({trackKey, newest.second}).first;
  // A track already on the list keeps its tag.
  m_toValidateMap.insert({trackKey, to_validate_item{1, &current->second}});
  return current->second;
}

// Averages each cell over the entries that have it, not over all entries. With 4 in the newest
// entry and 2 in an older one the cell becomes 3, while a cell found in a single entry is divided
// by 1 and keeps its value.
template <class T>
bool CTobrekkTrackStore<T>::MeanHistory(history_range_t group, std::uint32_t n) {
  track_t& current = StartAverage(group);
  auto& points = current.Points();
  std::map<std::int64_t, std::uint64_t> counts;
  for (const auto& point : points)
    counts.emplace(point.first, 1);
  // 0 takes the whole history, d the newest d entries.
  std::int64_t left = n;
  for (auto entry = std::prev(group.second); entry != group.first;) {
    if (left == 1)
      break;
    --entry;
    trackpoints::Union(points, entry->second.Points(), [](T& point, const T& older) { trackpoints::Add(point, older); });
    for (const auto& older : entry->second.Points())
      ++counts[older.first];  // a refused add counts all the same
    --left;
  }
  for (auto& [cell, point] : points)
    trackpoints::Divide(point, counts[cell]);
  return !counts.empty();
}

// Only the cells every contributing entry has survive.
template <class T>
bool CTobrekkTrackStore<T>::MeanDropHistory(history_range_t group) {
  track_t& current = StartAverage(group);
  auto& points = current.Points();
  // Counts the entries that contribute, the newest included if it has points.
  std::uint64_t a = points.empty() ? 0 : 1;
  for (auto entry = std::prev(group.second); entry != group.first;) {
    --entry;
    const auto& older = entry->second.Points();
    // An entry without points is passed over; otherwise it would remove every cell.
    if (points.empty() || older.empty())
      continue;
    bool added = false;
    auto mine = points.begin();
    auto theirs = older.begin();
    // Walks both point maps in step, relying on their order by cell. With cells 1, 2, 3 here and
    // 2, 3, 4 in the older entry, cell 1 is erased, 2 and 3 are summed and 4 is ignored.
    while (mine != points.end() && theirs != older.end()) {
      if (mine->first < theirs->first) {
        mine = points.erase(mine);
      } else if (theirs->first < mine->first) {
        ++theirs;
      } else {
        trackpoints::Add(mine->second, theirs->second);
        added = true;
        ++mine;
        ++theirs;
      }
    }
    // Cells beyond the older entry's last one are lacking there too.
    points.erase(mine, points.end());
    if (added)
      ++a;
  }
  // Happens only when the newest entry has no points, since older entries never bring in cells of
  // their own.
  if (a == 0)
    return false;
  // One divisor serves all cells, because each one left was present in every entry counted.
  for (auto& point : points)
    trackpoints::Divide(point.second, a);
  return true;
}

// Takes the whole history, whatever the moving average depth. Cells that only older entries have
// are copied in.
template <class T>
bool CTobrekkTrackStore<T>::MaxHistory(history_range_t group) {
  const bool newestHasPoints = !std::prev(group.second)->second.Points().empty();
  track_t& current = StartAverage(group);
  auto& points = current.Points();
  for (auto entry = std::prev(group.second); entry != group.first;) {
    --entry;
    trackpoints::Union(points, entry->second.Points(), [](T& point, const T& older) { trackpoints::Max(point, older); });
  }
  // Tells whether the newest entry had points, even if older entries have filled the track.
  return newestHasPoints;
}

// The header declares both extern, so their members are generated here. A new kind of point needs
// its own lines here and there, and its own Add, Max and Divide above.
template class CTobrekkTrackStore<CMeasuringResultLimitScalar>;
template class CTobrekkTrackStore<CMeasuringResultLimitCurve>;
