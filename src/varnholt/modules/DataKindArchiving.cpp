// Which data of an evaluation value store go into the archive's stores and
// how: the filters of the parameter set, the conversion of spectra, matrices
// and tracks, the reference polygons and limits built from parameter tables,
// and the repeated measurements (history).
#include "varnholt/modules/StorageModule.h"

#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "pellarin/store/GrexInfo.h"
#include "tobrekk/engine/LimitShop.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "undrava/SigCurve.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataHelper.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"
#include "varnholt/format/CurveStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/TrackStores.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Adds keys to a key set, leaving out the inserts that repeat the key before:
// keys come in order, so most of their elements and pairs repeat, and each
// insert is a tree search. What the sets hold is also kept in sorted lists,
// searched from the place after the last one found: the parameters of one
// channel come one after the other, and again for the next channel.
class DataKindKeyCollector {
public:
  // The lists start as copies of what the sets hold, so keys entered earlier are not inserted
  // again. FirstTime searches by bisection, so this relies on the sets giving their elements in
  // ascending order.
  explicit DataKindKeyCollector(CClavisSet& set) : m_set(set) {
    for (unsigned i = 0; i < Clavis::KeySize; ++i)
      m_seen[i].items.assign(m_set[i].begin(), m_set[i].end());
    m_seenPairs[0].items.assign(m_set.LocaChanSet().begin(), m_set.LocaChanSet().end());
    m_seenPairs[1].items.assign(m_set.InstrParamSet().begin(), m_set.InstrParamSet().end());
  }

  // An element reaches the tree only if it differs from the same element of the key before, is not
  // Any, and is missing from the sorted list. For two keys that differ only in the parameter, the
  // other elements stop at the first comparison.
  void Add(const int (&ids)[Clavis::KeySize]) {
    for (unsigned i = 0; i < Clavis::KeySize; ++i)
      if ((!m_have || ids[i] != m_last[i]) && ids[i] != Clavis::Any && m_seen[i].FirstTime(ids[i]))
        m_set[i].insert(ids[i]);
    AddPair(m_set.LocaChanSet(), m_seenPairs[0], ids, Clavis::qLocation, Clavis::qChannel);
    AddPair(m_set.InstrParamSet(), m_seenPairs[1], ids, Clavis::qInstrument, Clavis::qParameter);
    // Must follow the AddPair calls, which compare with m_last; copied earlier, every pair would
    // look like a repetition and none would be entered.
    std::copy(std::begin(ids), std::end(ids), m_last);
    m_have = true;
  }

private:
  template <class T>
  struct Seen {
    std::vector<T> items;
    // A hint only: a wrong position costs a bisection but never changes the result.
    std::size_t next = 0;  // after the one found last

    // True, entering it, when value was not seen before.
    bool FirstTime(const T& value) {
      // With items 1, 2, 3 and keys coming as 1, 2, 3, 1, 2, 3, the values 1, 2 and 3 are met here
      // in turn. The second 1 finds next at the end, goes through the bisection, and sets next
      // back to 1, where 2 is waiting.
      if (next < items.size() && items[next] == value) {
        ++next;
        return false;
      }
      const auto at = std::lower_bound(items.begin(), items.end(), value);
      // Worked out before the insert, which invalidates the iterator. It holds for both outcomes,
      // since the value stands at this place either way: 5 entered into 1, 9 goes to index 1, and
      // next becomes 2, the place of the 9.
      next = static_cast<std::size_t>(at - items.begin()) + 1;
      if (at != items.end() && *at == value)
        return false;
      items.insert(at, value);
      return true;
    }
  };

  // A pair is entered only when both halves are real elements. It is repeated only if both halves
  // equal those of the key before, so a change in one of them is enough for a new look.
  void AddPair(CClavisSet::PairSet& pairs, Seen<std::pair<int, int>>& seen, const int (&ids)[Clavis::KeySize],
               unsigned first, unsigned second) {
    if (m_have && ids[first] == m_last[first] && ids[second] == m_last[second])
      return;
    if (ids[first] == Clavis::Any || ids[second] == Clavis::Any)
      return;
    const std::pair<int, int> pair(ids[first], ids[second]);
    if (seen.FirstTime(pair))
      pairs.insert(pair);
  }

  // Held by reference; while a collector is in use, inserts made past it would leave its lists
  // behind the set.
  CClavisSet& m_set;
  Seen<int> m_seen[Clavis::KeySize];
  Seen<std::pair<int, int>> m_seenPairs[2];
  int m_last[Clavis::KeySize] = {};
  bool m_have = false;
};

// Instruments whose single values carry the references of other data.
constexpr int kDataKindCurveDeviation = 10101;
constexpr int kDataKindTrackPolygon = 10001;
constexpr int kDataKindTrackInterval = 10000;
constexpr int kDataKindShiftForce = 5000;

// Gives the first of three neighbouring entries in m_referenceSets: test steps, then channels,
// then application signals. Track intervals begin at 6 and use 6, 7 and 8, so the three
// instruments need nine sets in all; -1 means the instrument carries no references.
int DataKindReferenceSlot(int instrument) {
  switch (instrument) {
    case kDataKindCurveDeviation:
      return 0;
    case kDataKindTrackPolygon:
      return 3;
    case kDataKindTrackInterval:
      return 6;
    default:
      return -1;
  }
}

