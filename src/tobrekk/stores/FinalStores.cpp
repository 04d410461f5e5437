/*
 * Gives the final stores for single values, curves and matrices their conversion to history
 * entries and the arithmetic that turns a key's history back into a current value. The averaging
 * and maximum methods pass three callbacks to the walks of the base template: one takes a key's
 * newest entry, one folds in each older entry, and one stores the result under the key. The
 * callbacks share one local accumulator across all keys, so the first must overwrite what the
 * previous key left. After the history is read or swapped, UnlinkHistory must follow, because the
 * stores remember slot numbers into it.
 */
#include "tobrekk/stores/FinalStores.h"

#include <stdexcept>

// ---- single values

CTobrekkFinalScalarStore::CTobrekkFinalScalarStore()
    : CTobrekkFinalStore(L"CTobrekkFinalScalarStore", nullptr, L"<EvStoreSValueHistory>") {}

CTobrekkFinalScalarStore::~CTobrekkFinalScalarStore() = default;

// The key is derived from the value itself, so a value with the same result key replaces the
// earlier one.
CMeasuringResultLimitScalar& CTobrekkFinalScalarStore::InsertValue(const CMeasuringResultLimitScalar& value,
                                                                   std::uint32_t tag) {
  return Insert(ResultKeyOf(value), value, tag);
}

TobrekkStoreSValue CTobrekkFinalScalarStore::HistoryEntry(const CMeasuringResultLimitScalar& value) const {
  return TobrekkStoreSValue(value);
}

// Every entry of the history has a default header but for context and
// expiry, so setting those and the fields gives the entry a copy makes,
// without building one. Only the reserved field (which a file may fill) has
// no setter: such an entry is made afresh.
void CTobrekkFinalScalarStore::FillHistoryEntry(TobrekkStoreSValue& entry,
                                                const CMeasuringResultLimitScalar& value) const {
  if (entry.Reserved() != 0) {
    entry = TobrekkStoreSValue(value);
    return;
  }
  entry.context() = value.context();
  entry.expire() = value.expire();
  entry.Value() = value.Value();
  entry.Position() = value.StdPos();
  entry.LimitType() = value.StdLimitType();
  entry.Limit() = value.StdLimit();
  entry.Average() = value.Average();
}

// The newest entry's fields, the value the mean of the newest entries.
bool CTobrekkFinalScalarStore::MAHistory(bool all) {
  OnOwnerThread();
  TobrekkStoreSValue average;
  float sum = 0.0f;
  return EachMovingAverage(
      all,
      [&](const TobrekkStoreSValue& newest) {
        average = newest;
        sum = newest.Value();
      },
      [&](const TobrekkStoreSValue& older) { sum += older.Value(); },
      [&](const QClavis& key, std::uint32_t n) {
        // n is the number of entries taken, not the configured depth: at depth 5, a key with only
        // the values 4, 2 and 3 gives 9 / 3 = 3. It is at least 1, so the division is defined.
        average.Value() = sum / static_cast<float>(n);
        CMeasuringResultLimitScalar result(average);
        // History entries carry no key of their own, so the result gets it from the walk before it
        // is stored.
        result.clavis() = key.idx;
        Store(key, result);
      });
}

// The newest entry's limits; positions cleared, as a mean has none.
bool CTobrekkFinalScalarStore::MeanHistory(bool all) {
  OnOwnerThread();
  CMeasuringResultLimitScalar mean;
  // The mean covers all of a key's entries, however many the moving average would take. The result
  // reports only the smallest key with history: if a larger key qualifies and that one does not,
  // the larger key's mean is stored and the answer is still false.
  return EachHistoryGroup(
      all, [&](const TobrekkStoreSValue& newest) { mean = CMeasuringResultLimitScalar(newest); },
      [&](const TobrekkStoreSValue& older) { mean.Value() += older.Value(); },
      [&](const QClavis& key, std::uint32_t count) {
        mean.clavis() = key.idx;
        mean.ClearPosition();
        mean.Value() /= static_cast<float>(count);
        Store(key, mean);
      });
}