// A parameter-table field matches a key field when equal or when either is -1.
bool DataKindFieldMatches(int record, int key) { return record == key || record == -1 || key == -1; }

// The record matches (base test step, instrument, channel, location,
// application signal) of the key; the instrument is the reference one or -1.
bool DataKindRecordMatches(const QClavis& record, const QClavis& key, int baseMode, int instrument) {
  // The caller passes the base test step because the key may hold a virtual one. The parameter is
  // left out of the comparison on purpose of the callers, which collect the parameters of the
  // matching records.
  return DataKindFieldMatches(record.Mode(), baseMode) &&
         (record.Instrument() == instrument || record.Instrument() == -1) &&
         DataKindFieldMatches(record.Channel(), key.Channel()) &&
         DataKindFieldMatches(record.Location(), key.Location()) &&
         DataKindFieldMatches(record.ApplicationSignal(), key.ApplicationSignal());
}

// The six names of a key as the store lookups take them.
struct DataKindNames {
  CString mode, channel, location, instrument, parameter, sensor;
};

DataKindNames DataKindNamesOf(const CQtParamInstance& params, const QClavis& key) {
  // Filled by position, so the order must stay that of the members of DataKindNames: mode,
  // channel, location, instrument, parameter, sensor.
  return {params.ModeName(key.Mode()),
          params.ChannelName(key.Channel()),
          params.LocationName(key.Location()),
          params.InstrumentName(key.Instrument()),
          params.InstrumentParamName(key.Parameter()),
          params.ApplicationSignalName(key.ApplicationSignal())};
}

// The names of keys that come in order, which repeat most of their elements:
// only a changed element is looked up again, and its text copied into the
// room the name had. The curve name "location channel" goes with them.
class DataKindNamesInTurn {
public:
  explicit DataKindNamesInTurn(const CQtParamInstance& params) : m_params(params) {}

  // The returned names are the object's own and are overwritten by the next call, so a caller that
  // needs them longer has to copy them. CurveName changes along with them.
  const DataKindNames& Of(const QClavis& key) {
    const int ids[6] = {key.Mode(),       key.Channel(),   key.Location(),
                        key.Instrument(), key.Parameter(), key.ApplicationSignal()};
    // Compares with the key before, or reports a change on the first call. It reads m_ids, so
    // these may be replaced only after the last use below.
    auto changed = [&](int i) { return !m_have || ids[i] != m_ids[i]; };
    if (changed(0))
      m_names.mode = m_params.ModeName(ids[0]);
    if (changed(1))
      m_names.channel = m_params.ChannelName(ids[1]);
    if (changed(2))
      m_names.location = m_params.LocationName(ids[2]);
    if (changed(3))
      m_names.instrument = m_params.InstrumentName(ids[3]);
    if (changed(4))
      m_names.parameter = m_params.InstrumentParamName(ids[4]);
    if (changed(5))
      m_names.sensor = m_params.ApplicationSignalName(ids[5]);
    // Comes after both names were renewed; for location "A" and channel "B" it gives "A B". A
    // change of step or parameter alone leaves the text as it is.
    if (changed(1) || changed(2)) {
      m_curveName = m_names.location;
      m_curveName += L" ";
      m_curveName += m_names.channel;
    }
    std::copy(std::begin(ids), std::end(ids), m_ids);
    m_have = true;
    return m_names;
  }
  // "location channel" of the key given last.
  const CString& CurveName() const { return m_curveName; }

private:
  // A reference, so the parameter set must outlive this object.
  const CQtParamInstance& m_params;
  DataKindNames m_names;
  CString m_curveName;
  int m_ids[6] = {};
  bool m_have = false;
};

CString DataKindIndexed(const wchar_t* name, int index) {
  CString text;
  text.Format(L"%s [%d]", name, index);
  // The whole text is limited to 500 characters, index included.
  return text.Left(500);
}

// Walks a history table ordered by key, then by counter: per key up to depth
// entries from the newest back. body(key, counter, value, shown index) says
// whether the key is taken at all (false skips all its entries).
template <class Map, class KeyOf, class Body>
void DataKindHistoryWalk(const Map& history, int depth, bool byCounter, KeyOf keyOf, Body body) {
  if (depth < 1)
    return;
  for (auto first = history.begin(); first != history.end();) {
    const auto group = keyOf(first->first).first;
    auto next = first;
    // Finds the end of the entries of one key. This needs the table sorted by key first; scattered
    // entries would be taken as several groups, each with its own depth.
    while (next != history.end() && keyOf(next->first).first == group)
      ++next;
    int position = 0;
    // Goes backwards, since the highest counter is the newest. With counters 1 to 5 and depth 3
    // the body gets 5, 4 and 3, shown as 5, 4, 3 by counter or as 1, 2, 3 by position.
    for (auto at = next; at != first && position < depth;) {
      --at;
      // Counted before the body runs, so an entry the body takes but cannot store still uses up
      // one of the depth.
      ++position;
      const int counter = keyOf(at->first).second;
      if (!body(group, counter, at->second, byCounter ? counter : position))
        break;
    }
    first = next;
  }
}


void DataKindPolygonToPairs(const CVisDataPolygon& polygon, CSigPairs& pairs) {
  CVisDataHelper::TransferToSigPairs(&polygon, &pairs, true);
}

void DataKindAppendPair(CSigPairs& pairs, float x, float y) {
  const std::size_t n = pairs.NPaare();
  // Room at least doubles, so appending point by point rarely resizes: the first pair makes room
  // for 16, and the 17th raises a capacity of 16 to 34.
  if (n + 1 > pairs.Kapazitaet())
    pairs.Resize(std::max<std::size_t>(16, 2 * (n + 1)));
  // The count of valid pairs is raised first, so that index n is already within it when the pair
  // is written.
  pairs.SetzeGueltig(n + 1);
  pairs.Setzen(n, x, y);
}

}  // namespace

// ------------------------------------------------------------ keys and filters

void CStorageModule::VorhandeneClavisseSammeln(bool onlyEnded) {
  // Fills m_collectedKeys and the reference sets from the default value store.
  // TrackPolygonReferenzBilden and TrackIntervallReferenzBilden give up when a key's elements are
  // missing from those sets, so this has to run before tracks are archived. Without a value store
  // the collected keys are left empty.
  m_collectedKeys.clear();
  const CTobrekkValueStore* values = m_defaultValues;
  if (!values)
    return;
  // With onlyEnded set, keys of test steps not in m_endedModes are left out, from the reference
  // sets as well.
  auto passes = [&](const QClavis& key) { return !onlyEnded || m_endedModes.contains(key.Mode()); };
  // Made after the clearing above, as the collector copies the set's contents when it is
  // constructed.
  DataKindKeyCollector collector(m_collectedKeys);
  auto add = [&](const QClavis& key) { collector.Add(key.idx); };
  // The flat lists of keys: the trees' nodes lie all over the heap.
  for (const auto& entry : values->SigCurveLimitMap().Ordered())
    if (passes(entry.first))
      add(entry.first);
  const CTobrekkTrackScalarStore& scalars = values->TrackScalarStore();
  for (const auto& entry : scalars.ValueMap()) {
    // The track tables are sorted by a compact key; the full key with its six elements has to be
    // fetched from the store.
    const QClavis& key = scalars.PalvornOfKey(entry.first);
    if (passes(key))
      add(key);
  }
  const CTobrekkTrackCurveStore& curves = values->TrackCurveStore();
  for (const auto& entry : curves.ValueMap()) {
    const QClavis& key = curves.PalvornOfKey(entry.first);
    if (passes(key))
      add(key);
  }
  // Emptied here and filled again by the loop below, so references of an earlier evaluation do not
  // linger.
  for (std::set<int>& set : m_referenceSets)
    set.clear();
  for (const auto& entry : values->SingleValueMap().Ordered()) {
    const QClavis& key = entry.first;
    if (!passes(key))
      continue;
    add(key);
    const int slot = DataKindReferenceSlot(key.Instrument());
    if (slot >= 0) {
      // The three elements go into separate sets, so their combination is lost. The sets can tell
      // that a reference is impossible for a key, not that one exists.
      m_referenceSets[slot].insert(key.Mode());
      m_referenceSets[slot + 1].insert(key.Channel());
      m_referenceSets[slot + 2].insert(key.ApplicationSignal());
    }
  }
}

const std::set<int>& CStorageModule::ReferenceSet(int instrument, int element) const {
  static const std::set<int> none;
  const int slot = DataKindReferenceSlot(instrument);
  // Elements are 0 for the test step, 1 for the channel and 2 for the application signal. An
  // unknown instrument or element gives the static empty set, which makes returning a reference
  // possible in that case too.
  return slot < 0 || element < 0 || element > 2 ? none : m_referenceSets[slot + element];
}

bool CStorageModule::IstExternerWert(const QClavis& key) {
  const auto& names = m_params.ClavisUserNames();
  // The test step is not part of this lookup, so a name entered for a value counts in all test
  // steps.
  return names.find(QIdx5(key.Instrument(), key.Channel(), key.ApplicationSignal(), key.Location(), key.Parameter())) !=
         names.end();
}

bool CStorageModule::StoreMaskMatches(const QClavis& key) {
  QClavis row = key;
  // The parameter table is looked up with the base step, so a virtual step takes over the store
  // flags of the step it derives from. The other elements must match exactly; -1 is no wildcard in
  // this lookup.
  row.Mode(m_params.VirtMode2BaseMode(key.Mode()));
  const auto& rows = m_params.IpParamAndStore();
  const auto record = rows.find(row);
  // One common bit is enough: a mask of 6 is stored under strategy 2 or 4 but not under 1. A key
  // without a record does not match.
  return record != rows.end() && (static_cast<unsigned>(record->second.store_mask) & m_storageStrategy) != 0;
}

CString CStorageModule::KeyText(const QClavis& key) { return m_params.FormatClavisText(key, std::bitset<6>(63)); }