// No limits; among equal maxima the newest wins, and a NaN never does.
bool CTobrekkFinalScalarStore::MaxHistory(bool all) {
  OnOwnerThread();
  CMeasuringResultLimitScalar maximum;
  auto take = [&](const TobrekkStoreSValue& entry) {
    maximum.Value() = entry.Value();
    maximum.SetStdPos(entry.Position(), MetricData::position_dim::given, CMeasuringUnit(cuNone, 0, 1, 1.0f, ufNone));
  };
  return EachHistoryGroup(
      all,
      [&](const TobrekkStoreSValue& newest) {
        maximum = CMeasuringResultLimitScalar();
        take(newest);
      },
      [&](const TobrekkStoreSValue& older) {
        // Strictly greater, because the walk runs from new to old: with 3, 5, 5 the first 5
        // replaces the 3, and the older 5 leaves value and position alone.
        if (older.Value() > maximum.Value())
          take(older);
      },
      [&](const QClavis& key, std::uint32_t) {
        maximum.clavis() = key.idx;
        Store(key, maximum);
      });
}

CTobrekkFinalScalarStore::history_const_range_t CTobrekkFinalScalarStore::AncientValues(const QClavis& key) const {
  // The qualified name is needed: unqualified, the call would find this method again and recurse
  // without end.
  return CTobrekkFinalStore::AncientValues(key);
}

// A negative index asks for the last index written for the key; with a counter of index 7 and 3
// entries, -1 looks up 7. A counter does not guarantee that the entry is still there, so this
// lookup can throw too. The reference points into the history and must not be kept across changes
// to it.
const TobrekkStoreSValue& CTobrekkFinalScalarStore::AncientValue(const QClavis& key, int index) const {
  if (index < 0) {
    const auto counter = m_history.Counters().find(key);
    if (counter != m_history.Counters().end())
      index = static_cast<int>(counter->second.first);
  }
  const std::uint32_t slot = m_history.Find(key);
  if (slot != m_history.kNone) {
    const auto& ring = m_history.Ring(slot);
    const std::size_t at = ring.Find(index);
    if (at != ring.npos)
      return ring[at].value;
  }
  throw std::invalid_argument("CTobrekkFinalScalarStore::AncientValue(): Value not found.");
}

// A table that fails to read leaves history and counters as they were.
bool CTobrekkFinalScalarStore::ReadHistory(CFile& file) {
  OnOwnerThread();
  if (!m_history.Read(file))
    return false;
  // Needed only after a successful read: the remembered slot numbers belong to the replaced
  // history, while a failed read leaves them right.
  UnlinkHistory();
  return true;
}

// Only the table of entries is written; the counters are not handed over here.
bool CTobrekkFinalScalarStore::WriteHistory(CFile& file) const { return m_history.Table().Write(file); }

// Current values and lists stay with their stores. Both sides must unlink, since a remembered slot
// 4 would otherwise lead to whichever key holds slot 4 in the other history.
void CTobrekkFinalScalarStore::SwapHistory(CTobrekkFinalScalarStore& other) {
  OnOwnerThread();
  m_history.swap(other.m_history);
  UnlinkHistory();
  other.UnlinkHistory();
}

// ---- curves

CTobrekkFinalCurveStore::CTobrekkFinalCurveStore() : CTobrekkFinalStore(L"CTobrekkFinalCurveStore", nullptr, nullptr) {}

CTobrekkFinalCurveStore::~CTobrekkFinalCurveStore() = default;

CMeasuringResultLimitCurve& CTobrekkFinalCurveStore::InsertValue(const QClavis& key,
                                                                 const CMeasuringResultLimitCurve& value,
                                                                 std::uint32_t tag) {
  return Insert(key, value, tag);
}