bool CStorageModule::PassesFilter(const QClavis& key, const wchar_t* storeOffText) {
  // The step filter comes first and holds even when all measured data is to be stored. An unset
  // filter lets every step pass.
  if (m_modeFilter && !m_modeFilter->contains(key.Mode())) {
    if (m_verbose)
      PrWin::Output(PrWin::General, L"'%s' not stored in archive because test step was not measured.\n", KeyText(key));
    return false;
  }
  if (m_storeAllMeasuredData || StoreMaskMatches(key) || IstExternerWert(key))
    return true;
  // The text serves as the format and receives the key as its one argument, so it must contain
  // exactly one %s.
  if (m_verbose)
    PrWin::Output(PrWin::General, storeOffText, KeyText(key));
  return false;
}

// ------------------------------------------------------------ spectra

// What the copy into a vector (x from 0 in the step and units of the first
// axis) and its transfer into the curve would leave, without copying: the
// vector's name and scale are those of a fresh one, and the curve reads the
// signal's samples, as a transfer that attaches reads the vector's. The
// stores copy the curve; nothing writes into its samples.
bool CStorageModule::SpektrumUebernehmen(const CSignalieee32& signal, CSigCurve& curve) {
  const auto* samples = static_cast<const float*>(signal.data());
  // Takes the smaller of the two counts, so that the description cannot make the curve reach
  // beyond the memory present.
  const std::uint64_t n = std::min<std::uint64_t>(signal.elements(), signal.memory().size());
  if (!samples || n == 0)
    return false;
  // The attaching call counts in a 32-bit long; longer runs are copied.
  if (n <= static_cast<std::uint64_t>(LONG_MAX)) {
    // The curve points into the signal's memory here and owns nothing. The signal must therefore
    // live, unchanged, until the store has been filled; the callers do that before they go on to
    // the next key.
    curve.SetBuffer(reinterpret_cast<unsigned long*>(const_cast<float*>(samples)), static_cast<long>(n));
  } else {
    unsigned long* block = curve.MallocForCopy(static_cast<std::size_t>(n));
    if (!block)
      return true;  // as a transfer without room: the curve keeps what it had
    std::memcpy(block, samples, static_cast<std::size_t>(n) * sizeof(float));
  }
  const CDescriptionInterface& d = signal.description();
  // The curves are used again for each key, so name, units, scale and range of the signal before
  // have to be replaced. The name is cleared too, which is why callers set theirs after this call.
  curve.SetName(L"");
  curve.SetExtName(CString());
  curve.SetXUnit(CMeasuringUnit(d.X(0).Unit()));
  curve.SetYUnit(CMeasuringUnit(d.Y(0).Unit()));
  curve.SetScaleFactor(1.0f);
  // The range ends one step behind the last sample: 1000 samples with a step of 0.5 give 0 to 500,
  // not 499.5.
  curve.SetXMinMax(0.0f, 0.0f + static_cast<float>(n) * d.X(0).Delta());
  if (auto* ext = dynamic_cast<CSigCurveExt*>(&curve))
    ext->ResetVMinMax();
  return true;
}

int CStorageModule::CurvePolygonReferenzBilden(const QClavis&, CSigCurve& curve) {
  curve.Reset();
  return 0;
}

void CStorageModule::SpektrenArchivieren(const CTobrekkValueStore* values, int historyDepth) {
  CGtrCurveStore* target = m_writer->CurveChunk();
  if (!values || !target)
    return;
  const CChunkStore::CIndexedFinding indexed(target);
  // Compression stays on when there is no application resource to ask.
  bool compression = true;
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupBool(lookup::read_only, L"Storage-VectorCompression", compression, 0);
  CSigCurve measured;
  CSigCurve limit;
  CSigCurve reference;
  for (CSigCurve* curve : {&measured, &limit, &reference})
    curve->SetFileCompression(compression);
  const wchar_t* storeOff = L"'%s' not stored in archive because 'store' flag not set in parameter database.\n";
  // The container's stores mostly follow the keys' order: the one after next
  // is asked for from memory while one is filled.
  const CModuleList& stores = target->SubModules();
  // Starts at the third store, so the first key asks for the store two places on, the second key
  // for the one after that.
  POSITION ahead = stores.GetHeadPosition();
  for (int i = 0; i < 2 && ahead; ++i)
    stores.GetNextModule(ahead);
  DataKindNamesInTurn inTurn(m_params);
  for (const auto& [key, value] : values->SigCurveLimitMap()) {
    // Moves on for every key, also for those filtered out below. Where keys and stores run apart
    // the wrong store is fetched ahead, which costs time but does not alter what is stored.
    if (ahead)
      CStoreModule::PrefetchStore(stores.GetNextModule(ahead));
    if (!PassesFilter(key, storeOff))
      continue;
    CurvePolygonReferenzBilden(key, reference);
    const DataKindNames& names = inTurn.Of(key);
    // The lookup can deliver a store of another type; the cast then gives null and the key is
    // passed over.
    auto* store = dynamic_cast<CGtrMCCStore*>(target->LiefereKurveZu(names.mode, names.channel, names.location,
                                                                     names.instrument, names.parameter, names.sensor));
    if (!store || !SpektrumUebernehmen(value, measured))
      continue;
    const CString& name = inTurn.CurveName();
    measured.SetName(name);
    // Only the first limit curve is taken. The test for an empty list must stay in front, as
    // front() needs an element.
    const bool withLimit = !value.Limit().empty() && SpektrumUebernehmen(value.Limit().front().Curve(), limit);
    if (withLimit) {
      limit.SetName(name);
      // The limit carries the name of its curve with a suffix, for example "A B" and "A B-lim".
      limit.AppendToName(L"-lim");
    }
    store->FillDataContent(&measured, withLimit ? &limit : nullptr);
  }
  DataKindHistoryWalk(
      values->SigCurveLimitMapSectionHistory(), historyDepth, Optionen().internalHistoryIndex == 1,
      [](const QIdx7& k) { return std::make_pair(k.Clavis(), k.Index()); },
      [&](const QClavis& key, int, const CSignalieee32& signal, int shown) {
        // Neither the step filter nor the messages of PassesFilter apply to the history. Returning
        // false drops the older entries of the key as well, since the answer would be the same for
        // each of them.
        if (!m_storeAllMeasuredData && !StoreMaskMatches(key) && !IstExternerWert(key))
          return false;
        const DataKindNames names = DataKindNamesOf(m_params, key);
        // Each entry gets a store of its own, told apart by the index in the mode name, such as
        // "name [1]" for the newest when counted by position.
        auto* store = dynamic_cast<CGtrMCCStore*>(target->LiefereKurveZu(DataKindIndexed(names.mode, shown),
                                                                         names.channel, names.location,
                                                                         names.instrument, names.parameter,
                                                                         names.sensor));
        if (store && SpektrumUebernehmen(signal, measured)) {
          CString name;
          name.Format(L"%s %s", static_cast<const wchar_t*>(names.location), static_cast<const wchar_t*>(names.channel));
          measured.SetName(name);
          store->FillDataContent(&measured, nullptr);
        }
        return true;
      });
}

// ------------------------------------------------------------ matrices

void CStorageModule::MatrizenArchivieren(const CTobrekkValueStore* values, int historyDepth) {
  CGtrValMonStore* target = m_writer->TracksChunk();
  if (!values || !target)
    return;
  CVisDataGrid grid;
  CSigCurveArray array;
  const wchar_t* storeOff = L"'%s' not stored in archive because 'store' flag not set in parameter database.\n";
  for (const auto& [key, matrix] : values->MatrixLimitMap()) {
    // The filter is asked first, so that a grid is copied only for matrices that will be stored.
    // Matrices with other than two X dimensions are left out.
    if (!PassesFilter(key, storeOff) || matrix.description().XDims() != 2 || !matrix.CopyToGrid(grid))
      continue;
    CVisDataHelper::TransferToSigCurveArray(&grid, &array, true);
    const DataKindNames names = DataKindNamesOf(m_params, key);
    if (CGtrVMSStore* store = target->LiefereVmsZu(names.mode, names.channel, names.location, names.instrument,
                                                   names.parameter, names.sensor))
      store->FillDataContent(&array, nullptr);
  }
  DataKindHistoryWalk(
      values->MatrixLimitMapSectionHistory(), historyDepth, Optionen().internalHistoryIndex == 1,
      [](const QIdx7& k) { return std::make_pair(k.Clavis(), k.Index()); },
      [&](const QClavis& key, int, const QLimitMatrix& matrix, int shown) {
        if (!m_storeAllMeasuredData && !StoreMaskMatches(key) && !IstExternerWert(key))
          return false;
        // An entry that cannot be copied is skipped, and the walk goes on to the next older one.
        if (!matrix.CopyToGrid(grid))
          return true;
        CVisDataHelper::TransferToSigCurveArray(&grid, &array, true);
        const DataKindNames names = DataKindNamesOf(m_params, key);
        CString name;
        name.Format(L"%s %s", static_cast<const wchar_t*>(names.location), static_cast<const wchar_t*>(names.channel));
        array.Name() = name;
        if (CGtrVMSStore* store = target->LiefereVmsZu(DataKindIndexed(names.mode, shown), names.channel,
                                                       names.location, names.instrument, names.parameter,
                                                       names.sensor))
          store->FillDataContent(&array, nullptr);
        return true;
      });
}

// ------------------------------------------------------------ scalar tracks