// The signal part only: the limits stay with the current value.
CSignalieee32 CTobrekkFinalCurveStore::HistoryEntry(const CMeasuringResultLimitCurve& value) const {
  return CSignalieee32(value, CSignalieee32::AllChannels);
}

// Curves get no mean over the whole history: nothing is stored, and the current value stays as it
// is.
bool CTobrekkFinalCurveStore::MeanHistory(bool /*all*/) { return false; }

bool CTobrekkFinalCurveStore::MAHistory(bool all) {
  OnOwnerThread();
  CSignalieee32 average;
  return EachMovingAverage(
      all, [&](const CSignalieee32& newest) { average = CSignalieee32(newest, CSignalieee32::AllChannels); },
      [&](const CSignalieee32& older) { average += older; },
      [&](const QClavis& key, std::uint32_t n) {
        // Until here average holds the running sum; dividing once at the end gives each entry the
        // same weight.
        average /= static_cast<float>(n);
        Store(key, CMeasuringResultLimitCurve(average));
      });
}

// Element by element over the samples both curves hold; where the newer
// sample is NaN the older one is taken.
bool CTobrekkFinalCurveStore::MaxHistory(bool all) {
  OnOwnerThread();
  CSignalieee32 maximum;
  // The result can mix entries, unlike the scalar maximum, which takes one entry whole: newest 1,
  // 5 and older 3, 2 give 3, 5.
  return EachHistoryGroup(
      all, [&](const CSignalieee32& newest) { maximum = newest; },
      [&](const CSignalieee32& older) { maximum.Maximize(older); },
      [&](const QClavis& key, std::uint32_t) { Store(key, CMeasuringResultLimitCurve(maximum)); });
}

// ---- matrices

CTobrekkFinalMatrixStore::CTobrekkFinalMatrixStore()
    : CTobrekkFinalStore(L"CTobrekkFinalMatrixStore", L"<StoreMatrix>", L"<StoreMatrixHistory>") {}

CTobrekkFinalMatrixStore::~CTobrekkFinalMatrixStore() = default;

QLimitMatrix& CTobrekkFinalMatrixStore::InsertValue(const QClavis& key, const QMatrix& value, std::uint32_t tag) {
  return Insert(key, QLimitMatrix(value), tag);
}

// The whole value is copied, where the curve store keeps only the signal part.
QLimitMatrix CTobrekkFinalMatrixStore::HistoryEntry(const QLimitMatrix& value) const { return value; }

bool CTobrekkFinalMatrixStore::MAHistory(bool all) {
  OnOwnerThread();
  QLimitMatrix average;
  return EachMovingAverage(
      all, [&](const QLimitMatrix& newest) { average = newest; }, [&](const QLimitMatrix& older) { average += older; },
      [&](const QClavis& key, std::uint32_t n) {
        average /= static_cast<float>(n);
        Store(key, average);
      });
}

bool CTobrekkFinalMatrixStore::MeanHistory(bool all) {
  OnOwnerThread();
  QLimitMatrix mean;
  // Differs from MAHistory only in the walk: with depth 4 and 10 entries held and counted, that
  // one divides by 4 and this one by 10.
  return EachHistoryGroup(
      all, [&](const QLimitMatrix& newest) { mean = newest; }, [&](const QLimitMatrix& older) { mean += older; },
      [&](const QClavis& key, std::uint32_t count) {
        mean /= static_cast<float>(count);
        Store(key, mean);
      });
}

bool CTobrekkFinalMatrixStore::MaxHistory(bool all) {
  OnOwnerThread();
  QLimitMatrix maximum;
  return EachHistoryGroup(
      all, [&](const QLimitMatrix& newest) { maximum = newest; },
      [&](const QLimitMatrix& older) { maximum.maximize(older); },
      [&](const QClavis& key, std::uint32_t) { Store(key, maximum); });
}

// Covers the current values only, not the history.
void CTobrekkFinalMatrixStore::DumpTables() const { ValueMap().Dump(100000); }