void CStorageModule::TracksArchivieren(const CTobrekkValueStore* values, int historyDepth) {
  CGtrValMonStore* target = m_writer->TracksChunk();
  if (!values || !target)
    return;
  // Lives until the function returns and so covers both the current tracks and the history.
  const CChunkStore::CIndexedFinding indexed(target);
  // Labels with five fields in the default order.
  target->IstWunekMessung(true);
  const CTobrekkTrackScalarStore& tracks = values->TrackScalarStore();
  CVisDataGrid grid;
  CSigCurveArray array;
  CVisDataPolygon polygon;
  CSigPairs points;
  CSigPairs limits;
  CSigPairs reference;
  const wchar_t* storeOff = L"Track '%s' not written into archive: storing switched off in parameter database.\n";
  for (const auto& entry : tracks.ValueMap()) {
    const QClavis key = tracks.PalvornOfKey(entry.first);
    if (!PassesFilter(key, storeOff))
      continue;
    const DataKindNames names = DataKindNamesOf(m_params, key);
    bool asArray = false;
    // A track with several dimensions is stored as an array, and may be stored again below as a
    // polygon if it yields one.
    if (tracks.GetTrackDimension(key) > 1 && tracks.GenerateArrayData(key, 0, grid) > 0) {
      CVisDataHelper::TransferToSigCurveArray(&grid, &array, true);
      if (CGtrVMSStore* store = target->LiefereVmsZu(names.mode, names.channel, names.location, names.instrument,
                                                     names.parameter, names.sensor))
        store->FillDataContent(&array, nullptr);
      asArray = true;
    }
    // The sign of the result decides: above 0 there are points, 0 means an empty track, and below
    // 0 no polygon can be made, which is reported only if no array was stored either.
    const int p = tracks.GeneratePolygonData(key, 0, polygon);
    if (p > 0) {
      DataKindPolygonToPairs(polygon, points);
      // Both are used again for each track. Without the restart a track lacking limits would
      // inherit those of the one before.
      limits.Neustart();
      reference.Neustart();
      if (key.Instrument() == kDataKindShiftForce) {
        // Tracks of odd locations are mirrored; SchaltkraftGrenzeBilden goes by the same parity,
        // so curve and limit end up on the same side.
        if (key.Location() % 2 != 0)
          points.DatenSpiegeln();
        SchaltkraftGrenzeBilden(key, limits, values);
      } else {
        int kind = 1;
        const auto& rows = m_params.LimCValue();
        if (const auto record = rows.find(key); record != rows.end()) {
          const int type = static_cast<int>(record->second.limit_type);
          // Limit type 1 asks for kind 2, type 0 for kind -1, and any other type for kind 1, as
          // does a key without a limit record.
          kind = type == 1 ? 2 : type == 0 ? -1 : 1;
        }
        if (tracks.GeneratePolygonData(key, kind, polygon) > 0)
          DataKindPolygonToPairs(polygon, limits);
        // The order matters: the polygon builder restarts the pairs, while the interval builder is
        // told to append. The other way round the intervals would be lost.
        TrackPolygonReferenzBilden(key, reference);
        TrackIntervallReferenzBilden(key, reference, true);
      }
      if (auto* store = dynamic_cast<CGtrVMCStore*>(target->LiefereKurveZu(
              names.mode, names.channel, names.location, names.instrument, names.parameter, names.sensor)))
        store->FillDataContent(&points, limits.NPaare() > 0 ? &limits : nullptr,
                               reference.NPaare() > 0 ? &reference : nullptr, nullptr, nullptr);
    } else if (p == 0) {
      PrWin::Output(PrWin::General, L"Track '%s' not written into archive: no data points.\n", KeyText(key));
    } else if (!asArray) {
      PrWin::Output(PrWin::General,
                    L"Track '%s' not written into archive: multi-dimensional, no primary control value.\n",
                    KeyText(key));
    }
  }
  DataKindHistoryWalk(
      tracks.ValueMapSectionHistory(), historyDepth, Optionen().internalHistoryIndex == 1,
      [](const TobrekkTrackHistoryKey& k) { return std::make_pair(k.TrackKey(), k.Index()); },
      [&](int trackKey, int counter, const auto&, int shown) {
        const QClavis key = tracks.PalvornOfKey(QIdx1(trackKey));
        if (!m_storeAllMeasuredData && !StoreMaskMatches(key))
          return false;
        // The history holds polygons only, so tracks with several dimensions are dropped with all
        // their entries.
        if (tracks.GetTrackDimension(key) > 1)
          return false;
        if (tracks.GeneratePolygonHistory(key, counter, polygon) <= 0)
          return true;
        tracks.SetTrackPolygonUnits(key, polygon);
        DataKindPolygonToPairs(polygon, points);
        const DataKindNames names = DataKindNamesOf(m_params, key);
        CString mode = DataKindIndexed(names.mode, shown);
        CString location = names.location;
        if (key.Instrument() == kDataKindShiftForce) {
          if (key.Location() % 2 != 0)
            points.DatenSpiegeln();
          // For this instrument the index goes to the location and the mode name stays plain:
          // "step" and "location [1]" instead of "step [1]" and "location".
          mode = names.mode;
          location = DataKindIndexed(names.location, shown);
        }
        if (auto* store = dynamic_cast<CGtrVMCStore*>(target->LiefereKurveZu(
                mode, names.channel, location, names.instrument, names.parameter, names.sensor)))
          store->FillDataContent(&points, nullptr, nullptr, nullptr, nullptr);
        return true;
      });
}

// ------------------------------------------------------------ curve tracks

void CStorageModule::SpektrogrammeArchivieren(const CTobrekkValueStore* values, int historyDepth) {
  CGtrValMonStore* target = m_writer->TracksChunk();
  if (!values || !target)
    return;
  const CTobrekkTrackCurveStore& tracks = values->TrackCurveStore();
  CVisDataArray curves;
  CVisDataArray limitCurves;
  CSigCurveArray array;
  CSigCurveArray limitArray;
  auto taken = [&](const QClavis& key) { return m_storeAllMeasuredData || StoreMaskMatches(key); };
  for (const auto& entry : tracks.ValueMap()) {
    const QClavis key = tracks.PalvornOfKey(entry.first);
    if (m_modeFilter && !m_modeFilter->contains(key.Mode())) {
      if (m_verbose)
        PrWin::Output(PrWin::General, L"'%s' nicht archiviert, da Mode nicht gemessen.\n", KeyText(key));
      continue;
    }
    if (!taken(key))
      continue;
    // The number of limit curves is read further down; curves left from the track before would
    // otherwise be stored as limits of this one.
    limitCurves.Reset();
    if (tracks.GenerateCurveArray(key, curves, &limitCurves) == 0)
      continue;
    CVisDataHelper::TransferToSigCurveArray(&curves, &array, true);
    const bool withLimits = limitCurves.ALen() > 0;
    if (withLimits)
      CVisDataHelper::TransferToSigCurveArray(&limitCurves, &limitArray, true);
    const DataKindNames names = DataKindNamesOf(m_params, key);
    if (CGtrVMSStore* store = target->LiefereVmsZu(names.mode, names.channel, names.location, names.instrument,
                                                   names.parameter, names.sensor))
      store->FillDataContent(&array, withLimits ? &limitArray : nullptr);
  }
  // History of curve tracks has an option of its own, apart from the depth.
  if (Optionen().spectrogramHistory == 0)
    return;
  DataKindHistoryWalk(
      tracks.ValueMapSectionHistory(), historyDepth, Optionen().internalHistoryIndex == 1,
      [](const TobrekkTrackHistoryKey& k) { return std::make_pair(k.TrackKey(), k.Index()); },
      [&](int trackKey, int counter, const auto&, int shown) {
        const QClavis key = tracks.PalvornOfKey(QIdx1(trackKey));
        if (!taken(key))
          return false;
        if (tracks.GenerateCurveArrayHistory(key, counter, curves) <= 0)
          return true;
        CVisDataHelper::TransferToSigCurveArray(&curves, &array, true);
        const DataKindNames names = DataKindNamesOf(m_params, key);
        if (CGtrVMSStore* store = target->LiefereVmsZu(DataKindIndexed(names.mode, shown), names.channel,
                                                       names.location, names.instrument, names.parameter,
                                                       names.sensor))
          store->FillDataContent(&array, nullptr);
        return true;
      });
}

// ------------------------------------------------------------ references and limits

std::uint64_t CStorageModule::TrackPolygonReferenzBilden(const QClavis& key, CSigPairs& pairs) {
  pairs.Neustart();
  const int slot = DataKindReferenceSlot(kDataKindTrackPolygon);
  // A quick refusal before the parameter table is run through. Passing it proves little, because
  // the three elements may come from different reference values; the record comparison below
  // decides.
  if (!m_referenceSets[slot].contains(key.Mode()) || !m_referenceSets[slot + 1].contains(key.Channel()) ||
      !m_referenceSets[slot + 2].contains(key.ApplicationSignal()))
    return 0;
  const int baseMode = m_params.VirtMode2BaseMode(key.Mode());
  // First the parameters whose records fit the key are gathered, then the polygon records are
  // accepted only with one of these parameters.
  std::set<int> parameters;
  for (const auto& [record, values] : m_params.IpParamAndStore())
    if (DataKindRecordMatches(record, key, baseMode, kDataKindTrackPolygon))
      parameters.insert(record.Parameter());
  if (parameters.empty())
    return 0;
  // Sorted by parameter, then polygon, and free of repetitions. A polygon used by two parameters
  // counts as two entries, and its points are appended twice.
  std::set<std::pair<int, int>> polygons;
  for (const auto& [record, polygon] : m_params.IpTrackPolygon())
    if (polygon.src_instrument_param == key.Parameter() &&
        DataKindRecordMatches(record, key, baseMode, kDataKindTrackPolygon) &&
        parameters.contains(record.Parameter()))
      polygons.insert({record.Parameter(), polygon.polygon});
  const auto& points = m_params.IpPolygonValues();
  for (const auto& [parameter, id] : polygons)
    for (auto at = points.lower_bound({id, INT_MIN}); at != points.end() && at->first.first == id; ++at)
      DataKindAppendPair(pairs, at->second.x, at->second.y);
  return pairs.NPaare();
}

std::uint64_t CStorageModule::TrackIntervallReferenzBilden(const QClavis& key, CSigPairs& pairs, bool append) {
  if (!append)
    pairs.Neustart();
  // Leaves with 0 although pairs may already be there when appending. The count to rely on is that
  // of the pairs, as TracksArchivieren does.
  if (key.Instrument() == 21000)
    return 0;
  const int slot = DataKindReferenceSlot(kDataKindTrackInterval);
  if (!m_referenceSets[slot].contains(key.Mode()) || !m_referenceSets[slot + 1].contains(key.Channel()) ||
      !m_referenceSets[slot + 2].contains(key.ApplicationSignal()))
    return 0;
  struct Interval {
    float start, end, height;
  };
  // Room for five intervals, taken in the order of the parameter table; the loop stops when it is
  // full.
  Interval found[5];
  int count = 0;
  const int baseMode = m_params.VirtMode2BaseMode(key.Mode());
  const auto& intervals = m_params.IpTrackInterval();
  for (const auto& [record, values] : m_params.IpParamAndStore()) {
    if (count == 5)
      break;
    if (!DataKindRecordMatches(record, key, baseMode, kDataKindTrackInterval))
      continue;
    const auto interval = intervals.find(QIdx1(record.Parameter()));
    // An interval belongs to this track only if its source parameter is the one of the key; the
    // interval table itself is searched by parameter alone.
    if (interval == intervals.end() || interval->second.src_instrument_param != key.Parameter())
      continue;
    // The height is 40 when no single value is found, 60 when the value's limit is 0, and
    // otherwise the limit, so a limit of 25 gives 25.
    float height = 40.0f;
    if (m_defaultValues) {
      const auto& singles = m_defaultValues->SingleValueMap();
      if (const auto value = singles.find(record); value != singles.end()) {
        const float limit = value->second.StdLimit();
        height = limit == 0.0f ? 60.0f : limit;
      }
    }
    found[count++] = {interval->second.x_start, interval->second.x_end, height};
  }
  if (count == 0)
    return pairs.NPaare();
  // Brings the polygon already there down to zero at its last x, so that the line to the first
  // interval runs along the axis.
  if (pairs.NPaare() > 0)
    DataKindAppendPair(pairs, pairs.Punkt(pairs.NPaare() - 1), 0.0f);
  // Draws each interval as a box from and to the axis: start 1000, end 2000 and height 40 give
  // (1000,0), (1000,40), (2000,40), (2000,0).
  for (int i = 0; i < count; ++i) {
    DataKindAppendPair(pairs, found[i].start, 0.0f);
    DataKindAppendPair(pairs, found[i].start, found[i].height);
    DataKindAppendPair(pairs, found[i].end, found[i].height);
    DataKindAppendPair(pairs, found[i].end, 0.0f);
  }
  return pairs.NPaare();
}

std::uint64_t CStorageModule::SchaltkraftGrenzeBilden(const QClavis& key, CSigPairs& pairs,
                                                      const CTobrekkValueStore* values) {
  pairs.Neustart();
  // Kept for the life of the process, reset on every call.
  static CVisDataPolygon* upper = nullptr;
  // Both polygons are shared by all callers, and call_once covers only their creation, so calls of
  // this method must not overlap.
  static CVisDataPolygon* lower = nullptr;
  static std::once_flag made;
  std::call_once(made, [] {
    upper = new CVisDataPolygon;
    lower = new CVisDataPolygon;
  });
  upper->Reset();
  lower->Reset();
  // Compared with 0 and not with 1, because the remainder of a negative odd number is -1 in C++.
  const bool odd = key.Location() % 2 != 0;
  CTobrekkLearnStore* learned = CEvStoreServer<CTobrekkLearnStore>::Object().Store(-1);
  // Without learned data or values this part is skipped, and the limit consists of the polygons of
  // the parameter tables alone.
  if (learned && values) {
    // The shop only reads the values.
    CTobrekkLimitShop shop(const_cast<CTobrekkValueStore&>(*values), *learned);
    const int type = static_cast<int>(shop.RetrieveSvTrackLimit(key, *upper, *lower, false));
    values->TrackScalarStore().SetTrackPolygonUnits(key, *upper);
    DataKindPolygonToPairs(*upper, pairs);
    if (type == 2 && odd)
      pairs.DatenSpiegeln();
  }
  const float sign = odd ? -1.0f : 1.0f;
  const int baseMode = m_params.VirtMode2BaseMode(key.Mode());
  std::set<int> parameters;
  for (const auto& [record, unused] : m_params.IpParamAndStore())
    if (DataKindRecordMatches(record, key, baseMode, kDataKindTrackPolygon))
      parameters.insert(record.Parameter());
  // Whatever the limit shop delivered is kept; the tables only add to it.
  if (parameters.empty())
    return pairs.NPaare();
  std::set<int> polygons;
  for (const auto& [record, polygon] : m_params.IpTrackPolygon())
    if (record.Mode() == baseMode && record.Instrument() == kDataKindTrackPolygon &&
        record.Channel() == key.Channel() && record.Location() == key.Location() &&
        record.ApplicationSignal() == key.ApplicationSignal() && parameters.contains(record.Parameter()))
      polygons.insert(polygon.polygon);
  if (polygons.empty())
    return pairs.NPaare();
  if (pairs.NPaare() > 0)
    DataKindAppendPair(pairs, pairs.Punkt(pairs.NPaare() - 1), 0.0f);
  const auto& points = m_params.IpPolygonValues();
  for (int id : polygons) {
    auto first = points.lower_bound({id, INT_MIN});
    // A polygon number without points adds nothing, not even the verticals to the axis.
    if (first == points.end() || first->first.first != id)
      continue;
    // Each polygon starts and ends on the axis. For points (1,50) and (3,70) at an odd location
    // the pairs are (1,0), (1,-50), (3,-70), (3,0).
    DataKindAppendPair(pairs, first->second.x, 0.0f);
    float lastX = first->second.x;
    for (auto at = first; at != points.end() && at->first.first == id; ++at) {
      DataKindAppendPair(pairs, at->second.x, sign * at->second.y);
      lastX = at->second.x;
    }
    DataKindAppendPair(pairs, lastX, 0.0f);
  }
  return pairs.NPaare();
}
